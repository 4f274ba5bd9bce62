/*
 * Runs the operator's actions on an NF-e or NFC-e that was already issued, from cancelling and
 * correcting it to printing, mailing and checking its XML. Actions on a document code read its
 * fiscal columns from the database, let the road load the record, test the status and then load
 * the saved XML into the road's component. That component's document list and event batch are
 * shared state, so operations that load a document empty the list on leaving, while the event
 * batch stays. Web-service calls pass through chamada, which raises the busy flag. Their answers
 * are read back from the component, and an event's answer is stored through the road before the
 * document is queried again.
 */
#include "fiscaltables/operacoes_nfe.h"

#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_webservice.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_evento.h"
#include "fiscal/nfe/nfe_ws_inutilizacao.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/xml/xml_util.h"

#include <QDir>

using namespace talvex::fiscal;
using RUVeEventoNFe::TInfEventoCollectionItem;
using RUVeNFeConversao::TDFeModeloDF;

namespace {

// The authority's instant as the company's clock reads it, the text itself reaching the column (as the road
// stores its answers): the zones of this machine and of the server's session change nothing.
QVariant relogioDaEmpresa(TRUVeNFe& nfe, const QDateTime& instante) {
    const TWebServicesConf& ws = nfe.Configuracoes().WebServices();
    const QString t = talvex::nfe::relogioDoEmitente(instante, ws.UF(), ws.TimeZoneConf);
    // An empty text becomes a null QVariant, so the road receives a null value for the date column
    // and not an empty string.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

const char* const kOpSelecione = "Selecione uma Saída!";
const char* const kOpAutorizada = "NFe deve estar autorizada!";
const char* const kOpAutorizadaOuCancelada = "NFe deve estar autorizada ou cancelada!";
const char* const kOpJustificativaCurta = "Digite 15 ou mais caracteres na Justificativa!";
const char* const kOpFiltroXML = "Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*";
const char* const kOpFiltroNFe =
    "Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*";

// The literals hold accented letters as UTF-8, so they are decoded as such; read as Latin-1, the
// "í" of "Saída" would show as two wrong characters.
QString textoOperacao(const char* s) {
    return QString::fromUtf8(s);
}

// Used for printing and mailing events, which still make sense after a cancellation (101). The 101
// comparison does not trim and relies on LerDocumento having done so.
bool statusAutorizadaOuCancelada(const QString& status) {
    return OperacoesNFe::Autorizada(status) || status == QLatin1String("101");
}

// The document's context and XML are loaded into the component for one operation; whatever happens, the
// document list is empty afterwards.
class DocumentosLimposOperacao {
public:
    explicit DocumentosLimposOperacao(TRUVeNFe& nfe) : m_nfe(nfe) {}
    // Only the document list is emptied. The event batch is left alone, because EnviarEmailEvento
    // may mail the batch last sent.
    ~DocumentosLimposOperacao() { m_nfe.NotasFiscais().Clear(); }

private:
    TRUVeNFe& m_nfe;
};

} // namespace

// The road is kept by reference and must outlive this object; the options are copied.
OperacoesNFe::OperacoesNFe(EstradaOperacoesNFe& estrada, OpcoesOperacoesNFe opcoes)
    : m_estrada(estrada), m_opcoes(opcoes) {}

// 128 is the batch code armazenarCancelamento writes into the status column. If the query that
// follows fails, the document keeps 128 and can still be printed, mailed or sent an event.
bool OperacoesNFe::Autorizada(const QString& status) {
    const QString s = status.trimmed();
    return s == QLatin1String("100") || s == QLatin1String("150") || s == QLatin1String("128");
}

bool OperacoesNFe::ehNFe() const {
    return m_estrada.ModeloDF() == TDFeModeloDF::moNFe;
}

// This and the next four helpers choose between the NF-e and the NFC-e columns of one table. A
// model other than moNFe takes the second set. LerDocumento gives the ones it reads fixed aliases,
// so its callers need not know the model.
QString OperacoesNFe::colunaStatus() const {
    return ehNFe() ? QStringLiteral("STATUS_COD_ENV") : QStringLiteral("C_STAT_CFE");
}
QString OperacoesNFe::colunaChave() const {
    return ehNFe() ? QStringLiteral("CHAVE") : QStringLiteral("CHAVE_CFE");
}
QString OperacoesNFe::colunaMotivo() const {
    return ehNFe() ? QStringLiteral("STATUS_NF") : QStringLiteral("X_MOTIVO_CFE");
}
QString OperacoesNFe::colunaData() const {
    return ehNFe() ? QStringLiteral("DATA_NF_RECTO") : QStringLiteral("DATA_CFE");
}
QString OperacoesNFe::colunaNumero() const {
    return ehNFe() ? QStringLiteral("NF") : QStringLiteral("N_CFE");
}
QString OperacoesNFe::palavraModelo() const {
    return ehNFe() ? QStringLiteral("NFe") : QStringLiteral("NFCe");
}

// A document dated 15 March 2024 gives PathSalvar/202403/NFe, or .../NFCe for the other model.
// Without a valid date there is no month to name, and the base folder itself is returned.
QString OperacoesNFe::pastaMes(const DocumentoFiscal& d) const {
    const QString salvar = m_estrada.Componente().Configuracoes().Arquivos().PathSalvar();
    if (!d.dataNF.isValid())
        return salvar;
    return QDir(salvar).filePath(d.dataNF.toString(QStringLiteral("yyyyMM")) + u'/' + palavraModelo());
}

DocumentoFiscal OperacoesNFe::LerDocumento(int codigo) {
    const TabelaDocumentoNFe t = m_estrada.Tabela();
    TDBQuery q(&m_estrada.Conexao());
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // road and the helpers above; the code is bound. The casts to text let key, status and number
    // be read alike for both models, whose columns differ in type: the status is written as text
    // for an NF-e and as a number otherwise.
    q.SQL.SetText(
        QStringLiteral(R"(select CAST("%1" AS text) as "CHAVE_M", CAST("%2" AS text) as "STATUS_M", )"
                       R"("DATANF", CAST("%3" AS text) as "NUMERO_M", "IDLOTE_CCE", "NSEQEVENTO_CCE" )"
                       R"(from "%4" where "%5" = :cod)")
            .arg(colunaChave(), colunaStatus(), colunaNumero(), t.tabela, t.colunaCodigo));
    q.ParamByName(QStringLiteral("cod")).SetAsInteger(codigo);
    q.Open();
    if (q.Eof())
        throw ERUVeException(QStringLiteral("Documento %1 não encontrado.").arg(codigo));
    DocumentoFiscal d;
    d.codigo = codigo;
    // Reduced to digits because the key is later compared with an event's key and cut by position.
    d.chave = talvex::dfe::onlyDigits(q.FieldByName(QStringLiteral("CHAVE_M")).AsString()).trimmed();
    d.status = q.FieldByName(QStringLiteral("STATUS_M")).AsString().trimmed();
    d.dataNF = q.FieldByName(QStringLiteral("DATANF")).AsDate();
    d.nf = q.FieldByName(QStringLiteral("NUMERO_M")).AsString().trimmed();
    // A negative counter is taken as 0, so the next batch and sequence numbers start at 1 or
    // above.
    d.idLoteCCe = qMax(0, q.FieldByName(QStringLiteral("IDLOTE_CCE")).AsInteger());
    d.nSeqEventoCCe = qMax(0, q.FieldByName(QStringLiteral("NSEQEVENTO_CCE")).AsInteger());
    q.Close();
    return d;
}

// Without a valid date the year and month go to the road as empty strings.
bool OperacoesNFe::carregar(const DocumentoFiscal& d, bool comEvento) {
    return m_estrada.CarregarXMLDocumento(d.chave, d.dataNF.toString(QStringLiteral("yyyy")),
                                          d.dataNF.toString(QStringLiteral("MM")), comEvento);
}

void OperacoesNFe::limparDocumentos() {
    m_estrada.Componente().NotasFiscais().Clear();
}

// The flag is lowered by a destructor, so it falls and the screen is told even when f raises.
// AoMudarOcupado must therefore not throw, as an exception leaving a destructor ends the program.
// The flag is not a counter: a chamada inside another would lower it when the inner one ends, so
// calls are made one after the other.
void OperacoesNFe::chamada(const std::function<void()>& f) {
    struct Ocupado {
        OperacoesNFe& o;
        explicit Ocupado(OperacoesNFe& op) : o(op) {
            o.m_ocupado = true;
            if (o.AoMudarOcupado)
                o.AoMudarOcupado(true);
        }
        ~Ocupado() {
            o.m_ocupado = false;
            if (o.AoMudarOcupado)
                o.AoMudarOcupado(false);
        }
    } ocupado(*this);
    f();
}

void OperacoesNFe::mostrarResposta(const QString& retWS, const QString& retornoWS) {
    m_estrada.MostrarResposta(retWS, retornoWS);
}

bool OperacoesNFe::pedirJustificativa(const QString& titulo, QString& justificativa) {
    justificativa.clear();
    if (!InputQuery(titulo, QStringLiteral("Justificativa"), justificativa))
        return false;
    // The length is taken without outer spaces: 14 letters and three spaces are refused. The text
    // itself is handed back untrimmed, and the callers trim it before sending.
    if (justificativa.trimmed().size() < 15) {
        ShowMessage(textoOperacao(kOpJustificativaCurta));
        return false;
    }
    return true;
}

bool OperacoesNFe::numero(const QString& texto, const QString& rotulo, int& valor) {
    bool ok = false;
    // toInt refuses the whole text when it is empty or holds something like "12a". "0" is accepted
    // under the label "Serie" but refused under "Número Inicial". The label is compared by its
    // exact text, so it must match the one InutilizarNumeracao uses.
    valor = texto.trimmed().toInt(&ok);
    // Only the series may be 0.
    if (ok && (valor > 0 || (valor == 0 && rotulo == QLatin1String("Serie"))))
        return true;
    // Refused naming the box, before anything is sent.
    ShowMessage(QStringLiteral("\"%1\" não é um número válido em \"%2\". Digite somente números.")
                    .arg(texto.trimmed(), rotulo));
    return false;
}

QString OperacoesNFe::destinatario(const QStringList& destinatarios, int selecionado) const {
    if (destinatarios.isEmpty())
        return {};
    // An index past the end also falls back to the first entry: with three addresses, -1 and 3
    // both propose the first.
    return destinatarios.value(selecionado >= 0 && selecionado < destinatarios.size() ? selecionado : 0)
        .trimmed();
}

bool OperacoesNFe::documentoAtual(int codigo, DocumentoFiscal& d) {
    if (codigo <= 0) {
        ShowMessage(textoOperacao(kOpSelecione));
        return false;
    }
    // Read before the road loads its record, so a code without a row raises with nothing loaded
    // yet.
    d = LerDocumento(codigo);
    m_estrada.CarregarDados(codigo);
    return true;
}

// Returns false silently while a web-service call is running. The missing document and the wrong
// status are reported here or in documentoAtual, so callers simply return.
bool OperacoesNFe::prepararEvento(int codigo, DocumentoFiscal& d) {
    if (m_ocupado || !documentoAtual(codigo, d))
        return false;
    if (!Autorizada(d.status)) {
        ShowMessage(textoOperacao(kOpAutorizada));
        return false;
    }
    return carregar(d, false);
}

void OperacoesNFe::Cancelamento(int codigo) {
    TRUVeNFe& nfe = m_estrada.Componente();
    // Declared before prepararEvento loads the XML, so each return and each exception below leaves
    // the list empty.
    DocumentosLimposOperacao limpos(nfe);
    DocumentoFiscal d;
    if (!prepararEvento(codigo, d))
        return;
    QString justificativa;
    if (!pedirJustificativa(QStringLiteral("WebServices Eventos: Cancelamento"), justificativa))
        return;

    // With IDLOTE_CCE at 3 this batch goes out as 4, and armazenarCancelamento stores the same 4
    // for an NF-e. Both sides compute it from d, so d must not be read again in between.
    const qint64 lote = qint64(d.idLoteCCe) + 1;
    RUVeEventoNFe::TEventoNFe& eventos = nfe.EventoNFe();
    // The batch can still hold the events of an earlier operation, which would otherwise be sent
    // along with this one.
    eventos.Evento.Clear();
    eventos.idLote = lote;
    TInfEventoCollectionItem* ev = eventos.Evento.New();
    ev->InfEvento.tpEvento = TRUVeTipoEvento::teCancelamento;
    ev->InfEvento.dhEvento = QDateTime::currentDateTime();
    ev->InfEvento.detEvento.xJust = justificativa.trimmed();
    const TNFeEnvEvento& envio = nfe.WebServices().EnvEvento();
    // A batch the authority refused raises; its answer is still stored (the reason, the batch counted)
    // before the error goes on to the error box.
    try {
        chamada([&] { nfe.EnviarEvento(lote); });
    } catch (const ERUVeException&) {
        // Without a positive status there is no answer from the authority to store, so the error
        // goes on and the columns stay as they were.
        if (envio.cStat() <= 0)
            throw;
        mostrarResposta(envio.RetWS, envio.RetornoWS);
        armazenarCancelamento(codigo, d);
        limparDocumentos();
        m_estrada.PreencherGradeDocumentos();
        throw;
    }
    mostrarResposta(envio.RetWS, envio.RetornoWS);
    const int cStat = armazenarCancelamento(codigo, d);
    if (m_opcoes.mensagensDoLote) {
        const auto& ret = envio.EventoRetorno().retEvento;
        ShowMessage(QString::number(cStat));
        // An answer without events shows an empty box; element 0 is read only when there is one.
        ShowMessage(ret.Count() > 0 ? ret[0]->RetInfEvento.nProt : QString());
    }
    // Done here and not left to the guard, which acts only when the method ends: the query below
    // then runs without this document's XML in the list.
    limparDocumentos();
    // Only this document: the authority allows few queries an hour per number.
    if (cStat == 128)
        chamada([&] { m_estrada.Consultar({codigo}); });
    else if (!m_opcoes.mensagensDoLote)
        ShowMessage(QStringLiteral("%1 - %2").arg(cStat).arg(envio.xMotivo()));
    // Comes after the store and the query, so the grid is filled with the status they left.
    m_estrada.PreencherGradeDocumentos();
}

int OperacoesNFe::armazenarCancelamento(int codigo, const DocumentoFiscal& d) {
    TRUVeNFe& nfe = m_estrada.Componente();
    // The answer is stored whatever it says; the status column takes the batch code only when the batch
    // was processed, so that a refused cancellation leaves the document authorised (and guarded).
    const TNFeEnvEvento& envio = nfe.WebServices().EnvEvento();
    const int cStat = envio.cStat();
    // Stays invalid when the answer brings no event.
    QDateTime dhRegEvento;
    if (envio.EventoRetorno().retEvento.Count() > 0)
        dhRegEvento = envio.EventoRetorno().retEvento[0]->RetInfEvento.dhRegEvento;

    QVariantMap colunas{{colunaData(), relogioDaEmpresa(nfe, dhRegEvento)}};
    // The status goes in as text for an NF-e and as a number for the other model, matching each
    // column.
    if (cStat == 128)
        colunas.insert(colunaStatus(), ehNFe() ? QVariant(QString::number(cStat)) : QVariant(cStat));
    if (ehNFe()) {
        colunas.insert(QStringLiteral("STATUS_NF_REC"), envio.xMotivo().left(255));
        colunas.insert(QStringLiteral("IDLOTE_CCE"), d.idLoteCCe + 1);
    }
    // The option concerns only an NF-e's STATUS_NF. For the other model the reason is written in
    // any case, since STATUS_NF_REC is not filled for it.
    if (!ehNFe() || m_opcoes.motivoDoCancelamentoNaColunaMotivo)
        colunas.insert(colunaMotivo(), envio.xMotivo().left(255));
    // A failure here raises, so Cancelamento stops before it queries the authority.
    m_estrada.GravarColunas(codigo, colunas);
    return cStat;
}

void OperacoesNFe::CartaCorrecao(int codigo) {
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    DocumentoFiscal d;
    if (!prepararEvento(codigo, d))
        return;
    // The sequence counts correction letters only; the batch number counts every event batch of the
    // document.
    const int sequencia = d.nSeqEventoCCe + 1;
    // Two registered letters and one refused cancellation leave IDLOTE_CCE at 3 and NSEQEVENTO_CCE
    // at 2, so the next letter goes as sequence 3 in batch 4.
    const qint64 lote = qint64(d.idLoteCCe) + 1;
    QString correcao;
    if (!InputQuery(QStringLiteral("WebServices Carta de Correção"),
                    QStringLiteral("Correção a ser considerada"), correcao))
        return;

    RUVeEventoNFe::TEventoNFe& eventos = nfe.EventoNFe();
    eventos.Evento.Clear();
    eventos.idLote = lote;
    TInfEventoCollectionItem* ev = eventos.Evento.New();
    ev->InfEvento.chNFe = d.chave;
    // The access key starts with two digits of state and four of year and month; the issuer's
    // 14-digit CNPJ follows, at index 6 to 19.
    ev->InfEvento.CNPJ = d.chave.mid(6, 14);
    ev->InfEvento.dhEvento = QDateTime::currentDateTime();
    ev->InfEvento.tpEvento = TRUVeTipoEvento::teCCe;
    ev->InfEvento.nSeqEvento = sequencia;
    ev->InfEvento.detEvento.xCorrecao = correcao;
    ev->InfEvento.detEvento.SetxCondUso(QString());
    // Unlike in Cancelamento, an error raised here is not caught, so neither counter is stored.
    chamada([&] { nfe.EnviarEvento(lote); });

    const TNFeEnvEvento& envio = nfe.WebServices().EnvEvento();
    mostrarResposta(envio.RetWS, envio.RetornoWS);
    const auto& ret = envio.EventoRetorno().retEvento;
    // 0 stands for an answer without an event, which the test below then refuses.
    const int cStatEvento = ret.Count() > 0 ? ret[0]->RetInfEvento.cStat : 0;
    // A letter the authority did not register (its event refused inside a processed batch) leaves the
    // stored sequence as it was, so the next letter takes the same number.
    if (envio.cStat() != 128 || (cStatEvento != 135 && cStatEvento != 136)) {
        const QString motivo = ret.Count() > 0 ? ret[0]->RetInfEvento.xMotivo : envio.xMotivo();
        // The event's own code is shown when there is one, as it says more than the batch's: a
        // batch 128 whose event came back as 573 shows 573 and that event's reason.
        ShowMessage(QStringLiteral("%1 - %2").arg(ret.Count() > 0 ? cStatEvento : envio.cStat()).arg(motivo));
        return;
    }
    // Only an event status of 135 or 136 gets this far, so ret has an element and ret[0] can be
    // read. CSTAT_CCE receives the batch code, which is 128 at this point, and not the event's.
    m_estrada.GravarColunas(
        codigo,
        {{QStringLiteral("IDLOTE_CCE"), qlonglong(lote)},
         {QStringLiteral("NSEQEVENTO_CCE"), sequencia},
         {QStringLiteral("XCORRECAO_CCE"), eventos.Evento[0]->InfEvento.detEvento.xCorrecao},
         {QStringLiteral("XMOTIVO_CCE"), envio.xMotivo().left(255)},
         {QStringLiteral("CSTAT_CCE"), envio.cStat()},
         {QStringLiteral("DHREGEVENTO_CCE"), relogioDaEmpresa(nfe, ret[0]->RetInfEvento.dhRegEvento)}});
    limparDocumentos();
    chamada([&] { m_estrada.Consultar({codigo}); });
    m_estrada.PreencherGradeDocumentos();
}

void OperacoesNFe::InutilizarNumeracao() {
    if (m_ocupado)
        return;
    const QString titulo = QStringLiteral("WebServices Inutilização ");
    // Every prompt starts empty; the numbers are read only after the last one was answered.
    QStringList rotulos{QStringLiteral("Número Inicial"), QStringLiteral("Número Final")};
    // The three extra labels go in front, and the values are later taken off in this same order;
    // changing one order requires changing the other.
    if (m_opcoes.inutilizacaoCompleta)
        rotulos =
            QStringList{QStringLiteral("Ano"), QStringLiteral("Modelo"), QStringLiteral("Serie")} + rotulos;
    QStringList textos;
    for (const QString& r : rotulos) {
        QString t;
        if (!InputQuery(titulo, r, t))
            return;
        textos << t;
    }
    QString justificativa;
    if (!pedirJustificativa(titulo, justificativa))
        return;
    // Parsed only now, so a bad number ends the operation after the prompts but before anything is
    // sent.
    QList<int> valores;
    for (int i = 0; i < rotulos.size(); ++i) {
        int v = 0;
        if (!numero(textos[i], rotulos[i], v))
            return;
        valores << v;
    }
    int ano = QDate::currentDate().year(), modelo = ehNFe() ? 55 : 65, serie = 1;
    if (m_opcoes.inutilizacaoCompleta) {
        // Taking the first three off leaves the range at positions 0 and 1 in both modes: the
        // answers 2024, 55, 1, 10 and 12 leave 10 and 12.
        ano = valores.takeFirst();
        modelo = valores.takeFirst();
        serie = valores.takeFirst();
    }
    const int nIni = valores[0], nFim = valores[1];
    TRUVeNFe& nfe = m_estrada.Componente();
    chamada([&] {
        nfe.WebServices().Inutiliza(m_estrada.CPFCNPJEmpresaDigitos(), justificativa.trimmed(), ano, modelo,
                                    serie, nIni, nFim);
    });
    const TNFeInutilizacao& inut = nfe.WebServices().Inutilizacao();
    // Calls the road directly because its result matters here: a screen with no place for the
    // answer gets it in two message boxes. Nothing is written to a document's columns, as the
    // voided range is not tied to a document code.
    if (!m_estrada.MostrarResposta(inut.RetWS, inut.RetornoWS)) {
        ShowMessage(inut.RetWS);
        ShowMessage(inut.RetornoWS);
    }
}

void OperacoesNFe::ImprimirDANFE(const QList<int>& codigos) {
    TRUVeNFe& nfe = m_estrada.Componente();
    for (int cod : codigos) {
        const DocumentoFiscal d = LerDocumento(cod);
        m_estrada.CarregarDados(cod);
        // Declared inside the loop, so the list is emptied after each document and Imprimir does
        // not print the earlier ones again.
        DocumentosLimposOperacao limpos(nfe);
        // Declining stops the whole run, including the documents still to come, whereas one whose
        // XML cannot be loaded is merely skipped.
        if (!Autorizada(d.status) &&
            MessageDlg(QStringLiteral("NFe deve estar autorizada! Imprimir SEM AUTORIZAÇÃO DE USO?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        if (carregar(d, false))
            nfe.NotasFiscais().Imprimir();
    }
}

void OperacoesNFe::GerarPDF(const QList<int>& codigos) {
    TRUVeNFe& nfe = m_estrada.Componente();
    TRUVeDFeDANFeReport* danfe = nfe.DANFE();
    if (!danfe)
        throw ERUVeException(QStringLiteral("Nenhum DANFE configurado para gerar o PDF."));
    const QString pathSalvar = nfe.Configuracoes().Arquivos().PathSalvar();
    for (int cod : codigos) {
        const DocumentoFiscal d = LerDocumento(cod);
        m_estrada.CarregarDados(cod);
        DocumentosLimposOperacao limpos(nfe);
        // There is no question here as there is in ImprimirDANFE: the first unauthorised document
        // ends the run, and the PDFs already made remain.
        if (!Autorizada(d.status)) {
            ShowMessage(textoOperacao(kOpAutorizada));
            return;
        }
        if (!carregar(d, false))
            continue;
        const QString anterior = danfe->PathPDF();
        danfe->SetPathPDF(pastaMes(d));
        // Sets the folder again even when ImprimirPDF raises, since later printouts use the same
        // DANFE object. With mostrarCaminhoPDF on, it is left at PathSalvar; otherwise it returns
        // to the value it had before.
        struct Volta {
            TRUVeDFeDANFeReport* d;
            QString p;
            ~Volta() { d->SetPathPDF(p); }
        } volta{danfe, m_opcoes.mostrarCaminhoPDF ? pathSalvar : anterior};
        nfe.NotasFiscais().ImprimirPDF();
        // Shown while volta is still alive, so PathPDF still names the month folder.
        if (m_opcoes.mostrarCaminhoPDF)
            ApplicationMessageBox(QStringLiteral("Caminho do PDF: ") + danfe->PathPDF(),
                                  QStringLiteral("Gerar PDF"), MB_ICONINFORMATION);
    }
}

void OperacoesNFe::ImprimirEvento(int codigo) {
    DocumentoFiscal d;
    if (!documentoAtual(codigo, d))
        return;
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    // Asked before the status is tested, so an event file chosen by hand is printed whatever the
    // document's status. Giving up the file choice ends the operation without trying the month
    // folder.
    if (m_opcoes.perguntarEventoManual &&
        ApplicationMessageBox(QStringLiteral("Deseja selecionar o XML manualmente?"),
                              QStringLiteral("Imprimir Evento"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        QString arquivo;
        if (!PromptForOpenFile(arquivo, textoOperacao(kOpFiltroXML),
                               nfe.Configuracoes().Arquivos().PathSalvar(), QStringLiteral("XML"),
                               QStringLiteral("Selecione o evento")))
            return;
        // Removes the events of an earlier operation, so that they are not printed with the chosen
        // file.
        nfe.EventoNFe().Evento.Clear();
        nfe.EventoNFe().LerXML(arquivo);
        nfe.ImprimirEvento();
        return;
    }
    if (!statusAutorizadaOuCancelada(d.status)) {
        ShowMessage(textoOperacao(kOpAutorizadaOuCancelada));
        return;
    }
    if (carregar(d, true)) {
        if (nfe.EventoNFe().Evento.Count() == 0)
            return; // no event file was found nor chosen
        nfe.ImprimirEvento();
    }
}

void OperacoesNFe::EnviarEmailNFe(int codigo, const QStringList& destinatarios, int selecionado,
                                  const QString& assunto, const QStringList& mensagem) {
    DocumentoFiscal d;
    if (m_ocupado || !documentoAtual(codigo, d))
        return;
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    if (!Autorizada(d.status)) {
        ShowMessage(textoOperacao(kOpAutorizada));
        return;
    }
    // Only a proposal: the operator can change the address in the prompt, and cancelling it sends
    // nothing.
    QString para = destinatario(destinatarios, selecionado);
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    if (!carregar(d, false) || nfe.NotasFiscais().Count() == 0)
        return;
    // The component attaches the document's XML and its DANFE PDF, which stays on disk.
    chamada([&] {
        // Element 0 exists because an empty list returned above. The reference is good until
        // limpos empties the list at the end of the method.
        NotaFiscal& nota = *nfe.NotasFiscais()[0];
        if (!EnvioEmail) {
            nota.EnviarEmail(para.trimmed(), assunto, mensagem, true, {}, {}, {}, true, {});
            return;
        }
        TRUVeDFeDANFeReport* danfe = nfe.DANFE();
        // The two functions passed here refer to nota and danfe, so EnvioEmail must call them
        // before it returns and must not keep them for a later send.
        EnvioEmail({para.trimmed(),
                    assunto,
                    mensagem,
                    nota.NumID() + QStringLiteral("-nfe.xml"),
                    [&nota](QIODevice* s) { nota.GravarStream(s); },
                    danfe ? std::function<QString()>([&nota, danfe] {
                        // The PDF is made only when the sender asks for it, and ArquivoPDF is read
                        // afterwards to get the file just written.
                        danfe->ImprimirDANFEPDF(&nota.NFe());
                        return danfe->ArquivoPDF();
                    })
                          : std::function<QString()>(),
                    {}});
    });
}

void OperacoesNFe::EnviarEmailEvento(int codigo, const QStringList& destinatarios, int selecionado,
                                     const QString& assunto, const QStringList& mensagem) {
    DocumentoFiscal d;
    if (m_ocupado || !documentoAtual(codigo, d))
        return;
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    // The batch last sent goes as it is only when it is this document's; any other is not mailed for it,
    // and the event is read from the document's files instead.
    const RUVeEventoNFe::TEventoNFe& enviado = nfe.EventoNFe();
    // If the last batch sent was for another key, or the list of events is empty, doLote is false
    // and the event comes from the files. With emailComEvento on it comes from them in any case.
    const bool doLote = !m_opcoes.emailComEvento && enviado.Evento.Count() > 0 &&
                        talvex::dfe::onlyDigits(enviado.Evento[0]->InfEvento.chNFe) == d.chave;
    // Loaded without the event flag, because the batch already in the component is the one to
    // mail.
    if (doLote && !carregar(d, false))
        return;
    if (!statusAutorizadaOuCancelada(d.status)) {
        ShowMessage(textoOperacao(kOpAutorizadaOuCancelada));
        return;
    }
    QString para = destinatario(destinatarios, selecionado);
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    // The event file is looked for only after the address is confirmed, so cancelling the prompt
    // avoids a file choice. Without an event nothing is mailed.
    if (!doLote && (!carregar(d, true) || nfe.EventoNFe().Evento.Count() == 0))
        return;
    // Names the file of the last load: the document's XML when the sent batch goes, the event's
    // file otherwise. It is attached on both mail routes.
    const QString xml = m_estrada.CaminhoXML();
    chamada([&] {
        if (!EnvioEmail) {
            nfe.EnviarEmailEvento(para.trimmed(), assunto, mensagem, {}, {xml});
            return;
        }
        // As the component's event mail: the processed event once registered, else the batch written.
        RUVeEventoNFe::TEventoNFe& lote = nfe.EventoNFe();
        // Protects the reads of Evento[0] below, in the attachment's name and in the function that
        // writes the XML.
        if (lote.Evento.Count() == 0)
            throw ERUVeException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
        EnvioEmail(
            {para.trimmed(),
             assunto,
             mensagem,
             talvex::dfe::onlyDigits(lote.Evento[0]->InfEvento.id) + QStringLiteral("-procEventoNFe.xml"),
             [&nfe, &lote](QIODevice* s) {
                 const QString processado = lote.Evento[0]->RetInfEvento.XML;
                 if (processado.isEmpty())
                     nfe.GravarStream(*s);
                 else
                     s->write(processado.toUtf8());
             },
             [&nfe] {
                 // The PDF has to be made first, as ArquivoPDF is read for its path right after.
                 nfe.ImprimirEventoPDF();
                 return nfe.DANFE() ? nfe.DANFE()->ArquivoPDF() : QString();
             },
             {xml}});
    });
}

// Works from a chosen file alone, with no document code, status test or document list involved.
void OperacoesNFe::ImprimirInutilizacao() {
    TRUVeNFe& nfe = m_estrada.Componente();
    QString arquivo;
    if (!PromptForOpenFile(arquivo, textoOperacao(kOpFiltroXML), nfe.Configuracoes().Arquivos().PathSalvar(),
                           QStringLiteral("XML"), QStringLiteral("Selecione o Inutilização")))
        return;
    // Raises on an unreadable file, so the printout is not made from whatever InutNFe held before.
    if (!nfe.InutNFe().LerXML(arquivo))
        throw ERUVeException(
            QStringLiteral("Não foi possível ler a inutilização do arquivo %1.").arg(arquivo));
    nfe.ImprimirInutilizacao();
}

bool OperacoesNFe::escolherNFe(int codigo) {
    QString pasta = m_estrada.Componente().Configuracoes().Arquivos().PathSalvar();
    // A code of 0 or less is accepted here: the file choice then opens in PathSalvar. A positive
    // code without a row raises in LerDocumento.
    if (codigo > 0)
        pasta = pastaMes(LerDocumento(codigo));
    QString arquivo;
    if (!PromptForOpenFile(arquivo, textoOperacao(kOpFiltroNFe), pasta, QStringLiteral("XML"),
                           QStringLiteral("Selecione a NFE")))
        return false;
    TNotasFiscais& notas = m_estrada.Componente().NotasFiscais();
    // Emptied first so that the checks judge the chosen file alone.
    notas.Clear();
    if (!notas.LoadFromFile(arquivo))
        throw ERUVeException(QStringLiteral("Não foi possível ler uma NF-e do arquivo %1.").arg(arquivo));
    return true;
}

bool OperacoesNFe::ValidarXML(int codigo) {
    DocumentosLimposOperacao limpos(m_estrada.Componente());
    if (!escolherNFe(codigo))
        return false;
    // A schema error raises, so the message below is reached only by a file that passed.
    m_estrada.Componente().NotasFiscais().Validar();
    ShowMessage(QStringLiteral("Nota Fiscal Eletrônica Valida"));
    return true;
}

bool OperacoesNFe::ValidarAssinatura(int codigo, QString& erro) {
    erro.clear();
    DocumentosLimposOperacao limpos(m_estrada.Componente());
    if (!escolherNFe(codigo))
        return false;
    if (m_estrada.Componente().NotasFiscais().VerificarAssinatura(erro)) {
        ShowMessage(QStringLiteral("Assinatura Válida"));
        return true;
    }
    // An empty text means to the caller that the operator cancelled, so a failed check without a
    // text of its own is given one.
    if (erro.trimmed().isEmpty())
        erro = QStringLiteral("Assinatura inválida.");
    return false;
}
