/*
 * Runs a dataset's select, turns the rows into records and moves a cursor over them. fetch either
 * converts the whole result into m_store and m_view or, when paged, fills m_view with null places
 * that fetchUpTo replaces as rows are reached. buildFields must run before a record is made,
 * because it settles the record's layout and the column types. Navigation makes the target row
 * first, then moves m_cur and the Bof/Eof flags, and dataEvent tells the attached data sources. A
 * dataset with rows still to read is listed per thread in t_pendingDataSets, so that
 * SessionClosing can read them before their session goes.
 */
#include "dataset.h"

#include "connection.h"
#include "dataset_internal.h"
#include "db_error.h"
#include "filter_expression.h"
#include "params.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using talvex::db::Record;
using namespace talvex::db;

namespace {

constexpr int kNumericOid = 1700;

// Every local date-time a list converts asks the C library for the local zone. With TZ unset glibc reads
// /etc/localtime again on each of those calls (a timestamp column costs about 20 us a row), while a TZ naming
// that same file is read once. Set before main, while the process has a single thread; a TZ the user set,
// even an empty one, is left alone.
[[maybe_unused]] const bool kZonaLocalLidaUmaVez = [] {
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    return true;
}();

TFieldType fieldTypeOf(const QSqlField& f) {
    // The server's type id is asked first because it separates types that reach Qt alike: text
    // (25) becomes a memo, while other character types fall through to the second switch and end
    // as ftString.
    switch (f.typeID()) {
    case 16:
        return TFieldType::ftBoolean;
    case 21:
        return TFieldType::ftSmallint;
    case 23:
    case 26:
        return TFieldType::ftInteger;
    case 20:
        return TFieldType::ftLargeint;
    case 700:
    case 701:
    case 790:
        return TFieldType::ftFloat;
    case kNumericOid:
        return TFieldType::ftBCD;
    case 1082:
        return TFieldType::ftDate;
    case 1083:
    case 1266:
        return TFieldType::ftTime;
    case 1114:
    case 1184:
        return TFieldType::ftDateTime;
    case 25:
        return TFieldType::ftMemo;
    case 17:
        return TFieldType::ftBlob;
    default:
        break;
    }
    // Reached only by type ids not listed above. Whatever Qt does not map to one of these types is
    // handled as a string.
    switch (f.metaType().id()) {
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::Int:
        return TFieldType::ftInteger;
    case QMetaType::LongLong:
        return TFieldType::ftLargeint;
    case QMetaType::Double:
        return TFieldType::ftFloat;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftString;
    }
}

// Datasets of this thread holding a result with rows still to convert (sessions are per thread).
thread_local std::vector<TDataSet*> t_pendingDataSets;

} // namespace

// Follows the master's data source and hands each move to the detail.
class TDataSet::MasterLink : public TDataLink {
public:
    explicit MasterLink(TDataSet* detail) : m_detail(detail) {}

protected:
    void ActiveChanged() override { changed(); }
    void DataSetChanged() override { changed(); }
    void DataSetScrolled() override { changed(); }

private:
    void changed() {
        // A closed detail stays closed: a move of the master renews an open detail but does not
        // open one.
        if (DataSet() && m_detail->Active())
            m_detail->MasterChanged(*DataSet());
    }
    TDataSet* m_detail;
};

// ---------------------------------------------------------------------------------------------------------------

TDataSet::TDataSet(TDBConnection* connection) {
    SetConnection(connection);
}

TDataSet::~TDataSet() {
    // Must come while the view and the store still exist. It closes the server's cursor and takes
    // this dataset off the thread's list, which would otherwise keep a pointer to a destroyed
    // object.
    dropPending();
    m_masterLink.reset();
    // The loop walks a copy, and m_sources is already empty, so nothing a source does to the list
    // while being told can disturb the walk.
    const QList<TDataSource*> sources = m_sources;
    m_sources.clear();
    for (TDataSource* s : sources)
        s->dataSetDestroyed();
    if (m_connection)
        m_connection->detach(this);
}

