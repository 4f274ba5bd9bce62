/*
 * Runs a desk of two tabs: the first turns its boxes into a FiltrosPedidoCompra and lists the
 * orders found with the items of the current one, the second docks the order screen. Changes to
 * the search boxes lead to Pesquisar, which hands the filters to m_dados and shows the total; the
 * grids read their rows from the sources of m_dados. Opening the second tab positions the order
 * screen on the list's current order, and coming back searches again. Whether an order is being
 * edited is known only to the docked screen's data, so leaving the tab, closing and the save and
 * discard calls ask there first.
 */
#include "commerce/purchase_orders/frm_cons_pedido_compra.h"

#include "commerce/telas_comuns.h"

#include "commerce/purchase_orders/cons_pedido_compra.h"
#include "commerce/purchase_orders/frm_pedido_compra.h"
#include "commerce/purchase_orders/impressos_compra.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "commerce/purchase_orders/produtos_pedido_compra.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::commerce::ConsPedidoCompraDados;
using talvex::commerce::FiltrosPedidoCompra;

namespace {

using talvex::commerce::tela::lerData;
using talvex::commerce::tela::protegido;

} // namespace

// The order screen is created first because montar docks it as the second tab. m_montando starts
// true and makes Pesquisar and the tab handler return at once, so nothing searches before the
// boxes and lists exist.
Tfrmconspedido_compra::Tfrmconspedido_compra(TDBConnection& base, const QString& usuario, QWidget* parent)
    : QWidget(parent), m_base(base), m_dados(std::make_unique<ConsPedidoCompraDados>(base)) {
    setWindowTitle(QStringLiteral("Pedidos"));
    setObjectName(QStringLiteral("frmconspedido_compra"));
    m_pedido = new TfrmPedidoCompra(base, usuario);
    montar();
    listas();
    // Must drop before the call below, which would otherwise return without searching and leave
    // the desk empty at opening.
    m_montando = false;
    Pesquisar();
}

Tfrmconspedido_compra::~Tfrmconspedido_compra() = default;

// Each part takes the page's layout and appends to it, so the order of the calls is the order on
// the screen: filters, the two grids, then the buttons.
void Tfrmconspedido_compra::montar() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControlConsPedido"));
    raiz->addWidget(PageControl);

    auto* consulta = new QWidget(PageControl);
    auto* lc = new QVBoxLayout(consulta);
    montarFiltros(consulta, lc);
    montarGrades(consulta, lc);
    montarComandos(consulta, lc);
    PageControl->addTab(consulta, QStringLiteral("Consulta"));
    // The screen was created without a parent; from here it belongs to the tab widget, and Qt's
    // parent tree deletes it. That is why m_pedido is a plain pointer and the destructor has
    // nothing to do for it.
    m_pedido->setParent(PageControl);
    PageControl->addTab(m_pedido, QStringLiteral("Cadastro"));
    // Connected last, when the widgets it names exist and the ordering list is filled. Adding
    // entries to an empty combo moves its index from -1 to 0, which would already raise
    // currentIndexChanged.
    ligarComandos();
}

