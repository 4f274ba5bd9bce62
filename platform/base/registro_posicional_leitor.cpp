// Return lines read exactly: a line of the record's width, numeric fields of digits only, real dates;
// anything else refuses the line with its field and value.
#include "platform/base/registro_posicional.h"

#include <QDate>
#include <cstring>
#include <limits>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvex::base {

ECampoPosicionalInvalido::ECampoPosicionalInvalido(int linha, const QString& campo, const QString& valor,
                                                   const QString& motivo)
    : ERegistroPosicional(
          linha > 0
              ? QStringLiteral("Linha %1, campo %2: valor \"%3\" %4").arg(linha).arg(campo, valor, motivo)
              : QStringLiteral("Campo %1: valor \"%2\" %3").arg(campo, valor, motivo)),
      m_linha(linha), m_campo(campo), m_valor(valor), m_motivo(motivo) {}

namespace {
void recusarRegistroPadrao(const QString& mensagem) {
    throw ERegistroPosicional(mensagem);
}
void recusarCampoPadrao(int linha, const QString& campo, const QString& valor, const QString& motivo) {
    throw ECampoPosicionalInvalido(linha, campo, valor, motivo);
}
} // namespace

void CnabRecusas::Registro(const QString& mensagem) const {
    registro(mensagem);
    throw ERegistroPosicional(mensagem);
}

void CnabRecusas::Campo(int linha, const QString& c, const QString& valor, const QString& motivo) const {
    campo(linha, c, valor, motivo);
    throw ECampoPosicionalInvalido(linha, c, valor, motivo);
}

const CnabRecusas& cnabRecusasPadrao() {
    static const CnabRecusas r{&recusarRegistroPadrao, &recusarCampoPadrao};
    return r;
}

namespace {

#if defined(__SSE2__)
// Eight UTF-16 digits as their number, the first the most significant; false when one is not a digit.
bool cnabEightDigits(const char16_t* p, quint64& value) {
    const __m128i d =
        _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi16(short('0')));
    // A digit is 0 to 9 here; any other character is below 0 or above 9 as a signed 16-bit number.
    const __m128i other =
        _mm_or_si128(_mm_cmplt_epi16(d, _mm_setzero_si128()), _mm_cmpgt_epi16(d, _mm_set1_epi16(9)));
    if (_mm_movemask_epi8(other) != 0)
        return false;
    // Pairs of digits (0 to 99), then pairs of pairs (0 to 9999).
    const __m128i pairs = _mm_madd_epi16(d, _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i fours =
        _mm_madd_epi16(_mm_packs_epi32(pairs, pairs), _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    value = quint64(quint32(_mm_cvtsi128_si32(fours))) * 10000 +
            quint32(_mm_cvtsi128_si32(_mm_srli_si128(fours, 4)));
    return true;
}
#endif

// A field of digits only, as nearly every numeric field of a file is, read eight and four characters at a
// time; false for anything else (blanks, signs, wider than a 64-bit count), which the general reading then
// judges.
bool cnabAllDigits(const char16_t* p, int size, qint64& value) {
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        return false;
    if (size > 18)
        return false;
    quint64 v = 0;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= size; i += 8) {
        quint64 eight = 0;
        if (!cnabEightDigits(p + i, eight))
            return false;
        v = v * 100000000 + eight;
    }
#endif
    for (; i + 4 <= size; i += 4) {
        quint64 x = 0;
        std::memcpy(&x, p + i, sizeof x);
        // Each 16-bit character between '0' and '9': 0x003n with n below ten.
        if ((x & 0xFFF0FFF0FFF0FFF0ull) != 0x0030003000300030ull ||
            (((x & 0x000F000F000F000Full) + 0x0006000600060006ull) & 0x0010001000100010ull) != 0)
            return false;
        quint64 d = x & 0x000F000F000F000Full;
        d = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFull; // two pairs of digits
        d = (d * 100 + (d >> 32)) & 0xFFFFFFFFull;        // the four digits
        v = v * 10000 + d;
    }
    for (; i < size; ++i) {
        const unsigned digit = unsigned(p[i]) - u'0';
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    value = qint64(v);
    return true;
}

// The characters of a line that are digits, or blanks, one bit per position (bit p of word p / 64); only
// the words that hold a position of `wanted` are looked at.
struct CnabLineBits {
    quint64 bits[8] = {};

    CnabLineBits(const char16_t* p, int length, const std::vector<quint64>& wanted, char16_t blank) {
        for (int w = 0; w * 64 < length && w < 8; ++w) {
            if (!wanted[std::size_t(w)])
                continue;
            const int n = qMin(64, length - w * 64);
            const char16_t* q = p + w * 64;
            quint64 m = 0;
            int i = 0;
#if defined(__SSE2__)
            const __m128i zero = _mm_set1_epi16(short('0')), nine = _mm_set1_epi16(9),
                          space = _mm_set1_epi16(short(blank));
            for (; i + 16 <= n; i += 16) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i + 8));
                __m128i mx, my;
                if (blank) {
                    mx = _mm_cmpeq_epi16(x, space);
                    my = _mm_cmpeq_epi16(y, space);
                } else {
                    // A character minus '0' is a digit when it is at most 9 as an unsigned number.
                    mx = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(x, zero), nine), _mm_setzero_si128());
                    my = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(y, zero), nine), _mm_setzero_si128());
                }
                m |= quint64(unsigned(_mm_movemask_epi8(_mm_packs_epi16(mx, my)))) << i;
            }
