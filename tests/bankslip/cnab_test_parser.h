#pragma once

// Reads a record back through its table, checking each field against its kind, apart from the writer's
// formatting code. The bank issues reuse it for their own tables.

#include "bankslip/cnab_record.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

namespace talvex::bankslip::testing {

struct ParsedRecord {
    QMap<QString, QString> fields;
    QStringList errors;
    QString operator[](const char* id) const { return fields.value(QString::fromLatin1(id)); }
};

inline ParsedRecord parseCnabRecord(const CnabRecordLayout& layout, const QString& line) {
    ParsedRecord r;
    if (line.size() != layout.length)
        r.errors
            << QStringLiteral("%1: line has %2 characters").arg(QLatin1String(layout.name)).arg(line.size());
    for (const CnabField& f : layout.fields) {
        const QString v = line.mid(f.position - 1, f.size);
        r.fields.insert(QString::fromLatin1(f.id), v);
        const auto bad = [&](const char* why) {
            r.errors << QStringLiteral("%1 %2 at %3: \"%4\" %5")
                            .arg(QLatin1String(layout.name), QLatin1String(f.id))
                            .arg(f.position)
                            .arg(v, QLatin1String(why));
        };
        bool digits = !v.isEmpty();
        for (const QChar c : v)
            digits = digits && c.isDigit();
        switch (f.kind) {
        case CnabKind::Digits:
        case CnabKind::Count:
        case CnabKind::Amount:
            if (!digits)
                bad("is not all digits");
            break;
        case CnabKind::Blanks:
            if (!v.trimmed().isEmpty())
                bad("is not blank");
            break;
        case CnabKind::Zeros:
            if (v != QString(f.size, QLatin1Char('0')))
                bad("is not zeros");
            break;
        case CnabKind::Constant:
            if (v.trimmed() != QString::fromLatin1(f.constant))
                bad("is not the constant");
            break;
        case CnabKind::Date6:
        case CnabKind::Date8:
        case CnabKind::DateYmd8: {
            const QDate d = QDate::fromString(v, f.kind == CnabKind::Date6   ? QStringLiteral("ddMMyy")
                                                 : f.kind == CnabKind::Date8 ? QStringLiteral("ddMMyyyy")
                                                                             : QStringLiteral("yyyyMMdd"));
            if (!digits || (!d.isValid() && v != QString(f.size, QLatin1Char('0'))))
                bad("is not a date");
            break;
        }
        case CnabKind::Time6:
            if (!digits || !QTime::fromString(v, QStringLiteral("hhmmss")).isValid())
                bad("is not a time");
            break;
        case CnabKind::Numeric:
        case CnabKind::Alpha:
        case CnabKind::AlphaRight:
        case CnabKind::Name:
        case CnabKind::NameRight:
            break;
        }
    }
    return r;
}

// Every field of a written record equals the same positions of the record built by hand from the bank's
// manual, and reads back as its kind says.
inline void expectSameFields(const CnabRecordLayout& layout, const QString& escrito,
                             const QString& esperado) {
    ASSERT_EQ(escrito.size(), layout.length);
    ASSERT_EQ(esperado.size(), layout.length);
    const ParsedRecord r = parseCnabRecord(layout, escrito);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    for (const CnabField& f : layout.fields)
        EXPECT_EQ(escrito.mid(f.position - 1, f.size), esperado.mid(f.position - 1, f.size))
            << layout.name << " " << f.id << " at " << f.position;
}

} // namespace talvex::bankslip::testing
