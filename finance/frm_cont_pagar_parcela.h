#pragma once

#include "finance/pagar_avulso.h"

#include <QDialog>
#include <functional>

class QPushButton;
class TDataSource;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBNumericEdit;

// "Dados da Parcela": one instalment of a stand-alone payable's plan, on the payables screen's record.
// Leaving "Tipo Pagamento:" goes on with the plan; "&Cancelar Parcelas", Esc or the window frame stop it.
class TfrmAltVctoPagAvulso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAltVctoPagAvulso(TDataSource* fonte, QWidget* parent = nullptr);
    ~TfrmAltVctoPagAvulso() override;

    // Runs the dialog modally; tests point it at a driver that answers in place of a person.
    static inline std::function<void(TfrmAltVctoPagAvulso& dialogo)> Executar;
    // Shows one instalment and returns the answer, which starts as "stop" at every showing.
    static talvex::finance::RespostaParcela Mostrar(TDataSource* fonte, int parcela, bool ultima,
                                                    QWidget* dono);

    talvex::finance::RespostaParcela Resposta = talvex::finance::RespostaParcela::rpCancelar;
    // The last instalment's value is the plan's exact remainder: shown, not typed.
    void SetUltima(bool ultima);

    TDBEdit* DBEdit1 = nullptr;        // "Parcela:"
    TDBDateEdit* DBEdit2 = nullptr;    // "Vencimento:"
    TDBNumericEdit* DBEdit3 = nullptr; // "Valor:"
    TDBComboBox* DBComboBox1 = nullptr;
    QPushButton* BitBtnCancelar = nullptr;

    void DBComboBox1Exit();
    void BitBtnCancelarClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;
};
