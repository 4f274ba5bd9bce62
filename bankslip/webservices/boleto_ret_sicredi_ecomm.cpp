/*
 * Reads Sicredi's ECOMM answers, for a single title and for lists. Both entry points go through
 * abrirECOMM, which hides whether the body was an object or an array and records refusals; they go
 * on only if it returned JSON and the rejection list is empty. A registration is read in
 * LerRetorno itself, while queried titles share lerTituloECOMM.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// The answer is an object (a registration, an error) or, for queries, an array of titles: both are read
// through one object, the array under "itens". Null with a rejection when it cannot be read.
std::unique_ptr<TRUVeJSONObject> abrirECOMM(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r,
                                            bool& resultado) {
    // These are stored first, so they remain available when the body is empty or unreadable.
    r->HTTPResultCode = leitor.FHTTPResultCode;
    r->JSONEnvio = leitor.FEnvWS;
    // An empty answer returns null with `resultado` still true; only a body that fails to parse
    // sets it to false.
    resultado = true;
    if (RespostaVazia(leitor.FRetWS, leitor.FHTTPResultCode, leitor.FMsg, QString(), r))
        return nullptr;
    const QString texto = leitor.FRetWS.trimmed();
    const bool lista = texto.startsWith(QLatin1Char('['));
    QString erro;
    // Wrapping turns [{"valor":10}] into {"itens":[{"valor":10}]}, so one object parser serves
    // both shapes.
    auto json = LerObjetoJSON(lista ? QStringLiteral("{\"itens\":") + texto + QLatin1Char('}') : texto, erro);
    if (!json) {
        Rejeitar(r, QString::number(leitor.FHTTPResultCode), QString(), erro);
        resultado = false;
        return nullptr;
    }
    // The wrapper is taken off again, leaving just the array in r->JSON.
    r->JSON = lista ? JSONDe(json.get(), QStringLiteral("itens")) : json->ToJSON();
    const int http = leitor.FHTTPResultCode;
    // The bank's own code, parameter and message are preferred. They must be tried before the
    // generic rejection, which is added only to an empty list: a 404 with "codigo" gives one
    // rejection, not two, and a 500 gives "500" with FMsg.
    if ((http == 400 || http == 404) && !TextoJSON(json.get(), QStringLiteral("codigo")).isEmpty())
        Rejeitar(r, TextoJSON(json.get(), QStringLiteral("codigo")),
                 TextoJSON(json.get(), QStringLiteral("parametro")),
                 TextoJSON(json.get(), QStringLiteral("mensagem")));
    if (r->ListaRejeicao().Count() == 0 && (http < 200 || http > 299))
        Rejeitar(r, QString::number(http), QString(), leitor.FMsg);
    // The tree is returned even after a refusal, so callers must check the rejection list as well
    // as the pointer.
    return json;
}

// One title of a query answer.
void lerTituloECOMM(const TRUVeJSONObject* c, TRUVeBoletoRetornoWS* r, bool emissao) {
    const LeitorResposta ler(c, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // Barcode and typeable line are not read for a queried title. Clearing them before the copies
    // below blanks both places, so values from an earlier answer do not survive.
    d.IDBoleto.CodBarras.clear();
    d.IDBoleto.LinhaDig.clear();
    d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nossoNumero"));
    r->indicadorContinuidade = false;
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valor"));
    t.ValorAtual = double(t.ValorDocumento);
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacao"));
    t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
    // Payment data is read only in these two states, spelled exactly so. In others, ValorPago and
    // DataCredito keep what they held.
    if (t.EstadoTituloCobranca == QLatin1String("LIQUIDADO") ||
        t.EstadoTituloCobranca == QLatin1String("BAIXADO POR SOLICITACAO")) {
        t.ValorPago = ler.Valor(QStringLiteral("valorLiquidado"));
        t.DataCredito = ler.Data(QStringLiteral("dataliquidacao"));
    }
    // List queries pass true and the detail query false, so only lists set the registration date.
    if (emissao)
        t.DataRegistro = ler.Data(QStringLiteral("dataemissao"));
}

const TRUVeJSONArray* itensECOMM(const TRUVeJSONObject* o) {
    return o->AsArray(u"itens");
}

} // namespace

bool TRetornoEnvio_Sicredi_APIECOMM::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    // Checked before the body is opened; when it applies, reading ends here with true.
    if (SemRespostaAoRegistro(*this, r, op))
        return true;
    bool resultado = true;
    const auto json = abrirECOMM(*this, r, resultado);
    // A refused answer fills nothing of the title.
    if (!json || r->ListaRejeicao().Count() > 0)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    TRUVeBoletoDadosRet& d = r->DadosRet;
    if (op == TOperacao::tpInclui) {
        const LeitorResposta ler(o, r, false);
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarra"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
        d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nossoNumero"));
        // The number in the answer is compared with the one computed for our title, or with an
        // empty text when there is no title.
        const QString enviado = FRUVeTitulo ? NossoNumeroSicrediECOMM(FRUVeBoleto, FRUVeTitulo) : QString();
        // TituloRet gets its copies only after this check, so a refused registration does not
        // reach it.
        if (recusarRegistro(r, d.IDBoleto.NossoNum, enviado))
            return true;
        d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
        d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
        d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
    } else if (op == TOperacao::tpConsultaDetalhe) {
        // A detail query also answers with an array, of which only the first title is used. An
        // empty array, or a plain object without "itens", leaves the title unfilled and still
        // returns true.
        const TRUVeJSONArray* itens = itensECOMM(o);
        if (itens && itens->Count() > 0)
            if (const TRUVeJSONObject* c = itens->AsObject(0))
                lerTituloECOMM(c, r, false);
    }
    return true;
}

bool TRetornoEnvio_Sicredi_APIECOMM::LerListaRetorno() {
    // Created before the answer is opened, so that a failure has a result to carry its rejection.
    // The first title then reuses it, and the loop creates results only from the second position
    // on.
    TRUVeBoletoRetornoWS* r = FRUVeBoleto->CriarRetornoWebNaLista();
    bool resultado = true;
    const auto json = abrirECOMM(*this, r, resultado);
    if (!json || r->ListaRejeicao().Count() > 0)
        return resultado;
    const TRUVeJSONArray* itens = itensECOMM(json.get());
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* c = itens->AsObject(i);
        if (!c)
            continue;
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        lerTituloECOMM(c, r, true);
    }
    return true;
}
