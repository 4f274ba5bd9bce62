#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class TDataSet;
class TIniFile;
namespace talvex::report {
class MemoryTable;
}

enum class TEnumMethod { tpPost, tpPut, tpPatch, tpDelete, tpGet };

// One JSON request to a REST server and its answer. The ordering app's base address comes from
// "Config_API.Ini" beside the executable ([Config] URL_Server, and CA_File for an extra authority). An
// access token goes only over HTTPS with the server's certificate verified.
class TClientConnection {
public:
    // The settings file beside the executable; a missing file leaves the base address empty.
    TClientConnection();
    explicit TClientConnection(const QString& arquivoIni);
    ~TClientConnection();
    // Base address and extra authority from a settings file of that form; a missing file changes nothing.
    void LerConfiguracao(const QString& arquivoIni);

    // A new connection, the process's current one from now on; the previous one lives on with its owners.
    static std::shared_ptr<TClientConnection> GetInstance();
    static std::shared_ptr<TClientConnection> Current();

    QString URLBase;
    QString CAFile;
    int TempoLimiteMs = 30000;

    // Safe to read and set from the login thread while the main thread sends.
    QString ApiToken() const;
    void SetApiToken(const QString& token);

    // The answer as a JSON object; none when it is not JSON. Raises EComunicacao "Falha na conexão com o
    // servidor! ..." on transport errors, on an error status without a JSON answer, and when a token or a
    // secret body would go without HTTPS. `sigiloso`: the body carries a secret (the login).
    std::optional<QJsonObject> Execute(const QString& Service, TEnumMethod Method, const QJsonObject* Content,
                                       bool UseURLBase, bool sigiloso = false);
    // The address a service goes to: an absolute service address is never put behind the base.
    QString Endereco(const QString& Service, bool UseURLBase) const;

    // Fills the in-memory table from a JSON answer: an object is one record, an array one record per element
    // (each an object). The fields, one per key of any record in the keys' order, are text fields of 30000
    // characters: texts as they are, numbers and booleans as their JSON text, nested objects and lists as
    // their compact JSON, null as null. The table's earlier fields and records go. Raises EComunicacao for a
    // value that is neither (a bare number or text) or an element that is not an object.
    static void JsonToDataSet(talvex::report::MemoryTable& ADataSet, const QJsonValue& AJson);
    // The current record as a JSON object, one member per field: numbers as
    // numbers, booleans as booleans, dates and times as ISO 8601 text, null as null, other values as text. An
    // inactive or empty dataset gives an empty object.
    static QJsonObject DataSetToJson(const TDataSet& ADataSet);
    static QJsonObject DataSetToJson(const talvex::report::MemoryTable& ADataSet);

private:
    mutable std::mutex m_mutex;
    QString m_token;
};

enum class TProtocol { Http, Https };

namespace talvex::comm {
// A GET of a public service by its whole address through a fresh authentication's connection, so no
// token goes with it (the CNPJ lookup): the answer's JSON object, none when it is not JSON; raises
// EComunicacao "Falha na conexão com o servidor! ..." on a failed exchange.
std::optional<QJsonObject> ConsultarSemToken(const QString& url, const QString& arquivoCA, int tempoLimiteMs);
} // namespace talvex::comm

// Logs in to the ordering app's server on a background thread and hands the token to its connection.
class TAuthentication : public QObject {
    Q_OBJECT
public:
    explicit TAuthentication(QObject* owner = nullptr);
    // Waits for a login still running (bounded by the connection's time-out).
    ~TAuthentication() override;

    TProtocol Protocol = TProtocol::Https;
    bool UseURL = false;
    QString Server;
    int Port = 443;
    QString VersionaAPI;
    // The login body (JSON text). It carries the password: never logged or shown.
    QString BodyString;

    QString URLServer() const { return m_urlServer; }
    void SetURLServer(const QString& url);
    QString BaseURL() const;
    QString Token() const;
    std::shared_ptr<TClientConnection> Connection() const { return m_connection; }

    // Called on the main thread when the login fails, with the reason.
    std::function<void(const QString& Messege)> OnErrorAuthentication;

    // Starts the login on a thread of its own and returns at once; nothing with an empty body.
    void Authentication();
    // Waits for the running login; true when none is left.
    bool AguardarLogin(int ms);

private:
    void falhou(const QString& mensagem);
    std::shared_ptr<TClientConnection> m_connection;
    QString m_urlServer;
    std::thread m_login;
    std::shared_ptr<std::atomic<bool>> m_rodando = std::make_shared<std::atomic<bool>>(false);
};
