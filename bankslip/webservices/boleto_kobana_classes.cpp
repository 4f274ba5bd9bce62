/*
 * Builds the JSON sent to the billet integrator and reads its answers into records.
 * TRetornoCarteira posts the beneficiary's data and takes the wallet id and the account uid from
 * the answer; TConsultaBoleto, given a wallet id, asks whether a billet with the title's number
 * exists. Both make their HTTP call in the constructor and hand the text to the serializer class,
 * which fills the object in place. The checks made here end in falhaKobana, so a refused answer
 * leaves the constructor as an exception and no half-filled object remains.
 */
#include "bankslip/webservices/boleto_kobana_classes.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_kobana.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using namespace talvex::bankslip::ws;

namespace {

// Marked noreturn so that callers can end a failed check with it and go on as if the condition
// held, with no dummy return value.
[[noreturn]] void falhaKobana(const QString& motivo) {
    throw ERUVeBoletoWSException(QStringLiteral("TBoletoW_Kobana: ") + motivo);
}

// The answer of a step, refused outside 2xx with the step named.
const RespostaChamada& conferida(const RespostaChamada& r, const QString& etapa) {
    // The result refers to the argument itself. Callers store it in a RespostaChamada object and
    // not in a reference, since a temporary argument is gone at the end of the statement.
    if (!r.Sucesso())
        falhaKobana(QStringLiteral("%1 falhou (%2).").arg(etapa, r.Descricao()));
    return r;
}

// A date read by its fixed form; text that is not one raises naming the member.
QDate dataKobana(const TRUVeJSONObject* o, const char* nome) {
    const QString t = o->AsString(QLatin1String(nome));
    bool ok = true;
    // Failure is told by ok, not by the date, so ok must be tested before d is handed on.
    const QDate d = LerDataISO(t, ok);
    if (!ok)
        falhaKobana(QStringLiteral("a data \"%1\" em \"%2\" não pôde ser lida.").arg(t, QLatin1String(nome)));
    return d;
}

// The answer as a JSON array; anything else raises naming the step.
TRUVeJSONValue arrayKobana(const QString& texto, const QString& etapa) {
    TRUVeJSONValue v;
    // Only the parse is inside the try: whatever the parser throws becomes the module's own
    // exception with the step named. v is declared outside because it is still needed after the
    // block.
    try {
        v = ParseJSON(texto);
    } catch (const std::exception& e) {
        falhaKobana(QStringLiteral("%1 respondeu um texto que não é JSON (%2).")
                        .arg(etapa, QString::fromUtf8(e.what())));
    }
    // Being valid JSON is not enough. An error object such as {"error":"x"} parses well and is
    // refused here, which is why callers use array() without a null test.
    if (v.kind() != TRUVeJSONValue::Kind::Array)
        falhaKobana(QStringLiteral("%1 respondeu sem a lista de boletos.").arg(etapa));
    return v;
}

} // namespace

QString TBankBillet::ToJsonString() const {
    TRUVeJSONObject o;
    o.AddPair(QStringLiteral("bank_billet_account_id"), bank_billet_account_id);
    o.AddPair(QStringLiteral("amount"), amount);
    o.AddPair(QStringLiteral("expire_at"), DataISO(expire_at));
    // Pointers to the members avoid copying the strings, and the order of this table is the order
    // in which they are written. An empty string is still written, as an empty value.
    const std::pair<const char*, const QString*> clientes[] = {
        {"customer_person_name", &customer_person_name},
        {"customer_cnpj_cpf", &customer_cnpj_cpf},
        {"customer_state", &customer_state},
        {"customer_city_name", &customer_city_name},
        {"customer_zipcode", &customer_zipcode},
        {"customer_address", &customer_address},
        {"customer_address_complement", &customer_address_complement},
        {"customer_address_number", &customer_address_number},
        {"customer_email", &customer_email},
        {"customer_email_cc", &customer_email_cc},
        {"customer_neighborhood", &customer_neighborhood}};
    for (const auto& [nome, valor] : clientes)
        o.AddPair(QLatin1String(nome), *valor);
    o.AddPair(QStringLiteral("interest_type"), interest_type);
    o.AddPair(QStringLiteral("interest_days_type"), interest_days_type);
    o.AddPair(QStringLiteral("fine_type"), fine_type);
    o.AddPair(QStringLiteral("discount_type"), discount_type);
    o.AddPair(QStringLiteral("charge_type"), charge_type);
    o.AddPair(QStringLiteral("dispatch_type"), dispatch_type);
    o.AddPair(QStringLiteral("document_type"), document_type);
    o.AddPair(QStringLiteral("acceptance"), acceptance);
    o.AddPair(QStringLiteral("our_number"), our_number);
    o.AddPair(QStringLiteral("prevent_registration"), prevent_registration);
    o.AddPair(QStringLiteral("ignore_email"), ignore_email);
    o.AddPair(QStringLiteral("ignore_sms"), ignore_sms);
    o.AddPair(QStringLiteral("ignore_whatsapp"), ignore_whatsapp);
    o.AddPair(QStringLiteral("pix_txid"), pix_txid);
    o.AddPair(QStringLiteral("prevent_pix"), prevent_pix);
    o.AddPair(QStringLiteral("instructions_mode"), instructions_mode);
    // The key has a capital P, unlike the others; JSON names are case-sensitive, so changing it
    // changes what is sent.
    o.AddPair(QStringLiteral("interest_Percentage"), interest_Percentage);
    o.AddPair(QStringLiteral("instructions"), instructions);
    o.AddPair(QStringLiteral("document_date"), DataISO(document_date));
    o.AddPair(QStringLiteral("document_number"), document_number);
    return o.ToJSON();
}

