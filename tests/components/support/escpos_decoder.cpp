/*
 * Turns the bytes of a print job into a list of events and text lines that tests can compare.
 * decodePosBytes walks the bytes with one index; the Star and Daruma functions get the first look
 * at each position and leave what they decline to the shared code. Each command moves the index
 * past itself and changes a DecoderState. Style commands close just the current run of text, while
 * commands such as a cut or a feed go through event(), which first closes the open line so that
 * the list keeps the order of the job.
 */
#include "escpos_decoder.h"

#include <unicode/ucnv.h>

namespace {

// Maps the number sent with ESC t to an ICU converter name. Numbers not listed fall back to
// ibm-437.
const char* escPosTableName(int table) {
    return table == 2    ? "ibm-850"
           : table == 3  ? "ibm-860"
           : table == 16 ? "windows-1252"
           : table == 18 ? "ibm-852"
                         : "ibm-437";
}

// Star numbers its tables differently: windows-1252 is 32 here but 16 above, and ibm-852 is 5
// instead of 18.
const char* starTableName(int table) {
    return table == 4    ? "ibm-858"
           : table == 5  ? "ibm-852"
           : table == 6  ? "ibm-860"
           : table == 32 ? "windows-1252"
                         : "ibm-437";
}

QString decodeTable(const QByteArray& raw, const char* name) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(name, &err);
    // Leaves two UTF-16 units per byte and one for the terminator; the string is cut to the
    // converted length afterwards.
    QString out(raw.size() * 2 + 1, QChar(0));
    err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                    raw.constData(), int32_t(raw.size()), &err);
    ucnv_close(cnv);
    out.truncate(n);
    return out;
}

// Text passes through three stages: raw bytes in pendingText, converted runs with their flags in
// segments, and finished entries in out.
struct DecoderState {
    QStringList out;
    QString segments;
    QByteArray pendingText;
    // Uses the bit layout of ESC !, and the Star and Daruma commands are mapped onto the same
    // bits. Bits that flags() does not test have no effect on the output.
    int mode = 0;
    bool inverse = false;
    int align = 0;
    int table = 0;
    const char* encoding = "ibm-437";
    bool lineStarted = false;
    // Fixed when the first text of a line is flushed, so an alignment command later in that line
    // counts from the next line on.
    QString lineAlign;
    int hri = 0;
    int qrModel = 0, qrSize = 0, qrEc = 0;
    QByteArray qrData;

    // The letters come in a fixed order whatever order the styles were switched on in: mode 0x28
    // gives "ne".
    QString flags() const {
        QString f;
        if (mode & 0x08)
            f += 'n';
        if (mode & 0x01)
            f += 'c';
        if (mode & 0x20)
            f += 'e';
        if (mode & 0x80)
            f += 's';
        if (inverse)
            f += 'i';
        return f;
    }
    // Without pending bytes nothing is added, so switching a style on and off again leaves no
    // empty "[]" run. Bold A followed by plain B gives "[n]A[]B".
    void flushSegment() {
        if (pendingText.isEmpty())
            return;
        if (!lineStarted) {
            lineAlign = QString("LCR"[qBound(0, align, 2)]);
            lineStarted = true;
        }
        segments += '[' + flags() + ']' + decodeTable(pendingText, encoding);
        pendingText.clear();
    }
    // A line without text still yields an entry, such as "text:L:", so blank lines remain visible.
    void endLine() {
        flushSegment();
        out << QStringLiteral("text:%1:%2")
                   .arg(lineStarted ? lineAlign : QString("LCR"[qBound(0, align, 2)]), segments);
        segments.clear();
        lineStarted = false;
    }
    // The printer's initialise command: every mode back to its default; a language without a code-page
    // command keeps the encoding its text is read in.
    void init(bool keepEncoding) {
        flushSegment();
        // Only the finished entries, and the encoding when asked for, carry over into the new
        // state. Alignment, styles and the gathered QR settings start from their defaults.
        DecoderState fresh;
        fresh.out = out;
        fresh.out << "init";
        if (keepEncoding)
            fresh.encoding = encoding;
        *this = fresh;
    }
    void event(const QString& e) {
        flushSegment();
        if (lineStarted || !segments.isEmpty()) {
            // A command in the middle of a line: the text so far is its own entry.
            out << QStringLiteral("text:%1:%2").arg(lineAlign, segments);
            segments.clear();
            lineStarted = false;
        }
        out << e;
    }
};

