#pragma once

// SmarAPD in its own layout: the flat "nfd" RPS sent in a signed "tbnfd" batch, the batch queried by its
// receipt, the authenticity link of a note and the cancellation, each SOAP 1.1 request in the city's "sil"
// namespace with the user and the password's digest (but the link query). The city returns its notes as
// "nfdok"/"NewDataSet"/"NOTA_FISCAL", read here with the issuer's letterhead lines. The 2.03 and 2.04
// layouts are other classes (abrasf2/nfse_provider_smarapd.h).

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

class TRUVeXmlNode;

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

class TNFSeW_SmarAPD : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The city's note (any text holding "nfdok") or the "nfd" RPS.
class TNFSeR_SmarAPD : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ARaiz);
    bool LerXmlRps(const TRUVeXmlNode* ARaiz);
    // The names the RPS's layout uses, for the writer and the reader.
    static const leiaute::Ganchos& Ganchos();

private:
    QDateTime DataLida(const TRUVeXmlNode* ANo, const char* ATag, const QDateTime& AAtual);
};

class TRUVeNFSeXWebserviceSmarAPD : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLinkNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

    // Base64 of the SHA-1 digest of the password in capitals, in the city's 8-bit code page.
    static QString HashSenha(const QString& ASenha);

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
    // The password's digest is a password of its own.
    QStringList SegredosDerivados() const override;

private:
    // "cpfUsuario" and "hashSenha" of the issuer's login.
    QString MontarCredenciais();
};

namespace providers {

class TRUVeNFSeProviderSmarAPD : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_SmarAPD,
                                                           TNFSeR_SmarAPD, TRUVeNFSeXWebserviceSmarAPD> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // Each "return" of the answer: a text holding "Erro:" is one error, else its "Codigo" and "Descricao"
    // when both are given.
    static void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& AResposta);

protected:
    QString AjustarPrefixoRps(const QString& ARps) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    std::unique_ptr<TRUVeXmlDocument> LerResposta(TNFSeWebserviceResponse& Response);
};

void registrarProvedorSmarAPDProprio(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
