/*
 * Turns the open manifest into its fiscal XML and carries it through sending, closing, cancelling,
 * printing and mailing. The component's manifest list is the working state shared by these
 * operations: each fills it from the header or from a file, acts on it, and several empty it when
 * done. Generating and sending build the manifest anew through montar, while closing, cancelling,
 * printing and mailing first load the saved XML with CarregarXMLMDFe. Answers are written back to
 * the header, and failures leave as exceptions for the screen to show. Events need an authorised
 * manifest and are followed by a query that brings the header's status up to date.
 */
#include "transport/mdfe_emissao.h"

#include "finance/email_documento_oauth.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_mdfe.h"
#include "transport/emissao_dfe.h"
#include "transport/mdfe_dados.h"
#include "transport/transport_exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

using namespace RUVeMDFeWebServices;

namespace talvex::transport {

namespace {

// Names the ini section for the manifest's mail, given both to the base class and to the mail
// send.
const QString kSecaoEmail = QStringLiteral("EmailMDFE");

QString nomeDoArquivo(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

// Why a file is not well-formed XML, with its line; empty when it is.
QString erroXml(const QString& arquivo) {
    QFile f(arquivo);
    // A file that will not open returns the system's reason, so it is not mistaken for a
    // well-formed one.
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    QXmlStreamReader xml(&f);
    // atEnd turns true on a syntax error as well as at the real end, so hasError has to be asked
    // afterwards.
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return {};
    return QStringLiteral("XML incompleto ou inválido na linha %1: %2")
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// The manifest of an operator's file, or a message naming the file and what to choose instead: a file that
// is not there, does not read as XML, or holds no manifest (an event, another document) loads nothing.
void carregarManifesto(TManifestos& lista, const QString& arquivo) {
    // Emptied before anything can fail, so a refused file leaves no earlier manifest for the next
    // operation to act on.
    lista.Clear();
    // A folder or an empty path fails here too. This message shows the path as given; the later
    // ones show only the file's name.
    if (!QFileInfo(arquivo).isFile())
        throw ERegistroInvalido(
            QStringLiteral("O arquivo \"%1\" não foi encontrado. Selecione o XML do MDFe (-mdfe.xml).")
                .arg(arquivo));
    try {
        lista.LoadFromFile(arquivo);
    } catch (const std::exception& e) {
        // Drops whatever was read before the failure.
        lista.Clear();
        throw ERegistroInvalido(QStringLiteral("O arquivo \"%1\" não pôde ser lido como MDFe (%2). Selecione "
                                               "o XML do MDFe (-mdfe.xml).")
                                    .arg(nomeDoArquivo(arquivo), QString::fromUtf8(e.what())));
    }
    // The loader may also end without an exception and without a manifest. erroXml then separates
    // a damaged file, named with its line, from a sound XML of another kind.
    if (lista.Count() == 0) {
        const QString erro = erroXml(arquivo);
        throw ERegistroInvalido(
            erro.isEmpty()
                ? QStringLiteral("O arquivo \"%1\" não contém um MDFe. Selecione o XML do MDFe (-mdfe.xml).")
                      .arg(nomeDoArquivo(arquivo))
                : QStringLiteral("O arquivo \"%1\" não pôde ser lido como MDFe (%2). Selecione o XML do MDFe "
                                 "(-mdfe.xml).")
                      .arg(nomeDoArquivo(arquivo), erro));
    }
}

// The event of an operator's file; with a manifest loaded, the event must be one of that manifest's.
void carregarEvento(TRUVeMDFe& mdfe, const QString& arquivo) {
    RUVeEventoMDFe::TEventoMDFe& ev = mdfe.EventoMDFe();
    ev.Evento.Clear();
    // Leaves by exception each time it is called, so no code after a call to it runs. The events
    // are emptied first, so a refused event cannot be printed or mailed afterwards.
    const auto recusar = [&](const QString& motivo) {
        ev.Evento.Clear();
        throw ERegistroInvalido(motivo);
    };
    if (!QFileInfo(arquivo).isFile())
        recusar(QStringLiteral("O arquivo \"%1\" não foi encontrado. Selecione o XML do evento "
                               "(-procEventoMDFe.xml).")
                    .arg(arquivo));
    // Stays false unless LerXML itself reports success.
    bool lido = false;
    try {
        lido = ev.LerXML(arquivo);
    } catch (const std::exception& e) {
        recusar(QStringLiteral("O arquivo \"%1\" não pôde ser lido como evento de MDFe (%2).")
                    .arg(nomeDoArquivo(arquivo), QString::fromUtf8(e.what())));
    }
    // The count is tested before the first event is touched. An event without a manifest key is
    // refused as well, since it could not be matched with any manifest.
    if (!lido || ev.Evento.Count() == 0 || SomenteNumeros(ev.Evento[0]->InfEvento.chMDFe).isEmpty()) {
        // Looks for the most precise reason first: the XML fault with its line, then the
        // component's own error, and only with neither the plain statement that the file holds no
        // event.
        QString erro = erroXml(arquivo);
        if (erro.isEmpty())
            erro = ev.Erro();
        if (!erro.isEmpty())
            recusar(QStringLiteral("O arquivo \"%1\" não pôde ser lido como evento de MDFe (%2).")
                        .arg(nomeDoArquivo(arquivo), erro));
        recusar(QStringLiteral("O arquivo \"%1\" não contém um evento de MDFe. Selecione o XML do evento "
                               "(-procEventoMDFe.xml).")
                    .arg(nomeDoArquivo(arquivo)));
    }
    // With no manifest loaded the event is accepted by itself. Callers must therefore load or
    // clear the manifest before calling this.
    if (mdfe.Manifestos().Count() > 0) {
        // Both keys are compared as bare digits.
        const QString doEvento = SomenteNumeros(ev.Evento[0]->InfEvento.chMDFe);
        const QString doManifesto = mdfe.Manifestos().Items(0)->NumID();
        if (doEvento != doManifesto)
            recusar(QStringLiteral("O evento \"%1\" é do MDFe de chave %2, não do MDFe escolhido (chave %3). "
                                   "Selecione o MDFe e o evento do mesmo manifesto.")
                        .arg(nomeDoArquivo(arquivo), doEvento, doManifesto));
    }
}

} // namespace

MdfeEmissao::MdfeEmissao(MdfeDados& dados, TRUVeMDFe& componente, TCustomIniFile& ini, const QString& cnpj)
    : EmissaoDFe(dados, ini, cnpj, kSecaoEmail), m_dados(dados), m_mdfe(componente) {}

void MdfeEmissao::limparDocumentos() {
    m_mdfe.Manifestos().Clear();
}

// ---- files -------------------------------------------------------------------------------------------

bool MdfeEmissao::CarregarXMLMDFe() {
    TManifestos& lista = m_mdfe.Manifestos();
    // From here on failure leaves by exception, so true is the only value returned.
    lista.Clear();
    const TDBQuery& h = m_dados.Cabecalho();
    const QString chave = SomenteNumeros(h.FieldByName(QStringLiteral("CHAVE_MDFE")).AsString());
    FCaminhoXML.clear();
    // A header without a key has no file name to look for, so the operator is asked at once.
    if (!chave.isEmpty()) {
        // Where the component saves it: its MDF-e folder with the month of the issue, which may differ from
        // the header's date; then anywhere below that folder.
        const QString nome = chave + QStringLiteral("-mdfe.xml");
        TConfiguracoesMDFe& c = m_mdfe.Configuracoes();
        const QDateTime data = h.FieldByName(QStringLiteral("DATA")).AsDateTime();
        // The header's date is tried first, then today's: a manifest dated 31 May and issued on 1
        // June is found on the second try. The first file found ends the search.
        for (const QDateTime& d : {data, QDateTime::currentDateTime()}) {
            const QString p = QDir(c.Arquivos().GetPathMDFe(d, m_cnpj)).filePath(nome);
            if (QFileInfo::exists(p)) {
                FCaminhoXML = p;
                break;
            }
        }
        for (const QString& raiz : {c.Arquivos().PathMDFe, c.Arquivos().PathSalvar()}) {
            // Once a path is known the remaining folders are skipped, so PathSalvar is walked only
            // when nothing was found under PathMDFe. Folders not set or not there are passed over.
            if (!FCaminhoXML.isEmpty() || raiz.isEmpty() || !QFileInfo(raiz).isDir())
                continue;
            QDirIterator it(raiz, {nome, chave + QStringLiteral("-MDFe.xml")}, QDir::Files,
                            QDirIterator::Subdirectories);
            if (it.hasNext())
                FCaminhoXML = it.next();
        }
    }
    // Asking the operator is the last resort, and happens only when the screen has set
    // EscolherArquivo.
    if (FCaminhoXML.isEmpty() && EscolherArquivo)
        FCaminhoXML =
            EscolherArquivo(QStringLiteral("Selecione o MDFe"), QStringLiteral("*-mdfe.xml"),
                            QStringLiteral("Arquivos MDFe (*-mdfe.xml)|*-mdfe.xml|Arquivos XML (*.xml)|*.xml|"
                                           "Todos os Arquivos (*.*)|*.*"),
                            m_mdfe.Configuracoes().Arquivos().PathSalvar());
    // Also where a cancelled file question ends, since it returns an empty path.
    if (FCaminhoXML.isEmpty() || !QFileInfo::exists(FCaminhoXML))
        throw ERegistroInvalido(QStringLiteral("Arquivo XML não encontrado ou chave inexistente!"));
    try {
        carregarManifesto(lista, FCaminhoXML);
        // A file the operator picked may be another manifest's: every operation would then act on that one.
        const QString doArquivo = lista.Items(0)->NumID();
        // Without a key in the header there is nothing to compare, and the manifest in the chosen
        // file is accepted.
        if (!chave.isEmpty() && doArquivo != chave)
            throw ERegistroInvalido(QStringLiteral("O arquivo \"%1\" é do MDFe de chave %2, não deste MDFe "
                                                   "(chave %3). Selecione o XML deste MDFe.")
                                        .arg(nomeDoArquivo(FCaminhoXML), doArquivo, chave));
    } catch (...) {
        // Any failure empties both the list and the remembered path, so the two never disagree;
        // the original exception then goes on with its message.
        lista.Clear();
        FCaminhoXML.clear();
        throw;
    }
    return true;
}

TManifesto& MdfeEmissao::montar() {
    // Comes before the list is touched, so a manifest that may not be sent again is not even
    // built.
    conferirEnviavel(ManifestoEncerradoOuAutorizado, QStringLiteral("autorizado, encerrado ou cancelado"));
    TManifestos& lista = m_mdfe.Manifestos();
    lista.Clear();
    // The manifest belongs to the list: this pointer, and the reference returned, end with the
    // next Clear.
    TManifesto* m = lista.Add();
    // The settings are read from the ini at each build, so a change there applies to the next
    // manifest.
    PreencherMDFe(m->MDFe(), m_dados, AjustesMDFe::Ler(m_ini, m_cnpj));
    // The XML is made from the model filled above, so fields set later would not be in it.
    m->GerarXML();
    return *m;
}

QString MdfeEmissao::GerarMDFe() {
    TManifesto* m = &montar();
    // Written without signing or schema validation, which CriarEnviar does on its own build. The
    // manifest stays in the list afterwards.
    m->GravarXML();
    return m->NomeArq();
}

QString MdfeEmissao::Validar(const QString& arquivo) {
    TManifestos& lista = m_mdfe.Manifestos();
    // Works on the file given, whatever record is open; its key is not compared with the header's.
    carregarManifesto(lista, arquivo);
    // The schemas shipped are those of layout 3.00; an older manifest would otherwise stop on a missing
    // schema file.
    const double versao = lista.Items(0)->MDFe().infMDFe.versao;
    // The version is scaled and rounded so that it compares as a whole number: 3.00 gives 300 and
    // passes, 2.00 gives 200 and is refused. A file with no version read (0) goes on to the
    // schemas.
    if (versao > 0 && qRound(versao * 100) != 300)
        throw ERegistroInvalido(
            QStringLiteral("O arquivo \"%1\" traz um MDFe do leiaute %2: só o leiaute 3.00 é "
                           "validado e enviado.")
                .arg(nomeDoArquivo(arquivo), QString::number(versao, 'f', 2)));
    // The text below is returned only when this call raises nothing.
    lista.Validar();
    return QStringLiteral("Manifesto Eletrônico de Documentos Fiscais Valido");
}

// ---- authorisation -----------------------------------------------------------------------------------

RespostaMDFe MdfeEmissao::CriarEnviar() {
    TManifesto* m = &montar();
    TManifestos& lista = m_mdfe.Manifestos();
    // What fails here never left: signed and held to the schemas before the row is marked.
    m->Assinar();
    // The signature is part of what the schemas check, so validating comes after signing.
    m->Validar();
    TDBQuery& h = m_dados.Cabecalho();
    // The key goes along so that the row can be marked with it around the send. The last function
    // tells whether the authority answered at all: a cStat still at 0 counts as no answer.
    const bool enviado = EnviarComChave(
        h, "MDFE", m->NumID(), [this](const std::function<void()>& f) { gravarCabecalho(f); },
        [&] { return m_mdfe.Enviar(qint64(m_dados.CodMDFe()), false, true); },
        [&] { return m_mdfe.WebServices().Enviar().cStat() != 0; });
    // Printed only once the answer is stored: a printer failure must not lose it.
    ExigirSefaz(enviado, m_mdfe.WebServices().Enviar().Msg);
    const TMDFeRecepcao& env = m_mdfe.WebServices().Enviar();
    RespostaMDFe r;
    r.RetWS = r.RetornoWS = env.RetWS;
    r.Dados = LinhasEnvio(QStringLiteral("Envio MDFe"), env);
    // The key in the authority's protocol is preferred; the one generated here serves when the
    // protocol carries none.
    const QString chave = SomenteNumeros(m->MDFe().procMDFe().chDFe).isEmpty()
                              ? m->NumID()
                              : SomenteNumeros(m->MDFe().procMDFe().chDFe);
    // Stores the key, protocol, code and reason while the list still holds the manifest.
    gravarAutorizacao(chave, env.Protocolo(), env.cStat(), env.xMotivo());
    // What this returns becomes the message shown with the answer, so the authorisation is
    // reported together with the outcome of the printing.
    r.Mensagem = imprimirAutorizado(
        [&] {
            // The authorised manifest where the other operations look for it.
            m->GravarXML();
            // Prints only when the option is on and a DAMDFE report is attached to the component.
            if (ImprimirAoAutorizar && m_mdfe.DAMDFE())
                lista.Imprimir();
        },
        QStringLiteral("DAMDFe"));
    // Must stay last: m points into this list, and the saving and printing above still use it.
    lista.Clear();
    return r;
}

RespostaMDFe MdfeEmissao::StatusServico() {
    // Needs no manifest and leaves the list alone. The answer's fields are read only after
    // ExigirSefaz has let the call through.
    TMDFeStatusServico& s = m_mdfe.WebServices().StatusServico();
    ExigirSefaz(s.Executar(), s.Msg);
    RespostaMDFe r;
    r.RetWS = r.RetornoWS = s.RetWS;
    r.Dados = LinhasStatus(
        {s.tpAmb, s.verAplic, s.cStat, s.cUF, s.xMotivo, s.dhRecbto, s.TMed, s.dhRetorno, s.xObs});
    return r;
}

RespostaMDFe MdfeEmissao::consultarEGravar() {
    // Asks about the manifest loaded in the component, so Encerrar and Cancelar call
    // CarregarXMLMDFe before they get here.
    ExigirSefaz(m_mdfe.Consultar(), m_mdfe.WebServices().Consulta().Msg);
    const TMDFeConsulta& c = m_mdfe.WebServices().Consulta();
    return gravarConsulta(c.RetWS, c.RetMDFeDFe(), c.XMotivo(), c.cStat(), c.DhRecbto(), c.Protocolo(),
                          c.MDFeChave());
}

// ---- events ------------------------------------------------------------------------------------------

// Every event of the manifest, closing or cancellation, goes out under the next number of one batch counter
// kept on the header. The number is stored whether the authority registers the event or not: it went out, so
// the next attempt takes the following one.
void MdfeEmissao::enviarEventoNoProximoLote() {
    // With 4 stored on the header, this event goes out as 5, and 5 is what gets stored.
    const int seq = proximoLote();
    m_mdfe.EventoMDFe().idLote = seq;
    // The send runs inside enviarNoLote, which knows the number and can record it when the send
    // raises. The lines below are reached only for a registered event.
    enviarNoLote(seq, [&] { ExigirSefaz(m_mdfe.EnviarEvento(seq), m_mdfe.WebServices().EnvEvento().Msg); });
    // Cut to 50 characters before it goes into STATUS_MDFE_ENV.
    const QString motivo = m_mdfe.WebServices().EnvEvento().xMotivo().left(50);
    TDBQuery& h = m_dados.Cabecalho();
    // Both columns change in one write, so the reason and the number on the header belong to the
    // same event.
    gravarCabecalho([&] {
        h.FieldByName(QStringLiteral("STATUS_MDFE_ENV")).SetAsString(motivo);
        h.FieldByName(QStringLiteral("IDLOTE_EVENTO")).SetAsInteger(seq);
    });
}

RespostaMDFe MdfeEmissao::Encerrar() {
    // Tested before the file is looked for, so an unauthorised manifest never brings up the file
    // question.
    exigirAutorizado(QStringLiteral("MDFE deve estar autorizado!"));
    CarregarXMLMDFe();
    // Refers into the loaded list, so the list must not be emptied until the event is filled.
    const RUVeMDFe::TMDFe& m = m_mdfe.Manifestos().Items(0)->MDFe();
    RUVeEventoMDFe::TEventoMDFe& ev = m_mdfe.EventoMDFe();
    ev.Evento.Clear();
    RUVeEventoMDFe::TInfEvento& inf = ev.Evento.New()->InfEvento;
    // The Id is the text "MDFe" followed by the 44-digit key; starting at 4 drops that prefix.
    inf.chMDFe = m.infMDFe.Id.mid(4, 44);
    inf.CNPJCPF = SomenteNumeros(m_dados.Empresa().FieldByName(QStringLiteral("CPF")).AsString());
    inf.dhEvento = QDateTime::currentDateTime();
    inf.tpEvento = TRUVeTipoEvento::teEncerramento;
    // The event's own sequence stays 1 at each attempt; it is the batch number that moves on.
    inf.nSeqEvento = 1;
    // Taken from the loaded XML, not from the header, so the file must be the one saved with its
    // authorisation.
    inf.detEvento.nProt = m.procMDFe().nProt;
    inf.detEvento.dtEnc = QDateTime(QDate::currentDate(), QTime(0, 0));
    // Closes at the first unloading city of the manifest, or 0 when it lists none. The city code's
    // first two digits are the state, so 3550308 / 100000 gives 35.
    const int cMun = m.infDoc.infMunDescarga.Count() > 0 ? m.infDoc.infMunDescarga[0]->cMunDescarga : 0;
    inf.detEvento.cUF = cMun / 100000;
    inf.detEvento.cMun = cMun;
    enviarEventoNoProximoLote();
    // A registered event (the component raised otherwise): the manifest's own status comes from the query.
    RespostaMDFe r = consultarEGravar();
    // Shows the event's answer instead of the query's; the rest of the result stays as the query
    // gave it.
    r.RetWS = r.RetornoWS = m_mdfe.WebServices().EnvEvento().RetWS;
    limparDocumentos();
    return r;
}

RespostaMDFe MdfeEmissao::Cancelar(const QString& justificativa) {
    exigirAutorizado(QStringLiteral("MDFE deve estar autorizado!"));
    // The reason is checked before the file is loaded or a batch number is taken.
    exigirJustificativa(justificativa);
    CarregarXMLMDFe();
    RUVeEventoMDFe::TEventoMDFe& ev = m_mdfe.EventoMDFe();
    ev.Evento.Clear();
    RUVeEventoMDFe::TInfEvento& inf = ev.Evento.New()->InfEvento;
    // Unlike in Encerrar, no key, issuer or protocol is set here; the loaded manifest stays in the
    // component during the send.
    inf.dhEvento = QDateTime::currentDateTime();
    inf.tpEvento = TRUVeTipoEvento::teCancelamento;
    inf.detEvento.xJust = justificativa.trimmed();
    enviarEventoNoProximoLote();
    const TMDFeEnvEvento& env = m_mdfe.WebServices().EnvEvento();
    // An answer without any returned event leaves the protocol empty instead of reading a missing
    // entry.
    const QString protocolo = env.EventoRetorno().retEvento.Count() > 0
                                  ? env.EventoRetorno().retEvento[0]->RetInfEvento.nProt
                                  : QString();
    // Copied now, so that the query made next cannot affect what is shown as the event's answer.
    const QString retWS = env.RetWS;
    RespostaMDFe r = consultarEGravar();
    r.RetWS = r.RetornoWS = retWS;
    // Replaces any message from the query with the event's own code and protocol.
    r.Mensagem = QStringLiteral("cStat: %1\nProtocolo: %2").arg(env.cStat()).arg(protocolo);
    limparDocumentos();
    return r;
}

// ---- printouts and mail ------------------------------------------------------------------------------

bool MdfeEmissao::PrecisaConfirmarImpressao() const {
    const QString c = CodigoStatus(statusRet());
    // Authorised and closed manifests print without a question; any other status asks first, and
    // that includes cancelled (101).
    return c != QLatin1String("100") && c != QLatin1String("132");
}

void MdfeEmissao::Imprimir(bool pdf) {
    // Prints from the saved XML and not from the header row, so edits made since it was saved do
    // not show.
    CarregarXMLMDFe();
    ImprimirDocumentos(m_mdfe.Manifestos(), pdf);
}

void MdfeEmissao::EnviarEmail(const QString& para) {
    CarregarXMLMDFe();
    // Goes by the status stored on the header, not by what the loaded file says.
    exigirAutorizado(QStringLiteral("MDFE deve estar autorizada!"));
    // Through OAuth2 the same XML and DAMDFE the SMTP send attaches.
    EnviarEmailDocumento(
        m_mdfe.Manifestos(), m_mdfe.DAMDFE(),
        [](TRUVeMDFeDAMDFeClass& d, TManifesto& m) { d.ImprimirDAMDFePDF(&m.MDFe()); }, FTokenEmail,
        kSecaoEmail, QStringLiteral("-mdfe.xml"), QStringLiteral("O PDF do DAMDFE"), para, Assunto, Mensagem);
}

void MdfeEmissao::ImprimirEvento(const QString& arquivoMDFe, const QString& arquivoEvento, bool pdf) {
    // Without this, a manifest left by an earlier operation would be compared with the event and
    // could refuse it. A given manifest is loaded before the event, because carregarEvento checks
    // one against the other.
    m_mdfe.Manifestos().Clear();
    if (!arquivoMDFe.isEmpty())
        carregarManifesto(m_mdfe.Manifestos(), arquivoMDFe);
    carregarEvento(m_mdfe, arquivoEvento);
    if (pdf)
        m_mdfe.ImprimirEventoPDF();
    else
        m_mdfe.ImprimirEvento();
}

void MdfeEmissao::EnviarEmailEvento(const QString& para, const QString& arquivoMDFe,
                                    const QString& arquivoEvento) {
    // Takes three steps: loading the files, attaching them to an OAuth2 message, and sending
    // through the component's SMTP. The last two both read the event that the first leaves in the
    // component.
    enviarEmailEvento(
        para,
        [&] {
            // Prepares the component in the same order as ImprimirEvento, so a mailed event passes
            // the same checks as a printed one.
            m_mdfe.Manifestos().Clear();
            if (!arquivoMDFe.isEmpty())
                carregarManifesto(m_mdfe.Manifestos(), arquivoMDFe);
            carregarEvento(m_mdfe, arquivoEvento);
        },
        [&](talvex::finance::EmailDocumentoOAuth& oauth) {
            // The event's XML and its PDF, as the component's SMTP send attaches them.
            oauth.AnexarXml(SomenteNumeros(m_mdfe.EventoMDFe().Evento[0]->InfEvento.Id) +
                                QStringLiteral("-procEventoMDFe.xml"),
                            [this](QIODevice* s) { m_mdfe.GravarStream(s); });
            // The PDF has to be produced before ArquivoPDF() is read, since that names the file to
            // attach.
            m_mdfe.ImprimirEventoPDF();
            oauth.Anexar(m_mdfe.DAMDFE()->ArquivoPDF(), QStringLiteral("O PDF do evento"));
        },
        // The component attaches the event's XML and its PDF.
        [&] { m_mdfe.EnviarEmailEvento(para.trimmed(), Assunto, Mensagem.split(QLatin1Char('\n'))); });
}

} // namespace talvex::transport
