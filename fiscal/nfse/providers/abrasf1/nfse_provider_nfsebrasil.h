#pragma once

// NFSeBrasil: an ABRASF 1.00 RPS with changes of its own, sent to an RPC-encoded SOAP 1.1 service
// ("urn:loterpswsdl") whose every call ends with the issuer's credentials (city code, CNPJ and the access
// key in lower case as the validation hash) instead of a client certificate. The queries and the
// cancellation send a bare number; the answers come in the service's "RespostaLoteRps" form or as plain
// sentences. A test submission is offered.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_NFSeBrasil : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_NFSeBrasil(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
    No GerarServico() override;
    No GerarTomador() override;
    No GerarEnderecoTomador() override;
};

class TNFSeR_NFSeBrasil : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
    void LerInfNfse(No ANode) override;
    void LerValores(No ANode) override;
    void LerTomador(No ANode) override;

    // An amount as the city writes it: with a comma the text is Brazilian (dots group thousands), without
    // one a dot is the decimal point. Other text raises, naming the element.
    static double LerValor(const QString& ATexto, const QString& AElemento);
    // The first day of the competence "yyyyMM..."; invalid when the text gives no valid year and month.
    static QDateTime LerCompetenciaTexto(const QString& ATexto);

private:
    void lerDocumento();
};

class TRUVeNFSeXWebserviceNFSeBrasil : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;
    QString TesteEnvio(const QString& ACabecalho, const QString& AMSG) override;

    // The credentials every body ends with, each value escaped as text.
    QString DadosUsuario() const;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    QString operacao(RUVeNFSeXConversao::TMetodo AMetodo, const QString& AConteudo);
};

namespace providers {

class TRUVeNFSeProviderNFSeBrasil
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_NFSeBrasil, TNFSeR_NFSeBrasil,
                                TRUVeNFSeXWebserviceNFSeBrasil> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // A plain answer (no "RespostaLoteRps") as the service's form holding it as its one error.
    static QString NormalizarResposta(const QString& AResposta);

protected:
    QString MontarIdLote(const QString& ALote) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;

private:
    // The batch query and the query by RPS: the notes of "notas", each stored.
    void LerNotas(TNFSeWebserviceResponse& Response, bool APorRps);
    // The schema location and the instance namespace as two declarations (the city table's XMLNameSpace).
    QString DeclaracoesEsquema(TNFSeWebserviceResponse& Response) const;
};

void registrarProvedorNFSeBrasil(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
