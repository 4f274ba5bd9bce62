#pragma once

#include "components/ruve_device.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

enum class TRUVeSMSModelo { modNenhum, modDaruma, modZTE, modGenerico };
enum class TRUVeSMSSincronismo { sinErro, sinSincronizado, sinNaoSincronizado, sinBuscandoRede };
enum class TRUVeSMSFiltro { fltTudo, fltLidas, fltNaoLidas };

struct TRUVeSMSMensagem {
    QString Telefone, Mensagem, Codigo;
    QDateTime DataHora; // the modem's time stamp, with its offset
};

// A GSM modem on a serial port, spoken to with the standard AT commands in text mode (the Daruma models'
// second SIM tray through their own command). Every command waits at most TempoEsperaMs for its answer.
class TRUVeSMS {
public:
    TRUVeSMS();
    ~TRUVeSMS();

    TRUVeSMSModelo Modelo = TRUVeSMSModelo::modNenhum;
    TRUVeDevice Device;
    int TempoEsperaMs = 30000;
    // Messages over 160 characters go as several messages (otherwise the modem refuses them).
    bool QuebrarMensagens = false;
    // The current part and the number of parts of the message being sent.
    std::function<void(int atual, int total)> OnProgresso;

    void Ativar();
    void Desativar();
    bool Ativo() const { return Device.Ativo(); }

    int BandejasSimCard() const;
    int SimCard();
    void TrocarBandeja(int bandeja);

    // The modem's index of the message sent, "-1" when the modem refused it.
    QString EnviarSMS(const QString& telefone, const QString& mensagem);
    QList<TRUVeSMSMensagem> ListarMensagens(TRUVeSMSFiltro filtro);
    const QList<TRUVeSMSMensagem>& Mensagens() const { return m_mensagens; }
    QString UltimaResposta() const { return m_ultima; }

    bool EmLinha();
    TRUVeSMSSincronismo EstadoSincronismo();
    QString IMEI();
    QString IMSI();
    QString Operadora();
    int NivelSinal();
    QString Fabricante();
    QString ModeloModem();
    QString Firmware();

    // One command and its whole answer up to OK (raises ERUVeDeviceError on ERROR or time-out).
    QString Comando(const QString& at);

private:
    QString aguardar(const QList<QByteArray>& finais);
    QString valor(const QString& at, const QString& prefixo);
    QList<TRUVeSMSMensagem> m_mensagens;
    QString m_ultima;
};

// "yy/MM/dd,hh:mm:ss±zz" of the modem (zz in quarter hours); null when it is not one.
QDateTime DataHoraModem(const QString& texto);
