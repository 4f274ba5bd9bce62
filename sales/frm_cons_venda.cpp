/*
 * Builds and runs the sales screen: a search tab with filters, list, items and totals, a tab with
 * the embedded sale form, and a fiscal tab that an installed hook fills. A changed filter goes
 * through alterouFiltro to Pesquisar, which copies the widgets into the filters of m_dados, runs
 * the query and refreshes the totals; selecting rows loads their items. The tab positions 0, 1 and
 * 2 are fixed, and the tab-change handler relies on them to guard an unsaved sale and to prepare
 * the fiscal tab. The configuration has to be read before the widgets are built, because several
 * of them depend on it.
 */
#include "sales/frm_cons_venda.h"

#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/frm_venda.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace talvex::sales;

namespace {

// A yes/no filter with a third, middle state. It starts in the middle, so neither answer is chosen
// until the operator clicks; lerFiltros translates the state with EscolhaDoEstado.
QCheckBox* opcaoTripla(const QString& texto, QWidget* pai) {
    auto* c = new QCheckBox(texto, pai);
    c->setTristate(true);
    c->setCheckState(Qt::PartiallyChecked);
    return c;
}

// The operator's error, shown; nothing else of the action runs.
template <class F> bool protegido(F&& f) {
    // The result tells the caller whether to go on: false means that the message was already
    // shown. Only exceptions derived from std::exception stop here, others pass through.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    return false;
}

} // namespace

// The steps depend on their order: configuration, widgets, first search, fiscal tab. The first
// search needs the finished filters, and the hook receives a screen whose tabs and sale form
// already exist.
Tfrmconsvenda::Tfrmconsvenda(const talvex::sales::FonteVenda& fonte,
                             const talvex::sales::ConsultasSaida& saidas, const SessaoVenda& sessao,
                             QWidget* parent)
    : QWidget(parent), m_fonte(fonte), m_dados(std::make_unique<ConsVendaDados>(saidas)) {
    setWindowTitle(QStringLiteral("Saídas"));
    setObjectName(QStringLiteral("frmconsvenda"));
    // If the read fails, the operator sees the error and the screen is still built, with m_config
    // as it was initialised.
    protegido([&] { m_config = m_dados->LerConfig(sessao.CodEmpresa); });
    montar(sessao);
    m_dados->Filtros.ContratoMetragem = m_config.ContratoMetragem;
    // Until this point the flag keeps alterouFiltro and the tab-change handler quiet, so building
    // the screen neither searches nor asks about unsaved data.
    m_montando = false;
    if (chkOnChange->isChecked())
        Pesquisar();
    if (MontarAbaNFe)
        MontarAbaNFe(*this);
}

Tfrmconsvenda::~Tfrmconsvenda() = default;

// Adds the three tabs in the order that the rest of the class addresses by number: 0 search, 1
// sale form, 2 fiscal. The sellers are loaded and the signals connected last, once all the widgets
// they touch exist.
void Tfrmconsvenda::montar(const SessaoVenda& sessao) {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    raiz->addWidget(PageControl);

    auto* consulta = new QWidget(PageControl);
    auto* lc = new QVBoxLayout(consulta);
    montarFiltros(consulta, lc);
    montarComandos(consulta, lc);
    montarGrades(consulta, lc);
    montarTotais(consulta, lc);
    PageControl->addTab(consulta, QStringLiteral("Consulta"));

    auto* cadastro = new QWidget(PageControl);
    auto* lcad = new QVBoxLayout(cadastro);
    lcad->setContentsMargins(0, 0, 0, 0);
    m_venda = new Tfrmvenda(m_fonte, sessao, this, cadastro);
    lcad->addWidget(m_venda);
    PageControl->addTab(cadastro, QStringLiteral("Cadastro"));

    // Only an empty page with a layout is made here; the MontarAbaNFe hook supplies the content,
    // and without the hook the page stays blank.
    m_abaNFe = new QWidget(PageControl);
    m_layoutNFe = new QVBoxLayout(m_abaNFe);
    PageControl->addTab(m_abaNFe, QStringLiteral("Nota Fiscal Eletrônica"));
    PageControl->setCurrentIndex(0);

    carregarVendedores();
    ligarFiltros();
    ligarComandos();
}

