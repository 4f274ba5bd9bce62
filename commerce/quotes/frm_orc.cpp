/*
 * Builds the quote entry screen and turns its clicks, focus changes and keys into calls on
 * OrcDados, which holds the datasets and the rules. Some controls are bound to dataset fields; the
 * plain boxes are filled by mostrarCabecalho and mostrarVeiculo and read back when the focus
 * leaves them, in eventFilter. Most actions run inside the member protegido, which refreshes the
 * buttons and the header afterwards, so the screen follows the data whatever the outcome. Pickers,
 * printing and e-mail are reached through function hooks that may be unset and are tested for
 * that.
 */
#include "commerce/quotes/frm_orc.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/frm_finaliza_orc.h"
#include "commerce/quotes/orcamento_telas_comuns.h"
#include "commerce/telas_comuns.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/icones.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::commerce::OrcDados;

namespace {

using talvex::commerce::tela::botao;
using talvex::commerce::tela::campo;
using talvex::commerce::tela::lista;

// A null amount shows as an empty box, not as zero. Otherwise two decimals in Brazilian form:
// 1234.5 becomes "1.234,50".
QString moedaOrc(const TField& f) {
    return f.IsNull() ? QString()
                      : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.AsFloat(), 'f', 2);
}

// A first record still being inserted counts as a row although the dataset is empty. Active is
// tested first, so a closed dataset is never asked for its rows. Callers use this before reading
// fields.
bool temLinha(const TDataSet& d) {
    return d.Active() && (!d.IsEmpty() || d.State() == TDataSetState::dsInsert);
}

// A plain box without a dataset binding: the code that creates it must also fill it and read it
// back. The object name is also set, so the widget can be found by name.
QLineEdit* caixaLivre(QWidget* pai, const char* nome, bool leitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
}

} // namespace

// The refresh runs whether the call succeeded or not, because a failed action may have changed the
// edit state halfway. AtualizarBotoes touches nearly every control, so this must not be used
// before montar has finished. It also rewrites the unbound header boxes, except the date and
// discount boxes while they have the focus.
template <class F> bool Tfrmorc::protegido(F&& f) {
    const bool ok = talvex::commerce::tela::protegido(std::forward<F>(f));
    AtualizarBotoes();
    return ok;
}

Tfrmorc::Tfrmorc(TDBConnection& base, const talvex::commerce::SessaoOrc& sessao, QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<OrcDados>(base, sessao)) {
    setWindowTitle(QStringLiteral("Orçamentos"));
    setObjectName(QStringLiteral("frmorc"));
    // Only "&Incluir" and "&Alterar" put the quote into edit; typing in browse changes nothing.
    m_dados->FonteVendas().AutoEdit = false;
    // Set before the widgets exist, which works because the lambda reads the member pointers when
    // it is called. OrcDados must therefore not call it until montar has run.
    m_dados->OnLimparProduto = [this] {
        edtCodBarras->clear();
        edtDescricao->clear();
        grdItens->setFocus();
    };
    montar();
    // Puts the buttons and header in step with the data for the first time; it needs all the
    // widgets montar creates.
    AtualizarBotoes();
}

Tfrmorc::~Tfrmorc() = default;

// Assembles the screen from top to bottom: quick search and navigation, header, pages, items,
// commands. The command buttons are created after the three sections, so no section may run
// protegido while it is being built.
void Tfrmorc::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Consulta Rápida  N° PROPOSTA:"), this));
    edtConsultaRapida = caixaLivre(this, "edtConsultaRapida");
    edtConsultaRapida->setMaximumWidth(110);
    edtConsultaRapida->installEventFilter(this);
    topo->addWidget(edtConsultaRapida);
    talvex::commerce::tela::navegador(this, topo, btnPrimeiro, btnAnterior, btnProximo, btnUltimo);
    topo->addStretch();
    raiz->addLayout(topo);
    raiz->addWidget(montarCabecalho());
    raiz->addWidget(montarPaginas());
    // Only the item area has a stretch factor, so extra window height goes to the items.
    raiz->addWidget(montarItens(), 1);

    auto* cmd = new QHBoxLayout;
    btnIncluir = botao(this, QStringLiteral("&Incluir"), "btnIncluir", QStringLiteral("Incluir cadastro"));
    btnSalvar = botao(this, QStringLiteral("&Salvar"), "btnSalvar", QStringLiteral("Salvar cadastro"));
    btnExcluir = botao(this, QStringLiteral("&Excluir"), "btnExcluir", QStringLiteral("Excluir cadastro"));
    btnAlterar = botao(this, QStringLiteral("&Alterar"), "btnAlterar", QStringLiteral("Alterar cadastro"));
    btnOrcamento = botao(this, QStringLiteral("&Orçamento"), "btnOrcamento");
    btnFinalizar = botao(this, QStringLiteral("Finalizar"), "btnFinalizar");
    btnEmail = botao(this, QStringLiteral("E-&mail"), "btnEmail");
    for (QPushButton* b :
         {btnIncluir, btnSalvar, btnExcluir, btnAlterar, btnOrcamento, btnFinalizar, btnEmail})
        cmd->addWidget(b);
    chkOcultarValores = new QCheckBox(QStringLiteral("Oc&ultar Valores"), this);
    chkOcultarValores->setObjectName(QStringLiteral("chkOcultarValores"));
    rbNaoFiscal = new QRadioButton(QStringLiteral("Não Fiscal"), this);
    rbNaoFiscal->setObjectName(QStringLiteral("rbNaoFiscal"));
    rbJatoLaser = new QRadioButton(QStringLiteral("Jato/Laser"), this);
    rbJatoLaser->setObjectName(QStringLiteral("rbJatoLaser"));
    // Jet or laser is the starting choice. The checked radio decides in OrcamentoClick which print
    // hook runs, and in AtualizarBotoes which hook must exist for the button to be enabled.
    rbJatoLaser->setChecked(true);
    auto* impressao = new QButtonGroup(this);
    impressao->addButton(rbNaoFiscal);
    impressao->addButton(rbJatoLaser);
    cmd->addSpacing(12);
    cmd->addWidget(chkOcultarValores);
    cmd->addWidget(rbNaoFiscal);
    cmd->addWidget(rbJatoLaser);
    cmd->addStretch();
    raiz->addLayout(cmd);

    connect(btnIncluir, &QPushButton::clicked, this, &Tfrmorc::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &Tfrmorc::AlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tfrmorc::SalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrmorc::ExcluirClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &Tfrmorc::FinalizarClick);
    connect(btnOrcamento, &QPushButton::clicked, this, &Tfrmorc::OrcamentoClick);
    connect(btnEmail, &QPushButton::clicked, this, &Tfrmorc::EmailClick);
    // The step tells the move: -2 first, -1 previous, 1 next, 2 last. The host's initial date goes
    // along as text, or an empty string when no host has set DataInicialHost.
    const auto navegar = [this](int passo) {
        protegido([&] { m_dados->Navegar(passo, DataInicialHost ? DataInicialHost() : QString()); });
    };
    connect(btnPrimeiro, &QToolButton::clicked, this, [navegar] { navegar(-2); });
    connect(btnAnterior, &QToolButton::clicked, this, [navegar] { navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [navegar] { navegar(1); });
    connect(btnUltimo, &QToolButton::clicked, this, [navegar] { navegar(2); });
}

