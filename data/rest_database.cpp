/*
 * Turns an operation name and a JSON body into one blocking HTTP POST and hands back the JSON
 * object of the answer. Call does the whole trip and raises ERestDataError on failure; SetActive
 * is the method that catches it, turning it into the inactive state and m_lastError. EncodeValue
 * and DecodeValue translate between QVariant and the typed JSON form, and must change together.
 * The default address is shared by the process, while each RestDataBase keeps its own copy.
 */
#include "data/rest_database.h"

#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTime>
#include <QUrl>

namespace {

RestDataServerAddress& defaultAddress() {
    // Built on first use with the defaults of RestDataServerAddress; returned by reference so that
    // SetDefaultAddress can overwrite it.
    static RestDataServerAddress address;
    return address;
}

// Qt counts this as time without any bytes transferred, so a long answer that keeps arriving is
// not cut off at 30 seconds.
constexpr int kTimeoutMs = 30000;

} // namespace

RestDataBase::RestDataBase(const RestDataServerAddress& address, const QString& userName,
                           const QString& password)
    : m_address(address), m_userName(userName), m_password(password) {
    // Statements must never reach the server on behalf of nobody.
    if (m_userName.trimmed().isEmpty())
        throw ERestDataError(QStringLiteral("Usuário não informado para o servidor de dados."));
}

RestDataServerAddress RestDataBase::DefaultAddress() {
    return defaultAddress();
}

void RestDataBase::SetDefaultAddress(const RestDataServerAddress& address) {
    // Existing RestDataBase objects keep the address they copied at construction; only later ones
    // see the change.
    defaultAddress() = address;
}

void RestDataBase::SetActive(bool value) {
    if (!value) {
        // Local only: the server is not told, and Call does not look at this flag.
        m_active = false;
        return;
    }
    try {
        Call(QStringLiteral("connect"), QJsonObject());
        m_active = true;
        // Cleared only after Call returned, so an old refusal text cannot stay beside an active
        // connection.
        m_lastError.clear();
    } catch (const ERestDataError& e) {
        m_active = false;
        m_lastError = e.Message();
    }
}

