#include "comm/google_analytics.h"

#include "comm/comm_exceptions.h"
#include "platform/base/text_codec.h"
#include "platform/net/http_client.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QScreen>
#include <QUuid>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct TContadorHits {
    std::mutex mutex;
    std::condition_variable fim;
    int rodando = 0;
};

TParametrosHit TModelGoogleHit::Parametros() const {
    TParametrosHit p{{QStringLiteral("v"), QStringLiteral("1")},
                     {QStringLiteral("tid"), m_valores.GooglePropertyID},
                     {QStringLiteral("cid"), m_valores.ClienteID}};
    if (!m_valores.UserID.isEmpty())
        p.append({QStringLiteral("uid"), m_valores.UserID});
    p.append({QStringLiteral("ul"), QStringLiteral("pt-br")});
    p.append({QStringLiteral("sr"), m_valores.ScreenResolution});
    p.append(
        {QStringLiteral("cs"), m_valores.AppInfo.AppName + QLatin1Char(' ') + m_valores.AppInfo.AppVersion});
    p.append({QStringLiteral("cm"), m_valores.AppInfo.AppEdition});
    p.append(Proprios());
    TParametrosHit r;
    for (const auto& par : std::as_const(p))
        if (!par.second.isEmpty())
            r.append(par);
    return r;
}

TParametrosHit TModelGoogleHit::Aplicativo() const {
    return {{QStringLiteral("an"), m_valores.AppInfo.AppName},
            {QStringLiteral("av"), m_valores.AppInfo.AppVersion},
            {QStringLiteral("aid"), m_valores.AppInfo.AppID},
            {QStringLiteral("aiid"), m_valores.AppInfo.AppInstalerID}};
}

QByteArray TModelGoogleHit::Corpo() const {
    QByteArray corpo;
    for (const auto& [nome, valor] : Parametros()) {
        if (!corpo.isEmpty())
            corpo += '&';
        corpo += EncodeWin1252(nome).toPercentEncoding() + '=' + EncodeWin1252(valor).toPercentEncoding();
    }
    return corpo;
}

void TModelGoogleHit::Execute() {
    if (m_valores.URL.isEmpty())
        return;
    talvex::net::HttpRequest r;
    r.method = "POST";
    r.url = m_valores.URL;
    r.contentType = "application/x-www-form-urlencoded";
    r.body = Corpo();
    r.timeoutMs = 5000;
    // The answer and every failure are ignored: usage reports never bother the operator.
    talvex::net::HttpClient().execute(r);
}

TParametrosHit TModelGoogleAnalyticsSession::Proprios() const {
    const bool inicio = Operation == TOperationSession::osStart;
    return {{QStringLiteral("t"), QStringLiteral("event")},
            {QStringLiteral("ec"), QStringLiteral("Session")},
            {QStringLiteral("ea"), inicio ? QStringLiteral("Start") : QStringLiteral("End")},
            {QStringLiteral("el"), inicio ? QStringLiteral("Start Session") : QStringLiteral("End Session")},
            {QStringLiteral("sc"), inicio ? QStringLiteral("start") : QStringLiteral("end")}};
}

TParametrosHit TModelGoogleAnalyticsPageView::Proprios() const {
    TParametrosHit p = Aplicativo();
    p.append({{QStringLiteral("t"), QStringLiteral("pageview")},
              {QStringLiteral("dh"), DocumentHostName},
              {QStringLiteral("dp"), Page},
              {QStringLiteral("dt"), Title}});
    return p;
}

TParametrosHit TModelGoogleAnalyticsScreenView::Proprios() const {
    TParametrosHit p{{QStringLiteral("t"), QStringLiteral("screenview")}};
    p.append(Aplicativo());
    p.append({QStringLiteral("cd"), ScreenName});
    return p;
}

TParametrosHit TModelGoogleAnalyticsEvent::Proprios() const {
    return {{QStringLiteral("t"), QStringLiteral("event")},
            {QStringLiteral("ec"), Category},
            {QStringLiteral("ea"), Action},
            {QStringLiteral("el"), EventLabel},
            {QStringLiteral("ev"), QString::number(EventValue)}};
}

TParametrosHit TModelGoogleAnalyticsException::Proprios() const {
    return {{QStringLiteral("t"), QStringLiteral("exception")},
            {QStringLiteral("exd"), Description},
            {QStringLiteral("exf"), isFatal ? QStringLiteral("1") : QStringLiteral("0")}};
}

TModelGoogleAnalyticsInvoker& TModelGoogleAnalyticsInvoker::Add(std::shared_ptr<iCommand> comando) {
    m_comandos.append(std::move(comando));
    return *this;
}

