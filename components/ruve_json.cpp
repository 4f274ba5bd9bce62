// The JSON tree, its typed reads and its compact writer. The parser is in ruve_json_parser.cpp.

#include "components/ruve_json.h"

#include "platform/base/convert_error.h"
#include "platform/base/format_settings.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace {

// The names that wrongType puts into its messages.
const char* kindName(TRUVeJSONValue::Kind k) {
    switch (k) {
    case TRUVeJSONValue::Kind::Null:
        return "nulo";
    case TRUVeJSONValue::Kind::String:
        return "texto";
    case TRUVeJSONValue::Kind::Integer:
        return "número inteiro";
    case TRUVeJSONValue::Kind::Float:
        return "número";
    case TRUVeJSONValue::Kind::Boolean:
        return "lógico";
    case TRUVeJSONValue::Kind::Object:
        return "objeto";
    case TRUVeJSONValue::Kind::Array:
        return "lista";
    }
    return "";
}

// Marked noreturn so that callers can use it as the last step of a branch without returning a
// value.
[[noreturn]] void invalidInteger(const QString& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

[[noreturn]] void invalidFloat(const QString& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// ASCII digits only. QChar::isDigit also accepts digits of other scripts, for which subtracting
// '0' would give a wrong value.
bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Optional sign and decimal digits only, in 64 bits.
bool readInt64(QStringView s, qint64& out) {
    // The whole text must match, blanks included, so callers trim first where blanks are allowed.
    // The output is written only on success.
    qsizetype i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        neg = s[i++] == QLatin1Char('-');
    if (i == s.size())
        return false;
    // Accumulated as a negative number so that the lowest value fits.
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return false;
        // The builtins report overflow instead of wrapping, so a number too long for 64 bits is
        // refused, not altered.
        if (__builtin_mul_overflow(v, qint64(10), &v) ||
            __builtin_sub_overflow(v, qint64(s[i].unicode() - '0'), &v))
            return false;
    }
    // The lowest value has no positive counterpart: "-9223372036854775808" is accepted, the same
    // digits without the sign are not.
    if (!neg && v == std::numeric_limits<qint64>::min())
        return false;
    out = neg ? v : -v;
    return true;
}

// A decimal number: optional sign, digits with an optional "." part (at least one digit), optional exponent.
// The value rounded to ten-thousandths from its digits, halves to even; false for another text or a value
// beyond Currency's range.
bool readAmount(QStringView s, qint64& raw) {
    // Works on the digits so that no binary rounding gets in. "12.34567" gives digits 1234567 with
    // five decimals and a shift of -1; six digits are kept, 123456, and the 7 that is cut rounds
    // them to 123457, that is 12.3457.
    qsizetype i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        neg = s[i++] == QLatin1Char('-');
    QString digits;
    int fracLen = 0, count = 0;
    // Leading zeros are not stored but still counted, so "0" is a valid number and the length of
    // digits is the count of significant ones.
    for (; i < s.size() && isDigit(s[i]); ++i, ++count)
        if (!digits.isEmpty() || s[i] != QLatin1Char('0'))
            digits += s[i];
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        // The decimals counted include zeros that are not stored: "0.05" stores "5" with two
        // decimals, shift 2, and ends as 500.
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++count, ++fracLen)
            if (!digits.isEmpty() || s[i] != QLatin1Char('0'))
                digits += s[i];
    }
    if (count == 0)
        return false;
    qint64 exp = 0;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        bool expNeg = false;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            expNeg = s[i++] == QLatin1Char('-');
        int expDigits = 0;
        // Capped so that a very long exponent cannot overflow the variable.
        for (; i < s.size() && isDigit(s[i]); ++i, ++expDigits)
            exp = std::min<qint64>(exp * 10 + (s[i].unicode() - '0'), 1000000);
        if (expDigits == 0)
            return false;
        if (expNeg)
            exp = -exp;
    }
    if (i != s.size())
        return false;
    raw = 0;
    // Zero is zero with any exponent, so "0e999" must return before the range checks below.
    if (digits.isEmpty())
        return true;
    // digits * 10^shift ten-thousandths.
    const qint64 shift = exp - fracLen + 4;
    const qint64 n = digits.size();
    __int128 v = 0;
    // No decimals are lost here: "1.5" has digits 15 and shift 3, giving 15000. The largest 64-bit
    // number has 19 digits, so a longer result is refused before the loops run; 19 digits fit
    // easily in 128 bits.
    if (shift >= 0) {
        if (n + shift > 19)
            return false;
        for (QChar c : digits)
            v = v * 10 + (c.unicode() - '0');
        for (qint64 k = 0; k < shift; ++k)
            v *= 10;
    } else {
        const qint64 cut = -shift;
        if (cut > n)
            return true; // below half a ten-thousandth
        const qint64 keep = n - cut;
        if (keep > 19)
            return false;
        for (qint64 k = 0; k < keep; ++k)
            v = v * 10 + (digits[k].unicode() - '0');
        // The first digit cut off decides the rounding. It exists even when nothing is kept:
        // "0.00006" keeps no digit, v is 0, and the 6 rounds it up to 1.
        const int first = digits[keep].unicode() - '0';
        bool restNonZero = false;
        for (qint64 k = keep + 1; k < n && !restNonZero; ++k)
            restNonZero = digits[k] != QLatin1Char('0');
        // An exact half goes to the even neighbour: "0.00005" becomes 0 and "0.00015" becomes 2
        // ten-thousandths. Any nonzero digit after the 5, as in "0.000051", makes it more than
        // half and rounds up.
        if (first > 5 || (first == 5 && (restNonZero || (v % 2) == 1)))
            ++v;
    }
    // The magnitude is tested before the sign is applied, which keeps both the cast and the
    // negation within 64 bits.
    if (v > std::numeric_limits<qint64>::max())
        return false;
    raw = neg ? -qint64(v) : qint64(v);
    return true;
}

