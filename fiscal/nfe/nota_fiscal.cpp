/*
 * Holds one NF-e or NFC-e as a model, FNFe, together with its XML texts, and keeps the two in step
 * while it is read, signed, validated, saved and printed. The shared steps live in the
 * EntradaDocumento base, which calls back here for what is particular to NF-e. The writer is bound
 * to the model object at construction, so the model is changed by assignment and its object is
 * never swapped. Reading and signing can fail halfway, which is why the former state is kept and
 * can be put back.
 */
#include "components/ruve_validador.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_documento_impl.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/notas_fiscais_texto.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

using namespace RUVeNFeConversao;
namespace texto = talvex::nfe::notas;

namespace talvex::nfe::notas {
// The values of a signature the model keeps.
struct Assinatura {
    QString URI, DigestValue, SignatureValue, X509Certificate;
};
} // namespace talvex::nfe::notas

namespace {

using talvex::nfe::notas::Assinatura;

const QString kCRLF = QStringLiteral("\r\n");

Assinatura copiar(const TSignature& s) {
    return {s.URI, s.DigestValue, s.SignatureValue, s.X509Certificate};
}

void aplicar(const Assinatura& a, TSignature& s) {
    s.URI = a.URI;
    s.DigestValue = a.DigestValue;
    s.SignatureValue = a.SignatureValue;
    s.X509Certificate = a.X509Certificate;
}

// The values of the Signature element of a signed text, whatever prefix it carries.
Assinatura lerAssinatura(const QString& xml) {
    // Matches local names, and only after a Signature element has opened. The first value of each
    // kind wins, so further certificates in the chain are ignored. On malformed XML the reader
    // reports its end and the values found so far are returned.
    Assinatura a;
    QXmlStreamReader r(xml);
    bool dentro = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView nome = r.name();
        if (nome == QLatin1String("Signature")) {
            dentro = true;
        } else if (!dentro) {
            continue;
        } else if (nome == QLatin1String("Reference") && a.URI.isEmpty()) {
            a.URI = r.attributes().value(QLatin1String("URI")).toString();
        } else if (nome == QLatin1String("DigestValue") && a.DigestValue.isEmpty()) {
            a.DigestValue = r.readElementText().trimmed();
        } else if (nome == QLatin1String("SignatureValue") && a.SignatureValue.isEmpty()) {
            a.SignatureValue = r.readElementText().trimmed();
        } else if (nome == QLatin1String("X509Certificate") && a.X509Certificate.isEmpty()) {
            a.X509Certificate = r.readElementText().trimmed();
        }
    }
    return a;
}

} // namespace

// What signing, generating and saving change of the document, so that a failure leaves it as it was.
struct NotaFiscal::EstadoDoModelo {
    // The signature is held as plain values, copied out and in by copiar and aplicar.
    TinfNFe infNFe;
    TinfNFeSupl infNFeSupl;
    Assinatura assinatura;
    int cDV = 0, cNF = 0;
};

// FWriter keeps a reference to *FNFe, so FNFe has to be created first and the same object must
// stay in place for the life of this entry.
NotaFiscal::NotaFiscal(TNotasFiscais& AOwner)
    : EntradaDocumento(QStringLiteral("-nfe.xml"), kCRLF), FOwner(AOwner), FNFe(std::make_unique<TNFe>()),
      FWriter(std::make_unique<TNFeXmlWriter>(*FNFe)) {
    aplicarPadroes(*FNFe);
}

NotaFiscal::~NotaFiscal() {
    // The writer goes first because it refers to the model.
    FWriter.reset();
    FNFe.reset();
}

int NotaFiscal::Index() const {
    return FOwner.IndexOf(this);
}

TRUVeNFe& NotaFiscal::componente() const {
    return FOwner.RUVeNFe();
}

TConfiguracoesNFe& NotaFiscal::configuracoes() const {
    return componente().Configuracoes();
}

