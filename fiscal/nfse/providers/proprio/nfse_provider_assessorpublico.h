#pragma once

// AssessorPublico: the city's flat "NOTA" RPS sent in batches under an "NFSE"/"IDENTIFICACAO" message of its
// own (the first RPS's month and year, the issuer's registration), the batch query, the query of a note of a
// batch and the cancellation; every message goes escaped in "Webxml" of one SOAP 1.1 operation that takes the
// operation's number, the user and the MD5 digest of the password.

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <initializer_list>
#include <utility>

namespace talvex::nfse {

// One note as one "NOTA" element.
class TNFSeW_AssessorPublico : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The hooks of the RPS's rows (campos_assessorpublico.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// A "NOTA" as written (an RPS, also inside "NOTAS") or a note the city returns (told by its provider's
// elements, never by the words of a text).
class TNFSeR_AssessorPublico : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerIni() override;
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

protected:
    // What another system reading the same documents reads otherwise.
    struct TLeituraNota {
        const char* inscricaoPrestador = "PRESTINSCRICAOMUN"; // the provider's registration in a note
        bool atividadeItemLista = false; // the RPS's ATIVIDADE is the service list item, not the CNAE
        bool localNoRps = true;          // the RPS states where the service was done (LOCAL, UFFORA ...)
    };
    TLeituraNota FLeitura;

private:
    friend struct GanchosAssessorPublico;
};

// "Nfse.Execute": the operation's number, the credentials, the message escaped.
class TRUVeNFSeXWebserviceAssessorPublico : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    // The lower-case hexadecimal MD5 digest of the password's 8-bit text, as the city takes it.
    static QString DigestoSenha(const QString& ASenha);

protected:
    const TTabelaCliente* Tabela() const override;
    // The password's digest stands for the password: masked wherever it is.
    QStringList SegredosDerivados() const override;
    QString Executar(RUVeNFSeXConversao::TMetodo AMetodo, int AOperacao, const QString& AMSG);
};

namespace providers {

class TRUVeNFSeProviderAssessorPublico
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_AssessorPublico, TNFSeR_AssessorPublico,
                                TRUVeNFSeXWebserviceAssessorPublico> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // Each "INCONSISTENCIA" under the node's "NFSE" (or the node's own) an error with its "ERRO" text.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response);
    // The notes of a query answer, each stored in the note of its number (or added).
    void LerNotas(TNFSeWebserviceResponse& Response);
    // Whether an answer is one to read at all (a system may insist on an element of its own); false with
    // the error given.
    virtual bool RespostaAceita(TNFSeWebserviceResponse&) { return true; }
    // A request: "NFSE" holding "IDENTIFICACAO" with these elements, in order.
    static QString MensagemIdentificacao(std::initializer_list<std::pair<const char*, QString>> AElementos);
    // The batch: "IDENTIFICACAO" with the month and year of `AData` (zeros without one), the registration
    // and the version, then the RPS under "NOTAS".
    static QString MensagemLote(const QDateTime& AData, const QString& AInscricao, const QString& ARps);
    // The issuer's registration the city knows it by: CodigoImobiliario, else InscMun.
    virtual QString Inscricao() const;
};

void registrarProvedorAssessorPublico(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
