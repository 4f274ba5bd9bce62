/*
 * Builds the sale screen and turns its buttons, keys and focus changes into calls on VendaDados,
 * which holds the datasets. Most commands run through protegido, which shows errors, ends an edit
 * whose session was lost and refreshes the buttons; mostrarCabecalho then redraws the labels from
 * the current sale. Data entry is driven by focus: eventFilter applies a box when it is left, and
 * the exit handlers choose the next one. Pickers hand their choice back through ReceberClientes
 * and ReceberProduto. Editando separates the two modes, browsing and changing a sale, and decides
 * which commands are open.
 */
#include "sales/frm_venda.h"
#include "sales/frm_saidas_importa_orcamento.h"

#include "data/tdm.h"
#include "platform/base/currency.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_selecao.h"
#include "sales/frm_venda_grade.h"
#include "sales/frm_venda_impostos.h"
#include "sales/frm_venda_parcelas.h"
#include "sales/venda_cfe.h"
#include "sales/venda_nfe_pagina.h"
#include "sales/venda_numeros.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::sales::CampoPesquisa;
using talvex::sales::DecisaoCliente;
using talvex::sales::SessaoVenda;
using talvex::sales::VendaDados;

namespace {
const QString kSemData = QStringLiteral("01/01/0001");

// The customer's name in the header: it takes the room its columns have and ends in "…" there (the whole
// name in its tip), so a long name neither widens the screen nor runs over "CNPJ/CPF:".
class RotuloClienteVenda : public QLabel {
public:
    explicit RotuloClienteVenda(QWidget* pai) : QLabel(pai) {
        // The Ignored policy lets the layout choose the width without regard to the text;
        // otherwise a long name would claim room for itself.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void Definir(const QString& nome) {
        m_nome = nome;
        setToolTip(nome);
        elidir();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        elidir();
    }

private:
    void elidir() {
        const int largura = contentsRect().width();
        QLabel::setText(fontMetrics().elidedText(m_nome, Qt::ElideRight, largura));
    }
    // The whole name, kept apart from the label's text, which may already be cut: eliding from it
    // again brings the letters back when the column widens.
    QString m_nome;
};
} // namespace

// m_dados comes first because montar attaches the grids and boxes to its sources. Its hooks are
// set before the widgets exist, which works because they look the widgets up when called. The
// issuers are added after montar has created their list, and the states and labels are set last.
Tfrmvenda::Tfrmvenda(const talvex::sales::FonteVenda& fonte, const SessaoVenda& sessao,
                     talvex::sales::MesaVendas* mesa, QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<VendaDados>(fonte, sessao)) {
    m_mesa = mesa;
    setWindowTitle(QStringLiteral("Movimento de Saídas"));
    setObjectName(QStringLiteral("frmvenda"));
    m_dados->OnFoco = [this](const QString& caixa) { focar(caixa); };
    // With no LiberarAdmin hook set, the answer is no.
    m_dados->OnLiberarAdmin = [] { return LiberarAdmin && LiberarAdmin(); };
    m_dados->OnEscolherProduto = [this](int& comp) {
        // The picker hands its product back through ReceberProduto while it is open.
        m_produtoEscolhido = {};
        // While this flag is set, ReceberProduto only stores the product instead of adding it to
        // the sale. The choice was emptied just before, so closing the picker without choosing
        // hands back the empty one and not the product of an earlier call.
        m_aguardandoProduto = true;
        if (AbrirSeletorProdutos) {
            AbrirSeletorProdutos(this);
        } else {
            Tfrmconsitemprod seletor(talvex::registers::SessaoDaConexao(*m_dados->Fonte().ZConnectionDB),
                                     this, &m_dados->FonteItens(), m_dados->Sessao().Grupo,
                                     m_dados->Fonte().ZQEmpresa);
            seletor.exec();
        }
        m_aguardandoProduto = false;
        comp = m_produtoEscolhido.CodProdComp;
        return m_produtoEscolhido.CodProd;
    };
    montar();
    montarPaginasNFe();
    for (const QString& cnpj : m_dados->Emitentes())
        cbxEmitente->addItem(cnpj);
    AtualizarBotoes();
    Grade->AplicarConfiguracao();
    mostrarCabecalho();
}

Tfrmvenda::~Tfrmvenda() {
    // It hooks the sale's data sets, which go before the child widgets do.
    delete Grade;
}

// Only the first customer of the list is used. CODCLI can be written only while the sale is being
// edited, so outside an edit the choice is refused with false.
bool Tfrmvenda::ReceberClientes(const QString&, const QList<talvex::registers::ClienteEscolhido>& clientes) {
    if (!m_dados->Editando() || clientes.isEmpty())
        return false;
    m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(clientes.first().CodCli);
    mostrarCabecalho();
    return true;
}

// A product takes one of two routes. While OnEscolherProduto waits for it, it is just stored;
// otherwise the open item is posted and the product is added at once as another item. A code of
// zero or less is refused.
bool Tfrmvenda::ReceberProduto(const QString&, const talvex::registers::ProdutoEscolhido& produto) {
    if (!m_dados->Editando() || produto.CodProd <= 0)
        return false;
    // Kept for later use: TextoPesquisaProduto returns it, and Enter or Down in the description
    // box can open the product list again with it.
    m_dados->descricao_filtro = produto.TextoPesquisa;
    if (m_aguardandoProduto) {
        m_produtoEscolhido = produto;
        return true;
    }
    protegido(QString(), [&] { m_dados->PostarItem(); });
    // "codigoID" says that the text is a CODPROD value, unlike the "codigo" that LerCB passes for
    // what was typed or scanned.
    return AdicionaProduto(QString::number(produto.CodProd), QStringLiteral("codigoID"), produto.CodProdComp);
}

QString Tfrmvenda::TextoPesquisaProduto(const QString&) {
    return m_dados->descricao_filtro;
}

