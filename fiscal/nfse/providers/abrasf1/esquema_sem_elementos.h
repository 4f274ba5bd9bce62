#pragma once

// A city whose layout adds elements (or places one) where its published package has none is held to the
// package for everything else: the message checked is a copy without those elements. The message sent
// keeps them.

#include <QRegularExpression>
#include <QString>
#include <initializer_list>

namespace talvex::nfse::providers {

// The text without every element of those local names (any prefix, empty or with content).
inline QString SemElementos(const QString& AXml, std::initializer_list<const char*> ANomes) {
    QString r = AXml;
    for (const char* nome : ANomes) {
        const QString n = QRegularExpression::escape(QString::fromLatin1(nome));
        const QRegularExpression e(QStringLiteral("<(\\w+:)?") + n +
                                   QStringLiteral("(\\s[^>]*)?(/>|>[^<]*</(\\w+:)?") + n +
                                   QStringLiteral(">)"));
        r.remove(e);
    }
    return r;
}

// AValidar run on the response's message as AMensagem; the message is put back whatever happens.
template <class Resposta, class Validar>
void ValidarComo(Resposta& R, const QString& AMensagem, Validar AValidar) {
    const QString envio = R.ArquivoEnvio;
    R.ArquivoEnvio = AMensagem;
    try {
        AValidar();
    } catch (...) {
        R.ArquivoEnvio = envio;
        throw;
    }
    R.ArquivoEnvio = envio;
}

// AValidar run on the response's message without those elements.
template <class Resposta, class Validar>
void ValidarSemElementos(Resposta& R, std::initializer_list<const char*> ANomes, Validar AValidar) {
    ValidarComo(R, SemElementos(R.ArquivoEnvio, ANomes), AValidar);
}

} // namespace talvex::nfse::providers
