/*
 * Shows the rows of the "LOG" table in a read-only grid, with the TEXTO field of the current row
 * in a memo beneath. Both controls read through the one data source, so moving in the grid changes
 * the memo's text.
 */
#include "app/log_viewer.h"

#include "data/tdm.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QAbstractItemView>
#include <QVBoxLayout>

TfrmLog::TfrmLog(QWidget* parent, TDBQuery* consulta) : QDialog(parent), m_consulta(consulta) {
    setWindowTitle(QStringLiteral("Log"));
    // The caller's query may still be open on another statement, so it is closed before its SQL is
    // replaced.
    m_consulta->Close();
    m_consulta->SQL.SetText(QStringLiteral(R"(select * from "LOG" order by "DATA" desc)"));
    m_consulta->Open();
    dsLog = new TDataSource(m_consulta);
    dsLog->AutoEdit = false;

    auto* l = new QVBoxLayout(this);
    grdLog = new TDBGrid(this);
    grdLog->SetDataSource(dsLog);
    grdLog->SetReadOnly(true);
    grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->Model()->SetColumns({{QStringLiteral("USUARIO"), QStringLiteral("Usuário - Nome da Máquina"), 40},
                                 {QStringLiteral("DATA"), QStringLiteral("Data"), 18},
                                 {QStringLiteral("OPERACAO"), QStringLiteral("Operação"), 10},
                                 {QStringLiteral("TABELA"), QStringLiteral("Tabela"), 20}});
    l->addWidget(grdLog, 3);
    mmoTexto = new TDBMemo(this);
    mmoTexto->setReadOnly(true);
    mmoTexto->SetDataSource(dsLog);
    mmoTexto->SetDataField(QStringLiteral("TEXTO"));
    l->addWidget(mmoTexto, 1);
    resize(800, 500);
}

TfrmLog::~TfrmLog() {
    // The controls are children of the dialog and outlive this body, so both let go of the data
    // source before it is deleted.
    mmoTexto->SetDataSource(nullptr);
    grdLog->SetDataSource(nullptr);
    delete dsLog;
}