// Gives a new document its starting values, partly fixed and partly from the configuration.
// substituirPor applies them to the fresh document before reading, so a field the text leaves out
// ends up with its default. The print type is set only if a DANFE report is attached.
void NotaFiscal::aplicarPadroes(TNFe& n) const {
    TConfiguracoesNFe& c = configuracoes();
    n.Ide.tpNF = TTipoNFe::tnSaida;
    n.Ide.indPag = TDFeIndicadorPagamento::ipVista;
    n.Ide.verProc = QStringLiteral("RUVeNFe");
    n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    n.Emit.EnderEmit.cPais = 1058;
    n.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    n.Dest.EnderDest.cPais = 1058;
    n.Ide.modelo = c.Geral().ModeloDFCodigo();
    n.infNFe.Versao = VersaoDFToDbl(c.Geral().VersaoDF());
    n.Ide.tpAmb = c.WebServices().Ambiente;
    n.Ide.tpEmis = c.Geral().FormaEmissao;
    if (TRUVeDFeDANFeReport* d = componente().DANFE())
        n.Ide.tpImp = d->TipoDANFE();
}

NotaFiscal::EstadoDoModelo NotaFiscal::guardarModelo() const {
    return {FNFe->infNFe, FNFe->infNFeSupl, copiar(FNFe->signature()), FNFe->Ide.cDV, FNFe->Ide.cNF};
}

// Counterpart of guardarModelo: a field added to EstadoDoModelo must be handled in both, or a
// failure would leave it changed.
void NotaFiscal::restaurarModelo(const EstadoDoModelo& e) {
    FNFe->infNFe = e.infNFe;
    FNFe->infNFeSupl = e.infNFeSupl;
    aplicar(e.assinatura, FNFe->signature());
    FNFe->Ide.cDV = e.cDV;
    FNFe->Ide.cNF = e.cNF;
}

bool NotaFiscal::substituirPor(const std::function<void(TNFe&)>& ALer) {
    // The forms read into the document as it stands and keep what they read before a failure: a fresh one
    // takes the read, so a broken text never leaves a half-filled document behind, and a second read
    // replaces the first instead of adding to it.
    TNFe lido;
    aplicarPadroes(lido);
    ALer(lido);

    // Both the model and the texts are saved before the switch, because GerarXML can still fail on
    // a document that was read well. In that case both are put back and the caller sees the
    // exception.
    TNFe anterior;
    anterior.Assign(*FNFe);
    const Estado antes = guardarEstado();
    FNFe->Assign(lido);
    try {
        GerarXML();
    } catch (...) {
        FNFe->Assign(anterior);
        restaurarEstado(antes);
        throw;
    }
    return true;
}

// FXMLAssinado is filled only when the text carries a signature, and emptied otherwise, so a
// signed text from an earlier load does not linger.
void NotaFiscal::guardarTexto(const QString& AValue) {
    FXMLOriginal = texto::comDeclaracaoUtf8(AValue);
    FXMLAssinado = RUVeDFeUtil::XmlEstaAssinado(FXMLOriginal) ? FXMLOriginal : QString();
}

const QString& NotaFiscal::idDoModelo() const {
    return FNFe->infNFe.ID;
}

// Copies into the existing object and lets the given one go, since replacing the pointer would
// leave the writer with a dangling reference. The argument must not be null.
void NotaFiscal::trocarModelo(std::unique_ptr<TNFe> ANFe) {
    FNFe->Assign(*ANFe);
}

const TProcNFe& NotaFiscal::protocolo() const {
    return FNFe->procNFe();
}

const talvex::dfe::Situacao NotaFiscal::kSituacao{&TRUVeNFe::CstatConfirmada, &TRUVeNFe::CstatProcessado,
                                                  &TRUVeNFe::CstatCancelada};

