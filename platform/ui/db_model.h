#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TField;

// One grid column: a field of the dataset with its title and width (in characters; 0 takes the field's).
struct TDBGridColumn {
    QString FieldName;
    QString Title;
    int Width = 0;
    bool Visible = true;
    // Entries a cell of the column is picked from (a combo that also takes a typed text); empty for none.
    QStringList PickList = {};
};

// A Qt item model over a dataset, for grids. Rows are the dataset's records in its current order, columns its
// visible fields (or the columns set), texts the fields' display texts. The model keeps its own
// multi-selection by record, in the order the rows were selected.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    TDataSet* DataSet() const;

    // Empty: every visible field, titled by its DisplayLabel.
    void SetColumns(const QList<TDBGridColumn>& columns);
    QList<TDBGridColumn> Columns() const;
    TField* ColumnField(int column) const;
    int ColumnWidthChars(int column) const;

    // Colours of one row (background, text) for the grid's highlighting rules; leave a colour invalid to keep
    // the default.
    std::function<void(int row, QColor& background, QColor& foreground)> OnRowColors;

    int CurrentRow() const;
    void SetCurrentRow(int row);

    void SelectRow(int row, bool selected);
    bool IsRowSelected(int row) const;
    void ClearSelection();
    // Selected records (dataset bookmarks) in the order they were selected.
    QList<int> SelectedBookmarks() const { return m_selected; }
    QList<int> SelectedRows() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool ReadOnly = false;
    // Text typed into a cell is stored in upper case.
    bool UpperCaseTyping = false;
    // A cell that this returns true for is not editable (a column read-only only on some rows).
    std::function<bool(int row, const TField& field)> OnCellReadOnly;

signals:
    void CurrentRowChanged(int row);
    void SelectionChanged();
    // The rows were replaced (open, close, refresh, filter, order).
    void Reset();
    // A value typed into a cell was refused (bad text, read-only dataset); the screen shows the message.
    void EditError(const QString& message);

private:
    class Link;
    friend class Link;
    void rebuildColumns();
    void resetAll();
    void currentRecordChanged();
    std::unique_ptr<Link> m_link;
    QList<TDBGridColumn> m_requested;
    QList<TDBGridColumn> m_columns;
    QList<TField*> m_columnFields;
    QList<int> m_selected;
    int m_lastRow = -1;
    int m_lastCount = -1;
};
