/*
 * Turns a port name into an open serial line, printer device, plain file, TCP socket or CUPS
 * queue, and moves bytes through it. Destino is the gate: it checks the name and yields the
 * transport and its target, which Ativar then opens and records. EnviaString opens the port on
 * demand, then either hands the bytes to CUPS as one job or sends them in paced blocks through
 * whichever handle is open. The recorded transport stays in force until Desativar, so a change to
 * Porta or Baud takes effect only at the next opening.
 */
#include "components/ruve_device.h"

#include "components/components_exceptions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <cups/cups.h>

namespace talvex::devices {
namespace {

// Shared by the port search and Destino, so both agree on which serial paths count. The anchors
// demand the whole path: "/dev/ttyUSB0" matches, "/dev/ttyUSB0/x" does not.
const QRegularExpression& deviceSerialPattern() {
    static const QRegularExpression re(
        QStringLiteral("^/dev/(ttyS\\d{1,3}|ttyUSB\\d{1,3}|ttyACM\\d{1,3}|pts/\\d{1,5})$"));
    return re;
}

// Same role for printer nodes, with one or two digits: "/dev/usb/lp0" and "/dev/lp12" match,
// "/dev/lp123" does not.
const QRegularExpression& devicePrinterPattern() {
    static const QRegularExpression re(QStringLiteral("^/dev/(usb/lp\\d{1,2}|lp\\d{1,2})$"));
    return re;
}

// The enum value is the index, so the table must keep the order of TRUVeSerialParity.
// SetParamsString holds the same list for the way back; change both together.
QString deviceParityCode(TRUVeSerialParity p) {
    static const char* codes[] = {"N", "O", "E", "M", "S"};
    return QString::fromLatin1(codes[int(p)]);
}

// Indexed like the parity table. One and a half stop bits are written with a comma, "1,5", which
// is also the form SetParamsString compares against.
QString deviceStopCode(TRUVeSerialStop s) {
    static const char* codes[] = {"1", "1,5", "2"};
    return QString::fromLatin1(codes[int(s)]);
}

// No code contains a blank, because SetParamsString splits its input on white space.
QString deviceHandShakeCode(TRUVeHandShake h) {
    static const char* codes[] = {"NENHUM", "XON/XOFF", "RTS/CTS", "DTR/DSR"};
    return QString::fromLatin1(codes[int(h)]);
}

// Both limits are inclusive. Empty text fails the conversion, so "BAUD" or "BAUD=" raises the same
// error as a number out of range; "DATA=9" is refused with the range 5 to 8 in the message.
int deviceParamInt(const QString& key, const QString& value, int min, int max) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < min || n > max)
        throw ERUVeDeviceConfig(QStringLiteral("Valor inválido para %1 na configuração serial: \"%2\". "
                                               "Informe um número de %3 a %4.")
                                    .arg(key, value)
                                    .arg(min)
                                    .arg(max));
    return n;
}

// Shows the resolved target only when it differs from what the user typed: "COM1" becomes "COM1
// (/dev/ttyS0)", while "/dev/ttyUSB0" stays as it is.
QString devicePortaDescricao(const QString& porta, const QString& destino) {
    return porta == destino ? porta : QStringLiteral("%1 (%2)").arg(porta, destino);
}

} // namespace
} // namespace talvex::devices

using talvex::devices::deviceHandShakeCode;
using talvex::devices::deviceParamInt;
using talvex::devices::deviceParityCode;
using talvex::devices::devicePortaDescricao;
using talvex::devices::devicePrinterPattern;
using talvex::devices::deviceSerialPattern;
using talvex::devices::deviceStopCode;

// Defined here, not in the header, because the unique_ptr members point to types that the header
// only forward-declares; they must be complete where members are constructed and destroyed.
TRUVeDevice::TRUVeDevice() = default;

TRUVeDevice::~TRUVeDevice() {
    Desativar();
}

