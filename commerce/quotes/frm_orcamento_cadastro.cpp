/*
 * Builds the quote screen in code and drives it: header, item entry, totals and command bar are
 * bound to the datasets held by m_dados, with lookups from m_listas. User actions mostly run
 * through protegido, which hands the work to a shared wrapper and then calls AtualizarBotoes; that
 * sets what is enabled and goes on to mostrarCabecalho and mostrarTotais, so screen and data stay
 * in step. The constructor's order matters: data and lists first, then montar creates the widgets,
 * ligar connects them and AtualizarBotoes reads them. Much of the entry logic sits in eventFilter,
 * which reacts when focus enters or leaves a box. What is permitted depends on
 * m_dados->Editando(), which separates browsing from creating or altering a quote.
 */
#include "commerce/quotes/frm_orcamento_cadastro.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/frm_dados_item_orc.h"
#include "commerce/quotes/frm_finaliza_orcamento.h"
#include "commerce/quotes/impressos_orcamento.h"
#include "commerce/quotes/orcamento_cadastro.h"
#include "commerce/quotes/orcamento_telas_comuns.h"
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

#include <QButtonGroup>
#include <QCheckBox>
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
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::commerce::ListasOrcamento;
using talvex::commerce::OrcamentoDados;

namespace {

using talvex::commerce::tela::botao;
using talvex::commerce::tela::campo;
using talvex::commerce::tela::lista;

// Brazilian format with two decimals: 1234.5 becomes "1.234,50". A missing or null field gives an
// empty text, so "no value" stays distinct from a zero, shown as "0,00".
QString doisDecimais(const TField* f) {
    return f && !f->IsNull() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f->AsFloat(), 'f', 2)
                             : QString();
}

// A bound list of fixed texts.
TDBComboBox* escolhas(QWidget* pai, TDataSource* fonte, const char* coluna, const char* nome,
                      const QStringList& textos) {
    auto* c = new TDBComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(textos);
    c->SetDataSource(fonte);
    c->SetDataField(QString::fromLatin1(coluna));
    return c;
}

// Draws a cell as a check box instead of text. It only paints; the toggling of CALC_VOL is done by
// clicarItem.
class CaixaMarcada : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        const QString t = i.data(Qt::DisplayRole).toString();
        o->features |= QStyleOptionViewItem::HasCheckIndicator;
        // The field arrives as text, so only the word "true", in whatever case, marks the box; an
        // empty or null cell comes out unmarked.
        o->checkState =
            t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
        // The base class has already put the field's text in the option; left there, it would be
        // painted beside the box.
        o->text.clear();
    }
};

// Money and quantities with two decimals, as they are typed.
void formatos(TDataSet& d, const QStringList& campos, const QString& formato) {
    // Names without a field in the dataset are skipped, so one list can serve a dataset that lacks
    // some of them.
    for (const QString& c : campos)
        if (TField* f = d.FindField(c))
            f->DisplayFormat = formato;
}

// Applies the formats each time the dataset opens, and at once if it is open already. A handler
// set earlier is kept and runs first, so a second call adds a link to the chain and does not
// replace the first.
void comFormatos(TDataSet& d, const QStringList& campos, const QString& formato) {
    // Copied before AfterOpen is overwritten; the new handler holds the copy, otherwise the
    // earlier handler would be lost.
    TDataSetNotifyEvent antes = d.AfterOpen;
    d.AfterOpen = [antes, campos, formato](TDataSet& ds) {
        if (antes)
            antes(ds);
        formatos(ds, campos, formato);
    };
    if (d.Active())
        formatos(d, campos, formato);
}

} // namespace

// The column is a position in the grid's column list, not a field name, so it must be kept in line
// with SetColumns.
void ColunaComoCaixa(TDBGrid* grade, int coluna) {
    // Qt does not take ownership of a column delegate; the grid as parent is what deletes it.
    grade->setItemDelegateForColumn(coluna, new CaixaMarcada(grade));
}

// Common path for user actions. The result is the shared wrapper's, and callers take true as
// success before moving focus or opening a selector. Buttons are refreshed in both cases, because
// even a failed action may have changed the editing state.
template <class F> bool TFrmOrcamentoCadastro::protegido(F&& f) {
    // The qualified name selects the shared function; a plain protegido here would call this
    // method again without end.
    const bool ok = talvex::commerce::tela::protegido(std::forward<F>(f));
    AtualizarBotoes();
    return ok;
}

// Nothing may refresh the screen before montar has run, since AtualizarBotoes and the functions it
// calls use the widget pointers without checking them.
TFrmOrcamentoCadastro::TFrmOrcamentoCadastro(const talvex::commerce::BaseOrcamento& base,
                                             const talvex::commerce::SessaoOrcamento& sessao,
                                             const talvex::commerce::ImpressoraNaoFiscal& naoFiscal,
                                             QWidget* parent)
    : QWidget(parent), m_sessao(sessao), m_naoFiscal(naoFiscal),
      m_dados(std::make_unique<OrcamentoDados>(base, sessao)) {
    setWindowTitle(QStringLiteral("Orçamentos"));
    setObjectName(QStringLiteral("FrmOrcamentoCadastro"));
    // The header and items change only through "&Incluir" and "&Alterar", never by typing while browsing.
    m_dados->FonteVendas().AutoEdit = false;
    m_dados->FonteItens().AutoEdit = false;
    comFormatos(m_dados->ZTItemVenda(), {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("PERCENTICMS")},
                QStringLiteral("0.00"));
    m_listas = std::make_unique<ListasOrcamento>(m_dados->Conexao());
    m_listas->Abrir();
    // Ends the transaction in which the lists were opened. No quote is being edited yet, so no
    // entry can be lost.
    m_dados->Conexao().Rollback();
    // The boxes used here are created later, in montar; the handler looks them up through this
    // when it runs, so it may be set now but must not fire before then.
    m_dados->OnLimparProduto = [this] {
        EditCodigo->clear();
        EditDescricao->clear();
        EditCodigo->setFocus();
    };
    montar();
    ligar();
    AtualizarBotoes();
}

// Defined here because the unique_ptr members need their complete types when they are destroyed,
// and this file includes them.
TFrmOrcamentoCadastro::~TFrmOrcamentoCadastro() = default;

