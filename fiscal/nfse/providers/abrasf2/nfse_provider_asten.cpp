/*
 * Builds the city's requests with the issuer's token in them and hides the misplaced token from
 * the schema check. Token makes the element, and the message builders put it in a provider group
 * or, for the batch and the cancellation, outside one. In those two cases they also record the
 * token and the start tag that follows it in FTokenFora and FMarcaFora. ValidarMensagemSchema
 * reads that pair, so it has to run after the builder of the same request and before another
 * message is built on the same object.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_asten.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace providers {

using namespace abrasf2;

QString TRUVeNFSeProviderAsten202::Token(const QString& t) const {
    return el(t, QStringLiteral("Token"),
              EscaparTextoXml(Owner().Configuracoes().Geral().Emitente.WSChaveAutoriz));
}

QString TRUVeNFSeProviderAsten202::PrestadorComToken(const TNFSeParamsResponse& P) const {
    return el(P.Prefixo, QStringLiteral("Prestador"), BlocoEmitente(P.Prefixo2) + Token(P.Prefixo2));
}

void TRUVeNFSeProviderAsten202::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // Cleared before the early return below, so that a single-note message does not leave the
    // token of an earlier batch or cancellation behind.
    FTokenFora.clear();
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    const QString abre = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + m + P.TagEnvio + QLatin1Char('>');
    // These modes have no batch around the note: the RPS text goes directly under the sending
    // element, and no token is added here.
    if (R.ModoEnvio == TmodoEnvio::meAutomatico || R.ModoEnvio == TmodoEnvio::meUnitario ||
        R.ModoEnvio == TmodoEnvio::meTeste) {
        R.ArquivoEnvio = abre + P.Xml + fecha;
        return;
    }
    FTokenFora = Token(t);
    FMarcaFora = QLatin1Char('<') + t + QStringLiteral("QuantidadeRps>");
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        P, R.NumeroLote, BlocoEmitente(t), Owner().NotasFiscais().Count(),
        {.emitenteEmPrestador = ConfigMsgDados.GerarPrestadorLoteRps, .antesDaQuantidade = FTokenFora});
}

void TRUVeNFSeProviderAsten202::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R,
                                                             TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    QString corpo = PrestadorComToken(P) + el(m, QStringLiteral("Protocolo"), EscaparTextoXml(R.Protocolo));
    // The batch number follows the protocol only where the configuration asks for it.
    if (ConfigMsgDados.UsarNumLoteConsLote)
        corpo += el(m, QStringLiteral("NumeroLote"), EscaparTextoXml(R.NumeroLote));
    R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + P.NameSpace + QLatin1Char('>') + corpo +
                     QStringLiteral("</") + m + P.TagEnvio + QLatin1Char('>');
}

void TRUVeNFSeProviderAsten202::GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R,
                                                                TNFSeParamsResponse& P) {
    R.ArquivoEnvio = MensagemConsultaRps(P, R.NumeroRps, R.SerieRps, R.TipoRps,
                                         BlocoEmitente(P.Prefixo2) + Token(P.Prefixo2));
}

void TRUVeNFSeProviderAsten202::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                         TNFSeParamsResponse& P) {
    const QString& t = P.Prefixo2;
    FTokenFora = Token(t);
    // The marker carries the types prefix, like the token: both have to match the built text
    // character by character or the search in ValidarMensagemSchema finds nothing.
    FMarcaFora = QLatin1Char('<') + t + QStringLiteral("CodigoMunicipio>");
    R.ArquivoEnvio = CancelamentoNaCidade(R, P, t, FTokenFora);
}

void TRUVeNFSeProviderAsten202::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo metodo) {
    const bool fora = metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmRecepcionarSincrono ||
                      metodo == TMetodo::tmCancelarNFSe;
    const QString enviado = R.ArquivoEnvio;
    if (fora && !FTokenFora.isEmpty()) {
        // Searching for token and marker together skips the equal tokens inside the RPS provider
        // groups. Only the token's length is removed, so the marker stays: with no prefix and the
        // key "K", 16 characters go and the element after them is left whole.
        const int i = int(enviado.indexOf(FTokenFora + FMarcaFora));
        if (i >= 0)
            R.ArquivoEnvio.remove(i, FTokenFora.size());
    }
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, metodo);
    // The text as built is put back whatever the check reported, so the token is still in what
    // gets sent.
    R.ArquivoEnvio = enviado;
}

QString TRUVeNFSeProviderAsten202::EmissorPaginado(TNFSeParamsResponse& P, TConsultaPaginada k) {
    if (k != TConsultaPaginada::cpTomado)
        return PrestadorComToken(P);
    // The token is inserted before the first closing Prestador tag of P.Xml, which changes the
    // caller's parameters: P.Xml has to be read after this call. Without such a group it stays
    // unchanged, and the consultant group returned carries no token.
    const QString fim = QStringLiteral("</") + P.Prefixo + QStringLiteral("Prestador>");
    const int i = int(P.Xml.indexOf(fim));
    if (i >= 0)
        P.Xml.insert(i, Token(P.Prefixo2));
    return el(P.Prefixo, QStringLiteral("Consulente"), BlocoEmitente(P.Prefixo2));
}

} // namespace providers

} // namespace talvex::nfse
