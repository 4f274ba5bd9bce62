#pragma once

#include <QWidget>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TDBGrid;
class TDBQuery;

namespace talvex::sales {
struct FiltrosVendaProduto;
class RelatorioVendaProduto;
} // namespace talvex::sales

// The filters of the sales-by-product report: products and CFOPs picked from their lists, the period, the
// customer, group and family, and the options; "&Relatório" fills the report's datasets and shows it.
class TfrmVendaProduto : public QWidget {
    Q_OBJECT
public:
    explicit TfrmVendaProduto(QWidget* parent = nullptr);
    ~TfrmVendaProduto() override;

    std::unique_ptr<TDBQuery> ZQProdutos, ZQCfop;
    std::unique_ptr<TDataSource> dsProdutos, dsCfop;
    TDBGrid *dbgProdutos = nullptr, *dbgCfop = nullptr;
    QRadioButton *rbCodigo = nullptr, *rbDescricao = nullptr;
    QLineEdit* edtProduto = nullptr;
    QDateEdit *dtInicial = nullptr, *dtFinal = nullptr;
    QComboBox *cbxCliente = nullptr, *cbxGrupo = nullptr, *cbxFamilia = nullptr;
    QComboBox *cbxClassificacao = nullptr, *cbxOrdenacao = nullptr;
    QCheckBox *chkFinanceiro = nullptr, *chkDFe = nullptr, *chkMonofasicos = nullptr,
              *chkOcultarServicos = nullptr, *chkConsumoMesas = nullptr;
    QPushButton* btnRelatorio = nullptr;
    // The datasets of the last report, kept until the next one.
    std::unique_ptr<talvex::sales::RelatorioVendaProduto> Relatorio;

    void PesquisarProdutos();
    talvex::sales::FiltrosVendaProduto Filtros() const;
    void btnRelatorioClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
