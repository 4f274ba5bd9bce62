/*
 * Checks how single settings are protected and read back, how the installation key file is
 * created, guarded and moved, and how the ini helpers turn clear or older values into bound ones.
 * The fixture points the process-wide key path at a new temporary folder for each test and clears
 * it afterwards. The key file comes into being with the first ProtectSetting on a path, so tests
 * that need a key protect a throwaway value first. Refusals arrive as ERUVeException, mostly
 * through refusal(), whose text is checked for wording and for leaked secrets.
 */
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

namespace {

class ProtectTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object per test, so no key file carries over from one test to the
    // next.
    QTemporaryDir dir;
    QString keyFile;

    void SetUp() override {
        // Neither cfg nor talvex exists yet: the first protection has to create the folders as
        // well as the key.
        keyFile = dir.filePath(QStringLiteral("cfg/talvex/installation.key"));
        SetInstallationKeyFile(keyFile);
    }
    void TearDown() override { SetInstallationKeyFile(QString()); }
};

const TProtectBinding kSenha = TProtectBinding::Ini(QStringLiteral("SERVICO"), QStringLiteral("SENHA"));

mode_t modeOf(const QString& path) {
    // Zeroed, so that a path that cannot be examined gives 0, which matches none of the modes
    // expected below.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Drops the file type bits: 0100600 for a regular file becomes 0600.
    return st.st_mode & 0777;
}

// An empty result means the value was accepted; the clear text itself is discarded. Exceptions of
// other types pass through and fail the test.
QString refusal(const QString& stored, const TProtectBinding& binding = kSenha) {
    try {
        UnprotectSetting(stored, binding);
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return {};
}

// A value as the program protected it before values were bound to their place: no key id, no associated data.
QString unboundValue(const QString& keyFile, const QByteArray& plain) {
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = f.readAll();
    // Layout: 12 bytes of nonce, ciphertext as long as the plain text, 16 bytes of tag. The 16
    // bytes of "antiga-protegida" give 44.
    QByteArray out(12 + plain.size() + 16, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    RAND_bytes(nonce, 12);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // GCM takes a 12-byte nonce by default, so no length is set. No update call with a null output
    // follows, which is what leaves the value without associated data.
    EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                       nonce);
    EVP_EncryptUpdate(c, nonce + 12, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                      int(plain.size()));
    total = len;
    // Writes nothing in GCM, so len becomes 0 and the tag lands right behind the ciphertext. It
    // has to run before the tag can be fetched.
    EVP_EncryptFinal_ex(c, nonce + 12 + total, &len);
    EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, nonce + 12 + total + len);
    EVP_CIPHER_CTX_free(c);
    return QStringLiteral("{AES256GCM}") + QString::fromLatin1(out.toBase64());
}

} // namespace

TEST_F(ProtectTest, RoundTripWithAFreshNonceEachTime) {
    // The euro sign has no Latin-1 code, so a Latin-1 conversion on the way would lose it.
    const QString secret = QStringLiteral("s3nh@ açúcar €");
    const QString a = ProtectSetting(secret, kSenha), b = ProtectSetting(secret, kSenha);
    EXPECT_TRUE(IsProtectedSetting(a));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(QStringLiteral("s3nh")));
    EXPECT_EQ(UnprotectSetting(a, kSenha), secret);
    EXPECT_EQ(UnprotectSetting(b, kSenha), secret);
    // An empty value is protected like another one and must come back empty, not be refused.
    EXPECT_EQ(UnprotectSetting(ProtectSetting(QString(), kSenha), kSenha), QString());
    // A clear value from an older file is taken as it is.
    EXPECT_FALSE(IsProtectedSetting(QStringLiteral("postgres123")));
    EXPECT_EQ(UnprotectSetting(QStringLiteral("postgres123"), kSenha), QStringLiteral("postgres123"));
}

TEST_F(ProtectTest, AValueReadsBackOnlyWhereItWasProtected) {
    const QString stored = ProtectSetting(QStringLiteral("s3gr3do"), kSenha);
    // Same place, other spelling of the case-blind ini names: still the same place.
    EXPECT_EQ(
        UnprotectSetting(stored, TProtectBinding::Ini(QStringLiteral("servico"), QStringLiteral("senha"))),
        QStringLiteral("s3gr3do"));
    // Each entry differs from the original place in at least one part. The third has the same
    // scope and name and differs only in being a column, so the kind of place must count too.
    const TProtectBinding elsewhere[] = {
        TProtectBinding::Ini(QStringLiteral("SERVICO"), QStringLiteral("USUARIO")),
        TProtectBinding::Ini(QStringLiteral("EMAIL"), QStringLiteral("SENHA")),
        TProtectBinding::Column(QStringLiteral("SERVICO"), QStringLiteral("SENHA")),
        TProtectBinding::Column(QStringLiteral("CADCC"), QStringLiteral("SMTP_SENHA")),
        TProtectBinding::File(QStringLiteral("certificado"), QStringLiteral("SENHA")),
    };
    for (const TProtectBinding& b : elsewhere) {
        const QString message = refusal(stored, b);
        EXPECT_FALSE(message.isEmpty()) << b.Scope.toStdString() << "/" << b.Name.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("s3gr3do")));
    }
}

