#pragma once

#include <QTableView>

class TDataSetModel;
class TDataSource;

// A grid over a data source: the current row follows the dataset's cursor and clicking a row moves the
// cursor. With MultiSelect, Ctrl+click and Shift+click select records, kept in the order they were selected.
// A column with a pick list is edited in a combo offering its entries.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    TDataSetModel* Model() const { return m_model; }
    void SetMultiSelect(bool value);
    bool MultiSelect() const { return m_multiSelect; }
    void SetReadOnly(bool value);

private:
    void applyColumnWidths();
    void applyPickLists();
    void followCursor(int row);
    void syncSelectionFromModel();
    TDataSetModel* m_model;
    bool m_multiSelect = false;
    bool m_syncing = false;
    class PickListDelegate;
    PickListDelegate* m_pickList = nullptr;
    int m_pickListColumns = 0;
};
