// Tiplan's own API: the national documents over the vendor's REST endpoints.

#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

QString TRUVeNFSeXWebserviceTiplanAPIPropria::TratarXmlRetornado(const QString& aXML) {
    const QString r = TratarRetornoNacional(aXML);
    const qsizetype inicio = r.indexOf(QLatin1String("{\"Message\""));
    if (inicio < 0)
        return r;
    // The API's own refusal: its text, unescaped when the object reads as JSON, else as it stands between
    // the member's quotes.
    const QJsonDocument d = QJsonDocument::fromJson(r.mid(inicio).toUtf8());
    if (d.isObject() && d.object().value(QStringLiteral("Message")).isString())
        return RespostaDeErro(d.object().value(QStringLiteral("Message")).toString());
    const qsizetype a = r.indexOf(QLatin1String("\":\""), inicio);
    const qsizetype b = a < 0 ? -1 : r.indexOf(QLatin1String("\"}"), a + 3);
    return RespostaDeErro(b < 0 ? r.mid(inicio) : r.mid(a + 3, b - a - 3));
}

namespace providers {

QString TRUVeNFSeProviderTiplanAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    const QString r = TRUVeNFSeProviderPadraoNacional::AjustarArquivoEnvio(AMensagem, M);
    if (M == TMetodo::tmGerar)
        FPath.clear();
    return r;
}

const TEventoApiMunicipal* TRUVeNFSeProviderTiplanAPIPropria::EventoMunicipal() const {
    return EventoApiMunicipal(TnfseProvedor::proTiplan);
}

void TRUVeNFSeProviderTiplanAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    // The number is the path's one segment: digits only.
    for (QChar c : R.NumeroRps)
        if (!c.isDigit() || c.unicode() >= 0x80) {
            AdicionarErro(R, QStringLiteral("X102"),
                          QStringLiteral("Número do RPS/DPS inválido: informe só dígitos (recebido \"%1\").")
                              .arg(R.NumeroRps));
            return;
        }
    PrepararGet(R, QLatin1Char('/') + R.NumeroRps);
}

} // namespace providers

} // namespace talvex::nfse