#endif
            for (; i < n; ++i)
                m |= quint64(blank ? q[i] == blank : unsigned(q[i]) - u'0' <= 9) << i;
            bits[w] = m;
        }
    }

    // Whether the `size` positions (at most 64) from `start` are all set.
    bool all(int start, int size) const {
        const int w = start / 64, o = start % 64;
        quint64 v = bits[w] >> o;
        if (o + size > 64)
            v |= bits[w + 1] << (64 - o);
        const quint64 mask = size == 64 ? ~quint64(0) : (quint64(1) << size) - 1;
        return (v & mask) == mask;
    }
    // Whether every position of `wanted` is set.
    bool at(const std::vector<quint64>& wanted) const {
        for (std::size_t w = 0; w < wanted.size(); ++w)
            if ((bits[w] & wanted[w]) != wanted[w])
                return false;
        return true;
    }
};

} // namespace

namespace {
thread_local int t_linhaEmLeitura = 0;

struct OcorrenciasEmLeitura {
    const CnabOcorrenciasRetorno* tabela = nullptr;
    int banco = 0;
    int layout = 0;
};
thread_local OcorrenciasEmLeitura t_ocorrencias;

// A title's record: the detail of CNAB 240 (record type 3 at position 8), any record of CNAB 400 but its
// header (0) and trailer (9).
bool cnabDetalhe(const CnabRecordLayout& layout, const QString& line) {
    if (layout.length == 240)
        return line.at(7) == QLatin1Char('3');
    if (layout.length == 400)
        return line.at(0) != QLatin1Char('0') && line.at(0) != QLatin1Char('9');
    return false;
}

} // namespace

int cnabLinhaEmLeitura() {
    return t_linhaEmLeitura;
}

void cnabDefinirLinhaEmLeitura(int linha) {
    t_linhaEmLeitura = linha;
}

void cnabDefinirOcorrenciasRetorno(const CnabOcorrenciasRetorno* tabela, int banco, int layout) {
    t_ocorrencias = {tabela, banco, layout};
}

CnabOcorrenciasRetorno::CnabOcorrenciasRetorno(const char* codigos) {
    for (const char* p = codigos; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (!p[1] || p[1] == ' ')
            qFatal("occurrence table: code \"%c\" is not two characters", *p);
        const unsigned d1 = unsigned(p[0] - '0'), d2 = unsigned(p[1] - '0');
        if (d1 <= 9 && d2 <= 9)
            m_digitos[d1 * 10 + d2] = true;
        else
            m_outros.emplace_back(char16_t(p[0]), char16_t(p[1]));
        p += 2;
    }
}

bool CnabOcorrenciasRetorno::aceitaOutro(QChar a, QChar b) const {
    for (const auto& [x, y] : m_outros)
        if (a.unicode() == x && b.unicode() == y)
            return true;
    return false;
}

