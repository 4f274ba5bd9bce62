// The component's operations: each clears its answer, fills the request the provider reads and calls the
// provider once; Emitir follows an asynchronous batch and prints the confirmed notes.

#include "fiscal/nfse/ruve_nfsex.h"

#include "fiscal/nfse/danfse_class.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "platform/base/text_codec.h"
#include "platform/xml/xml_document.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QThread>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace {

// Line breaks become ";" and the text plain printable ASCII: what every municipal schema takes.
QString limparMotivo(const QString& texto) {
    // Blank input, even if only spaces or line breaks, goes back exactly as it came; the rest of
    // the function sees text with at least one visible character.
    if (texto.trimmed().isEmpty())
        return texto;
    // The pair "\r\n" stands first in the alternation so that a Windows line break gives one ";"
    // and not two: "a\r\nb" becomes "a;b".
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    // Accents go before the loop below, which can only blank a character it does not accept; in
    // the other order an accented letter would be lost instead of reduced to its base letter.
    QString t = RetirarAcentosTexto(QString(texto).replace(quebra, QStringLiteral(";")));
    // Works in place on UTF-16 units, so the length does not change here: a tab becomes one blank,
    // and a character outside the basic plane becomes two.
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            c = QLatin1Char(' ');
    return t;
}

} // namespace

// Turns a missing provider into an exception, so callers can use the reference without a null
// test. Most operations call it before clearing their answer, which leaves the previous answer
// intact when no provider is selected.
IRUVeNFSeXProvider& TRUVeNFSeX::ProviderExigido() {
    if (!FProvider)
        throw ERUVeNFSeException(QStringLiteral("Nenhum provedor selecionado"));
    return *FProvider;
}

// The provider's call takes no arguments, so the batch number, limit and mode reach it only
// through this answer object; they must be set after Clear() and before GeraLote().
void TRUVeNFSeX::GerarLote(const QString& aLote, int aqMaxRps, TmodoEnvio aModoEnvio) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeEmiteResponse& r = FWebService->Gerar();
    r.Clear();
    r.NumeroLote = aLote;
    r.MaxRps = aqMaxRps;
    r.ModoEnvio = aModoEnvio;
    p.GeraLote();
}

