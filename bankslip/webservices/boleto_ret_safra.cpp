#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_safra.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

bool TRetornoEnvio_Safra::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    r->Header.Operacao = FRUVeBoleto->Configuracoes().WebService.Operacao;
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, QString(), resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    const int http = FHTTPResultCode;
    if (http == 400 || http == 415) {
        const TRUVeJSONArray* violacoes = o->AsArray(u"violacoes");
        for (int i = 0; violacoes && i < violacoes->Count(); ++i)
            if (const TRUVeJSONObject* v = violacoes->AsObject(i))
                Rejeitar(r, v->AsString(u"codigo"), v->AsString(u"parametro"),
                         v->AsString(u"razao") + QStringLiteral(" de ") + v->AsString(u"propriedade") +
                             QStringLiteral(" Valor :") + v->AsString(u"valor"));
    } else if (http == 404 && !o->AsString(u"codigo").isEmpty()) {
        Rejeitar(r, o->AsString(u"codigo"), o->AsString(u"parametro"), o->AsString(u"mensagem"));
    } else if (http == 422 && !o->AsString(u"code").isEmpty()) {
        Rejeitar(r, o->AsString(u"code"), QString(), o->AsString(u"message"));
    }
    if (r->ListaRejeicao().Count() == 0 && (http < 200 || http > 299))
        Rejeitar(r, QString::number(http), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0 || r->Header.Operacao != TOperacao::tpInclui)
        return true;
    TRUVeBoletoDadosRet& d = r->DadosRet;
    const QString numero = TextoJSON(o, QStringLiteral("data.numero"));
    d.IDBoleto.CodBarras = TextoJSON(o, QStringLiteral("data.codigoBarras"));
    if (!numero.isEmpty())
        d.IDBoleto.NossoNum = numero;
    d.TituloRet.SeuNumero = TextoJSON(o, QStringLiteral("data.numeroCliente"));
    // The bank gives the barcode alone.
    if (recusarRegistro(r, numero, FRUVeTitulo ? NumeroSafra(FRUVeBoleto, FRUVeTitulo) : QString(), false))
        return true;
    d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
    d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
    d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
    return true;
}

bool TRetornoEnvio_Safra::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(QString(), r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    if (recusarLista(o, r))
        return true;
    const TRUVeJSONArray* itens = o->AsArray(u"content");
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* c = itens->AsObject(i);
        if (!c)
            continue;
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        const LeitorResposta ler(c, r, false);
        r->indicadorContinuidade = false;
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        d.IDBoleto.CodBarras = t.CodBarras = ler.Texto(QStringLiteral("codigoBarras"));
        d.IDBoleto.LinhaDig = t.LinhaDig = ler.Texto(QStringLiteral("linhaDigitavel"));
        d.IDBoleto.NossoNum = t.NossoNumero = ler.Texto(QStringLiteral("nossoNumero"));
        t.Vencimento = ler.Data(QStringLiteral("dataVencimento"));
        t.ValorDocumento = ler.Valor(QStringLiteral("valorNominal"));
        t.ValorAtual = double(t.ValorDocumento);
        t.ValorPago = ler.Valor(QStringLiteral("valorTotalRecebimento"));
        t.ValorMoraJuros = ler.Taxa(QStringLiteral("mora.valor"));
        t.PercentualMulta = ler.Taxa(QStringLiteral("multa.taxa"));
        t.SeuNumero = ler.Texto(QStringLiteral("seuNumero"));
        t.DataRegistro = ler.Data(QStringLiteral("dataEmissao"));
        t.EstadoTituloCobranca = ler.Texto(QStringLiteral("situacao"));
        t.DataMovimento = t.DataCredito = ler.Data(QStringLiteral("dataHoraSituacao"));
        t.Sacado.NomeSacado = ler.Texto(QStringLiteral("pagador.nome"));
        t.Sacado.Cidade = ler.Texto(QStringLiteral("pagador.cidade"));
        t.Sacado.UF = ler.Texto(QStringLiteral("pagador.uf"));
        t.Sacado.Bairro = ler.Texto(QStringLiteral("pagador.bairro"));
        t.Sacado.CEP = ler.Texto(QStringLiteral("pagador.cep"));
        t.Sacado.Numero = ler.Texto(QStringLiteral("pagador.numero"));
        t.Sacado.Logradouro = ler.Texto(QStringLiteral("pagador.logradouro"));
        t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("pagador.cpfCnpj"));
        const QString s = t.EstadoTituloCobranca;
        if (s == QLatin1String("CANCELADO") || s == QLatin1String("EXPIRADO") || s == QLatin1String("PAGO")) {
            t.ValorPago = t.ValorDocumento;
            t.DataBaixa = t.DataMovimento;
        }
    }
    return true;
}