TEST_F(ProtectTest, ValuesProtectedBeforeTheBindingStillReadAndIniRewritesThemBound) {
    ProtectSetting(QStringLiteral("x"), kSenha); // makes the key
    const QString old = unboundValue(keyFile, "antiga-protegida");
    // unboundValue returns an empty string when the key file cannot be read; stop here in that
    // case.
    ASSERT_TRUE(IsUnboundProtectedSetting(old));
    EXPECT_EQ(UnprotectSetting(old, kSenha), QStringLiteral("antiga-protegida"));

    TMemIniFile ini;
    ini.WriteString(QStringLiteral("SERVICO"), QStringLiteral("SENHA"), old);
    // This read has a side effect: it stores the value again in bound form, which the next lines
    // look for in the ini.
    EXPECT_EQ(ReadProtectedString(ini, "SERVICO", "SENHA", ""), QStringLiteral("antiga-protegida"));
    const QString rewritten = ini.ReadString(QStringLiteral("SERVICO"), QStringLiteral("SENHA"), QString());
    EXPECT_TRUE(IsProtectedSetting(rewritten));
    EXPECT_FALSE(IsUnboundProtectedSetting(rewritten));
    // Being refused under another name shows that the new form really is tied to SENHA.
    EXPECT_FALSE(refusal(rewritten, TProtectBinding::Ini("SERVICO", "OUTRA")).isEmpty());
}

