#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ProtectTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString keyFile;

    void SetUp() override {
        keyFile = dir.filePath(QStringLiteral("cfg/talvex/installation.key"));
        SetInstallationKeyFile(keyFile);
    }
    void TearDown() override { SetInstallationKeyFile(QString()); }
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

QString refusal(const QString& stored) {
    try {
        UnprotectSetting(stored);
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST_F(ProtectTest, RoundTripWithAFreshNonceEachTime) {
    const QString secret = QStringLiteral("s3nh@ açúcar €");
    const QString a = ProtectSetting(secret), b = ProtectSetting(secret);
    EXPECT_TRUE(IsProtectedSetting(a));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(QStringLiteral("s3nh")));
    EXPECT_EQ(UnprotectSetting(a), secret);
    EXPECT_EQ(UnprotectSetting(b), secret);
    EXPECT_EQ(UnprotectSetting(ProtectSetting(QString())), QString());
    // A clear value from an older file is taken as it is.
    EXPECT_FALSE(IsProtectedSetting(QStringLiteral("postgres123")));
    EXPECT_EQ(UnprotectSetting(QStringLiteral("postgres123")), QStringLiteral("postgres123"));
}

TEST_F(ProtectTest, TamperedTruncatedOrForeignValuesAreRefused) {
    const QString secret = QStringLiteral("segredo-da-instalação");
    const QString good = ProtectSetting(secret);
    QString flipped = good;
    const int at = int(good.size()) - 10;
    flipped[at] = flipped[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString prefix = good.left(good.indexOf(QLatin1Char('}')) + 1);
    for (const QString& bad : {flipped, good.left(good.size() - 8), prefix + QStringLiteral("não é base64!"),
                               prefix + QStringLiteral("AAAA")}) {
        const QString message = refusal(bad);
        EXPECT_FALSE(message.isEmpty()) << bad.toStdString();
        EXPECT_FALSE(message.contains(secret));
    }
    // Another installation's key cannot read it.
    SetInstallationKeyFile(dir.filePath(QStringLiteral("other/installation.key")));
    EXPECT_FALSE(refusal(good).isEmpty());
    SetInstallationKeyFile(keyFile);
    EXPECT_EQ(UnprotectSetting(good), secret);
}

TEST_F(ProtectTest, KeyFileIsPrivateAndAnExposedOneIsRefused) {
    ProtectSetting(QStringLiteral("x"));
    ASSERT_TRUE(QFileInfo::exists(keyFile));
    EXPECT_EQ(QFileInfo(keyFile).size(), 32);
    EXPECT_EQ(modeOf(keyFile), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(keyFile).absolutePath()), 0700u);
    EXPECT_EQ(InstallationKeyFile(), keyFile);

    ::chmod(QFile::encodeName(keyFile).constData(), 0644);
    SetInstallationKeyFile(keyFile); // drop the key read before
    try {
        ProtectSetting(QStringLiteral("x"));
        FAIL() << "an exposed key file was used";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(keyFile));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600")));
    }

    const QString shortKey = dir.filePath(QStringLiteral("short.key"));
    QFile f(shortKey);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    ::chmod(QFile::encodeName(shortKey).constData(), 0600);
    SetInstallationKeyFile(shortKey);
    EXPECT_THROW(ProtectSetting(QStringLiteral("x")), ERUVeException);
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
    EXPECT_EQ(ReadProtectedString(ini, "SERVICO", "SENHA", ""), QStringLiteral("antiga"));
    EXPECT_EQ(ReadProtectedString(ini, "SERVICO", "OUTRA", "padrão"), QStringLiteral("padrão"));

    WriteProtectedString(ini, "SERVICO", "SENHA", "nova");
    QFile back(iniPath);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_FALSE(back.readAll().contains("nova"));
    EXPECT_EQ(ReadProtectedString(ini, "servico", "senha", ""), QStringLiteral("nova"));
}

namespace {

// Settings that can be read but not written, as on a read-only installation folder.
class ReadOnlyIni : public TMemIniFile {
public:
    void WriteString(const QString&, const QString&, const QString&) override {
        throw EIniFileException(QStringLiteral("somente leitura"));
    }
};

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
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const QString value = ReadProtectedString(ini, "SERVICO", "SENHA", "");
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    EXPECT_EQ(value, QStringLiteral("pg-segredo-42"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_FALSE(log[0].contains(QStringLiteral("pg-segredo-42")));
}
