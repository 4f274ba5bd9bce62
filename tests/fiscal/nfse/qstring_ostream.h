#pragma once

#include <QString>
#include <ostream>

// Failure messages name the texts they compare.
inline std::ostream& operator<<(std::ostream& o, const QString& s) {
    return o << s.toStdString();
}
