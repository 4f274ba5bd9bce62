/*
 * Carries out the CT-e operations of the emission dialog by putting a document into the
 * component's list, calling the web service and writing the answer to the header row. Generating
 * and sending build the document from the entry row through montar, while cancelling, printing and
 * mailing load the saved XML through CarregarXMLCTe. Both ways share the component's one list and
 * clear it first, so a document reference obtained earlier must not be used after another
 * operation starts. Refusals come before the network call, and an authorisation is stored before
 * anything is printed.
 */
#include "transport/cte_emissao.h"

#include "finance/email_documento_oauth.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_webservice.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/cte/cte_ws_evento.h"
#include "fiscal/cte/cte_ws_recepcao.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/cte/ret_evento_cte.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/cte_dados.h"
#include "transport/dao_cte.h"
#include "transport/emissao_dfe.h"
#include "transport/transport_exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace talvex::transport {

namespace {

// Given to the base class and again to the OAuth2 send, so both work from the same section of the
// settings.
const QString kSecaoEmailCTe = QStringLiteral("EmailCTE");

} // namespace

// The data, the component and the settings are held by reference, so they must outlive this
// object. m_dados keeps the CteDados type that PreencherCTe and CodCTe need.
CteEmissao::CteEmissao(CteDados& dados, TRUVeCTe& componente, TCustomIniFile& ini, const QString& cnpj)
    : EmissaoDFe(dados, ini, cnpj, kSecaoEmailCTe), m_dados(dados), m_cte(componente) {}

// A reference returned by montar must be treated as gone after this, so callers copy what they
// need first.
void CteEmissao::limparDocumentos() {
    m_cte.Conhecimentos().Clear();
}

// The base method has to be named with its class, because this overload without parameters hides
// it. A header whose stored status is 100 or 101 is refused.
void CteEmissao::conferirEnviavel() const {
    EmissaoDFe::conferirEnviavel(CTeAutorizadoOuCancelado, QStringLiteral("autorizado ou cancelado"));
}

// Only composes the path. A DATA in March 2031 gives "203103/CTe" below the save folder; an empty
// DATA falls back to today's month.
QString CteEmissao::PastaArquivos() const {
    const QDateTime data = m_dados.Cabecalho().FieldByName(QStringLiteral("DATA")).AsDateTime();
    const QDate d = data.isValid() ? data.date() : QDate::currentDate();
    return QDir(m_cte.Configuracoes().Arquivos().PathSalvar())
        .filePath(d.toString(QStringLiteral("yyyyMM")) + QStringLiteral("/CTe"));
}

// ---- files -------------------------------------------------------------------------------------------

void CteEmissao::CarregarXMLCTe() {
    TConhecimentos& lista = m_cte.Conhecimentos();
    lista.Clear();
    const TDBQuery& h = m_dados.Cabecalho();
    const QString chave = SomenteNumeros(h.FieldByName(QStringLiteral("CHAVE_CTE")).AsString());
    // Emptied first, because an empty path is what the steps below take as "not found yet"; a path
    // left from an earlier CT-e would stop the search.
    FCaminhoXML.clear();
    if (!chave.isEmpty()) {
        // Where the component saves it: its CT-e folder by the month of the issue (or of the save), then
        // anywhere below that folder or the save folder.
        const QString nome = chave + QStringLiteral("-cte.xml");
        TArquivosConfCTe& a = m_cte.Configuracoes().Arquivos();
        const QString ie = SomenteNumeros(m_dados.Empresa().FieldByName(QStringLiteral("RG")).AsString());
        // The month of DATA is tried first, so its file wins when both months hold one.
        for (const QDateTime& d :
             {h.FieldByName(QStringLiteral("DATA")).AsDateTime(), QDateTime::currentDateTime()}) {
            const QString p = QDir(a.GetPathCTe(d, m_cnpj, ie)).filePath(nome);
            if (QFileInfo::exists(p)) {
                FCaminhoXML = p;
                break;
            }
        }
        for (const QString& raiz : {a.PathCTe, a.PathSalvar()}) {
            // A hit in an earlier step ends the search, and a folder that is not set or does not
            // exist is skipped.
            if (!FCaminhoXML.isEmpty() || raiz.isEmpty() || !QFileInfo(raiz).isDir())
                continue;
            // The key was reduced to digits, so the name filter holds no wildcard and matches just
            // this file name. The first match is taken.
            QDirIterator it(raiz, {nome}, QDir::Files, QDirIterator::Subdirectories);
            if (it.hasNext())
                FCaminhoXML = it.next();
        }
    }
    // A header without a key and a key without a file end in the same message. The list is already
    // empty here, so no earlier document can be printed or cancelled by mistake.
    if (FCaminhoXML.isEmpty())
        throw ERegistroInvalido(QStringLiteral("Arquivo XML não encontrado ou chave inexistente!"));
    lista.LoadFromFile(FCaminhoXML);
}

