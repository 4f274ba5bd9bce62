/*
 * Turns prepared pages into PDF, images, HTML, a spreadsheet, plain text and printer page layouts.
 * Page items hold positions in millimetres, and each writer converts them to its own unit. PDF and
 * image output share paintPage, which paints items in list order and passes texts to TextRuns;
 * that class holds glyphs back, so it has to be flushed before other drawing. SavePdf writes the
 * pages to memory and then appends the document information. SaveToFile chooses the writer by file
 * extension, and failures are reported as ERUVeException.
 */
#include "platform/report/report.h"
#include "platform/report/report_internal.h"

#include "platform/base/eruve_exception.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTextDocument>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <xlsxwriter.h>

namespace talvex::report {

namespace {

// Rich text is laid out at this one resolution and scaled when painted, so its lines break at the
// same words on a 96 dpi image and a 600 dpi PDF.
constexpr double LayoutDpi = 1200.0;

// QPageSize describes paper upright, with the turn given separately as the orientation. A page of
// 297 x 210 mm is therefore passed as 210 x 297 plus Landscape. A square page counts as portrait.
// The margins are zero because item positions already run from the edge of the paper.
QPageLayout pageLayout(const QSizeF& mm) {
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait = landscape ? mm.transposed() : mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void prepareRichText(QTextDocument& doc, const PageItem& item, QImage& device) {
    doc.setDefaultFont(item.font());
    doc.setDocumentMargin(0);
    doc.setHtml(item.text);
    device = QImage(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(int(LayoutDpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(int(LayoutDpi / 0.0254 + 0.5));
    doc.documentLayout()->setPaintDevice(&device);
    doc.setTextWidth(item.rect.width() * LayoutDpi / 25.4);
}

// Bars and texts are stored as fractions of the item's rectangle, so one geometry serves every
// resolution. In a rectangle 500 pixels wide, a bar at x 0.1 with width 0.02 starts 50 pixels in
// and is 10 wide.
void drawBarcode(QPainter& p, const PageItem& item, const QRectF& r) {
    p.save();
    // Smoothing is off and there is no outline: grey edges or a pen's extra width would change the
    // bar widths a scanner measures.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(item.color());
    for (const QRectF& b : item.barcode->bars)
        p.drawRect(QRectF(r.left() + b.x() * r.width(), r.top() + b.y() * r.height(), b.width() * r.width(),
                          b.height() * r.height()));
    p.setPen(item.color());
    for (const BarcodeGeometry::Text& t : item.barcode->texts) {
        QFont f = ReportFont(QStringLiteral("Arial"), 8);
        // The size is a fraction of the barcode's height, and a pixel size below 1 is not accepted
        // by QFont, hence the lower bound.
        f.setPixelSize(std::max(1, int(t.size * r.height())));
        p.setFont(f);
        const QPointF base(r.left() + t.pos.x() * r.width(), r.top() + t.pos.y() * r.height());
        const double w = r.width();
        // pos.x is the middle of the text, so the box extends half the barcode's width to either
        // side and the text is centred in it. The box begins one font size above pos.y.
        p.drawText(QRectF(base.x() - w / 2, base.y() - f.pixelSize(), w, f.pixelSize() * 1.3),
                   Qt::AlignHCenter | Qt::AlignTop, t.text);
    }
    p.restore();
}

} // namespace

// Draws the code alone on white, for formats that embed it as a picture. At 300 dpi a width of 50
// mm gives 590 pixels; a very small item still gets one pixel, since an image without pixels
// cannot be painted on.
QImage detail::barcodePicture(const PageItem& item, int dpi) {
    const double f = dpi / 25.4;
    QImage img(std::max(1, int(item.rect.width() * f)), std::max(1, int(item.rect.height() * f)),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    drawBarcode(p, item, QRectF(0, 0, img.width(), img.height()));
    return img;
}

namespace {

QString pngDataUri(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString cssColor(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString mm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

// A short write counts as a failure too, so a full disk does not pass for success.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw ERUVeException(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
}

// Numbers of the Brazilian format become numbers in the sheet; codes with leading zeros stay text.
bool sheetNumber(const QString& text, double& value) {
    static const QRegularExpression re(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    QString t = text.trimmed();
    if (t.startsWith(QStringLiteral("R$ ")))
        t = t.mid(3);
    else if (t.startsWith(QStringLiteral("-R$ ")))
        t = u'-' + t.mid(4);
    if (!re.match(t).hasMatch())
        return false;
    const QString digits = t.startsWith(u'-') ? t.mid(1) : t;
    // "007" stays text, since a number would lose its zeros, while "0" and "0,50" still pass
    // because no digit follows the leading zero.
    if (digits.size() > 1 && digits[0] == u'0' && digits[1].isDigit())
        return false;
    bool ok = false;
    value = QString(t).remove(u'.').replace(u',', u'.').toDouble(&ok);
    return ok;
}

} // namespace

namespace {

// Single-line texts drawn from glyphs laid out once per font and text. A long printout repeats its labels,
// dates, names and values page after page, and laying each out again (itemising and shaping, as drawText
// does for every call) is most of what painting a page of text costs. The glyphs land where
// QPainter::drawText puts a single line in its rectangle: left, centred or right by the line's advance,
// top, centred or bottom by its ascent plus descent.
class TextRuns {
public:
    // The caller must already have set the painter's font and pen for this style: layout uses the
    // painter's font, and the colour of the waiting glyphs comes from its pen. The text takes one
    // of three ways: drawText for what plain refuses, the font's table for Latin text, and
    // otherwise a cached layout.
    void draw(QPainter& p, const PageStyle* style, const QRectF& r, int flags, const QString& text) {
        if (text.isEmpty())
            return;
        const QFont& font = style->font;
        if (!plain(font, flags, text)) {
            // drawText paints at once, so the glyphs still waiting have to go out first to keep
            // the painting order.
            flush(p);
            p.drawText(r, flags, text);
            return;
        }
        Fonts& f = fontsOf(style);
        if (!f.probed)
            probe(p, f);
        // A Latin text goes from the font's table straight into the waiting run: nothing is made or kept
        // for it (most texts of a long printout are values met once).
        qreal advance = 0;
        if (tableAdvance(f, text, advance)) {
            const QPointF at = placed(r, flags, advance, f.height);
            // One run has a single font and a single colour, so a change of either sends the
            // waiting glyphs out before this text is added. They are drawn in m_color, not in the
            // pen that has just been set.
            if (!m_glyphs.isEmpty() && (m_color != p.pen().color() || !(m_raw == f.raw)))
                flush(p);
            if (m_glyphs.isEmpty()) {
                m_raw = f.raw;
                m_color = p.pen().color();
            }
            qreal x = 0;
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                // Indexing without a check is fine here because tableAdvance returned true only
                // after finding or filling the entry of every character in the text.
                m_glyphs.append(f.glyphs[u]);
                // Glyph positions lie on the baseline, so the ascent is added to the top of the
                // line. With advances of 6 and 5, the second glyph sits 6 to the right of the
                // first and a third would sit 11 to the right.
                m_positions.append(at + QPointF(x, f.ascent));
                x += f.advances[u];
            }
            return;
        }
        const Line& l = line(p, f, text);
        const QPointF at = placed(r, flags, l.advance, l.height);
        // The text engine may split one text into several runs, for example when a character is
        // missing from the font and comes from another. Each run is then compared with the waiting
        // one separately.
        for (const QGlyphRun& run : l.runs) {
            if (!m_glyphs.isEmpty() && (m_color != p.pen().color() || !(m_raw == run.rawFont())))
                flush(p);
            if (m_glyphs.isEmpty()) {
                m_raw = run.rawFont();
                m_color = p.pen().color();
            }
            m_glyphs += run.glyphIndexes();
            for (const QPointF& g : run.positions())
                m_positions.append(at + g);
        }
    }

    // Texts of one font and colour in a row go out as one run of glyphs, each at its place: the PDF writer
    // then opens, sets up and closes its text object once for them all. Drawn before anything else is
    // painted, so that what follows still lies above them.
    void flush(QPainter& p) {
        if (m_glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        const QPen pen = p.pen();
        const bool other = pen.color() != m_color;
        if (other)
            p.setPen(m_color);
        // The origin is zero because the positions already contain each text's place in the
        // painter's coordinates. For the same reason a flush must come before the painter's
        // transformation changes.
        p.drawGlyphRun(QPointF(0, 0), run);
        if (other)
            p.setPen(pen);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    struct Line {
        QList<QGlyphRun> runs;
        qreal advance = 0;
        qreal height = 0;
    };
    struct Fonts {
        QFont font;
        QHash<QString, Line> lines;
        // Glyphs and advances of the Latin characters, when the font was found to lay out such a text one
        // glyph per character at these advances (glyph 0: not yet looked up); empty otherwise.
        QRawFont raw;
        std::vector<quint32> glyphs;
        std::vector<qreal> advances;
        qreal ascent = 0;
        qreal height = 0;
        bool probed = false;
    };

    // Lays the text out as one unwrapped line starting at the origin, so the result can be moved
    // to any rectangle later.
    static Line laidOut(QPainter& p, const QString& text) {
        // The painter's font is the item's resolved for the device, as drawText lays it out.
        QTextLayout layout(text, p.font());
        QTextOption option;
        option.setTextDirection(p.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine tl = layout.createLine();
        Line l;
        if (tl.isValid()) {
            // A width far beyond any page, so that the line never wraps; alignment is left to
            // placed.
            tl.setLineWidth(0x01000000);
            tl.setPosition(QPointF(0, 0));
            l.advance = tl.horizontalAdvance();
            l.height = tl.ascent() + tl.descent();
        }
        layout.endLayout();
        l.runs = layout.glyphRuns();
        return l;
    }

    // Lays out a sample of Latin text once and keeps the glyph-per-character table only if placing those
    // glyphs side by side gives the very run the text engine made.
    static void probe(QPainter& p, Fonts& f) {
        // Set before the checks, so a font that fails is not probed again for every text. Its
        // glyph table then stays empty, and tableAdvance turns its texts away.
        f.probed = true;
        // Letter pairs that fonts often join into one glyph. A font that does so gives fewer
        // glyphs than characters, or other glyphs than the plain lookup, and is rejected below.
        QString sample = QStringLiteral("ff fi fl ffi ffl fj ft st Th ");
        for (char16_t u = 0x21; u < 0x180; ++u)
            if (detail::latinAlone(u))
                sample += QChar(u);
        // More than one run means that some characters came from another font or were shaped
        // separately, which a single table cannot reproduce.
        const Line l = laidOut(p, sample);
        if (l.runs.size() != 1)
            return;
        const QGlyphRun& run = l.runs.front();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.size() != sample.size() || positions.size() != sample.size())
            return;
        const QRawFont raw = run.rawFont();
        const QList<quint32> own = raw.glyphIndexesForString(sample);
        if (own != glyphs)
            return;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(own);
        qreal x = 0;
        for (qsizetype i = 0; i < own.size(); ++i) {
            // Each glyph must stand exactly where the sum of the advances before it puts it.
            // Kerning between any pair in the sample shifts a position and rejects the font; so
            // does a character without a glyph, which has index 0.
            if (own[i] == 0 || positions[i] != QPointF(x, positions[0].y()) || advances[i].y() != 0)
                return;
            x += advances[i].x();
        }
        // The table is filled only once all the checks have passed. Every entry starts at 0,
        // meaning not looked up yet.
        f.raw = raw;
        f.ascent = positions[0].y();
        f.height = l.height;
        f.glyphs.assign(detail::LatinEnd, 0);
        f.advances.assign(detail::LatinEnd, 0);
    }

    // The advance of a Latin text from the font's table; false when a character is outside it or the text
    // ends in a space (the line's advance leaves trailing spaces out).
    static bool tableAdvance(Fonts& f, const QString& text, qreal& advance) {
        if (f.glyphs.empty() || text.back() == u' ')
            return false;
        qreal x = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (!detail::latinAlone(u))
                return false;
            if (f.glyphs[u] == 0) {
                const QList<quint32> g = f.raw.glyphIndexesForString(QString(QChar(u)));
                if (g.size() != 1 || g[0] == 0)
                    return false;
                f.glyphs[u] = g[0];
                f.advances[u] = f.raw.advancesForGlyphIndexes(g).value(0).x();
            }
            x += f.advances[u];
        }
        advance = x;
        return true;
    }

    // Where a line of that advance and height starts in its rectangle, as drawText aligns it.
    static QPointF placed(const QRectF& r, int flags, qreal advance, qreal height) {
        qreal x = 0;
        qreal y = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        if (flags & Qt::AlignBottom)
            y = r.height() - height;
        else if (flags & Qt::AlignVCenter)
            y = (r.height() - height) / 2;
        return QPointF(r.x() + x, r.y() + y);
    }

    // What drawText would treat otherwise: decorations, justification, tabs and breaks, length variants,
    // right-to-left painting.
    static bool plain(const QFont& font, int flags, const QString& text) {
        if (font.underline() || font.overline() || font.strikeOut() || (flags & Qt::AlignJustify) ||
            (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs)))
            return false;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == 0x9c || u == 0x2028 || u == 0x2029)
                return false;
        }
        return true;
    }

    // Returns the tables for the style's font, creating them on first use. Different styles, say
    // two colours of one font, share the same tables because only the font is compared.
    Fonts& fontsOf(const PageStyle* style) {
        // Items of one style share its font: the fonts are compared only when the style changes.
        const QFont& font = style->font;
        // The same style pointer as last time settles it without comparing fonts. With a different
        // style, the last tables are still kept if its font is equal.
        if (!m_last || (m_lastStyle != style && !(m_last->font == font))) {
            m_last = nullptr;
            for (const auto& f : m_fonts)
                if (f->font == font) {
                    m_last = f.get();
                    break;
                }
            if (!m_last) {
                m_fonts.push_back(std::make_unique<Fonts>());
                m_last = m_fonts.back().get();
                m_last->font = font;
            }
        }
        m_lastStyle = style;
        return *m_last;
    }

    // A text the table does not lay out, laid out by the text engine once per font.
    const Line& line(QPainter& p, Fonts& f, const QString& text) {
        auto it = f.lines.find(text);
        if (it != f.lines.end())
            return *it;
        return *f.lines.insert(text, laidOut(p, text));
    }

    // Held by pointer so that m_last and the references given out by fontsOf stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Fonts>> m_fonts;
    Fonts* m_last = nullptr;
    const PageStyle* m_lastStyle = nullptr;
    // Glyphs waiting to be drawn, in painter coordinates.
    QRawFont m_raw;
    QColor m_color;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

// Tests the kind of b only; the caller already knows that a is a line.
bool samePen(const PageItem& a, const PageItem& b) {
    return b.kind == PageItem::Line && a.color() == b.color() && a.penWidth() == b.penWidth() &&
           a.penStyle() == b.penStyle();
}

// The pages of one painting share their laid-out texts. On a PDF, lines drawn one after another with the same
// pen (the sides of a box, the rules of a table) go out as one path.
void paintPage(const Report& report, QPainter& p, int pageIndex, double dpi, TextRuns& texts) {
    const PreparedPage& page = report.Pages().at(size_t(pageIndex));
    const double f = dpi / 25.4;
    auto px = [f](const QRectF& r) { return QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f); };
    const bool pdf = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const PageItem* lastText = nullptr; // its font and colour are the painter's, until another drawing
    QVarLengthArray<QLineF, 16> lines;
    for (size_t i = 0; i < page.items.size(); ++i) {
        const PageItem& it = page.items[i];
        const QRectF r = px(it.rect);
        if (it.kind != PageItem::Text) {
            // Anything other than text is painted immediately, so the waiting glyphs are put down
            // first; otherwise a filled box listed after a text would end up beneath it. The other
            // kinds also change the pen, so the next text has to set font and colour again.
            texts.flush(p);
            lastText = nullptr;
        }
        switch (it.kind) {
        case PageItem::Text: {
            // Items of one style share its font and colour.
            if (!lastText || (lastText->style != it.style && !(lastText->font() == it.font())))
                p.setFont(it.font());
            if (!lastText || (lastText->style != it.style && lastText->color() != it.color()))
                p.setPen(it.color());
            lastText = &it;
            // Worked out at painting time because it takes the page index and the page count,
            // which can differ for the same item text from page to page.
            const QString text = pageItemText(it, pageIndex, report.PageCount(), report.PrintDateTime());
            const int flags = it.align | Qt::TextDontClip | Qt::TextSingleLine;
            if (it.rotation == 90) {
                // Flushed on both sides of the turn: the glyphs waiting from before belong to the
                // upright coordinates, and the ones added here to the rotated ones.
                texts.flush(p);
                p.save();
                // The origin moves to the lower left corner and the turn makes the text read
                // upwards. Width and height change places: an item of 10 x 80 is drawn as a line
                // in a rectangle of 80 x 10.
                p.translate(r.left(), r.bottom());
                p.rotate(-90);
                texts.draw(p, it.style, QRectF(0, 0, r.height(), r.width()), flags, text);
                texts.flush(p);
                p.restore();
            } else {
                texts.draw(p, it.style, r, flags, text);
            }
            break;
        }
        case PageItem::Line:
            // A line is at least one device unit thick, so hairlines do not vanish. A width of 0.2
            // mm is 4.7 units at 600 dpi, but 0.76 at 96 dpi, where it is raised to 1.
            p.setPen(QPen(it.color(), std::max(1.0, it.penWidth() * f), it.penStyle(), Qt::FlatCap));
            lines.clear();
            lines.append(QLineF(it.p1 * f, it.p2 * f));
            // Only direct neighbours in the list are joined, so nothing painted between two lines
            // changes its place in the order. Advancing i here keeps the outer loop from painting
            // the joined lines again.
            while (pdf && i + 1 < page.items.size() && samePen(it, page.items[i + 1])) {
                ++i;
                lines.append(QLineF(page.items[i].p1 * f, page.items[i].p2 * f));
            }
            p.drawLines(lines.constData(), int(lines.size()));
            break;
        case PageItem::Rect:
        case PageItem::Ellipse:
            // A pen width of zero means no border at all here, whereas for lines it is raised to
            // the minimum.
            if (it.penWidth() > 0)
                p.setPen(QPen(it.color(), std::max(1.0, it.penWidth() * f)));
            else
                p.setPen(Qt::NoPen);
            // A fully transparent fill is treated as no fill.
            p.setBrush(it.fill().alpha() > 0 ? QBrush(it.fill()) : QBrush(Qt::NoBrush));
            if (it.kind == PageItem::Rect)
                p.drawRect(r);
            else
                p.drawEllipse(r);
            // Put back so that the fill does not carry over into a later item.
            p.setBrush(Qt::NoBrush);
            break;
        case PageItem::Image:
            if (it.image)
                p.drawImage(r, *it.image);
            break;
        case PageItem::Barcode:
            drawBarcode(p, it, r);
            break;
        case PageItem::RichText: {
            QTextDocument doc;
            QImage device;
            prepareRichText(doc, it, device);
            p.save();
            p.translate(r.topLeft());
            // The document is measured in 1200 dpi dots, so at 600 dpi it is scaled by 0.5. The
            // translation comes first, in unscaled device units.
            p.scale(dpi / LayoutDpi, dpi / LayoutDpi);
            doc.drawContents(&p);
            p.restore();
            break;
        }
        }
    }
    texts.flush(p);
    p.restore();
}

} // namespace

// Starts with empty text tables on each call, so separate calls may use different devices. The
// cost is that nothing laid out is reused from one call to the next, unlike in writePdf.
void Report::RenderPage(QPainter& p, int pageIndex, double dpi) {
    TextRuns texts;
    paintPage(*this, p, pageIndex, dpi, texts);
}

namespace {

// A text as a PDF string: UTF-16BE with its byte-order mark, in hex, so that nothing needs escaping.
QByteArray pdfString(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray pdfDate(const QDateTime& when) {
    // The offset is in minutes: three hours behind UTC is -180 and gives -03'00', with the sign
    // written separately from the absolute hours and minutes. Digits before it are the clock time
    // in the date's own zone.
    const int offset = when.offsetFromUtc() / 60;
    const QByteArray zone =
        offset == 0
            ? QByteArray("Z")
            : (offset < 0 ? "-" : "+") + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
                  '\'' + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + '\'';
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone + ')';
}

// QPdfWriter names only the title and the creator. The full document information (author, subject,
// keywords, producer) follows as an incremental update of the file, which readers take over the first.
void appendDocumentInfo(QByteArray& pdf, const std::vector<std::pair<QByteArray, QString>>& entries,
                        const QDateTime& created) {
    // Searched from the end because the last trailer is the one in force, and the same words might
    // also occur earlier in the file.
    const qsizetype start = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression id(QStringLiteral("/ID\\s*\\[[^\\]]*\\]"));
    static const QRegularExpression prev(QStringLiteral("startxref\\s+(\\d+)"));
    // Limited to the stretch between trailer and startxref, so the patterns cannot match /Size or
    // /Root in other objects. Without a trailer it is empty, the patterns fail and the exception
    // below is raised.
    const QString dict = trailer < 0 ? QString() : QString::fromLatin1(pdf.mid(trailer, start - trailer));
    const auto mSize = size.match(dict);
    const auto mRoot = root.match(dict);
    const auto mPrev = prev.match(QString::fromLatin1(pdf.mid(start)));
    if (start < 0 || trailer < 0 || trailer > start || !mSize.hasMatch() || !mRoot.hasMatch() ||
        !mPrev.hasMatch())
        throw ERUVeException(
            QStringLiteral("Erro ao gerar PDF: o arquivo gerado não tem o trailer esperado"));
    // /Size is one more than the highest object number in use, so it is itself the first free
    // number. With /Size 57 the new object is 57 and the new trailer says 58.
    const int object = mSize.captured(1).toInt();
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    // Taken after the line break has been added, because the cross-reference entry must give the
    // exact byte where the object starts.
    const qsizetype offset = pdf.size();
    pdf += QByteArray::number(object) + " 0 obj\n<<";
    for (const auto& [key, value] : entries)
        pdf += "\n/" + key + ' ' + pdfString(value);
    pdf += "\n/CreationDate " + pdfDate(created) + "\n>>\nendobj\n";
    const qsizetype xref = pdf.size();
    // The section lists just the one new object. Its entry has the fixed length of 20 bytes the
    // format demands: ten digits of offset, five of generation, the letter n, the spaces and a
    // two-byte ending. Changing the blank before the line break would break that length.
    pdf += "xref\n" + QByteArray::number(object) + " 1\n" +
           QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \ntrailer\n<<\n/Size " +
           QByteArray::number(object + 1) + "\n/Root " + mRoot.captured(1).toLatin1() + "\n/Info " +
           QByteArray::number(object) + " 0 R\n";
    // The identifier and the root are carried over from the old trailer, since readers start from
    // the newest one.
    if (const auto mId = id.match(dict); mId.hasMatch())
        pdf += mId.captured(0).toLatin1() + '\n';
    // /Prev leads to the earlier cross-reference table, through which all the unchanged objects
    // are still found. The final startxref gives the position of the new table.
    pdf += "/Prev " + mPrev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
}

} // namespace

void Report::SavePdf(QIODevice& device) {
    ensurePrepared();
    const QString creator = Creator.isEmpty() ? QStringLiteral("Talvex") : Creator;
    // The PDF is completed in memory because appendDocumentInfo has to search and extend it. The
    // target device therefore receives the finished file in one write and does not need to be
    // readable or seekable.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writePdf(buffer, creator);
    buffer.close();
    appendDocumentInfo(bytes,
                       {{"Title", Title},
                        {"Author", creator},
                        {"Subject", Subject},
                        {"Keywords", Keywords},
                        {"Creator", creator},
                        {"Producer", creator}},
                       m_printed.isValid() ? m_printed : QDateTime::currentDateTime());
    if (device.write(bytes) != bytes.size())
        throw ERUVeException(QStringLiteral("Erro ao gravar PDF: %1").arg(device.errorString()));
}

// Expects prepared pages and at least one of them, since the first page's size sets up the writer.
// SavePdf prepares the report before calling it.
void Report::writePdf(QIODevice& device, const QString& creator) {
    QPdfWriter writer(&device);
    writer.setResolution(600);
    writer.setTitle(Title);
    writer.setCreator(creator);
    // The first layout has to be set before painting begins; later ones take effect with the
    // newPage call that follows them.
    writer.setPageLayout(pageLayout(m_pages.front().size));
    QPainter p;
    if (!p.begin(&writer))
        throw ERUVeException(QStringLiteral("Erro ao gerar PDF"));
    // Shared by all pages, so labels and fonts repeated through the report are laid out once. This
    // is possible because one painter on one device serves the whole document.
    TextRuns texts;
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0) {
            // A page of the size of the one before keeps its layout (matching the paper is not free).
            if (m_pages[size_t(i)].size != m_pages[size_t(i) - 1].size)
                writer.setPageLayout(pageLayout(m_pages[size_t(i)].size));
            writer.newPage();
        }
        paintPage(*this, p, i, writer.resolution(), texts);
    }
    // Ending the painter writes the closing part of the PDF, including the trailer
    // appendDocumentInfo looks for.
    p.end();
}

QByteArray Report::PdfData() {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    SavePdf(buf);
    return bytes;
}

// pageIndex counts from 0, while the message shows the number counted from 1.
QImage Report::PageImage(int pageIndex, int dpi) {
    ensurePrepared();
    if (pageIndex < 0 || pageIndex >= PageCount())
        throw ERUVeException(QStringLiteral("Página %1 inexistente").arg(pageIndex + 1));
    const QSizeF size = m_pages[size_t(pageIndex)].size;
    // Rounded up so that no strip of the page is cut off: A4 at 96 dpi is 793.7 x 1122.5 and
    // becomes 794 x 1123 pixels.
    QImage img(int(std::ceil(size.width() * dpi / 25.4)), int(std::ceil(size.height() * dpi / 25.4)),
               QImage::Format_RGB32);
    // Set before the painter is opened, because font sizes in points are turned into pixels by the
    // image's resolution. Without it, text would not grow along with the coordinates at other dpi
    // values.
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    // A new QImage has undefined contents, so the paper has to be painted first.
    img.fill(Qt::white);
    QPainter p(&img);
    RenderPage(p, pageIndex, dpi);
    return img;
}

void Report::SavePageImage(int pageIndex, const QString& path, int dpi, int jpegQuality) {
    const QImage img = PageImage(pageIndex, dpi);
    // No format is passed, so Qt derives it from the extension of the path. The quality is held to
    // the range 0 to 100.
    if (!img.save(path, nullptr, std::clamp(jpegQuality, 0, 100)))
        throw ERUVeException(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path));
}

// Builds one self-contained page: each item becomes an absolutely positioned element in
// millimetres inside its page's box, and pictures are embedded as data. Later elements lie above
// earlier ones, which keeps the painting order. Titles, texts and barcode labels are escaped
// before they go into the markup.
QString Report::HtmlText() {
    ensurePrepared();
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                           "<style>body{background:#888;margin:0;padding:8px}"
                           ".page{position:relative;background:#fff;margin:0 auto 8px;overflow:hidden}"
                           ".page div,.page img{position:absolute;box-sizing:border-box}"
                           ".t{white-space:pre;line-height:1.15}</style></head><body>\n")
                .arg(Title.toHtmlEscaped());
    for (int i = 0; i < PageCount(); ++i) {
        const PreparedPage& page = m_pages[size_t(i)];
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(page.size.width()), mm(page.size.height()));
        for (const PageItem& it : page.items) {
            const QString box =
                QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                    .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()), mm(it.rect.height()));
            switch (it.kind) {
            case PageItem::Text: {
                const QString align = (it.align & Qt::AlignRight)     ? QStringLiteral("right")
                                      : (it.align & Qt::AlignHCenter) ? QStringLiteral("center")
                                                                      : QStringLiteral("left");
                QString style =
                    box + QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;")
                              .arg(it.font().family(), QString::number(it.font().pointSizeF()),
                                   cssColor(it.color()), align);
                if (it.font().bold())
                    style += QStringLiteral("font-weight:bold;");
                if (it.font().italic())
                    style += QStringLiteral("font-style:italic;");
                if (it.font().underline())
                    style += QStringLiteral("text-decoration:underline;");
                // Vertical writing runs downwards, so the element is turned by 180 degrees to read
                // upwards, as paintPage does for the same items.
                if (it.rotation == 90)
                    style += QStringLiteral("writing-mode:vertical-rl;transform:rotate(180deg);");
                html += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n")
                            .arg(style, pageItemText(it, i, PageCount(), m_printed).toHtmlEscaped());
                break;
            }
            case PageItem::Line: {
                // Decides which side carries the border. The height:0 or width:0 comes after the
                // box in the style, so it overrides the size given there. A line whose ends differ
                // by 0.01 mm or more in height is drawn as a vertical one.
                const bool horizontal = std::fabs(it.p1.y() - it.p2.y()) < 0.01;
                const QString border = QStringLiteral("%1 %2 %3")
                                           .arg(mm(it.penWidth()),
                                                it.penStyle() == Qt::SolidLine ? QStringLiteral("solid")
                                                                               : QStringLiteral("dotted"),
                                                cssColor(it.color()));
                html += QStringLiteral("<div style=\"%1%2\"></div>\n")
                            .arg(box, horizontal ? QStringLiteral("height:0;border-top:") + border
                                                 : QStringLiteral("width:0;border-left:") + border);
                break;
            }
            case PageItem::Rect:
            case PageItem::Ellipse: {
                QString style = box;
                if (it.penWidth() > 0)
                    style +=
                        QStringLiteral("border:%1 solid %2;").arg(mm(it.penWidth()), cssColor(it.color()));
                if (it.fill().alpha() > 0)
                    style += QStringLiteral("background:%1;").arg(cssColor(it.fill()));
                if (it.kind == PageItem::Ellipse)
                    style += QStringLiteral("border-radius:50%;");
                html += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
                break;
            }
            case PageItem::Image:
                html += QStringLiteral("<img style=\"%1\" src=\"%2\">\n")
                            .arg(box, pngDataUri(it.image ? *it.image : QImage()));
                break;
            case PageItem::Barcode:
                html += QStringLiteral("<img style=\"%1\" alt=\"%2\" src=\"%3\">\n")
                            .arg(box, it.text.toHtmlEscaped(), pngDataUri(detail::barcodePicture(it, 300)));
                break;
            case PageItem::RichText: {
                // Re-written by the text engine, so only its own subset of tags leaves here.
                QTextDocument doc;
                doc.setHtml(it.text);
                QString body = doc.toHtml();
                // Only what stands between the body tags is kept, because a complete document
                // cannot be nested in a div. If the tags are not found, the plain text is escaped
                // and used instead.
                const int b = body.indexOf(QStringLiteral("<body"));
                const int s = body.indexOf(u'>', b) + 1;
                const int e = body.lastIndexOf(QStringLiteral("</body>"));
                body = b >= 0 && e > s ? body.mid(s, e - s) : doc.toPlainText().toHtmlEscaped();
                html += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(box, body);
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

// Works in two passes: the first collects the texts of all pages and the column edges, the second
// writes the cells. The edges have to be complete first, because a column's number depends on how
// many edges lie to its left. Items other than plain texts are left out.
void Report::SaveXlsx(const QString& path) {
    ensurePrepared();
    struct Cell {
        double top, left;
        QString text;
    };
    // Columns are the distinct left edges of the texts across the report, rows the distinct tops per page.
    std::vector<std::vector<Cell>> pages;
    std::vector<double> lefts;
    for (int i = 0; i < PageCount(); ++i) {
        std::vector<Cell> cells;
        for (const PageItem& it : m_pages[size_t(i)].items) {
            if (it.kind != PageItem::Text)
                continue;
            const QString text = pageItemText(it, i, PageCount(), m_printed);
            if (text.trimmed().isEmpty())
                continue;
            cells.push_back({it.rect.top(), it.rect.left(), text});
            // Edges are rounded to whole millimetres, so texts at 10.2 and 10.4 share a column.
            // With edges 10.2, 10.4 and 55.0 there are two columns, 0 and 1.
            lefts.push_back(std::round(it.rect.left()));
        }
        // Tops within half a millimetre count as the same row, where the order goes from left to
        // right.
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return a.top < b.top - 0.5 || (std::fabs(a.top - b.top) <= 0.5 && a.left < b.left);
        });
        pages.push_back(std::move(cells));
    }
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());

    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        throw ERUVeException(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path));
    // Sheet names in a workbook may have at most 31 characters and none of those in the pattern.
    // If nothing is left, a null name lets the library choose its default.
    const QByteArray sheetName = (Title.isEmpty() ? QStringLiteral("Planilha1") : Title.left(31))
                                     .remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")))
                                     .toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.isEmpty() ? nullptr : sheetName.constData());
    lxw_row_t row = 0;
    for (const auto& cells : pages) {
        double rowTop = -1e9;
        bool any = false;
        for (const Cell& c : cells) {
            // Compared with the first cell of the row. Tops of 20.0, 20.3 and 25.0 give two rows:
            // the second cell stays, the third is 5 mm lower and starts a new row.
            if (any && c.top - rowTop > 0.5)
                ++row;
            if (!any || c.top - rowTop > 0.5)
                rowTop = c.top;
            any = true;
            // Finds an exact match, because each left edge was rounded the same way when it was
            // collected.
            const auto col =
                lxw_col_t(std::lower_bound(lefts.begin(), lefts.end(), std::round(c.left)) - lefts.begin());
            double number = 0;
            if (sheetNumber(c.text, number))
                worksheet_write_number(ws, row, col, number, nullptr);
            else
                worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), nullptr);
        }
        // Moves past the page's last row, so the next page starts on a new one. A page without
        // texts takes up no row.
        if (any)
            ++row;
    }
    // The library writes the file only at this point, so an unwritable path or a full disk shows
    // up here. The call also releases the workbook, whatever the outcome.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR)
        throw ERUVeException(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                 .arg(path, QString::fromUtf8(lxw_strerror(rc))));
}

