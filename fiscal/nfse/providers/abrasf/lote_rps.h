#pragma once

// The batch of both ABRASF families: the sending element around `LoteRps` with its attributes, the batch
// number, the issuer, the count and `ListaRps` holding the RPS documents already written (and signed).

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace talvex::nfse {
class TNFSeParamsResponse;
}

namespace talvex::nfse::abrasf {

// What a provider's batch changes of the family's.
struct TFormaLote {
    bool emitenteEmPrestador = false;     // the issuer inside a Prestador element
    QString antesDoLote;                  // already written, in the sending element before the batch
    QString antesDaQuantidade;            // already written, after the issuer
    std::optional<QString> atributosLote; // in place of the namespace, Id and version of the parameters
    QString atributosFilhos;              // on each child of the batch (a namespace of its own)
    std::optional<QString> lista;         // in place of the parameters' RPS list
    std::vector<std::pair<QString, QString>> valoresFinais{}; // children after the list: name, value
};

// The sending element (prefix and tag of the parameters, with their namespace) holding the batch, written
// through the XML document. Attributes come as the parameters hold them (each after a blank); the batch
// number and the other values are escaped as text; the issuer's block and the RPS list are already written.
QString MontarLoteRps(const TNFSeParamsResponse& P, const QString& ANumeroLote, const QString& AEmitente,
                      int AQuantidadeRps, const TFormaLote& AForma = {});

} // namespace talvex::nfse::abrasf
