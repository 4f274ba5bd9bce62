/*
 * Turns the lines of an INI into sections and keys and back into text, and converts single values
 * between that text and integers, decimals, amounts and dates. On the way in, the constructor
 * stores values still escaped, `valor` unescapes them, and an `...OuRecusar` converter gives the
 * typed value or throws through `recusar` with the section and key. On the way out, a
 * `...ParaTexto` converter makes the text, `escapar` protects it, `gravar` stores it and `texto`
 * joins everything. Section and key names match whatever their case, while the first spelling seen
 * is the one written.
 */
#include "fiscal/dfe/ini_forma.h"

#include "fiscal/dfe/entrada_texto.h"
#include "platform/base/convert_error.h"
#include "platform/base/format_settings.h"
#include "platform/base/text_codec.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace talvex::dfe::ini {

namespace {

// Blanks and control characters at both ends, as the form trims its lines.
QString aparar(const QString& s) {
    qsizetype ini = 0, fim = s.size();
    // Not the same as `trimmed()`: control characters such as U+0001 go too, but a no-break space
    // stays.
    while (ini < fim && s[ini].unicode() <= 0x20)
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= 0x20)
        --fim;
    return s.mid(ini, fim - ini);
}

QString dobrado(const QString& nome) {
    // Only the indexes hold folded names; `nome` keeps the spelling given, so every look-up has to
    // pass through here first.
    return nome.toCaseFolded();
}

bool hexa(QChar c) {
    // ASCII digits only. `toLongLong` in base 16 would also take a sign, so without this check
    // "0x-5" would read as -5.
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

} // namespace

// ---- the INI object

IniTexto::IniTexto(const QStringList& linhas) {
    // Index of the section that takes the lines; -1 while there is none, which drops the lines
    // before the first header and those under a repeated one.
    int atual = -1;
    for (const QString& bruta : linhas) {
        const QString l = aparar(bruta);
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
            continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            // Blanks inside the brackets go as well: "[ abc ]" and "[ABC]" name the same section.
            const QString nome = aparar(l.mid(1, l.size() - 2));
            // The lines under a header seen before count for nothing.
            if (FIndice.contains(dobrado(nome))) {
                atual = -1;
            } else {
                FSecoes.push_back({nome, {}, {}});
                atual = int(FSecoes.size()) - 1;
                FIndice.insert(dobrado(nome), atual);
            }
            continue;
        }
        if (atual < 0)
            continue;
        Secao& s = FSecoes[std::size_t(atual)];
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        Chave c;
        if (igual < 0) {
            // A line without "=" leaves `valor` unset, so the key reads as absent. It still takes
            // its place in the index, and a later "key=value" line of the same name is ignored.
            c.nome = l;
        } else {
            // The first "=" splits the line and later ones belong to the value: "a = b=c" gives
            // key "a" and value "b=c".
            c.nome = l.left(igual);
            while (!c.nome.isEmpty() && c.nome.back().unicode() <= 0x20)
                c.nome.chop(1);
            QString v = l.mid(igual + 1);
            qsizetype i = 0;
            while (i < v.size() && v[i].unicode() <= 0x20)
                ++i;
            c.valor = v.mid(i);
        }
        const QString k = dobrado(c.nome);
        if (s.indice.contains(k))
            continue; // the first occurrence counts
        s.indice.insert(k, int(s.chaves.size()));
        s.chaves.push_back(std::move(c));
    }
}

const IniTexto::Secao* IniTexto::achar(const QString& nome) const {
    // Remembers the last section looked up, as reads come in runs from one section. `FLida` is -2
    // when nothing valid is remembered, -1 when the section was looked for and not found, else its
    // index. This const method changes those members, so even plain reads of one object must not
    // run in parallel.
    if (FLida == -2 || nome != FNomeLido) {
        const auto it = FIndice.constFind(dobrado(nome));
        FNomeLido = nome;
        FLida = it == FIndice.constEnd() ? -1 : *it;
    }
    return FLida < 0 ? nullptr : &FSecoes[std::size_t(FLida)];
}

IniTexto::Secao& IniTexto::secao(const QString& nome) {
    // Shortcut for runs of writes to one section. It compares the exact spelling; another case of
    // the name falls through to the index and reaches the same section.
    if (FUltima >= 0 && FSecoes[std::size_t(FUltima)].nome == nome)
        return FSecoes[std::size_t(FUltima)];
    const QString k = dobrado(nome);
    const auto it = FIndice.constFind(k);
    if (it != FIndice.constEnd()) {
        FUltima = *it;
        return FSecoes[std::size_t(*it)];
    }
    FSecoes.push_back({nome, {}, {}});
    FUltima = int(FSecoes.size()) - 1;
    FIndice.insert(k, FUltima);
    // `achar` may have remembered this very name as not found; without the reset, a read after the
    // write would still miss the new section.
    FLida = -2;
    return FSecoes.back();
}

