#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class QTabWidget;
class TfrmChPagtoPer;
class TfrmChRectoPer;
class TfrmPagtoCC;
class TfrmRecCC;
class Tfrmmovdep_cc_pc;
class Tfrmmovper;
namespace talvex::reports {
struct EntradasImpresso;
}

// "Relatórios Financeiro": the financial reports' filter forms, each docked in its page; the operator picks
// a report by its page and runs it from the form's own button.
class TfrmRelFinanceiro : public QWidget {
    Q_OBJECT
public:
    // Every report form prints on the connection, company row and ini file given.
    explicit TfrmRelFinanceiro(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QTabWidget* PageControl = nullptr;
    QPushButton* BitBtnSair = nullptr;
    TfrmRecCC* frmRecCC = nullptr;
    TfrmPagtoCC* frmPagtoCC = nullptr;
    Tfrmmovper* frmmovper = nullptr;
    TfrmChPagtoPer* frmChPagtoPer = nullptr;
    TfrmChRectoPer* frmChRectoPer = nullptr;
    Tfrmmovdep_cc_pc* frmmovdep_cc_pc = nullptr;

    // "Fechar": the program closes this screen's tab through its tab host.
    static inline std::function<void(TfrmRelFinanceiro&)> OnFechar;
};
