/*
 * Handles what the program needs before login: names and titles, the settings file's path and
 * checks, visual style, the database server and the service login. Functions that can fail with an
 * explanation return it as text, and an empty text means there is nothing to report. The server
 * settings read here feed both the local server's start and the company list, and the login
 * recorded at the end supplies the company preselected on the next run.
 */
#include "app/startup.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <libpq-fe.h>

#ifndef TALVEX_EDITION
// Used only when the build does not define an edition name of its own.
#define TALVEX_EDITION "Talvex"
#endif

namespace Startup {

namespace {
const QString kSecao = QStringLiteral("SECAO");
const QString kServiceUser = QStringLiteral("USUARIO_SERVICO");
const QString kServicePassword = QStringLiteral("SENHA_SERVICO");
} // namespace

QString ApplicationTitle() {
    return QStringLiteral(TALVEX_EDITION);
}

const QStringList& Editions() {
    static const QStringList editions{QStringLiteral("Talvex"), QStringLiteral("Brisel"),
                                      QStringLiteral("Cortan"), QStringLiteral("Dunmar"),
                                      QStringLiteral("Felgra"), QStringLiteral("Gorvini")};
    return editions;
}

// Only the last suffix is replaced, together with its dot: /opt/x/app.exe gives /opt/x/app.ini,
// and /opt/x/app.v2.exe gives /opt/x/app.v2.ini. A path without a suffix just gains .ini, and a
// relative path becomes absolute.
QString IniPathForExecutable(const QString& executablePath) {
    const QFileInfo fi(executablePath);
    const QString suffix = fi.suffix();
    QString base = fi.absoluteFilePath();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".ini");
}

bool ApplyVisualStyle(const QString& name) {
    // The name "Windows" is mapped to Fusion, which Qt provides on every platform. If no style
    // matches or it cannot be created, the message shows the name that was asked for, not the
    // mapped one.
    const QString nativo =
        name.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Fusion") : name;
    for (const QString& key : QStyleFactory::keys()) {
        if (key.compare(nativo, Qt::CaseInsensitive) == 0) {
            if (QStyle* style = QStyleFactory::create(key)) {
                QApplication::setStyle(style);
                return true;
            }
        }
    }
    ShowMessage(QStringLiteral("Estilo visual \"%1\" não encontrado.").arg(name));
    return false;
}

QString MainWindowTitle(const QString& support) {
    const QString contato = support.trimmed();
    return contato.isEmpty() ? ApplicationTitle()
                             : ApplicationTitle() + QStringLiteral(" - Suporte: ") + contato;
}

// Returns an empty text when the value is acceptable or when the key has no rule, so other
// sections and unknown keys pass. Surrounding blanks are ignored in the checks.
QString ValidateSetting(const QString& section, const QString& key, const QString& value) {
    if (section.compare(kSecao, Qt::CaseInsensitive) != 0)
        return {};
    const QString v = value.trimmed();
    // Text that is not a whole number fails just like one out of range: for PORT, 5432 passes,
    // while 70000, 0 and 54x are refused.
    const auto inteiro = [&](int minimo, int maximo) -> QString {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (ok && n >= minimo && n <= maximo)
            return {};
        return QStringLiteral("%1=%2 em [SECAO] não é válido: use um número de %3 a %4.")
            .arg(key, value)
            .arg(minimo)
            .arg(maximo);
    };
    if (key.compare(QStringLiteral("PORT"), Qt::CaseInsensitive) == 0)
        return inteiro(1, 65535);
    if (key.compare(QStringLiteral("TIMEOUT_CONEXAO"), Qt::CaseInsensitive) == 0)
        return inteiro(1, 600);
    // Looks for blanks or control characters inside the name, since those at the ends are already
    // trimmed: "db 1" is refused. An empty host passes this check.
    if (key.compare(QStringLiteral("HOST"), Qt::CaseInsensitive) == 0 &&
        std::any_of(v.cbegin(), v.cend(),
                    [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }))
        return QStringLiteral("HOST=%1 em [SECAO] não é válido: informe só o nome ou o endereço do servidor.")
            .arg(value);
    // Refused whatever the value is, because this route would store the password as plain text.
    if (key.compare(kServicePassword, Qt::CaseInsensitive) == 0)
        return QStringLiteral("A senha do login de serviço é gravada protegida: use set-service-login.");
    return {};
}

// Stops at the first problem, testing the file's existence before its contents. The port, timeout
// and host are checked in that order, so a file with two bad values reports them one run at a
// time.
QString CheckConfiguration(const QString& iniPath) {
    if (!QFileInfo(iniPath).isFile())
        return QStringLiteral("O arquivo de configuração %1 não foi encontrado.\nCrie-o com talvex-config "
                              "(HOST, PORT, CAMINHO e o login de serviço, como o README explica) ou, na "
                              "instalação local, rode scripts/run.")
            .arg(iniPath);
    TIniFile ini(iniPath);
    for (const char* chave : {"PORT", "TIMEOUT_CONEXAO", "HOST"}) {
        const QString k = QString::fromLatin1(chave);
        // An absent key is not an error here; ReadServerSettings supplies a default for the port
        // and an empty host.
        if (!ini.ValueExists(kSecao, k))
            continue;
        const QString erro = ValidateSetting(kSecao, k, ini.ReadString(kSecao, k, QString()));
        if (!erro.isEmpty())
            return erro + QStringLiteral("\nCorrija o arquivo %1 (ou use talvex-config) e abra o programa de "
                                         "novo.")
                              .arg(iniPath);
    }
    return {};
}

