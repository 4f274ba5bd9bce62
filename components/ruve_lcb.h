#pragma once

#include "components/ruve_device.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;

// Barcode reader on a serial port. A code ends at the suffix ("#13" is a carriage return; "#13#10" also
// names two characters) or, when the reader sends none, after Intervalo milliseconds of silence. Reading runs
// on the event loop of the thread that activated the reader.
class TRUVeLCB {
public:
    TRUVeLCB();
    ~TRUVeLCB();
    TRUVeLCB(const TRUVeLCB&) = delete;
    TRUVeLCB& operator=(const TRUVeLCB&) = delete;

    TRUVeDevice Device;
    QString Sufixo = QStringLiteral("#13");
    bool ExcluirSufixo = true;
    int Intervalo = 300;

    QString Porta() const { return Device.Porta; }
    void SetPorta(const QString& value) { Device.Porta = value; }

    std::function<void()> OnLeCodigo;

    void Ativar();
    void Desativar();
    bool Ativo() const;

    // The last code read, with or without its suffix as ExcluirSufixo says.
    QString UltimoCodigo() const { return m_ultimo; }

    // "#13#10" → "\r\n"; other text stands as it is.
    static QByteArray SufixoBytes(const QString& sufixo);

private:
    void poll();
    void report(const QByteArray& code);

    std::unique_ptr<QTimer> m_timer;
    QByteArray m_pending;
    qint64 m_lastByteAt = 0;
    QString m_ultimo;
};
