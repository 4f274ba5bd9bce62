#pragma once

// The credential blocks of the cities that want them in a header, built by the XML writer: every value is
// element text, escaped as such, and a CDATA marker in it stays text.
//
// The WS-Security 1.0 header the cities of a user-name token want in the SOAP header: "wsse:Security"
// (mustUnderstand) with one "wsse:UsernameToken" of the given Id holding "wsse:Username", "wsse:Password" of
// the plain-text type, and then what the caller appends (a nonce, a creation time).

#include "platform/base/xml_namespaces.h"
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TRUVeXmlDocument;
class TRUVeXmlNode;

namespace talvex::nfse {

inline constexpr const char* kWsseSecext = TALVEX_XMLNS_WSSE;
inline constexpr const char* kWsseUtility = TALVEX_XMLNS_WSU;

class TokenWsse {
public:
    TokenWsse(const QString& AId, const QString& AUsuario, const QString& ASenha);
    ~TokenWsse();
    TokenWsse(const TokenWsse&) = delete;
    TokenWsse& operator=(const TokenWsse&) = delete;

    // An element ("wsse:Nonce", "wsu:Created") after those already in the token, with an attribute when
    // one is named.
    void Incluir(const QString& ANome, const QString& ATexto, const QString& AAtributo = QString(),
                 const QString& AValor = QString());
    QString Xml() const;

private:
    std::unique_ptr<TRUVeXmlDocument> FDoc;
    TRUVeXmlNode* FToken = nullptr;
};

// A header record: the element in its default namespace (none when empty), its attributes in order, then
// one child element of text per pair, in order; without declaration.
QString RegistroCabecalho(const QString& AElemento, const QString& ANameSpace,
                          const std::vector<std::pair<QString, QString>>& AAtributos,
                          const std::vector<std::pair<QString, QString>>& AFilhos);

// One element of text under the name given (a prefix the envelope declares), without declaration: the
// credentials a city wants as elements of its body.
QString ElementoDeTexto(const QString& ANome, const QString& ATexto);

} // namespace talvex::nfse
