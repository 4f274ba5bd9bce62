/*
 * Carries out the desk's operations on issued documents: events sent to the authority, voiding of
 * numbers, printing, PDF and e-mail. An operation on a sale reads its fiscal columns with
 * LerSaida, loads its context through m_estrada, and then has carregar put the saved XML into the
 * shared component, which sends or prints it. A guard object empties the component's document list
 * on the way out. Web-service calls run inside chamada, which raises m_ocupado for their duration.
 * Cancellation and correction letter share prepararEvento, store the authority's answer, and only
 * then query the sale again, so that the query's result is the last one written.
 */
#include "sales/operacoes_nfe.h"

#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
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

#include <QDir>
#include <QRegularExpression>

using namespace talvex::sales;
using RUVeEventoNFe::TInfEventoCollectionItem;

namespace {

const char* const kOpSelecione = "Selecione uma Saída!";
const char* const kOpAutorizada = "NFe deve estar autorizada!";
const char* const kOpAutorizadaOuCancelada = "NFe deve estar autorizada ou cancelada!";
const char* const kOpJustificativaCurta = "Digite 15 ou mais caracteres na Justificativa!";
const char* const kOpFiltroXML = "Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*";

// The message constants are plain char strings with accents, so they are decoded as UTF-8 in this
// one place.
QString textoOperacao(const char* s) { return QString::fromUtf8(s); }

// Autorizada trims its argument but the comparison with 101 does not, so this relies on the
// trimmed status LerSaida returns.
bool statusAutorizadaOuCancelada(const QString& status) {
    return OperacoesNFe::Autorizada(status) || status == QLatin1String("101");
}

// The sale's context and XML are loaded into the component for one operation; whatever happens, the
// document list is empty afterwards.
class DocumentosLimposOperacao {
public:
    // Create the guard before the XML is loaded, so that each early return and exception after it
    // also empties the list. It holds only a reference, so the component must outlive it.
    explicit DocumentosLimposOperacao(TRUVeNFe& nfe) : m_nfe(nfe) {}
    ~DocumentosLimposOperacao() { m_nfe.NotasFiscais().Clear(); }

private:
    TRUVeNFe& m_nfe;
};

} // namespace

OperacoesNFe::OperacoesNFe(EstradaOperacoesNFe& estrada) : m_estrada(estrada) {}

// Spaces around the code are ignored: " 100 " passes, while "101" and an empty status do not.
bool OperacoesNFe::Autorizada(const QString& status) {
    const QString s = status.trimmed();
    return s == QLatin1String("100") || s == QLatin1String("150") || s == QLatin1String("128");
}

// This and the column functions below return fixed names chosen by the desk's model. LerSaida puts
// some of them straight into its SQL text, so they must never come from user input.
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
QString OperacoesNFe::colunaNumero() const { return ehNFe() ? QStringLiteral("NF") : QStringLiteral("N_CFE"); }
QString OperacoesNFe::palavraModelo() const { return ehNFe() ? QStringLiteral("NFe") : QStringLiteral("NFCe"); }

