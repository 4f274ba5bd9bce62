#pragma once

// What the DACTE filling steps share: setting a field of the current record and the date forms.

#include "platform/report/report_data.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace talvex::cte::dacte {

using Setter = std::function<void(const char*, const QVariant&)>;

// Sets one field of the table's current record by name.
inline Setter setter(talvex::report::MemoryTable& t) {
    return [&t](const char* campo, const QVariant& v) { t.FieldByName(QLatin1String(campo)).SetValue(v); };
}

// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss", whatever the process locale says; empty for no date.
inline QString data(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
inline QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

} // namespace talvex::cte::dacte