// The calls stack the parts from top to bottom, and ligarComandos has to stay last because it
// connects widgets that the earlier steps create.
void Tfrmvenda::montar() {
    auto* raiz = new QVBoxLayout(this);
    // Tight margins and spacing: the whole screen, with its items and totals, fits a 1366x768 display.
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);
    montarComandos(raiz);
    montarCabecalho(raiz);
    montarConsulta(raiz);
    montarPaginas(raiz);
    montarTotais(raiz);
    ligarComandos();
}

void Tfrmvenda::montarComandos(QVBoxLayout* raiz) {
    // Two rows of commands, so that the screen fits a laptop's display: the record's own (with the imports
    // that fill its items, and the navigator), then the documents and receipts of a saved sale.
    auto* botoes = new QHBoxLayout;
    auto* documentos = new QHBoxLayout;
    // The row that the next button joins. The lambda captures it by reference, so reassigning it
    // between calls sends the following buttons to the other row.
    QHBoxLayout* linha = botoes;
    const auto botao = [&](const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setFocusPolicy(Qt::TabFocus);
        linha->addWidget(b);
        return b;
    };
    btnIncluir = botao(QStringLiteral("&Incluir F1"));
    btnAlterar = botao(QStringLiteral("&Alterar F10"));
    btnExcluir = botao(QStringLiteral("&Excluir F4"));
    btnSalvar = botao(QStringLiteral("&Salvar F2"));
    btnCancelar = botao(QStringLiteral("Cancelar"));
    btnParcelas = botao(QStringLiteral("Parcelas"));
    btnProdutos = botao(QStringLiteral("&Produtos - F5"));
    linha = documentos;
    btnNFe = botao(QStringLiteral("&Nota Fiscal Eletrônica"));
    btnComprovante = botao(QStringLiteral("Comprovan&te Jato/Laser"));
    btnComprovanteNaoFiscal = botao(QStringLiteral("Comprovante &Não Fiscal F7"));
    linha = botoes;
    btnImportarProposta = botao(QStringLiteral("I&mportar Proposta..."));
    btnImportarServico = botao(QStringLiteral("I&mportar Ser&viço..."));
    linha = documentos;
    // Shown where the program gives the service-order import.
    btnImportarServico->setVisible(bool(ImportarServicos));
    btnImprimirCarne = botao(QStringLiteral("Imp&rimir Carnê..."));
    btnImprimirContrato = botao(QStringLiteral("Im&primir Co&ntrato..."));
    btnImprimirCarne->setVisible(false);
    btnImprimirContrato->setVisible(false);
    botoes->addStretch();
    // The loop runs over the addresses of the members, so each new button is stored in its member;
    // a loop over the pointers themselves would leave the members null.
    for (auto** b : {&btnPrimeiro, &btnAnterior, &btnProximo, &btnUltimo}) {
        *b = new QToolButton(this);
        botoes->addWidget(*b);
    }
    btnPrimeiro->setText(QStringLiteral("|<"));
    btnAnterior->setText(QStringLiteral("<"));
    btnProximo->setText(QStringLiteral(">"));
    btnUltimo->setText(QStringLiteral(">|"));
    raiz->addLayout(botoes);
    raiz->addLayout(documentos);
    auto* opcoes = new QHBoxLayout;
    montarConclusao(documentos, opcoes);
    documentos->addStretch();
    raiz->addLayout(opcoes);
}

void Tfrmvenda::montarCabecalho(QVBoxLayout* raiz) {
    // The header in two rows: who and what of the sale, then the customer and the fiscal codes.
    auto* cabecalho = new QGridLayout;
    cabecalho->setVerticalSpacing(3);
    TDataSource* fonte = &m_dados->FonteVendas();
    lblCodVenda = new QLabel(this);
    cabecalho->addWidget(new QLabel(QStringLiteral("Saída:"), this), 0, 0);
    cabecalho->addWidget(lblCodVenda, 0, 1);
    // The TDBEdit boxes are bound to the sale's dataset through fonte and follow its current
    // record; the plain labels are not bound, and mostrarCabecalho has to fill them.
    edtCodVend = new TDBEdit(this);
    edtCodVend->SetDataSource(fonte);
    edtCodVend->SetDataField(QStringLiteral("CODVEND"));
    cbxVendedor = new QComboBox(this);
    cabecalho->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 0, 2);
    cabecalho->addWidget(edtCodVend, 0, 3);
    cabecalho->addWidget(cbxVendedor, 0, 4);
    edtCodCli = new TDBEdit(this);
    edtCodCli->SetDataSource(fonte);
    edtCodCli->SetDataField(QStringLiteral("CODCLI"));
    lblCliente = new RotuloClienteVenda(this);
    cabecalho->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 0);
    cabecalho->addWidget(edtCodCli, 1, 1);
    cabecalho->addWidget(lblCliente, 1, 2, 1, 3);
    edtCPF = new TDBEdit(this);
    edtCPF->SetDataSource(fonte);
    edtCPF->SetDataField(QStringLiteral("CPF_VENDA"));
    cabecalho->addWidget(new QLabel(QStringLiteral("CNPJ/CPF:"), this), 1, 5);
    cabecalho->addWidget(edtCPF, 1, 6);
    edtNumCFOP = new TDBEdit(this);
    edtNumCFOP->SetDataSource(fonte);
    edtNumCFOP->SetDataField(QStringLiteral("NUMCFOP"));
    cabecalho->addWidget(new QLabel(QStringLiteral("CFOP:"), this), 1, 7);
    cabecalho->addWidget(edtNumCFOP, 1, 8);
    cbxConsiderar = new QComboBox(this);
    // These texts are stored as they stand in VALOR_VISTA_PRAZO and matched again by
    // mostrarCabecalho, so a renamed entry would no longer be found for sales already saved.
    cbxConsiderar->addItems({QStringLiteral("Valor Vista"), QStringLiteral("Valor Prazo")});
    btnAtualizarAcrescimo = new QPushButton(QStringLiteral("Atualizar Acréscimo"), this);
    cabecalho->addWidget(new QLabel(QStringLiteral("Considerar:"), this), 0, 5);
    cabecalho->addWidget(cbxConsiderar, 0, 6);
    cabecalho->addWidget(btnAtualizarAcrescimo, 0, 7, 1, 2);
    cabecalho->setColumnStretch(4, 1);
    raiz->addLayout(cabecalho);
}

