/*
 * Works as an in-memory dataset over a REST data server: Open fetches columns and rows, a cursor
 * moves over them, and changes go back one at a time. Edit or Append fills an edit buffer,
 * SetFieldValue changes it, and Post writes it to the local rows and sends it, while Cancel leaves
 * the rows as they were. m_state decides whether a field is read from the buffer or from the
 * current row.
 */
#include "data/rest_client_sql.h"

#include "data/rest_database.h"

#include <QJsonArray>

RestClientSQL::RestClientSQL(RestDataBase* database) : m_database(database) {}

void RestClientSQL::Open() {
    // Old rows are dropped first, so a call that throws leaves the dataset closed instead of
    // showing stale rows.
    Close();
    QJsonObject body;
    body.insert(QStringLiteral("sql"), m_sql);
    body.insert(QStringLiteral("table"), m_updateTable);
    body.insert(QStringLiteral("params"), RestDataBase::EncodeParams(m_params));
    const QJsonObject answer = m_database->Call(QStringLiteral("opendataset"), body);
    for (const QJsonValue& c : answer.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject column = c.toObject();
        m_fields.append({column.value(QStringLiteral("name")).toString(),
                         column.value(QStringLiteral("type")).toString()});
    }
    for (const QJsonValue& r : answer.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray cells = r.toArray();
        QList<QVariant> row;
        // Loops over the columns, not the cells, so a row gets one value per field even when the
        // server sends fewer. Value and the edit buffer rely on that when they index by column.
        for (int i = 0; i < m_fields.size(); ++i)
            row.append(RestDataBase::DecodeValue(m_fields[i].Type, cells.at(i)));
        m_rows.append(row);
    }
    m_active = true;
    m_state = State::Browse;
    m_row = 0;
}

void RestClientSQL::Close() {
    m_active = false;
    m_state = State::Inactive;
    m_fields.clear();
    m_rows.clear();
    m_row = 0;
}

// Sends the given params rather than m_params and leaves loaded rows alone; an answer without
// rowsAffected counts as 0.
int RestClientSQL::ExecSQL(const QString& sql, const TParamValues& params) {
    m_sql = sql;
    QJsonObject body;
    body.insert(QStringLiteral("sql"), sql);
    body.insert(QStringLiteral("params"), RestDataBase::EncodeParams(params));
    const QJsonObject answer = m_database->Call(QStringLiteral("execsql"), body);
    return answer.value(QStringLiteral("rowsAffected")).toInt();
}

int RestClientSQL::FieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RestClientSQL::Value(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows[row][column];
}

void RestClientSQL::Next() {
    // May stop one past the last row: with 3 rows m_row ends at 3, where Value gives an empty
    // QVariant.
    if (m_row < RecordCount())
        ++m_row;
}

QVariant RestClientSQL::FieldValue(const QString& name) const {
    const int column = FieldIndex(name);
    if (column < 0)
        throw ERestDataError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    if (m_state == State::Edit || m_state == State::Insert)
        return m_editBuffer[column];
    return Value(m_row, column);
}

void RestClientSQL::Edit() {
    if (!m_active || Eof())
        throw ERestDataError(QStringLiteral("Nenhum registro para alterar."));
    m_oldValues = m_rows[m_row];
    m_editBuffer = m_oldValues;
    m_state = State::Edit;
}

// The cursor does not move until Post, so Cancel returns to the row that was current.
void RestClientSQL::Append() {
    if (!m_active)
        throw ERestDataError(QStringLiteral("Consulta não está aberta."));
    m_oldValues.clear();
    m_editBuffer = QList<QVariant>(m_fields.size());
    m_state = State::Insert;
}

void RestClientSQL::SetFieldValue(const QString& name, const QVariant& value) {
    if (m_state != State::Edit && m_state != State::Insert)
        throw ERestDataError(QStringLiteral("Consulta não está em edição."));
    const int column = FieldIndex(name);
    if (column < 0)
        throw ERestDataError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    m_editBuffer[column] = value;
}

QJsonObject RestClientSQL::RowObject(const QList<QVariant>& row) const {
    QJsonObject o;
    for (int i = 0; i < m_fields.size(); ++i)
        o.insert(m_fields[i].Name, RestDataBase::EncodeValue(row.value(i)));
    return o;
}

void RestClientSQL::Apply(const QJsonObject& change) {
    QJsonObject body;
    body.insert(QStringLiteral("table"), m_updateTable);
    body.insert(QStringLiteral("changes"), QJsonArray{change});
    m_database->Call(QStringLiteral("applyupdates"), body);
}

void RestClientSQL::Post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    QJsonObject change;
    if (m_state == State::Insert) {
        change.insert(QStringLiteral("action"), QStringLiteral("insert"));
        m_rows.append(m_editBuffer);
        m_row = RecordCount() - 1;
    } else {
        change.insert(QStringLiteral("action"), QStringLiteral("update"));
        // These are the values Edit copied, before SetFieldValue touched the buffer.
        change.insert(QStringLiteral("old"), RowObject(m_oldValues));
        m_rows[m_row] = m_editBuffer;
    }
    change.insert(QStringLiteral("new"), RowObject(m_editBuffer));
    // Set before the call, so after a refusal another Post returns without sending the change
    // again.
    m_state = State::Browse;
    // The row stays posted here; a refusal of the server reaches the caller with the server's text.
    Apply(change);
}

void RestClientSQL::Cancel() {
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
}

void RestClientSQL::Delete() {
    if (!m_active || Eof())
        throw ERestDataError(QStringLiteral("Nenhum registro para excluir."));
    QJsonObject change;
    change.insert(QStringLiteral("action"), QStringLiteral("delete"));
    change.insert(QStringLiteral("old"), RowObject(m_rows[m_row]));
    // The server is asked first; if the call throws, the row stays in the local list.
    Apply(change);
    m_rows.removeAt(m_row);
    // Keeps the cursor on a row when the last one goes: at index 2 of 3 rows, two remain and m_row
    // becomes 1. An emptied set stays at 0.
    if (m_row > 0 && m_row >= RecordCount())
        --m_row;
}
