#pragma once

#include "finance/cheques.h"
#include "finance/consultas_quitacao.h"

#include <QDialog>
#include <QString>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvex::finance {
class QuitacaoPagar;
class QuitacaoReceber;
} // namespace talvex::finance

// What both cheque dialogs show and do: one cheque edited at a time, the instalment's saved cheques in the
// grid, the navigator's include, delete, change, save and cancel. Thin: the rules are Cheques'.
class TfrmChequesBase : public QDialog {
    Q_OBJECT
public:
    ~TfrmChequesBase() override;

    std::unique_ptr<talvex::finance::Cheques> Dados;

    QGroupBox* GroupTipoCh = nullptr;
    QButtonGroup* RadioGroupTipoCh = nullptr;
    QLineEdit *DBEditNumCh = nullptr, *DBEditValor = nullptr, *DBEditEmissao = nullptr,
              *DBEditCompensacao = nullptr, *DBEdit5 = nullptr, *DBEditAgencia = nullptr,
              *DBEditConta = nullptr;
    QComboBox* DBLookupComboBoxBanco = nullptr;
    QGroupBox* GroupBoxTerceiros = nullptr;
    QLineEdit *DBEditCedente = nullptr, *DBEditLogradouro = nullptr, *DBEditNumero = nullptr,
              *DBEditComplemento = nullptr, *DBEditBairro = nullptr, *DBEditCidade = nullptr,
              *DBEditUF = nullptr, *DBEditTelefone = nullptr, *DBEdit16 = nullptr;
    QComboBox* ContaLancamento = nullptr; // "Selecione a Conta:"
    QPushButton *BtnIncluir = nullptr, *BtnExcluir = nullptr, *BtnAlterar = nullptr, *BtnSalvar = nullptr,
                *BtnCancelar = nullptr;
    QTableWidget* GridCheques = nullptr;

    // The cheque on the form: a new one (Codigo 0) or the one chosen in the grid.
    talvex::finance::Cheque Atual;
    bool Editando() const { return m_editando; }

    void Incluir();
    void Alterar();
    // True when saved; a refusal shows its message, focuses the field and keeps what was typed.
    bool Salvar();
    void Cancelar();
    void Excluir();
    // Leaving the bank code or the bank list; leaving the postal code.
    void DBEdit5Exit();
    void DBEdit16Exit();

protected:
    TfrmChequesBase(const talvex::finance::ConsultasQuitacao& dados,
                    std::unique_ptr<talvex::finance::Cheques> cheques, const QString& titulo,
                    QWidget* parent);
    // Builds the form; the issued-cheques dialog adds its groups before the common part.
    void montar(QWidget* acima);
    virtual void paraTela();
    virtual void daTela();
    // Asks what the save needs of the operator; false stops the save.
    virtual bool perguntar(int& codCC, bool& lancar);
    QWidget* campo(const QString& coluna) const;
    void carregarGrade();
    void selecionarGrade(int linha);
    void closeEvent(QCloseEvent* e) override;

    talvex::finance::ConsultasQuitacao m_dados;
    bool m_editando = false;
};

// "Recebimentos - Cadastro de Cheque": cheques received for the first instalment of a receivables settlement.
class TfrmChContReceberCliente : public TfrmChequesBase {
    Q_OBJECT
public:
    TfrmChContReceberCliente(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                             talvex::finance::QuitacaoReceber& quitacao, QWidget* parent = nullptr);
    QComboBox* DBLookupComboBoxConta = nullptr;
};

// "Pagamentos - Cadastro de Cheque": cheques handed over for the first instalment of a payment, passed on
// from customers or others or drawn on a company account.
class TfrmChContPagarCliente : public TfrmChequesBase {
    Q_OBJECT
public:
    TfrmChContPagarCliente(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                           talvex::finance::QuitacaoPagar& quitacao, QWidget* parent = nullptr);

    QGroupBox* GroupOpcaoCH = nullptr;
    QButtonGroup* RadioGroupOpcaoCH = nullptr;
    QGroupBox *GroupBoxEmpresa = nullptr, *GroupBoxCliente = nullptr;
    QComboBox *DBLookupComboBox3 = nullptr, *DBLookupComboBoxCliente = nullptr;
    QLineEdit *DBEdit17 = nullptr, *DBEditCodCliente = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QPushButton* BitBtnImportaCheque = nullptr;

    // The "Cliente/Terceiro" / "Empresa" choice: the groups that do not apply are disabled.
    void RadioGroupOpcaoCHClick(int opcao);
    // A received cheque passed on ("&Importar Cheque Recebido"): a new cheque, or the one being edited,
    // takes its customer, account, value, dates, bank, branch, account and number; the operator saves it.
    void ReceberRepasse(const talvex::finance::Cheque& cheque);

protected:
    void paraTela() override;
    void daTela() override;
    bool perguntar(int& codCC, bool& lancar) override;
};