// Creates the filter widgets. The order of the entries in the ordering, classification, status and
// order-type lists is part of the logic, since lerFiltros works from their positions: inserting or
// moving an entry needs the same change there or in the enumerations.
void Tfrmconsvenda::montarFiltros(QWidget* consulta, QVBoxLayout* lc) {
    auto* filtros = new QGroupBox(consulta);
    auto* gf = new QGridLayout(filtros);

    auto* cliente = new QGroupBox(QStringLiteral("Cliente"), filtros);
    auto* lcli = new QHBoxLayout(cliente);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), cliente);
    rbNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), cliente);
    rbRazaoSocial->setChecked(true);
    lcli->addWidget(rbRazaoSocial);
    lcli->addWidget(rbNomeFantasia);
    gf->addWidget(cliente, 0, 0, 1, 2);
    edtNome = new QLineEdit(filtros);
    edtProduto = new QLineEdit(filtros);
    cbxVendedor = new QComboBox(filtros);
    cbxOrdenacao = new QComboBox(filtros);
    // lerFiltros turns position n into OrdemConsVenda(n + 1), so "METRAGEM" at position 4 becomes
    // value 5. The optional entry is appended at position 7, which leaves the others where they
    // are.
    cbxOrdenacao->addItems({QStringLiteral("DATA SAÍDA"), QStringLiteral("DATA EMISSÃO NFE"),
                            QStringLiteral("NOME FANTASIA"), QStringLiteral("RAZÃO SOCIAL"),
                            QStringLiteral("METRAGEM"), QStringLiteral("Nº NFE"), QStringLiteral("Nº CFE")});
    if (m_config.ContratoMetragem)
        cbxOrdenacao->addItem(QStringLiteral("Nº Presenças"));
    // No entry is selected at first, and position -1 is read as OrdemConsVenda::Nenhuma.
    cbxOrdenacao->setCurrentIndex(-1);
    cbxClassificacao = new QComboBox(filtros);
    // Here the position is the PeriodoConsVenda value itself, without an offset; with nothing
    // selected the search uses DataSaida.
    cbxClassificacao->addItems(
        {QStringLiteral("DATA SAÍDA"), QStringLiteral("DATA EMISSÃO NFE"), QStringLiteral("DATA ENTREGA")});
    cbxClassificacao->setCurrentIndex(-1);
    edtDataInicial = new QDateEdit(filtros);
    edtDataFinal = new QDateEdit(filtros);
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    // The search starts today or 30 days back, by configuration: opened on 31 March, the second
    // case starts on 1 March.
    m_dataInicial = m_config.ConsultaDoDia ? QDate::currentDate() : QDate::currentDate().addDays(-30);
    edtDataInicial->setDate(m_dataInicial);
    edtDataFinal->setDate(QDate::currentDate());
    // "Data Final" starts empty: the box is used once ticked.
    chkDataFinal = new QCheckBox(filtros);
    edtDataFinal->setEnabled(false);
    edtMetragem = new QLineEdit(filtros);
    edtProposta = new QLineEdit(filtros);
    cbxStatusNFe = new QComboBox(filtros);
    // "TODAS" at position 3 and an empty selection both reach the default branch of lerFiltros and
    // mean no restriction by status.
    cbxStatusNFe->addItems({QStringLiteral("AUTORIZADA"), QStringLiteral("CANCELADA"),
                            QStringLiteral("DENEGADA"), QStringLiteral("TODAS")});
    cbxStatusNFe->setCurrentIndex(-1);
    cbxTipoPedido = new QComboBox(filtros);
    cbxTipoPedido->addItems({QStringLiteral("Todos"), QStringLiteral("Venda"), QStringLiteral("Bonificação"),
                             QStringLiteral("Troca")});

    auto* form1 = new QFormLayout;
    form1->addRow(QStringLiteral("Nome ou Cidade:"), edtNome);
    form1->addRow(QStringLiteral("Produto:"), edtProduto);
    form1->addRow(QStringLiteral("Vendedor:"), cbxVendedor);
    form1->addRow(QStringLiteral("Ordenação:"), cbxOrdenacao);
    form1->addRow(QStringLiteral("Classificação:"), cbxClassificacao);
    auto* form2 = new QFormLayout;
    form2->addRow(QStringLiteral("Data Inicial:"), edtDataInicial);
    auto* fim = new QHBoxLayout;
    fim->addWidget(chkDataFinal);
    fim->addWidget(edtDataFinal, 1);
    form2->addRow(QStringLiteral("Data Final:"), fim);
    form2->addRow(QStringLiteral("Metragem:"), edtMetragem);
    form2->addRow(QStringLiteral("N° Proposta:"), edtProposta);
    form2->addRow(QStringLiteral("Status NFe:"), cbxStatusNFe);
    form2->addRow(QStringLiteral("Tipo Pedido"), cbxTipoPedido);
    gf->addLayout(form1, 1, 0);
    gf->addLayout(form2, 1, 1);

    auto* opcoes = new QVBoxLayout;
    chkFinEfetivado = opcaoTripla(QStringLiteral("Fin. Efetivado"), filtros);
    chkQuitado = opcaoTripla(QStringLiteral("Quitado"), filtros);
    chkCartorio = opcaoTripla(QStringLiteral("Cartório"), filtros);
    chkSomenteNFe = opcaoTripla(QStringLiteral("Somente NFe"), filtros);
    chkSomenteNFCe = opcaoTripla(QStringLiteral("Somente NFCe"), filtros);
    chkExibirExcluidos = new QCheckBox(QStringLiteral("Exibir Excluídos"), filtros);
    chkOnChange = new QCheckBox(QStringLiteral("OnChange"), filtros);
    // With ContratoMetragem set, searching on each change starts switched off, which also makes
    // the constructor skip the first search.
    chkOnChange->setChecked(!m_config.ContratoMetragem);
    // The two notary options belong to one edition only.
    chkQuitado->setVisible(QApplication::applicationDisplayName() == QLatin1String("Brisel"));
    chkCartorio->setVisible(QApplication::applicationDisplayName() == QLatin1String("Brisel"));
    for (QCheckBox* c : {chkFinEfetivado, chkQuitado, chkCartorio, chkSomenteNFe, chkSomenteNFCe,
                         chkExibirExcluidos, chkOnChange})
        opcoes->addWidget(c);
    gf->addLayout(opcoes, 0, 2, 2, 1);
    lc->addWidget(filtros);
}

