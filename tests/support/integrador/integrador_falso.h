#pragma once

// The MF-e integrator as the tests meet it: a thread that watches the input folder, takes the ".xml"
// commands (never a ".tmp"), checks their structure and writes its answers into the output folder, paired
// by Identificador, as each test's script says. Time is the tests' own clock: it moves only when the client
// waits, and at every wait the fake acts first, so that a 25 s time-out runs in milliseconds.

#include "fiscal/dfe/integrador.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace talvex::test {

class RelogioSimulado : public talvex::dfe::RelogioIntegrador {
public:
    qint64 monotonicoMs() override;
    void esperar(int ms) override;
    QDateTime agora() override;

    // A change of the computer's clock: the wall clock jumps, the monotonic one does not.
    void mudarHoraDoComputador(qint64 segundos);
    // Runs at every wait, after the time moved (the fake's step; a test's own probe).
    std::function<void(qint64 agoraMs)> aoEsperar;
    std::function<void(qint64 agoraMs)> sonda;

private:
    qint64 FMs = 0;
    qint64 FSalto = 0;
    QDateTime FParede = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7));
};

// How the fake answers one session.
struct RoteiroIntegrador {
    enum class Quando { Imediato, Atrasado, Nunca };
    enum class Forma {
        Retorno,  // IntegradorResposta AP and Resposta/retorno with the payload
        Resposta, // Resposta with the payload as text, no retorno
        EE,       // IntegradorResposta EE, its Valor the payload, nothing else
        Erro,     // an Erro group with the payload as its text, no payload element
        SemCarga, // only the identifier and IntegradorResposta
        Bruta,    // the payload is the whole answer; "%1" stands for the session
        Texto,    // a plain text file, no XML
    };
    Quando quando = Quando::Imediato;
    qint64 atrasoMs = 6000; // for Atrasado: from the first time the session was seen
    Forma forma = Forma::Retorno;
    QString carga;
    // The answer is first written half (unreadable) and whole this many ms later; 0 writes it whole at once.
    qint64 ilegivelPorMs = 0;
    bool latin1 = false; // the file in ISO-8859-1 instead of UTF-8
};

class IntegradorFalso {
public:
    IntegradorFalso(const QString& pastaInput, const QString& pastaOutput, RelogioSimulado& relogio);
    ~IntegradorFalso();
    IntegradorFalso(const IntegradorFalso&) = delete;
    IntegradorFalso& operator=(const IntegradorFalso&) = delete;

    struct Comando {
        QString arquivo; // the name taken from the input folder
        QByteArray bytes;
        int modo = 0; // the file's permission bits
        qint64 emMs = 0;
        int sessao = 0;
        QString componente, metodo;
        QList<std::pair<QString, QString>> parametros, construtor;
        QString parametro(const QString& nome) const;
        QStringList nomes() const;
    };

    // The answer of every session without a script of its own; a function may compute it from the command.
    void roteiro(const RoteiroIntegrador& r);
    void roteiro(int sessao, const RoteiroIntegrador& r);
    void roteiro(std::function<RoteiroIntegrador(const Comando&)> f);

    // Files of other programs: another session's answer, any file by name.
    void deixarResposta(int sessao, const QString& carga);
    void deixarArquivo(const QString& nome, const QByteArray& bytes);

    QList<Comando> recebidos() const;
    // What was wrong with the commands' structure; empty when all were sound.
    QStringList errosDeEstrutura() const;
    const QString& pastaInput() const { return FIn; }
    const QString& pastaOutput() const { return FOut; }

    static QString respostaXml(int sessao, const RoteiroIntegrador& r);

private:
    void passo(qint64 agora);
    void laco();
    std::optional<Comando> ler(const QString& nome, const QByteArray& bytes, QStringList& erros) const;

    QString FIn, FOut;
    RelogioSimulado& FRelogio;
    mutable std::mutex FMutex;
    std::condition_variable FCond;
    bool FPedido = false, FFeito = false, FParar = false;
    qint64 FAgora = 0;
    std::thread FThread;

    std::optional<RoteiroIntegrador> FPadrao;
    std::function<RoteiroIntegrador(const Comando&)> FFuncao;
    QMap<int, RoteiroIntegrador> FPorSessao;
    QMap<int, qint64> FVistaEm;
    QList<Comando> FRecebidos;
    QStringList FErros;
    struct Pendente {
        QString arquivo;
        QByteArray bytes;
        qint64 em;
    };
    QList<Pendente> FPendentes;
};

} // namespace talvex::test
