#pragma once

// Siappa: one note per call, synchronously, in the flat message "Sdt_ws_001_in_gera_nfse_token"; the query of
// a note by its number, its cancellation, and the access token every call carries (the issuer keeps it in
// WSChaveAutoriz). Each operation is a SOAP 1.1 ".Execute" element in "issqnwebev3v2", sent without action;
// the issuer is named by its registration sequence (WSUser), CNPJ, password and token in every message.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The names Siappa's issue-message layout uses (campos_siappa.campos).
struct GanchosSiappa {
    static const leiaute::Ganchos& todos();
};

class TNFSeW_Siappa : public TNFSeWClass {
    friend struct GanchosSiappa;

public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;

private:
    // The description with the city's line breaks, worked out before the writer's marker changes.
    QString FDetalhada;
};

// The issue message (the RPS) read back through the writer's rows; the city's note "NFS_E_XML"; and the
// query's answer element, which carries the note's number, date, code and link (and the note itself, when
// the city sends it). Any other document is refused, naming its root.
class TNFSeR_Siappa : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

private:
    void LerConsulta(const TRUVeXmlNode* ANode);
};

// Each message inside its ".Execute" element in "issqnwebev3v2"; no action; the answer's ".ExecuteResponse".
class TRUVeNFSeXWebserviceSiappa : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    // The token being received is masked in the answer's own files.
    QStringList SegredosDerivados() const override;
};

namespace providers {

class TRUVeNFSeProviderSiappaBase : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // A line break inside a value is written as "&#10;"; one between elements (an indented document) goes.
    // No entity of the text is touched, so a value typed "&amp;" reaches the city as typed.
    QString TrocarQuebradeLinha(const QString& ATexto, const QString& ASeparador) override;
    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }

    // "T" (test) in homologation, "D" (definitive) in production.
    QString GetDadosOpcExecucao() const;

protected:
    // The token (WSChaveAutoriz) for every operation but the one that obtains it.
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse& Response) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse& Response) override;

    // Each child `ALista` of the node is a message of the city: its status "N" (or none, and no token) an
    // error with its code and text.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response,
                             const QString& ALista, const QString& APrefixo);

private:
    // The answer's element `ALista` (the root itself when the answer is cut at it), its messages read and its
    // status "S" or an error; null, with the error given, when the answer has none.
    const TRUVeXmlNode* ElementoDaResposta(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response,
                                           const char* ALista, const char* APrefixo);
    // The checks of a query or a cancellation, in order, stopping at the first failure (the login last).
    bool ConferirConsultaOuCancelamento(TNFSeWebserviceResponse& Response, const QDateTime& AData,
                                        const char* ACodigoData, const QString& ADescricaoData,
                                        const QString& ANumero, const QString& ACodServ,
                                        const QString& ACodVerificacao);
    bool ConferirLogin(TNFSeWebserviceResponse& Response);
};

class TRUVeNFSeProviderSiappa : public TProvedorMunicipal<TRUVeNFSeProviderSiappaBase, TNFSeW_Siappa,
                                                          TNFSeR_Siappa, TRUVeNFSeXWebserviceSiappa> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorSiappa(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
