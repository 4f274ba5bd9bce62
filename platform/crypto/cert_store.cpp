#include "platform/crypto/cert_store.h"

#include "platform/base/protect.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/token.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <mutex>

namespace talvex::crypto {

namespace {
std::mutex g_rootMutex;
QString g_userRoot;
QString g_machineRoot;

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Serial numbers become file names: only hexadecimal digits may reach the path.
bool validSerial(const QString& serial) {
    static const QRegularExpression re(QStringLiteral("^[0-9A-F]{1,128}$"));
    return re.match(serial).hasMatch();
}

bool writeOwnerOnly(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(kOwnerOnly);
    return f.write(data) == data.size() && f.commit() && QFile::setPermissions(path, kOwnerOnly);
}
} // namespace

CertificateStore::CertificateStore(const QString& folder) : m_folder(folder) {}

void CertificateStore::setRoots(const QString& userRoot, const QString& machineRoot) {
    std::lock_guard lock(g_rootMutex);
    g_userRoot = userRoot;
    g_machineRoot = machineRoot;
}

QString CertificateStore::defaultFolder(bool localMachine, const QString& storeName) {
    std::lock_guard lock(g_rootMutex);
    QString root = localMachine ? g_machineRoot : g_userRoot;
    if (root.isEmpty())
        root = localMachine ? QStringLiteral("/var/lib/talvex/certificados")
                            : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                  QStringLiteral("/certificados");
    QString name = storeName;
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("My");
    return root + QLatin1Char('/') + name;
}

bool CertificateStore::open(QString* error) {
    QDir dir(m_folder);
    if (!dir.exists() && !QDir().mkpath(m_folder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(m_folder);
        return false;
    }
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(m_folder).isReadable()) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(m_folder);
        return false;
    }
    return true;
}

CertificateStore::ImportResult CertificateStore::importPkcs12(const QByteArray& data,
                                                              const QByteArray& password, QString* serial) {
    const Pkcs12Result r = openPkcs12(data, password);
    switch (r.status) {
    case Pkcs12Status::NotPkcs12:
        return ImportResult::NotPkcs12;
    case Pkcs12Status::WrongPassword:
        return ImportResult::WrongPassword;
    case Pkcs12Status::NoPrivateKey:
        return ImportResult::NoPrivateKey;
    case Pkcs12Status::Ok:
        break;
    }
    if (!open(nullptr))
        return ImportResult::WriteFailed;
    const QString s = r.certificate->serialHex();
    const QString base = m_folder + QLatin1Char('/') + s;
    if (!writeOwnerOnly(base + QStringLiteral(".senha"),
                        ProtectSetting(QString::fromLatin1(password),
                                       TProtectBinding::File(QStringLiteral("certificado"), s))
                            .toLatin1()) ||
        !writeOwnerOnly(base + QStringLiteral(".pfx"), data))
        return ImportResult::WriteFailed;
    if (serial)
        *serial = s;
    return ImportResult::Ok;
}

bool CertificateStore::remove(const QString& serial) {
    if (!validSerial(serial))
        return false;
    const QString base = m_folder + QLatin1Char('/') + serial;
    const bool removed = QFile::remove(base + QStringLiteral(".pfx"));
    QFile::remove(base + QStringLiteral(".senha"));
    return removed;
}

std::shared_ptr<Certificate> CertificateStore::openEntry(const QString& serial) const {
    const QString base = m_folder + QLatin1Char('/') + serial;
    QFile pfx(base + QStringLiteral(".pfx"));
    QFile pw(base + QStringLiteral(".senha"));
    if (!pfx.open(QIODevice::ReadOnly) || !pw.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray password;
    try {
        password = UnprotectSetting(QString::fromLatin1(pw.readAll().trimmed()),
                                    TProtectBinding::File(QStringLiteral("certificado"), serial))
                       .toLatin1();
    } catch (const std::exception&) {
        return nullptr; // protected with another installation's key
    }
    const Pkcs12Result r = openPkcs12(pfx.readAll(), password);
    return r.status == Pkcs12Status::Ok ? r.certificate : nullptr;
}

std::vector<std::shared_ptr<Certificate>> CertificateStore::certificates(bool includeTokens) const {
    std::vector<std::shared_ptr<Certificate>> out;
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.pfx")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString serial = file.chopped(4);
        if (!validSerial(serial))
            continue;
        if (auto c = openEntry(serial))
            out.push_back(std::move(c));
    }
    if (includeTokens)
        if (auto token = TokenSession::shared())
            for (auto& c : token->certificates())
                out.push_back(std::move(c));
    return out;
}

std::shared_ptr<Certificate> CertificateStore::find(const QString& serial) const {
    if (validSerial(serial) && QFile::exists(m_folder + QLatin1Char('/') + serial + QStringLiteral(".pfx")))
        if (auto c = openEntry(serial))
            return c;
    if (auto token = TokenSession::shared())
        for (auto& c : token->certificates())
            if (c->serialHex() == serial)
                return c;
    return nullptr;
}

} // namespace talvex::crypto
