/*
 * Builds the purchase entry screen and turns its clicks, keys and focus changes into calls on
 * m_dados, which holds the queries and does the data work. Header fields are bound to the purchase
 * through data sources, while the item and total boxes are plain edits whose text is handed over
 * when they lose focus, by way of eventFilter and sairDaLinha. Commands that change the purchase
 * end in AtualizarBotoes, which derives the enabled states from Editando() and the purchase query
 * and redraws supplier and totals. Pickers, imports and printing are optional hooks, each tested
 * before use.
 */
#include "commerce/purchases/frm_compra.h"

#include "commerce/purchases/frm_alt_vcto_compra.h"
#include "commerce/telas_comuns.h"
#include "platform/base/dialogs.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/icones.h"
#include "registers/etiquetas_produto.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::commerce::CampoPesquisaCompra;
using talvex::commerce::CompraDados;

namespace {
// Start date that navegar passes on when DataInicialConsulta is not set or returns blank text.
const QString kSemData = QStringLiteral("01/01/0001");

using talvex::commerce::tela::botao;
using talvex::commerce::tela::campo;
using talvex::commerce::tela::lista;
} // namespace

// m_dados is created before the body runs because montar binds the controls to its data sources.
// AtualizarBotoes comes last, as it dereferences the buttons and labels montar creates.
Tfrmcompra::Tfrmcompra(TDBConnection& base, const talvex::commerce::SessaoCompra& sessao, TCustomIniFile* ini,
                       QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<CompraDados>(base, sessao, ini)) {
    setWindowTitle(QStringLiteral("Entradas"));
    setObjectName(QStringLiteral("frmcompra"));
    montar();
    AtualizarBotoes();
}

Tfrmcompra::~Tfrmcompra() = default;

// The supplier, buyer and CFOP each have a code box and a list bound to the same column, so both
// edit one value. In the grid, captions take the even rows and their controls the odd row below; a
// new field has to keep that pairing.
QWidget* Tfrmcompra::montarCabecalho() {
    TDataSource* c = &m_dados->FonteCompras();
    auto* cab = new QGroupBox(this);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    edtCodCompra = campo(cab, c, "CODCOMPRA", "edtCodCompra", true);
    edtCodCompra->setMaximumWidth(80);
    edtCodForn = campo(cab, c, "CODFORN", "edtCodForn");
    edtCodForn->setMaximumWidth(70);
    cbxFornecedor =
        lista(cab, c, "CODFORN", &m_dados->FonteFornecedores(), "CODFORN", "RAZAOSOC", "cbxFornecedor");
    lblCPF = new QLabel(cab);
    lblCPF->setObjectName(QStringLiteral("lblCPF"));
    lblCidade = new QLabel(cab);
    lblFone = new QLabel(cab);
    edtCodComp = campo(cab, c, "CODCOMP", "edtCodComp");
    edtCodComp->setMaximumWidth(70);
    cbxComprador = lista(cab, c, "CODCOMP", &m_dados->FonteCompradores(), "CODVEND", "NOME", "cbxComprador");
    edtNumCFOP = campo(cab, c, "NUMCFOP", "edtNumCFOP");
    edtNumCFOP->SetEditMask(QStringLiteral("9.999;_"));
    edtNumCFOP->setMaximumWidth(70);
    cbxCFOP = lista(cab, c, "NUMCFOP", &m_dados->FonteCFOP(), "NUMCFOP", "DESCRICAO", "cbxCFOP");
    edtData = new TDBDateEdit(cab);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->SetDataSource(c);
    edtData->SetDataField(QStringLiteral("DATA"));
    edtDataNF = new TDBDateEdit(cab);
    edtDataNF->setObjectName(QStringLiteral("edtDataNF"));
    edtDataNF->SetDataSource(c);
    edtDataNF->SetDataField(QStringLiteral("DATANF"));
    for (TDBDateEdit* d : {edtData, edtDataNF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    edtNPedForn = campo(cab, c, "N_PED_FORN", "edtNPedForn");
    edtChave = campo(cab, c, "CHAVE", "edtChave");
    edtNPedido = campo(cab, c, "N_PEDIDO", "edtNPedido");
    edtNF = campo(cab, c, "NF", "edtNF", true);

    const auto rotulo = [&](const QString& t, int linha, int coluna) {
        g->addWidget(new QLabel(t, cab), linha, coluna);
    };
    rotulo(QStringLiteral("Entrada"), 0, 0);
    rotulo(QStringLiteral("Cód. Fornec."), 0, 1);
    rotulo(QStringLiteral("Razão Social do Fornecedor"), 0, 2);
    rotulo(QStringLiteral("CPF/CNPJ"), 0, 3);
    rotulo(QStringLiteral("Data de Entrada"), 0, 4);
    rotulo(QStringLiteral("Emissão NFe"), 0, 5);
    g->addWidget(edtCodCompra, 1, 0);
    g->addWidget(edtCodForn, 1, 1);
    g->addWidget(cbxFornecedor, 1, 2);
    g->addWidget(lblCPF, 1, 3);
    g->addWidget(edtData, 1, 4);
    g->addWidget(edtDataNF, 1, 5);
    rotulo(QStringLiteral("Cód. Comp."), 2, 1);
    rotulo(QStringLiteral("Nome do Comprador"), 2, 2);
    rotulo(QStringLiteral("Cidade / Fone"), 2, 3);
    rotulo(QStringLiteral("NFe Forn."), 2, 4);
    rotulo(QStringLiteral("Nº Documento"), 2, 5);
    g->addWidget(edtCodComp, 3, 1);
    g->addWidget(cbxComprador, 3, 2);
    auto* cf = new QHBoxLayout;
    cf->addWidget(lblCidade);
    cf->addWidget(lblFone);
    g->addLayout(cf, 3, 3);
    g->addWidget(edtNPedForn, 3, 4);
    g->addWidget(edtNPedido, 3, 5);
    rotulo(QStringLiteral("CFOP:"), 4, 1);
    rotulo(QStringLiteral("Natureza da Operação"), 4, 2);
    rotulo(QStringLiteral("CHAVE NFe Fornecedor"), 4, 3);
    rotulo(QStringLiteral("NF"), 4, 5);
    g->addWidget(edtNumCFOP, 5, 1);
    g->addWidget(cbxCFOP, 5, 2);
    g->addWidget(edtChave, 5, 3, 1, 2);
    g->addWidget(edtNF, 5, 5);
    g->setColumnStretch(2, 3);
    g->setColumnStretch(3, 2);

    // The supplier rules hang on focus, not on signals: eventFilter calls EntrarFornecedor when
    // the list is entered, and FornecedorExit or CodFornecedorExit when either control is left.
    // Without the filter a supplier would be stored with none of these checks.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxFornecedor, edtCodForn})
        w->installEventFilter(this);
    return cab;
}

// The page is created without a parent; the tab widget takes ownership when montar adds it. The
// click of btnCalcularParcelas is connected there as well, while the deletion button is connected
// here.
QWidget* Tfrmcompra::montarFinanceiro() {
    TDataSource* c = &m_dados->FonteCompras();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* g = new QGridLayout;
    edtCodFormaPagto = campo(w, c, "CODFORMAPAGTO", "edtCodFormaPagto");
    edtCodFormaPagto->setMaximumWidth(70);
    cbxFormaPagto = lista(w, c, "CODFORMAPAGTO", &m_dados->FonteFormaPagto(), "CODFORMAPAGTO",
                          "DESCFORMAPAGTO", "cbxFormaPagto");
    edtDiaVcto = campo(w, c, "DIAVCTO", "edtDiaVcto");
    edtDiaVcto->setMaximumWidth(50);
    btnCalcularParcelas = botao(w, QStringLiteral("Calcular Parcelas"), "btnCalcularParcelas");
    cbxDepto = lista(w, c, "CODDEPTO", &m_dados->FonteDepto(), "CODDEPTO", "DESCRICAO", "cbxDepto");
    cbxCentroCusto = lista(w, c, "CODCENTROCUSTO", &m_dados->FonteCentroCusto(), "CODCENTROCUSTO",
                           "DESCRICAO", "cbxCentroCusto");
    cbxPlanoConta = lista(w, c, "CODPLANOCONTA", &m_dados->FontePlanoConta(), "CODPLANOCONTA", "DESCRICAO",
                          "cbxPlanoConta");
    g->addWidget(new QLabel(QStringLiteral("Cód. Pagto"), w), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), w), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Dia p/ Vcto"), w), 0, 2);
    g->addWidget(edtCodFormaPagto, 1, 0);
    g->addWidget(cbxFormaPagto, 1, 1);
    g->addWidget(edtDiaVcto, 1, 2);
    g->addWidget(btnCalcularParcelas, 1, 3);
    // Beside the generation, so that it stays in view above a long instalment list.
    btnExcluirParcela =
        botao(w, QStringLiteral("Excluir Parcela"), "btnExcluirParcela", QStringLiteral("Excluir Parcela"));
    g->addWidget(btnExcluirParcela, 1, 4, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Departamento"), w), 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Centro de Custo"), w), 2, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Plano de Conta"), w), 2, 4);
    g->addWidget(cbxDepto, 3, 0, 1, 2);
    g->addWidget(cbxCentroCusto, 3, 2, 1, 2);
    g->addWidget(cbxPlanoConta, 3, 4);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(4, 2);
    v->addLayout(g);
    grdParcelas = new TDBGrid(w);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->SetDataSource(&m_dados->FonteVcto());
    // Instalments are not typed in the grid: they are changed in the dialog shown during the
    // calculation, or removed with btnExcluirParcela.
    grdParcelas->SetReadOnly(true);
    grdParcelas->setMinimumHeight(90);
    grdParcelas->Model()->SetColumns(
        {{QStringLiteral("PARCELA"), QStringLiteral("Nº Parcela"), 10},
         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 13},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12},
         {QStringLiteral("LINHA_DIGITAVEL"), QStringLiteral("Linha Digitável"), 56},
         {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 14},
         {QStringLiteral("NP"), QStringLiteral("Pg"), 3},
         {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), 12},
         {QStringLiteral("DATAPAGTO"), QStringLiteral("Data Pagamento"), 17},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}});
    v->addWidget(grdParcelas, 1);
    connect(btnExcluirParcela, &QPushButton::clicked, this,
            [this] { protegido([&] { m_dados->ExcluirParcela(); }); });
    return w;
}

