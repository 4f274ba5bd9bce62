#pragma once

// What the pieces of the dataset share: the record of the buffer and a common error.

#include "platform/db/db_error.h"
#include "platform/db/field.h"

#include <QVariant>
#include <QVector>

namespace talvex::db {

struct Record {
    int id = 0;
    QVector<QVariant> values;
    QVector<QVariant> original; // values as fetched, kept while a cached change is pending
    QVector<bool> changed;      // fields assigned since the last write
    TUpdateStatus status = TUpdateStatus::usUnmodified;
    bool deleted = false;
    bool applied = false;
};

inline EDatabaseError notEditing() {
    return EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

} // namespace talvex::db