// Creates the row of command buttons; ligarComandos connects them later.
void Tfrmconsvenda::montarComandos(QWidget* consulta, QVBoxLayout* lc) {
    auto* botoes = new QHBoxLayout;
    btnNFe = new QPushButton(QStringLiteral("NFe"), consulta);
    btnNFCe = new QPushButton(QStringLiteral("NFCe"), consulta);
    btnNumeracaoPerdida = new QPushButton(QStringLiteral("Numeração Perdida"), consulta);
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), consulta);
    chkListagemNomeCPF = new QCheckBox(QStringLiteral("Listagem NOME/CPF"), consulta);
    auto* grupo = new QGroupBox(QStringLiteral("Saída em Grupo"), consulta);
    auto* lg = new QHBoxLayout(grupo);
    btnAgrupar = new QPushButton(QStringLiteral("&Duplicar"), grupo);
    chkExcluirFinanceiro = new QCheckBox(QStringLiteral("&Excluir Financeiro"), grupo);
    lg->addWidget(btnAgrupar);
    lg->addWidget(chkExcluirFinanceiro);
    btnAdicionarMDFeCTe = new QPushButton(QStringLiteral("&Adicionar MDFe/CTe"), consulta);
    // Starts disabled and is disabled again after one use and whenever the screen is hidden, so it
    // has to be enabled for each use.
    btnAdicionarMDFeCTe->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), consulta);
    for (QWidget* w : std::initializer_list<QWidget*>{btnNFe, btnNFCe, btnNumeracaoPerdida, btnRelatorio,
                                                      chkListagemNomeCPF, grupo, btnAdicionarMDFeCTe})
        botoes->addWidget(w);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    lc->addLayout(botoes);
}