QWidget* Tfrmorc::montarCabecalho() {
    OrcDados& d = *m_dados;
    TDataSource* v = &d.FonteVendas();
    auto* cab = new QGroupBox(this);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    // Each logical row takes two grid rows, the label above its control: row 0 uses grid rows 0
    // and 1, row 1 uses 2 and 3. The two radio boxes in column 8 rely on this and span two grid
    // rows each.
    const auto par = [&](int linha, int col, const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, cab), 2 * linha, col, 1, largura);
        g->addWidget(w, 2 * linha + 1, col, 1, largura);
    };
    edtCodVenda = caixaLivre(cab, "edtCODVENDA", true);
    // The date is not bound to the field. It is shown by mostrarCabecalho and checked by
    // ConferirData when the focus leaves the box, which is why it needs the event filter.
    edtData = caixaLivre(cab, "edtDATA");
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->installEventFilter(this);
    // The code box and the name list are both tied to CODCLI, so they are two views of one value.
    // The seller and payment pairs below work the same way.
    edtCodCli = campo(cab, v, "CODCLI", "edtCODCLI");
    edtCodCli->installEventFilter(this);
    cbxCliente = lista(cab, v, "CODCLI", &d.FonteClientes(), "CODCLI", "NOME", "cbxCliente");
    cbxCliente->installEventFilter(this);
    edtCPF = caixaLivre(cab, "edtCPF", true);
    edtCodVend = campo(cab, v, "CODVEND", "edtCODVEND");
    cbxVendedor = lista(cab, v, "CODVEND", &d.FonteVendedores(), "CODVEND", "NOME", "cbxVendedor");
    edtCodPagto = campo(cab, v, "CODFORMAPAGTO", "edtCODFORMAPAGTO");
    cbxFormaPagto = lista(cab, v, "CODFORMAPAGTO", &d.FonteFormasPagto(), "CODFORMAPAGTO", "DESCFORMAPAGTO",
                          "cbxFormaPagto");
    cbxFrete = new TDBComboBox(cab);
    cbxFrete->setObjectName(QStringLiteral("cbxFrete"));
    cbxFrete->addItems({QStringLiteral("CIF"), QStringLiteral("FOB")});
    cbxFrete->SetDataSource(v);
    cbxFrete->SetDataField(QStringLiteral("TIPO_FRETE"));
    edtStatus = campo(cab, v, "STATUS", "edtSTATUS", true);
    edtDataFin = campo(cab, v, "DATA_FIN", "edtDATA_FIN", true);
    par(0, 0, QStringLiteral("N° Proposta:"), edtCodVenda);
    par(0, 1, QStringLiteral("Data de Emissão:"), edtData);
    par(0, 2, QStringLiteral("Cód. Cliente:"), edtCodCli);
    par(0, 3, QStringLiteral("Nome do Cliente:"), cbxCliente, 3);
    par(0, 6, QStringLiteral("CPF/CNPJ:"), edtCPF);
    par(0, 7, QStringLiteral("Status:"), edtStatus);
    par(1, 0, QStringLiteral("Cód. Vend.:"), edtCodVend);
    par(1, 1, QStringLiteral("Nome do Vendedor:"), cbxVendedor, 2);
    par(1, 3, QStringLiteral("Cód. Pagto:"), edtCodPagto);
    par(1, 4, QStringLiteral("Descrição Forma de Pagamento:"), cbxFormaPagto, 2);
    par(1, 6, QStringLiteral("Frete: "), cbxFrete);
    par(1, 7, QStringLiteral("Finalizado: "), edtDataFin);

    auto* listas = new QGroupBox(cab);
    auto* hl = new QHBoxLayout(listas);
    hl->setContentsMargins(4, 0, 4, 0);
    rbV2 = new QRadioButton(QStringLiteral("V2"), listas);
    rbV2->setObjectName(QStringLiteral("rbV2"));
    rbV3 = new QRadioButton(QStringLiteral("V3"), listas);
    rbV3->setObjectName(QStringLiteral("rbV3"));
    hl->addWidget(rbV2);
    hl->addWidget(rbV3);
    auto* vp = new QGroupBox(QStringLiteral("Selecione o valor"), cab);
    auto* hv = new QHBoxLayout(vp);
    hv->setContentsMargins(4, 0, 4, 0);
    rbVista = new QRadioButton(QStringLiteral("Valor Vista"), vp);
    rbVista->setObjectName(QStringLiteral("rbVista"));
    rbPrazo = new QRadioButton(QStringLiteral("Valor Prazo"), vp);
    rbPrazo->setObjectName(QStringLiteral("rbPrazo"));
    hv->addWidget(rbVista);
    hv->addWidget(rbPrazo);
    g->addWidget(listas, 0, 8, 2, 1);
    g->addWidget(vp, 2, 8, 2, 1);
    // The customer name and payment description lie across columns 3 to 5, so these grow twice as
    // fast as the others.
    for (int c = 0; c < 8; ++c)
        g->setColumnStretch(c, c == 3 || c == 4 || c == 5 ? 2 : 1);

    // The button's text is the value handed to OrcDados, and mostrarCabecalho compares the same
    // text with PERCENT_VENDA to check the button again. Changing the caption "V2" would change
    // what is passed on and stop existing quotes from matching. The cash and term buttons below
    // depend on their captions in the same way, through VALOR_VISTA_PRAZO.
    for (QRadioButton* r : {rbV2, rbV3})
        connect(r, &QRadioButton::clicked, this, [this, r] {
            protegido([&] { m_dados->EscolherLista(r->text()); });
            mostrarCabecalho();
        });
    for (QRadioButton* r : {rbVista, rbPrazo})
        connect(r, &QRadioButton::clicked, this, [this, r] {
            protegido([&] { m_dados->EscolherVistaPrazo(r->text()); });
            mostrarCabecalho();
        });
    // activated fires only when the user picks an entry, so moving to another quote does not set
    // this off. SairCliente runs before ConsultarVeiculo, the order used wherever the customer
    // changes.
    connect(cbxCliente, &QComboBox::activated, this, [this] {
        if (!m_dados->Editando())
            return;
        protegido([&] {
            m_dados->SairCliente();
            m_dados->ConsultarVeiculo();
        });
        mostrarCabecalho();
    });
    return cab;
}

