#include "fiscal/nfse/providers/abrasf2/nfse_provider_sispmjp.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "nfse:" and the actions in the city's service namespace, else the ABRASF one; the answer escaped inside
// "outputXML", its prefixes dropped.
const TTabelaPedidoAbrasf& clienteSisPMJP() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverPrefixosNamespace}},
    }};
    return t;
}

} // namespace

TNFSeW_SisPMJP202::TNFSeW_SisPMJP202(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_SisPMJP202::DefinirConfiguracao();
}

void TNFSeW_SisPMJP202::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    FormatoAliq = TRUVeTipoCampo::tcDe2;
}

bool TNFSeW_SisPMJP202::GerarXml() {
    if (NFSe) {
        const TnfseRegimeEspecialTributacao r = NFSe->RegimeEspecialTributacao;
        const bool micro = r == TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
        const bool pequena = r == TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP;
        const bool simples = NFSe->OptanteSimplesNacional == TnfseSimNao::snSim;
        NrOcorrValorIss = micro || (pequena && !simples) ? 1 : -1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

const TTabelaCliente* TRUVeNFSeXWebserviceSisPMJP202::Tabela() const {
    return &clienteSisPMJP().Tabela();
}

namespace providers {

void TRUVeNFSeProviderSisPMJP202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    ConfigAssinar.LoteRps = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.02");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse v2 02.xsd"));
}

void registrarProvedorSisPMJP(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSisPMJP202>(ARegistro, QStringLiteral("TRUVeNFSeProviderSisPMJP202"));
}

} // namespace providers

} // namespace talvex::nfse
