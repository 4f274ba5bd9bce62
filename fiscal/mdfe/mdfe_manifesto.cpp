#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/dfe_utils_doc.h"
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

#include <QDateTime>
#include <QFileInfo>

using namespace RUVeMDFeConversao;
using RUVeMDFe::TMDFe;

namespace {

const QString kNsMDFe = QString::fromLatin1(RUVeMDFe::kNamespaceMDFe);

QString semDAMDFE() {
    return QStringLiteral("Componente DAMDFE não associado.");
}

} // namespace

// What signing, generating and saving change, so that a failure leaves the entry as it was.
struct TManifesto::Estado {
    RUVeMDFe::TinfMDFe infMDFe;
    QString qrCodMDFe;
    std::unique_ptr<TSignature> assinatura = std::make_unique<TSignature>();
    QString XMLOriginal, XMLAssinado, NomeArq, Alertas;
    talvex::dfe::TextoDoModelo textoDoModelo;
    int cMDF = 0, cDV = 0;
};

TManifesto::TManifesto(TManifestos& AOwner)
    : FOwner(AOwner), FMDFe(std::make_unique<TMDFe>()), FWriter(std::make_unique<TMDFeXmlWriter>(*FMDFe)) {
    TConfiguracoesMDFe& c = configuracoes();
    RUVeMDFe::TIde& ide = FMDFe->Ide;
    ide.verProc = QStringLiteral("RUVeMDFe");
    ide.modelo = QStringLiteral("58");
    FMDFe->infMDFe.versao = VersaoMDFeToDbl(c.Geral().VersaoDF);
    ide.tpAmb = c.WebServices().Ambiente;
    ide.tpEmis = c.Geral().FormaEmissao;
}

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

TManifesto::Estado TManifesto::guardarEstado() const {
    Estado e;
    e.infMDFe = FMDFe->infMDFe;
    e.qrCodMDFe = FMDFe->infMDFeSupl.qrCodMDFe;
    e.assinatura->Assign(FMDFe->signature());
    e.XMLOriginal = FXMLOriginal;
    e.XMLAssinado = FXMLAssinado;
    e.NomeArq = FNomeArq;
    e.Alertas = FAlertas;
    e.textoDoModelo = FTextoDoModelo;
    e.cMDF = FMDFe->Ide.cMDF;
    e.cDV = FMDFe->Ide.cDV;
    return e;
}

void TManifesto::restaurarEstado(Estado& e) {
    FMDFe->infMDFe = e.infMDFe;
    FMDFe->infMDFeSupl.qrCodMDFe = e.qrCodMDFe;
    FMDFe->signature().Assign(*e.assinatura);
    FXMLOriginal = e.XMLOriginal;
    FXMLAssinado = e.XMLAssinado;
    FNomeArq = e.NomeArq;
    FAlertas = e.Alertas;
    FTextoDoModelo = e.textoDoModelo;
    FMDFe->Ide.cMDF = e.cMDF;
    FMDFe->Ide.cDV = e.cDV;
}

void TManifesto::SetXMLOriginal(const QString& AValue) {
    // The text given stands while the model writes as it does now, whatever the text says; a model never
    // written (no key drawn yet) has no text of its own to compare, and the text stands.
    QString agora;
    if (!FMDFe->infMDFe.Id.isEmpty()) {
        Estado antes = guardarEstado();
        try {
            agora = escrever(*FWriter);
        } catch (const std::exception&) {
            agora.clear();
        }
        restaurarEstado(antes);
    }
    definirTexto(AValue, agora);
}

QString TManifesto::NumID() const {
    return talvex::dfe::onlyDigits(FMDFe->infMDFe.Id).trimmed();
}

int TManifesto::cStat() const {
    return FMDFe->procMDFe().cStat;
}

QString TManifesto::Msg() const {
    return FMDFe->procMDFe().xMotivo;
}

bool TManifesto::Confirmado() const {
    return TRUVeMDFe::cStatConfirmado(cStat());
}

bool TManifesto::Processado() const {
    return TRUVeMDFe::cStatProcessado(cStat());
}

