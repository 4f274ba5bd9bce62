#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

class TDBConnection;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBNumericEdit;
class TFrameBtnsCRUD;

namespace talvex::finance {
class CadastroFinanceiro;
}

// The finance registers: payment forms with their plans, banks, bank accounts, departments, cost centres and
// the chart of accounts. Thin: every query and rule is CadastroFinanceiro's.
class TFrmFinanceiro : public QWidget {
    Q_OBJECT
public:
    // On the login of the work connection given.
    explicit TFrmFinanceiro(const TDBConnection& conexao, QWidget* parent = nullptr);
    ~TFrmFinanceiro() override;

    std::unique_ptr<talvex::finance::CadastroFinanceiro> Dados;

    QTabWidget* PageControl1 = nullptr;
    QWidget *tbsFormas = nullptr, *tbsBancos = nullptr, *tbsContas = nullptr, *tbsDeptos = nullptr,
            *tbsCentros = nullptr, *tbsPlanos = nullptr;
    QTabWidget* pgcContas = nullptr;
    QWidget *tbsConsultaConta = nullptr, *tbsCadastroConta = nullptr;
    QTabWidget* pgcConfiguracoes = nullptr;

    // The search box and grid of each list, by CadastroFinanceiro::Lista.
    QLineEdit* Pesquisa[6] = {};
    TDBGrid* Grade[7] = {};

    // Payment forms.
    TDBEdit* edtDescForma = nullptr;
    TDBNumericEdit *edtParc = nullptr, *edtAcrescimo = nullptr;
    TDBComboBox* cbxTipoPagto = nullptr;
    QToolButton *btnFormaIncluir = nullptr, *btnFormaEditar = nullptr, *btnFormaSalvar = nullptr,
                *btnFormaCancelar = nullptr, *btnFormaExcluir = nullptr, *btnParcelaIncluir = nullptr;

    // Accounts.
    TFrameBtnsCRUD* FrameBtnsCRUD1 = nullptr;
    TDBEdit *edtCPF = nullptr, *edtCEP = nullptr, *edtEndereco = nullptr;
    QLineEdit *edtSenhaSMTP = nullptr, *edtClientSecret = nullptr, *edtKeyUser = nullptr;
    TDBEdit* edtSmtpHost = nullptr; // locked for who may not change where the SMTP password goes
    QStringList m_segredosTravados; // secret columns the login may not write: their boxes stay locked
    QCheckBox *chkMostrarSenha = nullptr, *chkMostrarChaves = nullptr;
    QPushButton* btnFechar = nullptr;

    // Account buttons.
    void Adicionar();
    void Editar();
    void Salvar();
    void Cancelar();
    void Excluir();

    // Leaving "CPF/CNPJ:" and "CEP:".
    void CPFExit();
    void CEPExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* abaLista(int lista, const QString& titulo);
    QWidget* abaFormas();
    QWidget* abaContas();
    QWidget* cadastroConta();
    // The account form's parts: its identification and the tabs of its settings.
    struct CamposConta;
    QWidget* contaIdentificacao(const CamposConta& c);
    QWidget* contaCarteira(const CamposConta& c);
    QWidget* contaApi(const CamposConta& c);
    QWidget* contaEmail(const CamposConta& c);
    QWidget* contaAgencia(const CamposConta& c);
    void ligarConta();
    void limparSegredos();
    void estadoConta();
    bool m_saindoCPF = false;
};
