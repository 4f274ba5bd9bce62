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

// Applies a visual style by name (case-insensitive). An unknown name is reported and leaves the default look.
bool ApplyVisualStyle(const QString& name);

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
void WriteServiceLogin(TCustomIniFile& ini, const ServiceLogin& login);

// Written after each successful login.
void RecordLastLogin(TCustomIniFile& ini, int codEmpresa, const QString& cpfCnpj);

} // namespace Startup
