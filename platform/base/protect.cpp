/*
 * Encrypts and decrypts single text values with one key per installation, and manages the file
 * that holds this key. Protecting and unprotecting both fetch the key through a mutex-guarded
 * cache and derive a short identifier from it; in the current format that identifier and the
 * value's place are authenticated with the text. Protecting may create the key file, while reading
 * and exporting fail when there is none. The ini helpers sit on top and rewrite clear or
 * older-format values in the current format as they read them. Failures surface as ERUVeException.
 */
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

// Values written before the binding carry the first prefix and no key identifier.
const QLatin1String PrefixUnbound("{AES256GCM}");
// The two prefixes differ at the eleventh character, "}" against ":", so neither is the start of
// the other and a startsWith test tells the formats apart.
const QLatin1String Prefix("{AES256GCM:2}");
constexpr int KeySize = 32;
constexpr int KeyIdSize = 8;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

// Shared by the whole process and guarded by mutex. The key counts as cached only while cachedFor
// equals the path in force, so a change of path makes the next use read the file again.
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

// Reads errno, so it has to run before another system call can change it; code that unlinks a
// temporary file takes this text first.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

ERUVeException keyError(const QString& what, const QString& path) {
    return ERUVeException(what.arg(path));
}

// Climbs until a folder exists, then creates the missing ones on the way back: for a/b/c with only
// a present, b is made first and then c. EEXIST is accepted because another process may create the
// same folder between the check and mkdir.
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
    // link, unlike rename, does not replace an existing file. EEXIST means another process put its
    // key there first, which counts as success; the key made here is then dropped with the
    // temporary file.
    const bool linked =
        written && (::link(tmpl.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST);
    const QString err = systemError();
    ::unlink(tmpl.constData());
    if (!linked)
        throw ERUVeException(
            QStringLiteral("Não foi possível criar a chave de instalação %1: %2").arg(path, err));
}

QByteArray readKeyFile(const QString& path) {
    // The checks below use the open descriptor and not the path, so the file examined is the file
    // read. O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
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
    // The mask covers the group and other bits: 0600 and 0400 pass, while 0640 leaves 040 and is
    // refused.
    if ((st.st_mode & 077) != 0) {
        ::close(fd);
        throw keyError(QStringLiteral("A chave de instalação %1 pode ser acessada por outros usuários; "
                                      "restrinja o acesso ao dono do arquivo (chmod 600)."),
                       path);
    }
    // One byte more than a key is requested so that a file that is too long shows: 33 bytes or
    // more give n = 33, a short file gives less than 32, and both are refused.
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

ERUVeException missingKey(const QString& path) {
    return ERUVeException(
        QStringLiteral(
            "A chave de instalação %1 não foi encontrada, e sem ela os valores protegidos desta "
            "instalação não podem ser lidos. Restaure esse arquivo da cópia de segurança ou traga-o "
            "de outra estação desta instalação (talvex-config <ini> import-key <arquivo>); uma "
            "chave nova não abre os valores gravados.")
            .arg(path));
}

bool keyFileMissing(const QString& path) {
    // exists follows links and reports a dangling one as absent. Counting such a link as present
    // makes readKeyFile raise an error, so no new key is made in its place.
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

// Only protecting makes a key, and only where none is: reading never replaces a lost key.
QByteArray installationKey(bool create) {
    KeyState& s = state();
    // Held from the cache test through creation and reading, so two threads cannot each make a
    // key. The path is worked out here because InstallationKeyFile would lock the same
    // non-recursive mutex again.
    QMutexLocker lock(&s.mutex);
    const QString path = s.path.isEmpty() ? defaultKeyFile() : s.path;
    // A cached key is served without touching the disk; a file replaced meanwhile is seen only
    // after SetInstallationKeyFile clears the cache or the process restarts.
    if (s.cachedFor == path && s.key.size() == KeySize)
        return s.key;
    if (keyFileMissing(path)) {
        if (!create)
            throw missingKey(path);
        createKeyFile(path);
    }
    // Read back even just after creation, since the key in place may be the one another process
    // linked first.
    s.key = readKeyFile(path);
    s.cachedFor = path;
    return s.key;
}

// The first 8 bytes of the SHA-256 of a fixed label, its zero byte and the key. Stored unencrypted
// in each bound value, it lets a wrong key be told from damage. Changing the label would make the
// bound values already stored look as if another key had protected them.
QByteArray keyId(const QByteArray& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    const QByteArray input = QByteArrayLiteral("talvex installation key id\0") + key;
    if (EVP_Digest(input.constData(), size_t(input.size()), digest, &len, EVP_sha256(), nullptr) != 1)
        throw ERUVeException(QStringLiteral("Não foi possível identificar a chave de instalação."));
    return QByteArray(reinterpret_cast<const char*>(digest), KeyIdSize);
}

// Ini names are compared without case, so the place is lower-cased: "Email" and "email" give the
// same bytes. The zero byte keeps scope and name apart; without it "ab" with "c" would equal "a"
// with "bc". Changing this form makes the bound values already stored unreadable.
QByteArray associatedData(const QByteArray& id, const TProtectBinding& b) {
    return id + b.Scope.toLower().toUtf8() + '\0' + b.Name.toLower().toUtf8();
}

// Frees the context on every exit, exceptions included. Creation may fail and leave ctx null, so
// users test it first.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

ERUVeException damaged() {
    return ERUVeException(
        QStringLiteral("Configuração protegida inválida: o valor está danificado, foi gravado "
                       "com outra chave de instalação ou pertence a outra configuração."));
}

ERUVeException otherKey() {
    return ERUVeException(
        QStringLiteral("Configuração protegida com outra chave de instalação (não com %1): restaure a chave "
                       "original desta instalação ou informe o valor de novo.")
            .arg(InstallationKeyFile()));
}

// AES-256-GCM open of nonce|ciphertext|tag with the associated data; false when it does not authenticate.
bool gcmOpen(const QByteArray& key, const QByteArray& data, const QByteArray& aad, QString& result) {
    // Fewer than 28 bytes cannot hold a nonce and a tag. Exactly 28 is an empty text; 31 bytes
    // carry 3 of ciphertext.
    if (data.size() < NonceSize + TagSize)
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
    const auto* cipher = nonce + NonceSize;
    const int cipherLen = int(data.size()) - NonceSize - TagSize;
    QByteArray tag = data.right(TagSize);
    QByteArray plain(cipherLen + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherCtx c;
    int len = 0, total = 0;
    // The chain stops at the first failure and its order matters: nonce length before the nonce,
    // associated data before ciphertext, tag before the final call. The comma expression saves len
    // in total before the final call overwrites it.
    const bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           nonce) == 1 &&
        (aad.isEmpty() ||
         EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                           int(aad.size())) == 1) &&
        EVP_DecryptUpdate(c.ctx, out, &len, cipher, cipherLen) == 1 &&
        (total = len, EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1) &&
        EVP_DecryptFinal_ex(c.ctx, out + total, &len) == 1;
    // The decrypted bytes are unverified until the final call succeeds, so on failure result stays
    // untouched and the buffer is only wiped.
    if (ok)
        result = QString::fromUtf8(plain.constData(), total + len);
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    return ok;
}

} // namespace

