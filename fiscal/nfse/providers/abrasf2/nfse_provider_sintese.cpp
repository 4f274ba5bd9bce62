#include "fiscal/nfse/providers/abrasf2/nfse_provider_sintese.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The action names differ from the request elements' and, for the RPS query, from the wrapper's.
const TTabelaCliente& clienteSintese() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, kNameSpaceServicoAbrasf}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
         .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
         // The text was decoded by the charset it declared; its declarations go, before and after the body.
         .limpeza = {{TLimpeza::lpRemoverDeclaracao},
                     {TLimpeza::lpBody},
                     {TLimpeza::lpDecodificarEntidades},
                     {TLimpeza::lpRemoverDeclaracao}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .proprias = {{.metodo = TMetodo::tmRecepcionar,
                       .nome = "EnviarLoteRps",
                       .acao = "RecepcionarLoteRps"},
                      {.metodo = TMetodo::tmRecepcionarSincrono,
                       .nome = "EnviarLoteRpsSincrono",
                       .acao = "RecepcionarLoteRpsSincrono"},
                      {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa"},
                      {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRps"}},
         .prefixoElemento = "nfse:",
         .sufixoElemento = "Envio",
         .caminho = {"outputXML"}}};
    return t.Tabela();
}

} // namespace

TNFSeW_Sintese204::TNFSeW_Sintese204(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Sintese204::DefinirConfiguracao();
}

void TNFSeW_Sintese204::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    TagTomador = QStringLiteral("TomadorServico");
    NrOcorrCodigoPaisTomador = -1;
}

QString TRUVeNFSeXWebserviceSintese204::SoapAction() const {
    QString s = InfoDoAmbiente().SoapAction.trimmed();
    if (s.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("O endereço das ações do serviço Sintese não está configurado (chave ") +
            ChaveCidade(TValorCidade::vcSoapAction, AmbienteHomologacao()) +
            QStringLiteral(" da tabela de cidades): informe o endereço que a prefeitura publica para o "
                           "seu serviço. Nada foi enviado."));
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

const TTabelaCliente* TRUVeNFSeXWebserviceSintese204::Tabela() const {
    if (!FTabela) {
        FSoapAction = SoapAction().toUtf8();
        FTabela = clienteSintese();
        FTabela->prefixoAcaoPadrao = FSoapAction.constData();
    }
    return &*FTabela;
}

QString TRUVeNFSeXWebserviceSintese204::TratarXmlRetornado(const QString& aXML) {
    // The answer's table without the city's action: cleaning needs no address.
    return AplicarLimpeza(aXML, clienteSintese().limpeza,
                          [this](const QString& x) { return ExtrairBody(x); });
}

namespace providers {

void TRUVeNFSeProviderSintese204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // The 2.04 range query demands its last number.
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.04");
    w.AtribVerLote = QStringLiteral("versao");
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v2_04_ns.xsd"));
}

void registrarProvedorSintese(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSintese204>(ARegistro, QStringLiteral("TRUVeNFSeProviderSintese204"));
}

} // namespace providers

} // namespace talvex::nfse