QWidget* Tfrmcompra::montarNFeTransporte() {
    TDataSource* c = &m_dados->FonteCompras();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* status = new QFormLayout;
    status->addRow(QStringLiteral("Status NF Envio"), campo(w, c, "STATUS_NF", "edtStatusNF", true));
    status->addRow(QStringLiteral("Status NF Retorno"), campo(w, c, "STATUS_NF_REC", "edtStatusNFRec", true));
    v->addLayout(status);
    auto* transp = new QGroupBox(QStringLiteral("Transportador / Volumes Transportados"), w);
    auto* g = new QGridLayout(transp);
    edtCodTransp = campo(transp, c, "CODTRANSP", "edtCodTransp");
    edtCodTransp->setMaximumWidth(70);
    // Leaving this box empty while editing opens the supplier picker for the carrier, through
    // CodTranspExit.
    edtCodTransp->installEventFilter(this);
    // Carriers come from the supplier list, so CODTRANSP holds a CODFORN value.
    cbxTransportadora = lista(transp, c, "CODTRANSP", &m_dados->FonteFornecedores(), "CODFORN", "RAZAOSOC",
                              "cbxTransportadora");
    const struct {
        const char *rotulo, *coluna, *nome;
    } volumes[] = {{"Placa do Veículo", "PLACA", "edtPlaca"},
                   {"UF", "UF", "edtUF"},
                   {"Quantidade", "QTDE", "edtQtde"},
                   {"Espécie", "ESPECIE", "edtEspecie"},
                   {"Marca", "MARCA", "edtMarca"},
                   {"Número", "NUMERACAO", "edtNumeracao"},
                   {"Peso Bruto", "PESOB", "edtPesoB"},
                   {"Peso Líquido", "PESOL", "edtPesoL"}};
    g->addWidget(new QLabel(QStringLiteral("Cód. Transp"), transp), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Razão Social da Transportadora"), transp), 0, 1, 1, 3);
    g->addWidget(edtCodTransp, 1, 0);
    g->addWidget(cbxTransportadora, 1, 1, 1, 3);
    int i = 0;
    // Four fields to a line, each line taking a caption row and a box row. Index 5 (NUMERACAO)
    // gets its caption at row 2 + 1 * 2 = 4, its box at row 5, both in column 1. The eight entries
    // end at row 5, just above the freight choice on rows 6 and 7; a ninth would land on top of
    // it.
    for (const auto& vol : volumes) {
        g->addWidget(new QLabel(QString::fromUtf8(vol.rotulo), transp), 2 + (i / 4) * 2, i % 4);
        g->addWidget(campo(transp, c, vol.coluna, vol.nome), 3 + (i / 4) * 2, i % 4);
        ++i;
    }
    auto* frete = new TDBComboBox(transp);
    frete->setObjectName(QStringLiteral("cbxFreteConta"));
    frete->addItems({QStringLiteral("1- EMITENTE"), QStringLiteral("2- DESTINATÁRIO")});
    frete->SetDataSource(c);
    frete->SetDataField(QStringLiteral("FRETECONTA"));
    g->addWidget(new QLabel(QStringLiteral("Frete por Conta"), transp), 6, 0);
    g->addWidget(frete, 7, 0, 1, 2);
    v->addWidget(transp);
    auto* escolhas = new QFormLayout;
    auto* indFinal = new TDBComboBox(w);
    indFinal->setObjectName(QStringLiteral("cbxIndFinal"));
    indFinal->addItems({QStringLiteral("Não"), QStringLiteral("Consumidor Final")});
    indFinal->SetDataSource(c);
    indFinal->SetDataField(QStringLiteral("IND_FINAL"));
    auto* finalidade = new TDBComboBox(w);
    finalidade->setObjectName(QStringLiteral("cbxFinalidadeNFe"));
    finalidade->addItems({QStringLiteral("Normal"), QStringLiteral("Complementar"), QStringLiteral("Ajuste"),
                          QStringLiteral("Devolução")});
    finalidade->SetDataSource(c);
    finalidade->SetDataField(QStringLiteral("FINALIDADE_NFE"));
    escolhas->addRow(QStringLiteral("Op. Consumidor Final"), indFinal);
    escolhas->addRow(QStringLiteral("Finalidade NFe"), finalidade);
    v->addLayout(escolhas);
    v->addWidget(new QLabel(QStringLiteral("Chave NFe Referenciada p/ devolução:"), w));
    grdRefChave = new TDBGrid(w);
    grdRefChave->setObjectName(QStringLiteral("grdRefChave"));
    grdRefChave->SetDataSource(&m_dados->FonteRefChave());
    grdRefChave->setMinimumHeight(60);
    grdRefChave->Model()->SetColumns({{QStringLiteral("REF_CHAVE"), QStringLiteral("Chave"), 50}});
    v->addWidget(grdRefChave, 1);
    return w;
}

// Builds the item entry line, its four commands and the totals box. None of these edits is bound
// to a field: their text reaches the data in sairDaLinha, and stored values come back through
// mostrarTotais, LerCB or ProdutoDaLista.
QWidget* Tfrmcompra::montarItens() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* linha = new QHBoxLayout;
    // A width of 0 means the box has no maximum and takes the spare room of the line; the others
    // keep a fixed limit and no stretch. The event filter is what makes a box store its text when
    // left.
    const auto caixa = [&](const QString& rotulo, const char* nome, int largura) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura)
            e->setMaximumWidth(largura);
        e->installEventFilter(this);
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(rotulo, w));
        col->addWidget(e);
        linha->addLayout(col, largura ? 0 : 1);
        return e;
    };
    edtCodBarras = caixa(QStringLiteral("Código / Barras:"), "edtCodBarras", 140);
    edtDescricao = caixa(QStringLiteral("Descrição do Produto: "), "edtDescricao", 0);
    edtQtde = caixa(QStringLiteral("Qtde: "), "edtQtde", 80);
    edtValorUnitario = caixa(QStringLiteral("Valor Unitário:"), "edtValorUnitario", 100);
    edtIPI = caixa(QStringLiteral("IPI %:"), "edtIPI", 60);
    edtST = caixa(QStringLiteral("ST %:"), "edtST", 60);
    // textEdited fires for typing but not for setText or clear, so when LerCB empties the box no
    // search is started.
    connect(edtDescricao, &QLineEdit::textEdited, this, &Tfrmcompra::DescricaoChange);
    v->addLayout(linha);
    // The item commands stand at the end of the entry line, so the page keeps its height.
    auto* nav = new QHBoxLayout;
    btnIncluirItem =
        botao(w, QStringLiteral("Incluir Item"), "btnIncluirItem", QStringLiteral("Incluir Item"));
    btnExcluirItem =
        botao(w, QStringLiteral("Excluir Item"), "btnExcluirItem", QStringLiteral("Excluir Item"));
    btnSalvarItem = botao(w, QStringLiteral("Salvar Item"), "btnSalvarItem", QStringLiteral("Salvar Item"));
    btnCancelarItem =
        botao(w, QStringLiteral("Cancelar Item"), "btnCancelarItem", QStringLiteral("Cancelar Item"));
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnSalvarItem, btnCancelarItem})
        nav->addWidget(b);
    linha->addLayout(nav);
    // Each box has its caption above it, so the buttons are aligned to the bottom to stand level
    // with the boxes.
    linha->setAlignment(nav, Qt::AlignBottom);

    auto* totais = new QGroupBox(QStringLiteral("Cálculo do Imposto"), w);
    auto* g = new QGridLayout(totais);
    g->setVerticalSpacing(1);
    g->setContentsMargins(6, 2, 6, 2);
    // Two lines: what the items add up to, then what the operator types; each label beside its value.
    const auto leitura = [&](const QString& rotulo, int col, const char* nome) {
        auto* l = new QLabel(totais);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFrameShape(QFrame::StyledPanel);
        g->addWidget(new QLabel(rotulo, totais), 0, 2 * col, Qt::AlignRight);
        g->addWidget(l, 0, 2 * col + 1);
        return l;
    };
    const auto digitado = [&](const QString& rotulo, int col, const char* nome) {
        auto* e = new QLineEdit(totais);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        g->addWidget(new QLabel(rotulo, totais), 1, 2 * col, Qt::AlignRight);
        g->addWidget(e, 1, 2 * col + 1);
        return e;
    };
    lblBaseICMS = leitura(QStringLiteral("Base ICMS:"), 0, "lblBaseICMS");
    lblValorICMS = leitura(QStringLiteral("Valor ICMS:"), 1, "lblValorICMS");
    lblBaseST = leitura(QStringLiteral("Base ICMS ST:"), 2, "lblBaseST");
    lblValorST = leitura(QStringLiteral("Valor ICMS ST:"), 3, "lblValorST");
    lblTotalIPI = leitura(QStringLiteral("Total IPI:"), 4, "lblTotalIPI");
    lblTotalProdutos = leitura(QStringLiteral("Total Produtos:"), 5, "lblTotalProdutos");
    lblTotalNota = leitura(QStringLiteral("Total Nota:"), 6, "lblTotalNota");
    edtFrete = digitado(QStringLiteral("Valor Frete:"), 0, "edtFrete");
    edtSeguro = digitado(QStringLiteral("Valor Seguro:"), 1, "edtSeguro");
    edtDespesas = digitado(QStringLiteral("Desp. Aces.:"), 2, "edtDespesas");
    edtDescPercent = digitado(QStringLiteral("Desc. %:"), 3, "edtDescPercent");
    edtDescValor = digitado(QStringLiteral("Desc. R$:"), 4, "edtDescValor");
    v->addWidget(totais);

    // Focus goes to the code box even when the insertion did not succeed. Entering that box clears
    // it, so the previous item's code is gone before the next is typed or scanned.
    connect(btnIncluirItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->IncluirItem(); });
        edtCodBarras->setFocus();
    });
    // Removing or storing an item can change the purchase's sums, so both commands redraw the
    // totals.
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->ExcluirItem(); });
        mostrarTotais();
    });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->PostarItem(); });
        mostrarTotais();
    });
    connect(btnCancelarItem, &QPushButton::clicked, this,
            [this] { protegido([&] { m_dados->CancelarItem(); }); });
    return w;
}

