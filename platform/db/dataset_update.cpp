/*
 * Writes record changes to the update table and manages cached updates. writeRecord first calls
 * resolveUpdateTarget, which marks the fields belonging to the table (InUpdate) and those
 * identifying a row (InKey) and prepares the RETURNING clause, then builds and runs one statement.
 * Post and Delete call it directly; with CachedUpdates it is ApplyUpdates that calls it for each
 * pending record. Status, applied, original and changed on the record carry a cached change from
 * Post or Delete through ApplyUpdates until CommitUpdates or CancelUpdates clears them.
 */
#include "dataset.h"

#include "connection.h"
#include "dataset_internal.h"
#include "params.h"

#include "db_error.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using talvex::db::Record;
using namespace talvex::db;

namespace {

QString bareTableName(const QString& name) {
    QString n = name.trimmed();
    // The relation is the last dotted part outside quotes.
    int cut = -1;
    bool inQuote = false;
    // For public."My.Table" the dot inside the quotes is passed over, the cut falls after public,
    // and My.Table is returned. A doubled quote flips inQuote twice and so leaves it unchanged.
    // With no dot, cut stays -1 and the whole name is kept.
    for (int i = 0; i < n.size(); ++i) {
        if (n[i] == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (n[i] == QLatin1Char('.') && !inQuote)
            cut = i;
    }
    n = n.mid(cut + 1);
    if (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')) && n.size() >= 2)
        n = n.mid(1, n.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return n;
}

} // namespace

// --- writing to the update table
// -------------------------------------------------------------------------------

void TDataSet::resolveUpdateTarget() {
    // The result is cached under both settings, so changing UpdateTable or KeyFields resolves
    // again. m_resolvedFor is stored as the last step, which means a resolution that throws is
    // tried again on the next write.
    const QString key = UpdateTable + QLatin1Char('|') + KeyFields;
    if (m_resolvedFor == key && !m_resolvedTable.isEmpty())
        return;
    QString table = UpdateTable.trimmed();
    if (table.isEmpty()) {
        QStringList origins;
        for (const auto& f : m_dataFields)
            if (!f->Origin.isEmpty() && !origins.contains(f->Origin))
                origins << f->Origin;
        // The table can be deduced only when the columns name exactly one origin; none at all is
        // an error as well.
        if (origins.size() != 1)
            throw EDatabaseError(
                QStringLiteral("The columns come from %1 tables: set the update table").arg(origins.size()));
        // Quoted so that a dot within the name is not taken for a schema separator by
        // bareTableName.
        table = quoteIdent(origins.first());
    }
    const QString bare = bareTableName(table);
    // If no column reports an origin, all data fields are taken to belong to the table. Otherwise
    // a computed column, whose origin is empty, is kept out of the writes.
    const bool anyOrigin = std::any_of(m_dataFields.begin(), m_dataFields.end(),
                                       [](const auto& f) { return !f->Origin.isEmpty(); });
    for (const auto& f : m_dataFields) {
        f->InUpdate = anyOrigin ? f->Origin.compare(bare, Qt::CaseInsensitive) == 0 : true;
        f->InKey = false;
    }
    // KeyFields takes precedence; the catalog is asked for the primary key only when it is empty.
    QStringList keyColumns = splitNames(KeyFields);
    if (keyColumns.isEmpty()) {
        QSqlQuery q = m_connection->Run(
            QStringLiteral(
                "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = CAST(? AS regclass) AND i.indisprimary "
                "ORDER BY array_position(CAST(i.indkey AS int2[]), a.attnum)"),
            {QStringLiteral("t")}, [&](const QString&) { return QVariant(quoteTableName(table)); });
        while (q.next())
            keyColumns << q.value(0).toString();
    }
    for (const QString& k : keyColumns) {
        TField* match = nullptr;
        for (const auto& f : m_dataFields)
            if (f->InUpdate && (f->OriginColumn.compare(k, Qt::CaseInsensitive) == 0 ||
                                f->m_name.compare(k, Qt::CaseInsensitive) == 0)) {
                match = f.get();
                break;
            }
        // A key column that is absent stops the write, because a WHERE built from part of a
        // composite key could match several rows.
        if (!match)
            throw EDatabaseError(QStringLiteral("Key field '%1' of %2 is not in the dataset").arg(k, bare));
        match->InKey = true;
    }
    if (keyColumns.isEmpty()) // no primary key: the whole original row identifies it
        for (const auto& f : m_dataFields)
            f->InKey = f->InUpdate;
    // An insert reads back the record's columns only, and only those the login may read: "RETURNING *" needs
    // the right to read every column of the table, which a plain user lacks where secret columns are kept
    // from it.
    QStringList legiveis;
    {
        // System columns have numbers below 1, and dropped columns keep their entry in
        // pg_attribute, so the query excludes both.
        QSqlQuery q = m_connection->Run(
            QStringLiteral("SELECT a.attname FROM pg_attribute a WHERE a.attrelid = CAST(? AS regclass) AND "
                           "a.attnum > 0 AND NOT a.attisdropped AND "
                           "has_column_privilege(a.attrelid, a.attnum, 'SELECT')"),
            {QStringLiteral("t")}, [&](const QString&) { return QVariant(quoteTableName(table)); });
        while (q.next())
            legiveis << q.value(0).toString();
    }
    QStringList retorno;
    for (const auto& f : m_dataFields) {
        if (!f->InUpdate)
            continue;
        // The server's own spelling is what gets quoted, since a quoted identifier is
        // case-sensitive. A column selected twice is returned once.
        for (const QString& c : legiveis)
            if (c.compare(f->OriginColumn, Qt::CaseInsensitive) == 0 && !retorno.contains(quoteIdent(c))) {
                retorno << quoteIdent(c);
                break;
            }
    }
    m_returning =
        retorno.isEmpty() ? QString() : QStringLiteral(" RETURNING ") + retorno.join(QStringLiteral(", "));
    m_resolvedTable = quoteTableName(table);
    m_resolvedFor = key;
}

QString TDataSet::quotedUpdateTable() const {
    return m_resolvedTable;
}

// The server says a text is too long for "character varying(8)" but not for which column: the written
// column whose text passes that width is named, as the server names one in its other refusals.
void TDataSet::rethrowNamingColumn(const EDatabaseError& e, const QVector<QVariant>& values,
                                   const QVector<bool>& changed) const {
    // 22001 is the SQLSTATE for a string that is too long. For other errors, or when no column
    // fits, the method simply returns and the caller rethrows the original error.
    if (e.SqlState() != QLatin1String("22001"))
        return;
    static const QRegularExpression largura(QStringLiteral(R"(\((\d+)\))"));
    const QRegularExpressionMatch m = largura.match(e.Message());
    if (!m.hasMatch())
        return;
    // For "character varying(8)" n is 8, so a written text of 9 characters gets its column named,
    // while one of 8 is passed over.
    const int n = m.captured(1).toInt();
    for (const auto& f : m_dataFields) {
        const int i = f->m_index;
        // Columns that were not sent cannot be the cause. The size test also covers a delete,
        // which passes no values.
        if (!f->InUpdate || i >= values.size() || (i < changed.size() && !changed[i]))
            continue;
        const QVariant& v = values[i];
        if (v.metaType().id() == QMetaType::QString && v.toString().size() > n) {
            QString texto = e.Message();
            // The column name goes at the end of the first line, or before the SQLSTATE suffix if
            // there is no line break, or else at the very end.
            qsizetype marca = texto.indexOf(QLatin1Char('\n'));
            if (marca < 0)
                marca = texto.indexOf(QLatin1String(" [SQLSTATE"));
            texto.insert(marca < 0 ? texto.size() : marca,
                         QStringLiteral(" (column \"%1\")").arg(f->OriginColumn));
            m_connection->m_lastErrorText = texto;
            throw EDatabaseError(texto, e.SqlState());
        }
    }
}

void TDataSet::writeRecord(TUpdateStatus status, QVector<QVariant>& values, const QVector<QVariant>& old,
                           const QVector<bool>& changed) {
    // values is both input and output, since an insert writes the returned columns back into it.
    // old supplies the key values for the WHERE clause, so a row whose key was edited is still
    // found under its former key.
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    resolveUpdateTarget();
    QStringList markers;
    QVariantList binds;
    // Each bound value adds a "?" to the SQL and a marker with its index: the third value gets p2,
    // and the callback given to Run reads the 2 back to fetch it from binds.
    auto bind = [&](const QVariant& v) {
        markers << QStringLiteral("p%1").arg(binds.size());
        binds << v;
        return QStringLiteral("?");
    };
    auto where = [&]() {
        QStringList parts;
        for (const auto& f : m_dataFields) {
            if (!f->InKey)
                continue;
            const QVariant v = old[f->m_index];
            // In SQL "= NULL" is never true, so a null key value needs IS NULL and binds nothing.
            if (v.isNull())
                parts << quoteIdent(f->OriginColumn) + QStringLiteral(" IS NULL");
            else
                parts << quoteIdent(f->OriginColumn) + QStringLiteral(" = ") + bind(v);
        }
        return parts.join(QStringLiteral(" AND "));
    };
    QString sql;
    const QString table = quotedUpdateTable();
    if (status == TUpdateStatus::usInserted) {
        QStringList cols, vals;
        for (const auto& f : m_dataFields) {
            // Only assigned columns are listed, which lets the server fill in its defaults for the
            // others. If none was assigned, the statement becomes DEFAULT VALUES.
            if (f->InUpdate && f->m_index < changed.size() && changed[f->m_index]) {
                cols << quoteIdent(f->OriginColumn);
                vals << bind(values[f->m_index]);
            }
        }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES%2").arg(table, m_returning)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
                                   .arg(table, cols.join(QStringLiteral(", ")),
                                        vals.join(QStringLiteral(", ")), m_returning);
    } else if (status == TUpdateStatus::usModified) {
        QStringList sets;
        for (const auto& f : m_dataFields)
            if (f->InUpdate && f->m_index < changed.size() && changed[f->m_index])
                sets << quoteIdent(f->OriginColumn) + QStringLiteral(" = ") + bind(values[f->m_index]);
        // Nothing to set means no statement, and the caller carries on as after a successful
        // write.
        if (sets.isEmpty())
            return;
        // Has to run after the SET list is built, because the "?" marks are matched by position:
        // with two columns set and one key, the key is the third value.
        const QString w = where();
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), w);
    } else if (status == TUpdateStatus::usDeleted) {
        const QString w = where();
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, w);
    } else {
        return;
    }
    QSqlQuery q;
    try {
        q = m_connection->Run(sql, markers, [&](const QString& m) {
            const QVariant v = binds.at(m.mid(1).toInt());
            return v;
        });
    } catch (const EDatabaseError& e) {
        // Throws an error of its own when it can name the column; otherwise the original one goes
        // on from here.
        rethrowNamingColumn(e, values, changed);
        throw;
    }
    if (status == TUpdateStatus::usInserted) {
        // Server defaults and serial keys come back into the record.
        if (q.next()) {
            const QSqlRecord rec = q.record();
            for (const auto& f : m_dataFields) {
                if (!f->InUpdate)
                    continue;
                // A column the login may not read is absent from RETURNING, gives -1 and keeps the
                // value it had.
                const int c = rec.indexOf(f->OriginColumn);
                if (c >= 0)
                    values[f->m_index] = convertColumn(q.value(c), f->m_type);
            }
        }
    } else if (q.numRowsAffected() == 0) {
        // No row had the old key values any more. Throwing keeps the caller from treating the
        // change as written.
        throw EDatabaseError(QStringLiteral("Record not found or changed by another user (%1)").arg(table));
    }
}

