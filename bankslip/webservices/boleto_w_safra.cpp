/*
 * Builds what goes out to Safra: the token form, the address, the correlation header and either a
 * JSON body or a query string. The configured operation is tested in both DefinirURL and
 * GerarDados, and the two must agree: registration posts the body of corpoRegistro to /boletos,
 * while the query is a GET on the same path with the text of parametrosConsulta. An operation
 * outside these two gets no path and is refused in GerarDados. Hosts and the correlation
 * identifier come from one settings section, credentials and account from the beneficiary.
 */
#include "bankslip/webservices/boleto_w_safra.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QRegularExpression>
#include <QUrl>

using talvex::bankslip::integerOrZero;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// The settings section for hosts and correlation identifier alike; the refusal text in
// correlacaoSafra spells the same name out for the user, so the two change together.
const QString kEscritorSafra = QStringLiteral("TBoletoW_Safra");

// Qt encodes the UTF-8 bytes and leaves plain ASCII, so fromLatin1 loses nothing. A blank becomes
// "%20", never "+", and "a&b" becomes "a%26b".
QString codificadoSafra(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// The settings' identifier, refused unless it has the GUID form the bank gives.
QString correlacaoSafra(const QString& classe) {
    const QString id = ServicoDoBanco(kEscritorSafra).Valor(QStringLiteral("CorrelationIDSafra")).trimmed();
    static const QRegularExpression guid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // Only lowercase hexadecimals pass, so the same identifier typed in capitals is refused too.
    // Throwing here stops GerarHeader before it sets a malformed header line.
    if (!guid.match(id).hasMatch())
        throw ERUVeBoletoWSException(
            classe +
            QStringLiteral(": informe em CorrelationIDSafra, na seção TBoletoW_Safra de "
                           "RUVeBoletoServicos.ini, o identificador de correlação que o Safra forneceu "
                           "(36 caracteres: hexadecimais minúsculos em grupos 8-4-4-4-12)."));
    return id;
}

} // namespace

namespace talvex::bankslip::ws {
// The caller owns both halves of the pair. ws must not be null: its slip is read here for the
// reader.
ParCriado CriarParSafra(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Safra>(ws), std::make_unique<TRetornoEnvio_Safra>(ws->Boleto())};
}

// Works on the number as the bank class formats it, punctuation removed, and keeps the first 15
// digits. A shorter number is not padded.
QString NumeroSafra(TRUVeBoleto* boleto, TRUVeTitulo* titulo) {
    return onlyDigits(boleto->Banco()->MontarCampoNossoNumero(titulo)).left(15);
}
} // namespace talvex::bankslip::ws

TBoletoW_Safra::TBoletoW_Safra(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kEscritorSafra);
    // No sandbox: its address stays empty and is refused.
    const QString hosts[3] = {s.token[0], s.token[1], QString()};
    // The token's path does not depend on the operation, so it is set once, at construction; the
    // slots of hosts follow the same order as in DefinirURL.
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/gateway/v1/oauth2/token"));
}

void TBoletoW_Safra::DefinirParamOAuth() {
    CarregaCertificados();
    // The three values go through a single arg call on purpose. Chained calls would rescan text
    // already inserted, and an encoded "%26" in a secret would be taken for a place marker.
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Each value encoded: a "&" or "=" in a secret cannot add or change a field.
    FParamsOAuth = QStringLiteral("client_id=%1&username=%2&password=%3&refresh_token=&grant_type=password")
                       .arg(codificadoSafra(c.ClientID()), codificadoSafra(c.KeyUser()),
                            codificadoSafra(c.ClientSecret()));
}

void TBoletoW_Safra::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorSafra);
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, QStringLiteral("/gateway/cobrancas/v1"));
    // The query travels inside the path, as a GET has no body here; parametrosConsulta has already
    // encoded its values, so they must not be encoded again.
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    if (op == TOperacao::tpInclui)
        FPURL->SetPathURI(QStringLiteral("/boletos"));
    else if (op == TOperacao::tpConsulta)
        FPURL->SetPathURI(QStringLiteral("/boletos?") + parametrosConsulta());
}

