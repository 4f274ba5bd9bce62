#include "comm/rest_cliente.h"

#include "comm/comm_exceptions.h"
#include "platform/base/ini_file.h"
#include "platform/net/http_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>
#include <chrono>

namespace {

std::mutex g_atual;
std::weak_ptr<TClientConnection> g_conexao;

QByteArray Metodo(TEnumMethod m) {
    switch (m) {
    case TEnumMethod::tpPost:
        return "POST";
    case TEnumMethod::tpPut:
        return "PUT";
    case TEnumMethod::tpPatch:
        return "PATCH";
    case TEnumMethod::tpDelete:
        return "DELETE";
    case TEnumMethod::tpGet:
        break;
    }
    return "GET";
}

QString Falha(const QString& texto) {
    return QStringLiteral("Falha na conexão com o servidor! ") + texto;
}

} // namespace

TClientConnection::TClientConnection()
    : TClientConnection(
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Config_API.Ini"))) {}

TClientConnection::TClientConnection(const QString& arquivoIni) {
    LerConfiguracao(arquivoIni);
}

void TClientConnection::LerConfiguracao(const QString& arquivoIni) {
    if (!QFileInfo::exists(arquivoIni))
        return;
    TIniFile ini(arquivoIni);
    URLBase = ini.ReadString(QStringLiteral("Config"), QStringLiteral("URL_Server"), QString()).trimmed();
    CAFile = ini.ReadString(QStringLiteral("Config"), QStringLiteral("CA_File"), QString()).trimmed();
}

TClientConnection::~TClientConnection() = default;

std::shared_ptr<TClientConnection> TClientConnection::GetInstance() {
    auto c = std::make_shared<TClientConnection>();
    std::lock_guard<std::mutex> l(g_atual);
    g_conexao = c;
    return c;
}

std::shared_ptr<TClientConnection> TClientConnection::Current() {
    std::lock_guard<std::mutex> l(g_atual);
    return g_conexao.lock();
}

QString TClientConnection::ApiToken() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_token;
}

void TClientConnection::SetApiToken(const QString& token) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_token = token;
}

QString TClientConnection::Endereco(const QString& Service, bool UseURLBase) const {
    const QUrl servico(Service);
    if (!UseURLBase || (servico.isValid() && !servico.isRelative()))
        return Service;
    return URLBase + Service;
}

std::optional<QJsonObject> TClientConnection::Execute(const QString& Service, TEnumMethod Method,
                                                      const QJsonObject* Content, bool UseURLBase,
                                                      bool sigiloso) {
    const QString endereco = Endereco(Service, UseURLBase);
    const QString token = ApiToken();
    if ((!token.isEmpty() || sigiloso) && QUrl(endereco).scheme().toLower() != QStringLiteral("https"))
        throw talvex::comm::EComunicacao(
            Falha(QStringLiteral("O endereço \"%1\" não usa HTTPS: o acesso ao aplicativo só é enviado com "
                                 "criptografia. Informe o endereço https:// do servidor nos parâmetros.")
                      .arg(endereco)));
    talvex::net::HttpRequest r;
    r.method = Metodo(Method);
    r.url = endereco;
    r.timeoutMs = TempoLimiteMs;
    r.tls.caFile = CAFile;
    r.headers.append(qMakePair(QByteArray("Accept-Charset"), QByteArray("UTF-8")));
    if (!token.isEmpty())
        r.headers.append(qMakePair(QByteArray("x-api-key"), "Bearer " + token.toUtf8()));
    if (Content) {
        r.contentType = "application/json";
        r.body = QJsonDocument(*Content).toJson(QJsonDocument::Compact);
    }
    const talvex::net::HttpResponse resposta = talvex::net::HttpClient().execute(r);
    if (!resposta.transportOk())
        throw talvex::comm::EComunicacao(
            Falha(resposta.errorText + QLatin1Char(' ') + QString::fromUtf8(resposta.body)));
    const QString texto = QString::fromUtf8(resposta.body);
    if (texto.trimmed().toLower() == QStringLiteral("wk server - 1.0"))
        return QJsonObject{{QStringLiteral("sucesso"), QStringLiteral("false")},
                           {QStringLiteral("mensagem"), QStringLiteral("Verifique o endpoint")}};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body);
    if (!doc.isObject()) {
        if (resposta.httpCode >= 400)
            throw talvex::comm::EComunicacao(
                Falha(QStringLiteral("HTTP %1 %2").arg(resposta.httpCode).arg(texto.left(500))));
        return std::nullopt;
    }
    return doc.object();
}