// The scope's leading word keeps an ini section, a table and a file kind of the same name from
// sharing a binding. These words are authenticated with stored values, so they must not change.
TProtectBinding TProtectBinding::Ini(const QString& section, const QString& key) {
    return {QStringLiteral("ini:") + section, key};
}

TProtectBinding TProtectBinding::Column(const QString& table, const QString& column) {
    return {QStringLiteral("column:") + table, column};
}

TProtectBinding TProtectBinding::File(const QString& kind, const QString& name) {
    return {QStringLiteral("file:") + kind, name};
}

bool IsProtectedSetting(const QString& value) {
    return value.startsWith(Prefix) || value.startsWith(PrefixUnbound);
}

bool IsUnboundProtectedSetting(const QString& value) {
    return value.startsWith(PrefixUnbound);
}

// An empty path returns to the default location. The file is not opened here, so a bad path shows
// only at the next use of the key.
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

QString ProtectSetting(const QString& clear, const TProtectBinding& binding) {
    const QByteArray key = installationKey(true);
    const QByteArray id = keyId(key);
    const QByteArray aad = associatedData(id, binding);
    QByteArray plain = clear.toUtf8();
    // One buffer holds id, nonce, ciphertext and tag. GCM ciphertext is as long as the text, so
    // "abc" takes 8 + 12 + 3 + 16 = 39 bytes, which is 52 characters in base64 and 65 with the
    // prefix.
    QByteArray out = id + QByteArray(NonceSize + plain.size() + TagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data()) + KeyIdSize;
    auto* cipher = nonce + NonceSize;
    CipherCtx c;
    int len = 0, total = 0;
    // The nonce must be new on each call, as repeating one under the same key breaks GCM. The same
    // text therefore gives a different stored value each time, and stored values cannot be
    // compared to see whether a setting changed.
    const bool ok =
        c.ctx && RAND_bytes(nonce, NonceSize) == 1 &&
        EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           nonce) == 1 &&
        EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()),
                          int(aad.size())) == 1 &&
        EVP_EncryptUpdate(c.ctx, cipher, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size())) == 1 &&
        (total = len, EVP_EncryptFinal_ex(c.ctx, cipher + total, &len) == 1) &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagSize, cipher + total + len) == 1;
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    if (!ok)
        throw ERUVeException(QStringLiteral("Não foi possível proteger a configuração."));
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString UnprotectSetting(const QString& stored, const TProtectBinding& binding) {
    if (!IsProtectedSetting(stored))
        return stored;
    const bool unbound = IsUnboundProtectedSetting(stored);
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(unbound ? PrefixUnbound.size() : Prefix.size()).toLatin1(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    // The least size is 36 bytes for a bound value and 28 for an unbound one, both meaning an
    // empty text. Testing before the key is fetched reports a malformed value as damaged even when
    // the key file is missing.
    if (!decoded || decoded.decoded.size() < (unbound ? 0 : KeyIdSize) + NonceSize + TagSize)
        throw damaged();
    const QByteArray key = installationKey(false);
    QString result;
    // The older format has neither identifier nor associated data, so its place is not checked,
    // and a wrong key cannot be told from damage.
    if (unbound) {
        if (!gcmOpen(key, decoded.decoded, QByteArray(), result))
            throw damaged();
        return result;
    }
    const QByteArray id = decoded.decoded.left(KeyIdSize);
    // Compared before decrypting to give the more useful message: a different identifier points to
    // the key file, while a failure after a match points to damage or another place.
    if (id != keyId(key))
        throw otherKey();
    if (!gcmOpen(key, decoded.decoded.mid(KeyIdSize), associatedData(id, binding), result))
        throw damaged();
    return result;
}

void ExportInstallationKey(const QString& destination) {
    const QByteArray key = installationKey(false);
    QByteArray path = QFile::encodeName(destination);
    // O_EXCL refuses an existing destination, so an earlier export is never overwritten and the
    // unlink below removes only a file made by this call.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ERUVeException(QStringLiteral("Não foi possível criar %1: %2").arg(destination, systemError()));
    const bool ok = ::write(fd, key.constData(), KeySize) == KeySize && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(path.constData());
        throw ERUVeException(QStringLiteral("Não foi possível gravar %1.").arg(destination));
    }
}

