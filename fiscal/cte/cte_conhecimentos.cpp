/*
 * Carries each document between its model, its XML and its INI form, and signs, checks and names
 * it on the way. A document enters through the list's XML loaders or LerArqIni, and GerarXML
 * writes the model back as text. Assinar generates the text, signs it, takes the signature into
 * the model and generates again; Validar and VerificarAssinatura then work on the current text.
 * Settings, certificate and schemas are reached through the owning list's component, so an entry
 * can't outlive its list. LerArqIni also changes the configured model, which later signing and
 * sending read.
 */
#include "fiscal/cte/cte_conhecimentos.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_ini.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/comp_mapa.h"
#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_documento_impl.h"
#include "fiscal/dfe/lista_documentos_impl.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/texto_xml.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace RUVeCTeConversao;
using RUVeCTe::TCTe;

namespace {

const QString kNamespaceCTe = QLatin1String(RUVeCTe::NamespaceCTe);

// The kind of a document by what its identification says.
TModeloCTe modeloDoDocumento(const TCTe& c) {
    // The type is tested before the model number, since simplified documents have no number of
    // their own in the table: modelo 57 with tcCTeSimp gives moCTeSimp, while 57 with tcNormal
    // falls through to moCTe.
    if (c.ide->tpCTe == TCTeTipoCTe::tcCTeSimp || c.ide->tpCTe == TCTeTipoCTe::tcSubstCTeSimpl)
        return TModeloCTe::moCTeSimp;
    constexpr std::pair<int, TModeloCTe> kModelos[] = {{64, TModeloCTe::moGTVe}, {67, TModeloCTe::moCTeOS}};
    return talvex::dfe::mapear(c.ide->modelo, kModelos, TModeloCTe::moCTe);
}

TLayOutCTe layoutDe(TModeloCTe m) {
    constexpr std::pair<TModeloCTe, TLayOutCTe> kLayouts[] = {
        {TModeloCTe::moGTVe, TLayOutCTe::LayCTeRecepcaoGTVe},
        {TModeloCTe::moCTeOS, TLayOutCTe::LayCTeRecepcaoOS},
        {TModeloCTe::moCTeSimp, TLayOutCTe::LayCTeRecepcaoSimp}};
    return talvex::dfe::mapear(m, kLayouts, TLayOutCTe::LayCTeRecepcao);
}

} // namespace

// ---- one document

Conhecimento::Conhecimento(TConhecimentos& AOwner)
    : EntradaDocumento(QStringLiteral("-cte.xml"), QStringLiteral("\n")), FOwner(AOwner),
      FCTe(std::make_unique<TCTe>()), FWriter(std::make_unique<RUVeCTe::TCTeXmlWriter>(*FCTe)) {
    // The writer holds a reference to *FCTe, so FCTe must stay declared before FWriter in the
    // class: members are built in declaration order, whatever the initializer list says.
    preencherPadroes(*FCTe);
}

// Works on the model passed in rather than on FCTe, so the constructor and novoModelo give the
// same starting values. tpImp is set only when a DACTE is attached; otherwise it keeps the model's
// own default.
void Conhecimento::preencherPadroes(TCTe& ACTe) const {
    TConfiguracoesCTe& c = configuracoes();
    RUVeCTe::TIde& ide = *ACTe.ide;
    ide.tpCTe = TCTeTipoCTe::tcNormal;
    ide.verProc = QStringLiteral("RUVeCTe");
    ide.indGlobalizado = TIndicador::tiNao;
    ACTe.infCTeNorm->infCteSub->indAlteraToma = TIndicador::tiNao;
    ide.modelo = c.Geral().ModeloDFCodigo();
    ACTe.infCTe->versao = VersaoCTeToDbl(c.Geral().VersaoDF);
    ide.tpAmb = c.WebServices().Ambiente;
    ide.tpEmis = c.Geral().FormaEmissao;
    if (TRUVeCTeDACTEClass* d = componente().DACTE())
        ide.tpImp = d->TipoDACTE;
}

// Defined here because the header only forward-declares the model and the writer, and unique_ptr
// needs complete types to destroy them.
Conhecimento::~Conhecimento() = default;

TRUVeCTe& Conhecimento::componente() const {
    return FOwner.RUVeCTe();
}

