#pragma once

// The MDF-e component's core: the one object through which the program issues cargo manifests. It owns the
// MDF-e settings, reports what it is doing, and answers what the document list and the web-service operations
// ask: model name, service addresses and versions, the QR-code and public query addresses, schema names and
// files.

#include "fiscal/dfe/componente_familia.h"
#include "fiscal/mdfe/configuracoes_mdfe.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/mdfe/mdfe_exceptions.h"

#include <QString>

namespace RUVeMDFe {
class TMDFe;
}
class TRUVeMDFeDAMDFeClass;
class TManifestos;
namespace RUVeEventoMDFe {
class TEventoMDFe;
}
namespace RUVeMDFeWebServices {
class TWebServices;
}
class QIODevice;

class TRUVeMDFe
    : public talvex::dfe::ComponenteDaFamilia<TConfiguracoesMDFe, RUVeMDFeConversao::TStatusRUVeMDFe,
                                              RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeEmail,
                                              RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeIdle,
                                              TRUVeMDFeDAMDFeClass> {
public:
    TRUVeMDFe();
    ~TRUVeMDFe() override;

    // The linked printer.
    TRUVeMDFeDAMDFeClass* DAMDFE() const { return FRelatorio; }
    void SetDAMDFE(TRUVeMDFeDAMDFeClass* AValue);
    QString nomeDoRelatorio() override { return QStringLiteral("DAMDFE"); }
    // The first document of the list, which the printer takes its PDF folder from, or none.
    const RUVeMDFe::TMDFe* PrimeiroManifesto() const;

    // The document list and the event request, owned.
    TManifestos& Manifestos() const { return *FManifestos; }
    RUVeEventoMDFe::TEventoMDFe& EventoMDFe() const { return *FEventoMDFe; }
    // The tax-authority operations, owned.
    RUVeMDFeWebServices::TWebServices& WebServices() const { return *FWebServices; }

    // Signs, checks and sends the one loaded manifest; true when authorised, otherwise raises (false when
    // the log handler took a guard's error: then nothing was sent). Prints it when asked and a DAMDFE is
    // linked.
    bool Enviar(qint64 ALote, bool Imprimir = true, bool ASincrono = true);
    bool Enviar(const QString& ALote, bool Imprimir = true, bool ASincrono = true);
    // The situation of one key, or of every loaded manifest; true only when every query succeeded.
    bool Consultar(const QString& AChave = QString(), bool AExtrairEventos = false);
    bool ConsultarMDFeNaoEnc(const QString& ACNPJCPF);
    // Queries each loaded manifest, then cancels it with its protocol.
    bool Cancelamento(const QString& AJustificativa, qint64 ALote = 0);
    // Completes (sequence, environment, author, key, protocol) and sends the one event of EventoMDFe.
    bool EnviarEvento(qint64 idLote);
    bool DistribuicaoDFePorUltNSU(const QString& ACNPJCPF, const QString& AultNSU);
    bool DistribuicaoDFePorNSU(const QString& ACNPJCPF, const QString& ANSU);
    // Not offered by the authority: raises and sends nothing.
    bool DistribuicaoDFePorChaveMDFe(const QString& ACNPJCPF, const QString& AchMDFe);

    // The event's request XML (built first when empty) as its UTF-8 bytes, replacing what the stream held.
    bool GravarStream(QIODevice* AStream);
    // Through the linked DAMDFE ("Componente DAMDFE não associado." without one).
    void ImprimirEvento();
    void ImprimirEventoPDF();
    // The event XML under its key + "-procEventoMDFe.xml" with the event's PDF, which is kept.
    void EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                           const QStringList& sCC = {}, const QStringList& Anexos = {},
                           const QStringList& sReplyTo = {});

    static bool cStatConfirmado(int AValue) { return AValue == 100 || AValue == 150; }
    static bool cStatProcessado(int AValue) {
        return AValue == 100 || AValue == 110 || AValue == 150 || AValue == 301 || AValue == 302;
    }
    static bool cStatCancelado(int AValue) { return AValue == 101 || AValue == 151 || AValue == 155; }

    QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() override;

    using TRUVeDFe::LerServicoDeParams;
    using TRUVeDFe::LerVersaoDeParams;
    // The address of the layout's service for the configured state and environment; Versao comes back as
    // the version of the table's key, lowered to the highest one it offers and the schema files present.
    void LerServicoDeParams(RUVeMDFeConversao::TLayOutMDFe LayOutServico, double& Versao, QString& URL);
    // The same version as "3.00".
    QString LerVersaoDeParams(RUVeMDFeConversao::TLayOutMDFe LayOutServico);

    // The public query page of the state.
    QString GetURLConsulta(int CUF, TRUVeTipoAmbiente TipoAmbiente, double Versao = 0);
    // The QR code: the state's address, the key and the environment; in contingency the key signed with the
    // certificate (SHA-1, Base64). A table without the address raises naming the entry.
    QString GetURLQRCode(const RUVeMDFe::TMDFe& AMDFe);

    RUVeMDFeConversao::TSchemaMDFe IdentificaSchema(const QString& AXML);
    static RUVeMDFeConversao::TSchemaMDFe IdentificaSchemaModal(const QString& AXML);
    // The element of the modal group that IdentificaSchemaModal finds ("rodo", "aereo", …); empty when none.
    static QString GrupoDoModal(const QString& AXML);
    static RUVeMDFeConversao::TSchemaMDFe IdentificaSchemaEvento(const QString&) {
        return RUVeMDFeConversao::TSchemaMDFe::schErro;
    }
    // The schema file of the layout's service in the schema folder: the exact version or the highest lower
    // one present, whatever the case of its name; empty when the service has no schema.
    QString GerarNomeArqSchema(RUVeMDFeConversao::TLayOutMDFe ALayOut, double VersaoServico);
    QString GerarNomeArqSchemaModal(const QString& AXML, double VersaoServico);
    QString GerarNomeArqSchemaEvento(RUVeMDFeConversao::TSchemaMDFe ASchemaEventoMDFe, double VersaoServico);
    static QString GerarChaveContingencia(const RUVeMDFe::TMDFe&) { return QString(); }

protected:
    QString ObterSchemaDoServico(const QString& NomeServico) override;

private:
    bool Distribuicao(const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU);

    std::unique_ptr<TManifestos> FManifestos;
    std::unique_ptr<RUVeEventoMDFe::TEventoMDFe> FEventoMDFe;
    std::unique_ptr<RUVeMDFeWebServices::TWebServices> FWebServices;
};
