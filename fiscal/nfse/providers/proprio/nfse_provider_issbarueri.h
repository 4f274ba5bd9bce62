#pragma once

// ISSBarueri: the RPS go as the city's fixed-width remittance text file (records 1, 2, 3xx, 4, 5 and 9, in
// Windows-1252, one byte per position), Base64 inside a small XML message of SOAP 1.2 operations; the batch
// is followed by its status until the answer file arrives, whose lines carry the city's error codes or the
// issued NFS-e, whose XML is then fetched from the city's download page. Cancellation is a remittance of one
// note; a fifth operation lists the NFS-e received as a taker in a period.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::base {
struct CnabRecordLayout;
}

namespace talvex::nfse {

class TNotaFiscal;

namespace issbarueri {

// The answer file's records, position tables: an issued NFS-e (record 2), one service item of it (3) and
// one of its other values (4).
const talvex::base::CnabRecordLayout& NfseRetorno();
const talvex::base::CnabRecordLayout& ItemRetorno();
const talvex::base::CnabRecordLayout& OutroValorRetorno();

// One code of the city's answer file: its description and what to correct ("Desconhecido" for a code
// outside the table).
struct CodigoErro {
    const char* codigo;
    const char* descricao;
    const char* correcao;
};
const CodigoErro& CodigoErroBarueri(const QString& ACodigo);

// The layout version the city's Params choose.
bool LayoutPMB004(IRUVeNFSeXProvider& AProvider);

// The whole file around the notes' detail texts: header, the texts in order, trailer, each line ended by
// CR LF. ARemessa is the remittance identification of the header (before its zeros).
QString ArquivoRemessa(const QString& AInscricao, bool APMB004, const QString& ARemessa,
                       const QStringList& ATextosNotas);

} // namespace issbarueri

// One note as its detail records: 2, the 3xx of its retained values and, with "PMB004", 4 and 5.
class TNFSeW_ISSBarueri : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The city's NFS-e XML (download page or period query) or its answer text file.
class TNFSeR_ISSBarueri : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    RUVeNFSeXConversao::TtpXML IdentificarXmlNFSe(const QString&) override {
        return RUVeNFSeXConversao::TtpXML::txmlNFSe;
    }
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

private:
    void LerTexto(const QString& ATexto);
};

// SOAP 1.2: each operation element under "nfe:" with "nfe:VersaoSchema" 1 and the message as CDATA in
// "nfe:MensagemXML"; the action the city's namespace followed by the operation's name.
class TRUVeNFSeXWebserviceISSBarueri : public TRUVeNFSeXWebserviceSoap12 {
public:
    using TRUVeNFSeXWebserviceSoap12::TRUVeNFSeXWebserviceSoap12;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderISSBarueri
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_ISSBarueri, TNFSeR_ISSBarueri,
                                TRUVeNFSeXWebserviceISSBarueri> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString TrocarQuebradeLinha(const QString& ATexto, const QString&) override { return ATexto; }
    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }

    QString SituacaoLoteRpsToStr(RUVeNFSeXConversao::TSituacaoLoteRps t) override;
    RUVeNFSeXConversao::TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, const QString& s) override;
    QString SituacaoLoteRpsToDescr(RUVeNFSeXConversao::TSituacaoLoteRps t) override;
    QString TipoTributacaoRPSToStr(RUVeNFSeXConversao::TTipoTributacaoRPS t) override;
    RUVeNFSeXConversao::TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, const QString& s) override;

    // The host of the city's NFS-e download page in the environment (the city table's "ProLinkURL" or
    // "HomLinkURL": scheme and host, no query), and the page's address for one note; empty when the host is
    // not set or a value is not what the city issues (the authenticity code, a CPF or CNPJ).
    QString EnderecoDownload(const QString& ACodigoAutenticidade, const QString& ACpfCnpj);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // One error for a "ListaMensagemRetorno" child of the node whose Codigo is not "OK200".
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response);

    // The NFS-e XML of the download page, or empty when it cannot be had (no host, a value refused, a
    // transport fault, a page that is not the city's answer): the answer file then stays the note's text.
    virtual QString BaixarNFSe(const QString& AEndereco);

private:
    // The city's settings of the configured environment.
    TWebserviceInfo& InfoDoAmbiente();
    // A query by the batch's protocol: the message of root `ARaiz` with the issuer and the protocol in
    // `ATag`; false, with the error given, when there is no protocol.
    bool MensagemDoProtocolo(TNFSeWebserviceResponse& Response, const QString& AProtocolo,
                             const QString& ARaiz, const char* ATag);
    // The message of the batch send (also the cancellation's): the file's name and bytes.
    QString MensagemEnvio(const QString& ANomeArquivo, const QString& AArquivo);
    // The answer parsed, its messages read; null with the error given when it is empty or unreadable.
    TRUVeXmlNode* LerResposta(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento);
    // The answer of a remittance (a batch or a cancellation): its messages and the city's protocol, the
    // time of its arrival the answer's.
    void LerProtocoloRemessa(TNFSeWebserviceResponse& Response);
};

void registrarProvedorISSBarueri(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