// One object, e, is both request and answer: after Emite() its errors, protocol, batch number and
// mode are read back to decide what follows. The stages are send, optional status polling,
// optional batch query, then printing; each later stage relies on what the earlier ones left.
void TRUVeNFSeX::Emitir(const QString& aLote, TmodoEnvio aModoEnvio, bool aImprimir) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeEmiteResponse& e = FWebService->Emite();
    e.Clear();
    e.NumeroLote = aLote;
    e.ModoEnvio = aModoEnvio;
    p.Emite();
    // A send that reports errors ends the operation: there is no batch to follow and nothing is
    // printed.
    if (e.Erros().Count() > 0)
        return;

    TConfiguracoesNFSe& conf = Configuracoes();
    // Every pause in this method goes through here. A caller that sets Aguardar decides how the
    // time passes, for instance to keep a window responsive; otherwise the calling thread sleeps
    // for the given milliseconds.
    auto esperar = [this](unsigned ms) {
        if (Aguardar)
            Aguardar(ms);
        else
            QThread::msleep(ms);
    };
    // Three conditions must hold: the setting asks for the query, the send was asynchronous or
    // went to the provider's own API, and there is something to query by. The mode is read from e
    // rather than from the argument, so a change made during Emite() counts. With an empty
    // protocol and batch number "15" the follow-up still runs.
    if (conf.Geral().ConsultaLoteAposEnvio &&
        (e.ModoEnvio == TmodoEnvio::meLoteAssincrono || conf.Geral().APIPropria()) &&
        (!e.Protocolo.isEmpty() || !e.NumeroLote.isEmpty())) {
        const TConfigGeral& pg = p.GetConfigGeral();
        bool consultouSituacao = false;
        // Polls the batch's status first, for providers that offer that query. Running out of
        // attempts is not an error: control simply moves on to the batch query below.
        if (pg.ConsultaSitLote) {
            TNFSeConsultaSituacaoResponse& s = FWebService->ConsultaSituacao();
            s.Clear();
            s.Protocolo = e.Protocolo;
            s.NumeroLote = e.NumeroLote;
            // The first pause comes before the first query, to give the service time to process
            // the batch it has just received.
            esperar(conf.WebServices().AguardarConsultaRet);
            // A setting of zero or less still gives one query.
            const int tentativas = qMax(1, conf.WebServices().Tentativas());
            for (int i = 0; i < tentativas; ++i) {
                // Pauses only between queries, and for at least 1000 ms: an interval of 300 waits
                // 1000, one of 2500 waits 2500. With three attempts there are two of these pauses,
                // and none after the last query.
                if (i > 0)
                    esperar(qMax(conf.WebServices().IntervaloTentativas(), 1000u));
                p.ConsultaSituacao();
                bool ok = false;
                // An empty or non-numeric status counts as 0, so it keeps the polling going
                // instead of ending it.
                const int situacao = s.Situacao.toInt(&ok);
                if ((ok ? situacao : 0) >= 3)
                    break;
            }
            // Remembers that the initial pause has been spent, so the batch query does not wait a
            // second time.
            consultouSituacao = true;
        }
        // Runs whatever status the polling ended with, since the notes come from this query and
        // not from the status one.
        if (pg.ConsultaLote) {
            TNFSeConsultaLoteRpsResponse& l = FWebService->ConsultaLoteRps();
            l.Clear();
            l.Protocolo = e.Protocolo;
            // The batch number goes along only where the provider's message settings ask for it;
            // otherwise the query is made by protocol alone.
            if (p.GetConfigMsgDados().UsarNumLoteConsLote)
                l.NumeroLote = e.NumeroLote;
            // Without the status stage nothing has waited yet, so the pause after sending is made
            // here.
            if (!consultouSituacao)
                esperar(conf.WebServices().AguardarConsultaRet);
            p.ConsultaLoteRps();
        }
    }
    // Without a DANFSE object the whole stage is skipped, status changes included. With one, the
    // status passes through printing and back to idle even when aImprimir is false.
    if (FDANFSE) {
        SetStatus(TStatusRUVeNFSe::stNFSeImprimir);
        // An exception while printing must not leave the component showing the printing status: it
        // is set back to idle, and the exception goes on to the caller unchanged.
        try {
            // Comes after the follow-up queries, so Confirmada is read in its latest state; notes
            // not confirmed by then are passed over.
            if (aImprimir)
                for (int i = 0; i < FNotasFiscais->Count(); ++i)
                    if (FNotasFiscais->Items(i)->Confirmada)
                        FNotasFiscais->Items(i)->Imprimir();
        } catch (...) {
            SetStatus(TStatusRUVeNFSe::stNFSeIdle);
            throw;
        }
        SetStatus(TStatusRUVeNFSe::stNFSeIdle);
    }
}

// Makes a single query, without the pauses and retries of Emitir. Neither argument is checked
// here, so an empty one reaches the provider as it is.
void TRUVeNFSeX::ConsultarSituacao(const QString& AProtocolo, const QString& ANumLote) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultaSituacaoResponse& r = FWebService->ConsultaSituacao();
    r.Clear();
    r.Protocolo = AProtocolo;
    r.NumeroLote = ANumLote;
    p.ConsultaSituacao();
}

// Passes the batch number unconditionally, while the follow-up in Emitir first asks
// UsarNumLoteConsLote. The caller decides here whether to give one.
void TRUVeNFSeX::ConsultarLoteRps(const QString& AProtocolo, const QString& ANumLote) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultaLoteRpsResponse& r = FWebService->ConsultaLoteRps();
    r.Clear();
    r.Protocolo = AProtocolo;
    r.NumeroLote = ANumLote;
    p.ConsultaLoteRps();
}