// --- cached updates
// --------------------------------------------------------------------------------------------

int TDataSet::ApplyUpdates() {
    CheckActive();
    CheckBrowseMode();
    int errors = 0;
    for (auto& rp : m_store) {
        Record* r = rp.get();
        // Applied records are skipped, so a second call retries just those that failed before.
        if (r->status == TUpdateStatus::usUnmodified || r->applied)
            continue;
        try {
            // In PostgreSQL an error aborts the whole transaction. The savepoint confines it to
            // this record, which stays pending and is counted while the loop goes on.
            m_connection->RunInSavepoint([&] {
                const QVector<QVariant>& old =
                    r->status == TUpdateStatus::usInserted ? r->values : r->original;
                writeRecord(r->status, r->values, old, r->changed);
            });
            // The status is kept and applied tells a written change from a pending one; Post,
            // Delete and CancelUpdates depend on the difference. original now takes the values
            // just written, as later edits start from them.
            r->applied = true;
            r->original = r->values;
            r->changed.clear();
        } catch (const EDatabaseError&) {
            ++errors;
        }
    }
    dataEvent(TDataEvent::deDataSetChange);
    return errors;
}

// Sends nothing to the server and only clears the bookkeeping, so it belongs after a successful
// ApplyUpdates: a change still pending here loses its status and is never written. Deleted records
// left m_view earlier, so erasing them leaves no stale pointer there.
void TDataSet::CommitUpdates() {
    CheckActive();
    m_store.erase(std::remove_if(m_store.begin(), m_store.end(), [](const auto& p) { return p->deleted; }),
                  m_store.end());
    for (auto& r : m_store) {
        r->status = TUpdateStatus::usUnmodified;
        r->applied = false;
        r->original.clear();
        r->changed.clear();
    }
}

