#pragma once

// ISSDSF 1.00: the city's flat RPS (a SHA-1 fingerprint of its main fields, city codes in the TOM
// numbering, lists of deductions and items) sent in batches under a "Cabecalho" of its own, with queries of
// the batch, of a note by its RPS, of the notes of a period and of the last RPS number, and the
// cancellation; every request goes as CDATA in "mensagemXml" of the city's SOAP 1.1 operations.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <functional>

namespace talvex::nfse {

class TDadosTomador;

namespace leiaute {
class Ganchos;
}
namespace pedido {
struct Moldura;
}

// The names ISSDSF's layouts use (campos_issdsf.campos).
struct GanchosISSDSF {
    static const leiaute::Ganchos& todos();
};

namespace issdsf {

// The namespaces of the city's batch messages and of its types, and where their schemas are published.
inline constexpr const char* kNameSpaceLote = "http://localhost:8080/WsNFe2/lote";
inline constexpr const char* kNameSpaceTipos = "http://localhost:8080/WsNFe2/tp";
inline constexpr const char* kLocalSchemas = "http://localhost:8080/WsNFe2/xsd/";

// One piece of a fingerprint text and the note's field it comes from (named when it cannot be hashed).
struct PecaAssinatura {
    QString campo;
    QString texto;
};

// The RPS fingerprint's pieces (written into "Assinatura" of the RPS) and the note's (kept in the note's
// Assinatura, signed with the certificate).
std::vector<PecaAssinatura> PecasAssinaturaRps(IRUVeNFSeXProvider& AProvider, const TNFSe& ANFSe);
std::vector<PecaAssinatura> PecasAssinaturaNota(IRUVeNFSeXProvider& AProvider, const TNFSe& ANFSe);
QString JuntarPecas(const std::vector<PecaAssinatura>& APecas);
// The Windows-1252 bytes of the pieces; empty, with the field named in AErro, when one holds a character
// that code page lacks.
QByteArray BytesAssinatura(const std::vector<PecaAssinatura>& APecas, QString& AErro);

} // namespace issdsf

// One note as one "RPS" element, through the RPS layout (campos_issdsf.campos).
class TNFSeW_ISSDSF : public TNFSeWClass {
    friend struct GanchosISSDSF;

public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// An "RPS" as written, or an issued note the city returns (told apart by its "NumeroNota"/"NumeroNFe").
class TNFSeR_ISSDSF : public TNFSeRClass {
    friend struct GanchosISSDSF;

public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    RUVeNFSeXConversao::TtpXML IdentificarXmlNFSe(const QString& Arquivo) override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);

private:
    void LerTomadorNfse(const TRUVeXmlNode* ANode);
    // The withheld taxes and their rates.
    void LerRetencoes(const TRUVeXmlNode* ANode);
    // A decimal of the note: absent or empty, zero; a text that is no number is noted by the reader.
    double Decimal(const TRUVeXmlNode* ANode, const talvex::dfe::Campo& ACampo);
    void LerServicoNfse(const TRUVeXmlNode* ANode);
    // The list element given ("Deducoes", "Itens") read over the note's list, when it holds entries.
    void LerDeducoes(const TRUVeXmlNode* ALista);
    void LerItens(const TRUVeXmlNode* ALista);
    void LerCidadeTomador(const TRUVeXmlNode* ANode, bool ASempre);
    void LerSituacao(const TRUVeXmlNode* ANode);
    void LerRecolhimento(const TRUVeXmlNode* ANode);
};

// The city's SOAP 1.1 service: each request as CDATA in "mensagemXml", no action, the answer escaped in
// the operation's return element.
class TRUVeNFSeXWebserviceISSDSF : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderISSDSF : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_ISSDSF,
                                                          TNFSeR_ISSDSF, TRUVeNFSeXWebserviceISSDSF> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse& Response) override;
    void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // The errors ("Erros"/"Erro") and alerts ("Alertas"/"Alerta") below the node, or of the node itself.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response);
    // The note's own fingerprint, signed with the certificate's key, into its Assinatura.
    void CalcularAssinatura(TNFSe& ANFSe);

    // Where a system of this layout differs: the pieces of a note's own fingerprint, the batch header's
    // "transacao" (the first note's flag), and whether an "Erro" holding only text (no Codigo, no
    // Descricao) is an entry with that text (FErroSoTexto) or none; an entry with a code and no description
    // takes the item's text only where FDescricaoDoTexto is set.
    virtual std::vector<issdsf::PecaAssinatura> PecasDaNota(const TNFSe& ANFSe);
    virtual bool TransacaoDoLote();
    bool FErroSoTexto = true;
    bool FDescricaoDoTexto = false;
    // A service the configuration leaves off is refused ("X001", naming it) before anything is built.
    static bool Oferecido(TNFSeWebserviceResponse& Response, bool AOferecido, const QString& AServico);

private:
    // The request's root ("ns1:" + its name) with its declarations and schema location, and its header.
    std::unique_ptr<TRUVeXmlDocument> NovaMensagem(const QString& ARaiz, const QString& ASchema);
    // The same root and declarations as the frame of a request tree.
    pedido::Moldura MolduraMensagem(const char* ARaiz, const QString& ASchema) const;
    // The configured city's TOM code; empty, with the error given, when it has none.
    QString CodigoCidade(TNFSeWebserviceResponse& Response);
    // The answer parsed (null, with the error given, when it is empty or unreadable) and its element of
    // that name (the root, or the root's child).
    TRUVeXmlNode* LerResposta(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento);
    // The answer's element AElemento read: its messages and its "Cabecalho"'s, the success they leave, then
    // ALer(element, header or null) for the rest; a value that cannot be read is the answer's error. False,
    // with nothing read, when the answer cannot be loaded or lacks the element.
    bool LerRetorno(TNFSeWebserviceResponse& Response, const char* AElemento,
                    const std::function<void(const TRUVeXmlNode*, const TRUVeXmlNode*)>& ALer = {});
    // Each "Nota" of the list read, then stored in the note it belongs to (by RPS or by NFS-e number, in
    // that order unless APorNFSe) or added as a new one; none stored when one cannot be read. What a
    // note's reading kept as the note had it becomes an alert of the answer, naming the note.
    void ArmazenarNotas(TNFSeWebserviceResponse& Response, const TRUVeXmlNode* ALista, bool APorNFSe,
                        bool ANumeroDoNo);
};

void registrarProvedorISSDSF(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
