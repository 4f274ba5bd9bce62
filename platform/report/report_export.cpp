/*
 * Writes prepared pages as RTF and turns a report's plain text into Windows-1252 bytes for the
 * dot-matrix filter. RtfData prepares the report if needed and passes its pages to an RtfWriter,
 * which turns each item into a frame, drawing or picture at a fixed place on the page. The writer
 * builds the body before the header, because fonts and colours are numbered as the items use them
 * and the header must list them. The draft filter shared by the program is held in one static
 * pointer behind MainDraftFilter and SetMainDraftFilter.
 */
#include "platform/report/report.h"

#include "platform/base/eruve_exception.h"
#include "platform/report/report_internal.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>

// The rich-text export and the dot-matrix filter.

namespace talvex::report {

namespace {

// RTF measures in twips, 1440 to the inch: 210 mm becomes 11906.
int twips(double mm) {
    return int(std::lround(mm * 1440.0 / 25.4));
}

// Text as RTF carries it: the three special characters escaped, everything beyond ASCII as \uN followed by
// its Windows-1252 byte (or "?") for readers that do not know Unicode.
QByteArray rtfText(const QString& text) {
    QByteArray out;
    QStringEncoder cp1252("windows-1252");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 32) {
            // Other control characters, such as a carriage return, are dropped.
            continue;
        } else if (u < 128) {
            out += char(u);
        } else {
            const QByteArray b = cp1252.isValid() ? QByteArray(cp1252.encode(QString(c))) : QByteArray();
            out += "\\u" + QByteArray::number(qint16(u));
            if (b.size() == 1 && b[0] != '?')
                out += "\\'" + QByteArray::number(quint8(b[0]), 16).rightJustified(2, '0');
            else
                out += '?';
        }
    }
    return out;
}

// Holds the font and colour tables of one document. They grow while items are written, so a fresh
// writer is used for each export.
class RtfWriter {
public:
    QByteArray write(const std::vector<PreparedPage>& pages,
                     const std::function<QString(size_t, const PageItem&)>& text) {
        QByteArray body;
        // Each page is a section of its own with its own size, which lets pages of different
        // formats share a document.
        for (size_t i = 0; i < pages.size(); ++i) {
            const PreparedPage& page = pages[i];
            if (i > 0)
                body += "\\sect\\sectd\\sbkpage";
            else
                body += "\\sectd";
            body += "\\pgwsxn" + QByteArray::number(twips(page.size.width())) + "\\pghsxn" +
                    QByteArray::number(twips(page.size.height())) +
                    "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
            for (const PageItem& it : page.items)
                item(body, it, text(i, it));
        }
        QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // The map runs in order of family name, not of first use, so the number is written with
        // each entry.
        for (const auto& [family, n] : m_fonts)
            head += "{\\f" + QByteArray::number(n) + "\\fnil " + rtfText(family) + ";}";
        // The lone semicolon is the empty first entry, the automatic colour; the colours of
        // m_colors therefore start at 1.
        head += "}\n{\\colortbl;";
        for (const QRgb c : m_colors)
            head += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
                    "\\blue" + QByteArray::number(qBlue(c)) + ';';
        head += "}\n";
        if (!pages.empty())
            head += "\\paperw" + QByteArray::number(twips(pages.front().size.width())) + "\\paperh" +
                    QByteArray::number(twips(pages.front().size.height())) +
                    "\\margl0\\margr0\\margt0\\margb0\n";
        return head + body + "}\n";
    }

private:
    int font(const QString& family) {
        auto it = m_fonts.find(family);
        // The number is the table's size before the insertion, so fonts count from 0 in order of
        // first use.
        if (it == m_fonts.end())
            it = m_fonts.emplace(family, int(m_fonts.size())).first;
        return it->second;
    }
    // Colour table index; 0 is the reader's automatic colour.
    int color(const QColor& c) {
        // Transparency is not part of the value, so colours that differ only in alpha share an
        // entry.
        const QRgb rgb = c.rgb();
        auto it = std::find(m_colors.begin(), m_colors.end(), rgb);
        if (it == m_colors.end()) {
            m_colors.push_back(rgb);
            return int(m_colors.size());
        }
        return int(it - m_colors.begin()) + 1;
    }

    // Places a paragraph at a fixed spot on the page. The minus sign in the height makes it exact
    // instead of a minimum, and at least 1 twip is written because 0 would let the reader choose
    // the size.
    static QByteArray frame(const QRectF& r) {
        return "\\pvpg\\phpg\\posx" + QByteArray::number(twips(r.left())) + "\\posy" +
               QByteArray::number(twips(r.top())) + "\\absw" +
               QByteArray::number(std::max(1, twips(r.width()))) + "\\absh-" +
               QByteArray::number(std::max(1, twips(r.height())));
    }

    void textFrame(QByteArray& out, const PageItem& it, const QString& text) {
        if (text.isEmpty())
            return;
        out += "{\\pard\\plain" + frame(it.rect);
        out += (it.align & Qt::AlignRight) ? "\\qr" : (it.align & Qt::AlignHCenter) ? "\\qc" : "\\ql";
        // The size is in half-points: 8.5 pt is written as 17.
        out += "\\f" + QByteArray::number(font(it.font().family())) + "\\fs" +
               QByteArray::number(std::max(2, int(std::lround(it.font().pointSizeF() * 2))));
        if (it.font().bold())
            out += "\\b";
        if (it.font().italic())
            out += "\\i";
        if (it.font().underline())
            out += "\\ul";
        out += "\\cf" + QByteArray::number(color(it.color())) + ' ' + rtfText(text) + "\\par}\n";
    }

