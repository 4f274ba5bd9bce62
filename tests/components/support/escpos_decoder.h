#pragma once

#include <QByteArray>
#include <QStringList>

// Reads ESC/POS bytes back into what a person would see: one entry per printed line with its alignment and
// fonts, and one per command that prints no text.
//   "text:C:[ne]COMPROVANTE"        alignment L/C/R, then segments with their fonts (n bold, c condensed,
//                                   e expanded, s underline, i inverted)
//   "init:cp=2"  "spacing:60"  "spacing:default"  "cut:partial"  "cut:total"  "feed:3"  "drawer:pin2"
//   "logo:32,32,1,1"  "code128:C:hri:1234"  "qr:m2,s4,e0:data"  "pagemode:on"  "pagemode:print"
//   "region:0,0,270,250"  "image:16x2:<hex of the dots, rows top first>"
// An unknown command is reported as "unknown:<hex>" so that a test sees it.
QStringList decodeEscPos(const QByteArray& bytes);

// The same reading for the other command languages. Star line mode adds "drawer:1"/"drawer:2" and bar codes
// as "code128:auto:hri:data" (the printer chooses the code sets); Daruma's single cut is "cut". A language
// without a code-page command reads its text in the given ICU encoding.
enum class PosDialect { EscPos, StarLine, Daruma };
QStringList decodePosBytes(const QByteArray& bytes, PosDialect dialect, const char* encoding = "ibm-437");

// The printed text only, lines joined with "\n".
QString escPosPlainText(const QByteArray& bytes);
