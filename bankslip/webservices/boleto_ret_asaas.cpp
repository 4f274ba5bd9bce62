/*
 * Reads the JSON answers of Asaas into return records: LerRetorno takes the answer about one
 * title, LerListaRetorno a page of payments. Both use lerPagamentoAsaas for a full payment object,
 * the first only for the detail query, the second once per element. Refusals are noted as entries
 * of ListaRejeicao, and a reading counts as good when that list has not grown since it began. In a
 * registration or a change, fields are filled first and checked afterwards, so a failed check has
 * to call esquecerAsaas to take them out again.
 */
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_asaas.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

#include <QRegularExpression>

using namespace talvex::bankslip::ws;

namespace {

// A payment object of a detail or list answer.
void lerPagamentoAsaas(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // The payment's id at Asaas goes to IDBoleto and NossoNumeroCorrespondente; the slip's own
    // number is a different member, nossoNumero, read further down. The two must not be mixed up.
    d.IDBoleto.IDBoleto = t.NossoNumeroCorrespondente = ler.Texto(QStringLiteral("id"));
    t.DataDocumento = ler.Data(QStringLiteral("dateCreated"));
    t.CodigoCliente = ler.Texto(QStringLiteral("customer"));
    d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
    d.IDBoleto.URLPDF = t.URL = ler.Texto(QStringLiteral("bankSlipUrl"));
    t.SeuNumero = ler.Texto(QStringLiteral("externalReference"));
    t.Vencimento = ler.Data(QStringLiteral("dueDate"));
    const Currency original = ler.Moeda(QStringLiteral("originalValue"));
    const Currency valor = ler.Moeda(QStringLiteral("value"));
    // originalValue wins unless it reads as zero. With originalValue 100.00 and value 102.00 the
    // document value is 100.00 and the current value 102.00; with no original value both are
    // 102.00.
    t.ValorDocumento = original != Currency() ? original : valor;
    t.ValorAtual = valor.toDouble();
    t.ValorPago = valor;
    t.ValorRecebido = ler.Moeda(QStringLiteral("netValue"));
    const Currency multa = ler.Moeda(QStringLiteral("fine.value"), LeitorResposta::Casas::Livres);
    // A fine of zero or less is stored as no fine, so a negative amount never reaches the title;
    // the interest below is held to the same limit.
    t.ValorMulta = multa > Currency() ? multa : Currency();
    t.PercentualMulta = 0;
    const Currency juros = ler.Moeda(QStringLiteral("interest.value"), LeitorResposta::Casas::Livres);
    t.ValorMoraJuros = juros > Currency() ? juros : Currency();
    t.CodigoMoraJuros = juros > Currency() ? TRUVeCodigoJuros::cjValorDia : TRUVeCodigoJuros::cjIsento;
    const QString desconto = ler.Texto(QStringLiteral("discount.type"));
    // The comparison is exact, upper case included. Any other text, an empty one too, means no
    // discount.
    t.CodigoDesconto = desconto == QLatin1String("FIXED")        ? TRUVeCodigoDesconto::cdValorFixo
                       : desconto == QLatin1String("PERCENTAGE") ? TRUVeCodigoDesconto::cdPercentual
                                                                 : TRUVeCodigoDesconto::cdSemDesconto;
    // Uses the code set just above, so the order matters: discount.value is read only when the
    // type is one of the two known ones.
    t.ValorDesconto = t.CodigoDesconto != TRUVeCodigoDesconto::cdSemDesconto
                          ? ler.Moeda(QStringLiteral("discount.value"), LeitorResposta::Casas::Livres)
                          : Currency();
    // A deleted payment counts as REFUNDED whatever its status says. With deleted true and status
    // PENDING, the occurrence code on the next line becomes "09" and not "02".
    t.EstadoTituloCobranca = LogicoJSON(o, QStringLiteral("deleted")) ? QStringLiteral("REFUNDED")
                                                                      : ler.Texto(QStringLiteral("status"));
    t.CodigoEstadoTituloCobranca = TRetornoEnvio_Asaas::RetornaCodigoOcorrencia(t.EstadoTituloCobranca);
    t.DataCredito = ler.Data(QStringLiteral("clientPaymentDate"));
}

// A registration answer that cannot stand: nothing of it stays in the return.
void esquecerAsaas(TRUVeBoletoDadosRet& d) {
    // Resetting IDBoleto drops the id, number, PDF address, bar code and digitable line together,
    // but TituloRet holds its own copies, which are cleared one by one. A further copy made in
    // LerRetorno needs its own clear here. Other fields of TituloRet, such as the due date and the
    // amount, stay as read.
    d.IDBoleto = TRUVeBoletoIDBoleto();
    d.TituloRet.NossoNumero.clear();
    d.TituloRet.NossoNumeroCorrespondente.clear();
    d.TituloRet.CodBarras.clear();
    d.TituloRet.LinhaDig.clear();
    d.TituloRet.URL.clear();
}

// The rejections of an answer outside 2xx: one per element of "errors", or the transport's message.
void recusasAsaas(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, int http, const QString& msg) {
    // o may be null when there is no JSON object to look into; the loop then does not run and the
    // message of the transport is used.
    const TRUVeJSONArray* erros = o ? o->AsArray(u"errors") : nullptr;
    for (int i = 0; erros && i < erros->Count(); ++i)
        if (const TRUVeJSONObject* e = erros->AsObject(i)) {
            // description is used only when message is absent; a message that is present but empty
            // is kept.
            const QString mensagem =
                e->Has(u"message") ? e->AsString(u"message") : e->AsString(u"description");
            Rejeitar(r, e->AsString(u"code"), QString(), mensagem);
        }
    // Covers a missing or empty "errors" and one without objects, so a refusal is not left without
    // a reason. The test looks at the whole list: a rejection already in r also keeps the
    // transport's message out.
    if (r->ListaRejeicao().Count() == 0)
        Rejeitar(r, QString::number(http), QString(), msg);
}

} // namespace