// Builds the three tabs under the header: additional information, vehicle, and the data of a
// customer without a register entry. Their editable boxes write to the quote record through the
// binding, except the plate search, which is only an input for BuscarPlaca.
QWidget* Tfrmorc::montarPaginas() {
    OrcDados& d = *m_dados;
    TDataSource* v = &d.FonteVendas();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlOrc"));
    PageControl->setMaximumHeight(96);

    auto* inf = new QWidget(PageControl);
    auto* gi = new QGridLayout(inf);
    gi->setContentsMargins(4, 2, 4, 2);
    edtSolicitante = campo(inf, v, "SOLICITANTE", "edtSOLICITANTE");
    edtPrazoEntrega = campo(inf, v, "DESC_PRAZO_ENTREGA", "edtDESC_PRAZO_ENTREGA");
    edtPrazoValidade = campo(inf, v, "DESC_PRAZO_VALIDADE", "edtDESC_PRAZO_VALIDADE");
    edtSolicitante->setMaxLength(100);
    edtPrazoEntrega->setMaxLength(200);
    edtPrazoValidade->setMaxLength(100);
    gi->addWidget(new QLabel(QStringLiteral("Solicitante:"), inf), 0, 0);
    gi->addWidget(new QLabel(QStringLiteral("Prazo de Entrega:"), inf), 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Prazo de Validade:"), inf), 0, 2);
    gi->addWidget(edtSolicitante, 1, 0);
    gi->addWidget(edtPrazoEntrega, 1, 1);
    gi->addWidget(edtPrazoValidade, 1, 2);
    PageControl->addTab(inf, QStringLiteral("Inf. Adicionais"));

    auto* vei = new QWidget(PageControl);
    auto* gv = new QGridLayout(vei);
    gv->setContentsMargins(4, 2, 4, 2);
    cbxVeiculo = lista(vei, v, "CODVEICULO", &d.FonteVeiculos(), "CODVEICULO", "MODELO", "cbxVeiculo");
    // The filter gives this list its F1 and F2 keys and reloads the vehicles when it gains the
    // focus.
    cbxVeiculo->installEventFilter(this);
    // Plate, year and colour are not stored from here; mostrarVeiculo copies them from the vehicle
    // record whose code the quote holds.
    edtPlacaVeiculo = caixaLivre(vei, "edtPlacaVeiculo", true);
    edtAnoVeiculo = caixaLivre(vei, "edtAnoVeiculo", true);
    edtCorVeiculo = caixaLivre(vei, "edtCorVeiculo", true);
    edtKM = campo(vei, v, "KM", "edtKM");
    edtBuscaPlaca = caixaLivre(vei, "edtBuscaPlaca");
    edtBuscaPlaca->setMaxLength(8);
    talvex::commerce::tela::emMaiusculas(edtBuscaPlaca);
    edtBuscaPlaca->installEventFilter(this);
    const QList<std::pair<QString, QWidget*>> colunas{
        {QStringLiteral("Modelo (F1- Cadastro) (F2 - Limpar):"), cbxVeiculo},
        {QStringLiteral("Placa:"), edtPlacaVeiculo},
        {QStringLiteral("Ano / Modelo:"), edtAnoVeiculo},
        {QStringLiteral("Cor:"), edtCorVeiculo},
        {QStringLiteral("KM:"), edtKM},
        {QStringLiteral("Busca p/ Placa:"), edtBuscaPlaca}};
    for (int c = 0; c < colunas.size(); ++c) {
        gv->addWidget(new QLabel(colunas[c].first, vei), 0, c);
        gv->addWidget(colunas[c].second, 1, c);
        gv->setColumnStretch(c, c == 0 ? 3 : 1);
    }
    PageControl->addTab(vei, QStringLiteral("Veículo"));

    auto* sem = new QWidget(PageControl);
    auto* gs = new QGridLayout(sem);
    gs->setContentsMargins(4, 2, 4, 2);
    edtNomeOrc = campo(sem, v, "NOME_ORC", "edtNOME_ORC");
    edtNomeOrc->setMaxLength(80);
    // Leaving the name runs SairNomeSemCadastro, so this box needs the filter besides its binding.
    edtNomeOrc->installEventFilter(this);
    edtTelOrc = campo(sem, v, "TEL_ORC", "edtTEL_ORC");
    edtTelOrc2 = campo(sem, v, "TEL_ORC_2", "edtTEL_ORC_2");
    edtTelOrc2->setInputMask(QStringLiteral("(99)99999-9999;_"));
    edtEmailOrc = campo(sem, v, "EMAIL_ORC", "edtEMAIL_ORC");
    edtEmailOrc->setMaxLength(80);
    edtCidadeOrc = campo(sem, v, "CIDADE_ORC", "edtCIDADE_ORC");
    edtCidadeOrc->setMaxLength(80);
    edtUFOrc = campo(sem, v, "UF_ORC", "edtUF_ORC");
    edtUFOrc->setMaxLength(2);
    edtAnoModeloOrc = campo(sem, v, "ANO_MODELO_ORC", "edtANO_MODELO_ORC");
    edtAnoModeloOrc->setInputMask(QStringLiteral("9999/9999;_"));
    edtPlacaOrc = campo(sem, v, "PLACA_ORC", "edtPLACA_ORC");
    edtPlacaOrc->setMaxLength(8);
    // The casts give the braced list one element type; edtData is already a QLineEdit.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtNomeOrc), static_cast<QLineEdit*>(edtCidadeOrc),
                         static_cast<QLineEdit*>(edtUFOrc), static_cast<QLineEdit*>(edtPlacaOrc), edtData})
        talvex::commerce::tela::emMaiusculas(e);
    const QList<std::pair<QString, QWidget*>> semCadastro{
        {QStringLiteral("Nome do Cliente"), edtNomeOrc},    {QStringLiteral("Telefone 1:"), edtTelOrc},
        {QStringLiteral("Telefone 2:"), edtTelOrc2},        {QStringLiteral("E-mail:"), edtEmailOrc},
        {QStringLiteral("Cidade:"), edtCidadeOrc},          {QStringLiteral("UF:"), edtUFOrc},
        {QStringLiteral("Ano / Modelo:"), edtAnoModeloOrc}, {QStringLiteral("Placa:"), edtPlacaOrc}};
    // Name, e-mail and city get three times the width of the short fields.
    for (int c = 0; c < semCadastro.size(); ++c) {
        gs->addWidget(new QLabel(semCadastro[c].first, sem), 0, c);
        gs->addWidget(semCadastro[c].second, 1, c);
        gs->setColumnStretch(c, c == 0 || c == 3 || c == 4 ? 3 : 1);
    }
    PageControl->addTab(sem, QStringLiteral("Cliente Sem Cadastro"));
    return PageControl;
}

