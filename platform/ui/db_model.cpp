/*
 * Turns dataset notifications into Qt model signals and reads cell contents straight from the
 * dataset. A private link receives the notifications: a change of activity or content leads to
 * resetAll, while a scroll, a field change or a change of editing state goes to
 * currentRecordChanged, which falls back to resetAll if the record count differs. Selected records
 * are held as bookmarks rather than rows, so they survive a new order. Edits enter through
 * setData, which first moves the dataset's cursor to the edited row.
 */
#include "db_model.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"

class TDataSetModel::Link : public TDataLink {
public:
    explicit Link(TDataSetModel* model) : m_model(model) {}

protected:
    void ActiveChanged() override { m_model->resetAll(); }
    void DataSetChanged() override { m_model->resetAll(); }
    void DataSetScrolled() override { m_model->currentRecordChanged(); }
    // The field is ignored because currentRecordChanged announces the whole row.
    void RecordChanged(TField*) override { m_model->currentRecordChanged(); }
    void EditingChanged() override { m_model->currentRecordChanged(); }

private:
    TDataSetModel* m_model;
};

TDataSetModel::TDataSetModel(QObject* parent)
    : QAbstractTableModel(parent), m_link(std::make_unique<Link>(this)) {}

TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::SetDataSource(TDataSource* source) {
    m_link->SetDataSource(source);
}
TDataSource* TDataSetModel::DataSource() const {
    return m_link->DataSource();
}
TDataSet* TDataSetModel::DataSet() const {
    return m_link->DataSet();
}

void TDataSetModel::SetColumns(const QList<TDBGridColumn>& columns) {
    // The request is kept apart from m_columns, which is emptied while the dataset is closed and
    // built again from the request at the next reset.
    m_requested = columns;
    resetAll();
}

QList<TDBGridColumn> TDataSetModel::Columns() const {
    return m_columns;
}

TField* TDataSetModel::ColumnField(int column) const {
    return m_columnFields.value(column);
}

int TDataSetModel::ColumnWidthChars(int column) const {
    if (column < 0 || column >= m_columns.size())
        return 0;
    if (m_columns[column].Width > 0)
        return m_columns[column].Width;
    // Without a set width the larger of field width and title length counts: a DisplayWidth of 5
    // with a 9-character label gives 9. A column without a field gets 10.
    TField* f = m_columnFields[column];
    return f ? std::max(f->DisplayWidth, int(f->DisplayLabel.size())) : 10;
}

// Fills m_columns and m_columnFields together, so both keep the same length and one index serves
// both. The field pointers belong to the dataset and are fetched again at each reset.
void TDataSetModel::rebuildColumns() {
    m_columns.clear();
    m_columnFields.clear();
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return;
    if (m_requested.isEmpty()) {
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField& f = ds->Fields(i);
            if (!f.Visible)
                continue;
            m_columns << TDBGridColumn{f.FieldName(), f.DisplayLabel, 0, true};
            m_columnFields << &f;
        }
        return;
    }
    for (const TDBGridColumn& c : m_requested) {
        if (!c.Visible)
            continue;
        // A requested name the dataset lacks leaves a null field; the column stays, with its title
        // and blank cells, and cannot be edited.
        TField* f = ds->FindField(c.FieldName);
        TDBGridColumn col = c;
        if (col.Title.isEmpty())
            col.Title = f ? f->DisplayLabel : c.FieldName;
        m_columns << col;
        m_columnFields << f;
    }
}

void TDataSetModel::resetAll() {
    beginResetModel();
    rebuildColumns();
    TDataSet* ds = DataSet();
    // Selected records that went away (deleted, filtered out, dataset closed) leave the selection.
    const int before = int(m_selected.size());
    if (!ds || !ds->Active())
        m_selected.clear();
    else
        m_selected.erase(std::remove_if(m_selected.begin(), m_selected.end(),
                                        [ds](int b) { return !ds->BookmarkValid(b); }),
                         m_selected.end());
    // Row and count are stored before any listener runs, so a notification arriving during the
    // signals below is compared with the new state and does not start another reset for the old
    // count.
    m_lastRow = CurrentRow();
    m_lastCount = rowCount();
    endResetModel();
    emit Reset();
    if (before != m_selected.size())
        emit SelectionChanged();
    // Sent even if the row number is the same, because views lose their current index in a reset.
    emit CurrentRowChanged(m_lastRow);
}

