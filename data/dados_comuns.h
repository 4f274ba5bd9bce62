#pragma once

// Small helpers the business data classes share: open a query, read columns and typed numbers.

#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QStringList>
#include <QVariantMap>

namespace talvex::data::comum {

// Only one workstation alters or deletes a record at a time: a session advisory lock on (classe, cod), kept
// by the connection's pinned session until liberarEdicao. False, with the message shown, when another
// workstation holds it; the transaction the attempt ran in stays open on success.
inline bool travarEdicao(TDBConnection& c, int classe, int cod, const QString& ocupado) {
    c.PinSession();
    const bool obtida = c.ExecSQLScalar(QStringLiteral("select pg_try_advisory_lock(:classe, :cod)"),
                                        {{QStringLiteral("classe"), classe}, {QStringLiteral("cod"), cod}})
                            .toBool();
    if (!obtida) {
        c.Rollback();
        c.UnpinSession();
        MessageDlg(ocupado, mtWarning, {mbOK}, 0);
    }
    return obtida;
}

// Gives the lock back (nothing to give on a lost connection, where the server dropped it); with encerrar the
// transaction the unlock ran in is rolled back.
inline void liberarEdicao(TDBConnection& c, int classe, int cod, bool encerrar = true) {
    if (c.Connected() && !c.TransactionLost()) {
        c.ExecSQLScalar(QStringLiteral("select pg_advisory_unlock(:classe, :cod)"),
                        {{QStringLiteral("classe"), classe}, {QStringLiteral("cod"), cod}});
        if (encerrar)
            c.Rollback();
    }
    c.UnpinSession();
}

// Closes the query, sets its text and bound values, and opens it.
inline void abrir(TDBQuery& q, const QString& sql, const QVariantMap& params = {}) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// A number as the operator types it in pt_BR ("1.234,56"); anything else raises EConvertError.
inline double digitado(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    return StrToFloat(t, TFormatSettings::Brazil());
}

// A column by its name as the code spells it.
inline TField& campo(const TDataSet& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome));
}

// An empty column counts as 0.
inline double numero(const TField& f) {
    return f.IsNull() ? 0 : f.AsFloat();
}

// An AfterOpen handler: the money columns named show two decimals in the grids ("1.234,50").
inline TDataSetNotifyEvent duasCasas(QStringList campos) {
    return [campos](TDataSet& d) {
        for (const QString& c : campos)
            if (TField* f = d.FindField(c))
                f->DisplayFormat = QStringLiteral("#,##0.00");
    };
}

inline bool editandoLinha(const TDataSet& d) {
    return d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit;
}

} // namespace talvex::data::comum
