/*
 * Asks a web service for the estimated tax rates of a product or a service and turns its JSON
 * answer into a result object. Building an IbptRequest checks the settings, the code and the
 * state, and writes the parameters common to both queries. The caller then adds its own parameters
 * and calls get, which sends the request and accepts only a JSON object with status 200. Every
 * check that fails raises ERUVeException, so a returned result always comes from an accepted
 * answer.
 */
#include "components/ruve_ibptax.h"

#include "components/ruve_validador.h"
#include "platform/base/eruve_exception.h"
#include "platform/net/http_client.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Drops punctuation, so a CNPJ may be set with or without its mask.
QString ibptDigits(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

// The service writes rates as numbers or as text with a dot.
double ibptNumber(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    // A decimal comma is accepted too: "13,45" reads as 13.45. A missing or unreadable rate
    // becomes 0, with no error.
    return v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A numeric value is written without exponent or decimals, so 84713012 stays "84713012". A missing
// key gives an empty text.
QString ibptText(const QJsonValue& v) {
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return v.toString().trimmed();
}

QDate ibptDate(const QJsonValue& v) {
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    // The first ten characters are the date part of an ISO timestamp, so a time after it does not
    // matter. If neither form fits, the result is an invalid QDate.
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

// Takes the base class so that both kinds of answer share it. Keys that are absent leave empty
// texts, zero rates and invalid dates.
void ibptFill(const QJsonObject& o, TRUVeIBPTaxRetornoServico& r) {
    r.Codigo = ibptText(o.value(QStringLiteral("Codigo")));
    r.Descricao = o.value(QStringLiteral("Descricao")).toString();
    r.Nacional = ibptNumber(o.value(QStringLiteral("Nacional")));
    r.Importado = ibptNumber(o.value(QStringLiteral("Importado")));
    r.Estadual = ibptNumber(o.value(QStringLiteral("Estadual")));
    r.Municipal = ibptNumber(o.value(QStringLiteral("Municipal")));
    r.VigenciaInicio = ibptDate(o.value(QStringLiteral("VigenciaInicio")));
    r.VigenciaFim = ibptDate(o.value(QStringLiteral("VigenciaFim")));
    r.Versao = ibptText(o.value(QStringLiteral("Versao")));
    r.Chave = ibptText(o.value(QStringLiteral("Chave")));
    r.Fonte = ibptText(o.value(QStringLiteral("Fonte")));
}

// One query under construction. It keeps a reference to the component, which must outlive it; both
// callers use it as a local variable.
class IbptRequest {
public:
    IbptRequest(const TRUVeIBPTax& c, const QString& codigo, const QString& uf) : m_c(c) {
        // The token travels in the request: never over plain HTTP.
        if (!c.URL.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            throw ERUVeException(QStringLiteral("O endereço do serviço do IBPT deve usar HTTPS."));
        if (c.Token.trimmed().isEmpty())
            throw ERUVeException(QStringLiteral("Token do IBPT não informado."));
        const QString cnpj = ibptDigits(c.CNPJEmpresa);
        // ValidarCNPJ returns an error text, and an empty one means the number passed.
        if (!TRUVeValidador::ValidarCNPJ(cnpj).isEmpty())
            throw ERUVeException(QStringLiteral("CNPJ da empresa inválido para a consulta ao IBPT."));
        if (codigo.trimmed().isEmpty())
            throw ERUVeException(QStringLiteral("Código não informado para a consulta ao IBPT."));
        // Only the length is checked here; whether the state exists is left to the service.
        if (uf.trimmed().size() != 2)
            throw ERUVeException(QStringLiteral("UF não informada para a consulta ao IBPT."));
        add("token", c.Token.trimmed());
        add("cnpj", cnpj);
        add("codigo", codigo.trimmed());
        add("uf", uf.trimmed().toUpper());
    }
    // The value is percent-encoded so that "A&B" travels as "A%26B" and does not start a new
    // parameter. The name is written as it is and must need no encoding.
    void add(const char* name, const QString& value) {
        if (!m_query.isEmpty())
            m_query += '&';
        m_query += QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    }

    QJsonObject get(const char* path) {
        QString base = m_c.URL.trimmed();
        // The base address may be set with or without its final slash.
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        talvex::net::HttpRequest req;
        req.url = base + QString::fromLatin1(path) + QLatin1Char('?') + QString::fromLatin1(m_query);
        req.timeoutMs = m_c.TimeOut;
        req.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
        req.tls.caFile = m_c.ArquivoCA;
        req.proxy = {m_c.ProxyHost, m_c.ProxyPort, m_c.ProxyUser, m_c.ProxyPass};
        talvex::net::HttpClient http;
        const talvex::net::HttpResponse res = http.execute(req);
        // Tested before the status code, which has a meaning only when an answer arrived.
        if (!res.transportOk())
            throw ERUVeException(QStringLiteral("Falha na consulta ao IBPT: ") + res.errorText);
        // These two codes get their own message because the user can correct the token or the
        // CNPJ.
        if (res.httpCode == 401 || res.httpCode == 403)
            throw ERUVeException(
                QStringLiteral("Token ou CNPJ recusado pelo IBPT (HTTP %1).").arg(res.httpCode));
        if (res.httpCode != 200)
            throw ERUVeException(QStringLiteral("Erro no serviço do IBPT (HTTP %1).").arg(res.httpCode));
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(res.body, &erro);
        // Valid JSON whose root is a list is refused as well, since the fields are read by name.
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            throw ERUVeException(QStringLiteral("Resposta inválida do IBPT."));
        return doc.object();
    }

private:
    const TRUVeIBPTax& m_c;
    QByteArray m_query;
};

} // namespace

TRUVeIBPTaxRetorno TRUVeIBPTax::ConsultarProduto(const QString& aCodigo, const QString& aUF,
                                                 const QString& aGTIN, double aValor, const QString& aUnidade,
                                                 const QString& aDescricao, const QString& aCodigoInterno,
                                                 int aEX) {
    IbptRequest r(*this, aCodigo, aUF);
    r.add("ex", QString::number(aEX));
    r.add("descricao", aDescricao);
    r.add("unidadeMedida", aUnidade);
    // Two decimals with a dot, whatever the locale: 10.5 is sent as "10.50".
    r.add("valor", QString::number(aValor, 'f', 2));
    // A product without a barcode still sends the parameter, with this fixed text in place of the
    // number.
    r.add("gtin", aGTIN.trimmed().isEmpty() ? QStringLiteral("SEM GTIN") : aGTIN.trimmed());
    r.add("codigoInterno", aCodigoInterno);
    const QJsonObject o = r.get("produtos");
    TRUVeIBPTaxRetorno ret;
    ibptFill(o, ret);
    // The only field a product answer has beyond those ibptFill reads; it may come as a number or
    // as text.
    ret.EX = int(ibptNumber(o.value(QStringLiteral("EX"))));
    return ret;
}

TRUVeIBPTaxRetornoServico TRUVeIBPTax::ConsultarServico(const QString& aCodigo, const QString& aUF,
                                                        const QString& aDescricao, const QString& aUnidade,
                                                        double aValor) {
    IbptRequest r(*this, aCodigo, aUF);
    r.add("descricao", aDescricao);
    r.add("unidadeMedida", aUnidade);
    r.add("valor", QString::number(aValor, 'f', 2));
    TRUVeIBPTaxRetornoServico ret;
    ibptFill(r.get("servicos"), ret);
    return ret;
}