// Places texts on a grid of characters. With 200 mm of printable width and 80 columns, a character
// is 2.5 mm wide, so a text 50 mm from the margin starts in column 20. Rotated texts are skipped,
// and rich text is flattened to one line.
QString Report::PlainText(int columns) {
    ensurePrepared();
    if (columns <= 0)
        throw ERUVeException(QStringLiteral("Número de colunas inválido"));
    const double charWidth = Page.PrintableWidth() / columns;
    const double lineHeight = 25.4 / 6; // six lines per inch, as the dot-matrix forms are ruled
    QString out;
    for (int i = 0; i < PageCount(); ++i) {
        const PreparedPage& page = m_pages[size_t(i)];
        // Ordered by row number, so items may come in any order and rows without text are simply
        // absent until the output loop fills them in.
        std::map<int, QString> lines;
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Text && it.kind != PageItem::RichText)
                continue;
            QString text =
                it.kind == PageItem::Text ? pageItemText(it, i, PageCount(), m_printed) : QString();
            if (it.kind == PageItem::RichText) {
                QTextDocument doc;
                doc.setHtml(it.text);
                text = doc.toPlainText().replace(u'\n', u' ');
            }
            if (it.rotation != 0 || text.isEmpty())
                continue;
            // A text 42 mm below the margin falls in row 10, as 42 / 4.23 is 9.9. Texts above the
            // margin go to row 0.
            const int row = std::max(0, int(std::lround((it.rect.top() - Page.MarginTop) / lineHeight)));
            int col = int(std::lround((it.rect.left() - Page.MarginLeft) / charWidth));
            const int cellWidth = int(std::lround(it.rect.width() / charWidth));
            if (it.align & Qt::AlignRight)
                col += cellWidth - int(text.size());
            else if (it.align & Qt::AlignHCenter)
                col += (cellWidth - int(text.size())) / 2;
            col = std::max(0, col);
            QString& line = lines[row];
            // Characters beyond the last column are dropped. The line is padded just as far as
            // needed, and only blanks are overwritten, so where two texts overlap the earlier one
            // keeps its characters.
            for (int k = 0; k < text.size() && col + k < columns; ++k) {
                if (line.size() <= col + k)
                    line = line.leftJustified(col + k + 1, u' ');
                if (line[col + k] == u' ')
                    line[col + k] = text[k];
            }
        }
        // The form feed goes between pages, not after the last one.
        if (i > 0)
            out += u'\f';
        int next = 0;
        for (const auto& [row, text] : lines) {
            // Writes the empty lines that precede this row. With texts in rows 2 and 5, two come
            // before the first and two between them.
            for (; next < row; ++next)
                out += QStringLiteral("\r\n");
            out += text.trimmed().isEmpty()
                       ? QString()
                       : QString(text).remove(QRegularExpression(QStringLiteral("\\s+$")));
            out += QStringLiteral("\r\n");
            next = row + 1;
        }
    }
    return out;
}