void Tfrmvenda::montarConsulta(QVBoxLayout* raiz) {
    auto* consulta = new QGroupBox(QStringLiteral("Consultar"), this);
    auto* lc = new QHBoxLayout(consulta);
    lc->setContentsMargins(6, 2, 6, 4);
    // Each search box gets the event filter, because leaving the box is what starts the search in
    // PesquisaExit.
    const auto caixa = [&](const QString& rotulo) {
        lc->addWidget(new QLabel(rotulo, consulta));
        auto* e = new QLineEdit(consulta);
        lc->addWidget(e);
        e->installEventFilter(this);
        return e;
    };
    edtSaida = caixa(QStringLiteral("Saída:"));
    edtNFe = caixa(QStringLiteral("N° NFe:"));
    edtOS = caixa(QStringLiteral("N° OS:"));
    edtCFe = caixa(QStringLiteral("N° CFe:"));
    edtVale = caixa(QStringLiteral("N° Vale:"));
    lc->addWidget(new QLabel(QStringLiteral("Selecione CNPJ Emitente:"), consulta));
    cbxEmitente = new QComboBox(consulta);
    // The empty first entry lets a search run without a chosen CNPJ.
    cbxEmitente->addItem(QString());
    lc->addWidget(cbxEmitente);
    raiz->addWidget(consulta);
}

void Tfrmvenda::montarPaginas(QVBoxLayout* raiz) {
    PageControl = new QTabWidget(this);
    auto* pagItens = new QWidget(PageControl);
    auto* li = new QVBoxLayout(pagItens);
    li->setContentsMargins(4, 4, 4, 4);
    li->setSpacing(3);
    auto* entrada = new QHBoxLayout;
    const auto item = [&](const QString& rotulo, QWidget* w) {
        entrada->addWidget(new QLabel(rotulo, pagItens));
        entrada->addWidget(w);
        w->installEventFilter(this);
    };
    edtCodBarras = new QLineEdit(pagItens);
    edtDescricao = new QLineEdit(pagItens);
    edtQtde = new QLineEdit(pagItens);
    edtValorUnitario = new QLineEdit(pagItens);
    cbxVasilhame = new QComboBox(pagItens);
    cbxVasilhame->addItems({QString(), QStringLiteral("EMPRESTADO"), QStringLiteral("VAZIO")});
    cbxTipoVenda = new QComboBox(pagItens);
    // The chosen text itself goes into TIPO_VENDA, and the row colouring compares that column with
    // "DEVOLUÇÃO", so the two spellings have to stay equal.
    cbxTipoVenda->addItems({QStringLiteral("REVENDA"), QStringLiteral("CONSUMO"), QStringLiteral("DEVOLUÇÃO"),
                            QStringLiteral("DOAÇÃO"), QStringLiteral("ENTREGA"), QStringLiteral("PORTARIA")});
    item(QStringLiteral("Código / Barras:"), edtCodBarras);
    item(QStringLiteral("Descrição do Produto:"), edtDescricao);
    item(QStringLiteral("Qtde:"), edtQtde);
    item(QStringLiteral("Valor Unitário:"), edtValorUnitario);
    item(QStringLiteral("Vasilhame:"), cbxVasilhame);
    item(QStringLiteral("Tipo de Venda:"), cbxTipoVenda);
    li->addLayout(entrada);
    auto* nav = new QHBoxLayout;
    btnIncluirItem = new QPushButton(QStringLiteral("Incluir Item"), pagItens);
    btnExcluirItem = new QPushButton(QStringLiteral("Excluir Item"), pagItens);
    btnSalvarItem = new QPushButton(QStringLiteral("Salvar Item"), pagItens);
    btnCancelarItem = new QPushButton(QStringLiteral("Cancelar Item"), pagItens);
    for (auto* b : {btnIncluirItem, btnExcluirItem, btnSalvarItem, btnCancelarItem}) {
        b->setToolTip(b->text());
        nav->addWidget(b);
    }
    nav->addStretch();
    li->addLayout(nav);
    grdProdutos = new TDBGrid(pagItens);
    grdProdutos->SetDataSource(&m_dados->FonteProdutos());
    grdProdutos->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Código")},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto")},
                                      {QStringLiteral("VALORF"), QStringLiteral("Valor Venda Vista")},
                                      {QStringLiteral("VALORFV"), QStringLiteral("Valor Venda Prazo")},
                                      {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque")},
                                      {QStringLiteral("ST"), QStringLiteral("CSOSN")},
                                      {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP")},
                                      {QStringLiteral("NCM"), QStringLiteral("NCM")},
                                      {QStringLiteral("VALOR"), QStringLiteral("Valor Custo")}});
    // The product list stays hidden until a description is typed; DescricaoChange shows it, and
    // choosing a product hides it again.
    grdProdutos->setVisible(false);
    grdProdutos->setMaximumHeight(200);
    grdProdutos->installEventFilter(this);
    li->addWidget(grdProdutos);
    grdItens = new TDBGrid(pagItens);
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->installEventFilter(this);
    // The callback opens a page that is created only further down. This works because the lambda
    // reads the Impostos member when it is called, not when it is made.
    Grade = new talvex::sales::GradeItensVenda(*m_dados, *grdItens, pagItens,
                                               [this] { PageControl->setCurrentWidget(Impostos); });
    li->addWidget(Grade->Painel);
    li->addWidget(grdItens);
    PageControl->addTab(pagItens, QStringLiteral("Itens"));
    Impostos = new TfrmVendaImpostos(PageControl);
    Impostos->SetItens(&m_dados->FonteItens(), &m_dados->Conexao());
    // These are callbacks and not values, so the tax page gets the rate and the expenses of
    // whichever sale is current when it asks.
    Impostos->AliquotaInterEstadual = [this] { return m_dados->AliquotaInterEstadual(); };
    Impostos->DespesasAcessorias = [this] {
        return m_dados->ZTVendas().FieldByName(QStringLiteral("DESPESASACES")).AsCurrency();
    };
    Impostos->VendaEmInclusao = [] { return true; };
    PageControl->addTab(Impostos, QStringLiteral("Impostos"));
    Parcelas = new TfrmVendaParcelas(*m_dados, m_dados->FonteVendas(), PageControl);
    PageControl->addTab(Parcelas, QStringLiteral("Parcelas"));
    raiz->addWidget(PageControl, 1);
}