// The aliases let one reader serve both models. The casts to text are needed because the status
// column holds text for one model and a number for the other, as armazenarCancelamento shows.
SaidaFiscal OperacoesNFe::LerSaida(int codVenda) {
    TDBQuery q(&m_estrada.Conexao());
    // Column names cannot be bound as parameters, so they are substituted with arg; the sale's
    // code is a value and is bound.
    q.SQL.SetText(QStringLiteral(R"(select CAST("%1" AS text) as "CHAVE_M", CAST("%2" AS text) as "STATUS_M", )"
                                 R"("DATANF", CAST("%3" AS text) as "NUMERO_M", "IDLOTE_CCE", "NSEQEVENTO_CCE" )"
                                 R"(from "VENDAS" where "CODVENDA" = :cod)")
                      .arg(colunaChave(), colunaStatus(), colunaNumero()));
    q.ParamByName(QStringLiteral("cod")).SetAsInteger(codVenda);
    q.Open();
    if (q.Eof())
        throw ERUVeException(QStringLiteral("Saída %1 não encontrada.").arg(codVenda));
    SaidaFiscal s;
    s.codVenda = codVenda;
    // Keeping only the digits drops a prefix such as "NFe" from a stored key. CartaCorrecao counts
    // positions in this text and would cut the wrong part otherwise.
    s.chave = talvex::dfe::onlyDigits(q.FieldByName(QStringLiteral("CHAVE_M")).AsString()).trimmed();
    s.status = q.FieldByName(QStringLiteral("STATUS_M")).AsString().trimmed();
    s.dataNF = q.FieldByName(QStringLiteral("DATANF")).AsDate();
    s.nf = q.FieldByName(QStringLiteral("NUMERO_M")).AsString().trimmed();
    s.idLoteCCe = q.FieldByName(QStringLiteral("IDLOTE_CCE")).AsInteger();
    s.nSeqEventoCCe = q.FieldByName(QStringLiteral("NSEQEVENTO_CCE")).AsInteger();
    q.Close();
    return s;
}

// The saved XML is located by key plus the year and two-digit month of DATANF, so a March sale is
// looked for under "03". The sale's date must match the period its file was saved under.
bool OperacoesNFe::carregar(const SaidaFiscal& s, bool comEvento) {
    return m_estrada.CarregarXMLDocumento(s.chave, s.dataNF.toString(QStringLiteral("yyyy")),
                                          s.dataNF.toString(QStringLiteral("MM")), comEvento);
}

// Used where the list has to be empty before the operation ends, ahead of the query or the grid
// refresh; the guard would clear it only on return.
void OperacoesNFe::limparDocumentos() { m_estrada.Componente().NotasFiscais().Clear(); }

// The flag is lowered by a destructor, so it also comes down when f raises. AoMudarOcupado is
// called from that destructor and must not throw, or the program terminates. Calls must not be
// nested, because the inner one would lower the flag while the outer still runs.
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

// The length is measured without the outer spaces: 12 letters followed by 3 spaces are refused.
// The text is handed back as typed, so the caller trims it before sending. Cancelling the dialog
// returns false without a message.
bool OperacoesNFe::pedirJustificativa(const QString& titulo, QString& justificativa) {
    justificativa.clear();
    if (!InputQuery(titulo, QStringLiteral("Justificativa"), justificativa))
        return false;
    if (justificativa.trimmed().size() < 15) {
        ShowMessage(textoOperacao(kOpJustificativaCurta));
        return false;
    }
    return true;
}

// The busy test comes first, so a second click during a running call does nothing at all. The XML
// is loaded last, once the status allows the event. On false the user has already been told why,
// except when busy, and the caller just returns.
bool OperacoesNFe::prepararEvento(int codVenda, SaidaFiscal& s) {
    if (m_ocupado)
        return false;
    if (codVenda <= 0) {
        ShowMessage(textoOperacao(kOpSelecione));
        return false;
    }
    s = LerSaida(codVenda);
    m_estrada.CarregarDadosSaida(codVenda);
    if (!Autorizada(s.status)) {
        ShowMessage(textoOperacao(kOpAutorizada));
        return false;
    }
    return carregar(s, false);
}