QString NotaFiscal::escrever(TNFeXmlWriter& AWriter) const {
    TConfiguracoesNFe& c = configuracoes();
    opcoesDoEscritor(AWriter, c);
    TNFeXmlWriterOptions& o = AWriter.Opcoes();
    o.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
    o.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
    o.ForcarGerarTagRejeicao906 = c.Geral().ForcarGerarTagRejeicao906;
    // This setting is global, not part of the writer's options, so it is set again before each
    // writing; another component with a different time zone may have changed it.
    RUVeDFeUtil::TimeZoneConfGlobal() = c.WebServices().TimeZoneConf;
    return escritaCom(AWriter, c);
}

// The lambda returns an empty text for a valid CNPJ and otherwise the validator's message with a
// prefix.
void NotaFiscal::conferirTitular(const QString& docCertificado) const {
    exigirTitular(FNFe->Emit.CNPJCPF, docCertificado, [](const QString& cnpj) {
        const QString e = TRUVeValidador::ValidarCNPJ(cnpj);
        return e.isEmpty() ? e : QStringLiteral("Erro CNPJ Documento: ") + e;
    });
}

// The base signs and then hands the signed text to the lambda. The third argument asks for saving
// only when saving is on and not limited to processed documents.
void NotaFiscal::Assinar() {
    TArquivosConfNFe& a = configuracoes().Arquivos();
    assinarComo(QStringLiteral("NFe"), QStringLiteral("infNFe"), a.Salvar && !a.SalvarApenasNFeProcessadas,
                [this](const QString& assinado, bool conferir) {
                    const Assinatura lida = lerAssinatura(assinado);
                    // Whoever signed, the signature must be the issuer's own.
                    if (conferir)
                        conferirTitular(talvex::dfe::documentoDoCertificado(lida.X509Certificate));
                    // The texts are replaced only after the holder check, so a certificate of
                    // someone else leaves them as they were.
                    FXMLAssinado = assinado;
                    FXMLOriginal = assinado;
                    aplicar(lida, FNFe->signature());
                    // The signed text stands for the model with its signature.
                    FTextoDoModelo.deFora(assinado);
                    // An NFC-e gets its QR code after signing. The supplement lies beside infNFe
                    // and not inside it, so adding it does not disturb what the signature covers.
                    // The version is compared as a whole number, 4.00 being 400, and urlChave is
                    // filled from there on. GerarXML then brings the text up to date.
                    if (FNFe->Ide.modelo == 65) {
                        TRUVeNFe& nfe = componente();
                        FNFe->infNFeSupl.qrCode = nfe.GetURLQRCode(*FNFe);
                        const int versao = talvex::nfe::versaoInteira(FNFe->infNFe.Versao);
                        if (versao >= 400)
                            FNFe->infNFeSupl.urlChave =
                                nfe.GetURLConsultaNFCe(FNFe->Ide.cUF, FNFe->Ide.tpAmb, versao);
                        GerarXML();
                    }
                });
}

// Empty when the text holds no NFe element; Validar and VerificarAssinatura both report that as a
// failure.
QString NotaFiscal::elementoNFe() const {
    return RUVeDFeUtil::ObterDFeXML(textoAtual(), QStringLiteral("NFe"),
                                    QLatin1String(talvex::nfe::layout::Namespace));
}