bool TManifesto::Cancelado() const {
    return TRUVeMDFe::cStatCancelado(cStat());
}

QString TManifesto::escrever(TMDFeXmlWriter& AWriter) const {
    TConfiguracoesMDFe& c = configuracoes();
    TMDFeXmlWriterOptions& o = AWriter.Opcoes();
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    o.QuebraLinha = c.WebServices().QuebradeLinha;
    o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    // The zone and the technician's code are the settings' at each run.
    AWriter.VersaoDF = c.Geral().VersaoDF;
    AWriter.TimeZoneConf = c.WebServices().TimeZoneConf;
    AWriter.IdCSRT = c.RespTec().IdCSRT;
    AWriter.CSRT = c.RespTec().CSRT;
    AWriter.GerarXml();
    return QString::fromUtf8(AWriter.Document().Xml());
}

QString TManifesto::GerarXML() {
    const QString idAntes = FMDFe->infMDFe.Id;
    return aplicarEscrita(escrever(*FWriter), idAntes);
}

QString TManifesto::aplicarEscrita(const QString& escrito, const QString& idAntes) {
    guardarTexto(escrito);
    FTextoDoModelo.escrito(escrito);
    if (!FNomeArq.isEmpty() && FMDFe->infMDFe.Id != idAntes)
        FNomeArq = CalcularNomeArquivoCompleto(QString(), QFileInfo(FNomeArq).path());
    FAlertas = FWriter->ListaDeAlertas().join(QLatin1Char('\n'));
    return FXMLOriginal;
}

void TManifesto::seguirModelo() {
    if (FXMLOriginal.isEmpty()) {
        GerarXML();
        return;
    }
    Estado antes = guardarEstado();
    const auto escritaDoLido = [this](const QString& texto) {
        TMDFe lido;
        TMDFeXmlReader r(&lido);
        r.Arquivo = texto.toUtf8();
        r.LerXml();
        TMDFeXmlWriter w(lido);
        return escrever(w);
    };
    FTextoDoModelo.seguir([this] { return escrever(*FWriter); }, escritaDoLido,
                          [&] { restaurarEstado(antes); },
                          [&](const QString& agora) { aplicarEscrita(agora, antes.infMDFe.Id); });
}

QString TManifesto::GerarMDFeIni() const {
    TMDFeIniWriter w(*FMDFe);
    return w.GravarIni();
}

bool TManifesto::LerXML(const QString& AXML) {
    const QString xml = talvex::dfe::comDeclaracaoUtf8(AXML);
    // Read into a document of its own: a text that cannot be read leaves this one untouched.
    auto lido = std::make_unique<TMDFe>();
    TMDFeXmlReader r(lido.get());
    r.Arquivo = xml.toUtf8();
    r.LerXml();
    FWriter.reset();
    FMDFe = std::move(lido);
    FWriter = std::make_unique<TMDFeXmlWriter>(*FMDFe);
    guardarTexto(xml);
    FTextoDoModelo.deFora(FXMLOriginal);
    return true;
}

bool TManifesto::LerArqIni(const QString& AIniString) {
    TConfiguracoesMDFe& c = configuracoes();
    TMDFeIniReader r(*FMDFe);
    r.VersaoDF = c.Geral().VersaoDF;
    r.Ambiente = c.WebServices().AmbienteCodigo();
    r.tpEmis = c.Geral().FormaEmissaoCodigo();
    r.LerIni(AIniString);
    GerarXML();
    return true;
}

void TManifesto::conferirTitular(const QString& docCertificado) const {
    const QString erro = talvex::dfe::erroDoTitular(FMDFe->Emit.CNPJCPF, docCertificado);
    if (!erro.isEmpty())
        throw ERUVeMDFeException(erro);
}

