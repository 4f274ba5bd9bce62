/*
 * Checks the device layer from parameter strings and port names up to printing and barcode reading
 * over real file descriptors and sockets. Pseudo-terminal pairs stand in for serial devices and a
 * loopback TCP server for network printers, so bytes pass through the operating system in both
 * directions. Destino turns a port name into a kind, a target and a TCP port without opening it;
 * Ativar then opens it, and for the Epson model also waits for a status answer. The barcode tests
 * depend on the Qt event loop, which spinUntil keeps turning.
 */
#include "components/components_exceptions.h"
#include "components/ruve_device.h"
#include "components/ruve_lcb.h"
#include "components/ruve_pos_printer.h"
#include "device_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Barcode notifications arrive through the event loop, so waiting has to process events rather
// than sleep. It returns silently when the time runs out; the caller must check the result itself.
void spinUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(DeviceParams, ParamsStringRoundTripsAndBadStringsChangeNothing) {
    TRUVeDevice d;
    d.Baud = 14400;
    d.Data = 7;
    d.Parity = TRUVeSerialParity::pEven;
    d.Stop = TRUVeSerialStop::s1eMeio;
    d.SetHandShake(TRUVeHandShake::hsRTS_CTS);
    d.SendBytesCount = 512;
    d.SendBytesInterval = 20;
    const QString s = d.ParamsString();
    // One and a half stop bits are written with a comma, and the hardware handshake adds the word
    // HARDFLOW after its own key.
    EXPECT_EQ(QString("BAUD=14400 DATA=7 PARITY=E STOP=1,5 HANDSHAKE=RTS/CTS HARDFLOW SENDBYTESCOUNT=512 "
                      "SENDBYTESINTERVAL=20"),
              s);
    TRUVeDevice e;
    e.SetParamsString(s);
    EXPECT_EQ(s, e.ParamsString());
    e.SetParamsString("baud=56000 parity=m"); // any case, missing keys kept
    EXPECT_EQ(56000, e.Baud);
    EXPECT_EQ(TRUVeSerialParity::pMark, e.Parity);
    EXPECT_EQ(7, e.Data);

    const QString before = e.ParamsString();
    // The last string begins with a valid BAUD=9600, yet the baud rate must stay at 56000: a
    // string is applied whole or not at all. Unknown keys are refused as well as bad values.
    for (const char* bad : {"BAUD=abc", "DATA=9", "PARITY=X", "STOP=3", "HANDSHAKE=TALVEZ", "VELOCIDADE=1",
                            "BAUD=9600 STOP=0"}) {
        EXPECT_THROW(e.SetParamsString(bad), ERUVeDeviceConfig) << bad;
        EXPECT_EQ(before, e.ParamsString()) << bad;
    }
}

TEST(DeviceParams, HandshakeAndFlowBoxesFollowEachOther) {
    TRUVeDevice d;
    // The two flow boxes are views of the one handshake value, so turning one on turns the other
    // off. DTR/DSR at the end belongs to neither box.
    d.SetSoftFlow(true);
    EXPECT_EQ(TRUVeHandShake::hsXON_XOFF, d.HandShake());
    d.SetHardFlow(true);
    EXPECT_EQ(TRUVeHandShake::hsRTS_CTS, d.HandShake());
    EXPECT_FALSE(d.SoftFlow());
    d.SetSoftFlow(false); // not the one in force: nothing changes
    EXPECT_TRUE(d.HardFlow());
    d.SetHardFlow(false);
    EXPECT_EQ(TRUVeHandShake::hsNenhum, d.HandShake());
    d.SetHandShake(TRUVeHandShake::hsDTR_DSR);
    EXPECT_FALSE(d.HardFlow());
    EXPECT_FALSE(d.SoftFlow());
}

