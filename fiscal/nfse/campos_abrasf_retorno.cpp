#include "fiscal/nfse/campos_abrasf_retorno.h"

#include "fiscal/dfe/xml_document.h"

namespace talvex::nfse::campos::retorno {

const TRUVeXmlNode* filho(const TRUVeXmlNode* no, const CampoRetorno& c) {
    return no ? no->Childrens().FindAnyNs(QString::fromLatin1(c.tag)) : nullptr;
}

QString texto(const TRUVeXmlNode* no, const CampoRetorno& c) {
    const TRUVeXmlNode* f = filho(no, c);
    return f ? f->Content().trimmed() : QString();
}

} // namespace talvex::nfse::campos::retorno