void Tfrmvenda::montarTotais(QVBoxLayout* raiz) {
    TDataSource* fonte = &m_dados->FonteVendas();
    auto* totais = new QHBoxLayout;
    // Binds a numeric box to a column of the sale and watches it, because leaving one of these
    // boxes has to form the totals again in eventFilter.
    const auto numero = [&](const QString& rotulo, const char* coluna) {
        auto* e = new TDBNumericEdit(this);
        e->SetDataSource(fonte);
        e->SetDataField(QString::fromLatin1(coluna));
        totais->addWidget(new QLabel(rotulo, this));
        totais->addWidget(e);
        e->installEventFilter(this);
        return e;
    };
    lblSubtotal = new QLabel(this);
    totais->addWidget(lblSubtotal);
    edtDesconto = numero(QStringLiteral("Desc. %:"), "DESCONTO");
    edtDescValor = numero(QStringLiteral("Desc. R$:"), "DESCVALOR");
    edtFrete = numero(QStringLiteral("Valor Frete:"), "VALORFRETE");
    edtSeguro = numero(QStringLiteral("Valor Seguro:"), "VALORSEGURO");
    edtDespesas = numero(QStringLiteral("Despesas Acessórias:"), "DESPESASACES");
    lblTotal = new QLabel(this);
    totais->addWidget(lblTotal);
    raiz->addLayout(totais);
}

void Tfrmvenda::ligarComandos() {
    // Returned items are drawn in red.
    grdItens->Model()->OnRowColors = [this](int row, QColor&, QColor& texto) {
        // The painted row is read by its number, so the current item does not have to move while
        // the grid draws.
        if (m_dados->ZTItemVenda().ValueAt(row, QStringLiteral("TIPO_VENDA")).toString().trimmed() ==
            QStringLiteral("DEVOLUÇÃO"))
            texto = Qt::red;
    };
    connect(grdItens, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentWidget(Impostos); });

    for (QWidget* w :
         {static_cast<QWidget*>(edtCodCli), static_cast<QWidget*>(edtCPF), static_cast<QWidget*>(edtCodVend)})
        w->installEventFilter(this);
    connect(btnIncluir, &QPushButton::clicked, this, &Tfrmvenda::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &Tfrmvenda::AlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrmvenda::ExcluirClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tfrmvenda::SalvarClick);
    connect(btnParcelas, &QPushButton::clicked, this, [this] {
        PageControl->setCurrentWidget(Parcelas);
        Parcelas->BitBtnCalcParcClick();
        mostrarCabecalho();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrmvenda::CancelarClick);
    connect(btnImportarProposta, &QPushButton::clicked, this, [this] {
        // The item still being edited is posted first, because the import puts its own items into
        // the same sale.
        m_dados->PostarItem();
        TfrmSaidasImportaOrcamento dialogo(*m_dados, this);
        if (dialogo.exec() == QDialog::Accepted)
            PageControl->setCurrentIndex(0);
        mostrarCabecalho();
    });
    connect(btnImportarServico, &QPushButton::clicked, this, [this] {
        if (!ImportarServicos)
            return;
        protegido(QString(), [&] { m_dados->PostarItem(); });
        if (ImportarServicos(*m_dados, this))
            PageControl->setCurrentIndex(0);
        mostrarCabecalho();
    });
    connect(btnProdutos, &QPushButton::clicked, this, &Tfrmvenda::ProdutosF5);
    connect(btnIncluirItem, &QPushButton::clicked, this, &Tfrmvenda::ProdutosF5);
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] {
        protegido(QString(), [&] { m_dados->PostarItem(); });
        mostrarCabecalho();
    });
    connect(btnCancelarItem, &QPushButton::clicked, this, [this] { m_dados->CancelarItem(); });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        protegido(QString(), [&] { m_dados->ExcluirItem(); });
        mostrarCabecalho();
    });
    // 2 and -2 stand for the two ends of the list, 1 and -1 for a single step; navegar translates
    // them.
    connect(btnPrimeiro, &QToolButton::clicked, this, [this] { navegar(-2); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [this] { navegar(1); });
    connect(btnUltimo, &QToolButton::clicked, this, [this] { navegar(2); });
    connect(edtDescricao, &QLineEdit::textEdited, this, &Tfrmvenda::DescricaoChange);
    connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &Tfrmvenda::ProdutoEscolhido);
    // activated comes only from the operator's choice and not from VendedorAtivo refilling the
    // list, so a refill does not write a seller into the sale. The item data holds the CODVEND.
    connect(cbxVendedor, &QComboBox::activated, this, [this](int i) {
        if (m_dados->Editando() && i >= 0)
            m_dados->ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetValue(cbxVendedor->itemData(i));
    });
    connect(cbxConsiderar, &QComboBox::activated, this, [this](int) {
        if (!m_dados->Editando())
            return;
        protegido(QString(), [&] {
            // The order matters: the open item is posted so that the calculation includes it, the
            // choice is written into the sale before AplicarConsiderar receives it, and the totals
            // are formed last, from the items as it left them.
            m_dados->PostarItem();
            m_dados->ZTVendas()
                .FieldByName(QStringLiteral("VALOR_VISTA_PRAZO"))
                .SetAsString(cbxConsiderar->currentText());
            talvex::sales::AplicarConsiderar(m_dados->ZTVendas(), m_dados->ZTItemVenda(), m_dados->Conexao(),
                                             true);
            m_dados->AtualizaTotalizadores();
        });
        mostrarCabecalho();
    });
    connect(btnAtualizarAcrescimo, &QPushButton::clicked, this, [this] {
        if (!m_dados->Editando())
            return;
        protegido(QString(), [&] {
            m_dados->PostarItem();
            if (talvex::sales::AtualizarAcrescimo(m_dados->ZTVendas(), m_dados->ZTItemVenda(),
                                                  m_dados->Conexao()))
                m_dados->AtualizaTotalizadores();
        });
        mostrarCabecalho();
    });
    // mostrarCabecalho runs from this notification, so it must not write to the sale's dataset, or
    // it would set itself off again.
    m_dados->FonteVendas().OnDataChange = [this](TDataSource&, TField*) { mostrarCabecalho(); };
    m_dados->FonteItens().OnStateChange = [this](TDataSource&) { AtualizarBotoes(); };
    setTabOrder(edtCodBarras, edtDescricao);
}