void TFrmOrcamentoCadastro::montar() {
    // Installs the root layout on the form. The montar helpers cast layout() back to QVBoxLayout
    // and append to it, so this must come first and keep this type; the order of the calls below
    // is the order on screen from top to bottom.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 2, 4, 2);
    raiz->setSpacing(3);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Consulta Rápida"), this));
    topo->addWidget(new QLabel(QStringLiteral("N° PROPOSTA:"), this));
    edtConsultaRapida = new QLineEdit(this);
    edtConsultaRapida->setObjectName(QStringLiteral("edtConsultaRapida"));
    edtConsultaRapida->setMaximumWidth(110);
    edtConsultaRapida->installEventFilter(this);
    topo->addWidget(edtConsultaRapida);
    topo->addStretch();
    talvex::commerce::tela::navegador(this, topo, btnPrimeiro, btnAnterior, btnProximo, btnUltimo);
    raiz->addLayout(topo);
    montarCabecalho(this);
    montarItens(this);
    montarComandos(this);

    // Layout by the company's options.
    const auto& op = m_dados->Opcoes();
    // The fiscal option swaps parts of the form: the stock location box gives way to the CFOP
    // boxes, and the item grid below changes its columns with it.
    const bool fiscal = op.Ligada(QStringLiteral("OPCAO_ORCAMENTO_FISCAL"));
    grpRevCons->setVisible(op.Ligada(QStringLiteral("OPCAO_REVENDA_CONSUMO")));
    edtEstoqueLocalidade->setVisible(!fiscal);
    cbxCfop->setVisible(fiscal);
    edtNumCfop->setVisible(fiscal);
    // The list has the same length in both layouts, with a flag on the columns that depend on an
    // option, so positions stay fixed. In the fiscal layout the fourth entry becomes
    // REFERENCIA_ITEM in place of CODPROD, and the description narrows from 40 to 28.
    QList<TDBGridColumn> colunas{
        {QStringLiteral("CALC_VOL"), QStringLiteral("CX"), 4, !fiscal},
        {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 8},
        {QStringLiteral("UN"), QStringLiteral("UN"), 4, !fiscal},
        {fiscal ? QStringLiteral("REFERENCIA_ITEM") : QStringLiteral("CODPROD"),
         fiscal ? QStringLiteral("Referência") : QStringLiteral("Cód. Prod."), 10},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), fiscal ? 28 : 40},
        {QStringLiteral("VALOR_PED"), QStringLiteral("Valor Unit. S/ ST"), 16,
         op.Ligada(QStringLiteral("OPCAO_REVENDA_CONSUMO"))},
        {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
        {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 12},
        {QStringLiteral("TIPO_VENDA"), QStringLiteral("Tipo"), 11, !fiscal},
        {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP"), 6, fiscal},
        {QStringLiteral("SIT_TRIB"), QStringLiteral("CST"), 5, fiscal},
        {QStringLiteral("VALOR_FINAL_ITEM"), QStringLiteral("Valor Final"), 11, fiscal},
        {QStringLiteral("PERCENTICMS"), QStringLiteral("% ICMS"), 7, fiscal},
        {QStringLiteral("ValorICMS"), QStringLiteral("Valor ICMS"), 10, fiscal}};
    grdItens->Model()->SetColumns(colunas);
    // Position 0 is CALC_VOL in the list above; moving that entry means changing this number too.
    ColunaComoCaixa(grdItens, 0);
    // montarCabecalho created cbxEmitente with no choices; they are read and added here, and the
    // rollback then ends the reading.
    const QStringList cnpjs = m_listas->CnpjsEmitentes();
    cbxEmitente->addItems(cnpjs);
    m_dados->Conexao().Rollback();
}