QJsonObject RestDataBase::Call(const QString& operation, const QJsonObject& body) const {
    QUrl url;
    // Credentials go in the clear only to this machine; any other host is reached over verified TLS.
    const bool local =
        m_address.Host == QLatin1String("localhost") || QHostAddress(m_address.Host).isLoopback();
    url.setScheme(local ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(m_address.Host);
    url.setPort(m_address.Port);
    // With the default pooler and "connect" the path is /TServerMethodDM.RESTDWPoolerFD/connect.
    url.setPath(QLatin1Char('/') + m_address.PoolerName + QLatin1Char('/') + operation);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray credentials = (m_userName + QLatin1Char(':') + m_password).toUtf8().toBase64();
    request.setRawHeader("Authorization", "Basic " + credentials);
    request.setTransferTimeout(kTimeoutMs);
    // The credentials go with every request: a redirect, which could lead them to another host, is not
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkAccessManager manager;
    // Goes straight to the host, whatever proxy the system or application has set.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished will not emit the signal again, and the loop would wait
    // forever. While it runs, user input is held back, but timers and other events are still
    // handled, so other code may run before Call returns.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Status 0 means no HTTP answer came at all, as with a refused connection or a timeout.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    const QNetworkReply::NetworkError netError = reply->error();
    const QString netErrorText = reply->errorString();
    reply->deleteLater();

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(answer, &parseError);
    // An answer that is not a JSON object becomes an empty one here, so the status checks below
    // still run and report the HTTP failure before the format is judged.
    const QJsonObject obj = doc.isObject() ? doc.object() : QJsonObject();
    if (status == 0)
        throw ERestDataError(QStringLiteral("Servidor de dados não respondeu: ") + netErrorText);
    if (status >= 300 && status < 400)
        throw ERestDataError(
            QStringLiteral(
                "O servidor de dados respondeu com um redirecionamento (HTTP %1), que não é seguido "
                "para não levar as credenciais a outro endereço; confira o endereço do servidor.")
                .arg(status));
    // An "error" key is a failure even under status 200. Its text wins; if empty, the network
    // error is used, then the status: a 200 with an empty error text gives "HTTP 200".
    if (status < 200 || status >= 300 || obj.contains(QStringLiteral("error"))) {
        QString text = obj.value(QStringLiteral("error")).toString();
        if (text.isEmpty())
            text = netError != QNetworkReply::NoError ? netErrorText : QStringLiteral("HTTP %1").arg(status);
        throw ERestDataError(text);
    }
    if (!doc.isObject())
        throw ERestDataError(QStringLiteral("Resposta inválida do servidor de dados."));
    return obj;
}

QJsonObject RestDataBase::EncodeValue(const QVariant& value) {
    QJsonObject o;
    // Comes before the switch, so a null variant that still has a type also travels as "null" and
    // not as a 0 or an empty text.
    if (!value.isValid() || value.isNull()) {
        o.insert(QStringLiteral("type"), QStringLiteral("null"));
        o.insert(QStringLiteral("value"), QJsonValue::Null);
        return o;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        o.insert(QStringLiteral("type"), QStringLiteral("boolean"));
        o.insert(QStringLiteral("value"), value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // As text: JSON numbers lose 64-bit keys.
        o.insert(QStringLiteral("type"), QStringLiteral("integer"));
        // Held as a double, 9007199254740993 would come back as 9007199254740992.
        o.insert(QStringLiteral("value"), QString::number(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        o.insert(QStringLiteral("type"), QStringLiteral("float"));
        o.insert(QStringLiteral("value"), value.toDouble());
        break;
    case QMetaType::QByteArray:
        o.insert(QStringLiteral("type"), QStringLiteral("blob"));
        o.insert(QStringLiteral("value"), QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case QMetaType::QDate:
        o.insert(QStringLiteral("type"), QStringLiteral("date"));
        o.insert(QStringLiteral("value"), value.toDate().toString(Qt::ISODate));
        break;
    case QMetaType::QTime:
        o.insert(QStringLiteral("type"), QStringLiteral("time"));
        // Keeps the milliseconds, as in 08:30:15.250; DecodeValue reads the same format.
        o.insert(QStringLiteral("value"), value.toTime().toString(Qt::ISODateWithMs));
        break;
    case QMetaType::QDateTime:
        o.insert(QStringLiteral("type"), QStringLiteral("datetime"));
        o.insert(QStringLiteral("value"),
                 value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        break;
    default:
        // Types without a case above travel as whatever text QVariant makes of them.
        o.insert(QStringLiteral("type"), QStringLiteral("string"));
        o.insert(QStringLiteral("value"), value.toString());
        break;
    }
    return o;
}

QVariant RestDataBase::DecodeValue(const QString& type, const QJsonValue& value) {
    // A null value wins over the column type, so callers get an invalid QVariant instead of 0,
    // false or empty text.
    if (value.isNull() || value.isUndefined())
        return QVariant();
    // Accepts both the text form that EncodeValue writes and a plain JSON number; toVariant avoids
    // a detour through double.
    if (type == QLatin1String("integer"))
        return value.isString() ? QVariant(value.toString().toLongLong())
                                : QVariant(value.toVariant().toLongLong());
    if (type == QLatin1String("float"))
        return value.isString() ? value.toString().toDouble() : value.toDouble();
    if (type == QLatin1String("boolean"))
        return value.toBool();
    if (type == QLatin1String("blob"))
        return QByteArray::fromBase64(value.toString().toLatin1());
    if (type == QLatin1String("date"))
        return QDate::fromString(value.toString(), Qt::ISODate);
    if (type == QLatin1String("time"))
        return QTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (type == QLatin1String("datetime"))
        return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    // Unknown type names are read as strings too.
    return value.toString();
}

QJsonArray RestDataBase::EncodeParams(const TParamValues& params) {
    QJsonArray list;
    for (const auto& [name, value] : params.Items()) {
        // The encoded type and value gain the name in the same object; the list keeps the order of
        // Items(), and no parameters give an empty array.
        QJsonObject p = EncodeValue(value);
        p.insert(QStringLiteral("name"), name);
        list.append(p);
    }
    return list;
}
