#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class TDataSource;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBNumericEdit;

// One instalment shown for editing while the sale's instalments are generated.
class TfrmAltVctoVenda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAltVctoVenda(QWidget* parent = nullptr);
    ~TfrmAltVctoVenda() override;

    // The instalment record to edit; the sale screen's current instalment when not set.
    TDataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource* source);

    // The sale screen: its current instalment and payment forms, and its mark of a cancelled run.
    static inline TDataSource* ParcelaDaVenda = nullptr;
    static inline TDataSource* FormasPagamentoDaVenda = nullptr;
    std::function<void(bool cancelado)> OnCancelamentoParcelas;
    // The caller's check of the instalment before the dialog closes (a due date before the previous one); a
    // text keeps the dialog open on "Vencimento:" with that message.
    std::function<QString()> OnConferir;

    TDBEdit* edtParcela = nullptr;
    TDBDateEdit* edtVencimento = nullptr;
    TDBNumericEdit* edtValor = nullptr;
    TDBComboBox* cbxTipoPagamento = nullptr;
    TDBLookupComboBox* cbxFormaPagamento = nullptr;
    TDBEdit* edtDescricao = nullptr;
    TDBEdit* edtAutorizacao = nullptr;
    TDBComboBox* cbxBandeira = nullptr;
    QPushButton* btnCancelar = nullptr;

    // Leaving the payment kind and the description, as the focus does.
    void TipoPagamentoExit();
    void DescricaoExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void ligar(TDataSource* source, bool comFormaPagamento);
    TDataSource* m_dataSource = nullptr;
};

namespace talvex::sales {
// The payment kinds the dialog offers, the card brands, and which kinds are card payments.
const QStringList& tiposPagamentoParcela();
const QStringList& bandeirasCartao();
bool ehPagamentoCartao(const QString& tipo);
} // namespace talvex::sales
