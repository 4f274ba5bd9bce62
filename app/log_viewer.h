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
    // On the query given, which it reopens over the log.
    TfrmLog(QWidget* parent, TDBQuery* consulta);
    ~TfrmLog() override;

    TDBGrid* grdLog = nullptr;
    TDBMemo* mmoTexto = nullptr;
    TDataSource* dsLog = nullptr;

private:
    TDBQuery* m_consulta;
};