// All six arguments are strings, so the compiler will not notice two of them swapped at a call;
// keep the order when changing the signature.
void TRUVeNFSeX::ConsultarNFSePorRps(const QString& ANumRPS, const QString& ASerie, const QString& ATipo,
                                     const QString& ACodVerificacao, const QString& ACNPJTomador,
                                     const QString& ANumLote) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultaNFSeporRpsResponse& r = FWebService->ConsultaNFSeporRps();
    r.Clear();
    r.NumeroRps = ANumRPS;
    r.SerieRps = ASerie;
    r.TipoRps = ATipo;
    r.CodigoVerificacao = ACodVerificacao;
    r.CNPJCPFTomador = ACNPJTomador;
    r.NumeroLote = ANumLote;
    p.ConsultaNFSeporRps();
}

// The DPS key travels in NumeroRps, the field that carries a plain number in the two sibling
// queries. All three share one answer object, so each call replaces the result of the one before.
void TRUVeNFSeX::ConsultarDPSPorChave(const QString& aChave) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultaNFSeporRpsResponse& r = FWebService->ConsultaNFSeporRps();
    r.Clear();
    r.NumeroRps = aChave;
    p.ConsultaNFSeporRps();
}

// Differs from the query by key in filling the series too; the remaining fields stay as Clear()
// left them.
void TRUVeNFSeX::ConsultarDPSPorNumero(const QString& aNumero, const QString& aSerie) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultaNFSeporRpsResponse& r = FWebService->ConsultaNFSeporRps();
    r.Clear();
    r.NumeroRps = aNumero;
    r.SerieRps = aSerie;
    p.ConsultaNFSeporRps();
}

// Copies the filter member by member into the answer, so a member added to TInfConsultaLinkNFSe
// reaches the provider only once it is copied here as well. The argument must not be the answer's
// own filter, because Clear() runs before the copy.
void TRUVeNFSeX::ConsultarLinkNFSe(const TInfConsultaLinkNFSe& a) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultaLinkNFSeResponse& r = FWebService->ConsultaLinkNFSe();
    r.Clear();
    TInfConsultaLinkNFSe& i = r.InfConsultaLinkNFSe();
    i.Competencia = a.Competencia;
    i.DtEmissao = a.DtEmissao;
    i.NumeroNFSe = a.NumeroNFSe;
    i.SerieNFSe = a.SerieNFSe;
    i.NumeroRps = a.NumeroRps;
    i.SerieRps = a.SerieRps;
    i.TipoRps = a.TipoRps;
    i.Pagina = a.Pagina;
    i.CnpjCpfToma = a.CnpjCpfToma;
    p.ConsultaLinkNFSe();
}

// Sends whatever the shared query answer holds at the moment, without clearing it. The methods
// below fill that answer first and end here; as the provider is only checked at this point, they
// have already cleared the previous answer if it is missing.
void TRUVeNFSeX::ConsultarNFSe() {
    ProviderExigido().ConsultaNFSe();
}

namespace {

// The query family's common start: a cleared answer asking for XML.
TInfConsultaNFSe& consulta(TWebServices& ws, TtpConsulta tipo) {
    // The returned reference points into the answer owned by the web services object, so what a
    // caller writes through it is exactly what ConsultarNFSe() sends afterwards.
    TNFSeConsultaNFSeResponse& r = ws.ConsultaNFSe();
    r.Clear();
    TInfConsultaNFSe& i = r.InfConsultaNFSe();
    // Set after Clear() so that the reset cannot undo it; ConsultarNFSeGenerico is the one query
    // that chooses its own return type.
    i.tpRetorno = TtpRetorno::trXml;
    i.tpConsulta = tipo;
    return i;
}

// Fills only the page and the period, so it may run before or after the other fields are set.
// Dates are passed on as given, with no check of their order.
void periodo(TInfConsultaNFSe& i, int aPagina, const QDateTime& ini, const QDateTime& fim, TtpPeriodo tp) {
    i.Pagina = aPagina;
    i.DataInicial = ini;
    i.DataFinal = fim;
    i.tpPeriodo = tp;
}

} // namespace

// A single note is asked for as a range whose two ends are equal: number 125 goes out as 125 to
// 125.
void TRUVeNFSeX::ConsultarNFSePorNumero(const QString& aNumero, int aPagina) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcPorNumero);
    i.NumeroIniNFSe = aNumero;
    i.NumeroFinNFSe = aNumero;
    i.Pagina = aPagina;
    ConsultarNFSe();
}

