#include "app/startup.h"

#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>
#include <QStyleFactory>

#ifndef TALVEX_EDITION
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

QString IniPathForExecutable(const QString& executablePath) {
    const QFileInfo fi(executablePath);
    const QString suffix = fi.suffix();
    QString base = fi.absoluteFilePath();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".ini");
}

bool ApplyVisualStyle(const QString& name) {
    for (const QString& key : QStyleFactory::keys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            if (QStyle* style = QStyleFactory::create(key)) {
                QApplication::setStyle(style);
                return true;
            }
        }
    }
    ShowMessage(QStringLiteral("Estilo visual \"%1\" não encontrado.").arg(name));
    return false;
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

ServiceLogin ReadServiceLogin(TCustomIniFile& ini) {
    ServiceLogin login;
    login.User = ini.ReadString(kSecao, kServiceUser, QStringLiteral("postgres"));
    const QString stored = ini.ReadString(kSecao, kServicePassword, QString());
    login.Password = ReadProtectedString(ini, kSecao, kServicePassword, QString());
    if (!stored.isEmpty() && !IsProtectedSetting(stored))
        WriteProtectedString(ini, kSecao, kServicePassword, login.Password);
    return login;
}

void WriteServiceLogin(TCustomIniFile& ini, const ServiceLogin& login) {
    ini.WriteString(kSecao, kServiceUser, login.User);
    WriteProtectedString(ini, kSecao, kServicePassword, login.Password);
}

void RecordLastLogin(TCustomIniFile& ini, int codEmpresa, const QString& cpfCnpj) {
    ini.WriteString(kSecao, QStringLiteral("CPF"), cpfCnpj);
    ini.WriteInteger(kSecao, QStringLiteral("CODEMPRESA"), codEmpresa);
}

} // namespace Startup
