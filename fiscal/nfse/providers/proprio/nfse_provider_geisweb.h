#pragma once

// GeisWeb: RPS batches sent synchronously as one "EnviaLoteRps" of flat "Rps" documents, each signed; the
// batch query, the note query by number, range or period, the PDF link and the cancellation as small
// documents. Every message goes escaped as the string part of an RPC-style SOAP 1.1 operation whose namespace
// and action name the environment's path ("producao/" and the city's AliasCidade, or "homologacao/modelo").

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QDateTime>

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// Layouts 1.00 and 1.01 (the taker's NIF, country, NCM, NBS and the IBS/CBS group).
struct GanchosGeisWeb;

class TNFSeW_GeisWeb : public TNFSeWClass {
    friend struct GanchosGeisWeb;

public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The hooks of the layout tree (campos_geisweb.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// The RPS this program wrote or the note the city returns, told apart by the root element.
class TNFSeR_GeisWeb : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);

protected:
    void LerIBSCBS(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS) override;

private:
    void LerServico(const TRUVeXmlNode* ANode);
    void LerPrestador(const TRUVeXmlNode* ANode);
    void LerTomador(const TRUVeXmlNode* ANode);
    void LerOutrosImpostos(const TRUVeXmlNode* ANode);
    void LerComuns(const TRUVeXmlNode* ANode);
    void LerRegime(const TRUVeXmlNode* ANode);
    // A date as the city writes it, dd/mm/yyyy; another text is noted, not read as none.
    QDateTime DataLida(const TRUVeXmlNode* ANode, const talvex::dfe::Campo& ACampo, const QDateTime& AAtual);
};

class TRUVeNFSeXWebserviceGeisWeb : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString RecepcionarSincrono(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLinkNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

    // The city's alias as it enters the service's path; refused unless a plain lower-case word.
    QString AliasCidade() const;
    // The service's URN: the city's action base, the environment's path and the service's script.
    QString ServicoUrn() const;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    QString Executar(const char* AOperacao, const QString& AMSG);
};

namespace providers {

class TRUVeNFSeProviderGeisWebBase : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarPrefixoRps(const QString& ARps) override;

protected:
    // The 1.01 batch, which the system's package (layout 1.00) refuses, goes unchecked.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
};

class TRUVeNFSeProviderGeisWeb : public TProvedorMunicipal<TRUVeNFSeProviderGeisWebBase, TNFSeW_GeisWeb,
                                                           TNFSeR_GeisWeb, TRUVeNFSeXWebserviceGeisWeb> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorGeisWeb(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