TConfiguracoesCTe& Conhecimento::configuracoes() const {
    return componente().Configuracoes();
}

// Must cover the same three fields as restaurarModelo; a field added to one without the other
// would not survive the round trip.
Conhecimento::EstadoDoModelo Conhecimento::guardarModelo() const {
    return {FCTe->infCTe->Id, FCTe->ide->cDV, FCTe->ide->cCT};
}

void Conhecimento::restaurarModelo(const EstadoDoModelo& e) {
    FCTe->infCTe->Id = e.id;
    FCTe->ide->cDV = e.cDV;
    FCTe->ide->cCT = e.cCT;
}

const QString& Conhecimento::idDoModelo() const {
    return FCTe->infCTe->Id;
}

std::unique_ptr<TCTe> Conhecimento::novoModelo() const {
    auto c = std::make_unique<TCTe>();
    preencherPadroes(*c);
    return c;
}

const RUVeCTe::TProcCTe& Conhecimento::protocolo() const {
    return *FCTe->procCTe;
}

const talvex::dfe::Situacao Conhecimento::kSituacao{&TRUVeCTe::cStatConfirmado, &TRUVeCTe::cStatProcessado,
                                                    &TRUVeCTe::cStatCancelado};

QString Conhecimento::escrever(RUVeCTe::TCTeXmlWriter& AWriter) const {
    TConfiguracoesCTe& c = configuracoes();
    opcoesDoEscritor(AWriter, c);
    // The zone is the settings' at each run.
    AWriter.TimeZoneConf = c.WebServices().TimeZoneConf;
    return escritaCom(AWriter, c);
}

bool Conhecimento::LerArqIni(const QString& AIniString) {
    TConfiguracoesCTe& c = configuracoes();
    auto lido = std::make_unique<TCTe>();
    // The reader starts from the configured version, environment and emission form. It fills a
    // separate model, so an exception in LerIni leaves the current document untouched.
    RUVeCTe::TCTeIniReader r(*lido);
    r.VersaoDF = c.Geral().VersaoDF;
    r.Ambiente = c.WebServices().Ambiente;
    r.tpEmis = RUVeDFeConversao::TpEmisToStr(c.Geral().FormaEmissao).toInt();
    r.LerIni(AIniString);
    // The swap comes before ide is bound, so the reference points into the new model and not into
    // the one being replaced.
    trocarModelo(std::move(lido));
    const RUVeCTe::TIde& ide = *FCTe->ide;
    // Another model leaves the configured one as it was.
    if (ide.modelo == 57)
        c.Geral().SetModeloDF(modeloDoDocumento(*FCTe));
    else if (ide.modelo == 64)
        c.Geral().SetModeloDF(TModeloCTe::moGTVe);
    else if (ide.modelo == 67)
        c.Geral().SetModeloDF(TModeloCTe::moCTeOS);
    GerarXML();
    return true;
}

QString Conhecimento::GerarCTeIni() const {
    return RUVeCTe::TCTeIniWriter(*FCTe).GravarIni();
}

void Conhecimento::conferirTitular(const QString& docCertificado) const {
    exigirTitular(FCTe->Emit->CNPJ, docCertificado);
}

