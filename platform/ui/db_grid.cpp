/*
 * Keeps a table view and a dataset's cursor in step in both directions. A row made current in the
 * view goes to the model's SetCurrentRow, and a cursor move reported by the model comes back
 * through followCursor. While the grid itself changes the selection model, m_syncing is set so
 * that the change is not sent back to the model. After the model reports Reset, column widths,
 * pick-list editors and the multi-selection are applied again, because a model reset makes the
 * view drop its selection.
 */
#include "db_grid.h"

#include "db_model.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <algorithm>

// The editor of a column with a pick list: its entries to choose from, or a text typed over them; what is
// chosen goes through the model as typed text does.
class TDBGrid::PickListDelegate : public QStyledItemDelegate {
public:
    PickListDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // value() gives an empty column, and so an empty list, when the index is out of range.
        c->addItems(m_grid->Model()->Columns().value(index.column()).PickList);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* c = static_cast<QComboBox*>(editor);
        const QString atual = index.data(Qt::EditRole).toString().trimmed();
        // findText matches the whole text, case included. A value outside the list goes into the
        // edit field instead, so opening the editor does not swap it for the first entry.
        const int i = c->findText(atual);
        if (i >= 0)
            c->setCurrentIndex(i);
        else
            c->setEditText(atual);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText().trimmed(), Qt::EditRole);
    }

private:
    TDBGrid* m_grid;
};

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), m_model(new TDataSetModel(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);

    // The model emits Reset after endResetModel, so the view already has the new columns when
    // their widths and delegates are set.
    connect(m_model, &TDataSetModel::Reset, this, [this] {
        applyColumnWidths();
        applyPickLists();
        syncSelectionFromModel();
    });
    connect(m_model, &TDataSetModel::CurrentRowChanged, this, &TDBGrid::followCursor);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!m_syncing && current.isValid())
                    m_model->SetCurrentRow(current.row());
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                if (m_syncing || !m_multiSelect)
                    return;
                // A selected row yields one index per column; column 0 stands for the row, so
                // SelectRow runs once for it.
                for (const QModelIndex& i : deselected.indexes())
                    if (i.column() == 0)
                        m_model->SelectRow(i.row(), false);
                QList<int> rows;
                for (const QModelIndex& i : selected.indexes())
                    if (i.column() == 0)
                        rows << i.row();
                // SelectRow appends, so the new rows of one gesture are stored in ascending order.
                // With row 7 selected, extending to row 4 brings 4, 5 and 6 as new, and the stored
                // order becomes 7, 4, 5, 6.
                std::sort(rows.begin(), rows.end());
                for (int r : rows)
                    m_model->SelectRow(r, true);
            });
}

void TDBGrid::SetDataSource(TDataSource* source) {
    m_model->SetDataSource(source);
}
TDataSource* TDBGrid::DataSource() const {
    return m_model->DataSource();
}

void TDBGrid::SetMultiSelect(bool value) {
    m_multiSelect = value;
    setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // The selectionChanged handler does nothing outside multi-selection, so records left in the
    // model here would stay selected there.
    if (!value)
        m_model->ClearSelection();
}

void TDBGrid::SetReadOnly(bool value) {
    m_model->ReadOnly = value;
    setEditTriggers(value ? QAbstractItemView::NoEditTriggers
                          : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::applyColumnWidths() {
    const int ch = fontMetrics().averageCharWidth();
    // With an average character of 8 pixels, a width of 10 characters gives 10 * 8 + 12 = 92
    // pixels.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, m_model->ColumnWidthChars(c) * ch + 12);
}

void TDBGrid::applyPickLists() {
    const QList<TDBGridColumn> colunas = m_model->Columns();
    // Columns that went away lose the editor too, so a later column in their place gets its own.
    const int n = std::max(int(colunas.size()), m_pickListColumns);
    // Updated only after n is taken. Going from 5 columns to 3 leaves n at 5, so columns 3 and 4
    // are still visited and give up the delegate.
    m_pickListColumns = int(colunas.size());
    for (int c = 0; c < n; ++c) {
        if (c < colunas.size() && !colunas[c].PickList.isEmpty()) {
            // One delegate, created on first need and owned by the grid, can serve several columns
            // because it looks up the entries by column.
            if (!m_pickList)
                m_pickList = new PickListDelegate(this);
            setItemDelegateForColumn(c, m_pickList);
        } else if (m_pickList && itemDelegateForColumn(c) == m_pickList) {
            setItemDelegateForColumn(c, nullptr);
        }
    }
}

void TDBGrid::followCursor(int row) {
    m_syncing = true;
    if (row >= 0) {
        const QModelIndex current = currentIndex();
        const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 0);
        // In multi-selection the cursor moves without touching the selected records; otherwise the
        // whole target row becomes the selection.
        const auto flags = m_multiSelect ? QItemSelectionModel::NoUpdate
                                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(target, flags);
        scrollTo(target);
    } else {
        selectionModel()->clearCurrentIndex();
    }
    m_syncing = false;
}

// The model keeps selected records by bookmark, so after a reset they are mapped to the rows they
// hold now and selected again in the view.
void TDBGrid::syncSelectionFromModel() {
    if (!m_multiSelect)
        return;
    m_syncing = true;
    QItemSelection sel;
    for (int r : m_model->SelectedRows())
        if (r >= 0)
            sel.select(m_model->index(r, 0), m_model->index(r, std::max(0, m_model->columnCount() - 1)));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}