// Copies the purchase's sums to the labels and the typed values back to their boxes. It runs after
// each stored box and from AtualizarBotoes, and does nothing as long as lblTotalNota does not
// exist.
void Tfrmcompra::mostrarTotais() {
    if (!lblTotalNota)
        return;
    TDBQuery& c = m_dados->ZTCompras();
    // A first purchase still being inserted may leave the query empty, so editing also counts as
    // having a row to read.
    const bool ok = c.Active() && (!c.IsEmpty() || m_dados->Editando());
    const auto valor = [&](const char* n) {
        const TField* f = ok ? c.FindField(QString::fromLatin1(n)) : nullptr;
        // A null or unknown field gives blank text, not 0,00. Values use Brazilian separators:
        // 1234.5 is shown as 1.234,50.
        return f && !f->IsNull()
                   ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f->AsFloat(), 'f', 2)
                   : QString();
    };
    lblBaseICMS->setText(valor("BASEICMS"));
    lblValorICMS->setText(valor("VALORICMS"));
    lblBaseST->setText(valor("BASEICMS_SUBST"));
    lblValorST->setText(valor("VALORICMS_SUBST"));
    lblTotalIPI->setText(valor("IPI"));
    lblTotalProdutos->setText(valor("SUBTOTAL"));
    lblTotalNota->setText(valor("TOTAL"));
    // The box with the focus is skipped so that a refresh does not overwrite what is being typed.
    // For the others, setText also resets the modified flag, so a refreshed value is not taken for
    // typed input when the box is next left.
    for (auto [e, n] : {std::pair{edtFrete, "VALORFRETE"}, std::pair{edtSeguro, "VALORSEGURO"},
                        std::pair{edtDespesas, "DESPESASACES"}, std::pair{edtDescPercent, "DESCONTO"},
                        std::pair{edtDescValor, "DESCVALOR"}})
        if (!e->hasFocus())
            e->setText(valor(n));
}