void TDataSet::SetConnection(TDBConnection* connection) {
    if (connection == m_connection)
        return;
    // The open rows belong to the old connection, so the dataset closes while that connection is
    // still attached. Setting the same connection again returns above and leaves an open dataset
    // open.
    if (Active())
        Close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

void TDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// --- opening and fetching
// --------------------------------------------------------------------------------------

void TDataSet::Open() {
    if (Active())
        return;
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    fire(BeforeOpen);
    // The state changes only after this returns, so a statement that fails leaves the dataset
    // inactive and AfterOpen does not fire.
    fetch();
    // An empty result has no current row (-1), and Bof and Eof are then both true.
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::deActiveChange);
    fire(AfterOpen);
    doAfterScroll();
}

void TDataSet::fetch() {
    // Refresh comes here with the dataset open, so an earlier result may still hold a cursor or a
    // waiting query. Both are let go before the new statement runs.
    dropPending();
    // Paged: a cursor keeps the rows on the server, or else they stay in the driver's copy of the result
    // until they are read. A filter or an order of the client's needs every row at once.
    const bool paged = PageSize > 0 && !m_filtered && m_indexFieldNames.isEmpty();
    // False is an ordinary answer here, meaning that no cursor was declared. The whole result is
    // then read below. A failure of the cursor itself throws instead.
    if (paged && openCursor())
        return;
    QSqlQuery q = ExecuteSelect();
    buildFields(q);
    m_store.clear();
    m_view.clear();
    // The size is -1 when the driver cannot tell it. Paging needs the count beforehand to lay out
    // the view, so an unknown count takes the full conversion below.
    const int rows = q.isSelect() ? q.size() : -1;
    if (paged && rows > 0) {
        // The query moves into the dataset because its result must outlive this call: later pages
        // are read from it.
        m_pending = std::make_unique<QSqlQuery>(std::move(q));
        m_view.assign(size_t(rows), nullptr);
        m_pendingRows = rows;
        t_pendingDataSets.push_back(this);
        fetchUpTo(0);
        return;
    }
    // Column i of the result is data field i, and the application's fields follow. With 3 columns
    // and 2 calculated fields a record has 5 values: 0 to 2 are converted here, 3 and 4 are filled
    // by computeCalcFields.
    const int dataCount = int(m_dataFields.size());
    const int total = int(m_fields.size());
    QVector<TFieldType> types(dataCount);
    for (int i = 0; i < dataCount; ++i)
        types[i] = m_dataFields[size_t(i)]->DataType();
    while (q.next()) {
        auto r = std::make_unique<Record>();
        // Ids run on across Close and Refresh, so a bookmark from an earlier result matches no
        // record of a later one instead of naming a wrong one.
        r->id = m_nextId++;
        r->values.resize(total);
        for (int i = 0; i < dataCount; ++i)
            r->values[i] = convertColumn(q.value(i), types[i]);
        computeCalcFields(r->values);
        m_store.push_back(std::move(r));
    }
    rebuildView();
}

namespace {
// Numbers the cursors of one thread, so that two lists open at once do not use the same cursor
// name.
thread_local int t_cursorNumber = 0;
} // namespace

bool TDataSet::openCursor() {
    const QString name = QStringLiteral("talvex_lista_%1").arg(++t_cursorNumber);
    const QString session = DeclareCursor(name);
    if (session.isEmpty())
        return false;
    // The cursor is recorded before any statement uses it. If one of them throws, dropPending
    // still knows what to close and which list entry to remove.
    m_cursor = name;
    m_cursorSession = session;
    t_pendingDataSets.push_back(this);
    // How many rows the cursor holds, then the fields and the first page.
    QSqlQuery q = cursorStatement(QStringLiteral("MOVE ALL IN ") + name, false);
    // MOVE reports how many rows it passed, which from the start of a new cursor is the row count.
    // It leaves the cursor past the end, so the cursor must be able to go backward for the fetches
    // that follow.
    const int rows = q.numRowsAffected();
    if (rows < 0)
        throw EDatabaseError(QStringLiteral("The list's cursor gave no row count"));
    // Not forward-only: only then does the driver name each column's table, which Post needs.
    QSqlQuery first = cursorStatement(QStringLiteral("FETCH ABSOLUTE 1 FROM ") + name, false);
    // This result serves only for its columns, which it describes even when it holds no row. The
    // first row is read again with its page by fetchUpTo.
    buildFields(first);
    m_store.clear();
    m_view.assign(size_t(rows), nullptr);
    m_pendingRows = rows;
    // Nothing is left to read, so the cursor is closed at once. True still goes back, or fetch
    // would run the select a second time.
    if (rows == 0) {
        dropPending();
        return true;
    }
    fetchUpTo(0);
    return true;
}

