/*
 * Builds the tabbed screen of financial reports: the constructor creates the tab control, then
 * makes each filter form, docks it in a page of its own and keeps its pointer in a public member.
 * All forms receive the same connection, company and ini entries. After construction the screen
 * only reacts to its close button, handing itself to the OnFechar hook; running a report is left
 * to the docked forms.
 */
#include "reports/finance/frm_rel_financeiro.h"

#include "reports/finance/frm_ch_periodo.h"
#include "reports/finance/frm_dep_cc.h"
#include "reports/finance/frm_mov_per.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmRelFinanceiro::TfrmRelFinanceiro(talvex::reports::EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Relatórios Financeiro"));
    auto* tudo = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; }"));
    tudo->addWidget(PageControl, 1);

    // Each form borderless, filling its page, in the pages' order.
    const auto docar = [this](QWidget* form, const QString& pagina) {
        auto* folha = new QWidget(PageControl);
        auto* layout = new QVBoxLayout(folha);
        layout->setContentsMargins(0, 0, 0, 0);
        // Qt hides a widget when its parent or its window flags change, so show() has to come
        // after both calls or the page would stay blank.
        form->setParent(folha);
        form->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        layout->addWidget(form);
        PageControl->addTab(folha, pagina);
        form->show();
    };
    // The calls' order is the tabs' order, so index 0 selected below is "Recebimentos".
    docar(frmRecCC = new TfrmRecCC(entradas), QStringLiteral("Recebimentos"));
    docar(frmPagtoCC = new TfrmPagtoCC(entradas), QStringLiteral("Pagamentos"));
    docar(frmmovper = new Tfrmmovper(entradas), QStringLiteral("Fluxo de Caixa"));
    docar(frmChPagtoPer = new TfrmChPagtoPer(entradas), QStringLiteral("Cheque Pagamentos"));
    docar(frmChRectoPer = new TfrmChRectoPer(entradas), QStringLiteral("Cheque Recebimentos"));
    docar(frmmovdep_cc_pc = new Tfrmmovdep_cc_pc(entradas), QStringLiteral("Fluxo de Caixa Depto/CC/PC"));
    PageControl->setCurrentIndex(0);

    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    BitBtnSair = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtnSair->setObjectName(QStringLiteral("BitBtnSair"));
    BitBtnSair->setToolTip(QStringLiteral("Fechar"));
    comandos->addWidget(BitBtnSair);
    tudo->addLayout(comandos);
    connect(BitBtnSair, &QPushButton::clicked, this, [this] {
        // With no hook set, the click does nothing and the screen stays open.
        if (OnFechar)
            OnFechar(*this);
    });
}
