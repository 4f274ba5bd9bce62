#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TDBGrid;

// The two-page list-and-edit layout of the small registers: "Consulta" (search box, add and delete buttons,
// the list) and "Cadastro" (the description, the detail rows with their own add and delete buttons), and a
// "Fechar" button under both. Derived screens set captions, hints, bound fields and handlers.
class TfrmBaseCadastro : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBaseCadastro(QWidget* parent = nullptr);
    ~TfrmBaseCadastro() override;

    // Closes the screen's tab; the program points it at its tab host (the screen closes itself otherwise).
    static inline std::function<void(QWidget* tela)> FecharAba;

    QTabWidget* pgcPrincipal = nullptr;
    QWidget *tsConsulta = nullptr, *tsCadastro = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    QToolButton *btnAdicionar = nullptr, *btnExcluir = nullptr;
    TDBGrid* dbgConsulta = nullptr;
    QLabel* lblDescricao = nullptr;
    TDBEdit* edtDescricao = nullptr;
    QWidget* pnlDetalhe = nullptr;
    QToolButton *btnAdicionarDetalhe = nullptr, *btnExcluirDetalhe = nullptr;
    TDBGrid* dbgDetalhe = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    // The page shown changed (also after a double click on the list, which opens "Cadastro").
    virtual void PaginaMudou(int pagina) = 0;
    void MostrarPagina(int pagina);
    // "Excluir os registros selecionados?", answered Yes.
    static bool ConfirmarExclusao();
    static void Atencao(const QString& texto);
    void fecharTela();

private:
    bool m_mudandoPagina = false;
};
