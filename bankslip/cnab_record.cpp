#include "bankslip/cnab_record.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"

#include <cmath>

namespace talvex::bankslip {
namespace {

QString cnabFieldTooLong(const CnabRecordLayout& layout, const CnabField& field, const QString& value) {
    return QStringLiteral("Registro %1, campo %2 (posição %3, %4 posições): valor %5 não cabe no campo")
        .arg(QLatin1String(layout.name), QLatin1String(field.id))
        .arg(field.position)
        .arg(field.size)
        .arg(value);
}

QString cnabRightAligned(const QString& value, int size, QChar fill) {
    return value.size() >= size ? value.left(size) : QString(size - value.size(), fill) + value;
}

QString cnabLeftAligned(const QString& value, int size) {
    return value.size() >= size ? value.left(size) : value + QString(size - value.size(), QLatin1Char(' '));
}

QDate cnabParseDate(const QString& text) {
    bool ok = false;
    if (text.toLongLong(&ok) == 0 || !ok)
        return QDate();
    const int day = text.left(2).toInt();
    const int month = text.mid(2, 2).toInt();
    int year = text.mid(4).toInt();
    if (text.size() == 6)
        year += year < 50 ? 2000 : 1900; // the run-time library's two-digit window
    const QDate d(year, month, day);
    return d.isValid() ? d : QDate();
}

} // namespace

CnabRecordLayout::CnabRecordLayout(const char* n, int len, std::initializer_list<CnabField> f)
    : name(n), length(len), fields(f) {
    int next = 1;
    for (int i = 0; i < int(fields.size()); ++i) {
        const CnabField& field = fields[std::size_t(i)];
        if (field.position != next || field.size <= 0)
            qFatal("CNAB record %s: field %s does not start at %d", name, field.id, next);
        next += field.size;
        m_index.insert(QString::fromLatin1(field.id), i);
    }
    if (next != length + 1)
        qFatal("CNAB record %s: fields end at %d, record has %d", name, next - 1, length);
}

const CnabField& CnabRecordLayout::field(const char* id) const {
    const auto it = m_index.constFind(QString::fromLatin1(id));
    if (it == m_index.constEnd())
        throw ERUVeBoleto(
            QStringLiteral("Registro %1 não tem o campo %2").arg(QLatin1String(name), QLatin1String(id)));
    return fields[std::size_t(it.value())];
}

QString formatCnabField(const CnabField& field, const QString& value, const CnabRecordLayout& layout) {
    switch (field.kind) {
    case CnabKind::Numeric:
        return cnabRightAligned(value, field.size, QLatin1Char('0'));
    case CnabKind::Digits:
        return cnabRightAligned(onlyDigits(value), field.size, QLatin1Char('0'));
    case CnabKind::Alpha:
        return cnabLeftAligned(value, field.size);
    case CnabKind::AlphaRight:
        return cnabRightAligned(value, field.size, QLatin1Char(' '));
    case CnabKind::Blanks:
        return QString(field.size, QLatin1Char(' '));
    case CnabKind::Zeros:
        return QString(field.size, QLatin1Char('0'));
    case CnabKind::Constant:
        return cnabLeftAligned(QString::fromLatin1(field.constant), field.size);
    case CnabKind::Count:
    case CnabKind::Amount:
        if (value.size() > field.size)
            throw ERUVeBoleto(cnabFieldTooLong(layout, field, value));
        return cnabRightAligned(value, field.size, QLatin1Char('0'));
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::Time6:
        return value.isEmpty() ? QString(field.size, QLatin1Char('0'))
                               : cnabRightAligned(value, field.size, QLatin1Char('0'));
    }
    return QString(field.size, QLatin1Char(' '));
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
    return set(id, value.toString(f.kind == CnabKind::Date6 ? QStringLiteral("ddMMyy")
                                                            : QStringLiteral("ddMMyyyy")));
}

CnabRecordWriter& CnabRecordWriter::setTime(const char* id, const QTime& value) {
    return set(id, value.isValid() ? value.toString(QStringLiteral("hhmmss")) : QString());
}

QString CnabRecordWriter::line() const {
    QString out;
    out.reserve(m_layout.length);
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        out += formatCnabField(m_layout.fields[i], m_values[i], m_layout);
    return out;
}

CnabRecordReader::CnabRecordReader(const CnabRecordLayout& layout, const QString& line)
    : m_layout(layout), m_line(line) {}

QString CnabRecordReader::text(const char* id) const {
    const CnabField& f = m_layout.field(id);
    return cnabLeftAligned(m_line.mid(f.position - 1, f.size), f.size);
}

qint64 CnabRecordReader::integer(const char* id, qint64 def) const {
    bool ok = false;
    const qint64 v = text(id).trimmed().toLongLong(&ok);
    return ok ? v : def;
}

double CnabRecordReader::amount(const char* id) const {
    const CnabField& f = m_layout.field(id);
    bool ok = false;
    const qint64 v = text(id).trimmed().toLongLong(&ok);
    return ok ? double((long double)v / std::pow(10.0L, f.decimals)) : 0.0;
}

QDate CnabRecordReader::date(const char* id) const {
    return cnabParseDate(text(id));
}

} // namespace talvex::bankslip
