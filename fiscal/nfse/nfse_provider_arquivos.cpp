// The provider base's layout dispatch (writer and reader of a note, and their INI forms) and its file
// storage: RPS, NFS-e, event and cancellation files and the NFS-e taken into the note list.

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_arquivos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/escrita_no.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace arquivos_provedor {

// The alert GerarXml gives when the provider supplies no writer.
const QString kSemLayout = QStringLiteral("Serviço não implementado pelo Provedor.");

// Only code 1 means production. Any other value falls to the test environment, so an unexpected
// setting does not produce a production note.
TRUVeTipoAmbiente ambienteDe(TRUVeNFSeX& owner) {
    return owner.Configuracoes().WebServices().AmbienteCodigo() == 1 ? TRUVeTipoAmbiente::taProducao
                                                                     : TRUVeTipoAmbiente::taHomologacao;
}

// Only the final ".xml" changes: a folder or stem holding ".xml" keeps it.
QString trocarExtensao(const QString& nome, TFormatoArq f) {
    // The test ignores case, so "A.XML" is converted too. A name with another ending comes back
    // unchanged rather than gaining a second extension.
    if (!nome.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        return nome;
    // The 4 is the length of ".xml": "a.xml.b/12-nfse.xml" in the text format becomes
    // "a.xml.b/12-nfse.txt".
    return nome.left(nome.size() - 4) + ExtensaoDoFormato(f);
}

// Takes its argument by value, so the caller's text is not changed. The pattern is anchored at the
// start and covers an optional byte order mark, the declaration and the blanks around it; a text
// without a declaration keeps even its leading blanks.
QString semDeclaracao(QString texto) {
    static const QRegularExpression decl(QStringLiteral("^\\s*(\\x{FEFF})?\\s*<\\?xml[^>]*\\?>\\s*"));
    return texto.remove(decl);
}

// An empty folder stays empty. Adding the slash there would turn a relative name into one at the
// root of the file system.
QString pastaComBarra(QString s) {
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

// Written as text: the content as it stands, replacing the file, no line break added.
void gravarTexto(const QString& caminho, const QByteArray& conteudo) {
    // The result of mkpath is not needed: if the folder could not be made, the open below fails
    // and raises the error.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file whole.
    QSaveFile f(caminho);
    // The order matters: commit is reached only after every byte was accepted, and a short write
    // counts as a failure just like a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw ERUVeDFeException(QStringLiteral("Erro ao gravar o arquivo: ") + caminho);
}

} // namespace arquivos_provedor

using namespace arquivos_provedor;

// Formats without a case of their own, XML among them, get ".xml".
QString ExtensaoDoFormato(TFormatoArq f) {
    switch (f) {
    case TFormatoArq::tfaJson:
        return QStringLiteral(".json");
    case TFormatoArq::tfaTxt:
        return QStringLiteral(".txt");
    default:
        return QStringLiteral(".xml");
    }
}

// Reduces a name to ASCII letters, digits, "-", "_" and "."; each other UTF-16 unit becomes "_".
// Slashes go too, so the result cannot change folder: "../12/A" becomes ".._12_A" and then
// "_12_A". Distinct names can end up equal, as "1/2" and "1_2" do. The result may be empty, which
// the caller has to consider.
QString NomeArquivoSeguro(const QString& ANome) {
    QString r;
    for (QChar c : ANome)
        r += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('-') || c == QLatin1Char('_') ||
                     c == QLatin1Char('.')
                 ? c
                 : QLatin1Char('_');
    // With leading dots gone the result is never "." or "..", nor a hidden file on Unix. A name
    // made only of dots ends empty.
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    return r;
}

// A null writer is the base's way of saying that the provider has no layout. GerarXml and GerarIni
// both test for it, so an override may also return null for a note it cannot write.
std::unique_ptr<TNFSeWClass> TRUVeNFSeXProvider::InstanciarGravadorXml(TNFSe&) {
    return nullptr;
}

// The reading counterpart: LerXML and LerIni return false on null, while AtribuirXmlNFSe still
// stores the text.
std::unique_ptr<TNFSeRClass> TRUVeNFSeXProvider::InstanciarLeitorXml(TNFSe&) {
    return nullptr;
}

// --- the layout dispatch -----------------------------------------------------------------------------------

bool TRUVeNFSeXProvider::GerarXml(TNFSe& ANFSe, QString& aXml, QString& aAlertas) {
    // Cleared before anything can fail, so the caller never takes the XML of an earlier note for
    // this one.
    aXml.clear();
    std::unique_ptr<TNFSeWClass> w = InstanciarGravadorXml(ANFSe);
    if (!w) {
        aAlertas = kSemLayout;
        return false;
    }
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    // The writer borrows the note and, further down, the INI parameters. It is destroyed when this
    // method returns, so neither pointer outlives what it points to.
    w->NFSe = &ANFSe;
    w->Ambiente = ambienteDe(Owner());
    w->CodMunEmit = g.CodigoMunicipio();
    w->CNPJPrefeitura = g.CNPJPrefeitura;
    w->CNPJEmitente = g.Emitente.CNPJ;
    w->Usuario = g.Emitente.WSUser;
    w->Senha = g.Emitente.WSSenha;
    w->ChaveAcesso = g.Emitente.WSChaveAcesso;
    w->ChaveAutoriz = g.Emitente.WSChaveAutoriz;
    w->FraseSecreta = g.Emitente.WSFraseSecr;
    w->Provedor = g.Provedor;
    w->VersaoNFSe = g.Versao();
    w->IniParams = &g.PIniParams();
    w->FormatoDiscriminacao = g.FormatoDiscriminacao;
    // The time zone is not a field of the writer but a setting shared through the utility, so it
    // has to be in place before the writer runs.
    RUVeDFeUtil::TimeZoneConfGlobal() = c.WebServices().TimeZoneConf;
    TXmlWriterOptions& o = w->Opcoes();
    o.FormatoAlerta = g.FormatoAlerta();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    o.QuebraLinha = c.WebServices().QuebradeLinha;

    const bool ok = w->GerarXml();
    aXml = w->ConteudoTxt();
    // A writer of a text layout leaves its result in ConteudoTxt. Only when that is empty is the
    // XML document turned into text.
    if (aXml.isEmpty())
        aXml = QString::fromUtf8(w->Document().Xml());
    // Collected whether generation succeeded or not, one alert to a line.
    aAlertas = w->ListaDeAlertas().join(QLatin1Char('\n'));
    return ok;
}

bool TRUVeNFSeXProvider::LerXML(const QString& aXml, TNFSe& ANFSe, TtpXML& ATipo, QString& aXmlTratado) {
    // Cleared before the reader is even created, so a failed attempt does not leave the alerts of
    // an earlier note on show.
    FAlertasLeitura.clear();
    std::unique_ptr<TNFSeRClass> r = InstanciarLeitorXml(ANFSe);
    if (!r)
        return false;
    const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
    r->NFSe = &ANFSe;
    r->Arquivo = aXml.toUtf8();
    r->Ambiente = ambienteDe(Owner());
    r->Provedor = g.Provedor;
    r->IniParams = &g.PIniParams();
    r->CodMunicipio = g.CodigoMunicipio();
    const bool ok = r->LerXml();
    // Alerts, type and text must all be taken from the reader before it is released below.
    FAlertasLeitura = r->Alertas();
    ATipo = r->tpXML;
    // Read back from the reader rather than copied from aXml, so whatever the reader did to its
    // input reaches the caller.
    aXmlTratado = QString::fromUtf8(r->Arquivo);
    r.reset();
    // The placeholder is set whether or not the reading succeeded; a name that was read is never
    // replaced.
    if (ANFSe.Tomador.RazaoSocial.isEmpty())
        ANFSe.Tomador.RazaoSocial = QStringLiteral("Tomador Não Identificado");
    return ok;
}

QString TRUVeNFSeXProvider::GerarIni(TNFSe& ANFSe) {
    std::unique_ptr<TNFSeWClass> w = InstanciarGravadorXml(ANFSe);
    if (!w)
        return QString();
    const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
    w->NFSe = &ANFSe;
    // The INI form needs only these two options. The credentials and XML formatting that GerarXml
    // passes are not set for it.
    w->Opcoes().GerarTodasSecoes = g.GerarTodasSecoes;
    w->Opcoes().Documentar = g.Documentar;
    return w->GerarIni();
}

bool TRUVeNFSeXProvider::LerIni(const QString& aIni, TNFSe& ANFSe) {
    std::unique_ptr<TNFSeRClass> r = InstanciarLeitorXml(ANFSe);
    if (!r)
        return false;
    const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
    r->NFSe = &ANFSe;
    // The INI text travels in the same field as XML does. FAlertasLeitura is not touched here, so
    // AlertasLeitura still speaks of the last XML reading.
    r->Arquivo = aIni.toUtf8();
    r->Ambiente = ambienteDe(Owner());
    r->Provedor = g.Provedor;
    r->IniParams = &g.PIniParams();
    return r->LerIni();
}

// --- file storage ------------------------------------------------------------------------------------------

void TRUVeNFSeXProvider::GravarArquivoRps(TNotaFiscal& ANota) {
    // With saving off the note is left as it was, without even a file name.
    if (!Owner().Configuracoes().Arquivos().Salvar)
        return;
    // A name already given to the note is kept; it is computed only when missing.
    if (ANota.NomeArqRps.isEmpty())
        ANota.NomeArqRps = ANota.CalcularNomeArquivoCompleto();
    // Folder and file name are split because only the name is sanitised. Sanitising the whole path
    // would turn its separators into "_".
    const QFileInfo alvo(ANota.NomeArqRps);
    const QString pasta = pastaComBarra(alvo.path());
    const TFormatoArq f = ConfigGeral.FormatoArqRecibo;
    if (f == TFormatoArq::tfaXml) {
        Owner().Gravar(NomeArquivoSeguro(alvo.fileName()), Owner().TextoSeguro(ANota.XmlRps).toUtf8(), pasta);
        return;
    }
    // Formats other than XML cannot carry the declaration. The change is made on the note itself,
    // so its text in memory matches the file.
    ANota.XmlRps = semDeclaracao(ANota.XmlRps);
    ANota.NomeArqRps = pasta + trocarExtensao(NomeArquivoSeguro(alvo.fileName()), f);
    gravarTexto(ANota.NomeArqRps, Owner().TextoSeguro(ANota.XmlRps).toUtf8());
}

// Names the note and, when saving is on, stores it. The name is set in both cases, so later steps
// can rely on NomeArq.
void TRUVeNFSeXProvider::GravarArquivoNFSe(TNotaFiscal& ANota) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    ANota.Confirmada = true;
    // EmissaoPathNFSe files the note under its issue date; otherwise it goes under the moment of
    // saving.
    const QDateTime data =
        c.Arquivos().EmissaoPathNFSe ? ANota.NFSe().DataEmissao : QDateTime::currentDateTime();
    // Saving off, the note is still named by its folder, but no folder is looked at or made.
    const QString pasta = PastaDasNotas(data, c.Arquivos().Salvar);
    const TFormatoArq f = ConfigGeral.FormatoArqNota;
    // Sanitised before the emptiness test, so an identifier made only of dots is refused as well.
    QString nome = NomeArquivoSeguro(Owner().GetNumID(&ANota.NFSe()));
    if (nome.isEmpty())
        throw ERUVeNFSeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    // The name is built as XML first and converted after: identifier 123 gives "123-nfse.xml", or
    // "123-nfse.json" in the JSON format.
    nome += QStringLiteral("-nfse.xml");
    if (f != TFormatoArq::tfaXml)
        nome = trocarExtensao(nome, f);
    ANota.NomeArq = pasta + nome;
    if (!c.Arquivos().Salvar)
        return;
    // The first text present wins: the NFS-e, then the mirror, then the RPS. Only the RPS text
    // goes through TextoSeguro, as it does in GravarArquivoRps.
    QString xml = ANota.XmlNfse();
    if (xml.isEmpty())
        xml = ANota.XmlEspelho;
    if (xml.isEmpty())
        xml = Owner().TextoSeguro(ANota.XmlRps);
    if (f == TFormatoArq::tfaXml)
        Owner().Gravar(nome, xml.toUtf8(), pasta);
    else
        gravarTexto(ANota.NomeArq, semDeclaracao(xml).toUtf8());
}

// Finds the folder for a date, remembering the last one while an answer is open, so an answer with
// many notes of the same day asks for the path once. Outside an answer each call asks again, and
// changed settings take effect at once.
QString TRUVeNFSeXProvider::PastaDasNotas(const QDateTime& AData, bool ACriar) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    const QString& cnpj = g.Emitente.CNPJ;
    const QString& ie = g.Emitente.DadosEmitente.InscricaoEstadual;
    // The folder's only varying part within an answer is the day it is named for.
    const QDate dia = AData.isValid() ? AData.date() : QDate::currentDate();
    PastaNotas& m = FPastaNotas;
    // A folder found without being created cannot serve a call that wants it created, but the
    // reverse is fine. The tax registrations are compared too, since they take part in the path.
    if (FRespostasAbertas > 0 && m.valida && m.dia == dia && (m.criada || !ACriar) && m.cnpj == cnpj &&
        m.ie == ie)
        return m.pasta;
    const QString pasta = pastaComBarra(c.Arquivos().GetPathNFSe(cnpj, ie, AData, ACriar));
    // The positional initialiser must follow the field order: registrations, folder, day, whether
    // it was created, and valid.
    if (FRespostasAbertas > 0)
        m = PastaNotas{cnpj, ie, pasta, dia, ACriar, true};
    return pasta;
}

