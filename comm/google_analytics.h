#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// Usage reports as hits of the analytics service's measurement protocol (version 1: form-encoded POSTs of
// named parameters). Every hit runs on a short-lived thread of its own, so the screens never wait for the
// network and never see it fail.

using TParametrosHit = QList<QPair<QString, QString>>;

class iCommand {
public:
    virtual ~iCommand() = default;
    // Sends the hit now, on the calling thread; every failure is ignored.
    virtual void Execute() = 0;
};

class iModelGoogleAppInfo {
public:
    virtual ~iModelGoogleAppInfo() = default;
    QString AppName, AppVersion, AppID, AppInstalerID, AppEdition;
};
using TModelGoogleAppInfo = iModelGoogleAppInfo;

enum class TOperationSession { osStart, osEnd };

class TControllerGoogleAnalytics;

// What every hit carries, copied when the hit is built: a hit never reads its controller afterwards.
struct TValoresGoogle {
    QString GooglePropertyID, ClienteID, UserID, ScreenResolution, URL;
    iModelGoogleAppInfo AppInfo;
};

// One hit: the common head, then its own parameters; empty values are left out.
class TModelGoogleHit : public iCommand {
public:
    explicit TModelGoogleHit(const TValoresGoogle& valores) : m_valores(valores) {}
    void Execute() override;
    TParametrosHit Parametros() const;
    // The form-encoded body as it is posted (Windows-1252 text, percent-encoded).
    QByteArray Corpo() const;

protected:
    virtual TParametrosHit Proprios() const = 0;
    TParametrosHit Aplicativo() const;
    TValoresGoogle m_valores;
};

class TModelGoogleAnalyticsSession : public TModelGoogleHit {
public:
    using TModelGoogleHit::TModelGoogleHit;
    TOperationSession Operation = TOperationSession::osStart;

protected:
    TParametrosHit Proprios() const override;
};

class TModelGoogleAnalyticsPageView : public TModelGoogleHit {
public:
    using TModelGoogleHit::TModelGoogleHit;
    QString DocumentHostName, Page, Title;

protected:
    TParametrosHit Proprios() const override;
};

class TModelGoogleAnalyticsScreenView : public TModelGoogleHit {
public:
    using TModelGoogleHit::TModelGoogleHit;
    QString ScreenName;

protected:
    TParametrosHit Proprios() const override;
};

class TModelGoogleAnalyticsEvent : public TModelGoogleHit {
public:
    using TModelGoogleHit::TModelGoogleHit;
    QString Category, Action, EventLabel;
    int EventValue = 0;

protected:
    TParametrosHit Proprios() const override;
};

class TModelGoogleAnalyticsException : public TModelGoogleHit {
public:
    using TModelGoogleHit::TModelGoogleHit;
    QString Description;
    bool isFatal = false;

protected:
    TParametrosHit Proprios() const override;
};

// Starts one background thread per command and does not wait; the controller counts them so that the end
// of the run can wait for the last ones.
class TModelGoogleAnalyticsInvoker {
public:
    explicit TModelGoogleAnalyticsInvoker(std::shared_ptr<struct TContadorHits> contador)
        : m_contador(std::move(contador)) {}
    TModelGoogleAnalyticsInvoker& Add(std::shared_ptr<iCommand> comando);
    void Execute();

private:
    std::shared_ptr<struct TContadorHits> m_contador;
    QList<std::shared_ptr<iCommand>> m_comandos;
};

// The installation's and the run's identity, and one operation per hit kind. The property id and the
// collection address are settings; without a property id every operation raises.
class TControllerGoogleAnalytics {
public:
    TControllerGoogleAnalytics(const QString& AGooglePropertyID, const QString& AUserID);
    // Waits for the hits still running, at most TempoFinalMs.
    ~TControllerGoogleAnalytics();

    QString GooglePropertyID, ClienteID, UserID, URL;
    QString ScreenResolution() const { return m_resolucao; }
    iModelGoogleAppInfo& AppInfo() { return m_appInfo; }
    int TempoFinalMs = 500;

    TControllerGoogleAnalytics& StartSession();
    TControllerGoogleAnalytics& EndSession();
    TControllerGoogleAnalytics& PageView(const QString& ADocumentHostName, const QString& APage,
                                         const QString& ATitle);
    TControllerGoogleAnalytics& ScreenView(const QString& AScreenName);
    TControllerGoogleAnalytics& Event(const QString& ACategory, const QString& AAction, const QString& ALabel,
                                      int AValue);
    TControllerGoogleAnalytics& Exception(const QString& ADescription, bool AIsFatal);

    // Waits until no hit runs, at most `ms`; true when none is left.
    bool AguardarHits(int ms);

    // The values a hit built now takes.
    TValoresGoogle Valores() const;

private:
    void enviar(std::shared_ptr<iCommand> hit);
    QString m_resolucao;
    iModelGoogleAppInfo m_appInfo;
    std::shared_ptr<struct TContadorHits> m_contador;
};

// The name the analytics service sees for a user: a digest of the name with this installation's own random
// salt, so the service never learns who works with the program.
QString PseudonimoUsuario(const QString& usuario, const QString& sal);
