/*
 * Declares the enums and callback signatures through which SAT code and its callers exchange
 * values. A handler answers by assigning to its non-const reference parameters, not by returning
 * something; TRUVeSATMensagem has none and just receives.
 */
#pragma once

// The values the SAT component, its drivers and the screens share. Ordinals are stored in the settings:
// never reorder.

#include <QDateTime>
#include <QString>
#include <functional>

// A new model goes at the end, since inserting one would shift the stored numbers after it.
enum class TRUVeSATModelo { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };
enum class TRUVeSATStatusLan { lanCONECTADO, lanNAO_CONECTADO };
enum class TRUVeSATNivelBateria { batALTO, batMEDIO, batBAIXO };
enum class TRUVeSATEstadoOperacao {
    opDESBLOQUEADO,
    opBLOQUEIO_SEFAZ,
    opBLOQUEIO_CONTRIBUINTE,
    opBLOQUEIO_AUTONOMO,
    opBLOQUEIO_DESATIVACAO
};

using TRUVeSATGetChave = std::function<void(QString& Chave)>;
using TRUVeSATGetNumeroSessao = std::function<void(int& NumeroSessao)>;
using TRUVeSATEventoDados = std::function<void(const QString& ADados, QString& ARetorno)>;
using TRUVeSATEvento = std::function<void(QString& ARetorno)>;
using TRUVeSATMensagem = std::function<void(int ACod, const QString& AMensagem)>;
using TRUVeSATCalcPathEvent =
    std::function<void(QString& APath, const QString& ACNPJ, const QDateTime& AData)>;
using TRUVeGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