TEST(DevicePorts, NamesMapToTargetsAndUnsafeNamesAreRefused) {
    QTemporaryDir dir;
    // Files in a subfolder of the printing folder are accepted, but the subfolder has to exist
    // already.
    QDir(dir.path()).mkpath("caixa2");
    TRUVeDevice dev;
    dev.PastaArquivos = dir.path();
    struct Case {
        QString porta;
        TRUVeDeviceTipo tipo;
        QString destino;
        quint16 tcp;
    };
    // Windows names count from one and Linux devices from zero, so COM12 becomes /dev/ttyS11 and
    // LPT1 becomes /dev/lp0. Letter case does not matter, and a TCP name without a port gets 9100.
    const Case ok[] = {
        {"COM1", TRUVeDeviceTipo::dtSerial, "/dev/ttyS0", 0},
        {"com12", TRUVeDeviceTipo::dtSerial, "/dev/ttyS11", 0},
        {"/dev/ttyUSB0", TRUVeDeviceTipo::dtSerial, "/dev/ttyUSB0", 0},
        {"LPT1", TRUVeDeviceTipo::dtArquivoDispositivo, "/dev/lp0", 0},
        {"/dev/usb/lp1", TRUVeDeviceTipo::dtArquivoDispositivo, "/dev/usb/lp1", 0},
        {"TCP:192.168.0.50", TRUVeDeviceTipo::dtTCP, "192.168.0.50", 9100},
        {"tcp:impressora.local:9101", TRUVeDeviceTipo::dtTCP, "impressora.local", 9101},
        {"RAW:Caixa_1", TRUVeDeviceTipo::dtRawCups, "Caixa_1", 0},
        {"FILE:" + dir.filePath("cupom.prn"), TRUVeDeviceTipo::dtArquivo, dir.filePath("cupom.prn"), 0},
        {"FILE:" + dir.filePath("caixa2/cupom.prn"), TRUVeDeviceTipo::dtArquivo,
         dir.filePath("caixa2/cupom.prn"), 0},
    };
    for (const Case& c : ok) {
        // Fresh values for each case, so a result left over from the one before cannot pass.
        TRUVeDeviceTipo tipo = TRUVeDeviceTipo::dtNenhum;
        quint16 tcp = 0;
        EXPECT_EQ(c.destino, dev.Destino(c.porta, &tipo, &tcp)) << c.porta.toStdString();
        EXPECT_EQ(c.tipo, tipo) << c.porta.toStdString();
        EXPECT_EQ(c.tcp, tcp) << c.porta.toStdString();
    }
    // Covers numbers just outside the range, a TCP port above 65535, characters not allowed in
    // host or queue names, paths that climb out of the printing folder, the folder itself, hidden
    // files and devices that are not printers.
    for (const QString& bad : {QString("COM65"), QString("COM0"), QString("LPT4"), QString("/etc/passwd"),
                               QString("/dev/sda"), QString("TCP:host;reboot"), QString("TCP:host:70000"),
                               QString("RAW:fila ruim"), QString("RAW:../x"), QString("FILE:relativo.prn"),
                               QString("FILE:" + dir.path() + "/../fora.prn"), QString("FILE:/dev/null"),
                               QString("FILE:" + dir.path()), QString("FILE:/pasta/que/nao/existe/x.prn"),
                               QString("FILE:" + dir.filePath(".bashrc")), QString("|lpr")}) {
        try {
            dev.Destino(bad);
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const ERUVeDeviceConfig& e) {
            EXPECT_TRUE(e.Message().startsWith("Porta \"")) << e.Message().toStdString();
        }
    }
    // A plain file elsewhere, such as one of the user's own files, is never written.
    QTemporaryDir other;
    // This path is well formed and its folder exists, so it fails for its place alone and with a
    // different message from the names above.
    try {
        dev.Destino("FILE:" + other.filePath("notas.txt"));
        ADD_FAILURE() << "wrote outside the printing folder";
    } catch (const ERUVeDeviceConfig& e) {
        EXPECT_TRUE(e.Message().startsWith("O arquivo de impressão")) << e.Message().toStdString();
    }
}

