#pragma once

// Moving elements of a generated or answered document into another one by their local names, in no
// namespace: an RPS set under the bare root its batch wants, or a note kept with the RPS it answers.
// Attributes are not carried.

#include <QString>
#include <utility>
#include <vector>

class TRUVeXmlNode;
class TRUVeXmlDocument;

namespace talvex::nfse::xmlProprio {

// The first element named ANome (its local name, letter case aside) at or below ANo; null when none.
const TRUVeXmlNode* primeiro(const TRUVeXmlNode* ANo, const QString& ANome);
// ADe copied under APara by its local name, in no namespace: with its elements, or with its text when it
// holds none.
void copiar(const TRUVeXmlNode* ADe, TRUVeXmlNode* APara);
// The elements below ADe, each copied so under APara.
void copiarFilhos(const TRUVeXmlNode* ADe, TRUVeXmlNode* APara);
// The document as text, without its declaration.
QString texto(TRUVeXmlDocument& ADoc);
// The elements of AXml's first element ANome under a bare ARaiz, as text; AXml as it is when it holds no
// such element.
QString reenraizado(const QString& AXml, const QString& ANome, const QString& ARaiz);
// Elements one after the other (a request's credentials), each holding its text as the XML writer escapes
// it, without a root.
QString elementos(const std::vector<std::pair<QString, QString>>& AElementos);

} // namespace talvex::nfse::xmlProprio
