/*
 * Supplies the parts of GovDigital's messages that differ from the ABRASF family: additions to the
 * service and value groups of the RPS, the event group, the cancellation text and the choice of
 * messages that get a schema check. The service and value writers let the family build its group
 * and then append to its end, so the order of the calls is the order of the elements in the XML.
 * The cancellation is joined as plain text from pieces already prepared in the parameters, so
 * values taken directly from the request have to be escaped here.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_govdigital.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf2/campos_govdigital.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr int kBrasilGov = 1058;

// The groups GovDigital adds, described once.
namespace cgov = campos::govdigital;

// Null stands for an element left out and adds nothing; a node that exists passes to the parent.
void anexarGov(TRUVeXmlNode& pai, std::unique_ptr<TRUVeXmlNode> filho) {
    if (filho)
        pai.AppendChild(std::move(filho));
}

} // namespace

TNFSeW_ABRASFv2::No TNFSeW_GovDigital200::GerarServico() {
    No s = TNFSeW_ABRASFv2::GerarServico();
    const TDadosServico& v = NFSe->Servico;
    // A country code of 0, not filled in, does not count as Brazil.
    const bool brasil = v.CodigoPais == kBrasilGov;
    namespace c = cgov::govServico;
    // The municipality has an occurrence of 1 for a service in Brazil and 0 otherwise.
    anexarGov(*s, talvex::dfe::escreverCampo(*this, c::MunicipioPrestacao, v.CodigoMunicipioLocalPrestacao,
                                             brasil ? 1 : 0));
    // An unset country becomes an empty text with an occurrence of 0, so that no "0" is sent as a
    // country.
    anexarGov(*s, talvex::dfe::escreverCampo(*this, c::PaisPrestacao,
                                             v.CodigoPais ? QString::number(v.CodigoPais) : QString(), 0));
    anexarGov(*s, talvex::dfe::escreverCampo(*this, c::CodigoNBS, v.CodigoNBS, 0));
    anexarGov(*s, talvex::dfe::escreverCampo(*this, c::CIndOp, v.INDOP, 0));
    if (brasil)
        anexarGov(*s, talvex::dfe::escreverCampo(*this, c::CClassTribReg, v.cClassTrib, 0));
    return s;
}

TNFSeW_ABRASFv2::No TNFSeW_GovDigital200::GerarValores() {
    No g = TNFSeW_ABRASFv2::GerarValores();
    const TValores& v = NFSe->Servico.Valores;
    // One positive amount is enough: PIS 0 with COFINS 3.00 still writes the situation. With
    // neither, the family's group goes back unchanged.
    if (v.ValorPis <= 0 && v.ValorCofins <= 0)
        return g;
    const QString cst = CSTPisToStr(v.CSTPis);
    anexarGov(*g, talvex::dfe::escreverCampo(*this, cgov::govValores::CST, cst, 0));
    // Neither an empty nor a non-taxed situation (08, 09) has a withholding kind.
    const int n = cst.toInt();
    // Compared as numbers: an empty text converts to 0 and "08" to 8, so both stop here, while
    // "01" gives 1 and the kind is written.
    if (n != 0 && n != 8 && n != 9)
        anexarGov(*g, talvex::dfe::escreverCampo(*this, cgov::govValores::TpRetPisCofins,
                                                 tpRetPisCofinsToStr(v.tpRetPisCofins), 0));
    return g;
}

TNFSeW_ABRASFv2::No TNFSeW_GovDigital201::GerarEvento() {
    // The name decides whether there is an event; other event data without a name is not sent.
    if (NFSe->Servico.Evento.xNome.isEmpty())
        return nullptr;
    return leiaute::escrever(*this, cgov::leiautes::evento, *NFSe, {});
}

namespace providers {

void TRUVeNFSeProviderGovDigital200::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                              TNFSeParamsResponse& P) {
    using abrasf2::el;
    const TInfCancelamento& i = R.InfCancelamento();
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    // P.Serie and P.CodigoVerificacao go in as they are, so they must arrive as complete elements
    // or empty. The pieces follow a fixed order: number, series, issuer, municipality,
    // verification code.
    const QString id =
        el(t, QStringLiteral("Numero"), EscaparTextoXml(i.NumeroNFSe)) + P.Serie + BlocoEmitente(t) +
        el(t, QStringLiteral("CodigoMunicipio"), QString::number(i.CodMunicipio)) + P.CodigoVerificacao;
    const QString codigo = EscaparTextoXml(i.CodCancelamento);
    // The motive was required by the preparation; the city names its element otherwise.
    const QString motivo = el(m, QStringLiteral("XMotivo"), EscaparTextoXml(i.MotCancelamento.trimmed()));
    // "CMotivo" carries the cancellation code, not the motive. The motive follows under the
    // message prefix, while the elements around it use the types prefix.
    const QString inf =
        QLatin1Char('<') + t + QStringLiteral("InfPedidoCancelamento") + P.IdAttr + P.NameSpace2 +
        QLatin1Char('>') + el(t, QStringLiteral("IdentificacaoNfse"), id) +
        (CodigoCancelamentoTambem() ? el(t, QStringLiteral("CodigoCancelamento"), codigo) : QString()) +
        el(t, QStringLiteral("CMotivo"), codigo) + motivo + QStringLiteral("</") + t +
        QStringLiteral("InfPedidoCancelamento>");
    R.ArquivoEnvio = QLatin1Char('<') + m + QStringLiteral("CancelarNfseEnvio") + P.NameSpace +
                     QLatin1Char('>') + el(t, QStringLiteral("Pedido"), inf) + QStringLiteral("</") + m +
                     QStringLiteral("CancelarNfseEnvio>");
}

// A method listed here returns with no error added and its message unchecked. One that is not
// listed falls to the default and gets the family's check.
void TRUVeNFSeProviderGovDigital200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    switch (M) {
    case TMetodo::tmRecepcionar:
    case TMetodo::tmRecepcionarSincrono:
    case TMetodo::tmGerar:
    case TMetodo::tmTeste:
    case TMetodo::tmCancelarNFSe:
    case TMetodo::tmSubstituirNFSe:
        return;
    default:
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
    }
}

} // namespace providers

} // namespace talvex::nfse
