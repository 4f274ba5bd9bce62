/*
 * Turns a band and its elements into a flat list of page items, in millimetres from the band's
 * top-left corner. layoutBand runs layoutElement on each visible element, which gets the text,
 * lets the print handler change it, and passes the box to the routine for the element's kind.
 * Growth is settled only after these calls: an element reports how tall it became, and layoutBand
 * then pushes down what lies below it and stretches the band. Fonts, shape styles, repeated field
 * texts and the spare item list live in the engine, so later bands reuse them.
 */
#include "platform/report/report.h"

#include "platform/base/eruve_exception.h"
#include "platform/report/report_data.h"
#include "platform/report/report_format.h"
#include "platform/report/report_internal.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

// Band layout: where each element of a band lands and how far memos, rich texts and pictures grow it.

namespace talvex::report {

namespace {

// The longest start of the line that fits the width with "…" after it; the line itself when it fits.
// Measured with the layout's own measures of the font (the same widths, without shaping every candidate).
QString elidedLine(const QString& line, double width, const FontMeasures::Font& font) {
    // The tolerance of 0.01 mm keeps rounding in the sum of advances from cutting a text that
    // fills its box exactly.
    if (font.width(line) <= width + detail::Eps)
        return line;
    const auto inicio = [&line](qsizetype n) {
        QString t = line.left(n);
        // Spaces before the cut are dropped, so "Total geral" cut after six characters gives
        // "Total…" and not "Total …".
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        return t + QChar(0x2026);
    };
    // Bisection: cabe characters are taken to fit and alem are known not to. With ten characters
    // of which six fit, it tries 5 (fits), 7 (too wide), 6 (fits) and stops at 6. If not even one
    // fits, cabe stays 0 and the result is the "…" alone.
    qsizetype cabe = 0, alem = line.size();
    while (cabe + 1 < alem) {
        const qsizetype meio = (cabe + alem) / 2;
        if (font.width(inicio(meio)) <= width + detail::Eps)
            cabe = meio;
        else
            alem = meio;
    }
    return inicio(cabe);
}

// Greedy wrapping: each word joins the current line while the whole line, measured again with it,
// still fits. The result has at least one line, so an empty paragraph keeps its height as a blank
// line.
QStringList wrapParagraph(const QString& para, double width, const FontMeasures::Font& font) {
    QStringList lines;
    if (para.isEmpty()) {
        lines << QString();
        return lines;
    }
    // Empty parts are kept, so a run of spaces inside a line survives when the words are joined
    // again. Spaces at the start of a paragraph are lost, because an empty line simply takes the
    // next word.
    const QStringList words = para.split(u' ');
    QString line;
    for (const QString& w : words) {
        const QString candidate = line.isEmpty() ? w : line + u' ' + w;
        if (line.isEmpty() || font.width(candidate) <= width + detail::Eps) {
            line = candidate;
        } else {
            lines << line;
            line = w;
        }
        // A word wider than the line is broken where it reaches the edge.
        while (font.width(line) > width + detail::Eps && line.size() > 1) {
            // n ends at the longest start that fits, or at 1 when not even that does, so each turn
            // takes at least one character and the loop ends. With room for four equal characters,
            // "abcdefghij" gives "abcd" and "efgh", and "ij" stays as the line that the next word
            // may join.
            int n = line.size() - 1;
            while (n > 1 && font.width(line.left(n)) > width + detail::Eps)
                --n;
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    lines << line;
    return lines;
}

PageItem textItem(const QRectF& r, const PageStyle* style, int align, const QString& text) {
    PageItem it;
    it.kind = PageItem::Text;
    it.rect = r;
    // Only the pointer is stored: many items share one style, which has to outlive them.
    it.style = style;
    it.align = align;
    it.text = text;
    return it;
}

// An element's text before its print handler sees it: a label's, the data a barcode encodes, a rich text's
// HTML (its field's, when it names one).
QString elementText(ReportElement& e, unsigned kind) {
    // The static casts rely on the bits that kindOf set from dynamic casts. Images and shapes have
    // no text, so their handlers receive an empty string.
    if (kind & ekLabel)
        return static_cast<ReportLabel&>(e).Text();
    if (kind & ekBarcode)
        return static_cast<ReportBarcode&>(e).CurrentData();
    if (kind & ekRichText) {
        auto& rt = static_cast<ReportRichText&>(e);
        return rt.DataField.isEmpty()
                   ? rt.Html
                   : detail::fieldValue(detail::sourceOf(rt.DataSource, e), rt.DataField).toString();
    }
    return QString();
}

// A label's lines. Kept on the stack: most texts are one line, and a list per text of every record was a good
// part of what laying out a long listing allocated.
struct LabelLines {
    // The two arrays run in parallel: paragraphEnds[i] belongs to text[i], so a line is added to
    // both together.
    QVarLengthArray<QString, 4> text;
    QVarLengthArray<bool, 4> paragraphEnds; // justified text leaves the last line of a paragraph ragged
};

// The label's text as the lines it shows: a line per paragraph, wrapped to the width where the label wraps;
// one line again where nothing keeps them apart; each cut short with "…" where the label elides.
void splitLabelLines(const ReportLabel& label, unsigned kind, const QString& text,
                     const FontMeasures::Font& measure, LabelLines& lines) {
    // Most texts are one line that is not wrapped: taken whole, without splitting it.
    const bool wraps = label.WordWrap && !label.AutoSize;
    // AutoSize switches wrapping off, since the box then takes its width from the lines and there
    // is no fixed width to wrap to.
    if (!wraps && !text.contains(u'\n')) {
        lines.text.append(text);
        lines.paragraphEnds.append(true);
    } else {
        for (const QString& para : text.split(u'\n')) {
            const QStringList wrapped = wraps ? wrapParagraph(para, label.Width, measure) : QStringList{para};
            for (qsizetype i = 0; i < wrapped.size(); ++i) {
                lines.text.append(wrapped[i]);
                lines.paragraphEnds.append(i + 1 == wrapped.size());
            }
        }
    }
    // Without wrapping, growth or a memo, the label is meant as a single line, so "Rua A" and
    // "Centro" on two lines become "Rua A Centro". This comes before eliding, so that the joined
    // line is cut once as a whole.
    if (lines.text.size() > 1 && !label.WordWrap && !label.AutoExpand && !(kind & ekMemo)) {
        QString joined = lines.text[0];
        for (qsizetype i = 1; i < lines.text.size(); ++i)
            joined += u' ' + lines.text[i];
        lines.text.clear();
        lines.text.append(joined);
        lines.paragraphEnds.clear();
        lines.paragraphEnds.append(true);
    }
    // Needs a fixed width, hence not with AutoSize. A label that kept several lines has each of
    // them cut on its own.
    if (label.Elide && !label.WordWrap && !label.AutoSize)
        for (QString& l : lines.text)
            l = elidedLine(l, label.Width, measure);
}

// The label's box fitted to its lines: as wide as the widest where the label sizes itself, as tall as all of
// them where it grows (and the band with it); otherwise the lines past its height are cut.
void fitLabelBox(const ReportLabel& label, int hAlign, const FontMeasures::Font& measure, LabelLines& lines,
                 QRectF& box, double& contentHeight, bool& expands) {
    // The alignment decides which edge stays put: right keeps the right edge, centre the middle,
    // anything else the left edge. A right-aligned box from 10 to 50 mm whose widest line is 24.8
    // mm becomes 25 mm wide, from 25 to 50.
    if (label.AutoSize) {
        double w = 0;
        for (const QString& l : lines.text)
            w = std::max(w, measure.width(l));
        w += 0.2;
        if (hAlign & Qt::AlignRight)
            box.setLeft(box.right() - w);
        else if (hAlign & Qt::AlignHCenter)
            box = QRectF(box.center().x() - w / 2, box.top(), w, box.height());
        else
            box.setWidth(w);
    }
    const double lh = measure.lineHeight;
    const double textHeight = lines.text.size() * lh;
    // The height never falls below the designed one: three lines of 4 mm in a 10 mm label give 12,
    // a single line leaves it at 10. layoutBand works out the growth from contentHeight, so the
    // box and contentHeight must agree.
    if (label.AutoExpand) {
        expands = true;
        contentHeight = std::max(label.Height, textHeight);
        box.setHeight(contentHeight);
    } else {
        // Lines that do not fit the element are cut, but the first always shows.
        const int fit = std::max(1, int((label.Height + detail::Eps) / lh));
        // Only text is shortened. The flags left over in paragraphEnds do no harm, because
        // layoutLabel counts by text.
        while (lines.text.size() > fit)
            lines.text.removeLast();
    }
}

// A justified line, word by word: the words spread over the line's width with equal gaps between them.
void putJustifiedLine(const QString& line, const QRectF& lr, const FontMeasures::Font& measure,
                      const PageStyle* style, std::vector<PageItem>& out) {
    // Empty parts are skipped, so double spaces do not count as words and receive no gap of their
    // own.
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    double used = 0;
    for (const QString& w : words)
        used += measure.width(w);
    // The width left over is shared among the gaps: four words that use 70 of 100 mm are set 10 mm
    // apart, and the last one ends at the right edge. A single word has no gap, which also avoids
    // dividing by zero.
    const double gap = words.size() > 1 ? (lr.width() - used) / (words.size() - 1) : 0;
    double x = lr.left();
    for (const QString& w : words) {
        const double ww = measure.width(w);
        // The extra 0.1 mm only widens the word's box; the next word starts from the measured
        // width, so it does not add up along the line.
        out.push_back(
            textItem(QRectF(x, lr.top(), ww + 0.1, lr.height()), style, Qt::AlignLeft | Qt::AlignTop, w));
        x += ww + gap;
    }
}

// The picture (the element's own, or its field's) in the box as its scaling puts it; nothing without one.
void layoutImage(ReportImage& img, const QRectF& box, std::vector<PageItem>& out) {
    QImage pic = img.Picture;
    if (!img.DataField.isEmpty()) {
        const QVariant v = detail::fieldValue(detail::sourceOf(img.DataSource, img), img.DataField);
        // A named field replaces the element's own picture even when it is empty, so a record
        // without an image prints none. Bytes that are there but cannot be decoded stop the layout
        // with an exception.
        pic = QImage();
        if (!v.toByteArray().isEmpty() && !pic.loadFromData(v.toByteArray()))
            throw ERUVeException(QStringLiteral("Dados de imagem inválidos no campo %1").arg(img.DataField));
    }
    if (pic.isNull())
        return;
    QRectF r = box;
    const double aspect = double(pic.width()) / pic.height();
    // The natural size in millimetres, taking 96 dots per inch unless the picture states its own
    // resolution: 960 pixels are 254 mm.
    QSizeF natural(pic.width() * 25.4 / 96.0, pic.height() * 25.4 / 96.0);
    if (pic.dotsPerMeterX() > 0)
        natural =
            QSizeF(pic.width() * 1000.0 / pic.dotsPerMeterX(), pic.height() * 1000.0 / pic.dotsPerMeterY());
    // Proportional scales the picture up or down to fill the box. Center and TopLeft keep the
    // natural size and come here only when it exceeds the box in either direction.
    if (img.Scaling == ReportImage::Mode::Proportional ||
        ((img.Scaling == ReportImage::Mode::Center || img.Scaling == ReportImage::Mode::TopLeft) &&
         (natural.width() > box.width() || natural.height() > box.height()))) {
        // Tries the full width first, then falls back to the full height. A picture twice as wide
        // as high in a box of 60 by 20 mm would be 30 high, so it becomes 40 by 20.
        QSizeF s(box.width(), box.width() / aspect);
        if (s.height() > box.height())
            s = QSizeF(box.height() * aspect, box.height());
        natural = s;
    }
    // Stretch keeps the whole box. The other modes take the computed size, centred in the box
    // except for TopLeft, which stays at its corner.
    if (img.Scaling != ReportImage::Mode::Stretch) {
        r.setSize(natural);
        if (img.Scaling != ReportImage::Mode::TopLeft)
            r.moveCenter(box.center());
    }
    PageItem it;
    it.kind = PageItem::Image;
    it.rect = r;
    it.image = std::make_shared<const QImage>(pic);
    out.push_back(std::move(it));
}

// The rich text laid out at the element's width (at 1200 dpi), growing the box to its height where it grows.
void layoutRichText(const ReportRichText& rt, const QString& text, QRectF& box, std::vector<PageItem>& out,
                    double& contentHeight, bool& expands) {
    QTextDocument doc;
    doc.setDefaultFont(ReportResolveFont(rt.Font));
    doc.setDocumentMargin(0);
    doc.setHtml(text);
    // The document works in pixels of its paint device, so the width goes in and the height comes
    // out through this factor.
    const double pxPerMm = 1200.0 / 25.4;
    QImage dev(1, 1, QImage::Format_Mono);
    dev.setDotsPerMeterX(int(1200.0 / 0.0254 + 0.5));
    dev.setDotsPerMeterY(int(1200.0 / 0.0254 + 0.5));
    // The device must be set before the height is read; otherwise the line breaks and the height
    // would follow another resolution than pxPerMm.
    doc.documentLayout()->setPaintDevice(&dev);
    doc.setTextWidth(rt.Width * pxPerMm);
    const double h = doc.size().height() / pxPerMm;
    // Without AutoExpand the box keeps its designed height, yet the item still carries the whole
    // HTML.
    if (rt.AutoExpand) {
        expands = true;
        contentHeight = std::max(rt.Height, h);
        box.setHeight(contentHeight);
    }
    PageItem it;
    it.kind = PageItem::RichText;
    it.rect = box;
    it.text = text;
    PageStyle st;
    st.font = ReportResolveFont(rt.Font);
    it.style = PageStyle::Of(st);
    out.push_back(std::move(it));
}

} // namespace

const PageStyle* ReportEngine::shapeStyle(const QColor& color, const QColor& fill, double penWidth,
                                          Qt::PenStyle penStyle) {
    // A linear search over the few combinations a report uses. Values are compared exactly, and
    // equal drawings get the same pointer, so PageStyle::Of runs once per combination.
    for (const PageStyle* s : m_shapeStyles)
        if (s->color == color && s->fill == fill && s->penWidth == penWidth && s->penStyle == penStyle)
            return s;
    PageStyle st;
    st.color = color;
    st.fill = fill;
    st.penWidth = penWidth;
    st.penStyle = penStyle;
    m_shapeStyles.push_back(PageStyle::Of(st));
    return m_shapeStyles.back();
}

void ReportEngine::addBorders(std::vector<PageItem>& out, const QRectF& r, const ReportBorders& b) {
    const PageStyle* style = shapeStyle(b.Color, Qt::transparent, b.Width);
    // A line's geometry is held twice, as end points and as the rectangle around them. Code that
    // moves a line has to move both, as layoutBand does.
    auto line = [&](QPointF a, QPointF z) {
        PageItem it;
        it.kind = PageItem::Line;
        it.p1 = a;
        it.p2 = z;
        it.rect = QRectF(a, z).normalized();
        it.style = style;
        out.push_back(std::move(it));
    };
    if (b.Top)
        line(r.topLeft(), r.topRight());
    if (b.Bottom)
        line(r.bottomLeft(), r.bottomRight());
    if (b.Left)
        line(r.topLeft(), r.bottomLeft());
    if (b.Right)
        line(r.topRight(), r.bottomRight());
}

unsigned ReportEngine::kindOf(const ReportElement& e) {
    if (e.m_kind)
        return e.m_kind;
    // ekKnown makes the stored value non-zero even for a class that matches none of the tests, so
    // the dynamic casts run once per element and not once per record.
    unsigned k = ekKnown;
    if (dynamic_cast<const ReportLabel*>(&e)) {
        // The tests inside are independent, so a label can carry several of these bits, and each
        // of them implies ekLabel. A plain memo gets at least 1 + 2 + 8 = 11.
        k |= ekLabel;
        if (dynamic_cast<const ReportSystemInfo*>(&e))
            k |= ekSystemInfo;
        if (dynamic_cast<const ReportMemo*>(&e))
            k |= ekMemo;
        if (dynamic_cast<const ReportDBResult*>(&e))
            k |= ekDBResult;
        if (dynamic_cast<const ReportDBText*>(&e))
            k |= ekDBText;
    } else if (dynamic_cast<const ReportBarcode*>(&e)) {
        k |= ekBarcode;
    } else if (dynamic_cast<const ReportRichText*>(&e)) {
        k |= ekRichText;
    } else if (dynamic_cast<const ReportImage*>(&e)) {
        k |= ekImage;
    } else if (dynamic_cast<const ReportShape*>(&e)) {
        k |= ekShape;
    }
    e.m_kind = k;
    return k;
}

void ReportEngine::layoutLabel(ReportLabel& label, unsigned kind, QString& text, QRectF& box,
                               std::vector<PageItem>& out, double& contentHeight, bool& expands) {
    // The pointer stays valid when a later call to of() adds a font, because each Font is
    // allocated on its own and the vector moves only the owners.
    const FontMeasures::Font* measure = &m_fonts.of(label.Font);
    const int hAlign = int(label.Alignment & Qt::AlignHorizontal_Mask);
    const int vAlign = int(label.Alignment & Qt::AlignVertical_Mask);
    // A turned label takes no part in shrinking, wrapping or growing: it becomes one item over the
    // whole box, with its line breaks turned into spaces.
    if (label.Rotation == 90) {
        text.replace(u'\n', u' ');
        PageItem it = textItem(box, measure->style(label.Color),
                               (hAlign ? hAlign : Qt::AlignLeft) | Qt::AlignVCenter, text);
        it.rotation = 90;
        out.push_back(std::move(it));
        return;
    }
    // Measures the whole text as one line and goes down a point at a time. From 10 pt with a
    // minimum of 8 it tries 9 and 8, then stops even if the text is still too wide. The floor of
    // 1.0 keeps the size above zero, which ReportResolveFont would turn back into 8 pt and the
    // loop would not end.
    if (label.ShrinkToFitMinSize > 0) {
        while (measure->resolved.pointSizeF() > std::max(1.0, label.ShrinkToFitMinSize) &&
               measure->width(text) > label.Width + detail::Eps) {
            QFont smaller = measure->resolved;
            smaller.setPointSizeF(smaller.pointSizeF() - 1);
            measure = &m_fonts.of(smaller);
        }
    }
    // Style and line height are taken after the shrinking, so that wrapping, placing and painting
    // agree on the final font.
    const PageStyle* style = measure->style(label.Color);
    const double lh = measure->lineHeight;
    LabelLines lines;
    splitLabelLines(label, kind, text, *measure, lines);
    fitLabelBox(label, hAlign, *measure, lines, box, contentHeight, expands);
    // Counted after fitLabelBox has cut the lines and sized the box. Two lines of 4 mm centred in
    // 20 mm start 6 mm below the top.
    const double block = lines.text.size() * lh;
    double y = box.top();
    if (vAlign & Qt::AlignBottom)
        y = box.bottom() - block;
    else if (vAlign & Qt::AlignVCenter)
        y = box.top() + (box.height() - block) / 2;
    const bool justify = hAlign & Qt::AlignJustify;
    auto* const si = kind & ekSystemInfo ? static_cast<ReportSystemInfo*>(&label) : nullptr;
    for (int i = 0; i < lines.text.size(); ++i) {
        const QRectF lr(box.left(), y + i * lh, box.width(), lh);
        const bool lastOfParagraph = lines.paragraphEnds[i];
        // The last line of a paragraph and a line without spaces are set from the left instead of
        // being spread.
        if (justify && !lastOfParagraph && lines.text[i].contains(u' ')) {
            putJustifiedLine(lines.text[i], lr, *measure, style, out);
        } else {
            const int h = justify ? Qt::AlignLeft : (hAlign ? hAlign : Qt::AlignLeft);
            // insert returns the entry already in the set when the text is there, so rows that
            // repeat a value share one string buffer instead of each holding its own.
            if (kind & ekDBText)
                lines.text[i] = *m_pageTexts.insert(lines.text[i]);
            PageItem it = textItem(lr, style, h | Qt::AlignTop, lines.text[i]);
            // A system item does not keep its line: caption takes the label's whole text and text
            // takes the page format. Its place and size still come from the lines measured above.
            if (si) {
                it.system = true;
                it.info = si->Info;
                it.caption = text;
                it.text = si->PageOfPagesFormat;
            }
            out.push_back(std::move(it));
        }
    }
}

void ReportEngine::layoutShape(const ReportShape& sh, const QRectF& box, std::vector<PageItem>& out) {
    PageItem it;
    it.rect = box;
    it.style = shapeStyle(sh.Color, sh.Fill, sh.PenWidth, sh.PenStyle);
    switch (sh.Shape) {
    case ReportShape::Kind::Rectangle:
    case ReportShape::Kind::RoundRect:
        it.kind = PageItem::Rect;
        break;
    case ReportShape::Kind::Ellipse:
        it.kind = PageItem::Ellipse;
        break;
    case ReportShape::Kind::HorizontalLine:
        it.kind = PageItem::Line;
        // The line runs through the middle of the box, while rect stays the full box.
        it.p1 = QPointF(box.left(), box.center().y());
        it.p2 = QPointF(box.right(), box.center().y());
        break;
    case ReportShape::Kind::VerticalLine:
        it.kind = PageItem::Line;
        it.p1 = QPointF(box.center().x(), box.top());
        it.p2 = QPointF(box.center().x(), box.bottom());
        break;
    case ReportShape::Kind::Diagonal:
        it.kind = PageItem::Line;
        it.p1 = box.topLeft();
        it.p2 = box.bottomRight();
        break;
    case ReportShape::Kind::InverseDiagonal:
        it.kind = PageItem::Line;
        // Here p1 is the lower end, unlike in the other diagonal. This is why layoutBand compares
        // the two ends before stretching a line.
        it.p1 = box.bottomLeft();
        it.p2 = box.topRight();
        break;
    }
    out.push_back(it);
}

// A barcode square (a QR code) keeps its sides equal, centred in the box; nothing to encode draws nothing.
void ReportEngine::layoutBarcode(const ReportBarcode& bc, const QString& text, const QRectF& box,
                                 std::vector<PageItem>& out) {
    if (text.isEmpty())
        return;
    PageItem it;
    it.kind = PageItem::Barcode;
    it.barcode = bc.Encode(text);
    it.text = text;
    it.style = shapeStyle(bc.Color, Qt::transparent, 0.2);
    it.rect = box;
    if (it.barcode->square) {
        // In a box of 40 by 25 mm the square is 25 mm wide and starts 7.5 mm in from the left.
        const double side = std::min(box.width(), box.height());
        it.rect = QRectF(box.left(), box.top(), side, side);
        it.rect.moveCenter(box.center());
    }
    out.push_back(it);
}

void ReportEngine::layoutElement(ReportElement& e, std::vector<PageItem>& out, double& contentHeight,
                                 bool& expands) {
    // Set before the early return, so an element that does not print reports no growth.
    contentHeight = e.Height;
    expands = false;
    const unsigned kind = kindOf(e);
    QString text = elementText(e, kind);
    bool printIt = true;
    // Visible is tested after the handler, so an element hidden by its own handler is left out for
    // this record.
    if (e.OnBeforePrint)
        e.OnBeforePrint(text, printIt);
    if (!printIt || !e.Visible)
        return;

    // Built after the handler, so a position or size it changes already counts here.
    QRectF box(e.Left, e.Top, e.Width, e.Height);
    // An index and not a pointer, since the list may reallocate as items are added. The background
    // goes in first, so that it lies under the content.
    const size_t first = out.size();
    if (e.Background.alpha() > 0) {
        PageItem bg;
        bg.kind = PageItem::Rect;
        bg.rect = box;
        bg.style = shapeStyle(Qt::black, e.Background, 0);
        out.push_back(std::move(bg));
    }

    if (kind & ekLabel)
        layoutLabel(static_cast<ReportLabel&>(e), kind, text, box, out, contentHeight, expands);
    else if (kind & ekImage)
        layoutImage(static_cast<ReportImage&>(e), box, out);
    else if (kind & ekShape)
        layoutShape(static_cast<const ReportShape&>(e), box, out);
    else if (kind & ekBarcode)
        layoutBarcode(static_cast<const ReportBarcode&>(e), text, box, out);
    else if (kind & ekRichText)
        layoutRichText(static_cast<const ReportRichText&>(e), text, box, out, contentHeight, expands);
    // Drawn around the box as the label or rich text left it, so the borders follow an element
    // that sized itself or grew.
    if (e.Borders.Any())
        addBorders(out, box, e.Borders);
    // The background was added before the content's height was known and is brought to it here.
    if (expands && !out.empty() && out[first].kind == PageItem::Rect && e.Background.alpha() > 0)
        out[first].rect.setHeight(contentHeight);
}

BandLayout ReportEngine::layoutBand(ReportBand& b, double width) {
    // The elements' items go straight into the band's list (one list, its room kept from band to band);
    // each element keeps the stretch of it that is its own.
    struct Placed {
        ReportElement* e;
        // The element's items are those from index from up to, but not including, to. growth is
        // how much taller it became, shift how far it moves down.
        size_t from, to;
        double growth = 0;
        double shift = 0;
    };
    QVarLengthArray<Placed, 32> placed;
    BandLayout l;
    // Takes over the buffer that recycle left behind. The clear that follows guarantees an empty
    // list whatever the move left in it.
    l.items = std::move(m_spare);
    l.items.clear();
    if (b.Background.alpha() > 0) {
        PageItem bg; // its height is known once the elements have grown the band
        bg.kind = PageItem::Rect;
        bg.style = shapeStyle(Qt::black, b.Background, 0);
        l.items.push_back(std::move(bg));
    }
    bool grows = false;
    for (const auto& e : b.m_elements) {
        // An element already hidden is skipped before layoutElement, so its print handler does not
        // run.
        if (!e->Visible)
            continue;
        const size_t from = l.items.size();
        double h = 0;
        bool expands = false;
        layoutElement(*e, l.items, h, expands);
        const double growth = expands ? std::max(0.0, h - e->Height) : 0;
        grows = grows || growth > 0;
        placed.append(Placed{e.get(), from, l.items.size(), growth, 0});
    }
    // Elements below a grown memo move down with it.
    double grow = 0;
    // When nothing grew, every shift is zero and the items are already in place.
    if (grows) {
        std::vector<size_t> order(size_t(placed.size()));
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorted from top to bottom so that an element's shift is final before those below it read
        // it. Only indices are sorted: the items keep their drawing order.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t c) { return placed[a].e->Top < placed[c].e->Top; });
        for (size_t oi = 0; oi < order.size(); ++oi) {
            Placed& p = placed[order[oi]];
            for (size_t oj = 0; oj < oi; ++oj) {
                const Placed& q = placed[order[oj]];
                // Compares designed positions, and only vertically, so a grown memo also pushes
                // elements in other columns, but not those beside it. The largest push counts, not
                // the sum. A memo that grows 10 mm moves the element under it by 10; if that one
                // grows 3, the next below moves by 13.
                if (q.growth > 0 && q.e->Top + q.e->Height <= p.e->Top + detail::Eps)
                    p.shift = std::max(p.shift, q.shift + q.growth);
            }
            // The band grows by the largest move of any element's bottom edge, 13 mm in that case,
            // so free space under the last element is kept.
            grow = std::max(grow, p.shift + p.growth);
        }
        for (const Placed& p : placed) {
            auto* sh = dynamic_cast<ReportShape*>(p.e);
            // Together with its shift, the shape's bottom moves by exactly grow and keeps its
            // distance to the band's bottom: with grow 13 and shift 10 it stretches by 3.
            const double stretch = sh && sh->StretchWithBand ? grow - p.shift : 0;
            for (size_t k = p.from; k < p.to; ++k) {
                PageItem& it = l.items[k];
                it.rect.translate(0, p.shift);
                it.p1.ry() += p.shift;
                it.p2.ry() += p.shift;
                if (stretch > 0) {
                    // The top edge stays. Of a vertical or diagonal line only the lower end moves,
                    // whichever of the two points that is.
                    it.rect.setBottom(it.rect.bottom() + stretch);
                    (it.p1.y() > it.p2.y() ? it.p1 : it.p2).ry() += stretch;
                }
            }
        }
    }
    l.height = b.Height + grow;
    // The band's background was added before any element, so it is the first item; only now is the
    // final height known.
    if (b.Background.alpha() > 0)
        l.items.front().rect = QRectF(0, 0, width, l.height);
    // Added last, at the final height, so the band's borders come after its elements in the list.
    if (b.Borders.Any())
        addBorders(l.items, QRectF(0, 0, width, l.height), b.Borders);
    return l;
}

} // namespace talvex::report