// Runs from sairDaLinha when a changed code box loses focus. Punctuation and letters are dropped
// first, and a text without digits does nothing.
void Tfrmcompra::LerCB() {
    if (!m_dados->Editando())
        return;
    const QString d = talvex::text::onlyDigits(edtCodBarras->text());
    if (d.isEmpty())
        return;
    // Starts as false so that a call that ends without an answer is handled like a product that
    // was not found.
    bool ok = false;
    protegido([&] { ok = m_dados->AdicionaProduto(d, QStringLiteral("codigo")); });
    if (!ok) {
        edtCodBarras->clear();
        edtDescricao->clear();
        grdItens->setFocus();
        return;
    }
    // AdicionaProduto has filled the item row, and its price and rates are copied to the boxes for
    // the operator to check. Because setText leaves them unmodified, passing through without
    // typing does not write them again.
    edtValorUnitario->setText(
        m_dados->ZTItemCompra().FieldByName(QStringLiteral("ITEMCOM_PRECO")).AsString());
    edtIPI->setText(m_dados->ZTItemCompra().FieldByName(QStringLiteral("PERCENTIPI")).AsString());
    edtST->setText(
        m_dados->ZTItemCompra().FieldByName(QStringLiteral("PERCENT_ICMS_ST_CONVERSAO")).AsString());
    edtQtde->setFocus();
}

void Tfrmcompra::ConsultarItem() {
    if (AbrirSeletorProdutos)
        AbrirSeletorProdutos(this);
}

// The product picker's answer takes one of two routes. With an item open for insertion or editing,
// the product goes straight into it; with no open item, or during an import choice, the code is
// just kept in codProd for whoever opened the picker.
void Tfrmcompra::ReceberProduto(int produto, const QString& textoPesquisa) {
    TDBQuery& i = m_dados->ZTItemCompra();
    // Editando() speaks for the purchase as a whole; the item query's own state tells whether
    // there is an item row that can take the product.
    const bool item =
        m_dados->Editando() && (i.State() == TDataSetState::dsInsert || i.State() == TDataSetState::dsEdit);
    if (!item || m_escolhaImportacao) {
        codProd = QString::number(produto);
        return;
    }
    // Kept so that Enter or Down in the description box can bring back the same product list, as
    // eventFilter does.
    m_dados->descricao_filtro = textoPesquisa;
    // codigoID marks the value as the product's own CODPROD, in contrast to codigo, which LerCB
    // uses for what was typed or scanned.
    protegido([&] { m_dados->AdicionaProduto(QString::number(produto), QStringLiteral("codigoID")); });
    edtQtde->setFocus();
}

