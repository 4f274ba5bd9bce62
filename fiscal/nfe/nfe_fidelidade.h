#pragma once

// A document read from outside and written again must carry what it carried and nothing the file did not.
// The writer's own rules leave out optional groups and fields whose value is zero and add defaults a new
// document needs; for a read document this pass compares the written XML with the one read and mends that:
// a group or field of the file the writer left out is put back as read, one the writer added with no value
// (all zeros or empty) is taken out, and every other difference is reported in the alerts by name.

#include <QByteArray>
#include <QStringList>

struct _xmlDoc;

namespace talvex::nfe {

// The written XML mended against the read one; alertas receives a line per difference left standing.
QByteArray manterComoLido(const QByteArray& escrito, const QByteArray& lido, QStringList& alertas);
// The same on the written tree itself, as the writer built it (its elements may leave the namespace to their
// ancestors).
void manterComoLido(_xmlDoc* escrito, const QByteArray& lido, QStringList& alertas);
// The same against the tree the document was read into.
void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, QStringList& alertas);

} // namespace talvex::nfe