// The ends are text and are not compared or put in order here.
void TRUVeNFSeX::ConsultarNFSePorFaixa(const QString& aNumeroInicial, const QString& aNumeroFinal,
                                       int aPagina) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcPorFaixa);
    i.NumeroIniNFSe = aNumeroInicial;
    i.NumeroFinNFSe = aNumeroFinal;
    i.Pagina = aPagina;
    ConsultarNFSe();
}

// The batch number is an extra filter beside the dates.
void TRUVeNFSeX::ConsultarNFSePorPeriodo(const QDateTime& aDataInicial, const QDateTime& aDataFinal,
                                         int aPagina, const QString& aNumeroLote, TtpPeriodo aTipoPeriodo) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcPorPeriodo);
    periodo(i, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
    i.NumeroLote = aNumeroLote;
    ConsultarNFSe();
}

// Only the key is filled; page, numbers and dates keep what Clear() gave them.
void TRUVeNFSeX::ConsultarNFSePorChave(const QString& aChave) {
    consulta(*FWebService, TtpConsulta::tcPorChave).ChaveNFSe = aChave;
    ConsultarNFSe();
}

// The queries on services provided all send the same tpConsulta, so only the filled fields tell
// them apart: a number, a taker, an intermediary or just the period. That is why each starts from
// a cleared answer; a taker left from an earlier query would narrow this one.
void TRUVeNFSeX::ConsultarNFSeServicoPrestadoPorNumero(const QString& aNumero, int aPagina,
                                                       const QDateTime& ini, const QDateTime& fim,
                                                       TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoPrestado);
    i.NumeroIniNFSe = aNumero;
    i.NumeroFinNFSe = aNumero;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// With no number or party filled, the period is the only filter.
