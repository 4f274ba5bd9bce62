#pragma once

// Whether the text a document entry holds (written, read, signed, or built around the authority's protocol)
// is still what its model writes. An entry validates and saves its text as it is while the model writes as
// it did when the text was made; once the user has changed the model, the text is written again first, so
// that what is shown, validated, saved and signed is one document.

#include <QString>
#include <exception>
#include <functional>

namespace talvex::dfe {

class TextoDoModelo {
public:
    // The text was just written from the model, or given for the model as it is: what the writer gives for
    // the model (empty when it cannot be written, and then the text stands).
    void escrito(const QString& escrita) {
        FEscrita = escrita;
        FReler.clear();
    }
    // The text was read into the model: the model is what reading it gives, written when first asked
    // about.
    void deFora(const QString& texto) {
        FEscrita.clear();
        FReler = texto;
    }

    // agora: what the writer gives for the model now. escritaDe: what the writer gives for the model read
    // from a text. False only when the model is known to write otherwise than when the text was made; a
    // text that cannot be read again tells nothing, and the entry's text stands.
    bool emDia(const QString& agora, const std::function<QString(const QString&)>& escritaDe) {
        if (!FReler.isEmpty()) {
            try {
                FEscrita = escritaDe(FReler);
            } catch (const std::exception&) {
                FEscrita.clear();
            }
            FReler.clear();
        }
        return FEscrita.isEmpty() || agora == FEscrita;
    }

    // The entry's text brought up to its model. escrever writes the model now (and may change it, as writing
    // does); when that is what the model wrote when the text was made, desfazer puts the entry back as it was
    // and the text stands; otherwise aplicar makes the new writing the entry's text.
    void seguir(const std::function<QString()>& escrever,
                const std::function<QString(const QString&)>& escritaDe,
                const std::function<void()>& desfazer, const std::function<void(const QString&)>& aplicar) {
        const QString agora = escrever();
        if (!emDia(agora, escritaDe)) {
            aplicar(agora);
            return;
        }
        const TextoDoModelo lembrado = *this;
        desfazer();
        *this = lembrado;
    }

private:
    QString FEscrita, FReler;
};

} // namespace talvex::dfe
