#pragma once

// The client of the MF-e integrator: each command is an XML file written into the integrator's input folder,
// and its answer an XML file the integrator writes into its output folder, paired by session number. The
// MF-e driver, the payment-validator messages and the web-service calls of an NFC-e all go through it.

#include "platform/base/eruve_exception.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

// Raised by the client (no method, no payload).
class EIntegradorException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Raised by the file exchange (folders, files, time-out).
class EComandoIntegradorException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

class TIntegradorResposta;

namespace talvex::dfe {

// The time the exchange runs on. Waits, resends and the deadline count on a monotonic clock, so that a change
// of the computer's clock neither ends nor stretches a wait; the wall clock only names files and log lines.
class RelogioIntegrador {
public:
    virtual ~RelogioIntegrador() = default;
    virtual qint64 monotonicoMs() = 0;
    virtual void esperar(int ms) = 0;
    virtual QDateTime agora() = 0;
};

// The computer's clocks; a wait lets the program's windows repaint (never user input, so no second command
// starts from a click).
RelogioIntegrador& relogioDoSistema();

// The device logs' way: the handler sees the line first; unless it took it, "dd/mm/yy hh:nn:ss:zzz - line"
// is appended to the file (owner-only, Windows-1252, CR LF), write errors ignored.
void gravarLog(const std::function<void(const QString&, bool&)>& handler, const QString& arquivo,
               const QDateTime& quando, const QString& linha);

// A command or answer as it may be logged or kept as a backup: activation codes, the validator's key and the
// card data as "***", and the network secrets of a device's configuration likewise.
QString mascararIntegrador(const QString& xml);

// Refuses a folder that does not exist or that every user of the computer may write to (whoever can write
// the output folder forges the device's answers).
void verificarPastaIntegrador(const QString& pasta, const QString& chave);

// What an answer gives: the whole answer when its code is "EE" or it has neither payload nor error group;
// otherwise the text of retorno, else of Resposta (empty when only an Erro group came, its text in erro).
QString cargaDaResposta(const QString& resposta, TIntegradorResposta& integrador, QString& erro);

// One command file: the session, the component and method, the constructor's parameters (the validator's
// messages only) and the parameters, in order. Values take the writer's text treatment (trimmed, spaces
// collapsed, accents removed, escaped); one holding a CDATA section goes as it stands.
using ParametrosIntegrador = QList<std::pair<QString, QString>>;
QString comandoIntegrador(int sessao, const QString& componente, const QString& metodo,
                          const ParametrosIntegrador& parametros,
                          const ParametrosIntegrador& construtor = {});

// An answer read for its elements, found at any depth by name without regard to case.
class RespostaIntegradorXml {
public:
    explicit RespostaIntegradorXml(const QString& texto);
    ~RespostaIntegradorXml();
    RespostaIntegradorXml(const RespostaIntegradorXml&) = delete;
    RespostaIntegradorXml& operator=(const RespostaIntegradorXml&) = delete;
    bool valida() const;
    bool tem(const char* nome) const;
    // The trimmed text of the first such element; empty when there is none.
    QString texto(const char* nome) const;
    // The value of the first Parametro (at any depth) whose Nome is this one, without regard to case.
    QString parametro(const char* nome) const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

} // namespace talvex::dfe

class TIntegradorResposta {
public:
    int Identificador = 0;
    QString Codigo;
    QString Valor;
    void Clear();
    // From the answer's Integrador/Identificador/Valor and IntegradorResposta/Codigo and Valor; an answer
    // that is no XML leaves it cleared.
    void LerResposta(const QString& AResposta);
};

using TRUVeIntegradorGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
using TRUVeIntegradorGetNumeroSessao = std::function<void(int& NumeroSessao)>;

class TComandoIntegrador {
public:
    explicit TComandoIntegrador(std::function<void(const QString&)> ALog);

    // Folders end in "/"; an empty one stays empty.
    const QString& PastaInput() const { return FPastaInput; }
    const QString& PastaOutput() const { return FPastaOutput; }
    const QString& PastaBackup() const { return FPastaBackup; }
    void SetPastaInput(const QString& AValue);
    void SetPastaOutput(const QString& AValue);
    void SetPastaBackup(const QString& AValue);
    int Timeout = 30; // seconds; never less than 25 in effect

    bool ErroTimeout = false;
    QString Erro;
    QString Resposta;
    TIntegradorResposta IntegradorResposta;

    void Clear();
    // Writes the command, waits for its answer (resending a command not taken) and gives the payload, or
    // the whole answer when it has none or its code is "EE". TimeOutComando in seconds, 0 for Timeout.
    QString EnviaComando(int numeroSessao, const QString& Nome, int TimeOutComando, const QString& Comando);