// Keeps the service table in memory and loads it again only when the configured file name changes;
// an edit under the same name is not noticed. The reference returned is to the cache, so a later
// reload changes what it shows.
const QStringList& TRUVeNFSeXProvider::TabelaServicosDaResposta() {
    const QString& arquivo = ConfigGeral.IniTabServicos;
    TabelaServicosLida& t = FTabelaServicos;
    if (!t.valida || t.arquivo != arquivo) {
        TabelaServicos lida;
        lida.Carregar(false, arquivo);
        // Assigned only after loading, so a load that raises leaves the previous table in place.
        t = TabelaServicosLida{arquivo, lida.Linhas, true};
    }
    return t.linhas;
}

void TRUVeNFSeXProvider::GravarArquivoNFSeDados(const QString& AStem, const QByteArray& AConteudo) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    if (!c.Arquivos().Salvar)
        return;
    const TGeralConfNFSe& g = c.Geral();
    const QString pasta =
        pastaComBarra(c.Arquivos().GetPathNFSe(g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual));
    // The declaration is removed for every format here, XML included, unlike in
    // GravarArquivoEvento.
    const QString texto = semDeclaracao(QString::fromUtf8(AConteudo));
    const QString nome = NomeArquivoSeguro(AStem) + QStringLiteral("-nfse.xml");
    const TFormatoArq f = ConfigGeral.FormatoArqNota;
    if (f == TFormatoArq::tfaXml)
        Owner().Gravar(nome, texto.toUtf8(), pasta);
    else
        gravarTexto(pasta + trocarExtensao(nome, f), texto.toUtf8());
}

