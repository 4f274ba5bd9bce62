#pragma once

// IPM's ABRASF 2.04 cities: the family's messages over SOAP, each message's content inside "net:" + its
// element (the city's namespace, the action that namespace + "#" + the element), the issuer's login in an
// HTTP Basic header; "<EnvioTeste>1</EnvioTeste>" first in the issue messages of homologation. The service
// group carries the IBS/CBS totals group of IPM's own layout when the note has it; the city's "&#13;" is a
// line break; its bare-text, JSON and "<retorno><msg>" answers become ABRASF messages. The DANFSE comes
// from the national API as for IPM's own layout.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>

namespace talvex::nfse {

class TNFSeW_IPM204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_IPM204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;

protected:
    No GerarServico() override;
};

class TNFSeR_IPM204 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

protected:
    QString NormatizarXml(const QString& XML) override;
    bool LerNoEmLugar() const override { return false; }
};

class TRUVeNFSeXWebserviceIPM204 : public TRUVeNFSeXWebserviceMisto1 {
public:
    using TRUVeNFSeXWebserviceMisto1::TRUVeNFSeXWebserviceMisto1;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString RecepcionarSincrono(const QString& ACabecalho, const QString& AMSG) override;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString SubstituirNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ObterDANFSE(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
    QStringList SegredosDerivados() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    // In homologation the message's content begins with the test flag.
    QString ComTeste(const QString& AMSG) const;
};

namespace providers {

class TRUVeNFSeProviderIPM204 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_IPM204,
                                                          TNFSeR_IPM204, TRUVeNFSeXWebserviceIPM204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    // A range or services-rendered query lists the notes of its answer alone: the list is emptied first.
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) override;

private:
    QString FPath;
    QByteArray FRetornoBytes;
};

void registrarProvedorIPM204(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