// Plain decimals of at most four decimals without trailing zeros: the exact form amounts are written in.
bool isAmountForm(const QString& t) {
    // Accepts "12.5", "0" and "-3.1416"; refuses "12.50", "007", ".5" and "1e3", which the writer
    // then gives a new form.
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const qsizetype intLen = i - intStart;
    if (intLen == 0 || (intLen > 1 && t[intStart] == QLatin1Char('0')))
        return false;
    if (i == t.size())
        return true;
    if (t[i] != QLatin1Char('.'))
        return false;
    const qsizetype fracStart = ++i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    return i == t.size() && i - fracStart >= 1 && i - fracStart <= 4 && t[i - 1] != QLatin1Char('0');
}

// Qt's conversion, which never consults the process locale.
double numberToDouble(const QString& t) {
    return t.toDouble();
}

// FloatToStr's 15 significant digits with ".", in exponent form also below 0.0001 (1E-5, 1.5E-6), as the
// fiscal JSON forms write them; FloatToStr itself keeps such values plain.
QString floatText(double value) {
    const QString plain = FloatToStr(value, TFormatSettings::Invariant());
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(plain).mid(negative ? 1 : 0);
    // Four zeros after the point mean a value below 0.0001. For 0.0000015 the decimals are
    // 0000015: five zeros, significant digits 15, so the result is 1.5E-6.
    if (!digits.startsWith(QLatin1String("0.0000")))
        return plain;
    const QStringView frac = digits.mid(2);
    qsizetype zeros = 0;
    while (frac[zeros] == QLatin1Char('0'))
        ++zeros;
    const QStringView significant = frac.mid(zeros);
    QString out = negative ? QStringLiteral("-") : QString();
    out += significant[0];
    if (significant.size() > 1)
        out += QLatin1Char('.') + significant.mid(1).toString();
    return out + QStringLiteral("E-") + QString::number(zeros + 1);
}

// A floating number's text as the writer gives it: amounts keep their exact digits, other values take the
// float form; a number beyond the range of a double keeps its own text, the only form it has.
QString generalText(const QString& t) {
    // Must come before the conversion to double: an amount such as 922337203685477.5807 has 19
    // digits and would lose its last ones in the 15 that floatText writes.
    if (isAmountForm(t))
        return t;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? floatText(d) : t;
}

// Text read as an integer, or else as a "." decimal cut toward zero.
qint64 integerFromText(const QString& original, qint64 lo, qint64 hi) {
    // Blanks around the number are allowed, but errors quote the text as it was received. "12.9"
    // reads as 12 and "-12.9" as -12.
    const QString s = original.trimmed();
    qint64 v = 0;
    // Whole numbers take this exact path first, since a double cannot hold every integer above
    // 2^53; 9007199254740993 would come back one lower.
    if (readInt64(s, v)) {
        if (v < lo || v > hi)
            invalidInteger(original);
        return v;
    }
    double d = 0;
    if (!TryStrToFloat(s, d, TFormatSettings::Invariant()) || !std::isfinite(d))
        invalidInteger(original);
    d = std::trunc(d);
    // The test against the 64-bit range comes first because casting a double outside it is
    // undefined. The upper bound is exclusive: 2^63 exists as a double but not as a qint64.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || qint64(d) < lo || qint64(d) > hi)
        invalidInteger(original);
    return qint64(d);
}

} // namespace