void TDataSet::CancelUpdates() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        Cancel();
    // Changes already applied are in the table; only the pending ones are undone.
    m_store.erase(std::remove_if(m_store.begin(), m_store.end(),
                                 [](const auto& p) {
                                     // An applied delete is really gone and is dropped, as is a
                                     // pending insert that never reached the table. An applied
                                     // insert and a pending delete both stay.
                                     return p->applied ? p->deleted : p->status == TUpdateStatus::usInserted;
                                 }),
                  m_store.end());
    for (auto& r : m_store) {
        if (!r->applied && (r->status == TUpdateStatus::usModified || r->status == TUpdateStatus::usDeleted))
            r->values = r->original;
        r->status = TUpdateStatus::usUnmodified;
        // Clearing the flag makes a pending delete visible again once rebuildView runs.
        r->deleted = false;
        r->applied = false;
        r->original.clear();
        r->changed.clear();
    }
    // The old current record may have just been erased, so rebuildView must not try to keep it.
    // With -1 it starts at the first row instead.
    m_cur = -1;
    rebuildView();
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(TDataEvent::deDataSetChange);
}

bool TDataSet::UpdatesPending() const {
    // An edit not yet posted does not count, since the status changes only in Post and Delete.
    return std::any_of(m_store.begin(), m_store.end(),
                       [](const auto& r) { return r->status != TUpdateStatus::usUnmodified && !r->applied; });
}

TUpdateStatus TDataSet::UpdateStatus() const {
    // Without a current record the answer is usUnmodified. An applied row goes on reporting its
    // change until CommitUpdates, CancelUpdates or a new edit resets it.
    Record* r = current();
    return r ? r->status : TUpdateStatus::usUnmodified;
}
