#include "platform/base/registro_posicional.h"

#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvex::base {
namespace {

QString cnabFieldTooLong(const CnabRecordLayout& layout, const CnabField& field, const QString& value) {
    return QStringLiteral("Registro %1, campo %2 (posição %3, %4 posições): valor %5 não cabe no campo")
        .arg(QLatin1String(layout.name), QLatin1String(field.id))
        .arg(field.position)
        .arg(field.size)
        .arg(value);
}

} // namespace

QString cnabNameText(const QString& value) {
    QString out = talvex::text::removeAccents(value);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
            c = QLatin1Char(' ');
    }
    return out;
}

CnabRecordLayout::CnabRecordLayout(const char* n, int len, std::initializer_list<CnabField> f)
    : name(n), length(len), fields(f) {
    buildIndex();
}

CnabRecordLayout::CnabRecordLayout(const char* n, const CnabRecordLayout& standard,
                                   std::initializer_list<CnabField> changes)
    : name(n), length(standard.length) {
    const auto overlaps = [](const CnabField& a, const CnabField& b) {
        return a.position < b.position + b.size && b.position < a.position + a.size;
    };
    for (const CnabField& f : standard.fields) {
        bool replaced = false;
        for (const CnabField& c : changes)
            replaced = replaced || overlaps(f, c);
        if (!replaced)
            fields.push_back(f);
    }
    for (const CnabField& c : changes) {
        length = std::max(length, c.position + c.size - 1);
        auto it = fields.begin();
        while (it != fields.end() && it->position < c.position)
            ++it;
        fields.insert(it, c);
    }
    buildIndex();
}

CnabRecordLayout::CnabRecordLayout(const char* n, CnabCase textCase, const CnabRecordLayout& standard,
                                   std::initializer_list<CnabField> changes)
    : CnabRecordLayout(n, standard, changes) {
    applyCase(textCase);
}

CnabRecordLayout::CnabRecordLayout(const char* n, CnabCase textCase, int len,
                                   std::initializer_list<CnabField> f)
    : CnabRecordLayout(n, len, f) {
    applyCase(textCase);
}

void CnabRecordLayout::applyCase(CnabCase textCase) {
    if (textCase != CnabCase::Upper)
        return;
    for (CnabField& f : fields)
        f.upper = f.upper || !cnabNumericKind(f.kind);
    buildEmptyLine();
}

