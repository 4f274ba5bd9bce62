/*
 * Builds and tears down the component and turns the questions of its parts into lookups in the
 * service table and the schema folder. Layouts are first converted to service names, and the
 * configured version and state are then used to find an address, a version or a schema file. For a
 * text, the schema is recognised from the elements it contains, and that result leads to the file
 * name. The document list and the web services are given a pointer to this object when they are
 * built, so they must not outlive it.
 */
#include "fiscal/mdfe/mdfe_component.h"

#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

using namespace RUVeMDFeConversao;
using RUVeMDFe::TMDFe;

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a plain static function at file level.
// It registers the compiled-in mdfe_servicos resources, which may otherwise go unregistered when
// the code is linked from a static library.
static void mdfeComponentInitResources() {
    Q_INIT_RESOURCE(mdfe_servicos);
}

TRUVeMDFe::TRUVeMDFe() {
    mdfeComponentInitResources();
    FManifestos = std::make_unique<TManifestos>(this);
    FEventoMDFe = std::make_unique<RUVeEventoMDFe::TEventoMDFe>();
    FWebServices = std::make_unique<RUVeMDFeWebServices::TWebServices>(this);
}
TRUVeMDFe::~TRUVeMDFe() {
    // The printer is unlinked first, while the lists it may ask for still exist. The explicit
    // resets then fix the order as list, event, services; the members left to themselves would go
    // in the reverse order.
    SetDAMDFE(nullptr);
    FManifestos.reset();
    FEventoMDFe.reset();
    FWebServices.reset();
}

const TMDFe* TRUVeMDFe::PrimeiroManifesto() const {
    // The pointer is borrowed from the list and lasts no longer than that item. Testing
    // FManifestos itself lets the call answer null when the list has already been released.
    return FManifestos && FManifestos->Count() > 0 ? &FManifestos->Items(0)->MDFe() : nullptr;
}

// The link has two ends, FRelatorio here and the printer's own component pointer, so both
// accessors are handed over to keep them in step. A null AValue unlinks.
void TRUVeMDFe::SetDAMDFE(TRUVeMDFeDAMDFeClass* AValue) {
    talvex::dfe::ligarRelatorio(FRelatorio, AValue, this, &TRUVeMDFeDAMDFeClass::RUVeMDFe,
                                &TRUVeMDFeDAMDFeClass::SetRUVeMDFe);
}

// ---- services

void TRUVeMDFe::LerServicoDeParams(TLayOutMDFe LayOutServico, double& Versao, QString& URL) {
    TConfiguracoesMDFe& c = Configuracoes();
    // Versao goes into the lookup holding the configured version and comes out as the one found; a
    // value set by the caller is overwritten. URL is emptied so that no earlier address survives.
    Versao = VersaoMDFeToDbl(c.Geral().VersaoDF);
    URL.clear();
    TRUVeDFe::LerServicoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                 LayOutMDFeToServico(LayOutServico), Versao, URL);
}

QString TRUVeMDFe::GetNameSpaceURI() {
    return QLatin1String(RUVeMDFe::kNamespaceMDFe);
}

QString TRUVeMDFe::LerVersaoDeParams(TLayOutMDFe LayOutServico) {
    return VersaoDoServicoEmTexto(LayOutMDFeToServico(LayOutServico),
                                  VersaoMDFeToDbl(Configuracoes().Geral().VersaoDF));
}

// The version argument is ignored: the lookup is made with 0 whatever the caller passes.
QString TRUVeMDFe::GetURLConsulta(int CUF, TRUVeTipoAmbiente TipoAmbiente, double) {
    return LerURLDeParams(GetNomeModeloDFe(), RUVeDFeConversao::CodigoParaUF(CUF), TipoAmbiente,
                          QStringLiteral("URL-ConsultaMDFe"), 0);
}