// Sets up the sales grid, with its columns and row colours, and below it the grid with the items
// of the chosen sales. Both are read-only views over the data sources of m_dados.
void Tfrmconsvenda::montarGrades(QWidget* consulta, QVBoxLayout* lc) {
    grdSaidas = new TDBGrid(consulta);
    grdSaidas->SetDataSource(&m_dados->FonteLista());
    grdSaidas->SetReadOnly(true);
    grdSaidas->SetMultiSelect(true);
    const QString nome = QStringLiteral("RAZAOSOC");
    QList<TDBGridColumn>& colunas = m_colunas;
    // The list is kept in a member because Pesquisar rewrites entry 1 and applies it again.
    // Entries 1, 5 and 6 are addressed by position, so a column inserted before them shifts what
    // gets replaced.
    colunas = {
        {QStringLiteral("CODVENDA"), QStringLiteral("Cód. Saída"), 8},
        {nome, QStringLiteral("Nome do Cliente"), 30},
        {QStringLiteral("CODIGO_INTERNO"), QStringLiteral("Cód. Interno"), 10, m_config.ContratoMetragem},
        {QStringLiteral("DATA"), QStringLiteral("Data Saída"), 12},
        {QStringLiteral("DATANF"), QStringLiteral("Emissão NFe"), 12},
        {QStringLiteral("NF"), QStringLiteral("Nº NFe"), 8},
        {QStringLiteral("STATUS_NF_REC"), QStringLiteral("Status NFe"), 20},
        {QStringLiteral("NOME_EMPRESA"), QStringLiteral("CNPJ Emitente"), 18},
        {QStringLiteral("N_CFE"), QStringLiteral("Nº CFe"), 8},
        {QStringLiteral("X_MOTIVO_CFE"), QStringLiteral("Status NFCe"), 20},
        {QStringLiteral("CODORC"), QStringLiteral("Nº Proposta"), 8},
        {QStringLiteral("DESCVALOR"), QStringLiteral("Desconto"), 10},
        {QStringLiteral("TOTAL"), QStringLiteral("Valor Total"), 12},
        {QStringLiteral("TEL"), QStringLiteral("Fone"), 14},
        {QStringLiteral("RUA"), QStringLiteral("Endereço"), 30},
        {QStringLiteral("NUMERO"), QStringLiteral("Numero"), 6},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Cidade"), 20},
        {QStringLiteral("NomeVend"), QStringLiteral("Vendedor"), 20},
        {QStringLiteral("vTotalBonificacao"), QStringLiteral("Total Bon."), 10},
        {QStringLiteral("pDescontoBonificacao"), QStringLiteral("% Desc. Bon."), 10},
        {QStringLiteral("pIndiceBonificacao"), QStringLiteral("% Índice Bon."), 10}};
    // Replaces the NF-e number and status columns, entries 5 and 6, instead of adding two more;
    // the emission date at entry 4 remains.
    if (m_config.ContratoMetragem) {
        colunas[5] = {QStringLiteral("CONTRATO_METRAGEM"), QStringLiteral("Metragem"), 8};
        colunas[6] = {QStringLiteral("N_PRESENCAS"), QStringLiteral("Nº Presenças"), 8};
    }
    grdSaidas->Model()->SetColumns(colunas);
    // Later assignments win, so the order of the tests is the order of precedence. Row 3 with
    // status 100 first gets the grey stripe and then cyan; if its bonus total is above zero it
    // ends yellow with black text.
    grdSaidas->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        const TDBQuery& l = m_dados->Lista();
        // The view may ask for colours while the query is closed, as closeEvent leaves it, and
        // then there are no rows to read.
        if (!l.Active())
            return;
        const auto valor = [&](const char* campo) { return l.ValueAt(row, QString::fromLatin1(campo)); };
        const QString status = valor("STATUS_COD_ENV").toString().trimmed();
        const bool autorizada = status == u"100" || status == u"150";
        const QColor zebra(0xdb, 0xdb, 0xdb);
        // Row numbers start at zero, so the second, fourth and following rows are striped. A
        // selected row is left out here, but the status and bonus colours below still apply to it.
        if (row % 2 == 1 && !grdSaidas->Model()->IsRowSelected(row))
            fundo = zebra;
        if (valor("SAIDA_GRUPO").toBool())
            texto = Qt::darkGreen;
        // For an NF_C_S sale yellow marks a document that is not authorised, and an authorised one
        // falls back to the stripe grey. The cyan and red of the other branches never apply to
        // such a sale.
        if (valor("NF_C_S").toBool())
            fundo = autorizada ? zebra : QColor(Qt::yellow);
        else if (autorizada)
            fundo = QColor(Qt::cyan);
        else if (status == u"101")
            fundo = QColor(Qt::red);
        // Comes last on purpose of precedence: it overrides the status colour and also the green
        // text of a grouped sale.
        if (valor("vTotalBonificacao").toDouble() > 0) {
            fundo = Qt::yellow;
            texto = Qt::black;
        }
    };
    lc->addWidget(grdSaidas, 3);

    grdItens = new TDBGrid(consulta);
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Cód. Produto"), 10},
                                   {QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição do Produto"), 40},
                                   {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 10},
                                   {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unit."), 12},
                                   {QStringLiteral("vTotal"), QStringLiteral("Valor Total"), 12},
                                   {QStringLiteral("TIPO_VENDA"), QStringLiteral("Tipo"), 12}});
    lc->addWidget(grdItens, 1);
}

