/*
 * Builds the order entry screen and passes its commands to PedidoCompraDados, which holds the
 * order, its items and the edit state. The header boxes are bound to the order's fields, while the
 * item, freight, discount and total boxes are plain and are copied by hand. Typed values go back
 * when a box loses focus or when the item is stored. After a command the screen is redrawn from
 * the data by AtualizarBotoes, mostrarItem or mostrarTotais, so the widgets keep no state of their
 * own that counts. Calls that may fail mostly run through protegido.
 */
#include "commerce/purchase_orders/frm_pedido_compra.h"

#include "commerce/purchase_orders/impressos_compra.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "commerce/telas_comuns.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/icones.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::commerce::PedidoCompraDados;

namespace {

using talvex::commerce::tela::botao;
using talvex::commerce::tela::campo;
using talvex::commerce::tela::lista;

// A null amount gives an empty box rather than 0,00. Otherwise two decimals with Brazilian marks,
// 1234.5 as 1.234,50; gravarItem has to undo the thousands dots when it reads such a box back.
QString moedaPedido(const TField& f) {
    return f.IsNull()
               ? QString()
               : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.AsCurrency().toDouble(), 'f', 2);
}

} // namespace

// Adds to the shared helper a redraw of the buttons after a failure, since the failed call may
// have left the edit state changed. Returns whether the call went through, for callers with a
// further step that depends on it. AtualizarBotoes must not use it in turn, or a failure there
// would repeat itself.
template <class F> bool TfrmPedidoCompra::protegido(F&& f) {
    if (talvex::commerce::tela::protegido(std::forward<F>(f)))
        return true;
    AtualizarBotoes();
    return false;
}

// The data object is made before the widgets because montar binds them to its sources. The closing
// call sets the first state of the buttons.
TfrmPedidoCompra::TfrmPedidoCompra(TDBConnection& base, const QString& usuario, QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<PedidoCompraDados>(base, usuario)) {
    setWindowTitle(QStringLiteral("Pedido de Compras"));
    setObjectName(QStringLiteral("frmPedidoCompra"));
    montar();
    AtualizarBotoes();
}

TfrmPedidoCompra::~TfrmPedidoCompra() = default;

// The parts are stacked from top to bottom in the order of the calls. The commands are connected
// last, when the widgets exist and the freight list is filled, so filling it signals nothing.
void TfrmPedidoCompra::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);
    montarNavegacao(raiz);
    montarCabecalho(raiz);
    montarItens(raiz);
    montarTotais(raiz);
    montarComandos(raiz);
    ligarComandos();
}

void TfrmPedidoCompra::montarNavegacao(QVBoxLayout* raiz) {
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Consulta N° Pedido:"), this));
    edtConsultaNumero = new QLineEdit(this);
    edtConsultaNumero->setObjectName(QStringLiteral("edtConsultaNumero"));
    edtConsultaNumero->setMaximumWidth(120);
    // The number is looked up when the box loses focus, in eventFilter; there is no button for it.
    edtConsultaNumero->installEventFilter(this);
    topo->addWidget(edtConsultaNumero);
    topo->addStretch();
    // Loops over the addresses of the members, so the new buttons are stored in the class and not
    // in a loop copy.
    for (auto** b : {&btnPrimeiro, &btnAnterior, &btnProximo, &btnUltimo}) {
        *b = new QToolButton(this);
        topo->addWidget(*b);
    }
    talvex::ui::PorIcone(btnPrimeiro, talvex::ui::Icone::Primeiro);
    talvex::ui::PorIcone(btnAnterior, talvex::ui::Icone::Anterior);
    talvex::ui::PorIcone(btnProximo, talvex::ui::Icone::Proximo);
    talvex::ui::PorIcone(btnUltimo, talvex::ui::Icone::Ultimo);
    raiz->addLayout(topo);
}