namespace {

std::size_t cnabAddressSlot(const char* id, std::size_t mask) {
    return std::size_t((reinterpret_cast<std::uintptr_t>(id) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}

} // namespace

void CnabRecordLayout::buildIndex() {
    int next = 1;
    for (int i = 0; i < int(fields.size()); ++i) {
        const CnabField& field = fields[std::size_t(i)];
        if (field.position != next || field.size <= 0)
            qFatal("CNAB record %s: field %s does not start at %d", name, field.id, next);
        next += field.size;
        if (m_index.contains(QByteArray(field.id)))
            qFatal("CNAB record %s: field %s twice", name, field.id);
        m_index.insert(QByteArray(field.id), i);
    }
    if (next != length + 1)
        qFatal("CNAB record %s: fields end at %d, record has %d", name, next - 1, length);

    std::size_t places = 8;
    while (places < fields.size() * 4)
        places *= 2;
    m_byAddress.assign(places, {nullptr, -1});
    for (int i = 0; i < int(fields.size()); ++i) {
        std::size_t slot = cnabAddressSlot(fields[std::size_t(i)].id, places - 1);
        while (m_byAddress[slot].first)
            slot = (slot + 1) & (places - 1);
        m_byAddress[slot] = {fields[std::size_t(i)].id, i};
    }
    m_checkedFields.clear();
    m_wideNumbers = false;
    m_digitPositions.assign(std::size_t(length + 63) / 64, 0);
    m_fieldInteriors.assign(std::size_t(length + 63) / 64, 0);
    for (int i = 0; i < int(fields.size()); ++i) {
        const CnabField& f = fields[std::size_t(i)];
        if (!cnabNumericKind(f.kind) || f.kind == CnabKind::Zeros)
            continue;
        m_checkedFields.push_back(i);
        m_wideNumbers = m_wideNumbers || f.size > 18;
        if (f.size <= 18)
            for (int p = f.position - 1; p < f.position - 1 + f.size; ++p) {
                m_digitPositions[std::size_t(p) / 64] |= quint64(1) << (p % 64);
                if (p > f.position - 1)
                    m_fieldInteriors[std::size_t(p) / 64] |= quint64(1) << (p % 64);
            }
    }
    m_occurrenceField = -1;
    if (length == 240 || length == 400)
        for (const char* id : {"ocorrencia", "movimento"}) {
            const int i = m_index.value(QByteArray(id), -1);
            if (i >= 0 && fields[std::size_t(i)].size == 2) {
                m_occurrenceField = i;
                break;
            }
        }
    m_occurrenceAlternative = -1;
    if (m_occurrenceField >= 0) {
        const int i = m_index.value(QByteArrayLiteral("ocorrenciaPadrao"), -1);
        if (i >= 0 && fields[std::size_t(i)].size == 2)
            m_occurrenceAlternative = i;
    }
    buildEmptyLine();
}

void CnabRecordLayout::buildEmptyLine() {
    m_emptyLine = QString(length, Qt::Uninitialized);
    for (const CnabField& f : fields)
        writeCnabField(f, QStringView(), *this, m_emptyLine.data() + f.position - 1);
    m_emptyBytes = QByteArray(length, Qt::Uninitialized);
    encodeCnabText(m_emptyLine.constData(), length, m_emptyBytes.data());
}

int CnabRecordLayout::indexOf(const char* id) const {
    const std::size_t mask = m_byAddress.size() - 1;
    for (std::size_t slot = cnabAddressSlot(id, mask); m_byAddress[slot].first; slot = (slot + 1) & mask)
        if (m_byAddress[slot].first == id)
            return m_byAddress[slot].second;
    // Another spelling of a name the table has.
    return m_index.value(QByteArray::fromRawData(id, qsizetype(std::strlen(id))), -1);
}

const CnabField& CnabRecordLayout::field(const char* id) const {
    const int i = indexOf(id);
    if (i < 0)
        recusas->Registro(
            QStringLiteral("Registro %1 não tem o campo %2").arg(QLatin1String(name), QLatin1String(id)));
    return fields[std::size_t(i)];
}

void encodeCnabText(const QChar* text, qsizetype count, char* out) {
    char16_t high = 0;
    for (qsizetype i = 0; i < count; ++i)
        high |= text[i].unicode();
    if (high < 0x80) {
        for (qsizetype i = 0; i < count; ++i)
            out[i] = char(text[i].unicode());
        return;
    }
    // The code page has one byte per character; only a character outside the basic plane (two UTF-16
    // units) would change the width, so such text is taken unit by unit.
    const QByteArray all = EncodeWin1252(QString(text, count));
    if (all.size() == count) {
        std::memcpy(out, all.constData(), std::size_t(count));
        return;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80)
            out[i] = char(u);
        else if (QChar::isSurrogate(u))
            out[i] = '?';
        else
            out[i] = EncodeWin1252(QString(text[i])).front();
    }
}

long double cnabPowerOfTen(int decimals) {
    static const auto table = [] {
        std::array<long double, 19> t{};
        long double v = 1.0L;
        for (long double& e : t) {
            e = v;
            v *= 10.0L;
        }
        return t;
    }();
    return decimals >= 0 && decimals < int(table.size()) ? table[std::size_t(decimals)]
                                                         : std::pow(10.0L, decimals);
}

namespace {

// Letters and digits of plain ASCII text go to the record as they are (names: other signs to blanks); text
// with other characters takes the general path.
bool cnabAscii(QStringView value) {
    for (const QChar c : value)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t cnabNameChar(char16_t u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ? u : u' ';
}

void cnabFill(QChar* out, int size, char16_t c) {
    std::fill(out, out + size, QChar(c));
}

// `value` at the left of the field, blank-filled; longer text keeps its first characters.
void cnabPutLeft(QChar* out, int size, QStringView value) {
    const int n = std::min(int(value.size()), size);
    std::copy(value.data(), value.data() + n, out);
    cnabFill(out + n, size - n, u' ');
}

// `value` at the right of the field after `fill`; longer text keeps its first characters.
void cnabPutRight(QChar* out, int size, QStringView value, char16_t fill) {
    const int n = std::min(int(value.size()), size);
    cnabFill(out, size - n, fill);
    std::copy(value.data(), value.data() + n, out + size - n);
}

bool cnabAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

void cnabPutDigits(QChar* out, int size, QStringView value) {
    int digits = 0;
    for (const QChar c : value)
        digits += cnabAsciiDigit(c);
    if (digits == value.size())
        return cnabPutRight(out, size, value, u'0');
    const int n = std::min(digits, size);
    cnabFill(out, size - n, u'0');
    QChar* p = out + size - n;
    for (const QChar c : value) {
        if (p == out + size)
            break;
        if (cnabAsciiDigit(c))
            *p++ = c;
    }
}

void cnabPutName(QChar* out, int size, QStringView value, bool right) {
    if (!cnabAscii(value)) {
        const QString reduced = cnabNameText(value.toString());
        return right ? cnabPutRight(out, size, reduced, u' ') : cnabPutLeft(out, size, reduced);
    }
    const int n = std::min(int(value.size()), size);
    QChar* p = right ? out + size - n : out;
    if (right)
        cnabFill(out, size - n, u' ');
    for (int i = 0; i < n; ++i)
        p[i] = QChar(cnabNameChar(value.at(i).unicode()));
    if (!right)
        cnabFill(out + n, size - n, u' ');
}

// Whether the text has a small ASCII letter or any non-ASCII character, which capitals would change.
bool cnabHasSmall(QLatin1StringView constant, QStringView value) {
    for (const char c : constant)
        if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80)
            return true;
    for (const QChar c : value)
        if ((c.unicode() >= 'a' && c.unicode() <= 'z') || c.unicode() >= 0x80)
            return true;
    return false;
}

} // namespace

void writeCnabField(const CnabField& field, QStringView value, const CnabRecordLayout& layout, QChar* out) {
    const int size = field.size;
    switch (field.kind) {
    case CnabKind::Numeric:
        cnabPutRight(out, size, value, u'0');
        break;
    case CnabKind::Digits:
        cnabPutDigits(out, size, value);
        break;
    case CnabKind::Alpha:
        cnabPutLeft(out, size, value);
        break;
    case CnabKind::Name:
        cnabPutName(out, size, value, false);
        break;
    case CnabKind::NameRight:
        cnabPutName(out, size, value, true);
        break;
    case CnabKind::AlphaRight:
        cnabPutRight(out, size, value, u' ');
        break;
    case CnabKind::Blanks:
        cnabFill(out, size, u' ');
        break;
    case CnabKind::Zeros:
        cnabFill(out, size, u'0');
        break;
    case CnabKind::Constant: {
        const int n = std::min(int(std::strlen(field.constant)), size);
        for (int i = 0; i < n; ++i)
            out[i] = QLatin1Char(field.constant[i]);
        cnabFill(out + n, size - n, u' ');
        break;
    }
    case CnabKind::Count:
    case CnabKind::Amount:
        if (value.size() > size)
            layout.recusas->Registro(cnabFieldTooLong(layout, field, value.toString()));
        cnabPutRight(out, size, value, u'0');
        break;
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::Time6:
    case CnabKind::DateYmd8:
        cnabPutRight(out, size, value, u'0');
        break;
    }
    // Letter by letter, so that no letter becomes two and the field keeps its width. Fills and constants
    // in capitals have no small letter; only a value that has one goes through the field again.
    if (field.upper && cnabHasSmall(field.kind == CnabKind::Constant ? QLatin1StringView(field.constant)
                                                                     : QLatin1StringView(),
                                    value))
        for (int i = 0; i < size; ++i) {
            const char16_t u = out[i].unicode();
            if (u >= 'a' && u <= 'z')
                out[i] = QChar(char16_t(u - 'a' + 'A'));
            else if (u >= 0x80)
                out[i] = out[i].toUpper();
        }
}

QString formatCnabField(const CnabField& field, const QString& value, const CnabRecordLayout& layout) {
    QString text(field.size, Qt::Uninitialized);
    writeCnabField(field, value, layout, text.data());
    return text;
}

namespace {

// `n` bytes of `c`, eight at a time: fields are short, and most of a record is fill.
void cnabFillBytes(char* out, int n, char c) {
    const quint64 word = 0x0101010101010101ull * static_cast<unsigned char>(c);
    for (; n >= 8; n -= 8, out += 8)
        std::memcpy(out, &word, 8);
    for (; n > 0; --n)
        *out++ = c;
}

// How a field of plain ASCII value takes its characters.
enum class CnabBytesMode { Plain, Upper, Name, NameUpper };

CnabBytesMode cnabBytesMode(const CnabField& f) {
    const bool name = f.kind == CnabKind::Name || f.kind == CnabKind::NameRight;
    if (name)
        return f.upper ? CnabBytesMode::NameUpper : CnabBytesMode::Name;
    return f.upper ? CnabBytesMode::Upper : CnabBytesMode::Plain;
}

// The first `n` characters as the mode says, without branches so that the loops run many characters at
// once; false when one is not ASCII (nothing written is then trusted).
template <CnabBytesMode M, class C> bool cnabCopyAs(char* out, const C* v, int n) {
    unsigned high = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned c = unsigned(v[i]);
        high |= c;
        unsigned b = c;
        if constexpr (M == CnabBytesMode::Name || M == CnabBytesMode::NameUpper) {
            const bool letterOrDigit = (c - '0' < 10u) | ((c | 0x20u) - 'a' < 26u);
            b = letterOrDigit ? c : unsigned(' ');
        }
        if constexpr (M == CnabBytesMode::Upper || M == CnabBytesMode::NameUpper)
            b -= unsigned(b - 'a' < 26u) << 5;
        out[i] = char(b);
    }
    return high < 0x80;
}

#if defined(__SSE2__)
// Eight UTF-16 characters a step: narrowed to bytes, then reduced and put in capitals as the mode says.
// Characters past the first 127 only make the result false.
// Values of four to seven characters take two steps of four, the second over the end of the first.
template <CnabBytesMode M> bool cnabCopyWide(char* out, const char16_t* v, int n) {
    __m128i high = _mm_setzero_si128();
    const auto convert = [&](__m128i w) {
        high = _mm_or_si128(high, w);
        __m128i b = _mm_packus_epi16(w, w);
        const auto between = [](__m128i x, char lo, char hi) {
            return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(char(lo - 1))),
                                 _mm_cmplt_epi8(x, _mm_set1_epi8(char(hi + 1))));
        };
        if constexpr (M == CnabBytesMode::Name || M == CnabBytesMode::NameUpper) {
            const __m128i keep =
                _mm_or_si128(between(b, '0', '9'), between(_mm_or_si128(b, _mm_set1_epi8(0x20)), 'a', 'z'));
            b = _mm_or_si128(_mm_and_si128(keep, b), _mm_andnot_si128(keep, _mm_set1_epi8(' ')));
        }
        if constexpr (M == CnabBytesMode::Upper || M == CnabBytesMode::NameUpper)
            b = _mm_sub_epi8(b, _mm_and_si128(between(b, 'a', 'z'), _mm_set1_epi8(0x20)));
        return b;
    };
    const auto step = [&](int i) {
        const __m128i b = convert(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), b);
    };
    const auto half = [&](int i) {
        const __m128i b = convert(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + i)));
        const int four = _mm_cvtsi128_si32(b);
        std::memcpy(out + i, &four, 4);
    };
    if (n < 8) {
        half(0);
        half(n - 4);
    } else {
        int i = 0;
        for (; i + 8 <= n; i += 8)
            step(i);
        // The last characters as one more step over the end of the value; the overlap is written alike.
        if (i < n)
            step(n - 8);
    }
    const __m128i ascii =
        _mm_cmpeq_epi16(_mm_and_si128(high, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
    return _mm_movemask_epi8(ascii) == 0xFFFF;
}
#endif

template <class C> bool cnabCopy(char* out, const C* v, int n, CnabBytesMode mode) {
#if defined(__SSE2__)
    if constexpr (std::is_same_v<C, char16_t>) {
        if (n >= 4) {
            switch (mode) {
            case CnabBytesMode::Plain:
                return cnabCopyWide<CnabBytesMode::Plain>(out, v, n);
            case CnabBytesMode::Upper:
                return cnabCopyWide<CnabBytesMode::Upper>(out, v, n);
            case CnabBytesMode::Name:
                return cnabCopyWide<CnabBytesMode::Name>(out, v, n);
            case CnabBytesMode::NameUpper:
                return cnabCopyWide<CnabBytesMode::NameUpper>(out, v, n);
            }
        }
    }
#endif
    switch (mode) {
    case CnabBytesMode::Plain:
        return cnabCopyAs<CnabBytesMode::Plain>(out, v, n);
    case CnabBytesMode::Upper:
        return cnabCopyAs<CnabBytesMode::Upper>(out, v, n);
    case CnabBytesMode::Name:
        return cnabCopyAs<CnabBytesMode::Name>(out, v, n);
    case CnabBytesMode::NameUpper:
        return cnabCopyAs<CnabBytesMode::NameUpper>(out, v, n);
    }
    return false;
}

// The digits right-aligned, other signs left out, the first ones kept when there are more. A field that
// holds its empty form (`fresh`) has its zeros already.
template <class C> Q_ALWAYS_INLINE bool cnabDigitBytes(char* out, int size, const C* v, int n, bool fresh) {
    int digits = 0;
    unsigned high = 0;
    for (int i = 0; i < n; ++i) {
        high |= unsigned(v[i]);
        digits += v[i] >= C('0') && v[i] <= C('9');
    }
    if (high >= 0x80)
        return false;
    const int kept = std::min(digits, size);
    if (!fresh)
        cnabFillBytes(out, size - kept, '0');
    if (digits == n && n <= size)
        return cnabCopy(out + size - n, v, n, CnabBytesMode::Plain);
    char* p = out + size - kept;
    for (int i = 0; i < n && p != out + size; ++i)
        if (v[i] >= C('0') && v[i] <= C('9'))
            *p++ = char(v[i]);
    return true;
}

// The value of plain ASCII characters into the field as its kind says; false for a value with other
// characters, which the text path then formats. A field that holds its empty form (`fresh`: its blanks or
// zeros are there already) takes only the value's characters.
// Inlined where it is called, so that each caller's `fresh` leaves only its own path.
template <class C>
Q_ALWAYS_INLINE bool cnabBytes(const CnabField& f, const C* v, int n, char* out, bool fresh) {
    const int size = f.size;
    const int kept = std::min(n, size);
    switch (f.kind) {
    case CnabKind::Digits:
        return cnabDigitBytes(out, size, v, n, fresh);
    case CnabKind::Alpha:
    case CnabKind::Name:
        if (!fresh)
            cnabFillBytes(out + kept, size - kept, ' ');
        return cnabCopy(out, v, kept, cnabBytesMode(f));
    case CnabKind::AlphaRight:
    case CnabKind::NameRight:
        if (!fresh)
            cnabFillBytes(out, size - kept, ' ');
        return cnabCopy(out + size - kept, v, kept, cnabBytesMode(f));
    case CnabKind::Blanks:
    case CnabKind::Zeros:
    case CnabKind::Constant:
        // Whatever the value, what the empty record already holds.
        return true;
    default:
        // Numbers, counts, amounts, dates and times: right-aligned after zeros.
        if (!fresh)
            cnabFillBytes(out, size - kept, '0');
        return cnabCopy(out + size - kept, v, kept, cnabBytesMode(f));
    }
}

// Whether a value of `n` characters into a field still empty needs no judging first: a count or amount
// longer than its field is refused instead.
bool cnabFreshFits(const CnabField& f, qsizetype n) {
    return n <= f.size || !cnabFixedSize(f.kind);
}

} // namespace

