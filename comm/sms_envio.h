#pragma once

#include "components/ruve_sms.h"

#include <QList>
#include <QString>
#include <functional>

class TDBConnection;

namespace talvex::comm {

// An instalment chosen on the receivables screen and its customer's phones.
struct DestinoSMS {
    int ID_VCTOVENDA = 0;
    QString TEL, TEL2, TEL3;
};

struct ResultadoSMS {
    int Enviadas = 0, Recusadas = 0, Falhas = 0;
    QString UltimoIndice;
};

// The instalments' phones, in the order of the keys.
QList<DestinoSMS> DestinosDasParcelas(TDBConnection& conexao, const QList<int>& ids);

// Sends the text to every phone of every instalment (TEL, TEL2, TEL3, digits only, empty ones skipped),
// logs each message the modem took and stamps its instalment; a refused message ("-1") is counted, neither
// logged nor stamped. An error on one number goes to `erro` and the loop goes on. One commit at the end.
ResultadoSMS EnviarLembretes(TRUVeSMS& modem, TDBConnection& conexao, const QList<DestinoSMS>& destinos,
                             const QString& mensagem, const std::function<void(const QString&)>& erro);
// The final message of a send.
QString MensagemFinal(const ResultadoSMS& r, const QString& ultimaResposta);

// Logs the modem's messages that are not logged yet (same number and time to the second); one commit.
// Returns how many the modem listed.
int ImportarRecebidas(TRUVeSMS& modem, TDBConnection& conexao, TRUVeSMSFiltro filtro);

} // namespace talvex::comm