void TRUVeNFSeX::ConsultarNFSeServicoPrestadoPorPeriodo(const QDateTime& ini, const QDateTime& fim,
                                                        int aPagina, TtpPeriodo tp) {
    periodo(consulta(*FWebService, TtpConsulta::tcServicoPrestado), aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// The taker may be identified by CNPJ, by municipal registration or by both; the two values are
// passed on unchecked.
void TRUVeNFSeX::ConsultarNFSeServicoPrestadoPorTomador(const QString& aCNPJ, const QString& aInscMun,
                                                        int aPagina, const QDateTime& ini,
                                                        const QDateTime& fim, TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoPrestado);
    i.CNPJTomador = aCNPJ;
    i.IMTomador = aInscMun;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// Same shape as the query by taker, but the values go into the intermediary's fields, which the
// provider reads separately.
void TRUVeNFSeX::ConsultarNFSeServicoPrestadoPorIntermediario(const QString& aCNPJ, const QString& aInscMun,
                                                              int aPagina, const QDateTime& ini,
                                                              const QDateTime& fim, TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoPrestado);
    i.CNPJInter = aCNPJ;
    i.IMInter = aInscMun;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// From here on the queries concern services taken. They mirror the group above and differ from it
// in the tpConsulta value.
void TRUVeNFSeX::ConsultarNFSeServicoTomadoPorNumero(const QString& aNumero, int aPagina,
                                                     const QDateTime& ini, const QDateTime& fim,
                                                     TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoTomado);
    i.NumeroIniNFSe = aNumero;
    i.NumeroFinNFSe = aNumero;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

void TRUVeNFSeX::ConsultarNFSeServicoTomadoPorPeriodo(const QDateTime& ini, const QDateTime& fim, int aPagina,
                                                      TtpPeriodo tp) {
    periodo(consulta(*FWebService, TtpConsulta::tcServicoTomado), aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// The arguments fill the taker's fields, not the provider's; the query by provider of the service
// is a separate method below.
void TRUVeNFSeX::ConsultarNFSeServicoTomadoPorTomador(const QString& aCNPJ, const QString& aInscMun,
                                                      int aPagina, const QDateTime& ini, const QDateTime& fim,
                                                      TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoTomado);
    i.CNPJTomador = aCNPJ;
    i.IMTomador = aInscMun;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// Fills only the intermediary's pair, leaving taker and provider of the service as cleared.
void TRUVeNFSeX::ConsultarNFSeServicoTomadoPorIntermediario(const QString& aCNPJ, const QString& aInscMun,
                                                            int aPagina, const QDateTime& ini,
                                                            const QDateTime& fim, TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoTomado);
    i.CNPJInter = aCNPJ;
    i.IMInter = aInscMun;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// This filter exists only for services taken; the group on services provided has no counterpart to
// it.
void TRUVeNFSeX::ConsultarNFSeServicoTomadoPorPrestador(const QString& aCNPJ, const QString& aInscMun,
                                                        int aPagina, const QDateTime& ini,
                                                        const QDateTime& fim, TtpPeriodo tp) {
    TInfConsultaNFSe& i = consulta(*FWebService, TtpConsulta::tcServicoTomado);
    i.CNPJPrestador = aCNPJ;
    i.IMPrestador = aInscMun;
    periodo(i, aPagina, ini, fim, tp);
    ConsultarNFSe();
}

// Does not start from consulta(), because the caller chooses both the query type and the return
// type and nothing is preset to XML. The list of copies must follow TInfConsultaNFSe: a member
// missing from it would be dropped without notice. The argument must not be the answer's own
// filter, which is cleared first.
void TRUVeNFSeX::ConsultarNFSeGenerico(const TInfConsultaNFSe& a) {
    TNFSeConsultaNFSeResponse& r = FWebService->ConsultaNFSe();
    r.Clear();
    TInfConsultaNFSe& i = r.InfConsultaNFSe();
    i.tpConsulta = a.tpConsulta;
    i.tpPeriodo = a.tpPeriodo;
    i.NumeroIniNFSe = a.NumeroIniNFSe;
    i.NumeroFinNFSe = a.NumeroFinNFSe;
    i.SerieNFSe = a.SerieNFSe;
    i.NumeroLote = a.NumeroLote;
    i.DataInicial = a.DataInicial;
    i.DataFinal = a.DataFinal;
    i.CNPJPrestador = a.CNPJPrestador;
    i.IMPrestador = a.IMPrestador;
    i.CNPJTomador = a.CNPJTomador;
    i.IMTomador = a.IMTomador;
    i.CNPJInter = a.CNPJInter;
    i.IMInter = a.IMInter;
    i.RazaoInter = a.RazaoInter;
    i.CadEconomico = a.CadEconomico;
    i.CodServ = a.CodServ;
    i.CodVerificacao = a.CodVerificacao;
    i.tpRetorno = a.tpRetorno;
    i.ChaveNFSe = a.ChaveNFSe;
    i.Pagina = a.Pagina;
    i.NumeroRps = a.NumeroRps;
    i.DataRecibo = a.DataRecibo;
    ConsultarNFSe();
}

// Takes its argument by non-const reference because a municipality code of 0 is replaced in the
// caller's own structure by the configured one. The cancellation may be followed by a query of the
// same note.
void TRUVeNFSeX::CancelarNFSe(TInfCancelamento& a) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeCancelaNFSeResponse& r = FWebService->CancelaNFSe();
    r.Clear();
    if (a.CodMunicipio == 0)
        a.CodMunicipio = Configuracoes().Geral().CodigoMunicipio();
    TInfCancelamento& i = r.InfCancelamento();
    i.NumeroNFSe = a.NumeroNFSe;
    i.SerieNFSe = a.SerieNFSe;
    i.ChaveNFSe = a.ChaveNFSe;
    i.DataEmissaoNFSe = a.DataEmissaoNFSe;
    i.CodCancelamento = a.CodCancelamento;
    // Only the copy that is sent gets the cleaned reason; the caller's text keeps its line breaks
    // and accents.
    i.MotCancelamento = limparMotivo(a.MotCancelamento);
    i.NumeroLote = a.NumeroLote;
    i.NumeroRps = a.NumeroRps;
    i.SerieRps = a.SerieRps;
    i.ValorNFSe = a.ValorNFSe;
    i.CodVerificacao = a.CodVerificacao;
    i.email = a.email;
    i.NumeroNFSeSubst = a.NumeroNFSeSubst;
    i.SerieNFSeSubst = a.SerieNFSeSubst;
    i.CodServ = a.CodServ;
    i.CNPJCPFTomador = a.CNPJCPFTomador;
    i.CodMunicipio = a.CodMunicipio;
    // The national key carries the note's number from its 22nd character.
    if (!i.ChaveNFSe.isEmpty() && i.NumeroNFSe.isEmpty())
        i.NumeroNFSe = i.ChaveNFSe.mid(21, 9);
    // By now a request that came with only the key has its number too: mid(21, 9) takes characters
    // 22 to 30, leading zeros included. A number given by the caller is never replaced, and a key
    // of 21 characters or fewer leaves the number empty.
    p.CancelaNFSe();

    // Needs both the user's setting and a provider that can query notes.
    if (Configuracoes().Geral().ConsultaAposCancelar && p.GetConfigGeral().ConsultaNFSe) {
        // This uses the same answer as the ConsultarNFSe methods, so the result of an earlier
        // query is lost here.
        TNFSeConsultaNFSeResponse& c = FWebService->ConsultaNFSe();
        c.Clear();
        TInfConsultaNFSe& q = c.InfConsultaNFSe();
        // Some providers query only by range. As both ends get the same number below, either type
        // asks for this one note.
        q.tpConsulta =
            p.GetConfigGeral().ConsultaPorFaixa ? TtpConsulta::tcPorFaixa : TtpConsulta::tcPorNumero;
        // Read from i and not from a, since a number taken out of the key exists only in i.
        q.NumeroIniNFSe = i.NumeroNFSe;
        q.NumeroFinNFSe = i.NumeroNFSe;
        q.NumeroLote = i.NumeroLote;
        q.Pagina = 1;
        p.ConsultaNFSe();
    }
}

// Gathers the loose arguments and hands them to the overload below, which does all the checking. A
// municipality code filled in there stays in this local structure.
void TRUVeNFSeX::SubstituirNFSe(const QString& ANumNFSe, const QString& ASerieNFSe,
                                const QString& ACodCancelamento, const QString& AMotCancelamento,
                                const QString& ANumLote, const QString& ACodVerificacao,
                                const QString& ANumNFSeSub) {
    TInfCancelamento a;
    a.NumeroNFSe = ANumNFSe;
    a.SerieNFSe = ASerieNFSe;
    a.CodCancelamento = ACodCancelamento;
    a.MotCancelamento = AMotCancelamento;
    a.NumeroLote = ANumLote;
    a.CodVerificacao = ACodVerificacao;
    a.NumeroNFSeSubst = ANumNFSeSub;
    SubstituirNFSe(a);
}

// The checks come before the provider is fetched and the answer cleared, so a refused request
// leaves the previous answer as it was.
void TRUVeNFSeX::SubstituirNFSe(TInfCancelamento& a) {
    // A check the log handler takes still stops the substitution: nothing half-filled is sent.
    auto recusar = [this](const QString& msg) {
        GerarException(msg);
        throw ERUVeNFSeException(msg);
    };
    // The checks run in order and the first failure ends the call, so the caller learns of one
    // missing item at a time.
    if (a.NumeroNFSe.isEmpty())
        recusar(QStringLiteral("ERRO: Numero da NFS-e não informada"));
    if (a.CodCancelamento.isEmpty())
        recusar(QStringLiteral("ERRO: Código de Cancelamento não informado"));
    // The replacement note comes from the component's list, so at least one RPS must have been
    // added before the call.
    if (FNotasFiscais->Count() <= 0)
        recusar(QStringLiteral("ERRO: Nenhum RPS adicionado ao Lote"));
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeSubstituiNFSeResponse& r = FWebService->SubstituiNFSe();
    r.Clear();
    if (a.CodMunicipio == 0)
        a.CodMunicipio = Configuracoes().Geral().CodigoMunicipio();
    // Copies a smaller set of fields than CancelarNFSe: the note's key, value and e-mail, for
    // example, are not carried over, and no number is derived from the key. The note must
    // therefore be identified by its number.
    TInfCancelamento& i = r.InfCancelamento();
    i.NumeroNFSe = a.NumeroNFSe;
    i.SerieNFSe = a.SerieNFSe;
    i.CodCancelamento = a.CodCancelamento;
    i.MotCancelamento = limparMotivo(a.MotCancelamento);
    i.NumeroLote = a.NumeroLote;
    i.CodVerificacao = a.CodVerificacao;
    i.NumeroNFSeSubst = a.NumeroNFSeSubst;
    i.CodMunicipio = a.CodMunicipio;
    p.SubstituiNFSe();
}

// Nothing is cleared or filled on this side; the call goes straight to the provider.
void TRUVeNFSeX::GerarToken() {
    ProviderExigido().GerarToken();
}

void TRUVeNFSeX::EnviarEvento(const TInfEvento& a) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeEnviarEventoResponse& r = FWebService->EnviarEvento();
    r.Clear();
    // A reference into the answer, so the assignments below fill the very request that is sent.
    // The copy is made by member so that the reason text can be cleaned on the way, leaving the
    // caller's event untouched.
    TpedRegEvento& e = r.InfEvento().pedRegEvento;
    e.tpAmb = a.pedRegEvento.tpAmb;
    e.verAplic = a.pedRegEvento.verAplic;
    e.dhEvento = a.pedRegEvento.dhEvento;
    e.chNFSe = a.pedRegEvento.chNFSe;
    e.nPedRegEvento = a.pedRegEvento.nPedRegEvento;
    e.tpEvento = a.pedRegEvento.tpEvento;
    e.cMotivo = a.pedRegEvento.cMotivo;
    e.xMotivo = limparMotivo(a.pedRegEvento.xMotivo);
    e.chSubstituta = a.pedRegEvento.chSubstituta;
    p.EnviarEvento();
}

// Asks without naming an event type; the overload it calls also leaves the sequence number at 0.
void TRUVeNFSeX::ConsultarEvento(const QString& aChave) {
    ConsultarEvento(aChave, TtpEvento::teNenhum);
}

void TRUVeNFSeX::ConsultarEvento(const QString& aChave, TtpEvento atpEvento) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultarEventoResponse& r = FWebService->ConsultarEvento();
    r.Clear();
    r.ChaveNFSe = aChave;
    r.tpEvento = atpEvento;
    // Zero stands for no sequence number given. The overload with a sequence argument never sends
    // 0, so the two requests stay distinct.
    r.nSeqEvento = 0;
    p.ConsultarEvento();
}

void TRUVeNFSeX::ConsultarEvento(const QString& aChave, TtpEvento atpEvento, int aNumSeq) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultarEventoResponse& r = FWebService->ConsultarEvento();
    r.Clear();
    r.ChaveNFSe = aChave;
    r.tpEvento = atpEvento;
    // Sequence numbers start at 1 here: 0 or -3 is sent as 1, and 5 as 5.
    r.nSeqEvento = aNumSeq > 0 ? aNumSeq : 1;
    p.ConsultarEvento();
}

