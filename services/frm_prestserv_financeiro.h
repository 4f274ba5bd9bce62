#pragma once

#include <QWidget>

class QPushButton;
class QToolButton;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;

namespace talvex::services {
class ParcelasServico;
class PrestServDados;
} // namespace talvex::services

// The "Financeiro" tab of the service-order document: payment form, due day, promissory-note due date and
// department of the order, "Calcular Parcelas", the instalment grid (typed letters in upper case, a pick list
// of payment types; Insert or Down past the last row adds one, Ctrl+Delete deletes) and its navigator
// (delete, edit, post, cancel). The rules are ParcelasServico's.
class TFinanceiroPrestServ : public QWidget {
    Q_OBJECT
public:
    // grade: the instalment grid to take in (null: one of its own).
    TFinanceiroPrestServ(talvex::services::PrestServDados& os, talvex::services::ParcelasServico& parcelas,
                         TDBGrid* grade = nullptr, QWidget* parent = nullptr);
    ~TFinanceiroPrestServ() override;

    TDBLookupComboBox *DBLookupComboBox2 = nullptr, *DBLookupComboBoxDepto = nullptr;
    TDBEdit *DBEditDiaVcto = nullptr, *DBEdit23 = nullptr;
    QPushButton* BitBtnCalcParc = nullptr;
    TDBGrid* DBGrid3 = nullptr;
    QToolButton *btnExcluirParc = nullptr, *btnAlterarParc = nullptr, *btnGravarParc = nullptr,
                *btnCancelarParc = nullptr;

    // "Calcular Parcelas" of the standard document (the document's button calls it).
    void BitBtnCalcParcClick();
    // The controls for browsing or editing the order; the lists read again when an edit begins.
    void AtualizarBotoes();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <class F> void protegido(F&& acao);
    talvex::services::PrestServDados& m_os;
    talvex::services::ParcelasServico& m_parcelas;
    bool m_editando = false;
};