void TBoletoW_Safra::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    // Set after the base call, so this line stands whatever the base header step leaves in the
    // field.
    FPIdentificador = QStringLiteral("Safra-Correlation-ID: ") + correlacaoSafra(ClassName());
}

void TBoletoW_Safra::GerarDados() {
    if (!FBoleto)
        return;
    // Cleared first so that a query made after a registration on the same object does not carry
    // the old JSON. A registration without a title also ends with an empty body.
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    if (op == TOperacao::tpInclui) {
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo) {
            TRUVeJSONObject json;
            corpoRegistro(json);
            FPDadosMsg = json.ToJSON();
        }
    } else if (op == TOperacao::tpConsulta) {
        FMetodoHTTP = TMetodoHTTP::htGET;
    } else {
        operacaoNaoImplementada(op);
    }
}

QString TBoletoW_Safra::parametrosConsulta() const {
    // The beneficiary's agency and account even without a title: a query without them finds nothing.
    const TRUVeCedente* c = FBoleto->Cedente();
    QStringList p{QStringLiteral("agencia=") + codificadoSafra(c->Agencia()),
                  QStringLiteral("conta=") + codificadoSafra(c->Conta())};
    // Both filters are optional and add up; with neither, the query covers the whole account.
    if (FTitulo && !FTitulo->NossoNumero().isEmpty())
        p << QStringLiteral("numero=") + codificadoSafra(FTitulo->NossoNumero());
    if (FTitulo && !FTitulo->SeuNumero.isEmpty())
        p << QStringLiteral("numeroCliente=") + codificadoSafra(FTitulo->SeuNumero);
    return p.join(QLatin1Char('&'));
}