Conhecimento& CteEmissao::montar() {
    TConhecimentos& lista = m_cte.Conhecimentos();
    lista.Clear();
    Conhecimento* c = lista.Add();
    // The settings are read again for each document, so a change in them applies to the next one
    // built. The XML is generated only after the fill, since it is made from the model.
    PreencherCTe(c->CTe(), m_dados, AjustesCTe::Ler(m_ini, m_cnpj));
    c->GerarXML();
    return *c;
}

QString CteEmissao::GerarCTe() {
    conferirEnviavel();
    Conhecimento& c = montar();
    // The file is the signed document, as it would be sent.
    c.Assinar();
    // The file is written before the key is stored, so a failed write never gets as far as
    // recording the key. CarregarXMLCTe later finds the file by that CHAVE_CTE.
    c.GravarXML();
    const QString chave = c.NumID();
    TDBQuery& h = m_dados.Cabecalho();
    gravarCabecalho([&] { h.FieldByName(QStringLiteral("CHAVE_CTE")).SetAsString(chave); });
    // Copied before the list is cleared, because c belongs to that list.
    const QString arquivo = c.NomeArq();
    m_cte.Conhecimentos().Clear();
    return arquivo;
}

QString CteEmissao::Validar(const QString& arquivo) {
    TConhecimentos& lista = m_cte.Conhecimentos();
    lista.Clear();
    // Works on the chosen file alone and does not touch the header row. Only an exception keeps
    // the success text from being returned, and the file stays loaded in the list afterwards.
    lista.LoadFromFile(arquivo);
    lista.Validar();
    return QStringLiteral("Conhecimento de Transporte Eletrônico Valido");
}

// ---- authorisation -----------------------------------------------------------------------------------

RespostaCTe CteEmissao::CriarEnviar() {
    conferirEnviavel();
    Conhecimento& c = montar();
    // What fails here never left: signed and held to the schemas before the row is marked.
    c.Assinar();
    c.Validar();
    TDBQuery& h = m_dados.Cabecalho();
    // The key goes in along with three callbacks: one saves header fields, one sends, and the last
    // tells by a cStat other than 0 that an answer arrived.
    const bool enviado = EnviarComChave(
        h, "CTE", c.NumID(), [this](const std::function<void()>& f) { gravarCabecalho(f); },
        [&] { return m_cte.Enviar(qint64(m_dados.CodCTe()), false, true); },
        [&] { return m_cte.WebServices().Enviar().cStat() != 0; });
    // Printed only once the answer is stored: a printer failure must not lose it.
    ExigirSefaz(enviado, m_cte.WebServices().Enviar().Msg);
    const TCTeRecepcao& env = m_cte.WebServices().Enviar();
    RespostaCTe r;
    r.RetWS = r.RetornoWS = env.RetWS;
    r.Dados = LinhasEnvio(QStringLiteral("Envio CTe"), env);
    // What the document's own protocol says comes first, and the send's answer fills the gaps.
    // With 100 in the protocol and 104 in the send, 100 is stored; with 0 in the protocol, 104 is.
    const QString chaveProc = SomenteNumeros(c.CTe().procCTe->chCTe);
    const QString chave = chaveProc.isEmpty() ? c.NumID() : chaveProc;
    const int cStat = c.CTe().procCTe->cStat != 0 ? c.CTe().procCTe->cStat : env.cStat();
    const QString motivo = c.CTe().procCTe->xMotivo.isEmpty() ? env.xMotivo() : c.CTe().procCTe->xMotivo;
    gravarAutorizacao(chave, env.Protocolo(), cStat, motivo);
    r.Mensagem = imprimirAutorizado(
        [&] {
            // The authorised document where the other operations look for it.
            c.GravarXML();
            if (ImprimirAoAutorizar && m_cte.DACTE())
                c.Imprimir();
        },
        QStringLiteral("DACTe"));
    // Comes after the printing step, whose callback still uses c.
    limparDocumentos();
    return r;
}

RespostaCTe CteEmissao::StatusServico() {
    TCTeStatusServico& s = m_cte.WebServices().StatusServico();
    // Needs neither a loaded document nor a header row, so it can run at any time.
    ExigirSefaz(s.Executar(), s.Msg);
    RespostaCTe r;
    r.RetWS = r.RetornoWS = s.RetWS;
    r.Dados = LinhasStatus({s.tpAmb(), s.verAplic(), s.cStat(), s.cUF(), s.xMotivo(), s.dhRecbto(), s.TMed(),
                            s.dhRetorno(), s.xObs()});
    return r;
}

