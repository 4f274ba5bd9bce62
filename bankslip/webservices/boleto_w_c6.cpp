/*
 * Registers, changes, cancels and queries slips through the bank's REST API, and cuts typeable
 * lines into their parts. DefinirURL and GerarDados each switch on the configured operation, one
 * for the path and one for the method and body, so a new operation has to be added to both.
 * Registration goes through conferirRegistro before its body is built, and a title that breaks a
 * rule stops there with an exception. The small helpers at the top turn interest, fine and
 * discounts into the bank's type, value and day count for the body builders.
 */
#include "bankslip/webservices/boleto_w_c6.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"
#include "components/ruve_validador.h"

#include <QRegularExpression>
#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// Key for the token hosts, the API hosts and the partner name in the bank's settings.
const QString kEscritorC6 = QStringLiteral("TBoletoW_C6");

// How each interest code travels: the bank knows a daily value ("V") and a monthly rate ("P") only.
struct JurosC6 {
    // Each code needs one row here: juros() writes no field for a code it does not find.
    TRUVeCodigoJuros codigo;
    const char* tipo;
    // Turns the title's figure into the unit the bank expects for the type in the same row.
    double (*valor)(double);
};
// A monthly amount is divided into 30 days, so 30.00 a month travels as 1.00 a day. A daily rate
// is multiplied by 30 and rounded to two decimals, so 0.033 travels as 0.99 a month. The other
// figures pass unchanged, apart from the exempt code, which sends zero.
const JurosC6 kJurosC6[] = {
    {TRUVeCodigoJuros::cjValorDia, "V", [](double v) { return v; }},
    {TRUVeCodigoJuros::cjTaxaMensal, "P", [](double v) { return v; }},
    {TRUVeCodigoJuros::cjValorMensal, "V", [](double v) { return v / 30; }},
    {TRUVeCodigoJuros::cjTaxaDiaria, "P", [](double v) { return talvex::bankslip::roundABNT(v * 30.0L, 2); }},
    {TRUVeCodigoJuros::cjIsento, "V", [](double) { return 0.0; }},
};

// Days from the due date to a charge's start; 1 when the title gives no date.
int prazoApos(const QDate& vencimento, const QDate& data) {
    // Due on the 10th and charged from the 11th gives 1, the same as the default.
    return data.isValid() && vencimento.isValid() ? int(vencimento.daysTo(data)) : 1;
}

// Days a discount is granted before the due date.
int prazoAntes(const QDate& data, const QDate& vencimento) {
    // A discount until the 5th on a slip due on the 10th gives 5. With either date missing it
    // gives 0, the due date itself.
    return data.isValid() && vencimento.isValid() ? int(data.daysTo(vencimento)) : 0;
}

// Writes the first row that matches the title's code; type, value and days always go together.
void juros(TRUVeJSONObject& o, const TRUVeTitulo* t) {
    for (const JurosC6& j : kJurosC6)
        if (j.codigo == t->CodigoMoraJuros) {
            o.AddPair(QStringLiteral("type"), QString::fromLatin1(j.tipo));
            o.AddPair(QStringLiteral("value"), j.valor(t->ValorMoraJuros));
            o.AddPair(QStringLiteral("dead_line"), prazoApos(t->Vencimento(), t->DataMoraJuros));
            return;
        }
}

void multa(TRUVeJSONObject& o, const TRUVeTitulo* t) {
    // The type tells the bank how to read PercentualMulta: 2 is an amount of 2.00 with "V" and two
    // percent with "P".
    o.AddPair(QStringLiteral("type"), t->MultaValorFixo ? QStringLiteral("V") : QStringLiteral("P"));
    o.AddPair(QStringLiteral("value"), t->PercentualMulta);
    o.AddPair(QStringLiteral("dead_line"), prazoApos(t->Vencimento(), t->DataMulta));
}

// One tier above zero is enough, so a title with only a second or third discount still gets its
// discount data.
bool temDesconto(const TRUVeTitulo* t) {
    return t->ValorDesconto > Currency() || t->ValorDesconto2 > Currency() || t->ValorDesconto3 > Currency();
}

