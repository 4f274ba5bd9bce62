/*
 * Passes dataset events on to whatever displays or edits the rows. A data source enters itself in
 * its dataset's m_sources and keeps its attached links in m_links; notify hands an event to the
 * links, and a link turns it into one of its virtual hooks. A field link adds a Modified flag for
 * editor text not yet written, which UpdateRecord delivers when a post is announced. Both ends
 * detach on destruction, so the pointers between them must be kept in step.
 */
#include "datasource.h"

#include "dataset.h"

// --- TDataLink
// -------------------------------------------------------------------------------------------------

TDataLink::~TDataLink() {
    // The derived part is already gone here, so the ActiveChanged call inside reaches the empty
    // base version and no callback fires.
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == m_source)
        return;
    if (m_source)
        m_source->m_links.removeAll(this);
    m_source = source;
    if (m_source)
        m_source->m_links.append(this);
    // Taken from the new source first, so that the next deUpdateState is compared with this
    // dataset and not with the previous one.
    m_editing = Editing();
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const {
    return m_source ? m_source->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return DataSet() && DataSet()->Active();
}

bool TDataLink::Editing() const {
    TDataSet* ds = DataSet();
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

bool TDataLink::Edit() {
    if (ReadOnly || !m_source || !Active())
        return false;
    if (!Editing() && m_source->AutoEdit)
        DataSet()->Edit();
    // The state is asked again: with AutoEdit off the dataset was not touched, and the answer is
    // true only if it was already editing.
    return Editing();
}

void TDataLink::notify(TDataEvent event, TField* field) {
    switch (event) {
    case TDataEvent::deActiveChange:
        m_editing = Editing();
        ActiveChanged();
        break;
    case TDataEvent::deDataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::deDataSetScroll:
        DataSetScrolled();
        break;
    case TDataEvent::deRecordChange:
        RecordChanged(nullptr);
        break;
    case TDataEvent::deFieldChange:
        RecordChanged(field);
        break;
    case TDataEvent::deUpdateState:
        // Going from dsEdit to dsInsert is not reported, since both count as editing.
        if (Editing() != m_editing) {
            m_editing = Editing();
            EditingChanged();
        }
        break;
    case TDataEvent::deUpdateRecord:
        UpdateData();
        break;
    }
}

// --- TFieldDataLink
// --------------------------------------------------------------------------------------------

TField* TFieldDataLink::Field() const {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || FieldName.isEmpty())
        return nullptr;
    return ds->FindField(FieldName);
}

bool TFieldDataLink::BeginChange() {
    TField* f = Field();
    if (!f || f->ReadOnly || f->FieldKind() != TFieldKind::fkData)
        return false;
    if (!Edit())
        return false;
    // Set after Edit, because the hooks that may run during it clear the flag.
    Modified = true;
    return true;
}

void TFieldDataLink::UpdateRecord() {
    if (Modified && Editing() && OnUpdateData) {
        // Cleared before the callback, so that a change of the field arriving meanwhile is not
        // skipped by RecordChanged.
        Modified = false;
        try {
            OnUpdateData();
        } catch (...) {
            // A refused value stays pending: the next post refuses it again instead of saving without it.
            Modified = true;
            throw;
        }
    }
}

void TFieldDataLink::ActiveChanged() {
    Modified = false;
    if (OnActiveChange)
        OnActiveChange();
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::DataSetChanged() {
    Modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::RecordChanged(TField* field) {
    // A change of this very field while it is being typed comes from this editor itself.
    if (field && field != Field())
        return;
    if (field && Modified)
        return;
    // A null field means the whole record changed; it passes both tests above and drops text still
    // pending.
    Modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::EditingChanged() {
    if (!Editing())
        Modified = false;
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData() {
    UpdateRecord();
}

// --- TDataSource
// -----------------------------------------------------------------------------------------------

TDataSource::TDataSource(TDataSet* dataSet) {
    SetDataSet(dataSet);
}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    // The links were told of the loss while m_source was still valid; now it is nulled so that
    // their own destructors do not reach back here.
    for (TDataLink* l : QList<TDataLink*>(m_links))
        l->m_source = nullptr;
    m_links.clear();
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->m_sources.removeAll(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_sources.append(this);
    m_lastState = State();
    // Handlers may attach or detach links, so the loop walks a copy and skips those no longer in
    // m_links. Enabled is not consulted here.
    for (TDataLink* l : QList<TDataLink*>(m_links))
        if (m_links.contains(l))
            l->notify(TDataEvent::deActiveChange, nullptr);
}

void TDataSource::dataSetDestroyed() {
    // The links must stop showing rows that are gone.
    m_dataSet = nullptr;
    m_lastState = TDataSetState::dsInactive;
    for (TDataLink* l : QList<TDataLink*>(m_links))
        if (m_links.contains(l))
            l->notify(TDataEvent::deActiveChange, nullptr);
}

TDataSetState TDataSource::State() const {
    return m_dataSet ? m_dataSet->State() : TDataSetState::dsInactive;
}

void TDataSource::notify(TDataEvent event, TField* field) {
    // m_lastState stays as it was while disabled, so a state change missed meanwhile is found at
    // the first event after enabling.
    if (!Enabled)
        return;
    if (event == TDataEvent::deUpdateRecord && OnUpdateData)
        OnUpdateData(*this);
    for (TDataLink* l : QList<TDataLink*>(m_links))
        if (m_links.contains(l))
            l->notify(event, field);
    if (State() != m_lastState) {
        // Stored before the callback, so that a nested notify does not report the same change
        // twice.
        m_lastState = State();
        if (OnStateChange)
            OnStateChange(*this);
    }
    switch (event) {
    case TDataEvent::deActiveChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deRecordChange:
    case TDataEvent::deFieldChange:
        if (OnDataChange)
            OnDataChange(*this, event == TDataEvent::deFieldChange ? field : nullptr);
        break;
    default:
        break;
    }
}