RespostaCTe CteEmissao::consultarEGravar() {
    // Asks about the document in the component's list, so the XML must be loaded before, as
    // Cancelar does.
    ExigirSefaz(m_cte.Consultar(), m_cte.WebServices().Consulta().Msg);
    const TCTeConsulta& c = m_cte.WebServices().Consulta();
    return gravarConsulta(c.RetWS, c.RetCTeDFe(), c.XMotivo(), c.cStat(), c.DhRecbto(), c.Protocolo(),
                          c.CTeChave());
}

// ---- events and voiding ------------------------------------------------------------------------------

RespostaCTe CteEmissao::Cancelar(const QString& justificativa) {
    // The status, the saved XML and the justification are all checked before a batch number is
    // taken, so a refusal uses none up.
    exigirAutorizado(QStringLiteral("CTe deve estar autorizado!"));
    CarregarXMLCTe();
    exigirJustificativa(justificativa);
    const int seq = proximoLote();
    RUVeEventoCTe::TEventoCTe& ev = m_cte.EventoCTe();
    // Leaves the batch with just the one cancellation added below; an event loaded for printing
    // would otherwise go along.
    ev.Evento.Clear();
    ev.idLote = seq;
    RUVeEventoCTe::TInfEvento& inf = ev.Evento.New()->InfEvento;
    inf.dhEvento = QDateTime::currentDateTime();
    inf.tpEvento = TRUVeTipoEvento::teCancelamento;
    inf.detEvento.xJust = justificativa.trimmed();
    enviarNoLote(seq, [&] { ExigirSefaz(m_cte.EnviarEvento(seq), m_cte.WebServices().EnvEvento().Msg); });
    const TCTeEnvEvento& env = m_cte.WebServices().EnvEvento();
    // A reference into the component's answer, so the values needed are copied out before the
    // query further down.
    const auto& ret = env.EventoRetorno().retEvento;
    const QString protocolo = ret.Count() > 0 ? ret[0]->RetInfEvento.nProt : QString();
    // The event's own result wins over the batch's: with 128 for the batch and 135 for the event,
    // 135 is kept. Without a returned event, or with 0 in it, the batch's code is used.
    const int cStat =
        ret.Count() > 0 && ret[0]->RetInfEvento.cStat != 0 ? ret[0]->RetInfEvento.cStat : env.cStat();
    const QString motivo = ret.Count() > 0 && !ret[0]->RetInfEvento.xMotivo.isEmpty()
                               ? ret[0]->RetInfEvento.xMotivo
                               : env.xMotivo();
    TDBQuery& h = m_dados.Cabecalho();
    gravarCabecalho([&] {
        // Only the first 50 characters of the reason are stored, so a longer one is cut.
        h.FieldByName(QStringLiteral("STATUS_CTE_ENV")).SetAsString(motivo.left(50));
        h.FieldByName(QStringLiteral("STATUS_CTE_RET")).SetAsString(QString::number(cStat));
        h.FieldByName(QStringLiteral("IDLOTE_EVENTO")).SetAsInteger(seq);
    });
    const QString retWS = env.RetWS, retornoWS = env.RetornoWS;
    // A registered event (the component raised otherwise): the CT-e's own status comes from the query.
    RespostaCTe r = consultarEGravar();
    // The query's response carries its own web service texts; the caller asked for a cancellation,
    // so those of the event are put back, and the message likewise shows the event's code and
    // protocol.
    r.RetWS = retWS;
    r.RetornoWS = retornoWS;
    r.Mensagem = QStringLiteral("cStat: %1\nProtocolo: %2").arg(cStat).arg(protocolo);
    limparDocumentos();
    return r;
}

std::optional<RespostaCTe>
CteEmissao::Inutilizar(const std::function<bool(const QString&, QString&)>& perguntar) {
    // The order is that of the arguments passed to Inutiliza below, so a prompt moved here must
    // move there too.
    static const char* const rotulos[] = {"Ano", "Modelo", "Serie", "Número Inicial", "Número Final"};
    int numeros[5] = {};
    for (int i = 0; i < 5; ++i) {
        const QString rotulo = QString::fromUtf8(rotulos[i]);
        QString valor;
        if (!perguntar(rotulo, valor))
            return std::nullopt;
        bool ok = false;
        // " 57 " is read as 57, while an empty text or "12a" raises at once, before the next
        // prompt.
        numeros[i] = valor.trimmed().toInt(&ok);
        if (!ok)
            throw ERegistroInvalido(QStringLiteral("O valor informado em \"%1\" não é um número: \"%2\".")
                                        .arg(rotulo, valor.trimmed()));
    }
    QString justificativa;
    if (!perguntar(QStringLiteral("Justificativa"), justificativa))
        return std::nullopt;
    TWebServicesCTe& ws = m_cte.WebServices();
    ExigirSefaz(ws.Inutiliza(m_cnpj, justificativa.trimmed(), numeros[0], numeros[1], numeros[2], numeros[3],
                             numeros[4]),
                ws.Inutilizacao().Msg);
    RespostaCTe r;
    r.RetWS = r.RetornoWS = ws.Inutilizacao().RetWS;
    return r;
}

