#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace talvex::crypto {

class Certificate;

// Hardware tokens (A3) through a PKCS#11 module. One session per process and module: a module is
// initialised once, so every user shares it.
class TokenSession : public std::enable_shared_from_this<TokenSession> {
public:
    ~TokenSession();

    // The module of the installation ("" = no tokens). Changing it drops the shared session.
    static void setModulePath(const QString& path);
    static QString modulePath();
    // The shared session of the configured module; null (with the reason) when there is none or it fails.
    static std::shared_ptr<TokenSession> shared(QString* error = nullptr);

    // The certificates of every token present, each tied to this session; keys are not reached yet.
    std::vector<std::shared_ptr<Certificate>> certificates();

    // Token results use the PKCS#11 return values (0 = CKR_OK).
    unsigned long login(const Certificate& certificate, const QByteArray& pin);
    void logout(const Certificate& certificate);
    bool isLoggedIn(const Certificate& certificate);
    QString tokenLabel(const Certificate& certificate);
    // Gives the certificate its token key (after login). False when the token holds no key for it.
    bool attachPrivateKey(Certificate& certificate);

    struct Impl;

private:
    explicit TokenSession(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

constexpr unsigned long CKR_OK_ = 0;
constexpr unsigned long CKR_PIN_INCORRECT_ = 0xA0;
constexpr unsigned long CKR_PIN_LOCKED_ = 0xA4;

} // namespace talvex::crypto