void ImportInstallationKey(const QString& source) {
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("Não foi possível ler %1: %2").arg(source, f.errorString()));
    QByteArray key = f.read(KeySize + 1);
    f.close();
    if (key.size() != KeySize) {
        OPENSSL_cleanse(key.data(), size_t(key.size()));
        throw ERUVeException(QStringLiteral("%1 não é uma chave de instalação (32 bytes).").arg(source));
    }
    const QString path = InstallationKeyFile();
    // The key in place goes through the same checks as in normal use, and may raise there. When it
    // equals the imported one nothing is written, so an import can be repeated.
    if (!keyFileMissing(path)) {
        const bool same = readKeyFile(path) == key;
        OPENSSL_cleanse(key.data(), size_t(key.size()));
        if (!same)
            throw ERUVeException(
                QStringLiteral(
                    "Já existe outra chave de instalação em %1; ela não foi substituída, pois os "
                    "valores protegidos com ela ficariam ilegíveis. Mova-a antes, se tiver certeza.")
                    .arg(path));
        return;
    }
    makeFolder(QFileInfo(path).absolutePath());
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    const bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, key.constData(), KeySize) == KeySize && ::fsync(fd) == 0;
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (fd >= 0)
        ::close(fd);
    // Here EEXIST is a failure, unlike in createKeyFile: a key that appeared since the check may
    // differ from the imported one.
    const bool linked = written && ::link(tmpl.constData(), QFile::encodeName(path).constData()) == 0;
    const QString err = systemError();
    ::unlink(tmpl.constData());
    if (!linked)
        throw ERUVeException(
            QStringLiteral("Não foi possível gravar a chave de instalação %1: %2").arg(path, err));
}

QString ReadProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                            const QString& Default) {
    // Tells a missing key, which gives Default, from one that is present but empty, which gives an
    // empty string and is not rewritten.
    if (!ini.ValueExists(Section, Ident))
        return Default;
    const QString stored = ini.ReadString(Section, Ident, QString());
    if (stored.isEmpty())
        return stored;
    const TProtectBinding binding = TProtectBinding::Ini(Section, Ident);
    if (IsProtectedSetting(stored) && !IsUnboundProtectedSetting(stored))
        return UnprotectSetting(stored, binding);
    // Kept outside the try so that an older value that cannot be decrypted raises; only a failed
    // rewrite is tolerated.
    const QString clear = UnprotectSetting(stored, binding);
    try {
        WriteProtectedString(ini, Section, Ident, clear);
    } catch (const ERUVeException& e) {
        // The value is still usable; it stays in clear until a later save succeeds.
        qWarning().noquote() << "Configuração" << Section + QLatin1Char('/') + Ident
                             << "não foi regravada protegida:" << e.Message();
    }
    return clear;
}

void WriteProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                          const QString& clear) {
    // ProtectSetting runs first, so when it raises, the ini keeps its previous value.
    ini.WriteString(Section, Ident, ProtectSetting(clear, TProtectBinding::Ini(Section, Ident)));
}
