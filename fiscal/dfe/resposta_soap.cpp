#include "fiscal/dfe/resposta_soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace talvex::dfe {

namespace {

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
            xmlFree(t);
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
            r = conteudo(e);
            if (!r.isEmpty())
                break;
        }
    }
    xmlFreeDoc(doc);
    return r;
}

} // namespace talvex::dfe
