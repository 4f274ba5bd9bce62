#pragma once

// CTA: RPS batches and cancellations, each request carrying a security key the provider derives from the
// issuer's CNPJ, its access key and the moment the request is built (SHA-256 for the batch, SHA-1 for the
// cancellation), posted as the one file part of a multipart form to the city's one address.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QDateTime>
#include <functional>

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

class TNFSeWebserviceResponse;

// The "Rps" document from its layout: always five service groups, the total of the lines written.
class TNFSeW_CTA200 : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The hooks of the layout tree (campos_cta.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// A returned note (root "NOTA" or "nfse") gives its link; an RPS cannot be loaded back: its layout holds
// neither the issuer nor the series.
class TNFSeR_CTA200 : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
};

// The message as the one file part; the answer made one document, a plain-text answer one message.
class TRUVeNFSeXWebserviceCTA200 : public TRUVeNFSeXWebserviceMulti2 {
public:
    using TRUVeNFSeXWebserviceMulti2::TRUVeNFSeXWebserviceMulti2;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;
    // A plain-text answer (no closing tag) as the text of one "mensagem" under "a".
    static QString EmbrulharTexto(const QString& ATexto);

protected:
    QString TratarXmlRetornado(const QString& aXML) override;
    // The security key of the message stands for the access key: masked wherever it goes.
    QStringList SegredosDerivados() const override;
};

namespace providers {

class TRUVeNFSeProviderCTA200 : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_CTA200,
                                                          TNFSeR_CTA200, TRUVeNFSeXWebserviceCTA200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The clock the keys and the emission time are taken from (the machine's by default).
    void SetRelogio(std::function<QDateTime()> ARelogio) { FRelogio = std::move(ARelogio); }
    // The base64 of the lower-case hexadecimal SHA-256 of the text (the batch's key) or of its raw SHA-1
    // (the cancellation's), the text taken as 8-bit characters.
    static QString ChaveLote(const QString& ATexto);
    static QString ChaveCancelamento(const QString& ATexto);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    QString AjustarPrefixoRps(const QString& ARps) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The moment of the request, its key text (CNPJ, access key, moment) and the environment's value.
    struct Autenticacao {
        QString dataEmissao, texto, producao;
    };
    Autenticacao Autenticar();
    void LerCancelamento(TNFSeCancelaNFSeResponse& Response, const TRUVeXmlNode* ARaiz);
    std::function<QDateTime()> FRelogio = [] { return QDateTime::currentDateTime(); };
};

void registrarProvedorCTA200(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