// ---- values

TRUVeJSONValue::TRUVeJSONValue() = default;
// Defaulted here, where the object and array classes are complete, as unique_ptr needs to delete
// what it owns.
TRUVeJSONValue::~TRUVeJSONValue() = default;
TRUVeJSONValue::TRUVeJSONValue(TRUVeJSONValue&&) noexcept = default;
TRUVeJSONValue& TRUVeJSONValue::operator=(TRUVeJSONValue&&) noexcept = default;

// The one place that creates containers, so a value of kind Object or Array starts with its
// container allocated. Numbers are kept as text in m_text, which preserves their digits until a
// typed read asks for them.
TRUVeJSONValue TRUVeJSONValue::ofKind(Kind kind, QString text) {
    TRUVeJSONValue v;
    v.m_kind = kind;
    v.m_text = std::move(text);
    if (kind == Kind::Object)
        v.m_object = std::make_unique<TRUVeJSONObject>();
    else if (kind == Kind::Array)
        v.m_array = std::make_unique<TRUVeJSONArray>();
    return v;
}

TRUVeJSONValue TRUVeJSONValue::null() {
    return {};
}
TRUVeJSONValue TRUVeJSONValue::string(const QString& text) {
    return ofKind(Kind::String, text);
}
TRUVeJSONValue TRUVeJSONValue::integer(qint64 value) {
    return ofKind(Kind::Integer, QString::number(value));
}

TRUVeJSONValue TRUVeJSONValue::number(double value) {
    // JSON has no notation for infinity or NaN, so they are refused here, before they can reach
    // the writer.
    if (!std::isfinite(value))
        throw EJSONTypeError(QStringLiteral("Um número infinito ou indefinido não tem forma em JSON."));
    return ofKind(Kind::Float, floatText(value));
}

// Goes from Currency to text without passing through double, so the decimals stay exact.
TRUVeJSONValue TRUVeJSONValue::amount(Currency value) {
    return ofKind(Kind::Float, value.toString());
}

TRUVeJSONValue TRUVeJSONValue::boolean(bool value) {
    TRUVeJSONValue v;
    v.m_kind = Kind::Boolean;
    v.m_bool = value;
    return v;
}

// The final full stop matters: member() removes it to append the key name.
void TRUVeJSONValue::wrongType(const char* expected) const {
    throw EJSONTypeError(QStringLiteral("Valor JSON do tipo %1 onde se espera %2.")
                             .arg(QString::fromUtf8(kindName(m_kind)), QString::fromUtf8(expected)));
}

// A null reads as an empty text. Floating numbers come out in the writer's form, so "12.50" in the
// source reads as "12.5"; an object or a list raises the type error.
QString TRUVeJSONValue::asString() const {
    switch (m_kind) {
    case Kind::Null:
        return QString();
    case Kind::String:
    case Kind::Integer:
        return m_text;
    case Kind::Float:
        return generalText(m_text);
    case Kind::Boolean:
        return m_bool ? QStringLiteral("true") : QStringLiteral("false");
    default:
        wrongType("texto");
    }
}

qint64 TRUVeJSONValue::asInt64() const {
    constexpr qint64 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer: {
        qint64 v = 0;
        // The kind only says that the number was written as an integer; its digits may still
        // exceed 64 bits, and that raises EConvertError.
        if (!readInt64(m_text, v))
            invalidInteger(m_text);
        return v;
    }
    case Kind::Float: {
        // Decimals are cut toward zero: 2.9 gives 2 and -2.9 gives -2. An infinite result from a
        // huge exponent fails the range test below.
        const double d = std::trunc(numberToDouble(m_text));
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            invalidInteger(asString());
        return qint64(d);
    }
    case Kind::String:
        return integerFromText(m_text, lo, hi);
    case Kind::Boolean:
        return m_bool ? 1 : 0;
    default:
        wrongType("número inteiro");
    }
}

int TRUVeJSONValue::asInteger() const {
    constexpr qint64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Texts are checked against the int limits in one step, so the error quotes the original text.
    // The other kinds are read in 64 bits and then narrowed only after the range check.
    if (m_kind == Kind::String)
        return int(integerFromText(m_text, lo, hi));
    const qint64 v = asInt64();
    if (v < lo || v > hi)
        invalidInteger(asString());
    return int(v);
}

