#pragma once

#include <QString>
#include <QStringList>

class TCustomIniFile;

// Installation-wide part of the configuration file and the steps of program start-up.
namespace Startup {

// The edition word fixed at build time; it is the application title and the edition switch.
QString ApplicationTitle();
const QStringList& Editions();

// The configuration file: the executable's path with its extension replaced by ".ini".
QString IniPathForExecutable(const QString& executablePath);

// Applies a visual style by name (case-insensitive). "Windows", the default of the setting, means the
// desktop's native look, which is Fusion on Linux. An unknown name is reported and leaves the default look.
bool ApplyVisualStyle(const QString& name);

// The main window's caption: the application title, and " - Suporte: " with the support contact when there
// is one.
QString MainWindowTitle(const QString& support);

// Checks the configuration file before anything reads or connects; returns what the user must fix, in
// Portuguese, or an empty text when the file is usable: a missing file, a PORT or TIMEOUT_CONEXAO that is
// not a number in range.
QString CheckConfiguration(const QString& iniPath);
// The check of one value before it is written (talvex-config) or after it is read; empty when valid.
QString ValidateSetting(const QString& section, const QString& key, const QString& value);

// The local installation made by scripts/run records in [LOCAL] the script that runs its private cluster
// (SCRIPT) and the cluster's folder (CLUSTER). When both are there and the server of [SECAO] HOST and PORT
// does not answer, the cluster is started (bounded in time). Returns what went wrong, empty when the cluster
// runs or the installation is not local.
QString StartLocalServer(TCustomIniFile& ini, int timeoutSeconds = 90);
// Whether a PostgreSQL server accepts connections at host and port (asked within timeoutSeconds; a
// numeric host is not looked up).
bool ServerAnswers(const QString& host, int port, int timeoutSeconds);

// Connection keys of [SECAO] with their defaults.
struct ServerSettings {
    QString Host;          // HOST, empty when missing
    int Port = 5432;       // PORT
    QString WorkDatabase;  // CAMINHO
    QString CompanySuffix; // EMPRESA
    QString CompanyListDatabase() const { return QStringLiteral("EMPRESA") + CompanySuffix; }
    int LastCompany = 0;     // CODEMPRESA, 0 = none
    QString LibraryLocation; // [LIBRARY] LOCATION, empty = the system's usual search
};
ServerSettings ReadServerSettings(TCustomIniFile& ini);

// The service login used before a user is known. The password is kept protected; a clear value left by an
// older file is accepted and rewritten protected at once.
struct ServiceLogin {
    QString User;
    QString Password;
};
ServiceLogin ReadServiceLogin(TCustomIniFile& ini);
// ReadServiceLogin for the program's start: a password that cannot be read (protected under another
// account's installation key, or damaged) gives the message that says how to store it again, instead of an
// error; empty when the login was read.
QString LoadServiceLogin(TCustomIniFile& ini, const QString& iniPath, ServiceLogin& login);
void WriteServiceLogin(TCustomIniFile& ini, const ServiceLogin& login);

// Written after each successful login.
void RecordLastLogin(TCustomIniFile& ini, int codEmpresa, const QString& cpfCnpj);

} // namespace Startup