std::optional<QString> IniTexto::valor(const QString& secao, const QString& chave) const {
    const Secao* s = achar(secao);
    if (!s)
        return std::nullopt;
    // "key=" gives an empty text and not nullopt; `textoLido` needs that difference to choose
    // between an empty value, the older names and the default.
    const auto it = s->indice.constFind(dobrado(chave));
    if (it == s->indice.constEnd())
        return std::nullopt;
    const std::optional<QString>& v = s->chaves[std::size_t(*it)].valor;
    if (!v)
        return std::nullopt;
    return desescapar(*v);
}

bool IniTexto::existe(const QString& secao) const {
    return achar(secao) != nullptr;
}

void IniTexto::gravar(const QString& nomeSecao, const QString& chave, const QString& texto) {
    // Creates the section when it is new. The text is stored as given, so the caller escapes it
    // first, as `gravarChaves` does: a raw line break would split the line in `texto`, and `valor`
    // unescapes whatever is here.
    Secao& s = secao(nomeSecao);
    const QString k = dobrado(chave);
    const auto it = s.indice.constFind(k);
    if (it != s.indice.constEnd()) {
        // A second write replaces the value and keeps the key's first position and spelling.
        s.chaves[std::size_t(*it)].valor = texto;
        return;
    }
    s.indice.insert(k, int(s.chaves.size()));
    s.chaves.push_back({chave, texto});
}

QString IniTexto::texto() const {
    static const QString fimLinha = QStringLiteral("\r\n");
    QString r;
    for (const Secao& s : FSecoes) {
        // A section without keys is left out of the text, though `existe` still finds it.
        if (s.chaves.empty())
            continue;
        r += QLatin1Char('[') + s.nome + QLatin1Char(']') + fimLinha;
        for (const Chave& c : s.chaves)
            r += c.nome + QLatin1Char('=') + c.valor.value_or(QString()) + fimLinha;
    }
    return r;
}

// ---- refusals

void recusar(const Local& l, const QString& valor, const QString& oQueDeviaSer) {
    // Never returns, and the converters count on that: they use their result right after the call.
    // The four texts go in one `arg` call so that a "%2" inside the refused value is not taken for
    // a placeholder.
    throw EConvertError(
        QStringLiteral("Valor inválido no INI: a chave %1 da seção [%2] tem \"%3\", que não é "
                       "%4. Corrija o valor e leia o INI de novo.")
            .arg(l.chave, l.secao, valor, oQueDeviaSer));
}

// ---- integers

bool lerInteiro(const QString& texto, int& valor) {
    // `valor` changes only on success. "0x1F" gives 31 and "+5" gives 5; an empty text, a lone
    // sign, "0x" alone and "1.000" are refused.
    const QString t = texto.trimmed();
    bool ok = false;
    qlonglong v = 0;
    if (t.size() > 2 && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        for (qsizetype i = 2; i < t.size(); ++i)
            if (!hexa(t[i]))
                return false;
        v = t.mid(2).toLongLong(&ok, 16);
    } else {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t u = t[i].unicode();
            if (!((u >= '0' && u <= '9') || (i == 0 && (u == '+' || u == '-'))))
                return false;
        }
        v = t.toLongLong(&ok, 10);
    }
    // Read in 64 bits first so that the range can be compared: 2147483648 is refused, and so is
    // 0xFFFFFFFF, which does not become -1.
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    valor = int(v);
    return true;
}

QString inteiroParaTexto(int v) {
    return QString::number(v);
}

qint64 inteiro64OuRecusar(const QString& texto, const Local& l) {
    const QString t = texto.trimmed();
    bool ok = !t.isEmpty();
    for (qsizetype i = 0; ok && i < t.size(); ++i) {
        // A sign needs at least one digit after it, hence the size test.
        const char16_t u = t[i].unicode();
        ok = (u >= '0' && u <= '9') || (i == 0 && t.size() > 1 && (u == '+' || u == '-'));
    }
    const qlonglong v = ok ? t.toLongLong(&ok, 10) : 0;
    if (!ok) {
        // Hexadecimal keeps the 32-bit range even here. A decimal too long for 64 bits also gets
        // this far and is refused by the same call.
        int pequeno = 0; // the hexadecimal form the integer kind also takes
        if (!lerInteiro(t, pequeno))
            recusar(l, texto, QStringLiteral("um número inteiro"));
        return pequeno;
    }
    return v;
}

