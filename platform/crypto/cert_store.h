#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace talvex::crypto {

class Certificate;

// The personal certificate store: PKCS#12 files kept in a folder readable only by its owner, each with its
// password in protected form beside it, plus the certificates of the hardware tokens present.
class CertificateStore {
public:
    explicit CertificateStore(const QString& folder);

    // The folder of a named store ("My") of the current user or of the machine.
    static QString defaultFolder(bool localMachine, const QString& storeName);
    // Overrides the roots the default folders are made under (tests, installations).
    static void setRoots(const QString& userRoot, const QString& machineRoot);

    const QString& folder() const { return m_folder; }

    // Opens the folder (creating it). False, with the reason, when it cannot be used.
    bool open(QString* error);

    enum class ImportResult { Ok, NotPkcs12, WrongPassword, NoPrivateKey, WriteFailed };
    // Adds (or replaces) a PKCS#12 by its certificate's serial number.
    ImportResult importPkcs12(const QByteArray& data, const QByteArray& password, QString* serial);
    bool remove(const QString& serial);

    // The file certificates (in serial order, with their keys) followed by the token certificates (keys
    // reached after login).
    std::vector<std::shared_ptr<Certificate>> certificates(bool includeTokens = true) const;
    std::shared_ptr<Certificate> find(const QString& serial) const;

private:
    std::shared_ptr<Certificate> openEntry(const QString& serial) const;
    QString m_folder;
};

} // namespace talvex::crypto
