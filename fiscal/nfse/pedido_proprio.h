#pragma once

// An own-layout request as data: the tree a provider's .campos file gives a query, a cancellation or a
// substitution (`request NAME TYPE`, written by scripts/gen-dfe-campos as an array of PedidoNo), bound to
// the request's own values rather than to a note: the response object of the operation (TYPE), the
// parameters of the sending, the issuer's and the general settings. One writer walks it through the XML
// writer (TPedidoXml): values escaped by the document, markup already written (signed RPS, a cancellation
// request) put in as it is. Conditions, conversions and hooks are the provider's, by name; a name nobody
// provides stops the writing, naming it and the line of the file.

#include "fiscal/nfse/nfse_envelope.h"
#include "platform/xml/campo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

class TGeralConfNFSe;
class TRUVeXmlNode;

namespace talvex::nfse {

class TRUVeNFSeXProvider;
class TEmitenteConfNFSe;
class TNFSeParamsResponse;
class TNFSeWebserviceResponse;

namespace pedido {

// What a request tree reads: the operation's response object, the sending's parameters (may be absent),
// the settings, and the provider at work.
class Fonte {
public:
    template <class R>
    Fonte(R& AResposta, TRUVeNFSeXProvider& AProvedor, const TNFSeParamsResponse* AParams = nullptr)
        : FResposta(&AResposta), FTipo(&typeid(R)), FProvedor(AProvedor), FParams(AParams) {}

    // The response as the tree's type; raises, naming both types, when the tree was given another.
    template <class R> R& resposta() const {
        if (*FTipo != typeid(R))
            tipoErrado(typeid(R));
        return *static_cast<R*>(FResposta);
    }
    const TNFSeParamsResponse& params() const;
    const TEmitenteConfNFSe& emitente() const;
    const ::TGeralConfNFSe& geral() const;
    TRUVeNFSeXProvider& provedor() const { return FProvedor; }

private:
    [[noreturn]] void tipoErrado(const std::type_info& APedido) const;
    void* FResposta;
    const std::type_info* FTipo;
    TRUVeNFSeXProvider& FProvedor;
    const TNFSeParamsResponse* FParams;
};

// A member as the text the tree writes.
inline QString texto(const QString& v) {
    return v;
}
inline QString texto(int v) {
    return QString::number(v);
}
inline QString texto(qint64 v) {
    return QString::number(v);
}
// A date-time as its ISO text ("2024-03-01T00:00:00"), empty when it is none; a conversion cuts what the
// city takes of it.
inline QString texto(const QDateTime& v) {
    return v.isValid() ? v.toString(Qt::ISODate) : QString();
}

// An element's name, from a `tag` constant or a row of the file.
inline const char* nome(const char* ATag) {
    return ATag;
}
inline const char* nome(const talvex::dfe::Campo& ACampo) {
    return ACampo.tag;
}

struct Pedido;

struct PedidoNo {
    int nivel;                       // 0 is the request's root element
    const char* elemento;            // the element's name; null for markup put in the parent
    QString (*membro)(const Fonte&); // the value bound; null for none
    const char* constante;           // the text always written
    const char* gancho;              // the hook giving the value (or the markup)
    const char* conversao;           // the value's conversion
    const char* condicao;            // written only when it holds
    bool escrito;                    // the value is markup already written, put in as it is
    bool valor;                      // an element holding a value (else a group of the nodes below)
    int linha;                       // the line of the file
    const Pedido* parte;             // the part written here (`use`), its nodes from the first level
    // A value the request cannot go without (`required`): empty, the error of this code and text.
    const char* exigidoCodigo = nullptr;
    const char* exigidoTexto = nullptr;
    // A value written only when it has a text other than blanks (`optional`).
    bool opcional = false;
    // An attribute of the element above (`@NAME`): `elemento` its name, its value as an element's.
    bool atributo = false;
    // The value in CDATA sections (`cdata`).
    bool cdata = false;
    // A value taken from a document the provider gives by this name (`from DOC PATH`, `copy DOC PATH`):
    // the text of the element at `caminho`, or with `escrito` that element as it stands (nothing when the
    // document has none). The path's steps are child elements by their names, one by '/'; a step "//NAME"
    // is the first element of that name at or below, letter case aside (xmlProprio::primeiro).
    const char* documento = nullptr;
    const char* caminho = nullptr;
};

struct Pedido {
    const char* nome;
    const char* origem; // the .campos file
    const PedidoNo* nos;
    int quantidade;
    // The row of each node named by a field of the file (null for the others); null: no node is. The JSON
    // writer takes a value's kind from it.
    const talvex::dfe::Campo* const* campos = nullptr;
};

// The names a provider gives its request trees. Shared (found when the provider gives none of that name):
// the conversions "digitos" (only the digits) and "aparado" (without the blanks around it), the conditions
// "emitenteCnpj" / "emitenteCpf" (the issuer's document is a CNPJ / a CPF) and the value "quantidadeRps" (the
// RPS loaded). The shared conversion "dia": the day of a date-time member ("2024-03-01"), none for none.
class Ganchos {
public:
    using Condicao = std::function<bool(const Fonte&)>;
    using Valor = std::function<QString(const Fonte&)>;
    using Conversao = std::function<QString(const Fonte&, const QString&)>;

