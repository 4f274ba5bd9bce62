/*
 * Checks in the background whether the version database can be reached and, if so, opens the data
 * module's connection to it. A detached thread tries the login on a throwaway connection, then
 * queues the real connect to the application object's thread, so an unreachable server does not
 * hold up the screens. Two atomic flags carry the state: one admits a single check at a time, the
 * other records whether the connect succeeded. The queued step needs a running event loop, which
 * the waiting method supplies by pumping events itself.
 */
#include "app/conecta_bd_remoto.h"

#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPointer>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <thread>

namespace {

const QString kSecaoBdRemoto = QStringLiteral("BDREMOTO");

std::atomic<bool> g_andamento{false};
std::atomic<bool> g_conectado{false};
// The data module whose version-database connection the last check opens; gone with it.
QPointer<Tdm> g_modulo;

// Closes the connection before changing its parameters, since a later check may find it still open
// from an earlier one.
void conectarKv(Tdm& modulo, const TConfigBDRemoto& c) {
    TDBConnection& kv = *modulo.FDConnectionKv;
    try {
        kv.Disconnect();
        kv.HostName = c.Host;
        kv.Port = c.Port;
        kv.Database = c.Banco;
        kv.User = c.Usuario;
        kv.Password = c.Senha;
        kv.Properties = {QStringLiteral("connect_timeout=10")};
        kv.Connect();
        g_conectado = kv.Connected();
    } catch (const ERUVeException&) {
        // Disconnecting may raise as well; swallowing it lets the caller still clear the
        // in-progress flag. The connected flag stays false, as it is only set after a successful
        // connect.
        try {
            kv.Disconnect();
        } catch (const ERUVeException&) {
        }
    }
}

} // namespace

TConfigBDRemoto TConfigBDRemoto::Ler(TCustomIniFile& ini) {
    TConfigBDRemoto c;
    c.Host = ini.ReadString(kSecaoBdRemoto, QStringLiteral("HOST"), QString()).trimmed();
    c.Port = ini.ReadInteger(kSecaoBdRemoto, QStringLiteral("PORT"), 5432);
    c.Banco = ini.ReadString(kSecaoBdRemoto, QStringLiteral("BANCO"), QString()).trimmed();
    c.Usuario = ini.ReadString(kSecaoBdRemoto, QStringLiteral("USUARIO"), QString()).trimmed();
    // The password is not trimmed, unlike the other texts, because blanks can be part of it. A
    // failure to unprotect it goes up to the caller.
    c.Senha = ReadProtectedString(ini, kSecaoBdRemoto, QStringLiteral("SENHA"), QString());
    return c;
}

void TConfigBDRemoto::Gravar(TCustomIniFile& ini, const TConfigBDRemoto& c) {
    ini.WriteString(kSecaoBdRemoto, QStringLiteral("HOST"), c.Host);
    ini.WriteInteger(kSecaoBdRemoto, QStringLiteral("PORT"), c.Port);
    ini.WriteString(kSecaoBdRemoto, QStringLiteral("BANCO"), c.Banco);
    ini.WriteString(kSecaoBdRemoto, QStringLiteral("USUARIO"), c.Usuario);
    WriteProtectedString(ini, kSecaoBdRemoto, QStringLiteral("SENHA"), c.Senha);
}

// True at the first interface that is up, running and not loopback; this says nothing about
// whether the server answers.
bool TConectaBDRemoto::ComputadorConectado() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if ((f & QNetworkInterface::IsUp) && (f & QNetworkInterface::IsRunning) &&
            !(f & QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

bool TConectaBDRemoto::Iniciar(Tdm& modulo) {
    TConfigBDRemoto config;
    try {
        config = TConfigBDRemoto::Ler(*modulo.Ini);
    } catch (const ERUVeException& e) {
        // A password protected under another account: this run goes without the version database.
        qWarning().noquote() << "BDREMOTO:" << e.Message();
        return false;
    }
    // The order matters: an undefined configuration returns before the exchange, so it never
    // leaves the flag set. The exchange tests and sets in one step, so of two simultaneous calls
    // only one starts a thread.
    if (!config.Definida() || g_andamento.exchange(true))
        return false;
    g_conectado = false;
    g_modulo = &modulo;
    // The settings are copied into the thread, which outlives this call. The module travels as a
    // QPointer that is only tested later, on the application's thread.
    std::thread([config, alvo = QPointer<Tdm>(&modulo)] {
        bool alcancado = false;
        if (TConectaBDRemoto::ComputadorConectado()) {
            // A unique name keeps the probe from sharing a registered connection with any other;
            // Qt's database connections may only be used in the thread that created them.
            const QString nome =
                QStringLiteral("kv-probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            try {
                TDBConnection probe(nome);
                probe.HostName = config.Host;
                probe.Port = config.Port;
                probe.Database = config.Banco;
                probe.User = config.Usuario;
                probe.Password = config.Senha;
                probe.Properties = {QStringLiteral("connect_timeout=10")};
                probe.Connect();
                alcancado = probe.Connected();
                probe.Disconnect();
            } catch (const ERUVeException&) {
                // No version database this run.
            }
        }
        QObject* contexto = QCoreApplication::instance();
        // Nothing will be queued on this path, so the flag must be cleared here or no later check
        // could start.
        if (!alcancado || !contexto) {
            g_andamento = false;
            return;
        }
        QMetaObject::invokeMethod(
            contexto,
            [config, alvo] {
                // The module may have been destroyed while the probe ran; the pointer is then null
                // and the connect is skipped.
                if (alvo)
                    conectarKv(*alvo, config);
                // Cleared last, so whoever sees the check finished also sees its result.
                g_andamento = false;
            },
            Qt::QueuedConnection);
    }).detach();
    // True means only that a check has started, not that the database was reached.
    return true;
}

bool TConectaBDRemoto::EmAndamento() {
    return g_andamento;
}

// Call it on the application's thread: handling events here is what lets the queued connect run.
// Each turn handles events for up to about 20 ms and sleeps 10. A timeout gives false but does not
// cancel the check, and with 0 it just reports the current state.
bool TConectaBDRemoto::Aguardar(int milissegundos) {
    QDeadlineTimer prazo(milissegundos);
    while (g_andamento && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return !g_andamento && g_conectado && g_modulo && g_modulo->FDConnectionKv->Connected();
}
