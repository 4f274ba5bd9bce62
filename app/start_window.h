#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

// First window of the run until the login window takes over: it reaches the company-list database with the
// service login and lists the companies.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(const QString& iniPath, QWidget* parent = nullptr);

    int CompanyCount() const;
    int SelectedCompany() const; // CODEMP of the preselected company, 0 when none
    QString StatusText() const;

private:
    void connectAndList(const QString& iniPath);

    QComboBox* m_companies = nullptr;
    QLabel* m_status = nullptr;
};