QSqlQuery TDataSet::cursorStatement(const QString& sql, bool forwardOnly) const {
    // False keeps Qt from reopening a closed connection: a new session would not have the cursor.
    QSqlQuery q(QSqlDatabase::database(m_cursorSession, false));
    q.setForwardOnly(forwardOnly);
    // Numeric values arrive as text this way, with the digits a double could lose. convertColumn
    // keeps them as text.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql)) {
        const QString code = q.lastError().nativeErrorCode();
        throw EDatabaseError(
            QStringLiteral("The rows of the list cannot be read: %1").arg(q.lastError().text()), code);
    }
    return q;
}

Record* TDataSet::makeRecord(const QSqlQuery& q, const QVector<TFieldType>& types, int row) {
    const int total = int(m_fields.size());
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values.resize(total);
    for (int i = 0; i < types.size(); ++i)
        r->values[i] = convertColumn(q.value(i), types[i]);
    // Runs before the record enters the view. If OnCalcFields throws, the place stays null and
    // m_pendingRows still counts it, so the row can be made later.
    computeCalcFields(r->values);
    Record* raw = r.get();
    m_view[size_t(row)] = raw;
    m_store.push_back(std::move(r));
    // m_pendingRows is the number of null places in m_view, so it falls by one for each place
    // filled.
    --m_pendingRows;
    return raw;
}

void TDataSet::fetchUpTo(int row) const {
    const bool all = row == kAllRows;
    // Returns at once for a row already made and for one out of range, so callers can pass a
    // cursor of -1 unchecked.
    if (m_pendingRows == 0 || (!all && (row < 0 || row >= int(m_view.size()) || m_view[size_t(row)])))
        return;
    // Rows are read from a grid's paint or a const look-up; making records of them changes no value.
    auto* self = const_cast<TDataSet*>(this);
    const int dataCount = int(m_dataFields.size());
    QVector<TFieldType> types(dataCount);
    for (int i = 0; i < dataCount; ++i)
        types[i] = m_dataFields[size_t(i)]->DataType();
    // Whole pages: row k of the view is row k of the result while rows are pending. fetchAll: every row.
    const int page = std::max(PageSize, 1);
    // Only the page that holds the row is read, not the rows before it. With a PageSize of 50 and
    // 130 rows, row 120 gives from 100 and until 130. The divisor is at least 1 because PageSize
    // is public and can be set to 0 after opening.
    const int from = all ? 0 : row / page * page;
    const int until = all ? int(m_view.size()) : std::min(int(m_view.size()), from + page);
    if (m_pending) {
        QSqlQuery& q = *self->m_pending;
        for (int k = from; k < until; ++k) {
            // A filled place keeps its record, since its id may be in use as a bookmark. Pages can
            // overlap rows already made when PageSize changes while rows are pending.
            if (m_view[size_t(k)])
                continue;
            if (!q.seek(k))
                throw EDatabaseError(QStringLiteral("Row %1 of the result cannot be read").arg(k + 1));
            self->makeRecord(q, types, k);
        }
    } else {
        // The server counts rows from 1 and the view from 0, so moving to row `from` stops just
        // before the first row wanted. For from 100 the cursor stands on view row 99 and the fetch
        // begins with 100. Zero stands before the first row.
        self->cursorStatement(QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(from).arg(m_cursor), true);
        QSqlQuery q = self->cursorStatement(
            all ? QStringLiteral("FETCH ALL FROM ") + m_cursor
                : QStringLiteral("FETCH FORWARD %1 FROM %2").arg(until - from).arg(m_cursor),
            true);
        // A row is read from the result on each step, even where the place is already filled, so
        // that k and the result stay in step.
        for (int k = from; k < until && q.next(); ++k)
            if (!m_view[size_t(k)])
                self->makeRecord(q, types, k);
    }
    // The last row has been made, so the cursor or the waiting query is no longer needed.
    if (m_pendingRows == 0)
        self->dropPending();
}

void TDataSet::fetchAll() const {
    if (m_pendingRows > 0) {
        fetchUpTo(kAllRows);
        // The cursor loop ends quietly if the server returns fewer rows than it counted. Callers
        // of fetchAll rely on a view without null places, so a shortfall is an error here.
        if (m_pendingRows > 0)
            throw EDatabaseError(QStringLiteral("The list's rows cannot all be read"));
    }
}

