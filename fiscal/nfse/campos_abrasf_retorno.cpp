#include "fiscal/nfse/campos_abrasf_retorno.h"

#include "fiscal/dfe/leitura_xml.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse::campos::retorno {

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const CampoRetorno& c) {
    return no ? no->Childrens().FindAnyNs(QString::fromLatin1(c.tag)) : nullptr;
}

QString texto(const TRUVeXmlNode* no, const CampoRetorno& c) {
    const TRUVeXmlNode* f = filho(no, c);
    return f ? f->Content().trimmed() : QString();
}

int inteiro(const TRUVeXmlNode* no, const CampoRetorno& c) {
    return int(talvex::dfe::inteiroDe(texto(no, c), c.tagTexto()));
}

} // namespace talvex::nfse::campos::retorno