// Case and outer blanks do not matter: " pending " gives "02". A status not listed here, an empty
// one included, gives "99".
QString TRetornoEnvio_Asaas::RetornaCodigoOcorrencia(const QString& status) {
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("PENDING") || s == QLatin1String("OVERDUE"))
        return QStringLiteral("02");
    if (s == QLatin1String("CONFIRMED"))
        return QStringLiteral("06");
    if (s == QLatin1String("REFUNDED"))
        return QStringLiteral("09");
    return QStringLiteral("99");
}

bool TRetornoEnvio_Asaas::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    const int http = FHTTPResultCode;
    const auto recusar = [&](const TRUVeJSONObject* o) { recusasAsaas(o, r, http, FMsg); };
    return lerTitulo(r, recusar, true, [&](const TRUVeJSONObject* o) {
        // Counted before anything is read, so rejections that were already in the return do not
        // make this answer fail.
        const int antes = r->ListaRejeicao().Count();
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        const LeitorResposta ler(o, r, false);
        switch (op) {
        case TOperacao::tpInclui:
        case TOperacao::tpAltera: {
            t.SeuNumero = ler.Texto(QStringLiteral("externalReference"));
            d.IDBoleto.IDBoleto = t.NossoNumeroCorrespondente = ler.Texto(QStringLiteral("id"));
            t.DataDocumento = ler.Data(QStringLiteral("dateCreated"));
            t.CodigoCliente = ler.Texto(QStringLiteral("customer"));
            t.ValorDocumento = ler.Moeda(QStringLiteral("value"));
            // Breaks the text at "\n" or "\r\n", so "a\r\nb" becomes the two lines "a" and "b"
            // with no stray carriage return.
            t.Mensagem =
                ler.Texto(QStringLiteral("description")).split(QRegularExpression(QStringLiteral("\r?\n")));
            t.Vencimento = ler.Data(QStringLiteral("dueDate"));
            d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
            d.IDBoleto.URLPDF = t.URL = ler.Texto(QStringLiteral("bankSlipUrl"));
            // A success status alone does not prove the registration: without an id the charge
            // could not be addressed later. The test comes before the bar code is built, so no
            // slip is made for it.
            if (d.IDBoleto.IDBoleto.isEmpty()) {
                Rejeitar(
                    r, QString::number(http), QString(),
                    QStringLiteral("O Asaas aceitou a requisição mas não devolveu o id da cobrança; o título "
                                   "não foi registrado. Consulte a cobrança antes de enviá-la de novo."));
                esquecerAsaas(d);
                return false;
            }
            // The two references must agree only when both are filled in. After trimming, " 123 "
            // and "123" match, while "0123" and "123" do not; an empty one on either side skips
            // the comparison.
            const QString enviado = FRUVeTitulo ? FRUVeTitulo->SeuNumero.trimmed() : QString();
            const QString respondido = t.SeuNumero.trimmed();
            if (respondido != enviado && !respondido.isEmpty() && !enviado.isEmpty()) {
                esquecerAsaas(d);
                Rejeitar(
                    r, QString::number(http), QString(),
                    QStringLiteral("O Asaas respondeu pela cobrança \"%1\", não pelo título \"%2\" enviado; "
                                   "nada foi gravado. Consulte a cobrança no Asaas.")
                        .arg(respondido, enviado));
                return false;
            }
            // The title, sent without a number, takes the one Asaas gave (its getter reads it from the
            // return): the slip is built with it.
            if (FRUVeTitulo && !d.IDBoleto.NossoNum.isEmpty()) {
                // The digitable line is derived from the bar code, so the bar code comes first.
                // With no title or no number, both keep what IDBoleto already held.
                d.IDBoleto.CodBarras = FRUVeBoleto->Banco()->MontarCodigoBarras(FRUVeTitulo);
                d.IDBoleto.LinhaDig =
                    FRUVeBoleto->Banco()->ConverterCodigoBarrasITF25ParaLinhaDigitavel(d.IDBoleto.CodBarras);
            }
            // Runs even when the block above was skipped, so TituloRet always repeats what
            // IDBoleto holds.
            t.CodBarras = d.IDBoleto.CodBarras;
            t.LinhaDig = d.IDBoleto.LinhaDig;
            // A change answered without the slip's number keeps the slip it had.
            if (op == TOperacao::tpInclui && recusarRegistro(r, respondido, enviado)) {
                esquecerAsaas(d);
                return false;
            }
            break;
        }
        case TOperacao::tpBaixa:
        case TOperacao::tpCancelar:
            // "-1" stands for deleted and "0" for not deleted. A "0" adds no rejection, so the
            // outcome has to be read from Retorno.
            d.ControleNegocial.Retorno =
                LogicoJSON(o, QStringLiteral("deleted")) ? QStringLiteral("-1") : QStringLiteral("0");
            d.ControleNegocial.CodRetorno = QString::number(http);
            d.IDBoleto.IDBoleto = t.NossoNumeroCorrespondente = ler.Texto(QStringLiteral("id"));
            break;
        case TOperacao::tpConsultaDetalhe:
            lerPagamentoAsaas(o, r);
            break;
        case TOperacao::tpPIXConsultar:
            if (const TRUVeJSONObject* pix = o->AsObject(u"pix"))
                t.UrlPix = t.EMV = TextoJSON(pix, QStringLiteral("payload"));
            // Each member is copied only if the answer has it, so a partial or missing bankSlip
            // does not blank a number, bar code or address that the return already carries.
            if (const TRUVeJSONObject* slip = o->AsObject(u"bankSlip")) {
                if (slip->Has(u"nossoNumero"))
                    d.IDBoleto.NossoNum = t.NossoNumero = TextoJSON(slip, QStringLiteral("nossoNumero"));
                if (slip->Has(u"barCode"))
                    d.IDBoleto.CodBarras = t.CodBarras = TextoJSON(slip, QStringLiteral("barCode"));
                if (slip->Has(u"identificationField"))
                    d.IDBoleto.LinhaDig = t.LinhaDig = TextoJSON(slip, QStringLiteral("identificationField"));
                if (slip->Has(u"bankSlipUrl"))
                    d.IDBoleto.URLPDF = t.URL = TextoJSON(slip, QStringLiteral("bankSlipUrl"));
            }
            break;
        default:
            break;
        }
        return r->ListaRejeicao().Count() == antes;
    });
}

