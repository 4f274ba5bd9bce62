#include "fiscal/nfse/leitura_abrasf.h"

#include <libxml/tree.h>

namespace talvex::nfse::leitura_abrasf {

No filho(No pai, const char* nome) {
    const xmlNode* p = pai ? pai->xmlNode() : nullptr;
    if (!p || !nome)
        return nullptr;
    for (const xmlNode* c = p->children; c; c = c->next) {
        const char* n = reinterpret_cast<const char*>(c->name);
        if (c->type != XML_ELEMENT_NODE || !n || n[0] != nome[0] || qstrcmp(n, nome) != 0)
            continue;
        if (!c->_private)
            pai->Childrens();
        return static_cast<No>(c->_private);
    }
    return nullptr;
}

} // namespace talvex::nfse::leitura_abrasf
