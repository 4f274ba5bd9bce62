#pragma once

#include "comm/dao_sms.h"
#include "components/ruve_sms.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TDBGrid;
class QTimer;
class TCustomIniFile;
class TDBConnection;
class TDataSource;

// The SMS console of the receivables screen: switches the modem on and off, sends one text to every phone
// of the chosen instalments, and opens the modem's information and the three dialogs.
class TfrmSMS : public QDialog {
    Q_OBJECT
public:
    // The instalments chosen on the receivables screen (ID_VCTOVENDA, in selection order).
    TfrmSMS(QWidget* parent, TCustomIniFile& ini, TDBConnection& conexao, const QList<int>& parcelas);
    ~TfrmSMS() override;

    TRUVeSMS SMS;
    QList<int> Parcelas;

    QComboBox *cbxModelo = nullptr, *cbxPorta = nullptr, *cbxVelocidade = nullptr;
    QPushButton *btnAtivar = nullptr, *btnEnviar = nullptr;
    QPlainTextEdit* mmMensagem = nullptr;
    QLabel* lblContador = nullptr;
    QCheckBox* ckQuebrar = nullptr;
    QRadioButton *rbSim1 = nullptr, *rbSim2 = nullptr;
    QMenu *mnInformacoes = nullptr, *mnMetodos = nullptr;
    QAction* acTrocarBandeja = nullptr;
    QLabel* lblProgresso = nullptr;
    QProgressBar* pbProgresso = nullptr;

    void AtivarClick();
    void EnviarClick();
    void GravarConfiguracoes();
    int BandejaEscolhida() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void estado();
    void informacao(const QString& titulo, const std::function<QString()>& valor);
    TCustomIniFile& m_ini;
    TDBConnection& m_conexao;
    QTimer* m_contador = nullptr;
};

// One message to one number, not logged.
class TfrmEnviarMensagem : public QDialog {
    Q_OBJECT
public:
    TfrmEnviarMensagem(QWidget* parent, TRUVeSMS& sms);
    QLineEdit* edtTelefone = nullptr;
    QPlainTextEdit* mmMensagem = nullptr;
    QLabel* lblContador = nullptr;
    QCheckBox* ckQuebrar = nullptr;
    QRadioButton *rbSim1 = nullptr, *rbSim2 = nullptr;
    QPushButton *btnEnviar = nullptr, *btnCancelar = nullptr;
    void EnviarClick();

private:
    TRUVeSMS& m_sms;
};

// The SIM tray of a modem with two.
class TfrmTrocarBandeja : public QDialog {
    Q_OBJECT
public:
    TfrmTrocarBandeja(QWidget* parent, TRUVeSMS& sms);
    QRadioButton *rbSim1 = nullptr, *rbSim2 = nullptr;
    QPushButton* btnTrocar = nullptr;
    void TrocarClick();

private:
    TRUVeSMS& m_sms;
};

// The log with its filters, and the import of the modem's received messages.
class TfrmListaMensagem : public QDialog {
    Q_OBJECT
public:
    TfrmListaMensagem(QWidget* parent, TRUVeSMS& sms, TDBConnection& conexao);
    ~TfrmListaMensagem() override;
    TModeloDAOSMS& DAO() { return *m_dao; }

    QComboBox* cbxStatus = nullptr;      // Todas, Somente Enviadas, Somente Recebidas
    QComboBox* cbxFiltroModem = nullptr; // Todas, Somente lidas, Somente não lidas
    QDateEdit *edtDataIni = nullptr, *edtDataFim = nullptr;
    QLineEdit *edtMensagem = nullptr, *edtTelefone = nullptr;
    QRadioButton *rbSim1 = nullptr, *rbSim2 = nullptr;
    TDBGrid* grdMensagens = nullptr;
    QPushButton* btnListar = nullptr;
    void Filtrar();
    void ListarClick();

private:
    TRUVeSMS& m_sms;
    TDBConnection& m_conexao;
    std::unique_ptr<TModeloDAOSMS> m_dao;
    std::unique_ptr<TDataSource> m_fonte;
};