double TRUVeJSONValue::asFloat() const {
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
    case Kind::Float:
        return numberToDouble(m_text);
    case Kind::String: {
        double d = 0;
        // Always the invariant format with a dot, so a text with a decimal comma does not depend
        // on the user's regional settings.
        if (!TryStrToFloat(m_text, d, TFormatSettings::Invariant()))
            invalidFloat(m_text);
        return d;
    }
    case Kind::Boolean:
        return m_bool ? 1 : 0;
    default:
        wrongType("número");
    }
}

Currency TRUVeJSONValue::asCurrency() const {
    qint64 raw = 0;
    switch (m_kind) {
    case Kind::Null:
        return Currency();
    case Kind::Integer:
    case Kind::Float:
    case Kind::String:
        // Reads the stored digits, never a double, so 0.1 becomes exactly 1000 ten-thousandths.
        // Only a JSON string can have blanks around the number, hence the trim for that kind
        // alone. A value too large for Currency raises the same error as a malformed one.
        if (!readAmount(m_kind == Kind::String ? QStringView(m_text).trimmed() : QStringView(m_text), raw))
            invalidFloat(m_text);
        return Currency::fromRaw(raw);
    case Kind::Boolean:
        return Currency(m_bool ? 1 : 0);
    default:
        wrongType("número");
    }
}

bool TRUVeJSONValue::asBoolean() const {
    switch (m_kind) {
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return m_bool;
    case Kind::Integer:
    case Kind::Float:
        // Any number other than zero is true, negative ones included.
        return numberToDouble(m_text) != 0;
    case Kind::String: {
        const QString s = m_text.trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        qint64 v = 0;
        // Texts holding a whole number follow the same rule: "1" and "-3" are true, "0" is false.
        // Anything else raises, including an empty text and "1.0".
        if (readInt64(s, v))
            return v != 0;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(m_text));
    }
    default:
        wrongType("lógico");
    }
}

// ---- writer

class JsonWriter {
public:
    // All nested calls append to this one text, so each document needs a new writer.
    QString out;

    // Calls itself through array and object for nested values, so the call depth follows the depth
    // of the tree.
    void value(const TRUVeJSONValue& v) {
        using K = TRUVeJSONValue::Kind;
        switch (v.m_kind) {
        case K::Null:
            out += QLatin1String("null");
            break;
        case K::Boolean:
            out += v.m_bool ? QLatin1String("true") : QLatin1String("false");
            break;
        case K::Integer:
            // Written digit for digit, so an integer too long for 64 bits still comes out
            // unchanged.
            out += v.m_text;
            break;
        case K::Float:
            // Amounts keep their exact digits; any other form is given again as the writer forms floats.
            out += generalText(v.m_text);
            break;
        case K::String:
            string(v.m_text);
            break;
        case K::Object:
            object(*v.m_object);
            break;
        case K::Array:
            array(*v.m_array);
            break;
        }
    }

    void array(const TRUVeJSONArray& a) {
        out += QLatin1Char('[');
        for (size_t i = 0; i < a.m_items.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            value(a.m_items[i]);
        }
        out += QLatin1Char(']');
    }

    // Members come out in the order they are stored, without blanks or line breaks. Names go
    // through the same escaping as texts.
    void object(const TRUVeJSONObject& o) {
        out += QLatin1Char('{');
        for (size_t i = 0; i < o.m_members.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            string(o.m_members[i].first);
            out += QLatin1Char(':');
            value(o.m_members[i].second);
        }
        out += QLatin1Char('}');
    }

