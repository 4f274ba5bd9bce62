#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace talvex::crypto {

// What the selection dialog shows of one certificate.
struct CertificateSummary {
    QString subject;
    QString serial;
    QDateTime notAfter; // local time
    bool hardware = false;
};

// What the crypto layer asks of the operator. The program installs the dialogs (platform/ui); headless code
// and tests install their own answers. Without a handler the question counts as cancelled.

// The PIN of a token; false when cancelled.
using PinPrompt = std::function<bool(const QString& tokenLabel, QByteArray* pin)>;
void setPinPrompt(PinPrompt prompt);
bool askPin(const QString& tokenLabel, QByteArray* pin);

// Index of the chosen certificate, -1 when cancelled.
using CertificateChooser = std::function<int(const QString& title, const QString& text,
                                             const QList<CertificateSummary>& certificates)>;
void setCertificateChooser(CertificateChooser chooser);
int chooseCertificate(const QString& title, const QString& text,
                      const QList<CertificateSummary>& certificates);

} // namespace talvex::crypto
