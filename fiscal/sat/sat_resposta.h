#pragma once

// The device's answer line split into its fields, and the device status read from a status answer.

#include "fiscal/sat/sat_tipos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace talvex::sat {
class TRede;
}

class TRUVeSATResposta {
public:
    int numeroSessao = 0;
    int codigoDeRetorno = 0;
    int codigoDeErro = 0; // the alert or error code of four digits some answers carry in field 2
    QString mensagemRetorno;
    int codigoSEFAZ = 0;
    QString mensagemSEFAZ;
    QStringList RetornoLst;

    const QString& RetornoStr() const { return FRetornoStr; }
    // Parses the answer: fields at every "|", session and code, then the messages.
    void SetRetornoStr(const QString& AValue);
    void Clear();

private:
    QString FRetornoStr;
};

class TRUVeSATStatus {
public:
    QString NSERIE;
    QString LAN_MAC;
    TRUVeSATStatusLan STATUS_LAN = TRUVeSATStatusLan::lanCONECTADO;
    TRUVeSATNivelBateria NIVEL_BATERIA = TRUVeSATNivelBateria::batALTO;
    QString MT_TOTAL;
    QString MT_USADA;
    QDateTime DH_ATUAL; // null stands for no date
    QString VER_SB;
    QString VER_LAYOUT;
    QString ULTIMO_CFe;
    QString LISTA_INICIAL;
    QString LISTA_FINAL;
    QDateTime DH_CFe;
    QDateTime DH_ULTIMA;
    QDateTime CERT_EMISSAO;
    QDateTime CERT_VENCIMENTO;
    TRUVeSATEstadoOperacao ESTADO_OPERACAO = TRUVeSATEstadoOperacao::opDESBLOQUEADO;

    void Clear() { *this = TRUVeSATStatus(); }

    // Fills the status and the network fields of ARede from the fields of a status answer (code 10000).
    // An answer of fewer than 27 fields leaves the status cleared and ARede as it was, and raises.
    void LerResposta(const QStringList& Campos, talvex::sat::TRede& ARede);

    static QString StatusLanToStr(TRUVeSATStatusLan s);
    static TRUVeSATStatusLan StrToStatusLan(const QString& s);
    static QString NivelBateriaToStr(TRUVeSATNivelBateria n);
    static TRUVeSATNivelBateria StrToNivelBateria(const QString& s, bool& ok);
    static QString EstadoOperacaoToStr(TRUVeSATEstadoOperacao e);
    static TRUVeSATEstadoOperacao StrToEstadoOperacao(const QString& s, bool& ok);
};

namespace talvex::sat {
// A device date-time "yyyymmddhhnnss"; missing parts count as 0, and text that gives no valid moment is
// the null date-time.
QDateTime dataHoraDoSAT(const QString& s);
} // namespace talvex::sat
