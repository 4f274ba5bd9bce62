#pragma once

// Helpers the report model and the engine share.

#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSet>
#include <QSizeF>
#include <QVariant>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace talvex::report::detail {

// Latin letters, digits and punctuation (no marks, controls, soft hyphen or length-variant separator): with
// kerning off, as every report font has it, a line of these in a font without ligatures is its characters'
// glyphs side by side, each at its own advance. Measuring and painting keep tables of them per font.
constexpr char16_t LatinEnd = 0x250;

inline bool latinAlone(char16_t u) {
    return u >= 0x20 && u < LatinEnd && !(u >= 0x7f && u < 0xa0) && u != 0xad;
}

// A field of the current record; nothing past the end or without a field name.
inline QVariant fieldValue(ReportDataSource* ds, const QString& field) {
    if (!ds || field.isEmpty() || ds->Eof())
        return QVariant();
    return ds->FieldValue(field);
}

// The element's own data source, else the one of its band's section.
inline ReportDataSource* sourceOf(ReportDataSource* own, const ReportElement& e) {
    if (own)
        return own;
    return e.Band() && e.Band()->Section() ? e.Band()->Section()->DataSource : nullptr;
}

inline constexpr double Eps = 0.01; // mm

// A barcode item drawn on a white picture of its size, for the outputs that carry pictures only.
QImage barcodePicture(const PageItem& item, int dpi);

} // namespace talvex::report::detail

namespace talvex::report {

// The fonts a layout measures with, each resolved and measured once per run instead of once per text: what
// ReportResolveFont, ReportTextWidth and ReportLineHeight give, without building a font and its metrics
// for every element of every record.
class FontMeasures {
public:
    struct Font {
        Font(const QFont& requested, const QFont& resolved);
        QFont requested, resolved;
        QFontMetricsF metrics;
        double lineHeight;
        double width(const QString& text) const;
        // The shared style of a text in this font and colour.
        const PageStyle* style(const QColor& color) const;

    private:
        mutable std::vector<std::pair<QColor, const PageStyle*>> m_styles;
        // Advances of the Latin characters, filled as they are met (negative: not yet measured); empty when
        // the font joins letters, so that a text is not the sum of its characters.
        mutable std::vector<double> m_advances;
    };
    const Font& of(const QFont& requested);

private:
    std::vector<std::unique_ptr<Font>> m_fonts;
};

// The classes of an element the engine tells apart, as bits.
enum ElementKind : unsigned {
    ekKnown = 1,
    ekLabel = 2,
    ekSystemInfo = 4,
    ekMemo = 8,
    ekDBResult = 16,
    ekBarcode = 32,
    ekRichText = 64,
    ekImage = 128,
    ekShape = 256,
    ekDBText = 512,
};

struct BandLayout {
    double height = 0;
    std::vector<PageItem> items; // relative to the band's top-left corner
};

class ReportEngine {
public:
    explicit ReportEngine(Report& r) : m_r(r), m_paper(r.Page.Size()) {}

    void run();
    void place(ReportBand& band);
    int currentPage() const { return int(m_r.m_pages.size()); }

private:
    double limit() const;
    void newPage();
    void closePage();
    void ensureHeadings(ReportSection* sec);
    void runSection(ReportSection* sec);
    void processRecord(ReportSection* sec, int& openGroups);
    void closeGroups(ReportSection* sec, int from, int& openGroups);
    QStringList groupKeys(ReportSection* sec);
    void accumulate(ReportSection* sec);
    void collectResults(ReportSection* sec, const std::vector<std::unique_ptr<ReportBand>>& bands);
    static unsigned kindOf(const ReportElement& e);
    BandLayout layoutBand(ReportBand& band, double width);
    void addBorders(std::vector<PageItem>& out, const QRectF& r, const ReportBorders& b);
    // The shared style of a drawing (no font).
    const PageStyle* shapeStyle(const QColor& color, const QColor& fill, double penWidth,
                                Qt::PenStyle penStyle = Qt::SolidLine);
    // A band's items go back here once placed, so that the next band is laid out without allocating.
    void recycle(std::vector<PageItem>&& items) {
        items.clear();
        m_spare = std::move(items);
    }
    void layoutElement(ReportElement& e, std::vector<PageItem>& out, double& contentHeight, bool& expands);
    // The items of an element of each kind in its box; a label may size or grow the box (and then says so).
    void layoutLabel(ReportLabel& label, unsigned kind, QString& text, QRectF& box,
                     std::vector<PageItem>& out, double& contentHeight, bool& expands);
    void layoutShape(const ReportShape& sh, const QRectF& box, std::vector<PageItem>& out);
    void layoutBarcode(const ReportBarcode& bc, const QString& text, const QRectF& box,
                       std::vector<PageItem>& out);
    void put(std::vector<PageItem>&& items, double x, double y);
    void resetGrid() { m_gridBand = nullptr; }
    // Heights of the visible bottom-aligned detail bands that directly follow the band in its section.
    double bottomStackBelow(const ReportBand& b) const;

    Report& m_r;
    QSizeF m_paper;
    PreparedPage* m_page = nullptr;
    double m_y = 0;
    bool m_pageHasContent = false;
    bool m_inPageFrame = false;
    std::vector<ReportSection*> m_active;
    std::set<ReportSection*> m_started;       // headings printed in the current pass
    std::set<ReportSection*> m_reserveFooter; // column footers kept room for
    std::set<ReportBand*> m_inHandler;
    std::map<ReportSection*, std::vector<ReportDBResult*>> m_results;
    FontMeasures m_fonts;
    std::vector<const PageStyle*> m_shapeStyles;
    std::vector<PageItem> m_spare;
    // The field values printed on the current page, each kept once however many rows repeat it.
    QSet<QString> m_pageTexts;
    ReportBand* m_gridBand = nullptr;
    int m_gridCol = 0;
    double m_gridTop = 0, m_gridRowHeight = 0;
};

} // namespace talvex::report
