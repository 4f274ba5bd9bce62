// The text forms the DAMDFE prints: fixed Brazilian forms, whatever the process locale says.

#include "fiscal/mdfe/print/damdfe_dados.h"
#include "platform/xml/xml_util.h"

#include <QDateTime>
#include <QRegularExpression>

using talvex::dfe::onlyDigits;
namespace dm = talvex::mdfe::damdfe;

// Turns raw manifest fields into their printed forms by slicing strings at fixed positions, so the
// process locale plays no part. CNPJ, CPF, CEP and the MDF-e number are padded with zeros on the
// left before the cut. FormatarCNPJouCPF picks a mask by digit count and returns other lengths as
// received.
QString dm::FormatarCNPJ(const QString& ADoc) {
    QString d = ADoc;
    d.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    d = d.rightJustified(14, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12));
}

QString dm::FormatarCPF(const QString& ADoc) {
    const QString d = onlyDigits(ADoc).rightJustified(11, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9));
}

QString dm::FormatarCNPJouCPF(const QString& ADoc) {
    const QString d = onlyDigits(ADoc);
    if (d.size() == 11)
        return FormatarCPF(d);
    if (d.size() == 14)
        return FormatarCNPJ(d);
    return ADoc;
}

QString dm::FormatarChave(const QString& AChave) {
    const QString d = onlyDigits(AChave);
    QStringList blocos;
    // A 44-digit key gives eleven blocks of four; any other length ends in a shorter block.
    for (int i = 0; i < d.size(); i += 4)
        blocos << d.mid(i, 4);
    return blocos.join(QLatin1Char(' '));
}

QString dm::FormatarPlaca(const QString& APlaca) {
    const QString p = APlaca.trimmed().toUpper();
    return p.left(3) + QLatin1Char('-') + p.mid(3, 4);
}

QString dm::FormatarCEP(int ACEP) {
    // An int has lost its leading zero: 1310100 is padded to 01310100 and prints as 01310-100.
    const QString d = QString::number(ACEP).rightJustified(8, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

QString dm::FormatarFone(const QString& AFone) {
    QString d = onlyDigits(AFone);
    // Zeros in front would upset the length test: 01133334444 becomes 1133334444, then
    // (11)3333-4444.
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.size() == 10)
        return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 4), d.mid(6));
    if (d.size() == 11)
        return QStringLiteral("(%1)%2-%3").arg(d.left(2), d.mid(2, 5), d.mid(7));
    return d;
}

QString dm::NormalizarMunicipio(const QString& ANome) {
    static const QString acentos = QStringLiteral("ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÇçÑñÝýÿ");
    static const QString planas = QStringLiteral("AAAAAAAAAAAAEEEEEEEEIIIIIIIIOOOOOOOOOOUUUUUUUUCCNNYYY");
    QString r;
    r.reserve(ANome.size());
    for (const QChar ch : ANome) {
        // The index found here is read in planas, so both strings must keep the same order. Other
        // non-ASCII characters become a blank and ASCII punctuation is dropped.
        const int i = acentos.indexOf(ch);
        if (i >= 0)
            r += planas[i];
        else if (ch.unicode() >= 128)
            r += QLatin1Char(' ');
        else if (ch.isLetterOrNumber() || ch == QLatin1Char(' ') || ch == QLatin1Char('-'))
            r += ch.toUpper();
    }
    return r;
}

QString dm::FormatarNumeroMDF(int ANumero) {
    // 1234 becomes 000001234, printed as 000.001.234.
    const QString d = QString::number(ANumero).rightJustified(9, QLatin1Char('0'));
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6);
}