QString TRUVeMDFe::GetURLQRCode(const TMDFe& AMDFe) {
    QString url = LerURLDeParams(GetNomeModeloDFe(), RUVeDFeConversao::CodigoParaUF(AMDFe.Ide.cUF),
                                 AMDFe.Ide.tpAmb, QStringLiteral("URL-QRCode"), 0);
    if (url.trimmed().isEmpty())
        // A QR code without the authority's address cannot be read: stop before it is signed in.
        throw ERUVeMDFeException(QStringLiteral("URL-QRCode do MDF-e não informada na tabela de serviços "
                                                "(seção MDFe_%1_%2): informe-a em IniServicos.")
                                     .arg(RUVeDFeConversao::CodigoParaUF(AMDFe.Ide.cUF),
                                          AMDFe.Ide.tpAmb == TRUVeTipoAmbiente::taProducao
                                              ? QStringLiteral("P")
                                              : QStringLiteral("H")));
    // Issued without the authority at hand, the key goes signed by the issuer's certificate.
    url = MontarURLQRCode(url, QStringLiteral("chMDFe"), AMDFe.infMDFe.Id, AMDFe.Ide.tpAmb,
                          AMDFe.Ide.tpEmis == TRUVeTipoEmissao::teContingencia);
    if (url.isEmpty())
        throw ERUVeMDFeException(
            QStringLiteral("O QR Code do MDF-e em contingência é assinado com o certificado "
                           "digital do emitente, que não está carregado: informe o "
                           "certificado nas configurações."));
    return url;
}

// ---- schemas

QString TRUVeMDFe::ObterSchemaDoServico(const QString& NomeServico) {
    bool ok = false;
    const TLayOutMDFe layout = ServicoToLayOutMDFe(ok, NomeServico);
    // The layout means something only when ok is true, so an unknown service name gives an empty
    // schema name and is not converted.
    return ok ? SchemaMDFeToStr(LayOutMDFeToSchema(layout)) : QString();
}

TSchemaMDFe TRUVeMDFe::IdentificaSchema(const QString& AXML) {
    // infMDFe is tested first, so a text holding both elements counts as a manifest, and so does a
    // text holding neither. Only infEvento without infMDFe goes on to the event types.
    if (AXML.contains(QLatin1String("<infMDFe")) || !AXML.contains(QLatin1String("<infEvento")))
        return TSchemaMDFe::schMDFe;
    // Each event type the program sends has its own schema; the authority's own events have none here.
    return RUVeMDFeWebServices::schemaDoEvento(talvex::dfe::evento::tipoNoTexto(&StrToTpEventoMDFe, AXML));
}

namespace {

// The modal groups by their element, with their schemas.
const std::pair<const char*, TSchemaMDFe> kModaisMDFe[] = {
    {"rodo", TSchemaMDFe::schmdfeModalRodoviario},
    {"aereo", TSchemaMDFe::schmdfeModalAereo},
    {"aquav", TSchemaMDFe::schmdfeModalAquaviario},
    {"ferrov", TSchemaMDFe::schmdfeModalFerroviario},
};

} // namespace

TSchemaMDFe TRUVeMDFe::IdentificaSchemaModal(const QString& AXML) {
    const qsizetype i = AXML.indexOf(QLatin1String("<infModal"));
    const qsizetype f = AXML.indexOf(QLatin1String("</infModal>"));
    // Only the text from the opening of infModal up to its closing tag is searched. With either
    // tag missing, or the closing one first, modal is empty and the answer is schErro; with <rodo>
    // inside, the first table row matches and gives schmdfeModalRodoviario.
    const QString modal = i < 0 || f < i ? QString() : AXML.mid(i, f - i).trimmed();
    for (const auto& [tag, schema] : kModaisMDFe)
        if (modal.contains(QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>')))
            return schema;
    return TSchemaMDFe::schErro;
}

QString TRUVeMDFe::GrupoDoModal(const QString& AXML) {
    return talvex::dfe::nomeNaTabela(kModaisMDFe, IdentificaSchemaModal(AXML));
}

QString TRUVeMDFe::GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico) {
    return ArquivoDeSchemaDoServico(LayOutMDFeToServico(ALayOut), VersaoServico);
}

namespace {
// The schema file of that version (see ArquivoDeSchemaNaVersao); none for a schema not found.
QString arquivoDeSchema(TRUVeMDFe& c, TSchemaMDFe schema, double versao) {
    return schema == TSchemaMDFe::schErro ? QString()
                                          : c.ArquivoDeSchemaNaVersao(SchemaMDFeToStr(schema), versao);
}
} // namespace

QString TRUVeMDFe::GerarNomeArqSchemaModal(const QString& AXML, double VersaoServico) {
    return arquivoDeSchema(*this, IdentificaSchemaModal(AXML), VersaoServico);
}

QString TRUVeMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe ASchemaEventoMDFe, double VersaoServico) {
    return arquivoDeSchema(*this, ASchemaEventoMDFe, VersaoServico);
}
