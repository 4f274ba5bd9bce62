#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tdm;

namespace talvex::finance {
class QuitacaoPagar;
}

// "Pagamento": pays the instalments selected on the payables screen, in full or in part, by one means.
// Thin: the amounts, the checks and the writing are QuitacaoPagar's.
//
// parcelas are the "ID_VCTOCOMPRA" of the selected rows in list order (the first is the screen's current
// instalment). The dialog rolls back whatever the work connection held and works in a transaction of its
// own; exec() returns Accepted when the payment was committed, Rejected when the operator left (everything,
// cheques included, rolled back).
class TfrmQuitarContPagar : public QDialog {
    Q_OBJECT
public:
    TfrmQuitarContPagar(Tdm& dados, const QString& usuario, const QList<int>& parcelas,
                        QWidget* parent = nullptr);
    ~TfrmQuitarContPagar() override;

    // Run after the commit, in this order: the screen's receipt command, then its list refresh. The refresh
    // also runs when another workstation paid an instalment meanwhile.
    std::function<void()> OnRecibo, OnAtualizar;

    std::unique_ptr<talvex::finance::QuitacaoPagar> Dados;

    QGroupBox* GroupTipoPagamento = nullptr;
    QButtonGroup* RadioGroupTipoPagamento = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr,
              *DBEdit7 = nullptr, *DBEdit9 = nullptr, *Edit1 = nullptr;
    QPlainTextEdit* DBMemoOBS = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QCheckBox* CheckBoxCCUnico = nullptr;
    QPushButton *BitBtnCH = nullptr, *BitBtnCalculadora = nullptr, *BitBtnPagar = nullptr;

    void RadioGroupTipoPagamentoClick(int meio);
    void BitBtnCHClick();
    void BitBtnCalculadoraClick();
    // On leaving the paid value, the discount or the fine; false when refused (the focus stays).
    bool DBEdit1Exit();
    bool DBEdit6Exit();
    bool DBEdit9Exit();
    void BitBtnPagarClick();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool podeSair();
    void mostrarValores();
    Tdm& m_dm;
    QString m_usuario;
    bool m_encerrado = false;
};