// ligarItens comes last because it connects buttons, boxes and grids that the three calls before
// it create.
QWidget* Tfrmorc::montarItens() {
    auto* area = new QWidget(this);
    auto* l = new QVBoxLayout(area);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    montarEntradaItem(area, l);
    montarGradesItens(area, l);
    montarTotaisItens(area, l);
    ligarItens();
    return area;
}

// The quick entry of an item: code or barcode, quantity, description search and price.
void Tfrmorc::montarEntradaItem(QWidget* area, QVBoxLayout* l) {
    auto* rapido = new QHBoxLayout;
    // The box is assigned through the reference to the member pointer. A width of 0 means no limit
    // and a stretch of 1, so the description takes the remaining room; 150 caps the box at 150
    // pixels with no stretch. All four boxes get the event filter, since they act on focus
    // changes.
    const auto caixa = [&](const QString& rotulo, QLineEdit*& e, const char* nome, int largura) {
        auto* v = new QVBoxLayout;
        v->setSpacing(0);
        v->addWidget(new QLabel(rotulo, area));
        e = caixaLivre(area, nome);
        if (largura > 0)
            e->setMaximumWidth(largura);
        e->installEventFilter(this);
        v->addWidget(e);
        rapido->addLayout(v, largura > 0 ? 0 : 1);
    };
    caixa(QStringLiteral("Código / Barras:"), edtCodBarras, "edtCodBarras", 150);
    caixa(QStringLiteral("Qtde: "), edtQtde, "edtQtde", 80);
    caixa(QStringLiteral("Descrição do Produto: "), edtDescricao, "edtDescricao", 0);
    caixa(QStringLiteral("Valor Unitário:"), edtValorUnit, "edtValorUnit", 110);
    talvex::commerce::tela::emMaiusculas(edtDescricao);
    btnConsultaProdutos = botao(area, QStringLiteral("Consulta &Produtos..."), "btnConsultaProdutos");
    rapido->addWidget(btnConsultaProdutos, 0, Qt::AlignBottom);
    l->addLayout(rapido);
}