void TFrmOrcamentoCadastro::montarCabecalho(QWidget* pai) {
    TDataSource* v = &m_dados->FonteVendas();
    auto* cab = new QGroupBox(pai);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    // Places a label with its control beneath it, so each logical row takes two grid rows: linha 3
    // puts the label in row 6 and the control in row 7. largura is the number of columns both of
    // them span.
    const auto par = [&](int linha, int col, const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, cab), 2 * linha, col, 1, largura);
        g->addWidget(w, 2 * linha + 1, col, 1, largura);
    };
    edtCodVenda = campo(cab, v, "CODVENDA", "edtCODVENDA", true);
    edtData = new TDBDateEdit(cab);
    edtData->setObjectName(QStringLiteral("edtDATA"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtData->SetDataSource(v);
    edtData->SetDataField(QStringLiteral("DATA"));
    edtCodCli = campo(cab, v, "CODCLI", "edtCODCLI");
    // Bound to the same CODCLI field as edtCodCli, so the code can be typed or the name chosen and
    // both show one value. Seller, collector, payment form and CFOP are paired the same way.
    cbxCliente = lista(cab, v, "CODCLI", &m_listas->Clientes(), "CODCLI", "RAZAOSOC", "cbxCODCLI");
    // Not bound to a field of the quote: mostrarCabecalho looks the number up in the customer list
    // and writes it here.
    edtCpfCliente = new QLineEdit(cab);
    edtCpfCliente->setObjectName(QStringLiteral("edtCPF_Cliente"));
    edtCpfCliente->setReadOnly(true);
    edtCodVend = campo(cab, v, "CODVEND", "edtCODVEND");
    cbxVendedor = lista(cab, v, "CODVEND", &m_listas->Vendedores(), "CODVEND", "NOME", "cbxCODVEND");
    edtCodCobrador = campo(cab, v, "CODCOBRADOR", "edtCODCOBRADOR");
    // Collectors are picked from the sellers' list, so what goes into CODCOBRADOR is a CODVEND
    // key.
    cbxCobrador = lista(cab, v, "CODCOBRADOR", &m_listas->Vendedores(), "CODVEND", "NOME", "cbxCODCOBRADOR");
    edtCodFormaPagto = campo(cab, v, "CODFORMAPAGTO", "edtCODFORMAPAGTO");
    cbxFormaPagto = lista(cab, v, "CODFORMAPAGTO", &m_listas->FormasPagto(), "CODFORMAPAGTO",
                          "DESCFORMAPAGTO", "cbxCODFORMAPAGTO");
    // The texts themselves are the stored values, so rewording one would no longer match quotes
    // already saved with it. The empty first entry lets the choice be taken back.
    cbxTipoPagto =
        escolhas(cab, v, "TIPOPAGTO", "cbxTIPOPAGTO",
                 {QString(), QStringLiteral("BOLETO"), QStringLiteral("CHEQUE"), QStringLiteral("CREDITO"),
                  QStringLiteral("DEBITO"), QStringLiteral("DINHEIRO"), QStringLiteral("EM CARTEIRA"),
                  QStringLiteral("PIX"), QStringLiteral("VENDEDOR")});
    cbxFrete = escolhas(cab, v, "TIPO_FRETE", "cbxTIPO_FRETE",
                        {QString(), QStringLiteral("CIF"), QStringLiteral("FOB")});
    edtSolicitante = campo(cab, v, "SOLICITANTE", "edtSOLICITANTE");
    edtPrazoEntrega = campo(cab, v, "DESC_PRAZO_ENTREGA", "edtDESC_PRAZO_ENTREGA");
    edtPrazoValidade = campo(cab, v, "DESC_PRAZO_VALIDADE", "edtDESC_PRAZO_VALIDADE");
    edtComprador = campo(cab, v, "COMPRADOR", "edtCOMPRADOR");
    talvex::commerce::tela::emMaiusculas(edtComprador);
    edtStatus = campo(cab, v, "STATUS", "edtSTATUS", true);
    edtDataFin = campo(cab, v, "DATA_FIN", "edtDATA_FIN", true);
    edtNumPedido = campo(cab, v, "NUM_PEDIDO", "edtNUM_PEDIDO", true);
    // Unbound as well; mostrarCabecalho turns ID_ESTOQUE_LOCALIDADE into a description for it.
    edtEstoqueLocalidade = new QLineEdit(cab);
    edtEstoqueLocalidade->setObjectName(QStringLiteral("edtDescricaoEstoqueLocalidade"));
    edtEstoqueLocalidade->setReadOnly(true);
    cbxEmitente = escolhas(cab, v, "NOME_EMPRESA", "cbxNOME_EMPRESA", {});
    chkNFCS = new TDBCheckBox(QStringLiteral("&*"), cab);
    chkNFCS->setObjectName(QStringLiteral("chkNF_C_S"));
    chkNFCS->SetDataSource(v);
    chkNFCS->SetDataField(QStringLiteral("NF_C_S"));
    grpRevCons = new QGroupBox(QStringLiteral("Selecione a Opção"), cab);
    auto* rc = new QHBoxLayout(grpRevCons);
    rc->setContentsMargins(4, 0, 4, 0);
    // These captions are also data: the click handler stores the text in REV_CONS, ampersand
    // included, and mostrarCabecalho compares with exactly "&REVENDA" and "&CONSUMO". Changing a
    // caption or its shortcut needs both places changed, and stored quotes would no longer match.
    rbRevenda = new QRadioButton(QStringLiteral("&REVENDA"), grpRevCons);
    rbConsumo = new QRadioButton(QStringLiteral("&CONSUMO"), grpRevCons);
    rc->addWidget(rbRevenda);
    rc->addWidget(rbConsumo);
    cbxCfop = lista(cab, v, "NUMCFOP", &m_listas->Cfops(), "NUMCFOP", "DESCRICAO", "cbxNUMCFOP");
    edtNumCfop = campo(cab, v, "NUMCFOP", "edtNUMCFOP");

    par(0, 0, QStringLiteral("N° Proposta:"), edtCodVenda);
    par(0, 1, QStringLiteral("Data/Hora de Emissão:"), edtData);
    par(0, 2, QStringLiteral("Cód. Cliente:"), edtCodCli);
    par(0, 3, QStringLiteral("Nome do Cliente:"), cbxCliente, 3);
    par(0, 6, QStringLiteral("CPF/CNPJ:"), edtCpfCliente);
    par(0, 7, QStringLiteral("CNPJ Emitente:"), cbxEmitente);
    par(1, 0, QStringLiteral("Cód. Vend.:"), edtCodVend);
    par(1, 1, QStringLiteral("Nome do Vendedor:"), cbxVendedor, 2);
    par(1, 3, QStringLiteral("Cód. Cob.:"), edtCodCobrador);
    par(1, 4, QStringLiteral("Nome do Cobrador:"), cbxCobrador, 2);
    par(1, 6, QStringLiteral("Cód. Pagto:"), edtCodFormaPagto);
    par(1, 7, QStringLiteral("Descrição Forma de Pagamento:"), cbxFormaPagto);
    par(2, 0, QStringLiteral("Tipo de Pagamento:"), cbxTipoPagto);
    par(2, 1, QStringLiteral("Frete: "), cbxFrete);
    par(2, 2, QStringLiteral("Solicitante:"), edtSolicitante, 2);
    par(2, 4, QStringLiteral("Prazo de Entrega:"), edtPrazoEntrega, 2);
    par(2, 6, QStringLiteral("Prazo de Validade:"), edtPrazoValidade);
    par(2, 7, QStringLiteral("Comprador:"), edtComprador);
    par(3, 0, QStringLiteral("Status:"), edtStatus);
    par(3, 1, QStringLiteral("Finalizado: "), edtDataFin);
    par(3, 2, QStringLiteral("N° Pedido Vendedor:"), edtNumPedido);
    par(3, 3, QStringLiteral("Estoque localidade consignado:"), edtEstoqueLocalidade, 2);
    par(3, 5, QStringLiteral("Natureza da Operação:"), cbxCfop, 2);
    par(3, 7, QStringLiteral("CFOP:"), edtNumCfop);
    g->addWidget(chkNFCS, 7, 5);
    // Spans rows 6 and 7, that is, the label row and the control row of the last logical row.
    g->addWidget(grpRevCons, 6, 6, 2, 1);
    for (int c = 0; c < 8; ++c)
        g->setColumnStretch(c, c == 3 || c == 7 ? 3 : 2);
    static_cast<QVBoxLayout*>(layout())->addWidget(cab);
}

void TFrmOrcamentoCadastro::montarItens(QWidget* pai) {
    auto* linha = new QHBoxLayout;
    // Builds one captioned entry box and assigns it to the member passed by reference. A width of
    // 0 means no limit: that box, the description, takes the space the others leave. The event
    // filter is installed here because the boxes act on gaining or losing focus.
    const auto caixa = [&](const QString& rotulo, QLineEdit*& e, const char* nome, int largura) {
        auto* v = new QVBoxLayout;
        v->setSpacing(0);
        v->addWidget(new QLabel(rotulo, pai));
        e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura > 0)
            e->setMaximumWidth(largura);
        e->installEventFilter(this);
        v->addWidget(e);
        linha->addLayout(v, largura > 0 ? 0 : 1);
    };
    caixa(QStringLiteral("Código / Barras / Ref.:"), EditCodigo, "EditCodigo", 150);
    caixa(QStringLiteral("Descrição do Produto: "), EditDescricao, "EditDescricao", 0);
    caixa(QStringLiteral("Qtde: "), EditQtde, "EditQtde", 80);
    caixa(QStringLiteral("Valor Unitário:"), EditValor, "EditValor", 100);
    talvex::commerce::tela::emMaiusculas(EditDescricao);
    btnProdutos = botao(pai, QStringLiteral("&Produtos"), "btnProdutos");
    linha->addWidget(btnProdutos, 0, Qt::AlignBottom);
    // Each tuple holds the address of a button member, so the loop can create the button and fill
    // the member in one step; the order of the tuples is the order on screen.
    for (auto [b, texto, nome] : {std::tuple{&btnIncluirItem, "Incluir Item", "btnIncluirItem"},
                                  std::tuple{&btnExcluirItem, "Excluir Item", "btnExcluirItem"},
                                  std::tuple{&btnAlterarItem, "Alterar Item", "btnAlterarItem"},
                                  std::tuple{&btnSalvarItem, "Salvar Item", "btnSalvarItem"},
                                  std::tuple{&btnCancelarItem, "Cancelar Item", "btnCancelarItem"}}) {
        *b = botao(pai, QString::fromLatin1(texto), nome, QString::fromLatin1(texto));
        linha->addWidget(*b, 0, Qt::AlignBottom);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(linha);

    auto* area = new QWidget(pai);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    grdItens = new TDBGrid(area);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setMinimumHeight(110);
    grdItens->installEventFilter(this);
    // Over the items while a description is searched.
    DBGridProdutos = new TDBGrid(area);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    // The search grid needs a data source of its own over ZQProd. The form owns it, since the grid
    // is handed only a raw pointer.
    m_fonteProdutos = std::make_unique<TDataSource>(&m_dados->ZQProd());
    DBGridProdutos->SetDataSource(m_fonteProdutos.get());
    DBGridProdutos->SetReadOnly(true);
    DBGridProdutos->Model()->SetColumns(talvex::commerce::telas_orcamento::ColunasBuscaProduto(8, 12));
    DBGridProdutos->installEventFilter(this);
    DBGridProdutos->hide();
    g->addWidget(grdItens, 0, 0);
    // Same cell as grdItens. Being the later sibling, it is drawn on top when shown, so search
    // results cover the items without shifting the layout.
    g->addWidget(DBGridProdutos, 0, 0);
    static_cast<QVBoxLayout*>(layout())->addWidget(area, 1);

    auto* totais = new QHBoxLayout;
    TDataSource* v = &m_dados->FonteVendas();
    edtSubtotal = new QLineEdit(pai);
    edtSubtotal->setObjectName(QStringLiteral("edtSUBTOTAL"));
    edtTotal = new QLineEdit(pai);
    edtTotal->setObjectName(QStringLiteral("edtTOTAL"));
    for (QLineEdit* e : {edtSubtotal, edtTotal})
        e->setReadOnly(true);
    // The discount boxes are plain edits rather than bound ones: mostrarTotais writes their text,
    // and eventFilter parses it when focus leaves.
    edtDescPercent = new QLineEdit(pai);
    edtDescPercent->setObjectName(QStringLiteral("edtDESCONTO"));
    edtDescValor = new QLineEdit(pai);
    edtDescValor->setObjectName(QStringLiteral("edtDESCVALOR"));
    for (QLineEdit* e : {edtDescPercent, edtDescValor})
        e->installEventFilter(this);
    for (auto [rotulo, w] : {std::pair{"Sub Total:", edtSubtotal}, std::pair{"Desc. (%):", edtDescPercent},
                             std::pair{"Desc. R$:", edtDescValor}, std::pair{"Total:", edtTotal}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), pai));
        w->setMaximumWidth(110);
        w->setAlignment(Qt::AlignRight);
        totais->addWidget(w);
    }
    totais->addWidget(new QLabel(QStringLiteral("Observações:"), pai));
    memObs = new TDBMemo(pai);
    memObs->setObjectName(QStringLiteral("memOBS"));
    memObs->SetDataSource(v);
    memObs->SetDataField(QStringLiteral("OBS"));
    memObs->setMaximumHeight(44);
    totais->addWidget(memObs, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(totais);
}

