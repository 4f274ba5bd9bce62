/*
 * Lays text out in fixed columns and turns document values into their Brazilian printed forms. The
 * layout functions first convert to composed code points, so an accented letter counts as one
 * column, and then wrap, spread, pad or centre. The formatting functions reduce their input to the
 * characters that matter and pass them through a mask, or hand the value to the platform
 * formatters. Nothing is kept between calls except a constant table of masks.
 */
#include "fiscal/nfe/print/danfce_texto.h"

#include "platform/base/currency.h"
#include "platform/base/format_settings.h"
#include "platform/base/text_codec.h"

#include <QHash>
#include <QList>

namespace {

using TextoUcs = QList<uint>;

// Composition matters for the widths: a "c" followed by a combining cedilla becomes one code point
// instead of two.
TextoUcs paraUcs(const QString& t) {
    return t.normalized(QString::NormalizationForm_C).toUcs4();
}

QString deUcs(const TextoUcs& c) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData()), c.size());
}

// A negative n gives an empty text, so callers may pass the result of a subtraction.
TextoUcs primeiros(const TextoUcs& c, int n) {
    return c.mid(0, qMax(0, n));
}

bool ehBranco(uint c) {
    return c == uint(' ');
}

// One line without breaks, wrapped at blanks.
void quebrarLinha(TextoUcs line, int n, QStringList& out) {
    // Needs n above zero, which DividirEmLinhas checks; with 0 a line without blanks would never
    // get shorter.
    while (line.size() > n) {
        qsizetype cut = -1;
        // Starts at index n, one past the last column, so a text that fills the line exactly stays
        // whole: "ABC DEF GHI" at 7 gives "ABC DEF" and "GHI", and at 6 it gives "ABC" first. A
        // word longer than the line is cut at n.
        for (qsizetype i = n; i > 0; --i)
            if (ehBranco(line[i])) {
                cut = i;
                break;
            }
        qsizetype end = cut < 0 ? n : cut;
        qsizetype next = end;
        while (end > 0 && ehBranco(line[end - 1]))
            --end;
        while (next < line.size() && ehBranco(line[next]))
            ++next;
        out << deUcs(line.mid(0, end));
        line = line.mid(next);
        // Only blanks were left, and they must not produce an empty extra line.
        if (line.isEmpty())
            return;
    }
    out << deUcs(line);
}

} // namespace

// Existing breaks are kept, in whichever of the three forms, and come out as CR LF. Receipt tags
// in the text count like any other characters.
QString DividirEmLinhas(const QString& ATexto, int ALargura) {
    if (ALargura <= 0)
        return ATexto;
    // What the receipt can print: the single-byte code page, whatever the printer converts it to later.
    const QString t = DecodeWin1252(EncodeWin1252(ATexto.normalized(QString::NormalizationForm_C)));
    QString normalizado = t;
    // The pair is replaced before the lone CR; the other way round each CR LF would become two
    // breaks.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    for (const QString& linha : normalizado.split(QLatin1Char('\n')))
        quebrarLinha(paraUcs(linha), ALargura, out);
    return out.join(QStringLiteral("\r\n"));
}

// Replaces each '|' with blanks so that the text fills ALargura. "Troco R$|5,00" in 20 columns has
// 12 printed characters and gets 8 blanks. Text past the width is cut first, with the separators
// counted; without a separator it is padded on the right.
QString DistribuirEspacos(const QString& ATexto, int ALargura) {
    TextoUcs c = primeiros(paraUcs(ATexto), ALargura);
    const qsizetype s = c.count(uint('|'));
    if (s == 0) {
        while (c.size() < ALargura)
            c << uint(' ');
        return deUcs(c);
    }
    while (!c.isEmpty() && ehBranco(c.first()))
        c.removeFirst();
    while (!c.isEmpty() && ehBranco(c.last()))
        c.removeLast();
    const qsizetype falta = ALargura + s - c.size(); // blanks the separators share
    const qsizetype cada = falta / s;
    const qsizetype resto = falta - cada * s;
    TextoUcs out;
    qsizetype sep = 0;
    for (uint ch : c) {
        if (ch != uint('|')) {
            out << ch;
            continue;
        }
        ++sep;
        // The blanks left over go to the last separators: 20 blanks over 6 separators are 3 each,
        // and the last two get 4.
        const qsizetype blanks = cada + (sep > s - resto ? 1 : 0);
        for (qsizetype i = 0; i < blanks; ++i)
            out << uint(' ');
    }
    return deUcs(out);
}