// Sends one cancellation event in a batch of its own and stores the answer before asking the
// authority for the sale's resulting status. The sale is left untouched when the user gives no
// valid justification.
void OperacoesNFe::Cancelamento(int codVenda) {
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    SaidaFiscal s;
    if (!prepararEvento(codVenda, s))
        return;
    QString justificativa;
    if (!pedirJustificativa(QStringLiteral("WebServices Eventos: Cancelamento"), justificativa))
        return;

    // Widened before the addition, so the sum is made in 64 bits. A stored 4 makes this batch 5.
    const qint64 lote = qint64(s.idLoteCCe) + 1;
    RUVeEventoNFe::TEventoNFe& eventos = nfe.EventoNFe();
    // The component keeps its event list between operations, and the guard clears only the
    // documents, so old events must be removed before the new one is added.
    eventos.Evento.Clear();
    eventos.idLote = lote;
    TInfEventoCollectionItem* ev = eventos.Evento.New();
    ev->InfEvento.tpEvento = TRUVeTipoEvento::teCancelamento;
    ev->InfEvento.dhEvento = QDateTime::currentDateTime();
    ev->InfEvento.detEvento.xJust = justificativa.trimmed();
    // A batch the authority refused raises; its answer is still stored (the reason, the batch counted)
    // before the error goes on to the error box.
    try {
        chamada([&] { nfe.EnviarEvento(lote); });
    } catch (const ERUVeException&) {
        // A status of zero or below means there is no answer from the authority to store, so the
        // error goes on with the sale's columns unchanged.
        if (nfe.WebServices().EnvEvento().cStat() <= 0)
            throw;
        armazenarCancelamento(codVenda, s);
        limparDocumentos();
        m_estrada.PreencherGradeDocumentos();
        throw;
    }
    // Stored before the query: 128 only says that the batch was processed, and the query then
    // replaces it with the document's own status.
    const int cStat = armazenarCancelamento(codVenda, s);
    limparDocumentos();
    // Only this sale: the authority allows few queries an hour per number.
    if (cStat == 128)
        chamada([&] { m_estrada.Consultar({codVenda}); });
    else
        ShowMessage(QStringLiteral("%1 - %2").arg(cStat).arg(nfe.WebServices().EnvEvento().xMotivo()));
    m_estrada.PreencherGradeDocumentos();
}

// Builds the column set from the component's last event answer, so it must run right after the
// sending and before another event is sent. The caller decides by the returned batch status
// whether to query.
int OperacoesNFe::armazenarCancelamento(int codVenda, const SaidaFiscal& s) {
    TRUVeNFe& nfe = m_estrada.Componente();
    // The answer is stored whatever it says; the status column takes the batch code only when the batch
    // was processed, so that a refused cancellation leaves the sale authorised (and guarded).
    const TNFeEnvEvento& envio = nfe.WebServices().EnvEvento();
    const int cStat = envio.cStat();
    QDateTime dhRegEvento;
    // An answer can come without an event result, so the count is checked before the first entry
    // is read. The date then stays invalid and is stored as null.
    if (envio.EventoRetorno().retEvento.Count() > 0)
        dhRegEvento = envio.EventoRetorno().retEvento[0]->RetInfEvento.dhRegEvento;

    QVariantMap colunas{{colunaData(), dhRegEvento.isValid() ? QVariant(dhRegEvento) : QVariant()},
                        {colunaMotivo(), envio.xMotivo().left(255)}};
    // The NFe status column takes text and the other model's takes a number, hence the two
    // variants.
    if (cStat == 128)
        colunas.insert(colunaStatus(), ehNFe() ? QVariant(QString::number(cStat)) : QVariant(cStat));
    // For an NFe the batch counter advances with the answer, refused or not, so the next batch
    // gets a new number: after batch 5 the column holds 5 and the next one is 6.
    if (ehNFe()) {
        colunas.insert(QStringLiteral("STATUS_NF_REC"), envio.xMotivo().left(255));
        colunas.insert(QStringLiteral("IDLOTE_CCE"), s.idLoteCCe + 1);
    }
    m_estrada.GravarColunasSaida(codVenda, colunas);
    return cStat;
}

