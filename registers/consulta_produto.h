#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSet;
class TDBGrid;

namespace talvex::registers {
class ConsultaProdutoDados;
struct SessaoBanco;

// What the product register offers the product search: which composition page is active and the line
// being edited on each.
class ComposicaoDoProduto {
public:
    virtual ~ComposicaoDoProduto() = default;
    virtual bool ComposicaoAtiva() const = 0;
    virtual bool SubComposicaoAtiva() const = 0;
    virtual TDataSet* LinhaComposicao() = 0;
    virtual TDataSet* LinhaSubComposicao() = 0;
};
} // namespace talvex::registers

// The product search the product register opens from its composition pages.
class TFrmConsultaProduto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaProduto(const talvex::registers::SessaoBanco& sessao, QWidget* parent = nullptr);
    ~TFrmConsultaProduto() override;

    QLineEdit* edtPesquisar = nullptr;
    QButtonGroup* rgConsulta = nullptr; // 0 "Sem incidência", 1 "Com incidência"
    QCheckBox* chkSomenteCodigo = nullptr;
    QButtonGroup* rgInativos = nullptr; // 0 "SIM", 1 "NÃO", 2 "TODOS"
    QComboBox* cbxGrupo = nullptr;
    TDBGrid* grid = nullptr;
    QPushButton* btnProdutos = nullptr;
    talvex::registers::ConsultaProdutoDados& Dados() { return *m_dados; }

    void Pesquisar();
    // Hands the current product to the product register's composition line being edited, then closes.
    void DevolverProduto();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<talvex::registers::ConsultaProdutoDados> m_dados;
};
