#include "bankslip/webservices/oauth.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/webservices/boleto_ws_class.h"
#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/boleto_ws_rest.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"
#include "platform/base/text_codec.h"
#include "platform/crypto/certificate.h"

#include <QBuffer>
#include <QFile>
#include <QUrl>

using talvex::bankslip::ws::kCRLF;
using talvex::bankslip::ws::THTTPSend;

namespace {

QByteArray base64Url(const QByteArray& b) {
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

QString TRUVeJWTAuth::Gerar(const QString& claims, const QByteArray& chave, QString& erro) {
    erro.clear();
    const std::shared_ptr<EVP_PKEY> key = talvex::crypto::readPrivateKey(chave);
    if (!key) {
        erro = QStringLiteral("Chave privada ilegível para assinar o JWT");
        return QString();
    }
    const QByteArray entrada = base64Url(QByteArrayLiteral("{\"alg\": \"RS256\",\"typ\": \"JWT\"}")) + '.' +
                               base64Url(claims.toUtf8());
    QBuffer dados;
    dados.setData(entrada);
    dados.open(QIODevice::ReadOnly);
    QByteArray assinatura;
    if (!talvex::crypto::digestDevice(&dados, "SHA256", key.get(), &assinatura) || assinatura.isEmpty()) {
        erro = QStringLiteral("Não foi possível assinar o JWT com a chave privada");
        return QString();
    }
    return QString::fromLatin1(entrada + '.' + base64Url(assinatura));
}

TOAuth::TOAuth(THTTPSend* AHTTPSend, TRUVeBoleto* ABoleto)
    : FURL(std::make_unique<TRUVeBoletoWebServiceURL>(&ABoleto->Configuracoes().WebService)),
      FAmbiente(ABoleto->Configuracoes().WebService.Ambiente), FHTTPSend(AHTTPSend), FRUVeBoleto(ABoleto),
      FLog(ABoleto) {
    const TRUVeCedenteWS& ws = ABoleto->Cedente()->CedenteWS();
    FClientID = ws.ClientID();
    FClientSecret = ws.ClientSecret();
    FScope = ws.Scope();
}

TOAuth::~TOAuth() = default;

QString TOAuth::ContentType() const {
    return FContentType.isEmpty() ? QStringLiteral("application/x-www-form-urlencoded") : FContentType;
}

QString TOAuth::GrantType() const {
    return FGrantType.isEmpty() ? QStringLiteral("client_credentials") : FGrantType;
}

QString TOAuth::ClientID() const {
    if (FClientID.isEmpty())
        throw ERUVeBoletoWSOAuthException(QStringLiteral("Client_ID não Informado"));
    return FClientID;
}

QString TOAuth::ClientSecret() const {
    if (!ExigirClientSecret)
        return QString();
    if (FClientSecret.isEmpty())
        throw ERUVeBoletoWSOAuthException(QStringLiteral("Client_Secret não Informado"));
    return FClientSecret;
}

QString TOAuth::Scope() const {
    if (FScope.isEmpty())
        throw ERUVeBoletoWSOAuthException(QStringLiteral("Scope não Informado"));
    // Decoded first, so that a scope typed already encoded is not encoded twice; encoded from UTF-8.
    const QString claro = QUrl::fromPercentEncoding(FScope.toUtf8());
    return Payload ? claro : QString::fromLatin1(QUrl::toPercentEncoding(claro));
}

TOAuth& TOAuth::AddHeaderParam(const QString& AName, const QString& AValue) {
    FHeaderParamsList.append({AName, AValue});
    return *this;
}

TOAuth& TOAuth::ClearHeaderParams() {
    FHeaderParamsList.clear();
    return *this;
}

void TOAuth::DoLog(const QString& AString, TNivelLog ANivel) {
    FLog.DoLog(AString, ANivel);
}

void TOAuth::guardarSegredo(const QString& s) {
    FLog.AdicionarSegredo(s);
    if (LogSegredos)
        LogSegredos->AdicionarSegredo(s);
}

bool TOAuth::TokenValido() const {
    return !FToken.isEmpty() && FExpire.isValid() && FRUVeBoleto->Now() < FExpire;
}

void TOAuth::CarregaCertificados() {
    const TRUVeWebService& ws = FRUVeBoleto->Configuracoes().WebService;
    if (ws.UseCertificateHTTP) {
        if (!ws.ChavePrivada().isEmpty())
            FHTTPSend->PrivateKey = ws.ChavePrivada();
        else if (!ws.ArquivoKEY.isEmpty())
            FHTTPSend->PrivateKeyFile = ws.ArquivoKEY;
        if (!ws.Certificado().isEmpty())
            FHTTPSend->Certificate = ws.Certificado();
        else if (!ws.ArquivoCRT.isEmpty())
            FHTTPSend->CertificateFile = ws.ArquivoCRT;
    } else if (AuthorizationType == TpAuthorizationType::atJWT) {
        // The key only signs the assertion.
        FHTTPSend->PrivateKey =
            !ws.ArquivoKEY.isEmpty() ? talvex::bankslip::ws::LerArquivo(ws.ArquivoKEY) : ws.ChavePrivada();
    }
}

bool TOAuth::GerarToken() {
    struct LimpaForca {
        bool& f;
        ~LimpaForca() { f = false; }
    } limpa{FForceNewToken};
    CarregaCertificados();
    if (FRUVeBoleto->OnAntesAutenticar) {
        QString t;
        QDateTime v;
        FRUVeBoleto->OnAntesAutenticar(t, v);
        FToken = t;
        FExpire = v;
    }
    if (FForceNewToken) {
        FToken.clear();
        FExpire = QDateTime();
    }
    guardarSegredo(FToken);
    if (FRUVeBoleto->OnPrecisaAutenticar && !TokenValido() && !FForceNewToken) {
        QString t = FToken;
        QDateTime v = FExpire;
        FRUVeBoleto->OnPrecisaAutenticar(t, v);
        FToken = t;
        FExpire = v;
        guardarSegredo(FToken);
    }
    bool result = false;
    if (TokenValido()) {
        result = true;
    } else if (!FRUVeBoleto->OnPrecisaAutenticar || FForceNewToken) {
        const QString par = ClientID() + QLatin1Char(':') + ClientSecret();
        result = Executar(QStringLiteral("Basic ") + QString::fromLatin1(EncodeWin1252(par).toBase64()));
    }
    if (FRUVeBoleto->OnDepoisAutenticar)
        FRUVeBoleto->OnDepoisAutenticar(FToken, FExpire);
    return result;
}

bool TOAuth::Executar(const QString& AAuthBase) {
    FErroComunicacao.clear();
    if (!FHTTPSend)
        throw ERUVeBoletoWSOAuthException(QStringLiteral("TOAuth") +
                                          kMetodoNaoImplementado.arg(QStringLiteral("DFeSSL")));
    const TRUVeWebService& ws = FRUVeBoleto->Configuracoes().WebService;
    FHTTPSend->Clear();
    CarregaCertificados();
    FHTTPSend->Timeout = ws.TimeOut;
    bool result = false;
    QString resposta;
    try {
        switch (AuthorizationType) {
        case TpAuthorizationType::atBearer:
            FHTTPSend->Headers.append(QStringLiteral("Authorization: ") + AAuthBase);
            break;
        case TpAuthorizationType::atJWT: {
            QString erro;
            // The key the TLS layer holds, given as text or as a file.
            const QByteArray chave = !FHTTPSend->PrivateKey.isEmpty()
                                         ? FHTTPSend->PrivateKey
                                         : talvex::bankslip::ws::LerArquivo(FHTTPSend->PrivateKeyFile);
            const QString jwt = TRUVeJWTAuth::Gerar(ParamsOAuth, chave, erro);
            if (jwt.isEmpty())
                throw ERUVeBoletoWSOAuthException(erro);
            guardarSegredo(jwt);
            if (!ws.UseCertificateHTTP) {
                FHTTPSend->PrivateKey.clear();
                FHTTPSend->PrivateKeyFile.clear();
                FHTTPSend->Certificate.clear();
                FHTTPSend->CertificateFile.clear();
            }
            ParamsOAuth = QStringLiteral("grant_type=") + FGrantType + QStringLiteral("&assertion=") + jwt;
            break;
        }
        case TpAuthorizationType::atNoAuth:
        case TpAuthorizationType::atApiKey:
            break;
        }
        for (const TParams& p : FHeaderParamsList)
            FHTTPSend->Headers.append(p.prName + QStringLiteral(": ") + p.PrValue);
        FHTTPSend->MimeType = ContentType().toUtf8();
        DoLog(QStringLiteral("Comando Enviar: TOAuth"), TNivelLog::logSimples);
        DoLog(QStringLiteral("Header Envio:") + FHTTPSend->Headers.join(kCRLF), TNivelLog::logParanoico);
        QString url = FURL->GetURL();
        if (Payload) {
            DoLog(QStringLiteral("URL: [POST] ") + url, TNivelLog::logSimples);
            DoLog(QStringLiteral("Body Envio (Payload):") + ParamsOAuth, TNivelLog::logParanoico);
            FHTTPSend->Document = EncodeWin1252(ParamsOAuth);
        } else {
            url += QLatin1Char('?') + ParamsOAuth;
            DoLog(QStringLiteral("URL: [POST] ") + url, TNivelLog::logSimples);
        }
        FHTTPSend->HTTPMethod(QStringLiteral("POST"), url);
        // A bank that was told "Accept-Encoding" may compress the token answer too.
        QByteArray claro;
        if (talvex::bankslip::ws::Descompactar(FHTTPSend->Document, FHTTPSend->MaxResponseBytes, claro) ==
            talvex::bankslip::ws::Descompactacao::Ok)
            FHTTPSend->Document = claro;
        resposta = QString::fromUtf8(FHTTPSend->Document);
        ProcessarResposta(resposta);
        DoLog(QStringLiteral("Cookies:") + kCRLF + FHTTPSend->Cookies.join(kCRLF), TNivelLog::logParanoico);
        DoLog(FHTTPSend->CertificateFile, TNivelLog::logParanoico);
        DoLog(FHTTPSend->PrivateKeyFile, TNivelLog::logParanoico);
        DoLog(QStringLiteral("Header:") + kCRLF + FHTTPSend->Headers.join(kCRLF), TNivelLog::logParanoico);
        result = FErroComunicacao.isEmpty();
    } catch (const ERUVeException& e) {
        result = false;
        FErroComunicacao = e.Message();
    }
    DoLog(QStringLiteral("Header Resposta:") + FHTTPSend->Headers.join(kCRLF), TNivelLog::logParanoico);
    DoLog(QStringLiteral("Body Resposta (payload):") + resposta, TNivelLog::logParanoico);
    if (!FErroComunicacao.isEmpty())
        throw ERUVeBoletoWSOAuthException(QStringLiteral("Falha na Autenticação: ") + FErroComunicacao);
    return result;
}

void TOAuth::ProcessarResposta(const QString& resposta) {
    FToken.clear();
    FExpire = QDateTime();
    FErroComunicacao.clear();
    const int codigo = FHTTPSend->ResultCode;
    const QString prefixo = QStringLiteral("HTTP_Code=%1").arg(codigo);
    std::unique_ptr<TRUVeJSONObject> json;
    try {
        json = TRUVeJSONObject::Parse(resposta);
    } catch (const std::exception&) {
        json.reset();
    }
    if (codigo < 200 || codigo > 205) {
        FErroComunicacao = prefixo;
        if (json) {
            QString e =
                json->Has(u"error_description") ? json->Find(u"error_description")->asString() : QString();
            if (e.isEmpty() && json->Has(u"error_title"))
                e = json->Find(u"error_title")->asString();
            if (e.isEmpty() && json->Has(u"error"))
                e = json->Find(u"error")->asString();
            FErroComunicacao += QStringLiteral(" Erro=") + e;
        } else {
            const QString motivo =
                resposta.trimmed().isEmpty() ? FHTTPSend->LastErrorDesc : resposta.trimmed();
            FErroComunicacao += QStringLiteral(" Erro=") + motivo;
        }
        DoLog(QStringLiteral("Erro: ") + FErroComunicacao, TNivelLog::logSimples);
        return;
    }
    if (!json) {
        FErroComunicacao = prefixo + QStringLiteral(" Erro=") + resposta;
        DoLog(QStringLiteral("Erro: ") + FErroComunicacao, TNivelLog::logSimples);
        return;
    }
    try {
        const TRUVeJSONValue* t = json->Find(u"access_token");
        FToken = t && !t->isNull() ? t->asString() : QString();
        guardarSegredo(FToken);
        if (FToken.isEmpty()) {
            // A token answer without a token authorises nothing.
            FErroComunicacao = prefixo + QStringLiteral(" Erro=resposta sem access_token");
            DoLog(QStringLiteral("Erro: ") + FErroComunicacao, TNivelLog::logSimples);
            return;
        }
        if (const TRUVeJSONValue* e = json->Find(u"expires_in"); e && !e->isNull()) {
            FExpire = FRUVeBoleto->Now().addSecs(e->asInt64());
            DoLog(QStringLiteral("Validade: ") + FExpire.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                  TNivelLog::logSimples);
        }
    } catch (const std::exception&) {
        // An expires_in that does not read leaves the validity empty: the token is asked again next time.
        FExpire = QDateTime();
    }
}
