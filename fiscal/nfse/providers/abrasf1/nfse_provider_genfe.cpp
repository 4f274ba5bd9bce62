#include "fiscal/nfse/providers/abrasf1/nfse_provider_genfe.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The batch send is spelled with "RPS" in capitals, element and action alike; the other operations "Rps".
// An RPC service returns "outputXML" as escaped text: decoded (one level) after the body is taken, so the
// answer path reaches the ABRASF answer instead of reading an escaped one as an empty success.
using L = TLimpeza;
const TTabelaCliente& clientegeNFe() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoesCorpo = {{"xmlns:ns1", TValorCidade::vcNenhum, "urn:NFSE"}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .mensagem = {"inputXML", TEmbutir::emEscapado},
         .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}}},
        {.proprias = {{TMetodo::tmRecepcionar, "RecepcionarLoteRPS"},
                      {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRps"}},
         .prefixoElemento = "ns1:",
         .sufixoElemento = "Request",
         .baseAcao = "urn:NFSE#",
         .caminho = {"outputXML"}}};
    return t.Tabela();
}

namespace providers {

void TRUVeNFSeProvidergeNFe::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("id");
    // The messages are signed with the certificate; the connection goes without it.
    ConfigGeral.UseCertificateHTTP = false;
    TConfigAssinar& a = ConfigAssinar;
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = true;
}

// The city signs its batch, situation and RPS queries, which the ABRASF 1.00 package describes unsigned:
// the package holds the message the signature covers.
void TRUVeNFSeProvidergeNFe::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmConsultarSituacao && M != TMetodo::tmConsultarLote &&
        M != TMetodo::tmConsultarNFSePorRps) {
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
        return;
    }
    static const QRegularExpression kAssinatura(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?Signature[\\s>].*</([A-Za-z_][\\w.-]*:)?Signature>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString assinada = R.ArquivoEnvio;
    R.ArquivoEnvio.remove(kAssinatura);
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
    R.ArquivoEnvio = assinada;
}

void registrarProvedorgeNFe(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProvidergeNFe>(ARegistro, QStringLiteral("TRUVeNFSeProvidergeNFe"));
}

} // namespace providers

} // namespace talvex::nfse
