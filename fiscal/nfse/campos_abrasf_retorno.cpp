#include "fiscal/nfse/campos_abrasf_retorno.h"

#include "fiscal/dfe/leitura_xml.h"
#include "platform/xml/xml_document.h"

#include <cstring>
#include <libxml/tree.h>

namespace talvex::nfse::campos::retorno {

namespace {

// The first child of the row's local name in any namespace (a kept prefix left out), as FindAnyNs finds it,
// its name compared as bytes.
xmlNode* filhoXml(const TRUVeXmlNode* no, const CampoRetorno& c) {
    for (xmlNode* f = no && no->xmlNode() ? no->xmlNode()->children : nullptr; f; f = f->next) {
        const char* nome = reinterpret_cast<const char*>(f->name);
        if (!nome)
            continue;
        if (const char* dois = std::strchr(nome, ':'))
            nome = dois + 1;
        if (std::strcmp(nome, c.tag) == 0)
            return f;
    }
    return nullptr;
}

} // namespace

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const CampoRetorno& c) {
    xmlNode* f = filhoXml(no, c);
    return f ? no->Envoltorio(f) : nullptr;
}

QString texto(const TRUVeXmlNode* no, const CampoRetorno& c) {
    const xmlNode* f = filhoXml(no, c);
    return f ? talvex::dfe::conteudoDoNo(f).trimmed() : QString();
}

int inteiro(const TRUVeXmlNode* no, const CampoRetorno& c) {
    return int(talvex::dfe::inteiroDe(texto(no, c), c.tagTexto()));
}

} // namespace talvex::nfse::campos::retorno
