#include "fiscal/nfse/providers/abrasf2/nfse_provider_deiss.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The answer comes inside "outputXML", escaped; the UTF-8 declaration and any other are dropped around
// the body.
const TTabelaCliente& clienteDeISS() {
    static const abrasf::TTabelaOperacoes t{{.declaracoes = {{"xmlns:tns", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcSoapAction,
                                             .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
                                             .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
                                             .limpeza = {{TLimpeza::lpUTF8ComDeclaracao},
                                                         {TLimpeza::lpRemoverDeclaracao},
                                                         {TLimpeza::lpBody},
                                                         {TLimpeza::lpDecodificarEntidades},
                                                         {TLimpeza::lpRemoverDeclaracao}}},
                                            {.operacoes = abrasf::OperacoesAbrasf2(),
                                             .prefixoElemento = "tns:",
                                             .sufixoElemento = "Request",
                                             .caminho = {"outputXML"}}};
    return t.Tabela();
}

TNFSeW_DeISS203::TNFSeW_DeISS203(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_DeISS203::DefinirConfiguracao();
}

void TNFSeW_DeISS203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    for (int* n : {&NrOcorrValTotTrib, &NrOcorrDescCond, &NrOcorrDescIncond, &NrOcorrValorDeducoes,
                   &NrOcorrValorPis, &NrOcorrValorCofins, &NrOcorrValorIr, &NrOcorrValorCsll,
                   &NrOcorrValorInss, &NrOcorrOutrasRet, &NrOcorrCodigoPaisTomador})
        *n = 1;
}

bool TNFSeW_DeISS203::GerarXml() {
    if (NFSe) {
        const TDadosServico& s = NFSe->Servico;
        const bool retido = s.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao;
        const bool proprio =
            NFSe->Prestador.Endereco.CodigoMunicipio.trimmed() == QString::number(s.MunicipioIncidencia);
        if (!retido && proprio)
            NrOcorrValorIss = -1;
        else
            NrOcorrValorIss = NFSe->Tomador.TomadorSubstitutoTributario == TnfseSimNao::snNao ? 1 : -1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

namespace providers {

void TRUVeNFSeProviderDeISS203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
    ConfigWebServices.VersaoDados = QStringLiteral("2.03");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.03");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
}

void registrarProvedorDeISS(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderDeISS203>(ARegistro, QStringLiteral("TRUVeNFSeProviderDeISS203"));
}

} // namespace providers

} // namespace talvex::nfse