CnabRecordReader::CnabRecordReader(const CnabRecordLayout& layout, const QString& line, int lineNumber)
    : m_layout(layout), m_line(line), m_lineNumber(lineNumber) {
    if (line.size() != layout.length)
        layout.recusas->Campo(lineNumber, QStringLiteral("tamanho da linha"), QString::number(line.size()),
                              QStringLiteral("não é o tamanho do registro (%1 posições)").arg(layout.length));
    if (lineNumber > 0)
        t_linhaEmLeitura = lineNumber;
    // A title's record is read whole: a byte out of place in a number the reader does not take (or takes
    // as text) would otherwise pass, and the same byte in a number it takes reads as another title's. A
    // line with digits at every numeric position, as nearly every line is, passes on one look at all of
    // them; any other is judged field by field (all blank is no value, anything else is refused).
    if (!cnabDetalhe(layout, line))
        return;
    checkNumbers();
    // The occurrence of a CNAB 240 title is its segment T's; the other segments repeat it or have none.
    if (t_ocorrencias.tabela && layout.occurrenceField() >= 0 &&
        (layout.length != 240 || line.at(13) == QLatin1Char('T')))
        checkOccurrence(layout.fields[std::size_t(layout.occurrenceField())]);
}

void CnabRecordReader::checkOccurrence(const CnabField& f) const {
    const QChar* p = m_line.constData() + f.position - 1;
    // A record with the code in either of two places (the other left blank) has it where it is written.
    if (p[0] == QLatin1Char(' ') && p[1] == QLatin1Char(' ') && m_layout.occurrenceAlternative() >= 0) {
        const CnabField& outro = m_layout.fields[std::size_t(m_layout.occurrenceAlternative())];
        const QChar* q = m_line.constData() + outro.position - 1;
        if (q[0] != QLatin1Char(' ') || q[1] != QLatin1Char(' ')) {
            checkOccurrence(outro);
            return;
        }
    }
    // Blanks are no code the bank writes either: a title's record always has one.
    if (t_ocorrencias.tabela->aceita(p[0], p[1]))
        return;
    refuse(f, QStringLiteral("não é um código de ocorrência que o banco %1 escreve no retorno CNAB %2")
                  .arg(t_ocorrencias.banco, 3, 10, QLatin1Char('0'))
                  .arg(t_ocorrencias.layout));
}

void CnabRecordReader::checkNumbers() {
    const CnabRecordLayout& layout = m_layout;
    const QString& line = m_line;
    qint64 v = 0;
    if (layout.length > 512) {
        for (const int i : layout.checkedFields())
            digits(layout.fields[std::size_t(i)], v);
        m_numbersChecked = true;
        return;
    }
    const char16_t* p = reinterpret_cast<const char16_t*>(line.constData());
    const CnabLineBits digitos(p, layout.length, layout.digitPositions(), 0);
    const bool allDigits = digitos.at(layout.digitPositions());
    if (allDigits && !layout.wideNumbers()) {
        m_numbersChecked = true;
        return;
    }
    std::optional<CnabLineBits> brancos;
    if (!allDigits) {
        brancos.emplace(p, layout.length, layout.digitPositions(), u' ');
        // Each field all digits or all blanks: every position of them a digit or a blank, and inside a field
        // no character a digit where the one before it is not, or the other way round.
        const std::vector<quint64>& wanted = layout.digitPositions();
        const std::vector<quint64>& interior = layout.fieldInteriors();
        bool sound = true;
        for (std::size_t w = 0; w < wanted.size() && sound; ++w) {
            const quint64 d = digitos.bits[w];
            const quint64 antes = (d << 1) | (w > 0 ? digitos.bits[w - 1] >> 63 : 0);
            sound = ((d | brancos->bits[w]) & wanted[w]) == wanted[w] && ((d ^ antes) & interior[w]) == 0;
        }
        if (sound) {
            if (layout.wideNumbers())
                for (const int i : layout.checkedFields())
                    if (layout.fields[std::size_t(i)].size > 18)
                        digits(layout.fields[std::size_t(i)], v);
            m_numbersChecked = true;
            return;
        }
    }
    for (const int i : layout.checkedFields()) {
        const CnabField& f = layout.fields[std::size_t(i)];
        if (f.size <= 18 && (allDigits || digitos.all(f.position - 1, f.size)))
            continue;
        // Not all digits: sound only when all blank (a field of no value).
        if (f.size <= 18) {
            if (!brancos)
                brancos.emplace(p, layout.length, layout.digitPositions(), u' ');
            if (brancos->all(f.position - 1, f.size))
                continue;
        }
        digits(f, v);
    }
    m_numbersChecked = true;
}

const CnabField& CnabRecordReader::at(const char* id) const {
    return m_layout.field(id);
}

void CnabRecordReader::refuse(const CnabField& f, const QString& motivo) const {
    m_layout.recusas->Campo(m_lineNumber,
                            QStringLiteral("%1 (posições %2 a %3)")
                                .arg(QLatin1String(f.id))
                                .arg(f.position)
                                .arg(f.position + f.size - 1),
                            m_line.mid(f.position - 1, f.size), motivo);
}