void Tfrmconspedido_compra::montarFiltros(QWidget* consulta, QVBoxLayout* lc) {
    auto* filtros = new QGroupBox(consulta);
    auto* g = new QGridLayout(filtros);
    g->setVerticalSpacing(2);
    edtFornecedor = new QLineEdit(filtros);
    edtFornecedor->setObjectName(QStringLiteral("edtFornecedor"));
    edtComprador = new QLineEdit(filtros);
    edtComprador->setObjectName(QStringLiteral("edtComprador"));
    edtDataInicial = new QLineEdit(filtros);
    edtDataFinal = new QLineEdit(filtros);
    for (QLineEdit* d : {edtDataInicial, edtDataFinal}) {
        // An empty box shows __/__/____, while text() drops the blanks and gives only the two
        // slashes. Code that reads these boxes must therefore not test for an empty string.
        d->setInputMask(QStringLiteral("99/99/9999;_"));
        d->setMaximumWidth(100);
        // Dates are searched when the box loses focus, in eventFilter, and not at each digit, when
        // the date would still be half typed.
        d->installEventFilter(this);
    }
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    cbxOrdenacao = new QComboBox(filtros);
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    // The position of an entry is passed on unchanged as Filtros.Ordenacao, so entries can't be
    // reordered or inserted here without changing the code that reads that number.
    cbxOrdenacao->addItems({QStringLiteral("Data de Emissão"), QStringLiteral("Previsão de Entrega"),
                            QStringLiteral("Razão Social do Fornecedor")});
    cbxCentroCusto = new QComboBox(filtros);
    cbxPlanoConta = new QComboBox(filtros);
    cbxProduto = new QComboBox(filtros);
    // Watched for the focus arriving, which puts the list back on its blank entry.
    for (QComboBox* c : {cbxCentroCusto, cbxPlanoConta, cbxProduto})
        c->installEventFilter(this);
    chkCotacao = new QCheckBox(QStringLiteral("Cotação"), filtros);
    chkCotacao->setObjectName(QStringLiteral("chkCotacao"));
    chkCotacao->setTristate(true);
    // Starts grey, which sets no condition on quotations. Clicks then go round from grey to
    // checked, to unchecked and back to grey.
    chkCotacao->setCheckState(Qt::PartiallyChecked);
    auto* status = new QGroupBox(QStringLiteral("Status"), filtros);
    auto* gs = new QGridLayout(status);
    gs->setVerticalSpacing(0);
    rgStatus = new QButtonGroup(this);
    const QStringList opcoes{QStringLiteral("&Todos"),
                             QStringLiteral("Parcial + Em &Aberto"),
                             QStringLiteral("Cance&lado"),
                             QStringLiteral("&Em Aberto"),
                             QStringLiteral("P&arcial"),
                             QStringLiteral("Finalizad&o"),
                             QStringLiteral("&Finalizado Parcial")};
    // The loop index is both the button's id and the value of Filtros.Status, so the captions must
    // stay in the order of those codes. The grid fills downwards in columns of four: index 5,
    // "Finalizado", lands in row 1 of column 1.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], status);
        rgStatus->addButton(r, i);
        gs->addWidget(r, i % 4, i / 4);
    }
    rgStatus->button(0)->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("Razão Social do Fornecedor:"), filtros), 0, 0);
    g->addWidget(edtFornecedor, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Nome do Comprador:"), filtros), 0, 1);
    g->addWidget(edtComprador, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data inicial:"), filtros), 0, 2);
    g->addWidget(edtDataInicial, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data final:"), filtros), 0, 3);
    g->addWidget(edtDataFinal, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ordenação:"), filtros), 0, 4);
    g->addWidget(cbxOrdenacao, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Centro de Custo:"), filtros), 2, 0);
    g->addWidget(cbxCentroCusto, 3, 0);
    g->addWidget(new QLabel(QStringLiteral("Plano de Conta:"), filtros), 2, 1);
    g->addWidget(cbxPlanoConta, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Produto:"), filtros), 2, 2);
    g->addWidget(cbxProduto, 3, 2, 1, 2);
    g->addWidget(chkCotacao, 3, 4);
    // The products report's own boxes.
    auto* produtos = new QHBoxLayout;
    chkSoAbertos = new QCheckBox(QStringLiteral("Somente Produtos Em Aberto/Parcial"), filtros);
    chkSoAbertos->setObjectName(QStringLiteral("chkSoAbertos"));
    // These two exclude each other because they share the parent filtros. The status buttons sit
    // in a box of their own, so choosing a status doesn't clear this pair.
    rbAnalitico = new QRadioButton(QStringLiteral("Analítico"), filtros);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbSintetico = new QRadioButton(QStringLiteral("Sintético"), filtros);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    rbAnalitico->setChecked(true);
    produtos->addWidget(chkSoAbertos);
    produtos->addWidget(rbAnalitico);
    produtos->addWidget(rbSintetico);
    produtos->addStretch();
    g->addLayout(produtos, 4, 0, 1, 5);
    g->addWidget(status, 0, 5, 4, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    lc->addWidget(filtros);
}

// Both grids are read-only views of the queries in m_dados. The order grid allows several rows to
// be chosen, which PedidoClick uses to print more than one order, and it is watched for keys so
// that moving with the keyboard also opens the items.
void Tfrmconspedido_compra::montarGrades(QWidget* consulta, QVBoxLayout* lc) {
    grdPedidos = new TDBGrid(consulta);
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    grdPedidos->SetDataSource(&m_dados->FontePedidos());
    grdPedidos->SetReadOnly(true);
    grdPedidos->SetMultiSelect(true);
    grdPedidos->setMinimumHeight(120);
    grdPedidos->installEventFilter(this);
    grdPedidos->Model()->SetColumns(
        {{QStringLiteral("CODPEDIDO"), QStringLiteral("N° Pedido"), 9},
         {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Fornecedor"), 40},
         {QStringLiteral("DATA"), QStringLiteral("Emissão"), 12},
         {QStringLiteral("DATA_PRAZO_ENTREGA"), QStringLiteral("Previsão Entrega"), 17},
         {QStringLiteral("STATUS"), QStringLiteral("Status Geral"), 13},
         {QStringLiteral("NOME"), QStringLiteral("Comprador"), 25},
         {QStringLiteral("TEL"), QStringLiteral("Telefone 1"), 14},
         {QStringLiteral("TEL2"), QStringLiteral("Telefone 2"), 14}});
    // Even rows shaded; the text by status and expected delivery.
    grdPedidos->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        TDBQuery& q = m_dados->ZQuery1();
        // Rows count from 0, so 1, 3 and 5 are the second, fourth and sixth lines on the screen. A
        // selected row keeps its own background, or the choice would be hard to see on the shaded
        // lines.
        if (row % 2 == 1 && !grdPedidos->Model()->IsRowSelected(row))
            fundo = QColor(0xEE, 0xF2, 0xF8);
        // Values are read by the row being painted, not from the current record. The date is taken
        // at each painting, so on a desk left open overnight an open order turns blue at the first
        // repaint on its delivery day.
        texto = talvex::commerce::CorDoPedido(q.ValueAt(row, QStringLiteral("STATUS")).toString(),
                                              q.ValueAt(row, QStringLiteral("DATA_PRAZO_ENTREGA")).toDate(),
                                              QDate::currentDate());
    };
    lc->addWidget(grdPedidos, 3);
    grdItens = new TDBGrid(consulta);
    grdItens->setObjectName(QStringLiteral("grdItensPedido"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->setMinimumHeight(90);
    grdItens->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Cód. Produto"), 13},
                                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 50},
                                   {QStringLiteral("ITEMPED_QTDE"), QStringLiteral("Qtde"), 9},
                                   {QStringLiteral("ITEMPED_PRECO"), QStringLiteral("Valor Unit."), 11},
                                   {QStringLiteral("ESTOQUEPARCIAL"), QStringLiteral("Qtde Restante"), 15}});
    lc->addWidget(grdItens, 2);
}

// Lays out the printout buttons on the left, then the total and the close button on the right. The
// total is read-only because Pesquisar writes it.
void Tfrmconspedido_compra::montarComandos(QWidget* consulta, QVBoxLayout* lc) {
    auto* botoes = new QHBoxLayout;
    // The printouts are another installation's part: off until one is installed.
    btnPedido = new QPushButton(QStringLiteral("&Pedido"), consulta);
    btnPedido->setObjectName(QStringLiteral("btnPedido"));
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), consulta);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    btnProdutos = new QPushButton(QStringLiteral("P&rodutos"), consulta);
    btnProdutos->setObjectName(QStringLiteral("btnProdutos"));
    // Asked once, while the desk is built. The click handlers ask again for themselves, so they
    // don't depend on the state given to the buttons here.
    const bool impressos = talvex::commerce::ImpressosCompra() != nullptr;
    for (QPushButton* b : {btnPedido, btnRelatorio, btnProdutos}) {
        b->setEnabled(impressos);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    botoes->addWidget(new QLabel(QStringLiteral("Valor Total:"), consulta));
    edtValorTotal = new QLineEdit(consulta);
    edtValorTotal->setObjectName(QStringLiteral("edtValorTotal"));
    edtValorTotal->setReadOnly(true);
    edtValorTotal->setMaximumWidth(140);
    edtValorTotal->setAlignment(Qt::AlignRight);
    botoes->addWidget(edtValorTotal);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), consulta);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setToolTip(QStringLiteral("Fechar"));
    botoes->addWidget(btnFechar);
    lc->addLayout(botoes);
}

void Tfrmconspedido_compra::ligarComandos() {
    for (QLineEdit* e : {edtFornecedor, edtComprador}) {
        talvex::commerce::tela::emMaiusculas(e);
        // textEdited comes from typing and not from setText, so each keystroke searches but
        // filling the box from code does not.
        connect(e, &QLineEdit::textEdited, this, [this] { Pesquisar(); });
    }
    connect(rgStatus, &QButtonGroup::idClicked, this, [this] { Pesquisar(); });
    connect(cbxOrdenacao, &QComboBox::currentIndexChanged, this, [this] { Pesquisar(); });
    // activated comes from the user's pick and not from setCurrentIndex. Clearing a list on focus
    // therefore starts no search by itself; the condition goes away with the next search, whatever
    // raises it.
    for (QComboBox* c : {cbxCentroCusto, cbxPlanoConta, cbxProduto})
        connect(c, &QComboBox::activated, this, [this] { Pesquisar(); });
    connect(chkCotacao, &QCheckBox::clicked, this, [this] { Pesquisar(); });
    // With a tab host the host decides how the screen goes. Without one the widget closes itself,
    // which passes through closeEvent and its question about an open edit.
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    connect(btnPedido, &QPushButton::clicked, this, &Tfrmconspedido_compra::PedidoClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &Tfrmconspedido_compra::RelatorioClick);
    connect(btnProdutos, &QPushButton::clicked, this, &Tfrmconspedido_compra::ProdutosClick);
    // The items are opened on request: a search alone doesn't call AbrirItens from here, but a
    // click on an order or a key released in the grid does.
    connect(grdPedidos, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->AbrirItens(); }); });
    connect(grdPedidos, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    // Narrows the list without going through Pesquisar, so the boxes and the total shown stay as
    // the last search left them. The next search brings the full list back.
    connect(grdItens, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->SoPedidoDoItem(); }); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int aba) {
        if (m_montando)
            return;
        // The signal arrives when the tab has already changed, so m_pagina is what still tells
        // which tab was left.
        const int anterior = m_pagina;
        if (anterior == 1 && aba != 1 && !podeSairDoCadastro()) {
            // A refusal puts the tab back with signals blocked, or this handler would run again
            // for the return. m_pagina is not touched: leaving tab 1 for 0 and answering no ends
            // with both the tab and m_pagina at 1.
            const QSignalBlocker b(PageControl);
            PageControl->setCurrentIndex(1);
            return;
        }
        m_pagina = aba;
        // Searching again on return makes orders saved or deleted in the other tab show up in the
        // list.
        if (aba == 0)
            Pesquisar();
        else if (aba == 1) {
            protegido([&] { m_pedido->Dados().Posicionar(m_dados->CodPedidoAtual()); });
            m_pedido->AtualizarBotoes();
        }
    });
}