void TRUVeNFSeXProvider::GravarArquivoPdfNFSe(const QString& AStem, const QByteArray& APdf) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    // The PDF is kept whatever the saving switch says.
    const QString pasta =
        pastaComBarra(c.Arquivos().GetPathNFSe(g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual));
    // The bytes are written as they came, with no text conversion, which would damage a PDF.
    gravarTexto(pasta + NomeArquivoSeguro(AStem) + QStringLiteral("-nfse.pdf"), APdf);
}

// Returns the bare file name, not the path, and returns one even when saving is off and nothing
// was written.
QString TRUVeNFSeXProvider::GravarArquivoEvento(const QString& AStem, const QByteArray& AConteudo) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    const QString pasta = pastaComBarra(
        c.Arquivos().GetPathEvento(g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual));
    const TFormatoArq f = ConfigGeral.FormatoArqEvento;
    const QString nome = NomeArquivoSeguro(AStem) + QStringLiteral(".xml");
    if (!c.Arquivos().Salvar)
        return nome;
    if (f == TFormatoArq::tfaXml) {
        // In the XML format the received bytes are kept exactly, declaration included. Only the
        // other formats pass through text.
        gravarTexto(pasta + nome, AConteudo);
        return nome;
    }
    const QString outro = trocarExtensao(nome, f);
    gravarTexto(pasta + outro, semDeclaracao(QString::fromUtf8(AConteudo)).toUtf8());
    return outro;
}