// Runs an action and shows an ERUVeException as a dialog; other exception types pass through. The
// action stops where it throws, so callers that need a result start a variable at the failing
// value and set it inside, as SalvarClick does with salvo. The buttons are refreshed after success
// and after a reported error alike.
template <class F> void Tfrmvenda::protegido(const QString& prefixo, F&& acao) {
    try {
        acao();
    } catch (const ERUVeException& e) {
        // A session lost in the middle of an edit ends the edit; the operator is told that nothing was saved.
        const bool perdida = m_dados->Editando() && m_dados->DescartarEdicaoPerdida();
        // For a lost session the dialog shows the prefix and the fixed message instead of the text
        // of the error that revealed it.
        MessageDlg(prefixo + (perdida ? VendaDados::MensagemConexaoPerdida() : e.Message()), mtError, {mbOK},
                   0);
        // After a discarded edit the sellers and the sale are loaded again. The call goes straight
        // to m_dados, since the screen's own VinculaCodVenda would enter protegido a second time.
        if (perdida) {
            VendedorAtivo();
            m_dados->VinculaCodVenda(0, false, kSemData);
        }
    }
    AtualizarBotoes();
}

// Sets the buttons from Editando alone where it can: record, document and navigation commands
// belong to browsing, while saving, cancelling and the item tools belong to an edit. NFe, Grade
// and Parcelas are tested for null, so this can also be called while the screen is still being
// built.
void Tfrmvenda::AtualizarBotoes() {
    const bool ed = m_dados->Editando();
    for (auto* b : {btnIncluir, btnAlterar, btnExcluir, btnNFe, btnComprovante, btnComprovanteNaoFiscal,
                    btnNFCe, btnCancelarCFe, btnEmail})
        b->setEnabled(!ed);
    for (auto* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!ed);
    btnSalvar->setEnabled(ed);
    if (NFe)
        NFe->AtualizarEstado();
    cbxConsiderar->setEnabled(ed);
    btnAtualizarAcrescimo->setEnabled(ed);
    btnCancelar->setEnabled(ed);
    btnParcelas->setEnabled(ed);
    btnImportarProposta->setEnabled(ed);
    // The service import is open only for a sale being added, not for one being altered.
    btnImportarServico->setEnabled(ed && m_dados->Incluindo());
    if (Grade)
        Grade->AtualizarEstado(ed);
    for (auto* b : {btnIncluirItem, btnExcluirItem, btnSalvarItem, btnCancelarItem})
        b->setEnabled(ed);
    edtQtde->setEnabled(ed);
    edtValorUnitario->setEnabled(ed);
    if (Parcelas)
        Parcelas->AtualizarBotoes();
}

void Tfrmvenda::mostrarCabecalho() {
    TDBQuery& v = m_dados->ZTVendas();
    // Tells whether there is a record to show. A new sale counts from its insert state on, even if
    // the dataset is still empty; without a record the labels are cleared and the fields are not
    // read.
    const bool linha = v.Active() && (!v.IsEmpty() || v.State() == TDataSetState::dsInsert);
    // Padded with zeros to six digits: sale 42 is shown as 000042, and a longer number is shown
    // whole.
    lblCodVenda->setText(linha ? QStringLiteral("%1").arg(m_dados->CodVenda(), 6, 10, QLatin1Char('0'))
                               : QString());
    QString cliente;
    // The name is looked up in CADCLI by its code at each refresh; while CODCLI is null no query
    // runs and the label is cleared.
    if (linha && !v.FieldByName(QStringLiteral("CODCLI")).IsNull())
        cliente =
            m_dados->Conexao()
                .ExecSQLScalar(QStringLiteral(R"(select "NOME" from "CADCLI" where "CODCLI" = :c)"),
                               {{QStringLiteral("c"), v.FieldByName(QStringLiteral("CODCLI")).AsInteger()}})
                .toString();
    static_cast<RotuloClienteVenda*>(lblCliente)->Definir(cliente);
    if (linha)
        cbxConsiderar->setCurrentText(
            v.FieldByName(QStringLiteral("VALOR_VISTA_PRAZO")).AsString().trimmed());
    // Called only when linha holds, because the fields need a record to read from. An amount of
    // 1234.5 is shown as 1.234,50.
    const auto moeda = [&](const char* coluna) {
        return FormatCurr(QStringLiteral("#,##0.00"), v.FieldByName(QString::fromLatin1(coluna)).AsCurrency(),
                          TFormatSettings::Brazil());
    };
    lblSubtotal->setText(linha ? QStringLiteral("Sub-Total: %1").arg(moeda("SUBTOTAL")) : QString());
    lblTotal->setText(linha ? QStringLiteral("TOTAL: %1").arg(moeda("TOTAL")) : QString());
    // No rollback here: this runs from the header's change notifications, also in the middle of an edit or a
    // delete; a read-only transaction of browsing ends by itself once the screen is idle.
}

