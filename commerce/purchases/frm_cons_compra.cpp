/*
 * Runs the purchase desk on two tab pages: page 0 lists purchases and their items, page 1 holds
 * the purchase screen m_compra. A filter change passes through lerFiltros into m_dados->Filtros,
 * then m_dados searches and the grids show its data sources. Entering page 1 loads the list's
 * current purchase, and leaving it goes through podeSairDoCadastro. m_montando holds searches back
 * until the constructor has built everything, and m_pagina keeps the last accepted page so that a
 * refused change can be undone. Calls from the pickers, the barcode reader and the tab host are
 * handed on to m_compra.
 */
#include "commerce/purchases/frm_cons_compra.h"

#include "commerce/telas_comuns.h"

#include "commerce/purchases/frm_compra.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

using namespace talvex::commerce;

namespace {

// A partly checked box leaves the switch and gives Qualquer, so the third state means that the
// filter does not choose.
Tripla tripla(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked:
        return Tripla::Marcada;
    case Qt::Unchecked:
        return Tripla::Desmarcada;
    case Qt::PartiallyChecked:
        break;
    }
    return Tripla::Qualquer;
}

// Starts partly checked, which tripla reads as Qualquer, so a new window does not narrow the list
// by this box.
QCheckBox* opcaoTripla(const QString& texto, QWidget* pai, const char* nome) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setTristate(true);
    c->setCheckState(Qt::PartiallyChecked);
    return c;
}

using talvex::commerce::tela::lerData;
using talvex::commerce::tela::protegido;

} // namespace

Tfrmconscompra::Tfrmconscompra(TDBConnection& base, const SessaoCompra& sessao, TCustomIniFile* ini,
                               QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<ConsCompraDados>(base)) {
    setWindowTitle(QStringLiteral("Entradas"));
    setObjectName(QStringLiteral("frmconscompra"));
    // Created without a parent because the tab control does not exist yet; montar docks it there,
    // so this line must come before montar.
    m_compra = new Tfrmcompra(base, sessao, ini);
    montar();
    // The mask keeps its slashes when no digit is typed, so an empty box reads "//" and is passed
    // on as an empty string. A filled box, such as 01/02/2024, is passed on as typed.
    m_compra->DataInicialConsulta = [this] {
        return edtDataInicial->text().trimmed() == QLatin1String("//") ? QString()
                                                                       : edtDataInicial->text().trimmed();
    };
    // lerFiltros refuses to work while this flag is set, so it has to drop before the first search
    // or the list would open without one.
    m_montando = false;
    Pesquisar();
}

Tfrmconscompra::~Tfrmconscompra() = default;

