#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_pensebank_api.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

// The bank prefixes some refusals with "ERRO:" before the JSON.
void semPrefixoPense(QString& resposta) {
    if (resposta.startsWith(QLatin1String("ERRO:")))
        resposta = resposta.mid(5).trimmed();
}

// "DD/MM/YYYY"; empty text is no date, other text that is no date is refused by name.
QDate dataPense(const LeitorResposta& ler, const QString& caminho) {
    const QString texto = ler.Texto(caminho);
    bool ok = true;
    const QDate d = LerDataComPontos(QString(texto).replace(QLatin1Char('/'), QLatin1Char('.')), ok);
    if (!ok)
        ler.recusar(caminho, texto);
    return d;
}

// The refusals of an answer of code 400 or above: its "message", else its "erros" or "errors" items; true
// when at least one was read.
bool recusasPense(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, int http) {
    const int antes = r->ListaRejeicao().Count();
    const QString codigo = QString::number(http);
    const QString mensagem = TextoJSON(o, QStringLiteral("message"));
    if (!mensagem.isEmpty()) {
        Rejeitar(r, codigo, QString(), mensagem);
        return true;
    }
    const std::pair<const char*, std::pair<const char*, const char*>> listas[] = {
        {"erros", {"codigo", "mensagem"}}, {"errors", {"code", "message"}}};
    for (const auto& [lista, campos] : listas) {
        const TRUVeJSONValue* v = o->Find(QLatin1String(lista));
        const TRUVeJSONArray* itens = v && v->array() ? v->array() : nullptr;
        for (int i = 0; itens && i < itens->Count(); ++i) {
            const TRUVeJSONObject* e = itens->Value(i).object();
            const QString c = e ? TextoJSON(e, QString::fromLatin1(campos.first)) : QString();
            const QString m = e ? TextoJSON(e, QString::fromLatin1(campos.second)) : itens->Value(i).toJSON();
            if (!c.isEmpty() || !m.isEmpty())
                Rejeitar(r, c, QString(), m);
        }
        if (r->ListaRejeicao().Count() > antes)
            return true;
    }
    return false;
}

// A title of a query answer.
void lerTituloPense(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) {
    const LeitorResposta ler(o, r, true);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("idboleto"));
    d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarraNumerico"));
    d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("codigoLinhaDigitavel"));
    d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("numeroTituloCliente")).right(10);
    t.NumeroDocumento = ler.Texto(QStringLiteral("numeroTituloBeneficiario"));
    t.ValorDocumento = ler.Moeda(QStringLiteral("valorOriginalTituloCobranca"));
    t.ValorAtual = t.ValorDocumento.toDouble();
    t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacaoEstadoTituloCobranca"));
    t.ValorPago = ler.Moeda(QStringLiteral("valorPagoSacado"));
    t.ValorMoraJuros = ler.Moeda(QStringLiteral("valorJuroMoraRecebido"));
    t.CodigoMulta = TRUVeCodigoMulta::cmPercentual;
    t.DataMulta = dataPense(ler, QStringLiteral("dataMultaTitulo"));
    t.ValorMulta = ler.Moeda(QStringLiteral("valorMultaRecebido"));
    t.PercentualMulta = ler.Taxa(QStringLiteral("percentualMultaTitulo"));
    t.ValorDesconto = ler.Moeda(QStringLiteral("valorDescontoUtilizado"));
    t.DataBaixa = dataPense(ler, QStringLiteral("dataRecebimentoTitulo"));
    d.IDBoleto.URL = ler.Texto(QStringLiteral("url_boleto"));
    t.TxId = ler.Texto(QStringLiteral("pix_hash"));
    t.SeuNumero = ler.Texto(QStringLiteral("idExterno"));
    r->indicadorContinuidade = false;
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Vencimento = dataPense(ler, QStringLiteral("dataVencimentoTituloCobranca"));
}

} // namespace

