/*
 * Shows a form that asks for a period and filters and generates the report of cheques paid or
 * received. The constructor builds the controls, and the first showing fills in the dates. A click
 * on the button checks that a date type was chosen, picks the report class from m_pagamentos and
 * passes the values gathered by Filtro to GerarRelatorio. The two derived forms differ only in
 * title, direction and object name.
 */
#include "reports/finance/frm_ch_periodo.h"

#include "platform/base/dialogs.h"
#include "reports/sales/tela_periodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace talvex::reports;

TfrmChPeriodo::TfrmChPeriodo(EntradasImpresso entradas, const QString& titulo, bool pagamentos,
                             QWidget* parent)
    : QWidget(parent), m_entradas(entradas), m_pagamentos(pagamentos) {
    setWindowTitle(titulo);
    auto* tudo = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(titulo, this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    tudo->addWidget(cabecalho);
    auto* form = new QFormLayout;
    tudo->addLayout(form);
    for (QDateEdit** d : {&dtpInicial, &dtpFinal}) {
        *d = new QDateEdit(this);
        (*d)->setCalendarPopup(true);
        (*d)->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    form->addRow(QStringLiteral("Data inicial:"), dtpInicial);
    form->addRow(QStringLiteral("Data final:"), dtpFinal);
    cbFiltro = new QComboBox(this);
    cbFiltro->addItems({QStringLiteral("PAGO"), QStringLiteral("NÃO PAGO"), QStringLiteral("TODOS")});
    cbFiltro->setCurrentIndex(2);
    form->addRow(QStringLiteral("Filtro de Consulta:"), cbFiltro);
    cbTipoData = new QComboBox(this);
    cbTipoData->setObjectName(QStringLiteral("cbTipoData"));
    cbTipoData->addItems({QStringLiteral("EMISSÃO"), QStringLiteral("COMPENSAÇÃO")});
    // No date type is preselected; the placeholder shows until one is picked, and btnGerarClick
    // refuses to go on without it.
    cbTipoData->setCurrentIndex(-1);
    cbTipoData->setPlaceholderText(QStringLiteral("Tipo de data"));
    form->addRow(QStringLiteral("Data de:"), cbTipoData);
    ckNumCheque = new QCheckBox(QStringLiteral("N° CHEQUE"), this);
    form->addRow(QString(), ckNumCheque);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório..."), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    tudo->addWidget(btnGerar, 0, Qt::AlignRight);
    tudo->addStretch();
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

FiltroChequesPeriodo TfrmChPeriodo::Filtro() const {
    FiltroChequesPeriodo f;
    f.Inicial = dtpInicial->date();
    f.Final = dtpFinal->date();
    f.Situacao = cbFiltro->currentIndex();
    f.TipoData = cbTipoData->currentIndex();
    f.OrdemNumero = ckNumCheque->isChecked();
    return f;
}

void TfrmChPeriodo::btnGerarClick() {
    if (cbTipoData->currentIndex() < 0) {
        ShowMessage(
            QStringLiteral("Escolha o tipo de data (EMISSÃO ou COMPENSAÇÃO) antes de gerar o relatório."));
        cbTipoData->setFocus();
        return;
    }
    if (m_pagamentos)
        gerar<TfrmRelChPagto>(QStringLiteral("Cheques Pagamentos"));
    else
        gerar<TfrmRelChRecto>(QStringLiteral("Cheques Recebimentos"));
}

template <class Relatorio> void TfrmChPeriodo::gerar(const QString& uso) {
    std::function<void(Relatorio&, talvex::report::Report&)> visualizar;
    // Wrapped only when a handler is set; otherwise visualizar stays empty, which GerarRelatorio
    // can tell from a wrapper around nothing. The handler is copied, so replacing OnVisualizar
    // later does not affect a report already requested.
    if (OnVisualizar)
        visualizar = [ver = OnVisualizar](Relatorio& rel, talvex::report::Report& r) { ver(rel, r); };
    GerarRelatorio<Relatorio>(this, m_entradas, uso, windowTitle(), Filtro(), visualizar);
}

void TfrmChPeriodo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Today on the first showing; docked in the reports menu the form shows again with its page, and keeps
    // the operator's period.
    if (m_mostrado)
        return;
    // Set once and not cleared here, so later showings leave the dates alone.
    m_mostrado = true;
    dtpInicial->setDate(QDate::currentDate());
    dtpFinal->setDate(QDate::currentDate());
}

TfrmChPagtoPer::TfrmChPagtoPer(EntradasImpresso entradas, QWidget* parent)
    : TfrmChPeriodo(entradas, QStringLiteral("Relatório de Cheques por Período - Pagamentos"), true, parent) {
    setObjectName(QStringLiteral("frmChPagtoPer"));
}

TfrmChRectoPer::TfrmChRectoPer(EntradasImpresso entradas, QWidget* parent)
    : TfrmChPeriodo(entradas, QStringLiteral("Relatório de Cheques por Período - Recebimentos"), false,
                    parent) {
    setObjectName(QStringLiteral("frmChRectoPer"));
}