// The widgets made here are bound to a field of the order and need no copying in either direction.
// The code boxes and the name lists beside them share a field, so a typed code and a picked name
// are two views of one value.
void TfrmPedidoCompra::montarCabecalho(QVBoxLayout* raiz) {
    PedidoCompraDados& d = *m_dados;
    TDataSource* p = &d.FontePedido();
    auto* cab = new QGroupBox(this);
    auto* g = new QGridLayout(cab);
    g->setVerticalSpacing(2);
    const auto par = [&](int linha, int col, const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, cab), 2 * linha, col, 1, largura);
        g->addWidget(w, 2 * linha + 1, col, 1, largura);
    };
    edtCodPedido = campo(cab, p, "CODPEDIDO", "edtCODPEDIDO", true);
    edtData = new TDBDateEdit(cab);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtData->SetDataSource(p);
    edtData->SetDataField(QStringLiteral("DATA"));
    edtStatus = campo(cab, p, "STATUS", "edtSTATUS", true);
    edtCodComp = campo(cab, p, "CODCOMP", "edtCODCOMP");
    // The key differs in name on the two sides: the order's CODCOMP is matched with CODVEND in the
    // buyers' source.
    cbxComprador = lista(cab, p, "CODCOMP", &d.FonteCompradores(), "CODVEND", "NOME", "cbxCODCOMP");
    edtCodForn = campo(cab, p, "CODFORN", "edtCODFORN");
    cbxFornecedor = lista(cab, p, "CODFORN", &d.FonteFornecedores(), "CODFORN", "RAZAOSOC", "cbxCODFORN");
    edtCodTransp = campo(cab, p, "CODTRANSP", "edtCODTRANSP");
    // Carriers come from the suppliers' source, so CODTRANSP holds a code of the same kind as
    // CODFORN.
    cbxTransportador =
        lista(cab, p, "CODTRANSP", &d.FonteFornecedores(), "CODFORN", "RAZAOSOC", "cbxCODTRANSP");
    cbxFormaPagto = lista(cab, p, "CODFORMAPAGTO", &d.FonteFormaPagto(), "CODFORMAPAGTO", "DESCFORMAPAGTO",
                          "cbxCODFORMAPAGTO");
    cbxDepto = lista(cab, p, "CODDEPTO", &d.FonteDepto(), "CODDEPTO", "DESCRICAO", "cbxCODDEPTO");
    cbxCentroCusto = lista(cab, p, "CODCENTROCUSTO", &d.FonteCentroCusto(), "CODCENTROCUSTO", "DESCRICAO",
                           "cbxCODCENTROCUSTO");
    cbxPlanoConta = lista(cab, p, "CODPLANOCONTA", &d.FontePlanoConta(), "CODPLANOCONTA", "DESCRICAO",
                          "cbxCODPLANOCONTA");
    edtPrazo = campo(cab, p, "DESC_PRAZO_ENTREGA", "edtDESC_PRAZO_ENTREGA");
    chkServico = new TDBCheckBox(QStringLiteral("Serviço"), cab);
    chkServico->SetDataSource(p);
    chkServico->SetDataField(QStringLiteral("PEDIDO_SERVICO"));
    chkCotacao = new TDBCheckBox(QStringLiteral("Cotação"), cab);
    chkCotacao->SetDataSource(p);
    chkCotacao->SetDataField(QStringLiteral("COTACAO"));
    par(0, 0, QStringLiteral("N° Pedido"), edtCodPedido);
    par(0, 1, QStringLiteral("Data de Emissão:"), edtData);
    par(0, 2, QStringLiteral("Cód. Comp.:"), edtCodComp);
    par(0, 3, QStringLiteral("Nome do Comprador:"), cbxComprador, 2);
    par(0, 5, QStringLiteral("Status Geral:"), edtStatus);
    par(1, 0, QStringLiteral("Cód. Forn.:"), edtCodForn);
    par(1, 1, QStringLiteral("Nome do Fornecedor:"), cbxFornecedor, 2);
    par(1, 3, QStringLiteral("Cód. Transp.:"), edtCodTransp);
    par(1, 4, QStringLiteral("Nome do Transportador:"), cbxTransportador, 2);
    par(2, 0, QStringLiteral("Forma de Pagamento:"), cbxFormaPagto, 2);
    par(2, 2, QStringLiteral("Departamento:"), cbxDepto, 2);
    par(2, 4, QStringLiteral("Centro de Custo:"), cbxCentroCusto, 2);
    par(3, 0, QStringLiteral("Plano de Conta:"), cbxPlanoConta, 2);
    par(3, 2, QStringLiteral("Prazo de Entrega:"), edtPrazo, 2);
    g->addWidget(chkServico, 7, 4);
    g->addWidget(chkCotacao, 7, 5);
    for (int c = 0; c < 6; ++c)
        g->setColumnStretch(c, c == 0 ? 1 : 2);
    raiz->addWidget(cab);
}

