#include "platform/crypto/token.h"

#include "platform/crypto/certificate.h"

#include <libp11.h>
#include <mutex>
#include <openssl/err.h>
#include <openssl/x509.h>

namespace talvex::crypto {

struct TokenSession::Impl {
    PKCS11_CTX* ctx = nullptr;
    PKCS11_SLOT* slotList = nullptr;
    unsigned int count = 0;

    // The slot whose token holds this certificate (compared by DER).
    PKCS11_SLOT* slotOf(const Certificate& c, PKCS11_CERT** found) {
        for (unsigned int i = 0; i < count; ++i) {
            PKCS11_SLOT* slot = &slotList[i];
            if (!slot->token || !slot->token->initialized)
                continue;
            PKCS11_CERT* certs = nullptr;
            unsigned int n = 0;
            if (PKCS11_enumerate_certs(slot->token, &certs, &n) != 0)
                continue;
            for (unsigned int k = 0; k < n; ++k)
                if (certs[k].x509 && X509_cmp(certs[k].x509, c.x509()) == 0) {
                    if (found)
                        *found = &certs[k];
                    return slot;
                }
        }
        return nullptr;
    }
};

namespace {
std::mutex g_tokenMutex;
QString g_modulePath;
std::shared_ptr<TokenSession> g_session;

unsigned long lastReason() {
    const unsigned long e = ERR_peek_last_error();
    ERR_clear_error();
    return e ? ERR_GET_REASON(e) : 0x5UL; // CKR_GENERAL_ERROR when nothing was queued
}
} // namespace

TokenSession::TokenSession(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

TokenSession::~TokenSession() {
    if (d->slotList)
        PKCS11_release_all_slots(d->ctx, d->slotList, d->count);
    if (d->ctx) {
        PKCS11_CTX_unload(d->ctx);
        PKCS11_CTX_free(d->ctx);
    }
}

void TokenSession::setModulePath(const QString& path) {
    std::lock_guard lock(g_tokenMutex);
    if (path == g_modulePath)
        return;
    g_modulePath = path;
    g_session.reset();
}

QString TokenSession::modulePath() {
    std::lock_guard lock(g_tokenMutex);
    return g_modulePath;
}

std::shared_ptr<TokenSession> TokenSession::shared(QString* error) {
    std::lock_guard lock(g_tokenMutex);
    if (g_session || g_modulePath.isEmpty())
        return g_session;
    ensureOpenSsl();
    auto impl = std::make_unique<Impl>();
    impl->ctx = PKCS11_CTX_new();
    const QByteArray path = g_modulePath.toLocal8Bit();
    if (PKCS11_CTX_load(impl->ctx, path.constData()) != 0) {
        if (error)
            *error = QStringLiteral("PKCS#11 module %1 could not be loaded").arg(g_modulePath);
        PKCS11_CTX_free(impl->ctx);
        ERR_clear_error();
        return nullptr;
    }
    if (PKCS11_enumerate_slots(impl->ctx, &impl->slotList, &impl->count) != 0) {
        impl->slotList = nullptr;
        impl->count = 0;
        ERR_clear_error();
    }
    g_session = std::shared_ptr<TokenSession>(new TokenSession(std::move(impl)));
    return g_session;
}

std::vector<std::shared_ptr<Certificate>> TokenSession::certificates() {
    std::vector<std::shared_ptr<Certificate>> out;
    std::shared_ptr<TokenSession> self = shared_from_this(); // certificates keep the session they came from
    for (unsigned int i = 0; i < d->count; ++i) {
        PKCS11_SLOT* slot = &d->slotList[i];
        if (!slot->token || !slot->token->initialized)
            continue;
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &n) != 0) {
            ERR_clear_error();
            continue;
        }
        for (unsigned int k = 0; k < n; ++k) {
            if (!certs[k].x509)
                continue;
            X509_up_ref(certs[k].x509);
            auto c = Certificate::adopt(certs[k].x509, nullptr);
            c->setToken(self);
            out.push_back(std::move(c));
        }
    }
    return out;
}

unsigned long TokenSession::login(const Certificate& certificate, const QByteArray& pin) {
    PKCS11_SLOT* slot = d->slotOf(certificate, nullptr);
    if (!slot)
        return 0xE0; // CKR_TOKEN_NOT_PRESENT
    int logged = 0;
    if (PKCS11_is_logged_in(slot, 0, &logged) == 0 && logged)
        PKCS11_logout(slot);
    if (PKCS11_login(slot, 0, pin.constData()) != 0)
        return lastReason();
    return 0;
}

void TokenSession::logout(const Certificate& certificate) {
    if (PKCS11_SLOT* slot = d->slotOf(certificate, nullptr))
        PKCS11_logout(slot);
    ERR_clear_error();
}

bool TokenSession::isLoggedIn(const Certificate& certificate) {
    PKCS11_SLOT* slot = d->slotOf(certificate, nullptr);
    int logged = 0;
    return slot && PKCS11_is_logged_in(slot, 0, &logged) == 0 && logged;
}

QString TokenSession::tokenLabel(const Certificate& certificate) {
    PKCS11_SLOT* slot = d->slotOf(certificate, nullptr);
    return slot ? QString::fromUtf8(slot->token->label).trimmed() : QString();
}

bool TokenSession::attachPrivateKey(Certificate& certificate) {
    PKCS11_CERT* cert = nullptr;
    if (!d->slotOf(certificate, &cert))
        return false;
    PKCS11_KEY* key = PKCS11_find_key(cert);
    EVP_PKEY* pkey = key ? PKCS11_get_private_key(key) : nullptr;
    ERR_clear_error();
    if (!pkey)
        return false;
    certificate.setPrivateKey(pkey);
    return true;
}

} // namespace talvex::crypto