// Translates the box names that VendaDados sends through OnFoco into widgets, so the data object
// needs no knowledge of the screen. An unknown name moves nothing, and a disabled box is not given
// the focus.
void Tfrmvenda::focar(const QString& caixa) {
    QWidget* w = nullptr;
    if (caixa == QLatin1String("qtde"))
        w = edtQtde;
    else if (caixa == QLatin1String("vendedor"))
        w = edtCodVend;
    else if (caixa == QLatin1String("cliente"))
        w = edtCodCli;
    else if (caixa == QLatin1String("cfop"))
        w = edtNumCFOP;
    else if (caixa == QLatin1String("os"))
        w = edtOS;
    else if (caixa == QLatin1String("produto-nao-encontrado")) {
        // Both entry boxes are emptied before the grid takes the focus. If the sale has no items
        // yet, that focus change in turn opens the item picker through eventFilter.
        edtDescricao->clear();
        edtCodBarras->clear();
        w = grdItens;
    } else if (caixa == QLatin1String("descricao-ou-codigo"))
        w = edtDescricao->text().isEmpty() ? edtCodBarras : edtDescricao;
    if (w && w->isEnabled())
        w->setFocus();
}

// Fills the seller list from the query that VendaDados has just reloaded: the name is shown, and
// the CODVEND is kept as item data for the choice handler.
void Tfrmvenda::VendedorAtivo() {
    m_dados->VendedorAtivo();
    cbxVendedor->clear();
    TDBQuery& q = m_dados->ZTCadVend();
    for (int r = 0; r < q.RecordCount(); ++r)
        cbxVendedor->addItem(q.ValueAt(r, QStringLiteral("NOME")).toString(),
                             q.ValueAt(r, QStringLiteral("CODVEND")));
}

void Tfrmvenda::VinculaCodVenda(int codVenda, bool clickDBNavigator, const QString& dataInicio) {
    protegido(QString(), [&] { m_dados->VinculaCodVenda(codVenda, clickDBNavigator, dataInicio); });
    mostrarCabecalho();
}

void Tfrmvenda::navegar(int passo) {
    if (m_dados->Editando())
        return;
    TDBQuery& v = m_dados->ZTVendas();
    if (passo == -2)
        v.First();
    else if (passo == 2)
        v.Last();
    else
        v.MoveBy(passo);
    // Moving the cursor is not enough: the sale it lands on is then bound by its code, with the
    // navigator flag set.
    VinculaCodVenda(m_dados->CodVenda(), true, kSemData);
}

void Tfrmvenda::IncluirClick() {
    protegido(QString(), [&] {
        // The steps after this one belong to the same protected action, so if Incluir throws, the
        // page, the entry boxes and the focus stay as they were.
        m_dados->Incluir();
        PageControl->setCurrentIndex(0);
        for (auto* e : {edtCodBarras, edtDescricao, edtQtde, edtValorUnitario})
            e->clear();
        VendedorAtivo();
        edtCodVend->setFocus();
    });
    mostrarCabecalho();
}

void Tfrmvenda::AlterarClick() {
    protegido(QString(), [&] {
        // Alterar can decline without throwing; the sellers and the focus are then left alone.
        if (m_dados->Alterar()) {
            VendedorAtivo();
            edtCodVend->setFocus();
        }
    });
    mostrarCabecalho();
}

void Tfrmvenda::ExcluirClick() {
    protegido(QStringLiteral("Erro ao excluir: "), [&] { m_dados->Excluir(); });
    mostrarCabecalho();
}

void Tfrmvenda::SalvarClick() {
    bool salvo = false;
    protegido(QStringLiteral("Erro ao salvar: "), [&] {
        // salvo stays false when Salvar declines and when it throws, so the receipt is offered
        // only after a save that went through, once protegido has closed the action and the header
        // is redrawn.
        salvo = m_dados->Salvar();
        if (salvo)
            VendedorAtivo();
    });
    mostrarCabecalho();
    if (salvo)
        OferecerComprovante();
}

void Tfrmvenda::CancelarClick() {
    if (!m_dados->Editando())
        return;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    DescartarEdicao();
}

// Drops the edit without asking; CancelarClick puts the question first.
void Tfrmvenda::DescartarEdicao() {
    if (!m_dados->Editando())
        return;
    protegido(QString(), [&] { m_dados->Cancelar(); });
    VendedorAtivo();
    mostrarCabecalho();
}

// The meaning of Produto depends on filtro. An error leaves ok false, so the caller keeps its
// focus; on success the price and quantity boxes are filled for the item just added.
bool Tfrmvenda::AdicionaProduto(const QString& Produto, const QString& filtro, int aCodProdComp) {
    bool ok = false;
    protegido(QString(), [&] { ok = m_dados->AdicionaProduto(Produto, filtro, aCodProdComp); });
    if (ok) {
        const TDBQuery& it = m_dados->ZTItemVenda();
        // The price as kept (up to 5 decimals, at least 2), the Brazilian way.
        QString preco = talvex::sales::ComCasas(
            talvex::sales::Decimal::fromVariant(it.FieldByName(QStringLiteral("ITEMVEN_PRECO")).Value()), 5);
        // Cuts trailing zeros while more than two decimals remain: 12.50000 ends as 12.50, and
        // 3.14159 stays whole. The point becomes a comma only afterwards, because this loop
        // searches for the point.
        while (preco.endsWith(u'0') && preco.indexOf(u'.') < preco.size() - 3)
            preco.chop(1);
        edtValorUnitario->setText(preco.replace(u'.', u','));
        edtQtde->setText(QStringLiteral("1"));
    }
    mostrarCabecalho();
    return ok;
}

void Tfrmvenda::LerCB() {
    if (m_dados->Editando())
        AdicionaProduto(edtCodBarras->text(), QStringLiteral("codigo"), 0);
}

void Tfrmvenda::AtualizaTotalizadores() {
    protegido(QString(), [&] { m_dados->AtualizaTotalizadores(); });
    mostrarCabecalho();
}

