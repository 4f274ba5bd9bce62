#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBQuery;

namespace talvex::sales {
class ParcelasVenda;
class VendaDados;
} // namespace talvex::sales

// The sale's instalments page: the payment form, due day and department of the sale, the instalment grid
// and its navigator. The rules are ParcelasVenda's; "Dados da Parcela" is TfrmAltVctoVenda.
class TfrmVendaParcelas : public QWidget {
    Q_OBJECT
public:
    TfrmVendaParcelas(talvex::sales::VendaDados& venda, TDataSource& fonteVenda, QWidget* parent = nullptr);
    ~TfrmVendaParcelas() override;

    talvex::sales::ParcelasVenda& Parcelas() { return *m_parcelas; }

    TDBLookupComboBox* cbxFormaPagto = nullptr;
    TDBEdit *edtCodFormaPagto = nullptr, *edtDiaVcto = nullptr, *edtDepto = nullptr, *edtAcrescimo = nullptr;
    TDBGrid* grdParcelas = nullptr;
    QPushButton *btnExcluirParc = nullptr, *btnAlterarParc = nullptr, *btnSalvarParc = nullptr,
                *btnCancelarParc = nullptr;

    // "Parcelas".
    void BitBtnCalcParcClick();
    // Reads the payment forms again and sets the controls for browsing or editing.
    void AtualizarBotoes();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <class F> void protegido(F&& acao);
    talvex::sales::VendaDados& m_venda;
    std::unique_ptr<talvex::sales::ParcelasVenda> m_parcelas;
    std::unique_ptr<TDBQuery> m_formas;
    std::unique_ptr<TDataSource> m_fonteFormas;
};
