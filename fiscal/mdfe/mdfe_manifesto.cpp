/*
 * Carries one manifest through its life: filled from INI, written as XML, signed, validated,
 * checked against business rules and given a file name. The steps common to fiscal documents come
 * from the base EntradaDocumento; the methods here supply the element names, messages and
 * callbacks for the MDF-e. FMDFe holds the model and FWriter writes it, while FXMLOriginal and
 * FXMLAssinado hold text, so an operation that changes one side has to bring the other into line.
 * Settings come from the component, reached through the owning list, and are fetched anew in each
 * call.
 */
#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_documento_impl.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_ini.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_validar_regras.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QDateTime>
#include <QFileInfo>

using namespace RUVeMDFeConversao;
using RUVeMDFe::TMDFe;

namespace {

const QString kNsMDFe = QString::fromLatin1(RUVeMDFe::kNamespaceMDFe);

} // namespace

// What signing, generating and saving change of the manifest, so that a failure leaves it as it was.
struct TManifesto::EstadoDoModelo {
    RUVeMDFe::TinfMDFe infMDFe;
    QString qrCodMDFe;
    // Allocated from the start, so that guardarModelo can assign into it at once. The unique_ptr
    // makes the state movable but not copyable.
    std::unique_ptr<TSignature> assinatura = std::make_unique<TSignature>();
    int cMDF = 0, cDV = 0;
};

// The writer is built over *FMDFe, so the model has to exist first. Members are initialised in the
// order the class declares them, whatever the order written here.
TManifesto::TManifesto(TManifestos& AOwner)
    : EntradaDocumento(QStringLiteral("-mdfe.xml"), QStringLiteral("\n")), FOwner(AOwner),
      FMDFe(std::make_unique<TMDFe>()), FWriter(std::make_unique<TMDFeXmlWriter>(*FMDFe)) {
    // Version, environment and emission form are copied into the model once. A later change of the
    // settings does not reach these members by way of the constructor.
    TConfiguracoesMDFe& c = configuracoes();
    RUVeMDFe::TIde& ide = FMDFe->Ide;
    ide.verProc = QStringLiteral("RUVeMDFe");
    ide.modelo = QStringLiteral("58");
    FMDFe->infMDFe.versao = VersaoMDFeToDbl(c.Geral().VersaoDF);
    ide.tpAmb = c.WebServices().Ambiente;
    ide.tpEmis = c.Geral().FormaEmissao;
}

// The writer goes first because it was built over the model and must not outlive it.
TManifesto::~TManifesto() {
    FWriter.reset();
    FMDFe.reset();
}

TRUVeMDFe& TManifesto::componente() const {
    return FOwner.RUVeMDFe();
}

TConfiguracoesMDFe& TManifesto::configuracoes() const {
    return componente().Configuracoes();
}

// Takes the same five values that restaurarModelo puts back. A value added to EstadoDoModelo needs
// a line in both, or a failure would leave it changed.
TManifesto::EstadoDoModelo TManifesto::guardarModelo() const {
    EstadoDoModelo e;
    e.infMDFe = FMDFe->infMDFe;
    e.qrCodMDFe = FMDFe->infMDFeSupl.qrCodMDFe;
    // The signature goes into an object of the state's own, so assigning a new one to the model
    // afterwards does not replace the saved one.
    e.assinatura->Assign(FMDFe->signature());
    e.cMDF = FMDFe->Ide.cMDF;
    e.cDV = FMDFe->Ide.cDV;
    return e;
}

void TManifesto::restaurarModelo(const EstadoDoModelo& e) {
    FMDFe->infMDFe = e.infMDFe;
    FMDFe->infMDFeSupl.qrCodMDFe = e.qrCodMDFe;
    FMDFe->signature().Assign(*e.assinatura);
    FMDFe->Ide.cMDF = e.cMDF;
    FMDFe->Ide.cDV = e.cDV;
}

const QString& TManifesto::idDoModelo() const {
    return FMDFe->infMDFe.Id;
}

const TProcDFe& TManifesto::protocolo() const {
    return FMDFe->procMDFe();
}