// seguirModelo runs before the text is taken, so that the check is made on the document as it now
// stands. Version, model and state choose between the authorization and the reception schema. A
// refusal is raised with the document number and the schema's detail.
void NotaFiscal::Validar() {
    seguirModelo();
    TRUVeNFe& nfe = componente();
    const int versao = talvex::nfe::versaoInteira(FNFe->infNFe.Versao);
    bool ok = false;
    const TDFeVersaoDF versaoDF = DblToVersaoDF(ok, FNFe->infNFe.Versao);
    const TDFeModeloDF modelo = FNFe->Ide.modelo == 65 ? TDFeModeloDF::moNFCe : TDFeModeloDF::moNFe;
    const TLayOut layout = TRUVeNFe::EhAutorizacao(versaoDF, modelo, FNFe->Ide.cUF)
                               ? TLayOut::LayNfeAutorizacao
                               : TLayOut::LayNfeRecepcao;
    QString detalhe;
    bool valido = false;
    const QString elemento = elementoNFe();
    if (elemento.isEmpty())
        detalhe = QStringLiteral("NFe não encontrada no XML");
    else
        valido = nfe.SSL().Validar(elemento, nfe.GerarNomeArqSchema(layout, versao), detalhe);
    if (valido) {
        validacaoAceita();
        return;
    }
    recusarValidacao<ERUVeNFeException>(QStringLiteral("Falha na validação dos dados da nota: "),
                                        FNFe->Ide.nNF, detalhe, kCRLF,
                                        configuracoes().Geral().ExibirErroSchema);
}

bool NotaFiscal::VerificarAssinatura() {
    // The whole text the reader reads, with the reader's own paths to infNFe: a signed copy kept anywhere
    // else in it proves nothing about what is read.
    return conferirAssinatura(
        componente(), !elementoNFe().isEmpty(), QStringLiteral("NFe não encontrada no XML"), textoAtual(),
        QStringLiteral("NFe/infNFe|nfeProc/NFe/infNFe|procNFe/NFe/infNFe"),
        QStringLiteral("Falha na validação da assinatura da nota: "), FNFe->Ide.nNF, kCRLF);
}

// The lambda supplies the default folder. It goes by the issue date or by today, as EmissaoPathNFe
// says, so without that setting the same document can get another folder on another day.
QString NotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    return nomeArquivoCompleto(NomeArquivo, PathArquivo, [this] {
        TArquivosConfNFe& a = configuracoes().Arquivos();
        const QDateTime data = a.EmissaoPathNFe ? FNFe->Ide.dEmi : QDateTime::currentDateTime();
        return a.GetPathNFe(data, FNFe->Emit.CNPJCPF, FNFe->Emit.IE, FNFe->Ide.modelo);
    });
}

bool NotaFiscal::GravarTXT(const QString& NomeArquivo, const QString& PathArquivo) {
    const QString nome = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    const QFileInfo info(nome);
    // Only the last extension is exchanged: 123-nfe.xml gives 123-nfe.txt in the same folder.
    // FNomeArq takes the name before the exchange, and only once the text file has been written.
    const QString txt = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    if (!texto::gravarTexto(txt, GerarTXT().toUtf8()))
        throw ERUVeNFeException(QStringLiteral("Erro ao salvar. ") + txt);
    FNomeArq = nome;
    return true;
}

const talvex::dfe::Impressao<NotaFiscal, TRUVeDFeDANFeReport, TNFe> NotaFiscal::kImpressao{
    &NotaFiscal::FNFe, &TRUVeDFeDANFeReport::ImprimirDANFE, &TRUVeDFeDANFeReport::ImprimirDANFEPDF,
    &TRUVeDFeDANFeReport::ImprimirDANFEPDF};

void NotaFiscal::ImprimirPDF() {
    TRUVeDFeDANFeReport& d = relatorioExigido();
    // These two reports count the documents from 1.
    const QString classe = d.ClassName();
    // The first document has Index 0, so these two reports are given 1 and the others 0.
    const bool deUm =
        classe == QLatin1String("TRUVeNFeDANFCEFR") || classe == QLatin1String("TRUVeNFeDANFEFR");
    d.SetIndexImpressaoIndividual(Index() + (deUm ? 1 : 0));
    imprimirPDFNo(d);
}

// Compiles the base's members for this document type here, where the implementation header is
// included.
template class talvex::dfe::EntradaDocumento<NotaFiscal, TNFe, TNFeXmlWriter, TNFeXmlReader,
                                             ERUVeNFeException>;
