#include "platform/crypto/prompts.h"

#include <mutex>

namespace talvex::crypto {

namespace {
std::mutex g_promptMutex;
PinPrompt g_pinPrompt;
CertificateChooser g_chooser;
} // namespace

void setPinPrompt(PinPrompt prompt) {
    std::lock_guard lock(g_promptMutex);
    g_pinPrompt = std::move(prompt);
}

bool askPin(const QString& tokenLabel, QByteArray* pin) {
    PinPrompt prompt;
    {
        std::lock_guard lock(g_promptMutex);
        prompt = g_pinPrompt;
    }
    return prompt && prompt(tokenLabel, pin);
}

void setCertificateChooser(CertificateChooser chooser) {
    std::lock_guard lock(g_promptMutex);
    g_chooser = std::move(chooser);
}

int chooseCertificate(const QString& title, const QString& text,
                      const QList<CertificateSummary>& certificates) {
    CertificateChooser chooser;
    {
        std::lock_guard lock(g_promptMutex);
        chooser = g_chooser;
    }
    return chooser ? chooser(title, text, certificates) : -1;
}

} // namespace talvex::crypto
