/*
 * Reads the answers of the Cresol service into return objects. LerRetorno handles one title, which
 * may arrive as an object or as an array of one, and LerListaRetorno handles a page of them;
 * lerSlipCresol fills the fields for list items and detail queries alike, while a registration is
 * read in LerRetorno itself. Errors and unreadable values are gathered in ListaRejeicao, and both
 * methods compare its count before and after reading to decide their result. Whether payment data
 * is read depends on the code that situacaoCresol derives from the status.
 */
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_cresol.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// Looks for the known words anywhere in the status, so text before or after them does not matter.
// The tests are independent and the last match wins; a status with none of the words leaves the
// code as it was. These codes have one digit, and lerSlipCresol relies on "6".
void situacaoCresol(TRUVeBoletoTituloRet& t, const QString& status) {
    const QString s = status.toUpper();
    if (s.contains(QLatin1String("EM_ABERTO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("1");
    if (s.contains(QLatin1String("BAIXADO_MANUALMENTE")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("7");
    if (s.contains(QLatin1String("LIQUIDADO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("6");
}

// Without a document number, the digits of the bank's number take its place: "12/345-6" gives
// "123456".
QString seuNumeroCresol(const LeitorResposta& ler) {
    const QString documento = ler.Texto(QStringLiteral("NumeroDocumento"));
    return !documento.isEmpty() ? documento
                                : talvex::bankslip::onlyDigits(ler.Texto(QStringLiteral("nossoNumero")));
}

// A slip of a list or a detail answer.
void lerSlipCresol(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, bool lista) {
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("id"));
    // Only a list item gets its id copied here; after a detail query the id is found in IDBoleto
    // alone.
    if (lista)
        t.NossoNumeroCorrespondente = d.IDBoleto.IDBoleto;
    d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
    d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
    d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
    t.Vencimento = ler.Data(QStringLiteral("dtVencimento"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valorNominal"));
    // Only the word "ISENTO" switches the fine off; for any other type the value is read as a
    // rate.
    t.PercentualMulta = ler.Texto(QStringLiteral("cdTipoMulta")) != QLatin1String("ISENTO")
                            ? ler.Taxa(QStringLiteral("valorMulta"))
                            : 0;
    const QString juros = ler.Texto(QStringLiteral("cdTipoJuros"));
    // Three outcomes: "ISENTO" clears the interest, "VALOR_FIXO" makes it an amount per day, and
    // any other text, an empty one included, makes it a monthly rate.
    if (juros == QLatin1String("ISENTO")) {
        t.CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
        t.ValorMoraJuros = Currency();
    } else {
        t.CodigoMoraJuros = juros == QLatin1String("VALOR_FIXO") ? TRUVeCodigoJuros::cjValorDia
                                                                 : TRUVeCodigoJuros::cjTaxaMensal;
        t.ValorMoraJuros = ler.Taxa(QStringLiteral("valorJuros"));
    }
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.SeuNumero = seuNumeroCresol(ler);
    t.DataRegistro = ler.Data(QStringLiteral("dtDocumento"));
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("status"));
    // Has to run before the test for "6" further down, which decides whether payment data is
    // looked for.
    situacaoCresol(t, t.EstadoTituloCobranca);
    TRUVeBoletoSacadoRet& s = t.Sacado;
    s.NomeSacado = ler.Texto(QStringLiteral("pagadorNome"));
    s.Cidade = ler.Texto(QStringLiteral("pagadorCidade"));
    s.UF = ler.Texto(QStringLiteral("pagadorUf"));
    s.Bairro = ler.Texto(QStringLiteral("pagadorBairro"));
    s.CEP = ler.Texto(QStringLiteral("pagadorCep"));
    s.Numero = ler.Texto(QStringLiteral("pagadorEnderecoNumero"));
    s.Logradouro = ler.Texto(QStringLiteral("pagadorEndereco"));
    s.CNPJCPF = ler.Texto(QStringLiteral("docPagador"));
    // A slip that is not settled has no payment, so credit date and paid amount are cleared and
    // the registration date stands in as movement date. The occurrences are not looked at.
    if (t.CodigoEstadoTituloCobranca != QLatin1String("6")) {
        t.DataCredito = QDate();
        t.ValorPago = Currency();
        t.DataMovimento = t.DataRegistro;
        return;
    }
    const TRUVeJSONArray* ocorrencias = o->AsArray(u"ocorrencias");
    for (int i = 0; ocorrencias && i < ocorrencias->Count(); ++i) {
        const TRUVeJSONObject* x = ocorrencias->AsObject(i);
        // Occurrences of other types are passed over. The loop does not stop at the first match,
        // so with two entries of type "C" the later one in the array sets dates and amount; with
        // none, those fields keep what they had.
        if (!x || x->AsString(u"tipo") != QLatin1String("C"))
            continue;
        // The occurrence has a reader of its own, but it reports to the same r, so an unreadable
        // date in it also fails the whole slip.
        const LeitorResposta lx(x, r, false);
        t.DataMovimento = t.DataBaixa = lx.Data(QStringLiteral("dtOcorrencia"));
        t.DataCredito = lx.Data(QStringLiteral("dtCredito"));
        t.ValorPago = lx.Valor(QStringLiteral("valor"));
    }
}

} // namespace

// Reads the answer about one title. The early exits are ordered: no answer to a registration,
// empty body, array with several titles, unreadable JSON, HTTP error. Only then are fields filled.
bool TRetornoEnvio_Cresol::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    if (SemRespostaAoRegistro(*this, r, op))
        return true;
    // Stored before the checks that follow, so that the HTTP code and the sent text are at hand
    // even when the answer is rejected.
    r->HTTPResultCode = FHTTPResultCode;
    r->JSONEnvio = FEnvWS;
    // An empty body is an error only together with a code outside 200 to 299. A 204, for example,
    // returns true with no rejection and no fields filled.
    if (FRetWS.trimmed().isEmpty()) {
        if (FHTTPResultCode < 200 || FHTTPResultCode > 299)
            Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
        return true;
    }
    // A title answer may come as an array of one.
    QString texto = FRetWS.trimmed();
    QString erro;
    if (texto.startsWith(QLatin1Char('['))) {
        // LerObjetoJSON is used for objects, so the array is wrapped in one first: [{"id":1}]
        // becomes {"itens":[{"id":1}]}.
        const auto lista = LerObjetoJSON(QStringLiteral("{\"itens\":") + texto + QLatin1Char('}'), erro);
        const TRUVeJSONArray* itens = lista ? lista->AsArray(u"itens") : nullptr;
        // With several titles there is no telling which one was meant, so none is read and the
        // result is false.
        if (itens && itens->Count() > 1) {
            Rejeitar(r, QString::number(FHTTPResultCode), QString(),
                     QStringLiteral("Retorno com mais de um título."));
            return false;
        }
        // The single element goes on as if it had come without the array; an empty array goes on
        // as an object without members.
        texto = itens && itens->Count() == 1 ? itens->Value(0).toJSON() : QStringLiteral("{}");
    }
    const auto json = LerObjetoJSON(texto, erro);
    if (!json) {
        Rejeitar(r, QString::number(FHTTPResultCode), QString(), erro);
        return false;
    }
    // This is the parsed object written out again, and for an array answer just its one element,
    // not the text as received.
    r->JSON = json->ToJSON();
    const TRUVeJSONObject* o = json.get();
    // 201 is the bank's answer to a registration: as good as 200.
    if (FHTTPResultCode != 200 && FHTTPResultCode != 201) {
        // Code and message fall back separately: if the bank sends a message but no code, its
        // message is kept and paired with the HTTP code.
        const QString codigo = o->AsString(u"code"), mensagem = o->AsString(u"message");
        Rejeitar(r, codigo.isEmpty() ? QString::number(FHTTPResultCode) : codigo, QString(),
                 mensagem.isEmpty() ? FMsg : mensagem);
        return true;
    }
    const int antes = r->ListaRejeicao().Count();
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    const LeitorResposta ler(o, r, false);
    if (op == TOperacao::tpInclui) {
        d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("id"));
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
        d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nossoNumero"));
        // The sent number is put through NossoNumeroCresol before it is held against the answer's
        // number; without a title an empty text is passed.
        const QString enviado = FRUVeTitulo ? NossoNumeroCresol(FRUVeTitulo) : QString();
        if (recusarRegistro(r, d.IDBoleto.NossoNum, enviado))
            return true;
        // Success without an id is turned into a rejection, and the identification read so far is
        // dropped, so that barcode and number do not pass for a registered slip.
        if (d.IDBoleto.IDBoleto.isEmpty()) {
            Rejeitar(r, QString::number(FHTTPResultCode), QString(),
                     QStringLiteral(
                         "A Cresol aceitou o registro mas não devolveu o id do boleto; o título não foi "
                         "registrado. Consulte o título no banco antes de enviá-lo de novo."));
            d.IDBoleto = TRUVeBoletoIDBoleto();
            return true;
        }
        t.CodBarras = d.IDBoleto.CodBarras;
        t.LinhaDig = d.IDBoleto.LinhaDig;
        t.NossoNumero = d.IDBoleto.NossoNum;
        t.Vencimento = ler.Data(QStringLiteral("dtVencimento"));
        t.SeuNumero = seuNumeroCresol(ler);
        t.EspecieDoc = ler.Texto(QStringLiteral("idEspecie"));
        t.DataDocumento = ler.Data(QStringLiteral("dtDocumento"));
        t.ValorDocumento = ler.Valor(QStringLiteral("valorNominal"));
        t.ValorDesconto = ler.Taxa(QStringLiteral("valorDesconto"));
        t.NossoNumeroCorrespondente = d.IDBoleto.IDBoleto;
    } else if (op == TOperacao::tpConsultaDetalhe && !ler.Texto(QStringLiteral("id")).isEmpty()) {
        // Reached only when the answer has an id. A detail answer without one fills nothing and
        // adds no rejection at this point.
        lerSlipCresol(o, r, false);
        r->indicadorContinuidade = false;
    }
    // A value that could not be read fails the reading.
    return r->ListaRejeicao().Count() == antes;
}

// Reads one page of the list. The first item goes into the r that abrirLista sets, and later items
// get return objects created here.
bool TRetornoEnvio_Cresol::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(QString(), r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    // Stricter than for a single title: 200 is the only code taken as success here.
    if (http != 200) {
        Rejeitar(r, o->AsString(u"code").isEmpty() ? QString::number(http) : o->AsString(u"code"), QString(),
                 o->AsString(u"message").isEmpty() ? FMsg : o->AsString(u"message"));
        return true;
    }
    // Without "last" the page state is left alone. The next index comes from the answer's own page
    // number, so "number" 2 on a page that is not the last gives 3. The state is written to the
    // first return object only.
    if (o->Find(u"last")) {
        r->indicadorContinuidade = !LogicoJSON(o, QStringLiteral("last"));
        if (r->indicadorContinuidade && o->Find(u"number"))
            r->proximoIndice = InteiroJSON(o, QStringLiteral("number")) + 1;
    }
    const TRUVeJSONArray* itens = o->AsArray(u"content");
    if (itens && itens->Count() == 0)
        Rejeitar(r, QStringLiteral("00"), QString(), QStringLiteral("Lista de retorno vazia!"));
    // Counted after the rejection for an empty list has been added, so an empty page still returns
    // true. Counting earlier would turn it into a failed reading.
    const int antes = r->ListaRejeicao().Count();
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* c = itens->AsObject(i);
        if (!c)
            continue;
        // The reader inside lerSlipCresol is tied to r, so the new return object must exist before
        // the slip is read, or it would overwrite the previous one.
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        lerSlipCresol(c, r, true);
    }
    return r->ListaRejeicao().Count() == antes;
}