// Sole writer of the three flow fields, which keeps them consistent. The two flags are derived
// from the mode, so at most one is true, and DTR/DSR leaves both false.
void TRUVeDevice::SetHandShake(TRUVeHandShake value) {
    m_handShake = value;
    m_hardFlow = value == TRUVeHandShake::hsRTS_CTS;
    m_softFlow = value == TRUVeHandShake::hsXON_XOFF;
}

// Switching off clears the mode only if it was RTS/CTS. With XON/XOFF selected, SetHardFlow(false)
// changes nothing.
void TRUVeDevice::SetHardFlow(bool value) {
    if (value)
        SetHandShake(TRUVeHandShake::hsRTS_CTS);
    else if (m_handShake == TRUVeHandShake::hsRTS_CTS)
        SetHandShake(TRUVeHandShake::hsNenhum);
}

// Mirror of SetHardFlow: switching on replaces any other mode, switching off touches only
// XON/XOFF.
void TRUVeDevice::SetSoftFlow(bool value) {
    if (value)
        SetHandShake(TRUVeHandShake::hsXON_XOFF);
    else if (m_handShake == TRUVeHandShake::hsXON_XOFF)
        SetHandShake(TRUVeHandShake::hsNenhum);
}

// The result can be fed back to SetParamsString and restores the same settings. HARDFLOW or
// SOFTFLOW repeats what HANDSHAKE already says, and the two cannot appear together.
QString TRUVeDevice::ParamsString() const {
    QStringList parts;
    parts << QStringLiteral("BAUD=%1").arg(Baud) << QStringLiteral("DATA=%1").arg(Data)
          << QStringLiteral("PARITY=") + deviceParityCode(Parity)
          << QStringLiteral("STOP=") + deviceStopCode(Stop)
          << QStringLiteral("HANDSHAKE=") + deviceHandShakeCode(m_handShake);
    if (m_hardFlow)
        parts << QStringLiteral("HARDFLOW");
    if (m_softFlow)
        parts << QStringLiteral("SOFTFLOW");
    parts << QStringLiteral("SENDBYTESCOUNT=%1").arg(SendBytesCount)
          << QStringLiteral("SENDBYTESINTERVAL=%1").arg(SendBytesInterval);
    return parts.join(QLatin1Char(' '));
}