// Lets the operator match a supplier's product to a registered one, and returns its code, or 0
// when there is no picker or nothing was chosen. The result is read as soon as
// AbrirSeletorProdutos returns, so that hook has to block until the choice is made and
// ReceberProduto has been called.
int Tfrmcompra::EscolherProdutoImportado(const QString& cProdForn, const QString& xProdForn) {
    if (!AbrirSeletorProdutos)
        return 0;
    // Emptied first so that closing the picker without a choice gives 0 and not the code of an
    // earlier one.
    codProd.clear();
    ProdutoFornecedorXML = cProdForn + QStringLiteral(" - ") + xProdForn;
    // Makes ReceberProduto keep the code even if an item happens to be open, which would otherwise
    // receive the imported product.
    m_escolhaImportacao = true;
    // The destructor undoes the import state on each way out, an exception from the picker
    // included. If the flag stayed set, later choices from the picker would no longer reach the
    // open item.
    struct Fim {
        Tfrmcompra& t;
        ~Fim() {
            t.m_escolhaImportacao = false;
            t.ProdutoFornecedorXML.clear();
        }
    } fim{*this};
    AbrirSeletorProdutos(this);
    const int escolhido = codProd.toInt();
    codProd.clear();
    return escolhido > 0 ? escolhido : 0;
}

// The callback is installed on first use, and one that is already set is respected. It shows each
// instalment in the dialog, and its false answer is how the operator stops the generation.
void Tfrmcompra::CalcularParcelasClick() {
    if (!m_dados->OnMostrarParcela)
        m_dados->OnMostrarParcela = [this](TDataSource& parcela) {
            return TfrmAltVctoCompra::Mostrar(parcela, this);
        };
    protegido([&] { m_dados->CalcularParcelas(); });
    AtualizarBotoes();
}

// Switches the page between the item grid and the product list as the description is typed; the
// two share the same place, so exactly one is shown. Outside editing, on another page or with
// empty text, the search gets an empty string and the items come back.
void Tfrmcompra::DescricaoChange(const QString& texto) {
    const bool listar = m_dados->Editando() && PageControl->currentWidget() == tsProdutos && !texto.isEmpty();
    protegido([&] { m_dados->PesquisarDescricao(listar ? texto.toUpper() : QString()); });
    grdProdutos->setVisible(listar);
    grdItens->setVisible(!listar);
}

// Takes the current row of the product list, by double click or Enter, as the item's product. The
// code is read before anything else, since AdicionaProduto may change the query it comes from.
void Tfrmcompra::ProdutoDaLista() {
    TDBQuery& p = m_dados->ZQProdutos();
    if (!p.Active() || p.IsEmpty())
        return;
    const int cod = p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    grdProdutos->hide();
    grdItens->show();
    bool ok = false;
    protegido([&] { ok = m_dados->AdicionaProduto(QString::number(cod), QStringLiteral("codigoID")); });
    if (ok) {
        edtValorUnitario->setText(
            m_dados->ZTItemCompra().FieldByName(QStringLiteral("ITEMCOM_PRECO")).AsString());
        edtQtde->setFocus();
    }
}

// Stores the text of one entry box after the focus has left it, choosing the setter by the box.
// eventFilter calls it for boxes the operator changed, so a box without a branch here would just
// be ignored. The totals are redrawn afterwards because quantity, price, rates, freight and
// discounts can all feed them.
void Tfrmcompra::sairDaLinha(QLineEdit* caixa) {
    if (!m_dados->Editando())
        return;
    protegido([&] {
        if (caixa == edtCodBarras) {
            LerCB();
        } else if (caixa == edtQtde) {
            m_dados->DefinirQuantidade(caixa->text());
        } else if (caixa == edtValorUnitario) {
            // An accepted price moves on to the IPI box; a refused one brings the operator back to
            // the price.
            if (m_dados->DefinirPreco(caixa->text()))
                edtIPI->setFocus();
            else
                caixa->setFocus();
        } else if (caixa == edtIPI) {
            m_dados->DefinirIPI(caixa->text());
        } else if (caixa == edtST) {
            m_dados->DefinirST(caixa->text());
        } else if (caixa == edtFrete) {
            m_dados->DefinirValorCabecalho(QStringLiteral("VALORFRETE"), caixa->text());
        } else if (caixa == edtSeguro) {
            m_dados->DefinirValorCabecalho(QStringLiteral("VALORSEGURO"), caixa->text());
        } else if (caixa == edtDespesas) {
            m_dados->DefinirValorCabecalho(QStringLiteral("DESPESASACES"), caixa->text());
        } else if (caixa == edtDescPercent) {
            m_dados->DefinirDescontoPercentual(caixa->text());
        } else if (caixa == edtDescValor) {
            m_dados->DefinirDescontoValor(caixa->text());
        }
    });
    mostrarTotais();
}

