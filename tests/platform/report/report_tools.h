/*
 * Runs command-line PDF and barcode tools as child processes and parses their standard output into
 * text, page facts, word boxes and symbol strings. Trouble with a tool is recorded as a non-fatal
 * test failure, so the caller goes on with empty or partial output. Files supplies the temporary
 * paths and must outlive the tool calls that read them.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Independent readers of what the engine wrote: poppler for PDF text and pages, zbar for barcodes.
namespace reporttest {

// Without exitCode, a non-zero exit is a test failure that carries the tool's standard error; with
// it, the caller judges the code. A program that can't be started also ends in the "did not
// finish" branch, which leaves exitCode unwritten.
inline QByteArray run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    if (exitCode)
        *exitCode = p.exitCode();
    else if (p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

class Files {
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        // Opening with WriteOnly truncates, so a name used twice keeps the last bytes. f closes as
        // the method returns, so the data is in the file before a tool opens the path.
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }

private:
    QTemporaryDir m_dir;
};

// Text of one page (1-based) or of all pages, laid out as printed.
inline QString pdfText(const QString& pdf, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), args));
}

inline int pdfPages(const QString& pdf) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 marks output without a Pages line.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString pdfPageSize(const QString& pdf) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(info);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct Word {
    double xMin, yMin, xMax, yMax; // points
    QString text;
};

// Words with their boxes, from poppler's bounding-box output.
inline std::vector<Word> pdfWords(const QString& pdf, int page) {
    const QString html =
        QString::fromUtf8(run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
    std::vector<Word> words;
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Exact match on a whole word, first hit wins. The pointer aims into words, so the caller keeps
// that vector alive and unchanged while using it.
inline const Word* findWord(const std::vector<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// Symbols zbar finds on a page rendered at 300 dpi: "TYPE:data" lines.
inline QStringList pdfBarcodes(const QString& pdf, int page, const QString& workDir) {
    const QString prefix = workDir + QStringLiteral("/scan");
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
         prefix});
    // zbarimg exits non-zero when it finds no symbol; taking the code in rc turns that into an
    // empty list instead of a failure inside run.
    int rc = 0;
    const QString out = QString::fromUtf8(
        run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")}, &rc));
    return out.split(u'\n', Qt::SkipEmptyParts);
}

// A point is 1/72 inch: 25.4 mm gives 72, and 190 mm about 538.6.
inline double mmToPt(double mm) {
    return mm * 72.0 / 25.4;
}

} // namespace reporttest