// Builds the line with the record count and the total value; Pesquisar fills both after a search
// that succeeds.
void Tfrmconsvenda::montarTotais(QWidget* consulta, QVBoxLayout* lc) {
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total de Registros:"), consulta));
    lblTotalRegistros = new QLabel(QStringLiteral("0"), consulta);
    totais->addWidget(lblTotalRegistros);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("Valor Total:"), consulta));
    lblValorTotal = new QLabel(consulta);
    totais->addWidget(lblValorTotal);
    totais->addStretch();
    lc->addLayout(totais);
}

// The blank first entry carries code 0, the value lerFiltros passes on when no seller is chosen.
// If the query fails, the list keeps this entry and the entries read so far, and the screen stays
// usable.
void Tfrmconsvenda::carregarVendedores() {
    // The sellers, by name.
    cbxVendedor->addItem(QString(), 0);
    protegido([&] {
        TDBQuery v(m_fonte.ZConnectionDB);
        v.SQL.SetText(QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME")"));
        v.Open();
        for (v.First(); !v.Eof(); v.Next())
            cbxVendedor->addItem(v.FieldByName(QStringLiteral("NOME")).AsString(),
                                 v.FieldByName(QStringLiteral("CODVEND")).AsInteger());
    });
    cbxVendedor->setCurrentIndex(0);
}

// The signals used for the text, list and check filters are those Qt sends for the operator's
// actions, not for values set by code, so filling a widget from the program does not start a
// search.
void Tfrmconsvenda::ligarFiltros() {
    // Searching as the filters change, when "OnChange" says so.
    connect(edtNome, &QLineEdit::textEdited, this, [this] {
        // Changing the text here does not call the handler again, because setText does not emit
        // textEdited.
        edtNome->setText(edtNome->text().toUpper());
        alterouFiltro();
    });
    // With "OnChange" off this is the way to start a search from the filters: Enter in the name
    // field, or leaving it, applies whatever the other filters hold. With it on, the typing has
    // already searched.
    connect(edtNome, &QLineEdit::editingFinished, this, [this] {
        if (!chkOnChange->isChecked())
            Pesquisar();
    });
    connect(edtProduto, &QLineEdit::textEdited, this, [this] {
        edtProduto->setText(edtProduto->text().toUpper());
        alterouFiltro();
    });
    for (QComboBox* c : {cbxVendedor, cbxOrdenacao, cbxClassificacao, cbxStatusNFe, cbxTipoPedido})
        connect(c, &QComboBox::activated, this, [this] { alterouFiltro(); });
    for (QCheckBox* c : {chkFinEfetivado, chkQuitado, chkCartorio, chkSomenteNFe, chkSomenteNFCe,
                         chkExibirExcluidos, chkDataFinal})
        connect(c, &QCheckBox::clicked, this, [this] { alterouFiltro(); });
    // Uses toggled rather than clicked, so that the date box follows the tick also when code
    // changes it.
    connect(chkDataFinal, &QCheckBox::toggled, edtDataFinal, &QWidget::setEnabled);
    for (QRadioButton* r : {rbRazaoSocial, rbNomeFantasia})
        connect(r, &QRadioButton::clicked, this, [this] { alterouFiltro(); });
    for (QDateEdit* d : {edtDataInicial, edtDataFinal})
        connect(d, &QDateEdit::editingFinished, this, [this] { alterouFiltro(); });
    connect(edtProposta, &QLineEdit::editingFinished, this, [this] { alterouFiltro(); });
    // The text needs at least one digit to start a search: "120" does, while "abc" or an empty
    // field does not.
    connect(edtMetragem, &QLineEdit::editingFinished, this, [this] {
        if (edtMetragem->text().contains(QRegularExpression(QStringLiteral("\\d"))))
            alterouFiltro();
    });
}

