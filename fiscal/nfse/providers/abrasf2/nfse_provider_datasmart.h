#pragma once

// DataSmart: ABRASF 2.02 cities that take one RPS at a time, over SOAP 1.1 in a multi-reference form: the
// operation's element points by "href" to the ABRASF envelope element, which carries the header and the
// message escaped and, after them, the company's user, password and city alias. Four services only
// (single issue, RPS query, range query, cancellation), answered either as a "gerarNfseResponse" with the
// city's messages or as plain CompNfse documents. No client certificate is presented.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_DataSmart202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_DataSmart202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_DataSmart202 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceDataSmart202 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorFaixa(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

    // "<Username>…</Username><Password>…</Password><Prefeitura>…</Prefeitura>", the values escaped: the
    // city's "AliasCidade" in production, "BANCO_DEMONSTRACAO" in homologation.
    static QString MontarDadosUsuario(const QString& AUsuario, const QString& ASenha, const QString& AAlias,
                                      bool AProducao);

protected:
    const TTabelaCliente* Tabela() const override;
    // The request file keeps the ABRASF message, not the body composed around it.
    void GravarArquivoEnvio(const QString& ABody, const QString& AMsg) override;

private:
    QString Enviar(RUVeNFSeXConversao::TMetodo AMetodo, const char* AEnvio, const QString& ACabecalho,
                   const QString& AMSG);
    QString FMensagem;
};

namespace providers {

class TRUVeNFSeProviderDataSmart202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_DataSmart202, TNFSeR_DataSmart202,
                                TRUVeNFSeXWebserviceDataSmart202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;

private:
    // The answer's root to ALer unless it holds "gerarNfseResponse", whose city messages are read instead.
    void LerResposta(TNFSeWebserviceResponse& Response, const std::function<void(No)>& ALer);
    // The RPS number of a returned CompNfse.
    static QString NumeroRps(No ACompNfse);
    QDateTime DataEmissao(No AInfNfse) const;
};

void registrarProvedorDataSmart(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
