// The quote import dialog of the sale screen.
#include "sales/frm_saidas_importa_orcamento.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_model.h"
#include "platform/ui/db_grid.h"
#include "sales/venda_dados.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using talvex::sales::FiltroOrcamento;

// Builds the filters, the search box and the two grids, links them to the ImportaOrcamento object,
// and only then picks the starting filter. The order matters: a search opens the quotes, and the
// change handler that opens their items has to be in place by then.
TfrmSaidasImportaOrcamento::TfrmSaidasImportaOrcamento(talvex::sales::VendaDados& venda, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<talvex::sales::ImportaOrcamento>(venda)) {
    setWindowTitle(QStringLiteral("Importar Proposta Comercial"));
    setObjectName(QStringLiteral("frmSaidasImportaOrcamento"));
    resize(900, 560);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
    auto* grade = new QGridLayout(filtros);
    rbTodos = new QRadioButton(QStringLiteral("&Todos"));
    rbNumero = new QRadioButton(QStringLiteral("&N° Proposta"));
    rbAprovado = new QRadioButton(QStringLiteral("&Aprovado"));
    rbFinalizado = new QRadioButton(QStringLiteral("&Finalizado"));
    grade->addWidget(rbTodos, 0, 0);
    grade->addWidget(rbNumero, 0, 1);
    grade->addWidget(rbAprovado, 1, 0);
    grade->addWidget(rbFinalizado, 1, 1);
    topo->addWidget(filtros);
    auto* caixa = new QVBoxLayout;
    caixa->addWidget(new QLabel(QStringLiteral("Pesquisar")));
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    caixa->addWidget(edtPesquisa);
    topo->addLayout(caixa, 1);
    btnImportar = new QPushButton(QStringLiteral("  &Importar Dados..."));
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    topo->addWidget(btnImportar);
    raiz->addLayout(topo);

    dbgOrcamentos = new TDBGrid;
    dbgOrcamentos->setObjectName(QStringLiteral("dbgOrcamentos"));
    dbgOrcamentos->SetReadOnly(true);
    dbgOrcamentos->SetDataSource(&m_dados->FonteOrcamentos());
    dbgOrcamentos->Model()->SetColumns({{QStringLiteral("CODVENDA"), QStringLiteral("N° Proposta")},
                                        {QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social do Cliente")},
                                        {QStringLiteral("DATA"), QStringLiteral("Data Emissão")},
                                        {QStringLiteral("DATA_FIN"), QStringLiteral("Data Aprovação")},
                                        {QStringLiteral("nomeVend"), QStringLiteral("Vendedor")},
                                        {QStringLiteral("DATA_FINALIZADO"), QStringLiteral("Data Finalizado")},
                                        {QStringLiteral("STATUS"), QStringLiteral("Status")}});
    raiz->addWidget(dbgOrcamentos, 3);
    dbgItens = new TDBGrid;
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    dbgItens->SetReadOnly(true);
    // These rows are filled by AbrirItens, which the change handler further down calls for the
    // current quote.
    dbgItens->SetDataSource(&m_dados->FonteItens());
    dbgItens->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Código")},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                                   {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde")},
                                   {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário")},
                                   {QStringLiteral("total_item"), QStringLiteral("Valor Total")}});
    raiz->addWidget(dbgItens, 2);

    // The text is searched as it is typed, except the quote number, searched when the box is left.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText sends the cursor to the end, so its position is put back to let the operator
        // type in the middle of a word. It does not emit textEdited, so this handler does not call
        // itself.
        const int pos = edtPesquisa->cursorPosition();
        edtPesquisa->setText(t.toUpper());
        edtPesquisa->setCursorPosition(pos);
        if (Filtro() != FiltroOrcamento::NumeroProposta)
            Pesquisar();
    });
    // editingFinished also comes on Enter, so a quote number can be searched without leaving the
    // box.
    connect(edtPesquisa, &QLineEdit::editingFinished, this, [this] {
        if (Filtro() == FiltroOrcamento::NumeroProposta)
            Pesquisar();
    });
    for (auto* rb : {rbTodos, rbNumero, rbAprovado, rbFinalizado})
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            // Changing the filter toggles two buttons, one off and one on; acting only on the one
            // switched on gives a single search per change.
            if (marcado)
                Pesquisar();
        });
    // The items follow the quote under the cursor.
    m_dados->FonteOrcamentos().OnDataChange = [this](TDataSource&, TField* f) {
        // A null field means that the record as a whole changed, as on a move to another row; a
        // change in a single field leaves the items as they are.
        if (!f)
            m_dados->AbrirItens();
    };
    connect(btnImportar, &QPushButton::clicked, this, &TfrmSaidasImportaOrcamento::ImportarClick);
    connect(dbgOrcamentos, &QAbstractItemView::doubleClicked, this, &TfrmSaidasImportaOrcamento::ImportarClick);

    // With the signals blocked, checking the starting filter does not search by itself:
    // PesquisaAoAbrir alone decides whether the dialog opens with a search. The blockers last
    // until the constructor ends, which does not affect the direct call to Pesquisar.
    const QSignalBlocker bloqueio(rbNumero), bloqueio2(rbAprovado);
    (m_dados->FiltroInicial() == FiltroOrcamento::NumeroProposta ? rbNumero : rbAprovado)->setChecked(true);
    if (m_dados->PesquisaAoAbrir())
        Pesquisar();
}

TfrmSaidasImportaOrcamento::~TfrmSaidasImportaOrcamento() {
    // m_dados is a member and is destroyed before the child widgets, which the QWidget base
    // deletes later. The grids are therefore detached from its sources first, and the handler that
    // captures this is removed.
    dbgOrcamentos->SetDataSource(nullptr);
    dbgItens->SetDataSource(nullptr);
    m_dados->FonteOrcamentos().OnDataChange = nullptr;
}

// rbAprovado is not tested because it is the fallback: with no button checked the filter also
// counts as approved.
FiltroOrcamento TfrmSaidasImportaOrcamento::Filtro() const {
    if (rbTodos->isChecked())
        return FiltroOrcamento::Todos;
    if (rbNumero->isChecked())
        return FiltroOrcamento::NumeroProposta;
    if (rbFinalizado->isChecked())
        return FiltroOrcamento::Finalizado;
    return FiltroOrcamento::Aprovado;
}

void TfrmSaidasImportaOrcamento::Pesquisar() {
    m_dados->Pesquisar(Filtro(), edtPesquisa->text());
}

void TfrmSaidasImportaOrcamento::ImportarClick() {
    // The dialog closes only when Importar reports success; otherwise it stays open for another
    // choice. The sale screen relies on the accepted result to go back to its items page.
    if (m_dados->Importar())
        accept();
}