void TManifesto::Assinar() {
    TRUVeMDFe& comp = componente();
    TDFeSSL& ssl = comp.SSL();
    const bool comGancho = bool(ssl.AntesDeAssinar);
    if (!comGancho)
        conferirTitular(ssl.CertCNPJ());
    Estado antes = guardarEstado();
    try {
        const QString xml = GerarXML();
        const QString assinado = talvex::dfe::comDeclaracaoUtf8(
            ssl.Assinar(xml, QStringLiteral("MDFe"), QStringLiteral("infMDFe")));
        TMDFe lido;
        TMDFeXmlReader r(&lido);
        r.Arquivo = assinado.toUtf8();
        r.LerXml();
        // Whoever signed, the signature must be the issuer's own.
        if (comGancho)
            conferirTitular(talvex::dfe::documentoDoCertificado(lido.signature().X509Certificate));
        FMDFe->signature().Assign(lido.signature());
        FXMLAssinado = FXMLOriginal = assinado;
        FMDFe->infMDFeSupl.qrCodMDFe = comp.GetURLQRCode(*FMDFe);
        GerarXML();
        TArquivosConfMDFe& a = configuracoes().Arquivos();
        if (a.Salvar && !a.SalvarApenasMDFeProcessados) {
            const QString nome = FNomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : FNomeArq;
            comp.Gravar(nome, FXMLAssinado.toUtf8(), QFileInfo(nome).path());
        }
    } catch (...) {
        restaurarEstado(antes);
        throw;
    }
}

QString TManifesto::elementoMDFe() const {
    const QString xml = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
    return RUVeDFeUtil::ObterDFeXML(xml, QStringLiteral("MDFe"), kNsMDFe);
}

void TManifesto::Validar() {
    seguirModelo();
    TRUVeMDFe& comp = componente();
    const QString xml = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
    const double versao = FMDFe->infMDFe.versao;
    const auto falhar = [&](const QString& curta, const QString& detalhe) {
        recusarValidacao<ERUVeMDFeException>(curta, FMDFe->Ide.nMDF, detalhe, QStringLiteral("\n"),
                                             configuracoes().Geral().ExibirErroSchema);
    };
    const QString documento = elementoMDFe();
    if (documento.isEmpty())
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "),
               QStringLiteral("MDFe não encontrada no XML"));
    // The modal group stands as the document's open content; its own schema holds it.
    QString tag;
    switch (TRUVeMDFe::IdentificaSchemaModal(xml)) {
    case TSchemaMDFe::schmdfeModalRodoviario:
        tag = QStringLiteral("rodo");
        break;
    case TSchemaMDFe::schmdfeModalAereo:
        tag = QStringLiteral("aereo");
        break;
    case TSchemaMDFe::schmdfeModalAquaviario:
        tag = QStringLiteral("aquav");
        break;
    case TSchemaMDFe::schmdfeModalFerroviario:
        tag = QStringLiteral("ferrov");
        break;
    default:
        break;
    }
    QString msg;
    QString modal;
    const qsizetype ini = tag.isEmpty() ? -1 : xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    const qsizetype fim = ini < 0 ? -1 : xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini);
    if (fim > ini)
        modal =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><%1 xmlns=\"%2\">").arg(tag, kNsMDFe) +
            xml.mid(ini + tag.size() + 2, fim - ini - tag.size() - 2).trimmed() +
            QStringLiteral("</%1>").arg(tag);
    if (modal.isEmpty())
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "),
               QStringLiteral("Grupo do modal não encontrado no XML"));
    if (!comp.SSL().Validar(modal, comp.GerarNomeArqSchemaModal(xml, versao), msg))
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "), msg);
    if (!comp.SSL().Validar(documento, comp.GerarNomeArqSchema(TLayOutMDFe::LayMDFeRecepcao, versao), msg))
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "), msg);
    validacaoAceita();
}

bool TManifesto::VerificarAssinatura() {
    XMLAssinado();
    // The whole text the reader reads, with the reader's own paths to infMDFe: a signed copy kept anywhere
    // else in it proves nothing about what is read.
    return conferirAssinatura(componente(), !elementoMDFe().isEmpty(),
                              QStringLiteral("MDFe não encontrada no XML"), FXMLAssinado,
                              QStringLiteral("MDFe/infMDFe|mdfeProc/MDFe/infMDFe"),
                              QStringLiteral("Falha na validação da assinatura do Manifesto: "),
                              FMDFe->Ide.nMDF, QStringLiteral("\n"));
}