void TFrmOrcamentoCadastro::montarComandos(QWidget* pai) {
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Ordenação dos itens:"), pai));
    cbxOrdenacaoItens = new QComboBox(pai);
    cbxOrdenacaoItens->setObjectName(QStringLiteral("cbxOrdenacaoItens"));
    // The position is what counts, not the text: OpcoesImpressao passes the current index on as
    // Ordenacao, 0 for descending code, 1 for ascending code and 2 for description. New entries
    // belong at the end.
    cbxOrdenacaoItens->addItems({QStringLiteral("Código decrescente"), QStringLiteral("Código crescente"),
                                 QStringLiteral("Descrição do produto")});
    opcoes->addWidget(cbxOrdenacaoItens);
    rbNaoFiscal = new QRadioButton(QStringLiteral("Não Fiscal"), pai);
    rbNaoFiscal->setObjectName(QStringLiteral("rbNaoFiscal"));
    rbJatoLaser = new QRadioButton(QStringLiteral("Jato/Laser"), pai);
    rbJatoLaser->setObjectName(QStringLiteral("rbJatoLaser"));
    // Set before ligar connects toggled, so this default does not set off a refresh while the form
    // is still being built.
    rbJatoLaser->setChecked(true);
    auto* destino = new QButtonGroup(this);
    destino->addButton(rbNaoFiscal);
    destino->addButton(rbJatoLaser);
    chkOcultarValores = new QCheckBox(QStringLiteral("Oc&ultar Valores"), pai);
    chkImprimirST = new QCheckBox(QStringLiteral("Imprimir ST"), pai);
    chkItensOrdenados = new QCheckBox(QStringLiteral("Itens Ordenados"), pai);
    chkExibirValorFinal = new QCheckBox(QStringLiteral("Exibir Valor Final"), pai);
    for (QWidget* w : std::initializer_list<QWidget*>{rbNaoFiscal, rbJatoLaser, chkOcultarValores,
                                                      chkImprimirST, chkItensOrdenados, chkExibirValorFinal})
        opcoes->addWidget(w);
    opcoes->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(opcoes);

    auto* cmd = new QHBoxLayout;
    btnIncluir = botao(pai, QStringLiteral("&Incluir"), "btnIncluir", QStringLiteral("Incluir cadastro"));
    btnSalvar = botao(pai, QStringLiteral("&Salvar"), "btnSalvar", QStringLiteral("Salvar cadastro"));
    btnAlterar = botao(pai, QStringLiteral("&Alterar"), "btnAlterar", QStringLiteral("Alterar cadastro"));
    btnExcluir = botao(pai, QStringLiteral("&Excluir"), "btnExcluir", QStringLiteral("Excluir cadastro"));
    btnOrcamento = botao(pai, QStringLiteral("&Orçamento"), "btnOrcamento");
    btnFinalizar = botao(pai, QStringLiteral("Finalizar"), "btnFinalizar");
    btnEmail = botao(pai, QStringLiteral("E-&mail"), "btnEmail");
    for (QPushButton* b :
         {btnIncluir, btnSalvar, btnAlterar, btnExcluir, btnOrcamento, btnFinalizar, btnEmail})
        cmd->addWidget(b);
    cmd->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(cmd);
}

