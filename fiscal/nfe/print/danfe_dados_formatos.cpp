/*
 * Turns raw document values into the text the DANFE datasets store: tax numbers, postal codes,
 * city names, dates, times and amounts. The functions keep no state, so they can be called in any
 * order. Invalid dates and times give empty text, while an empty tax number or a zero postal code
 * comes out as zeros.
 */
#include "fiscal/nfe/print/danfe_dados_formatos.h"

#include "components/ruve_validador.h"
#include "fiscal/dfe/print/print_formatos.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/print/danfe_nfe.h"
#include "platform/report/report_data.h"
#include "platform/xml/xml_util.h"

namespace talvex::nfe::danfe {

using talvex::dfe::onlyDigits;
using talvex::dfe::onlyLettersAndDigits;
using talvex::dfe::padLeft;

QString FormatarSomenteCNPJ(const QString& ADocumento) {
    return FormatarCNPJouCPF(padLeft(onlyLettersAndDigits(ADocumento), 14));
}

QString FormatarCEP(int ACEP) {
    // 1234 becomes 01234 and then 01234000; 1234567, which lost its leading zero as an integer,
    // becomes 01234567.
    QString d = onlyDigits(QString::number(ACEP));
    if (d.size() < 5)
        d = padLeft(d, 5);
    if (d.size() == 5)
        d += QStringLiteral("000");
    else
        d = padLeft(d, 8);
    return TRUVeValidador::FormatarCEP(d);
}

QString FormatarNomeCidade(const QString& ANome) {
    QString r;
    r.reserve(ANome.size());
    for (const QChar ch : ANome) {
        const char16_t c = ch.unicode();
        if (c < 128) {
            const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            if (letra || (c >= u'0' && c <= u'9') || c == u' ' || c == u'\'' || c == u'-')
                r += ch.toUpper();
            continue;
        }
        const QChar plana = talvex::dfe::print::LetraSemAcento(c);
        // A character with no plain letter leaves a space, whereas dropped ASCII punctuation
        // leaves nothing.
        r += plana.isNull() ? QChar(u' ') : plana;
    }
    return r;
}

QString FormatarData(const QDate& AData) {
    return AData.isValid() ? AData.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormatarData(const QDateTime& AData) {
    return AData.isValid() ? FormatarData(AData.date()) : QString();
}

QString FormatarHora(const QTime& AHora) {
    return AHora.isValid() ? AHora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString FormatarDuasCasas(double AValor) {
    return DFeFormatarMascara(AValor, QStringLiteral(",0.00"));
}

} // namespace talvex::nfe::danfe
