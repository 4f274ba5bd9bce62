/*
 * Builds the requests for the bank's slip API: token parameters, headers, address and JSON bodies.
 * GerarDados looks up the configured operation in a small table that gives the HTTP method, the
 * path and the body, and keeps the path in FCaminho. DefinirURL joins that path to the host, so it
 * needs GerarDados to have run first for the same operation. The account comes from the
 * beneficiary and the slip id from the title; a blank one ends the request with an exception.
 * Registration and change share the interest and discount builders.
 */
#include "bankslip/webservices/boleto_w_btgpactual.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_operacoes.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// Key for both the token hosts and the API hosts, so a change here moves both lookups.
const QString kEscritorBTG = QStringLiteral("TBoletoW_BTGPactual");

// Percent-encoding keeps a "&", "=" or "/" inside a value from being read as part of the address
// or form. The result is plain ASCII, so Latin-1 loses nothing.
QString codificadoBTG(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// Daily and monthly amounts share one type. Both rates, and a code outside the list, reach the
// return after the switch.
QString tipoJurosBTG(TRUVeCodigoJuros c) {
    switch (c) {
    case TRUVeCodigoJuros::cjValorDia:
    case TRUVeCodigoJuros::cjValorMensal:
        return QStringLiteral("FIXED_VALUE");
    case TRUVeCodigoJuros::cjIsento:
        return QStringLiteral("NOT_APPLICABLE");
    case TRUVeCodigoJuros::cjTaxaMensal:
    case TRUVeCodigoJuros::cjTaxaDiaria:
        break;
    }
    return QStringLiteral("PERCENTAGE");
}

// Eight digits, zero-filled on the left or cut to the first eight, as "#####-###".
QString cepBTG(const QString& cep) {
    // The last argument makes rightJustified cut as well as fill: "1310-100" becomes "01310100"
    // and then "01310-100"; an empty code gives "00000-000".
    const QString d = onlyDigits(cep).rightJustified(8, QLatin1Char('0'), true);
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

} // namespace

namespace talvex::bankslip::ws {
// The caller owns both halves of the pair. ws must not be null, because the reader is built from
// its slip.
ParCriado CriarParBTGPactual(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_BTGPactual>(ws),
            std::make_unique<TRetornoEnvio_BTGPactual>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_BTGPactual::TBoletoW_BTGPactual(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    // Runs after the base constructor, so it drops whatever Accept value that one set.
    FPAccept.clear();
    const ServicoBanco s = ServicoDoBanco(kEscritorBTG);
    // Homologation goes to the sandbox.
    const QString hosts[3] = {s.token[0], s.token[1], s.token[1]};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/oauth2/token"));
    // DefinirParamOAuth sends no secret, so an account without one must still be able to ask for a
    // token.
    FOAuth->ExigirClientSecret = false;
}

QString TBoletoW_BTGPactual::ObterTokenOAuth() {
    // The client id travels in the body; no Basic header.
    FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
    // The authorization type is set before this call, since the base works with the type in place
    // at that moment.
    return TBoletoWSRESTJSON::ObterTokenOAuth();
}

void TBoletoW_BTGPactual::DefinirParamOAuth() {
    CarregaCertificados();
    FParamsOAuth =
        QStringLiteral("grant_type=authorization_code&response_type=code&client_id=%1&prompt=login")
            .arg(codificadoBTG(FBoleto->Cedente()->CedenteWS().ClientID()));
}

void TBoletoW_BTGPactual::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    AddHeaderParam(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate, compress"));
}

void TBoletoW_BTGPactual::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorBTG);
    const QString hosts[3] = {s.api[0], s.api[1], s.api[1]};
    definirEnderecos(*FPURL, hosts, QStringLiteral("/v1/bank-slips"));
    // FCaminho already carries the account query, so nothing may be appended after it.
    FPURL->SetPathURI(FCaminho);
}

void TBoletoW_BTGPactual::GerarDados() {
    using W = TBoletoW_BTGPactual;
    using O = TOperacao;
    // The path functions differ in their first character: conta() starts with "/" itself, while
    // boletoDaConta() starts with the id and needs the "/" from its row. A null last field means
    // the operation has no body.
    static const OperacaoREST<W> kBTG[] = {
        {O::tpInclui, TMetodoHTTP::htPOST, "", &W::conta, &W::corpoRegistro},
        {O::tpAltera, TMetodoHTTP::htPUT, "/", &W::boletoDaConta, &W::corpoAlteracao},
        {O::tpBaixa, TMetodoHTTP::htDELETE, "/", &W::boletoDaConta, nullptr},
        {O::tpCancelar, TMetodoHTTP::htDELETE, "/", &W::boletoDaConta, nullptr},
    };
    if (!FBoleto)
        return;
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    // The bank's list answer has no reading here: nothing is asked that could not be read.
    if (!FTitulo && op == TOperacao::tpConsulta)
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": a consulta em lista do BTG Pactual não é lida por esta versão; "
                                         "nada foi enviado. Consulte os títulos pelo canal do banco."));
    // Without a title the result is null for any operation, so registration, change and
    // cancellation are refused here too.
    const OperacaoREST<W>* o = FTitulo ? AcharOperacao(kBTG, op) : nullptr;
    // The refusal must not return: the row is dereferenced right after it.
    if (!o)
        operacaoNaoImplementada(op);
    FMetodoHTTP = o->metodo;
    MontarOperacao(*this, *o, FCaminho, FPDadosMsg);
}

