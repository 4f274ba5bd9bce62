#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBEdit;
class TDBGrid;
class TDataSource;
class TfrConfiguraSerial;

class QPlainTextEdit;
namespace talvex::registers {
struct ConsultasEmpresa;
class ConfigEmpresa;
class EmpresaDados;
class PaginaSATDados;
} // namespace talvex::registers

// "Empresas": the logged-in company's record with its bank accounts and commercial references, its printout,
// and the per-company settings pages of the ini file.
class TfrmCadEmp : public QWidget {
    Q_OBJECT
public:
    // c: the connections, company row, settings and utilities of the program.
    explicit TfrmCadEmp(const talvex::registers::ConsultasEmpresa& c, QWidget* parent = nullptr);
    ~TfrmCadEmp() override;

    // The CNPJ lookup screen, when the program has one: it may fill the row after its own confirmation.
    static std::function<void(QWidget* owner, const QString& cnpj)> OnConsultarCNPJ;

    std::unique_ptr<talvex::registers::EmpresaDados> Dados;
    std::unique_ptr<talvex::registers::ConfigEmpresa> Config;

    QTabWidget *PageControl1 = nullptr, *PageControlFiscal = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnAlterar = nullptr,
                *btnEmail = nullptr, *btnCadastro = nullptr;
    QCheckBox *chkDadosBancarios = nullptr, *chkReferencias = nullptr;
    QLineEdit* edtCodigo = nullptr;
    TDBEdit *edtCNPJ = nullptr, *edtCEP = nullptr, *edtRazao = nullptr, *edtFantasia = nullptr,
            *edtDatabaseName = nullptr, *edtDatabaseHost = nullptr;
    QLineEdit* edtPortaWpp = nullptr;
    QPushButton *btnIncluirConta = nullptr, *btnAlterarConta = nullptr, *btnSalvarConta = nullptr,
                *btnCancelarConta = nullptr, *btnExcluirConta = nullptr;
    QPushButton *btnIncluirRef = nullptr, *btnAlterarRef = nullptr, *btnSalvarRef = nullptr,
                *btnCancelarRef = nullptr, *btnExcluirRef = nullptr;
    QPushButton *btnSalvarConfig = nullptr, *btnSalvarConfigCert = nullptr, *btnBuscarCertificado = nullptr;
    // On the NFS-e page, shown when the program's city table gives the company's city (its IBGE code) a
    // service over plain http: what goes there travels unencrypted.
    QLabel* lblNFSeSemCriptografia = nullptr;
    void AvisoNFSeSemCriptografia();
    // On the NFS-e page, shown when the schema package of the provider of the company's city does not ship or
    // cannot check what the program writes.
    QLabel* lblNFSeEsquemas = nullptr;
    // On the NFS-e page, shown when the program's city table gives the company's city no municipal provider:
    // the note is then issued through the national layout, which the button chooses ("Layout da NFS-e").
    QLabel* lblNFSeSemProvedor = nullptr;
    QPushButton* btnNFSeLeiauteNacional = nullptr;
    void AvisoNFSeSemProvedor();
    void EscolherLeiauteNacional();
    TDBGrid *dbgContas = nullptr, *dbgReferencias = nullptr;
    // The settings fields by setting id.
    QHash<QString, QWidget*> CamposConfig;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    // Prints the current company's record: previewed without a name, saved as PDF with one.
    void GerarFicha(const QString& aNomeArquivo);
    void SairCNPJ();
    void SairCEP();

    void IncluirContaClick();
    void AlterarContaClick();
    void SalvarContaClick();
    void CancelarContaClick();
    void ExcluirContaClick();
    void IncluirRefClick();
    void AlterarRefClick();
    void SalvarRefClick();
    void CancelarRefClick();
    void ExcluirRefClick();

    // "Mini Impressora": the three receipt printers (0 the main one, 1 and 2 by product origin).
    QPushButton *btnAtualizarPortas = nullptr, *btnParametrizarSerial = nullptr;
    QPushButton* btnTestarImpressora[3] = {nullptr, nullptr, nullptr};
    void AtualizarPortas();
    void ParametrizarSerial();
    void TestarImpressora(int grupo);
    // How the serial dialog is run (tests answer it); the default shows it modally.
    std::function<int(TfrConfiguraSerial&)> ExecutarConfiguraSerial;
    // "TEF": test of the chosen card-payment manager and its log.
    QPushButton* btnTestarTEF = nullptr;
    void TestarTEF();
    void AbrirLogTEF();
    // Opens a file with the desktop's default application (tests look at the path).
    static std::function<void(const QString& arquivo)> OnAbrirArquivo;
    // "E-&mail": the document e-mail dialog with the company sheet (installed by the program).
    static inline std::function<void(TfrmCadEmp* tela)> OnEmail;

    // "SAT/NFCe": its settings go to the data module's SAT driver as they change; "Ativação" administers the
    // device. The page's rules are the headless class (null without a SAT component).
    QTabWidget* PageControlSAT = nullptr;
    QPlainTextEdit* mmoLogSAT = nullptr;
    talvex::registers::PaginaSATDados* DadosSAT();
    // Runs a SAT command of the page; its failure is shown and the page keeps its state.
    void ComandoSAT(const std::function<void(talvex::registers::PaginaSATDados&)>& comando);

    void CarregarConfiguracoes();
    // "Salvar Configurações": every page in order; the success message only when all were written.
    bool SalvarConfiguracoes();
    void BuscarCertificado();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_cnpjOferecido; // the CNPJ the lookup was last offered for
    QWidget* paginaDados();
    QWidget* paginaParametros();
    QWidget* paginaContas();
    QWidget* paginaReferencias();
    QWidget* paginaGerais();
    QWidget* paginaFiscal();
    QWidget* paginaCertificado();
    QWidget* paginaMiniImpressora();
    QWidget* paginaTEF();
    QWidget* paginaSAT();
    QWidget* paginaSATGeral();
    QWidget* paginaSATRede();
    QWidget* paginaSATImpressao();
    QWidget* paginaSATAtivacao();
    // The SAT fields the generic settings do not show or read: "Versão" and "UTF8".
    void mostrarSAT();
    void lerSAT();
    // With the settings: the print mode the components read ("Printer"/"Tipo").
    void gravarSAT();
    std::unique_ptr<talvex::registers::PaginaSATDados> m_sat;
    // The serial settings: the three sections are applied to the printer's device on loading, and the
    // device's settings go to all three on saving.
    void carregarSerial();
    void gravarSerial();
    QWidget* paginaConfig(const QString& pagina);
    void mostrarConfig(const QString& etapa);
    void lerCampos();
    void aplicarAcesso();
    void botoes();
    void botoesContas();
    void mascaraTelefone(QLineEdit* edit, bool contaOuRef);
    void focarCampo(const QString& campo);
    // The code is shown with six digits; it is never typed.
    std::unique_ptr<TDataSource> m_fonteCodigo;
};