// Sends one correction letter and writes the counters only after the authority has registered it.
// If the sending raises, nothing is stored and the next attempt reuses both numbers.
void OperacoesNFe::CartaCorrecao(int codVenda) {
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    SaidaFiscal s;
    if (!prepararEvento(codVenda, s))
        return;
    // The sequence counts correction letters only; the batch number counts every event batch of the sale.
    const int sequencia = s.nSeqEventoCCe + 1;
    const qint64 lote = qint64(s.idLoteCCe) + 1;
    QString correcao;
    if (!InputQuery(QStringLiteral("WebServices Carta de Correção"), QStringLiteral("Correção a ser considerada"),
                    correcao))
        return;

    RUVeEventoNFe::TEventoNFe& eventos = nfe.EventoNFe();
    eventos.Evento.Clear();
    eventos.idLote = lote;
    TInfEventoCollectionItem* ev = eventos.Evento.New();
    ev->InfEvento.chNFe = s.chave;
    // In the access key two digits of state and four of year and month come before the issuer's
    // CNPJ, so its 14 digits start at index 6.
    ev->InfEvento.CNPJ = s.chave.mid(6, 14);
    ev->InfEvento.dhEvento = QDateTime::currentDateTime();
    ev->InfEvento.tpEvento = TRUVeTipoEvento::teCCe;
    ev->InfEvento.nSeqEvento = sequencia;
    ev->InfEvento.detEvento.xCorrecao = correcao;
    ev->InfEvento.detEvento.SetxCondUso(QString());
    chamada([&] { nfe.EnviarEvento(lote); });

    const TNFeEnvEvento& envio = nfe.WebServices().EnvEvento();
    const auto& ret = envio.EventoRetorno().retEvento;
    // With no event result the code is 0, which the test below treats as not registered.
    const int cStatEvento = ret.Count() > 0 ? ret[0]->RetInfEvento.cStat : 0;
    // A letter the authority did not register (its event refused inside a processed batch) leaves the
    // stored sequence as it was, so the next letter takes the same number.
    if (envio.cStat() != 128 || (cStatEvento != 135 && cStatEvento != 136)) {
        // The event's own reason is preferred, since a processed batch can contain a refused
        // event; the batch's reason serves when there is no event result.
        const QString motivo = ret.Count() > 0 ? ret[0]->RetInfEvento.xMotivo : envio.xMotivo();
        ShowMessage(QStringLiteral("%1 - %2").arg(ret.Count() > 0 ? cStatEvento : envio.cStat()).arg(motivo));
        return;
    }
    // The first event result can be read here without a count check: only codes 135 and 136 get
    // this far, and they came from that entry.
    m_estrada.GravarColunasSaida(
        codVenda, {{QStringLiteral("IDLOTE_CCE"), qlonglong(lote)},
                   {QStringLiteral("NSEQEVENTO_CCE"), sequencia},
                   {QStringLiteral("XCORRECAO_CCE"), eventos.Evento[0]->InfEvento.detEvento.xCorrecao},
                   {QStringLiteral("XMOTIVO_CCE"), envio.xMotivo().left(255)},
                   {QStringLiteral("CSTAT_CCE"), envio.cStat()},
                   {QStringLiteral("DHREGEVENTO_CCE"), ret[0]->RetInfEvento.dhRegEvento}});
    limparDocumentos();
    chamada([&] { m_estrada.Consultar({codVenda}); });
    m_estrada.PreencherGradeDocumentos();
}