CnabRecordWriter::CnabRecordWriter(const CnabRecordLayout& layout)
    : m_layout(layout), m_line(layout.length), m_set(qsizetype(layout.fields.size() + 63) / 64) {
    std::memcpy(m_line.data(), layout.emptyBytes().constData(), std::size_t(layout.length));
    std::fill(m_set.begin(), m_set.end(), quint64(0));
}

bool CnabRecordWriter::fitsChecked(const CnabField& f, qsizetype size, QStringView value, const char* ascii) {
    const bool tooLong = cnabFixedSize(f.kind) && size > f.size;
    const int index = int(&f - m_layout.fields.data());
    m_tooLong.erase(std::remove_if(m_tooLong.begin(), m_tooLong.end(),
                                   [index](const auto& e) { return e.first == index; }),
                    m_tooLong.end());
    if (!tooLong)
        return true;
    m_tooLong.emplace_back(index, ascii ? QString::fromLatin1(ascii, size) : value.toString());
    return false;
}

void CnabRecordWriter::put(const CnabField& f, QStringView value) {
    bool fresh = false;
    if (keepsEmpty(f, value.isEmpty(), fresh))
        return;
    if (fresh && cnabFreshFits(f, value.size()) &&
        cnabBytes(f, value.utf16(), int(value.size()), at(f), true))
        return;
    putWhole(f, value);
}

