#include "platform/base/protect.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String Prefix("{AES256GCM}");
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

struct KeyState {
    QMutex mutex;
    QString path; // empty: the default
    QString cachedFor;
    QByteArray key;
};

KeyState& state() {
    static KeyState s;
    return s;
}

QString defaultKeyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/talvex/installation.key");
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

ERUVeException keyError(const QString& what, const QString& path) {
    return ERUVeException(what.arg(path));
}

void makeFolder(const QString& folder) {
    if (QFileInfo::exists(folder))
        return;
    makeFolder(QFileInfo(folder).absolutePath());
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw ERUVeException(
            QStringLiteral("Não foi possível criar a pasta %1: %2").arg(folder, systemError()));
}

// The key goes to a private temporary file first and is linked into place, so that a second process starting
// at the same time either wins or reads a complete key.
void createKeyFile(const QString& path) {
    makeFolder(QFileInfo(path).absolutePath());
    unsigned char key[KeySize];
    if (RAND_bytes(key, KeySize) != 1)
        throw keyError(QStringLiteral("Não foi possível gerar a chave de instalação %1."), path);
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data()); // created with permission 0600
    if (fd < 0)
        throw ERUVeException(
            QStringLiteral("Não foi possível criar a chave de instalação %1: %2").arg(path, systemError()));
    const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, key, KeySize) == KeySize && ::fsync(fd) == 0;
    OPENSSL_cleanse(key, KeySize);
    ::close(fd);
    const bool linked =
        written && (::link(tmpl.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST);
    const QString err = systemError();
    ::unlink(tmpl.constData());
    if (!linked)
        throw ERUVeException(
            QStringLiteral("Não foi possível criar a chave de instalação %1: %2").arg(path, err));
}

QByteArray readKeyFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw ERUVeException(
            QStringLiteral("Não foi possível ler a chave de instalação %1: %2").arg(path, systemError()));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw keyError(QStringLiteral("A chave de instalação %1 não é um arquivo comum."), path);
    }
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        throw keyError(QStringLiteral("A chave de instalação %1 pertence a outro usuário."), path);
    }
    if ((st.st_mode & 077) != 0) {
        ::close(fd);
        throw keyError(QStringLiteral("A chave de instalação %1 pode ser acessada por outros usuários; "
                                      "restrinja o acesso ao dono do arquivo (chmod 600)."),
                       path);
    }
    QByteArray key(KeySize + 1, '\0');
    const ssize_t n = ::read(fd, key.data(), key.size());
    ::close(fd);
    if (n != KeySize) {
        OPENSSL_cleanse(key.data(), size_t(key.size()));
        throw keyError(QStringLiteral("A chave de instalação %1 está danificada."), path);
    }
    key.truncate(KeySize);
    return key;
}

QByteArray installationKey() {
    KeyState& s = state();
    QMutexLocker lock(&s.mutex);
    const QString path = s.path.isEmpty() ? defaultKeyFile() : s.path;
    if (s.cachedFor == path && s.key.size() == KeySize)
        return s.key;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        createKeyFile(path);
    s.key = readKeyFile(path);
    s.cachedFor = path;
    return s.key;
}

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

ERUVeException damaged() {
    return ERUVeException(
        QStringLiteral("Configuração protegida inválida: o valor está danificado ou foi gravado "
                       "com outra chave de instalação."));
}

} // namespace

bool IsProtectedSetting(const QString& value) {
    return value.startsWith(Prefix);
}

void SetInstallationKeyFile(const QString& path) {
    KeyState& s = state();
    QMutexLocker lock(&s.mutex);
    s.path = path;
    if (!s.key.isEmpty())
        OPENSSL_cleanse(s.key.data(), size_t(s.key.size()));
    s.key.clear();
    s.cachedFor.clear();
}

QString InstallationKeyFile() {
    KeyState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.path.isEmpty() ? defaultKeyFile() : s.path;
}

QString ProtectSetting(const QString& clear) {
    const QByteArray key = installationKey();
    QByteArray plain = clear.toUtf8();
    QByteArray out(NonceSize + plain.size() + TagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* cipher = nonce + NonceSize;
    CipherCtx c;
    int len = 0, total = 0;
    const bool ok =
        c.ctx && RAND_bytes(nonce, NonceSize) == 1 &&
        EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           nonce) == 1 &&
        EVP_EncryptUpdate(c.ctx, cipher, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size())) == 1 &&
        (total = len, EVP_EncryptFinal_ex(c.ctx, cipher + total, &len) == 1) &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagSize, cipher + total + len) == 1;
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    if (!ok)
        throw ERUVeException(QStringLiteral("Não foi possível proteger a configuração."));
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString UnprotectSetting(const QString& stored) {
    if (!IsProtectedSetting(stored))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(Prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < NonceSize + TagSize)
        throw damaged();
    const QByteArray& data = decoded.decoded;
    const QByteArray key = installationKey();
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const auto* cipher = nonce + NonceSize;
    const int cipherLen = int(data.size()) - NonceSize - TagSize;
    QByteArray tag = data.right(TagSize);
    QByteArray plain(cipherLen + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherCtx c;
    int len = 0, total = 0;
    const bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           nonce) == 1 &&
        EVP_DecryptUpdate(c.ctx, out, &len, cipher, cipherLen) == 1 &&
        (total = len, EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1) &&
        EVP_DecryptFinal_ex(c.ctx, out + total, &len) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        throw damaged();
    }
    const QString result = QString::fromUtf8(plain.constData(), total + len);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return result;
}

QString ReadProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                            const QString& Default) {
    if (!ini.ValueExists(Section, Ident))
        return Default;
    const QString stored = ini.ReadString(Section, Ident, QString());
    if (stored.isEmpty() || IsProtectedSetting(stored))
        return UnprotectSetting(stored);
    try {
        WriteProtectedString(ini, Section, Ident, stored);
    } catch (const ERUVeException& e) {
        // The value is still usable; it stays in clear until a later save succeeds.
        qWarning().noquote() << "Configuração" << Section + QLatin1Char('/') + Ident
                             << "não foi regravada protegida:" << e.Message();
    }
    return stored;
}

void WriteProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                          const QString& clear) {
    ini.WriteString(Section, Ident, ProtectSetting(clear));
}
