#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_banrisul.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "components/ruve_json.h"

using namespace talvex::bankslip::ws;

namespace {

const QString kBancoBanrisul = QStringLiteral("Banco Banrisul");

// The title's situation by the bank's letter; another letter leaves the text as it was.
void situacaoBanrisul(const QString& letra, TRUVeBoletoTituloRet& t) {
    static const std::pair<char, const char*> kSituacoes[] = {
        {'A', "ATIVO"},     {'B', "BAIXADO POR PAGAMENTO"}, {'D', "BAIXADO POR DEVOLUÇÃO"},
        {'L', "LIQUIDADO"}, {'R', "REEMBOLSADO"},           {'T', "TRANSFERIDO PARA CL"},
        {'P', "PROTESTADO"}};
    t.CodigoEstadoTituloCobranca = letra;
    for (const auto& [l, texto] : kSituacoes)
        if (letra == QLatin1Char(l))
            t.EstadoTituloCobranca = QString::fromUtf8(texto);
}

// Items of an error array: code, message and complement.
void rejeicoesBanrisul(const TRUVeJSONArray* itens, TRUVeBoletoRetornoWS* r) {
    for (int i = 0; itens && i < itens->Count(); ++i) {
        const TRUVeJSONObject* e = itens->AsObject(i);
        if (!e) {
            Rejeitar(r, QString(), QString(), itens->AsString(i));
            continue;
        }
        Rejeitar(r, e->AsString(u"codigo"), QString(), e->AsString(u"mensagem"), e->AsString(u"complemento"));
    }
}

// The barcode, digitable line and number of the answer's title, copied to the title's return.
void identificacaoBanrisul(const LeitorResposta& ler, TRUVeBoletoDadosRet& d) {
    d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigo_barras"));
    d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linha_digitavel"));
    d.IDBoleto.NossoNum = TRetornoEnvio_Banrisul::TrataNossoNumero(ler.Texto(QStringLiteral("nosso_numero")));
    d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
    d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
    d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
    d.TituloRet.Contrato = ler.Texto(QStringLiteral("beneficiario.codigo"));
}

void diferencasBanrisul(TRUVeBoletoTituloRet& t, const Currency& recebido, bool mora) {
    if (t.ValorDocumento > recebido && t.ValorDesconto <= Currency())
        t.ValorDesconto = t.ValorDocumento - recebido;
    if (mora && recebido > t.ValorDocumento && t.ValorMoraJuros <= Currency())
        t.ValorMoraJuros = recebido - t.ValorDocumento;
}

} // namespace

QString TRetornoEnvio_Banrisul::TrataNossoNumero(const QString& numero) {
    return numero.isEmpty() ? QString() : talvex::bankslip::fitLeft(numero, 10);
}

bool TRetornoEnvio_Banrisul::LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) {
    TRUVeBoletoRetornoWS* r = ARetornoWS;
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    bool resultado = true;
    const auto json = AbrirResposta(*this, r, kBancoBanrisul, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    if (FHTTPResultCode >= 400) {
        const TRUVeJSONArray* ocorrencias = o->AsArray(u"ocorrencias");
        if (ocorrencias && ocorrencias->Count() > 0)
            rejeicoesBanrisul(ocorrencias, r);
        else if (!o->AsString(u"ocorrencias").isEmpty())
            Rejeitar(r, o->AsString(u"statusCode"), o->AsString(u"error"), o->AsString(u"message"));
        if (r->ListaRejeicao().Count() == 0)
            Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
        return true;
    }
    const TRUVeJSONObject* titulo = o->AsObject(u"titulo");
    const LeitorResposta ler(titulo, r, false);
    TRUVeBoletoDadosRet& d = r->DadosRet;
    TRUVeBoletoTituloRet& t = d.TituloRet;
    if (op != TOperacao::tpInclui && op != TOperacao::tpConsultaDetalhe && op != TOperacao::tpBaixa)
        return true;
    identificacaoBanrisul(ler, d);
    if (op == TOperacao::tpBaixa)
        return true;
    t.NossoNumeroCorrespondente = d.IDBoleto.NossoNum;
    if (titulo && titulo->AsObject(u"hibrido")) {
        t.UrlPix = ler.Texto(QStringLiteral("hibrido.location"));
        t.TxId = ler.Texto(QStringLiteral("hibrido.txid"));
        t.EMV = ler.Texto(QStringLiteral("hibrido.copia_cola"));
    }
    if (op == TOperacao::tpInclui) {
        // The number the request carried, when it carried one.
        const QString enviado =
            FRUVeTitulo && talvex::bankslip::integerOrZero(FRUVeTitulo->NossoNumero()) > 0
                ? talvex::bankslip::onlyDigits(FRUVeBoleto->Banco()->MontarCampoNossoNumero(FRUVeTitulo))
                : QString();
        recusarRegistro(r, d.IDBoleto.NossoNum, enviado);
        return true;
    }
    t.Carteira = ler.Texto(QStringLiteral("carteira"));
    t.NumeroDocumento = ler.Texto(QStringLiteral("seu_numero"));
    t.DataRegistro = ler.Data(QStringLiteral("data_emissao"));
    t.Vencimento = ler.Data(QStringLiteral("data_vencimento"));
    t.ValorDocumento = ler.Valor(QStringLiteral("valor_nominal"));
    situacaoBanrisul(ler.Texto(QStringLiteral("situacao_banrisul")), t);
    if (t.CodigoEstadoTituloCobranca == QLatin1String("L")) {
        // The settlement's members are in "operacoes"; an answer that keeps them in the title reads as well.
        auto membro = [&](const char* nome) {
            const QString n = QString::fromLatin1(nome);
            return ValorJSON(titulo, QStringLiteral("operacoes.") + n) ? QStringLiteral("operacoes.") + n : n;
        };
        t.DataMovimento = t.DataDocumento = ler.Data(QStringLiteral("data_emissao"));
        t.DataCredito = ler.Data(membro("data_credito"));
        t.DataBaixa = ler.Data(membro("data_pagamento"));
        t.ValorAtual = ler.Valor(membro("valor_pagamento"));
        t.ValorPago = ler.Valor(membro("valor_cobrado"));
        t.ValorRecebido = ler.Valor(membro("valor_creditado_debitado"));
        t.ValorMoraJuros = ler.Valor(membro("valor_juros_recebido"));
        t.ValorDesconto = ler.Valor(membro("valor_desconto_utilizado"));
        diferencasBanrisul(t, t.ValorRecebido, false);
    }
    t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("pagador.cpf_cnpj"));
    t.Sacado.NomeSacado = ler.Texto(QStringLiteral("pagador.nome"));
    t.Sacado.Logradouro = ler.Texto(QStringLiteral("pagador.endereco"));
    t.Sacado.CEP = ler.Texto(QStringLiteral("pagador.cep"));
    t.Sacado.Cidade = ler.Texto(QStringLiteral("pagador.cidade"));
    t.Sacado.UF = ler.Texto(QStringLiteral("pagador.uf"));
    return true;
}

