#pragma once

#include "comm/email_oauth_dm.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QButtonGroup;
class QPushButton;

namespace talvex::comm {

// "Autenticação OAuth2": authorises a mail provider for one e-mail origin, forgets it, and sends the screens'
// documents through the authorisation the origin holds.
class TFrmAuthenticateOAuth : public QDialog {
    Q_OBJECT
public:
    TFrmAuthenticateOAuth(TCustomIniFile& ini, QWidget* parent = nullptr);
    ~TFrmAuthenticateOAuth() override;

    QString EmailOrigin, TextHTML, TextPlain, FromAddress, FromName, RecipientAddress, RecipientName, Body,
        Subject;
    std::unique_ptr<TEmailOAuthDataModule> EmailOAuthDataModule;
    // The redirect port for the data module Configure creates (tests pick a free one).
    int PortaRetorno = 2132;

    void Configure();
    void SendMail(const QStringList& AAttachments);
    void UpdateButtonsEnabled();
    int ProvedorSelecionado() const;

    QPushButton* btnAuthenticateOAuth2 = nullptr;
    QPushButton* btnClearAuthToken = nullptr;

private:
    void aoEscolherProvedor(int linha);
    void autenticar();
    void aoAutenticar();

    TCustomIniFile& m_ini;
    QButtonGroup* m_provedores = nullptr;
};

} // namespace talvex::comm