void TDataSet::dropPending() {
    const bool had = m_pending || !m_cursor.isEmpty();
    // After Last and then First the store holds the last page before the first one. The equal
    // sizes matter: a record in the store but not in the view would be lost by the release below.
    if (had && m_pendingRows == 0 && m_store.size() == m_view.size()) {
        // Pages were made out of order: the store follows the rows again, as a filter or an order expects.
        // Every record is in the view while rows are pending.
        for (auto& p : m_store)
            (void)p.release();
        // For this moment only the raw pointers in m_view hold the records. The loop gives them
        // their owners back in view order.
        m_store.clear();
        for (Record* r : m_view)
            m_store.emplace_back(r);
    }
    m_pending.reset();
    if (!m_cursor.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(m_cursorSession, false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("CLOSE ") + m_cursor); // gone with a session that ended: nothing to close
        }
        m_cursor.clear();
        m_cursorSession.clear();
    }
    // Rows not made stay out of the view once their source is gone.
    if (m_pendingRows > 0)
        m_view.erase(std::remove(m_view.begin(), m_view.end(), nullptr), m_view.end());
    // With the count at zero fetchUpTo returns at once, which it must do now that there is no
    // source to read from.
    m_pendingRows = 0;
    if (had)
        t_pendingDataSets.erase(std::remove(t_pendingDataSets.begin(), t_pendingDataSets.end(), this),
                                t_pendingDataSets.end());
}

void TDataSet::SessionClosing(const QSqlDatabase& session) {
    const QSqlDriver* driver = session.driver();
    if (!driver)
        return;
    // The loop walks a copy because fetchAll ends in dropPending, which removes the dataset from
    // the list. A waiting query is matched by its driver, a cursor by the name of its session's
    // connection.
    for (TDataSet* ds : std::vector<TDataSet*>(t_pendingDataSets))
        if ((ds->m_pending && ds->m_pending->driver() == driver) ||
            (!ds->m_cursor.isEmpty() && ds->m_cursorSession == session.connectionName()))
            ds->fetchAll();
}

QVariant TDataSet::convertColumn(const QVariant& v, TFieldType type) const {
    // A null keeps the type of its field, so code that looks at the variant's type sees the same
    // one with or without a value.
    if (v.isNull())
        return QVariant(metaTypeOf(type));
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return v.typeId() == QMetaType::Int ? v : QVariant(v.toInt());
    case TFieldType::ftLargeint:
        return v.typeId() == QMetaType::LongLong ? v : QVariant(v.toLongLong());
    case TFieldType::ftBCD:
        return QVariant(v.toString());
    default:
        return v;
    }
}

void TDataSet::buildFields(const QSqlQuery& q) {
    const QSqlRecord rec = q.record();
    std::vector<std::unique_ptr<TField>> old;
    // Fields whose name and type return are used again, so pointers to them and settings made on
    // them survive a Refresh or a reopening. Those that find no match are destroyed when this
    // method ends, and pointers to them end too.
    old.swap(m_dataFields);
    m_fields.clear();
    QStringList used;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField sf = rec.field(i);
        const QString column = sf.name();
        // A name repeated by a join gets "_1", "_2", ... as the Delphi field lists do.
        QString name = column;
        // Three columns named ID become ID, ID_1 and ID_2. Case is ignored, so id after ID also
        // gets a suffix.
        for (int k = 1; used.contains(name, Qt::CaseInsensitive); ++k)
            name = column + QStringLiteral("_%1").arg(k);
        used << name;
        const TFieldType type = fieldTypeOf(sf);
        // A uuid's reported length is its 16 stored bytes, not the 36 characters of its text.
        constexpr int kUuidOid = 2950;
        const int size =
            type == TFieldType::ftString && sf.length() > 0 && sf.typeID() != kUuidOid ? sf.length() : 0;
        std::unique_ptr<TField> f;
        for (auto& o : old) {
            // A field taken over leaves a null behind in the old list, hence the test of o before
            // its use.
            if (o && o->m_name.compare(name, Qt::CaseInsensitive) == 0 && o->m_type == type) {
                f = std::move(o);
                break;
            }
        }
        if (!f)
            f = std::make_unique<TField>(this, name, type, TFieldKind::fkData, size);
        f->m_size = size;
        f->Origin = sf.tableName();
        // Keeps the name the result gave the column, so the field ID_1 still knows that it came
        // from ID.
        f->OriginColumn = column;
        f->m_index = i;
        m_fields.push_back(f.get());
        m_dataFields.push_back(std::move(f));
    }
    for (auto& a : m_appFields) {
        // The index is both the place in m_fields and the place of the value in each record, so it
        // is set anew whenever the number of columns may have changed.
        a->m_index = int(m_fields.size());
        m_fields.push_back(a.get());
    }
    m_byName.clear();
    m_byFoldedName.clear();
    for (TField* f : m_fields) {
        const QString folded = f->m_name.toCaseFolded();
        if (m_byFoldedName.contains(folded))
            continue;
        m_byFoldedName.insert(folded, f);
        m_byName.insert(f->m_name, f);
    }
    m_resolvedFor.clear();
}