// Star line mode: one command at b[i]; false when it is not one of its commands.
bool decodeStarCommand(const QByteArray& b, qsizetype& i, DecoderState& s) {
    // Positions past the end read as -1, so a command cut off at the end of the job can be
    // examined without leaving the array. The uchar cast keeps bytes from 0x80 up positive.
    auto at = [&](qsizetype k) { return k < b.size() ? int(uchar(b[k])) : -1; };
    const int c = at(i);
    if (c == 0x07 || c == 0x1A) {
        s.event(c == 0x07 ? "drawer:1" : "drawer:2");
        ++i;
        return true;
    }
    if (c != 0x1B)
        return false;
    const int cmd = at(i + 1);
    // The flush has to come before the change, or text already collected would be shown with the
    // new style.
    auto font = [&](int bit, bool on, int len) {
        s.flushSegment();
        s.mode = on ? (s.mode | bit) : (s.mode & ~bit);
        i += len;
    };
    if (cmd == '@') {
        s.init(false);
        i += 2;
    } else if (cmd == 'E' || cmd == 'F') {
        font(0x08, cmd == 'E', 2);
    } else if (cmd == '-') {
        font(0x80, at(i + 2) != 0, 3);
    } else if (cmd == '4' || cmd == '5') {
        s.flushSegment();
        s.inverse = cmd == '4';
        i += 2;
    } else if (cmd == 'i') {
        // Only the second parameter counts here. Testing for > 0 also treats a missing byte, read
        // as -1, as off.
        font(0x20, at(i + 3) > 0, 4);
    } else if (cmd == 'a') {
        s.event(QStringLiteral("feed:%1").arg(at(i + 2)));
        i += 3;
    } else if (cmd == 'd') {
        s.event(at(i + 2) == 0 || at(i + 2) == 2 ? "cut:total" : "cut:partial");
        i += 3;
    } else if (cmd == 'b') {
        // Four parameter bytes follow ESC b, so the data starts at i + 6 and runs to the 0x1E
        // terminator. If that is missing, the rest of the job is taken as data.
        const qsizetype end = b.indexOf('\x1E', i + 6);
        const qsizetype stop = end < 0 ? b.size() : end;
        const QString kind = at(i + 2) == '6' ? "code128" : QStringLiteral("barcode%1").arg(QChar(at(i + 2)));
        // The command names no code set, hence the fixed "auto" where the ESC/POS entry lists the
        // sets used.
        s.event(QStringLiteral("%1:auto:%2:%3")
                    .arg(kind, at(i + 3) == '2' || at(i + 3) == '4' ? "hri" : "nohri",
                         QString::fromLatin1(b.mid(i + 6, stop - i - 6))));
        i = stop + 1;
    } else if (cmd == 0x1D && at(i + 2) == 't') {
        s.table = at(i + 3);
        s.encoding = starTableName(s.table);
        s.event(QStringLiteral("codepage:%1").arg(s.table));
        i += 4;
    } else if (cmd == 0x1D && at(i + 2) == 'a') {
        s.flushSegment();
        s.align = at(i + 3);
        i += 4;
    } else if (cmd == 0x1D && at(i + 2) == 'y') {
        const int fn = at(i + 3);
        if (fn == 'S') {
            // The byte after 'S' selects the setting: '0' the model, '1' the error level, and
            // other values the size. The values are stored as sent, while the ESC/POS branch
            // subtracts 48 from model and level.
            const int what = at(i + 4), v = at(i + 5);
            (what == '0' ? s.qrModel : what == '1' ? s.qrEc : s.qrSize) = v;
            i += 6;
        } else if (fn == 'D') {
            // The length is sent low byte first: 0x2C 0x01 means 300. The data follows the eight
            // header bytes.
            const int len = at(i + 6) | (at(i + 7) << 8);
            s.qrData = b.mid(i + 8, len);
            i += 8 + len;
        } else {
            // Function codes other than 'S' and 'D' count as the print command and report the
            // settings gathered so far.
            s.event(QStringLiteral("qr:m%1,s%2,e%3:%4")
                        .arg(s.qrModel)
                        .arg(s.qrSize)
                        .arg(s.qrEc)
                        .arg(QString::fromUtf8(s.qrData)));
            i += 4;
        }
    } else {
        // Four bytes are shown for diagnosis but just two are skipped, because the length of an
        // unknown command is not known. Its parameters are then decoded as if they were new input.
        s.event(QStringLiteral("unknown:%1").arg(QString::fromLatin1(b.mid(i, 4).toHex())));
        i += 2;
    }
    return true;
}