bool CnabRecordReader::digits(const CnabField& f, qint64& value) const {
    const char16_t* p = reinterpret_cast<const char16_t*>(m_line.constData()) + f.position - 1;
    if (cnabAllDigits(p, f.size, value))
        return true;
    // A title's record had each of its numeric fields found all digits or all blanks: one that is not all
    // digits is not given.
    if (m_numbersChecked && f.size <= 18 && p[0] == u' ' && m_layout.isCheckedField(f)) {
        value = 0;
        return false;
    }
    // One pass without branches: blanks, other signs, and the number the digits make; all blank is "not
    // given", a mix of blanks and digits or any other sign is no number.
    int blanks = 0;
    bool other = false;
    quint64 v = 0;
    for (int i = 0; i < f.size; ++i) {
        const char16_t u = p[i];
        const bool blank = u == u' ';
        const unsigned digit = unsigned(u) - u'0';
        blanks += blank;
        other |= !blank && digit > 9;
        v = v * 10 + digit;
    }
    value = 0;
    if (other)
        refuse(f, QStringLiteral("não é um número"));
    if (blanks == f.size)
        return false;
    if (blanks > 0)
        refuse(f, QStringLiteral("não é um número"));
    if (f.size > 18) {
        // Wider than a 64-bit count: only zeros and what fits are taken.
        bool ok = false;
        value = m_line.mid(f.position - 1, f.size).toLongLong(&ok);
        if (!ok)
            refuse(f, QStringLiteral("não cabe em um número"));
        return true;
    }
    value = qint64(v);
    return true;
}

QString CnabRecordReader::text(const CnabField& f) const {
    return m_line.mid(f.position - 1, f.size);
}

QString CnabRecordReader::trimmed(const CnabField& f) const {
    return view(f).trimmed().toString();
}

QStringView CnabRecordReader::view(const CnabField& f) const {
    return QStringView(m_line).mid(f.position - 1, f.size);
}

qint64 CnabRecordReader::integer(const CnabField& f, qint64 def) const {
    qint64 v = 0;
    return digits(f, v) ? v : def;
}

double CnabRecordReader::amount(const CnabField& f) const {
    qint64 v = 0;
    if (!digits(f, v))
        return 0.0;
    return double((long double)v / cnabPowerOfTen(f.decimals));
}

Currency CnabRecordReader::currency(const CnabField& f) const {
    qint64 v = 0;
    if (!digits(f, v))
        return Currency();
    // Up to four decimals the count of ten-thousandths is the digits scaled, taken exactly whenever it fits:
    // through a double a full fifteen-digit amount would lose its last cents.
    if (f.decimals >= 0 && f.decimals <= 4) {
        const qint64 scale = qint64(cnabPowerOfTen(4 - f.decimals));
        if (v <= std::numeric_limits<qint64>::max() / scale)
            return Currency::fromRaw(v * scale);
    }
    return Currency(double((long double)v / cnabPowerOfTen(f.decimals)));
}

QDate CnabRecordReader::date(const CnabField& f) const {
    qint64 v = 0;
    if (!digits(f, v) || v == 0)
        return QDate();
    // All digits by now: the parts are read from the number.
    const bool ymd = f.kind == CnabKind::DateYmd8;
    int day = 0, month = 0, year = 0;
    if (f.size != 6 && f.size != 8) {
        const QStringView t = QStringView(m_line).mid(f.position - 1, f.size);
        day = (ymd ? t.mid(6, 2) : t.left(2)).toInt();
        month = (ymd ? t.mid(4, 2) : t.mid(2, 2)).toInt();
        year = (ymd ? t.left(4) : t.mid(4)).toInt();
    } else if (ymd) {
        day = int(v % 100);
        month = int(v / 100 % 100);
        year = int(v / 10000);
    } else if (f.size == 6) {
        year = int(v % 100);
        month = int(v / 100 % 100);
        day = int(v / 10000);
    } else {
        year = int(v % 10000);
        month = int(v / 10000 % 100);
        day = int(v / 1000000);
    }
    if (f.size == 6)
        year += year < 50 ? 2000 : 1900; // the run-time library's two-digit window
    const QDate d(year, month, day);
    if (!d.isValid())
        refuse(f, QStringLiteral("não é uma data"));
    return d;
}

} // namespace talvex::base