// ---- printouts and mail ------------------------------------------------------------------------------

void CteEmissao::Imprimir(bool pdf) {
    // Prints from the saved file, so later changes to the entry row do not show.
    CarregarXMLCTe();
    ImprimirDocumentos(m_cte.Conhecimentos(), pdf);
}

void CteEmissao::EnviarEmail(const QString& para) {
    // The XML is loaded before the status is checked, so a missing file is reported first.
    CarregarXMLCTe();
    exigirAutorizado(QStringLiteral("CTe deve estar autorizada!"));
    // Through OAuth2 the same XML and DACTE the SMTP send attaches.
    EnviarEmailDocumento(
        m_cte.Conhecimentos(), m_cte.DACTE(),
        [](TRUVeCTeDACTEClass& d, Conhecimento& cte) { d.ImprimirDACTePDF(&cte.CTe()); }, FTokenEmail,
        kSecaoEmailCTe, QStringLiteral("-cte.xml"), QStringLiteral("O PDF do DACTE"), para, Assunto,
        Mensagem);
}

void CteEmissao::carregarEvento(const QString& arquivoCTe, const QString& arquivoEvento) {
    // Both lists are emptied so that nothing from an earlier choice is printed or mailed. Without
    // a CT-e file the event is loaded alone.
    m_cte.Conhecimentos().Clear();
    if (!arquivoCTe.isEmpty())
        m_cte.Conhecimentos().LoadFromFile(arquivoCTe);
    m_cte.EventoCTe().Evento.Clear();
    m_cte.EventoCTe().LerXML(arquivoEvento);
}

void CteEmissao::ImprimirEvento(const QString& arquivoCTe, const QString& arquivoEvento, bool pdf) {
    carregarEvento(arquivoCTe, arquivoEvento);
    if (pdf)
        m_cte.ImprimirEventoPDF();
    else
        m_cte.ImprimirEvento();
}

void CteEmissao::EnviarEmailEvento(const QString& para, const QString& arquivoCTe,
                                   const QString& arquivoEvento) {
    // Hands over the loading step and two ways to send, the first through OAuth2 and the second
    // through the component.
    enviarEmailEvento(
        para, [&] { carregarEvento(arquivoCTe, arquivoEvento); },
        [&](talvex::finance::EmailDocumentoOAuth& oauth) {
            // The event's XML, the chosen event file and the event's PDF, as the component's SMTP send
            // attaches them.
            const QString id =
                m_cte.EventoCTe().Evento.Count() > 0 ? m_cte.EventoCTe().Evento[0]->InfEvento.Id : QString();
            // The attachment is named after the digits of the event's Id; with no event loaded
            // only the suffix remains.
            oauth.AnexarXml(SomenteNumeros(id) + QStringLiteral("-procEventoCTe.xml"),
                            [this](QIODevice* s) { m_cte.GravarStream(s); });
            oauth.AnexarArquivos({arquivoEvento});
            // Must run before the next line, which attaches the PDF file this call produces.
            m_cte.ImprimirEventoPDF();
            oauth.Anexar(m_cte.DACTE()->ArquivoPDF(), QStringLiteral("O PDF do evento"));
        },
        [&] {
            m_cte.EnviarEmailEvento(para.trimmed(), Assunto, Mensagem.split(QLatin1Char('\n')), {},
                                    {arquivoEvento});
        });
}

void CteEmissao::ImprimirInutilizacao(const QString& arquivo, bool pdf) {
    // Uses the component's separate voiding object, so the loaded CT-e list is left as it was.
    m_cte.InutCTe().LerXML(arquivo);
    if (pdf)
        m_cte.ImprimirInutilizacaoPDF();
    else
        m_cte.ImprimirInutilizacao();
}

void CteEmissao::GravarConfiguracaoEmail() {
    EmissaoDFe::GravarConfiguracaoEmail();
    // The recipient's addresses, in their order.
    const QVariant email = m_dados.Clientes().Lookup(
        QStringLiteral("CODCLI"), m_dados.Cabecalho().FieldByName(QStringLiteral("CODCLI_DEST")).Value(),
        QStringLiteral("EMAIL"));
    // Cleared even when the recipient has no address, so those of an earlier CT-e do not linger. A
    // text such as "a; ;b" gives a and b, the blank part being dropped after trimming.
    Enderecos.clear();
    for (const QString& e : email.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty())
            Enderecos << e.trimmed();
}

} // namespace talvex::transport
