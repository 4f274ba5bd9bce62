#include "bankslip/cnab_record.h"

#include "bankslip/bankslip_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace talvex::bankslip {
namespace {

QString cnabFieldTooLong(const CnabRecordLayout& layout, const CnabField& field, const QString& value) {
    return QStringLiteral("Registro %1, campo %2 (posição %3, %4 posições): valor %5 não cabe no campo")
        .arg(QLatin1String(layout.name), QLatin1String(field.id))
        .arg(field.position)
        .arg(field.size)
        .arg(value);
}

bool cnabNumericKind(CnabKind kind) {
    switch (kind) {
    case CnabKind::Numeric:
    case CnabKind::Digits:
    case CnabKind::Zeros:
    case CnabKind::Count:
    case CnabKind::Amount:
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::Time6:
    case CnabKind::DateYmd8:
        return true;
    default:
        return false;
    }
}

} // namespace

ECnabCampoInvalido::ECnabCampoInvalido(int linha, const QString& campo, const QString& valor,
                                       const QString& motivo)
    : ERUVeBoleto(
          linha > 0
              ? QStringLiteral("Linha %1, campo %2: valor \"%3\" %4").arg(linha).arg(campo, valor, motivo)
              : QStringLiteral("Campo %1: valor \"%2\" %3").arg(campo, valor, motivo)),
      m_linha(linha), m_campo(campo), m_valor(valor), m_motivo(motivo) {}

QString ECnabCampoInvalido::MensagemDoArquivo(const QString& arquivo) const {
    const QString onde = m_linha > 0
                             ? QStringLiteral("Arquivo de retorno %1, linha %2").arg(arquivo).arg(m_linha)
                             : QStringLiteral("Arquivo de retorno %1").arg(arquivo);
    return QStringLiteral("%1, campo %2: valor \"%3\" %4.\r\nNada do arquivo foi lido nem lançado; peça ao "
                          "banco um novo arquivo de retorno.")
        .arg(onde, m_campo, m_valor, m_motivo);
}

QString cnabNameText(const QString& value) {
    QString out = removeAccents(value);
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
}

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
}

int CnabRecordLayout::indexOf(const char* id) const {
    // Callers name fields by the same literals the tables hold, which the linker keeps once: the address
    // finds them without hashing; any other spelling of the name still does by its text.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].id == id)
            return int(i);
    return m_index.value(QByteArray::fromRawData(id, qsizetype(std::strlen(id))), -1);
}

const CnabField& CnabRecordLayout::field(const char* id) const {
    const int i = indexOf(id);
    if (i < 0)
        throw ERUVeBoleto(
            QStringLiteral("Registro %1 não tem o campo %2").arg(QLatin1String(name), QLatin1String(id)));
    return fields[std::size_t(i)];
}

