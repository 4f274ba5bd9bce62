#pragma once

#include "app/backup_banco.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class TCustomIniFile;
class TDBConnection;

// "Backup": copies the company's database to one or two folders and restores it from a backup file. The
// folders and the last file are kept per company (section BACK, keys suffixed with the company's CNPJ
// digits). The work runs off the user-interface thread behind a busy indication.
class TfrmBackRestore : public QWidget {
    Q_OBJECT
public:
    // On the settings file, the logged-in company's CNPJ and the work connection given.
    TfrmBackRestore(QWidget* parent, TCustomIniFile* ini, const QString& cnpjEmpresa, TDBConnection* conexao);

    QLineEdit* edtCaminho1 = nullptr;
    QLineEdit* edtCaminho2 = nullptr;
    QLineEdit* edtRestauracao = nullptr;
    QPushButton* btnCaminho1 = nullptr;
    QPushButton* btnCaminho2 = nullptr;
    QPushButton* btnArquivo = nullptr;
    QPushButton* btnBackup = nullptr;
    QPushButton* btnRestauracao = nullptr;

    // Where the server's tools are (tests point it at a recording wrapper).
    QString PastaFerramentas = talvex::app::TBackupBanco::PastaFerramentasPadrao();

    void Caminho1Click();
    void Caminho2Click();
    void ArquivoClick();
    void BackupClick();
    void RestauracaoClick();

    QString Chave(const QString& nome) const;

private:
    void montar();
    void carregar();
    void escolherPasta(QLineEdit* edit, const QString& chave);
    talvex::app::TResultadoBackup
    emSegundoPlano(const std::function<talvex::app::TResultadoBackup()>& trabalho, const QString& texto);

    TCustomIniFile* m_ini;
    QString m_cnpj;
    TDBConnection* m_conexao;
};