Q_NEVER_INLINE void CnabRecordWriter::putWhole(const CnabField& f, QStringView value) {
    if (!fits(f, value.size(), value, nullptr))
        return;
    if (cnabBytes(f, value.utf16(), int(value.size()), at(f), false))
        return;
    // Other characters: formatted as text (accents taken from names, capitals), then in the code page.
    QVarLengthArray<QChar, 64> text(f.size);
    writeCnabField(f, value, m_layout, text.data());
    encodeCnabText(text.data(), f.size, at(f));
}

void CnabRecordWriter::putAscii(const CnabField& f, const char* value, int n) {
    bool fresh = false;
    if (keepsEmpty(f, n == 0, fresh))
        return;
    if (fresh && cnabFreshFits(f, n) && cnabBytes(f, value, n, at(f), true))
        return;
    putAsciiWhole(f, value, n);
}

Q_NEVER_INLINE void CnabRecordWriter::putAsciiWhole(const CnabField& f, const char* value, int n) {
    if (fits(f, n, QStringView(), value))
        cnabBytes(f, value, n, at(f), false);
}

const CnabField& CnabRecordWriter::findFurther(const char* id) {
    const std::vector<CnabField>& fields = m_layout.fields;
    const std::size_t last = std::min(fields.size(), m_next + 4);
    for (std::size_t i = m_next + 1; i < last; ++i)
        if (fields[i].id == id) {
            m_next = i + 1;
            return fields[i];
        }
    const CnabField& f = m_layout.field(id);
    m_next = std::size_t(&f - fields.data()) + 1;
    return f;
}