void TBoletoW_Safra::corpoRegistro(TRUVeJSONObject& json) {
    TRUVeTitulo* t = FTitulo;
    const TRUVeCedente* c = FBoleto->Cedente();
    const bool producao = FBoleto->Configuracoes().WebService.Ambiente == TTipoAmbienteWS::tawsProducao;
    json.AddPair(QStringLiteral("agencia"), c->Agencia());
    // Passing through an integer drops leading zeros. Account "0012345" with digit "6" goes as
    // "123456" in production and as "12345" in the other environments.
    json.AddPair(QStringLiteral("conta"),
                 QString::number(integerOrZero(c->Conta())) + (producao ? c->ContaDigito : QString()));
    TRUVeJSONObject& d = json.AddObject(QStringLiteral("documento"));
    d.AddPair(QStringLiteral("numero"), NumeroSafra(FBoleto, t));
    d.AddPair(QStringLiteral("numeroCliente"), t->SeuNumero.left(10));
    // The return days, species, currency code and fidc are constants: nothing in the title changes
    // them.
    d.AddPair(QStringLiteral("diasDevolucao"), 90);
    d.AddPair(QStringLiteral("especie"), QStringLiteral("01"));
    d.AddPair(QStringLiteral("dataVencimento"), DataISO(t->Vencimento()));
    d.AddPair(QStringLiteral("valor"), t->ValorDocumento());
    d.AddPair(QStringLiteral("codigoMoeda"), 9);
    d.AddPair(QStringLiteral("quantidadeDiasProtesto"), t->DiasDeProtesto());
    d.AddPair(QStringLiteral("campoLivre"), QString());
    d.AddPair(QStringLiteral("fidc"), 0);
    d.AddPair(QStringLiteral("danfe"), QString());
    d.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
    // One discount above zero is enough to open the group. The loop then goes by date, not by
    // amount: with only the first and third dates valid, the keys are data, valor, data3 and
    // valor3.
    if (t->ValorDesconto + t->ValorDesconto2 + t->ValorDesconto3 > Currency()) {
        TRUVeJSONObject& o = d.AddObject(QStringLiteral("desconto"));
        const std::tuple<const QDate&, Currency, const char*> descontos[] = {
            {t->DataDesconto, t->ValorDesconto, ""},
            {t->DataDesconto2, t->ValorDesconto2, "2"},
            {t->DataDesconto3, t->ValorDesconto3, "3"}};
        for (const auto& [data, valor, sufixo] : descontos) {
            if (!data.isValid())
                continue;
            o.AddPair(QStringLiteral("data") + QLatin1String(sufixo), DataISO(data));
            o.AddPair(QStringLiteral("valor") + QLatin1String(sufixo),
                      talvex::bankslip::roundABNTCurrency(valor));
        }
        o.AddPair(QStringLiteral("tipoDesconto "), 1); // the bank's key ends with a blank
    }
    // Fine and interest share this group. Interest alone leaves out the two fine keys; a fine
    // alone still sends the interest keys, with rate 0.
    if (t->PercentualMulta + t->ValorMoraJuros > 0) {
        TRUVeJSONObject& o = d.AddObject(QStringLiteral("multa"));
        if (t->PercentualMulta > 0) {
            double taxa = t->PercentualMulta;
            // With MultaValorFixo set, PercentualMulta holds an amount of money, and the bank is
            // sent a rate. A fine of 5.00 on a title of 200.00 gives 5 * 100 / 200 = 2.5. The
            // title's value is the divisor, hence the refusal of zero or less.
            if (t->MultaValorFixo) {
                if (t->ValorDocumento() <= Currency())
                    throw ERUVeBoletoWSException(
                        ClassName() + QStringLiteral(": a multa em valor fixo é enviada como percentual "
                                                     "do valor do título; informe o valor do título."));
                taxa = talvex::bankslip::roundABNT(
                    t->PercentualMulta * 100.0L / t->ValorDocumento().toDouble(), 2);
            }
            o.AddPair(QStringLiteral("dataMulta"), DataISO(t->DataMulta));
            o.AddPair(QStringLiteral("taxaMulta"), taxa);
        }
        o.AddPair(QStringLiteral("dataJuros"), DataISO(t->DataMoraJuros));
        o.AddPair(QStringLiteral("taxaJuros"), t->ValorMoraJuros);
    }
    const TRUVeSacado& s = t->Sacado();
    const QString documento = onlyDigits(s.CNPJCPF);
    TRUVeJSONObject& p = d.AddObject(QStringLiteral("pagador"));
    p.AddPair(QStringLiteral("nome"), s.NomeSacado.left(40));
    // Decided by length alone, after punctuation is gone: 11 digits make "F", and everything else,
    // an empty document included, makes "J".
    p.AddPair(QStringLiteral("tipoPessoa"),
              documento.size() == 11 ? QStringLiteral("F") : QStringLiteral("J"));
    p.AddPair(QStringLiteral("numeroDocumento"), documento);
    p.AddPair(QStringLiteral("email"), s.Email.left(50));
    TRUVeJSONObject& e = p.AddObject(QStringLiteral("endereco"));
    // The three parts are joined first and cut to 40 characters afterwards, so a long street
    // pushes out the number and the complement. An empty complement leaves the closing ", ".
    e.AddPair(
        QStringLiteral("logradouro"),
        (s.Logradouro + QStringLiteral(", ") + s.Numero + QStringLiteral(", ") + s.Complemento).left(40));
    e.AddPair(QStringLiteral("bairro"), s.Bairro.left(10));
    e.AddPair(QStringLiteral("cidade"), s.Cidade.left(15));
    e.AddPair(QStringLiteral("uf"), s.UF);
    e.AddPair(QStringLiteral("cep"), onlyDigits(s.CEP));
    TRUVeJSONObject& m = d.AddObject(QStringLiteral("mensagem"));
    m.AddPair(QStringLiteral("posicao"), 1);
    m.AddPair(QStringLiteral("mensagem"), QString());
}