    void string(const QString& s) {
        static const char hex[] = "0123456789abcdef";
        out += QLatin1Char('"');
        const QChar* p = s.constData();
        const QChar* end = p + s.size();
        // Start of the text not yet copied. Characters that need no escape are only passed over
        // and later copied in one piece: for a"b the quote flushes a, writes its escape and
        // restarts the run at b.
        const QChar* run = p;
        const auto flush = [&](const QChar* upTo) {
            if (upTo > run)
                out.append(run, upTo - run);
        };
        for (; p < end; ++p) {
            const char16_t c = p->unicode();
            // Accented letters and "/" pass unescaped; only control characters, the quote, the
            // backslash and surrogates need a closer look.
            if (c >= 0x20 && c != '"' && c != '\\' && !QChar::isSurrogate(c))
                continue;
            // A complete surrogate pair is ordinary text and stays in the run; stepping over its
            // second half keeps that from being taken for a lone one.
            if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1].unicode())) {
                ++p;
                continue;
            }
            flush(p);
            // The run restarts after the current character, since the switch writes its
            // replacement.
            run = p + 1;
            switch (c) {
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\b':
                out += QLatin1String("\\b");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\f':
                out += QLatin1String("\\f");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default: {
                if (QChar::isSurrogate(c)) {
                    // Half a pair has no UTF-8 form and no escape a strict reader takes.
                    out += QChar(QChar::ReplacementCharacter);
                    break;
                }
                const char e[] = {
                    '\\', 'u', hex[(c >> 12) & 15], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15]};
                out += QLatin1String(e, 6);
            }
            }
        }
        // Copies what follows the last escape, or the whole text when there was none.
        flush(end);
        out += QLatin1Char('"');
    }
};

QString TRUVeJSONValue::toJSON() const {
    JsonWriter w;
    w.value(*this);
    return w.out;
}

// ---- objects

TRUVeJSONObject::TRUVeJSONObject() = default;
TRUVeJSONObject::~TRUVeJSONObject() = default;

// The root must be an object; a list or a single value raises the type error. The object is moved
// out of the temporary value, and the caller becomes its owner.
std::unique_ptr<TRUVeJSONObject> TRUVeJSONObject::Parse(const QString& text) {
    TRUVeJSONValue v = ParseJSON(text);
    if (v.kind() != TRUVeJSONValue::Kind::Object)
        v.wrongType("objeto");
    return std::move(v.m_object);
}

// A linear search that respects letter case. It compares characters, so a Latin-1 literal and a
// QString with the same name match.
int TRUVeJSONObject::indexOf(QAnyStringView name) const {
    for (size_t i = 0; i < m_members.size(); ++i)
        if (QAnyStringView::equal(m_members[i].first, name))
            return int(i);
    return -1;
}

// Tells an absent member, nullptr, from one that is present with the value null. The pointer leads
// into this object's own storage, so setting the same name again changes what it shows.
const TRUVeJSONValue* TRUVeJSONObject::Find(QAnyStringView name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_members[size_t(i)].second;
}

// A member that is explicitly null counts as not there; use Find to see the difference.
bool TRUVeJSONObject::Has(QAnyStringView name) const {
    const TRUVeJSONValue* v = Find(name);
    return v && !v->isNull();
}

// Finds or creates the place of a member. Setting a name again overwrites the value at its old
// position, so AddPair keeps names unique and the order of first insertion.
TRUVeJSONValue& TRUVeJSONObject::slot(const QString& name) {
    const int i = indexOf(name);
    if (i >= 0)
        return m_members[size_t(i)].second;
    m_members.emplace_back(name, TRUVeJSONValue());
    return m_members.back().second;
}

// The typed overloads and AddNull all end here. Returning the object itself lets calls be chained.
TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, TRUVeJSONValue value) {
    slot(name) = std::move(value);
    return *this;
}

TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, const QString& value) {
    return AddPair(name, TRUVeJSONValue::string(value));
}
TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, int value) {
    return AddPair(name, TRUVeJSONValue::integer(value));
}
TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, qint64 value) {
    return AddPair(name, TRUVeJSONValue::integer(value));
}
// Raises the type error for infinity and NaN, and the member is then not created, because the
// value is built before slot is called.
TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, double value) {
    return AddPair(name, TRUVeJSONValue::number(value));
}
TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, Currency value) {
    return AddPair(name, TRUVeJSONValue::amount(value));
}
TRUVeJSONObject& TRUVeJSONObject::AddPair(const QString& name, bool value) {
    return AddPair(name, TRUVeJSONValue::boolean(value));
}
TRUVeJSONObject& TRUVeJSONObject::AddNull(const QString& name) {
    return AddPair(name, TRUVeJSONValue());
}

// Returns the new child, not this object, so a chained call continues inside the child. An earlier
// value under the name is discarded with all it contained. The child lives in its own allocation,
// so the reference survives when further members are added.
TRUVeJSONObject& TRUVeJSONObject::AddObject(const QString& name) {
    TRUVeJSONValue& v = slot(name);
    v = TRUVeJSONValue::ofKind(TRUVeJSONValue::Kind::Object, QString());
    return *v.m_object;
}

