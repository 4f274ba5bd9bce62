#include "reports/sales/frm_venda_forn_per.h"

#include "data/tdm.h"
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

Tfrmvendafornper::Tfrmvendafornper(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Relatório de Vendas por Fornecedor e Período"));
    auto* tudo = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Período de Vendas"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    tudo->addWidget(titulo);
    auto* campos = new QFormLayout;
    edtDataInicial = NovaCaixaData(this, QStringLiteral("edtDataInicial"));
    edtDataFinal = NovaCaixaData(this, QStringLiteral("edtDataFinal"));
    campos->addRow(QStringLiteral("Data inicial:"), edtDataInicial);
    campos->addRow(QStringLiteral("Data final:"), edtDataFinal);
    cbFornecedor = new QComboBox(this);
    cbFornecedor->setObjectName(QStringLiteral("cbFornecedor"));
    cbFornecedor->setMinimumWidth(320);
    campos->addRow(QStringLiteral("Nome Fornecedor:"), cbFornecedor);
    tudo->addLayout(campos);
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
    const QVariant atual = cbFornecedor->currentData();
    cbFornecedor->clear();
    TDBQuery q(dm->ZConnectionDB.get());
    q.SQL.SetText(
        QStringLiteral(R"(select "CODFORN", "NOMEFANT" from "CADFORN" order by "NOMEFANT", "CODFORN")"));
    q.Open();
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
    f.CodForn = cbFornecedor->currentIndex() >= 0 ? cbFornecedor->currentData().toInt() : 0;
    return f;
}

void Tfrmvendafornper::btnGerarClick() {
    RegistrarUsoRelatorio(QStringLiteral("Vendas por Fornecedor"));
    TfrmRelVendaFornPer rel(*dm);
    talvex::report::Report* r = nullptr;
    ExecutarRelatorio(this, [&] { r = &rel.Montar(Filtro()); });
    if (!r)
        return;
    if (OnVisualizar)
        OnVisualizar(rel, *r);
    else
        rel.Visualizar(*r, QStringLiteral("Relatório de Vendas por Período"));
}

void Tfrmvendafornper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CarregarFornecedores();
}