// The item is typed in the plain boxes above the grid, and the grid only shows. mostrarItem fills
// the boxes from the item record and gravarItem writes them back.
void TfrmPedidoCompra::montarItens(QVBoxLayout* raiz) {
    PedidoCompraDados& d = *m_dados;
    // The item being typed, and the item commands.
    auto* linha = new QHBoxLayout;
    // Takes the member by reference and creates the box into it, together with its caption.
    const auto caixa = [&](const QString& rotulo, QLineEdit*& e, const char* nome, int largura) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(rotulo, this));
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        v->addWidget(e);
        linha->addLayout(v);
    };
    caixa(QStringLiteral("Cód. Prod."), edtItemProduto, "edtItemProduto", 110);
    caixa(QStringLiteral("Qtde"), edtItemQtde, "edtItemQtde", 90);
    caixa(QStringLiteral("Valor Unit."), edtItemPreco, "edtItemPreco", 110);
    caixa(QStringLiteral("IPI (%)"), edtItemIPI, "edtItemIPI", 70);
    // Leaving this box with a typed code looks the product up; the other three boxes wait for
    // gravarItem.
    edtItemProduto->installEventFilter(this);
    btnIncluirItem =
        botao(this, QStringLiteral("Incluir Item"), "btnIncluirItem", QStringLiteral("Incluir Item"));
    btnExcluirItem =
        botao(this, QStringLiteral("Excluir Item"), "btnExcluirItem", QStringLiteral("Excluir Item"));
    btnAlterarItem =
        botao(this, QStringLiteral("Alterar Item"), "btnAlterarItem", QStringLiteral("Alterar Item"));
    btnSalvarItem =
        botao(this, QStringLiteral("Salvar Item"), "btnSalvarItem", QStringLiteral("Salvar Item"));
    btnCancelarItem =
        botao(this, QStringLiteral("Cancelar Item"), "btnCancelarItem", QStringLiteral("Cancelar Item"));
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnAlterarItem, btnSalvarItem, btnCancelarItem})
        linha->addWidget(b, 0, Qt::AlignBottom);
    linha->addStretch();
    raiz->addLayout(linha);

    grdItens = new TDBGrid(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->SetDataSource(&d.FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setMinimumHeight(120);
    grdItens->Model()->SetColumns({{QStringLiteral("ITEMPED_QTDE"), QStringLiteral("Qtde"), 8},
                                   {QStringLiteral("N_ITEM"), QStringLiteral("N° Item"), 8},
                                   {QStringLiteral("CODPROD"), QStringLiteral("Cód. Prod."), 11},
                                   {QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição Item"), 44},
                                   {QStringLiteral("ITEMPED_PRECO"), QStringLiteral("Valor Unit."), 11},
                                   {QStringLiteral("PERCENTIPI"), QStringLiteral("IPI (%)"), 7},
                                   {QStringLiteral("STATUS"), QStringLiteral("Status Item"), 13},
                                   {QStringLiteral("ESTOQUEPARCIAL"), QStringLiteral("Qtde Rest."), 10}});
    // Watched for two things: losing the focus, which recomputes the totals, and the End key,
    // which stores the item.
    grdItens->installEventFilter(this);
    raiz->addWidget(grdItens, 1);
}

void TfrmPedidoCompra::montarTotais(QVBoxLayout* raiz) {
    TDataSource* p = &m_dados->FontePedido();
    auto* totais = new QHBoxLayout;
    // A box that can be typed in is also watched, because its value reaches the data when the
    // focus leaves it. The read-only ones show computed amounts and need no watching.
    const auto total = [&](const QString& rotulo, QLineEdit*& e, const char* nome, bool leitura) {
        totais->addWidget(new QLabel(rotulo, this));
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(120);
        e->setReadOnly(leitura);
        if (!leitura)
            e->installEventFilter(this);
        totais->addWidget(e);
    };
    totais->addWidget(new QLabel(QStringLiteral("Frete: "), this));
    cbxFrete = new QComboBox(this);
    cbxFrete->setObjectName(QStringLiteral("cbxFrete"));
    // The text of the entry is itself the value: it goes to DefinirTipoFrete as it stands, and
    // AtualizarBotoes selects the entry by the stored text. Changing a caption would change what
    // is stored.
    cbxFrete->addItems({QString(), QStringLiteral("CIF"), QStringLiteral("FOB")});
    totais->addWidget(cbxFrete);
    total(QStringLiteral("Valor Frete:"), edtFrete, "edtFrete", false);
    total(QStringLiteral("Desc. (%):"), edtDescPercent, "edtDescPercent", false);
    total(QStringLiteral("Desc. (R$):"), edtDescValor, "edtDescValor", false);
    total(QStringLiteral("Sub Total:"), edtSubtotal, "edtSubtotal", true);
    total(QStringLiteral("Total IPI:"), edtIPI, "edtIPI", true);
    total(QStringLiteral("Total:"), edtTotal, "edtTotal", true);
    totais->addStretch();
    raiz->addLayout(totais);
    raiz->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    memObs = new TDBMemo(this);
    memObs->SetDataSource(p);
    memObs->SetDataField(QStringLiteral("OBS"));
    memObs->setMaximumHeight(50);
    raiz->addWidget(memObs);
}

void TfrmPedidoCompra::montarComandos(QVBoxLayout* raiz) {
    auto* cmd = new QHBoxLayout;
    btnIncluir = botao(this, QStringLiteral("&Incluir"), "btnIncluir");
    btnAlterar = botao(this, QStringLiteral("&Alterar"), "btnAlterar");
    btnSalvar = botao(this, QStringLiteral("&Salvar"), "btnSalvar");
    btnExcluir = botao(this, QStringLiteral("&Excluir"), "btnExcluir");
    // The order printout comes with the printouts, its mail with the mail dialog.
    btnPedido = botao(this, QStringLiteral("&Pedido"), "btnPedido");
    btnEmail = botao(this, QStringLiteral("E-&mail"), "btnEmail");
    for (QPushButton* b : {btnIncluir, btnAlterar, btnSalvar, btnExcluir, btnPedido, btnEmail})
        cmd->addWidget(b);
    cmd->addStretch();
    raiz->addLayout(cmd);
}

// Connects the buttons to the methods or to short handlers that follow one pattern: a protected
// call on the data, then a redraw of what it may have changed.
void TfrmPedidoCompra::ligarComandos() {
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmPedidoCompra::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmPedidoCompra::AlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmPedidoCompra::SalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmPedidoCompra::ExcluirClick);
    connect(btnPedido, &QPushButton::clicked, this, &TfrmPedidoCompra::PedidoClick);
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        // The conditions are tested at the click as well, so the hook is never called for an order
        // still in edit or without a number.
        if (OnEmail && !m_dados->Editando() && m_dados->CodPedido() > 0)
            OnEmail(*this);
    });
    connect(btnIncluirItem, &QPushButton::clicked, this, [this] {
        // The product picker opens only when the new item was accepted. The boxes are redrawn in
        // either case, so after a failure they show the item that is really current.
        if (protegido([&] { m_dados->IncluirItem(); }) && AbrirSeletorProdutos)
            AbrirSeletorProdutos(this);
        mostrarItem();
        edtItemProduto->setFocus();
    });
    connect(btnAlterarItem, &QPushButton::clicked, this, [this] {
        // Puts the item in edit before the boxes are filled; gravarItem ignores boxes typed over
        // an item that is only being browsed.
        protegido([&] { m_dados->EditarItem(); });
        mostrarItem();
    });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] { gravarItem(); });
    connect(btnCancelarItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->CancelarItem(); });
        mostrarItem();
    });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->ExcluirItem(); });
        // The removed item changes the sums, so the totals are read again.
        mostrarTotais();
    });
    connect(cbxFrete, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // The text also changes when code sets it, so outside an edit the signal is ignored and
        // merely looking at an order writes nothing.
        if (m_dados->Editando()) {
            protegido([&] { m_dados->DefinirTipoFrete(t); });
            mostrarTotais();
        }
    });
    // The step is a code and not a distance: -2 first, -1 previous, 1 next, 2 last, as the four
    // buttons below pass it. The lambda is copied into each connection because it is local to this
    // method and the clicks come later.
    const auto navegar = [this](int passo) {
        protegido([&] { m_dados->Navegar(passo); });
        AtualizarBotoes();
    };
    connect(btnPrimeiro, &QToolButton::clicked, this, [navegar] { navegar(-2); });
    connect(btnAnterior, &QToolButton::clicked, this, [navegar] { navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [navegar] { navegar(1); });
    connect(btnUltimo, &QToolButton::clicked, this, [navegar] { navegar(2); });
}

