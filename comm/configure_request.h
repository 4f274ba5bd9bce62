#pragma once

#include "comm/rest_cliente.h"

#include <QMap>
#include <QString>

class TDataSet;
class TDBConnection;

// Mirrors one change of one local record (group, product, table, pricing option, product price) to the
// ordering app, and keeps the id the app gives a new object in the record's link column.
class TConfigureRequest {
public:
    // False when the change was cancelled (the reason shown, the dataset's pending change cancelled): the
    // caller must not go on with it. True when it was sent or there was nothing to send. `usaApi`: the
    // company's USA_API_NOSKEL.
    static bool Atualizar_API(TEnumMethod aMethod, TDataSet& aDataSet, const QString& aResourceName,
                              TAuthentication* aAuthentication, const QMap<QString, QString>& aParams,
                              bool usaApi);
};

// The company's USA_API_NOSKEL (false without a parameters row).
bool UsaApiNoskel(TDBConnection& conexao);
