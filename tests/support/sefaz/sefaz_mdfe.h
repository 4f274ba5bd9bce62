#pragma once

// The MDF-e services of the test authority. Every request is held to what the real service checks: the
// mdfeCabecMsg header (state and data version), its schema in the shipped packages (the manifest's mode
// group and an event's detail against their own schemas), and the signature by our verifier and xmlsec1.
// Answers are built from the request and held to the answer schemas; they echo what the real one echoes
// (the key, the digest, the event Id). Scripted answers queued on the simulator still take precedence.

#include "sefaz_server.h"

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <vector>

namespace talvex::test {

// The routes of the MDF-e services: the service names of the table, with a prefix of their own.
namespace sefaz_mdfe {
inline const QString Status = QStringLiteral("MDFe_MDFeStatusServico");
inline const QString Recepcao = QStringLiteral("MDFe_MDFeRecepcaoSinc");
inline const QString RetRecepcao = QStringLiteral("MDFe_MDFeRetRecepcao");
inline const QString Consulta = QStringLiteral("MDFe_MDFeConsultaProtocolo");
inline const QString NaoEnc = QStringLiteral("MDFe_MDFeConsNaoEnc");
inline const QString Evento = QStringLiteral("MDFe_RecepcaoEvento");
inline const QString Distribuicao = QStringLiteral("MDFe_MDFeDistDFeInt");
inline const QString Wsdl = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/");
} // namespace sefaz_mdfe

class SefazMDFe {
public:
    // The layout package and the distribution package folders.
    SefazMDFe(SefazSimulador& ASimulador, const QString& APastaSchemas, const QString& APastaDistribuicao);
    ~SefazMDFe();
    SefazMDFe(const SefazMDFe&) = delete;
    SefazMDFe& operator=(const SefazMDFe&) = delete;

    // The MDF-e service table with every service address turned to the simulator's route.
    QString iniServicos(const QString& ATabela) const;

    void setStatus(int AcStat, const QString& AxMotivo, int AtMed);

    // Sending. A manifest is authorised (100) unless a refusal is set for its key. With asynchronous
    // processing the authority answers 103 with a receipt, whose query answers 105 the times set, then 104.
    void recusar(const QString& AChave, int AcStat, const QString& AxMotivo);
    void setAssincrono(bool AValor, int AEmProcessamento = 0);
    // The code of the synchronous answer itself (100 normally) while its protocol still says 100.
    void setCStatLote(int AcStat);
    // The protocols carry the document's digest with the case of its letters swapped.
    void setDigestErrado(bool AValor);
    void setConferirAssinatura(bool AValor);
    QStringList autorizadas() const;
    QString protocolo(const QString& AChave) const;

    // Events: registered and linked (135) when the key was authorised here, unlinked (136) otherwise; a
    // registered cancellation cancels the manifest (101), a closing closes it (132).
    struct EventoRecebido {
        QString chMDFe, tpEvento, nSeqEvento, Id, CNPJCPF;
        QString evento; // the signed eventoMDFe, as sent
    };
    std::vector<EventoRecebido> eventosRecebidos() const;
    void recusarEventos(int AcStat, const QString& AxMotivo);

    // Distribution: each document gets the next NSU of the interested party.
    void distribuir(const QString& ACNPJCPF, const QString& ASchema, const QByteArray& AXml);

private:
    struct Autorizada {
        QString protMDFe, nProt, emitente;
        int cStat = 100;
        QStringList eventos;
    };
    struct Lote {
        QString protMDFe;
        int restantes = 0;
    };
    struct Distribuido {
        QString nsu, schema, base64;
    };
    SefazResposta responderStatus(const SefazRequisicao& r);
    SefazResposta responderRecepcao(const SefazRequisicao& r);
    SefazResposta responderRecibo(const SefazRequisicao& r);
    SefazResposta responderConsulta(const SefazRequisicao& r);
    SefazResposta responderNaoEnc(const SefazRequisicao& r);
    SefazResposta responderEvento(const SefazRequisicao& r);
    SefazResposta responderDistribuicao(const SefazRequisicao& r);
    // What the header must say for the message: the state and the message's version.
    QString conferirCabecalho(const SefazRequisicao& r, const QString& AcUF) const;
    QString novoProtocolo(int cUF);

    SefazSimulador& FSim;
    QString FPasta, FPastaDist;
    mutable std::mutex FMutex;
    int FStatus = 107, FtMed = 1;
    QString FxMotivoStatus = QStringLiteral("Serviço em Operação");
    std::map<QString, std::pair<int, QString>> FRecusas;
    std::map<QString, Autorizada> FAutorizadas;
    std::map<QString, Lote> FLotes;
    std::vector<EventoRecebido> FEventos;
    std::map<QString, std::vector<Distribuido>> FDistribuidos;
    std::pair<int, QString> FRecusaEventos{0, QString()};
    bool FAssincrono = false, FDigestErrado = false;
    int FEmProcessamento = 0, FcStatLote = 100;
    qint64 FSequencia = 0;
};

} // namespace talvex::test