// Shows the current order in preview, unlike the desk's button of the same name, which prints.
// GerarPedido gets the order's number and not the record on the screen, so an order in edit is
// refused.
void TfrmPedidoCompra::PedidoClick() {
    auto impressos = talvex::commerce::ImpressosCompra();
    if (!impressos || m_dados->Editando() || m_dados->CodPedido() <= 0)
        return;
    QString erro;
    if (!impressos->GerarPedido(m_dados->CodPedido(), talvex::commerce::DestinoPedidoCompra::Visualizar,
                                QString(), &erro) &&
        !erro.isEmpty())
        MessageDlg(erro, mtWarning, {mbOK});
}

// Sets the screen to one of two modes, browsing or editing, and redraws freight and totals. The
// click methods use the buttons' enabled state as their precondition, so this has to run after
// whatever starts, ends or moves an order.
void TfrmPedidoCompra::AtualizarBotoes() {
    const bool edicao = m_dados->Editando();
    // A new order may have no number yet. While it is being typed it doesn't count as empty:
    // number 0 in edit gives false, number 0 when browsing gives true.
    const bool vazio = m_dados->CodPedido() <= 0 && !edicao;
    btnIncluir->setEnabled(!edicao);
    btnAlterar->setEnabled(!edicao && !vazio);
    btnExcluir->setEnabled(!edicao && !vazio);
    btnSalvar->setEnabled(edicao);
    btnPedido->setEnabled(!edicao && !vazio && talvex::commerce::ImpressosCompra() != nullptr);
    btnEmail->setEnabled(!edicao && !vazio && OnEmail && talvex::commerce::ImpressosCompra() != nullptr);
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnAlterarItem, btnSalvarItem, btnCancelarItem})
        b->setEnabled(edicao);
    // Moving to another order is off during an edit, as is the lookup by number below.
    for (QToolButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!edicao);
    edtConsultaNumero->setEnabled(!edicao);
    {
        // Setting the list raises currentTextChanged. During an edit that would write the value
        // just read back into the order through DefinirTipoFrete.
        const QSignalBlocker b(cbxFrete);
        TDBQuery& q = m_dados->ZTPedido();
        // Without an open query or a record the list goes blank. In edit the record is read even
        // if the query counts as empty, as it may for a first order not yet stored. Trimming lets
        // a stored "CIF " with padding match the entry "CIF".
        cbxFrete->setCurrentText(q.Active() && (edicao || !q.IsEmpty())
                                     ? q.FieldByName(QStringLiteral("TIPO_FRETE")).AsString().trimmed()
                                     : QString());
    }
    mostrarTotais();
}

