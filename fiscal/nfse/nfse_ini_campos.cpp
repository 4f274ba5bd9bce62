/*
 * Turns the INI text of a note into keyed values and converts single values between text and typed
 * fields. On the way in, IniLido splits the text into sections, lerValorIni fetches a value, tells
 * an absent key from an empty one and undoes the escapes, and the ler functions convert it,
 * returning false on bad input so that erroDeValor can word the message. On the way out, the
 * ParaTexto functions format and escaparIni protects what IniLido would trim or unquote. Those two
 * must change together, or values stop surviving a write and a read.
 */
#include "fiscal/nfse/nfse_ini_campos.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/dfe/ini_forma.h"
#include "platform/base/convert_error.h"
#include "platform/base/ini_file.h"

#include <QRegularExpression>
#include <cmath>

namespace talvex::nfse::ini {

namespace nfse_ini_campos_cpp {

bool aspas(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

} // namespace nfse_ini_campos_cpp

using namespace nfse_ini_campos_cpp;

// ---- value forms

QString inteiroParaTexto(qint64 v) {
    return QString::number(v);
}

// Blank text fails here, and on failure v keeps its former value; lerInteiroOuVazio is the variant
// that takes blank as 0.
bool lerInteiro(const QString& s, int& v) {
    bool ok = false;
    const int r = s.trimmed().toInt(&ok, 10);
    if (ok)
        v = r;
    return ok;
}

QString decimalParaTexto(double v) {
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0,3. Very large or
    // small values get an exponent in this format, so they are formatted again without one:
    // 0.00001 goes from 1e-05 to 0.000010000000000 and, once trimmed, to 0,00001.
    QString t = QString::number(v, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        t = QString::number(v, 'f', 15);
    // Zeros are cut only behind a decimal point; without this test 100 would become 1.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // A tiny negative value can round to nothing but its sign.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

bool lerDecimalIni(const QString& s, double& v) {
    if (s.trimmed().isEmpty()) {
        v = 0;
        return true;
    }
    return talvex::dfe::tentarLerDecimal(s, v);
}

QString decimalParaTexto(const DecimalExato& v) {
    // The smallest values (no exponent in this form) are held well by a double.
    if (v.zero() || std::fabs(double(v)) < 0.0001)
        return decimalParaTexto(double(v));
    return talvex::dfe::ini::decimalExatoParaTexto(v);
}

bool lerDecimalIni(const QString& s, DecimalExato& v) {
    QString t = s.trimmed();
    if (t.isEmpty()) {
        v = DecimalExato();
        return true;
    }
    // Plain digits with one separator keep every digit; other forms (thousands, exponent) go the double's
    // way.
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) <= 1) {
        // "1234,56" reaches deTexto as "1234.56". A single dot also counts as the decimal point,
        // while "1.234,56" has two separators and goes through the double below.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const std::optional<DecimalExato> d = DecimalExato::deTexto(t)) {
            v = *d;
            return true;
        }
    }
    double x = 0;
    if (!lerDecimalIni(s, x))
        return false;
    v = DecimalExato(x);
    return true;
}

bool lerInteiroOuVazio(const QString& s, int& v) {
    if (s.trimmed().isEmpty()) {
        v = 0;
        return true;
    }
    return lerInteiro(s, v);
}

bool lerBooleano(const QString& s, bool& v) {
    int i = 0;
    if (!lerInteiro(s, i))
        return false;
    // Any whole number but 0 is true, so "2" is accepted; blank text or a word fails.
    v = i != 0;
    return true;
}

bool lerDataOuAgora(const QString& s, QDateTime& v) {
    // The marker is compared as it stands, without trimming. Blank text isn't the marker: it goes
    // on and gives an empty date.
    if (s == QLatin1String(kPadraoAgora)) {
        v = QDateTime::currentDateTime();
        return true;
    }
    return lerDataHoraIni(s, v);
}

QString dataParaTexto(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataHoraParaTexto(const QDateTime& d) {
    if (!d.isValid())
        return QString();
    // Midnight is written as a bare date, so a time of exactly 00:00:00 can't be told from no time
    // at all.
    if (d.time() == QTime(0, 0))
        return dataParaTexto(d);
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

bool lerDataHoraIni(const QString& s, QDateTime& d) {
    const QString t = s.trimmed();
    // Blank and "0" succeed with an invalid date, so a true result doesn't promise that d is
    // valid.
    if (t.isEmpty() || t == QLatin1String("0")) {
        d = QDateTime();
        return true;
    }
    // Year-first text is recognised by its shape before the Brazilian reader sees it; "2024-03-10
    // 08:30:00" then gets a T in place of the blank.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([T ].*)?$"));
    if (iso.match(t).hasMatch()) {
        QString u = t;
        if (u.size() > 10 && u[10] == QLatin1Char(' '))
            u[10] = QLatin1Char('T');
        d = QDateTime::fromString(u, Qt::ISODate);
        return d.isValid();
    }
    try {
        d = talvex::dfe::lerDataHoraBR(t);
        return d.isValid();
    } catch (const EConvertError&) {
        return false;
    }
}

QString escaparIni(const QString& s) {
    QString r;
    r.reserve(s.size());
    // Blanks at either end are lost by the line reader; so is one pair of matching quotes around the value.
    qsizetype ini = 0;
    // For a value made only of blanks, ini reaches the end and every character is escaped.
    while (ini < s.size() && s[ini] == QLatin1Char(' '))
        ++ini;
    qsizetype fim = s.size();
    while (fim > ini && s[fim - 1] == QLatin1Char(' '))
        --fim;
    // Escaping the opening quote is enough: the two ends no longer match, so the reader leaves the
    // closing one alone.
    const bool entreAspas = s.size() >= 2 && aspas(s.front()) && s.back() == s.front();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool borda = i < ini || i >= fim || (entreAspas && i == 0);
        // A backslash that already looks like the start of an escape is escaped too; otherwise a
        // value holding the literal text \x41 would be read back as A.
        if (borda || c.unicode() < 0x20 || c.unicode() == 0x7F || talvex::dfe::iniciaEscapeHexa(s, i))
            r += talvex::dfe::escapeHexa(c.unicode());
        else
            r += c;
    }
    return r;
}

QString desescaparIni(const QString& s) {
    return talvex::dfe::desescaparHexa(s);
}

QString quebraParaProvedor(const QString& s, const QString& quebra) {
    // Only CR LF pairs are replaced here; a lone CR or LF stays in the text.
    if (quebra.isEmpty())
        return s;
    QString r = s;
    return r.replace(QLatin1String("\r\n"), quebra);
}

QString quebraNormalizadaParaProvedor(const QString& s, const QString& quebra) {
    if (s.trimmed().isEmpty() || quebra.isEmpty())
        return s;
    QString r = s;
    // The pairs must be reduced first: changing lone CRs before them would turn one CR LF into two
    // breaks.
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (quebra != QLatin1String("\n"))
        r.replace(QLatin1Char('\n'), quebra);
    return r;
}

QString quebraDoProvedor(const QString& s, const QString& quebra) {
    // Replacing an empty string would insert a line break around every character.
    if (quebra.isEmpty())
        return s;
    QString r = s;
    return r.replace(quebra, QLatin1String("\r\n"));
}

QString lerValorIni(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& padrao,
                    bool* ausente) {
    // Tells an absent key from an empty one; the writer never puts a raw control character in a value.
    static const QString marca = QStringLiteral("\x01\x02");
    const QString v = ini.ReadString(secao, chave, marca);
    const bool falta = v == marca;
    if (ausente)
        *ausente = falta;
    // The default is returned as given, without undoing escapes.
    if (falta)
        return padrao;
    return desescaparIni(v);
}

// Values are looked up by lower-case key, while chaves keeps the spelling and order of the text.
struct IniLido::Secao {
    QHash<QString, QString> valores;
    QStringList chaves;
};

IniLido::IniLido(const QString& texto) : TCustomIniFile(QString()) {
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    Secao* atual = nullptr;
    for (const QString& linha : texto.split(quebra)) {
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype f = t.indexOf(QLatin1Char(']'));
            if (f > 0) {
                const QString nome = t.mid(1, f - 1).trimmed().toLower();
                // A section name that comes back later in the text continues the earlier section
                // instead of starting a new one.
                atual = FSecoes.value(nome);
                if (!atual) {
                    FDonos.push_back(std::make_unique<Secao>());
                    atual = FDonos.back().get();
                    FSecoes.insert(nome, atual);
                }
            }
            continue;
        }
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // Drops lines without a key name and those that come before the first section.
        if (eq <= 0 || !atual)
            continue;
        const QString nome = t.left(eq).trimmed();
        // The first occurrence of a repeated key wins.
        if (atual->valores.contains(nome.toLower()))
            continue;
        // Only the first equals sign separates, so a=b=c gives the value b=c.
        QString v = t.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
            v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        atual->valores.insert(nome.toLower(), v);
        atual->chaves << nome;
    }
}

// Defined here because destroying the owned sections needs the full Secao type.
IniLido::~IniLido() = default;

QString IniLido::ReadString(const QString& Section, const QString& Ident, const QString& Default) {
    const Secao* s = FSecoes.value(Section.trimmed().toLower());
    if (!s)
        return Default;
    // The default covers a missing section or key; a key present with no value returns empty text.
    auto v = s->valores.constFind(Ident.trimmed().toLower());
    return v == s->valores.constEnd() ? Default : v.value();
}

QStringList IniLido::ReadSection(const QString& Section) {
    const Secao* s = FSecoes.value(Section.trimmed().toLower());
    return s ? s->chaves : QStringList();
}

QStringList IniLido::ReadSections() {
    // The names come in lower case and in no fixed order.
    return FSecoes.keys();
}

QStringList IniLido::ReadSectionValues(const QString& Section) {
    QStringList r;
    for (const QString& k : ReadSection(Section))
        r << k + QLatin1Char('=') + ReadString(Section, k, QString());
    return r;
}

QString erroDeValor(const QString& secao, const QString& chave, const QString& valor, Forma forma) {
    const QString oque = forma == Forma::Decimal    ? QStringLiteral("não é um número")
                         : forma == Forma::Inteiro  ? QStringLiteral("não é um número inteiro")
                         : forma == Forma::Booleano ? QStringLiteral("não é 0 ou 1")
                         : forma == Forma::Codigo
                             ? QStringLiteral("não é um código conhecido")
                             : QStringLiteral("não é uma data (dd/mm/aaaa ou dd/mm/aaaa hh:mm:ss)");
    // One arg call with all four texts, so a value that itself contains %1 isn't substituted
    // again.
    return QStringLiteral("Seção [%1], chave %2: o valor \"%3\" %4.").arg(secao, chave, valor, oque);
}

} // namespace talvex::nfse::ini