// The items, with the product list over them while a description is searched.
void Tfrmorc::montarGradesItens(QWidget* area, QVBoxLayout* l) {
    OrcDados& d = *m_dados;
    auto* grades = new QWidget(area);
    auto* gl = new QGridLayout(grades);
    gl->setContentsMargins(0, 0, 0, 0);
    grdItens = new TDBGrid(grades);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->SetDataSource(&d.FonteItens());
    grdItens->setMinimumHeight(90);
    grdItens->Model()->SetColumns({{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                                   {QStringLiteral("CODPROD"), QStringLiteral("Cód. Prod."), 10},
                                   {QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição do Produto"), 44},
                                   {QStringLiteral("COMPOSICAO"), QStringLiteral("COMPOSIÇÃO"), 18},
                                   {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                                   {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 12},
                                   {QStringLiteral("TEMPO_GARANTIA"), QStringLiteral("Garantia"), 10},
                                   {QStringLiteral("N_ITEM"), QStringLiteral("Item"), 5}});
    // Letters typed into the items are upper case; the description is the product's once the item has one.
    grdItens->Model()->UpperCaseTyping = true;
    // The code is read from the row being asked about, not from the current record. A null or zero
    // CODPROD gives 0, so a line typed without a product keeps an editable description.
    grdItens->Model()->OnCellReadOnly = [this](int row, const TField& f) {
        return f.FieldName() == QLatin1String("DESC_ITEM") &&
               m_dados->ZTItemVenda().ValueAt(row, QStringLiteral("CODPROD")).toInt() > 0;
    };
    grdItens->installEventFilter(this);
    gl->addWidget(grdItens, 0, 0);
    // The product list floats over the items while a description is searched.
    grdProdutos = new TDBGrid(grades);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->SetDataSource(&d.FonteProdutos());
    grdProdutos->SetReadOnly(true);
    grdProdutos->Model()->SetColumns(talvex::commerce::telas_orcamento::ColunasBuscaProduto(9, 10));
    // Odd rows get a light background unless selected, so the selection colour stays visible.
    grdProdutos->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        if (row % 2 == 1 && !grdProdutos->Model()->IsRowSelected(row))
            fundo = QColor(0xEE, 0xF2, 0xF8);
        // Stock at or below its minimum in purple, none in red, for products that control stock.
        const TDBQuery& p = m_dados->ZQProd();
        if (!p.ValueAt(row, QStringLiteral("CONTROLA_ESTOQUE")).toBool())
            return;
        const double estoque = p.ValueAt(row, QStringLiteral("ESTOQUE")).toDouble();
        // The tests run from mild to severe and the last match wins. With a minimum of 5, a stock
        // of 8 stays black, 3 turns purple, and 0 turns purple and then red.
        texto = Qt::black;
        if (estoque <= p.ValueAt(row, QStringLiteral("ESTOQUEMIN")).toDouble())
            texto = QColor(0x80, 0x00, 0x80);
        if (estoque <= 0)
            texto = Qt::red;
    };
    grdProdutos->installEventFilter(this);
    // Hidden until a search opens the product query. It shares cell 0,0 with the item grid, so it
    // covers the items instead of pushing them aside, and has to be raised when shown.
    grdProdutos->hide();
    gl->addWidget(grdProdutos, 0, 0);
    l->addWidget(grades, 1);
}

// The item commands, the totals and the notes.
void Tfrmorc::montarTotaisItens(QWidget* area, QVBoxLayout* l) {
    OrcDados& d = *m_dados;
    auto* nav = new QHBoxLayout;
    const auto itemBtn = [&](QPushButton*& b, const QString& texto, const char* nome,
                             talvex::ui::Icone icone) {
        b = botao(area, texto, nome, texto);
        b->setIcon(talvex::ui::IconeDe(icone));
        nav->addWidget(b);
    };
    itemBtn(btnIncluirItem, QStringLiteral("Incluir Item"), "btnIncluirItem", talvex::ui::Icone::Gravar);
    itemBtn(btnExcluirItem, QStringLiteral("Excluir Item"), "btnExcluirItem", talvex::ui::Icone::Excluir);
    itemBtn(btnAlterarItem, QStringLiteral("Alterar Item"), "btnAlterarItem", talvex::ui::Icone::Alterar);
    itemBtn(btnSalvarItem, QStringLiteral("Salvar Item"), "btnSalvarItem", talvex::ui::Icone::Gravar);
    itemBtn(btnCancelarItem, QStringLiteral("Cancelar Item"), "btnCancelarItem", talvex::ui::Icone::Cancelar);
    nav->addSpacing(10);
    // Only the two discount boxes are editable and get the event filter; entering and leaving them
    // drives the discount calculation. The subtotal and total are display only.
    const auto total = [&](const QString& rotulo, QLineEdit*& e, const char* nome, bool leitura) {
        nav->addWidget(new QLabel(rotulo, area));
        e = caixaLivre(area, nome, leitura);
        e->setMaximumWidth(100);
        if (!leitura)
            e->installEventFilter(this);
        nav->addWidget(e);
    };
    total(QStringLiteral("Sub Total:"), edtSubtotal, "edtSubtotal", true);
    total(QStringLiteral("Desc. (%):"), edtDescPercent, "edtDescPercent", false);
    total(QStringLiteral("Desc. R$:"), edtDescValor, "edtDescValor", false);
    total(QStringLiteral("Total:"), edtTotal, "edtTotal", true);
    nav->addStretch();
    l->addLayout(nav);
    auto* obs = new QHBoxLayout;
    obs->addWidget(new QLabel(QStringLiteral("Observações:"), area), 0, Qt::AlignTop);
    memObs = new TDBMemo(area);
    memObs->setObjectName(QStringLiteral("memOBS"));
    memObs->SetDataSource(&d.FonteVendas());
    memObs->SetDataField(QStringLiteral("OBS"));
    memObs->setMaximumHeight(40);
    obs->addWidget(memObs);
    l->addLayout(obs);
}

// Connects the item buttons, the description search and the product list. Handlers that can change
// amounts end by redrawing the header, where the totals are shown.
void Tfrmorc::ligarItens() {
    connect(btnIncluirItem, &QPushButton::clicked, this, [this] { novoItem(); });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->ExcluirItem(); });
        mostrarCabecalho();
    });
    connect(btnAlterarItem, &QPushButton::clicked, this,
            [this] { protegido([&] { m_dados->AlterarItem(); }); });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] {
        // UpdateRecord comes first so that a value still being typed in the grid reaches the
        // record; only then can ConferirCodigoDigitado check the product code, and PostarItem
        // stores the item last.
        protegido([&] {
            m_dados->ZTItemVenda().UpdateRecord();
            m_dados->ConferirCodigoDigitado();
            m_dados->PostarItem();
        });
        mostrarCabecalho();
    });
    connect(btnCancelarItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->CancelarItem(); });
        mostrarCabecalho();
    });
    connect(btnConsultaProdutos, &QPushButton::clicked, this, [this] {
        if (!m_dados->Editando())
            return;
        // Makes novoItem open the product picker even when a code or description has been typed.
        m_dados->aux_cons_prod = 1;
        grdItens->setFocus();
        novoItem();
    });
    // textEdited reports only what the user types, so clearing the box from code starts no search.
    // PesquisarDescricao decides whether the query is open, and the list is shown or hidden to
    // match.
    connect(edtDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        protegido([&] { m_dados->PesquisarDescricao(t); });
        grdProdutos->setVisible(m_dados->ZQProd().Active());
        if (grdProdutos->isVisible())
            grdProdutos->raise();
    });
    // Takes the current row of the product list into the quote. Nothing happens while the query is
    // closed or has no rows.
    const auto escolher = [this] {
        if (!m_dados->ZQProd().Active() || m_dados->ZQProd().IsEmpty())
            return;
        // The code is copied to a string before AdicionaProduto runs, so the call does not depend
        // on the list staying on this row.
        const QString cod = m_dados->ZQProd().FieldByName(QStringLiteral("CODPROD")).AsString();
        grdProdutos->hide();
        // On success the cursor goes to the quantity, the next thing to enter; on failure the
        // focus is left alone.
        if (protegido([&] { m_dados->AdicionaProduto(cod, QStringLiteral("codigo")); }))
            edtQtde->setFocus();
        mostrarCabecalho();
    };
    connect(grdProdutos, &QAbstractItemView::doubleClicked, this, escolher);
    connect(grdProdutos, &QAbstractItemView::activated, this, escolher);
}

