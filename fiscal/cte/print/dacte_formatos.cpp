// The display forms of the DACTE datasets: fixed Brazilian forms, whatever the process locale says.

#include "fiscal/cte/print/dacte_dados.h"
#include "fiscal/dfe/print/print_formatos.h"

namespace talvex::cte::dacte {

// A CEP held as an integer has lost its leading zeros, so it is padded back to eight digits:
// 1310100 becomes 01310100 and prints as 01310-100. Zero or a negative number gives a null string.
QString FormatarCEPImpressao(int ACEP) {
    if (ACEP <= 0)
        return QString();
    const QString d = QString::number(ACEP).rightJustified(8, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

QString NormalizarNomeMunicipio(const QString& ANome) {
    QString r;
    r.reserve(ANome.size());
    for (const QChar ch : ANome) {
        const char16_t c = ch.unicode();
        // A null QChar means there is no plain letter for this one. Other ASCII is then
        // upper-cased or dropped, and other non-ASCII becomes a space.
        const QChar plana = talvex::dfe::print::LetraSemAcento(c);
        if (!plana.isNull()) {
            r += plana;
            continue;
        }
        if (c < 128) {
            const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            if (letra || (c >= u'0' && c <= u'9') || c == u' ' || c == u'-')
                r += ch.toUpper();
            continue;
        }
        r += QLatin1Char(' ');
    }
    return r;
}

// Expects bare characters without punctuation. Places left over show as underscores: "123" gives
// 123.___.___-__.
QString MascaraCNPJCPF(const QString& ADocumento) {
    const QString mascara =
        ADocumento.size() < 12 ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    QString r = mascara;
    qsizetype p = 0;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i] == u'#')
            r[i] = p < ADocumento.size() ? ADocumento[p++] : QChar(u'_');
    return r;
}

} // namespace talvex::cte::dacte
