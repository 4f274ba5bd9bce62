/*
 * Talks to the SigCorp municipal service: wraps each operation, writes and reads the note's own
 * groups, and fetches the DANFSE. The client describes its calls with a copy of one of two shared
 * tables, completed with the city's own action prefix. The writer and reader overrides either
 * extend what the family code did or replace it with rows of the city's layout. For the DANFSE,
 * PrepararObterDANFSE has to run before the client is created, since it leaves in FPath the path
 * the factory adds to the address. The answer's raw bytes then reach TratarRetornoObterDANFSE
 * through FRetornoBytes.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sigcorp.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/campos_abrasf2_construcao.h"
#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf2/campos_sigcorp.h"
#include "fiscal/nfse/providers/abrasf2/ganchos_servico.h"
#include "fiscal/nfse/providers/nacional/nfse_danfse_nacional.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/xml_util.h"

#include <QRegularExpression>
#include <deque>

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

// One operation of the service, free of the wire form; montarTabela derives the names that differ
// between the two forms from it.
struct OperacaoSigCorp {
    TMetodo metodo;
    const char* nome; // the operation element and the action's suffix
    // Root element of the answer proper, found inside the wrapper that the wire form decides.
    const char* resposta;
};

// The answer's root is spelled out because it does not follow from the operation's name:
// ConsultarNfsePorRps answers with ConsultarNfseRpsResposta, without the "Por". A row added here
// enters both wire forms.
const OperacaoSigCorp kOperacoesSigCorp[] = {
    {TMetodo::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TMetodo::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
    {TMetodo::tmGerar, "GerarNfse", "GerarNfseResposta"},
    {TMetodo::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {TMetodo::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"},
    {TMetodo::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta"},
};

// The two wire forms: "Request" (SubVersao 1) and "xml" (any other). The DANFSE is the same GET in both:
// no body, the answer as it came.
TTabelaCliente montarTabela(bool ARequest) {
    static std::deque<QByteArray> textos; // never moves what it holds; filled once per form
    // The table is filled with bare char pointers, so a name put together here must outlive the
    // call. The pointer returned stays good because the stored array is neither changed nor
    // removed afterwards.
    const auto guardar = [](const QByteArray& t) {
        textos.push_back(t);
        return textos.back().constData();
    };
    // The header part exists in the Request form alone; the xml form marks it as omitted. The
    // cleaning steps depend on their order: entities are decoded before the XML declaration is
    // removed, because the declaration of an escaped inner document only shows as markup once it
    // is decoded.
    TTabelaCliente t{
        .declaracoes = {{"xmlns:ws", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = ARequest ? TParteCorpo{"nfseCabecMsg", TEmbutir::emEscapado}
                              : TParteCorpo{nullptr, TEmbutir::emOmitido},
        .mensagem = ARequest ? TParteCorpo{"nfseDadosMsg", TEmbutir::emEscapado}
                             : TParteCorpo{"xml", TEmbutir::emCDATA},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverQuebrasLinhaXml}},
    };
    // For GerarNfse the Request form gives the element "ws:GerarNfseRequest" and the wrapper
    // "outputXML"; the xml form gives "ws:GerarNfse" and "GerarNfseResult". The action is
    // "GerarNfse" in both, so the suffix must not reach it.
    for (const OperacaoSigCorp& o : kOperacoesSigCorp) {
        const QByteArray nome(o.nome);
        TOperacaoCliente l{.metodo = o.metodo,
                           .elemento = guardar("ws:" + nome + (ARequest ? "Request" : "")),
                           .acao = o.nome};
        l.resposta = {ARequest ? "outputXML" : guardar(nome + "Result"), o.resposta};
        t.operacoes.push_back(std::move(l));
    }
    // Overrides the table's message part for this operation alone, so that neither nfseDadosMsg
    // nor xml is wrapped around a GET.
    t.operacoes.push_back({.metodo = TMetodo::tmObterDANFSE,
                           .elemento = nullptr,
                           .mensagem = {nullptr, TEmbutir::emOmitido},
                           .http = "GET",
                           .tipo = "application/json"});
    return t;
}

// Both tables are built on the first call, whichever form is asked for, and are shared by every
// client from then on. They are const: what depends on the city goes into the client's own copy.
const TTabelaCliente& tabelaSigCorp(bool ARequest) {
    static const TTabelaCliente request = montarTabela(true);
    static const TTabelaCliente xml = montarTabela(false);
    return ARequest ? request : xml;
}

const TRUVeNFSeXConfigParams& paramsDe(IRUVeNFSeXProvider& p) {
    return p.GetConfigGeral().Params();
}

// The city's rows (campos_sigcorp.campos).
using namespace campos::sigcorp;

} // namespace

// --- dates
// ---------------------------------------------------------------------------------------------------

namespace sigcorp {

// Reads the element's text in the one order the city's parameter selects for this kind of date.
// The kind is a prefix of the word looked for: "Canc" asks for "CancDDMMAAAA" or "CancMMDDAAAA",
// so one city can order its cancellation dates differently from its issue dates.
QDateTime lerData(const TRUVeXmlNode* n, const char* elemento, const TRUVeNFSeXConfigParams& params,
                  const QString& tipo, const QTimeZone& zona) {
    const TRUVeXmlNode* c = providers::abrasf2::filho(n, elemento);
    const QString t = providers::abrasf2::texto(c).trimmed();
    // An empty text is a missing date, not an error: the caller gets an invalid QDateTime and has
    // to test for it.
    if (t.isEmpty())
        return QDateTime();
    enum { AMD, DMA, MDA } ordem = AMD;
    if (params.ParamTemValor(QStringLiteral("FormatoData"), tipo + QStringLiteral("DDMMAAAA")))
        ordem = DMA;
    // Tested second on purpose: when the parameter holds both words for a kind, this assignment
    // replaces the one above.
    if (params.ParamTemValor(QStringLiteral("FormatoData"), tipo + QStringLiteral("MMDDAAAA")))
        ordem = MDA;
    // A date-time with its offset is an instant whatever the city's order.
    if (ordem == AMD && t.contains(QLatin1Char('T')))
        return providers::abrasf2::data(n, elemento, TRUVeTipoCampo::tcDatHor, zona);
    // Both patterns are anchored, so text left over after the date or time makes the match fail
    // instead of being ignored. Groups 1 to 3 are the date parts and 4 to 6 the time, in which the
    // seconds may be absent.
    static const QRegularExpression amd(
        QStringLiteral("^(\\d{4})[/-](\\d{2})[/-](\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression xxa(
        QStringLiteral("^(\\d{2})[/-](\\d{2})[/-](\\d{4})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    // Day first and month first look alike, so they share a pattern and differ only in how the
    // groups are used below.
    const QRegularExpressionMatch m = (ordem == AMD ? amd : xxa).match(t);
    QDate d;
    if (m.hasMatch()) {
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c3 = m.captured(3).toInt();
        // "05/03/2024" becomes 5 March with DMA and 3 May with MDA; nothing in the text tells them
        // apart, so the parameter alone decides. With AMD the year is the first group, otherwise
        // the third.
        d = ordem == AMD ? QDate(a, b, c3) : ordem == DMA ? QDate(c3, b, a) : QDate(c3, a, b);
    }
    // A date without a time is taken as midnight. Absent seconds are captured as an empty string,
    // which toInt turns into 0, so "10:30" reads as 10:30:00.
    const QTime h = m.hasMatch() && !m.captured(4).isEmpty()
                        ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                        : QTime(0, 0);
    // Catches both failures at once: without a match the date stays default-constructed and
    // therefore invalid, and a matched but impossible one, such as 31/02/2024, is rejected by
    // QDate.
    if (!d.isValid() || !h.isValid()) {
        static const char* const formas[] = {"AAAA/MM/DD", "DD/MM/AAAA", "MM/DD/AAAA"};
        throw ERUVeDFeException(
            QStringLiteral("Conteúdo inválido em %1: \"%2\" não é uma data %3 (a ordem que "
                           "o parâmetro FormatoData da cidade escolhe).")
                .arg(QString::fromLatin1(elemento), t, QString::fromLatin1(formas[ordem])));
    }
    // Without a valid zone the value is taken in the machine's local time.
    return zona.isValid() ? QDateTime(d, h, zona) : QDateTime(d, h);
}

} // namespace sigcorp

// The element differs from the issue date's, and so does the word: "Canc" goes before the order.
// The provider's cancellation handler uses the same prefix, so both read the date alike.
QDateTime TNFSeR_SigCorp203::LerDataHoraCancelamento(No ANode) {
    return sigcorp::lerData(ANode, campos::retorno::cancelamento::Confirmacao::DataHoraCancelamento.tag,
                            paramsDe(Provider()), QStringLiteral("Canc"), FusoDaCidade());
}
// Governed by "NFSeDDMMAAAA" and "NFSeMMDDAAAA", apart from the RPS date below even where both
// elements bear similar names.
QDateTime TNFSeR_SigCorp203::LerDataEmissao(No ANode) {
    return sigcorp::lerData(ANode, campos::abrasf2::InfNfse::DataEmissao.tag, paramsDe(Provider()),
                            QStringLiteral("NFSe"), FusoDaCidade());
}
QDateTime TNFSeR_SigCorp203::LerDataEmissaoRps(No ANode) {
    return sigcorp::lerData(ANode, campos::abrasf2::Rps::DataEmissao.campo.tag, paramsDe(Provider()),
                            QStringLiteral("Rps"), FusoDaCidade());
}

// --- 2.04 writer
// -----------------------------------------------------------------------------------

TNFSeW_ABRASFv2::No TNFSeW_SigCorp204::GerarInfDeclaracaoPrestacaoServico() {
    // The family's declaration is built first, so the IBS/CBS group ends up after all its
    // children. A note without that data gets no empty group.
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    if (NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

// The set is built once and shared by all writers, so the hook captures nothing and finds the
// current writer through the context. The cast requires that writer to be a TNFSeW_SigCorp204; the
// hook must not run for a writer of another class.
const leiaute::Ganchos& TNFSeW_SigCorp204::GanchosSigCorp() {
    // The family's hooks, and its exigibility as a number (with an alert for a code that is none).
    static const leiaute::Ganchos g = providers::abrasf2::ganchosServico().escrito(
        "exigibilidadeISS", [](const leiaute::Contexto& c, GrupoWriter& w, const Campo&) {
            static_cast<TNFSeW_SigCorp204&>(*c.escritor).campoExigibilidadeISS(w);
        });
    return g;
}

// Does not call the family's version: the whole group comes from the rows of the city's layout,
// applied to the note with the hooks above.
TNFSeW_ABRASFv2::No TNFSeW_SigCorp204::GerarServico() {
    return leiaute::escrever(*this, leiautes::servico, *NFSe, GanchosSigCorp());
}

TNFSeW_ABRASFv2::No TNFSeW_SigCorp204::GerarConstrucaoCivil() {
    // A work with neither its code nor its address is none.
    const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
    // One of the two is enough: a work with only its code, or only its address, is still written.
    if (!leiaute::presente(c.CodigoObra) && !leiaute::presente(c.Endereco.Endereco))
        return nullptr;
    return leiaute::escrever(*this, leiautes::obra, *NFSe, GanchosSigCorp());
}

// --- 2.04 reader
// ---------------------------------------------------------------------------------------------

void TNFSeR_SigCorp204::LerInfDeclaracaoPrestacaoServico(No ANode) {
    // The family reads what it knows first; the IBS/CBS group is then picked up separately.
    TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(ANode);
    namespace la = leitura_abrasf;
    No inf = la::filho(ANode, campos::abrasf2::InfDeclaracaoPrestacaoServico::grupo);
    // The node may already be the inner group itself, in which case the search below it finds
    // nothing and the node is used as it is.
    if (!inf)
        inf = ANode;
    if (const No g = la::filho(inf, campos::IBSCBS::grupo))
        LerIBSCBS(g, NFSe->IBSCBS);
}

// Two passes over the same group: the family's reader, then the city's rows into the same note.
// The second must start from the same element that holds the fields, hence the steps down before
// it.
void TNFSeR_SigCorp204::LerServico(No ANode) {
    namespace la = leitura_abrasf;
    TNFSeR_ABRASFv2::LerServico(ANode);
    No g = la::filho(ANode, campos::abrasf2::Servico::grupo);
    if (!g)
        return;
    // Some answers put the fields one level deeper; the inner group is taken only when present.
    if (const No interno = la::filho(g, campos::leitura::abrasf2::tcDadosServico))
        g = interno;
    leiaute::ler(*this, g, leiautes::servico, *NFSe, TNFSeW_SigCorp204::GanchosSigCorp());
}

// Replaces the family's reading. The work element is only tested for here: the rows are applied
// from ANode, its parent, not from the element found.
void TNFSeR_SigCorp204::LerConstrucaoCivil(No ANode) {
    if (leitura_abrasf::filho(ANode, kObra))
        leiaute::ler(*this, ANode, leiautes::obraLida, *NFSe, TNFSeW_SigCorp204::GanchosSigCorp());
}

// --- client
// --------------------------------------------------------------------------------------------------

int TRUVeNFSeXWebserviceSigCorp204::SubVersao() const {
    // Surrounding spaces are dropped and toInt gives 0 for anything that is not a whole number, so
    // " 1 " selects the Request form while "1.0" or an empty value selects the xml form.
    return ConfigGeral().Params().ValorParametro(QStringLiteral("SubVersao")).trimmed().toInt();
}

// Builds the client's table on the first call and keeps it, so a change to SubVersao or to the
// addresses' settings afterwards does not reach this client.
const TTabelaCliente* TRUVeNFSeXWebserviceSigCorp204::Tabela() const {
    if (!FTabela) {
        const talvex::nfse::TWebserviceInfo& i = InfoDoAmbiente();
        const QString acao = i.SoapAction.trimmed();
        // The action configured for the environment wins over the namespace. With no action and
        // the namespace "urn:x", the prefix is "urn:x#" and GerarNfse goes out as
        // "urn:x#GerarNfse".
        FSoapAction = ((acao.isEmpty() ? i.NameSpace.trimmed() : acao) + QLatin1Char('#')).toUtf8();
        FTabela = tabelaSigCorp(SubVersao() == 1);
        // The table only points into FSoapAction, so that array must not be changed while the
        // table is in use.
        FTabela->prefixoAcaoPadrao = FSoapAction.constData();
    }
    return &*FTabela;
}

// The base treatment expects XML, so the other two kinds of answer are recognised first. The PDF
// mark is searched anywhere in the text, the JSON only by its first character after spaces.
QString TRUVeNFSeXWebserviceSigCorp204::TratarXmlRetornado(const QString& aXML) {
    // A PDF or a JSON answer is read as it came.
    const QString t = aXML.trimmed();
    if (aXML.contains(QLatin1String("%PDF-")) || t.startsWith(QLatin1Char('{')) ||
        t.startsWith(QLatin1Char('[')))
        return aXML;
    return TRUVeNFSeXWebserviceMisto1::TratarXmlRetornado(aXML);
}

namespace providers {

namespace {

// Shared by the three ways an answer can mean that there is no document: the literal 404 text, a
// JSON status of 404, and a JSON that brings no error.
const QString kSemDanfse =
    QStringLiteral("Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");

} // namespace

// The client is handed the address of FRetornoBytes, a member of this provider, so the provider
// has to outlive the client it creates.
template <class W, class L, class C>
std::unique_ptr<TRUVeNFSeXWebservice> TProvedorSigCorp<W, L, C>::InstanciarClienteWebservice(TMetodo M) {
    QString url = this->URLDoMetodo(M);
    if (M == TMetodo::tmObterDANFSE)
        url += FPath;
    auto c = std::make_unique<C>(&this->Owner(), M, url);
    c->SetDestinoBytes(&FRetornoBytes);
    return c;
}

// A DANFSE request carries a path where the others carry XML, so there is nothing to hold against
// a schema.
template <class W, class L, class C>
void TProvedorSigCorp<W, L, C>::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmObterDANFSE)
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

template <class W, class L, class C>
void TProvedorSigCorp<W, L, C>::PrepararObterDANFSE(TNFSeObterDANFSEResponse& R) {
    const QString chave = R.ChaveNFSe.trimmed();
    if (chave.isEmpty()) {
        this->AdicionarErro(R, QStringLiteral("X118"), QStringLiteral("Chave da NFSe não informada."));
        return;
    }
    // It becomes a path segment of the request.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9]{1,100}$"));
    // A slash, a question mark or a dot in the key would change the address being asked for, so
    // only letters and digits pass.
    if (!forma.match(chave).hasMatch()) {
        this->AdicionarErro(
            R, QStringLiteral("X118"),
            QStringLiteral("Chave da NFSe inválida: \"%1\". Informe a chave como a prefeitura a "
                           "deu, só letras e números (até 100). Nada foi enviado.")
                .arg(chave.left(120)));
        return;
    }
    // The key "ABC123" gives "/danfse/ABC123". The same path is stored as the sent message, as
    // this request has no XML of its own.
    FPath = QStringLiteral("/danfse/") + chave;
    R.Metodo = TMetodo::tmObterDANFSE;
    R.ArquivoEnvio = FPath;
}

// Decides by elimination: empty, plain 404, PDF, then JSON. Success is set in one place only,
// after the PDF has been saved.
template <class W, class L, class C>
void TProvedorSigCorp<W, L, C>::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& R) {
    const auto erro = [&R](const QString& codigo, const QString& texto) {
        TRUVeNFSeXProvider::AdicionarErro(R, codigo, texto);
        R.Sucesso = false;
    };
    if (R.ArquivoRetorno.trimmed().isEmpty() && FRetornoBytes.trimmed().isEmpty())
        return erro(QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    if (R.ArquivoRetorno.contains(QLatin1String("\"title\":\"Not Found\",\"status\":404")))
        return erro(QStringLiteral("X214"), kSemDanfse);
    // The search uses the raw bytes because a PDF is binary and need not survive conversion to
    // text.
    const qsizetype inicio = FRetornoBytes.indexOf("%PDF-");
    if (inicio >= 0) {
        // The bytes as they came, from the PDF's own start; a PDF without its end is not kept.
        const QByteArray pdf = FRetornoBytes.mid(inicio);
        // The end mark is looked for in the last 1024 bytes rather than at the very end, since
        // line breaks or a little padding may follow it.
        if (!pdf.right(1024).contains("%%EOF"))
            return erro(QStringLiteral("X999"),
                        QStringLiteral("O DANFSE recebido está incompleto (o PDF não termina): nada foi "
                                       "gravado. Peça o DANFSE outra vez."));
        try {
            this->GravarArquivoPdfNFSe(R.ChaveNFSe.trimmed(), pdf);
            R.Sucesso = true;
        } catch (const std::exception& e) {
            // The project's own exceptions carry their text as a QString; for others what() is
            // read as UTF-8.
            const auto* r = dynamic_cast<const ERUVeException*>(&e);
            erro(QStringLiteral("X999"),
                 QStringLiteral("Erro de Conexão: ") + (r ? r->Message() : QString::fromUtf8(e.what())));
        }
        return;
    }
    std::unique_ptr<TRUVeJSONObject> j;
    // Parsing has a try of its own so that an unreadable answer gets this explanation, while a
    // failure on a readable one is reported below with its own text.
    try {
        j = TRUVeJSONObject::Parse(R.ArquivoRetorno.trimmed());
    } catch (const std::exception&) {
        return erro(QStringLiteral("X999"),
                    QStringLiteral("Erro de Conexão: a resposta do DANFSE não é um PDF nem uma mensagem JSON "
                                   "legível (está incompleta ou é uma página HTML)."));
    }
    try {
        // The field is looked up before it is read as a number, because an error message need not
        // carry a status.
        if (j->Find(jsonSigCorp::status.tag) && j->AsInteger(jsonSigCorp::status.tag) == 404)
            return erro(QStringLiteral("X214"), kSemDanfse);
        nacional::LerMensagensJsonDanfse(*j, R);
    } catch (const std::exception& e) {
        return erro(QStringLiteral("X999"),
                    QStringLiteral("Erro de Conexão: ") + QString::fromUtf8(e.what()));
    }
    // No error and no PDF: nothing to keep.
    if (R.Erros().Count() == 0)
        return erro(QStringLiteral("X214"), kSemDanfse);
    // Reached when the JSON brought errors, which are already in R; the request still failed, as
    // no PDF was saved.
    R.Sucesso = false;
}

// The template's members are defined in this source file, so other files can link only to the
// combinations instantiated here. A new writer and reader pair needs its own line.
template class TProvedorSigCorp<TNFSeW_SigCorp203, TNFSeR_SigCorp203, TRUVeNFSeXWebserviceSigCorp204>;
template class TProvedorSigCorp<TNFSeW_SigCorp204, TNFSeR_SigCorp204, TRUVeNFSeXWebserviceSigCorp204>;

// Walks from the answer's root down to the confirmation, and each level that is missing ends the
// reading with its own error code. The fields are copied into the response before success is
// decided.
void TRUVeNFSeProviderSigCorp203::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    using namespace abrasf2;
    TRetCancelamento& ret = R.RetCancelamento();
    LerRetorno(R, [&](No raiz) {
        const No retorno = filho(raiz, canc::RetCancelamento);
        if (!retorno)
            return AdicionarErro(R, QStringLiteral("X209"),
                                 QStringLiteral("Retorno do Cancelamento não encontrado."));
        const No nfse = filho(retorno, canc::NfseCancelamento);
        if (!nfse)
            return AdicionarErro(R, QStringLiteral("X210"),
                                 QStringLiteral("Nfse do Cancelamento não encontrada."));
        // The steps are nested and tested only after the last one, so filho has to accept a
        // missing parent.
        const No conf = filho(filho(nfse, canc::Cancelamento), canc::Confirmacao::nome);
        const No inf = filho(filho(conf, canc::Pedido), canc::InfPedidoCancelamento::nome);
        const No id = filho(inf, canc::IdentificacaoNfse::nome);
        // A confirmation without its request is as missing as one without itself.
        if (!conf || !inf || !id)
            return AdicionarErro(R, QStringLiteral("X204"),
                                 QStringLiteral("Confirmação do Cancelamento não encontrada."));
        ret.DataHora = sigcorp::lerData(conf, canc::Confirmacao::DataHoraCancelamento.tag,
                                        ConfigGeral.Params(), QStringLiteral("Canc"), FusoDaCidade());
        // The attribute may be absent; the request's ID is then left empty and the cancellation
        // can still succeed.
        const TRUVeXmlAttribute* a = inf->Attributes().Items(AtributoId());
        ret.Pedido().InfID.ID = a ? a->Content() : QString();
        ret.Pedido().CodigoCancelamento = texto(inf, canc::InfPedidoCancelamento::CodigoCancelamento);
        TIdentificacaoNfse& ident = ret.Pedido().IdentificacaoNfse;
        ident.Numero = texto(id, canc::IdentificacaoNfse::Numero);
        ident.Cnpj = texto(id, canc::IdentificacaoNfse::Cnpj);
        ident.InscricaoMunicipal = texto(id, canc::IdentificacaoNfse::InscricaoMunicipal);
        ident.CodigoMunicipio = texto(id, canc::IdentificacaoNfse::CodigoMunicipio);
        // A confirmation alone is not enough: lerData returns an invalid date for an empty
        // element, so the date is tested too, along with any error added before.
        R.Sucesso = R.Erros().Count() == 0 && positiva(ret.DataHora);
        if (R.Sucesso) {
            ret.Sucesso = QStringLiteral("Sim");
            ret.Situacao = QStringLiteral("Cancelado");
        }
    });
}

} // namespace providers

} // namespace talvex::nfse
