#pragma once

// The CT-e services of the test authority: each route checks the SOAP 1.2 envelope, the header (cteCabecMsg
// at 3.00 only), undoes Base64 and gzip, validates the message against the package of its version and
// verifies the signed element, then answers from the request as the authority does, its protocols signed.
// Scripted answers queued on the simulator (faults, HTTP errors, slow answers) still take precedence.

#include "sefaz_nfe.h"
#include "sefaz_server.h"

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>

namespace talvex::test {

// The routes are the service names of the CT-e service table.
namespace sefaz_cte {
inline const QString Status = QStringLiteral("CTeStatusServico");
inline const QString Recepcao = QStringLiteral("CTeRecepcao");
inline const QString RetRecepcao = QStringLiteral("CTeRetRecepcao");
inline const QString RecepcaoSinc = QStringLiteral("CTeRecepcaoSinc");
inline const QString RecepcaoOS = QStringLiteral("CTeRecepcaoOS");
inline const QString RecepcaoGTVe = QStringLiteral("CTeRecepcaoGTVe");
inline const QString RecepcaoSimp = QStringLiteral("CTeRecepcaoSimp");
inline const QString Consulta = QStringLiteral("CTeConsultaProtocolo");
inline const QString Inutilizacao = QStringLiteral("CTeInutilizacao");
inline const QString Cadastro = QStringLiteral("CTeConsultaCadastro");
// The table's "RecepcaoEvento" of the CT-e sections.
inline const QString Evento = QStringLiteral("CTeRecepcaoEvento");
// The national environment's event service (the table's "RecepcaoEventoAN").
inline const QString EventoAN = QStringLiteral("CTeRecepcaoEventoAN");
inline const QString Distribuicao = QStringLiteral("CTeDistribuicaoDFe");
} // namespace sefaz_cte

class SefazCTe {
public:
    // APastaSchemas: the root of the shipped packages (holding cte/ and nfe/).
    SefazCTe(SefazSimulador& ASimulador, const QString& APastaSchemas);
    ~SefazCTe();
    SefazCTe(const SefazCTe&) = delete;
    SefazCTe& operator=(const SefazCTe&) = delete;

    // The service table with every CT-e address turned to the simulator's route of that service; each
    // section with addresses of its own also gets the 3.00 services and the register at the simulator.
    QString iniServicos(const QString& ATabela) const;

    struct EstadoStatus {
        int cStat = 107;
        QString xMotivo = QStringLiteral("Serviço em Operação");
        int tMed = 1;
    };
    void setStatus(const EstadoStatus& AEstado);
    // The register: 111 for one match, 112 for more, 259 for none.
    void cadastrar(const SefazContribuinte& AContribuinte);

    // Authorisation: 100 unless a code is set for the key (110 and 2xx); a batch's receipt answers 105 the
    // number of times set, then 104 with the protocols.
    void recusar(const QString& AChave, int AcStat, const QString& AxMotivo);
    void setConsultasEmProcessamento(int AVezes);
    // The protocols carry another digest than the document's.
    void setDigestErrado(bool AValor);
    // Whether the reception services verify the signature (our verifier and xmlsec1); on by default.
    void setConferirAssinatura(bool AValor);
    QString protocolo(const QString& AChave) const;
    // The documents received, as sent (unzipped when zipped).
    QStringList documentosRecebidos() const;
    // A cancellation: by the old cancellation group (101 with infCanc) or by a signed cancellation event.
    void cancelar(const QString& AChave, bool APorEvento);
    // A cancellation as Mato Grosso answers it: the protocol itself signed again with 101.
    void cancelarNoProtocolo(const QString& AChave);

    // Events: registered and linked (135) when the key was authorised here, else registered (136); a
    // cancellation cancels the document for the query by key. The signed eventoCTe elements received:
    QStringList eventosRecebidos() const;
    // The next event of that key and type (its six-digit code) is rejected with that code and reason.
    void recusarEvento(const QString& AChave, const QString& ATipo, int AcStat, const QString& AxMotivo);
    // The next event of that key and type is registered with a warning (134), signed with its protocol.
    void alertarEvento(const QString& AChave, const QString& ATipo, const QString& AxMotivo);

    // Distribution of the family's documents and events (see SefazDistribuicao); the request has no shipped
    // package and is held to its shape.
    void distribuir(const QString& ACNPJCPF, const QString& ASchema, const QByteArray& AXml) {
        FDistribuicao.distribuir(ACNPJCPF, ASchema, AXml);
    }
    void distribuirBruto(const QString& ACNPJCPF, const QString& ASchema, const QString& ABase64) {
        FDistribuicao.distribuirBruto(ACNPJCPF, ASchema, ABase64);
    }

    // Voiding: 102 with a protocol, or the code set for the next request.
    void recusarInutilizacao(int AcStat, const QString& AxMotivo);

private:
    struct Autorizada {
        QString protCTe, nProt, dhRecbto;
        int cStat = 100;
        QString xMotivo, infCanc;
        QStringList eventos;
    };
    struct Lote {
        QStringList protocolos;
        int restantes = 0;
    };
    void registrar(const QString& rota, const QString& arquivo, const QString& assinado);
    SefazResposta responderStatus(const SefazRequisicao& r);
    SefazResposta responderLote(const SefazRequisicao& r);
    SefazResposta responderRecibo(const SefazRequisicao& r);
    SefazResposta responderSincrono(const SefazRequisicao& r, const QString& rota);
    SefazResposta responderConsulta(const SefazRequisicao& r);
    SefazResposta responderInutilizacao(const SefazRequisicao& r);
    SefazResposta responderCadastro(const SefazRequisicao& r);
    SefazResposta responderEvento(const SefazRequisicao& r);
    QStringList FEventosRecebidos;
    std::map<QString, std::pair<int, QString>> FRespostasEvento;
    // The refusal of an event whose detail its type's schema does not take; empty when it does.
    QString erroDoDetalhe(const QString& evento, const QString& versao) const;
    SefazDistribuicao FDistribuicao;
    // The refusal of a request whose header does not follow its version.
    QString erroCabecalho(const SefazRequisicao& r, const QString& versao) const;
    // The signed protocol of one document; registers an authorised one.
    QString protocolar(const QString& documento, const QString& tpAmb, const QString& versao);
    QString novoProtocolo(int cUF);
    QString schema(const QString& versao, const QString& arquivo) const;

    SefazSimulador& FSim;
    QString FPasta;
    mutable std::mutex FMutex;
    EstadoStatus FStatus;
    std::vector<SefazContribuinte> FContribuintes;
    std::map<QString, std::pair<int, QString>> FRecusas;
    std::map<QString, Autorizada> FAutorizadas;
    std::map<QString, Lote> FLotes;
    QStringList FRecebidos;
    std::pair<int, QString> FRecusaInutilizacao{0, QString()};
    bool FDigestErrado = false;
    int FEmProcessamento = 0;
    qint64 FSequencia = 0;
};

} // namespace talvex::test