void TDataSet::computeCalcFields(QVector<QVariant>& values) {
    if (m_appFields.empty())
        return;
    // All are set to null first, so a lookup that is skipped below leaves a null and not the value
    // of an earlier computation.
    for (auto& a : m_appFields)
        values[a->m_index] = QVariant(metaTypeOf(a->m_type));
    // The previous target is saved because a computation can start inside another one, for
    // instance when a lookup has to make records. The outer one then goes on with its own values.
    QVector<QVariant>* savedValues = m_calcValues;
    const TDataSetState savedState = m_state;
    m_calcValues = &values;
    try {
        // Lookups run in the order they were added and before OnCalcFields. A lookup can use the
        // result of an earlier lookup as its key, and the handler sees them all, but a key that
        // the handler computes is still null here.
        for (auto& a : m_appFields) {
            if (!a->Lookup() || !a->LookupDataSet || !a->LookupDataSet->Active())
                continue;
            QVariantList keys;
            for (TField* k : fieldList(a->KeyFields))
                keys << values[k->m_index];
            // One null among the key values is enough to skip the lookup, which leaves the field
            // null.
            bool anyNull =
                std::any_of(keys.begin(), keys.end(), [](const QVariant& v) { return v.isNull(); });
            if (!anyNull)
                values[a->m_index] = coerce(
                    a->LookupDataSet->Lookup(a->LookupKeyFields, keys.size() == 1 ? keys[0] : QVariant(keys),
                                             a->LookupResultField),
                    a->m_type, a->m_name);
        }
        if (OnCalcFields) {
            // Set directly and not through setState, so that the data sources are not notified for
            // each row computed.
            m_state = TDataSetState::dsCalcFields;
            OnCalcFields(*this);
        }
    } catch (...) {
        // Without this the dataset would go on reading and writing fields through a pointer to
        // values that may be gone.
        m_calcValues = savedValues;
        m_state = savedState;
        throw;
    }
    m_calcValues = savedValues;
    m_state = savedState;
}

void TDataSet::Close() {
    if (!Active())
        return;
    fire(BeforeClose);
    dropPending();
    // An edit still open at this point is dropped with its buffer and is not posted.
    m_editRecord = nullptr;
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    m_view.clear();
    m_store.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    setState(TDataSetState::dsInactive);
    dataEvent(TDataEvent::deActiveChange);
    fire(AfterClose);
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    fire(BeforeRefresh);
    // Remember the current record by its key where the key is known, else by position.
    QVariantList keyValues;
    QList<TField*> keys;
    try {
        resolveUpdateTarget();
        for (TField* f : m_fields)
            if (f->InKey)
                keys << f;
    } catch (const EDatabaseError&) {
        // A dataset whose update table or key cannot be settled can still be refreshed. It then
        // returns to its old position.
        keys.clear();
    }
    if (Record* r = current())
        for (TField* k : keys)
            keyValues << r->values[k->m_index];
    const int oldRecNo = RecNo();
    // The old records are destroyed here, which is why the key values and the position were copied
    // first.
    fetch();
    int row = keyValues.isEmpty() ? -1 : findRow(keys, keyValues, {});
    // Used when the key is unknown or its record is gone. From record 8 with 5 rows left, 7 is
    // limited to 4, the last row.
    if (row < 0 && !m_view.empty())
        row = std::clamp(oldRecNo - 1, 0, viewSize() - 1);
    fetchUpTo(row);
    m_cur = row;
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    dataEvent(TDataEvent::deDataSetChange);
    fire(AfterRefresh);
}