bool TRetornoEnvio_Banrisul::LerListaRetorno() {
    TRUVeBoletoRetornoWS* r = nullptr;
    bool resultado = true;
    const auto json = abrirLista(kBancoBanrisul, r, resultado);
    if (!json)
        return resultado;
    const TRUVeJSONObject* o = json.get();
    // Whatever the code, an answer naming errors is a failed query.
    rejeicoesBanrisul(o->AsArray(u"ocorrencias"), r);
    rejeicoesBanrisul(o->AsArray(u"erros"), r);
    if (!o->AsString(u"error").isEmpty())
        Rejeitar(r, o->AsString(u"statusCode"), o->AsString(u"error"), o->AsString(u"message"));
    if (r->ListaRejeicao().Count() == 0 && (FHTTPResultCode < 200 || FHTTPResultCode > 299))
        Rejeitar(r, QString::number(FHTTPResultCode), QString(), FMsg);
    if (r->ListaRejeicao().Count() > 0)
        return true;
    const TRUVeJSONArray* boletos = o->AsArray(u"boletos");
    for (int i = 0; boletos && i < boletos->Count(); ++i) {
        const TRUVeJSONObject* b = boletos->AsObject(i);
        if (!b)
            continue;
        if (i > 0)
            r = FRUVeBoleto->CriarRetornoWebNaLista();
        const LeitorResposta ler(b, r, false);
        TRUVeBoletoDadosRet& d = r->DadosRet;
        TRUVeBoletoTituloRet& t = d.TituloRet;
        d.IDBoleto.CodBarras = ler.Texto(QStringLiteral("codigo_barras"));
        d.IDBoleto.LinhaDig = ler.Texto(QStringLiteral("linha_digitavel"));
        d.IDBoleto.NossoNum = ler.Texto(QStringLiteral("nosso_numero"));
        if (d.IDBoleto.NossoNum.isEmpty() && FRUVeTitulo)
            d.IDBoleto.NossoNum = FRUVeTitulo->NossoNumero();
        t.CodBarras = d.IDBoleto.CodBarras;
        t.LinhaDig = d.IDBoleto.LinhaDig;
        t.NossoNumero = d.IDBoleto.NossoNum;
        t.NossoNumeroCorrespondente = TrataNossoNumero(d.IDBoleto.NossoNum);
        t.SeuNumero = ler.Texto(QStringLiteral("seu_numero"));
        t.Vencimento = ler.Data(QStringLiteral("data_vencimento"));
        t.ValorDocumento = ler.Valor(QStringLiteral("valor_nominal"));
        t.Carteira = ler.Texto(QStringLiteral("carteira"));
        t.DataRegistro = ler.Data(QStringLiteral("data_registro"));
        situacaoBanrisul(ler.Texto(QStringLiteral("situacao_banrisul")), t);
        const QString s = t.CodigoEstadoTituloCobranca;
        if (s == QLatin1String("B") || s == QLatin1String("L") || s == QLatin1String("D")) {
            t.DataMovimento = t.DataBaixa =
                ler.Data(s == QLatin1String("L") ? QStringLiteral("operacoes.data_pagamento")
                                                 : QStringLiteral("operacoes.data_baixa"));
            t.DataCredito = ler.Data(QStringLiteral("operacoes.data_credito"));
            const Currency pago = ler.Valor(QStringLiteral("operacoes.valor_pagamento"));
            t.ValorPago = pago > Currency() ? pago : t.ValorDocumento;
            if (s != QLatin1String("D"))
                diferencasBanrisul(t, t.ValorPago, true);
        } else if (s == QLatin1String("R") || s == QLatin1String("T") || s == QLatin1String("P")) {
            t.DataMovimento = FRUVeBoleto->Now().date();
        }
        t.Sacado.CNPJCPF = ler.Texto(QStringLiteral("pagador.cpf_cnpj"));
        t.Sacado.NomeSacado = ler.Texto(QStringLiteral("pagador.nome"));
    }
    return true;
}