// Runs once, after montar, because connect needs the widgets to exist. Handlers that can run while
// browsing check Editando() themselves where they would change the quote.
void TFrmOrcamentoCadastro::ligar() {
    connect(btnIncluir, &QPushButton::clicked, this, &TFrmOrcamentoCadastro::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmOrcamentoCadastro::AlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmOrcamentoCadastro::SalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmOrcamentoCadastro::ExcluirClick);
    // The states are tested again on the click because the button shows them only as of the last
    // AtualizarBotoes. For the same reason, an OnEmail assigned later enables the button only at
    // the next refresh.
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        if (btnEmail->isEnabled() && OnEmail && !m_dados->Editando())
            OnEmail(*this);
    });
    connect(btnOrcamento, &QPushButton::clicked, this, &TFrmOrcamentoCadastro::OrcamentoClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TFrmOrcamentoCadastro::FinalizarClick);
    for (QRadioButton* r : {rbNaoFiscal, rbJatoLaser})
        connect(r, &QRadioButton::toggled, this, [this] { AtualizarBotoes(); });
    // The step tells the direction and reach: -2 first, -1 previous, 1 next, 2 last. Without an
    // InicioDaMesa callback a null date is passed as the start.
    const auto navegar = [this](int passo) {
        protegido([&] {
            talvex::commerce::NavegarOrcamento(*m_dados, passo, InicioDaMesa ? InicioDaMesa() : QDate());
        });
    };
    connect(btnPrimeiro, &QToolButton::clicked, this, [navegar] { navegar(-2); });
    connect(btnAnterior, &QToolButton::clicked, this, [navegar] { navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [navegar] { navegar(1); });
    connect(btnUltimo, &QToolButton::clicked, this, [navegar] { navegar(2); });
    // These header controls have work to do on focus changes; the item and discount boxes get
    // their filter where they are created.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtCodCli, cbxCliente, cbxVendedor, cbxCobrador, edtData})
        w->installEventFilter(this);
    // activated comes only from a choice by the user, so showing another quote, which changes the
    // box from code, does not run AlterarFormaPagto.
    connect(cbxFormaPagto, &QComboBox::activated, this, [this] {
        if (!m_dados->Editando())
            return;
        // Read from the record and not from the box, so this counts on the box's binding having
        // stored the choice already.
        const int forma = m_dados->ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger();
        protegido([&] { m_dados->AlterarFormaPagto(forma); });
        mostrarTotais();
    });
    // The choice is fixed once made.
    for (QRadioButton* r : {rbRevenda, rbConsumo})
        connect(r, &QRadioButton::clicked, this, [this, r] {
            // text() returns the caption with its ampersand, so "&REVENDA" is what gets stored.
            // The signal is clicked, which setChecked does not emit, so mostrarCabecalho can set
            // the buttons without writing to the field.
            if (m_dados->Editando())
                m_dados->ZTVendas().FieldByName(QStringLiteral("REV_CONS")).SetAsString(r->text());
            grpRevCons->setEnabled(false);
        });
    // textEdited reports typing only; clear() and setText() from code do not start a search.
    connect(EditDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_dados->Editando())
            return;
        protegido([&] { m_dados->PesquisarDescricao(t); });
        // The results stay up as long as the box holds more than blanks; deleting the text
        // uncovers the items again.
        DBGridProdutos->setVisible(!t.trimmed().isEmpty());
    });
    connect(DBGridProdutos, &QAbstractItemView::doubleClicked, this, [this] { escolherProdutoDaPesquisa(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] {
        if (!m_dados->Editando())
            return;
        // Raised for the whole time the item is started and the selector is open, and lowered
        // after the call returns, also when IncluirItem failed and no selector was opened.
        m_dados->aux_cons_prod = 1;
        grdItens->setFocus();
        if (protegido([&] { m_dados->IncluirItem(); }) && AbrirSeletorProdutos)
            AbrirSeletorProdutos(this);
        m_dados->aux_cons_prod = 0;
    });
    connect(btnIncluirItem, &QPushButton::clicked, this, [this] {
        // Taken before IncluirItem, so that what counts is what the user had typed, whatever the
        // call does to the boxes. The selector opens only when both code and description were
        // blank.
        const bool vazio =
            EditCodigo->text().trimmed().isEmpty() && EditDescricao->text().trimmed().isEmpty();
        if (protegido([&] { m_dados->IncluirItem(); }) && vazio && AbrirSeletorProdutos)
            AbrirSeletorProdutos(this);
    });
    connect(btnAlterarItem, &QPushButton::clicked, this,
            [this] { protegido([&] { m_dados->AlterarItem(); }); });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->PostarItem(); });
        mostrarTotais();
    });
    connect(btnCancelarItem, &QPushButton::clicked, this,
            [this] { protegido([&] { m_dados->CancelarItem(); }); });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->ExcluirItem(); });
        mostrarTotais();
    });
    connect(grdItens, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { clicarItem(i); });
    connect(grdItens, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_dados->Editando() || m_dados->ZTItemVenda().IsEmpty())
            return;
        // Puts the row into editing first, since the dialog works directly on ZTItemVenda and its
        // current row.
        protegido([&] { m_dados->AlterarItem(); });
        TfrmDadosItemOrc dialogo(m_dados->ZTItemVenda(), this);
        dialogo.exec();
    });
    // Called on changes in the quote's dataset, to refresh what is not bound to a field: CPF,
    // stock location, REVENDA/CONSUMO and the totals. It is set last, when the widgets it reaches
    // exist.
    m_dados->FonteVendas().OnDataChange = [this](TDataSource&, TField*) { mostrarCabecalho(); };
}

// Toggles the CALC_VOL check box of an item. The column is recognised by its field name, so the
// click keeps working if the grid's columns change place.
void TFrmOrcamentoCadastro::clicarItem(const QModelIndex& indice) {
    const auto colunas = grdItens->Model()->Columns();
    if (indice.column() < 0 || indice.column() >= colunas.size() ||
        colunas[indice.column()].FieldName != QStringLiteral("CALC_VOL"))
        return;
    // Both levels must be open: the quote in editing and the item row itself. A click on a row
    // that is merely selected changes nothing.
    if (!m_dados->Editando() || !talvex::data::comum::editandoLinha(m_dados->ZTItemVenda()))
        return;
    protegido([&] { m_dados->AlternarItemPorCX(); });
}