// Follows the steps of GravarArquivoEvento and shares its format setting, but the files go in the
// cancellation folder.
QString TRUVeNFSeXProvider::GravarArquivoCancelamento(const QString& AStem, const QString& AConteudo) {
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    const TGeralConfNFSe& g = c.Geral();
    const QString pasta =
        pastaComBarra(c.Arquivos().GetPathCan(g.Emitente.CNPJ, g.Emitente.DadosEmitente.InscricaoEstadual));
    const TFormatoArq f = ConfigGeral.FormatoArqEvento;
    const QString nome = NomeArquivoSeguro(AStem) + QStringLiteral(".xml");
    if (!c.Arquivos().Salvar)
        return nome;
    if (f == TFormatoArq::tfaXml) {
        gravarTexto(pasta + nome, AConteudo.toUtf8());
        return nome;
    }
    const QString outro = trocarExtensao(nome, f);
    gravarTexto(pasta + outro, semDeclaracao(AConteudo).toUtf8());
    return outro;
}

// Adds the alerts of the latest reading to those of the answer and counts the note.
// FAlertasLeitura must still belong to this note, so call it right after reading it and before
// reading another.
TNotaFiscal* TRUVeNFSeXProvider::AlertasDaNota(TNotaFiscal* n) {
    // What the note's reading kept unread goes with the answer, named by the note.
    const TNFSe& lida = n->NFSe();
    // A note without a number is named by its RPS, so an alert reads "NFS-e 345: ..." or "RPS 12:
    // ...".
    const QString origem = lida.Numero.isEmpty() ? QStringLiteral("RPS ") + lida.IdentificacaoRps.Numero
                                                 : QStringLiteral("NFS-e ") + lida.Numero;
    for (const QString& a : FAlertasLeitura)
        FAlertasDaResposta << origem + QStringLiteral(": ") + a;
    // Counted even when there are no alerts: Executar uses the count to know whether the answer
    // brought a note.
    ++FNotasDaResposta;
    return n;
}

