#pragma once

// The SAT component: the CF-e and cancellation in memory, the device's network settings, the settings, the
// parsed answer and the device status, and the one driver chosen by Modelo.

#include "fiscal/sat/sat_config.h"
#include "fiscal/sat/sat_exceptions.h"
#include "fiscal/sat/sat_resposta.h"
#include "fiscal/sat/sat_tipos.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <memory>

class QIODevice;
class TDFeSSL;
class TRUVeMail;
class TRUVeSATClass;
class TRUVeSATExtratoClass;
class TRUVeIntegrador;
namespace talvex::sat {
class TCFe;
class TCFeCanc;
class TRede;
class TLoteCFeCollection;
class TLoteCFeCancCollection;
} // namespace talvex::sat

namespace talvex::sat {
// The library file name added to a NomeDLL that names only a folder.
inline const QString NomeBibliotecaPadrao = QStringLiteral("libsat.so");
} // namespace talvex::sat

class TRUVeSAT {
public:
    TRUVeSAT();
    ~TRUVeSAT();
    TRUVeSAT(const TRUVeSAT&) = delete;
    TRUVeSAT& operator=(const TRUVeSAT&) = delete;

    TRUVeSATConfig& Config() { return *FConfig; }
    TRUVeSATConfigArquivos& ConfigArquivos() { return *FConfigArquivos; }
    talvex::sat::TRede& Rede() { return *FRede; }
    talvex::sat::TCFe& CFe() { return *FCFe; }
    talvex::sat::TCFeCanc& CFeCanc() { return *FCFeCanc; }
    TRUVeSATResposta& Resposta() { return FResposta; }
    TRUVeSATStatus& Status() { return FStatus; }
    TDFeSSL& SSL() { return *FSSL; }
    TRUVeSATClass& SAT() { return *FSAT; }
    talvex::sat::TLoteCFeCollection& LoteCFe() { return *FLoteCFe; }
    talvex::sat::TLoteCFeCancCollection& LoteCFeCanc() { return *FLoteCFeCanc; }
    TRUVeMail* MAIL() const { return FMAIL; }
    void SetMAIL(TRUVeMail* AValue) { FMAIL = AValue; }
    // The receipt printer of the CF-e; linked both ways, forgotten when either side goes.
    TRUVeSATExtratoClass* Extrato() const { return FExtrato; }
    void SetExtrato(TRUVeSATExtratoClass* AValue);

    TRUVeSATModelo Modelo() const { return FModelo; }
    // Chooses the driver; refused while initialised (the same value is no change). The MF-e needs Integrador.
    void SetModelo(TRUVeSATModelo AValue);

    // The MF-e integrator client (not owned). Changing it is refused while initialised; under the MF-e
    // model the driver moves to the new one, and without one the model falls back to none.
    TRUVeIntegrador* Integrador() const { return FIntegrador; }
    void SetIntegrador(TRUVeIntegrador* AValue);
    QString ModeloStr();

    const QString& NomeDLL() const { return FNomeDLL; }
    // Trimmed; a folder (ending in "/") gets the default library name.
    void SetNomeDLL(const QString& AValue);

    QString ArqLOG;
    bool ValidarNumeroSessaoResposta = false;
    int NumeroTentativasValidarSessao = 1;

    // Asked of the application at every read; empty without a handler.
    QString codigoDeAtivacao();
    QString signAC();

    // The session of the current or last command.
    int numeroSessao() const { return FnumeroSessao; }
    void SetnumeroSessao(int AValue) { FnumeroSessao = AValue; }

    bool Inicializado() const { return FInicializado; }
    void SetInicializado(bool AValue);
    void Inicializar();
    void DesInicializar();

    QString PrefixoCFe() const { return QStringLiteral("CFe"); }

    // The answer of the last command as text, and whether a command is in progress.
    const QString& RespostaComando() const { return FRespostaComando; }
    bool AguardandoResposta() const { return FAguardandoResposta; }

