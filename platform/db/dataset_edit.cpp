/*
 * Moves the dataset between browse, edit and insert states and records what was changed. m_store
 * owns the records, m_view lists raw pointers to them in display order and m_cur indexes m_view,
 * so a record has to leave m_view before it is erased from m_store. While editing, values live in
 * m_buffer and m_assigned marks the fields that were set. Post either sends the buffer through
 * writeRecord or, with CachedUpdates, notes the change on the record for a later ApplyUpdates;
 * Cancel drops the buffer.
 */
#include "dataset.h"

#include "connection.h"
#include "dataset_internal.h"
#include "params.h"

using talvex::db::Record;
using namespace talvex::db;

// --- editing
// ---------------------------------------------------------------------------------------------------

void TDataSet::Append() {
    CheckActive();
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    CheckBrowseMode();
    fetchAll(); // the new record goes after the last row
    fire(BeforeInsert);
    doBeforeScroll();
    std::unique_ptr<Record> r = blankRecord();
    Record* raw = r.get();
    m_store.push_back(std::move(r));
    m_view.push_back(raw);
    m_cur = int(m_view.size()) - 1;
    startInsert(raw);
}

void TDataSet::Insert() {
    CheckActive();
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    CheckBrowseMode();
    if (m_view.empty() || m_cur < 0) {
        Append();
        return;
    }
    fetchAll();
    fire(BeforeInsert);
    doBeforeScroll();
    std::unique_ptr<Record> r = blankRecord();
    Record* raw = r.get();
    Record* before = m_view[size_t(m_cur)];
    // The view may be sorted or filtered, so m_cur is no index into m_store and the place is found
    // by pointer. In m_view the new record takes index m_cur: with m_cur at 1 it becomes row 1 and
    // the old row 1 becomes row 2, so m_cur needs no change.
    auto pos = std::find_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == before; });
    m_store.insert(pos, std::move(r));
    m_view.insert(m_view.begin() + m_cur, raw);
    startInsert(raw);
}

std::unique_ptr<Record> TDataSet::blankRecord() {
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values.resize(int(m_fields.size()));
    for (TField* f : m_fields)
        r->values[f->m_index] = QVariant(metaTypeOf(f->m_type));
    return r;
}

void TDataSet::startInsert(Record* raw) {
    m_bof = m_eof = false;
    m_editRecord = raw;
    m_buffer = raw->values;
    m_assigned = QVector<bool>(m_buffer.size(), false);
    setState(TDataSetState::dsInsert);
    dataEvent(TDataEvent::deDataSetChange);
    // Defaults are filled in after the switch to dsInsert and before m_modified is reset. They
    // therefore do not count as a user's change, and CheckBrowseMode cancels an insert nobody
    // touched. m_assigned is not reset, so fields marked there are still written on Post.
    InitNewRecord();
    fire(OnNewRecord);
    m_modified = false;
    fire(AfterInsert);
    doAfterScroll();
}

void TDataSet::Edit() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_view.empty()) {
        Insert();
        return;
    }
    fire(BeforeEdit);
    // The buffer is a copy, which leaves the record's own values untouched until Post and
    // available as the old values for the WHERE clause.
    m_editRecord = current();
    m_buffer = m_editRecord->values;
    m_assigned = QVector<bool>(m_buffer.size(), false);
    m_modified = false;
    setState(TDataSetState::dsEdit);
    fire(AfterEdit);
}

