#pragma once

// Smart4: the city's flat "NOTA" RPS (taker, taxes and services in their own groups) sent in a synchronous
// batch under the same "NFSE"/"IDENTIFICACAO" message as AssessorPublico, the batch query, the query of a
// note by its RPS and the cancellation; every message goes escaped in "Webxml" of the one SOAP 1.1
// operation "ExecuteRequest" with the operation's number, the user and the MD5 digest of the password. The
// notes the city returns are AssessorPublico's, read by its reader.

#include "fiscal/nfse/providers/proprio/nfse_provider_assessorpublico.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// One RPS as one "NOTA" element.
class TNFSeW_Smart4 : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The "NOTA" this writer writes (told by its "TOMADOR" group), else what AssessorPublico's reader reads: the
// city's note, whose registration comes as "PRESTCODMOBILIARIO", or the flat RPS.
class TNFSeR_Smart4 : public TNFSeR_AssessorPublico {
public:
    using TNFSeR_AssessorPublico::TNFSeR_AssessorPublico;
    bool LerXml() override;
    // The names the RPS's layout uses, for the writer and the reader.
    static const leiaute::Ganchos& Ganchos();
};

// "ExecuteRequest" in the city's namespace, no SOAPAction.
class TRUVeNFSeXWebserviceSmart4 : public TRUVeNFSeXWebserviceAssessorPublico {
public:
    using TRUVeNFSeXWebserviceAssessorPublico::TRUVeNFSeXWebserviceAssessorPublico;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString RecepcionarSincrono(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderSmart4 : public TProvedorMunicipal<TRUVeNFSeProviderAssessorPublico, TNFSeW_Smart4,
                                                          TNFSeR_Smart4, TRUVeNFSeXWebserviceSmart4> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // The city knows the issuer by its InscMun alone.
    QString Inscricao() const override;

    // False, with the error naming it, when the answer has no "Mensagem" for the city's document.
    bool RespostaAceita(TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorSmart4(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