    Ganchos& condicao(const char* ANome, Condicao c);
    Ganchos& valor(const char* ANome, Valor v);
    Ganchos& conversao(const char* ANome, Conversao c);

    const Condicao* condicaoDe(const char* ANome) const;
    const Valor* valorDe(const char* ANome) const;
    const Conversao* conversaoDe(const char* ANome) const;

    // A document the tree's `from` and `copy` nodes read (an answer's element, the RPS that was sent),
    // given under the name the rows use; null when the provider found none: its values are empty and its
    // copies write nothing.
    Ganchos& documento(const char* ANome, const TRUVeXmlNode* ADocumento);
    // Whether a document is given under that name, and which (null for none found).
    bool temDocumento(const char* ANome, const TRUVeXmlNode*& ADocumento) const;

private:
    std::map<std::string, const TRUVeXmlNode*> FDocumentos;
    std::map<std::string, Condicao> FCondicoes;
    std::map<std::string, Valor> FValores;
    std::map<std::string, Conversao> FConversoes;
};

// How the request is framed at the call: the root's declarations (a namespace, attributes), a prefix put
// before every element's name, whether an empty element is written short (`<a/>`, as some cities' own
// writers do) rather than with its end tag, and the root's whole name when the settings give it.
struct Moldura {
    std::vector<TDeclaracaoXml> raiz{};
    QString prefixo{};
    bool vazioCurto = false;
    QString nomeRaiz{};
};

// The frame of a city whose own writer writes an empty element short.
inline Moldura curta() {
    Moldura m;
    m.vazioCurto = true;
    return m;
}

// The request written from the tree; raises ERUVeNFSeException naming the file's line for a name nobody
// provides.
QString escrever(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos,
                 const Moldura& AMoldura = {});
// The request written as JSON (escreverJson's text): a root named is an object of that name around the
// rest, a root written `markup` alone is the top object itself. A group is an object of its element's name,
// a value its member: a string on a plain name or a text row, on a number row a number (its text one, blanks
// around it aside; an empty text null) and on a tcBool row true or false; any other text there raises
// ERUVeNFSeException naming the row's description and the text, for nothing is sent with a value the city
// would read otherwise. `when`, `optional` and `use` as for XML; attributes, markup and CDATA have no JSON
// form and raise naming the file's line.
QString escreverJson(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos);
// Whether every value the tree requires (`required`, its own condition holding) has a text other than blanks,
// in the tree's order: the first that has none is AResposta's error (its row's code and text) and false.
bool exigidos(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos,
              TNFSeWebserviceResponse& AResposta);
// As exigidos, but every required value without a text is AResposta's error, in the tree's order, for a
// city whose own checks report them together; false when any is.
bool exigidosJuntos(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos,
                    TNFSeWebserviceResponse& AResposta);
// The root's namespace declaration (`xmlns="..."`), none for an empty one.
std::vector<TDeclaracaoXml> espacoDeNomes(const QString& ANamespace);
// Each name the tree uses that AGanchos (and the shared names) do not provide, as "file:line: name".
QStringList nomesSemDono(const Pedido& APedido, const Ganchos& AGanchos);

// A value a request needs, with the error its absence is.
struct Exigido {
    const QString& valor;
    const char* codigo;
    const char* texto;
};
// The first of the values that is empty (or blanks only) becomes the answer's error, and the result is
// true: nothing is to be sent. False when every value is there.
bool falta(TNFSeWebserviceResponse& AResposta, std::initializer_list<Exigido> AValores);

} // namespace pedido
} // namespace talvex::nfse
