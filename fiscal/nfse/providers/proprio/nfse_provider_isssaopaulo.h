#pragma once

// São Paulo's own system: each RPS an "RPS" element signed on its own (SHA-1 over a fixed-width text, RSA,
// Base64), the batch and every query a message signed as a whole, all over one SOAP 1.1 service that
// carries the message as the text of "MensagemXML" and answers with a document inside "RetornoXML". Layout
// 1 ("ve100") and 2.00 ("ve200", with the IBS/CBS group); any other version runs as layout 1.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TEndereco;
class TNotaFiscal;
namespace leiaute {
class Ganchos;
}

class TNFSeW_ISSSaoPaulo : public TNFSeWClass {
public:
    explicit TNFSeW_ISSSaoPaulo(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;
    // The rate, a percentage, as the fraction the city takes: 5 gives "0.05", 2.5 "0.025", none "0".
    static QString AliquotaComoFracao(double AAliquota);
    // The national groups under the city's names: the recipient's reason without NIF as "NaoNIF", the
    // document kind of a reimbursement as a plain number ("01" is 1).
    std::unique_ptr<TRUVeXmlNode> GerarDest(TDadosdaPessoa& Dest) override;
    // The national group, then the property of the work ("imovelobra") in place of "imovel".
    std::unique_ptr<TRUVeXmlNode> GerarIBSCBS(TIBSCBSDPS& IBSCBS) override;
    std::vector<std::unique_ptr<TRUVeXmlNode>> GerarDocumentos() override;
    // The names of the RPS's tree (campos_isssaopaulo.campos).
    static const leiaute::Ganchos& Ganchos();

private:
    bool Versao2() const;
    std::unique_ptr<TRUVeXmlNode> GerarCPFCNPJTomador();
    std::unique_ptr<TRUVeXmlNode> GerarImovelObra(TIBSCBSDPS& IBSCBS);
};

// An "RPS" written by this program or an "NFe" of an answer, told apart by the root's name.
class TNFSeR_ISSSaoPaulo : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    // The recipient's reason without NIF is "NaoNIF" here.
    void LerDest(const TRUVeXmlNode* ANode, TDadosdaPessoa& Dest) override;
    // A reimbursement's kind written as a plain number ("1") is the national two-digit code ("01").
    QString NormatizarXml(const QString& XML) override;

private:
    friend class TNFSeW_ISSSaoPaulo;
    void LerChaveRPS(const TRUVeXmlNode* ANode);
    void LerChaveNFe(const TRUVeXmlNode* ANode);
    void LerTomador(const TRUVeXmlNode* ANode);
    void LerEndereco(const TRUVeXmlNode* ANode, TEndereco& AEndereco);
    // The city's name and state of the address's code.
    void Localizar(TEndereco& AEndereco);
    void LerValores(const TRUVeXmlNode* ANode);
    void CalcularDerivados();
    // The city's IBS/CBS amounts and rates of the issued note.
    void LerRetornoComplementarIBSCBS(const TRUVeXmlNode* ANode);
};

// One service, eleven operations: "nfe:<Operação>Request" holding "VersaoSchema" and the message escaped in
// "MensagemXML"; the answer's "RetornoXML" read as a document of its own.
class TRUVeNFSeXWebserviceISSSaoPaulo : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderISSSaoPaulo
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_ISSSaoPaulo, TNFSeR_ISSSaoPaulo,
                                TRUVeNFSeXWebserviceISSSaoPaulo> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    // The city's namespace: its messages' and its service's.
    static const QString kNameSpace;

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe& AVersao) override;
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) override;
    QString SituacaoLoteRpsToStr(RUVeNFSeXConversao::TSituacaoLoteRps t) override;
    RUVeNFSeXConversao::TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, const QString& s) override;
    QString SituacaoLoteRpsToDescr(RUVeNFSeXConversao::TSituacaoLoteRps t) override;

    // "1" or "2": the header's Versao and the schemas' suffix.
    const QString& VersaoDFe() const { return FPVersaoDFe; }
    // The RPS text that the note's signature covers (Windows-1252 bytes); a character the code page lacks
    // raises, naming the field.
    QByteArray TextoAssinaturaRps(const TNFSe& ANFSe);
    // The cancellation's: registration to 8, note number to 12.
    static QByteArray TextoAssinaturaCancelamento(const QString& AInscricao, const QString& ANumeroNFSe);
    // The note's Assinatura: its text's SHA-1 signed with the company's key, in Base64.
    void GerarAssinaturaRps(TNotaFiscal& ANota);

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // The root's "Erro" children are errors, its "Alerta" children with a description alerts.
    void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response,
                             const QString& AElemento);

private:
    void DefinirMsgDados();
    void DefinirSchemas();
    // The answer's document (its root AEsperado) with its messages read and the header's Sucesso in
    // Situacao; null, with the error given, for an empty, unreadable or unexpected answer.
    TRUVeXmlNode* LerRetorno(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento,
                             const char* AEsperado);
    // Each NFe of the answer stored in its note of the list, or loaded as a new one.
    void LerNotasDoRetorno(TNFSeWebserviceResponse& Response);
    void ConsultaPeriodo(TNFSeConsultaNFSeResponse& Response, bool APrestado);

    QString FPVersaoDFe = QStringLiteral("1");
};

void registrarProvedorISSSaoPaulo(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
