/*
 * Lets the operator find a purchase order, look at its items and import it into the purchase being
 * entered. The constructor builds the dialog, posts the purchase's open item and opens the order
 * list. Searches go to m_dados, and the two grids show its data sources: by supplier name at each
 * typed change, by number when the box loses focus. A successful import closes the dialog as
 * accepted.
 */
#include "commerce/purchases/frm_imp_pedido_compra.h"

#include "commerce/purchases/compra_dados.h"
#include "commerce/purchases/importa_pedido.h"
#include "commerce/telas_comuns.h"
#include "platform/base/dialogs.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Defined in this source file, so only code here can instantiate it; a call from another file
// would not link.
template <class F> void TfrmImpPedidoCompra::protegido(F&& f) {
    talvex::commerce::tela::protegido(std::forward<F>(f));
}

TfrmImpPedidoCompra::TfrmImpPedidoCompra(talvex::commerce::CompraDados& compra, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<talvex::commerce::ImportaPedidoDados>(compra)) {
    setWindowTitle(QStringLiteral("Importar Pedido de Compra"));
    setObjectName(QStringLiteral("frmImpPedidoCompra"));
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* caixa = new QVBoxLayout;
    caixa->addWidget(new QLabel(QStringLiteral("Digite as informações conforme opção de consulta:"), this));
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    // Needed for the search by number, which has no signal of its own and is started by the
    // FocusOut seen in eventFilter.
    edtPesquisa->installEventFilter(this);
    caixa->addWidget(edtPesquisa);
    linha->addLayout(caixa, 1);
    auto* consulta = new QGroupBox(QStringLiteral("Consulta"), this);
    auto* lc = new QHBoxLayout(consulta);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social do Fornecedor"), consulta);
    rbNumero = new QRadioButton(QStringLiteral("N° do Pedido"), consulta);
    // One button is checked from the start, so the search box has a mode before the operator picks
    // one.
    rbRazaoSocial->setChecked(true);
    lc->addWidget(rbRazaoSocial);
    lc->addWidget(rbNumero);
    linha->addWidget(consulta);
    v->addLayout(linha);

    grdPedidos = new TDBGrid(this);
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    grdPedidos->SetDataSource(&m_dados->FontePedidos());
    grdPedidos->SetReadOnly(true);
    grdPedidos->Model()->SetColumns(
        {{QStringLiteral("CODPEDIDO"), QStringLiteral("N° Pedido"), 10},
         {QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social do Fornecedor"), 50},
         {QStringLiteral("DATA"), QStringLiteral("Emissão"), 12}});
    v->addWidget(grdPedidos, 1);
    grdItens = new TDBGrid(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->SetDataSource(&m_dados->FonteItens());
    grdItens->SetReadOnly(true);
    grdItens->Model()->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 45},
                                   {QStringLiteral("ITEMPED_QTDE"), QStringLiteral("Qtde"), 9},
                                   {QStringLiteral("ITEMPED_PRECO"), QStringLiteral("Valor Unit."), 11},
                                   {QStringLiteral("somaTotal"), QStringLiteral("Valor Total"), 11},
                                   {QStringLiteral("ESTOQUEPARCIAL"), QStringLiteral("Qtde Rest."), 10}});
    v->addWidget(grdItens, 1);
    auto* cmd = new QHBoxLayout;
    cmd->addStretch();
    btnImportar = new QPushButton(QStringLiteral("  &Importar Dados..."), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    cmd->addWidget(btnImportar);
    v->addLayout(cmd);

    connect(btnImportar, &QPushButton::clicked, this, &TfrmImpPedidoCompra::ImportarClick);
    // Typed text goes upper case; by name every change searches.
    talvex::commerce::tela::emMaiusculas(edtPesquisa);
    // textEdited answers typing and not setText, so text set by code starts no search. With the
    // number option chosen nothing happens here.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this] {
        if (rbRazaoSocial->isChecked())
            protegido([&] { m_dados->PesquisarFornecedor(edtPesquisa->text()); });
    });
    // A click on an order lists its items.
    connect(grdPedidos, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->AbrirItens(); }); });
    // The item still being entered is posted before the orders are opened. Both steps share one
    // block, so if posting throws, the list is not opened.
    protegido([&] {
        compra.PostarItem();
        m_dados->Abrir();
    });
}

TfrmImpPedidoCompra::~TfrmImpPedidoCompra() = default;

void TfrmImpPedidoCompra::ImportarClick() {
    // Starts false, so an import that throws or reports failure leaves the dialog open for another
    // try.
    bool ok = false;
    protegido([&] { ok = m_dados->Importar(); });
    if (ok)
        accept();
}

bool TfrmImpPedidoCompra::eventFilter(QObject* o, QEvent* e) {
    // By number the search runs when the box is left.
    if (o == edtPesquisa && e->type() == QEvent::FocusOut && rbNumero->isChecked() &&
        edtPesquisa->isModified()) {
        // The mark is set by typing and cleared before the search, so each typed number is
        // searched once: after 15 is typed and the box left, coming back and leaving again without
        // typing does nothing, even if that search failed.
        edtPesquisa->setModified(false);
        protegido([&] { m_dados->PesquisarNumero(edtPesquisa->text()); });
        // Moves on to the orders grid, whichever widget the operator was heading for.
        grdPedidos->setFocus();
    }
    // The event is passed on and not consumed, so the box still does its own work on losing the
    // focus.
    return QDialog::eventFilter(o, e);
}