// "first", "second" and "third" into `destino`, each only for an amount above zero.
void faixasDesconto(TRUVeJSONObject& destino, const TRUVeTitulo* t) {
    const std::tuple<const char*, Currency, QDate> faixas[] = {
        {"first", t->ValorDesconto, t->DataDesconto},
        {"second", t->ValorDesconto2, t->DataDesconto2},
        {"third", t->ValorDesconto3, t->DataDesconto3}};
    for (const auto& [nome, valor, data] : faixas) {
        // The amount decides here, not the date; a tier with an amount but no date is sent with 0
        // days.
        if (valor <= Currency())
            continue;
        TRUVeJSONObject& f = destino.AddObject(QString::fromLatin1(nome));
        f.AddPair(QStringLiteral("value"), valor);
        f.AddPair(QStringLiteral("dead_line"), prazoAntes(data, t->Vencimento()));
    }
}

// One type stands for all the tiers, and a code other than the fixed amount is sent as a
// percentage.
QString tipoDesconto(const TRUVeTitulo* t) {
    return t->CodigoDesconto == TRUVeCodigoDesconto::cdValorFixo ? QStringLiteral("V") : QStringLiteral("P");
}

// Check and body both take the address from here, so the text that was validated is the text that
// is sent, after the cut to 200 characters.
QString emailPagador(const TRUVeTitulo* t) {
    return t->Sacado().Email.trimmed().left(200);
}

} // namespace

namespace talvex::bankslip::ws {
// The caller owns both objects. ws is dereferenced to build the reader, so it must not be null.
ParCriado CriarParC6(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_C6>(ws), std::make_unique<TRetornoEnvio_C6>(ws->Boleto())};
}

QString LinhaDigitavelExplodeInfo(const QString& linha, TLinhaDigitavelInfo info) {
    // Dots and spaces are dropped first, so a formatted line and a bare one give the same parts.
    const QString d = onlyDigits(linha);
    // 1-based positions over the digits.
    auto trecho = [&d](int de, int ate) { return d.size() >= ate ? d.mid(de - 1, ate - de + 1) : QString(); };
    // A part split over two stretches is given whole or not at all, never as half a number.
    auto junto = [](const QString& a, const QString& b) {
        return a.isEmpty() || b.isEmpty() ? QString() : a + b;
    };
    switch (info) {
    case TLinhaDigitavelInfo::TLDNossoNumero:
        // The seven digits after position 20 start at 22: position 21, the check digit of the
        // second field, is left out.
        return junto(trecho(18, 20), trecho(22, 28));
    case TLinhaDigitavelInfo::TLDCodigoCarteira:
        return trecho(29, 30);
    case TLinhaDigitavelInfo::TLDIdentificacaoLayout:
        return trecho(31, 31);
    case TLinhaDigitavelInfo::TLDCodigoCedente:
        // Position 10, the check digit of the first field, is skipped in the same way.
        return junto(trecho(5, 9), trecho(11, 17));
    case TLinhaDigitavelInfo::TLDFatorVencimento:
        return trecho(34, 37);
    case TLinhaDigitavelInfo::TLDValorDocumento: {
        const QString v = trecho(38, 47);
        // The ten digits are centavos: "0000015050" gives 15050 / 100 and the text "150.5", and
        // "0000015000" gives "150". Fifteen significant digits hold any ten-digit amount without
        // an exponent.
        return v.isEmpty() ? QString() : QString::number(v.toLongLong() / 100.0, 'g', 15);
    }
    }
    return QString();
}
} // namespace talvex::bankslip::ws

TBoletoW_C6::TBoletoW_C6(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kEscritorC6);
    // The bank has no sandbox: its address stays empty and is refused.
    const QString hosts[3] = {s.token[0], s.token[1], QString()};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/v1/auth"));
}

void TBoletoW_C6::DefinirParamOAuth() {
    // The certificates are loaded before the parameters are built, so they are in place when the
    // token is asked for.
    CarregaCertificados();
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    auto codificado = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // Encoded: a "&" or "=" in a secret cannot add or change a field.
    FParamsOAuth = QStringLiteral("client_id=%1&client_secret=%2&grant_type=client_credentials")
                       .arg(codificado(c.ClientID()), codificado(c.ClientSecret()));
}