const talvex::dfe::Situacao TManifesto::kSituacao{&TRUVeMDFe::cStatConfirmado, &TRUVeMDFe::cStatProcessado,
                                                  &TRUVeMDFe::cStatCancelado};

// Sets up the writer it is handed and not FWriter directly. All options must be in place before
// escritaCom, which does the writing.
QString TManifesto::escrever(TMDFeXmlWriter& AWriter) const {
    TConfiguracoesMDFe& c = configuracoes();
    opcoesDoEscritor(AWriter, c);
    // The version and the zone are the settings' at each run.
    AWriter.VersaoDF = c.Geral().VersaoDF;
    AWriter.TimeZoneConf = c.WebServices().TimeZoneConf;
    return escritaCom(AWriter, c);
}

// GravarIni raises when infMDFe.Id holds no valid access key, so the key must be in the model
// before this is called.
QString TManifesto::GerarMDFeIni() const {
    TMDFeIniWriter w(*FMDFe);
    return w.GravarIni();
}

// The result is never false; a failure leaves as an exception, and what LerIni had read by then
// stays in the model. The reader appends to lists, so reading twice into one manifest gives the
// items of both texts.
bool TManifesto::LerArqIni(const QString& AIniString) {
    TConfiguracoesMDFe& c = configuracoes();
    TMDFeIniReader r(*FMDFe);
    // These must be set before LerIni, which uses them while reading; tpEmis, for one, is what an
    // absent tpEmis key falls back to.
    r.VersaoDF = c.Geral().VersaoDF;
    r.Ambiente = c.WebServices().AmbienteCodigo();
    r.tpEmis = c.Geral().FormaEmissaoCodigo();
    r.LerIni(AIniString);
    // The model has just changed, so the XML is written again to match it.
    GerarXML();
    return true;
}

void TManifesto::conferirTitular(const QString& docCertificado) const {
    exigirTitular(FMDFe->Emit.CNPJCPF, docCertificado);
}

void TManifesto::Assinar() {
    TArquivosConfMDFe& a = configuracoes().Arquivos();
    // Signing is issuing: the rules on what may be issued hold for a manifest read from outside too.
    struct Emitindo {
        // A guard object, so that Emissao is switched off even when signing raises. FWriter lives
        // on after this call, and a flag left on would make later plain writing follow the rules
        // for issuing.
        TMDFeXmlWriter& w;
        explicit Emitindo(TMDFeXmlWriter& e) : w(e) { w.Emissao = true; }
        ~Emitindo() { w.Emissao = false; }
    } emitindo(*FWriter);
    // The signed text is to be saved here only if saving is on and not limited to processed
    // manifests: with both settings true the argument is false.
    assinarComo(QStringLiteral("MDFe"), QStringLiteral("infMDFe"), a.Salvar && !a.SalvarApenasMDFeProcessados,
                [this](const QString& assinado, bool conferir) {
                    // The signed text is read into a separate model first. If it cannot be read,
                    // or the certificate belongs to someone else, the exception comes before this
                    // callback has touched FMDFe.
                    TMDFe lido;
                    lerTexto(lido, assinado);
                    // Whoever signed, the signature must be the issuer's own.
                    if (conferir)
                        conferirTitular(
                            talvex::dfe::documentoDoCertificado(lido.signature().X509Certificate));
                    FMDFe->signature().Assign(lido.signature());
                    // Both texts become the signed one before the QR code is worked out and the
                    // XML is written again.
                    FXMLAssinado = FXMLOriginal = assinado;
                    FMDFe->infMDFeSupl.qrCodMDFe = componente().GetURLQRCode(*FMDFe);
                    // Comes last, since the QR code set just above still has to get into the text.
                    GerarXML();
                });
}

// Cuts the MDFe element out of the current text, also when it sits inside a wrapping element.
// Validar and VerificarAssinatura take an empty result to mean that there is no manifest.
QString TManifesto::elementoMDFe() const {
    return RUVeDFeUtil::ObterDFeXML(textoAtual(), QStringLiteral("MDFe"), kNsMDFe);
}