void CnabRecordWriter::notOwn(const CnabField& f) const {
    m_layout.recusas->Registro(QStringLiteral("Registro %1: o campo %2 é de outro registro")
                                   .arg(QLatin1String(m_layout.name), QLatin1String(f.id)));
}

void CnabRecordWriter::putText(const CnabField& f, const char* value) {
    if (!value)
        return put(f, QStringView());
    const std::size_t n = std::strlen(value);
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(value[i]) >= 0x80)
            return put(f, QString::fromUtf8(value, qsizetype(n)));
    putAscii(f, value, int(n));
}

namespace {

// The decimal digits of a non-negative number at the end of `end`; returns where they start.
char* cnabDecimalBytes(quint64 v, char* end) {
    char* p = end;
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    return p;
}

// "00" to "99", two bytes each: numbers are written two digits a division.
constexpr char kCnabDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void cnabTwoDigitBytes(char* out, int v) {
    std::memcpy(out, kCnabDigitPairs + 2 * v, 2);
}

// The formatted digits of the dates last written in each of the three date forms, per thread, eight places
// by day: due and issue dates repeat from title to title, and taking a date apart costs more than the rest
// of its field.
struct CnabDateText {
    qint64 julianDay = std::numeric_limits<qint64>::min();
    char text[8] = {};
};

thread_local CnabDateText tCnabLastDates[3][8];

} // namespace