void Conhecimento::Assinar() {
    TRUVeCTe& comp = componente();
    TDFeSSL& ssl = comp.SSL();
    // With a signing hook the component's certificate may not be the one that signs, so the holder
    // is checked afterwards, on the certificate found inside the signature. Without a hook the
    // check comes first and a wrong certificate stops before anything is generated.
    const bool comGancho = bool(ssl.AntesDeAssinar);
    if (!comGancho)
        conferirTitular(ssl.CertCNPJ());
    // A signing that fails leaves the entry as it was: its texts, its name and the document as read.
    const QString xmlAntes = FXMLOriginal, assinadoAntes = FXMLAssinado, alertasAntes = FAlertas,
                  nomeAntes = FNomeArq, qrAntes = FCTe->infCTeSupl->qrCodCTe;
    const talvex::dfe::TextoDoModelo textoAntes = FTextoDoModelo;
    try {
        // What is signed is what GerarXML writes: a document read from a file keeps its key and read texts,
        // and every value changed since (the new signature and QR code too) is written as the model holds it.
        const QString xml = GerarXML();
        const QString assinado = talvex::dfe::comDeclaracaoUtf8(ssl.Assinar(
            xml, ModeloCTeToPrefixo(configuracoes().Geral().ModeloDF()), QStringLiteral("infCte")));
        // The signed text is read into a throwaway model just to get its signature as fields; the
        // other values of FCTe are not replaced by the parsed ones.
        TCTe lido;
        lerTexto(lido, assinado);
        // Whoever signed, the signature must be the issuer's own.
        if (comGancho)
            conferirTitular(talvex::dfe::documentoDoCertificado(lido.signature->X509Certificate));
        FCTe->signature->Assign(*lido.signature);
        FXMLAssinado = FXMLOriginal = assinado;
        // The QR code is computed once the signature is in the model, and the second GerarXML then
        // puts both into the text. Leaving that call out would keep the text without the new QR
        // code.
        FCTe->infCTeSupl->qrCodCTe = comp.GetURLQRCode(*FCTe);
        GerarXML();
    } catch (...) {
        FXMLOriginal = xmlAntes;
        FXMLAssinado = assinadoAntes;
        FAlertas = alertasAntes;
        FNomeArq = nomeAntes;
        FCTe->infCTeSupl->qrCodCTe = qrAntes;
        FTextoDoModelo = textoAntes;
        throw;
    }
    // Saving stands outside the try block: a failure to write the file reaches the caller but does
    // not undo a signature already made.
    TArquivosConfCTe& a = configuracoes().Arquivos();
    if (a.Salvar && !a.SalvarApenasCTeProcessados)
        salvarAssinado();
}

// The name is set even when the element is missing, because callers put it in their "não
// encontrada" message.
QString Conhecimento::elementoDocumento(QString* nome) const {
    *nome = ModeloCTeToPrefixo(modeloDoDocumento(*FCTe));
    return RUVeDFeUtil::ObterDFeXML(textoAtual(), *nome, kNamespaceCTe);
}

void Conhecimento::Validar() {
    seguirModelo();
    TRUVeCTe& comp = componente();
    TConfiguracoesCTe& c = configuracoes();
    const QString xml = textoAtual();
    const TModeloCTe modelo = modeloDoDocumento(*FCTe);
    QString raiz;
    const QString documento = elementoDocumento(&raiz);
    const double versao = FCTe->infCTe->versao;
    // Raises, so the checks below it run only while the earlier ones have passed.
    const auto falhar = [&](const QString& curta, const QString& detalhe) {
        recusarValidacao<ERUVeCTeException>(curta, FCTe->ide->nCT, detalhe, QStringLiteral("\n"),
                                            c.Geral().ExibirErroSchema);
    };
    if (documento.isEmpty())
        falhar(QStringLiteral("Falha na validação dos dados do Conhecimento: "),
               raiz + QStringLiteral(" não encontrada no XML"));
    const TCTeTipoCTe tipo = FCTe->ide->tpCTe;
    // Only these four types go through the modal check; for the others the document schema alone
    // decides.
    const bool comConteudo = tipo == TCTeTipoCTe::tcNormal || tipo == TCTeTipoCTe::tcSubstituto ||
                             tipo == TCTeTipoCTe::tcCTeSimp || tipo == TCTeTipoCTe::tcSubstCTeSimpl;
    // Model 57 is checked for any modal, and 67 only for road transport other than
    // tsTranspValores. A model 64 document never gets here as true, so its modal schema is not
    // looked for.
    const bool comModal =
        FCTe->ide->modelo == 57 || (FCTe->ide->modelo == 67 && FCTe->ide->modal == TModal::mdRodoviario &&
                                    FCTe->ide->tpServ != TCTeTipoServico::tsTranspValores);
    QString msg;
    if (comConteudo && comModal) {
        // The modal group stands as the document's open content; its own schema holds it.
        const QString tag = TRUVeCTe::GrupoDoModal(xml);
        // The element as written, its prefix (or the default namespace) declared on it; none found leaves
        // the bare declaration for the schema to refuse.
        QString texto = talvex::dfe::grupoDoModalIsolado(xml, tag, kNamespaceCTe, true);
        if (texto.isEmpty())
            texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
        if (!comp.SSL().Validar(texto, comp.GerarNomeArqSchemaModal(xml, versao), msg))
            falhar(QStringLiteral("Falha na validação do Modal do Conhecimento: "), msg);
    }
    // The layout follows the document's own model and type, not the configured model, so a list of
    // mixed kinds is checked with the right schema for each.
    if (!comp.SSL().Validar(documento, comp.GerarNomeArqSchema(layoutDe(modelo), versao), msg))
        falhar(QStringLiteral("Falha na validação dos dados do Conhecimento: "), msg);
    validacaoAceita();
}