void TBoletoW_C6::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorC6);
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, QStringLiteral("/v1/bank_slips"));
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    if (op == TOperacao::tpInclui) {
        // A new slip has no id yet, so it is posted to the collection itself.
        FPURL->SetPathURI(QStringLiteral("/"));
        return;
    }
    // Other operations keep the base address; GerarDados is where they are refused.
    if (op != TOperacao::tpAltera && op != TOperacao::tpBaixa && op != TOperacao::tpCancelar &&
        op != TOperacao::tpConsultaDetalhe)
        return;
    // A missing title and a blank id end in the same refusal, so no request goes to the bare
    // collection by mistake.
    const QString id = FTitulo ? FTitulo->NossoNumeroCorrespondente.trimmed() : QString();
    if (id.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": o título não tem o identificador que o C6 deu no registro "
                                         "(NossoNumeroCorrespondente); consulte o título no banco e "
                                         "grave o identificador antes de repetir a operação."));
    // Encoded, so a "/" inside the id stays in one path segment.
    const QString caminho = QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    // Both ways of ending a slip share one address: id "abc" gives "/abc/cancel", while change and
    // query use "/abc".
    FPURL->SetPathURI(op == TOperacao::tpBaixa || op == TOperacao::tpCancelar
                          ? caminho + QStringLiteral("/cancel")
                          : caminho);
}

void TBoletoW_C6::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    // Trimmed before the test, so a setting of blanks also falls back to the built-in name and the
    // header is not sent empty.
    QString parceiro = ServicoDoBanco(kEscritorC6).Valor(QStringLiteral("PartnerSoftwareName")).trimmed();
    if (parceiro.isEmpty())
        parceiro = QStringLiteral("VavazarAVIz");
    AddHeaderParam(QStringLiteral("partner-software-name"), parceiro);
}

