/*
 * Polls a serial device on a timer and cuts the incoming bytes into codes, at a suffix or after a
 * silence. Activation opens the device and starts the timer; a tick appends what has arrived to
 * m_pending, takes finished codes off its front and passes them to report, which stores a code
 * before calling the handler.
 */
#include "components/ruve_lcb.h"

#include "components/components_exceptions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimer>

namespace {
constexpr int kLcbPollMs = 20;
}

TRUVeLCB::TRUVeLCB() = default;

TRUVeLCB::~TRUVeLCB() {
    Desativar();
}

// Copies the text between matches and turns a "#" with one to three digits into one byte. The mask
// keeps the low eight bits, so "#300" gives 44.
QByteArray TRUVeLCB::SufixoBytes(const QString& sufixo) {
    static const QRegularExpression code(QStringLiteral("#(\\d{1,3})"));
    QByteArray out;
    qsizetype pos = 0;
    auto it = code.globalMatch(sufixo);
    while (it.hasNext()) {
        const auto m = it.next();
        out += sufixo.mid(pos, m.capturedStart() - pos).toLatin1();
        out += char(m.captured(1).toInt() & 0xFF);
        pos = m.capturedEnd();
    }
    out += sufixo.mid(pos).toLatin1();
    return out;
}

bool TRUVeLCB::Ativo() const {
    return m_timer != nullptr;
}

void TRUVeLCB::Ativar() {
    if (Ativo())
        return;
    if (Device.Tipo() != TRUVeDeviceTipo::dtSerial)
        throw ERUVeDeviceConfig(
            QStringLiteral(
                "O leitor de código de barras precisa de uma porta serial (COM1 a COM64 ou /dev/ttyUSB0); "
                "a porta \"%1\" não serve.")
                .arg(Device.Porta));
    // If opening throws, m_timer is still null, so Ativo stays false and a later call tries again.
    Device.Ativar();
    m_pending.clear();
    m_timer = std::make_unique<QTimer>();
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { poll(); });
    m_timer->start(kLcbPollMs);
}

void TRUVeLCB::Desativar() {
    m_timer.reset();
    Device.Desativar();
    m_pending.clear();
}

void TRUVeLCB::poll() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray in = Device.LeDisponivel();
    if (!in.isEmpty()) {
        m_pending += in;
        m_lastByteAt = now;
    }
    const QByteArray suffix = SufixoBytes(Sufixo.trimmed());
    if (!suffix.isEmpty()) {
        qsizetype at;
        // One read may hold several codes: "123\r456\r7" reports 123 and 456 and leaves 7 pending.
        while ((at = m_pending.indexOf(suffix)) >= 0) {
            const QByteArray code = m_pending.left(at + suffix.size());
            m_pending.remove(0, code.size());
            report(ExcluirSufixo ? code.left(at) : code);
        }
    }
    // A reader that sends no suffix: the code is whatever came before the line went quiet.
    if (!m_pending.isEmpty() && now - m_lastByteAt >= Intervalo) {
        const QByteArray code = m_pending;
        m_pending.clear();
        report(code);
    }
}

void TRUVeLCB::report(const QByteArray& code) {
    // A bare suffix with ExcluirSufixo on ends up empty here; the previous code then stays in
    // m_ultimo.
    if (code.isEmpty())
        return;
    m_ultimo = QString::fromLatin1(code);
    if (OnLeCodigo)
        OnLeCodigo();
}
