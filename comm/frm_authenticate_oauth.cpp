/*
 * Lets the user authorise a mail provider by OAuth2 for one e-mail origin, drop that
 * authorisation, and send mail through it. Configure builds the data module that does the protocol
 * work and loads the sender, recipient and subject fields from it. The radio buttons and the two
 * push buttons then act on that module and do nothing until it exists. SendMail calls Configure
 * itself when it has not run yet.
 */
#include "comm/frm_authenticate_oauth.h"

#include "comm/envio_email_oauth.h"

#include "platform/base/ini_file.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace talvex::comm {

// The ini object is held by reference and must outlive the dialog. No data module is created here,
// so the first UpdateButtonsEnabled leaves only the authenticate button enabled.
TFrmAuthenticateOAuth::TFrmAuthenticateOAuth(TCustomIniFile& ini, QWidget* parent)
    : QDialog(parent), m_ini(ini) {
    setObjectName(QStringLiteral("FrmAuthenticateOAuth"));
    setWindowTitle(QStringLiteral("Autenticação OAuth2"));
    auto* layout = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Provider"), this);
    grupo->setObjectName(QStringLiteral("rgEmailProviders"));
    auto* grade = new QGridLayout(grupo);
    m_provedores = new QButtonGroup(this);
    const QStringList nomes = NomesProvedores();
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes[i], grupo);
        // Three providers to a row: index 4 lands in row 1, column 1. The index is also the button
        // id, so ids must keep the order of NomesProvedores.
        grade->addWidget(r, i / 3, i % 3);
        m_provedores->addButton(r, i);
    }
    m_provedores->button(0)->setChecked(true);
    layout->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    btnAuthenticateOAuth2 = new QPushButton(QStringLiteral("AuthenticateOAuth2"), this);
    btnAuthenticateOAuth2->setObjectName(QStringLiteral("btnAuthenticateOAuth2"));
    btnClearAuthToken = new QPushButton(QStringLiteral("Clear Auth Token"), this);
    btnClearAuthToken->setObjectName(QStringLiteral("btnClearAuthToken"));
    botoes->addWidget(btnAuthenticateOAuth2);
    botoes->addWidget(btnClearAuthToken);
    layout->addLayout(botoes);
    resize(460, 150);
    connect(m_provedores, &QButtonGroup::idClicked, this, &TFrmAuthenticateOAuth::aoEscolherProvedor);
    connect(btnAuthenticateOAuth2, &QPushButton::clicked, this, &TFrmAuthenticateOAuth::autenticar);
    connect(btnClearAuthToken, &QPushButton::clicked, this, [this] {
        if (!EmailOAuthDataModule)
            return;
        EmailOAuthDataModule->ClearAuthentication();
        UpdateButtonsEnabled();
    });
    UpdateButtonsEnabled();
}

TFrmAuthenticateOAuth::~TFrmAuthenticateOAuth() = default;

int TFrmAuthenticateOAuth::ProvedorSelecionado() const {
    // checkedId gives -1 when nothing is checked, which becomes row 0.
    return std::max(0, m_provedores->checkedId());
}

// A repeated call replaces the module, so its callbacks and port are set again each time. The
// module belongs to this dialog, which is why its callbacks may capture this.
void TFrmAuthenticateOAuth::Configure() {
    EmailOAuthDataModule = std::make_unique<TEmailOAuthDataModule>(m_ini);
    auto& dm = *EmailOAuthDataModule;
    dm.PortaRetorno = PortaRetorno;
    dm.OnLog = [](const QString&) {};
    dm.OnAbrirNavegador = [](const QString& url) { QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)); };
    dm.OnAutenticado = [this] { aoAutenticar(); };
    dm.EmailOrigin = EmailOrigin;
    // A send goes through the provider whose authorisation the origin holds, whatever row is selected.
    const int linha = ProvedorDaOrigem(m_ini, EmailOrigin, ProvedorSelecionado());
    // setChecked does not emit idClicked, so aoEscolherProvedor does not run and the module has to
    // be told the row on the next line. SendAddress is read only after that.
    m_provedores->button(linha)->setChecked(true);
    dm.SelecionarProvedor(linha);
    FromAddress = dm.SendAddress;
    FromName = dm.ReadString(QStringLiteral("FromName"));
    Subject = dm.ReadString(QStringLiteral("Subject"));
    RecipientAddress = dm.ReadString(QStringLiteral("RecipientAddress"));
    RecipientName = dm.ReadString(QStringLiteral("RecipientName"));
    UpdateButtonsEnabled();
}

void TFrmAuthenticateOAuth::aoEscolherProvedor(int linha) {
    if (!EmailOAuthDataModule)
        return;
    EmailOAuthDataModule->SelecionarProvedor(linha);
    FromAddress = EmailOAuthDataModule->SendAddress;
    UpdateButtonsEnabled();
}

void TFrmAuthenticateOAuth::autenticar() {
    if (!EmailOAuthDataModule)
        return;
    // EmailOrigin is a public field that may have changed since Configure, so it is copied again
    // before authorising.
    EmailOAuthDataModule->EmailOrigin = EmailOrigin;
    try {
        EmailOAuthDataModule->Authenticate();
    } catch (const ERUVeException& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
    UpdateButtonsEnabled();
}

// Runs from the module's OnAutenticado callback, so the module exists here and needs no check.
void TFrmAuthenticateOAuth::aoAutenticar() {
    FromAddress = EmailOAuthDataModule->SendAddress;
    UpdateButtonsEnabled();
    // Back in front of the browser, without taking the keyboard from it.
    if (QWidget* janela = window()) {
        if (janela->isMinimized())
            janela->showNormal();
        janela->raise();
    }
}

// Exactly one of the two buttons is enabled: clearing when a refresh token is held, authenticating
// otherwise.
void TFrmAuthenticateOAuth::UpdateButtonsEnabled() {
    const bool tem = EmailOAuthDataModule && EmailOAuthDataModule->HasRefreshToken();
    btnAuthenticateOAuth2->setEnabled(!tem);
    btnClearAuthToken->setEnabled(tem);
}

void TFrmAuthenticateOAuth::SendMail(const QStringList& AAttachments) {
    if (RecipientAddress.trimmed().isEmpty())
        throw EEmailOAuth(QStringLiteral("Recipient Email Address Required"));
    // Configure overwrites the sender, recipient name and address, and subject fields, so a caller
    // with its own values calls it first and assigns them afterwards.
    if (!EmailOAuthDataModule)
        Configure();
    EmailOAuthDataModule->SendEmailWithAttachment(FromAddress, FromName, RecipientAddress, RecipientName,
                                                  Subject, TextPlain, TextHTML, {}, AAttachments);
}

} // namespace talvex::comm