// Copies the amounts of the order into the boxes, or blanks them when there is no record. It is
// called often during an edit, so it must not disturb what the user is typing.
void TfrmPedidoCompra::mostrarTotais() {
    TDBQuery& q = m_dados->ZTPedido();
    const bool ok = q.Active() && (m_dados->Editando() || !q.IsEmpty());
    const auto texto = [&](const char* c) {
        return ok ? moedaPedido(q.FieldByName(QString::fromLatin1(c))) : QString();
    };
    edtSubtotal->setText(texto("SUBTOTAL"));
    edtIPI->setText(texto("IPI"));
    edtTotal->setText(texto("TOTAL"));
    // A box with the focus keeps its text, or a redraw would overwrite a half-typed amount. Once
    // it is left, the next redraw shows the stored value with two decimals.
    if (!edtFrete->hasFocus())
        edtFrete->setText(texto("VALORFRETE"));
    if (!edtDescValor->hasFocus())
        edtDescValor->setText(texto("DESCVALOR"));
    if (!edtDescPercent->hasFocus()) {
        // Looked up with FindField and tested for null, so a query without this field leaves the
        // box blank. It is a percentage and is read as a float, not as currency.
        const TField* f = ok ? q.FindField(QStringLiteral("DESCONTO")) : nullptr;
        edtDescPercent->setText(
            f && !f->IsNull() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f->AsFloat(), 'f', 2)
                              : QString());
    }
}