// Works as AddObject does: the list replaces any earlier value, and the list itself is returned
// for filling.
TRUVeJSONArray& TRUVeJSONObject::AddArray(const QString& name) {
    TRUVeJSONValue& v = slot(name);
    v = TRUVeJSONValue::ofKind(TRUVeJSONValue::Kind::Array, QString());
    return *v.m_array;
}

namespace {

// Lets an absent member follow the same path as a null one, so the scalar reads give their
// defaults: empty text, zero or false. The shared null is constant and outlives every caller.
const TRUVeJSONValue& memberOrNull(const TRUVeJSONObject& o, QAnyStringView name) {
    static const TRUVeJSONValue null;
    const TRUVeJSONValue* v = o.Find(name);
    return v ? *v : null;
}

// The type error of a member names it.
template <class F> auto member(const TRUVeJSONObject& o, QAnyStringView name, F read) {
    try {
        return read(memberOrNull(o, name));
    } catch (const EJSONTypeError& e) {
        // The last character, the full stop of wrongType's message, is cut and the key is added:
        // "... onde se espera objeto (chave "x")." Conversion errors are of another type and pass
        // through without the key.
        throw EJSONTypeError(e.Message().chopped(1) +
                             QStringLiteral(" (chave \"%1\").").arg(name.toString()));
    }
}

} // namespace

QString TRUVeJSONObject::AsString(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) { return v.asString(); });
}
int TRUVeJSONObject::AsInteger(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) { return v.asInteger(); });
}
qint64 TRUVeJSONObject::AsInt64(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) { return v.asInt64(); });
}
double TRUVeJSONObject::AsFloat(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) { return v.asFloat(); });
}
Currency TRUVeJSONObject::AsCurrency(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) { return v.asCurrency(); });
}
bool TRUVeJSONObject::AsBoolean(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) { return v.asBoolean(); });
}

// Absent and null both give nullptr, so callers must test the result; any other kind raises with
// the key named. The object stays owned by this one.
const TRUVeJSONObject* TRUVeJSONObject::AsObject(QAnyStringView name) const {
    return member(*this, name, [](const TRUVeJSONValue& v) -> const TRUVeJSONObject* {
        if (v.isNull())
            return nullptr;
        if (v.kind() != TRUVeJSONValue::Kind::Object)
            v.wrongType("objeto");
        return v.object();
    });
}

// Stricter than AsObject: only an absent member gives nullptr, while an explicit null raises the
// type error, as it is not a list.
const TRUVeJSONArray* TRUVeJSONObject::AsArray(QAnyStringView name) const {
    if (!Find(name))
        return nullptr;
    return member(*this, name, [](const TRUVeJSONValue& v) -> const TRUVeJSONArray* {
        if (v.kind() != TRUVeJSONValue::Kind::Array)
            v.wrongType("lista");
        return v.array();
    });
}

// Starts the writer at the object itself, since the root need not be wrapped in a value.
QString TRUVeJSONObject::ToJSON() const {
    JsonWriter w;
    w.object(*this);
    return w.out;
}

// ---- arrays

TRUVeJSONArray::TRUVeJSONArray() = default;
TRUVeJSONArray::~TRUVeJSONArray() = default;

// Appends and returns this list for chaining, whereas AddObject and AddArray return the new
// element.
TRUVeJSONArray& TRUVeJSONArray::Add(TRUVeJSONValue value) {
    m_items.push_back(std::move(value));
    return *this;
}

// The element owns its object through a pointer, so the reference remains usable after later
// additions to the list.
TRUVeJSONObject& TRUVeJSONArray::AddObject() {
    m_items.push_back(TRUVeJSONValue::ofKind(TRUVeJSONValue::Kind::Object, QString()));
    return *m_items.back().object();
}

TRUVeJSONArray& TRUVeJSONArray::AddArray() {
    m_items.push_back(TRUVeJSONValue::ofKind(TRUVeJSONValue::Kind::Array, QString()));
    return *m_items.back().array();
}

// A null element gives nullptr; another kind raises the type error, here without a key or position
// in the message.
const TRUVeJSONObject* TRUVeJSONArray::AsObject(int i) const {
    const TRUVeJSONValue& v = Value(i);
    if (v.isNull())
        return nullptr;
    if (v.kind() != TRUVeJSONValue::Kind::Object)
        v.wrongType("objeto");
    return v.object();
}

QString TRUVeJSONArray::ToJSON() const {
    JsonWriter w;
    w.array(*this);
    return w.out;
}
