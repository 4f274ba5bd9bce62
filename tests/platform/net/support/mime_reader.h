#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace talvex::test {

// Reads a received Internet message back into its parts, with the transfer encodings undone, so that the
// tests check what a mail reader would show.
struct MimePart {
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, folded lines joined
    QByteArray body;                              // decoded
    QList<MimePart> parts;

    QByteArray header(const QByteArray& name) const;
    QByteArray mediaType() const; // "text/plain", lower case
    QByteArray param(const QByteArray& headerName, const QByteArray& param) const;
    // Depth-first list of the leaf parts. They point into this part, so a temporary one has none to give: a
    // range-for over parseMime(...).leaves() would walk freed parts.
    QList<const MimePart*> leaves() const&;
    QList<const MimePart*> leaves() const&& = delete;
};

MimePart parseMime(const QByteArray& message);
// Undoes RFC 2047 encoded words.
QString decodeHeader(const QByteArray& value);

} // namespace talvex::test
