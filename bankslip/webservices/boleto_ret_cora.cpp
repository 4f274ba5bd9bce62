/*
 * Turns the JSON answers of the Cora service into return objects, one title through LerRetorno or
 * a page of titles through LerListaRetorno. Both first turn error answers into entries of
 * ListaRejeicao and leave when there is one, so title fields are filled from accepted answers.
 * LerRetorno then goes by the operation: a registration is held against the title that was sent,
 * and a detail query is handed to lerDetalheCora. Amounts in cents pass through centavosCora and
 * status words through situacaoCora on either path. A result of true may still come with
 * rejections, so the list has to be looked at as well.
 */
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_cora.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// Keeps the bank's word as it came in EstadoTituloCobranca and maps it, whatever its case, to a
// two-digit code. Both "paid" and "PAID" give "06"; an empty word or one outside the three known
// ones gives "99".
void situacaoCora(TRUVeBoletoTituloRet& t, const QString& status) {
    const QString s = status.toUpper();
    t.EstadoTituloCobranca = status;
    t.CodigoEstadoTituloCobranca = s == QLatin1String("OPEN")        ? QStringLiteral("01")
                                   : s == QLatin1String("PAID")      ? QStringLiteral("06")
                                   : s == QLatin1String("CANCELLED") ? QStringLiteral("09")
                                                                     : QStringLiteral("99");
}

// An amount the bank gives in cents.
Currency centavosCora(const LeitorResposta& ler, const QString& caminho) {
    // The cents are first read as if they were whole units, and dividing the raw value then moves
    // the point two places: 12345 becomes 123.45. A field that is not in cents must not pass here,
    // or it shrinks a hundredfold.
    return Currency::fromRaw(ler.Moeda(caminho).raw() / 100);
}

// The bank's number of the slip, cut to the layout's size from the left.
QString nossoNumeroCora(const LeitorResposta& ler, const QString& caminho, int tamanho) {
    // The last characters are the ones kept: with tamanho 5, "00012345" becomes "12345". A shorter
    // number stays as it is and is not padded.
    return ler.Texto(caminho).trimmed().right(tamanho);
}

// True for an object without a single member, which LerRetorno takes as "no record found" on a
// detail query.
bool tituloVazioCora(const TRUVeJSONObject* o) {
    return o->Count() == 0;
}

// Fills r from the answer to a detail query. Values that cannot be read become rejections in r,
// and LerRetorno compares their count before and after to decide its result.
void lerDetalheCora(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, int tamanho) {
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.NossoNum = nossoNumeroCora(ler, QStringLiteral("bank_slip.our_number"), tamanho);
    d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("bank_slip.barcode"));
    d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("bank_slip.digitable"));
    d.IDBoleto.URLPDF = ler.Texto(QStringLiteral("bank_slip.url"));
    t.NossoNumeroCorrespondente = ler.Texto(QStringLiteral("id"));
    // A detail answer is one title, so there is no further page to ask for.
    r->indicadorContinuidade = false;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Vencimento = ler.Data(QStringLiteral("payment_terms.due_date"));
    t.ValorDocumento = centavosCora(ler, QStringLiteral("total_amount"));
    t.ValorAtual = t.ValorDocumento.toDouble();
    t.ValorPago = centavosCora(ler, QStringLiteral("total_paid"));
    const double juros = ler.Taxa(QStringLiteral("interest.rate"));
    t.CodigoMoraJuros = juros > 0 ? TRUVeCodigoJuros::cjValorDia : TRUVeCodigoJuros::cjIsento;
    t.ValorMoraJuros = juros > 0 ? Currency(juros) : Currency();
    // A fixed fine comes in cents, as it was sent.
    const double taxaMulta = ler.Taxa(QStringLiteral("fine.rate"));
    const Currency valorMulta = centavosCora(ler, QStringLiteral("fine.amount"));
    // A rate wins over an amount. With rate 2 and amount 250, the fine is 2 percent and ValorMulta
    // stays zero; with rate 0 and amount 250, MultaValorFixo is true and both PercentualMulta and
    // ValorMulta hold 2.50. PercentualMulta therefore means a percentage or a sum of money,
    // depending on MultaValorFixo.
    t.MultaValorFixo = taxaMulta <= 0 && valorMulta > Currency();
    t.PercentualMulta = taxaMulta > 0 ? taxaMulta : t.MultaValorFixo ? valorMulta.toDouble() : 0;
    t.ValorMulta = t.MultaValorFixo ? valorMulta : Currency();
    if (taxaMulta > 0 || t.MultaValorFixo)
        t.DataMulta = ler.Data(QStringLiteral("fine.date"));
    const QString desconto = ler.Texto(QStringLiteral("discount.type"));
    if (desconto == QLatin1String("FIXED") || desconto == QLatin1String("PERCENT")) {
        const bool fixo = desconto == QLatin1String("FIXED");
        // Only a fixed discount is in cents: a value of 500 gives 5.00. A percentage is read as it
        // stands, with free decimals, and must not be divided by 100.
        t.ValorDesconto = fixo ? centavosCora(ler, QStringLiteral("discount.value"))
                               : ler.Moeda(QStringLiteral("discount.value"), LeitorResposta::Casas::Livres);
        t.CodigoDesconto = fixo ? TRUVeCodigoDesconto::cdValorFixo : TRUVeCodigoDesconto::cdPercentual;
        t.DataDesconto = ler.Data(QStringLiteral("discount.data"));
    } else {
        // An absent or unknown type clears amount and code, so nothing is left of an earlier
        // reading.
        t.ValorDesconto = Currency();
        t.CodigoDesconto = TRUVeCodigoDesconto::cdSemDesconto;
    }
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.SeuNumero = ler.Texto(QStringLiteral("code"));
    t.DataRegistro = ler.Data(QStringLiteral("created_at"));
    const QString status = ler.Texto(QStringLiteral("status"));
    situacaoCora(t, status);
    // The answer's one occurrence date serves as both movement date and credit date.
    t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("occurrence_date"));
    TRUVeBoletoSacadoRet& s = t.Sacado;
    s.NomeSacado = ler.Texto(QStringLiteral("customer.name"));
    s.Cidade = ler.Texto(QStringLiteral("customer.address.city"));
    s.UF = ler.Texto(QStringLiteral("customer.address.state"));
    s.Bairro = ler.Texto(QStringLiteral("customer.address.district"));
    s.CEP = ler.Texto(QStringLiteral("customer.address.zip_code"));
    s.Numero = ler.Texto(QStringLiteral("customer.address.number"));
    s.Logradouro = ler.Texto(QStringLiteral("customer.address.street"));
    s.CNPJCPF = ler.Texto(QStringLiteral("customer.document.identity"));
    // DataBaixa is copied from DataMovimento, so this has to stay below the line that reads the
    // occurrence date. An open slip leaves DataBaixa untouched.
    if (status == QLatin1String("CANCELLED") || status == QLatin1String("PAID"))
        t.DataBaixa = t.DataMovimento;
}

} // namespace