// Takes the highlighted search result as the item's product. Reached by double click and by Enter
// in the results, so the checks for editing and for an empty result are made here and not by the
// callers.
void TFrmOrcamentoCadastro::escolherProdutoDaPesquisa() {
    TDBQuery& p = m_dados->ZQProd();
    if (!m_dados->Editando() || !p.Active() || p.IsEmpty())
        return;
    // Held as a separate string, so it stays usable whatever AdicionaProduto does to the search
    // query.
    const QString codigo = p.FieldByName(QStringLiteral("CODPROD")).AsString();
    protegido([&] { m_dados->AdicionaProduto(codigo, QStringLiteral("codigo"), TAddProduto::adProduto); });
    DBGridProdutos->hide();
    // Gaining focus also clears the quantity box through eventFilter, leaving it ready for typing.
    EditQtde->setFocus();
}

// Entry point for a customer chosen elsewhere. False means no quote is being edited and nothing
// was changed; true means the form took the call, and does not report whether the protected step
// succeeded.
bool TFrmOrcamentoCadastro::ReceberCliente(int codCli) {
    if (!m_dados->Editando())
        return false;
    protegido([&] {
        // The list is reopened after the code is set, so that a customer registered a moment ago
        // has a name to show in cbxCliente.
        m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
        m_listas->AbrirClientes();
    });
    cbxCliente->setFocus();
    return true;
}

// Counterpart of ReceberCliente for products, with the same meaning of the result. The code goes
// in as text, marked "codigo", the same way as from the search grid.
bool TFrmOrcamentoCadastro::ReceberProduto(int codProd) {
    if (!m_dados->Editando())
        return false;
    protegido([&] {
        m_dados->AdicionaProduto(QString::number(codProd), QStringLiteral("codigo"), TAddProduto::adProduto);
    });
    EditQtde->setFocus();
    return true;
}

void TFrmOrcamentoCadastro::VinculaCodVenda(int codVenda, bool navegador, const QDate& inicio) {
    protegido([&] {
        m_dados->VinculaCodVenda(codVenda, navegador, inicio);
        // While browsing, the transaction used for reading is ended. In editing it must stay open,
        // or the rollback would discard what has been entered.
        if (!m_dados->Editando())
            m_dados->Conexao().Rollback();
    });
}

// Derives what is enabled from the current state and keeps none of its own, so it can be called at
// any time after montar. With quote 15 on screen while browsing, Alterar, Excluir and Finalizar
// are on and Salvar is off; in editing it is the other way round.
void TFrmOrcamentoCadastro::AtualizarBotoes() {
    const bool edicao = m_dados->Editando();
    const bool temOrc = m_dados->CodVenda() > 0 && !edicao;
    btnIncluir->setEnabled(!edicao);
    btnAlterar->setEnabled(temOrc);
    btnExcluir->setEnabled(temOrc);
    btnFinalizar->setEnabled(temOrc);
    btnSalvar->setEnabled(edicao);
    // Printing needs a printout or a receipt printer installed.
    const bool imprime = rbNaoFiscal->isChecked()
                             ? m_naoFiscal.Ini && m_naoFiscal.Preparar && m_naoFiscal.Preparar()
                             : talvex::commerce::ImpressosOrcamento() != nullptr;
    // With "Não Fiscal" marked, the test above calls Preparar at each refresh, so that callback
    // has to bear being called often. OrcamentoClick relies on this result for the printout being
    // present.
    btnOrcamento->setEnabled(temOrc && imprime);
    btnEmail->setEnabled(!edicao && OnEmail);
    for (QPushButton* b :
         {btnProdutos, btnIncluirItem, btnExcluirItem, btnAlterarItem, btnSalvarItem, btnCancelarItem})
        b->setEnabled(edicao);
    // Moving to another quote is blocked during editing, as is the quick search below, so the
    // quote being edited cannot be swapped for another from here.
    for (QToolButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!edicao);
    edtConsultaRapida->setEnabled(!edicao);
    // The customer list is editable only while a quote is being created or altered.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cbxCliente, cbxVendedor, cbxCobrador, cbxFormaPagto, cbxTipoPagto, cbxFrete, cbxEmitente,
             cbxCfop, edtDescPercent, edtDescValor, EditCodigo, EditDescricao, EditQtde, EditValor})
        w->setEnabled(edicao);
    // These two can be set only while a new quote is being created; altering an existing one
    // leaves them as they are.
    grpRevCons->setEnabled(edicao && m_dados->Incluindo());
    chkNFCS->setEnabled(edicao && m_dados->Incluindo());
    // Ends with the texts, so that an action run through protegido also refreshes header and
    // totals.
    mostrarCabecalho();
}

// Fills the header parts that are not bound to a field. The texts start out empty, so with no
// quote on screen the boxes are cleared and do not keep the previous quote's values.
void TFrmOrcamentoCadastro::mostrarCabecalho() {
    TDBQuery& v = m_dados->ZTVendas();
    // Editing counts as having a record even when the dataset reports itself empty, so a new quote
    // not yet stored is shown too.
    const bool ok = v.Active() && (m_dados->Editando() || !v.IsEmpty());
    QString cpf, localidade, revCons;
    if (ok) {
        TDBQuery& c = m_listas->ZTCadCli();
        const TField& cli = v.FieldByName(QStringLiteral("CODCLI"));
        // A quote without a customer, a closed list or a code not found leaves the CPF blank.
        // Locate moves the list's cursor, so the row is read only when it succeeded.
        if (!cli.IsNull() && c.Active() && c.Locate(QStringLiteral("CODCLI"), cli.AsInteger()))
            cpf = c.FieldByName(QStringLiteral("CPF")).AsString();
        localidade = m_listas->DescricaoEstoqueLocalidade(
            v.FieldByName(QStringLiteral("ID_ESTOQUE_LOCALIDADE")).AsInteger());
        revCons = v.FieldByName(QStringLiteral("REV_CONS")).AsString();
    }
    edtCpfCliente->setText(cpf);
    edtEstoqueLocalidade->setText(localidade);
    {
        // Signals are held back until the end of this block, so showing a stored choice is not
        // taken for a new one.
        const QSignalBlocker a(rbRevenda), b(rbConsumo);
        // Qt does not let the marked button of an exclusive pair be unmarked by itself.
        // Exclusivity is lifted for a moment so that a quote with an empty REV_CONS can show
        // neither option.
        rbRevenda->setAutoExclusive(false);
        rbConsumo->setAutoExclusive(false);
        rbRevenda->setChecked(revCons == QStringLiteral("&REVENDA"));
        rbConsumo->setChecked(revCons == QStringLiteral("&CONSUMO"));
        rbRevenda->setAutoExclusive(true);
        rbConsumo->setAutoExclusive(true);
    }
    mostrarTotais();
}

