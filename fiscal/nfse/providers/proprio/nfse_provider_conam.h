#pragma once

// Conam: one flat "Reg20Item" per RPS sent in batches under "Sdt_processarpsin" with the login block (user
// and taxpayer code), the batch's period, its tax block and its totals (Reg90); the batch's state and notes
// by protocol, the note's print link and the cancellation, each an operation of the city's SOAP 1.1 service.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// One note as one "Reg20Item"; the counts of its Reg30, Reg40 and Reg50 items (and the Reg30 tax sum) go
// to the note for the batch's totals.
class TNFSeW_Conam : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;

private:
    // Its layout's hooks write the groups of their own.
    friend class TNFSeR_Conam;
    std::unique_ptr<TRUVeXmlNode> GerarReg30();
    std::unique_ptr<TRUVeXmlNode> GerarReg40();
    std::unique_ptr<TRUVeXmlNode> GerarReg50();
    std::unique_ptr<TRUVeXmlNode> GerarReg60RTC();
    int FQtdReg30 = 0, FQtdReg40 = 0, FQtdReg50 = 0;
    double FValReg30 = 0;
};

// A "Reg20Item" as written (the root) or the city's notes ("Reg20" holding them, or an item with its
// note's number), told by the document's elements.
class TNFSeR_Conam : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerIni() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    // The names the RPS's layout uses, for the writer and the reader.
    static const leiaute::Ganchos& Ganchos();

private:
    void LerReg30(const TRUVeXmlNode* AGrupo);
    void LerReg60(const TRUVeXmlNode* AGrupo);
    // A dd/mm/yyyy date (with a time when it has one); an unreadable one is noted, the field left empty.
    QDateTime Data(const TRUVeXmlNode* ANode, const talvex::dfe::Campo& ACampo);
};

// The city's operations, each message an element of its operation (the link's escaped in Xml_entrada).
class TRUVeNFSeXWebserviceConam : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderConam : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Conam, TNFSeR_Conam,
                                                         TRUVeNFSeXWebserviceConam> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // Each "Message" of "Messages" (or of the root): "OK" and "EXITO" dropped, "Arquivo Aceito" an alert,
    // any other an error with its Id as the code.
    void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);

private:
    // The login's user and taxpayer code; false, with "X119" or "X120", when one is missing.
    bool Credenciais(TNFSeWebserviceResponse& Response, QString& AUsuario, QString& ACodigo);
    // A datum a request needs: missing, the error it gives.
    struct Conferencia {
        bool falta;
        const char* codigo;
        const char* texto;
    };
    // The first missing datum refused, nothing built; then the login's.
    bool Conferir(TNFSeWebserviceResponse& Response, std::initializer_list<Conferencia> ADados,
                  QString& AUsuario, QString& ACodigo);
    // The protocol queries' message under that root.
    void PrepararProtocolo(TNFSeWebserviceResponse& Response, const char* ARaiz);
};

void registrarProvedorConam(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
