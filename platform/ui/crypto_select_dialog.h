#pragma once

#include "platform/base/dialogs.h"
#include "platform/crypto/prompts.h"

#include <QDialog>

class QTreeWidget;

// The certificate-selection dialog: who the certificate was issued to, its serial number, its expiry and
// whether it lives in a token.
class CryptoSelectDialog : public QDialog {
public:
    CryptoSelectDialog(const QString& title, const QString& text,
                       const QList<talvex::crypto::CertificateSummary>& certificates,
                       QWidget* parent = nullptr);

    // Row of the chosen certificate, -1 when none is selected.
    int selectedIndex() const;
    QTreeWidget* list() const { return m_list; }

    // Shows the dialog modally; -1 when cancelled.
    static int choose(const QString& title, const QString& text,
                      const QList<talvex::crypto::CertificateSummary>& certificates);

private:
    QTreeWidget* m_list;
};

// Installs the program's answers to the crypto layer's questions: this dialog for choosing a certificate and
// the dialog facade's password prompt for a token's PIN. Inline, so that the dialog library needs no link to
// the crypto layer.
inline void InstallCryptoDialogs() {
    talvex::crypto::setCertificateChooser(&CryptoSelectDialog::choose);
    talvex::crypto::setPinPrompt([](const QString& tokenLabel, QByteArray* pin) {
        QString value;
        if (!InputQueryPassword(QStringLiteral("Certificado Digital"),
                                QStringLiteral("Informe o PIN do token %1:").arg(tokenLabel), value))
            return false;
        *pin = value.toUtf8();
        return true;
    });
}