TEST(DevicePorts, MissingOrSilentDevicesFailWithAClearMessage) {
    struct Case {
        QString porta;
        QString expected;
    };
    const Case cases[] = {
        {"TCP:127.0.0.1:1", "Não foi possível conectar à impressora em 127.0.0.1:1"},
        {"/dev/ttyUSB97", "A porta /dev/ttyUSB97 não existe"},
        {"/dev/usb/lp9", "Não foi possível abrir a porta /dev/usb/lp9"},
    };
    for (const Case& c : cases) {
        TRUVeDevice d;
        d.Porta = c.porta;
        d.TimeOut = 500;
        try {
            d.Ativar();
            ADD_FAILURE() << "opened " << c.porta.toStdString();
        } catch (const ERUVeDeviceError& e) {
            EXPECT_TRUE(e.Message().startsWith(c.expected)) << e.Message().toStdString();
        }
        EXPECT_FALSE(d.Ativo());
    }

    // A port another program holds.
    {
        PtyPair held;
        TRUVeDevice first, second;
        // Both devices live in one process, so the port must be refused to a second opener even
        // there.
        first.Porta = second.Porta = held.slavePath();
        first.Ativar();
        try {
            second.Ativar();
            ADD_FAILURE() << "a port in use opened twice";
        } catch (const ERUVeDeviceError& e) {
            EXPECT_TRUE(e.Message().contains("está em uso por outro programa")) << e.Message().toStdString();
        }
    }

    // A serial printer that stops taking bytes (hardware flow held off) is reported, not waited on forever.
    PtyPair pty;
    TRUVeDevice d;
    d.Porta = pty.slavePath();
    d.TimeOut = 300;
    d.Ativar();
    // One mebibyte, far more than a pseudo-terminal buffers, so the write has to stall and run
    // into the 300 ms limit.
    QByteArray big(1 << 20, 'x');
    try {
        d.EnviaString(big);
        ADD_FAILURE() << "a megabyte went into a pty nobody reads";
    } catch (const ERUVeDeviceError& e) {
        EXPECT_TRUE(e.Message().contains("não recebeu os dados em 300 ms")) << e.Message().toStdString();
    }
}

TEST(DeviceTransports, SerialAndLoopbackPrintersReceiveTheJob) {
    PtyPair pty;
    // Must come before Ativar, since the Epson model asks for its status on opening and would
    // otherwise time out.
    pty.servePrinterStatus();
    TRUVePosPrinter p;
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.SetPorta(pty.slavePath());
    // The job is 12 bytes long and SENDBYTESCOUNT is 4, so it exceeds the count and must still
    // arrive complete and in order.
    p.Device.SetParamsString("BAUD=14400 DATA=8 PARITY=N STOP=1 SENDBYTESCOUNT=4 SENDBYTESINTERVAL=1");
    p.Ativar();
    p.Imprimir("</ce>PTY OK</corte>");
    const QByteArray viaPty = pty.readMaster(12);
    EXPECT_EQ(QByteArray("\x1B"
                         "a\x01"
                         "PTY OK\x1DV\x01",
                         12),
              viaPty);
    p.Desativar();

    LoopbackPrinter net;
    p.SetPorta(QString("TCP:127.0.0.1:%1").arg(net.port()));
    p.ControlePorta = true; // a connection per printout, closed afterwards
    p.Ativar();
    p.Imprimir("REDE 1");
    p.Imprimir("REDE 2", true);
    // The first text goes out without a line end, and the second gets one from the true argument:
    // 6 + 7 = 13 bytes, gathered over two connections.
    EXPECT_EQ(QByteArray("REDE 1REDE 2\n"), net.waitFor(13));
    p.Desativar();

    // A printer that drops the connection fails the printout and the port is closed, to be opened afresh.
    {
        auto flaky = std::make_unique<LoopbackPrinter>();
        const quint16 port = flaky->port();
        // Keeps the connection from Ativar open between printouts, so the next printout uses the
        // one that is about to be dropped.
        p.ControlePorta = false;
        p.SetPorta(QString("TCP:127.0.0.1:%1").arg(port));
        p.Ativar();
        flaky.reset(); // the printer goes away
        // A short text could vanish into the socket buffer without an error; a mebibyte cannot, so
        // the loss shows during this call.
        EXPECT_THROW(p.Imprimir(QString(1 << 20, 'x')), ERUVeDeviceError);
        EXPECT_FALSE(p.Device.Ativo());
    }
}