// Replaces the text of the four boxes with the item record. setText also clears their modified
// mark, so a code put there from the data isn't taken for a typed one when the box loses focus.
void TfrmPedidoCompra::mostrarItem() {
    TDBQuery& i = m_dados->ZTItens();
    // An item being inserted can be read even when the set holds no rows yet; when only browsing,
    // an empty set gives blank boxes.
    const bool ok = i.Active() && (i.State() != TDataSetState::dsBrowse || !i.IsEmpty());
    const auto texto = [&](const char* c) {
        return ok ? i.FieldByName(QString::fromLatin1(c)).AsString() : QString();
    };
    edtItemProduto->setText(texto("CODPROD"));
    edtItemQtde->setText(texto("ITEMPED_QTDE"));
    edtItemPreco->setText(ok ? moedaPedido(i.FieldByName(QStringLiteral("ITEMPED_PRECO"))) : QString());
    edtItemIPI->setText(texto("PERCENTIPI"));
}

// Returns true when there is nothing to store, and otherwise what PostarItem answered. If
// something throws on the way, ok is still false. The boxes and totals are redrawn in each of
// these last cases.
bool TfrmPedidoCompra::gravarItem() {
    TDBQuery& i = m_dados->ZTItens();
    if (!m_dados->Editando() || i.State() == TDataSetState::dsBrowse)
        return true;
    bool ok = false;
    protegido([&] {
        // Reads a Brazilian number: "1.234,50" loses its dots, becomes "1234,50" and gives 1234.5.
        // The comma is the only decimal mark, and an empty box counts as 0.
        const auto numero = [](const QLineEdit* e) {
            QString t = e->text().trimmed();
            t.remove(QLatin1Char('.'));
            return t.isEmpty() ? 0.0 : StrToFloat(t, TFormatSettings::Brazil());
        };
        i.FieldByName(QStringLiteral("ITEMPED_QTDE")).SetAsFloat(numero(edtItemQtde));
        // An empty price leaves the item's present price alone, while an empty quantity or IPI is
        // written as 0.
        if (!edtItemPreco->text().trimmed().isEmpty())
            i.FieldByName(QStringLiteral("ITEMPED_PRECO")).SetAsCurrency(Currency(numero(edtItemPreco)));
        i.FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(numero(edtItemIPI));
        ok = m_dados->PostarItem();
    });
    mostrarItem();
    mostrarTotais();
    return ok;
}

// Shared by the product picker, through the desk, and by a code typed in the box. Redraws the item
// after DefinirProduto has run and moves on to the quantity, the next thing to type.
void TfrmPedidoCompra::ReceberProduto(int codProd) {
    protegido([&] { m_dados->DefinirProduto(codProd); });
    mostrarItem();
    edtItemQtde->setFocus();
}

// The test of the button matters because the method is public to callers other than the click:
// during an edit the button is off, and a second order can't be started over the first.
void TfrmPedidoCompra::IncluirClick() {
    if (!btnIncluir->isEnabled())
        return;
    protegido([&] { m_dados->Incluir(); });
    AtualizarBotoes();
    mostrarItem();
    edtCodComp->setFocus();
}

