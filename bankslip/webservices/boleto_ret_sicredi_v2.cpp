/*
 * Reads the JSON answers of the Sicredi API into the program's return objects, with one entry for
 * a single title and another for a page of titles. Both go through abrirSicrediV2, which stores
 * the HTTP code and the sent body, turns errors into rejections and hands back the parsed tree.
 * Pointers taken from that tree belong to it, so the unique_ptr has to stay in scope until the
 * last field is read. A true result means that the answer was understood, which includes a
 * refusal; callers tell the two apart by the rejection list.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"
#include "bankslip/webservices/boleto_w_sicredi_v2.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// An empty answer: its rejection by the code; true when the answer is empty.
bool vaziaSicredi(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r, bool lista) {
    if (!leitor.FRetWS.trimmed().isEmpty())
        return false;
    const int http = leitor.FHTTPResultCode;
    // 404 and 503 get fixed texts, since an empty body explains nothing; other codes outside 2xx
    // are rejected with the reader's own FMsg.
    if (http == 404)
        Rejeitar(r, QStringLiteral("404"), QString(),
                 QStringLiteral("NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado."));
    else if (http == 503)
        Rejeitar(
            r, QStringLiteral("503"), QStringLiteral("ERRO INTERNO SICREDI"),
            QStringLiteral("SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição "
                           "no momento. Tente mais tarde."),
            QStringLiteral("ERRO INTERNO nos servidores do Sicredi."));
    else if (http < 200 || http > 299 || (lista && http == 400))
        Rejeitar(r, QString::number(http), QString(), leitor.FMsg);
    // An empty 2xx, such as 204, gets here without a rejection and so counts as a success that
    // brought no data.
    return true;
}

// The answer parsed into the return, its error members read into rejections; null when there is nothing
// more to read.
std::unique_ptr<TRUVeJSONObject> abrirSicrediV2(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r,
                                                bool lista, bool& resultado) {
    // Code and sent body are stored before any early return, so an empty or unreadable answer
    // carries them too.
    r->HTTPResultCode = leitor.FHTTPResultCode;
    r->JSONEnvio = leitor.FEnvWS;
    resultado = true;
    if (vaziaSicredi(leitor, r, lista))
        return nullptr;
    QString erro;
    auto json = LerObjetoJSON(leitor.FRetWS, erro);
    if (!json) {
        // Text that is no JSON object is the one case that makes the result false; an empty answer
        // leaves it true.
        Rejeitar(r, QString::number(leitor.FHTTPResultCode), QString(), erro);
        resultado = false;
        return nullptr;
    }
    r->JSON = json->ToJSON();
    const TRUVeJSONObject* o = json.get();
    // Errors come in two shapes, and both are read: one "error" text at the top, whose code is
    // under "code" for a list and "status" for a single title, and an "erros" array that gives one
    // rejection per object.
    if (leitor.FHTTPResultCode >= 400) {
        if (!o->AsString(u"error").isEmpty())
            Rejeitar(r, o->AsString(lista ? u"code" : u"status"), o->AsString(u"error"),
                     o->AsString(u"message"));
        if (const TRUVeJSONArray* erros = o->AsArray(u"erros"))
            for (int i = 0; i < erros->Count(); ++i)
                if (const TRUVeJSONObject* e = erros->AsObject(i))
                    Rejeitar(r, e->AsString(u"status"), QString(), e->AsString(u"message"));
    }
    // An error without the bank's form still is one.
    if (r->ListaRejeicao().Count() == 0 && (leitor.FHTTPResultCode < 200 || leitor.FHTTPResultCode > 299))
        Rejeitar(r, QString::number(leitor.FHTTPResultCode), QString(), leitor.FMsg);
    // The object is returned even when rejections were added, so a caller must test the list
    // before it trusts the title's fields.
    return json;
}

// A date and its time of day ("2026-12-30T14:05:00").
void dataHora(const LeitorResposta& ler, const QString& caminho, QDate& data, QString& hora) {
    // The sample text has 19 characters: the time starts at position 11 and takes 8, giving
    // "14:05:00". A bare date has 10 characters and leaves the hour empty. Both outputs are
    // overwritten on each call, so the last call for a pair of fields wins.
    data = ler.Data(caminho);
    const QString t = ler.Texto(caminho);
    hora = t.size() >= 19 ? t.mid(11, 8) : QString();
}

// Fills the return from a full title object, for the detail query and the alteration. The order
// matters: the state is worked out first, and the settlement block at the end depends on it and
// replaces values read earlier.
void lerTituloV2(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, bool completo) {
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.CodBarras = t.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
    d.IDBoleto.LinhaDig = t.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
    t.Carteira = ler.Texto(QStringLiteral("carteira"));
    t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
    d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
    t.NossoNumeroCorrespondente = CorrespondenteSicrediV2(t.NossoNumero, completo);
    t.Sacado.NomeSacado = ler.Texto(QStringLiteral("pagador.nome"));
    t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("pagador.documento"));
    t.DataRegistro = ler.Data(QStringLiteral("dataEmissao"));
    t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
    // First value of the write-off date: the payment's. A requested write-off or the settlement
    // data may replace it below.
    dataHora(ler, QStringLiteral("dataPagamento"), t.DataBaixa, t.HoraBaixa);
    t.ValorDocumento = ler.Valor(QStringLiteral("valorNominal"));
    // Upper case here makes the comparisons below ignore the letter case of the answer; s is a
    // reference to this same field, not a copy.
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacao")).toUpper();
    const QString& s = t.EstadoTituloCobranca;
    // The tests are independent, not a chain, so a later match replaces an earlier code. "Vencido"
    // gives "1"; a state that matches none of them leaves the code untouched.
    if (s.contains(QLatin1String("EM CARTEIRA")) || s.contains(QLatin1String("VENCIDO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("1");
    if (s.contains(QLatin1String("BAIXADO POR SOLICITACAO"))) {
        t.CodigoEstadoTituloCobranca = QStringLiteral("7");
        dataHora(ler, QStringLiteral("dataBaixa"), t.DataBaixa, t.HoraBaixa);
    }
    if (s.contains(QLatin1String("LIQUIDADO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("6");
    t.PercentualMulta = ler.Taxa(QStringLiteral("valorMulta"));
    t.ValorAbatimento = ler.Valor(QStringLiteral("abatimento"));
    t.ValorMoraJuros = ler.Taxa(QStringLiteral("juros"));
    t.DiasDeProtesto = ler.Inteiro(QStringLiteral("diasProtesto"));
    t.TxId = ler.Texto(QStringLiteral("txId"));
    t.EMV = ler.Texto(QStringLiteral("codigoQrCode"));
    if (const TRUVeJSONArray* descontos = o->AsArray(u"descontos")) {
        // The position in the array picks the discount fields: entry 0 fills the first value and
        // date, entry 2 the third. Further entries are ignored, and one that is no object leaves
        // its fields as they were.
        const std::pair<Currency*, QDate*> faixas[] = {{&t.ValorDesconto, &t.DataDesconto},
                                                       {&t.ValorDesconto2, &t.DataDesconto2},
                                                       {&t.ValorDesconto3, &t.DataDesconto3}};
        for (int i = 0; i < 3 && i < descontos->Count(); ++i)
            if (const TRUVeJSONObject* x = descontos->AsObject(i)) {
                // A reader of its own, so that the paths are relative to this discount and not to
                // the title.
                const LeitorResposta lx(x, r, false);
                *faixas[i].first = lx.Taxa(QStringLiteral("valorDesconto"));
                *faixas[i].second = lx.Data(QStringLiteral("dataLimite"));
            }
    }
    // For a settled title the amounts really applied replace the agreed terms: ValorMoraJuros held
    // the rate from "juros" and now takes the interest charged, and ValorDesconto loses the first
    // discount's value to the one granted.
    if (t.CodigoEstadoTituloCobranca == QLatin1String("6") && o->AsObject(u"dadosLiquidacao")) {
        t.ValorPago = ler.Valor(QStringLiteral("dadosLiquidacao.valor"));
        t.ValorMoraJuros = ler.Valor(QStringLiteral("dadosLiquidacao.juros"));
        t.ValorAbatimento = ler.Valor(QStringLiteral("dadosLiquidacao.abatimento"));
        dataHora(ler, QStringLiteral("dadosLiquidacao.data"), t.DataBaixa, t.HoraBaixa);
        t.ValorDesconto = ler.Valor(QStringLiteral("dadosLiquidacao.desconto"));
        t.ValorMulta = ler.Valor(QStringLiteral("dadosLiquidacao.multa"));
    }
    // Tested first, so an answer without the forecast does not touch the credit date.
    if (!ler.Texto(QStringLiteral("dataPrevisaoPagamento")).isEmpty())
        t.DataCredito = ler.Data(QStringLiteral("dataPrevisaoPagamento"));
}

} // namespace

bool TRetornoEnvio_Sicredi_APIV2::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    // The header already has its operation when this ends the reading, before any parsing.
    if (SemRespostaAoRegistro(*this, r, op))
        return true;
    bool resultado = true;
    const auto json = abrirSicrediV2(*this, r, false, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const LeitorResposta ler(o, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    // Read before the rejection test, so a refused write-off still reports its command status and
    // message type.
    if (op == TOperacao::tpBaixa) {
        t.CodigoEstadoTituloCobranca = ler.Texto(QStringLiteral("statusComando"));
        d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("transactionId"));
        t.EstadoTituloCobranca = ler.Texto(QStringLiteral("tipoMensagem"));
    }
    // A refused answer fills no barcode or line.
    if (r->ListaRejeicao().Count() > 0)
        return true;
    const bool completo = FRUVeBoleto->LerNossoNumeroCompleto;
    switch (op) {
    case TOperacao::tpInclui: {
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
        d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nossoNumero"));
        // The number the title was sent with, empty when there is no title. recusarRegistro gets
        // it beside the number the bank returned; if it answers true, the fields of TituloRet
        // below stay unfilled.
        const QString enviado = FRUVeTitulo ? NossoNumeroSicrediECOMM(FRUVeBoleto, FRUVeTitulo) : QString();
        if (recusarRegistro(r, d.IDBoleto.NossoNum, enviado))
            return true;
        t.UrlPix.clear();
        // The registration answer is read under "txid" and "qrCode", while lerTituloV2 reads
        // "txId" and "codigoQrCode"; the names are not interchangeable.
        t.TxId = ler.Texto(QStringLiteral("txid"));
        t.EMV = ler.Texto(QStringLiteral("qrCode"));
        t.CodBarras = d.IDBoleto.CodBarras;
        t.LinhaDig = d.IDBoleto.LinhaDig;
        t.NossoNumero = d.IDBoleto.NossoNum;
        t.NossoNumeroCorrespondente = CorrespondenteSicrediV2(t.NossoNumero, completo);
        break;
    }
    case TOperacao::tpConsultaDetalhe:
        lerTituloV2(o, r, completo);
        break;
    case TOperacao::tpAltera:
        lerTituloV2(o, r, completo);
        t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
        t.DataMovimento = ler.Data(QStringLiteral("dataMovimento"));
        break;
    case TOperacao::tpBaixa:
        t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
        // A write-off answer has its moment under "dataMovimento", which becomes the write-off
        // date and hour.
        dataHora(ler, QStringLiteral("dataMovimento"), t.DataBaixa, t.HoraBaixa);
        break;
    default:
        break;
    }
    return true;
}

bool TRetornoEnvio_Sicredi_APIV2::LerListaRetorno() {
    // Created before the answer is opened, so that a failure of the whole page has a return to
    // hold its rejections.
    TRUVeBoletoRetornoWS* r = FRUVeBoleto->CriarRetornoWebNaLista();
    bool resultado = true;
    const auto json = abrirSicrediV2(*this, r, true, resultado);
    if (!json || r->ListaRejeicao().Count() > 0)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    // Set before the loop moves r on, so the first return of the page is the one that tells
    // whether more pages follow.
    r->indicadorContinuidade = LogicoJSON(o, QStringLiteral("hasNext"));
    const bool completo = FRUVeBoleto->LerNossoNumeroCompleto;
    const TRUVeJSONArray* itens = o->AsArray(u"items");
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* c = itens->AsObject(i);
        if (!c)
            continue;
        // Item 0 fills the return made above; later objects each get their own, so three objects
        // give three returns. An empty or missing "items" leaves the first return without title
        // data.
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        const LeitorResposta ler(c, r, false);
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        d.IDBoleto.CodBarras.clear();
        d.IDBoleto.LinhaDig.clear();
        t.CodBarras.clear();
        t.LinhaDig.clear();
        d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
        t.NossoNumeroCorrespondente = CorrespondenteSicrediV2(t.NossoNumero, completo);
        dataHora(ler, QStringLiteral("dataPagamento"), t.DataBaixa, t.HoraBaixa);
        // The credit date repeats the payment date; no other date is read for it here.
        t.DataCredito = t.DataBaixa;
        t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
        t.ValorDocumento = ler.Valor(QStringLiteral("valor"));
        t.ValorAtual = double(t.ValorDocumento);
        t.ValorRecebido = t.ValorPago = ler.Valor(QStringLiteral("valorLiquidado"));
        t.ValorMoraJuros = ler.Valor(QStringLiteral("jurosLiquido"));
        t.ValorDesconto = ler.Valor(QStringLiteral("descontoLiquido"));
        t.ValorOutrosCreditos = ler.Valor(QStringLiteral("multaLiquida"));
        t.ValorAbatimento = ler.Valor(QStringLiteral("abatimentoLiquido"));
        const QString tipo = ler.Texto(QStringLiteral("tipoLiquidacao"));
        // The message keeps the text as received; the upper-case copy below serves the comparisons
        // and, for an unknown kind, the state.
        t.Mensagem = QStringList{tipo};
        const QString u = tipo.toUpper();
        t.EstadoTituloCobranca = u == QLatin1String("REDE")    ? QStringLiteral("Liquidado via rede sicredi")
                                 : u == QLatin1String("COMPE") ? QStringLiteral("Liquidado via compesacao")
                                 : u == QLatin1String("PIX")   ? QStringLiteral("Liquidado via pix")
                                                               : u;
        // These codes have two characters, "06" for a settled title, where lerTituloV2 gives "6":
        // code that compares states must know which reader filled the return.
        t.CodigoEstadoTituloCobranca = u == QLatin1String("REDE") || u == QLatin1String("COMPE")
                                           ? QStringLiteral("06")
                                       : u == QLatin1String("PIX") ? QStringLiteral("PX")
                                                                   : QStringLiteral("99");
    }
    return true;
}
