#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TDBEdit;
class TDBComboBox;
class TDBGrid;

namespace talvex::registers {
class ItemProdutoDados;
struct SessaoBanco;
} // namespace talvex::registers

// "Consulta de Produtos": picks a product for the sale, purchase, purchase-order, quote and service screens,
// with the purchases of the current product and its compositions below the grid.
class Tfrmconsitemprod : public QDialog {
    Q_OBJECT
public:
    // itemVenda: the sale screen's current item, which "CFOP:" and "Tipo de Venda:" edit; null when the
    // picker is not the sale's (the two boxes are then disabled). grupoUsuario: the logged-in user's group
    // ("Produtos" may be kept to "admin").
    Tfrmconsitemprod(const talvex::registers::SessaoBanco& sessao, QWidget* parent,
                     TDataSource* itemVenda = nullptr, const QString& grupoUsuario = QString());
    ~Tfrmconsitemprod() override;

    talvex::registers::ItemProdutoDados& Dados() { return *m_dados; }

    // Opens the product register tab; the program points it at the main window.
    static inline std::function<void()> OnCadastroProdutos;

    QLineEdit* edtPesquisar = nullptr;
    QButtonGroup* rgConsulta = nullptr; // 0 "Sem incidência", 1 "Com incidência"
    QCheckBox* chkSomenteCodigo = nullptr;
    QButtonGroup* rgInativos = nullptr; // 0 "SIM", 1 "NÃO", 2 "TODOS"
    QComboBox* cbxGrupo = nullptr;
    TDBEdit* edtCFOP = nullptr;
    TDBComboBox* cbxTipoVenda = nullptr;
    QLineEdit* edtXMLFornecedor = nullptr;
    TDBGrid* grid = nullptr;
    QTabWidget* pcInferior = nullptr;
    TDBGrid *grdCompras = nullptr, *grdSubComposicao = nullptr;
    QComboBox* cbxComposicao = nullptr;
    QPushButton* btnProdutos = nullptr;

    void Pesquisar();
    // Hands the current product to the screen of the active tab, then closes.
    void RetornaCodigo();
    // The purchase history and compositions of the current product.
    void AtualizarProduto();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aplicarConfiguracao();
    std::unique_ptr<talvex::registers::ItemProdutoDados> m_dados;
    QString m_grupoUsuario;
    bool m_simplificada = false;
    bool m_destacada = false;
};
