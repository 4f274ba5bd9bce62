/*
 * Gathers a period and a supplier on screen and hands them to a sales printout. The constructor
 * only builds widgets, and every show refills the supplier list from the database. A click takes a
 * snapshot through Filtro() and passes it to GerarRelatorio with m_entradas and the static
 * OnVisualizar hook, which all instances share. The dates travel as typed text and are not parsed
 * here.
 */
#include "reports/sales/frm_venda_forn_per.h"

#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/tela_periodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace talvex::reports;

Tfrmvendafornper::Tfrmvendafornper(EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent), m_entradas(entradas) {
    setWindowTitle(QStringLiteral("Relatório de Vendas por Fornecedor e Período"));
    auto* tudo = new QVBoxLayout(this);
    QFormLayout* campos =
        AdicionarPeriodo(this, tudo, QStringLiteral("Período de Vendas"), edtDataInicial, edtDataFinal);
    cbFornecedor = new QComboBox(this);
    cbFornecedor->setObjectName(QStringLiteral("cbFornecedor"));
    cbFornecedor->setMinimumWidth(320);
    campos->addRow(QStringLiteral("Nome Fornecedor:"), cbFornecedor);
    chkGeral = new QCheckBox(QStringLiteral("Relatório Geral de Vendas"), this);
    tudo->addWidget(chkGeral);
    auto* dica = new QPlainTextEdit(this);
    dica->setReadOnly(true);
    dica->setMaximumHeight(60);
    dica->setPlainText(QStringLiteral("Selecione a opção Relatório Geral de Vendas para\n"
                                      "gerar relatório com todos as vendas no período solicitado!"));
    tudo->addWidget(dica);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório..."), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    tudo->addWidget(btnGerar, 0, Qt::AlignRight);
    tudo->addStretch();
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

void Tfrmvendafornper::CarregarFornecedores() {
    // Taken before clear(), which drops the rows and their data. If supplier 12 was chosen,
    // findData below looks for 12 at its new position; if it is gone, the index becomes -1.
    const QVariant atual = cbFornecedor->currentData();
    cbFornecedor->clear();
    TDBQuery q(&m_entradas.Conexao);
    q.SQL.SetText(
        QStringLiteral(R"(select "CODFORN", "NOMEFANT" from "CADFORN" order by "NOMEFANT", "CODFORN")"));
    q.Open();
    // The first addItem on an empty combo makes row 0 current by itself, so the index has to be
    // set again after the loop.
    for (q.First(); !q.Eof(); q.Next())
        cbFornecedor->addItem(q.FieldByName(QStringLiteral("NOMEFANT")).AsString(),
                              q.FieldByName(QStringLiteral("CODFORN")).AsInteger());
    // No supplier is taken for the operator: the list starts without a choice.
    cbFornecedor->setCurrentIndex(cbFornecedor->findData(atual));
}

FiltroVendaForn Tfrmvendafornper::Filtro() const {
    FiltroVendaForn f;
    f.DataInicial = edtDataInicial->text();
    f.DataFinal = edtDataFinal->text();
    f.Geral = chkGeral->isChecked();
    // With no row current the code is 0, so the filter carries 0 for no supplier chosen.
    f.CodForn = cbFornecedor->currentIndex() >= 0 ? cbFornecedor->currentData().toInt() : 0;
    return f;
}

void Tfrmvendafornper::btnGerarClick() {
    GerarRelatorio<TfrmRelVendaFornPer>(this, m_entradas, QStringLiteral("Vendas por Fornecedor"),
                                        QStringLiteral("Relatório de Vendas por Período"), Filtro(),
                                        OnVisualizar);
}

void Tfrmvendafornper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, so suppliers added meanwhile appear; CarregarFornecedores keeps the
    // current choice.
    CarregarFornecedores();
}
