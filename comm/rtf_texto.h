#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace talvex::comm {

// Rich text files of the message editor: what its tool bar sets (bold, italic, underline, alignment, font,
// size, colour) written to RTF and read back. Groups the editor does not know (pictures, style sheets,
// information) are skipped; text in them is never shown as the message.
QByteArray EscreverRtf(const QTextDocument& doc);
// Replaces the document's content; raises ERUVeException on a file that is not RTF.
void LerRtf(const QByteArray& rtf, QTextDocument& doc);

// A template file's text: UTF-8, or Windows-1252 as older installations wrote it.
QString TextoDeArquivo(const QByteArray& bytes);

} // namespace talvex::comm