void TDataSetModel::currentRecordChanged() {
    TDataSet* ds = DataSet();
    // dataChanged cannot tell a view that rows came or went. If the last count was 10 and there
    // are now 11 records, the model is reset instead.
    if (ds && ds->Active() && rowCount() != m_lastCount) {
        resetAll();
        return;
    }
    const int row = CurrentRow();
    if (row >= 0 && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    if (row != m_lastRow) {
        m_lastRow = row;
        emit CurrentRowChanged(row);
    }
}

int TDataSetModel::CurrentRow() const {
    TDataSet* ds = DataSet();
    // RecNo counts from 1 and rows from 0: record 1 is row 0, and a RecNo of 0 gives -1, the same
    // as a closed dataset.
    return ds && ds->Active() ? ds->RecNo() - 1 : -1;
}

void TDataSetModel::SetCurrentRow(int row) {
    TDataSet* ds = DataSet();
    // Ignoring the row that is already current keeps a view that echoes the cursor from moving it
    // again.
    if (!ds || !ds->Active() || row < 0 || row >= ds->RecordCount() || row == CurrentRow())
        return;
    ds->SetRecNo(row + 1);
}

void TDataSetModel::SelectRow(int row, bool selected) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return;
    const int b = ds->BookmarkAt(row);
    // Bookmark 0 means that the row has no record. Refusing it here keeps 0 out of m_selected,
    // which IsRowSelected relies on.
    if (b == 0)
        return;
    const bool has = m_selected.contains(b);
    // A repeated request neither stores the record twice nor emits SelectionChanged.
    if (selected == has)
        return;
    if (selected)
        m_selected.append(b);
    else
        m_selected.removeAll(b);
    emit SelectionChanged();
}

bool TDataSetModel::IsRowSelected(int row) const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() && m_selected.contains(ds->BookmarkAt(row));
}

void TDataSetModel::ClearSelection() {
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    emit SelectionChanged();
}

// Rows come in the order of selection, not sorted: bookmarks whose records are now at rows 3 and 0
// give 3, 0.
QList<int> TDataSetModel::SelectedRows() const {
    QList<int> rows;
    TDataSet* ds = DataSet();
    if (!ds)
        return rows;
    for (int b : m_selected)
        rows << ds->RowOfBookmark(b);
    return rows;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    if (parent.isValid())
        return 0;
    TDataSet* ds = DataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    TDataSet* ds = DataSet();
    if (!index.isValid() || !ds || !ds->Active())
        return QVariant();
    TField* f = m_columnFields.value(index.column());
    if (!f)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return ds->DisplayTextAt(index.row(), f->Index());
    case Qt::EditRole:
        // The editor starts from the stored value as text, not from the display text shown in the
        // cell.
        return talvex::db::variantToString(ds->ValueAt(index.row(), f->Index()));
    case Qt::TextAlignmentRole:
        return talvex::db::isNumeric(f->DataType()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                    : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!OnRowColors)
            return QVariant();
        QColor bg, fg;
        // The callback fills both colours at once, and the role picks one; a colour left invalid
        // yields an empty variant, so the view uses its default.
        OnRowColors(index.row(), bg, fg);
        const QColor& c = role == Qt::BackgroundRole ? bg : fg;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].Title;
    return QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    TField* field = m_columnFields.value(index.column());
    TDataSet* ds = DataSet();
    // Every condition must hold. The pointers are tested before they are used, and OnCellReadOnly
    // comes last, when the field is known to exist.
    if (!ReadOnly && field && !field->ReadOnly && field->FieldKind() == TFieldKind::fkData && ds &&
        !ds->ReadOnly && DataSource() && DataSource()->AutoEdit &&
        !(OnCellReadOnly && OnCellReadOnly(index.row(), *field)))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TDataSet* ds = DataSet();
    TField* f = m_columnFields.value(index.column());
    SetCurrentRow(index.row());
    // Edit works on the dataset's current record, so if the cursor did not reach this row the
    // value is refused rather than written to another record.
    if (CurrentRow() != index.row())
        return false;
    try {
        // The record must be in edit before the field is set; an ERUVeException from either call
        // becomes an EditError signal and a false result.
        ds->Edit();
        f->SetAsString(UpperCaseTyping ? value.toString().toUpper() : value.toString());
    } catch (const ERUVeException& e) {
        emit EditError(e.Message());
        return false;
    }
    return true;
}
