#pragma once

#include "data/data_exceptions.h"
#include "data/model_conexao_interfaces.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Where the data server listens and which pooler serves the program.
struct RestDataServerAddress {
    QString Host = QStringLiteral("127.0.0.1");
    int Port = 8082;
    QString PoolerName = QStringLiteral("TServerMethodDM.RESTDWPoolerFD");
};

// The client side of the REST data server: one logged-in user, synchronous JSON calls. Every call carries the
// user's credentials (HTTP basic; plain HTTP only to this machine); the password is kept in memory only.
//
// The calls, POST /<pooler>/<operation>; values as {"name", "type", "value"} (see EncodeValue):
//   connect       {}                                  -> {"result": true}
//   opendataset   {"sql", "table", "params": [...]}    -> {"columns": [{"name", "type"}], "rows": [[...]]}
//   execsql       {"sql", "params": [...]}             -> {"rowsAffected": n}
//   applyupdates  {"table", "changes": [{"action": "insert"|"update"|"delete", "old": {..}, "new": {..}}]}
// A failure is a non-2xx status with {"error": text}; the text reaches the caller as it stands.
class RestDataBase {
public:
    RestDataBase(const RestDataServerAddress& address, const QString& userName, const QString& password);

    // Activating asks the server to accept the credentials; a refusal or no answer leaves it inactive.
    void SetActive(bool value);
    bool Active() const { return m_active; }
    // Text of the last failed activation, empty after a successful one.
    const QString& LastError() const { return m_lastError; }

    const RestDataServerAddress& Address() const { return m_address; }
    const QString& UserName() const { return m_userName; }

    // One call of the pooler: POST <pooler>/<operation> with a JSON body; a failure raises ERestDataError.
    QJsonObject Call(const QString& operation, const QJsonObject& body) const;

    // The address that new REST connections use (settings of the installation).
    static RestDataServerAddress DefaultAddress();
    static void SetDefaultAddress(const RestDataServerAddress& address);

    // Parameters and values as they travel: {"name", "type", "value"}, bytes in base64.
    static QJsonObject EncodeValue(const QVariant& value);
    static QVariant DecodeValue(const QString& type, const QJsonValue& value);
    static QJsonArray EncodeParams(const TParamValues& params);

private:
    RestDataServerAddress m_address;
    QString m_userName;
    QString m_password;
    bool m_active = false;
    QString m_lastError;
};