// --- fields
// ----------------------------------------------------------------------------------------------------

TField* TDataSet::FindField(const QString& name) const {
    if (TField* f = m_byName.value(name))
        return f;
    if (TField* f = m_byFoldedName.value(name.toCaseFolded()))
        return f;
    // Before the first Open the name tables are empty, so the application's own fields are found
    // by a walk. That lets them be set up on a closed dataset.
    if (!Active()) {
        for (const auto& f : m_appFields)
            if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
                return f.get();
    }
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

QStringList TDataSet::FieldNames() const {
    QStringList r;
    for (TField* f : m_fields)
        r << f->m_name;
    return r;
}

QList<TField*> TDataSet::fieldList(const QString& names) const {
    QList<TField*> r;
    for (const QString& n : splitNames(names))
        r << &FieldByName(n);
    return r;
}

TField& TDataSet::AddCalculatedField(const QString& name, TFieldType type, int size) {
    // Records get their size when the dataset opens, so a field added later would have no place in
    // them.
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot add field '%1' to an open dataset").arg(name));
    m_appFields.push_back(std::make_unique<TField>(this, name, type, TFieldKind::fkCalculated, size));
    return *m_appFields.back();
}

TField& TDataSet::AddLookupField(const QString& name, TFieldType type, const QString& keyFields,
                                 TDataSet* lookupDataSet, const QString& lookupKeyFields,
                                 const QString& lookupResultField, int size) {
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot add field '%1' to an open dataset").arg(name));
    auto f = std::make_unique<TField>(this, name, type, TFieldKind::fkLookup, size);
    f->KeyFields = keyFields;
    f->LookupDataSet = lookupDataSet;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    f->ReadOnly = true;
    m_appFields.push_back(std::move(f));
    return *m_appFields.back();
}

QVariant TDataSet::GetFieldValue(const TField& f) const {
    // While a record is being computed, fields read its values and not those of the cursor's row.
    // OnCalcFields therefore sees the right record during a fetch, before the cursor has reached
    // it.
    if (m_calcValues)
        return (*m_calcValues)[f.m_index];
    CheckActive();
    // Edits live in the buffer, and the record itself keeps its old values meanwhile.
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return m_buffer[f.m_index];
    if (Record* r = current())
        return r->values[f.m_index];
    return QVariant(metaTypeOf(f.m_type));
}

void TDataSet::SetFieldValue(TField& f, const QVariant& v) {
    // Inside OnCalcFields an assignment goes straight into the record being computed. Columns of
    // the result are refused there, and the write neither marks the dataset modified nor raises an
    // event.
    if (m_state == TDataSetState::dsCalcFields && m_calcValues) {
        if (f.m_kind == TFieldKind::fkData)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f.m_name));
        (*m_calcValues)[f.m_index] = v;
        return;
    }
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw notEditing();
    if (f.ReadOnly || f.m_kind != TFieldKind::fkData)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f.m_name));
    m_buffer[f.m_index] = v;
    m_assigned[f.m_index] = true;
    m_modified = true;
    // Calculated and lookup fields follow each assignment, and they do so before the event, so a
    // control that reads them on being told finds the new values.
    computeCalcFields(m_buffer);
    dataEvent(TDataEvent::deFieldChange, &f);
}

// --- navigation
// ------------------------------------------------------------------------------------------------

Record* TDataSet::current() const {
    if (m_cur < 0 || m_cur >= int(m_view.size()))
        return nullptr;
    fetchUpTo(m_cur);
    return m_view[size_t(m_cur)];
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    doBeforeScroll();
    m_cur = m_view.empty() ? -1 : 0;
    fetchUpTo(m_cur);
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    doBeforeScroll();
    m_cur = int(m_view.size()) - 1;
    fetchUpTo(m_cur); // the last page only
    m_eof = true;
    m_bof = m_view.empty();
    dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
}