// Runs when the customer box loses the focus: it stores the code, opens a picker if none was
// given, and lets SairCliente decide which box comes next.
void Tfrmvenda::ClienteExit() {
    if (!m_dados->Editando())
        return;
    // Brings the typed code into CODCLI now, because the tests below read the field.
    edtCodCli->Binding().FocusLeft();
    // The box has to be empty as well as the field: a typed text that gave no code goes on to
    // SairCliente instead of opening the picker.
    if (m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).IsNull() &&
        edtCodCli->text().trimmed().isEmpty()) {
        if (AbrirSeletorClientes) {
            AbrirSeletorClientes(this);
        } else {
            TFrmConsCliVenda seletor(talvex::registers::SessaoDaConexao(*dm->ZConnectionDB), this);
            talvex::registers::ExecutarEscolha(seletor);
        }
        // The picker delivers through ReceberClientes; closing it without a choice leaves the
        // field null, and the exit ends here.
        if (m_dados->ZTVendas().FieldByName(QStringLiteral("CODCLI")).IsNull())
            return;
    }
    // If SairCliente throws, d keeps this value and the focus returns to the customer box.
    DecisaoCliente d = DecisaoCliente::CodigoCliente;
    protegido(QString(), [&] { d = m_dados->SairCliente(); });
    switch (d) {
    case DecisaoCliente::Bloqueado:
    case DecisaoCliente::CodigoCliente:
        edtCodCli->setFocus();
        break;
    case DecisaoCliente::ItemCodigo:
        edtCodBarras->setFocus();
        break;
    case DecisaoCliente::CpfCnpj:
        edtCPF->setFocus();
        break;
    }
    mostrarCabecalho();
}

void Tfrmvenda::CPFExit() {
    if (m_dados->Editando())
        m_dados->SairCpfCnpj(edtCPF->text());
}

void Tfrmvenda::VendedorExit() {
    if (!m_dados->Editando())
        return;
    edtCodVend->Binding().FocusLeft();
    // Without a seller the focus is sent back after the warning; with one it goes to the customer
    // box, whichever control the operator was heading for.
    if (m_dados->ZTVendas().FieldByName(QStringLiteral("CODVEND")).IsNull()) {
        MessageDlg(QStringLiteral("Informe o Vendedor para continuar!"), mtWarning, {mbOK}, 0);
        edtCodVend->setFocus();
    } else {
        edtCodCli->setFocus();
    }
}

// One handler serves the five search boxes, and the box that lost the focus selects the kind of
// number searched. Saida is the starting value, so edtSaida needs no branch. During an edit
// nothing is searched, since that would move away from the sale being changed.
void Tfrmvenda::PesquisaExit(QLineEdit* caixa) {
    if (m_dados->Editando())
        return;
    CampoPesquisa campo = CampoPesquisa::Saida;
    if (caixa == edtNFe)
        campo = CampoPesquisa::NFe;
    else if (caixa == edtOS)
        campo = CampoPesquisa::OS;
    else if (caixa == edtCFe)
        campo = CampoPesquisa::CFe;
    else if (caixa == edtVale)
        campo = CampoPesquisa::Vale;
    protegido(QString(), [&] { m_dados->Pesquisar(campo, caixa->text(), cbxEmitente->currentText()); });
    mostrarCabecalho();
}

void Tfrmvenda::DescricaoChange() {
    const QString texto = edtDescricao->text().toUpper();
    // This setText does not lead back here, because the method is connected to textEdited, which
    // only the operator's typing emits.
    if (texto != edtDescricao->text())
        edtDescricao->setText(texto);
    // An emptied box closes the list, and outside an edit the list does not open, as there is no
    // sale to add a product to.
    if (!m_dados->Editando() || texto.isEmpty()) {
        grdProdutos->setVisible(false);
        return;
    }
    protegido(QString(), [&] { m_dados->PesquisarDescricao(texto); });
    grdProdutos->setVisible(true);
}

void Tfrmvenda::ProdutoEscolhido() {
    TDBQuery& p = m_dados->ZQProd();
    if (!p.Active() || p.IsEmpty())
        return;
    const int cod = p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    grdProdutos->setVisible(false);
    // Entering the quantity box clears the 1 that AdicionaProduto has just put there, so the
    // operator types over nothing.
    if (AdicionaProduto(QString::number(cod), QStringLiteral("codigoID"), 0))
        edtQtde->setFocus();
}

void Tfrmvenda::QtdeExit() {
    protegido(QString(), [&] { m_dados->DefinirQuantidade(edtQtde->text()); });
}

// A refused price keeps the operator in the box, and an accepted one moves on to cbxVasilhame. An
// error shown by protegido counts as a refusal, since ok is still false then.
bool Tfrmvenda::ValorUnitarioExit() {
    bool ok = false;
    protegido(QString(), [&] { ok = m_dados->DefinirPreco(edtValorUnitario->text()); });
    (ok ? static_cast<QWidget*>(cbxVasilhame) : static_cast<QWidget*>(edtValorUnitario))->setFocus();
    return ok;
}

// Last step of an item's entry. With no item being inserted or edited there is nothing to write;
// an empty cbxVasilhame leaves the VASILHAME field as it is.
void Tfrmvenda::TipoVendaExit() {
    TDBQuery& it = m_dados->ZTItemVenda();
    if (it.State() != TDataSetState::dsInsert && it.State() != TDataSetState::dsEdit)
        return;
    it.FieldByName(QStringLiteral("TIPO_VENDA")).SetAsString(cbxTipoVenda->currentText());
    if (!cbxVasilhame->currentText().isEmpty())
        it.FieldByName(QStringLiteral("VASILHAME")).SetAsString(cbxVasilhame->currentText());
    // Posting closes the item; the focus then returns for the next one, to the code box if the
    // description is empty and otherwise to the description.
    protegido(QString(), [&] { m_dados->PostarItem(); });
    mostrarCabecalho();
    (edtDescricao->text().isEmpty() ? edtCodBarras : edtDescricao)->setFocus();
}

