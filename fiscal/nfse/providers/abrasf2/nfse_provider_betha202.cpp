/*
 * Adapts the ABRASF 2 writer and provider to Betha's 2.02 rules. The writer sets, note by note,
 * which optional elements appear before the family's code builds the XML, while the provider lays
 * its own settings over the family's configuration.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_betha202.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

bool TNFSeW_Betha202::GerarXml() {
    // Set again for every note, since the counts depend on its data and would otherwise carry over
    // from the previous one; -1 leaves the element out. Only stNormal drops the withholding party.
    NrOcorrRespRetencao = NFSe->Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    NrOcorrCodigoPaisTomador = NFSe->Tomador.Endereco.CodigoMunicipio == QLatin1String("9999999") ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

void TNFSeW_Betha202::MontarIdDeclaracao() {
    // An RPS number "12/A" gives the Id "rps12".
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(NFSe->IdentificacaoRps.Numero);
}

namespace providers {

void TRUVeNFSeProviderBetha202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // The server's certificate is still verified; the client's is not presented.
    ConfigGeral.UseCertificateHTTP = false;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    ConfigWebServices.VersaoDados = ConfigWebServices.VersaoAtrib = QStringLiteral("2.02");
    DefinirTodosNameSpaces(QStringLiteral(TALVEX_XMLNS_BETHA));
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v202.xsd"));
}

QString TRUVeNFSeProviderBetha202::MontarIdLote(const QString& ALote) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    // The leading space lets the attribute be joined directly to a start tag.
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"lote") + EscaparTextoXml(ALote) +
           QLatin1Char('"');
}

} // namespace providers

} // namespace talvex::nfse