// Starts a new item and, when there is nothing to identify the product, offers the picker.
void Tfrmorc::novoItem() {
    // Decided before IncluirItem, because OnLimparProduto empties these same boxes when OrcDados
    // calls it. With the flag at 0 and "123" in the code box no picker opens; with both boxes
    // empty it does. The flag is then reset, so it counts for one item only.
    const bool pedirSeletor =
        m_dados->aux_cons_prod == 1 || (edtCodBarras->text().isEmpty() && edtDescricao->text().isEmpty());
    m_dados->aux_cons_prod = 0;
    // Success alone is not enough: if the quote is not being edited after the call, there is no
    // item to pick a product for.
    if (!protegido([&] { m_dados->IncluirItem(); }) || !m_dados->Editando())
        return;
    if (pedirSeletor && AbrirSeletorProdutos)
        AbrirSeletorProdutos(this);
    mostrarCabecalho();
}

// Derives the enabled state of the commands from two facts: whether the quote is being edited and
// whether there is a quote at all. Browsing a quote allows changing, deleting, finishing and
// printing it; browsing none leaves new quote and navigation; editing allows saving and the item
// commands and blocks moving to another quote.
void Tfrmorc::AtualizarBotoes() {
    const bool edicao = m_dados->Editando();
    // A new quote in edit is not empty, even while its code is still 0.
    const bool vazio = m_dados->CodVenda() <= 0 && !edicao;
    btnIncluir->setEnabled(!edicao);
    btnAlterar->setEnabled(!edicao && !vazio);
    btnExcluir->setEnabled(!edicao && !vazio);
    btnFinalizar->setEnabled(!edicao && !vazio);
    // An unset hook converts to false, so a command without an implementation behind it stays
    // disabled.
    rbNaoFiscal->setEnabled(bool(ImprimirNaoFiscal));
    btnOrcamento->setEnabled(!edicao && !vazio &&
                             (rbNaoFiscal->isChecked() ? bool(ImprimirNaoFiscal) : bool(GerarOrc)));
    btnEmail->setEnabled(!edicao && !vazio && OnEmail);
    btnSalvar->setEnabled(edicao);
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnAlterarItem, btnSalvarItem, btnCancelarItem,
                           btnConsultaProdutos})
        b->setEnabled(edicao);
    for (QToolButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!edicao);
    // The list is made read-only instead of disabled, through its binding.
    cbxCliente->Binding().SetReadOnly(!edicao);
    grdItens->SetReadOnly(!edicao);
    mostrarCabecalho();
}

// Copies the current quote into the controls that have no binding. Without a row everything is
// blanked. It is called from AtualizarBotoes and so runs after each protegido call, which means it
// must not call protegido itself.
void Tfrmorc::mostrarCabecalho() {
    TDBQuery& q = m_dados->ZTVendas();
    const bool ok = temLinha(q);
    const auto texto = [&](const char* c) {
        return ok ? moedaOrc(q.FieldByName(QString::fromLatin1(c))) : QString();
    };
    // The number in six digits.
    edtCodVenda->setText(ok ? q.FieldByName(QStringLiteral("CODVENDA")).DisplayText() : QString());
    edtSubtotal->setText(texto("SUBTOTAL"));
    edtTotal->setText(texto("TOTAL"));
    // A box with the focus is left alone, otherwise a refresh in the middle of typing would wipe
    // the input. Entering a discount box already causes one, through EntrarDesconto. Once the
    // focus has left, the stored value is shown again in its formatted form.
    if (!edtDescValor->hasFocus())
        edtDescValor->setText(texto("DESCVALOR"));
    if (!edtDescPercent->hasFocus())
        edtDescPercent->setText(texto("DESCONTO"));
    if (!edtData->hasFocus())
        edtData->setText(
            ok ? q.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"))
               : QString());
    const QString lista =
        ok ? q.FieldByName(QStringLiteral("PERCENT_VENDA")).AsString().trimmed() : QString();
    const QString vp =
        ok ? q.FieldByName(QStringLiteral("VALOR_VISTA_PRAZO")).AsString().trimmed() : QString();
    // A quote with "V2" and "Valor Vista" checks rbV2 and rbVista and clears the other two. An
    // empty field matches no caption, so its pair ends with neither checked.
    for (QRadioButton* r : {rbV2, rbV3, rbVista, rbPrazo}) {
        const QSignalBlocker b(r);
        // An exclusive button cannot be unchecked by code, so exclusivity is lifted while the
        // state is set and restored afterwards. Without this, a choice from the previous quote
        // could remain on one that has none.
        r->setAutoExclusive(false);
        r->setChecked(r->text() == lista || r->text() == vp);
        r->setAutoExclusive(true);
        r->setEnabled(m_dados->Editando());
    }
    // The customer's document, from the people list.
    QString cpf;
    // The document is read only when PosicionarCliente reports success; otherwise the record in
    // ZTCadCli could belong to someone else, and the box is left empty.
    if (ok && m_dados->PosicionarCliente())
        cpf = m_dados->ZTCadCli().FieldByName(QStringLiteral("CPF")).AsString();
    edtCPF->setText(cpf);
    mostrarVeiculo();
}

// Shows plate, year and colour of the quote's vehicle. Locate moves the cursor of the vehicle
// query, and the boxes read from that row. No vehicle code, a closed query or a code that is not
// in it leaves them blank.
void Tfrmorc::mostrarVeiculo() {
    TDBQuery& v = m_dados->ZQCadVeiculo();
    TDBQuery& q = m_dados->ZTVendas();
    const int cod = temLinha(q) ? q.FieldByName(QStringLiteral("CODVEICULO")).AsInteger() : 0;
    const bool achou = cod > 0 && v.Active() && v.Locate(QStringLiteral("CODVEICULO"), cod);
    const auto texto = [&](const char* c) {
        return achou ? v.FieldByName(QString::fromLatin1(c)).AsString() : QString();
    };
    edtPlacaVeiculo->setText(texto("PLACA"));
    edtAnoVeiculo->setText(texto("ANOMODELO"));
    edtCorVeiculo->setText(texto("COR"));
}

