#pragma once

// eGoverneISS (Osasco): the note as the data contract "eis:NotaFiscal", one per call ("Emitir") or several in
// a batch ("EmitirEmLote", whose code comes back in a notice and is kept for the next batch query); the query
// by RPS and the cancellation. Every request carries the issuer's access key; SOAP 1.1 with the request as
// the operation's "tem:request".

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

struct GanchoseGoverneISS;

class TNFSeW_eGoverneISS : public TNFSeWClass {
    friend struct GanchoseGoverneISS;

public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The hooks of the layout tree (campos_egoverneiss.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// The note this program wrote read back by its root; a note of the city's answers only for its link.
class TNFSeR_eGoverneISS : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);

protected:
    // The contract's prefixes taken off: its elements stand in three namespaces, read here as one.
    QString NormatizarXml(const QString& XML) override;
};

class TRUVeNFSeXWebserviceeGoverneISS : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProvidereGoverneISSBase : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarPrefixoRps(const QString& ARps) override;
    // The batch code waiting for its query.
    const QString& CodigoLote() const { return FPCodigoLote; }

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // Each item (of the group, when given and found, else of the node): "Erro" not "false" an error with
    // MensagemErro or Mensagem; "false" with a Mensagem a notice.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response, const char* AItem,
                             const char* AGrupo = nullptr);

private:
    // The answer's hooks: the messages of the result named, each listed note's own error.
    respostaPropria::Ganchos GanchosResposta(const char* AResultado);

    QString FPCodigoLote;
};

class TRUVeNFSeProvidereGoverneISS
    : public TProvedorMunicipal<TRUVeNFSeProvidereGoverneISSBase, TNFSeW_eGoverneISS, TNFSeR_eGoverneISS,
                                TRUVeNFSeXWebserviceeGoverneISS> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedoreGoverneISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
