#pragma once

#include "reports/impresso.h"

#include <QWidget>
#include <functional>

class QTabWidget;
class QToolButton;
class Tfrmvendaper;
class TfrmVendaProduto;
class Tfrmvendafornper;
class TfrmVendaVendedor;
class Tfrmcompraper;
class TfrmCompraProduto;

// "Relatórios Vendas / Saídas": the sales report screens, one a tab, opening on "Clientes", with a small
// button that closes the menu's tab of the main window.
class TfrmRelVendas : public QWidget {
    Q_OBJECT
public:
    // Its screens on the connection, company row and ini file it is handed.
    explicit TfrmRelVendas(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QToolButton* btnFechar = nullptr;
    Tfrmvendaper* frmvendaper = nullptr;
    TfrmVendaProduto* frmVendaProduto = nullptr;
    Tfrmvendafornper* frmvendafornper = nullptr;
    TfrmVendaVendedor* frmVendaVendedor = nullptr;

    // Closes the current tab of the main window's tab host; the program installs it.
    static inline std::function<void(QWidget* tela)> OnFechar;
};

// "Relatórios Compras / Entradas": the purchase report screens, opening on "Fornecedores"; closed through
// the main window's tab host.
class TfrmRelCompras : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRelCompras(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    Tfrmcompraper* frmcompraper = nullptr;
    TfrmCompraProduto* frmCompraProduto = nullptr;
};
