/*
 * Looks up a company's registration by CNPJ over HTTPS, turns the JSON answer into a TConsultaCNPJ
 * and copies it into supplier or company records. The constructor reads the settings, Consultar
 * sends the request, and FromJsonString parses the answer whichever client fetched it. The caller
 * joins the remaining steps: it passes the municipality to CodigoCidade and the resulting code to
 * a copy method.
 */
#include "fiscaltables/consulta_cnpj.h"

#include "data/tdm.h"
#include "data/utils.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A field may arrive as string, number or boolean. Whole numbers print without a decimal part
// (1000.0 gives "1000"), others with up to 17 significant digits, enough to restore the same
// double. Null, a missing key, an array or an object gives an empty string.
QString cnpjTexto(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

QString cnpjDigitos(const QString& s) {
    return TUtils().RemoveChar(s, QString());
}

// T must be brace-initialisable from code and text in that order. A missing key or a value that is
// not an array gives an empty list; an element that is not an object gives an entry with two empty
// texts.
template <class T> std::vector<T> cnpjAtividades(const QJsonValue& v) {
    std::vector<T> lista;
    for (const QJsonValue& a : v.toArray()) {
        const QJsonObject o = a.toObject();
        lista.push_back(
            {cnpjTexto(o.value(QStringLiteral("code"))), cnpjTexto(o.value(QStringLiteral("text")))});
    }
    return lista;
}

void cnpjCampo(TDBQuery& q, const char* campo, const QVariant& valor) {
    q.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

} // namespace

std::unique_ptr<TConsultaCNPJ> TConsultaCNPJ::FromJsonString(const QByteArray& json) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    // An empty body fails here too, as does valid JSON whose top level is an array. A refusal sent
    // as a JSON object passes: its status and message are copied like the other fields.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw ERUVeException(QStringLiteral("Resposta inválida do serviço de consulta de CNPJ."));
    const QJsonObject o = doc.object();
    auto d = std::make_unique<TConsultaCNPJ>();
    const auto t = [&o](const char* chave) { return cnpjTexto(o.value(QLatin1String(chave))); };
    d->abertura = t("abertura");
    d->atividade_principal =
        cnpjAtividades<TAtividadePrincipal>(o.value(QStringLiteral("atividade_principal")));
    d->atividades_secundarias =
        cnpjAtividades<TAtividadesSecundarias>(o.value(QStringLiteral("atividades_secundarias")));
    d->bairro = t("bairro");
    const QJsonObject billing = o.value(QStringLiteral("billing")).toObject();
    d->billing.database = cnpjTexto(billing.value(QStringLiteral("database")));
    d->billing.free = cnpjTexto(billing.value(QStringLiteral("free")));
    d->capital_social = t("capital_social");
    d->cep = t("cep");
    d->cnpj = t("cnpj");
    d->complemento = t("complemento");
    d->data_situacao = t("data_situacao");
    d->data_situacao_especial = t("data_situacao_especial");
    d->efr = t("efr");
    d->email = t("email");
    d->fantasia = t("fantasia");
    d->logradouro = t("logradouro");
    d->motivo_situacao = t("motivo_situacao");
    d->municipio = t("municipio");
    d->natureza_juridica = t("natureza_juridica");
    d->nome = t("nome");
    d->numero = t("numero");
    d->porte = t("porte");
    for (const QJsonValue& s : o.value(QStringLiteral("qsa")).toArray()) {
        const QJsonObject p = s.toObject();
        d->qsa.push_back(
            {cnpjTexto(p.value(QStringLiteral("nome"))), cnpjTexto(p.value(QStringLiteral("qual")))});
    }
    d->situacao = t("situacao");
    d->situacao_especial = t("situacao_especial");
    d->status = t("status");
    d->telefone = t("telefone");
    d->tipo = t("tipo");
    d->uf = t("uf");
    d->ultima_atualizacao = t("ultima_atualizacao");
    d->message = t("message");
    return d;
}