bool Conhecimento::VerificarAssinatura() {
    XMLAssinado();
    QString raiz;
    const QString documento = elementoDocumento(&raiz);
    QString msg;
    bool ok = false;
    // Without a document element the SSL layer is not called and ok stays false, so a missing
    // element is reported like a bad signature.
    if (documento.isEmpty())
        msg = raiz + QStringLiteral(" não encontrada no XML");
    else
        ok = componente().SSL().VerificarAssinatura(documento, msg, QStringLiteral("infCte"));
    if (!ok)
        FErroValidacao = QStringLiteral("Falha na validação da assinatura do Conhecimento: ") +
                         QString::number(FCTe->ide->nCT) + QLatin1Char('\n') + msg;
    return ok;
}

bool Conhecimento::ValidarRegrasdeNegocios() {
    TConfiguracoesCTe& c = configuracoes();
    const RUVeCTe::TIde& ide = *FCTe->ide;
    QString erros;
    // Failures are collected rather than ending the method, so one call reports every broken rule,
    // one per line.
    const auto regra = [&](bool falha, const char* texto) {
        if (falha)
            erros += QString::fromUtf8(texto) + QLatin1Char('\n');
    };
    // The key holds the issuer's number left-padded to 14 digits, a CPF as a CNPJ would be.
    const QString id = FCTe->infCTe->Id;
    // Rebuilds the key up to its check digit. With a one-digit tpEmis code the parts are
    // 3+2+4+14+2+3+9+1+8 = 46 characters: UF 35, May 2024, series 1 and number 123 give "CTe35"
    // "2405", the issuer, "57" "001" "000000123", then tpEmis and cCT. The comparison takes just
    // that many characters of Id, so the check digit is not verified here, and a shorter or empty
    // Id fails.
    const QString esperado =
        QStringLiteral("CTe") + QStringLiteral("%1").arg(ide.cUF, 2, 10, QLatin1Char('0')) +
        ide.dhEmi.toString(QStringLiteral("yyMM")) +
        talvex::dfe::padLeft(talvex::dfe::onlyDigits(FCTe->Emit->CNPJ).left(14), 14) +
        QString::number(ide.modelo) + QStringLiteral("%1").arg(ide.serie, 3, 10, QLatin1Char('0')) +
        QStringLiteral("%1").arg(ide.nCT, 9, 10, QLatin1Char('0')) +
        RUVeDFeConversao::TpEmisToStr(ide.tpEmis) +
        QStringLiteral("%1").arg(ide.cCT, 8, 10, QLatin1Char('0'));
    regra(id.left(esperado.size()) != esperado,
          "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
          "correspondentes");
    regra(!RUVeDFeUtil::ValidarCodigoDFe(ide.cCT, ide.nCT, 8),
          "897-Rejeição: Código numérico em formato inválido ");
    regra(c.WebServices().Ambiente != ide.tpAmb, "252-Rejeição: Ambiente informado diverge do Ambiente de "
                                                 "recebimento (Tipo do ambiente do CT-e difere do "
                                                 "ambiente do Web Service)");
    regra(ide.serie > 889, "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)");
    // The first two digits of a municipality code are its state: 3550308 gives "35", which must
    // equal the configured UFCodigo.
    regra(QString::number(FCTe->Emit->enderEmit->cMun).left(2) != QString::number(c.WebServices().UFCodigo()),
          "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    if (!erros.isEmpty())
        erros = QStringLiteral("Erro(s) nas Regras de negócios do Conhecimento: ") +
                QString::number(ide.nCT) + QLatin1Char('\n') + erros;
    // Assigned on success too, so a clean run erases the report of an earlier one.
    FErroRegrasdeNegocios = erros;
    return erros.isEmpty();
}

QString Conhecimento::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    // A blank name becomes the key plus "-cte.xml", which is why an empty key raises here; with a
    // given name the key is not needed.
    if (NomeArquivo.trimmed().isEmpty()) {
        if (NumID().isEmpty())
            throw ERUVeCTeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        NomeArquivo = NumID() + QStringLiteral("-cte.xml");
    }
    // A name that already carries a folder wins, and PathArquivo is ignored.
    if (NomeArquivo.contains(QLatin1Char('/')))
        return NomeArquivo;
    if (PathArquivo.trimmed().isEmpty()) {
        TArquivosConfCTe& a = configuracoes().Arquivos();
        // The configured folder is dated by the issue date when EmissaoPathCTe is set and by the
        // current time otherwise, so in the second case the same document can resolve to different
        // folders on different days.
        PathArquivo = a.GetPathCTe(a.EmissaoPathCTe ? FCTe->ide->dhEmi : QDateTime::currentDateTime(),
                                   FCTe->Emit->CNPJ, FCTe->Emit->IE, 0);
    }
    // Exactly one separator is ensured: "/docs" and "/docs/" both give "/docs/a.xml" for "a.xml".
    if (!PathArquivo.endsWith(QLatin1Char('/')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

const talvex::dfe::Impressao<Conhecimento, TRUVeCTeDACTEClass, TCTe> Conhecimento::kImpressao{
    &Conhecimento::FCTe, &TRUVeCTeDACTEClass::ImprimirDACTe, &TRUVeCTeDACTEClass::ImprimirDACTePDF,
    &TRUVeCTeDACTEClass::ImprimirDACTePDF};

// ---- the list

TConhecimentos::TConhecimentos(TRUVeDFe* AOwner)
    : ListaDocumentos(AOwner, "TRUVeCTe", QStringLiteral("\n")) {}

QString TConhecimentos::GerarIni() const {
    return FItems.empty() ? QString() : FItems.front()->GerarCTeIni();
}

// The character required after the name keeps a short name from matching a longer one: "<CTeOS "
// is taken as CTeOS, never as CTe, and "<ns2:CTe>" matches with its prefix. A new document kind
// needs both its envelope and its bare name in the pattern, or its text is passed over.
bool TConhecimentos::LoadFromString(const QString& AXMLString, bool AGerarCTe) {
    // Each document where it stands, bare or in its processed envelope, whatever its kind or prefix.
    static const QRegularExpression inicio(QStringLiteral(
        "<(?:[A-Za-z_][\\w.-]*:)?(cteProcSimp|cteSimpProc|cteOSProc|GTVeProc|cteProc|procCTeSimp|"
        "procCTeOS|procGTVe|procCTe|"
        "CTeSimp|CTeOS|GTVe|CTe)[\\s>]"));
    return carregarPecas(AXMLString, inicio, AGerarCTe);
}

bool TConhecimentos::LoadFromFile(const QString& CaminhoArquivo, bool AGerarCTe) {
    return carregarArquivo(CaminhoArquivo, [&](QFile& f) {
        return LoadFromString(talvex::dfe::decodificarXml(f.readAll()), AGerarCTe);
    });
}

bool TConhecimentos::LoadFromStream(QIODevice* AStream, bool AGerarCTe) {
    // Rewinds first, so a seekable stream is read whole wherever the caller left its position.
    AStream->seek(0);
    return LoadFromString(talvex::dfe::decodificarXml(AStream->readAll()), AGerarCTe);
}

bool TConhecimentos::GravarXML(const QString& PathNomeArquivo) {
    return gravarEm(PathNomeArquivo, true);
}

// The template bodies come from the _impl headers included above. Instantiating them here, where
// the model, writer and reader are complete, lets other units use the classes with the light
// header alone.
template class talvex::dfe::EntradaDocumento<Conhecimento, TCTe, RUVeCTe::TCTeXmlWriter,
                                             RUVeCTe::TCTeXmlReader, ERUVeCTeException>;
template class talvex::dfe::ListaDocumentos<Conhecimento, TConhecimentos, TRUVeCTe, ERUVeCTeException>;
