#pragma once

#include "platform/ui/edicao_pendente.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class TDBGrid;

namespace talvex::finance {
class ExtratoConta;
}

// The bank-account statement ("Contas"): the account, its entries with the running balance, the three
// balances, entries typed by hand, clearing and transfers. Thin: every query and rule is ExtratoConta's.
class TfrmCC : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    explicit TfrmCC(QWidget* parent = nullptr);
    ~TfrmCC() override;

    std::unique_ptr<talvex::finance::ExtratoConta> Dados;

    // The statement printout of the account and period shown, installed by the program.
    static inline std::function<void(TfrmCC& tela)> ImprimirRelatorio;

    QComboBox* DBLookupComboBox1 = nullptr;
    QLabel *lblTitular = nullptr, *lblNomeBanco = nullptr, *lblAgencia = nullptr, *lblConta = nullptr,
           *lblFone = nullptr;
    QCheckBox *ckTodosTitular = nullptr, *cbInativos = nullptr;
    QLineEdit *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    QToolButton *btnIncluir = nullptr, *btnExcluir = nullptr, *btnAlterar = nullptr, *btnSalvar = nullptr,
                *btnCancelar = nullptr;
    QDateEdit* edtData = nullptr;
    QLineEdit *edtDescricao = nullptr, *edtValor = nullptr;
    QLineEdit *Edit1 = nullptr, *MaskEdit1 = nullptr, *MaskEdit2 = nullptr;
    QComboBox* cbClassificacao = nullptr;
    QRadioButton *rbTodos = nullptr, *rbACompensar = nullptr, *rbCompensado = nullptr;
    QPushButton *BitBtnComp = nullptr, *BitBtn2 = nullptr, *btnTransf = nullptr;

    void DBLookupComboBox1Click();
    void ckTodosTitularClick();
    void Edit1Change();
    void BitBtn2Click();
    void BitBtnCompClick();
    void btnTransfClick();
    void Incluir();
    void Alterar();
    void Salvar();
    void Cancelar();
    void Excluir();

    // An entry being typed or changed.
    bool EmEdicao() const override { return m_editando >= 0; }
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    // An entry still typed is saved first; a refused one keeps the screen open.
    void closeEvent(QCloseEvent* evento) override;

private:
    void montarConta(QVBoxLayout* raiz);
    void montarLancamentos(QVBoxLayout* raiz);
    void ligarComandos();
    void filtros();
    void consultar();
    void mostrarSaldos();
    void mostrarConta();
    void editor(bool ativo);
    int m_editando = -1;
    bool m_podeIncluir = false, m_podeAlterar = false, m_podeExcluir = false;
};
