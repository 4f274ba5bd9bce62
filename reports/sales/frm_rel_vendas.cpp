/*
 * Assembles the two report windows, one for sales and one for purchases, by placing complete
 * filter screens in the pages of a tab control. Both constructors use the same helpers: paginas
 * creates the tab control and aba wraps a screen in a page and returns it for the window's field.
 * The screens are Qt children of their pages, so they are destroyed with the window. A page
 * becomes visible only when its tab is current, so screens that load their lists in showEvent do
 * so at that point.
 */
#include "reports/sales/frm_rel_vendas.h"

#include "reports/sales/frm_compra_per.h"
#include "reports/sales/frm_compra_produto.h"
#include "reports/sales/frm_venda_forn_per.h"
#include "reports/sales/frm_venda_per.h"
#include "reports/sales/frm_venda_vendedor.h"
#include "sales/frm_venda_produto.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The page control filling the window, its tabs in bold.
QTabWidget* paginas(QWidget* dono) {
    auto* tudo = new QVBoxLayout(dono);
    tudo->setContentsMargins(0, 0, 0, 0);
    auto* p = new QTabWidget(dono);
    p->setObjectName(QStringLiteral("PageControl1"));
    QFont negrito = p->tabBar()->font();
    negrito.setBold(true);
    p->tabBar()->setFont(negrito);
    tudo->addWidget(p);
    return p;
}

// A filter screen as the tab's whole content, without a border of its own; `antes` go before its parent.
template <class Tela, class... Antes>
Tela* aba(QTabWidget* paginas, const QString& titulo, const Antes&... antes) {
    auto* folha = new QWidget(paginas);
    auto* l = new QVBoxLayout(folha);
    l->setContentsMargins(0, 0, 0, 0);
    auto* tela = new Tela(antes..., folha);
    // Plain widget flags keep the screen embedded in its page. They are set before anything is
    // shown, because changing flags hides a visible widget.
    tela->setWindowFlags(Qt::Widget);
    l->addWidget(tela);
    paginas->addTab(folha, titulo);
    return tela;
}

} // namespace

TfrmRelVendas::TfrmRelVendas(talvex::reports::EntradasImpresso entradas, QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Relatórios Vendas / Saídas"));
    PageControl1 = paginas(this);
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; }"));
    // The order of these calls is the order of the tabs, and index 0 below refers to the first
    // one.
    frmvendaper = aba<Tfrmvendaper>(PageControl1, QStringLiteral("Clientes"), entradas);
    frmVendaProduto = aba<TfrmVendaProduto>(PageControl1, QStringLiteral("Produtos"));
    frmvendafornper = aba<Tfrmvendafornper>(PageControl1, QStringLiteral("Fornecedores"), entradas);
    frmVendaVendedor = aba<TfrmVendaVendedor>(PageControl1, QStringLiteral("Vendedores"));
    PageControl1->setCurrentIndex(0);
    btnFechar = new QToolButton(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setText(QStringLiteral("X"));
    btnFechar->setToolTip(QStringLiteral("Fechar"));
    btnFechar->setAutoRaise(true);
    PageControl1->setCornerWidget(btnFechar, Qt::TopRightCorner);
    connect(btnFechar, &QToolButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without an installed handler the click does
        // nothing. The hook is static and shared by all instances, hence the window passed to it.
        if (OnFechar)
            OnFechar(this);
    });
}

TfrmRelCompras::TfrmRelCompras(talvex::reports::EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Relatórios Compras / Entradas"));
    PageControl1 = paginas(this);
    frmcompraper = aba<Tfrmcompraper>(PageControl1, QStringLiteral("Fornecedores"), entradas);
    frmCompraProduto = aba<TfrmCompraProduto>(PageControl1, QStringLiteral("Produtos"), entradas);
    PageControl1->setCurrentIndex(0);
}