void TFrmOrcamentoCadastro::mostrarTotais() {
    TDBQuery& v = m_dados->ZTVendas();
    const bool ok = v.Active() && (m_dados->Editando() || !v.IsEmpty());
    edtSubtotal->setText(ok ? doisDecimais(v.FindField(QStringLiteral("SUBTOTAL"))) : QString());
    edtTotal->setText(ok ? doisDecimais(v.FindField(QStringLiteral("TOTAL"))) : QString());
    // A box that has the focus is left alone, otherwise a refresh would replace what is being
    // typed. Once focus has left, the value comes back formatted: 5 is shown as "5,00".
    if (!edtDescPercent->hasFocus())
        edtDescPercent->setText(ok ? doisDecimais(v.FindField(QStringLiteral("DESCONTO"))) : QString());
    if (!edtDescValor->hasFocus())
        edtDescValor->setText(ok ? doisDecimais(v.FindField(QStringLiteral("DESCVALOR"))) : QString());
}

// Reads the check boxes at the moment of the call. The options go to the laser printout; the
// receipt path in OrcamentoClick does not use them.
talvex::commerce::OpcoesImpressaoOrcamento TFrmOrcamentoCadastro::OpcoesImpressao() const {
    talvex::commerce::OpcoesImpressaoOrcamento o;
    o.ImprimirST = chkImprimirST->isChecked();
    o.Ordenacao = cbxOrdenacaoItens->currentIndex();
    o.OcultarValores = chkOcultarValores->isChecked();
    o.ItensOrdenados = chkItensOrdenados->isChecked();
    o.ExibirValorFinal = chkExibirValorFinal->isChecked();
    return o;
}

// The button's enabled state doubles as the permission test, so a direct call to this slot while a
// quote is being edited does nothing. The other click methods with this guard work the same way.
void TFrmOrcamentoCadastro::IncluirClick() {
    if (!btnIncluir->isEnabled())
        return;
    // The entry boxes are not bound to the dataset, so text left from the previous quote has to be
    // removed by hand.
    EditCodigo->clear();
    EditDescricao->clear();
    EditQtde->clear();
    EditValor->clear();
    protegido([&] { m_dados->Incluir(); });
    edtCodCli->setFocus();
}

void TFrmOrcamentoCadastro::AlterarClick() {
    if (!btnAlterar->isEnabled())
        return;
    protegido([&] { m_dados->Alterar(); });
    // Focus moves only if editing really began; after a failure the form is still browsing.
    if (m_dados->Editando())
        edtCodCli->setFocus();
}

void TFrmOrcamentoCadastro::SalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    // A failed save stays open: the desk decides on leaving whether it is dropped.
    protegido([&] {
        // Brings text still pending in the bound controls into the record before it is saved.
        // Alt+S can trigger the button while the cursor is still in a field.
        m_dados->ZTVendas().UpdateRecord();
        m_dados->SalvarComLembrete();
    });
    btnIncluir->setFocus();
}

void TFrmOrcamentoCadastro::ExcluirClick() {
    if (!btnExcluir->isEnabled())
        return;
    protegido([&] { m_dados->Excluir(); });
}

// Drops the open edit without asking. No button of this form leads here; it is for whoever holds
// the form and decides what becomes of an unsaved quote.
void TFrmOrcamentoCadastro::CancelarEdicao() {
    protegido([&] { m_dados->Cancelar(); });
}

// Prints the current quote by one of two ways: a preview of the full printout, or a receipt on the
// non-fiscal printer. Both need a stored quote and no editing, which the button's state stands
// for.
void TFrmOrcamentoCadastro::OrcamentoClick() {
    if (!btnOrcamento->isEnabled())
        return;
    const int codigo = m_dados->CodVenda();
    // ImpressosOrcamento() is used without a null test because, with this option marked,
    // AtualizarBotoes enables the button only when it is there. A false result with no error text
    // ends silently; only a text brings up the message.
    if (rbJatoLaser->isChecked()) {
        QString erro;
        if (!talvex::commerce::ImpressosOrcamento()->GerarOrc(codigo, OpcoesImpressao(),
                                                              talvex::commerce::DestinoOrcamento::Visualizar,
                                                              QString(), &erro) &&
            !erro.isEmpty())
            MessageDlg(erro, mtWarning, {mbOK});
        return;
    }
    // Prepared again, since AtualizarBotoes only tested for a printer and kept no pointer to it.
    TRUVePosPrinter* impressora = m_naoFiscal.Preparar ? m_naoFiscal.Preparar() : nullptr;
    if (!impressora || !m_naoFiscal.Ini)
        return;
    protegido([&] {
        const auto cupom =
            talvex::commerce::LerCupomOrcamento(m_dados->Conexao(), codigo, m_sessao.CodEmpresa);
        // The receipt's data has been read by now, so the transaction ends before printing starts
        // and is not held open for as long as the printer takes.
        m_dados->Conexao().Rollback();
        talvex::commerce::ImprimirCupomOrcamento(
            *impressora, *m_naoFiscal.Ini,
            talvex::commerce::MontarCupomOrcamento(cupom, QDateTime::currentDateTime()));
    });
}

void TFrmOrcamentoCadastro::FinalizarClick() {
    if (!btnFinalizar->isEnabled())
        return;
    // AbrirFinalizar, when set, takes the place of the built-in dialog.
    if (AbrirFinalizar) {
        AbrirFinalizar(*this);
    } else {
        TfrmFinalizaOrcamento dialogo(*m_dados, this);
        dialogo.exec();
    }
    // The finishing step works on the same m_dados but outside protegido, so the refresh has to be
    // asked for here.
    AtualizarBotoes();
}

