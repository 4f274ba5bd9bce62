#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDBGrid;

namespace talvex::registers {
class SelecaoDados;
struct SessaoBanco;

// Runs a choice dialog modally; tests point it at a driver that answers the dialog in place of a person.
inline std::function<void(QDialog& dialogo)> ExecucaoEscolha;
void ExecutarEscolha(QDialog& dialogo);
} // namespace talvex::registers

// The frame of the small choice dialogs: a search box, a grid fetched as it shows its rows, Enter or a double
// click on a row hands the choice to the screen of the active tab and closes.
class TFrmEscolha : public QDialog {
    Q_OBJECT
public:
    TFrmEscolha(const talvex::registers::SessaoBanco& sessao, QWidget* parent, bool multiSelecao);
    ~TFrmEscolha() override;

    talvex::registers::SelecaoDados& Dados() { return *m_dados; }
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* grid = nullptr;

    virtual void Pesquisar() = 0;
    // Hands the current row (or the selected rows) back, then closes.
    void RetornaCodigo();

protected:
    virtual void devolver() = 0;
    void showEvent(QShowEvent* e) override;
    // The rows chosen: the selected ones of a multi-select grid, else the current one.
    QList<int> linhasEscolhidas() const;

    std::unique_ptr<talvex::registers::SelecaoDados> m_dados;
    const bool m_multi;
};

// "Consultar Cidades": a city for the person, supplier, transport and route screens, or several cities a
// seller covers.
class TFrmConsCidade : public TFrmEscolha {
    Q_OBJECT
public:
    TFrmConsCidade(const talvex::registers::SessaoBanco& sessao, QWidget* parent, bool multiSelecao = false);

    QButtonGroup* rgConsultarPor = nullptr; // 0 "Incidência", 1 "Ordem Alfabética"
    void Pesquisar() override;

protected:
    void devolver() override;
};

// "Consultar Fornecedores": a supplier for the purchase and payables screens.
class TFrmConsCliForn : public TFrmEscolha {
    Q_OBJECT
public:
    TFrmConsCliForn(const talvex::registers::SessaoBanco& sessao, QWidget* parent);

    // Opens the supplier search tab on the supplier; the program points it at its tab host.
    static inline std::function<void(int codForn)> OnCadastroFornecedores;

    QButtonGroup* rgConsultarPor = nullptr; // 0 "Nome Fantasia", 1 "Razão Social"
    QCheckBox* chkIncidencia = nullptr;
    QPushButton* btnCadastro = nullptr;
    void Pesquisar() override;

protected:
    void devolver() override;
    void showEvent(QShowEvent* e) override;
};

// "Consultar Clientes": the active customers, for the screen of the active tab.
class TFrmConsCliVenda : public TFrmEscolha {
    Q_OBJECT
public:
    TFrmConsCliVenda(const talvex::registers::SessaoBanco& sessao, QWidget* parent,
                     bool multiSelecao = false);

    // Opens the people register on the customer; the program points it at its tab host.
    static inline std::function<void(int codCli)> OnCadastroClientes;

    QCheckBox* chkIncidencia = nullptr;
    QComboBox* cbxOrdenacao = nullptr; // "Razão Social", "Nome Fantasia", "Cidade"
    QPushButton* btnClientes = nullptr;
    void Pesquisar() override;

protected:
    void devolver() override;
};

// "Consultar Funcionários": an active member of staff. The choice stays in CodVend and Nome (emptied on
// show) for the people register; the service screens receive it through the hand-back.
class TFrmConsVendPrestServ : public TFrmEscolha {
    Q_OBJECT
public:
    TFrmConsVendPrestServ(const talvex::registers::SessaoBanco& sessao, QWidget* parent);

    QString CodVend, Nome;
    void Pesquisar() override;

protected:
    void devolver() override;
    void showEvent(QShowEvent* e) override;
};