// clear does not emit textEdited, so the product list would stay visible; it is hidden explicitly.
void Tfrmorc::limparEntrada() {
    for (QLineEdit* e : {edtCodBarras, edtQtde, edtDescricao, edtValorUnit})
        e->clear();
    grdProdutos->hide();
}

// Loads the quote whose code the host supplies, or passes 0 when CodVendaHost is unset. The
// vehicles are queried afterwards, once the quote is in place.
void Tfrmorc::Mostrar() {
    protegido([&] {
        m_dados->VinculaCodVenda(CodVendaHost ? CodVendaHost() : 0, false,
                                 QString::fromLatin1(talvex::commerce::kSemDataInicio));
        m_dados->ConsultarVeiculo();
    });
}

// Takes a customer chosen in a picker. Outside an edit the choice is ignored, because the field
// could not be written. The code is set before SairCliente, as when it is typed, so both ways run
// the same steps.
void Tfrmorc::ReceberCliente(int codCli) {
    if (!m_dados->Editando())
        return;
    protegido([&] {
        m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
        m_dados->SairCliente();
        m_dados->ConsultarVeiculo();
    });
}

void Tfrmorc::ReceberProduto(int codProd, int codProdComp, const QString& textoPesquisa) {
    // Set before the product is added, and also read by eventFilter: while this text is not empty,
    // entering the description box does not clear it.
    m_dados->descricao_filtro = textoPesquisa;
    protegido(
        [&] { m_dados->AdicionaProduto(QString::number(codProd), QStringLiteral("codigo"), codProdComp); });
    edtQtde->setFocus();
}

// Reads the code box as a barcode or product code.
void Tfrmorc::LerCB() {
    // Copied first, since OnLimparProduto may empty the box during the call.
    const QString codigo = edtCodBarras->text();
    if (protegido([&] { m_dados->LerCB(codigo); }) && m_dados->Editando() && !codigo.isEmpty())
        edtQtde->setFocus();
}

void Tfrmorc::IncluirClick() {
    // The button's state doubles as the rule for the action, so a direct call to this method obeys
    // the same conditions as a click. The other click handlers below do the same.
    if (!btnIncluir->isEnabled())
        return;
    // The new quote is opened first; the quick entry is then emptied so that nothing typed for the
    // previous quote ends up in this one.
    protegido([&] { m_dados->Incluir(); });
    limparEntrada();
    edtData->setFocus();
}

void Tfrmorc::AlterarClick() {
    if (!btnAlterar->isEnabled())
        return;
    protegido([&] { m_dados->Alterar(); });
    edtData->setFocus();
}

void Tfrmorc::SalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    protegido([&] {
        // Brings text still held by the bound controls into the record, so that Salvar checks and
        // stores what is on the screen.
        m_dados->ZTVendas().UpdateRecord();
        if (!m_dados->Salvar()) {
            // When Salvar refuses, the cursor goes to the customer if that is missing, otherwise
            // to the seller. The casts give both branches of the conditional one type.
            QWidget* foco = m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).IsNull()
                                ? static_cast<QWidget*>(cbxCliente)
                                : static_cast<QWidget*>(cbxVendedor);
            foco->setFocus();
        }
    });
}

void Tfrmorc::ExcluirClick() {
    if (!btnExcluir->isEnabled())
        return;
    protegido([&] { m_dados->Excluir(); });
    cbxCliente->setFocus();
}

// Drops the edit and empties the quick entry, whose boxes are not bound and would otherwise keep
// their text.
void Tfrmorc::CancelarClick() {
    protegido([&] { m_dados->Cancelar(); });
    limparEntrada();
}

void Tfrmorc::FinalizarClick() {
    if (!btnFinalizar->isEnabled())
        return;
    TfrmFinalizaOrc dialogo(*m_dados, this);
    dialogo.exec();
    // The dialog works on the same OrcDados but outside this class's protegido, so the refresh has
    // to be done here, whether it was accepted or not.
    AtualizarBotoes();
}

void Tfrmorc::OrcamentoClick() {
    if (!btnOrcamento->isEnabled())
        return;
    const int cod = m_dados->CodVenda();
    // Calls the shared protegido directly, so no refresh of buttons or header follows. The hook
    // chosen by the radio button receives the quote code read before the call.
    talvex::commerce::tela::protegido([&] {
        if (rbNaoFiscal->isChecked())
            ImprimirNaoFiscal(cod);
        else
            GerarOrc(cod);
    });
}

void Tfrmorc::EmailClick() {
    // The conditions are tested again because the button is only as current as the last
    // AtualizarBotoes call. The hook gets this screen itself, not just a code.
    if (!btnEmail->isEnabled() || !OnEmail || m_dados->Editando() || m_dados->CodVenda() <= 0)
        return;
    OnEmail(*this);
}

void Tfrmorc::closeEvent(QCloseEvent* e) {
    // Refusing the close event keeps the screen and its edit open. PodeFechar runs outside
    // protegido, hence the refresh below when it agrees.
    if (!m_dados->PodeFechar()) {
        e->ignore();
        return;
    }
    AtualizarBotoes();
    QWidget::closeEvent(e);
}

