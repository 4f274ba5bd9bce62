#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TDBConnection;
class TDBQuery;
class TCustomIniFile;

// "Liberação": an administrator releases an operation on the spot by typing an administrator's user name and
// password, checked by opening a session with them on the probe connection.
class TFrmLiberaAdmin : public QDialog {
    Q_OBJECT
public:
    // With the probe connection the administrator logs in on, the superuser query and the database of the
    // configuration file (when given).
    TFrmLiberaAdmin(QWidget* parent, TDBConnection* sonda, TDBQuery* consulta, TCustomIniFile* ini = nullptr);

    QString FUsuario;
    QString FSenha;
    bool FLiberado = false;

    // Where the probe connects.
    QString Servidor, Banco;
    int Porta = 5432;

    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton* btnLiberar = nullptr;

    void Liberar();

private:
    TDBConnection* m_sonda;
    TDBQuery* m_consulta;
};
