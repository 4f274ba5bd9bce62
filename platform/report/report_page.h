#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace talvex::report {

// Bars of an encoded barcode, in a unit box (0..1 both ways), plus its human-readable texts.
struct BarcodeGeometry {
    struct Text {
        QPointF pos; // baseline centre, unit box
        double size; // font height, fraction of the box height
        QString text;
    };
    std::vector<QRectF> bars;
    std::vector<Text> texts;
    double aspect = 1;   // width / height of the symbol as encoded
    bool square = false; // 2D symbols keep their proportions
};

enum class SystemInfo { PageNumber, LastPageNumber, Date, Time, DateTime, PageOfPages };

// How a page item is drawn. Items that look alike share one style, so that a printout of many thousand
// items keeps each font and colour once; styles are kept for the life of the program (a handful per layout).
struct PageStyle {
    QFont font;
    QColor color = Qt::black;
    QColor fill = Qt::transparent;
    double penWidth = 0.2; // mm
    Qt::PenStyle penStyle = Qt::SolidLine;

    bool operator==(const PageStyle& o) const {
        return color == o.color && fill == o.fill && penWidth == o.penWidth && penStyle == o.penStyle &&
               font == o.font;
    }
    // The shared copy of this style; the same pointer for equal styles.
    static const PageStyle* Of(const PageStyle& style);
    static const PageStyle* Default();
};

// One drawing of a prepared page, in millimetres from the paper's top-left corner. Texts are single lines:
// wrapping is decided when the page is prepared, so every output prints the same lines.
struct PageItem {
    enum Kind { Text, Line, Rect, Ellipse, Image, Barcode, RichText };
    Kind kind = Text;
    int align = 0;    // Qt::Alignment flags
    int rotation = 0; // 0 or 90 (reading upwards)
    bool system = false;
    SystemInfo info = SystemInfo::PageNumber;
    QRectF rect;
    QPointF p1, p2; // Line ends
    const PageStyle* style = PageStyle::Default();
    QString text;    // Text: the line; RichText: the HTML
    QString caption; // text in front of a system value
    std::shared_ptr<const QImage> image;
    std::shared_ptr<const BarcodeGeometry> barcode;

    const QFont& font() const { return style->font; }
    const QColor& color() const { return style->color; }
    const QColor& fill() const { return style->fill; }
    double penWidth() const { return style->penWidth; }
    Qt::PenStyle penStyle() const { return style->penStyle; }
};

struct PreparedPage {
    QSizeF size;                 // mm
    bool paperEmulation = false; // printed unscaled on the printer's own sheet
    std::vector<PageItem> items;
};

// The text of a page item, with system values resolved for the given page.
QString pageItemText(const PageItem& item, int pageIndex, int pageCount, const QDateTime& printed);

} // namespace talvex::report
