#pragma once

// The national NFS-e API on the municipality simulation: its routes under three bases (the issuing service,
// the distribution service and the service of parameters and DANFSE), all behind the client-certificate
// port. A DPS or event request comes as Base64 of its gzip in its JSON member and is checked against its
// version's schema and its signature (our verifier and xmlsec1); the answers are built from what was
// received: an NFS-e made around the DPS, an event made around the request, the distribution of both, the
// parameters of a city, the DANFSE as PDF bytes, and the API's error objects and not-found JSON otherwise.

#include "nfse_simulador.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <mutex>

namespace talvex::test {

class NFSeNacionalSimulado {
public:
    // The schemas folder holds "v1.00" and "v1.01"; the model is an issued national NFS-e whose DPS is
    // replaced by the one received.
    NFSeNacionalSimulado(NFSeSimulador& ASimulador, const QString& APastaSchemas, const QString& AModeloNFSe,
                         const QString& ACaFile);

    QString urlSefin() const; // issue, queries, events
    QString urlAdn() const;   // DF-e distribution
    QString urlParam() const; // parameters and DANFSE

    // The key last given to an issued NFS-e; the DPS identifier it came for.
    QString ultimaChave() const;
    QString ultimoIdDps() const;
    // The PDF the DANFSE route answers.
    static QByteArray pdf();
    // Base64 of the gzip of the text, AVezes layers of Base64.
    static QString compactar(const QByteArray& ATexto, int AVezes = 1);
    // An event document as the API returns it, around a request.
    static QString evento(const QString& AIdDigitos, const QString& APedido, const QString& AVersao);

private:
    NFSeResposta emitir(NFSeRequisicao& r);
    NFSeResposta registrarEvento(NFSeRequisicao& r, const QString& chave);
    NFSeResposta consultarEventos(const NFSeRequisicao& r, const QString& chave, const QString& tipo,
                                  const QString& seq);
    NFSeResposta distribuir(const NFSeRequisicao& r, const QString& chave, int nsu);
    NFSeResposta parametros(const NFSeRequisicao& r);

    NFSeSimulador& FSim;
    QString FSchemas, FModelo, FCa;
    mutable std::mutex FMutex;
    int FNumero = 0;
    QString FUltimaChave, FUltimoIdDps;
    QMap<QString, QString> FChavePorDps, FNFSePorChave;
    struct Evento {
        QString tipo, xml;
        int seq;
    };
    QMap<QString, QList<Evento>> FEventos;
};

} // namespace talvex::test