// Connects the buttons, the grids and the tab change to their actions.
void Tfrmconsvenda::ligarComandos() {
    connect(btnNFe, &QPushButton::clicked, this, [this] { NFeClick(ModeloDFMesa::moNFe); });
    connect(btnNFCe, &QPushButton::clicked, this, [this] { NFeClick(ModeloDFMesa::moNFCe); });
    connect(btnNumeracaoPerdida, &QPushButton::clicked, this, [this] { NumeracaoPerdidaClick(); });
    connect(btnAgrupar, &QPushButton::clicked, this, [this] { AgruparClick(); });
    // Whether the report hook is installed is looked at once, here; one installed after the screen
    // was built leaves the button disabled.
    btnRelatorio->setEnabled(bool(AbrirRelatorio));
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        if (AbrirRelatorio)
            AbrirRelatorio(*this, chkListagemNomeCPF->isChecked());
    });
    connect(btnAdicionarMDFeCTe, &QPushButton::clicked, this, [this] {
        // The codes are taken before the hook runs. With no selection, or without the hook,
        // nothing happens and the button stays enabled for another try.
        const QList<int> codigos = SaidasSelecionadas();
        if (codigos.isEmpty() || !AdicionarAoDocumento)
            return;
        AdicionarAoDocumento(*this, Tag, codigos);
        btnAdicionarMDFeCTe->setEnabled(false);
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Code 0 asks LocalizaCadastro for the current row of the list.
    connect(grdSaidas, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    connect(grdSaidas->Model(), &TDataSetModel::SelectionChanged, this,
            [this] { carregarItensSelecionados(); });
    // Clicking an item narrows the sales list to the sale it belongs to, together with the other
    // filters in force.
    connect(grdItens, &QAbstractItemView::clicked, this, [this] {
        TDBQuery& i = m_dados->Itens();
        if (i.Active() && !i.IsEmpty()) {
            lerFiltros();
            m_dados->Filtros.CodVenda = i.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
            protegido([&] { m_dados->Pesquisar(); });
            // lerFiltros does not touch CodVenda, so without this reset each later search would
            // stay limited to the one sale. protegido keeps an ordinary error from skipping it.
            m_dados->Filtros.CodVenda = 0;
        }
    });
    // Qt reports the change after the page has switched, so leaving the sale form cannot be
    // prevented, only undone.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int aba) {
        if (m_montando)
            return;
        // Asked for either of the other tabs, also when moving between them; podeSairDoCadastro
        // answers true at once if nothing is being edited.
        if (aba != 1 && !podeSairDoCadastro()) {
            // Without the blocker, going back to the form would run this handler again.
            const QSignalBlocker b(PageControl);
            PageControl->setCurrentIndex(1);
            return;
        }
        if (aba == 0 && chkOnChange->isChecked())
            Pesquisar();
        if (aba == 2 && OnPrepararAbaNFe)
            OnPrepararAbaNFe();
    });
}

// The common end of the filter signals: it searches only when the screen is complete and
// "OnChange" is ticked.
void Tfrmconsvenda::alterouFiltro() {
    if (!m_montando && chkOnChange->isChecked())
        Pesquisar();
}

// Copies the state of the widgets into the filters of m_dados. It leaves CodVenda alone, which
// lets the item click set it just before its own search.
void Tfrmconsvenda::lerFiltros() {
    FiltrosConsVenda& f = m_dados->Filtros;
    f.RazaoSocial = rbRazaoSocial->isChecked();
    f.NomeOuCidade = edtNome->text();
    f.Produto = edtProduto->text();
    f.CodVend = cbxVendedor->currentData().toInt();
    // Nothing selected gives Nenhuma; otherwise position 0, "DATA SAÍDA", becomes value 1 and so
    // on.
    f.Ordem = cbxOrdenacao->currentIndex() < 0 ? OrdemConsVenda::Nenhuma
                                               : OrdemConsVenda(cbxOrdenacao->currentIndex() + 1);
    f.Periodo = cbxClassificacao->currentIndex() < 0 ? PeriodoConsVenda::DataSaida
                                                     : PeriodoConsVenda(cbxClassificacao->currentIndex());
    f.DataInicial = edtDataInicial->date();
    // A null date stands for no end date; the date shown in the disabled box is not used.
    f.DataFinal = chkDataFinal->isChecked() ? edtDataFinal->date() : QDate();
    f.Metragem = edtMetragem->text();
    f.Proposta = edtProposta->text();
    f.FinEfetivado = EscolhaDoEstado(chkFinEfetivado->checkState());
    // An option the operator cannot see must not restrict the search. isVisible is also false
    // while the whole screen is not shown, as in the constructor's first search.
    f.Quitado = chkQuitado->isVisible() ? EscolhaDoEstado(chkQuitado->checkState()) : EscolhaTripla::Qualquer;
    f.Cartorio =
        chkCartorio->isVisible() ? EscolhaDoEstado(chkCartorio->checkState()) : EscolhaTripla::Qualquer;
    f.SomenteNFe = EscolhaDoEstado(chkSomenteNFe->checkState());
    f.SomenteNFCe = EscolhaDoEstado(chkSomenteNFCe->checkState());
    switch (cbxStatusNFe->currentIndex()) {
    case 0:
        f.StatusNFe = StatusNFeConsVenda::Autorizada;
        break;
    case 1:
        f.StatusNFe = StatusNFeConsVenda::Cancelada;
        break;
    case 2:
        f.StatusNFe = StatusNFeConsVenda::Denegada;
        break;
    default:
        f.StatusNFe = StatusNFeConsVenda::Todas;
    }
    f.ExibirExcluidos = chkExibirExcluidos->isChecked();
    f.TipoPedido = TipoPedidoConsVenda(std::max(0, cbxTipoPedido->currentIndex()));
    f.ContratoMetragem = m_config.ContratoMetragem;
}