void Tfrmconscompra::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlConsCompra"));
    raiz->addWidget(PageControl);

    auto* consulta = new QWidget(PageControl);
    auto* lc = new QVBoxLayout(consulta);
    auto* filtros = new QGroupBox(consulta);
    auto* g = new QGridLayout(filtros);
    edtNome = new QLineEdit(filtros);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), filtros);
    rbNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), filtros);
    rbRazaoSocial->setChecked(true);
    edtDataInicial = new QLineEdit(filtros);
    edtDataFinal = new QLineEdit(filtros);
    for (QLineEdit* d : {edtDataInicial, edtDataFinal}) {
        // Each 9 takes one digit and the slashes are fixed. Unfilled positions show as "_" but are
        // left out of text().
        d->setInputMask(QStringLiteral("99/99/9999;_"));
        d->setMaximumWidth(100);
        // The date boxes have no textChanged connection; the search waits in eventFilter for the
        // focus to leave, so a half-typed date is not read at each key.
        d->installEventFilter(this);
    }
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    // The list starts 30 days back: opened on 31 March, it begins at 1 March. The end date is left
    // empty.
    edtDataInicial->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    chkFinanceiro = opcaoTripla(QStringLiteral("Financeiro Efetivado"), filtros, "chkFinanceiro");
    chkNFeEmitida = opcaoTripla(QStringLiteral("NFe Emitida"), filtros, "chkNFeEmitida");
    // While hidden it cannot be clicked out of its partly checked state, so its filter stays at
    // Qualquer.
    chkNFeEmitida->hide();
    cbxOrdenacao = new QComboBox(filtros);
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    cbxOrdenacao->addItems({QStringLiteral("DATA DE ENTRADA"), QStringLiteral("DATA DE EMISSÃO NFE"),
                            QStringLiteral("NOME FANTASIA"), QStringLiteral("RAZÃO SOCIAL")});
    edtProduto = new QLineEdit(filtros);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    chkCodigo = new QCheckBox(QStringLiteral("Código"), filtros);
    chkDetalhar = new QCheckBox(QStringLiteral("Detalhar Produtos"), filtros);
    g->addWidget(new QLabel(QStringLiteral("Pesquisar por Nome / nº NFe:"), filtros), 0, 0);
    g->addWidget(edtNome, 1, 0);
    auto* nomes = new QHBoxLayout;
    nomes->addWidget(rbRazaoSocial);
    nomes->addWidget(rbNomeFantasia);
    g->addLayout(nomes, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), filtros), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), filtros), 0, 3);
    g->addWidget(edtDataInicial, 1, 2);
    g->addWidget(edtDataFinal, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ordenação:"), filtros), 0, 4);
    g->addWidget(cbxOrdenacao, 1, 4);
    g->addWidget(chkFinanceiro, 1, 5);
    g->addWidget(chkNFeEmitida, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Pesquisar por Produto:"), filtros), 2, 0);
    g->addWidget(edtProduto, 3, 0);
    g->addWidget(chkCodigo, 3, 1);
    g->addWidget(chkDetalhar, 3, 2);
    g->setColumnStretch(0, 3);
    lc->addWidget(filtros);

    grdCompras = new TDBGrid(consulta);
    grdCompras->setObjectName(QStringLiteral("grdCompras"));
    grdCompras->SetDataSource(&m_dados->FonteLista());
    grdCompras->SetReadOnly(true);
    grdCompras->setMinimumHeight(120);
    grdCompras->installEventFilter(this);
    // Even rows shaded.
    grdCompras->Model()->OnRowColors = [](int row, QColor& fundo, QColor&) {
        // Rows count from 0, so row 1, the second one shown, is the first to be shaded.
        if (row % 2 == 1)
            fundo = QColor(0xEE, 0xF2, 0xF8);
    };
    lc->addWidget(grdCompras, 3);
    grdItens = new TDBGrid(consulta);
    grdItens->setObjectName(QStringLiteral("grdItensConsulta"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setMinimumHeight(90);
    grdItens->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Cód. Produto"), 10},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 50},
                                   {QStringLiteral("ITEMCOM_QTDE"), QStringLiteral("Qtde"), 10},
                                   {QStringLiteral("ITEMCOM_PRECO"), QStringLiteral("Valor Unit."), 12},
                                   {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 12}});
    lc->addWidget(grdItens, 2);
    auto* botoes = new QHBoxLayout;
    btnRelatorio = new QPushButton(QStringLiteral("Imprimir Relatório"), consulta);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    btnRelatorio->setToolTip(QStringLiteral("Imprimir Relatório"));
    // Read once, while the window is built: ImprimirRelatorio must be installed before that, or
    // the button stays disabled in this window.
    btnRelatorio->setEnabled(bool(ImprimirRelatorio));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), consulta);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setToolTip(QStringLiteral("Fechar"));
    botoes->addWidget(btnRelatorio);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    lc->addLayout(botoes);
    PageControl->addTab(consulta, QStringLiteral("Consulta"));

    // PageControl becomes the parent and so deletes the screen. The pages are tested by number in
    // this class, 0 for "Consulta" and 1 for "Cadastro", so the order of the two addTab calls must
    // not change.
    m_compra->setParent(PageControl);
    PageControl->addTab(m_compra, QStringLiteral("Cadastro"));

    // Connected after the start values are set, because textChanged also fires for setText. The
    // radio buttons and check boxes use clicked, which answers the operator and not setChecked.
    connect(edtNome, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    connect(rbRazaoSocial, &QRadioButton::clicked, this, [this] { Pesquisar(); });
    connect(rbNomeFantasia, &QRadioButton::clicked, this, [this] { Pesquisar(); });
    for (QCheckBox* c : {chkFinanceiro, chkNFeEmitida, chkCodigo})
        connect(c, &QCheckBox::clicked, this, [this] { Pesquisar(); });
    connect(cbxOrdenacao, &QComboBox::currentIndexChanged, this, [this] { Pesquisar(); });
    connect(edtProduto, &QLineEdit::textChanged, this, [this] { PesquisarProduto(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        if (ImprimirRelatorio)
            ImprimirRelatorio(*this);
    });
    // With no host installed the window closes itself, and closeEvent then decides whether it may.
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    connect(grdCompras, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->CarregarItens(); }); });
    // Code 0 only changes the page; the currentChanged handler below then loads the selected
    // purchase.
    connect(grdCompras, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    connect(grdItens, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->MostrarCompraDoItem(); }); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int aba) {
        if (m_montando)
            return;
        // The signal comes after the tab has moved, so m_pagina is the only record of the page
        // being left.
        const int anterior = m_pagina;
        if (anterior == 1 && aba != 1 && !podeSairDoCadastro()) {
            // Without the blocker, going back to page 1 would run this handler again, and
            // carregarCadastro would load over the edit the operator chose to keep. m_pagina still
            // holds 1 here.
            const QSignalBlocker b(PageControl);
            PageControl->setCurrentIndex(1);
            return;
        }
        m_pagina = aba;
        // Coming back to the list searches again, so it shows what was changed in "Cadastro".
        if (aba == 0)
            Pesquisar();
        else if (aba == 1)
            carregarCadastro();
    });
}

