#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSerialPort;
class QTcpSocket;
class QFile;

enum class TRUVeSerialParity { pNone, pOdd, pEven, pMark, pSpace };
enum class TRUVeSerialStop { s1, s1eMeio, s2 };
enum class TRUVeHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };
enum class TRUVeDeviceTipo { dtNenhum, dtSerial, dtArquivoDispositivo, dtTCP, dtRawCups, dtArquivo };

// Where bytes for a printer, reader or drawer go. The port name decides the transport:
//   "COM1".."COM64"            serial /dev/ttyS0..; "/dev/ttyS*", "/dev/ttyUSB*", "/dev/ttyACM*",
//   "/dev/pts/N" "LPT1".."LPT3"             parallel printer /dev/lp0..; "/dev/usb/lpN", "/dev/lpN"
//   "TCP:host[:port]"          raw socket, port 9100 when omitted
//   "RAW:queue"                CUPS queue taking the bytes as a raw job
//   "FILE:/absolute/path"      appended to a plain file inside PastaArquivos
// Anything else is refused: a name read from a settings file never reaches an arbitrary device or command.
class TRUVeDevice {
public:
    TRUVeDevice();
    ~TRUVeDevice();
    TRUVeDevice(const TRUVeDevice&) = delete;
    TRUVeDevice& operator=(const TRUVeDevice&) = delete;

    QString Porta;
    int Baud = 9600;
    int Data = 8;
    TRUVeSerialParity Parity = TRUVeSerialParity::pNone;
    TRUVeSerialStop Stop = TRUVeSerialStop::s1;
    int SendBytesCount = 0;    // bytes per send block, 0 sends everything at once
    int SendBytesInterval = 0; // milliseconds between blocks
    int TimeOut = 3000;        // milliseconds for connecting, writing and waiting on a silent device
    // The only folder (with its sub-folders) that "FILE:" ports may write into.
    QString PastaArquivos = PastaArquivosPadrao();
    // A CUPS queue gets plain UTF-8 text that the queue's own driver lays out, in place of raw bytes.
    bool FilaTexto = false;
    static QString PastaArquivosPadrao();

    TRUVeHandShake HandShake() const { return m_handShake; }
    bool HardFlow() const { return m_hardFlow; }
    bool SoftFlow() const { return m_softFlow; }
    // Each of these may change the other two, as the serial line allows one kind of flow control at a time.
    void SetHandShake(TRUVeHandShake value);
    void SetHardFlow(bool value);
    void SetSoftFlow(bool value);

    // "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=NENHUM SENDBYTESCOUNT=0 SENDBYTESINTERVAL=0" with
    // "HARDFLOW" and "SOFTFLOW" when on. PARITY is N, O, E, M or S; STOP 1, 1,5 or 2; HANDSHAKE NENHUM,
    // XON/XOFF, RTS/CTS or DTR/DSR. Keys are read in any order and case; a missing key keeps its value.
    QString ParamsString() const;
    void SetParamsString(const QString& value);

    static QStringList AcharPortasSeriais();
    static QStringList AcharPortasUSB();
    static QStringList AcharPortasRAW();

    TRUVeDeviceTipo Tipo() const;
    void Ativar();
    void Desativar();
    bool Ativo() const;

    void EnviaString(const QByteArray& bytes);
    // Bytes waiting on a serial port, without blocking.
    QByteArray LeDisponivel();
    // Up to aQuantidade bytes from a serial or network port, waiting at most aTimeOut milliseconds.
    QByteArray LeString(int aQuantidade, int aTimeOut);

    // The resolved target of the port name (device file, host, queue or file), for messages and tests.
    QString Destino(const QString& porta, TRUVeDeviceTipo* tipo = nullptr, quint16* tcpPort = nullptr) const;

private:
    void openSerial(const QString& path);
    void sendBlocks(const QByteArray& bytes);
    void sendRawCups(const QByteArray& bytes);

    TRUVeHandShake m_handShake = TRUVeHandShake::hsNenhum;
    bool m_hardFlow = false;
    bool m_softFlow = false;
    TRUVeDeviceTipo m_tipo = TRUVeDeviceTipo::dtNenhum;
    QString m_destino;
    quint16 m_tcpPort = 9100;
    std::unique_ptr<QSerialPort> m_serial;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<QFile> m_file;
};
