#include "fiscal/nfse/providers/abrasf1/nfse_provider_abaco.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_Abaco::MontarIdRps() {
    NFSe->InfID.ID = SomenteDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

namespace providers {

QString TRUVeNFSeProviderAbaco::MontarIdLote(const QString& ALote) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"L") + EscaparTextoXml(ALote) +
           QLatin1Char('"');
}

} // namespace providers

} // namespace talvex::nfse