    // Device commands. Each runs in the command frame (one at a time, a new session, logged, the answer
    // parsed into Resposta and its session checked) and returns the answer text.
    QString AtivarSAT(int subComando, const QString& CNPJ, int cUF);
    QString AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs);
    QString AtualizarSoftwareSAT();
    QString BloquearSAT();
    QString DesbloquearSAT();
    QString ComunicarCertificadoICPBRASIL(const QString& certificado);
    // A settings XML given is loaded into Rede first; none sends Rede's.
    QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao = QString());
    QString ConsultarSAT();
    // On 10000 fills Status and the network fields of Rede.
    QString ConsultarStatusOperacional();
    QString ConsultarNumeroSessao(int cNumeroDeSessao);
    QString ConsultarUltimaSessaoFiscal();
    // The sale of CFe in the input form, or the XML given. A 6000 loads the authorised CF-e into CFe and,
    // with SalvarCFe, saves it; a file that cannot be written raises ERUVeSATErroArquivo after that.
    QString EnviarDadosVenda();
    QString EnviarDadosVenda(const QString& dadosVenda);
    QString CancelarUltimaVenda();
    QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento);
    QString TesteFimAFim(const QString& dadosVenda);
    void ExtrairLogs(QIODevice& Stream);
    void ExtrairLogs(QStringList& Lista);
    void ExtrairLogs(const QString& NomeArquivo);
    QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacaoOuEmergencia, int opcao,
                                   const QString& novoCodigo);

    // Prepares a CF-e for a new sale from the settings (the component's when none is given).
    void InicializaCFe(talvex::sat::TCFe* ACFe = nullptr);
    // The cancellation request of the sale in CFe.
    void CFe2CFeCanc();
    bool ValidarDadosVenda(const QString& dadosVenda, QString& msgErro);
    // The device's layout version; raises when it cannot be read or is older than VersaoLayout.
    double VerificarVersaoSAT(double VersaoLayout = 0);
    // From 1 to 999999; a handler's number of 0 or less is not taken (the integrator refuses session 0).
    int GerarnumeroSessao();
    // A payment-validator message in the command frame (initialised, not busy, a new session); the frame ends
    // with the text the message gives back (its answer, masked), also when it fails.
    void ExecutarMensagemValidador(const QString& Nome, const std::function<QString()>& Mensagem);

    // Full path of a sale (cancellation) file in the folder tree: a name of the document's ID by default,
    // always a plain name inside the folder.
    QString CalcCFeNomeArq(const QString& Pasta, const QString& NomeArquivo = QString(),
                           const QString& Sufixo = QString(),
                           const QString& Extensao = QStringLiteral(".xml"));
    QString CalcCFeCancNomeArq(const QString& Pasta, const QString& NomeArquivo = QString(),
                               const QString& Sufixo = QString(),
                               const QString& Extensao = QStringLiteral(".xml"));

    // The receipts of the documents in memory, through Extrato.
    void ImprimirExtrato();
    void ImprimirExtratoResumido();
    void ImprimirExtratoCancelamento();

    bool LerLoteCFe(const QString& AFileName, bool AGravarXml = true);
    // CFe as its INI form.
    QString GerarCFeIni();
    void EnviarEmail(const QString& sPara, const QString& sAssunto,
                     const QStringList& sMensagem = QStringList(), const QStringList& sCC = QStringList(),
                     const QStringList& Anexos = QStringList());
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QString& NomeArq,
                     const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                     const QByteArray* StreamCFe);

    std::function<void()> OnAguardandoRespostaChange;
    TRUVeSATEventoDados OnEnviarDadosVenda;
    TRUVeSATEventoDados OnCancelarUltimaVenda;
    TRUVeSATEventoDados OnConsultarNumeroSessao;
    TRUVeSATEvento OnConsultaStatusOperacional;
    TRUVeSATEvento OnExtrairLogs;
    TRUVeSATEvento OnConsultarSAT;
    TRUVeSATEvento OnConsultarUltimaSessaoFiscal;
    TRUVeSATMensagem OnMensagemSEFAZ;

    // The line goes to OnGravarLog first; unless it took it, to ArqLOG. Errors writing the log are ignored.
    void DoLog(const QString& AString);

    TRUVeSATGetChave OnGetcodigoDeAtivacao;
    TRUVeSATGetChave OnGetsignAC;
    TRUVeSATGetNumeroSessao OnGetNumeroSessao;
    TRUVeSATCalcPathEvent OnCalcPath;
    TRUVeGravarLog OnGravarLog;

private:
    // The frame: the start refuses a command when not initialised or busy; the end always runs.
    void IniciaComando(const QString& ComandoLog);
    void FinalizaComando(const QByteArray& Bruto, const QString& DoEvento, bool VerificarSessao);
    void SetAguardandoResposta(bool AValue);
    QString Executar(const QString& ComandoLog, const std::function<QString()>& Evento,
                     const std::function<QByteArray()>& Driver, const std::function<void()>& AposInicio = {});
    QString TextoDoSAT(const QByteArray& Bruto) const;
    void DecodificarVenda();
    void DecodificarCancelamento();
    void SalvarTexto(const QString& Arquivo, const QByteArray& Conteudo);

    std::unique_ptr<TDFeSSL> FSSL;
    std::unique_ptr<TRUVeSATConfig> FConfig;
    std::unique_ptr<TRUVeSATConfigArquivos> FConfigArquivos;
    std::unique_ptr<talvex::sat::TRede> FRede;
    std::unique_ptr<talvex::sat::TCFe> FCFe;
    std::unique_ptr<talvex::sat::TCFeCanc> FCFeCanc;
    TRUVeSATResposta FResposta;
    TRUVeSATStatus FStatus;
    std::unique_ptr<TRUVeSATClass> FSAT;
    TRUVeSATModelo FModelo = TRUVeSATModelo::satNenhum;
    TRUVeIntegrador* FIntegrador = nullptr;
    QString FNomeDLL;
    int FnumeroSessao = 0;
    bool FInicializado = false;
    QRandomGenerator FGeradorSessao;
    std::unique_ptr<talvex::sat::TLoteCFeCollection> FLoteCFe;
    std::unique_ptr<talvex::sat::TLoteCFeCancCollection> FLoteCFeCanc;
    TRUVeMail* FMAIL = nullptr;
    TRUVeSATExtratoClass* FExtrato = nullptr;
    QString FRespostaComando;
    bool FAguardandoResposta = false;
    QString FComandoLog;
    int FSessaoAVerificar = 0; // 0 none, -1 any, else the session asked for again
    int FErrosSessaoCount = 0;
    bool FRecuperou = false; // the last frame ended in a recovery that already decoded its answer
};