std::unique_ptr<TBankBilletRetJSONList> TBankBilletRetJSONList::FromJsonString(const QString& texto) {
    const TRUVeJSONValue v = arrayKobana(texto, QStringLiteral("a consulta de boletos"));
    auto lista = std::make_unique<TBankBilletRetJSONList>();
    // itens points into v, so v has to live until the loop is done. An empty array gives an empty
    // list, not a null pointer.
    const TRUVeJSONArray* itens = v.array();
    for (int i = 0; i < itens->Count(); ++i) {
        const TRUVeJSONObject* o = itens->AsObject(i);
        // One element that is not an object gives up the whole answer: the exception destroys
        // lista with the records read so far, so a caller never gets part of a list.
        if (!o)
            falhaKobana(QStringLiteral("a consulta de boletos respondeu um item que não é um boleto."));
        auto b = std::make_unique<TBankBilletRetJSON>();
        b->id = o->AsInt64(u"id");
        b->expire_at = dataKobana(o, "expire_at");
        // The pointers aim at the record of this pass, so the table is rebuilt for each element
        // and used up before b is moved into the list.
        const std::pair<const char*, QString*> textos[] = {
            {"customer_person_name", &b->customer_person_name},
            {"customer_cnpj_cpf", &b->customer_cnpj_cpf},
            {"customer_address", &b->customer_address},
            {"customer_state", &b->customer_state},
            {"customer_neighborhood", &b->customer_neighborhood},
            {"customer_zipcode", &b->customer_zipcode},
            {"customer_address_number", &b->customer_address_number},
            {"customer_address_complement", &b->customer_address_complement},
            {"customer_city_name", &b->customer_city_name},
            {"document_number", &b->document_number},
            {"processed_our_number", &b->processed_our_number},
            {"line", &b->line},
            {"barcode", &b->barcode}};
        for (const auto& [nome, destino] : textos)
            *destino = o->AsString(QLatin1String(nome));
        b->paid_amount = o->AsCurrency(u"paid_amount");
        b->amount = o->AsCurrency(u"amount");
        b->issued_at = dataKobana(o, "issued_at");
        b->updated_at = dataKobana(o, "updated_at");
        // Ownership passes to the list and b is null afterwards, so every member must be filled
        // before this line.
        lista->AddItem(std::move(b));
    }
    return lista;
}

// URL keeps the base address as given, without the path of the call. IDCarteira and UIDConta are
// set only by the last statement, once the HTTP status has been accepted.
TRetornoCarteira::TRetornoCarteira(TBoletoW_Kobana& escritor, TRUVeBoleto* boleto, const QString& url)
    : URL(url) {
    const QString etapa = QStringLiteral("A conta da integradora (find_or_create)");
    const RespostaChamada r = conferida(
        escritor.Chamar(QStringLiteral("POST"), url + QStringLiteral("/v2/ruve/accounts/find_or_create"),
                        TSerializadorParametrosEnvioERetornoBankBilletJSON::Serializar(boleto)),
        etapa);
    TSerializadorParametrosEnvioERetornoBankBilletJSON::Desserializar(r.texto, *this);
}

TConsultaBoleto::TConsultaBoleto(TBoletoW_Kobana& escritor, TRUVeBoleto* boleto, const QString& url,
                                 qint64 carteira, TRUVeTitulo* titulo)
    : URL(url) {
    // Keeps just the letters and digits of the number as the bank formats it: "109/00012345-6"
    // becomes "109000123456". The query compares the raw number, so separators must not be sent.
    QString nosso;
    for (QChar c : boleto->Banco()->MontarCampoNossoNumero(titulo).trimmed())
        if (c.isLetterOrNumber())
            nosso += c;
    // The wallet goes in first and the encoded number last. In the other order, a percent sequence
    // in the encoded number could be taken for a place marker by the next arg(). The encoding is
    // needed because isLetterOrNumber also lets letters outside ASCII through.
    const RespostaChamada r = conferida(
        escritor.Chamar(
            QStringLiteral("GET"),
            url + QStringLiteral("/v1/bank_billets?bank_billet_account_id=%1&processed_our_number_raw=%2")
                      .arg(carteira)
                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(nosso)))),
        QStringLiteral("A consulta do boleto na integradora"));
    TSerializadorParametrosEnvioERetornoBankBilletJSON::DesserializarConsulta(r.texto, *this);
}