// Works on a range of numbers and needs no sale. The year is the current one, the series is always
// 1, and the model is 55 for NFe and 65 for NFCe. The authority's answer is shown and no sale
// column is written.
void OperacoesNFe::InutilizarNumeracao() {
    if (m_ocupado)
        return;
    const int ano = QDate::currentDate().year();
    const int modelo = ehNFe() ? 55 : 65;
    const int serie = 1;
    const QString titulo = QStringLiteral("WebServices Inutilização ");
    QString inicial, final, justificativa;
    if (!InputQuery(titulo, QStringLiteral("Número Inicial"), inicial))
        return;
    if (!InputQuery(titulo, QStringLiteral("Número Final"), final))
        return;
    if (!InputQuery(titulo, QStringLiteral("Justificativa"), justificativa))
        return;
    if (justificativa.trimmed().size() < 15) {
        ShowMessage(textoOperacao(kOpJustificativaCurta));
        return;
    }
    // toInt reports failure for empty text, letters or a number too large for int, and the tests
    // below also refuse 0 and negatives. "12a" fails by the flag, "0" by the comparison.
    bool okIni = false, okFim = false;
    const int nIni = inicial.trimmed().toInt(&okIni);
    const int nFim = final.trimmed().toInt(&okFim);
    if (!okIni || nIni <= 0) {
        ShowMessage(QStringLiteral("\"%1\" não é um número válido em \"Número Inicial\". Digite somente números.")
                        .arg(inicial.trimmed()));
        return;
    }
    if (!okFim || nFim <= 0) {
        ShowMessage(QStringLiteral("\"%1\" não é um número válido em \"Número Final\". Digite somente números.")
                        .arg(final.trimmed()));
        return;
    }
    TRUVeNFe& nfe = m_estrada.Componente();
    // Capturing by reference works because chamada runs the function before it returns.
    chamada([&] {
        nfe.WebServices().Inutiliza(m_estrada.CPFCNPJEmpresaDigitos(), justificativa.trimmed(), ano, modelo, serie,
                                    nIni, nFim);
    });
    const TNFeInutilizacao& inut = nfe.WebServices().Inutilizacao();
    ShowMessage(inut.RetWS);
    ShowMessage(inut.RetornoWS);
}