void TRUVeDevice::SetParamsString(const QString& value) {
    // Parse everything first, so that a bad string changes nothing.
    int baud = Baud, data = Data, count = SendBytesCount, interval = SendBytesInterval;
    // The locals start from the current values, which is how a key absent from the string keeps
    // its setting.
    TRUVeSerialParity parity = Parity;
    TRUVeSerialStop stop = Stop;
    TRUVeHandShake hs = m_handShake;
    bool hard = false, soft = false, flowGiven = false;
    // Runs of white space count as one separator, and an empty string yields no tokens and so
    // leaves every setting alone. When a key is repeated, the last one wins.
    for (const QString& token : value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const int eq = token.indexOf(QLatin1Char('='));
        // Without "=", the whole token is the key and the value is empty. Upper-casing both sides
        // makes "parity=e" read as PARITY and E.
        const QString key = token.left(eq < 0 ? token.size() : eq).toUpper();
        const QString val = eq < 0 ? QString() : token.mid(eq + 1).toUpper();
        if (key == QLatin1String("BAUD"))
            baud = deviceParamInt(key, val, 50, 4000000);
        else if (key == QLatin1String("DATA"))
            data = deviceParamInt(key, val, 5, 8);
        else if (key == QLatin1String("SENDBYTESCOUNT"))
            count = deviceParamInt(key, val, 0, 999999);
        else if (key == QLatin1String("SENDBYTESINTERVAL"))
            interval = deviceParamInt(key, val, 0, 9999);
        else if (key == QLatin1String("PARITY")) {
            // The position in the list becomes the enum value, so the order must follow
            // TRUVeSerialParity: "E" is at index 2, which is pEven.
            const int i = QStringList{"N", "O", "E", "M", "S"}.indexOf(val);
            if (i < 0)
                throw ERUVeDeviceConfig(
                    QStringLiteral("Paridade inválida na configuração serial: \"%1\". Use N, O, E, M ou S.")
                        .arg(val));
            parity = TRUVeSerialParity(i);
        } else if (key == QLatin1String("STOP")) {
            // A dot is accepted as the decimal mark: "1.5" becomes "1,5", found at index 1, which
            // is s1eMeio.
            const int i = QStringList{"1", "1,5", "2"}.indexOf(
                QString(val).replace(QLatin1Char('.'), QLatin1Char(',')));
            if (i < 0)
                throw ERUVeDeviceConfig(
                    QStringLiteral("Stop bits inválido na configuração serial: \"%1\". Use 1, 1,5 ou 2.")
                        .arg(val));
            stop = TRUVeSerialStop(i);
        } else if (key == QLatin1String("HANDSHAKE")) {
            // Same index-to-enum rule, here in the order of TRUVeHandShake: "RTS/CTS" at index 2
            // gives hsRTS_CTS.
            const int i = QStringList{"NENHUM", "XON/XOFF", "RTS/CTS", "DTR/DSR"}.indexOf(val);
            if (i < 0)
                throw ERUVeDeviceConfig(
                    QStringLiteral("Controle de fluxo inválido na configuração serial: \"%1\". "
                                   "Use NENHUM, XON/XOFF, RTS/CTS ou DTR/DSR.")
                        .arg(val));
            hs = TRUVeHandShake(i);
        } else if (key == QLatin1String("HARDFLOW") && eq < 0) {
            // Only the bare word is a flag. "HARDFLOW=1" fails the eq test and ends in the
            // unknown-parameter error below.
            hard = flowGiven = true;
        } else if (key == QLatin1String("SOFTFLOW") && eq < 0) {
            soft = flowGiven = true;
        } else {
            throw ERUVeDeviceConfig(
                QStringLiteral("Parâmetro desconhecido na configuração serial: \"%1\".").arg(token));
        }
    }
    // Nothing below this point rejects input, so the settings change together or not at all.
    Baud = baud;
    Data = data;
    SendBytesCount = count;
    SendBytesInterval = interval;
    Parity = parity;
    Stop = stop;
    // The mode goes first and the flags may then override it: "HANDSHAKE=NENHUM HARDFLOW" ends as
    // RTS/CTS. If both flags are given, SOFTFLOW is applied last and wins.
    SetHandShake(hs);
    if (flowGiven) {
        if (hard)
            SetHardFlow(true);
        if (soft)
            SetSoftFlow(true);
    }
}

// Lists ports under names that Destino accepts. Built-in ports get their COM number, one above the
// device number, so /dev/ttyS0 is listed as COM1; numbers above 64 are left out, as the COM form
// ends there. Other devices, such as USB adapters, have no COM number and are listed by path.
QStringList TRUVeDevice::AcharPortasSeriais() {
    static const QRegularExpression ttyS(QStringLiteral("^/dev/ttyS(\\d+)$"));
    QStringList out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString loc = info.systemLocation();
        const auto m = ttyS.match(loc);
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt() + 1;
            if (n <= 64)
                out << QStringLiteral("COM%1").arg(n);
        } else if (deviceSerialPattern().match(loc).hasMatch()) {
            out << loc;
        }
    }
    return out;
}

// Device nodes are neither regular files nor folders, so the listing needs QDir::System to see
// them. The pattern then drops names that merely begin with "lp". A folder that does not exist
// adds nothing.
QStringList TRUVeDevice::AcharPortasUSB() {
    QStringList out;
    for (const QString& dir : {QStringLiteral("/dev/usb"), QStringLiteral("/dev")}) {
        for (const QString& name : QDir(dir).entryList({QStringLiteral("lp*")}, QDir::System | QDir::Files)) {
            const QString path = dir + QLatin1Char('/') + name;
            if (devicePrinterPattern().match(path).hasMatch())
                out << path;
        }
    }
    return out;
}