// Runs the search with the present filters. The name column is switched first, so that it shows
// the kind of name the operator chose; if the query fails, the count and total keep their former
// values.
void Tfrmconsvenda::Pesquisar() {
    lerFiltros();
    m_colunas[1].FieldName = rbRazaoSocial->isChecked() ? QStringLiteral("RAZAOSOC") : QStringLiteral("NOME");
    grdSaidas->Model()->SetColumns(m_colunas);
    if (!protegido([&] { m_dados->Pesquisar(); }))
        return;
    lblTotalRegistros->setText(QString::number(m_dados->TotalRegistros()));
    lblValorTotal->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toCurrencyString(m_dados->ValorTotal()));
}

// The codes of the selected rows, in the order the model gives them; empty when the list is
// closed. Values are read by row number, without moving the current record.
QList<int> Tfrmconsvenda::SaidasSelecionadas() const {
    QList<int> r;
    const TDBQuery& l = m_dados->Lista();
    if (!l.Active())
        return r;
    for (int linha : grdSaidas->Model()->SelectedRows())
        r << l.ValueAt(linha, QStringLiteral("CODVENDA")).toInt();
    return r;
}

// Loads the items of all selected sales, or those of the current row when none is selected. With
// an empty list it passes no codes on.
void Tfrmconsvenda::carregarItensSelecionados() {
    QList<int> codigos = SaidasSelecionadas();
    TDBQuery& l = m_dados->Lista();
    if (codigos.isEmpty() && l.Active() && !l.IsEmpty())
        codigos << l.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    protegido([&] { m_dados->CarregarItens(codigos); });
}

// Shows the sale form and opens a sale in it. A code below 1 means the current row of the list; if
// there is none, the form is shown without loading anything.
void Tfrmconsvenda::LocalizaCadastro(int codigo) {
    PageControl->setCurrentIndex(1);
    if (PageControl->currentIndex() != 1)
        return;
    if (codigo < 1) {
        TDBQuery& l = m_dados->Lista();
        if (!l.Active() || l.IsEmpty())
            return;
        codigo = l.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    }
    // Acts as if the operator had typed the code and left the field, so the form's own search does
    // the loading.
    m_venda->edtSaida->setText(QString::number(codigo));
    m_venda->PesquisaExit(m_venda->edtSaida);
}

// Tells whether the sale form may be left, and cancels the edit if the operator agrees. An enabled
// btnIncluir is the sign that no sale is being edited, the same test EmEdicao makes.
bool Tfrmconsvenda::podeSairDoCadastro() {
    if (!m_venda || m_venda->btnIncluir->isEnabled())
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    m_venda->CancelarClick();
    return true;
}

// Hands the selected sales to the fiscal tab. The codes and the model must be set before the tab
// is shown, since showing it runs OnPrepararAbaNFe.
void Tfrmconsvenda::NFeClick(ModeloDFMesa modelo) {
    const QList<int> codigos = SaidasSelecionadas();
    if (codigos.isEmpty())
        return;
    m_saidasID.clear();
    for (int c : codigos)
        m_saidasID << QString::number(c);
    SetModeloDF(modelo);
    MostrarAbaNFe();
}

