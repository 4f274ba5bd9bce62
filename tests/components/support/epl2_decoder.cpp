/*
 * Reads an EPL2 job line by line and rewrites each field as a short description, collected per
 * label. An "N" line opens a label and later lines go to the last one, so a job must begin with
 * "N". Lines that fit no pattern are kept as "unknown".
 */
#include "epl2_decoder.h"

#include <QRegularExpression>

QList<QStringList> decodeEpl2(const QByteArray& job) {
    QList<QStringList> labels;
    static const QRegularExpression a(R"re(^A(\d+),(\d+),(\d),(\d),(\d),(\d),N,"((?:[^"\\]|\\.)*)"$)re");
    static const QRegularExpression b(
        R"re(^B(\d+),(\d+),(\d),(\w+),(\d+),(\d+),(\d+),([BN]),"((?:[^"\\]|\\.)*)"$)re");
    for (const QString& line : QString::fromLatin1(job).split('\n')) {
        if (line == "N") {
            labels.append(QStringList());
        } else if (auto m = a.match(line); m.hasMatch()) {
            // The second number comes out first and the third is dropped: A50,20,0,3,1,2,N,"X"
            // becomes "text 20,50 f3 1x2 X".
            labels.last() << QString("text %1,%2 f%3 %4x%5 %6")
                                 .arg(m.captured(2), m.captured(1), m.captured(4), m.captured(5),
                                      m.captured(6), m.captured(7));
        } else if (auto m = b.match(line); m.hasMatch()) {
            labels.last() << QString("barcode %1,%2 %3 %4/%5 h%6 %7 %8")
                                 .arg(m.captured(2), m.captured(1), m.captured(4), m.captured(5),
                                      m.captured(6), m.captured(7), m.captured(8), m.captured(9));
        } else if (line.startsWith('P')) {
            labels.last() << "print " + line.mid(1);
        } else if (line.startsWith('D') || line.startsWith('S')) {
            labels.last() << line;
        } else if (!line.isEmpty()) {
            labels.last() << "unknown " + line;
        }
    }
    return labels;
}