namespace talvex::fiscal {

// The copy of c shares its pointers: Ini is read here, and the work connection must still be valid
// when CodigoCidade runs.
ConsultaCNPJDados::ConsultaCNPJDados(const ConsultasFiscais& c) : m_c(c) {
    const QString secao = QStringLiteral("CONSULTA_CNPJ");
    URLBase = m_c.Ini->ReadString(secao, QStringLiteral("URL"), QStringLiteral("https://receitaws.com.br"));
    ArquivoCA = m_c.Ini->ReadString(secao, QStringLiteral("ArquivoCA"), QString());
    // The member initialiser has already run, so an ini without this key keeps 15000 ms.
    TimeOut = m_c.Ini->ReadInteger(secao, QStringLiteral("TimeOut"), TimeOut);
}

std::unique_ptr<TConsultaCNPJ> ConsultaCNPJDados::Consultar(const QString& cnpj) const {
    QString base = URLBase.trimmed();
    // The path below starts with its own slash, so a base ending in "//" loses both first.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Checked before the choice of client, so an installed Requisicao is bound by it as well.
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ERUVeException(QStringLiteral("O endereço da consulta de CNPJ deve usar HTTPS."));
    const QString url = base + QStringLiteral("/v1/cnpj/") + cnpjDigitos(cnpj);
    // The object is serialised again so that both clients share one parser. No object becomes an
    // empty text, which FromJsonString rejects with its exception.
    if (Requisicao) {
        const std::optional<QJsonObject> resposta = Requisicao(url, ArquivoCA, TimeOut);
        return TConsultaCNPJ::FromJsonString(resposta ? QJsonDocument(*resposta).toJson() : QByteArray());
    }
    talvex::net::HttpRequest req;
    req.url = url;
    req.timeoutMs = TimeOut;
    req.maxResponseBytes = 4 * 1024 * 1024;
    req.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    req.headers.append({QByteArrayLiteral("Accept-Charset"), QByteArrayLiteral("UTF-8")});
    req.tls.caFile = ArquivoCA;
    talvex::net::HttpClient http;
    const talvex::net::HttpResponse res = http.execute(req);
    // Only 200 to 299 counts as an answer. A failed exchange reports the transport's error text,
    // any other status its number, such as "HTTP 429", followed by at most 2000 bytes of the body.
    if (!res.transportOk() || res.httpCode < 200 || res.httpCode > 299) {
        const QString erro = res.transportOk() ? QStringLiteral("HTTP %1").arg(res.httpCode) : res.errorText;
        throw ERUVeException(QStringLiteral("Falha na conexão com o servidor! ") + erro + QLatin1Char(' ') +
                             QString::fromUtf8(res.body.left(2000)));
    }
    std::unique_ptr<TConsultaCNPJ> d = TConsultaCNPJ::FromJsonString(res.body);
    return d;
}

// A blank name returns 0 without touching the database. When several rows match, the order and
// limit make the lowest code win, so the result is repeatable.
int ConsultaCNPJDados::CodigoCidade(const QString& municipio) const {
    if (municipio.trimmed().isEmpty())
        return 0;
    TDBQuery q(m_c.ZConnectionDB);
    q.SQL.SetText(
        QStringLiteral(R"(select "CODCIDADE" from "CADCIDADE" where sem_acentos(upper(trim("DESCRICAO"))) = )"
                       R"(sem_acentos(upper(trim(CAST(:municipio AS text)))) order by "CODCIDADE" limit 1)"));
    q.ParamByName(QStringLiteral("municipio")).SetAsString(municipio);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("CODCIDADE")).AsInteger();
}

// Edit is called only from browse state, so a record already being inserted or edited stays as it
// is. codCidade is written as given, including the 0 that stands for a city not found.
void ConsultaCNPJDados::CopiarFornecedor(TDBQuery& f, const TConsultaCNPJ& d, int codCidade) {
    if (f.State() == TDataSetState::dsBrowse)
        f.Edit();
    cnpjCampo(f, "RAZAOSOC", d.nome);
    cnpjCampo(f, "NOMEFANT", d.fantasia);
    cnpjCampo(f, "RUA", d.logradouro);
    cnpjCampo(f, "NUMERO", d.numero);
    cnpjCampo(f, "COMPLEMENTO", d.complemento);
    cnpjCampo(f, "BAIRRO", d.bairro);
    cnpjCampo(f, "CODCIDADE", codCidade);
    cnpjCampo(f, "CEP", d.cep);
}

void ConsultaCNPJDados::CopiarEmpresa(TDBQuery& e, const TConsultaCNPJ& d, int codCidade) {
    if (e.State() == TDataSetState::dsBrowse)
        e.Edit();
    cnpjCampo(e, "RAZAOSOC", d.nome);
    cnpjCampo(e, "NOMEFANT", d.fantasia);
    cnpjCampo(e, "LOGRADOURO", d.logradouro);
    cnpjCampo(e, "NUMERO", d.numero);
    cnpjCampo(e, "COMPLEMENTO", d.complemento);
    cnpjCampo(e, "BAIRRO", d.bairro);
    cnpjCampo(e, "CODCIDADE", codCidade);
    // Unlike the supplier copy, which stores the CEP as received, this one passes it through the
    // same clean-up as the CNPJ.
    cnpjCampo(e, "CEP", cnpjDigitos(d.cep));
    cnpjCampo(e, "CIDADE", d.municipio);
    cnpjCampo(e, "UF", d.uf);
}

} // namespace talvex::fiscal
