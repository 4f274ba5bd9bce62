/*
 * Shows the company choice at start-up, filled from the database named in the settings file. The
 * constructor does all the work in sequence, so the list, selection and status text are already
 * set when it returns, and the accessors merely read the widgets.
 */
#include "app/start_window.h"

#include "app/startup.h"
#include "platform/base/ini_file.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

StartWindow::StartWindow(const QString& iniPath, QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Login - ") + Startup::ApplicationTitle());
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_companies = new QComboBox(this);
    m_companies->setMinimumWidth(400);
    form->addRow(QStringLiteral("Empresa"), m_companies);
    layout->addLayout(form);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    connectAndList(iniPath);
}

int StartWindow::CompanyCount() const {
    return m_companies->count();
}

// With nothing selected the current data is an invalid value, which converts to 0.
int StartWindow::SelectedCompany() const {
    return m_companies->currentData().toInt();
}

QString StartWindow::StatusText() const {
    return m_status->text();
}

void StartWindow::connectAndList(const QString& iniPath) {
    TIniFile ini(iniPath);
    const Startup::ServerSettings server = Startup::ReadServerSettings(ini);
    const Startup::ServiceLogin login = Startup::ReadServiceLogin(ini);
    // A named connection leaves the program's default connection untouched.
    const QString name = QStringLiteral("start-empresa");
    {
        // The inner block makes this handle go out of scope before the connection is removed
        // below; Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.Host);
        db.setPort(server.Port);
        db.setDatabaseName(server.CompanyListDatabase());
        db.setUserName(login.User);
        db.setPassword(login.Password);
        if (!db.open()) {
            m_status->setText(QStringLiteral("Não foi possível conectar ao servidor: ") +
                              db.lastError().text());
        } else {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral(
                    "select \"CODEMP\", \"RAZAOSOC\" from \"CADEMP\" order by \"RAZAOSOC\""))) {
                // The name is what the operator sees, and the code travels as item data. That lets
                // a remembered code be looked up: code 7 on the third row selects index 2, while a
                // missing code gives -1 and clears the selection.
                while (q.next())
                    m_companies->addItem(q.value(1).toString(), q.value(0));
                // A remembered company that is gone leaves no valid choice: the operator picks another.
                m_companies->setCurrentIndex(
                    server.LastCompany > 0 ? m_companies->findData(server.LastCompany) : 0);
            }
            m_status->setText(QStringLiteral("Conectado a %1:%2 (%3).")
                                  .arg(server.Host)
                                  .arg(server.Port)
                                  .arg(server.CompanyListDatabase()));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