QStringList TRUVeDevice::AcharPortasRAW() {
    QStringList out;
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("RAW:") + QString::fromUtf8(dests[i].name);
    // The names were copied into QStrings above, so the array can go. CUPS needs the same count
    // back to free every entry.
    cupsFreeDests(n, dests);
    return out;
}

// Only builds the path and does not create the folder. Destino refuses FILE: names while the
// folder in PastaArquivos does not exist.
QString TRUVeDevice::PastaArquivosPadrao() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("impressao"));
}

// Tries the name forms in turn and returns at the first that fits; a form that matches but has a
// number out of range falls through to the final error. The optional outputs are written only on
// success, and tcpPort only for a TCP name. Apart from FILE:, which looks at the file system, this
// is pure text matching and opens nothing.
QString TRUVeDevice::Destino(const QString& portaIn, TRUVeDeviceTipo* tipo, quint16* tcpPort) const {
    const QString porta = portaIn.trimmed();
    auto set = [&](TRUVeDeviceTipo t, const QString& d) {
        if (tipo)
            *tipo = t;
        return d;
    };
    if (porta.isEmpty())
        throw ERUVeDeviceConfig(QStringLiteral("Porta não definida"));
    static const QRegularExpression com(QStringLiteral("^COM(\\d{1,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-3])$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tcp(QStringLiteral("^TCP:([A-Za-z0-9.-]{1,253})(?::(\\d{1,5}))?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression raw(QStringLiteral("^RAW:([A-Za-z0-9_.-]{1,127})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // The pattern lets any one or two digits through, so the range is checked here: COM10 gives
    // /dev/ttyS9, while COM0 and COM65 are refused.
    if (auto m = com.match(porta); m.hasMatch()) {
        const int n = m.captured(1).toInt();
        if (n >= 1 && n <= 64)
            return set(TRUVeDeviceTipo::dtSerial, QStringLiteral("/dev/ttyS%1").arg(n - 1));
    }
    if (auto m = lpt.match(porta); m.hasMatch())
        return set(TRUVeDeviceTipo::dtArquivoDispositivo,
                   QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1));
    if (deviceSerialPattern().match(porta).hasMatch())
        return set(TRUVeDeviceTipo::dtSerial, porta);
    if (devicePrinterPattern().match(porta).hasMatch())
        return set(TRUVeDeviceTipo::dtArquivoDispositivo, porta);
    if (auto m = tcp.match(porta); m.hasMatch()) {
        // "TCP:printer" gets port 9100 and "TCP:printer:9101" gets 9101. Five digits can exceed
        // the 16-bit range, so the value is checked before it is narrowed to quint16: 70000 is
        // refused.
        const int p = m.captured(2).isEmpty() ? 9100 : m.captured(2).toInt();
        if (p >= 1 && p <= 65535) {
            if (tcpPort)
                *tcpPort = quint16(p);
            return set(TRUVeDeviceTipo::dtTCP, m.captured(1));
        }
    }
    if (auto m = raw.match(porta); m.hasMatch())
        return set(TRUVeDeviceTipo::dtRawCups, m.captured(1));
    if (porta.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive)) {
        const QString path = porta.mid(5);
        const QFileInfo fi(path);
        // Only a plain file in an existing folder: never a device, a link or a path that climbs out.
        if (QDir::isAbsolutePath(path) && !path.split(QLatin1Char('/')).contains(QStringLiteral("..")) &&
            !fi.fileName().isEmpty() && !fi.fileName().startsWith(QLatin1Char('.')) &&
            fi.absoluteDir().exists() && !fi.isSymLink() && (!fi.exists() || fi.isFile())) {
            // Both paths are resolved through symbolic links before they are compared, so a linked
            // sub-folder is judged by where it really leads. The canonical path is empty when
            // PastaArquivos does not exist.
            const QString base = QFileInfo(PastaArquivos).canonicalFilePath();
            const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
            // The added slash stops a sibling folder from passing as a child: with base /a/print,
            // /a/print2 is refused and /a/print/x is accepted.
            if (base.isEmpty() || (folder != base && !folder.startsWith(base + QLatin1Char('/'))))
                throw ERUVeDeviceConfig(
                    QStringLiteral("O arquivo de impressão \"%1\" fica fora da pasta de impressão "
                                   "\"%2\". Use um arquivo dentro dessa pasta.")
                        .arg(path, PastaArquivos));
            return set(TRUVeDeviceTipo::dtArquivo, path);
        }
    }
    throw ERUVeDeviceConfig(
        QStringLiteral("Porta \"%1\" inválida. Use COM1 a COM64, LPT1 a LPT3, /dev/ttyUSB0, /dev/usb/lp0, "
                       "TCP:endereço[:porta], RAW:fila de impressão ou FILE:/caminho/do/arquivo.")
            .arg(porta));
}

// Resolves Porta as it stands now and does not look at the open connection, so it works before
// Ativar. An unusable name gives dtNenhum instead of an exception.
TRUVeDeviceTipo TRUVeDevice::Tipo() const {
    TRUVeDeviceTipo t = TRUVeDeviceTipo::dtNenhum;
    try {
        Destino(Porta, &t);
    } catch (const ERUVeException&) {
        return TRUVeDeviceTipo::dtNenhum;
    }
    return t;
}

bool TRUVeDevice::Ativo() const {
    return m_tipo != TRUVeDeviceTipo::dtNenhum;
}

// Does nothing when already active. A failure at any step raises an exception and leaves the
// object inactive, because the state is recorded only at the end.
void TRUVeDevice::Ativar() {
    if (Ativo())
        return;
    TRUVeDeviceTipo tipo = TRUVeDeviceTipo::dtNenhum;
    quint16 tcpPort = 9100;
    const QString destino = Destino(Porta, &tipo, &tcpPort);
    const QString nome = devicePortaDescricao(Porta.trimmed(), destino);
    switch (tipo) {
    case TRUVeDeviceTipo::dtSerial:
        openSerial(destino);
        break;
    case TRUVeDeviceTipo::dtArquivoDispositivo:
    case TRUVeDeviceTipo::dtArquivo: {
        auto f = std::make_unique<QFile>(destino);
        // Append keeps earlier output in a plain file, which WriteOnly alone would truncate. A
        // printer device is opened unbuffered so that each write goes straight to it.
        const auto mode = tipo == TRUVeDeviceTipo::dtArquivo ? QIODevice::WriteOnly | QIODevice::Append
                                                             : QIODevice::WriteOnly | QIODevice::Unbuffered;
        if (!f->open(mode))
            throw ERUVeDeviceError(
                QStringLiteral("Não foi possível abrir a porta %1: %2. Verifique se a impressora "
                               "está ligada e conectada e se o usuário tem acesso à porta.")
                    .arg(nome, f->errorString()));
        m_file = std::move(f);
        break;
    }
    case TRUVeDeviceTipo::dtTCP: {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(destino, tcpPort);
        // connectToHost only starts the connection. Blocking here, for at most TimeOut, makes
        // failure known to the caller and needs no event loop.
        if (!s->waitForConnected(TimeOut))
            throw ERUVeDeviceError(
                QStringLiteral("Não foi possível conectar à impressora em %1:%2 (%3). Verifique o "
                               "endereço, a porta e se a impressora está ligada na rede.")
                    .arg(destino)
                    .arg(tcpPort)
                    .arg(s->errorString()));
        m_socket = std::move(s);
        break;
    }
    // A CUPS queue has nothing to hold open; sendRawCups creates a job for each send, so a missing
    // queue shows up only then.
    case TRUVeDeviceTipo::dtRawCups:
    case TRUVeDeviceTipo::dtNenhum:
        break;
    }
    // Setting m_tipo is what makes Ativo return true, so it must come after the opening has
    // succeeded.
    m_tipo = tipo;
    m_destino = destino;
    m_tcpPort = tcpPort;
}

// Opens for reading as well as writing because LeString and LeDisponivel use the same handle. The
// port moves into m_serial only once every setting is accepted; until then an exception closes it
// through the local pointer.
void TRUVeDevice::openSerial(const QString& path) {
    auto s = std::make_unique<QSerialPort>();
    s->setPortName(path);
    if (!s->open(QIODevice::ReadWrite)) {
        const QString nome = devicePortaDescricao(Porta.trimmed(), path);
        if (s->error() == QSerialPort::DeviceNotFoundError)
            throw ERUVeDeviceError(
                QStringLiteral("A porta %1 não existe. Verifique o nome da porta.").arg(nome));
        if (s->error() == QSerialPort::PermissionError)
            throw ERUVeDeviceError(
                QStringLiteral("A porta %1 está em uso por outro programa ou o usuário não tem "
                               "acesso a ela. Feche o outro programa ou ajuste as permissões.")
                    .arg(nome));
        throw ERUVeDeviceError(
            QStringLiteral("Não foi possível abrir a porta %1: %2.").arg(nome, s->errorString()));
    }
    // 14400 and 56000 are not standard rates: Qt sets them as custom speeds.
    const bool ok = s->setBaudRate(Baud) && s->setDataBits(QSerialPort::DataBits(Data)) &&
                    s->setParity([this] {
                        switch (Parity) {
                        case TRUVeSerialParity::pOdd:
                            return QSerialPort::OddParity;
                        case TRUVeSerialParity::pEven:
                            return QSerialPort::EvenParity;
                        case TRUVeSerialParity::pMark:
                            return QSerialPort::MarkParity;
                        case TRUVeSerialParity::pSpace:
                            return QSerialPort::SpaceParity;
                        default:
                            return QSerialPort::NoParity;
                        }
                    }()) &&
                    s->setStopBits(Stop == TRUVeSerialStop::s2        ? QSerialPort::TwoStop
                                   : Stop == TRUVeSerialStop::s1eMeio ? QSerialPort::OneAndHalfStop
                                                                      : QSerialPort::OneStop) &&
                    s->setFlowControl(m_hardFlow   ? QSerialPort::HardwareControl
                                      : m_softFlow ? QSerialPort::SoftwareControl
                                                   : QSerialPort::NoFlowControl);
    // The chain stops at the first setting the port refuses, so errorString describes that one.
    if (!ok)
        throw ERUVeDeviceConfig(QStringLiteral("A porta %1 não aceitou a configuração \"%2\": %3.")
                                    .arg(Porta.trimmed(), ParamsString(), s->errorString()));
    // Qt has no DTR/DSR flow mode, so the port runs with none and the DTR line is raised by hand.
    if (m_handShake == TRUVeHandShake::hsDTR_DSR)
        s->setDataTerminalReady(true);
    m_serial = std::move(s);
}

// Can be called repeatedly: with nothing open it merely resets empty pointers.
void TRUVeDevice::Desativar() {
    if (m_socket) {
        // disconnectFromHost lets pending data go out first. The socket may already be unconnected
        // on return, so the wait, limited to TimeOut, runs only if it is not.
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->waitForDisconnected(TimeOut);
    }
    m_socket.reset();
    m_serial.reset();
    m_file.reset();
    m_tipo = TRUVeDeviceTipo::dtNenhum;
}

// Activation comes before the empty check, so sending no bytes still opens the port and reports a
// bad one.
void TRUVeDevice::EnviaString(const QByteArray& bytes) {
    if (!Ativo())
        Ativar();
    if (bytes.isEmpty())
        return;
    if (m_tipo == TRUVeDeviceTipo::dtRawCups)
        sendRawCups(bytes);
    else
        sendBlocks(bytes);
}

// With SendBytesCount 100, 250 bytes go out as 100, 100 and 50, with the pause before the second
// and third blocks. An error midway leaves the earlier blocks sent and the port active.
void TRUVeDevice::sendBlocks(const QByteArray& bytes) {
    const int block = SendBytesCount > 0 ? SendBytesCount : int(bytes.size());
    QIODevice* dev = m_serial   ? static_cast<QIODevice*>(m_serial.get())
                     : m_socket ? static_cast<QIODevice*>(m_socket.get())
                                : static_cast<QIODevice*>(m_file.get());
    const QString nome = devicePortaDescricao(Porta.trimmed(), m_destino);
    for (qsizetype pos = 0; pos < bytes.size(); pos += block) {
        if (pos > 0 && SendBytesInterval > 0)
            QThread::msleep(SendBytesInterval);
        const QByteArray part = bytes.mid(pos, block);
        if (dev->write(part) != part.size())
            throw ERUVeDeviceError(
                QStringLiteral("Falha ao enviar para a porta %1: %2.").arg(nome, dev->errorString()));
        // A file has no peer to wait for, so it is flushed and the drain loop below is skipped.
        if (m_file) {
            m_file->flush();
            continue;
        }
        // The clock restarts with each block, so TimeOut limits one block and a long job may take
        // longer in total.
        QElapsedTimer t;
        t.start();
        while (dev->bytesToWrite() > 0) {
            // The wait is kept at 1 ms or more because Qt takes -1 as no limit. The inner check on
            // bytesToWrite avoids an error when the last bytes left just as the time ran out.
            if (!dev->waitForBytesWritten(int(qMax<qint64>(1, TimeOut - t.elapsed()))) ||
                t.elapsed() >= TimeOut)
                if (dev->bytesToWrite() > 0)
                    throw ERUVeDeviceError(
                        QStringLiteral("A impressora na porta %1 não recebeu os dados em %2 ms. "
                                       "Verifique se está ligada, conectada e com papel.")
                            .arg(nome)
                            .arg(TimeOut));
        }
    }
}

// Each call makes one job with one document, in the order CUPS requires: create, start, write,
// finish. Block size and interval do not apply here.
void TRUVeDevice::sendRawCups(const QByteArray& bytes) {
    const QByteArray queue = m_destino.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "Talvex", 0, nullptr);
    // Always throws, so no later step runs after a failed one.
    auto fail = [&](const char* what) {
        throw ERUVeDeviceError(
            QStringLiteral("A fila de impressão %1 não aceitou o trabalho (%2: %3). Verifique se "
                           "a fila existe e aceita trabalhos.")
                .arg(m_destino, QString::fromLatin1(what), QString::fromUtf8(cupsLastErrorString())));
    };
    if (job == 0)
        fail("criar");
    // The final 1 marks this as the job's last document, which tells CUPS that no more will
    // follow.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "Talvex", FilaTexto ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        fail("iniciar");
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
        HTTP_STATUS_CONTINUE)
        fail("enviar");
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK)
        fail("concluir");
}

// Returns what arrived in time, which may be fewer bytes than asked for or none; a timeout is not
// an error. It does not open the port, and a file or CUPS transport gives an empty result.
QByteArray TRUVeDevice::LeString(int aQuantidade, int aTimeOut) {
    QIODevice* dev =
        m_serial ? static_cast<QIODevice*>(m_serial.get()) : static_cast<QIODevice*>(m_socket.get());
    QByteArray out;
    if (!dev)
        return out;
    QElapsedTimer t;
    t.start();
    while (out.size() < aQuantidade) {
        // Waits only when nothing is buffered, and only for what remains of aTimeOut, so data
        // arriving in small pieces does not extend the total.
        if (dev->bytesAvailable() == 0 &&
            !dev->waitForReadyRead(int(qMax<qint64>(1, aTimeOut - t.elapsed()))))
            break;
        out += dev->read(aQuantidade - out.size());
        if (t.elapsed() >= aTimeOut)
            break;
    }
    return out;
}

QByteArray TRUVeDevice::LeDisponivel() {
    if (!m_serial)
        return {};
    // A zero timeout lets Qt collect bytes that have already arrived, without an event loop and
    // without blocking.
    m_serial->waitForReadyRead(0);
    return m_serial->readAll();
}