void TManifesto::Validar() {
    seguirModelo();
    TRUVeMDFe& comp = componente();
    const QString xml = textoAtual();
    const double versao = FMDFe->infMDFe.versao;
    // Gathers what every refusal shares. The steps below count on it raising and not returning;
    // otherwise they would go on to validate an empty document or modal.
    const auto falhar = [&](const QString& curta, const QString& detalhe) {
        recusarValidacao<ERUVeMDFeException>(curta, FMDFe->Ide.nMDF, detalhe, QStringLiteral("\n"),
                                             configuracoes().Geral().ExibirErroSchema);
    };
    const QString documento = elementoMDFe();
    if (documento.isEmpty())
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "),
               QStringLiteral("MDFe não encontrada no XML"));
    // The modal group stands as the document's open content; its own schema holds it.
    const QString tag = TRUVeMDFe::GrupoDoModal(xml);
    QString msg;
    // The modal group is taken out as a document of its own, because it is validated against a
    // different schema from the rest.
    const QString modal = talvex::dfe::grupoDoModalIsolado(xml, tag, kNsMDFe, false);
    if (modal.isEmpty())
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "),
               QStringLiteral("Grupo do modal não encontrado no XML"));
    // The modal is checked before the whole document, so when both have errors the modal's message
    // is the one reported.
    if (!comp.SSL().Validar(modal, comp.GerarNomeArqSchemaModal(xml, versao), msg))
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "), msg);
    if (!comp.SSL().Validar(documento, comp.GerarNomeArqSchema(TLayOutMDFe::LayMDFeRecepcao, versao), msg))
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "), msg);
    // Reached only when both schemas accepted the text.
    validacaoAceita();
}

bool TManifesto::VerificarAssinatura() {
    // Called for its effect; the result is dropped, and FXMLAssinado is read below.
    XMLAssinado();
    // The whole text the reader reads, with the reader's own paths to infMDFe: a signed copy kept anywhere
    // else in it proves nothing about what is read.
    return conferirAssinatura(componente(), !elementoMDFe().isEmpty(),
                              QStringLiteral("MDFe não encontrada no XML"), FXMLAssinado,
                              QStringLiteral("MDFe/infMDFe|mdfeProc/MDFe/infMDFe"),
                              QStringLiteral("Falha na validação da assinatura do Manifesto: "),
                              FMDFe->Ide.nMDF, QStringLiteral("\n"));
}

// The rules run on the model and not on the XML text. Version, environment and state have to be
// set before Validar runs.
bool TManifesto::ValidarRegrasdeNegocios() {
    TConfiguracoesMDFe& c = configuracoes();
    TMDFeValidarRegras v(*FMDFe);
    v.VersaoDF = c.Geral().VersaoDF;
    v.Ambiente = c.WebServices().Ambiente;
    v.CodigoUF = c.WebServices().UFCodigo();
    v.UF = c.WebServices().UF();
    const bool ok = v.Validar();
    // Assigned on success too, so the messages of an earlier run do not linger.
    FErroRegrasdeNegocios = v.Erros;
    return ok;
}

QString TManifesto::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    return nomeArquivoCompleto(NomeArquivo, PathArquivo, [this] {
        TArquivosConfMDFe& a = configuracoes().Arquivos();
        // With EmissaoPathMDFe the folder follows the issue date and stays the same for a
        // manifest. Without it the current date is used, so the path can differ when asked for on
        // another day.
        const QDateTime data = a.EmissaoPathMDFe ? FMDFe->Ide.dhEmi : QDateTime::currentDateTime();
        return a.GetPathMDFe(data, FMDFe->Emit.CNPJCPF, FMDFe->Emit.IE);
    });
}

const talvex::dfe::Impressao<TManifesto, TRUVeMDFeDAMDFeClass, TMDFe> TManifesto::kImpressao{
    &TManifesto::FMDFe, &TRUVeMDFeDAMDFeClass::ImprimirDAMDFe, &TRUVeMDFeDAMDFeClass::ImprimirDAMDFePDF,
    &TRUVeMDFeDAMDFeClass::ImprimirDAMDFePDF};

// Creates the base's code for these types here, where EstadoDoModelo is fully defined. It has to
// stay below that definition, because guardarModelo returns the state by value.
template class talvex::dfe::EntradaDocumento<TManifesto, TMDFe, TMDFeXmlWriter, TMDFeXmlReader,
                                             ERUVeMDFeException>;
