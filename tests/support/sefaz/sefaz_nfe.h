#pragma once

// The NF-e services of the test authority: each route checks its message as the authority does (schema of
// its version from the shipped packages) and answers from the request, echoing what the real one echoes.
// Scripted answers queued on the simulator (faults, HTTP errors, slow answers, code sequences) still take
// precedence. A service the later operations need is one more registration in sefaz_nfe.cpp.

#include "sefaz_server.h"

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <vector>

namespace talvex::test {

// The routes are the service names of the service table.
namespace sefaz_nfe {
inline const QString Status = QStringLiteral("NfeStatusServico");
inline const QString Cadastro = QStringLiteral("NfeConsultaCadastro");
inline const QString CSC = QStringLiteral("AdministrarCSCNFCe");
inline const QString Autorizacao = QStringLiteral("NfeAutorizacao");
inline const QString RetAutorizacao = QStringLiteral("NfeRetAutorizacao");
inline const QString Consulta = QStringLiteral("NfeConsultaProtocolo");
inline const QString Evento = QStringLiteral("RecepcaoEvento");
inline const QString EventoEPEC = QStringLiteral("EventoEPEC");
inline const QString Inutilizacao = QStringLiteral("NfeInutilizacao");
inline const QString Distribuicao = QStringLiteral("NFeDistribuicaoDFe");
} // namespace sefaz_nfe

struct SefazContribuinte {
    QString UF, IE, CNPJ, CPF, xNome;
    int cSit = 1;
};

struct SefazCsc {
    int idCsc = 0;
    QString codigoCsc;
};

// The documents a distribution service hands out, by interested party, and its answer, for any family.
// Each document (its unpacked XML) gets the next NSU of the party; the schema is the file name the answer
// names ("resNFe_v1.01.xsd"). Requests after an NSU get up to 50 of the later ones (138) or none (137); by
// NSU the one; by key the ones whose text holds the key.
class SefazDistribuicao {
public:
    struct Familia {
        QString ns, wsdl, resultado;
        // The key's element and its group in the request ("chNFe" in "consChNFe").
        QString tagChave, grupoChave;
        // The answer's schema; empty when the family's package is not shipped.
        QString schemaResposta;
    };
    void distribuir(const QString& ACNPJCPF, const QString& ASchema, const QByteArray& AXml);
    // The raw docZip content (Base64 text) given as is, for answers a real peer should never send.
    void distribuirBruto(const QString& ACNPJCPF, const QString& ASchema, const QString& ABase64);
    SefazResposta responder(const SefazRequisicao& r, const Familia& AFamilia);

private:
    struct Distribuido {
        QString nsu, schema, base64, texto;
    };
    std::mutex FMutex;
    std::map<QString, std::vector<Distribuido>> FDistribuidos;
};

class SefazNFe {
public:
    // The schemas are read from the folder of the shipped NF-e package (PL_009_V4).
    SefazNFe(SefazSimulador& ASimulador, const QString& APastaSchemas);
    // The routes stop answering from this object.
    ~SefazNFe();
    SefazNFe(const SefazNFe&) = delete;
    SefazNFe& operator=(const SefazNFe&) = delete;

    SefazSimulador& simulador() const { return FSim; }

    // The service table with every web-service address turned to the simulator's route of that service:
    // addresses of the SVRS sections on "localhost", the others on 127.0.0.1. Sections, keys, "Usar"
    // aliases, namespaces, actions and pages stay as they are.
    QString iniServicos(const QString& ATabela) const;

    // What the status service reports; dhRecbto is the time of the request moved by the minutes given.
    struct EstadoStatus {
        int cStat = 107;
        QString xMotivo = QStringLiteral("Serviço em Operação");
        int tMed = 1;
        int minutosRecebimento = 0;
        QString xObs;
    };
    void setStatus(const EstadoStatus& AEstado);

    // The register: answers 111 for one match, 112 for more, 259 for none.
    void cadastrar(const SefazContribuinte& AContribuinte);

    // The issuer's active security codes by CNPJ root; a new code gets the next id and a random code.
    void setCodigosCsc(const QString& ARaizCNPJ, const std::vector<SefazCsc>& ACodigos);
    std::vector<SefazCsc> codigosCsc(const QString& ARaizCNPJ) const;

