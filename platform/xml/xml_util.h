#pragma once

// Small helpers of the XML writers and readers and of the documents built on them: number formatting,
// rounding, the Windows-1252 code page, registry-number checks. They keep the names the fiscal frame gave
// them.

#include "platform/base/convert_error.h"
#include "platform/base/text_utils.h"
#include <QByteArray>
#include <QString>

namespace talvex::dfe {

// Decimal text of a value rounded to `decimals` places, halves away from zero, without grouping.
QString formatDecimal(double value, int decimals, QChar decimalChar = QLatin1Char('.'));
// The same text as bytes into `destino`, which holds at least tamanhoDecimal(decimals) bytes; returns its
// length. The writers format every value this way, with no text object in between.
int escreverDecimal(char* destino, double value, int decimals, char decimalChar = '.');
int tamanhoDecimal(int decimals);
// Windows-1252 round trip: characters the code page lacks become "?".
QString toAnsi(const QString& s);
QByteArray encodeAnsi(const QString& s);
QString decodeAnsi(const QByteArray& bytes);
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decodeUtf8OrAnsi(const QByteArray& bytes);
// Reads a text file as the desktop programs did: a byte-order mark selects the encoding, lines are joined
// with CR LF, a line break after the last line too.
QString readTextFile(const QString& path, bool* ok = nullptr);

using talvex::text::isAllDigits;
using talvex::text::onlyDigits;
using talvex::text::onlyLettersAndDigits;
using talvex::text::padLeft;
// Check digits of the federal tax registry (the CNPJ may carry letters in its first twelve places).
bool validarCNPJ(const QString& cnpj);
bool validarCPF(const QString& cpf);
// "<nome>conteudo</nome>", the content as given.
QString elementoXml(const QString& nome, const QString& conteudo);

} // namespace talvex::dfe

// Until the settings and component files are split, they keep the old name.
namespace dfe_util = talvex::dfe;