// Daruma's own set: one command at b[i]; false when it is not one of its commands.
bool decodeDarumaCommand(const QByteArray& b, qsizetype& i, DecoderState& s) {
    auto at = [&](qsizetype k) { return k < b.size() ? int(uchar(b[k])) : -1; };
    const int c = at(i);
    auto font = [&](int bit, bool on, int len) {
        s.flushSegment();
        s.mode = on ? (s.mode | bit) : (s.mode & ~bit);
        i += len;
    };
    // Single control bytes switch this style, 0x0F on and 0x12 off.
    if (c == 0x0F || c == 0x12) {
        font(0x01, c == 0x0F, 1);
        return true;
    }
    if (c != 0x1B)
        return false;
    const int cmd = at(i + 1);
    if (cmd == '@') {
        // Keeps the caller's encoding, since this function decodes no code page command that could
        // restore it after a reset.
        s.init(true);
        i += 2;
    } else if (cmd == 'E' || cmd == 'F') {
        font(0x08, cmd == 'E', 2);
    } else if (cmd == '-') {
        font(0x80, at(i + 2) != 0, 3);
    } else if (cmd == 'W') {
        font(0x20, at(i + 2) != 0, 3);
    } else if (cmd == 'j') {
        s.flushSegment();
        s.align = at(i + 2);
        i += 3;
    } else if (cmd == 'm') {
        s.event("cut");
        i += 2;
    } else {
        s.event(QStringLiteral("unknown:%1").arg(QString::fromLatin1(b.mid(i, 3).toHex())));
        i += 2;
    }
    return true;
}

} // namespace

QStringList decodeEscPos(const QByteArray& b) {
    return decodePosBytes(b, PosDialect::EscPos);
}