int inteiroOuRecusar(const QString& texto, const Local& l) {
    // An empty text is refused. The tables avoid that for integer keys: `textoLido` passes over an
    // empty value and gives the default.
    int v = 0;
    if (!lerInteiro(texto, v))
        recusar(l, texto, QStringLiteral("um número inteiro"));
    return v;
}

// ---- decimals

namespace {

struct Numero {
    bool negativo = false;
    QString digitos;  // integer and fraction digits together
    int expoente = 0; // value = digitos x 10^expoente
};

bool decompor(const QString& texto, Numero& n) {
    // "-1.234,56" becomes "-1234.56", then negative, digits "123456", exponent -2. A single
    // separator is always the decimal one, so "1.234" is 1.234 and not 1234.
    const QString bruto = texto.trimmed();
    if (bruto.isEmpty())
        return false;
    // Only the last separator is the decimal one; the others group thousands and go.
    qsizetype decimal = -1;
    for (qsizetype i = bruto.size() - 1; i >= 0 && decimal < 0; --i)
        if (bruto[i] == QLatin1Char('.') || bruto[i] == QLatin1Char(','))
            decimal = i;
    QString t;
    t.reserve(bruto.size());
    for (qsizetype i = 0; i < bruto.size(); ++i) {
        const bool separador = bruto[i] == QLatin1Char('.') || bruto[i] == QLatin1Char(',');
        if (i == decimal)
            t += QLatin1Char('.');
        else if (!separador)
            t += bruto[i];
    }
    static const QRegularExpression forma(
        QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return false;
    // The pattern lets both parts be empty, so "," or "E5" gets through it and is refused here;
    // ",5" and "5," are numbers.
    const QString inteira = m.captured(2), fracao = m.captured(3);
    if (inteira.isEmpty() && fracao.isEmpty())
        return false;
    n.negativo = m.captured(1) == QLatin1String("-");
    n.digitos = inteira + fracao;
    qlonglong e = 0;
    if (m.hasCaptured(4)) {
        const QString ex = m.captured(4);
        // Exponents this large give zero or out of range whatever their exact size.
        e = ex.size() > 7 ? (ex.startsWith(QLatin1Char('-')) ? -9999999 : 9999999) : ex.toLongLong();
    }
    // Each fraction digit joined to the others lowers the exponent by one: "12,5E3" is 125 x 10^2.
    n.expoente = int(e - fracao.size());
    return true;
}

} // namespace

bool lerDecimal(const QString& texto, double& valor) {
    double v = 0;
    // Infinity and NaN are refused like malformed text, and `valor` is then left as it was.
    if (!talvex::dfe::tentarLerDecimal(texto, v) || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

double decimalOuRecusar(const QString& texto, const Local& l) {
    double v = 0;
    if (!lerDecimal(texto, v))
        recusar(l, texto, QStringLiteral("um número (por exemplo 1234,56)"));
    return v;
}

DecimalExato decimalExatoOuRecusar(const QString& texto, const Local& l) {
    // Plain digits with one separator, comma or point, keep every digit; other forms go the double's way.
    QString t = texto.trimmed();
    // "1234,5" goes to `deTexto` as "1234.5". With two separators, as in "1.234,56", or when
    // `deTexto` gives nothing, the value passes through a double, which also does the refusing.
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) <= 1) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const std::optional<DecimalExato> d = DecimalExato::deTexto(t))
            return *d;
    }
    return DecimalExato(decimalOuRecusar(texto, l));
}

