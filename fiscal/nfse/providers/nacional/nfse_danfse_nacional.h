#pragma once

// The DANFSE that a municipal provider downloads from the national API: "/danfse/" + the note's key,
// answered with the PDF itself or a JSON error.

#include <QByteArray>
#include <QString>

class TRUVeJSONObject;

namespace talvex::nfse {

class TRUVeNFSeXProvider;
class TNFSeObterDANFSEResponse;
class TNFSeWebserviceResponse;

namespace nacional {

// The request's path for the response's key; empty, with "X118", for a missing key or one that is not the
// 50 digits of a national key (it becomes a path segment).
QString CaminhoDanfse(TNFSeObterDANFSEResponse& Response);

// The answer, from its bytes as they came: empty "X201"; the API's missing-document fragment "X214"; a
// whole PDF stored under the key (a PDF without its end is not kept); a JSON object's errors ("Erros",
// "erros", "erro") and alerts ("Alertas", "alertas"), each an object or an array of them with
// "Codigo"/"Descricao"/"Complemento" (or in lower case); anything else an "X999" naming what came.
void LerRespostaDanfse(TRUVeNFSeXProvider& AProvedor, TNFSeObterDANFSEResponse& Response,
                       const QByteArray& ABytes);
// The errors and alerts of such a JSON object, as above, into the response (a municipal DANFSE service
// that answers its refusals alike reads them here too).
void LerMensagensJsonDanfse(const TRUVeJSONObject& AJson, TNFSeWebserviceResponse& Response);

} // namespace nacional
} // namespace talvex::nfse
