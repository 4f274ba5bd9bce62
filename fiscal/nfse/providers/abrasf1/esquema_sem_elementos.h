#pragma once

// A city whose layout adds elements (or places one) where its published package has none is held to the
// package for everything else: the message checked is a copy without those elements (or without the
// signatures the package does not describe). The message sent keeps them.

#include "fiscal/nfse/nfse_conversao.h"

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

// AValidar run on the response's message without its signatures, for a city that signs what its package
// describes unsigned.
template <class Resposta, class Validar> void ValidarSemAssinatura(Resposta& R, Validar AValidar) {
    static const QRegularExpression kAssinatura(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?Signature[\\s>].*</([A-Za-z_][\\w.-]*:)?Signature>"),
        QRegularExpression::DotMatchesEverythingOption);
    ValidarComo(R, QString(R.ArquivoEnvio).remove(kAssinatura), AValidar);
}

// AValidar run on the response's message without those elements.
template <class Resposta, class Validar>
void ValidarSemElementos(Resposta& R, std::initializer_list<const char*> ANomes, Validar AValidar) {
    ValidarComo(R, SemElementos(R.ArquivoEnvio, ANomes), AValidar);
}

// AValidar run on the batch's message (tmRecepcionar) without those elements, on any other as it is.
template <class Resposta, class Validar>
void ValidarLoteSemElementos(Resposta& R, RUVeNFSeXConversao::TMetodo M,
                             std::initializer_list<const char*> ANomes, Validar AValidar) {
    if (M == RUVeNFSeXConversao::TMetodo::tmRecepcionar)
        ValidarSemElementos(R, ANomes, AValidar);
    else
        AValidar();
}

} // namespace talvex::nfse::providers
