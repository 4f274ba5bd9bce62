/*
 * Turns SQL text or a table description into statements run on the dataset's connection, and runs
 * them again when the master dataset's values change. Both kinds of dataset compare the master's
 * current values with those they last used and reopen on a difference, so moving between master
 * rows with equal values keeps the open rows. Edits to a query's text reach it through a callback
 * that rebuilds the parameter list. The SQL built here carries markers; the connection gets the
 * values through a lookup by marker.
 */
#include "query.h"

#include "connection.h"
#include "db_error.h"

#include <QSqlQuery>

using namespace talvex::db;

void TSQLStrings::Add(const QString& line) {
    m_lines << line;
    // Empty until a query installs its callback, so a list that stands alone can be edited too.
    if (m_onChange)
        m_onChange();
}

void TSQLStrings::Clear() {
    m_lines.clear();
    if (m_onChange)
        m_onChange();
}

void TSQLStrings::SetText(const QString& text) {
    // Empty parts are kept, so Text() gives back exactly what was set. An empty string becomes one
    // empty line: Count() is then 1, where Clear() leaves 0.
    m_lines = text.split(QLatin1Char('\n'));
    if (m_onChange)
        m_onChange();
}

// --- TDBQuery
// --------------------------------------------------------------------------------------------------

TDBQuery::TDBQuery(TDBConnection* connection) : TDataSet(connection) {
    SQL.m_onChange = [this] { sqlChanged(); };
}

void TDBQuery::sqlChanged() {
    // The open rows belong to the old text, so they go before the parameters change.
    if (Active())
        Close();
    // Text added line by line may not parse until its last line is in. An EDatabaseError here just
    // leaves the list empty until the next change.
    try {
        m_params.Rebuild(uniqueNames(parseSqlParams(SQL.Text()).markers));
    } catch (const EDatabaseError&) {
        m_params.Clear();
    }
}

// Copies the master's values into the parameters and tells whether one of them changed.
// MasterChanged needs that answer; the callers about to run the statement ignore it.
bool TDBQuery::takeMasterValues() {
    TDataSource* src = MasterSource();
    TDataSet* master = src ? src->DataSet() : nullptr;
    if (!master)
        return false;
    // Without MasterFields each parameter name is tried as a master field. Names that the master
    // lacks are skipped below and keep the value the program gave them.
    const QStringList names = MasterFields.isEmpty() ? m_params.Names() : splitNames(MasterFields);
    const bool hasRow = master->Active() && !master->IsEmpty();
    bool changed = false;
    for (const QString& name : names) {
        TParam* p = m_params.FindParam(name);
        TField* f = master->FindField(name);
        if (!p || !f)
            continue;
        const QVariant v = hasRow ? f->Value() : QVariant();
        // Nullness is compared apart from the value, because a typed null integer can compare
        // equal to 0 and the change would be missed.
        if (v.isNull() != p->IsNull() || v != p->Value()) {
            p->SetValue(v);
            changed = true;
        }
    }
    return changed;
}

QSqlQuery TDBQuery::ExecuteSelect() {
    if (!Connection())
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    // Parsed afresh and outside a try block, so an error that sqlChanged swallowed reaches the
    // caller here.
    const ParsedSql parsed = parseSqlParams(SQL.Text());
    if (parsed.sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("The query has no statement"));
    // Must come before Run, whose lookup reads the parameters.
    takeMasterValues();
    // Not forward-only: only then does the driver name each column's table, which Post needs.
    return Connection()->Run(
        parsed.sql, parsed.markers,
        [this](const QString& name) {
            TParam* p = m_params.FindParam(name);
            return p ? p->BoundValue() : QVariant();
        },
        false);
}

QString TDBQuery::DeclareCursor(const QString& cursor) {
    if (!Connection())
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    ParsedSql parsed = parseSqlParams(SQL.Text(), true);
    QString sql = parsed.sql.trimmed();
    // "select 1 ; ;" is cut to "select 1" in two rounds. A semicolon still left after that makes
    // the check below refuse the cursor.
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    // Only a plain query keeps its rows in a cursor (one that locks its rows cannot outlive its
    // transaction); anything else runs as it is.
    const QString head = sql.left(6).toLower();
    const QString folded = sql.toLower();
    if ((head != QLatin1String("select") && !head.startsWith(QLatin1String("with"))) ||
        sql.contains(QLatin1Char(';')) || folded.contains(QLatin1String("for update")) ||
        folded.contains(QLatin1String("for share")) || folded.contains(QLatin1String("for no key update")) ||
        folded.contains(QLatin1String("for key share")))
        return QString();
    // Done after the checks, so a refused statement leaves the parameters as they were.
    takeMasterValues();
    return Connection()->DeclareCursor(cursor, sql, parsed.markers, [this](const QString& name) {
        TParam* p = m_params.FindParam(name);
        return p ? p->BoundValue() : QVariant();
    });
}