// Creates the whole screen once, from top to bottom: quick search, header, pages, command row,
// then the connections. The connections come last because they use controls created in the page
// builders.
void Tfrmcompra::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    auto* rapida = new QGroupBox(QStringLiteral("Consulta Rápida"), this);
    auto* lr = new QHBoxLayout(rapida);
    lr->setContentsMargins(6, 2, 6, 2);
    const auto caixa = [&](const QString& rotulo, const char* nome) {
        auto* e = new QLineEdit(rapida);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(140);
        // Lets eventFilter clear the box on entry and search on leaving it.
        e->installEventFilter(this);
        lr->addWidget(new QLabel(rotulo, rapida));
        lr->addWidget(e);
        return e;
    };
    edtEntrada = caixa(QStringLiteral("Entrada:"), "edtEntrada");
    edtNFe = caixa(QStringLiteral("N° NFe:"), "edtPesqNFe");
    edtNFeForn = caixa(QStringLiteral("N° NFe Forn.:"), "edtPesqNFeForn");
    edtDocumento = caixa(QStringLiteral("N° Documento:"), "edtPesqDocumento");
    lr->addStretch();
    for (auto** b : {&btnPrimeiro, &btnAnterior, &btnProximo, &btnUltimo}) {
        *b = new QToolButton(rapida);
        lr->addWidget(*b);
    }
    talvex::ui::PorIcone(btnPrimeiro, talvex::ui::Icone::Primeiro);
    talvex::ui::PorIcone(btnAnterior, talvex::ui::Icone::Anterior);
    talvex::ui::PorIcone(btnProximo, talvex::ui::Icone::Proximo);
    talvex::ui::PorIcone(btnUltimo, talvex::ui::Icone::Ultimo);
    raiz->addWidget(rapida);
    raiz->addWidget(montarCabecalho());

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlCompra"));
    tsProdutos = new QWidget;
    LayoutProdutos = new QVBoxLayout(tsProdutos);
    LayoutProdutos->setContentsMargins(2, 2, 2, 2);
    grdItens = new TDBGrid(tsProdutos);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setMinimumHeight(90);
    // When the option is on, the code column shows REF_CODFORN in place of CODPROD; the same
    // choice is passed on to the item grid so both agree.
    const bool refForn = m_dados->Opcoes().Ligada(QStringLiteral("OPCAO_CODIGO_REFERENCIA_FORNECEDOR"));
    montarGradeItens(refForn);
    LayoutProdutos->addWidget(grdItens, 1);
    grdProdutos = new TDBGrid(tsProdutos);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->SetDataSource(&m_dados->FonteProdutos());
    grdProdutos->SetReadOnly(true);
    grdProdutos->setMinimumHeight(90);
    grdProdutos->Model()->SetColumns(
        {{refForn ? QStringLiteral("REF_CODFORN") : QStringLiteral("CODPROD"), QStringLiteral("Código"), 8},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 40},
         {QStringLiteral("VALOR"), QStringLiteral("Valor Custo"), 10},
         {QStringLiteral("VALOR_CUSTO_MEDIO"), QStringLiteral("Vlr Custo Médio"), 10},
         {QStringLiteral("ALIQIPI"), QStringLiteral("IPI %"), 6},
         {QStringLiteral("ICMS_ST_CONVERSAO"), QStringLiteral("ST %"), 6},
         {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 8},
         {QStringLiteral("ST"), QStringLiteral("CSOSN"), 5},
         {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP"), 6},
         {QStringLiteral("NCM"), QStringLiteral("NCM"), 10}});
    // Tints the rows with an odd index, that is the second, fourth and so on, and leaves the text
    // colour alone.
    grdProdutos->Model()->OnRowColors = [](int row, QColor& fundo, QColor&) {
        if (row % 2 == 1)
            fundo = QColor(0xEE, 0xF2, 0xF8);
    };
    grdProdutos->installEventFilter(this);
    // Hidden until DescricaoChange has a search to show.
    grdProdutos->hide();
    LayoutProdutos->addWidget(grdProdutos, 1);
    connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &Tfrmcompra::ProdutoDaLista);
    // Built after the grids but inserted at position 0, so the entry line and totals stand above
    // them.
    LayoutProdutos->insertWidget(0, montarItens());
    tsFinanceiro = montarFinanceiro();
    tsNFeTransporte = montarNFeTransporte();
    PageControl->addTab(tsProdutos, QStringLiteral("Produtos"));
    PageControl->addTab(tsFinanceiro, QStringLiteral("Financeiro"));
    PageControl->addTab(tsNFeTransporte, QStringLiteral("NFe/Transporte"));
    raiz->addWidget(PageControl, 1);

    // The command row stays at the foot, visible on a 1366x768 screen.
    auto* cmd = new QHBoxLayout;
    btnIncluir = botao(this, QStringLiteral("&Incluir"), "btnIncluir", QStringLiteral("Incluir cadastro"));
    btnSalvar = botao(this, QStringLiteral("&Salvar"), "btnSalvar", QStringLiteral("Salvar cadastro"));
    btnExcluir = botao(this, QStringLiteral("&Excluir"), "btnExcluir", QStringLiteral("Excluir cadastro"));
    btnAlterar = botao(this, QStringLiteral("&Alterar"), "btnAlterar", QStringLiteral("Alterar cadastro"));
    btnImportarPedido = botao(this, QStringLiteral("I&mportar Pedido..."), "btnImportarPedido");
    btnNFe = botao(this, QStringLiteral("&Nota Fiscal Eletrônica"), "btnNFe");
    btnImportarXML = botao(this, QStringLiteral("Importar XML - NFe..."), "btnImportarXML");
    btnDadosAdicionais = botao(this, QStringLiteral("&Dados Adicionais..."), "btnDadosAdicionais");
    btnEtiquetas = botao(this, QStringLiteral("E&tiquetas"), "btnEtiquetas");
    btnConsultaProdutos = botao(this, QStringLiteral("Consulta &Produtos..."), "btnConsultaProdutos");
    for (QPushButton* b : {btnIncluir, btnSalvar, btnExcluir, btnAlterar, btnImportarPedido, btnNFe,
                           btnImportarXML, btnDadosAdicionais, btnEtiquetas, btnConsultaProdutos})
        cmd->addWidget(b);
    cmd->addStretch();
    raiz->addLayout(cmd);

    connect(btnIncluir, &QPushButton::clicked, this, &Tfrmcompra::IncluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tfrmcompra::SalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrmcompra::ExcluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &Tfrmcompra::AlterarClick);
    connect(btnDadosAdicionais, &QPushButton::clicked, this, &Tfrmcompra::DadosAdicionaisClick);
    // The button keeps a pointer to the hook, not a copy, so a hook assigned after the screen was
    // built still works; it is looked up at the moment of the click. The states are refreshed
    // afterwards because a hook may load another purchase or change the current one.
    const auto gancho = [this](QPushButton* b, const std::function<void(Tfrmcompra&)>* f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            if (*f)
                protegido([&] { (*f)(*this); });
            AtualizarBotoes();
        });
    };
    gancho(btnImportarPedido, &OnImportarPedido);
    gancho(btnNFe, &OnNotaFiscal);
    gancho(btnImportarXML, &OnImportarXML);
    connect(btnCalcularParcelas, &QPushButton::clicked, this, &Tfrmcompra::CalcularParcelasClick);
    connect(btnEtiquetas, &QPushButton::clicked, this, &Tfrmcompra::EtiquetasClick);
    // "Consulta &Produtos...": a new item from the picker, unless an order import has just written items.
    connect(btnConsultaProdutos, &QPushButton::clicked, this, [this] {
        if (!m_dados->Editando() || m_dados->auxtransp != 0)
            return;
        // Raised for as long as the insertion and the picker run, then put back to 0. The picker
        // opens only if the item could be inserted, as its answer needs an open item row.
        m_dados->aux_cons_prod = 1;
        if (protegido([&] { m_dados->IncluirItem(); }))
            ConsultarItem();
        m_dados->aux_cons_prod = 0;
    });
    connect(btnPrimeiro, &QToolButton::clicked, this, [this] { navegar(-2); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [this] { navegar(1); });
    connect(btnUltimo, &QToolButton::clicked, this, [this] { navegar(2); });
    // Enter searches at once. pesquisar resets the modified flag, so leaving the box later does
    // not repeat the search.
    for (QLineEdit* e : {edtEntrada, edtNFe, edtNFeForn, edtDocumento})
        connect(e, &QLineEdit::returnPressed, this, [this, e] { PesquisaExit(e); });
    mostrarFornecedor();
}

