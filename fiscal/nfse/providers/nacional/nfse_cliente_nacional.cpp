#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"

#include "platform/base/text_codec.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional(TRUVeDFe* AOwner, TMetodo AMetodo,
                                                                       const QString& AURL,
                                                                       const QString& AMethod,
                                                                       QByteArray* ABytes,
                                                                       const QString& AMimeType)
    : TRUVeNFSeXWebserviceRest(AOwner, AMetodo, AURL, AMethod, AMimeType) {
    SetDestinoBytes(ABytes);
}

QString TRUVeNFSeXWebservicePadraoNacional::enviar(const QString& AMSG) {
    FPMsgOrig = AMSG;
    return ProcessarMensagem(QString(), AMSG, {}, {});
}

#define TALVEX_OPERACAO_NACIONAL(Operacao)                                                                   \
    QString TRUVeNFSeXWebservicePadraoNacional::Operacao(const QString&, const QString& AMSG) {              \
        return enviar(AMSG);                                                                                 \
    }
TALVEX_OPERACAO_NACIONAL(ConsultarNFSePorRps)
TALVEX_OPERACAO_NACIONAL(ConsultarNFSePorChave)
TALVEX_OPERACAO_NACIONAL(GerarNFSe)
TALVEX_OPERACAO_NACIONAL(EnviarEvento)
TALVEX_OPERACAO_NACIONAL(ConsultarEvento)
TALVEX_OPERACAO_NACIONAL(ConsultarDFe)
TALVEX_OPERACAO_NACIONAL(ConsultarParam)
TALVEX_OPERACAO_NACIONAL(ObterDANFSE)
#undef TALVEX_OPERACAO_NACIONAL

void TRUVeNFSeXWebservicePadraoNacional::VerificarRetornoHttp(int& HttpResultCode, int& InternalErrorCode) {
    PrepararRequisicaoHttp();
    try {
        try {
            FPHttpClient->Execute();
        } catch (...) {
            HttpResultCode = FPHttpClient->HTTPResultCode;
            InternalErrorCode = FPHttpClient->InternalErrorCode;
            throw;
        }
        HttpResultCode = FPHttpClient->HTTPResultCode;
        InternalErrorCode = FPHttpClient->InternalErrorCode;
        const QByteArray& b = FPHttpClient->DataResp;
        FPRetornoBytes = b;
        if (FPDestinoBytes)
            *FPDestinoBytes = b;
        if (b.isEmpty()) {
            if (InternalErrorCode != 0)
                throw ERUVeDFeException(FPHttpClient->LastErrorDesc());
            if (HttpResultCode < 200 || HttpResultCode > 299)
                throw ERUVeDFeException(
                    QStringLiteral("O servidor respondeu com o status HTTP %1.").arg(HttpResultCode));
            FPRetorno.clear(); // the reading reports the empty answer
            return;
        }
        // A PDF keeps one character per byte, so that nothing of it is lost to a decoding; the API's texts
        // are UTF-8.
        FPRetorno = b.startsWith("%PDF-") ? QString::fromLatin1(b) : DecodeText(StripUtf8Bom(b));
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const ERUVeException*>(&e);
        throw ERUVeDFeException(Mascarar(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                             .arg(FPHttpClient->InternalErrorCode)
                                             .arg(FPHttpClient->HTTPResultCode)
                                             .arg(FPURL) +
                                         QStringLiteral("\r\n") + FPHttpClient->LastErrorDesc() +
                                         QStringLiteral("\r\n") +
                                         (r ? r->Message() : QString::fromUtf8(e.what()))));
    }
}

QString TRUVeNFSeXWebservicePadraoNacional::TratarRetornoNacional(const QString& ARetorno) {
    if (ARetorno.isEmpty() || ARetorno.contains(QLatin1String("%PDF-")))
        return ARetorno;
    const QString t = ARetorno.trimmed();
    if ((t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}'))) ||
        (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))))
        return ARetorno;
    return RespostaDeErro(ARetorno);
}

QString TRUVeNFSeXWebservicePadraoNacional::RespostaDeErro(const QString& ARetorno) {
    // Written member by member: the API's order, which a JSON object would sort.
    const auto texto = [](const QString& v) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    };
    QString r = QStringLiteral("{");
    for (const char* m : {"tipoAmbiente", "versaoAplicativo", "dataHoraProcessamento", "idDps", "chaveAcesso",
                          "nfseXmlGZipB64"})
        r += QLatin1Char('"') + QLatin1String(m) + QStringLiteral("\":\"\",");
    r += QStringLiteral("\"erros\":[{\"mensagem\":\"\",\"codigo\":\"E9999\",\"descricao\":") +
         texto(ARetorno) + QStringLiteral(",\"complemento\":\"\"}]}");
    return r;
}

QString TRUVeNFSeXWebservicePadraoNacional::TratarXmlRetornado(const QString& aXML) {
    return TratarRetornoNacional(aXML);
}

} // namespace talvex::nfse
