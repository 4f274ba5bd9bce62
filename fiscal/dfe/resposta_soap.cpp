/*
 * Parses an XML answer with libxml2 and returns parts of it as text. Both entry points,
 * conteudoDoElemento and elementosSerializados, parse the text into a tree of their own, walk it
 * from the root with a recursive helper and free it before returning, so nothing is shared between
 * calls. The first gives what is inside one element, the second whole elements with the namespaces
 * they inherit.
 */
#include "fiscal/dfe/resposta_soap.h"
#include "platform/xml/liberar_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace talvex::dfe {

namespace {

// Depth-first search over n and the siblings after it, so the first match in document order wins.
// The name compared is libxml2's local one: "soap:Body" is found as "Body". A null n, such as the
// children of an empty element, gives null.
const xmlNode* procurar(const xmlNode* n, const QString& nome) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (QString::fromUtf8(reinterpret_cast<const char*>(n->name)).compare(nome, Qt::CaseInsensitive) == 0)
            return n;
        if (const xmlNode* d = procurar(n->children, nome))
            return d;
    }
    return nullptr;
}

// Each child copied into a document of its own, so that the namespaces it uses are declared on it.
QString conteudo(const xmlNode* elemento) {
    QString r;
    for (const xmlNode* c = elemento->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            xmlDoc* doc = xmlNewDoc(BAD_CAST "1.0");
            xmlNode* copia = xmlDocCopyNode(const_cast<xmlNode*>(c), doc, 1);
            // The document takes ownership of the copy here, so xmlFreeDoc below frees both.
            xmlDocSetRootElement(doc, copia);
            xmlBuffer* buf = xmlBufferCreate();
            xmlNodeDump(buf, doc, copia, 0, 0);
            r +=
                QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
            xmlBufferFree(buf);
            xmlFreeDoc(doc);
        } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            xmlChar* t = xmlNodeGetContent(c);
            const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(t));
            talvex::dfe::liberarXml(t);
            // A message sent as escaped text or CDATA is the text itself.
            if (!texto.trimmed().isEmpty())
                r += texto;
        }
    }
    return r.trimmed();
}

} // namespace

QString conteudoDoElemento(const QString& AResposta, const QStringList& ANomes) {
    const QByteArray utf8 = AResposta.toUtf8();
    // Outside XML: no entities, no DTD, no network.
    xmlDoc* doc = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return QString();
    QString r;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    for (const QString& nome : ANomes) {
        if (const xmlNode* e = procurar(raiz, nome)) {
            // A present but empty element does not end the search: the next name in ANomes still
            // gets its turn.
            r = conteudo(e);
            if (!r.isEmpty())
                break;
        }
    }
    xmlFreeDoc(doc);
    return r;
}

namespace {

// The element's own text with the namespaces it inherits declared on it: the same in-scope namespaces as in
// the whole answer, so a signature inside still canonicalises as the authority signed it.
QString escreverComEscopo(xmlDoc* doc, xmlNode* n) {
    QString declaracoes;
    // Prefixes already declared, the element's own first. The walk goes outwards from the parent,
    // so the nearest declaration of a prefix wins and an outer one is skipped; a second
    // declaration would repeat the attribute and break the XML.
    QStringList vistos;
    for (xmlNsPtr d = n->nsDef; d; d = d->next)
        vistos << QString::fromUtf8(d->prefix ? reinterpret_cast<const char*>(d->prefix) : "");
    for (xmlNode* p = n->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent) {
        for (xmlNsPtr d = p->nsDef; d; d = d->next) {
            const QString prefixo =
                QString::fromUtf8(d->prefix ? reinterpret_cast<const char*>(d->prefix) : "");
            if (vistos.contains(prefixo))
                continue;
            vistos << prefixo;
            declaracoes +=
                QStringLiteral(" xmlns") + (prefixo.isEmpty() ? QString() : QLatin1Char(':') + prefixo) +
                QStringLiteral("=\"") +
                QString::fromUtf8(reinterpret_cast<const char*>(d->href)).toHtmlEscaped() + QLatin1Char('"');
        }
    }
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, n, 0, 0);
    QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    const QString nome =
        QString::fromUtf8(n->ns && n->ns->prefix ? reinterpret_cast<const char*>(n->ns->prefix) : "");
    // The declarations go right after the tag's name. For "<ds:Signature" that is 1 for "<", 3 for
    // "ds:" and 9 for the name: position 13.
    const qsizetype depoisDoNome = 1 + (nome.isEmpty() ? 0 : nome.size() + 1) +
                                   qsizetype(qstrlen(reinterpret_cast<const char*>(n->name)));
    texto.insert(depoisDoNome, declaracoes);
    return texto;
}

// Here letter case counts, unlike in procurar. A match is not searched further, so an element of
// the same name nested inside it appears only within the outer one's text.
void coletar(xmlDoc* doc, xmlNode* n, const QByteArray& nome, QStringList& saida) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (nome == reinterpret_cast<const char*>(n->name)) {
            saida << escreverComEscopo(doc, n);
            continue;
        }
        coletar(doc, n->children, nome, saida);
    }
}

} // namespace

QStringList elementosSerializados(const QString& AXml, const QString& ANomeLocal) {
    QStringList saida;
    const QByteArray utf8 = AXml.toUtf8();
    xmlDoc* doc = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return saida;
    coletar(doc, xmlDocGetRootElement(doc), ANomeLocal.toUtf8(), saida);
    xmlFreeDoc(doc);
    return saida;
}

} // namespace talvex::dfe
