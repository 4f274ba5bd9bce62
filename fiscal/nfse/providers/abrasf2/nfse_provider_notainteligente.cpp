#include "fiscal/nfse/providers/abrasf2/nfse_provider_notainteligente.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// No answer path: the body, blanks and line breaks between its tags dropped, is the answer.
const TTabelaCliente& clienteNotaInteligente() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns", TValorCidade::vcNameSpace}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .mensagem = {"Body", TEmbutir::emEscapado},
         .limpeza = {{TLimpeza::lpBody},
                     {TLimpeza::lpRemoverEspacosEntreTags},
                     {TLimpeza::lpRemoverQuebrasLinhaXml}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .ausentes = {TMetodo::tmRecepcionarSincrono, TMetodo::tmConsultarNFSePorFaixa,
                      TMetodo::tmConsultarNFSePorRps, TMetodo::tmConsultarNFSeServicoPrestado,
                      TMetodo::tmConsultarNFSeServicoTomado},
         .resposta = false}};
    return t.Tabela();
}

} // namespace

TNFSeW_NotaInteligente200::TNFSeW_NotaInteligente200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_NotaInteligente200::DefinirConfiguracao();
}

void TNFSeW_NotaInteligente200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    TagTomador = QStringLiteral("TomadorServico");
}

const TTabelaCliente* TRUVeNFSeXWebserviceNotaInteligente200::Tabela() const {
    return &clienteNotaInteligente();
}

QString TRUVeNFSeXWebserviceNotaInteligente200::TratarXmlRetornado(const QString& aXML) {
    const QString t = TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    // Nothing here decodes entities: an ABRASF answer sent as escaped text would read as an empty success.
    // A SOAP fault and an empty or unreadable answer are left to the frame, which names them.
    static const QRegularExpression resposta(QStringLiteral("<([\\w.-]+:)?\\w+Resposta[\\s/>]"));
    static const QRegularExpression falha(QStringLiteral("<([\\w.-]+:)?Fault[\\s/>]"));
    const QString a = t.trimmed();
    if (!a.isEmpty() && a.startsWith(QLatin1Char('<')) && !a.contains(resposta) && !a.contains(falha))
        throw ERUVeDFeException(QStringLiteral(
            "A resposta do WebService não traz uma resposta ABRASF (a mensagem veio como texto ou em outro "
            "formato); a prefeitura não informou o resultado. Consulte a situação antes de reenviar."));
    return t;
}

namespace providers {

void TRUVeNFSeProviderNotaInteligente200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaNFSe = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteSincrono = s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
        s.ConsultarServicoTomado = false;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    // No package holds its RPS: the ABRASF 2.01 file names the taker "Tomador", and the one file that says
    // "TomadorServico" (2.04) has the batch in another form. None is shipped.
}

void registrarProvedorNotaInteligente(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderNotaInteligente200>(
        ARegistro, QStringLiteral("TRUVeNFSeProviderNotaInteligente200"));
}

} // namespace providers

} // namespace talvex::nfse