void TBoletoW_C6::GerarDados() {
    if (!FBoleto)
        return;
    // Cancellation and query set only the method. Without this, the body of an earlier request on
    // the same object would go out with them.
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo) {
            // Comes before the body: it can throw, and it may fill in the title's own number.
            conferirRegistro();
            TRUVeJSONObject json;
            corpoRegistro(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPUT;
        if (FTitulo) {
            TRUVeJSONObject json;
            corpoAlteracao(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpBaixa:
    case TOperacao::tpCancelar:
        // Cancellation is a PUT without a body; the "/cancel" path from DefinirURL says what is
        // wanted.
        FMetodoHTTP = TMetodoHTTP::htPUT;
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

// Checks run in a fixed order and the first failure throws, so the caller learns of one problem at
// a time.
void TBoletoW_C6::conferirRegistro() {
    TRUVeTitulo* t = FTitulo;
    static const QRegularExpression seuNumero(QStringLiteral("^[a-zA-Z0-9]{1,10}$"));
    // "PED01" passes; "PED-01" is refused for the hyphen, and so is an empty number.
    if (!seuNumero.match(t->SeuNumero).hasMatch())
        throw ERUVeBoletoWSException(
            QStringLiteral("Campo SeuNumero [a-zA-Z0-9] é inválido min. 1 max. 10!"));
    if (t->NossoNumero().isEmpty())
        t->SetNossoNumero(QStringLiteral("0"));
    const QString nosso = t->NossoNumero();
    // Two spellings of zero pass: a single "0", or zeros over the full length the bank class
    // allows. With a length of 10, "0000000000" passes and "000" does not.
    if (nosso != QLatin1String("0") &&
        nosso != QString(FBoleto->Banco()->TamanhoMaximoNossoNum(), QLatin1Char('0')))
        throw ERUVeBoletoWSException(
            QStringLiteral("Campo NossoNumero é inválido obrigatóriamente deve ser informado valor 0!"));
    if (t->Carteira() != QLatin1String("15"))
        throw ERUVeBoletoWSException(
            QStringLiteral("Campo Carteira é inválido obrigatóriamente deve ser "
                           "informado valor 15. Não previsto outra carteira na API!"));
    const QString documento = onlyDigits(t->Sacado().CNPJCPF);
    // The digit count picks the check, 11 for a CPF and 14 for a CNPJ. The validators answer with
    // an error text, so empty means valid.
    if (documento.size() == 11 && !TRUVeValidador::ValidarCPF(documento).isEmpty())
        throw ERUVeBoletoWSException(QStringLiteral("Campo CNPJCPF (CPF) do Pagador é inválido!"));
    if (documento.size() == 14 && !TRUVeValidador::ValidarCNPJ(documento).isEmpty())
        throw ERUVeBoletoWSException(QStringLiteral("Campo CNPJCPF (CNPJ) do Pagador é inválido!"));
    const QString email = emailPagador(t);
    // The e-mail is optional: a blank one is accepted here and left out of the body.
    if (!email.isEmpty() && !TRUVeValidador::ValidarEmail(email).isEmpty())
        throw ERUVeBoletoWSException(QStringLiteral("Campo Email do Pagador é inválido!"));
}

void TBoletoW_C6::corpoRegistro(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    json.AddPair(QStringLiteral("external_reference_id"), t->SeuNumero);
    json.AddPair(QStringLiteral("amount"), t->ValorDocumento());
    json.AddPair(QStringLiteral("due_date"), DataISO(t->Vencimento()));
    if (!t->Mensagem.join(QLatin1Char('\n')).trimmed().isEmpty()) {
        TRUVeJSONArray& a = json.AddArray(QStringLiteral("instructions"));
        // Joined and split again because one entry may itself hold line breaks: {"a\nb", "c"}
        // counts as three lines. The first four are sent, each cut to 80 characters.
        for (const QString& linha : t->Mensagem.join(QLatin1Char('\n')).split(QLatin1Char('\n')).mid(0, 4))
            a.Add(TRUVeJSONValue::string(linha.left(80).trimmed()));
    }
    if (temDesconto(t)) {
        TRUVeJSONObject& d = json.AddObject(QStringLiteral("discount"));
        d.AddPair(QStringLiteral("discount_type"), tipoDesconto(t));
        faixasDesconto(d, t);
    }
    // Interest and fine are objects of their own and are left out when their figure is zero.
    if (t->ValorMoraJuros > 0)
        juros(json.AddObject(QStringLiteral("interest")), t);
    if (t->PercentualMulta > 0)
        multa(json.AddObject(QStringLiteral("fine")), t);
    const TRUVeSacado& s = t->Sacado();
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("payer"));
    // Text fields are trimmed before they are cut, so leading blanks do not use up the bank's
    // length limit.
    p.AddPair(QStringLiteral("name"), s.NomeSacado.trimmed().left(33));
    p.AddPair(QStringLiteral("tax_id"), onlyDigits(s.CNPJCPF));
    TRUVeJSONObject& e = p.AddObject(QStringLiteral("address"));
    e.AddPair(QStringLiteral("street"), s.Logradouro.trimmed().left(40));
    bool numeroOk = false;
    const qint64 numero = s.Numero.trimmed().toLongLong(&numeroOk);
    // The field is numeric: "120" is sent as 120, while "S/N" or "12A" does not convert and is
    // sent as 0.
    e.AddPair(QStringLiteral("number"), numeroOk ? numero : qint64(0));
    e.AddPair(QStringLiteral("complement"), s.Complemento.trimmed().left(24));
    e.AddPair(QStringLiteral("city"), s.Cidade.trimmed().left(40));
    e.AddPair(QStringLiteral("state"), s.UF.trimmed().toUpper());
    e.AddPair(QStringLiteral("zip_code"), onlyDigits(s.CEP).left(8));
    if (!emailPagador(t).isEmpty())
        p.AddPair(QStringLiteral("email"), emailPagador(t));
}

void TBoletoW_C6::corpoAlteracao(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    // A change sends just the part named by the title's occurrence, so setting a new due date on
    // the title has no effect while the occurrence asks for a new amount.
    switch (t->OcorrenciaOriginal.Tipo) {
    case TRUVeTipoOcorrencia::toRemessaAlterarVencimento:
        json.AddPair(QStringLiteral("due_date"), DataISO(t->Vencimento()));
        break;
    case TRUVeTipoOcorrencia::toRemessaAlterarValorTitulo:
        json.AddPair(QStringLiteral("amount"), t->ValorDocumento());
        break;
    case TRUVeTipoOcorrencia::toRemessaAlterarJurosMora:
        if (t->ValorMoraJuros > 0)
            juros(json.AddObject(QStringLiteral("interest")), t);
        break;
    case TRUVeTipoOcorrencia::toRemessaAlterarMulta:
        if (t->PercentualMulta > 0)
            multa(json.AddObject(QStringLiteral("fine")), t);
        break;
    case TRUVeTipoOcorrencia::toRemessaAlterarDesconto:
        if (temDesconto(t)) {
            json.AddObject(QStringLiteral("discount"))
                .AddPair(QStringLiteral("discount_type"), tipoDesconto(t));
            faixasDesconto(json, t);
        }
        break;
    default:
        break;
    }
}