QString AlinharEsquerda(const QString& ATexto, int ALargura) {
    TextoUcs c = primeiros(paraUcs(ATexto), ALargura);
    while (c.size() < ALargura)
        c << uint(' ');
    return deUcs(c);
}

// Both aligning functions return exactly ALargura columns; a text that is too long keeps its left
// part here too.
QString AlinharDireita(const QString& ATexto, int ALargura) {
    TextoUcs c = primeiros(paraUcs(ATexto), ALargura);
    while (c.size() < ALargura)
        c.prepend(uint(' '));
    return deUcs(c);
}

// An odd filler goes to the right side.
QString CentralizarCom(const QString& ATexto, int ALargura, QChar AChar) {
    TextoUcs c = paraUcs(ATexto);
    if (c.size() >= ALargura)
        return deUcs(primeiros(c, ALargura));
    const qsizetype antes = (ALargura - c.size()) / 2;
    for (qsizetype i = 0; i < antes; ++i)
        c.prepend(AChar.unicode());
    while (c.size() < ALargura)
        c << AChar.unicode();
    return deUcs(c);
}

namespace talvex::nfce {

namespace {

QString digitos(const QString& t) {
    QString d;
    // isDigit() also accepts the digits of other scripts, so the range is limited to ASCII.
    for (QChar c : t)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

// Puts the characters of valor into the "N" places of the mask.
QString mascarar(const QString& valor, const QString& mascara) {
    // Surplus characters are dropped and missing ones would become null characters, so callers pad
    // the value or pick a mask of its length beforehand.
    QString out;
    qsizetype i = 0;
    for (QChar m : mascara)
        out += m == QLatin1Char('N') ? (i < valor.size() ? valor[i++] : QChar()) : m;
    return out;
}

} // namespace

int larguraTexto(const QString& texto) {
    return int(paraUcs(texto).size());
}

// 1234.5 becomes "1.234,50".
QString formatarValor(const Currency& valor) {
    return FormatCurr(QStringLiteral(",0.00"), valor, TFormatSettings::Brazil());
}

// Expects the amount without its sign, since the minus is put in front here.
QString formatarValorNegativo(const Currency& valor) {
    return QLatin1Char('-') + formatarValor(valor);
}

QString formatarValorPositivo(const Currency& valor) {
    return QLatin1Char('+') + formatarValor(valor);
}

QString formatarDataHora(const QDateTime& valor) {
    if (!valor.isValid())
        return QString();
    // "nn" stands for the minutes, as "mm" is the month.
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), valor, TFormatSettings::Brazil());
}

QString formatarNumeroNFCe(int nNF, bool formatar) {
    return formatar ? QStringLiteral("%1").arg(nNF, 9, 10, QLatin1Char('0')) : QString::number(nNF);
}

QString formatarSerie(int serie) {
    return QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0'));
}

// Letters are kept and put in upper case; everything else that is not a digit is dropped, and a
// short value is filled with zeros on the left.
QString formatarCNPJ(const QString& cnpj) {
    QString v;
    for (QChar c : cnpj)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            v += c.toUpper();
    return mascarar(v.rightJustified(14, QLatin1Char('0')), QStringLiteral("NN.NNN.NNN/NNNN-NN"));
}

QString formatarCPF(const QString& cpf) {
    return mascarar(digitos(cpf).rightJustified(11, QLatin1Char('0')), QStringLiteral("NNN.NNN.NNN-NN"));
}