// Reads the answer about one title in three stages: open the JSON, collect rejections, then fill
// the fields for the operation. When abrirTitulo gives no object, resultado already holds what to
// return. Operations other than registration and detail query fill no title fields, so for them
// the outcome lies in the rejections.
bool TRetornoEnvio_Cora::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    bool resultado = true;
    const auto json = abrirTitulo(r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const TOperacao op = r->Header.Operacao;
    const int http = FHTTPResultCode;
    // An "errors" member that is not an array counts as absent here, so the loops and counts below
    // need only a null check.
    const TRUVeJSONArray* erros =
        o->Find(u"errors") && o->Find(u"errors")->array() ? o->AsArray(u"errors") : nullptr;
    // Each entry of "errors" becomes a rejection of its own. If the array is absent or empty,
    // nothing is added here and the check on the HTTP code further down supplies the rejection.
    if (http == 400 || http == 415) {
        for (int i = 0; erros && i < erros->Count(); ++i)
            if (const TRUVeJSONObject* e = erros->AsObject(i))
                Rejeitar(r, TextoJSON(e, QStringLiteral("code")), QString(),
                         TextoJSON(e, QStringLiteral("message")));
    } else if ((http == 404 || (http == 422 && op == TOperacao::tpCancelar)) && erros && erros->Count() > 0) {
        // For these codes the reason stands at the top of the answer, and "errors" only has to be
        // non-empty. A 422 takes this way for a cancellation only; for other operations it ends up
        // in the general check below.
        Rejeitar(r, TextoJSON(o, QStringLiteral("code")), QString(), TextoJSON(o, QStringLiteral("message")));
    }
    // An empty object is a rejection even with HTTP 200. It comes before the general check, so an
    // empty detail answer is reported as "404" whatever the HTTP code was.
    if (op == TOperacao::tpConsultaDetalhe && tituloVazioCora(o))
        Rejeitar(r, QStringLiteral("404"), QString(), QStringLiteral("Nenhum registro encontrado"));
    // Any other code that is no success never reads as one.
    if (r->ListaRejeicao().Count() == 0 && (http < 200 || http > 299))
        Rejeitar(r, QString::number(http), QString(), FMsg);
    // The answer was understood although the bank refused, hence true; the refusal itself is in
    // ListaRejeicao.
    if (r->ListaRejeicao().Count() > 0)
        return true;
    const int tamanho = FRUVeBoleto->Banco()->TamanhoMaximoNossoNum();
    return LerSemExcecao(r, http, [&] {
        // Counted before any field is read, so that the comparison at the end sees just the
        // rejections that the reading itself adds.
        const int antes = r->ListaRejeicao().Count();
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        const LeitorResposta ler(o, r, false);
        if (op == TOperacao::tpInclui) {
            d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("payment_options.bank_slip.barcode"));
            d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("payment_options.bank_slip.digitable"));
            d.IDBoleto.URLPDF = ler.Texto(QStringLiteral("payment_options.bank_slip.url"));
            d.IDBoleto.NossoNum =
                nossoNumeroCora(ler, QStringLiteral("payment_options.bank_slip.our_number"), tamanho);
            const QString codigo = ler.Texto(QStringLiteral("code"));
            // The answer's "code" is held against the SeuNumero that was sent, or against an empty
            // text when there is no title. On a refusal the reading stops before anything is
            // copied to TituloRet.
            if (recusarRegistro(r, codigo, FRUVeTitulo ? FRUVeTitulo->SeuNumero : QString()))
                return true;
            d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("id"));
            // The id is what NossoNumeroCorrespondente is filled with below. An answer without it
            // is treated as not registered, even though the HTTP code says success.
            if (d.IDBoleto.IDBoleto.isEmpty()) {
                Rejeitar(
                    r, QString::number(http), QString(),
                    QStringLiteral("A Cora aceitou a fatura mas não devolveu o id dela; o título não foi "
                                   "registrado. Consulte a fatura no banco antes de enviá-la de novo."));
                // Barcode, digitable line, PDF address and number were already stored above; the
                // reset keeps them from looking like a valid slip beside the rejection.
                d.IDBoleto = TRUVeBoletoIDBoleto();
                return true;
            }
            t.NossoNumeroCorrespondente = d.IDBoleto.IDBoleto;
            t.CodBarras = d.IDBoleto.CodBarras;
            t.LinhaDig = d.IDBoleto.LinhaDig;
            t.NossoNumero = d.IDBoleto.NossoNum;
            t.SeuNumero = codigo;
            t.EMV = ler.Texto(QStringLiteral("pix.emv"));
        } else if (op == TOperacao::tpConsultaDetalhe) {
            lerDetalheCora(o, r, tamanho);
        }
        // False when at least one value could not be read, even if the other fields were filled.
        return r->ListaRejeicao().Count() == antes;
    });
}