// One place decides what can be used. Starting, changing, deleting and browsing need a purchase
// that is not being edited, while saving and the item and instalment commands need one that is.
// Run it after anything that may change either condition.
void Tfrmcompra::AtualizarBotoes() {
    const bool edicao = m_dados->Editando();
    const bool vazio = !m_dados->ZTCompras().Active() || m_dados->ZTCompras().IsEmpty();
    btnIncluir->setEnabled(!edicao);
    btnSalvar->setEnabled(edicao);
    btnAlterar->setEnabled(!edicao && !vazio);
    btnExcluir->setEnabled(!edicao && !vazio);
    btnCalcularParcelas->setEnabled(edicao);
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnSalvarItem, btnCancelarItem, btnExcluirParcela})
        b->setEnabled(edicao);
    // Commands backed by a hook also need the hook to be set. This is evaluated here, so a hook
    // assigned later enables its button the next time this method runs.
    btnImportarPedido->setEnabled(edicao && bool(OnImportarPedido));
    btnNFe->setEnabled(!edicao && !vazio && bool(OnNotaFiscal));
    btnImportarXML->setEnabled(!edicao && bool(OnImportarXML));
    btnEtiquetas->setEnabled(true);
    btnConsultaProdutos->setEnabled(edicao && bool(AbrirSeletorProdutos));
    for (QToolButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!edicao);
    for (QLineEdit* e : {edtEntrada, edtNFe, edtNFeForn, edtDocumento})
        e->setEnabled(!edicao);
    mostrarFornecedor();
    mostrarTotais();
}

// Fills the supplier's labels from the supplier query, which Locate moves to the purchase's
// supplier. With no purchase, no supplier code or no match the labels go blank, so the previous
// supplier's data does not stay on screen.
void Tfrmcompra::mostrarFornecedor() {
    TDBQuery& f = m_dados->ZQFornecedores();
    TDBQuery& c = m_dados->ZTCompras();
    const int cod = c.Active() && !c.IsEmpty() ? c.FieldByName(QStringLiteral("CODFORN")).AsInteger() : 0;
    const bool achou = cod > 0 && f.Active() && f.Locate(QStringLiteral("CODFORN"), cod);
    const auto texto = [&](const char* n) {
        const TField* campo = achou ? f.FindField(QString::fromLatin1(n)) : nullptr;
        return campo ? campo->AsString().trimmed() : QString();
    };
    lblCPF->setText(texto("CPF"));
    lblFone->setText(texto("TEL"));
    lblCidade->setText(texto("CIDADE"));
}

void Tfrmcompra::VinculaCodCompra(int codCompra, bool clickDBNavigator, const QString& dataInicio) {
    protegido([&] { m_dados->VinculaCodCompra(codCompra, clickDBNavigator, dataInicio); });
    AtualizarBotoes();
}

// A disabled button sends no click, so the test on isEnabled guards the direct calls to this
// method; the other command handlers do the same.
void Tfrmcompra::IncluirClick() {
    if (!btnIncluir->isEnabled())
        return;
    // The quick search texts belong to the purchase shown before, not to the new one.
    for (QLineEdit* e : {edtEntrada, edtNFe, edtNFeForn, edtDocumento})
        e->clear();
    protegido([&] { m_dados->Incluir(); });
    AtualizarBotoes();
    // The insertion may not have started; the supplier code gets the focus just when it did.
    if (m_dados->Editando())
        edtCodForn->setFocus();
}

void Tfrmcompra::AlterarClick() {
    if (!btnAlterar->isEnabled())
        return;
    protegido([&] { m_dados->Alterar(); });
    AtualizarBotoes();
}

void Tfrmcompra::ExcluirClick() {
    if (!btnExcluir->isEnabled())
        return;
    protegido([&] { m_dados->Excluir(); });
    AtualizarBotoes();
}

// Ends in one of three ways: saved, refused by Salvar with false, or failed with an exception that
// is shown as a message. In the last two the purchase can still be in editing, and the operator is
// taken to a box to correct.
void Tfrmcompra::SalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    bool salvo = false;
    try {
        salvo = m_dados->Salvar();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro ao salvar: ") + QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    if (!salvo && m_dados->Editando()) {
        // Without a supplier code the supplier list gets the focus; with one, the buyer is taken
        // to be what needs attention.
        const int cod = m_dados->ZTCompras().FieldByName(QStringLiteral("CODFORN")).AsInteger();
        (cod <= 0 ? static_cast<QWidget*>(cbxFornecedor) : static_cast<QWidget*>(cbxComprador))->setFocus();
    }
    AtualizarBotoes();
}

void Tfrmcompra::CancelarClick() {
    protegido([&] { m_dados->Cancelar(); });
    AtualizarBotoes();
}

void Tfrmcompra::PesquisaExit(QLineEdit* caixa) {
    pesquisar(caixa);
    caixa->setFocus();
}

// Shared by Enter and by leaving a search box. The flag is reset before the search, so a focus
// change caused by the search itself, such as a message box, does not start a second one.
void Tfrmcompra::pesquisar(QLineEdit* caixa) {
    caixa->setModified(false);
    if (m_dados->Editando())
        return;
    // Entrada is the default and covers edtEntrada, the one search box with no test below.
    CampoPesquisaCompra campoPesquisa = CampoPesquisaCompra::Entrada;
    if (caixa == edtNFe)
        campoPesquisa = CampoPesquisaCompra::NFe;
    else if (caixa == edtNFeForn)
        campoPesquisa = CampoPesquisaCompra::NFeFornecedor;
    else if (caixa == edtDocumento)
        campoPesquisa = CampoPesquisaCompra::Documento;
    protegido([&] { m_dados->Pesquisar(campoPesquisa, caixa->text()); });
    AtualizarBotoes();
}

// Applies the supplier checks on leaving the supplier and shows the supplier's data. When
// SairFornecedor answers false the focus returns to the list, so the operator cannot move on.
void Tfrmcompra::FornecedorExit() {
    if (!m_dados->Editando())
        return;
    // Starts as true so that a call that ends without an answer does not hold the operator in the
    // box.
    bool livre = true;
    protegido([&] { livre = m_dados->SairFornecedor(); });
    mostrarFornecedor();
    if (!livre)
        cbxFornecedor->setFocus();
}

