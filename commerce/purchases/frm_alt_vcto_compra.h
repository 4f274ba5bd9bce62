#pragma once

#include <QDialog>

class QPushButton;
class TDataSource;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBNumericEdit;

// "Dados da Parcela": the instalment being generated. Leaving the kind of payment confirms it; "&Cancelar
// Parcelas", Esc and the window's frame all stop the generation after it.
class TfrmAltVctoCompra : public QDialog {
    Q_OBJECT
public:
    TfrmAltVctoCompra(TDataSource& parcela, QWidget* parent = nullptr);

    // Shows the dialog over the row; false when it was cancelled in any way.
    static bool Mostrar(TDataSource& parcela, QWidget* parent);

    TDBEdit* edtParcela = nullptr;
    TDBDateEdit* edtVencimento = nullptr;
    TDBNumericEdit* edtValor = nullptr;
    TDBComboBox* cbxTipoPagamento = nullptr;
    QPushButton *btnConfirmar = nullptr, *btnCancelar = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