// Restores zeros lost when the code was held as a number: 1310100 gives "01310-100". Up to five
// digits are read as the short form, so 1310 gives "01310-000".
QString formatarCEP(const QString& cep) {
    QString d = digitos(cep);
    if (d.size() < 5)
        d = d.rightJustified(5, QLatin1Char('0'));
    if (d.size() == 5)
        d += QStringLiteral("000");
    else
        d = d.rightJustified(8, QLatin1Char('0'));
    return mascarar(d, QStringLiteral("NNNNN-NNN"));
}

QString formatarFone(const QString& fone) {
    QString d = digitos(fone);
    // Tested before the leading zero is removed, which would otherwise break up a 0800 number.
    if (d.size() == 11 && d.startsWith(QStringLiteral("0800")))
        return mascarar(d, QStringLiteral("NNNN NNN NNNN"));
    // The long-distance zero in front of the area code.
    if ((d.size() == 11 || d.size() == 12) && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    switch (d.size()) {
    case 8:
        return mascarar(d, QStringLiteral("NNNN-NNNN"));
    case 9:
        return mascarar(d, QStringLiteral("NNNNN-NNNN"));
    case 10:
        return mascarar(d, QStringLiteral("(NN)NNNN-NNNN"));
    case 11:
        return mascarar(d, QStringLiteral("(NN)NNNNN-NNNN"));
    default:
        // For other lengths the input comes back as it was, punctuation included.
        return fone;
    }
}

QString formatarIE(const QString& ie, const QString& uf) {
    // Each state's registration masks by digit count.
    static const QHash<QString, QStringList> mascaras = {
        {"AC", {"NN.NNN.NNN/NNN-NN"}},
        {"AL", {"NNNNNNNNN"}},
        {"AP", {"NNNNNNNNN"}},
        {"AM", {"NN.NNN.NNN-N"}},
        {"BA", {"NNNNNN-NN", "NNNNNNN-NN"}},
        {"CE", {"NNNNNNNN-N"}},
        {"DF", {"NNNNNNNNNNN-NN"}},
        {"ES", {"NNN.NNN.NN-N"}},
        {"GO", {"NN.NNN.NNN-N"}},
        {"MA", {"NNNNNNNNN"}},
        {"MT", {"NNNNNNNNNN-N"}},
        {"MS", {"NNNNNNNNN"}},
        {"MG", {"NNN.NNN.NNN/NNNN"}},
        {"PA", {"NN-NNNNNN-N"}},
        {"PB", {"NNNNNNNN-N"}},
        {"PR", {"NNNNNNNN-NN"}},
        {"PE", {"NNNNNNN-NN", "NN.N.NNN.NNNNNNN-N"}},
        {"PI", {"NNNNNNNNN"}},
        {"RJ", {"NN.NNN.NN-N"}},
        {"RN", {"NN.NNN.NNN-N", "NN.N.NNN.NNN-N"}},
        {"RS", {"NNN/NNNNNNN"}},
        {"RO", {"NNN.NNNNN-N", "NNNNNNNNNNNNN-N"}},
        {"RR", {"NNNNNNNN-N"}},
        {"SC", {"NNN.NNN.NNN"}},
        {"SP", {"NNN.NNN.NNN.NNN"}},
        {"SE", {"NNNNNNNN-N"}},
        {"TO", {"NNNNNNNNN", "NNNNNNNNNNN"}},
    };
    const QString t = ie.trimmed();
    if (t.compare(QStringLiteral("ISENTO"), Qt::CaseInsensitive) == 0)
        return t;
    for (QChar c : t)
        if (!c.isDigit() && !QStringLiteral(".-/ ").contains(c))
            return t; // a producer's registration with letters keeps its own form
    const QString d = digitos(t);
    // The digit count picks the mask, so BA with 8 or 9 digits gets a different one. An unknown
    // state or another count matches none, and the text is returned as given without padding.
    for (const QString& m : mascaras.value(uf.trimmed().toUpper()))
        if (m.count(QLatin1Char('N')) == d.size())
            return mascarar(d, m);
    return t;
}

} // namespace talvex::nfce
