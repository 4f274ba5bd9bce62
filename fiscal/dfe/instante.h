#pragma once

// An instant held by a document model. Two of them are equal only when the writer cannot tell them apart:
// the same clock date and time, the same kind (local, UTC, an offset, a zone) and the same offset, not
// merely the same moment, since a date-time is written with the offset it carries.

#include <QDateTime>
#include <QTimeZone>

#include <concepts>

namespace talvex::dfe {

class Instante : public QDateTime {
public:
    Instante() = default;
    explicit Instante(const QDateTime& d) : QDateTime(d) {}
    Instante& operator=(const QDateTime& d) {
        QDateTime::operator=(d);
        return *this;
    }

    // Only between two instants: beside a plain QDateTime, QDateTime's own comparison holds.
    template <class A, class B>
    requires std::same_as<A, Instante> && std::same_as<B, Instante>
    friend bool operator==(const A& a, const B& b) {
        if (a.timeSpec() != b.timeSpec() || a.isValid() != b.isValid() || a.date() != b.date() ||
            a.time() != b.time())
            return false;
        if (a.isValid() && a.offsetFromUtc() != b.offsetFromUtc())
            return false;
        return a.timeSpec() != Qt::TimeZone || a.timeZone() == b.timeZone();
    }
};

} // namespace talvex::dfe