QString decimalExatoParaTexto(const DecimalExato& v) {
    // The form's own way for the smallest values (an exponent), which a double holds well.
    if (!v.zero() && std::fabs(double(v)) < 0.0001)
        return decimalParaTexto(double(v));
    QString t = v.texto(DecimalExato::Casas, QLatin1Char(','));
    // The comma stops this loop, so zeros of the integer part stay: "100,00" ends as "100" and
    // "12,50" as "12,5".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

bool lerMoeda(const QString& texto, Currency& valor, bool& foraDoLimite) {
    // Tells the two failures apart for the message: false with this flag set is a number too
    // large, false without it is not a number.
    foraDoLimite = false;
    Numero n;
    if (!decompor(texto, n))
        return false;
    QString d = n.digitos;
    // Places to shift the digits to count ten-thousandths. "12,34" has digits 1234 and exponent
    // -2, so 2 places: 123400.
    const int casas = n.expoente + 4; // ten-thousandths
    bool subir = false;
    // The exponent can ask for millions of places: what no count holds is settled before any is written.
    if (casas > 19) {
        // Beyond 10^19 ten-thousandths: out of range, unless every digit is zero.
        if (std::any_of(d.begin(), d.end(), [](QChar c) { return c != QLatin1Char('0'); })) {
            foraDoLimite = true;
            return false;
        }
        d.clear();
    } else if (casas >= 0) {
        d += QString(casas, QLatin1Char('0'));
    } else if (d.size() + casas < 0) {
        // Every digit falls below half a ten-thousandth: the first one dropped is a zero, so zero.
        d.clear();
    } else {
        // Rounds on the digits, never through a double, with an exact half going to the even
        // neighbour. "1,00005" keeps 10000 and drops "5": even, stays 1,0000. "1,00015" keeps
        // 10001: odd, rises to 1,0002. "1,000051" has more after the 5 and rises to 1,0001.
        const qsizetype corte = d.size() + casas;
        const QString mantidos = corte > 0 ? d.left(corte) : QString();
        const QString caidos = d.mid(corte);
        bool restoNaoNulo = false;
        for (qsizetype i = 1; i < caidos.size(); ++i)
            restoNaoNulo = restoNaoNulo || caidos[i] != QLatin1Char('0');
        const char16_t primeiro = caidos.isEmpty() ? u'0' : caidos[0].unicode();
        const bool impar = !mantidos.isEmpty() && (mantidos.back().unicode() - u'0') % 2 == 1;
        subir = primeiro > u'5' || (primeiro == u'5' && (restoNaoNulo || impar));
        d = mantidos;
    }
    unsigned __int128 raw = 0;
    for (const QChar c : d) {
        raw = raw * 10 + (c.unicode() - u'0');
        // Checked at each digit, so `raw` never passes the 64-bit limit before the next
        // multiplication and cannot overflow its 128 bits, however long the text.
        if (raw > (unsigned __int128)std::numeric_limits<qint64>::max()) {
            foraDoLimite = true;
            return false;
        }
    }
    if (subir)
        ++raw;
    // Rounding up can pass the limit by one after the loop accepted the digits.
    if (raw > (unsigned __int128)std::numeric_limits<qint64>::max()) {
        foraDoLimite = true;
        return false;
    }
    valor = Currency::fromRaw(n.negativo ? -qint64(raw) : qint64(raw));
    return true;
}

Currency moedaOuRecusar(const QString& texto, const Local& l) {
    Currency v;
    bool fora = false;
    if (!lerMoeda(texto, v, fora))
        recusar(l, texto,
                fora ? QStringLiteral("um valor dentro do limite de um valor monetário")
                     : QStringLiteral("um número (por exemplo 1234,56)"));
    return v;
}

QString decimalParaTexto(double v) {
    // The general form keeps 0.00001 in fixed notation; the form writes every value below 0.0001 with an
    // exponent ("1E-5"), as the reader's other programs expect.
    if (v == 0 || std::fabs(v) >= 0.0001 || !std::isfinite(v))
        return FloatToStr(v, TFormatSettings::Brazil());
    // Reached only for nonzero values below 0.0001, so the exponent is always negative. -0.000015
    // gives "-1.50000000000000E-05", the mantissa is cut to "-1,5", and the result is "-1,5E-5".
    const QString e = QString::number(v, 'E', 14); // 15 significant digits: "-1.50000000000000E-05"
    const qsizetype posE = e.indexOf(QLatin1Char('E'));
    QString mantissa = e.left(posE);
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    mantissa.replace(QLatin1Char('.'), QLatin1Char(','));
    return mantissa + QStringLiteral("E-") + QString::number(-e.mid(posE + 1).toInt());
}

QString moedaParaTexto(const Currency& v) {
    return CurrToStr(v, TFormatSettings::Brazil());
}

// ---- dates

QDateTime dataHoraOuRecusar(const QString& texto, const Local& l) {
    QString t = texto.trimmed();
    // An invalid QDateTime stands for "no date". "0" is the default the date keys carry in the
    // tables, so an absent key ends here and is not refused.
    if (t.isEmpty() || t == QLatin1String("0"))
        return QDateTime();
    std::optional<int> deslocamento;
    const qsizetype n = t.size();
    const auto dig = [&](qsizetype i) { return t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; };
    if (t.endsWith(QLatin1Char('Z')) || t.endsWith(QLatin1Char('z'))) {
        deslocamento = 0;
        t.chop(1);
    } else if (n > 6 && (t[n - 6] == QLatin1Char('+') || t[n - 6] == QLatin1Char('-')) &&
               t[n - 3] == QLatin1Char(':') && dig(n - 5) && dig(n - 4) && dig(n - 2) && dig(n - 1)) {
        const int h = t.mid(n - 5, 2).toInt(), m = t.mid(n - 2, 2).toInt();
        if (h > 14 || m > 59)
            recusar(l, texto, QStringLiteral("uma data com um fuso horário válido"));
        // In seconds east of UTC: "-03:00" gives -10800.
        deslocamento = (h * 3600 + m * 60) * (t[n - 6] == QLatin1Char('-') ? -1 : 1);
        t.chop(6);
    }
    QDateTime v;
    try {
        v = talvex::dfe::lerDataHoraBR(t);
    } catch (const EConvertError&) {
        // Replaces the parser's error with one that names the section and the key.
        recusar(l, texto, QStringLiteral("uma data (dd/mm/aaaa ou dd/mm/aaaa hh:nn:ss)"));
    }
    if (!v.isValid())
        return QDateTime();
    // Day zero is what `dataParaTexto` writes for an invalid date, so an empty date survives being
    // written and read again.
    if (v.date() == QDate(1899, 12, 30) && v.time() == QTime(0, 0))
        return QDateTime();
    // The clock time stays as written and only gains its offset; nothing is converted to local
    // time.
    if (deslocamento)
        return *deslocamento == 0 ? QDateTime(v.date(), v.time(), Qt::UTC)
                                  : QDateTime(v.date(), v.time(), Qt::OffsetFromUTC, *deslocamento);
    return v;
}

QString dataParaTexto(const QDate& d) {
    return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("dd/MM/yyyy"));
}

