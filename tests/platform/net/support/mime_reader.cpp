/*
 * Turns a raw message into a tree of MimePart: parseMime() splits headers from body and calls
 * itself for each section of a multipart, whose own body stays empty. The accessors look up
 * headers by the lower-case names that parseMime() stores. decodeHeader() works on a single header
 * value, independent of the tree.
 */
#include "mime_reader.h"

#include <QRegularExpression>

namespace talvex::test {

// The first of several headers with the same name wins; a missing header and an empty one both
// give an empty array.
QByteArray MimePart::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first == name.toLower())
            return h.second;
    return QByteArray();
}

QByteArray MimePart::mediaType() const {
    const QByteArray ct = header("content-type");
    // "Text/HTML; charset=utf-8" becomes "text/html"; with no header the MIME default applies.
    return (ct.isEmpty() ? QByteArray("text/plain") : ct.split(';').first()).trimmed().toLower();
}

QByteArray MimePart::param(const QByteArray& headerName, const QByteArray& name) const {
    // mid(1) skips the main value and leaves the parameters: from text/plain; charset="utf-8" the
    // name charset yields utf-8 without the quotes.
    for (QByteArray p : header(headerName).split(';').mid(1)) {
        p = p.trimmed();
        if (p.toLower().startsWith(name.toLower() + "=")) {
            QByteArray v = p.mid(name.size() + 1).trimmed();
            if (v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return QByteArray();
}

QList<const MimePart*> MimePart::leaves() const& {
    if (parts.isEmpty())
        return {this};
    QList<const MimePart*> out;
    for (const MimePart& p : parts)
        out += p.leaves();
    return out;
}

MimePart parseMime(const QByteArray& message) {
    MimePart part;
    // The first blank line ends the headers. Without one, the whole message is taken as headers
    // and the body stays empty.
    qsizetype split = message.indexOf("\r\n\r\n");
    const QByteArray head = split < 0 ? message : message.left(split);
    const QByteArray rest = split < 0 ? QByteArray() : message.mid(split + 4);
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if ((l.startsWith(' ') || l.startsWith('\t')) && !part.headers.isEmpty()) {
            part.headers.last().second += " " + l.trimmed();
        } else if (const qsizetype colon = l.indexOf(':'); colon > 0) {
            part.headers.append({l.left(colon).trimmed().toLower(), l.mid(colon + 1).trimmed()});
        }
    }
    if (part.mediaType().startsWith("multipart/")) {
        const QByteArray boundary = "--" + part.param("content-type", "boundary");
        const QList<QByteArray> chunks = rest.split('\n');
        QByteArray current;
        bool inside = false;
        for (const QByteArray& raw : chunks) {
            const QByteArray l = raw.endsWith('\r') ? raw.chopped(1) : raw;
            if (l == boundary || l == boundary + "--") {
                // The CRLF before a boundary line belongs to the boundary, so two bytes come off
                // the part. qMin covers two boundary lines in a row, where current is empty. Text
                // before the first boundary is never collected.
                if (inside)
                    part.parts.append(parseMime(current.chopped(qMin<qsizetype>(2, current.size()))));
                current.clear();
                inside = l == boundary;
                continue;
            }
            if (inside)
                current += l + "\r\n";
        }
        return part;
    }
    const QByteArray cte = part.header("content-transfer-encoding").toLower();
    if (cte == "base64") {
        QByteArray compact = rest;
        compact.replace("\r\n", "");
        part.body = QByteArray::fromBase64(compact);
    } else {
        part.body = rest;
    }
    return part;
}

QString decodeHeader(const QByteArray& value) {
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=)"));
    QString text = QString::fromLatin1(value);
    // Blanks between adjacent encoded words are not part of the text.
    text.replace(QRegularExpression(QStringLiteral(R"(\?=\s+=\?)")), QStringLiteral("?==?"));
    QString out;
    qsizetype pos = 0;
    auto it = word.globalMatch(text);
    // Bytes of neighbouring words are joined before decoding, because a UTF-8 character may be
    // split between them: C3 in one word and A9 in the next make one é.
    QByteArray pending;
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > pos) {
            out += QString::fromUtf8(pending);
            pending.clear();
            out += text.mid(pos, m.capturedStart() - pos);
        }
        pending += QByteArray::fromBase64(m.captured(3).toLatin1());
        pos = m.capturedEnd();
    }
    out += QString::fromUtf8(pending);
    out += text.mid(pos);
    return out;
}

} // namespace talvex::test
