#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Bradesco's collection API, plain slips and slips with PIX (the beneficiary's IndicadorPix), reached in
// one of two ways chosen by UseCertificateHTTP: with the company's client certificate and a
// client-credentials token, or without it, under a token obtained with a JWT assertion and with every request
// signed in the "X-Brad-*" headers by the key file ArquivoKEY. Hosts are settings (section
// "TBoletoW_Bradesco"): ApiProducao the production host of both ways, ApiHomologacao the homologation host of
// the JWT way and ApiSandBox the bank's sandbox of the certificate way, which serves the homologation
// environment there; the sandbox environment itself has no address.
class TBoletoW_Bradesco : public TBoletoWSRESTJSON {
public:
    TBoletoW_Bradesco(TBoletoWS* ABoletoWS, TRUVeBoleto* ARUVeBoleto);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Bradesco"); }

    void GerarRemessa(QString& ADados) override;
    void CarregaCertificados() override;

    // The branch, as many "0" as bring the text to the width, and the account without leading zeros.
    QString AgenciaContaFormatada(int APadding) const;
    // The code of the title's species by the bank's table, else the species read as a number (0).
    int EspecieDocumento() const;

    // The Unix time (seconds) of the latest JWT token step: the claims and the request signature use it.
    qint64 FUnixTime = 0;

protected:
    void Authorization() override;
    void DefinirContentType() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;
    void DefinirParamOAuth() override;

private:
    bool modoCertificado() const;
    bool pix() const;
    QString hostApi() const;
    void passoTokenJWT();
    void assinar();
    void corpoRegistro(TRUVeJSONObject& o);
    void corpoHibrido(TRUVeJSONObject& o);
    void corpoAlteracao(TRUVeJSONObject& o);
    void corpoBaixa(TRUVeJSONObject& o);
    void corpoTitulo(TRUVeJSONObject& o);
    void corpoConsultaDetalhe(TRUVeJSONObject& o);
    void corpoLista(TRUVeJSONObject& o);
    // Without the zeros on the left (one zero stays when all are zeros).
    static QString semZerosEsquerda(const QString& s);

    int FOffsetUTC = 0;        // seconds east of UTC of the clock at the token step
    bool FCorpoPronto = false; // the body of this request is built (the header may sign it)
};

class TRetornoEnvio_Bradesco : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Bradesco"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;

private:
    bool lerTitulo(TRUVeBoletoRetornoWS* r);
    bool lerLista(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
};

namespace talvex::bankslip::ws {
ParCriado CriarParBradesco(TBoletoWS* ws);
// The bank's texts of a title's status, of a write-off and of a form of credit.
QString SituacaoBradesco(int codigo);
QString BaixaBradesco(int codigo);
QString FormaCreditoBradesco(int codigo);
} // namespace talvex::bankslip::ws
