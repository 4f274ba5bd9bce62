// A document an answer carries inside one of its elements, as a CDATA section or as escaped text, is read
// into the answer's tree as that element's child, once, for every provider: the readers then see the same
// nodes whatever form the city chose, inline, in CDATA or escaped.

#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_reader.h"
#include "platform/xml/xml_document.h"

#include <QSet>
#include <libxml/tree.h>

#include <cstring>

namespace talvex::nfse {

namespace {

bool temFilhoElemento(const xmlNode* n) {
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return true;
    return false;
}

// The element's text when it holds nothing but text and CDATA (comments aside) and that text starts, after
// blanks, with markup or escaped markup; false otherwise, without making any text.
bool textoDeMarcacao(const xmlNode* n, QByteArray& texto) {
    bool inicio = true;
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type == XML_COMMENT_NODE)
            continue;
        if (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE)
            return false;
        const char* t = reinterpret_cast<const char*>(c->content);
        if (!t)
            continue;
        if (inicio) {
            while (*t == ' ' || *t == '\t' || *t == '\r' || *t == '\n')
                ++t;
            if (!*t)
                continue;
            if (*t != '<' && std::strncmp(t, "&lt;", 4) != 0)
                return false;
            inicio = false;
        }
        texto += t;
    }
    return !inicio;
}

// Markup in a value (a description with a bold word or a paragraph) stays the text it is: a document has
// a declaration, a namespace, or elements of its own under a root that is no HTML element.
bool ehDocumento(const QByteArray& texto, const xmlNode* raiz) {
    if (texto.trimmed().startsWith("<?xml") || raiz->ns)
        return true;
    static const QSet<QByteArray> html = {"a",   "b",     "br",  "div",    "em",  "font", "h1",     "h2",
                                          "hr",  "i",     "li",  "ol",     "p",   "span", "strong", "table",
                                          "td",  "th",    "tr",  "u",      "ul",  "html", "body",   "sub",
                                          "sup", "small", "big", "center", "pre", "code", "tbody",  "thead"};
    return temFilhoElemento(raiz) &&
           !html.contains(QByteArray(reinterpret_cast<const char*>(raiz->name)).toLower());
}

// The document carried by n's text, copied into `destino`; null when the text is no document.
xmlNode* documentoDoElemento(const xmlNode* n, xmlDoc* destino) {
    QByteArray texto;
    if (!textoDeMarcacao(n, texto))
        return nullptr;
    std::unique_ptr<TRUVeXmlDocument> d;
    try {
        d = TNFSeRClass::DocumentoDoTexto(QString::fromUtf8(texto));
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!d || !d->Root() || !ehDocumento(texto, d->Root()->xmlNode()))
        return nullptr;
    return xmlDocCopyNode(d->Root()->xmlNode(), destino, 1);
}

// n's text replaced by the document it carries, when it carries one; then the same below it.
void abrir(xmlNode* n, xmlDoc* d, QSet<const xmlNode*>& abertos) {
    if (xmlNode* interno = documentoDoElemento(n, d)) {
        while (xmlNode* t = n->children) {
            xmlUnlinkNode(t);
            xmlFreeNode(t);
        }
        xmlAddChild(n, interno);
        abertos.insert(interno);
    }
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            abrir(c, d, abertos);
}

// The element's only element child, when nothing but blanks and comments stand beside it; null otherwise.
xmlNode* unicoFilho(xmlNode* n) {
    xmlNode* unico = nullptr;
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            if (unico)
                return nullptr;
            unico = c;
        } else if (c->type == XML_TEXT_NODE) {
            for (const char* t = reinterpret_cast<const char*>(c->content); t && *t; ++t)
                if (*t != ' ' && *t != '\t' && *t != '\r' && *t != '\n')
                    return nullptr;
        } else if (c->type != XML_COMMENT_NODE) {
            return nullptr;
        }
    }
    return unico;
}

// The document read from a text that the root's wrappers (each holding only the next) lead to: the
// operation's result elements around it; null when the root is no such chain.
xmlNode* documentoDosInvolucros(xmlNode* raiz, const QSet<const xmlNode*>& abertos) {
    for (xmlNode* n = unicoFilho(raiz); n; n = unicoFilho(n))
        if (abertos.contains(n))
            return n;
    return nullptr;
}

// The namespaces of the other fiscal families and of web pages: an answer whose document is in one of them
// is no answer of the city's system, whatever elements it holds.
const char* const kNamespacesDeFora[] = {
    TALVEX_XMLNS_NFE, TALVEX_XMLNS_CTE,   TALVEX_XMLNS_MDFE,
    TALVEX_XMLNS_BPE, TALVEX_XMLNS_NFCOM, TALVEX_XMLNS_XHTML,
};

} // namespace

QString TRUVeNFSeXProvider::NamespaceDeFora(const TRUVeXmlDocument& ADocumento) {
    const TRUVeXmlNode* raiz = ADocumento.Root();
    // The root and the wrappers that hold only the next one (a result element around the document).
    for (xmlNode* n = raiz ? raiz->xmlNode() : nullptr; n; n = unicoFilho(n)) {
        if (!n->ns || !n->ns->href)
            continue;
        const char* href = reinterpret_cast<const char*>(n->ns->href);
        for (const char* ns : kNamespacesDeFora)
            if (std::strcmp(href, ns) == 0)
                return QString::fromUtf8(href) + QStringLiteral(" (<") +
                       QString::fromUtf8(reinterpret_cast<const char*>(n->name)) + QStringLiteral(">)");
    }
    return QString();
}

bool TRUVeNFSeXProvider::RecusarNamespaceDeFora(TNFSeWebserviceResponse& R,
                                                const TRUVeXmlDocument& ADocumento) {
    const QString ns = NamespaceDeFora(ADocumento);
    if (ns.isEmpty())
        return false;
    AdicionarErro(
        R, QStringLiteral("X231"),
        QStringLiteral("A resposta do WebService é um documento do namespace %1, que não é o da prefeitura: "
                       "nada foi lido dela. Consulte a operação antes de repetir o envio.")
            .arg(ns));
    return true;
}

void TRUVeNFSeXProvider::AbrirDocumentosEmbutidos(TRUVeXmlDocument& ADocumento) {
    ADocumento.AlterarArvore([](xmlDoc* d) {
        xmlNode* raiz = xmlDocGetRootElement(d);
        if (!raiz)
            return;
        QSet<const xmlNode*> abertos;
        abrir(raiz, d, abertos);
        // Wrappers that hold only the document (the operation's result elements) give way to it.
        if (xmlNode* interno = documentoDosInvolucros(raiz, abertos)) {
            xmlUnlinkNode(interno);
            xmlDocSetRootElement(d, interno);
            xmlFreeNode(raiz);
        }
    });
}

} // namespace talvex::nfse
