#pragma once

// The CT-e component's core: the one object through which the program issues documents of the CT-e family
// (CT-e, CT-e OS, GTV-e, simplified CT-e). It owns the CT-e settings, reports what it is doing, and answers
// what the document list and the web-service operations ask: model name, service addresses and versions
// (with the contingency places), the QR-code and public query addresses, schema names and files, and the
// contingency key a DACTE prints.

#include "fiscal/cte/configuracoes_cte.h"
#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/componente_familia.h"

#include <QString>

class QIODevice;

namespace RUVeCTe {
class TCTe;
class TinutCTe;
} // namespace RUVeCTe
namespace RUVeEventoCTe {
class TEventoCTe;
class TInfEventoCollectionItem;
} // namespace RUVeEventoCTe
class TRUVeCTeDACTEClass;
class TConhecimentos;
class TWebServicesCTe;

// Usage errors of the component, its list and its documents.
class ERUVeCTeException : public ERUVeDFeException {
public:
    using ERUVeDFeException::ERUVeDFeException;
};

class TRUVeCTe
    : public talvex::dfe::ComponenteDaFamilia<
          TConfiguracoesCTe, RUVeCTeConversao::TStatusRUVeCTe, RUVeCTeConversao::TStatusRUVeCTe::stCTeEmail,
          RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle, TRUVeCTeDACTEClass> {
public:
    TRUVeCTe();
    ~TRUVeCTe() override;

    // The linked printer.
    TRUVeCTeDACTEClass* DACTE() const { return FRelatorio; }
    void SetDACTE(TRUVeCTeDACTEClass* AValue);
    QString nomeDoRelatorio() override { return QStringLiteral("DACTE"); }
    // The documents being worked on.
    TConhecimentos& Conhecimentos() const { return *FConhecimentos; }
    // The event request EnviarEvento sends, and the one a stored event is loaded into for printing.
    RUVeEventoCTe::TEventoCTe& EventoCTe() const { return *FEventoCTe; }
    // A voiding request, loaded from a saved voiding for printing.
    RUVeCTe::TinutCTe& InutCTe() const { return *FInutCTe; }
    // The tax-authority operations; their results stay until the next call.
    TWebServicesCTe& WebServices() const { return *FWebServices; }
    // The first document of the list, the one the printer takes its PDF folder from; null when empty.
    const RUVeCTe::TCTe* PrimeiroConhecimento() const;

    static bool cStatConfirmado(int AValue) { return AValue == 100 || AValue == 150; }
    static bool cStatProcessado(int AValue) { return AValue == 100 || AValue == 150; }
    static bool cStatCancelado(int AValue) { return AValue == 101 || AValue == 151 || AValue == 155; }

    // "CTe", "CTeOS", "GTVe" or "CTeSimp" by the settings' model.
    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;

    using TRUVeDFe::LerServicoDeParams;
    using TRUVeDFe::LerVersaoDeParams;
    // The address of the layout's service for the configured state, or for the contingency place of the
    // emission form (SVC-RS, SVC-SP, SVC-AN, or the EPEC place of the state); Versao comes back as the
    // version of the table's key, lowered to the highest one it offers.
    void LerServicoDeParams(RUVeCTeConversao::TLayOutCTe LayOutServico, double& Versao, QString& URL);
    // The version the table gives for the configured state (never a contingency place), as "4.00".
    QString LerVersaoDeParams(RUVeCTeConversao::TLayOutCTe LayOutServico);
    // The contingency place of an emission form and state code: empty for EPEC outside the two lists.
    static QString LocalDeContingencia(TRUVeTipoEmissao AFormaEmissao, int AUFCodigo, const QString& AUF);

    // The public query page of the state (the CT-e section whatever the model).
    QString GetURLConsulta(int CUF, TRUVeTipoAmbiente TipoAmbiente, double Versao = 0);
    // The QR code of the DACTE: the state's address, the key and the environment; in EPEC and FS-DA the
    // key signed with the certificate (SHA-1, Base64).
    QString GetURLQRCode(int CUF, TRUVeTipoAmbiente TipoAmbiente, TRUVeTipoEmissao TipoEmissao,
                         const QString& AChaveCTe, double Versao = 0);
    QString GetURLQRCode(const RUVeCTe::TCTe& ACTe);

    RUVeCTeConversao::TSchemaCTe IdentificaSchema(const QString& AXML);
    static RUVeCTeConversao::TSchemaCTe IdentificaSchemaModal(const QString& AXML);
    // The element of the modal group that IdentificaSchemaModal finds ("rodo", "aereo", …); empty when none.
    static QString GrupoDoModal(const QString& AXML);
    static RUVeCTeConversao::TSchemaCTe IdentificaSchemaEvento(const QString& AXML);
    // The schema file of the layout's service in the schema folder: the exact version or the highest
    // lower one present, whatever the case of its name; empty when the service has no schema.
    QString GerarNomeArqSchema(RUVeCTeConversao::TLayOutCTe ALayOut, double VersaoServico);
    QString GerarNomeArqSchemaModal(const QString& AXML, double VersaoServico);
    QString GerarNomeArqSchemaEvento(RUVeCTeConversao::TSchemaCTe ASchemaEventoCTe, double VersaoServico);

    // The 36 digits a DACTE of a document issued in contingency prints (fewer, with check digit 0, when
    // the taker is "other" without a number).
    static QString GerarChaveContingencia(const RUVeCTe::TCTe& ACTe);

    // Signs, checks and sends every listed document (one batch, at most 50; one when synchronous; a CT-e OS
    // alone), then prints the confirmed ones on the linked DACTE when asked. False when the log handler took
    // an error; the documents keep what they had.
    bool Enviar(const QString& ALote, bool Imprimir = true, bool ASincrono = false);
    bool Enviar(qint64 ALote, bool Imprimir = true, bool ASincrono = false);
    // The situation of a key (the list cleared first) or of every listed document; true only when every
    // query succeeded.
    bool Consultar(const QString& AChave = QString(), bool AExtrairEventos = false);
    // Voids a range of numbers of the configured model.
    bool Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie,
                    int ANumInicial, int ANumFinal);

    // Sends EventoCTe: checks the list (none, more than 20), fills what each event leaves to the loaded
    // document (sequence, environment, author, key, the cancellation's protocol), then sends each event in a
    // request of its own; the first refusal raises its reason (false when the log handler took it).
    bool EnviarEvento(qint64 idLote);
    // Cancels every listed document: its key queried, then one cancellation event sent; stops at the first
    // failure, raising the query's or the event answer's reason.
    bool Cancelamento(const QString& AJustificativa, qint64 ALote = 0);
    // The request of one event as the sender hands it over: written by a fresh writer at the settings'
    // layout and time zone, signed over infEvento and checked against the event schema; raises
    // ERUVeCTeException with the schema's message when it is not valid.
    QString AssinarEvento(const RUVeEventoCTe::TInfEventoCollectionItem& AEvento);

    // The documents and events distributed to an interested party: after the last NSU, or one NSU. The
    // national service does not answer CT-e keys yet: a key given, or the road by key, is an error and
    // nothing is sent. False when the log handler took the error.
    bool DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                         const QString& AchNFe = QString());
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
    bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
    bool DistribuicaoDFePorChaveCTe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchCTe);

    // The event request of EventoCTe (written first when it has not been) as UTF-8 into the stream.
    bool GravarStream(QIODevice* AStream);
    // The DACTE's event and voiding printouts of EventoCTe and InutCTe; without a DACTE, ERUVeCTeException.
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();
    // Mails the event of EventoCTe with its printout; the XML goes as the digits of its Id and
    // "-procEventoCTe.xml".
    void EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC = QStringList(), const QStringList& Anexos = QStringList(),
                           const QStringList& sReplyTo = QStringList());

protected:
    QString ObterSchemaDoServico(const QString& NomeServico) override;

private:
    std::unique_ptr<TConhecimentos> FConhecimentos;
    std::unique_ptr<RUVeEventoCTe::TEventoCTe> FEventoCTe;
    std::unique_ptr<RUVeCTe::TinutCTe> FInutCTe;
    std::unique_ptr<TWebServicesCTe> FWebServices;
};