namespace {

// The digits of `v` into the field from its right end, two a division; returns how many places are left
// before them, with `v` zero when it fit.
int cnabCountBytes(char* out, int size, quint64& v) {
    int i = size;
    for (; v >= 10 && i >= 2; i -= 2) {
        std::memcpy(out + i - 2, kCnabDigitPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v > 0 && v < 10 && i > 0) {
        out[--i] = char('0' + v);
        v = 0;
    }
    return i;
}

} // namespace

void CnabRecordWriter::putCount(const CnabField& f, qint64 value) {
    if (value < 0)
        m_layout.recusas->Registro(cnabFieldTooLong(m_layout, f, QString::number(value)));
    // The empty form of a numeric field is its zeros.
    bool fresh = false;
    if (keepsEmpty(f, value == 0 && cnabNumericKind(f.kind), fresh))
        return;
    // A field never set holds its zeros already: only the digits are written.
    if (fresh && (cnabFixedSize(f.kind) || f.kind == CnabKind::Numeric)) {
        quint64 v = quint64(value);
        cnabCountBytes(at(f), f.size, v);
        if (!v)
            return;
    }
    putCountWhole(f, value, fresh);
}

Q_NEVER_INLINE void CnabRecordWriter::putCountWhole(const CnabField& f, qint64 value, bool fresh) {
    // A field never set has no value refused before.
    if ((fresh || m_tooLong.empty()) && (cnabFixedSize(f.kind) || f.kind == CnabKind::Numeric)) {
        // Straight into the field from its right end, zeros before.
        quint64 v = quint64(value);
        const int left = cnabCountBytes(at(f), f.size, v);
        if (!v) {
            cnabFillBytes(at(f), left, '0');
            return;
        }
    }
    char buffer[24];
    char* end = std::end(buffer);
    const char* begin = cnabDecimalBytes(quint64(value), end);
    putAscii(f, begin, int(end - begin));
}

void CnabRecordWriter::putAmount(const CnabField& f, long double value) {
    const long double scaled = std::nearbyint(value * cnabPowerOfTen(f.decimals));
    if (scaled < 0)
        m_layout.recusas->Registro(cnabFieldTooLong(m_layout, f, QString::number(double(value))));
    const qint64 units = qint64(scaled);
    if (units < 0)
        return put(f, QString::number(units));
    putCount(f, units);
}

void CnabRecordWriter::putAmount(const CnabField& f, const Currency& value) {
    // A value that the field's decimals hold exactly is its count of ten-thousandths scaled down, as the
    // rounding below would give it; the others take that rounding.
    if (f.decimals >= 0 && f.decimals <= 4 && value.raw() >= 0) {
        const qint64 scale = qint64(cnabPowerOfTen(4 - f.decimals));
        if (value.raw() % scale == 0)
            return putCount(f, value.raw() / scale);
    }
    putAmount(f, value.toLongDouble());
}

void CnabRecordWriter::putDate(const CnabField& f, const QDate& value) {
    if (!value.isValid())
        return put(f, QStringView());
    const int form = f.kind == CnabKind::Date6 ? 0 : f.kind == CnabKind::DateYmd8 ? 1 : 2;
    const int length = form == 0 ? 6 : 8;
    CnabDateText& last = tCnabLastDates[form][value.toJulianDay() & 7];
    if (last.julianDay == value.toJulianDay())
        return putDateText(f, last.text, length);
    int year = 0, month = 0, day = 0;
    value.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return put(f, value.toString(f.kind == CnabKind::Date6      ? QStringLiteral("ddMMyy")
                                     : f.kind == CnabKind::DateYmd8 ? QStringLiteral("yyyyMMdd")
                                                                    : QStringLiteral("ddMMyyyy")));
    char text[8] = {};
    if (f.kind == CnabKind::DateYmd8) {
        cnabTwoDigitBytes(text, year / 100);
        cnabTwoDigitBytes(text + 2, year % 100);
        cnabTwoDigitBytes(text + 4, month);
        cnabTwoDigitBytes(text + 6, day);
    } else {
        cnabTwoDigitBytes(text, day);
        cnabTwoDigitBytes(text + 2, month);
        if (f.kind == CnabKind::Date6) {
            cnabTwoDigitBytes(text + 4, year % 100);
        } else {
            cnabTwoDigitBytes(text + 4, year / 100);
            cnabTwoDigitBytes(text + 6, year % 100);
        }
    }
    std::memcpy(last.text, text, sizeof text);
    last.julianDay = value.toJulianDay();
    putDateText(f, text, length);
}

void CnabRecordWriter::putDateText(const CnabField& f, const char* text, int length) {
    // A date field of the date's width: its digits are the field; the usual field, still empty, takes them
    // as they are.
    if (f.size == length &&
        (f.kind == CnabKind::Date6 || f.kind == CnabKind::Date8 || f.kind == CnabKind::DateYmd8)) {
        bool fresh = false;
        keepsEmpty(f, false, fresh);
        if (fresh)
            std::memcpy(at(f), text, std::size_t(length));
        else
            putAsciiWhole(f, text, length);
        return;
    }
    putAscii(f, text, length);
}

void CnabRecordWriter::putTime(const CnabField& f, const QTime& value) {
    if (!value.isValid())
        return put(f, QStringView());
    char text[6];
    cnabTwoDigitBytes(text, value.hour());
    cnabTwoDigitBytes(text + 2, value.minute());
    cnabTwoDigitBytes(text + 4, value.second());
    putAscii(f, text, 6);
}

void CnabRecordWriter::checkFits() const {
    if (m_tooLong.empty())
        return;
    // The first field by position, as a writer that formats at the end would meet it.
    const auto& first = *std::min_element(m_tooLong.begin(), m_tooLong.end(),
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
    m_layout.recusas->Registro(
        cnabFieldTooLong(m_layout, m_layout.fields[std::size_t(first.first)], first.second));
}

QString CnabRecordWriter::line() const {
    checkFits();
    for (const char c : m_line)
        if (static_cast<unsigned char>(c) >= 0x80)
            return DecodeWin1252(QByteArray(m_line.constData(), m_line.size()));
    return QString::fromLatin1(m_line.constData(), m_line.size());
}

void CnabRecordWriter::appendLine(QString& out) const {
    checkFits();
    const qsizetype at = out.size();
    const qsizetype n = m_line.size();
    out.resize(at + n);
    char16_t* o = reinterpret_cast<char16_t*>(out.data()) + at;
    unsigned char high = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(m_line[i]);
        high |= c;
        o[i] = c;
    }
    if (high >= 0x80) {
        out.truncate(at);
        out += DecodeWin1252(QByteArray(m_line.constData(), n));
    }
}

} // namespace talvex::base