TEST(DeviceTransports, PrinterThatIsOffOrOffLineIsReportedOnOpening) {
    struct Case {
        int answer;
        QString expected;
    };
    // The -1 case sends no answer. 0x12 | 0x08 gives 0x1A, a valid status with the off-line bit
    // set. 0x41 has neither of the bits in 0x12, so it is not accepted as a status at all.
    const Case cases[] = {
        {-1, "não respondeu em 300 ms"},
        {0x12 | 0x08, "está fora de linha"},
        {0x41, "respondeu de forma inesperada"},
    };
    for (const Case& c : cases) {
        LoopbackPrinter net(c.answer);
        TRUVePosPrinter p;
        p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
        p.SetPorta(QString("TCP:127.0.0.1:%1").arg(net.port()));
        p.Device.TimeOut = 300;
        try {
            p.Ativar();
            ADD_FAILURE() << "opened with answer " << c.answer;
        } catch (const ERUVeDeviceError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << e.Message().toStdString();
        }
        // A failed status check must also close the connection that had already been opened, so
        // both levels are tested.
        EXPECT_FALSE(p.Ativo());
        EXPECT_FALSE(p.Device.Ativo());
    }
    // A serial printer that is switched off answers nothing either.
    PtyPair pty;
    TRUVePosPrinter p;
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.SetPorta(pty.slavePath());
    p.Device.TimeOut = 300;
    EXPECT_THROW(p.Ativar(), ERUVeDeviceError);
    // The plain-text model has no status to ask for.
    p.SetModelo(TRUVePosPrinterModelo::ppTexto);
    // The same silent terminal now opens, which shows that the failure above came from the status
    // request and not from the port.
    EXPECT_NO_THROW(p.Ativar());
}

TEST(DeviceTransports, DefaultTcpPortIs9100) {
    quint16 port = 0;
    TRUVeDevice().Destino("TCP:127.0.0.1", nullptr, &port);
    EXPECT_EQ(9100, port);
}

TEST(BarcodeReader, CodesWithAndWithoutSuffixAndSplitOverTwoReads) {
    PtyPair pty;
    TRUVeLCB lcb;
    lcb.SetPorta(pty.slavePath());
    lcb.Intervalo = 300; // the default: wide enough that the split code below stays one code under load
    QStringList codes;
    // The handler takes no argument; the code is read from the reader while the notification runs.
    lcb.OnLeCodigo = [&] { codes << lcb.UltimoCodigo(); };
    lcb.Ativar();

    pty.writeMaster("7891000100103\r");
    spinUntil([&] { return codes.size() == 1; });
    pty.writeMaster("78910");
    // Lets the reader take in the first half on its own. The 50 ms stay below Intervalo, so
    // "78910" is held and joined with "00053".
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // This one write finishes a code and brings a whole second one, so it must cause two
    // notifications.
    pty.writeMaster("00053\r4006381333931\r");
    spinUntil([&] { return codes.size() == 3; });
    pty.writeMaster("SEMSUFIXO"); // a reader set to send no suffix: the pause ends the code
    spinUntil([&] { return codes.size() == 4; });
    EXPECT_EQ((QStringList{"7891000100103", "7891000053", "4006381333931", "SEMSUFIXO"}), codes);

    lcb.ExcluirSufixo = false;
    pty.writeMaster("123\r");
    spinUntil([&] { return codes.size() == 5; });
    // Stops here if the wait ran out, because the next line reads element 4.
    ASSERT_EQ(5, codes.size());
    EXPECT_EQ(QString("123\r"), codes[4]);

    lcb.Desativar();
    // Each # introduces a decimal character code, so #13#10 stands for CR and LF.
    lcb.Sufixo = "#13#10";
    EXPECT_EQ(QByteArray("\r\n"), TRUVeLCB::SufixoBytes(lcb.Sufixo));
    // A network port is refused for a reader as a configuration error.
    lcb.SetPorta("TCP:127.0.0.1");
    EXPECT_THROW(lcb.Ativar(), ERUVeDeviceConfig);
}