// When the tab is already in front, setCurrentIndex would emit no change signal, so the
// preparation is called directly. Otherwise the tab-change handler does it, and may go back to the
// sale form if the operator keeps an unsaved sale.
void Tfrmconsvenda::MostrarAbaNFe() {
    if (PageControl->currentIndex() == 2) {
        if (OnPrepararAbaNFe)
            OnPrepararAbaNFe();
        return;
    }
    PageControl->setCurrentIndex(2);
}

// Passes the request to the installed hook; without one it does nothing and says nothing, unlike
// CriarEnviar.
void Tfrmconsvenda::ConfigurarEmissaoDF() {
    if (OnConfigurarEmissaoDF)
        OnConfigurarEmissaoDF();
}

void Tfrmconsvenda::CriarEnviar() {
    if (!OnCriarEnviar) {
        MessageDlg(QStringLiteral("A emissão de NFe/NFCe não está disponível nesta instalação."), mtWarning,
                   {mbOK});
        return;
    }
    OnCriarEnviar();
}

// The text is fetched first, so a failed query shows its error and no empty result box.
void Tfrmconsvenda::NumeracaoPerdidaClick() {
    QString texto;
    if (!protegido([&] { texto = m_dados->MensagemNumeracaoPerdida(); }))
        return;
    ApplicationMessageBox(texto, QStringLiteral("Numerações Perdidas"), MB_ICONINFORMATION);
}

// Groups the selected sales after a chain of checks, each of which can end the action before
// anything is changed: a selection, a confirmation, the impediments found by m_dados, and a second
// confirmation if the financial records are to be deleted.
void Tfrmconsvenda::AgruparClick() {
    const QList<int> codigos = SaidasSelecionadas();
    if (codigos.isEmpty()) {
        ApplicationMessageBox(QStringLiteral("Selecionar uma ou mais Saídas!"), QStringLiteral("Saídas"),
                              MB_ICONINFORMATION);
        return;
    }
    if (MessageDlg(QStringLiteral("Confirma emissão de Saída em Grupo?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    // A text returned here is the reason for refusing and is shown as it is; an empty one lets the
    // action continue.
    QString impedimento;
    if (!protegido(
            [&] { impedimento = m_dados->ImpedimentoAgrupar(codigos, m_config.GrupoClientesDiversos); }))
        return;
    if (!impedimento.isEmpty()) {
        MessageDlg(impedimento, mtWarning, {mbOK});
        return;
    }
    const bool excluir = chkExcluirFinanceiro->isChecked();
    if (excluir &&
        MessageDlg(QStringLiteral("ATENÇÃO!!! O financeiro das Saídas selecionadas serão excluídos. "
                                  "Confirma operação?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The error is caught inside protegido, so the line that restores the cursor runs after a
    // failure too. The message box for that error still appears under the wait cursor.
    const bool ok = protegido([&] { m_dados->AgruparSaidas(codigos, excluir); });
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    // With "OnChange" off the list keeps showing the result of the previous search.
    if (chkOnChange->isChecked())
        Pesquisar();
    MessageDlg(QStringLiteral("Importação efetuada com sucesso!"), mtInformation, {mbOK});
}

bool Tfrmconsvenda::EmEdicao() const {
    return m_venda && !m_venda->btnIncluir->isEnabled();
}

// The outcome is read from the form's state after the save: if it is still in edit mode, the save
// did not go through. Also true when there was nothing to save.
bool Tfrmconsvenda::SalvarEdicao() {
    if (EmEdicao())
        m_venda->SalvarClick();
    return !EmEdicao();
}

// Drops the edit without asking, so the question belongs to the caller; podeSairDoCadastro is the
// variant that asks.
void Tfrmconsvenda::DescartarEdicao() {
    if (EmEdicao())
        m_venda->DescartarEdicao();
}

void Tfrmconsvenda::closeEvent(QCloseEvent* e) {
    // One question for an unsaved sale, the one every tab asks: "Sim" saves it, "Não" drops it, "Cancelar"
    // (or a save that fails) keeps the screen.
    if (!talvex::ui::ConfirmarFechamento(this)) {
        e->ignore();
        return;
    }
    // Reached only once closing is agreed, so a refused close leaves the list open and usable.
    m_dados->Lista().Close();
    QWidget::closeEvent(e);
}

// Takes back the permission to add to a document, so that it does not carry over to the next time
// the screen is shown.
void Tfrmconsvenda::hideEvent(QHideEvent* e) {
    btnAdicionarMDFeCTe->setEnabled(false);
    QWidget::hideEvent(e);
}