// Needs a current order and no edit in progress, both of which the button's state already
// expresses.
void TfrmPedidoCompra::AlterarClick() {
    if (!btnAlterar->isEnabled())
        return;
    protegido([&] { m_dados->Alterar(); });
    AtualizarBotoes();
    edtCodComp->setFocus();
}

// Also called by the desk's SalvarEdicao, which judges the result by the edit state. Outside an
// edit it returns at once.
void TfrmPedidoCompra::SalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    // Both steps share one try: if UpdateRecord throws, Salvar isn't reached. The error is shown
    // here and the buttons are redrawn on either outcome, so an order that failed to save keeps
    // its edit buttons.
    try {
        m_dados->ZTPedido().UpdateRecord();
        m_dados->Salvar();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    AtualizarBotoes();
    btnIncluir->setFocus();
}

// Asks nothing itself before calling Excluir. Afterwards the buttons follow whichever order, if
// any, is current.
void TfrmPedidoCompra::ExcluirClick() {
    if (!btnExcluir->isEnabled())
        return;
    protegido([&] { m_dados->Excluir(); });
    AtualizarBotoes();
    btnIncluir->setFocus();
}

// Has no button on this screen; the desk calls it when an edit is to be dropped. It makes no test
// of the edit state itself.
void TfrmPedidoCompra::CancelarClick() {
    protegido([&] { m_dados->Cancelar(); });
    AtualizarBotoes();
}

// Turns a loss of focus into a commit of what was typed. The modified mark tells typing from
// values set by code, so merely passing through a box changes nothing.
bool TfrmPedidoCompra::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == edtConsultaNumero)
        edtConsultaNumero->clear();
    if (e->type() == QEvent::FocusOut) {
        if (o == edtConsultaNumero && edtConsultaNumero->isModified()) {
            // Cleared before the lookup, so leaving the box again without new typing doesn't
            // repeat it, even when the lookup failed.
            edtConsultaNumero->setModified(false);
            protegido([&] { m_dados->ConsultaNumero(edtConsultaNumero->text()); });
            AtualizarBotoes();
        } else if (o == edtItemProduto && edtItemProduto->isModified() && m_dados->Editando()) {
            edtItemProduto->setModified(false);
            // Text that isn't a whole number gives 0, as does an empty box, and is then ignored:
            // the item keeps its product.
            const int cod = edtItemProduto->text().trimmed().toInt();
            if (cod > 0)
                ReceberProduto(cod);
        } else if (auto* caixa = qobject_cast<QLineEdit*>(o);
                   caixa && caixa->isModified() && m_dados->Editando() &&
                   (caixa == edtFrete || caixa == edtDescPercent || caixa == edtDescValor)) {
            caixa->setModified(false);
            // The text is passed on as typed, and reading it is left to the data object. The
            // redraw that follows covers all the amounts, since a change in one of the three can
            // move the others and the total.
            protegido([&] {
                if (caixa == edtFrete)
                    m_dados->DefinirFrete(caixa->text());
                else if (caixa == edtDescPercent)
                    m_dados->DefinirDescontoPercentual(caixa->text());
                else
                    m_dados->DefinirDescontoValor(caixa->text());
            });
            mostrarTotais();
        } else if (o == grdItens && m_dados->Editando()) {
            // Leaving the item grid recomputes the totals from every item.
            protegido([&] { m_dados->AtualizarTotais(); });
            mostrarTotais();
        }
    }
    // Returning true keeps the key from the grid, which would otherwise use End to move its own
    // cursor. The focus goes to the discount whether or not the item was stored, and leaving the
    // grid this way also recomputes the totals.
    if (e->type() == QEvent::KeyPress && o == grdItens && static_cast<QKeyEvent*>(e)->key() == Qt::Key_End) {
        // End stores the item and goes to the discount.
        gravarItem();
        edtDescPercent->setFocus();
        return true;
    }
    return QWidget::eventFilter(o, e);
}