    void drawing(QByteArray& out, const QByteArray& shape, const PageItem& it, const QRectF& box) {
        const int pen = twips(it.penWidth());
        out += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0" + shape + "\\dpx" +
               QByteArray::number(twips(box.left())) + "\\dpy" + QByteArray::number(twips(box.top())) +
               "\\dpxsize" + QByteArray::number(twips(box.width())) + "\\dpysize" +
               QByteArray::number(twips(box.height()));
        // A pen that rounds to no twips gives a shape without outline.
        if (pen > 0)
            out += "\\dplinew" + QByteArray::number(pen) + "\\dplinecor" +
                   QByteArray::number(it.color().red()) + "\\dplinecog" +
                   QByteArray::number(it.color().green()) + "\\dplinecob" +
                   QByteArray::number(it.color().blue()) + "\\dplinesolid";
        else
            out += "\\dplinehollow";
        // Likewise, a fully transparent fill writes no fill colour.
        if (it.fill().alpha() > 0)
            out += "\\dpfillfgcr" + QByteArray::number(it.fill().red()) + "\\dpfillfgcg" +
                   QByteArray::number(it.fill().green()) + "\\dpfillfgcb" +
                   QByteArray::number(it.fill().blue()) + "\\dpfillpat1";
        else if (shape != "\\dpline")
            out += "\\dpfillpat0";
        out += "}\n";
    }

    static void picture(QByteArray& out, const QRectF& r, const QImage& img) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        // The picture's size is given twice: in pixels for the data and in twips for the room it
        // takes on the page.
        out += "{\\pard\\plain" + frame(r) + "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) +
               "\\pich" + QByteArray::number(img.height()) + "\\picwgoal" +
               QByteArray::number(twips(r.width())) + "\\pichgoal" + QByteArray::number(twips(r.height())) +
               '\n';
        const QByteArray hex = png.toHex();
        // Lines of 128 hex digits hold 64 bytes each; the even length never splits a byte.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += "}\\par}\n";
    }

    void item(QByteArray& out, const PageItem& it, const QString& text) {
        switch (it.kind) {
        case PageItem::Text:
            if (it.rotation == 0)
                textFrame(out, it, text);
            break;
        case PageItem::RichText: {
            // The item's HTML is reduced to plain text in a single frame, so it prints in the
            // item's own font and colour, without the formatting inside the markup.
            QTextDocument doc;
            doc.setHtml(it.text);
            textFrame(out, it, doc.toPlainText());
            break;
        }
        case PageItem::Line: {
            // The line runs from the box's top-left corner by its extent, which may be negative.
            const QPointF d = it.p2 - it.p1;
            // The pen is raised to at least 1 twip here, so a line of zero width still shows.
            out += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dpline\\dpptx0\\dppty0\\dpptx" +
                   QByteArray::number(twips(d.x())) + "\\dppty" + QByteArray::number(twips(d.y())) + "\\dpx" +
                   QByteArray::number(twips(it.p1.x())) + "\\dpy" + QByteArray::number(twips(it.p1.y())) +
                   "\\dpxsize" + QByteArray::number(twips(d.x())) + "\\dpysize" +
                   QByteArray::number(twips(d.y())) + "\\dplinew" +
                   QByteArray::number(std::max(1, twips(it.penWidth()))) + "\\dplinecor" +
                   QByteArray::number(it.color().red()) + "\\dplinecog" +
                   QByteArray::number(it.color().green()) + "\\dplinecob" +
                   QByteArray::number(it.color().blue()) +
                   (it.penStyle() == Qt::SolidLine ? "\\dplinesolid" : "\\dplinedot") + "}\n";
            break;
        }
        case PageItem::Rect:
            drawing(out, "\\dprect", it, it.rect);
            break;
        case PageItem::Ellipse:
            drawing(out, "\\dpellipse", it, it.rect);
            break;
        case PageItem::Image:
            if (it.image && !it.image->isNull())
                picture(out, it.rect, *it.image);
            break;
        case PageItem::Barcode:
            // Drawn as a picture, so the reader of the file needs no barcode font.
            picture(out, it.rect, detail::barcodePicture(it, 300));
            break;
        }
    }

    std::map<QString, int> m_fonts;
    // A colour's position, plus one, is its number in text already written, so entries must not be
    // reordered or removed.
    std::vector<QRgb> m_colors;
};

std::shared_ptr<ReportDraftFilter>& mainDraftFilter() {
    // Created on first use, which makes it usable even while other static objects are being set
    // up. It is empty until SetMainDraftFilter is called.
    static std::shared_ptr<ReportDraftFilter> filter;
    return filter;
}

} // namespace

QByteArray Report::RtfData() {
    ensurePrepared();
    return RtfWriter().write(m_pages, [this](size_t page, const PageItem& it) {
        // System fields are resolved while writing, so page counts include pages appended after
        // the preparation.
        return pageItemText(it, int(page), PageCount(), m_printed);
    });
}

QByteArray ReportDraftFilter::Text(Report& report) const {
    QString text = report.PlainText(Columns);
    // The form feed ends the last page, so the printer ejects it.
    text += u'\f';
    QStringEncoder enc("windows-1252");
    if (!enc.isValid())
        throw ERUVeException(QStringLiteral("A codificação Windows-1252 não está disponível"));
    // A character the code page lacks prints as "?", as the printer would show it.
    return enc.encode(text);
}

std::shared_ptr<ReportDraftFilter> MainDraftFilter() {
    // The caller gets a share in the filter, which stays alive for it even if another one is set
    // meanwhile.
    return mainDraftFilter();
}

void SetMainDraftFilter(std::shared_ptr<ReportDraftFilter> filter) {
    mainDraftFilter() = std::move(filter);
}

} // namespace talvex::report