// The queries must give the code first and the description second, since the first field becomes
// the entry's data and the second its text. One protected block covers the three lists, so a query
// that throws also leaves the lists after it unfilled; an empty list reads as code 0.
void Tfrmconspedido_compra::listas() {
    const auto encher = [&](QComboBox* c, const QString& sql) {
        c->clear();
        // The blank entry carries 0, which Pesquisar passes on as no condition. It has to stay at
        // index 0 because eventFilter selects it by that index.
        c->addItem(QString(), 0);
        TDBQuery q(&m_base);
        q.SQL.SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next())
            c->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    };
    protegido([&] {
        encher(cbxCentroCusto,
               QStringLiteral(
                   R"(select "CODCENTROCUSTO", "DESCRICAO" from "CADCENTROCUSTO" order by "DESCRICAO")"));
        encher(cbxPlanoConta,
               QStringLiteral(
                   R"(select "CODPLANOCONTA", "DESCRICAO" from "CADPLANOCONTA" order by "DESCRICAO")"));
        encher(cbxProduto,
               QStringLiteral(R"(select "CODPROD", "DESCRICAO" from "CADPROD" order by "DESCRICAO")"));
    });
}

// Collects the boxes into a local set of filters and hands it over whole. When either date is
// refused by lerData it returns before that, so the previous filters, list and total stay together
// instead of being half replaced.
void Tfrmconspedido_compra::Pesquisar() {
    if (m_montando)
        return;
    FiltrosPedidoCompra f;
    if (!lerData(edtDataInicial, f.DataInicial) || !lerData(edtDataFinal, f.DataFinal))
        return;
    f.Fornecedor = edtFornecedor->text();
    f.Comprador = edtComprador->text();
    // checkedId() and currentIndex() give -1 when nothing is chosen; the lower limit turns that
    // into 0, the neutral status and the default ordering.
    f.Status = std::max(0, rgStatus->checkedId());
    f.Ordenacao = std::max(0, cbxOrdenacao->currentIndex());
    f.CodCentroCusto = cbxCentroCusto->currentData().toInt();
    f.CodPlanoConta = cbxPlanoConta->currentData().toInt();
    f.CodProd = cbxProduto->currentData().toInt();
    f.SoCotacao = chkCotacao->checkState() == Qt::Checked     ? FiltrosPedidoCompra::Cotacao::Sim
                  : chkCotacao->checkState() == Qt::Unchecked ? FiltrosPedidoCompra::Cotacao::Nao
                                                              : FiltrosPedidoCompra::Cotacao::Qualquer;
    m_dados->Filtros = f;
    protegido([&] { m_dados->Pesquisar(); });
    // Written in the Brazilian form whatever the system's locale: 1234.5 shows as 1.234,50.
    edtValorTotal->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_dados->ValorTotal().toDouble(), 'f', 2));
}