void TDataSet::Next() {
    MoveBy(1);
}
void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    doBeforeScroll();
    const int size = viewSize();
    int moved = 0;
    if (size == 0) {
        m_bof = m_eof = true;
    } else {
        // With 10 rows and the cursor on 7, a move of 5 aims at 12, stops at 9, sets Eof and
        // returns 2. Reaching the last row exactly does not set Eof; only a step beyond it does,
        // so a loop until Eof still visits that row.
        int target = m_cur + distance;
        if (target >= size) {
            target = size - 1;
            m_eof = true;
        } else if (target < 0) {
            target = 0;
            m_bof = true;
        } else {
            m_eof = false;
            m_bof = false;
        }
        if (distance > 0)
            m_bof = false;
        else
            m_eof = false;
        moved = target - m_cur;
        // The row is made before m_cur changes, so a failed read leaves the cursor on its old row.
        fetchUpTo(target);
        m_cur = target;
    }
    // A step against either end moves nothing, and the sources are not told. AfterScroll fires all
    // the same.
    if (moved != 0)
        dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
    return moved;
}

void TDataSet::moveTo(int index) {
    CheckBrowseMode();
    doBeforeScroll();
    fetchUpTo(index);
    m_cur = index;
    // Both flags are cleared even when the index is the first or the last row, so SetRecNo(1)
    // leaves Bof false. The index must be a row of the view, which the callers see to.
    m_bof = m_eof = false;
    dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
}

int TDataSet::RecNo() const {
    return m_cur < 0 ? 0 : m_cur + 1;
}

void TDataSet::SetRecNo(int value) {
    CheckActive();
    if (m_view.empty())
        return;
    moveTo(std::clamp(value, 1, viewSize()) - 1);
}

int TDataSet::RecordCount() const {
    return Active() ? viewSize() : 0;
}

int TDataSet::Bookmark() const {
    Record* r = current();
    // Ids start at 1, so 0 can stand for no record.
    return r ? r->id : 0;
}

int TDataSet::RowOfBookmark(int bookmark) const {
    // Places still null are skipped: a row that is not yet a record has no id that a bookmark
    // could hold.
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i] && m_view[i]->id == bookmark)
            return int(i);
    return -1;
}

bool TDataSet::BookmarkValid(int bookmark) const {
    return RowOfBookmark(bookmark) >= 0;
}

bool TDataSet::GotoBookmark(int bookmark) {
    CheckActive();
    const int row = RowOfBookmark(bookmark);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

QVariant TDataSet::ValueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= viewSize() || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QVariant();
    fetchUpTo(row);
    Record* r = m_view[size_t(row)];
    // The row being edited shows the buffer, so a grid displays values that have been assigned but
    // not posted.
    if (r == m_editRecord && (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert))
        return m_buffer[fieldIndex];
    return r->values[fieldIndex];
}

QVariant TDataSet::ValueAt(int row, const QString& fieldName) const {
    return ValueAt(row, FieldByName(fieldName).m_index);
}

QString TDataSet::DisplayTextAt(int row, int fieldIndex) const {
    if (fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QString();
    return m_fields[size_t(fieldIndex)]->DisplayTextOf(ValueAt(row, fieldIndex));
}

int TDataSet::BookmarkAt(int row) const {
    if (row < 0 || row >= viewSize())
        return 0;
    fetchUpTo(row);
    return m_view[size_t(row)]->id;
}

// --- notifications
// ---------------------------------------------------------------------------------------------

void TDataSet::setState(TDataSetState s) {
    if (s == m_state)
        return;
    m_state = s;
    dataEvent(TDataEvent::deUpdateState);
}

void TDataSet::dataEvent(TDataEvent e, TField* f) {
    // Events are dropped while controls are disabled, not kept for later. Changes of state still
    // pass.
    if (m_disableCount > 0 && e != TDataEvent::deUpdateState)
        return;
    // A source may detach itself or another one while being notified. The copy keeps the walk
    // valid, and the second look at m_sources skips those that have left.
    for (TDataSource* s : QList<TDataSource*>(m_sources))
        if (m_sources.contains(s))
            s->notify(e, f);
}

void TDataSet::EnableControls() {
    // Calls nest, and only the one that brings the count to zero notifies, with a single change
    // event in place of those dropped. An extra call does nothing.
    if (m_disableCount > 0 && --m_disableCount == 0)
        dataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::SetMasterSource(TDataSource* source) {
    m_masterSource = source;
    // The old link goes before a new one is made, so the detail follows one master at a time. A
    // null source simply ends the link.
    m_masterLink.reset();
    if (source) {
        m_masterLink = std::make_unique<MasterLink>(this);
        m_masterLink->SetDataSource(source);
    }
}