TNotaFiscal* TRUVeNFSeXProvider::AtribuirXmlNFSe(TNotaFiscal* ANota, const TRUVeXmlNode* ANo) {
    // The text kept is written from the tree in place, with the declarations in scope at the node.
    const QByteArray bytes = talvex::dfe::textoComEscopo(ANo->xmlNode());
    const QString xml = QString::fromUtf8(bytes);
    TNotasFiscais& lista = Owner().NotasFiscais();
    // Recorded before the note is created, because after that the two cases look alike and the
    // failure path must treat them differently.
    const bool nova = !ANota;
    TNotaFiscal* n = nova ? lista.New() : ANota;
    // Without a reader nothing fills this list, and the alerts of the previous note would
    // otherwise be stored with this one.
    FAlertasLeitura.clear();
    TtpXML tipo = TtpXML::txmlRPS;
    try {
        // A provider without a layout reader keeps the text unread, as its LerXML does.
        if (std::unique_ptr<TNFSeRClass> r = InstanciarLeitorXml(n->NFSe())) {
            const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
            r->NFSe = &n->NFSe();
            // The reader gets both the node and its text. The node is only borrowed, so the parsed
            // tree has to live until this method returns.
            r->NoLido = ANo;
            r->Arquivo = bytes;
            r->Ambiente = ambienteDe(Owner());
            r->Provedor = g.Provedor;
            r->IniParams = &g.PIniParams();
            r->CodMunicipio = g.CodigoMunicipio();
            r->DefinirFusoDaCidade(FusoDaCidade());
            // Within an answer, all notes share the table already loaded, which saves reading its
            // file again for each one.
            if (FRespostasAbertas > 0)
                r->DefinirTabelaServicos(TabelaServicosDaResposta());
            r->LerXml();
            FAlertasLeitura = r->Alertas();
            tipo = r->tpXML;
        }
    } catch (...) {
        // The note created above is the last in the list, so that position is the one to remove. A
        // note supplied by the caller stays in the list even when its reading fails.
        if (nova)
            lista.Delete(lista.Count() - 1);
        throw;
    }
    if (n->NFSe().Tomador.RazaoSocial.isEmpty())
        n->NFSe().Tomador.RazaoSocial = QStringLiteral("Tomador Não Identificado");
    // The type, the text and the alerts are stored together, so the text is not parsed a second
    // time here.
    n->GuardarLido(tipo, xml, FAlertasLeitura.join(QLatin1Char('\n')));
    return AlertasDaNota(n);
}

// The overload for an answer held as text. A given note takes the text directly; otherwise the
// list loads it and its last note is taken as the result. Null means that the list is empty after
// the load.
TNotaFiscal* TRUVeNFSeXProvider::AtribuirXmlNFSe(TNotaFiscal* ANota, const QString& AXml) {
    const auto alertas = [this](TNotaFiscal* n) { return AlertasDaNota(n); };
    if (ANota) {
        ANota->SetXmlNfse(AXml);
        return alertas(ANota);
    }
    TNotasFiscais& lista = Owner().NotasFiscais();
    lista.LoadFromString(AXml, false);
    if (lista.Count() == 0)
        return nullptr;
    TNotaFiscal* n = lista[lista.Count() - 1];
    // The list may have filed the text as an RPS. It is then given to the note as its NFS-e text
    // too, but never over one already there.
    if (!n->XmlRps.isEmpty() && n->XmlNfse().isEmpty())
        n->SetXmlNfse(n->XmlRps);
    return alertas(n);
}

} // namespace talvex::nfse