QString TBoletoW_BTGPactual::conta() const {
    const QString c = FBoleto->Cedente()->Convenio.trimmed();
    if (c.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": informe em Convênio do beneficiário o id da conta que o BTG "
                                         "Pactual forneceu; nada foi enviado."));
    // Opens the query string, so it has to be the end of the path. Account "123" gives
    // "/?accountId=123".
    return QStringLiteral("/?accountId=") + codificadoBTG(c);
}

QString TBoletoW_BTGPactual::boletoDaConta() const {
    const QString id = FTitulo->NossoNumeroCorrespondente.trimmed();
    if (id.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": o título não tem o id que o BTG Pactual deu no registro "
                                         "(NossoNumeroCorrespondente); consulte o título no banco e grave o "
                                         "id antes de repetir a operação."));
    // Slip "abc" of account "123" gives "abc/?accountId=123".
    return codificadoBTG(id) + conta();
}

// Nests the late interest in "arrears" and puts the fine next to it, directly in "interests". The
// block is written for each title, with or without charges.
void TBoletoW_BTGPactual::juros(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    TRUVeJSONObject& j = json.AddObject(QStringLiteral("interests"));
    TRUVeJSONObject& mora = j.AddObject(QStringLiteral("arrears"));
    mora.AddPair(QStringLiteral("value"), t->ValorMoraJuros);
    mora.AddPair(QStringLiteral("type"), tipoJurosBTG(t->CodigoMoraJuros));
    // The fine sits beside the arrears; without one the bank takes the text "0.00".
    if (t->PercentualMulta > 0)
        j.AddPair(QStringLiteral("value"), t->PercentualMulta);
    else
        j.AddPair(QStringLiteral("value"), QStringLiteral("0.00"));
    // PercentualMulta holds an amount when MultaValorFixo is set and a rate otherwise; this type
    // tells the bank which.
    j.AddPair(QStringLiteral("type"),
              t->MultaValorFixo ? QStringLiteral("FIXED_VALUE") : QStringLiteral("PERCENTAGE"));
}

void TBoletoW_BTGPactual::descontos(TRUVeJSONArray& lista) const {
    const TRUVeTitulo* t = FTitulo;
    const std::pair<Currency, QDate> faixas[] = {{t->ValorDesconto, t->DataDesconto},
                                                 {t->ValorDesconto2, t->DataDesconto2},
                                                 {t->ValorDesconto3, t->DataDesconto3}};
    for (const auto& [valor, data] : faixas) {
        // The date decides whether a tier is listed: a tier without a valid one is left out, and
        // the others keep their order.
        if (!data.isValid())
            continue;
        TRUVeJSONObject& d = lista.AddObject();
        d.AddPair(QStringLiteral("value"), valor);
        d.AddPair(QStringLiteral("type"), QStringLiteral("FIXED_VALUE"));
        d.AddPair(QStringLiteral("dueDate"), DataISO(data));
    }
}

QString TBoletoW_BTGPactual::corpoRegistro() const {
    TRUVeTitulo* t = FTitulo;
    TRUVeJSONObject json;
    json.AddPair(QStringLiteral("amount"), t->ValorDocumento());
    json.AddPair(QStringLiteral("dueDate"), DataISO(t->Vencimento()));
    if (t->DataLimitePagto.isValid())
        json.AddPair(QStringLiteral("overDueDate"), DataISO(t->DataLimitePagto));
    json.AddPair(QStringLiteral("referenceNumber"), t->SeuNumero);
    // Trimmed after joining, so a message made of blank lines leaves "description" out altogether.
    const QString descricao = t->Mensagem.join(QStringLiteral("\r\n")).trimmed();
    if (!descricao.isEmpty())
        json.AddPair(QStringLiteral("description"), descricao);
    const TRUVeSacado& s = t->Sacado();
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("payer"));
    p.AddPair(QStringLiteral("name"), s.NomeSacado.trimmed());
    p.AddPair(QStringLiteral("taxId"), onlyDigits(s.CNPJCPF));
    TRUVeJSONObject& e = p.AddObject(QStringLiteral("address"));
    e.AddPair(QStringLiteral("zipCode"), cepBTG(s.CEP));
    e.AddPair(QStringLiteral("city"), s.Cidade);
    e.AddPair(QStringLiteral("state"), s.UF);
    e.AddPair(QStringLiteral("street"), s.Logradouro);
    e.AddPair(QStringLiteral("number"), s.Numero);
    // The bank counts instalments from one; the title keeps the one it was sent with.
    if (t->Parcela() < 1)
        t->SetParcela(1);
    json.AddPair(QStringLiteral("installments"), t->Parcela());
    juros(json);
    const bool algumaData =
        t->DataDesconto.isValid() || t->DataDesconto2.isValid() || t->DataDesconto3.isValid();
    // Needs an amount in the first tier and a date in at least one; otherwise the body has no
    // "discounts" at all.
    if (t->ValorDesconto > Currency() && algumaData)
        descontos(json.AddArray(QStringLiteral("discounts")));
    json.AddPair(QStringLiteral("ourNumber"), t->SeuNumero);
    json.AddObject(QStringLiteral("pixInfo"))
        .AddPair(QStringLiteral("generateEmbeddedQrCode"), FBoleto->Cedente()->CedenteWS().IndicadorPix);
    return json.ToJSON();
}

QString TBoletoW_BTGPactual::corpoAlteracao() const {
    const TRUVeTitulo* t = FTitulo;
    TRUVeJSONObject json;
    json.AddPair(QStringLiteral("amount"), t->ValorDocumento());
    json.AddPair(QStringLiteral("dueDate"), DataISO(t->Vencimento()));
    juros(json);
    // Unlike registration, a change carries the array even when no tier has a date; it is then
    // empty.
    descontos(json.AddArray(QStringLiteral("discounts")));
    return json.ToJSON();
}
