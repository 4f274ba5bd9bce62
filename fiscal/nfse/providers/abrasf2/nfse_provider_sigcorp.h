#pragma once

// SigCorp, layouts 2.03 and 2.04 of the ABRASF 2.x family over one client. Every SOAP operation has two
// wire forms, chosen by the city's "SubVersao" (its Params): exactly 1 is the "Request" form (header and
// message escaped in nfseCabecMsg and nfseDadosMsg, the answer below "outputXML"), anything else the "xml"
// form (the message alone in a CDATA section, the answer below "{Op}Result"). The DANFSE is a GET of
// "/danfse/" + the note's key, answered with the PDF itself or a JSON error. 2.03 reads its dates in the
// order the city's "FormatoData" names and its cancellation answer with a reader of its own; 2.04 writes
// its own service and work groups, the PIS and COFINS withholding flags, the NBS code twice and the IBS/CBS
// group. No client certificate is presented (the server is verified all the same).

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>
#include <optional>

namespace talvex::nfse {

class TNFSeW_SigCorp203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SigCorp203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TNFSeW_SigCorp204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SigCorp204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    No GerarInfDeclaracaoPrestacaoServico() override;
    No GerarServico() override;
    No GerarConstrucaoCivil() override;
};

// The dates in the day and month order the city's "FormatoData" names for each kind.
class TNFSeR_SigCorp203 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

protected:
    QDateTime LerDataHoraCancelamento(No ANode) override;
    QDateTime LerDataEmissao(No ANode) override;
    QDateTime LerDataEmissaoRps(No ANode) override;
};

class TNFSeR_SigCorp204 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

protected:
    void LerInfDeclaracaoPrestacaoServico(No ANode) override;
    void LerServico(No ANode) override;
    void LerConstrucaoCivil(No ANode) override;
};

class TRUVeNFSeXWebserviceSigCorp204 : public TRUVeNFSeXWebserviceMisto1 {
public:
    using TRUVeNFSeXWebserviceMisto1::TRUVeNFSeXWebserviceMisto1;

    // The city's "SubVersao" as a whole number, 0 when absent or not one.
    int SubVersao() const;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    mutable QByteArray FSoapAction;
    mutable std::optional<TTabelaCliente> FTabela;
};

namespace sigcorp {

// A date of SigCorp's answers: "YYYY/MM/DD", or "DD/MM/YYYY" when the city's "FormatoData" holds the
// kind's DD word, "MM/DD/YYYY" when it holds its MM word (that one wins), "/" or "-" between the parts,
// with or without a time; an ISO date-time with its offset is read as such. A text that fits none raises,
// naming the element and the text.
QDateTime lerData(const TRUVeXmlNode* ANode, const char* AElemento, const TRUVeNFSeXConfigParams& AParams,
                  const QString& ATipo, const QTimeZone& AZona);

} // namespace sigcorp

namespace providers {

// What both versions share: the client factory (the DANFSE's path on its address, every answer's bytes
// kept), the DANFSE request and answer, and no schema for the DANFSE.
template <class Escritor, class Leitor>
class TProvedorSigCorp
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, Escritor, Leitor, TRUVeNFSeXWebserviceSigCorp204> {
public:
    using TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, Escritor, Leitor,
                             TRUVeNFSeXWebserviceSigCorp204>::TProvedorMunicipal;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo M) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    void GerarMsgDadosObterDANFSE(TNFSeObterDANFSEResponse&, TNFSeParamsResponse&) override {}
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& Response) override;

    QString FPath;
    QByteArray FRetornoBytes;
};

class TRUVeNFSeProviderSigCorp203 : public TProvedorSigCorp<TNFSeW_SigCorp203, TNFSeR_SigCorp203> {
public:
    using TProvedorSigCorp::TProvedorSigCorp;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
};

class TRUVeNFSeProviderSigCorp204 : public TProvedorSigCorp<TNFSeW_SigCorp204, TNFSeR_SigCorp204> {
public:
    using TProvedorSigCorp::TProvedorSigCorp;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSigCorp(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