void TDBQuery::MasterChanged(TDataSet&) {
    if (takeMasterValues()) {
        Close();
        Open();
    }
}

// Sends the parameters as they stand; unlike ExecuteSelect, it does not take the master's values
// first.
void TDBQuery::ExecSQL() {
    if (!Connection())
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    const ParsedSql parsed = parseSqlParams(SQL.Text());
    QSqlQuery q = Connection()->Run(parsed.sql, parsed.markers, [this](const QString& name) {
        TParam* p = m_params.FindParam(name);
        return p ? p->BoundValue() : QVariant();
    });
    // QtSql gives -1 when the count cannot be determined, the same value the field has before the
    // first run.
    m_rowsAffected = q.numRowsAffected();
}

// --- TDBTable
// --------------------------------------------------------------------------------------------------

TDBTable::TDBTable(TDBConnection* connection) : TDataSet(connection) {}

QSqlQuery TDBTable::ExecuteSelect() {
    if (!Connection())
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    if (TableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("The table has no name"));
    QString sql = QStringLiteral("SELECT * FROM ") + quoteTableName(TableName.trimmed());
    QStringList markers;
    // Cleared even without a master, so that InitNewRecord cannot see values from an earlier
    // opening.
    m_masterValues.clear();
    TDataSet* master = MasterSource() ? MasterSource()->DataSet() : nullptr;
    if (master) {
        const QStringList linked = splitNames(LinkedFields);
        const QStringList masterFields = splitNames(MasterFields);
        // The two lists pair up by position.
        if (linked.size() != masterFields.size())
            throw EDatabaseError(QStringLiteral("MasterFields and LinkedFields differ in length"));
        const bool hasRow = master->Active() && !master->IsEmpty();
        QStringList conds;
        for (int i = 0; i < linked.size(); ++i) {
            // A closed or empty master gives nulls, and "column = NULL" holds for no row, so the
            // detail opens empty.
            m_masterValues << (hasRow ? master->FieldByName(masterFields[i]).Value() : QVariant());
            conds << quoteIdent(linked[i]) + QStringLiteral(" = ?");
            // The marker is the value's position as text: "1" is turned back into index 1 of
            // m_masterValues by the lookup passed to Run.
            markers << QString::number(i);
        }
        if (!conds.isEmpty())
            sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    }
    QStringList order;
    for (const QString& part : splitNames(SortedFields)) {
        QString name = part;
        QString dir;
        const QString upper = part.toUpper();
        if (upper.endsWith(QLatin1String(" DESC"))) {
            // The direction is cut off before quoting, or it would become part of the column name:
            // "B DESC" has 6 characters, less 5 leaves "B".
            name = part.left(part.size() - 5).trimmed();
            dir = QStringLiteral(" DESC");
        } else if (upper.endsWith(QLatin1String(" ASC"))) {
            name = part.left(part.size() - 4).trimmed();
        }
        order << quoteIdent(name) + dir;
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return Connection()->Run(
        sql, markers, [this](const QString& m) { return m_masterValues.value(m.toInt()); }, false);
}

void TDBTable::MasterChanged(TDataSet& master) {
    QVariantList now;
    const bool hasRow = master.Active() && !master.IsEmpty();
    for (const QString& f : splitNames(MasterFields))
        now << (hasRow ? master.FieldByName(f).Value() : QVariant());
    // m_masterValues holds what the open rows were selected with. Lists of different length count
    // as a change too.
    if (now == m_masterValues)
        return;
    Close();
    Open();
}

void TDBTable::InitNewRecord() {
    const QStringList linked = splitNames(LinkedFields);
    // Uses the values of the last opening, so a new record matches the rows on show. The second
    // bound matters when there was no master and the value list is empty.
    for (int i = 0; i < linked.size() && i < m_masterValues.size(); ++i)
        if (!m_masterValues[i].isNull())
            FieldByName(linked[i]).SetValue(m_masterValues[i]);
}
