/*
 * Reads the bank's answer to a call about one title, whether it comes as an array, a lone object
 * or nothing at all. An empty body is explained by its HTTP code, and an error status by the
 * errors listed in the first element. Only a registration goes on to fill the title, and only
 * after the bank's reference and id have been checked. Other successful operations keep just the
 * JSON text in the return record.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_btgpactual.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// What an empty answer of these codes means.
struct VazioBTG {
    // Matched exactly against the HTTP code; codes without a row fall back to the transport's
    // message.
    int codigo;
    const char* mensagem;
};
const VazioBTG kVaziosBTG[] = {
    {401, "Não autorizado/Autenticado"},
    {403, "Não Autorizado"},
    {404, "Informação não encontrada"},
    {406, "O recurso de destino não possui uma representação atual que seria aceitável"},
    {500, "Erro de Servidor, Aplicação está fora"},
    {501, "O servidor não oferece suporte à funcionalidade necessária para atender à solicitação"},
};

// A listed code is rejected with its own text, for example "404 - Informação não encontrada".
// Other codes outside 200 to 299 use msg, and an empty 2xx answer adds no rejection.
void respostaVaziaBTG(TRUVeBoletoRetornoWS* r, int http, const QString& msg) {
    for (const VazioBTG& v : kVaziosBTG)
        if (v.codigo == http) {
            const QString m = QString::fromUtf8(v.mensagem);
            Rejeitar(r, QString::number(http), QString(), m,
                     QString::number(http) + QStringLiteral(" - ") + m);
            return;
        }
    if (http < 200 || http > 299)
        Rejeitar(r, QString::number(http), QString(), msg);
}

// Writes nothing when the element is null or has no errors, so the caller can tell from the empty
// list that it must supply a rejection itself.
void recusasBTG(const TRUVeJSONObject* primeiro, TRUVeBoletoRetornoWS* r) {
    const TRUVeJSONValue* v = primeiro ? primeiro->Find(u"_errors") : nullptr;
    const TRUVeJSONArray* erros = v ? v->array() : nullptr;
    if (!erros || erros->Count() == 0)
        return;
    r->CodRetorno = TextoJSON(primeiro, QStringLiteral("_errorCode"));
    r->MsgRetorno = TextoJSON(primeiro, QStringLiteral("_message"));
    for (int i = 0; i < erros->Count(); ++i) {
        const TRUVeJSONObject* e = erros->Value(i).object();
        TRUVeBoletoRejeicao* j = r->CriarRejeicaoLista();
        j->Codigo = e ? TextoJSON(e, QStringLiteral("_code")) : QString();
        j->Campo = e ? TextoJSON(e, QStringLiteral("_field")) : QString();
        // An entry that is not an object still becomes a rejection, with its raw JSON as the
        // message, so no listed error is lost.
        j->Mensagem = e ? TextoJSON(e, QStringLiteral("_message")) : erros->Value(i).toJSON();
    }
}

} // namespace

bool TRetornoEnvio_BTGPactual::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    if (SemRespostaAoRegistro(*this, r, op))
        return true;
    r->HTTPResultCode = FHTTPResultCode;
    r->JSONEnvio = FEnvWS;
    const int http = FHTTPResultCode;
    const QString texto = FRetWS.trimmed();
    if (texto.isEmpty()) {
        respostaVaziaBTG(r, http, FMsg);
        return true;
    }
    // The bank answers an array; a lone object is taken as an array of one.
    const bool lista = texto.startsWith(QLatin1Char('['));
    QString erro;
    // The parser takes an object, so an array is wrapped first: [{"a":1}] becomes
    // {"itens":[{"a":1}]}. The stored JSON is taken from inside the wrapper and does not show it.
    const auto json =
        LerObjetoJSON(lista ? QStringLiteral("{\"itens\":") + texto + QLatin1Char('}') : texto, erro);
    if (!json) {
        Rejeitar(r, QString::number(http), QString(), erro);
        return false;
    }
    const TRUVeJSONArray* a = lista ? json->AsArray(u"itens") : nullptr;
    r->JSON = a ? a->ToJSON() : json->ToJSON();
    // Only the first element is read. The pointer is null when the array is empty or does not
    // start with an object, and both recusasBTG and the registration test below handle that.
    const TRUVeJSONObject* o = !lista ? json.get() : a && a->Count() > 0 ? a->Value(0).object() : nullptr;
    if (http >= 300) {
        recusasBTG(o, r);
        if (r->ListaRejeicao().Count() == 0)
            Rejeitar(r, QString::number(http), QString(), FMsg);
        return true;
    }
    if (op != TOperacao::tpInclui)
        return true;
    if (!o) {
        Rejeitar(r, QString::number(http), QString(),
                 QStringLiteral("A resposta do BTG Pactual não trouxe o boleto registrado; nada foi gravado. "
                                "Consulte o título no banco."));
        return true;
    }
    return LerSemExcecao(r, http, [&] {
        // The count before reading is remembered so that the final return gives false if any field
        // adds a rejection, whatever was in the list already.
        const int antes = r->ListaRejeicao().Count();
        const LeitorResposta ler(o, r, false);
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("barCode"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("digitableLine"));
        // The reference in the answer has to match the title's SeuNumero. This runs before
        // TituloRet is filled, so an answer about another title leaves those fields alone.
        if (recusarRegistro(r, ler.Texto(QStringLiteral("referenceNumber")),
                            FRUVeTitulo ? FRUVeTitulo->SeuNumero : QString()))
            return true;
        const QString id = ler.Texto(QStringLiteral("correlationId"));
        if (id.isEmpty()) {
            Rejeitar(
                r, QString::number(http), QString(),
                QStringLiteral("O BTG Pactual aceitou o boleto mas não devolveu o id dele; o título não foi "
                               "registrado. Consulte o título no banco antes de enviá-lo de novo."));
            // The codes were copied above, so the whole identifier is reset. Without an id the
            // registration does not count, and its codes must not remain.
            d.IDBoleto = TRUVeBoletoIDBoleto();
            return true;
        }
        // Number and check digit come apart and are stored as one: "123" and "4" give "1234".
        t.NossoNumero = ler.Texto(QStringLiteral("ourNumber")) + ler.Texto(QStringLiteral("ourNumberDigit"));
        t.SeuNumero = ler.Texto(QStringLiteral("bankSlipId"));
        t.Vencimento = ler.Data(QStringLiteral("dueDate"));
        t.DataDocumento = ler.Data(QStringLiteral("createdAt"));
        t.ValorDocumento = ler.Moeda(QStringLiteral("amount"));
        t.EstadoTituloCobranca = ler.Texto(QStringLiteral("status"));
        t.LinhaDig = d.IDBoleto.LinhaDig;
        t.CodBarras = d.IDBoleto.CodBarras;
        t.NossoNumeroCorrespondente = id;
        t.EMV = ler.Texto(QStringLiteral("pixInfo"));
        d.IDBoleto.IDBoleto = id;
        d.IDBoleto.NossoNum = t.NossoNumero;
        return r->ListaRejeicao().Count() == antes;
    });
}