// Prints the sales in the order given. An unauthorised one needs the user's consent, and a refusal
// ends the whole run, leaving the later sales unprinted; a sale whose XML is not found is only
// skipped.
void OperacoesNFe::ImprimirDANFE(const QList<int>& codigos) {
    TRUVeNFe& nfe = m_estrada.Componente();
    for (int cod : codigos) {
        const SaidaFiscal s = LerSaida(cod);
        m_estrada.CarregarDadosSaida(cod);
        // Declared inside the loop so that the list is emptied after each sale; otherwise the next
        // print would include the earlier documents.
        DocumentosLimposOperacao limpos(nfe);
        if (!Autorizada(s.status) &&
            MessageDlg(QStringLiteral("NFe deve estar autorizada! Imprimir SEM AUTORIZAÇÃO DE USO?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        if (carregar(s, false))
            nfe.NotasFiscais().Imprimir();
    }
}

// Stricter than printing: an unauthorised sale stops the run with a message and no question. PDFs
// of the sales before it have already been made.
void OperacoesNFe::GerarPDF(const QList<int>& codigos) {
    TRUVeNFe& nfe = m_estrada.Componente();
    TRUVeDFeDANFeReport* danfe = nfe.DANFE();
    if (!danfe)
        throw ERUVeException(QStringLiteral("Nenhum DANFE configurado para gerar o PDF."));
    const QString pathSalvar = nfe.Configuracoes().Arquivos().PathSalvar();
    for (int cod : codigos) {
        const SaidaFiscal s = LerSaida(cod);
        m_estrada.CarregarDadosSaida(cod);
        DocumentosLimposOperacao limpos(nfe);
        if (!Autorizada(s.status)) {
            ShowMessage(textoOperacao(kOpAutorizada));
            return;
        }
        if (!carregar(s, false))
            continue;
        // The PDF goes to a folder by year and month under the save path, with NFe or NFCe beneath
        // it.
        danfe->SetPathPDF(QDir(pathSalvar).filePath(s.dataNF.toString(QStringLiteral("yyyyMM")) + u'/' +
                                                   palavraModelo()));
        // Sets the report's PDF path to the save path when the iteration ends, also when the PDF
        // fails. The message below still runs before that, so it shows the folder really used.
        struct Volta {
            TRUVeDFeDANFeReport* d;
            QString p;
            ~Volta() { d->SetPathPDF(p); }
        } volta{danfe, pathSalvar};
        nfe.NotasFiscais().ImprimirPDF();
        ApplicationMessageBox(QStringLiteral("Caminho do PDF: ") + danfe->PathPDF(), QStringLiteral("Gerar PDF"),
                              MB_ICONINFORMATION);
    }
}

// Prints an event either from a file the user picks or from the sale's saved XML. The status is
// checked only on the second way, but a sale must be current for both.
void OperacoesNFe::ImprimirEvento(int codVenda) {
    if (codVenda <= 0) {
        ShowMessage(textoOperacao(kOpSelecione));
        return;
    }
    const SaidaFiscal s = LerSaida(codVenda);
    m_estrada.CarregarDadosSaida(codVenda);
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    if (ApplicationMessageBox(QStringLiteral("Deseja selecionar o XML manualmente?"),
                              QStringLiteral("Imprimir Evento"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        QString arquivo;
        if (!PromptForOpenFile(arquivo, textoOperacao(kOpFiltroXML), nfe.Configuracoes().Arquivos().PathSalvar(),
                               QStringLiteral("XML"), QStringLiteral("Selecione o evento")))
            return;
        // Drops events left by an earlier operation, so that they are not printed with the chosen
        // file.
        nfe.EventoNFe().Evento.Clear();
        nfe.EventoNFe().LerXML(arquivo);
        nfe.ImprimirEvento();
        return;
    }
    if (!statusAutorizadaOuCancelada(s.status)) {
        ShowMessage(textoOperacao(kOpAutorizadaOuCancelada));
        return;
    }
    // The flag asks the locator for the event along with the document's XML.
    if (carregar(s, true))
        nfe.ImprimirEvento();
}

// Sends the saved XML by e-mail to an address the user confirms. The XML has to be located first,
// since its path becomes the attachment.
void OperacoesNFe::EnviarEmailEvento(int codVenda, const QStringList& destinatarios, int selecionado,
                                     const QString& assunto, const QStringList& mensagem) {
    if (m_ocupado)
        return;
    if (codVenda <= 0) {
        ShowMessage(textoOperacao(kOpSelecione));
        return;
    }
    const SaidaFiscal s = LerSaida(codVenda);
    m_estrada.CarregarDadosSaida(codVenda);
    TRUVeNFe& nfe = m_estrada.Componente();
    DocumentosLimposOperacao limpos(nfe);
    if (!carregar(s, false))
        return;
    if (!statusAutorizadaOuCancelada(s.status)) {
        ShowMessage(textoOperacao(kOpAutorizadaOuCancelada));
        return;
    }
    QString para;
    // With three recipients, index 2 proposes the third, while -1 or 5 falls back to the first. An
    // empty list leaves the field blank for the user to type in.
    if (!destinatarios.isEmpty())
        para = destinatarios.value(selecionado >= 0 && selecionado < destinatarios.size() ? selecionado : 0);
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    // Read after carregar, which is what makes the road point at this sale's file.
    const QString xml = m_estrada.CaminhoXML();
    chamada([&] { nfe.EnviarEmailEvento(para.trimmed(), assunto, mensagem, {}, {xml}); });
}

// Works from a file alone, with no sale and no document list. Cancelling the file dialog ends
// quietly, whereas an unreadable file raises.
void OperacoesNFe::ImprimirInutilizacao() {
    TRUVeNFe& nfe = m_estrada.Componente();
    QString arquivo;
    if (!PromptForOpenFile(arquivo, textoOperacao(kOpFiltroXML), nfe.Configuracoes().Arquivos().PathSalvar(),
                           QStringLiteral("XML"), QStringLiteral("Selecione o Inutilização")))
        return;
    if (!nfe.InutNFe().LerXML(arquivo))
        throw ERUVeException(QStringLiteral("Não foi possível ler a inutilização do arquivo %1.").arg(arquivo));
    nfe.ImprimirInutilizacao();
}