bool TManifesto::ValidarRegrasdeNegocios() {
    TConfiguracoesMDFe& c = configuracoes();
    TMDFeValidarRegras v(*FMDFe);
    v.VersaoDF = c.Geral().VersaoDF;
    v.Ambiente = c.WebServices().Ambiente;
    v.CodigoUF = c.WebServices().UFCodigo();
    v.UF = c.WebServices().UF();
    const bool ok = v.Validar();
    FErroRegrasdeNegocios = v.Erros;
    return ok;
}

QString TManifesto::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    if (NomeArquivo.isEmpty()) {
        const QString id = NumID();
        if (id.isEmpty())
            throw ERUVeMDFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        NomeArquivo = id + QStringLiteral("-mdfe.xml");
    }
    QString comBarras = NomeArquivo;
    comBarras.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (comBarras.contains(QLatin1Char('/')))
        return NomeArquivo;
    if (PathArquivo.isEmpty()) {
        TArquivosConfMDFe& a = configuracoes().Arquivos();
        const QDateTime data = a.EmissaoPathMDFe ? FMDFe->Ide.dhEmi : QDateTime::currentDateTime();
        PathArquivo = a.GetPathMDFe(data, FMDFe->Emit.CNPJCPF, FMDFe->Emit.IE);
    }
    if (!PathArquivo.endsWith(QLatin1Char('/')) && !PathArquivo.endsWith(QLatin1Char('\\')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

bool TManifesto::GravarXML(const QString& NomeArquivo, const QString& PathArquivo) {
    Estado antes = guardarEstado();
    bool gravado = false;
    try {
        seguirModelo();
        FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
        gravado = componente().Gravar(FNomeArq, FXMLOriginal.toUtf8(), QFileInfo(FNomeArq).path());
    } catch (...) {
        restaurarEstado(antes);
        throw;
    }
    if (!gravado)
        restaurarEstado(antes);
    return gravado;
}

bool TManifesto::GravarStream(QIODevice* AStream) {
    if (!AStream)
        throw ERUVeMDFeException(QStringLiteral("Stream inválido"));
    seguirModelo();
    // The text's own bytes, as its declaration says.
    escreverNoStream(AStream);
    return true;
}

void TManifesto::Imprimir() {
    TRUVeMDFeDAMDFeClass* d = componente().DAMDFE();
    if (!d)
        throw ERUVeMDFeException(semDAMDFE());
    d->ImprimirDAMDFe(FMDFe.get());
}

void TManifesto::ImprimirPDF() {
    TRUVeMDFeDAMDFeClass* d = componente().DAMDFE();
    if (!d)
        throw ERUVeMDFeException(semDAMDFE());
    d->ImprimirDAMDFePDF(FMDFe.get());
}

bool TManifesto::ImprimirPDF(QIODevice* AStream) {
    TRUVeMDFeDAMDFeClass* d = componente().DAMDFE();
    if (!d)
        throw ERUVeMDFeException(semDAMDFE());
    if (!AStream)
        throw ERUVeMDFeException(QStringLiteral("Stream inválido"));
    talvex::dfe::esvaziarStream(AStream);
    d->ImprimirDAMDFePDF(AStream, FMDFe.get());
    return true;
}

void TManifesto::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                             const QStringList& sReplyTo, bool ManterPDFSalvo, const QStringList& sBCC) {
    // The PDF is the one the DAMDFE names, wherever its folder rule put it.
    const auto imprimir = [this](TRUVeMDFeDAMDFeClass& r) { r.ImprimirDAMDFePDF(FMDFe.get()); };
    if (!enviarPorEmail(componente(),
                        {sPara, sAssunto, sMensagem, sCC, Anexos, sReplyTo, sBCC, ManterPDFSalvo},
                        NumID() + QStringLiteral("-mdfe.xml"),
                        talvex::dfe::pdfDoRelatorio(EnviaPDF, componente().DAMDFE(), imprimir)))
        throw ERUVeMDFeException(semMail());
}