// The filters live on in m_dados between searches, so each run sets them anew from the boxes. On
// false the callers leave without searching. If the first date fails, the second is not read.
bool Tfrmconscompra::lerFiltros() {
    if (m_montando)
        return false;
    FiltrosConsCompra& f = m_dados->Filtros;
    f.Nome = edtNome->text().toUpper();
    f.RazaoSocial = rbRazaoSocial->isChecked();
    f.FinanceiroEfetivado = tripla(chkFinanceiro);
    f.NFeEmitida = tripla(chkNFeEmitida);
    // The enum value is the list position plus one: "DATA DE ENTRADA", index 0, is value 1, and
    // "RAZÃO SOCIAL", index 3, is value 4. Items and enum must therefore keep the same order. With
    // nothing selected the index is -1 and the order is Nenhuma.
    f.Ordem = cbxOrdenacao->currentIndex() < 0 ? OrdemConsCompra::Nenhuma
                                               : OrdemConsCompra(cbxOrdenacao->currentIndex() + 1);
    f.Produto = edtProduto->text().toUpper();
    f.Codigo = chkCodigo->isChecked();
    f.CodCompra = 0;
    return lerData(edtDataInicial, f.DataInicial) && lerData(edtDataFinal, f.DataFinal);
}

void Tfrmconscompra::Pesquisar() {
    if (!lerFiltros())
        return;
    // Set on each search because the supplier column follows the radio buttons: RAZAOSOC or
    // NOMEFANT under the same title.
    grdCompras->Model()->SetColumns(
        {{QStringLiteral("CODCOMPRA"), QStringLiteral("Cód. Entrada"), 8},
         {rbRazaoSocial->isChecked() ? QStringLiteral("RAZAOSOC") : QStringLiteral("NOMEFANT"),
          QStringLiteral("Fornecedor"), 36},
         {QStringLiteral("DATA"), QStringLiteral("Data Entrada"), 11},
         {QStringLiteral("N_PED_FORN"), QStringLiteral("Nº NFe Fornecedor"), 12},
         {QStringLiteral("DESCVALOR"), QStringLiteral("Desconto"), 10},
         {QStringLiteral("TOTAL"), QStringLiteral("Valor Total"), 12},
         {QStringLiteral("NF"), QStringLiteral("Nº NFe"), 8},
         {QStringLiteral("TEL"), QStringLiteral("Fone"), 14},
         {QStringLiteral("RUA"), QStringLiteral("Endereço"), 30}});
    if (!edtProduto->text().isEmpty()) {
        // Clearing the box emits textChanged, which would start PesquisarProduto in the middle of
        // this search.
        const QSignalBlocker b(edtProduto);
        edtProduto->clear();
    }
    protegido([&] { m_dados->Pesquisar(); });
}

// Runs at each change of the product box, also when the operator empties it. The name box and the
// columns stay as they are.
void Tfrmconscompra::PesquisarProduto() {
    if (!lerFiltros())
        return;
    protegido([&] { m_dados->PesquisarProduto(); });
}

