#pragma once

// Helpers the report model and the engine share.

#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include <QVariant>

namespace talvex::report::detail {

// A field of the current record; nothing past the end or without a field name.
inline QVariant fieldValue(ReportDataSource* ds, const QString& field) {
    if (!ds || field.isEmpty() || ds->Eof())
        return QVariant();
    return ds->FieldValue(field);
}

// The element's own data source, else the one of its band's section.
inline ReportDataSource* sourceOf(ReportDataSource* own, const ReportElement& e) {
    if (own)
        return own;
    return e.Band() && e.Band()->Section() ? e.Band()->Section()->DataSource : nullptr;
}

} // namespace talvex::report::detail
