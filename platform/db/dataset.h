#pragma once

#include "datasource.h"
#include "field.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;
class EDatabaseError;
class TDBConnection;

enum class TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TFilterRecordEvent = std::function<bool(TDataSet&)>;

namespace talvex::db {
struct Record;
class FilterExpression;
} // namespace talvex::db

// A dataset keeps every row of its result in memory (rows are fetched when it opens), moves a cursor over
// them and writes changes to one update table by its key fields, at once or, with CachedUpdates, in
// ApplyUpdates. With PageSize set, the rows of the result become records a page at a time, as they are
// reached, and the server keeps the rest.
class TDataSet {
public:
    explicit TDataSet(TDBConnection* connection = nullptr);
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    TDBConnection* Connection() const { return m_connection; }
    void SetConnection(TDBConnection* connection);

    void Open();
    void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool value) { value ? Open() : Close(); }
    // Runs the statement again and keeps the cursor on the same record (by its key) where it still exists.
    void Refresh();
    TDataSetState State() const { return m_state; }

    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecNo() const; // 1-based; 0 without records
    void SetRecNo(int value);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // Rows made records at a time (0: all of them when the dataset opens). A query's rows then stay on the
    // server, in a cursor of their own kept outside any transaction, and each page is read when one of its
    // rows is reached (Last reads the last page only); RecordCount is the cursor's count, known at once, and
    // the rows are those of the moment the dataset opened. Where no session can keep such a cursor (a
    // transaction of the program's is open, or the connection keeps no idle session), the result arrives
    // whole and only the conversion of a row into a record waits. Filtering, ordering, locating, inserting
    // and deleting make the rest records first.
    int PageSize = 0;
    // Rows already made records (RecordCount without PageSize).
    int FetchedCount() const { return int(m_view.size()) - m_pendingRows; }
    // A session is about to close: the results that came from it become records now, while they can.
    static void SessionClosing(const QSqlDatabase& session);

    int FieldCount() const { return int(m_fields.size()); }
    TField& Fields(int index) const { return *m_fields.at(size_t(index)); }
    TField* FindField(const QString& name) const;
    TField& FieldByName(const QString& name) const;
    QStringList FieldNames() const;
    // Fields of the application, defined before Open and kept across Close/Open.
    TField& AddCalculatedField(const QString& name, TFieldType type, int size = 0);
    TField& AddLookupField(const QString& name, TFieldType type, const QString& keyFields,
                           TDataSet* lookupDataSet, const QString& lookupKeyFields,
                           const QString& lookupResultField, int size = 0);

    // keyFields "A;B" with one value per field (a QVariantList for several).
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultField) const;

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    // Asks the bound editors to write their values into the fields.
    void UpdateRecord();
    bool Modified() const { return m_modified; }

    // Where Post writes. Empty UpdateTable: the one table the columns come from; empty KeyFields: its primary
    // key.
    QString UpdateTable;
    QString KeyFields;
    bool ReadOnly = false;

    // Client-side filter: an expression over the fields ("NOME like 'JO%' and ATIVO = 'S'") and/or a handler.
    const QString& Filter() const { return m_filter; }
    void SetFilter(const QString& expression);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value);
    TFilterRecordEvent OnFilterRecord;
    // Client-side order: "A;B" ascending, "B:D" descending, "A:DN" descending ignoring case.
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fields);

    bool CachedUpdates = false;
    // Writes the pending changes; returns how many failed (each failed one stays pending).
    int ApplyUpdates();
    // Forgets the change log once the changes are applied.
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;

    // A bookmark names a record for as long as the dataset stays open.
    int Bookmark() const;
    bool GotoBookmark(int bookmark);
    bool BookmarkValid(int bookmark) const;

    // Row access for grids, without moving the cursor (rows in the current order).
    QVariant ValueAt(int row, int fieldIndex) const;
    QVariant ValueAt(int row, const QString& fieldName) const;
    QString DisplayTextAt(int row, int fieldIndex) const;
    int BookmarkAt(int row) const;
    int RowOfBookmark(int bookmark) const;

    // Master-detail: parameters (of a query) or linked fields (of a table) follow the master's current
    // record.
    void SetMasterSource(TDataSource* source);
    TDataSource* MasterSource() const { return m_masterSource; }
    QString MasterFields;

    void DisableControls() { ++m_disableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields;

protected:
    // Runs the statement that produces the rows.
    virtual QSqlQuery ExecuteSelect() = 0;
    // Declares `cursor` over the rows the dataset lists, on a session that keeps it; returns that session's
    // QtSql connection name, or empty when the dataset reads its whole result instead.
    virtual QString DeclareCursor(const QString& cursor) {
        (void)cursor;
        return QString();
    }
    // The master moved: take its values and reopen.
    virtual void MasterChanged(TDataSet& master) = 0;
    // A new record was started: fill what the dataset itself knows (before OnNewRecord runs).
    virtual void InitNewRecord() {}
    void CheckActive() const;

private:
    friend class TField;
    friend class TDataSource;
    friend class TDBConnection;
    class MasterLink;

    QVariant GetFieldValue(const TField& f) const;
    void SetFieldValue(TField& f, const QVariant& v);

    void fetch();
    bool openCursor();
    QSqlQuery cursorStatement(const QString& sql, bool forwardOnly) const;
    talvex::db::Record* makeRecord(const QSqlQuery& q, const QVector<TFieldType>& types, int row);
    // Makes a record of the pending row `row` (of the view) and of the rest of its page; fetchAll of all.
    static constexpr int kAllRows = -2;
    void fetchUpTo(int row) const;
    void fetchAll() const;
    void dropPending();
    int viewSize() const { return int(m_view.size()); }
    void buildFields(const QSqlQuery& q);
    void computeCalcFields(QVector<QVariant>& values);
    void rebuildView();
    bool acceptRecord(talvex::db::Record* r);
    void rethrowNamingColumn(const EDatabaseError& e, const QVector<QVariant>& values,
                             const QVector<bool>& changed) const;
    void writeRecord(TUpdateStatus status, QVector<QVariant>& values, const QVector<QVariant>& old,
                     const QVector<bool>& changed);
    QVariant convertColumn(const QVariant& v, TFieldType type) const;
    int findRow(const QList<TField*>& fields, const QVariantList& values, TLocateOptions options) const;
    void sortView();
    void setState(TDataSetState s);
    void dataEvent(TDataEvent e, TField* f = nullptr);
    void fire(const TDataSetNotifyEvent& ev) {
        if (ev)
            ev(*this);
    }
    void doBeforeScroll() { fire(BeforeScroll); }
    void doAfterScroll() { fire(AfterScroll); }
    void moveTo(int index);
    // A record of nulls of the fields' types, and the insert state over it once it stands in the view.
    std::unique_ptr<talvex::db::Record> blankRecord();
    void startInsert(talvex::db::Record* r);
    talvex::db::Record* current() const;
    QList<TField*> fieldList(const QString& names) const;
    void resolveUpdateTarget();
    QString quotedUpdateTable() const;
    void removeFromView(talvex::db::Record* r);

    TDBConnection* m_connection = nullptr;
    TDataSetState m_state = TDataSetState::dsInactive;
    std::vector<TField*> m_fields; // in record order: data fields, then the others
    // m_fields by name: the exact spelling, then case-folded; the first field of a folded name wins, as a
    // walk of m_fields would find it. Rebuilt with m_fields.
    QHash<QString, TField*> m_byName, m_byFoldedName;
    std::vector<std::unique_ptr<TField>> m_dataFields; // kept across Close/Open while the columns stay
    std::vector<std::unique_ptr<TField>> m_appFields;  // calculated and lookup definitions
    std::vector<std::unique_ptr<talvex::db::Record>> m_store;
    std::vector<talvex::db::Record*> m_view;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    int m_nextId = 1;
    // While some rows of the last open are not records yet (PageSize): their places in the view are null,
    // and row k of the view is row k of the result, kept by the driver (m_pending) or by the server's
    // cursor m_cursor on the session m_cursorSession.
    std::unique_ptr<QSqlQuery> m_pending;
    QString m_cursor, m_cursorSession;
    int m_pendingRows = 0;

    QVector<QVariant> m_buffer;
    QVector<bool> m_assigned;
    talvex::db::Record* m_editRecord = nullptr;
    QVector<QVariant>* m_calcValues = nullptr;
    TDataSetState m_calcSavedState = TDataSetState::dsInactive;
    bool m_modified = false;

    QString m_filter;
    std::unique_ptr<talvex::db::FilterExpression> m_filterExpr;
    bool m_filtered = false;
    QString m_indexFieldNames;

    QString m_resolvedFor; // UpdateTable|KeyFields the resolution below was made for
    QString m_resolvedTable;
    QString m_returning; // the columns an insert reads back: the dataset's own that this login may read

    TDataSource* m_masterSource = nullptr;
    std::unique_ptr<MasterLink> m_masterLink;
    QList<TDataSource*> m_sources;
    int m_disableCount = 0;
};
