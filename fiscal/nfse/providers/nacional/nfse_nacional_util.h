#pragma once

// Reading and checking helpers the national provider's files share.

#include "fiscal/nfse/nfse_namespaces.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class TRUVeXmlNode;

namespace talvex::nfse {

class TNFSeWebserviceResponse;
class TNFSeEmiteResponse;
class TConfigAssinar;

namespace nacional {

inline constexpr const char* kNameSpaceNacional = TALVEX_XMLNS_NACIONAL;

// CR LF and CR become LF, then every LF goes.
QString semQuebras(QString s);
bool chaveValida(const QString& k);
bool idDpsValido(const QString& id);
// A member as text (numbers and booleans written out); missing: empty.
QString texto(const QJsonObject& j, const QString& nome);
// An ISO 8601 member with its offset; missing or empty: null; anything else raises naming the member.
QDateTime dataIso(const QJsonObject& j, const QString& nome);
// The first child element of that local name, in any namespace; raises when there is none.
const TRUVeXmlNode* filho(const TRUVeXmlNode* n, const QString& nome);
QString textoDe(const TRUVeXmlNode* n, const QStringList& caminho);
QDateTime dataXml(const QString& t, const QString& nome);
// A key bound for a path: "X118" when it is missing or not 50 digits.
bool conferirChaveNacional(TNFSeWebserviceResponse& R, const QString& K);
// The DPS of an issue: "X002" without any, "X003" past the most one sending takes.
void conferirQuantidadeDps(TNFSeEmiteResponse& R, int ANotas);
// Whether the DPS of an issue are signed: in a batch as ConfigAssinar.Rps says, one alone (the automatic or
// the single mode) as RpsGerarNFSe says.
bool assinarDps(const TNFSeEmiteResponse& R, const TConfigAssinar& AAssinar);

} // namespace nacional
} // namespace talvex::nfse
