/*
 * Asks for a period and starts the report of payments and receipts. The constructor has
 * AdicionarPeriodo set up the two date fields, the first showing fills them with today, and a
 * click passes Filtro() to GerarRelatorio with m_entradas and OnVisualizar.
 */
#include "reports/finance/frm_mov_per.h"

#include "reports/sales/tela_periodo.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace talvex::reports;

Tfrmmovper::Tfrmmovper(EntradasImpresso entradas, QWidget* parent) : QWidget(parent), m_entradas(entradas) {
    setWindowTitle(QStringLiteral("Relatório Pagamentos e Recebimentos"));
    auto* tudo = new QVBoxLayout(this);
    AdicionarPeriodo(this, tudo, QStringLiteral("Período"), edtDataInicial, edtDataFinal);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório..."), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    tudo->addWidget(btnGerar, 0, Qt::AlignRight);
    tudo->addStretch();
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

// The dates go on as the text in the fields, not as QDate, and are not parsed here. Edicao is
// copied from the form's member, as no field on the form sets it.
FiltroMovPer Tfrmmovper::Filtro() const {
    FiltroMovPer f;
    f.DataInicial = edtDataInicial->text();
    f.DataFinal = edtDataFinal->text();
    f.Edicao = Edicao;
    return f;
}

void Tfrmmovper::btnGerarClick() {
    GerarRelatorio<TfrmRelMovPer>(this, m_entradas, QStringLiteral("Fluxo Caixa"),
                                  QStringLiteral("Relatório de Movimento de Caixa por Período"), Filtro(),
                                  OnVisualizar);
}

void Tfrmmovper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Today on the first showing; docked in the reports menu the form shows again with its page, and keeps
    // the operator's period.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Written as day/month/year text, because the filter takes the fields' text as it stands.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    edtDataInicial->setText(hoje);
    edtDataFinal->setText(hoje);
}