// The CNPJ may be empty; otherwise it must have exactly 14 characters, so one written with its
// punctuation, 18 characters long, is refused. Only the length is tested, and that happens before
// the previous answer is cleared.
void TRUVeNFSeX::ConsultarDFe(const QString& aCNPJ, int aNSU) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    if (!aCNPJ.isEmpty() && aCNPJ.size() != 14)
        throw ERUVeNFSeException(QStringLiteral("Cnpj inválido"));
    TNFSeConsultarDFeResponse& r = FWebService->ConsultarDFe();
    r.Clear();
    r.NSU = aNSU;
    r.Cnpj = aCNPJ;
    p.ConsultarDFe();
}

// Queries by NSU alone, with the key explicitly left empty.
void TRUVeNFSeX::ConsultarDFe(int aNSU) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultarDFeResponse& r = FWebService->ConsultarDFe();
    r.Clear();
    r.NSU = aNSU;
    r.ChaveNFSe.clear();
    p.ConsultarDFe();
}

// A single string is taken as a note's key, never as a CNPJ; a query by CNPJ needs the overload
// that also takes an NSU.
void TRUVeNFSeX::ConsultarDFe(const QString& aChave) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultarDFeResponse& r = FWebService->ConsultarDFe();
    r.Clear();
    // Minus one marks the request as having no NSU, which keeps it apart from a query starting at
    // 0.
    r.NSU = -1;
    r.ChaveNFSe = aChave;
    p.ConsultarDFe();
}