// The extension is compared in lower case, so "PDF" works as well; an unknown one raises an
// exception before any file is touched.
void Report::SaveToFile(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"pdf") {
        // Done before the file is opened, because opening for writing empties it: a report that
        // fails to prepare leaves the old file intact. The text formats have the same effect by
        // building their contents before calling writeFile.
        ensurePrepared();
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw ERUVeException(
                QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
        SavePdf(f);
    } else if (ext == u"rtf") {
        writeFile(path, RtfData());
    } else if (ext == u"html" || ext == u"htm") {
        writeFile(path, HtmlText().toUtf8());
    } else if (ext == u"xlsx") {
        SaveXlsx(path);
    } else if (ext == u"txt") {
        const QString text = PlainText();
        QStringEncoder enc("windows-1252");
        // Latin-1 is the substitute when the Qt build has no converter for windows-1252.
        writeFile(path, enc.isValid() ? QByteArray(enc.encode(text)) : text.toLatin1());
    } else if (ext == u"png" || ext == u"jpg" || ext == u"jpeg" || ext == u"bmp") {
        ensurePrepared();
        const QFileInfo info(path);
        for (int i = 0; i < PageCount(); ++i) {
            // Page 1 keeps the given path and later pages get a number: "out.png", "out_2.png",
            // "out_3.png". completeBaseName cuts only the last extension, so "a.b.png" continues
            // as "a.b_2.png".
            const QString name = i == 0 ? path
                                        : info.path() + u'/' + info.completeBaseName() + u'_' +
                                              QString::number(i + 1) + u'.' + info.suffix();
            SavePageImage(i, name);
        }
    } else {
        throw ERUVeException(QStringLiteral("Formato de arquivo não suportado: \"%1\"").arg(path));
    }
}

namespace {

// A static inside a function is created on first use, so the lookup can be set during start-up
// whatever the order in which other globals are initialised.
std::function<QStringList()>& printerNamesLookup() {
    static std::function<QStringList()> lookup;
    return lookup;
}

} // namespace

void SetPrinterNamesLookup(std::function<QStringList()> lookup) {
    printerNamesLookup() = std::move(lookup);
}

QStringList AvailablePrinterNames() {
    // Tested first because calling an empty std::function throws; with no lookup set, the list is
    // empty.
    return printerNamesLookup() ? printerNamesLookup()() : QStringList();
}

QPageLayout Report::PrintLayout(int pageIndex) {
    ensurePrepared();
    if (m_pages.empty())
        throw ERUVeException(QStringLiteral("O relatório não tem páginas"));
    // An index out of range is moved to the nearest page instead of failing. The test for an empty
    // report has to come first, since clamp needs an upper bound not below 0.
    return pageLayout(m_pages.at(size_t(std::clamp(pageIndex, 0, PageCount() - 1))).size);
}

} // namespace talvex::report
