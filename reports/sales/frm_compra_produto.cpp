/*
 * Builds the filter screen for purchases by product: a searchable product grid, a supplier and two
 * check boxes, read together into a FiltroCompraProduto. The search box drives the grid in two
 * ways: by description on every keystroke, through the textEdited handler, and by code when the
 * box loses focus, through eventFilter. Both end in PesquisarProdutos, which replaces all the
 * rows. Filtro takes the product codes from the rows selected in the grid at that moment, so the
 * grid is both the search result and the source of the choice. Showing the screen selects the
 * description mode and loads suppliers and products.
 */
#include "reports/sales/frm_compra_produto.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "reports/sales/tela_periodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace talvex::reports;

TfrmCompraProduto::TfrmCompraProduto(EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent), m_entradas(entradas) {
    setWindowTitle(QStringLiteral("Relatório de Compras por Produto"));
    auto* tudo = new QVBoxLayout(this);
    AdicionarPeriodo(this, tudo, QStringLiteral("Período de Compras"), edtDataInicial, edtDataFinal);

    tudo->addWidget(new QLabel(QStringLiteral("Selecione um ou mais produtos")));
    gridProdutos = new QTableWidget(0, 3, this);
    gridProdutos->setObjectName(QStringLiteral("gridProdutos"));
    gridProdutos->setHorizontalHeaderLabels(
        {QStringLiteral("Cód. Prod."), QStringLiteral("Produtos"), QStringLiteral("Grupo")});
    // Whole-row selection matters to Filtro: selectedRows returns only rows selected in all their
    // columns.
    gridProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridProdutos->setSelectionMode(QAbstractItemView::MultiSelection);
    gridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridProdutos->verticalHeader()->hide();
    gridProdutos->setMinimumHeight(180);
    tudo->addWidget(gridProdutos, 1);

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Informe o Código / Descrição do Produto: ")));
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->installEventFilter(this);
    pesquisa->addWidget(edtPesquisa, 1);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros de Consulta"), this);
    auto* radios = new QHBoxLayout(filtros);
    rbCodigo = new QRadioButton(QStringLiteral("&Código Produto"), filtros);
    rbDescricao = new QRadioButton(QStringLiteral("&Descrição do Produto"), filtros);
    radios->addWidget(rbCodigo);
    radios->addWidget(rbDescricao);
    pesquisa->addWidget(filtros);
    tudo->addLayout(pesquisa);

    auto* opcoes = new QFormLayout;
    cbFornecedor = new QComboBox(this);
    cbFornecedor->setObjectName(QStringLiteral("cbFornecedor"));
    cbFornecedor->setMinimumWidth(320);
    cbFornecedor->installEventFilter(this);
    cbFornecedor->setToolTip(QStringLiteral("Ctrl+L: todos os fornecedores"));
    opcoes->addRow(QStringLiteral("Fornecedor:"), cbFornecedor);
    tudo->addLayout(opcoes);
    auto* marcas = new QHBoxLayout;
    chkFinanceiro = new QCheckBox(QStringLiteral("&Financeiro Efetivado"), this);
    chkNF = new QCheckBox(QStringLiteral("&NF Emitida"), this);
    marcas->addWidget(chkFinanceiro);
    marcas->addWidget(chkNF);
    marcas->addStretch();
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório..."), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    marcas->addWidget(btnGerar);
    tudo->addLayout(marcas);

    // textEdited fires for the user's typing but not for setText, so the upper-case rewrite below
    // does not call this handler again.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end, so its place is kept and restored. Typing x
            // after the A of ABC gives AxBC with the cursor at 2; it becomes AXBC, still at 2
            // instead of 4.
            const int pos = edtPesquisa->cursorPosition();
            edtPesquisa->setText(t.toUpper());
            edtPesquisa->setCursorPosition(pos);
        }
        // A code is not searched while it is being typed, as 1 and 12 on the way to 123 would each
        // look up another product; that search waits for the focus to leave the box.
        if (rbDescricao->isChecked())
            PesquisarProdutos();
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