void TRUVeNFSeX::ConsultarParametros(TParamMunic ATipoParamMunic, const QString& ACodigoServico,
                                     const QDateTime& ACompetencia, const QString& ANumeroBeneficio) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeConsultarParamResponse& r = FWebService->ConsultarParam();
    r.Clear();
    r.tpParamMunic = ATipoParamMunic;
    // The municipality always comes from the settings; to ask about another one the configuration
    // must change first.
    r.CodigoMunicipio = Configuracoes().Geral().CodigoMunicipio();
    r.CodigoServico = ACodigoServico;
    r.Competencia = ACompetencia;
    r.NumeroBeneficio = ANumeroBeneficio;
    p.ConsultarParam();
}

// Like GerarToken, this passes straight on without clearing or filling an answer here.
void TRUVeNFSeX::ConsultarSeqRps() {
    ProviderExigido().ConsultarSeqRps();
}

// Returns nothing itself: the outcome is left in the ObterDANFSE answer for the caller to read.
void TRUVeNFSeX::ObterDANFSE(const QString& aChave) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TNFSeObterDANFSEResponse& r = FWebService->ObterDANFSE();
    r.Clear();
    r.ChaveNFSe = aChave;
    p.ObterDANFSE();
}

QString TRUVeNFSeX::GerarIntegridade(const QString& axml) {
    QString t;
    t.reserve(axml.size());
    // Keeps only visible ASCII, so indentation, line breaks, blanks and accented letters do not
    // affect the digest: "<a> x y </a>" is hashed as "<a>xy</a>".
    for (QChar c : axml)
        if (c.unicode() >= '!' && c.unicode() <= '~')
            t += c;
    // Appended after the filter, so the access key enters the digest whole, whatever characters it
    // has. The Windows-1252 encoding below matters only for this part. The result is 128
    // lower-case hexadecimal digits.
    t += Configuracoes().Geral().Emitente.WSChaveAcesso;
    // A plain digest: it needs no certificate, so it does not wait on the crypt library's setting.
    return QString::fromLatin1(
        QCryptographicHash::hash(EncodeWin1252(t), QCryptographicHash::Sha512).toHex());
}