bool TRetornoEnvio_Asaas::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(QString(), r, resultado);
    // The operation is noted before json is tested, so the return carries it even when no object
    // could be read; the result is then the one abrirLista set.
    r->Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    if (http < 200 || http > 299) {
        // A message at the top level gives a single rejection; only without one are the elements
        // of "errors" read.
        const QString mensagem = o->Has(u"message") ? o->AsString(u"message") : o->AsString(u"description");
        if (!mensagem.isEmpty())
            Rejeitar(r, o->AsString(u"codigo"), o->AsString(u"parametro"), mensagem);
        else
            recusasAsaas(o, r, http, FMsg);
        // True here means that the refusal was read; the failure itself is in the rejection list.
        return true;
    }
    return LerSemExcecao(r, http, [&] {
        const int antes = r->ListaRejeicao().Count();
        // With hasMore true, offset 100 and limit 100, the next index is 200; with hasMore false
        // it is 0.
        r->indicadorContinuidade = LogicoJSON(o, QStringLiteral("hasMore"));
        // The next page starts where this one ends.
        r->proximoIndice = r->indicadorContinuidade ? InteiroJSON(o, QStringLiteral("offset")) +
                                                          InteiroJSON(o, QStringLiteral("limit"))
                                                    : 0;
        const TRUVeJSONArray* dados = o->AsArray(u"data");
        // An answer without "data" has no elements to read and is not refused for it.
        for (int i = 0; dados && i < dados->Count(); ++i) {
            const TRUVeJSONObject* p = dados->AsObject(i);
            if (!p)
                continue;
            // The first element fills r, which already has the header and the paging. Each later
            // one gets a return of its own, which needs the HTTP code and the operation copied
            // from here.
            TRUVeBoletoRetornoWS* e = i == 0 ? r : FRUVeBoleto->CriarRetornoWebNaLista();
            if (e != r) {
                e->HTTPResultCode = http;
                e->Header.Operacao = r->Header.Operacao;
            }
            lerPagamentoAsaas(p, e);
            // Has to follow lerPagamentoAsaas, which sets DataDocumento from dateCreated; the
            // creation date also serves as the registration date.
            e->DadosRet.TituloRet.DataRegistro = e->DadosRet.TituloRet.DataDocumento;
        }
        return r->ListaRejeicao().Count() == antes;
    });
}
