#include "fiscal/nfse/providers/abrasf1/nfse_provider_dsf.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceDSF = QStringLiteral(TALVEX_XMLNS_ABRASF);
// The same address as the city writes it.
const QString kNameSpaceDSFUmaBarra = QStringLiteral("http:/www.abrasf.org.br/nfse.xsd");

} // namespace

QString TRUVeNFSeXWebserviceDSF::AlterarNameSpace(const QString& AMSG) {
    return QString(AMSG).replace(kNameSpaceDSF, kNameSpaceDSFUmaBarra);
}

QString TRUVeNFSeXWebserviceDSF::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                        const QString& AMSG) {
    return TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, AlterarNameSpace(AMSG));
}

namespace providers {

void TRUVeNFSeProviderDSF::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigAssinar.LoteRps = ConfigAssinar.CancelarNFSe = true;
    DefinirTodosNameSpaces(kNameSpaceDSF);
    ConfigWebServices.AtribVerLote = QStringLiteral("versao");
    // Fixed: version 3 in the namespace as the city writes it.
    ConfigMsgDados.DadosCabecalho = QStringLiteral("<ns2:cabecalho versao=\"3\" xmlns:ns2=\"") +
                                    kNameSpaceDSFUmaBarra +
                                    QStringLiteral("\"><versaoDados>3</versaoDados></ns2:cabecalho>");
}

} // namespace providers

} // namespace talvex::nfse