void Tfrmcompra::CodFornecedorExit() {
    if (!m_dados->Editando())
        return;
    // An empty code opens the picker when there is one. The checks are skipped here because
    // ReceberFornecedor runs them once a supplier has been chosen; with a code typed, or with no
    // picker, they run at once.
    if (edtCodForn->text().trimmed().isEmpty() && AbrirSeletorFornecedor) {
        m_seletorTransportador = false;
        AbrirSeletorFornecedor(this);
        return;
    }
    FornecedorExit();
}

void Tfrmcompra::CodTranspExit() {
    if (m_dados->Editando() && edtCodTransp->text().trimmed().isEmpty() && AbrirSeletorFornecedor) {
        // Suppliers and carriers share one picker, and this flag tells ReceberFornecedor which of
        // the two the answer is for.
        m_seletorTransportador = true;
        AbrirSeletorFornecedor(this);
    }
}

void Tfrmcompra::ReceberFornecedor(int codForn) {
    // The flag is copied and reset first, so the next answer counts as a supplier unless
    // CodTranspExit sets it again. A carrier does not go through the supplier checks.
    const bool transportador = m_seletorTransportador;
    m_seletorTransportador = false;
    protegido([&] { m_dados->DefinirFornecedor(codForn, transportador); });
    if (!transportador)
        FornecedorExit();
}

void Tfrmcompra::DadosAdicionaisClick() {
    if (!AbrirDadosAdicionais)
        return;
    TDBQuery& c = m_dados->ZTCompras();
    // A purchase still being inserted counts too, even while the query has no stored row.
    if (c.Active() && (!c.IsEmpty() || m_dados->Editando()))
        AbrirDadosAdicionais(this, c);
}

// Generates the label batch first, then prints it if a printing module is registered. If the
// generation fails, the method stops before the blanks box is cleared, so its text is still there
// for another try.
void Tfrmcompra::EtiquetasClick() {
    int layout = 1;
    if (!protegido([&] { layout = m_dados->GerarEtiquetas(edtSaltos->text()); }))
        return;
    // The blanks come once.
    edtSaltos->clear();
    const auto& impressos = talvex::registers::ImpressosProduto();
    if (!impressos)
        return;
    // Opened on the same connection as the purchase data, so it reads the batch GerarEtiquetas has
    // just produced within the same transaction.
    TDBQuery lote(&m_dados->Conexao());
    protegido([&] {
        talvex::registers::AbrirLoteEtiquetas(lote);
        impressos->EtiquetasFolha(layout, lote);
    });
    // While a purchase is being edited, a rollback on this shared connection would also discard
    // its pending changes, so it is done just outside editing.
    if (!m_dados->Editando())
        m_dados->Conexao().Rollback();
}

// Steps are -2 first, -1 previous, 1 next, and 2 or another value last. Moving is refused during
// editing, since it would leave the row being worked on.
void Tfrmcompra::navegar(int passo) {
    TDBQuery& c = m_dados->ZTCompras();
    if (m_dados->Editando() || !c.Active() || c.IsEmpty())
        return;
    if (passo == -2)
        c.First();
    else if (passo == -1)
        c.Prior();
    else if (passo == 1)
        c.Next();
    else
        c.Last();
    const QString inicio = DataInicialConsulta ? DataInicialConsulta() : QString();
    // The code is read after the move, so the purchase loaded is the one the cursor now stands on.
    // The flag true tells VinculaCodCompra that the call comes from browsing.
    VinculaCodCompra(m_dados->CodCompra(), true, inicio.trimmed().isEmpty() ? kSemData : inicio);
}

// Receives the keys and focus changes of the controls that installed this object as their filter.
// Keys handled here return true and go no further; focus events are passed on to the base class,
// so the controls still do their own focus work.
bool Tfrmcompra::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (o == edtDescricao && (enter || tecla == Qt::Key_Down) && m_dados->Editando()) {
            // If the list is hidden but a search text was kept, the search is run again before the
            // focus moves into the list. When there is still no list, the key goes on to the box
            // as usual.
            if (!grdProdutos->isVisible() && !m_dados->descricao_filtro.isEmpty())
                DescricaoChange(m_dados->descricao_filtro);
            if (grdProdutos->isVisible()) {
                grdProdutos->setFocus();
                return true;
            }
        } else if (o == grdProdutos && enter) {
            ProdutoDaLista();
            return true;
        } else if (o == grdItens && teclaGradeItens(static_cast<QKeyEvent*>(e))) {
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        // Each visit to a search box starts empty. clear also resets the modified flag, so
        // entering and leaving without typing searches nothing.
        if (auto* caixa = qobject_cast<QLineEdit*>(o);
            caixa && (caixa == edtEntrada || caixa == edtNFe || caixa == edtNFeForn || caixa == edtDocumento))
            caixa->clear();
        if (o == cbxFornecedor)
            protegido([&] { m_dados->EntrarFornecedor(); });
        // Code and quantity are emptied for the next scan or typing. Because clear leaves them
        // unmodified, tabbing through an empty quantity box does not overwrite the item's
        // quantity.
        if (o == edtCodBarras || o == edtQtde)
            static_cast<QLineEdit*>(o)->clear();
    } else if (e->type() == QEvent::FocusOut) {
        if (auto* caixa = qobject_cast<QLineEdit*>(o);
            caixa &&
            (caixa == edtEntrada || caixa == edtNFe || caixa == edtNFeForn || caixa == edtDocumento)) {
            // Text already searched with Enter is no longer marked as modified and is not searched
            // again.
            if (caixa->isModified())
                pesquisar(caixa);
        } else if (o == cbxFornecedor) {
            FornecedorExit();
        } else if (o == edtCodForn) {
            // The supplier and carrier codes are caught before the general branch for line edits
            // below, which serves the unbound entry boxes.
            CodFornecedorExit();
        } else if (o == edtCodTransp) {
            CodTranspExit();
        } else if (o == grdItens && m_dados->Editando() &&
                   static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
                   static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            // Leaving the grid for another box stores the item being worked on (a dialog over it does not).
            protegido([&] { m_dados->PostarItem(); });
            mostrarTotais();
        } else if (auto* linha = qobject_cast<QLineEdit*>(o);
                   linha && linha != edtDescricao && linha->isModified()) {
            // Reset before storing, because sairDaLinha can move the focus and bring this branch
            // up again for the same box, which would store the text twice. The description box is
            // excluded above, as it searches while being typed and has nothing to store.
            linha->setModified(false);
            sairDaLinha(linha);
        }
    }
    return QWidget::eventFilter(o, e);
}
