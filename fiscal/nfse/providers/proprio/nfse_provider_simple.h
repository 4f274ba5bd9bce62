#pragma once

// Simple: a SOAP 1.1 service with one operation per task ("tem" bound to the city's message namespace):
// "LeRPSeGravaNota" records the RPS and returns the note at once, "ConsultaNotaporRPS", "ConsultaNota" and
// "ListarNotas" query by RPS, number and dates, "CancelarNota" cancels. Every operation carries the
// municipal registration, the user and the password.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The names Simple's record layout uses (campos_simple.campos).
struct GanchosSimple {
    static const leiaute::Ganchos& todos();
};

// The "Nota" record: the values, the taker, one "Itens" per service item and the observations in ten
// pieces of 100 characters.
class TNFSeW_Simple : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The "Nota" the city returns, or the one this program wrote (the same record: "iNota" 0 is no number).
class TNFSeR_Simple : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
};

class TRUVeNFSeXWebserviceSimple : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    // "iCMC", "sLogin" and "sSenha", each element text.
    QString DadosUsuario() const;
    QString RecepcionarSincrono(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorFaixa(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    // The operation's element holding the message and the user's data, in the order the operation takes.
    QString Executar(RUVeNFSeXConversao::TMetodo AMetodo, const QString& AMSG, bool AUsuarioPrimeiro);
};

namespace providers {

class TRUVeNFSeProviderSimpleComum : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
    // "sRetorno" of each "Nota" (or "sRetornoCanc" of each "CancelamentoNota") that is not the city's OK.
    void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);

private:
    // The answers' messages: the provider's reading of the city's returns.
    respostaPropria::Ganchos GanchosResposta();
    void TratarConsulta(TNFSeWebserviceResponse& Response);
};

class TRUVeNFSeProviderSimple : public TProvedorMunicipal<TRUVeNFSeProviderSimpleComum, TNFSeW_Simple,
                                                          TNFSeR_Simple, TRUVeNFSeXWebserviceSimple> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorSimple(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