// True only when the server accepts connections; one that is still starting or refuses them counts
// as not answering. No login is needed, because the ping does not authenticate.
bool ServerAnswers(const QString& host, int port, int timeoutSeconds) {
    if (host.trimmed().isEmpty() || port <= 0)
        return false;
    // A numeric address is connected to as it is, without asking the resolver.
    const QByteArray endereco = host.trimmed().toUtf8();
    const bool numerico = !QHostAddress(host.trimmed()).isNull();
    const QByteArray porta = QByteArray::number(port);
    // At least one second, since libpq takes zero or less as waiting without limit.
    const QByteArray prazo = QByteArray::number(std::max(1, timeoutSeconds));
    // The two arrays are matched by position and each ends with a null pointer, so a new parameter
    // needs an entry in both. They point into the byte arrays above, which must stay alive during
    // the call.
    const char* const chaves[] = {numerico ? "hostaddr" : "host", "port", "connect_timeout", "dbname",
                                  nullptr};
    const char* const valores[] = {endereco.constData(), porta.constData(), prazo.constData(), "postgres",
                                   nullptr};
    return PQpingParams(chaves, valores, 0) == PQPING_OK;
}

// An empty result means that no local server is configured, that it already answers, or that the
// script started it. The timeout limits the script's run, not the initial ping, which has its own
// two seconds.
QString StartLocalServer(TCustomIniFile& ini, int timeoutSeconds) {
    const QString script = ini.ReadString(QStringLiteral("LOCAL"), QStringLiteral("SCRIPT"), QString());
    const QString cluster = ini.ReadString(QStringLiteral("LOCAL"), QStringLiteral("CLUSTER"), QString());
    if (script.isEmpty() || cluster.isEmpty())
        return {};
    // The server itself says whether it is up; the cluster script runs only to start it.
    const ServerSettings servidor = ReadServerSettings(ini);
    if (ServerAnswers(servidor.Host, servidor.Port, 2))
        return {};
    if (!QFileInfo(script).isExecutable())
        return QStringLiteral("O servidor local não pôde ser iniciado: %1 não existe ou não é executável.\n"
                              "Rode scripts/run para refazer a instalação local.")
            .arg(script);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(script, {QStringLiteral("start"), cluster});
    // False both when the script could not be launched and when time ran out. Killing it and
    // waiting briefly avoids destroying the process object while the script still runs.
    if (!p.waitForFinished(timeoutSeconds * 1000)) {
        p.kill();
        p.waitForFinished(2000);
    } else if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        return {};
    }
    return QStringLiteral("O servidor local de banco de dados (%1) não pôde ser iniciado.\nRode scripts/run "
                          "num terminal para ver o motivo.")
        .arg(cluster);
}

ServerSettings ReadServerSettings(TCustomIniFile& ini) {
    ServerSettings s;
    s.Host = ini.ReadString(kSecao, QStringLiteral("HOST"), QString());
    s.Port = ini.ReadInteger(kSecao, QStringLiteral("PORT"), 5432);
    s.WorkDatabase = ini.ReadString(kSecao, QStringLiteral("CAMINHO"), QString());
    s.CompanySuffix = ini.ReadString(kSecao, QStringLiteral("EMPRESA"), QString());
    s.LastCompany = ini.ReadInteger(kSecao, QStringLiteral("CODEMPRESA"), 0);
    s.LibraryLocation = ini.ReadString(QStringLiteral("LIBRARY"), QStringLiteral("LOCATION"), QString());
    return s;
}

// Reading can also write: a password found in unprotected form is stored again protected, so the
// next read leaves the file alone. The raw text is read separately because the decoded password
// does not show which form it had. An empty entry is not rewritten.
ServiceLogin ReadServiceLogin(TCustomIniFile& ini) {
    ServiceLogin login;
    login.User = ini.ReadString(kSecao, kServiceUser, QStringLiteral("talvex_servico"));
    const QString stored = ini.ReadString(kSecao, kServicePassword, QString());
    login.Password = ReadProtectedString(ini, kSecao, kServicePassword, QString());
    if (!stored.isEmpty() && !IsProtectedSetting(stored))
        WriteProtectedString(ini, kSecao, kServicePassword, login.Password);
    return login;
}

// Turns a failed read into a message for the operator. The caller's login keeps its previous value
// in that case, because the assignment happens only after a complete read.
QString LoadServiceLogin(TCustomIniFile& ini, const QString& iniPath, ServiceLogin& login) {
    try {
        login = ReadServiceLogin(ini);
        return {};
    } catch (const ERUVeException& e) {
        // Both texts go into a single arg call, so a percent sequence inside the path or the
        // message is not mistaken for a placeholder.
        return QStringLiteral(
                   "O login de serviço de %1 não pôde ser lido.\n%2\nGrave-o de novo com "
                   "\"talvex-config %1 set-service-login <usuário>\" na conta de usuário que abre o "
                   "programa.")
            .arg(iniPath, e.Message());
    }
}

void WriteServiceLogin(TCustomIniFile& ini, const ServiceLogin& login) {
    ini.WriteString(kSecao, kServiceUser, login.User);
    WriteProtectedString(ini, kSecao, kServicePassword, login.Password);
}

// The company code written here comes back as LastCompany in ReadServerSettings, where 0 means
// that none is remembered.
void RecordLastLogin(TCustomIniFile& ini, int codEmpresa, const QString& cpfCnpj) {
    ini.WriteString(kSecao, QStringLiteral("CPF"), cpfCnpj);
    ini.WriteInteger(kSecao, QStringLiteral("CODEMPRESA"), codEmpresa);
}

} // namespace Startup