namespace {

// A printout's failure, told to the operator.
void avisarFalhaDoImpresso(bool feito, const QString& erro) {
    if (!feito && !erro.isEmpty())
        MessageDlg(erro, mtWarning, {mbOK});
}

} // namespace

// Prints one order at a time through GerarPedido. The list must be open and hold rows, because
// both the chosen numbers and the fallback are read from it.
void Tfrmconspedido_compra::PedidoClick() {
    auto impressos = talvex::commerce::ImpressosCompra();
    TDBQuery& lista = m_dados->ZQuery1();
    if (!impressos || !lista.Active() || lista.IsEmpty())
        return;
    // The chosen rows in list order, each printed without preview; the current one when none is chosen.
    QList<int> linhas = grdPedidos->Model()->SelectedRows();
    std::sort(linhas.begin(), linhas.end());
    // The numbers are gathered before anything is printed, so the print loop works on its own list
    // and no longer on row positions in the query.
    QList<int> numeros;
    for (int l : linhas)
        numeros << lista.ValueAt(l, QStringLiteral("CODPEDIDO")).toInt();
    if (numeros.isEmpty())
        numeros << m_dados->CodPedidoAtual();
    for (int n : numeros) {
        QString erro;
        const bool feito =
            impressos->GerarPedido(n, talvex::commerce::DestinoPedidoCompra::Impressora, QString(), &erro);
        avisarFalhaDoImpresso(feito, erro);
        // The first failure ends the run. With three orders chosen and the second failing, the
        // first has been printed and the third is not tried.
        if (!feito)
            return;
    }
}

