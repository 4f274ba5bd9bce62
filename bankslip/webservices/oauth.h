#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "bankslip/webservices/boleto_ws_log.h"
#include "bankslip/webservices/boleto_ws_url.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class TRUVeBoleto;
namespace talvex::bankslip::ws {
class THTTPSend;
}

enum class TpAuthorizationType { atNoAuth, atBearer, atJWT, atApiKey };

// An extra header line (name and value).
struct TParams {
    QString prName;
    QString PrValue;
};

// Compact JWS RS256 over the claims text, signed with a PEM (or DER) private key.
class TRUVeJWTAuth {
public:
    // Empty with `erro` set when the key does not read or cannot sign.
    static QString Gerar(const QString& claims, const QByteArray& chave, QString& erro);
};

// The OAuth 2.0 token client of a writer: keeps one token and its validity for the writer's life, lets the
// application supply or store tokens, and asks the bank's token endpoint (Basic, JWT assertion or none).
class TOAuth {
public:
    TOAuth(talvex::bankslip::ws::THTTPSend* AHTTPSend, TRUVeBoleto* ABoleto);
    ~TOAuth();

    TRUVeBoletoWebServiceURL& URL() { return *FURL; }
    QString ContentType() const;
    void SetContentType(const QString& value) { FContentType = value; }
    QString GrantType() const;
    void SetGrantType(const QString& value) { FGrantType = value; }
    // Raise "Client_ID não Informado" / "Client_Secret não Informado" / "Scope não Informado" when empty.
    QString ClientID() const;
    QString ClientSecret() const;
    QString Scope() const;
    TTipoAmbienteWS Ambiente() const { return FAmbiente; }
    const QString& Token() const { return FToken; }
    const QDateTime& Expire() const { return FExpire; }
    const QString& ErroComunicacao() const { return FErroComunicacao; }

    bool Payload = false;
    QString ParamsOAuth;
    TpAuthorizationType AuthorizationType = TpAuthorizationType::atBearer;
    bool ExigirClientSecret = true;
    // The writer's dispatcher log, told the tokens as they come so that it masks them too.
    talvex::bankslip::ws::TBoletoWSLog* LogSegredos = nullptr;

    TOAuth& AddHeaderParam(const QString& AName, const QString& AValue);
    TOAuth& ClearHeaderParams();

    // Makes sure a valid token is held; raises "Falha na Autenticação: ..." when the endpoint refuses.
    bool GerarToken();
    void ForceNewToken() { FForceNewToken = true; }
    void CarregaCertificados();
    void DoLog(const QString& AString, TNivelLog ANivel);
    bool TokenValido() const;

private:
    bool Executar(const QString& AAuthBase);
    void ProcessarResposta(const QString& resposta);
    void guardarSegredo(const QString& s);

    std::unique_ptr<TRUVeBoletoWebServiceURL> FURL;
    QString FContentType, FGrantType, FScope, FClientID, FClientSecret, FToken, FErroComunicacao;
    TTipoAmbienteWS FAmbiente;
    QDateTime FExpire;
    talvex::bankslip::ws::THTTPSend* FHTTPSend;
    QList<TParams> FHeaderParamsList;
    TRUVeBoleto* FRUVeBoleto;
    talvex::bankslip::ws::TBoletoWSLog FLog;
    bool FForceNewToken = false;
};