    // Authorisation. A document is authorised (100) unless a refusal is set for its key; a key already
    // authorised answers 204 (duplicate). Synchronous requests of one document are answered at once unless
    // synchronous processing is refused; others get a receipt, whose query answers 105 the number of times
    // set, then 104 with the protocols.
    void recusar(const QString& AChave, int AcStat, const QString& AxMotivo);
    void setSincronoConcedido(bool AValor);
    void setConsultasEmProcessamento(int AVezes);
    // The protocols carry the document's digest with the case of its letters swapped.
    void setDigestErrado(bool AValor);
    // A denial (110, 205, 301, 302, 303) is answered with its protocol, as the authority does, and the query
    // by key answers it the same way. With this set, rejections carry a protocol number too, as some
    // authorities write one (a duplicate the earlier document's, others one of their own).
    void setProtocoloNasRecusas(bool AValor);
    // The instant the protocols carry ("2026-03-10T13:31:02-04:00"); the time of the request when empty.
    void setInstante(const QString& ADhRecbto);
    // What a broken or foreign authority answers on one service (Autorizacao, RetAutorizacao, Consulta) from
    // now on: the answer of the other environment, a protocol of another key, a SOAP fault, an HTML error
    // page with status 500, or a body cut in the middle.
    enum class Avaria { nenhuma, outroAmbiente, outraChave, falhaSoap, html500, corpoTruncado };
    void avariar(const QString& AServico, Avaria AAvaria);
    // The authorised keys and what the query by key answers for them.
    QStringList autorizadas() const;
    // The protocol number given to a key (authorised or denied); empty when none.
    QString protocolo(const QString& AChave) const;
    // The document is cancelled: by the old cancellation group (101 with retCancNFe) or by a cancellation
    // event (135 with the processed event, signed by the authority).
    void cancelar(const QString& AChave, bool APorEvento);
    // The processed event texts the query gives for a key.
    QStringList eventos(const QString& AChave) const;
    // Whether the authorisation service checks the signatures of the batch (by our verifier and xmlsec1);
    // on by default.
    void setConferirAssinatura(bool AValor);
    // The documents the authorisation service received, as sent (unzipped when zipped).
    QStringList documentosRecebidos() const;

    // Events. Each event of a batch is registered and linked (135) when its key was authorised here,
    // registered unlinked (136) otherwise, and refused as a duplicate (573) when its key, type and sequence
    // were registered before; a registered cancellation cancels the document for the query by key. A refusal
    // set for the batch answers it with that code and no event.
    struct EventoRecebido {
        QString autorizador; // the section of the service table whose address took it
        QString rota;        // the service: RecepcaoEvento or EventoEPEC
        QString chNFe, tpEvento, nSeqEvento, Id;
        QString evento; // the signed evento element, as sent
        bool registrado = false;
    };
    std::vector<EventoRecebido> eventosRecebidos() const;
    void recusarLoteEventos(int AcStat, const QString& AxMotivo);

    // Voiding. A range of a series is granted (102) unless a number of it was voided before (563, with the
    // earlier protocol); a refusal set for the next request answers it with that code.
    struct InutilizacaoRecebida {
        QString Id, pedido; // the signed inutNFe, as sent
        int cStat = 0;
    };
    std::vector<InutilizacaoRecebida> inutilizacoesRecebidas() const;
    void recusarInutilizacao(int AcStat, const QString& AxMotivo);

    // Distribution (see SefazDistribuicao).
    void distribuir(const QString& ACNPJCPF, const QString& ASchema, const QByteArray& AXml) {
        FDistribuicao.distribuir(ACNPJCPF, ASchema, AXml);
    }
    void distribuirBruto(const QString& ACNPJCPF, const QString& ASchema, const QString& ABase64) {
        FDistribuicao.distribuirBruto(ACNPJCPF, ASchema, ABase64);
    }

private:
    SefazResposta responderInutilizacao(const SefazRequisicao& r);
    void registrarInutilizacaoEDistribuicao();
    SefazDistribuicao FDistribuicao;
    std::vector<InutilizacaoRecebida> FInutilizacoes;
    std::map<QString, std::pair<QString, QString>>
        FFaixasInutilizadas; // "cnpj/mod/serie/n" -> (protocol, Id)
    std::pair<int, QString> FRecusaInutilizacao{0, QString()};

    struct Autorizada {
        QString protNFe;
        int cStat = 100;
        QString xMotivo;
        QString retCancNFe;
        QStringList eventos;
        QString nProt;
    };
    struct Lote {
        QStringList protocolos;
        int cUF = 0;
        QString versao;
        int restantes = 0;
    };
    SefazResposta responderAutorizacao(const SefazRequisicao& r);
    SefazResposta responderRecibo(const SefazRequisicao& r);
    SefazResposta responderConsulta(const SefazRequisicao& r);
    SefazResposta responderEvento(const SefazRequisicao& r, const QString& rota);
    // The protocol of one document of a batch; registers an authorised one.
    QString protocolar(const QString& nfe, const QString& tpAmb, int cUF);
    QString novoProtocolo(int cUF);

    SefazResposta responderStatus(const SefazRequisicao& r);
    SefazResposta responderCadastro(const SefazRequisicao& r);
    SefazResposta responderCsc(const SefazRequisicao& r);

    SefazSimulador& FSim;
    QString FPasta;
    mutable std::mutex FMutex;
    EstadoStatus FStatus;
    std::vector<SefazContribuinte> FContribuintes;
    std::map<QString, std::vector<SefazCsc>> FCodigos;
    std::map<QString, std::pair<int, QString>> FRecusas;
    std::map<QString, Autorizada> FAutorizadas;
    std::map<QString, Lote> FLotes;
    QStringList FRecebidos;
    std::vector<EventoRecebido> FEventos;
    std::pair<int, QString> FRecusaLoteEventos{0, QString()};
    bool FSincrono = true, FDigestErrado = false, FProtocoloNasRecusas = false;
    QString FInstante;
    std::map<QString, Avaria> FAvarias;
    // The answer of a service as the avaria set for it spoils it.
    SefazResposta avariada(const QString& servico, const QString& ret, const QString& schema,
                           const QString& wsdl);
    QString instante() const;
    int FEmProcessamento = 0;
    qint64 FSequencia = 0;
};

} // namespace talvex::test