// Hands over the query itself, not the filters, so a list narrowed by a click on an item is
// reported as narrowed. The status choice goes beside it as its number, 0 to 6.
void Tfrmconspedido_compra::RelatorioClick() {
    auto impressos = talvex::commerce::ImpressosCompra();
    if (!impressos)
        return;
    QString erro;
    avisarFalhaDoImpresso(
        impressos->RelatorioPedidos(m_dados->ZQuery1(), std::max(0, rgStatus->checkedId()), &erro), erro);
}

// Joins two sources: the conditions come from the last search kept in m_dados, the captions from
// the boxes. ProdutosClick searches first so that the two agree.
talvex::commerce::OpcoesProdutosPedidoCompra Tfrmconspedido_compra::OpcoesProdutos() const {
    talvex::commerce::OpcoesProdutosPedidoCompra o;
    o.Filtros = m_dados->Filtros;
    // The report is not limited to the product chosen on the desk; the other conditions stay.
    o.Filtros.CodProd = 0;
    o.SoAbertos = chkSoAbertos->isChecked();
    o.Analitico = !rbSintetico->isChecked();
    // The boxes as shown: an empty one prints its mask.
    o.DataInicial = edtDataInicial->displayText();
    o.DataFinal = edtDataFinal->displayText();
    QAbstractButton* status = rgStatus->checkedButton();
    // Removes the keyboard mark from the caption: "Parcial + Em &Aberto" becomes "Parcial + Em
    // Aberto".
    o.Status = status ? status->text().remove(QLatin1Char('&')) : QString();
    o.Ordenacao = cbxOrdenacao->currentText();
    // On the blank entry the caption stays empty instead of naming a choice that wasn't made.
    if (cbxCentroCusto->currentData().toInt() > 0)
        o.CentroCusto = cbxCentroCusto->currentText();
    if (cbxPlanoConta->currentData().toInt() > 0)
        o.PlanoConta = cbxPlanoConta->currentText();
    return o;
}