// Needs a boleto with both a beneficiary and a bank, as neither pointer is tested.
QString TSerializadorParametrosEnvioERetornoBankBilletJSON::Serializar(TRUVeBoleto* boleto) {
    TRUVeCedente* c = boleto->Cedente();
    TRUVeJSONObject json;
    // p refers to the object held inside json, so what is added to it appears under "payload" when
    // json is written at the end.
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("payload"));
    p.AddPair(QStringLiteral("Banco"), boleto->Banco()->Numero());
    // Holds the strings by value, unlike the pointer table of ToJsonString, because some of them
    // come from calls such as Agencia() and Conta() and not from members that could be pointed to.
    const std::pair<const char*, QString> textos[] = {{"Nome", c->Nome},
                                                      {"FantasiaCedente", c->FantasiaCedente},
                                                      {"CodigoCedente", c->CodigoCedente},
                                                      {"CodigoTransmissao", c->CodigoTransmissao},
                                                      {"Agencia", c->Agencia()},
                                                      {"AgenciaDigito", c->AgenciaDigito},
                                                      {"Conta", c->Conta()},
                                                      {"ContaDigito", c->ContaDigito},
                                                      {"Modalidade", c->Modalidade},
                                                      {"Convenio", c->Convenio}};
    for (const auto& [nome, valor] : textos)
        p.AddPair(QLatin1String(nome), valor);
    // The enumerations travel as their numeric values. Reordering one of them, or inserting a
    // value in the middle, would change what the integrator receives without any compile error.
    p.AddPair(QStringLiteral("TipoDocumento"), int(c->TipoDocumento));
    p.AddPair(QStringLiteral("TipoCarteira"), int(c->TipoCarteira));
    p.AddPair(QStringLiteral("ResponEmissao"), int(c->ResponEmissao));
    p.AddPair(QStringLiteral("CaracTitulo"), int(c->CaracTitulo));
    p.AddPair(QStringLiteral("CNPJCPF"), c->CNPJCPF());
    p.AddPair(QStringLiteral("TipoInscricao"), int(c->TipoInscricao));
    const std::pair<const char*, QString> endereco[] = {
        {"Logradouro", c->Logradouro},
        {"NumeroRes", c->NumeroRes},
        {"Complemento", c->Complemento},
        {"Bairro", c->Bairro},
        {"Cidade", c->Cidade},
        {"UF", c->UF},
        {"CEP", c->CEP},
        {"Telefone", c->Telefone},
        {"DigitoVerificadorAgenciaConta", c->DigitoVerificadorAgenciaConta}};
    for (const auto& [nome, valor] : endereco)
        p.AddPair(QLatin1String(nome), valor);
    p.AddPair(QStringLiteral("IdentDistribuicao"), int(c->IdentDistribuicao));
    p.AddPair(QStringLiteral("Operacao"), c->Operacao);
    // Without a key the whole "PIX" member is left out, rather than sent with an empty key and a
    // type that means nothing.
    if (!c->PIX().Chave.isEmpty()) {
        TRUVeJSONObject& pix = p.AddObject(QStringLiteral("PIX"));
        pix.AddPair(QStringLiteral("TipoChavePIX"), int(c->PIX().TipoChavePIX));
        pix.AddPair(QStringLiteral("Chave"), c->PIX().Chave);
    }
    return json.ToJSON();
}

void TSerializadorParametrosEnvioERetornoBankBilletJSON::Desserializar(const QString& texto,
                                                                       TRetornoCarteira& retorno) {
    QString erro;
    // json owns the parsed tree and dados below points into it, so json must stay alive until the
    // last member is read.
    const auto json = LerObjetoJSON(texto, erro);
    if (!json)
        falhaKobana(QStringLiteral("A conta da integradora respondeu: %1.").arg(erro));
    const TRUVeJSONObject* dados = json->AsObject(u"data");
    // A wallet the integrator did not name would send the billet to no account.
    if (!dados || dados->AsInt64(u"bank_billet_account_id") == 0)
        falhaKobana(
            QStringLiteral("A integradora não devolveu a carteira da conta (bank_billet_account_id)."));
    // Reached only with a wallet id other than 0; on a refusal above, retorno keeps the values it
    // had.
    retorno.IDCarteira = dados->AsInt64(u"bank_billet_account_id");
    // The uid is stored before its characters are checked, so the exception is what keeps a bad
    // one from being used. Every control character is refused, a tab (0x09) as well as a line
    // break (0x0d, 0x0a).
    retorno.UIDConta = dados->AsString(u"account_uid");
    // The uid travels in a header line: a line break in it would add lines of the peer's choosing.
    for (QChar ch : retorno.UIDConta)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            falhaKobana(QStringLiteral("A integradora devolveu um uid de conta inválido (account_uid)."));
}

void TSerializadorParametrosEnvioERetornoBankBilletJSON::DesserializarConsulta(const QString& texto,
                                                                               TConsultaBoleto& consulta) {
    // The query has already narrowed the list by wallet and number, so the count alone answers: []
    // gives false, one or more elements give true. The elements themselves are not looked at.
    consulta.EncontrouBoleto =
        arrayKobana(texto, QStringLiteral("A consulta do boleto na integradora")).array()->Count() > 0;
}