void TModelGoogleAnalyticsInvoker::Execute() {
    for (const std::shared_ptr<iCommand>& comando : std::as_const(m_comandos)) {
        {
            std::lock_guard<std::mutex> l(m_contador->mutex);
            ++m_contador->rodando;
        }
        // The thread owns the hit and the counter; it outlives the controller when the end gives up waiting.
        std::thread([comando, contador = m_contador] {
            try {
                comando->Execute();
            } catch (...) {
            }
            std::lock_guard<std::mutex> l(contador->mutex);
            --contador->rodando;
            contador->fim.notify_all();
        }).detach();
    }
}

TControllerGoogleAnalytics::TControllerGoogleAnalytics(const QString& AGooglePropertyID,
                                                       const QString& AUserID)
    : GooglePropertyID(AGooglePropertyID), ClienteID(QUuid::createUuid().toString(QUuid::WithBraces)),
      UserID(AUserID), m_contador(std::make_shared<TContadorHits>()) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            m_resolucao = QStringLiteral("%1x%2").arg(tela->size().width()).arg(tela->size().height());
}

TControllerGoogleAnalytics::~TControllerGoogleAnalytics() {
    AguardarHits(TempoFinalMs);
}

bool TControllerGoogleAnalytics::AguardarHits(int ms) {
    std::unique_lock<std::mutex> l(m_contador->mutex);
    return m_contador->fim.wait_for(l, std::chrono::milliseconds(ms),
                                    [this] { return m_contador->rodando == 0; });
}

TValoresGoogle TControllerGoogleAnalytics::Valores() const {
    return {GooglePropertyID, ClienteID, UserID, m_resolucao, URL, m_appInfo};
}

void TControllerGoogleAnalytics::enviar(std::shared_ptr<iCommand> hit) {
    TModelGoogleAnalyticsInvoker(m_contador).Add(std::move(hit)).Execute();
}

namespace {

template <class T> std::shared_ptr<T> Hit(const TControllerGoogleAnalytics& c) {
    if (c.GooglePropertyID.trimmed().isEmpty())
        throw talvex::comm::EComunicacao(QStringLiteral("Google Property ID \"TID\" não informado!"));
    return std::make_shared<T>(c.Valores());
}

} // namespace

TControllerGoogleAnalytics& TControllerGoogleAnalytics::StartSession() {
    auto h = Hit<TModelGoogleAnalyticsSession>(*this);
    h->Operation = TOperationSession::osStart;
    enviar(h);
    return *this;
}

TControllerGoogleAnalytics& TControllerGoogleAnalytics::EndSession() {
    auto h = Hit<TModelGoogleAnalyticsSession>(*this);
    h->Operation = TOperationSession::osEnd;
    enviar(h);
    return *this;
}

TControllerGoogleAnalytics& TControllerGoogleAnalytics::PageView(const QString& ADocumentHostName,
                                                                 const QString& APage,
                                                                 const QString& ATitle) {
    auto h = Hit<TModelGoogleAnalyticsPageView>(*this);
    h->DocumentHostName = ADocumentHostName;
    h->Page = APage;
    h->Title = ATitle;
    enviar(h);
    return *this;
}

TControllerGoogleAnalytics& TControllerGoogleAnalytics::ScreenView(const QString& AScreenName) {
    auto h = Hit<TModelGoogleAnalyticsScreenView>(*this);
    h->ScreenName = AScreenName;
    enviar(h);
    return *this;
}

TControllerGoogleAnalytics& TControllerGoogleAnalytics::Event(const QString& ACategory,
                                                              const QString& AAction, const QString& ALabel,
                                                              int AValue) {
    auto h = Hit<TModelGoogleAnalyticsEvent>(*this);
    h->Category = ACategory;
    h->Action = AAction;
    h->EventLabel = ALabel;
    h->EventValue = AValue;
    enviar(h);
    return *this;
}

TControllerGoogleAnalytics& TControllerGoogleAnalytics::Exception(const QString& ADescription,
                                                                  bool AIsFatal) {
    auto h = Hit<TModelGoogleAnalyticsException>(*this);
    h->Description = ADescription;
    h->isFatal = AIsFatal;
    enviar(h);
    return *this;
}

QString PseudonimoUsuario(const QString& usuario, const QString& sal) {
    const QByteArray d =
        QCryptographicHash::hash((sal + QLatin1Char('\n') + usuario).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("u-") + QString::fromLatin1(d.toHex().left(16));
}
