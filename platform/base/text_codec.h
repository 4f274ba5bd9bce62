#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 is the code page of the files and devices the system exchanges with; characters it cannot
// represent are written as "?".
QByteArray EncodeWin1252(const QString& text);
QString DecodeWin1252(const QByteArray& bytes);

bool HasUtf8Bom(const QByteArray& bytes);
QByteArray StripUtf8Bom(const QByteArray& bytes);

// Text of unknown origin: UTF-8 when it has a BOM or is valid UTF-8, Windows-1252 otherwise.
QString DecodeText(const QByteArray& bytes);
