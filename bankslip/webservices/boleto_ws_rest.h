#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "bankslip/webservices/boleto_ws_class.h"
#include "bankslip/webservices/oauth.h"

#include <QList>
#include <QStringList>

// The REST request-writer base: the whole exchange; a bank fills the hooks (address, content type,
// authorisation, headers, method and body).
class TBoletoWSREST : public TBoletoWSClass {
public:
    explicit TBoletoWSREST(TBoletoWS* ABoletoWS);
    ~TBoletoWSREST() override;

    QString ClassName() const override { return QStringLiteral("TBoletoWSREST"); }

    void GerarRemessa(QString& ADados) override;
    bool Enviar() override;
    bool NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken) override;

    TBoletoWSREST& AddHeaderParam(const QString& AName, const QString& AValue);
    TBoletoWSREST& ClearHeaderParams();
    const QStringList& Headers() const { return FPHeaders; }

    // A bank that must not present the client certificate in some mode drops it here.
    virtual void CarregaCertificados();
    void DefinirProxy();
    void EnviarRequisicao();

protected:
    virtual void Authorization();
    virtual void DefinirContentType();
    virtual void DefinirURL();
    virtual void GerarHeader();
    virtual void GerarDados();
    virtual QString ObterTokenOAuth();
    virtual void DefinirParamOAuth();

    QStringList FPHeaders;
    QString FPContentType;
    QString FPKeyUser;
    QString FPIdentificador;
    QString FPAccept;
    QString FPAuthorization;
    TMetodoHTTP FMetodoHTTP = TMetodoHTTP::htPOST;
    QString FParamsOAuth;
    QList<TParams> FHeaderParamsList;

private:
    QString FFalhaToken;   // why the token of this request could not be had
    QString FFalhaRetorno; // why an answer that came is not usable (too large once decompressed)
};

// The REST response-reader base: picks the list or the title reading and keeps, in the title's return, the
// HTTP code, the message and the raw text whatever the bank reader makes of them.
class TRetornoEnvioREST : public TRetornoEnvioClass {
public:
    using TRetornoEnvioClass::TRetornoEnvioClass;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvioREST"); }
    bool RetornoEnvio(int AIndex) override;

protected:
    // A bank that answers a query sent per title with that title alone reads it as a title's answer.
    bool FConsultaPorTitulo = false;
};

namespace talvex::bankslip::ws {
// Gzip, zlib or the first entry of a zip (stored or deflated), told by the first bytes, never past `limite`
// bytes of output.
enum class Descompactacao { Ok, Falhou, Excedeu, NaoCompactado };
Descompactacao Descompactar(const QByteArray& in, qint64 limite, QByteArray& out);
} // namespace talvex::bankslip::ws