void Tfrmconspedido_compra::ProdutosClick() {
    auto impressos = talvex::commerce::ImpressosCompra();
    if (!impressos)
        return;
    // The filters as the boxes stand now, even when the last search ran before a box changed.
    Pesquisar();
    QString erro;
    avisarFalhaDoImpresso(impressos->RelatorioProdutos(OpcoesProdutos(), &erro), erro);
}

// Has two ways to load the order. From another tab it only changes the tab, and the handler of
// that change positions the order screen; returning there avoids loading twice. When "Cadastro" is
// already in front no change is signalled, so it positions the screen itself.
void Tfrmconspedido_compra::LocalizaCadastro(int numero) {
    // Comes before the tab change because the tab handler takes the order from the list's current
    // row.
    if (numero > 0)
        m_dados->ZQuery1().Locate(QStringLiteral("CODPEDIDO"), numero);
    if (PageControl->currentIndex() != 1) {
        PageControl->setCurrentIndex(1);
        return;
    }
    protegido([&] { m_pedido->Dados().Posicionar(numero > 0 ? numero : m_dados->CodPedidoAtual()); });
    m_pedido->AtualizarBotoes();
}

// Answers whether the tab may be left, and on yes has already cancelled the edit. Without an edit
// it asks nothing.
bool Tfrmconspedido_compra::podeSairDoCadastro() {
    if (!m_pedido->Dados().Editando())
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    m_pedido->CancelarClick();
    return true;
}

bool Tfrmconspedido_compra::EmEdicao() const {
    return m_pedido->Dados().Editando();
}

// SalvarClick returns nothing and shows its own error message, so success is read from the state:
// an order still in edit was not saved.
bool Tfrmconspedido_compra::SalvarEdicao() {
    m_pedido->SalvarClick();
    return !m_pedido->Dados().Editando();
}

// Asks nothing; the decision to drop the edit belongs to the caller.
void Tfrmconspedido_compra::DescartarEdicao() {
    m_pedido->CancelarClick();
}

// Takes the product only while "Cadastro" is in front with an order in edit. Otherwise it returns
// false and changes nothing. The tab name isn't used.
bool Tfrmconspedido_compra::ReceberProduto(const QString&,
                                           const talvex::registers::ProdutoEscolhido& produto) {
    if (PageControl->currentIndex() != 1 || !m_pedido->Dados().Editando())
        return false;
    m_pedido->ReceberProduto(produto.CodProd);
    return true;
}

void Tfrmconspedido_compra::closeEvent(QCloseEvent* e) {
    if (!m_pedido->Dados().Editando()) {
        QWidget::closeEvent(e);
        return;
    }
    // The order screen's own question; yes drops the edit and the tab goes.
    if (m_pedido->Dados().PodeFechar()) {
        // PodeFechar works on the data and not on the widgets, so the buttons are brought back in
        // line with the ended edit here.
        m_pedido->AtualizarBotoes();
        QWidget::closeEvent(e);
        return;
    }
    // The question was answered with no: the close is refused and the edit goes on.
    e->ignore();
}

// Reacts to events of the watched widgets but passes them on to the base class, so they still get
// their normal handling.
bool Tfrmconspedido_compra::eventFilter(QObject* o, QEvent* e) {
    if ((o == edtDataInicial || o == edtDataFinal) && e->type() == QEvent::FocusOut)
        Pesquisar();
    // Entering a list clears its choice: its condition is off until a new one is picked.
    if (e->type() == QEvent::FocusIn)
        if (auto* c = qobject_cast<QComboBox*>(o);
            c && (c == cbxCentroCusto || c == cbxPlanoConta || c == cbxProduto))
            c->setCurrentIndex(0);
    // Acts on the release because by then the grid has handled the press and moved: after an arrow
    // key, AbrirItens sees the new row. Enter opens the order instead.
    if (o == grdPedidos && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            LocalizaCadastro(0);
        else
            protegido([&] { m_dados->AbrirItens(); });
    }
    return QWidget::eventFilter(o, e);
}