// Picks one of three queries from the mode and the trimmed text, then rebuilds the grid. The left
// join keeps products that have no matching group, with an empty third column.
void TfrmCompraProduto::PesquisarProdutos() {
    TDBQuery q(&m_entradas.Conexao);
    QString sql =
        QStringLiteral(R"(select p."CODPROD", p."DESCRICAO", g."DESCRICAO" as "GRUPO" from "CADPROD" p )"
                       R"(left join "CADGRUPO" g on g."CODGRUPO" = p."CODGRUPO")");
    const QString texto = edtPesquisa->text().trimmed();
    bool ok = true;
    const int codigo = texto.toInt(&ok);
    if (rbCodigo->isChecked() && !texto.isEmpty()) {
        sql += QStringLiteral(R"( where p."CODPROD" = :cod)");
        q.SQL.SetText(sql);
        // Text that is not a whole number, or does not fit an int, is looked up as -1 instead of
        // raising an error: 0012 searches for 12, while 12A searches for -1.
        q.ParamByName(QStringLiteral("cod")).SetAsInteger(ok ? codigo : -1);
    } else if (!rbCodigo->isChecked() && !texto.isEmpty()) {
        // strpos looks for the text literally, so % and _ are ordinary characters here, unlike in
        // a LIKE pattern. CANO finds TUBO CANO 20, whatever the case on either side.
        sql += QStringLiteral(R"( where strpos(upper(p."DESCRICAO"), upper(:texto)) > 0)");
        q.SQL.SetText(sql + QStringLiteral(R"( order by p."DESCRICAO", p."CODPROD")"));
        q.ParamByName(QStringLiteral("texto")).SetAsString(texto);
    } else {
        // With an empty box both modes list every product.
        q.SQL.SetText(sql + QStringLiteral(R"( order by p."DESCRICAO", p."CODPROD")"));
    }
    q.Open();
    // Dropping the rows drops their selection too, so products chosen before a new search are no
    // longer part of the filter.
    gridProdutos->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int linha = gridProdutos->rowCount();
        gridProdutos->insertRow(linha);
        gridProdutos->setItem(linha, 0,
                              new QTableWidgetItem(q.FieldByName(QStringLiteral("CODPROD")).AsString()));
        gridProdutos->setItem(linha, 1,
                              new QTableWidgetItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
        gridProdutos->setItem(linha, 2,
                              new QTableWidgetItem(q.FieldByName(QStringLiteral("GRUPO")).AsString()));
    }
}

void TfrmCompraProduto::CarregarFornecedores() {
    CarregarEscolha(
        cbFornecedor,
        QStringLiteral(R"(select "CODFORN", "RAZAOSOC" from "CADFORN" order by "RAZAOSOC", "CODFORN")"));
}

// The period goes out as the text in the two boxes, with no check here. Product codes are parsed
// back from the text of column 0, so that column has to keep holding CODPROD.
FiltroCompraProduto TfrmCompraProduto::Filtro() const {
    FiltroCompraProduto f;
    f.DataInicial = edtDataInicial->text();
    f.DataFinal = edtDataFinal->text();
    for (const QModelIndex& i : gridProdutos->selectionModel()->selectedRows())
        f.Produtos << gridProdutos->item(i.row(), 0)->text().toInt();
    f.CodForn = cbFornecedor->currentData().toInt();
    f.FinanceiroEfetivado = chkFinanceiro->isChecked();
    f.NfEmitida = chkNF->isChecked();
    return f;
}

void TfrmCompraProduto::btnGerarClick() {
    GerarRelatorio<TfrmRelCompraProduto>(this, m_entradas, QStringLiteral("Compras por Produto"),
                                         QStringLiteral("Relatório de Compras por Produto"), Filtro(),
                                         OnVisualizar);
}

void TfrmCompraProduto::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Has to come before the search below, which reads the mode. Text left in the box from an
    // earlier showing is then searched as a description.
    rbDescricao->setChecked(true);
    CarregarFornecedores();
    PesquisarProdutos();
}

bool TfrmCompraProduto::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed: after the search it continues to the base class, and the line
    // edit still handles its own loss of focus.
    if (watched == edtPesquisa && event->type() == QEvent::FocusOut && rbCodigo->isChecked())
        PesquisarProdutos();
    if (watched == cbFornecedor && EsvaziarComCtrlL(cbFornecedor, event))
        return true;
    return QWidget::eventFilter(watched, event);
}