void TDataSet::UpdateRecord() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw notEditing();
    // The loop runs over a copy of the list, so a source that alters m_sources while being
    // notified does not disturb the iteration.
    for (TDataSource* s : QList<TDataSource*>(m_sources))
        s->notify(TDataEvent::deUpdateRecord, nullptr);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) {
        // Must come before the test of m_modified, because data sources may still hold input that
        // they hand over only now.
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Post() {
    CheckActive();
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    UpdateRecord();
    fire(BeforePost);
    // Checked after BeforePost so that the handler can still fill a required field. A throw here
    // leaves the state and the buffer as they are.
    for (TField* f : m_fields)
        if (f->Required && f->m_kind == TFieldKind::fkData && m_buffer[f->m_index].isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel));
    Record* r = m_editRecord;
    const bool inserting = m_state == TDataSetState::dsInsert;
    if (CachedUpdates) {
        if (r->applied) { // already written: from here on a change against what the table now holds
            r->status = TUpdateStatus::usUnmodified;
            r->applied = false;
            r->changed.clear();
        }
        // The snapshot is taken at the first cached change only. A value edited from 10 to 12 and
        // then to 15 keeps 10 as its original, which is what the table still holds.
        if (r->status == TUpdateStatus::usUnmodified && !inserting)
            r->original = r->values;
        if (r->changed.size() != m_assigned.size())
            r->changed = QVector<bool>(m_assigned.size(), false);
        // Flags add up over several posts: {1,0,0} followed by {0,0,1} gives {1,0,1}, so a single
        // statement later covers both edits.
        for (int i = 0; i < m_assigned.size(); ++i)
            r->changed[i] = r->changed[i] || m_assigned[i];
        // A pending insert that is edited again matches neither branch and stays usInserted, so it
        // is still sent as one INSERT.
        if (inserting)
            r->status = TUpdateStatus::usInserted;
        else if (r->status == TUpdateStatus::usUnmodified)
            r->status = TUpdateStatus::usModified;
        r->applied = false;
    } else {
        // The statement raises on failure and the record stays in edit mode with its buffer intact.
        writeRecord(inserting ? TUpdateStatus::usInserted : TUpdateStatus::usModified, m_buffer, r->values,
                    m_assigned);
    }
    // After a direct insert the buffer also holds the columns the server returned, so the copy has
    // to follow the write.
    r->values = m_buffer;
    computeCalcFields(r->values);
    m_editRecord = nullptr;
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    dataEvent(inserting ? TDataEvent::deDataSetChange : TDataEvent::deRecordChange);
    fire(AfterPost);
}

void TDataSet::removeFromView(Record* r) {
    fetchAll(); // the rows still to come follow the view's last row
    auto it = std::find(m_view.begin(), m_view.end(), r);
    if (it != m_view.end()) {
        // With five rows and m_cur at 3, removing row 1 moves m_cur to 2, the same record as
        // before. Removing row 3 itself leaves m_cur at 3, now the following row, and removing the
        // last row while on it steps back by one.
        const int idx = int(it - m_view.begin());
        m_view.erase(it);
        if (m_cur >= int(m_view.size()))
            m_cur = int(m_view.size()) - 1;
        else if (idx < m_cur)
            --m_cur;
    }
    if (m_view.empty()) {
        m_cur = -1;
        m_bof = m_eof = true;
    }
}

void TDataSet::Cancel() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    fire(BeforeCancel);
    const bool inserting = m_state == TDataSetState::dsInsert;
    Record* r = m_editRecord;
    m_editRecord = nullptr;
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    if (inserting) {
        // The view goes first because it holds a raw pointer to the record that the erase
        // destroys.
        removeFromView(r);
        m_store.erase(
            std::remove_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == r; }),
            m_store.end());
    }
    setState(TDataSetState::dsBrowse);
    dataEvent(inserting ? TDataEvent::deDataSetChange : TDataEvent::deRecordChange);
    fire(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    if (m_state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (m_view.empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_state == TDataSetState::dsEdit)
        Cancel();
    fetchAll();
    fire(BeforeDelete);
    doBeforeScroll();
    Record* r = current();
    // An applied insert is already in the table but still has status usInserted. Without this
    // reset the branch below would drop it locally and no DELETE would ever be sent.
    if (CachedUpdates && r->applied) {
        r->status = TUpdateStatus::usUnmodified;
        r->applied = false;
        r->changed.clear();
    }
    if (CachedUpdates) {
        if (r->status == TUpdateStatus::usInserted) {
            removeFromView(r);
            m_store.erase(
                std::remove_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == r; }),
                m_store.end());
        } else {
            // A record with a pending modification keeps its earlier original, since the table
            // still holds those values and the DELETE has to find them.
            if (r->status == TUpdateStatus::usUnmodified)
                r->original = r->values;
            r->status = TUpdateStatus::usDeleted;
            // The record stays in m_store so that ApplyUpdates can send the DELETE and
            // CancelUpdates can bring it back; rebuildView skips it.
            r->deleted = true;
            r->applied = false;
            removeFromView(r);
        }
    } else {
        QVector<QVariant> none;
        // Throws on failure, before the row has been taken out of the view or the store.
        writeRecord(TUpdateStatus::usDeleted, none, r->values, {});
        removeFromView(r);
        m_store.erase(
            std::remove_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == r; }),
            m_store.end());
    }
    dataEvent(TDataEvent::deDataSetChange);
    fire(AfterDelete);
    doAfterScroll();
}
