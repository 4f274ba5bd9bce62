// SimplISS's own API: the national DPS and event request over the vendor's REST service.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

QString TRUVeNFSeXWebserviceSimplISSAPIPropria::TratarXmlRetornado(const QString& aXML) {
    // A PDF or JSON goes on untouched (decoding entities inside JSON strings could break it); of the rest,
    // markup is cleaned and passed on, plain text becomes the API's error object.
    const QString r = TratarRetornoNacional(aXML);
    if (r != aXML && aXML.contains(QLatin1Char('<')) && aXML.contains(QLatin1Char('>')))
        return RemoverPrefixosNamespace(RemoverDeclaracaoXml(
            RemoverEspacosEntreTags(DecodificarEntidades(RemoverQuebrasLinhaXml(aXML)))));
    return r;
}

namespace providers {

const TEventoApiMunicipal* TRUVeNFSeProviderSimplISSAPIPropria::EventoMunicipal() const {
    return EventoApiMunicipal(TnfseProvedor::proSimplISS);
}

} // namespace providers

} // namespace talvex::nfse
