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

using L = TLimpeza;
const TTabelaCliente& clienteDSF() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, TALVEX_XMLNS_ABRASF}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"arg0", TEmbutir::emCDATA},
        .mensagem = {"arg1", TEmbutir::emCDATA},
        .limpeza = {{L::lpRemoverDeclaracao}, {L::lpBody}, {L::lpDecodificarEntidades}},
        .operacoes = {
            {TMetodo::tmRecepcionar, "nfse:RecepcionarLoteRpsV3", "", {"return", "EnviarLoteRpsResposta"}},
            {TMetodo::tmConsultarLote, "nfse:ConsultarLoteRpsV3", "", {"return", "ConsultarLoteRpsResposta"}},
            {TMetodo::tmConsultarSituacao,
             "nfse:ConsultarSituacaoLoteRpsV3",
             "",
             {"return", "ConsultarSituacaoLoteRpsResposta"}},
            {TMetodo::tmConsultarNFSePorRps,
             "nfse:ConsultarNfsePorRpsV3",
             "",
             {"return", "ConsultarNfseRpsResposta"}},
            {TMetodo::tmConsultarNFSe, "nfse:ConsultarNfseV3", "", {"return", "ConsultarNfseResposta"}},
            {TMetodo::tmCancelarNFSe, "nfse:CancelarNfseV3", "", {"return", "CancelarNfseResposta"}},
        }};
    return t;
}

} // namespace

QString TRUVeNFSeXWebserviceDSF::AlterarNameSpace(const QString& AMSG) {
    return QString(AMSG).replace(kNameSpaceDSF, kNameSpaceDSFUmaBarra);
}

const TTabelaCliente* TRUVeNFSeXWebserviceDSF::Tabela() const {
    return &clienteDSF();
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