QStringList decodePosBytes(const QByteArray& b, PosDialect dialect, const char* encoding) {
    DecoderState s;
    // Applies until a reset or a code page command replaces it.
    s.encoding = encoding;
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < b.size() ? int(uchar(b[k])) : -1; };
    while (i < b.size()) {
        const int c = at(i);
        if (dialect == PosDialect::StarLine && decodeStarCommand(b, i, s))
            continue;
        if (dialect == PosDialect::Daruma && decodeDarumaCommand(b, i, s))
            continue;
        if (c == '\n') {
            s.endLine();
            ++i;
        } else if (c == '\f') {
            // In page mode a form feed prints the page that was built up, so it is reported as
            // that and not as a line end.
            s.event("pagemode:print");
            ++i;
        } else if (c == 0x1B) {
            const int cmd = at(i + 1);
            if (cmd == '@') {
                s.init(false);
                i += 2;
            } else if (cmd == 't') {
                s.table = at(i + 2);
                s.encoding = escPosTableName(s.table);
                s.event(QStringLiteral("codepage:%1").arg(s.table));
                i += 3;
            } else if (cmd == '2') {
                s.event("spacing:default");
                i += 2;
            } else if (cmd == '3') {
                s.event(QStringLiteral("spacing:%1").arg(at(i + 2)));
                i += 3;
            } else if (cmd == '!') {
                s.flushSegment();
                // ESC ! replaces all mode bits at once, whereas ESC E below touches just 0x08.
                s.mode = at(i + 2);
                i += 3;
            } else if (cmd == 'E') {
                s.flushSegment();
                s.mode = at(i + 2) ? (s.mode | 0x08) : (s.mode & ~0x08);
                i += 3;
            } else if (cmd == 'a') {
                s.flushSegment();
                s.align = at(i + 2);
                i += 3;
            } else if (cmd == 'd') {
                s.event(QStringLiteral("feed:%1").arg(at(i + 2)));
                i += 3;
            } else if (cmd == 'p') {
                // A parameter of 1 means pin 5 and other values pin 2. The two pulse times that
                // follow are skipped and do not show in the entry.
                s.event(QStringLiteral("drawer:pin%1").arg(at(i + 2) == 1 ? 5 : 2));
                i += 5;
            } else if (cmd == 'L') {
                s.event("pagemode:on");
                i += 2;
            } else if (cmd == 'T') {
                s.flushSegment();
                s.out << QStringLiteral("direction:%1").arg(at(i + 2));
                i += 3;
            } else if (cmd == 'W') {
                // Reads four 16-bit values, low byte first: x, y, width and height. A width of 325
                // arrives as 0x45 0x01, that is 69 + 256.
                auto w = [&](int k) { return at(i + 2 + k) | (at(i + 3 + k) << 8); };
                s.event(QStringLiteral("region:%1,%2,%3,%4").arg(w(0)).arg(w(2)).arg(w(4)).arg(w(6)));
                i += 10;
            } else {
                s.event(QStringLiteral("unknown:%1").arg(QString::fromLatin1(b.mid(i, 3).toHex())));
                i += 2;
            }
        } else if (c == 0x1D) {
            const int cmd = at(i + 1);
            if (cmd == 'B') {
                s.flushSegment();
                s.inverse = at(i + 2) != 0;
                i += 3;
            } else if (cmd == 'V') {
                s.event(at(i + 2) == 0 || at(i + 2) == 48 ? "cut:total" : "cut:partial");
                i += 3;
            } else if (cmd == 'H') {
                s.hri = at(i + 2);
                i += 3;
            } else if (cmd == 'v' && at(i + 2) == '0') {
                // x counts bytes per row and y counts rows. With x = 2 and y = 3 the entry starts
                // "image:16x3:" and six data bytes follow the eight header bytes. The product is
                // computed as qsizetype because two 16-bit sizes can overflow an int.
                const int x = at(i + 4) | (at(i + 5) << 8), y = at(i + 6) | (at(i + 7) << 8);
                s.event(QStringLiteral("image:%1x%2:%3")
                            .arg(x * 8)
                            .arg(y)
                            .arg(QString::fromLatin1(b.mid(i + 8, qsizetype(x) * y).toHex())));
                i += 8 + qsizetype(x) * y;
            } else if (cmd == 'h' || cmd == 'w') {
                // Bar code height and width are skipped without an entry, so a change in them does
                // not show in the decoded list.
                i += 3;
            } else if (cmd == 'k' && at(i + 2) == 73) {
                const int n = at(i + 3);
                const QByteArray data = b.mid(i + 4, n);
                QString text;
                QString sets;
                int set = 'B';
                for (qsizetype k = 0; k < data.size(); ++k) {
                    // A brace and the byte after it select a code set and are not part of the
                    // text. sets records each set once, in order of first use.
                    if (data[k] == '{' && k + 1 < data.size()) {
                        set = data[k + 1];
                        if (!sets.contains(QChar(set)))
                            sets += QChar(set);
                        ++k;
                    } else if (set == 'C') {
                        // In set C one byte stands for two digits, so it is padded: bytes 0, 42,
                        // 0, 1 read "00420001".
                        text += QStringLiteral("%1").arg(int(uchar(data[k])), 2, 10, QChar('0'));
                    } else {
                        text += QChar(uchar(data[k]));
                    }
                }
                s.event(QStringLiteral("code128:%1:%2:%3").arg(sets, s.hri ? "hri" : "nohri", text));
                i += 4 + n;
            } else if (cmd == '(' && at(i + 2) == 'L') {
                // The length counts the bytes after itself, so the whole command takes 5 + len
                // bytes whichever function it carries.
                const int len = at(i + 3) | (at(i + 4) << 8);
                if (at(i + 6) == 69)
                    s.event(QStringLiteral("logo:%1,%2,%3,%4")
                                .arg(at(i + 7))
                                .arg(at(i + 8))
                                .arg(at(i + 9))
                                .arg(at(i + 10)));
                else
                    s.event("unknown:graphics");
                i += 5 + len;
            } else if (cmd == '(' && at(i + 2) == 'k') {
                // QR: model, size and level are gathered until the print function.
                const int len = at(i + 3) | (at(i + 4) << 8);
                // For the data function, len also covers the two selector bytes and one parameter
                // byte, so the QR text itself is len - 3 bytes long.
                const int fn = at(i + 6);
                if (fn == 65)
                    s.qrModel = at(i + 7) - 48;
                else if (fn == 67)
                    s.qrSize = at(i + 7);
                else if (fn == 69)
                    s.qrEc = at(i + 7) - 48;
                else if (fn == 80)
                    s.qrData = b.mid(i + 8, len - 3);
                else if (fn == 81)
                    s.event(QStringLiteral("qr:m%1,s%2,e%3:%4")
                                .arg(s.qrModel)
                                .arg(s.qrSize)
                                .arg(s.qrEc)
                                .arg(QString::fromUtf8(s.qrData)));
                i += 5 + len;
            } else {
                s.event(QStringLiteral("unknown:%1").arg(QString::fromLatin1(b.mid(i, 3).toHex())));
                i += 2;
            }
        } else {
            // Bytes that start no command are collected undecoded; flushSegment converts the whole
            // run at once.
            s.pendingText += char(c);
            ++i;
        }
    }
    // A job may end without a line feed, and its last line would otherwise be lost.
    if (!s.pendingText.isEmpty() || s.lineStarted)
        s.endLine();
    return s.out;
}

// Gives the text lines alone, without events or style flags: "text:L:[n]A[]B" becomes "AB". Blank
// lines stay as empty lines, and a line interrupted by a command comes out as two.
QString escPosPlainText(const QByteArray& bytes) {
    QStringList lines;
    for (const QString& e : decodeEscPos(bytes)) {
        if (!e.startsWith("text:"))
            continue;
        // Seven characters cover "text:", the alignment letter and the second colon.
        QString t = e.mid(7);
        QString plain;
        bool inFlags = false;
        for (QChar ch : t) {
            if (ch == '[')
                inFlags = true;
            else if (ch == ']')
                inFlags = false;
            else if (!inFlags)
                plain += ch;
        }
        lines << plain;
    }
    return lines.join('\n');
}
