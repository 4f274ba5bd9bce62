#pragma once

// The one entry through which other programs hand the fiscal components INI or JSON text: the text itself or
// the name of a file that holds it, and the value forms those texts use. Numbers and dates never go through
// the process locale: decimals take either separator, dates the Brazilian day-month-year order.

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace talvex::dfe {

// Largest file the entry reads; a bigger one is refused as not being a valid text.
inline constexpr qint64 kTamanhoMaximoEntrada = 16 * 1024 * 1024;

inline const QString kIniInvalida = QStringLiteral("String INI informada não é válida.");
inline const QString kJsonInvalido = QStringLiteral("String JSON informada não é válida");

// "[", "]" and "=" all present.
bool pareceIni(const QString& texto);
// Trimmed, enclosed in "{" "}" or in "[" "]".
bool pareceJson(const QString& texto);
// Not empty, at most 254 characters, no "<" and ">" pair, neither INI nor JSON.
bool pareceNomeArquivo(const QString& texto);

// The INI forms' escape of one character: "\\x" and two upper-case hexadecimal digits.
QString escapeHexa(char16_t u);
// Whether an escape "\\xHH" starts at position i of the text.
bool iniciaEscapeHexa(const QString& texto, qsizetype i);
// The value with every "\\xHH" decoded: the character of that code, or, with bytesWin1252, the Windows-1252
// character of that byte. Decoded per value, after the text was split into sections and keys.
QString desescaparHexa(const QString& valor, bool bytesWin1252 = false);

// The INI text to read: the text itself when it is INI; else, when it names a file, the file's content,
// which must be a regular file of bounded size holding INI text. Raises ERUVeException with
// "Arquivo: <name> não encontrado." for a missing file and kIniInvalida for anything else.
QString carregarTextoIni(const QString& AIniString);
// The same text split into lines at CR LF, LF or CR.
QStringList carregarLinhasIni(const QString& AIniString);

// The JSON text to read: the text itself, or the content of the file it names (a regular file of bounded
// size; a missing one gives the empty text). Raises ERUVeException with kJsonInvalido unless the result,
// trimmed, is enclosed in "{" "}" or "[" "]".
QString carregarTextoJson(const QString& AJsonString);

// Trimmed text with "." or "," as the decimal separator; when several separators occur, all but the last
// are thousands separators. False for the empty or unreadable text.
bool tentarLerDecimal(const QString& texto, double& valor);
double lerDecimal(const QString& texto, double padrao = 0);

// Day, month and year ("/", "-" or "." between them), optionally a blank and a time; a trailing "Z" or UTC
// offset is dropped. Empty or "0" gives the null value; anything unreadable raises EConvertError.
QDateTime lerDataHoraBR(const QString& texto);

// JSON values. Absent or null give the empty text, 0 or the null date. Text that is not a number or not a
// date raises EConvertError.
QString jsonTexto(const QJsonValue& v);
int jsonInteiro(const QJsonValue& v);
double jsonDecimal(const QJsonValue& v);
// "yyyy-mm-dd" (or with "/"); year 0000 is no date.
QDate jsonData(const QJsonValue& v);
// "yyyy-mm-ddThh:nn:ss[.zzz]" read by position; what follows (a "Z" or an offset) is ignored.
QDateTime jsonDataHora(const QJsonValue& v);

} // namespace talvex::dfe