// Handles focus and keys for the widgets that installed this filter. It runs before the widget's
// own handler, which is why several branches call Binding().FocusLeft() first: the typed text has
// not reached the field yet. Focus events go on to the widget afterwards; only keys fully dealt
// with here return true.
bool TFrmOrcamentoCadastro::eventFilter(QObject* o, QEvent* e) {
    const bool edicao = m_dados->Editando();
    if (e->type() == QEvent::FocusIn) {
        // These boxes start blank on entry, ready for a new code or quantity. The description is
        // cleared only when no search is under way, so coming back from the results keeps the text
        // searched for.
        if (o == edtConsultaRapida || o == EditCodigo || o == EditQtde)
            static_cast<QLineEdit*>(o)->clear();
        else if (o == EditDescricao && !DBGridProdutos->isVisible() && m_dados->descricao_filtro.isEmpty())
            EditDescricao->clear();
        else if ((o == edtDescPercent || o == edtDescValor) && edicao) {
            m_dados->EntrarDesconto();
        } else if (o == cbxCliente && edicao) {
            // A customer registered meanwhile is found.
            TDBQuery& v = m_dados->ZTVendas();
            const TField& cli = v.FieldByName(QStringLiteral("CODCLI"));
            // The list is read again only if the quote's customer is missing from it; a quote with
            // no customer yet skips the search.
            if (!cli.IsNull() && !m_listas->ZTCadCli().Locate(QStringLiteral("CODCLI"), cli.AsInteger()))
                protegido([&] { m_listas->AbrirClientes(); });
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Stands before the test for browsing because the quick search is used precisely then.
        // isModified() keeps a mere pass through the box from loading a quote.
        if (o == edtConsultaRapida && edtConsultaRapida->isModified()) {
            // Reset before the lookup, so that leaving the box again does not repeat the search
            // for the same text.
            edtConsultaRapida->setModified(false);
            protegido(
                [&] { talvex::commerce::ConsultaRapidaOrcamento(*m_dados, edtConsultaRapida->text()); });
        } else if (!edicao) {
            // Nothing else acts while browsing.
        } else if (o == edtCodCli) {
            edtCodCli->Binding().FocusLeft();
            // Tested after FocusLeft, when the field holds what was typed. Leaving the code blank
            // opens the customer selector, if one is set.
            if (m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).IsNull() && AbrirSeletorClientes)
                AbrirSeletorClientes(this);
            cbxCliente->setFocus();
        } else if (o == cbxCliente) {
            cbxCliente->Binding().FocusLeft();
            protegido([&] {
                m_dados->SairCliente();
                // Comes second so that it takes FormaPagtoUnica as SairCliente leaves it for the
                // customer just chosen.
                m_listas->FiltrarFormaPagto(m_dados->FormaPagtoUnica);
            });
        } else if (o == cbxVendedor || o == cbxCobrador) {
            // Seller and collector share this branch; the cast holds because both boxes are of
            // this type.
            static_cast<TDBLookupComboBox*>(o)->Binding().FocusLeft();
            protegido([&] { m_dados->SairVendedor(); });
        } else if (o == edtData) {
            // The date is stored first and then checked; when the check fails, focus goes back so
            // the date can be corrected.
            edtData->Binding().FocusLeft();
            if (!m_dados->ConferirDataEmissao())
                edtData->setFocus();
        } else if (o == edtDescPercent || o == edtDescValor) {
            auto* caixa = static_cast<QLineEdit*>(o);
            protegido([&] {
                // Parsed before a field is written, because the change can reach mostrarTotais
                // through OnDataChange and rewrite this very box. A blank box counts as 0, which
                // removes the discount.
                const double valor =
                    caixa->text().trimmed().isEmpty() ? 0 : talvex::data::comum::digitado(caixa->text());
                TDBQuery& v = m_dados->ZTVendas();
                // Percentage and amount are separate fields, each with its own follow-up in
                // m_dados, so the box that was left decides which one leads.
                if (caixa == edtDescPercent) {
                    v.FieldByName(QStringLiteral("DESCONTO")).SetAsFloat(valor);
                    m_dados->SairDescontoPercentual();
                } else {
                    v.FieldByName(QStringLiteral("DESCVALOR")).SetAsFloat(valor);
                    m_dados->SairDescontoValor();
                }
            });
        } else if (o == EditCodigo && EditCodigo->isModified()) {
            EditCodigo->setModified(false);
            // Goes on to the quantity only if a code is still in the box. When it was emptied, for
            // instance by OnLimparProduto, focus stays where it was put.
            if (protegido([&] { m_dados->LerCB(EditCodigo->text()); }) && !EditCodigo->text().isEmpty())
                EditQtde->setFocus();
        } else if (o == EditQtde && talvex::data::comum::editandoLinha(m_dados->ZTItemVenda())) {
            // Only with an item row in editing. The box was cleared on entry, so leaving it
            // without typing hands over an empty text.
            protegido([&] { m_dados->DefinirQuantidade(EditQtde->text()); });
        } else if (o == EditValor && talvex::data::comum::editandoLinha(m_dados->ZTItemVenda())) {
            // If the row is no longer in editing after the price, the item is finished and focus
            // returns for the next one: to the code box if the description is blank, otherwise to
            // the description, the way the last item was entered.
            if (protegido([&] { m_dados->DefinirPreco(EditValor->text()); }) &&
                !talvex::data::comum::editandoLinha(m_dados->ZTItemVenda()))
                (EditDescricao->text().isEmpty() ? EditCodigo : EditDescricao)->setFocus();
            mostrarTotais();
        } else if (o == grdItens) {
            // Leaving the grid stores an open item before the totals are worked out, so that the
            // item is counted in them.
            protegido([&] {
                if (talvex::data::comum::editandoLinha(m_dados->ZTItemVenda()))
                    m_dados->PostarItem();
                m_dados->AtualizaTotais();
            });
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (o == EditDescricao && (k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter) &&
            edicao) {
            // The search is repeated only if the results are hidden; if they are up, the keys
            // simply move into them.
            if (!DBGridProdutos->isVisible()) {
                protegido([&] { m_dados->PesquisarDescricao(EditDescricao->text()); });
                DBGridProdutos->show();
            }
            // Consuming the key afterwards keeps Enter or Down from also acting on the description
            // box.
            DBGridProdutos->setFocus();
            return true;
        }
        if (o == DBGridProdutos && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            escolherProdutoDaPesquisa();
            return true;
        }
        if (o == grdItens && k == Qt::Key_End && edicao) {
            // End stores the item, the totals, and goes to the payment form.
            protegido([&] {
                if (talvex::data::comum::editandoLinha(m_dados->ZTItemVenda()))
                    m_dados->PostarItem();
                m_dados->AtualizaTotais();
            });
            // This moves focus out of the grid, so the branch for leaving grdItens runs too; an
            // item stored above is no longer in editing and is not posted twice.
            edtCodFormaPagto->setFocus();
            return true;
        }
        if (o == grdItens && k == Qt::Key_Delete &&
            (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier))
            return true; // Ctrl+Delete deletes nothing here
    }
    // The base class filters nothing, so whatever was not consumed above reaches the widget as
    // usual.
    return QWidget::eventFilter(o, e);
}
