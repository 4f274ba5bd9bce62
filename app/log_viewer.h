#pragma once

#include <QDialog>

class TDBGrid;
class TDBMemo;
class TDBQuery;
class TDataSource;

// "Log": the audit log, newest first, with the text of the current entry below the grid.
class TfrmLog : public QDialog {
    Q_OBJECT
public:
    // On the data module's general query when none is given.
    explicit TfrmLog(QWidget* parent = nullptr, TDBQuery* consulta = nullptr);
    ~TfrmLog() override;

    TDBGrid* grdLog = nullptr;
    TDBMemo* mmoTexto = nullptr;
    TDataSource* dsLog = nullptr;

private:
    TDBQuery* m_consulta;
};
