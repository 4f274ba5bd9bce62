#include "fiscal/nfse/providers/abrasf2/nfse_provider_prodaub.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_paises.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_PRODAUB204::MontarIdDeclaracao() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID =
        QStringLiteral("ID_") + SomenteDigitos(r.Numero) + r.Serie + Provider().TipoRPSToStr(r.Tipo);
}

namespace providers {

QString TRUVeNFSeProviderPRODAUB204::MontarIdAssinatura(const QString& AXml, const QString& AElemento,
                                                        const QString& AIdAttr) {
    if (ConfigAssinar.IdSignatureValue.isEmpty())
        return QString();
    const QString id =
        RUVeDFeUtil::ExtrairURI(AXml, AElemento, AIdAttr.isEmpty() ? QStringLiteral("Id") : AIdAttr);
    const int sublinhado = int(id.indexOf(QLatin1Char('_')));
    return QStringLiteral(" Id=\"") + ConfigAssinar.IdSignatureValue + id.mid(sublinhado + 1) +
           QLatin1Char('"');
}

QString TRUVeNFSeProviderPRODAUB204::MontarIdCancelamento(const QString&, const QString&,
                                                          const QString& ANumero) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"ID_PEDIDO_CANCELAMENTO_") +
           EscaparTextoXml(ANumero) + QLatin1Char('"');
}

} // namespace providers

} // namespace talvex::nfse