namespace {

// Letters and digits of plain ASCII text go to the record as they are (names: other signs to blanks); text
// with other characters takes the general path.
bool cnabAscii(const QString& value) {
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
void cnabPutLeft(QChar* out, int size, const QString& value) {
    const int n = std::min(int(value.size()), size);
    std::copy(value.constData(), value.constData() + n, out);
    cnabFill(out + n, size - n, u' ');
}

// `value` at the right of the field after `fill`; longer text keeps its first characters.
void cnabPutRight(QChar* out, int size, const QString& value, char16_t fill) {
    const int n = std::min(int(value.size()), size);
    cnabFill(out, size - n, fill);
    std::copy(value.constData(), value.constData() + n, out + size - n);
}

void cnabPutDigits(QChar* out, int size, const QString& value) {
    int digits = 0;
    for (const QChar c : value)
        digits += c.isDigit() && c.unicode() < 0x80;
    if (digits == value.size())
        return cnabPutRight(out, size, value, u'0');
    const int n = std::min(digits, size);
    cnabFill(out, size - n, u'0');
    QChar* p = out + size - n;
    for (const QChar c : value) {
        if (p == out + size)
            break;
        if (c.isDigit() && c.unicode() < 0x80)
            *p++ = c;
    }
}

void cnabPutName(QChar* out, int size, const QString& value, bool right) {
    if (!cnabAscii(value)) {
        const QString reduced = cnabNameText(value);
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

// Writes the field's `size` characters at `out`.
void cnabWriteField(const CnabField& field, const QString& value, const CnabRecordLayout& layout,
                    QChar* out) {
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
            throw ERUVeBoleto(cnabFieldTooLong(layout, field, value));
        cnabPutRight(out, size, value, u'0');
        break;
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::Time6:
    case CnabKind::DateYmd8:
        cnabPutRight(out, size, value, u'0');
        break;
    }
    // Letter by letter, so that no letter becomes two and the field keeps its width.
    if (field.upper)
        for (int i = 0; i < size; ++i)
            out[i] = out[i].unicode() < 0x80 ? QChar(QLatin1Char(char(std::toupper(out[i].unicode()))))
                                             : out[i].toUpper();
}

} // namespace

QString formatCnabField(const CnabField& field, const QString& value, const CnabRecordLayout& layout) {
    QString text(field.size, Qt::Uninitialized);
    cnabWriteField(field, value, layout, text.data());
    return text;
}

CnabRecordWriter::CnabRecordWriter(const CnabRecordLayout& layout)
    : m_layout(layout), m_values(layout.fields.size()) {}

CnabRecordWriter& CnabRecordWriter::set(const char* id, const QString& value) {
    const CnabField& f = m_layout.field(id);
    m_values[std::size_t(&f - m_layout.fields.data())] = value;
    return *this;
}

CnabRecordWriter& CnabRecordWriter::setCount(const char* id, qint64 value) {
    if (value < 0)
        throw ERUVeBoleto(cnabFieldTooLong(m_layout, m_layout.field(id), QString::number(value)));
    return set(id, QString::number(value));
}

CnabRecordWriter& CnabRecordWriter::setAmount(const char* id, long double value) {
    const CnabField& f = m_layout.field(id);
    const long double scaled = std::nearbyint(value * std::pow(10.0L, f.decimals));
    if (scaled < 0)
        throw ERUVeBoleto(cnabFieldTooLong(m_layout, f, QString::number(double(value))));
    return set(id, QString::number(qint64(scaled)));
}

CnabRecordWriter& CnabRecordWriter::setAmount(const char* id, const Currency& value) {
    return setAmount(id, value.toLongDouble());
}

CnabRecordWriter& CnabRecordWriter::setDate(const char* id, const QDate& value) {
    const CnabField& f = m_layout.field(id);
    if (!value.isValid())
        return set(id, QString());
    return set(id, value.toString(f.kind == CnabKind::Date6      ? QStringLiteral("ddMMyy")
                                  : f.kind == CnabKind::DateYmd8 ? QStringLiteral("yyyyMMdd")
                                                                 : QStringLiteral("ddMMyyyy")));
}

CnabRecordWriter& CnabRecordWriter::setTime(const char* id, const QTime& value) {
    return set(id, value.isValid() ? value.toString(QStringLiteral("hhmmss")) : QString());
}

QString CnabRecordWriter::line() const {
    QString out(m_layout.length, Qt::Uninitialized);
    QChar* p = out.data();
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i) {
        const CnabField& f = m_layout.fields[i];
        cnabWriteField(f, m_values[i], m_layout, p + f.position - 1);
    }
    return out;
}

CnabRecordReader::CnabRecordReader(const CnabRecordLayout& layout, const QString& line, int lineNumber)
    : m_layout(layout), m_line(line), m_lineNumber(lineNumber) {
    if (line.size() != layout.length)
        throw ECnabCampoInvalido(
            lineNumber, QStringLiteral("tamanho da linha"), QString::number(line.size()),
            QStringLiteral("não é o tamanho do registro (%1 posições)").arg(layout.length));
}

const CnabField& CnabRecordReader::at(const char* id) const {
    return m_layout.field(id);
}

void CnabRecordReader::refuse(const CnabField& f, const QString& motivo) const {
    throw ECnabCampoInvalido(m_lineNumber,
                             QStringLiteral("%1 (posições %2 a %3)")
                                 .arg(QLatin1String(f.id))
                                 .arg(f.position)
                                 .arg(f.position + f.size - 1),
                             m_line.mid(f.position - 1, f.size), motivo);
}

bool CnabRecordReader::digits(const CnabField& f, qint64& value) const {
    const QChar* p = m_line.constData() + f.position - 1;
    bool blank = true;
    value = 0;
    for (int i = 0; i < f.size; ++i) {
        const char16_t u = p[i].unicode();
        if (u != ' ')
            blank = false;
        else
            continue;
        if (u < '0' || u > '9')
            refuse(f, QStringLiteral("não é um número"));
    }
    if (blank)
        return false;
    for (int i = 0; i < f.size; ++i) {
        if (p[i].unicode() == ' ')
            refuse(f, QStringLiteral("não é um número"));
        if (f.size > 18)
            continue;
        value = value * 10 + (p[i].unicode() - '0');
    }
    if (f.size > 18) {
        // Wider than a 64-bit count: only zeros and what fits are taken.
        bool ok = false;
        value = m_line.mid(f.position - 1, f.size).toLongLong(&ok);
        if (!ok)
            refuse(f, QStringLiteral("não cabe em um número"));
    }
    return true;
}

QString CnabRecordReader::text(const char* id) const {
    const CnabField& f = at(id);
    return m_line.mid(f.position - 1, f.size);
}

qint64 CnabRecordReader::integer(const char* id, qint64 def) const {
    qint64 v = 0;
    return digits(at(id), v) ? v : def;
}

double CnabRecordReader::amount(const char* id) const {
    const CnabField& f = at(id);
    qint64 v = 0;
    if (!digits(f, v))
        return 0.0;
    return double((long double)v / std::pow(10.0L, f.decimals));
}

Currency CnabRecordReader::currency(const char* id) const {
    return Currency(amount(id));
}

QDate CnabRecordReader::date(const char* id) const {
    const CnabField& f = at(id);
    qint64 v = 0;
    if (!digits(f, v) || v == 0)
        return QDate();
    const QStringView t = QStringView(m_line).mid(f.position - 1, f.size);
    const bool ymd = f.kind == CnabKind::DateYmd8;
    const int day = (ymd ? t.mid(6, 2) : t.left(2)).toInt();
    const int month = (ymd ? t.mid(4, 2) : t.mid(2, 2)).toInt();
    int year = (ymd ? t.left(4) : t.mid(4)).toInt();
    if (f.size == 6)
        year += year < 50 ? 2000 : 1900; // the run-time library's two-digit window
    const QDate d(year, month, day);
    if (!d.isValid())
        refuse(f, QStringLiteral("não é uma data"));
    return d;
}

} // namespace talvex::bankslip