// Serves F5, both product buttons and the empty item grid. The grid calls it through the event
// queue, so that the picker opens after the focus change has finished and not in the middle of it.
void Tfrmvenda::ProdutosF5() {
    if (!m_dados->Editando())
        return;
    protegido(QString(), [&] {
        if (m_dados->IncluirItemPeloSeletor())
            edtQtde->setFocus();
    });
    mostrarCabecalho();
}

// Gaining the focus prepares a box, losing it applies the box, and certain keys get a meaning of
// their own. Focus events are passed on to the widget in every case; true is returned only for
// keys dealt with here, which then reach neither the widget nor keyPressEvent.
bool Tfrmvenda::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (o == edtCodCli)
            m_dados->EntrarCliente();
        // An empty item grid of a sale being edited opens the item picker for its first item.
        if (o == grdItens && m_dados->Editando() && m_dados->ZTItemVenda().IsEmpty() &&
            m_dados->ZTItemVenda().State() == TDataSetState::dsBrowse)
            QMetaObject::invokeMethod(this, &Tfrmvenda::ProdutosF5, Qt::QueuedConnection);
        // These boxes are emptied on entry, so what is read when they are left was put there
        // during this visit and is not a leftover.
        if (o == edtCodBarras || o == edtQtde || o == edtSaida || o == edtNFe || o == edtOS || o == edtCFe ||
            o == edtVale)
            static_cast<QLineEdit*>(o)->clear();
        else if (o == edtDescricao && !grdProdutos->isVisible() && m_dados->descricao_filtro.isEmpty())
            edtDescricao->clear();
    } else if (e->type() == QEvent::FocusOut) {
        // LerCB, ClienteExit, CPFExit, VendedorExit and PesquisaExit check the edit state
        // themselves; for QtdeExit and TipoVendaExit the check is made here.
        if (o == edtCodBarras)
            LerCB();
        else if (o == edtCodCli)
            ClienteExit();
        else if (o == edtCPF)
            CPFExit();
        else if (o == edtCodVend)
            VendedorExit();
        else if (o == edtQtde && m_dados->Editando())
            QtdeExit();
        else if (o == edtSaida || o == edtNFe || o == edtOS || o == edtCFe || o == edtVale)
            PesquisaExit(static_cast<QLineEdit*>(o));
        else if (o == cbxTipoVenda && m_dados->Editando())
            TipoVendaExit();
        else if (m_dados->Editando() && (o == edtDesconto || o == edtDescValor || o == edtFrete ||
                                         o == edtSeguro || o == edtDespesas)) {
            // The box wrote its value as it lost the focus; the totals are formed again from the items.
            m_dados->OrigemDesconto = o == edtDescValor ? talvex::sales::OrigemDesconto::Valor
                                                        : talvex::sales::OrigemDesconto::Percentual;
            // OrigemDesconto has to be set before this call, because it tells which of the two
            // discount boxes rules.
            AtualizaTotalizadores();
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == grdProdutos && enter) {
            ProdutoEscolhido();
            return true;
        }
        if (o == grdProdutos && k->key() == Qt::Key_Escape) {
            edtDescricao->setFocus();
            return true;
        }
        if (o == edtDescricao && (enter || k->key() == Qt::Key_Down) &&
            (grdProdutos->isVisible() || !m_dados->descricao_filtro.isEmpty())) {
            // The list can be hidden while a search text from the picker is still remembered; it
            // is then searched again with that text before it takes the focus.
            if (!grdProdutos->isVisible() && m_dados->Editando()) {
                m_dados->PesquisarDescricao(m_dados->descricao_filtro);
                grdProdutos->setVisible(true);
            }
            grdProdutos->setFocus();
            return true;
        }
        if (o == edtCodBarras && enter) {
            LerCB();
            return true;
        }
        if (o == edtValorUnitario && enter)
            return !ValorUnitarioExit() || true;
        // In the item grid of a sale being edited, End posts the open item instead of moving
        // within the row.
        if (o == grdItens && k->key() == Qt::Key_End && m_dados->Editando()) {
            protegido(QString(), [&] { m_dados->PostarItem(); });
            mostrarCabecalho();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Keys of the screen as a whole. Most of them work in only one of the two modes, matching the
// buttons that AtualizarBotoes leaves enabled. A key listed here is accepted even when the mode
// makes it do nothing; the others go to the base class.
void Tfrmvenda::keyPressEvent(QKeyEvent* e) {
    const bool ed = m_dados->Editando();
    switch (e->key()) {
    case Qt::Key_F1:
        if (!ed)
            IncluirClick();
        break;
    case Qt::Key_F6:
        if (!ed)
            CancelarCFeClick();
        break;
    case Qt::Key_F2:
        // F2 has two meanings: while browsing it issues the document, if ModoNFCe or ModoSAT is
        // on, and during an edit it saves the sale.
        if (!ed && (ModoNFCe() || ModoSAT())) {
            NFCeClick();
        } else if (ed) {
            // The box being left writes its value first, as leaving it by mouse would.
            if (QWidget* f = focusWidget())
                f->clearFocus();
            // clearFocus delivers the loss of focus at once, so the exit handler of the box has
            // already run when the save starts.
            SalvarClick();
        }
        break;
    case Qt::Key_F4:
    case Qt::Key_Escape:
        if (!ed)
            ExcluirClick();
        break;
    case Qt::Key_F5:
        ProdutosF5();
        break;
    case Qt::Key_F7:
        if (!ed)
            ComprovanteNaoFiscalClick();
        break;
    case Qt::Key_F11:
        AbrirGavetaClick();
        break;
    case Qt::Key_F8:
        if (ed)
            edtQtde->setFocus();
        break;
    case Qt::Key_F9:
        if (ed)
            edtCodBarras->setFocus();
        break;
    // F10 alters the sale while browsing. During an edit it presses the instalments button, so the
    // key goes through the same steps as the mouse and does nothing if the button is disabled.
    case Qt::Key_F10:
        if (!ed)
            AlterarClick();
        else
            btnParcelas->click();
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}