QString TRUVeNFSeX::LinkNFSe(const QString& ANumNFSe, const QString& ACodVerificacao,
                             const QString& AChaveAcesso, const QString& AValorServico, const QString& aID) {
    IRUVeNFSeXProvider& p = ProviderExigido();
    TConfiguracoesNFSe& conf = Configuracoes();
    TLinkNFSeParam param;
    // The link parameters count environments from 0 while the settings' code starts at 1: code 1
    // becomes 0 and code 2 becomes 1.
    param.Ambiente = conf.WebServices().AmbienteCodigo() - 1;
    // Both environments' links are handed over together with Ambiente; no choice between them is
    // made here.
    param.ProLinkURL = p.GetConfigWebServices().Producao().LinkURL;
    param.HomLinkURL = p.GetConfigWebServices().Homologacao().LinkURL;
    param.NumNFSe = ANumNFSe;
    param.CodVerificacao = ACodVerificacao;
    param.ChaveAcesso = AChaveAcesso;
    param.ValorServico = AValorServico;
    param.ID = aID;
    param.CNPJ = conf.Geral().Emitente.CNPJ;
    param.InscMun = conf.Geral().Emitente.InscMun;
    param.xMunicipio = conf.Geral().xMunicipio();
    // The first loaded note builds the link, even if its number differs from ANumNFSe; the other
    // notes in the list play no part.
    if (FNotasFiscais->Count() > 0)
        return FNotasFiscais->Items(0)->NFSe().LinkNFSe(&param);
    // LinkNFSe is a method of the note, so with an empty list a blank one is created just to call
    // it, and the link then rests on the parameters.
    TNFSe vazia;
    return vazia.LinkNFSe(&param);
}