TAuthentication::TAuthentication(QObject* owner)
    : QObject(owner), m_connection(TClientConnection::GetInstance()) {}

TAuthentication::~TAuthentication() {
    if (m_login.joinable())
        m_login.join();
}

void TAuthentication::SetURLServer(const QString& url) {
    m_urlServer = url;
    if (!url.isEmpty())
        m_connection->URLBase = url;
}

QString TAuthentication::BaseURL() const {
    if (UseURL)
        return m_urlServer;
    QString host = Server;
    host.remove(QLatin1Char(':'));
    return (Protocol == TProtocol::Https ? QStringLiteral("https://") : QStringLiteral("http://")) + host +
           QLatin1Char(':') + QString::number(Port) + QLatin1Char('/') + VersionaAPI + QLatin1Char('/');
}

QString TAuthentication::Token() const {
    return m_connection->ApiToken();
}

bool TAuthentication::AguardarLogin(int ms) {
    QElapsedTimer t;
    t.start();
    while (*m_rodando && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QCoreApplication::processEvents();
    return !*m_rodando;
}

void TAuthentication::falhou(const QString& mensagem) {
    if (OnErrorAuthentication)
        OnErrorAuthentication(mensagem);
}

void TAuthentication::Authentication() {
    if (BodyString.isEmpty() || *m_rodando)
        return;
    if (m_login.joinable())
        m_login.join();
    *m_rodando = true;
    const QString corpo = BodyString;
    const QString servico = BaseURL() + QStringLiteral("authorization");
    QPointer<TAuthentication> eu(this);
    m_login = std::thread([conexao = m_connection, corpo, servico, eu, rodando = m_rodando] {
        QString erro;
        try {
            const QJsonDocument doc = QJsonDocument::fromJson(corpo.toUtf8());
            if (!doc.isObject())
                throw talvex::comm::EComunicacao(QStringLiteral("BodyString inválido"));
            const QJsonObject conteudo = doc.object();
            const std::optional<QJsonObject> resposta =
                conexao->Execute(servico, TEnumMethod::tpPost, &conteudo, true, true);
            const QJsonValue sucesso = resposta ? resposta->value(QStringLiteral("sucesso")) : QJsonValue();
            const QString token = resposta ? resposta->value(QStringLiteral("content"))
                                                 .toObject()
                                                 .value(QStringLiteral("token"))
                                                 .toString()
                                           : QString();
            if ((sucesso.toBool() || sucesso.toString() == QStringLiteral("true")) && !token.isEmpty()) {
                conexao->SetApiToken(token);
            } else {
                const QString motivo = resposta ? resposta->value(QStringLiteral("mensagem")).toString()
                                                : QStringLiteral("resposta sem JSON");
                erro = QStringLiteral("Falha no login do aplicativo de pedidos: %1")
                           .arg(motivo.isEmpty() ? QStringLiteral("usuário ou senha não aceitos") : motivo);
            }
        } catch (const ERUVeException& e) {
            erro = e.Message().startsWith(QStringLiteral("Falha na conexão com o servidor!"))
                       ? e.Message()
                       : Falha(e.Message());
        } catch (const std::exception& e) {
            erro = Falha(QString::fromUtf8(e.what()));
        }
        if (!erro.isEmpty() && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [eu, erro] {
                    if (eu)
                        eu->falhou(erro);
                },
                Qt::QueuedConnection);
        *rodando = false;
    });
}

namespace talvex::comm {

std::optional<QJsonObject> ConsultarSemToken(const QString& url, const QString& arquivoCA,
                                             int tempoLimiteMs) {
    TAuthentication autenticacao;
    const std::shared_ptr<TClientConnection> conexao = autenticacao.Connection();
    conexao->SetApiToken(QString());
    if (!arquivoCA.isEmpty())
        conexao->CAFile = arquivoCA;
    if (tempoLimiteMs > 0)
        conexao->TempoLimiteMs = tempoLimiteMs;
    return conexao->Execute(url, TEnumMethod::tpGet, nullptr, false);
}

} // namespace talvex::comm