    talvex::dfe::RelogioIntegrador& Relogio() const { return *FRelogio; }
    void SetRelogio(talvex::dfe::RelogioIntegrador* ARelogio);

    // A backup of a command or answer under PastaBackup/yyyymmdd/, secrets masked, owner-only.
    void GravarBackup(const QString& NomeArquivo, const QString& Conteudo);

private:
    [[noreturn]] void falhar(const QString& msg);
    QString criarArquivo(const QString& base, const QString& Comando);
    QString aguardarResposta(int numeroSessao);
    bool lerArquivo(const QString& caminho, QByteArray& bytes);

    std::function<void(const QString&)> FLog;
    talvex::dfe::RelogioIntegrador* FRelogio;
    QString FPastaInput, FPastaOutput, FPastaBackup;
    // Answer files given up as unreadable during this command, by size and time written: tried again
    // only once they change.
    QMap<QString, std::pair<qint64, QDateTime>> FDesistidos;
};

class TEnviarPagamento;
class TStatusPagamento;
class TVerificarStatusValidador;
class TRespostaFiscal;
class TRespostaPagamento;
class TRespostaStatusPagamento;
class TRespostaVerificarStatusValidador;
class TRetornoRespostaFiscal;

class TRUVeIntegrador {
public:
    TRUVeIntegrador();
    virtual ~TRUVeIntegrador();
    TRUVeIntegrador(const TRUVeIntegrador&) = delete;
    TRUVeIntegrador& operator=(const TRUVeIntegrador&) = delete;

    // Parameters as "name=value" lines, in the order they were first set.
    class TParametros {
    public:
        QString Values(const QString& Nome) const;
        void SetValues(const QString& Nome, const QString& Valor);
        void Insert(int Indice, const QString& Nome, const QString& Valor);
        const QStringList& Linhas() const { return FLinhas; }
        int Count() const { return int(FLinhas.size()); }
        void Clear() { FLinhas.clear(); }

    private:
        QStringList FLinhas;
    };

    QString ArqLOG;
    TRUVeIntegradorGravarLog OnGravarLog;
    TRUVeIntegradorGetNumeroSessao OnGetNumeroSessao;

    QString PastaInput() const { return FComando->PastaInput(); }
    QString PastaOutput() const { return FComando->PastaOutput(); }
    QString PastaBackup() const { return FComando->PastaBackup(); }
    void SetPastaInput(const QString& AValue) { FComando->SetPastaInput(AValue); }
    void SetPastaOutput(const QString& AValue) { FComando->SetPastaOutput(AValue); }
    void SetPastaBackup(const QString& AValue) { FComando->SetPastaBackup(AValue); }
    int Timeout() const { return FComando->Timeout; }
    void SetTimeout(int AValue) { FComando->Timeout = AValue; }
    bool ErroTimeout() const { return FComando->ErroTimeout; }
    TComandoIntegrador& ComandoIntegrador() { return *FComando; }
    void SetRelogio(talvex::dfe::RelogioIntegrador* ARelogio) { FComando->SetRelogio(ARelogio); }

    // The validator's test key (36 characters in GUID form), an installation setting; empty when none.
    const QString& ChaveValidadorTeste() const { return FChaveValidadorTeste; }
    void SetChaveValidadorTeste(const QString& AValue);

    QString NomeComponente;
    TParametros Parametros;
    QStringList Respostas;
    int NumeroSessao() const { return FNumeroSessao; }
    const QString& UltimaResposta() const { return FComando->Resposta; }
    const QString& ErroResposta() const { return FComando->Erro; }

    // Session 0, no method, component or parameters.
    void Clear();
    void SetNomeMetodo(const QString& NomeMetodo, bool Homologacao);
    const QString& NomeMetodo() const { return FNomeMetodo; }
    void SetNomeMetodo(const QString& NomeMetodo) { FNomeMetodo = NomeMetodo; }

    // Sends the prepared command; the payload split at "|" goes to Respostas.
    QString Enviar(bool AdicionarNumeroSessao);
    int GerarNumeroSessao();
    QString ConsultarNumeroSessaoIntegrador(int ANumeroSessao);

    // The payment-validator messages; the caller owns the answer.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& Pagamento);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& Status);
    std::unique_ptr<TRespostaVerificarStatusValidador>
    VerificarStatusValidador(TVerificarStatusValidador& Verificar);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& Resposta);

    // OnGravarLog first; unless it took the line, appended to ArqLOG (owner-only).
    void DoLog(const QString& AString);

private:
    QString mensagemValidador(const QString& Metodo, int& Identificador, const std::function<QString()>& xml);

    std::unique_ptr<TComandoIntegrador> FComando;
    QString FNomeMetodo;
    int FNumeroSessao = 0;
    QString FChaveValidadorTeste;
};