bool TRetornoEnvio_PenseBank_API::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    semPrefixoPense(FRetWS);
    bool resultado = true;
    const auto json = abrirTitulo(r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    if (http >= 400) {
        if (!recusasPense(o, r, http)) {
            const QString codigo = TextoJSON(o, QStringLiteral("statusCode")),
                          erro = TextoJSON(o, QStringLiteral("error"));
            Rejeitar(r, codigo.isEmpty() ? QString::number(http) : codigo, QString(),
                     erro.isEmpty() ? FMsg : erro);
        }
        return true;
    }
    if (http < 200 || http > 299) {
        Rejeitar(r, QString::number(http), QString(), FMsg);
        return true;
    }
    return LerSemExcecao(r, http, [&] {
        const int antes = r->ListaRejeicao().Count();
        const TRUVeJSONObject* m = o->AsObject(u"message");
        if (!m) {
            if (op == TOperacao::tpInclui || op == TOperacao::tpConsulta ||
                op == TOperacao::tpConsultaDetalhe)
                Rejeitar(r, QString::number(http), QString(),
                         QStringLiteral("A resposta do PenseBank não trouxe o título (\"message\"); nada foi "
                                        "gravado. Consulte o título no banco."));
            return r->ListaRejeicao().Count() == antes;
        }
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        if (op == TOperacao::tpInclui) {
            const LeitorResposta ler(m, r, true);
            d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigoBarraNumerico"));
            d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
            d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("numeroTituloCliente")).right(10);
            d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("idboleto"));
            d.IDBoleto.URL = ler.Texto(QStringLiteral("url_boleto"));
            d.IDBoleto.URLPDF = ler.Texto(QStringLiteral("url_pdf"));
            const QString externo = ler.Texto(QStringLiteral("idexterno"));
            if (recusarRegistro(r, externo, FRUVeTitulo ? FRUVeTitulo->SeuNumero : QString()))
                return true;
            t.TxId = ler.Texto(QStringLiteral("pixHash"));
            t.EMV = ler.Texto(QStringLiteral("pixQrCode"));
            t.CodBarras = d.IDBoleto.CodBarras;
            t.LinhaDig = d.IDBoleto.LinhaDig;
            t.NossoNumero = d.IDBoleto.NossoNum;
            t.SeuNumero = externo;
        } else if (op == TOperacao::tpConsulta || op == TOperacao::tpConsultaDetalhe) {
            lerTituloPense(m, r);
        }
        // A value that could not be read fails the reading.
        return r->ListaRejeicao().Count() == antes;
    });
}

bool TRetornoEnvio_PenseBank_API::LerListaRetorno() {
    semPrefixoPense(FRetWS);
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    // An empty 404 or 503 answer gets the bank's fixed refusal.
    const auto json = abrirLista(QStringLiteral("Banco"), r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    if (http >= 400 && http != 404) {
        if (!recusasPense(o, r, http))
            Rejeitar(r, QString::number(http), QString(), FMsg);
        return true;
    }
    return LerSemExcecao(r, http, [&] {
        return lerItens(o->AsArray(u"boletos"), r, [](const TRUVeJSONObject* b, TRUVeBoletoRetornoWS* r) {
            const LeitorResposta ler(b, r, true);
            TRUVeBoletoDadosRet& d = r->DadosRet;
            TRUVeBoletoTituloRet& t = d.TituloRet;
            d.IDBoleto.IDBoleto = ler.Texto(QStringLiteral("idboleto"));
            d.IDBoleto.CodBarras.clear();
            d.IDBoleto.NossoNum.clear();
            d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("codigoLinhaDigitavel"));
            r->indicadorContinuidade = false;
            t.CodBarras = d.IDBoleto.CodBarras;
            t.LinhaDig = d.IDBoleto.LinhaDig;
            t.NossoNumero = d.IDBoleto.NossoNum;
            t.Vencimento = dataPense(ler, QStringLiteral("dataVencimentoTituloCobranca"));
            t.ValorDocumento = ler.Moeda(QStringLiteral("valorOriginalTituloCobranca"));
            t.ValorAtual = t.ValorDocumento.toDouble();
            const QString situacao = ler.Texto(QStringLiteral("situacaoEstadoTituloCobranca"));
            t.EstadoTituloCobranca = situacao;
            if (situacao == QLatin1String("LIQUIDADO") ||
                situacao == QLatin1String("BAIXADO POR SOLICITACAO"))
                t.ValorPago = ler.Moeda(QStringLiteral("valor"));
        });
    });
}
