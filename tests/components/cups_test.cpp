/*
 * Prints through a real CUPS scheduler started just for the test and compares the bytes that come
 * out at the far end. PrivateCups::start builds a configuration tree in a temporary folder,
 * launches cupsd on a free loopback port, adds the queue talvex and makes it the default server
 * for libcups. A small shell backend then appends each job to a file, which waitForOutput and
 * formats read back. Where cupsd is not installed or the process is not root, the scheduler part
 * is skipped with the reason given by start.
 */
#include "components/components_exceptions.h"
#include "components/ruve_device.h"
#include "components/ruve_pos_printer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The zeroed sin_port asks the kernel to choose a port, and getsockname reads the choice back. The
// socket is closed so that cupsd can bind the same number, which is not reserved from then on, so
// it should be used straight away.
quint16 freeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// A failed ASSERT leaves this helper only, and the caller carries on. Empty perms leave the
// permissions the file was created with.
void writeCupsFile(const QString& path, const QByteArray& text, QFile::Permissions perms = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
    f.close();
    if (perms)
        f.setPermissions(perms);
}

// A private CUPS scheduler on loopback with one raw queue whose backend appends every job to a file.
class PrivateCups {
public:
    // On false, why holds the reason for the skip message. On true, the scheduler accepts
    // connections, the queue exists and libcups points at it.
    bool start(QString* why) {
        if (!QFile::exists("/usr/sbin/cupsd") || !QFile::exists("/usr/lib/cups/daemon/cups-exec")) {
            *why = "cupsd is not installed";
            return false;
        }
        if (::geteuid() != 0) {
            *why = "a private cupsd needs root to run its backends";
            return false;
        }
        const QString r = m_dir.path();
        for (const char* d : {"conf", "spool", "cache", "state", "tmp", "log", "out", "bin/backend",
                              "bin/filter", "bin/daemon"})
            QDir(r).mkpath(d);
        // ServerBin is redirected to the private bin folder below, so cupsd looks for its
        // cups-exec helper there and not in the system folder.
        QFile::copy("/usr/lib/cups/daemon/cups-exec", r + "/bin/daemon/cups-exec");
        port = freeLoopbackPort();
        // Access is open without authentication so that lpadmin can add the queue; listening on
        // loopback alone keeps the scheduler reachable from this machine only.
        writeCupsFile(r + "/conf/cupsd.conf",
                      QString("Listen 127.0.0.1:%1\nLogLevel warn\nWebInterface No\nBrowsing "
                              "No\nDefaultAuthType None\n<Location />\n  Order allow,deny\n  "
                              "Allow all\n</Location>\n<Policy default>\n  <Limit All>\n    "
                              "Order deny,allow\n  </Limit>\n</Policy>\n")
                          .arg(port)
                          .toUtf8());
        // Each pair becomes one line such as "RequestRoot <folder>/spool", which moves the
        // scheduler's files into the temporary folder. DataDir alone stays on the system path, for
        // the data files CUPS ships.
        QByteArray files;
        for (auto [k, v] : {std::pair{"ServerRoot", "conf"},
                            {"RequestRoot", "spool"},
                            {"CacheDir", "cache"},
                            {"StateDir", "state"},
                            {"TempDir", "tmp"},
                            {"ServerBin", "bin"},
                            {"ErrorLog", "log/error_log"},
                            {"AccessLog", "log/access_log"},
                            {"PageLog", "log/page_log"}})
            files += QByteArray(k) + ' ' + (r + '/' + v).toUtf8() + '\n';
        files += "DataDir /usr/share/cups\n";
        writeCupsFile(r + "/conf/cups-files.conf", files);
        // Called without arguments, a CUPS backend must list its devices. For a job it takes the
        // output path from the device URI by dropping "sink:", notes the content type, and appends
        // the data from the file in argument six or else from standard input. Access for the owner
        // alone makes CUPS run the backend as root.
        writeCupsFile(r + "/bin/backend/sink",
                      "#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct sink \"Unknown\" \"Test sink\"'; exit 0; }\n"
                      "out=\"${DEVICE_URI#sink:}\"\nprintf '%s\\n' \"$CONTENT_TYPE\" >> \"$out.type\"\nif [ "
                      "-n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat "
                      ">> \"$out\"; fi\n",
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile(r + "/out").setPermissions(QFile::Permissions(0x7777));
        // With -f the scheduler stays in the foreground, so this QProcess is the scheduler itself
        // and the destructor can stop it.
        m_cupsd.start("/usr/sbin/cupsd",
                      {"-f", "-c", r + "/conf/cupsd.conf", "-s", r + "/conf/cups-files.conf"});
        if (!m_cupsd.waitForStarted(3000)) {
            *why = "cupsd did not start";
            return false;
        }
        QElapsedTimer t;
        t.start();
        bool up = false;
        // A started process does not listen yet, so connections are tried for up to five seconds
        // before lpadmin is run.
        while (!up && t.elapsed() < 5000) {
            QTcpSocket s;
            s.connectToHost("127.0.0.1", port);
            up = s.waitForConnected(200);
            if (!up)
                QThread::msleep(50);
        }
        if (!up) {
            *why = "cupsd does not listen";
            return false;
        }
        // The -E must follow -p: there it enables the queue and lets it accept jobs, while in
        // front it would ask for encryption. No driver is named, which makes the queue raw.
        const int rc = QProcess::execute("/usr/sbin/lpadmin", {"-h", QString("127.0.0.1:%1").arg(port), "-p",
                                                               "talvex", "-E", "-v", "sink:" + output()});
        if (rc != 0) {
            *why = "lpadmin failed";
            return false;
        }
        server = QString("127.0.0.1:%1").arg(port).toUtf8();
        // libcups keeps this setting per thread, so it reaches the printing code as long as that
        // runs on the calling thread.
        cupsSetServer(server.constData());
        return true;
    }
    // Gives libcups its default server back, then ends cupsd while its folder still exists,
    // because the members are destroyed after this body.
    ~PrivateCups() {
        cupsSetServer(nullptr);
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
        }
    }
    QString output() const { return m_dir.path() + "/out/job.bin"; }
    // The document format of each job, one a line, as the scheduler handed it to the backend.
    QByteArray formats() const {
        QFile f(output() + ".type");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns once at least n bytes are there, or whatever has arrived after ten seconds. A short
    // or overlong result is left for the caller's comparison to catch.
    QByteArray waitForOutput(qsizetype n) const {
        QElapsedTimer t;
        t.start();
        QByteArray got;
        while (got.size() < n && t.elapsed() < 10000) {
            QFile f(output());
            if (f.open(QIODevice::ReadOnly))
                got = f.readAll();
            if (got.size() < n)
                QThread::msleep(50);
        }
        return got;
    }
    quint16 port = 0;
    QByteArray server;

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

} // namespace

TEST(CupsRawQueue, PrivateSchedulerReceivesTheRawJob) {
    PrivateCups cups;
    QString why;
    if (!cups.start(&why))
        GTEST_SKIP() << why.toStdString();
    EXPECT_TRUE(TRUVeDevice::AcharPortasRAW().contains("RAW:talvex"));

    TRUVePosPrinter p;
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.SetPorta("RAW:talvex");
    p.Ativar();
    p.Imprimir("</ce>CUPS OK</corte>");
    // The literal is split because a hex escape swallows following hex digits: "\x1Ba" would read
    // as one value. Three bytes to centre, seven of text and three to cut make the 13.
    const QByteArray expected("\x1B"
                              "a\x01"
                              "CUPS OK\x1DV\x01",
                              13);
    EXPECT_EQ(expected.toHex(' '), cups.waitForOutput(expected.size()).toHex(' '));

    p.Desativar();
    p.SetPorta("RAW:fila_inexistente");
    // Activating on an unknown queue does not throw; the refusal comes with the first job.
    p.Ativar();
    try {
        p.Imprimir("x");
        FAIL();
    } catch (const ERUVeDeviceError& e) {
        EXPECT_TRUE(e.Message().startsWith("A fila de impressão fila_inexistente não aceitou o trabalho"))
            << e.Message().toStdString();
    }
}

// An external printer: the text goes to a system queue as a text job whose driver lays it out, so no
// receipt-printer command reaches it and the accents travel as Unicode.
TEST(CupsRawQueue, ExternalPrinterSendsPlainUnicodeTextToASystemQueue) {
    QTemporaryDir dir;
    TRUVePosPrinter p;
    p.SetModelo(TRUVePosPrinterModelo::ppExterno);
    // Makes the file path itself acceptable, so the refusal below comes from the printer model.
    p.Device.PastaArquivos = dir.path();
    p.SetPorta("FILE:" + dir.filePath("x.bin"));
    try {
        p.Ativar();
        ADD_FAILURE() << "an external printer started on a file";
    } catch (const ERUVeDeviceConfig& e) {
        EXPECT_TRUE(e.Message().contains("RAW:<nome da fila>")) << e.Message().toStdString();
    }
    EXPECT_FALSE(p.Ativo());

    PrivateCups cups;
    QString why;
    if (!cups.start(&why))
        GTEST_SKIP() << why.toStdString();
    p.SetPorta("RAW:talvex");
    p.Ativar();
    p.LinhasBuffer = 1;
    p.Buffer << "</zera></ce><n>CAFÉ</n>"
             << "</linha_simples>"
             << "</corte_total>";
    p.Imprimir();
    // The formatting tags and the cut leave no bytes behind, and the line tag becomes a row of
    // hyphens as wide as the normal font. É takes two bytes in UTF-8.
    const QByteArray expected = QString("CAFÉ\n" + QString(p.ColunasFonteNormal, '-') + "\n").toUtf8();
    EXPECT_EQ(expected, cups.waitForOutput(expected.size()));
    // One job for the whole printout, and a text one.
    QThread::msleep(300);
    // The backend writes one line per job, so a single line proves a single job even with
    // LinhasBuffer at 1. The pause before gives a second job time to show up.
    EXPECT_EQ(QByteArray("text/plain\n"), cups.formats());
}
