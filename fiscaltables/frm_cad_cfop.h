#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBGrid;
class TDBEdit;
class TDBMemo;

namespace talvex::fiscal {
struct ConsultasFiscais;
class CadastroCFOP;
class TDBNavegador;
} // namespace talvex::fiscal

// The CFOP register: its buttons are enabled by hand (browse: all but "&Salvar"; editing: only "&Salvar").
class TfrmcadCFOP : public QWidget {
    Q_OBJECT
public:
    explicit TfrmcadCFOP(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent = nullptr);
    ~TfrmcadCFOP() override;

    std::unique_ptr<talvex::fiscal::CadastroCFOP> Dados;
    QTabWidget* PageControl1 = nullptr;
    QWidget *tbsConsulta = nullptr, *tbsCadastro = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBEdit *edtDescricao = nullptr, *edtCFOP = nullptr;
    TDBMemo* memObs = nullptr;
    talvex::fiscal::TDBNavegador* Navegador = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr, *btnSalvar = nullptr,
                *btnFechar = nullptr;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void Listar();

private:
    void botoes(bool editando);
    void abrirCadastro();
    void tabMudou(int indice);
    int m_tabAnterior = 0;
    bool m_voltando = false;
};