// Reads one page of the list. Rejections and page state go to the r that abrirLista sets, and each
// item is then read into the return object that lerItens passes along with it.
bool TRetornoEnvio_Cora::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(QString(), r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    const QString mensagem = TextoJSON(o, QStringLiteral("message"));
    // The bank's own message is used only for 400 and 404 and only when there is one; any other
    // failure is reported with the HTTP code and FMsg.
    if ((http == 400 || http == 404) && !mensagem.isEmpty())
        Rejeitar(r, TextoJSON(o, QStringLiteral("codigo")), TextoJSON(o, QStringLiteral("parametro")),
                 mensagem);
    else if (http < 200 || http > 299)
        Rejeitar(r, QString::number(http), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    return LerSemExcecao(r, http, [&] {
        // Without "last" the answer is taken as the last page: no page is asked for without end.
        const bool ultima = !o->Find(u"last") || LogicoJSON(o, QStringLiteral("last"));
        r->indicadorContinuidade = !ultima;
        // The next index is counted from the one in the filter, not from the answer: after asking
        // with index 2, a page that is not the last gives 3. The last page gives 0.
        r->proximoIndice =
            ultima ? 0 : int(FRUVeBoleto->Configuracoes().WebService.Filtro.indiceContinuidade) + 1;
        // The page state is copied into locals so that the lambda can put it on every x, whichever
        // return object the caller looks at.
        const bool continua = r->indicadorContinuidade;
        const int proximo = r->proximoIndice;
        return lerItens(o->AsArray(u"items"), r, [&](const TRUVeJSONObject* i, TRUVeBoletoRetornoWS* x) {
            const LeitorResposta ler(i, x, false);
            TRUVeBoletoTituloRet& t = x->DadosRet.TituloRet;
            x->indicadorContinuidade = continua;
            x->proximoIndice = proximo;
            t.NossoNumeroCorrespondente = ler.Texto(QStringLiteral("id"));
            situacaoCora(t, ler.Texto(QStringLiteral("status")));
            t.DataRegistro = t.DataDocumento = ler.Data(QStringLiteral("created_at"));
            t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("paid_at"));
            t.ValorDocumento = centavosCora(ler, QStringLiteral("total_amount"));
            t.Vencimento = ler.Data(QStringLiteral("due_date"));
            t.ValorPago = t.ValorRecebido = centavosCora(ler, QStringLiteral("total_paid"));
            // In a list these three amounts are what was paid as fine, interest and discount. In a
            // detail answer the same fields hold the terms of the slip, so the two readings cannot
            // be compared field by field.
            t.ValorMulta = centavosCora(ler, QStringLiteral("fine_paid"));
            t.ValorMoraJuros = centavosCora(ler, QStringLiteral("interest_paid"));
            t.ValorDesconto = centavosCora(ler, QStringLiteral("discount_paid"));
            t.Sacado.NomeSacado = ler.Texto(QStringLiteral("customer_name"));
            t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("customer_document"));
        });
    });
}
