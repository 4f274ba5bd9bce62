#pragma once

#include "registers/tela_pesquisa.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;

namespace talvex::registers {
class FornecedorDados;
struct SessaoBanco;
} // namespace talvex::registers

// The supplier register, docked in the search screen's "Cadastro" page.
class Tfrmcadforn : public QWidget {
    Q_OBJECT
public:
    Tfrmcadforn(talvex::registers::FornecedorDados& dados, QWidget* parent = nullptr);
    ~Tfrmcadforn() override;

    talvex::registers::FornecedorDados& Dados() { return m_dados; }

    // The CNPJ lookup, opened with the formatted CNPJ; it writes into the open supplier itself. The program
    // points it at the lookup once that screen is there; without it the question is not asked.
    static inline std::function<void(const QString& cnpj)> OnConsultarCNPJ;

    QLabel* lblNomeFantasia = nullptr;
    QTabWidget* pcCadastro = nullptr;
    TDBEdit *edtCodigo = nullptr, *edtRazaoSocial = nullptr, *edtNomeFantasia = nullptr, *edtCPF = nullptr,
            *edtRG = nullptr, *edtTel = nullptr, *edtTel2 = nullptr, *edtTel3 = nullptr, *edtEmail = nullptr,
            *edtContato = nullptr, *edtSite = nullptr, *edtRua = nullptr, *edtNumero = nullptr,
            *edtComplemento = nullptr, *edtBairro = nullptr, *edtCEP = nullptr, *edtCodCidade = nullptr;
    // The city's state, read-only.
    QLineEdit* edtUF = nullptr;
    TDBLookupComboBox* cbxCidade = nullptr;
    QLineEdit* edtIrCodigo = nullptr;
    QWidget* navegador = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnAlterar = nullptr,
                *btnImportar = nullptr;
    // "Dados Bancários".
    TDBLookupComboBox* cbxBanco = nullptr;
    TDBEdit *edtNumBanco = nullptr, *edtAgencia = nullptr, *edtConta = nullptr, *edtEnderecoAg = nullptr,
            *edtCidadeAg = nullptr, *edtUFAg = nullptr, *edtCEPAg = nullptr, *edtTel1Ag = nullptr,
            *edtTel2Ag = nullptr, *edtTel3Ag = nullptr;
    TDBGrid* grdContas = nullptr;
    QWidget* navegadorContas = nullptr;
    QPushButton *btnIncluirConta = nullptr, *btnSalvarConta = nullptr, *btnExcluirConta = nullptr,
                *btnAlterarConta = nullptr;

    void Incluir();
    void Alterar();
    bool Salvar();
    void Excluir();
    void Importar();
    void IncluirConta();
    bool SalvarConta();
    void ExcluirConta();
    // The browsing or editing state of the buttons.
    void EstadoEdicao(bool editando);
    void EstadoConta(bool editando);
    // Runs on show: the search list's current supplier.
    void LocalizarAtual();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montarDados(QWidget* pagina);
    void montarContas(QWidget* pagina);
    void documentoDeixado();
    void cidadeDeixada();
    void cepDeixado();
    void focar(const QString& campo);

    talvex::registers::FornecedorDados& m_dados;
    QString m_cnpjOferecido; // the CNPJ the lookup was last offered for
};

// The supplier search ("Fornecedores") with the register in its "Cadastro" page. It takes the city, the CNPJ
// lookup's and the customer picker's choices for the supplier being edited.
class TfrmConsForn : public TTelaPesquisa {
    Q_OBJECT
public:
    explicit TfrmConsForn(const talvex::registers::SessaoBanco& sessao, QWidget* parent = nullptr);
    ~TfrmConsForn() override;

    talvex::registers::FornecedorDados& Dados() { return *m_dados; }

    // The supplier list printout; the button stays disabled until the program provides it.
    static inline std::function<void(TDataSource* lista)> OnRelatorio;

    QPushButton* btnRelatorio = nullptr;
    Tfrmcadforn* frmcadforn = nullptr;

    void Pesquisar() override;
    void LocalizaCadastro(int codigo) override;

    bool ReceberCidades(const QString& aba, const QList<int>& codigos) override;
    bool ReceberClientes(const QString& aba, const QList<talvex::registers::ClienteEscolhido>& c) override;

protected:
    bool editando() const override;
    void descartar() override;
    QString perguntaAoFechar() const override;

private:
    std::unique_ptr<talvex::registers::FornecedorDados> m_dados;
};