QString dataHoraParaTexto(const QDateTime& d) {
    if (!d.isValid())
        return dataParaTexto(QDate());
    // Midnight is written as a date alone, which makes it indistinguishable from a value without a
    // time; `dataHoraFixaParaTexto` keeps the 00:00:00.
    if (d.time() == QTime(0, 0))
        return dataParaTexto(d.date());
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString dataHoraFixaParaTexto(const QDateTime& d) {
    return (d.isValid() ? d : QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// ---- escapes

QString escapar(const QString& valor, const QString& quebraLinha) {
    QString r;
    r.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char16_t u = valor[i].unicode();
        if (u == u'\r' || u == u'\n') {
            // "\r\n" counts as one break, so `quebraLinha` goes in once. It is inserted as given,
            // without escaping.
            if (u == u'\r' && i + 1 < valor.size() && valor[i + 1] == QLatin1Char('\n'))
                ++i;
            r += quebraLinha;
        } else if (u < 0x20 || u == 0x7F) {
            r += talvex::dfe::escapeHexa(u);
        } else if (talvex::dfe::iniciaEscapeHexa(valor, i)) {
            // Only a backslash that would read as the start of an escape is escaped, so
            // `desescapar` gives back the literal text; other backslashes stay as they are.
            r += talvex::dfe::escapeHexa(u'\\');
        } else {
            r += valor[i];
        }
    }
    return r;
}

QString desescapar(const QString& valor) {
    return talvex::dfe::desescaparHexa(valor, true);
}

// ---- numbered sections

QString numerada(const QString& prefixo, int n, int largura) {
    // Width 3 turns 7 into "007". A longer number is not cut: 1000 stays "1000", which is why
    // `maximoNumerado` gives the last one that fits.
    return prefixo + QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

int maximoNumerado(int largura) {
    // Width 3 gives 999. The width must stay at 9 or less, as 10^10 does not fit an int.
    int m = 1;
    for (int i = 0; i < largura; ++i)
        m *= 10;
    return m - 1;
}

std::optional<QString> valorOuFim(const IniTexto& ini, const QString& secao,
                                  std::initializer_list<const char*> nomes, bool brancoTermina) {
    for (const char* n : nomes) {
        const std::optional<QString> v = ini.valor(secao, QString::fromLatin1(n));
        if (!v)
            continue;
        // The first name present decides: if it is empty or "FIM", the list ends even when a later
        // name holds a value. "FIM" counts only in capitals.
        if ((brancoTermina ? v->trimmed() : *v).isEmpty() || *v == QLatin1String("FIM"))
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

} // namespace talvex::dfe::ini