// Makes no check for an edit under way; showEvent tests for one before calling it.
void Tfrmconscompra::carregarCadastro() {
    m_compra->VinculaCodCompra(m_dados->CodCompraAtual(), false, QStringLiteral("01/01/0001"));
}

void Tfrmconscompra::LocalizaCadastro(int codigo) {
    if (codigo < 1) {
        PageControl->setCurrentIndex(1);
        return;
    }
    {
        // With the signal on, the page change would first load the list's selected purchase, which
        // is not the one asked for.
        const QSignalBlocker b(PageControl);
        PageControl->setCurrentIndex(1);
    }
    // The blocked handler could not record the page, so it is done by hand; otherwise leaving
    // "Cadastro" later would skip the question about the edit.
    m_pagina = 1;
    // Takes the same path as a code typed into the box: for 57, the text "57" is set and the box
    // is treated as just left.
    m_compra->edtEntrada->setText(QString::number(codigo));
    m_compra->PesquisaExit(m_compra->edtEntrada);
}

// An enabled btnIncluir is taken as the sign that no edit is under way. Otherwise a yes cancels
// the edit at once, so on true there is nothing left to save.
bool Tfrmconscompra::podeSairDoCadastro() {
    if (m_compra->btnIncluir->isEnabled())
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    m_compra->CancelarClick();
    return true;
}

bool Tfrmconscompra::ReceberFornecedor(const QString&, int codForn) {
    // False tells the caller that the choice was not taken, because the list page is in front.
    if (PageControl->currentIndex() != 1)
        return false;
    m_compra->ReceberFornecedor(codForn);
    return true;
}

bool Tfrmconscompra::EmEdicao() const {
    return m_compra->Dados().Editando();
}

bool Tfrmconscompra::SalvarEdicao() {
    m_compra->SalvarClick();
    // Success is judged by the state after saving: a purchase still being edited was not saved,
    // and the result is false.
    return !m_compra->Dados().Editando();
}

void Tfrmconscompra::DescartarEdicao() {
    m_compra->CancelarClick();
}

bool Tfrmconscompra::ReceberProduto(const QString&, const talvex::registers::ProdutoEscolhido& produto) {
    if (PageControl->currentIndex() != 1)
        return false;
    m_compra->ReceberProduto(produto.CodProd, produto.TextoPesquisa);
    return true;
}

QString Tfrmconscompra::TextoPesquisaProduto(const QString&) {
    return m_compra->Dados().descricao_filtro;
}

QString Tfrmconscompra::ProdutoFornecedorXML(const QString&) {
    // Reading empties the field, so a second call gives an empty string unless it has been filled
    // again.
    return std::exchange(m_compra->ProdutoFornecedorXML, QString());
}

QLineEdit* Tfrmconscompra::CampoCodigoBarras() {
    // Null while the list page is in front, so the caller must test it before use.
    return PageControl->currentIndex() == 1 ? m_compra->CampoCodigoBarras() : nullptr;
}

void Tfrmconscompra::LerCB() {
    m_compra->LerCB();
}

void Tfrmconscompra::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Shown again on "Cadastro", the screen reloads its purchase, but never over an edit under
    // way.
    if (PageControl->currentIndex() == 1 && !m_compra->Dados().Editando())
        carregarCadastro();
}

void Tfrmconscompra::closeEvent(QCloseEvent* e) {
    if (m_compra->btnIncluir->isEnabled()) {
        m_dados->Lista().Close();
        QWidget::closeEvent(e);
        return;
    }
    // The first close asks; answering yes drops the edit, and the next close succeeds.
    podeSairDoCadastro();
    e->ignore();
}

// The filter watches the two date boxes and the purchases grid. It consumes nothing itself: each
// event goes on to the base class, so the widgets still handle their keys and focus.
bool Tfrmconscompra::eventFilter(QObject* o, QEvent* e) {
    if ((o == edtDataInicial || o == edtDataFinal) && e->type() == QEvent::FocusOut)
        Pesquisar();
    // By the time a key is released the grid has handled its press and moved, so the items loaded
    // belong to the new row. On the press they would be those of the row being left.
    if (o == grdCompras && e->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)
            LocalizaCadastro(0);
        else
            protegido([&] { m_dados->CarregarItens(); });
    }
    return QWidget::eventFilter(o, e);
}
