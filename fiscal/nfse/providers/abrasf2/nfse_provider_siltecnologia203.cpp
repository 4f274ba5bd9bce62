/*
 * Adapts two steps of the ABRASF 2.03 provider, each wrapped around the base version. Queries are
 * checked against the schema with their signature cut out, and get it back before they are sent.
 * An issue's answer is read by the base first and then searched for a bare text, which turns the
 * result into a failure.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siltecnologia203.h"

#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace providers {

void TRUVeNFSeProviderSilTecnologia203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    const bool consulta = M == TMetodo::tmConsultarLote || M == TMetodo::tmConsultarNFSePorRps ||
                          M == TMetodo::tmConsultarNFSePorFaixa ||
                          M == TMetodo::tmConsultarNFSeServicoPrestado ||
                          M == TMetodo::tmConsultarNFSeServicoTomado;
    if (!consulta) {
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
        return;
    }
    // Runs from the first opening tag to the last closing one, over line breaks; the [\s>] after
    // the name keeps SignatureValue from opening a match.
    static const QRegularExpression assinatura(
        QStringLiteral("<(\\w+:)?Signature[\\s>].*</(\\w+:)?Signature>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString envio = R.ArquivoEnvio;
    R.ArquivoEnvio.remove(assinatura);
    try {
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
    } catch (...) {
        // The signed message returns on failure too, so the caller never keeps the stripped copy.
        R.ArquivoEnvio = envio;
        throw;
    }
    R.ArquivoEnvio = envio;
}

void TRUVeNFSeProviderSilTecnologia203::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TRUVeNFSeProviderABRASFv2::TratarRetornoEmite(R);
    // A "return" holding a plain text, no answer element, is the service's own message.
    const QString& t = R.ArquivoRetorno;
    const qsizetype abre = t.indexOf(QLatin1String("<return>"));
    const qsizetype fecha = abre < 0 ? -1 : t.indexOf(QLatin1String("</return>"), abre);
    if (fecha < 0)
        return;
    // 8 is the length of "<return>": with abre 10 and fecha 23, the text starts at 18 and is 5
    // long.
    const QString texto = t.mid(abre + 8, fecha - abre - 8).trimmed();
    if (texto.isEmpty() || texto.contains(QLatin1Char('<')))
        return;
    R.Sucesso = false;
    AdicionarErro(R, QString(), texto);
}

} // namespace providers

} // namespace talvex::nfse