TEST_F(ProtectTest, TamperedTruncatedOrForeignValuesAreRefused) {
    const QString secret = QStringLiteral("segredo-da-instalação");
    const QString good = ProtectSetting(secret, kSenha);
    QString flipped = good;
    // Ten characters from the end lies before any base64 padding, and swapping one letter for
    // another keeps the text well formed, so only the content is wrong.
    const int at = int(good.size()) - 10;
    flipped[at] = flipped[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // The damaged values keep the prefix up to the brace; without it they would be taken as clear
    // text and returned as they are.
    const QString prefix = good.left(good.indexOf(QLatin1Char('}')) + 1);
    // "AAAA" is valid base64 but decodes to three bytes, too few for even a nonce.
    for (const QString& bad : {flipped, good.left(good.size() - 8), prefix + QStringLiteral("não é base64!"),
                               prefix + QStringLiteral("AAAA")}) {
        const QString message = refusal(bad);
        EXPECT_FALSE(message.isEmpty()) << bad.toStdString();
        EXPECT_FALSE(message.contains(secret));
    }
    // Another installation's key cannot read it, and says so.
    const QString otherKey = dir.filePath(QStringLiteral("other/installation.key"));
    SetInstallationKeyFile(otherKey);
    ProtectSetting(QStringLiteral("y"), kSenha);
    EXPECT_TRUE(refusal(good).contains(QStringLiteral("outra chave de instalação")));
    SetInstallationKeyFile(keyFile);
    // Going back to the first path reads the value again, so working with the second key left the
    // first file intact.
    EXPECT_EQ(UnprotectSetting(good, kSenha), secret);
}

TEST_F(ProtectTest, ADeletedKeyFileIsNamedAndNeverReplacedByReading) {
    const QString stored = ProtectSetting(QStringLiteral("s3gr3do"), kSenha);
    ASSERT_TRUE(QFile::remove(keyFile));
    SetInstallationKeyFile(keyFile); // as a new run of the program: nothing cached
    const QString message = refusal(stored);
    EXPECT_TRUE(message.contains(keyFile)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Restaure"))) << message.toStdString();
    // A new key here could not read the old values and would stand in the way of restoring the
    // right one.
    EXPECT_FALSE(QFileInfo::exists(keyFile)) << "reading made a new key over the old values";
}

TEST_F(ProtectTest, TheKeyTravelsToAnotherWorkstationButNeverOverADifferentOne) {
    const QString stored = ProtectSetting(QStringLiteral("s3gr3do"), kSenha);
    const QString exported = dir.filePath(QStringLiteral("levar.key"));
    ExportInstallationKey(exported);
    EXPECT_EQ(modeOf(exported), 0600u);
    EXPECT_THROW(ExportInstallationKey(exported), ERUVeException) << "an existing file was overwritten";

    const QString workstation = dir.filePath(QStringLiteral("estacao/talvex/installation.key"));
    SetInstallationKeyFile(workstation);
    // The target path has no key yet, so the import may create it, folders included.
    ImportInstallationKey(exported);
    EXPECT_EQ(modeOf(workstation), 0600u);
    EXPECT_EQ(UnprotectSetting(stored, kSenha), QStringLiteral("s3gr3do"));
    ImportInstallationKey(exported); // the same key again changes nothing

    const QString foreign = dir.filePath(QStringLiteral("foreign/installation.key"));
    SetInstallationKeyFile(foreign);
    ProtectSetting(QStringLiteral("z"), kSenha);
    // A different key is already in place, and values may depend on it. The refusal text below
    // shows that it is still the one in use after the failed import.
    EXPECT_THROW(ImportInstallationKey(exported), ERUVeException);
    EXPECT_TRUE(refusal(stored).contains(QStringLiteral("outra chave")));
}

TEST_F(ProtectTest, KeyFileIsPrivateAndAnExposedOneIsRefused) {
    ProtectSetting(QStringLiteral("x"), kSenha);
    ASSERT_TRUE(QFileInfo::exists(keyFile));
    EXPECT_EQ(QFileInfo(keyFile).size(), 32);
    EXPECT_EQ(modeOf(keyFile), 0600u);
    // The folder is closed to others as well, not just the file.
    EXPECT_EQ(modeOf(QFileInfo(keyFile).absolutePath()), 0700u);
    EXPECT_EQ(InstallationKeyFile(), keyFile);

    ::chmod(QFile::encodeName(keyFile).constData(), 0644);
    SetInstallationKeyFile(keyFile); // drop the key read before
    try {
        ProtectSetting(QStringLiteral("x"), kSenha);
        // The key bytes are unchanged and valid, so the wider mode alone must cause the refusal.
        FAIL() << "an exposed key file was used";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(keyFile));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600")));
    }

    // Ten bytes instead of 32, with mode 0600 set below so that the length is the only thing
    // wrong.
    const QString shortKey = dir.filePath(QStringLiteral("short.key"));
    QFile f(shortKey);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    ::chmod(QFile::encodeName(shortKey).constData(), 0600);
    SetInstallationKeyFile(shortKey);
    EXPECT_THROW(ProtectSetting(QStringLiteral("x"), kSenha), ERUVeException);
}

TEST_F(ProtectTest, IniHelpersUpgradeClearValues) {
    const QString iniPath = dir.filePath(QStringLiteral("Talvex.ini"));
    QFile f(iniPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SERVICO]\nSENHA=antiga\n");
    f.close();
    TIniFile ini(iniPath);
    EXPECT_EQ(ReadProtectedString(ini, "SERVICO", "SENHA", ""), QStringLiteral("antiga"));
    EXPECT_TRUE(IsProtectedSetting(ini.ReadString("SERVICO", "SENHA", "")));
    // The first read replaced the clear value, so this one goes through decryption.
    EXPECT_EQ(ReadProtectedString(ini, "SERVICO", "SENHA", ""), QStringLiteral("antiga"));
    EXPECT_EQ(ReadProtectedString(ini, "SERVICO", "OUTRA", "padrão"), QStringLiteral("padrão"));

    WriteProtectedString(ini, "SERVICO", "SENHA", "nova");
    // Read through a separate QFile, so the check is on what reached the disk and not on what the
    // ini object holds.
    QFile back(iniPath);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_FALSE(back.readAll().contains("nova"));
    EXPECT_EQ(ReadProtectedString(ini, "servico", "senha", ""), QStringLiteral("nova"));
}

namespace {

// Settings that can be read but not written, as on a read-only installation folder.
class ReadOnlyIni : public TMemIniFile {
public:
    // Makes the rewrite inside ReadProtectedString fail, while content can still be loaded with
    // SetStrings.
    void WriteString(const QString&, const QString&, const QString&) override {
        throw EIniFileException(QStringLiteral("somente leitura"));
    }
};

// A Qt message handler is a plain function and cannot carry state, so it finds the list through
// this pointer.
QStringList* capturedLog = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog)
        *capturedLog << message;
}

} // namespace

TEST_F(ProtectTest, AClearValueThatCannotBeRewrittenIsStillReadAndNotLogged) {
    ReadOnlyIni ini;
    ini.SetStrings({QStringLiteral("[SERVICO]"), QStringLiteral("SENHA=pg-segredo-42")});
    QStringList log;
    capturedLog = &log;
    // The handler goes in after the pointer is set and comes out before it is cleared, as the list
    // is local to this test.
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const QString value = ReadProtectedString(ini, "SERVICO", "SENHA", "");
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    EXPECT_EQ(value, QStringLiteral("pg-segredo-42"));
    // The failed rewrite is reported exactly once; the size is asserted before the entry is
    // indexed.
    ASSERT_EQ(log.size(), 1);
    EXPECT_FALSE(log[0].contains(QStringLiteral("pg-segredo-42")));
}
