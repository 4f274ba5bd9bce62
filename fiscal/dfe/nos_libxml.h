#pragma once

// Readings of libxml2's own nodes for the passes that walk a tree below the node reader (the passes that keep
// a written document as it was read): an element's local name and namespace, its child elements and its
// text.

#include "platform/xml/liberar_xml.h"

#include <QString>
#include <libxml/tree.h>
#include <vector>

namespace talvex::dfe::libxml {

inline QString nomeDe(const xmlNode* n) {
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

// The element's own namespace; "" for none.
inline const char* hrefDe(const xmlNode* n) {
    return n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
}

inline std::vector<xmlNode*> elementos(xmlNode* n) {
    std::vector<xmlNode*> r;
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            r.push_back(c);
    return r;
}

// The text of the node and its descendants, as libxml2 joins it.
inline QString conteudo(const xmlNode* n) {
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
    if (t)
        talvex::dfe::liberarXml(t);
    return r;
}

} // namespace talvex::dfe::libxml