// Where the unbound boxes take effect: entering one prepares it, leaving one hands its text to
// OrcDados. Focus events are passed on to the base class in any case; only the keys handled here
// are swallowed.
bool Tfrmorc::eventFilter(QObject* o, QEvent* e) {
    // Read once at the start, so all the branches judge by the edit state from before their own
    // calls.
    const bool edicao = m_dados->Editando();
    if (e->type() == QEvent::FocusIn) {
        // These boxes start blank at each visit. Leaving the quantity without typing therefore
        // hands an empty text to DefinirQuantidade. The description is kept while the product list
        // is open or a search text is set. Entering the empty item grid of a new quote starts its
        // first item, and the browse test prevents that when an item is already being inserted.
        if (o == edtConsultaRapida || o == edtCodBarras || o == edtQtde)
            static_cast<QLineEdit*>(o)->clear();
        else if (o == edtDescricao && !grdProdutos->isVisible() && m_dados->descricao_filtro.isEmpty())
            edtDescricao->clear();
        else if ((o == edtDescPercent || o == edtDescValor) && edicao) {
            protegido([&] { m_dados->EntrarDesconto(); });
        } else if (o == grdItens && edicao && m_dados->Incluindo() && m_dados->ZTItemVenda().IsEmpty() &&
                   m_dados->ZTItemVenda().State() == TDataSetState::dsBrowse)
            novoItem();
    }
    if (e->type() == QEvent::FocusOut) {
        // The quick search works only outside an edit, since it moves to another quote.
        if (o == edtConsultaRapida && !edtConsultaRapida->text().trimmed().isEmpty() && !edicao) {
            protegido([&] { m_dados->ConsultaRapida(edtConsultaRapida->text()); });
        } else if (o == edtData && edicao) {
            // A refused date brings the cursor back. The call is queued because Qt is still
            // carrying out the focus change that led here; the price box does the same.
            if (!m_dados->ConferirData(edtData->text()))
                QTimer::singleShot(0, edtData, [this] { edtData->setFocus(); });
        } else if (o == edtCodCli && edicao) {
            // An empty customer code is a request to choose: the picker opens if there is one, and
            // the focus goes on to the name list.
            if (edtCodCli->text().trimmed().isEmpty()) {
                if (AbrirSeletorClientes)
                    AbrirSeletorClientes(this);
                cbxCliente->setFocus();
            } else {
                protegido([&] {
                    // The typed code must reach CODCLI before SairCliente works with it.
                    m_dados->ZTVendas().UpdateRecord();
                    m_dados->SairCliente();
                    m_dados->ConsultarVeiculo();
                });
            }
        } else if (o == edtNomeOrc && edicao) {
            protegido([&] {
                m_dados->ZTVendas().UpdateRecord();
                m_dados->SairNomeSemCadastro();
            });
        } else if (o == edtBuscaPlaca && edicao && !edtBuscaPlaca->text().trimmed().isEmpty()) {
            bool achou = false;
            protegido([&] { achou = m_dados->BuscarPlaca(edtBuscaPlaca->text()); });
            // The search text is dropped whether or not a vehicle was found; only a match moves
            // the cursor on to the mileage.
            edtBuscaPlaca->clear();
            if (achou)
                edtKM->setFocus();
        } else if (o == edtCodBarras && edicao && edtCodBarras->isModified()) {
            // isModified is true only after the user has typed, so passing through the box reads
            // nothing. The mark is cleared before LerCB, which may move the focus itself, so one
            // typed code is read once.
            edtCodBarras->setModified(false);
            LerCB();
        } else if (o == edtQtde && edicao) {
            protegido([&] { m_dados->DefinirQuantidade(edtQtde->text()); });
        } else if (o == edtValorUnit && edicao && m_dados->ZTItemVenda().State() != TDataSetState::dsBrowse) {
            // Starts true, so only a refusal by DefinirPreco sends the cursor back. Otherwise the
            // focus returns to the box used to find the product, the description having priority
            // over the code.
            bool ok = true;
            protegido([&] { ok = m_dados->DefinirPreco(edtValorUnit->text()); });
            if (!ok)
                QTimer::singleShot(0, edtValorUnit, [this] { edtValorUnit->setFocus(); });
            else if (!edtDescricao->text().isEmpty())
                edtDescricao->setFocus();
            else if (!edtCodBarras->text().isEmpty())
                edtCodBarras->setFocus();
        } else if ((o == edtDescPercent || o == edtDescValor) && edicao) {
            auto* caixa = static_cast<QLineEdit*>(o);
            protegido([&] {
                const QString t = caixa->text().trimmed();
                TField& f = m_dados->ZTVendas().FieldByName(
                    caixa == edtDescPercent ? QStringLiteral("DESCONTO") : QStringLiteral("DESCVALOR"));
                // An emptied box stores null, not zero. After the field is written, the method
                // called depends on which box was left, so the discount typed last is the one that
                // governs the calculation.
                if (t.isEmpty())
                    f.Clear();
                else
                    f.SetAsFloat(talvex::commerce::comum::digitado(t));
                if (caixa == edtDescPercent)
                    m_dados->SairDescontoPercentual();
                else
                    m_dados->SairDescontoValor();
            });
        } else if (o == grdItens && edicao) {
            // Leaving the grid stores the item in progress, after the typed product code has been
            // checked.
            protegido([&] {
                m_dados->ConferirCodigoDigitado();
                m_dados->PostarItem();
            });
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // F1 opens the customer's register entry, which needs both the hook and a current quote.
        // The key is swallowed even when nothing opens.
        if (o == cbxVeiculo && tecla == Qt::Key_F1) {
            if (AbrirCadastroCliente && temLinha(m_dados->ZTVendas()))
                AbrirCadastroCliente(m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).AsInteger());
            return true;
        }
        if (o == cbxVeiculo && tecla == Qt::Key_F2) {
            protegido([&] { m_dados->LimparVeiculo(); });
            return true;
        }
        // Down or Enter moves from the search text into the product list when the query is open.
        // The key is swallowed in either case.
        if (o == edtDescricao &&
            (tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (m_dados->ZQProd().Active()) {
                grdProdutos->show();
                grdProdutos->raise();
                grdProdutos->setFocus();
            }
            return true;
        }
        // End finishes the item entry and goes on to the payment code. Swallowing the key keeps
        // the grid from handling it as a cursor move.
        if (o == grdItens && tecla == Qt::Key_End && edicao) {
            protegido([&] { m_dados->PostarItem(); });
            edtCodPagto->setFocus();
            return true;
        }
    }
    // The vehicles are queried again each time the list gains the focus, in edit or not, so it
    // opens on current data.
    if (o == cbxVeiculo && e->type() == QEvent::FocusIn)
        protegido([&] { m_dados->ConsultarVeiculo(); });
    return QWidget::eventFilter(o, e);
}
