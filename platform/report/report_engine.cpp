#include "platform/report/report.h"

#include "platform/base/eruve_exception.h"
#include "platform/report/report_data.h"
#include "platform/report/report_format.h"
#include "platform/report/report_internal.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

// The engine: lays the bands of a report out on pages (page breaks, groups, sub-details, column grids,
// growing memos and bands split across pages).

namespace talvex::report {

namespace {

constexpr double Eps = 0.01; // mm

bool isHeading(BandType t) {
    return t == BandType::btTitle || t == BandType::btColumnHeader;
}

} // namespace

// ---- the engine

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
    BandLayout layoutBand(ReportBand& band, double width);
    void layoutElement(ReportElement& e, std::vector<PageItem>& out, double& contentHeight, bool& expands);
    void put(const std::vector<PageItem>& items, double x, double y);
    void resetGrid() { m_gridBand = nullptr; }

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
    ReportBand* m_gridBand = nullptr;
    int m_gridCol = 0;
    double m_gridTop = 0, m_gridRowHeight = 0;
};

double ReportEngine::limit() const {
    if (m_r.Page.UnlimitedHeight)
        return std::numeric_limits<double>::infinity();
    double reserve = 0;
    for (const auto& b : m_r.m_bands)
        if (b->Type == BandType::btFooter && b->Visible)
            reserve += b->Height;
    for (ReportSection* s : m_reserveFooter)
        for (const auto& b : s->m_bands)
            if (b->Type == BandType::btColumnFooter && b->Visible)
                reserve += b->Height;
    return m_paper.height() - m_r.Page.MarginBottom - reserve;
}

void ReportEngine::newPage() {
    if (m_page)
        closePage();
    m_r.m_pages.push_back(PreparedPage{m_paper, {}});
    m_page = &m_r.m_pages.back();
    m_y = m_r.Page.MarginTop;
    resetGrid();
    m_inPageFrame = true;
    for (const auto& b : m_r.m_bands)
        if (b->Type == BandType::btHeader)
            place(*b);
    for (ReportSection* s : m_active)
        if (m_started.count(s))
            for (const auto& b : s->m_bands)
                if (b->Type == BandType::btColumnHeader)
                    place(*b);
    m_inPageFrame = false;
    m_pageHasContent = false;
}

void ReportEngine::closePage() {
    resetGrid();
    m_inPageFrame = true;
    // Column footers of the sections still running, innermost first, in the room kept for them.
    for (auto it = m_active.rbegin(); it != m_active.rend(); ++it)
        if (m_reserveFooter.count(*it))
            for (const auto& b : (*it)->m_bands)
                if (b->Type == BandType::btColumnFooter && b->Visible) {
                    BandLayout l = layoutBand(*b, m_r.Page.PrintableWidth());
                    put(l.items, m_r.Page.MarginLeft, m_y);
                    m_y += l.height;
                }
    std::vector<BandLayout> footers;
    double total = 0;
    for (const auto& b : m_r.m_bands) {
        if (b->Type != BandType::btFooter || !b->Visible)
            continue;
        bool printIt = true;
        if (b->OnBeforePrint)
            b->OnBeforePrint(*b, printIt);
        if (!printIt || !b->Visible)
            continue;
        footers.push_back(layoutBand(*b, m_r.Page.PrintableWidth()));
        total += footers.back().height;
    }
    double y = m_paper.height() - m_r.Page.MarginBottom - total;
    if (m_r.Page.UnlimitedHeight) {
        y = m_y;
        m_page->size.setHeight(m_y + total + m_r.Page.MarginBottom);
    }
    for (const BandLayout& l : footers) {
        put(l.items, m_r.Page.MarginLeft, y);
        y += l.height;
    }
    m_inPageFrame = false;
    m_page = nullptr;
}

void ReportEngine::ensureHeadings(ReportSection* sec) {
    if (m_started.count(sec))
        return;
    if (sec->m_parent)
        ensureHeadings(sec->m_parent);
    m_started.insert(sec);
    const bool isReport = sec == &m_r;
    for (const auto& b : sec->m_bands)
        if (isHeading(b->Type) || (!isReport && b->Type == BandType::btHeader))
            place(*b);
    m_reserveFooter.insert(sec);
}

void ReportEngine::collectResults(ReportSection* sec, const std::vector<std::unique_ptr<ReportBand>>& bands) {
    for (const auto& b : bands) {
        for (const auto& e : b->m_elements)
            if (auto* r = dynamic_cast<ReportDBResult*>(e.get())) {
                r->Reset();
                m_results[sec].push_back(r);
            }
        collectResults(sec, b->m_children);
    }
}

void ReportEngine::accumulate(ReportSection* sec) {
    for (ReportDBResult* r : m_results[sec]) {
        if (r->ComputeValue) {
            r->accumulate(r->ComputeValue());
        } else if (!r->DataField.isEmpty()) {
            const QVariant v =
                detail::fieldValue(r->DataSource ? r->DataSource : sec->DataSource, r->DataField);
            if (r->Function == ReportDBResult::Aggregate::Count) {
                if (v.isValid() && !v.isNull())
                    r->accumulate(1);
            } else if (v.isValid() && !v.isNull()) {
                r->accumulate(v.toDouble());
            }
        } else if (r->Function == ReportDBResult::Aggregate::Count) {
            r->accumulate(1);
        }
    }
}

QStringList ReportEngine::groupKeys(ReportSection* sec) {
    QStringList keys;
    for (const auto& g : sec->m_groups) {
        if (g->KeyFunction) {
            keys << g->KeyFunction();
            continue;
        }
        QStringList parts;
        for (const QString& f : g->DataFields.split(u';', Qt::SkipEmptyParts))
            parts << detail::fieldValue(sec->DataSource, f.trimmed()).toString();
        keys << parts.join(QChar(0x1f));
    }
    return keys;
}

void ReportEngine::closeGroups(ReportSection* sec, int from, int& openGroups) {
    for (int i = openGroups - 1; i >= from; --i) {
        ReportGroup& g = *sec->m_groups[size_t(i)];
        if (g.Visible)
            for (const auto& b : g.m_footers)
                place(*b);
    }
    openGroups = std::min(openGroups, from);
}

void ReportEngine::processRecord(ReportSection* sec, int& openGroups) {
    ++sec->m_recNo;
    if (sec->PageBreakBetweenRecords && sec->m_recNo > 1 && m_pageHasContent)
        newPage();
    for (int i = openGroups; i < int(sec->m_groups.size()); ++i) {
        ReportGroup& g = *sec->m_groups[size_t(i)];
        if (g.NewPageOnBreak && m_pageHasContent && sec->m_recNo > 1)
            newPage();
        if (g.Visible)
            for (const auto& b : g.m_headers)
                place(*b);
    }
    openGroups = int(sec->m_groups.size());
    accumulate(sec);
    for (const auto& sd : sec->m_subDetails)
        if (sd->Where == ReportSection::Positioning::BeforeDetail && sec->m_recNo == 1)
            runSection(sd.get());
    auto details = [&] {
        for (const auto& b : sec->m_bands)
            if (b->Type == BandType::btDetail)
                place(*b);
    };
    if (sec->KeepRecordTogether && m_page) {
        // Laid out once; when the record broke over a page that already held others, it is taken back and
        // laid out again from the top of the next page.
        const size_t page = m_r.m_pages.size() - 1;
        const size_t items = m_page->items.size();
        const double y = m_y;
        const bool hadContent = m_pageHasContent;
        const auto started = m_started;
        const auto reserved = m_reserveFooter;
        details();
        if (m_r.m_pages.size() - 1 != page && hadContent) {
            m_r.m_pages.resize(page + 1);
            m_page = &m_r.m_pages.back();
            m_page->items.resize(items);
            m_y = y;
            m_pageHasContent = hadContent;
            m_started = started;
            m_reserveFooter = reserved;
            resetGrid();
            newPage();
            details();
        }
    } else {
        details();
    }
    for (const auto& sd : sec->m_subDetails)
        if (sd->Where == ReportSection::Positioning::AfterDetail)
            runSection(sd.get());
}

void ReportEngine::runSection(ReportSection* sec) {
    const bool isReport = sec == &m_r;
    if (!sec->Visible)
        return;
    if (!isReport) {
        auto* sub = static_cast<ReportSubDetail*>(sec);
        bool printIt = true;
        if (sub->OnBeforePrint)
            sub->OnBeforePrint(*sub, printIt);
        if (!printIt || !sec->Visible)
            return;
    }
    m_active.push_back(sec);
    sec->m_recNo = 0;
    int openGroups = 0;
    // A sub-detail on its master's data prints once for the master's current record; walking it would move
    // the master's cursor.
    bool sharesMaster = false;
    for (ReportSection* p = sec->m_parent; p && sec->DataSource; p = p->m_parent)
        sharesMaster = sharesMaster || p->DataSource == sec->DataSource;
    if (sharesMaster) {
        if (!sec->DataSource->Eof())
            processRecord(sec, openGroups);
        closeGroups(sec, 0, openGroups);
    } else if (sec->DataSource) {
        ReportDataSource& ds = *sec->DataSource;
        ds.First();
        while (!ds.Eof()) {
            processRecord(sec, openGroups);
            if (!sec->m_groups.empty()) {
                // The next record's keys decide which groups end here; footers print on this record.
                const QStringList keys = groupKeys(sec);
                ds.Next();
                int from = 0;
                if (!ds.Eof()) {
                    const QStringList next = groupKeys(sec);
                    from = int(keys.size());
                    for (int i = 0; i < int(keys.size()); ++i)
                        if (keys[i] != next[i]) {
                            from = i;
                            break;
                        }
                }
                ds.Prior();
                closeGroups(sec, from, openGroups);
            }
            ds.Next();
        }
    } else {
        if (!sec->m_groups.empty() && sec->OnNeedData)
            throw ERUVeException(QStringLiteral("Grupos exigem uma fonte de dados"));
        if (sec->OnNeedData) {
            while (sec->OnNeedData(sec->m_recNo + 1))
                processRecord(sec, openGroups);
        } else {
            processRecord(sec, openGroups);
        }
        closeGroups(sec, 0, openGroups);
    }
    for (const auto& sd : sec->m_subDetails)
        if (sd->Where == ReportSection::Positioning::Summary)
            runSection(sd.get());
    const bool hasClosing = std::any_of(sec->m_bands.begin(), sec->m_bands.end(), [&](const auto& b) {
        return b->Type == BandType::btSummary || (!isReport && b->Type == BandType::btFooter);
    });
    if (sec->m_recNo > 0 || hasClosing || isReport) {
        m_reserveFooter.erase(sec);
        for (const auto& b : sec->m_bands)
            if (b->Type == BandType::btColumnFooter && m_started.count(sec))
                place(*b);
        for (const auto& b : sec->m_bands)
            if (b->Type == BandType::btSummary || (!isReport && b->Type == BandType::btFooter))
                place(*b);
    }
    m_active.pop_back();
    m_started.erase(sec);
    m_reserveFooter.erase(sec);
}

void ReportEngine::run() {
    m_r.m_pages.clear();
    m_results.clear();
    std::function<void(ReportSection*)> collect = [&](ReportSection* s) {
        collectResults(s, s->m_bands);
        for (const auto& g : s->m_groups) {
            collectResults(s, g->m_headers);
            collectResults(s, g->m_footers);
        }
        for (const auto& sd : s->m_subDetails)
            collect(sd.get());
    };
    collect(&m_r);
    newPage();
    m_active.push_back(&m_r);
    ensureHeadings(&m_r);
    m_active.pop_back();
    runSection(&m_r);
    closePage();
}

// Largest cut at or above maxY that crosses no text line, picture or barcode.
static double findCut(const std::vector<PageItem>& items, double maxY) {
    std::vector<double> candidates;
    for (const PageItem& it : items) {
        if (it.rect.bottom() <= maxY + Eps)
            candidates.push_back(it.rect.bottom());
        if (it.rect.top() <= maxY + Eps)
            candidates.push_back(it.rect.top());
    }
    std::sort(candidates.rbegin(), candidates.rend());
    for (double c : candidates) {
        if (c <= Eps)
            break;
        bool crosses = false;
        for (const PageItem& it : items) {
            if (it.kind == PageItem::Line || it.kind == PageItem::Rect)
                continue;
            if (it.rect.top() < c - Eps && it.rect.bottom() > c + Eps) {
                crosses = true;
                break;
            }
        }
        if (!crosses)
            return c;
    }
    return 0;
}

static void splitItems(const std::vector<PageItem>& items, double cut, std::vector<PageItem>& top,
                       std::vector<PageItem>& rest) {
    for (PageItem it : items) {
        const bool framed =
            it.kind == PageItem::Rect || (it.kind == PageItem::Line && it.p1.y() != it.p2.y());
        if (framed && it.rect.top() < cut - Eps && it.rect.bottom() > cut + Eps) {
            PageItem a = it, b = it;
            a.rect.setBottom(cut);
            b.rect.setTop(0);
            b.rect.setBottom(it.rect.bottom() - cut);
            if (it.kind == PageItem::Line) {
                a.p1.setY(std::min(it.p1.y(), it.p2.y()));
                a.p2.setY(cut);
                b.p1.setY(0);
                b.p2.setY(std::max(it.p1.y(), it.p2.y()) - cut);
            }
            top.push_back(a);
            rest.push_back(b);
        } else if (it.rect.top() < cut - Eps || (it.rect.height() <= Eps && it.rect.top() <= cut)) {
            top.push_back(it);
        } else {
            it.rect.translate(0, -cut);
            it.p1.ry() -= cut;
            it.p2.ry() -= cut;
            rest.push_back(it);
        }
    }
}

void ReportEngine::put(const std::vector<PageItem>& items, double x, double y) {
    for (PageItem it : items) {
        it.rect.translate(x, y);
        it.p1 += QPointF(x, y);
        it.p2 += QPointF(x, y);
        m_page->items.push_back(std::move(it));
    }
}

void ReportEngine::place(ReportBand& b) {
    if (!b.Visible)
        return;
    if (b.OnBeforePrint && !m_inHandler.count(&b)) {
        m_inHandler.insert(&b);
        bool printIt = true;
        try {
            b.OnBeforePrint(b, printIt);
        } catch (...) {
            m_inHandler.erase(&b);
            throw;
        }
        m_inHandler.erase(&b);
        if (!printIt)
            return;
    }
    if (!b.Visible)
        return;
    if (!m_inPageFrame && !isHeading(b.Type) && b.Section())
        ensureHeadings(b.Section());
    if (b.PageBreakBefore && m_pageHasContent)
        newPage();

    const ReportPageSetup& page = m_r.Page;
    const bool grid = b.Columns > 1;
    const double colWidth =
        grid ? (b.ColumnWidth > 0 ? b.ColumnWidth
                                  : (page.PrintableWidth() - b.ColumnSpacing * (b.Columns - 1)) / b.Columns)
             : page.PrintableWidth();
    BandLayout l = layoutBand(b, colWidth);
    double x = page.MarginLeft;

    bool inGridRow = false;
    if (grid && m_gridBand == &b && m_gridCol > 0 && m_gridCol < b.Columns) {
        if (m_gridTop + l.height <= limit() + Eps) {
            put(l.items, x + m_gridCol * (colWidth + b.ColumnSpacing), m_gridTop);
            m_gridRowHeight = std::max(m_gridRowHeight, l.height);
            m_y = m_gridTop + m_gridRowHeight;
            if (++m_gridCol >= b.Columns)
                resetGrid();
            inGridRow = true;
        } else {
            newPage();
        }
    }
    if (!inGridRow) {
        resetGrid();
        if (!m_inPageFrame && l.height > limit() - m_y + Eps) {
            // Only a band grown by its contents may split; a fixed band or one kept whole moves on.
            const bool splittable = !b.KeepTogether && l.height > b.Height + Eps;
            if (!splittable && m_pageHasContent)
                newPage();
            while (l.height > limit() - m_y + Eps) {
                const double cut = findCut(l.items, limit() - m_y);
                if (cut <= Eps) {
                    if (!m_pageHasContent)
                        break; // taller than a page and nothing to cut at: it overflows
                    newPage();
                    continue;
                }
                std::vector<PageItem> top, rest;
                splitItems(l.items, cut, top, rest);
                put(top, x, m_y);
                m_pageHasContent = true;
                l.items = std::move(rest);
                l.height -= cut;
                newPage();
            }
        }
        if (b.AlignToBottom && !page.UnlimitedHeight)
            m_y = std::max(m_y, limit() - l.height);
        put(l.items, x, m_y);
        if (grid) {
            m_gridBand = &b;
            m_gridCol = 1;
            m_gridTop = m_y;
            m_gridRowHeight = l.height;
        }
        m_y += l.height;
    }

    if (!m_inPageFrame)
        m_pageHasContent = true;
    for (const auto& child : b.m_children) {
        if (grid)
            resetGrid();
        place(*child);
    }
    for (const auto& e : b.m_elements)
        if (auto* r = dynamic_cast<ReportDBResult*>(e.get()); r && r->ResetAfterPrint)
            r->Reset();
    if (b.OnAfterPrint)
        b.OnAfterPrint(b);
}

namespace {

QStringList wrapParagraph(const QString& para, double width, const QFont& font) {
    QStringList lines;
    if (para.isEmpty()) {
        lines << QString();
        return lines;
    }
    const QStringList words = para.split(u' ');
    QString line;
    for (const QString& w : words) {
        const QString candidate = line.isEmpty() ? w : line + u' ' + w;
        if (line.isEmpty() || ReportTextWidth(candidate, font) <= width + Eps) {
            line = candidate;
        } else {
            lines << line;
            line = w;
        }
        // A word wider than the line is broken where it reaches the edge.
        while (ReportTextWidth(line, font) > width + Eps && line.size() > 1) {
            int n = line.size() - 1;
            while (n > 1 && ReportTextWidth(line.left(n), font) > width + Eps)
                --n;
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    lines << line;
    return lines;
}

PageItem textItem(const QRectF& r, const QFont& f, const QColor& c, int align, const QString& text) {
    PageItem it;
    it.kind = PageItem::Text;
    it.rect = r;
    it.font = f;
    it.color = c;
    it.align = align;
    it.text = text;
    return it;
}

void addBorders(std::vector<PageItem>& out, const QRectF& r, const ReportBorders& b) {
    auto line = [&](QPointF a, QPointF z) {
        PageItem it;
        it.kind = PageItem::Line;
        it.p1 = a;
        it.p2 = z;
        it.rect = QRectF(a, z).normalized();
        it.penWidth = b.Width;
        it.color = b.Color;
        out.push_back(it);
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

} // namespace

void ReportEngine::layoutElement(ReportElement& e, std::vector<PageItem>& out, double& contentHeight,
                                 bool& expands) {
    contentHeight = e.Height;
    expands = false;
    auto* label = dynamic_cast<ReportLabel*>(&e);
    QString text;
    if (label) {
        text = label->Text();
    } else if (auto* bc = dynamic_cast<ReportBarcode*>(&e)) {
        text = bc->CurrentData();
    } else if (auto* rt = dynamic_cast<ReportRichText*>(&e)) {
        text = rt->DataField.isEmpty()
                   ? rt->Html
                   : detail::fieldValue(detail::sourceOf(rt->DataSource, e), rt->DataField).toString();
    }
    bool printIt = true;
    if (e.OnBeforePrint)
        e.OnBeforePrint(text, printIt);
    if (!printIt || !e.Visible)
        return;

    QRectF box(e.Left, e.Top, e.Width, e.Height);
    const size_t first = out.size();
    if (e.Background.alpha() > 0) {
        PageItem bg;
        bg.kind = PageItem::Rect;
        bg.rect = box;
        bg.fill = e.Background;
        bg.penWidth = 0;
        out.push_back(bg);
    }

    if (label) {
        QFont font = ReportResolveFont(label->Font);
        const int hAlign = int(label->Alignment & Qt::AlignHorizontal_Mask);
        const int vAlign = int(label->Alignment & Qt::AlignVertical_Mask);
        if (label->Rotation == 90) {
            text.replace(u'\n', u' ');
            PageItem it =
                textItem(box, font, label->Color, (hAlign ? hAlign : Qt::AlignLeft) | Qt::AlignVCenter, text);
            it.rotation = 90;
            out.push_back(it);
        } else {
            if (label->ShrinkToFitMinSize > 0) {
                while (font.pointSizeF() > std::max(1.0, label->ShrinkToFitMinSize) &&
                       ReportTextWidth(text, font) > e.Width + Eps)
                    font.setPointSizeF(font.pointSizeF() - 1);
            }
            const double lh = ReportLineHeight(font);
            QStringList lines;
            std::vector<bool> paragraphEnds; // justified text leaves the last line of a paragraph ragged
            for (const QString& para : text.split(u'\n')) {
                const QStringList wrapped = label->WordWrap && !label->AutoSize
                                                ? wrapParagraph(para, e.Width, font)
                                                : QStringList{para};
                lines << wrapped;
                for (qsizetype i = 0; i < wrapped.size(); ++i)
                    paragraphEnds.push_back(i + 1 == wrapped.size());
            }
            if (!label->WordWrap && !dynamic_cast<ReportMemo*>(label) && lines.size() > 1 &&
                !label->AutoExpand) {
                lines = QStringList{lines.join(u' ')};
                paragraphEnds = {true};
            }
            if (label->AutoSize) {
                double w = 0;
                for (const QString& l : lines)
                    w = std::max(w, ReportTextWidth(l, font));
                w += 0.2;
                if (hAlign & Qt::AlignRight)
                    box.setLeft(box.right() - w);
                else if (hAlign & Qt::AlignHCenter)
                    box = QRectF(box.center().x() - w / 2, box.top(), w, box.height());
                else
                    box.setWidth(w);
            }
            const double textHeight = lines.size() * lh;
            if (label->AutoExpand) {
                expands = true;
                contentHeight = std::max(e.Height, textHeight);
                box.setHeight(contentHeight);
            } else {
                // Lines that do not fit the element are cut, but the first always shows.
                const int fit = std::max(1, int((e.Height + Eps) / lh));
                while (lines.size() > fit)
                    lines.removeLast();
            }
            const double block = lines.size() * lh;
            double y = box.top();
            if (vAlign & Qt::AlignBottom)
                y = box.bottom() - block;
            else if (vAlign & Qt::AlignVCenter)
                y = box.top() + (box.height() - block) / 2;
            const bool justify = hAlign & Qt::AlignJustify;
            for (int i = 0; i < lines.size(); ++i) {
                const QRectF lr(box.left(), y + i * lh, box.width(), lh);
                const bool lastOfParagraph = paragraphEnds[size_t(i)];
                if (justify && !lastOfParagraph && lines[i].contains(u' ')) {
                    const QStringList words = lines[i].split(u' ', Qt::SkipEmptyParts);
                    double used = 0;
                    for (const QString& w : words)
                        used += ReportTextWidth(w, font);
                    const double gap = words.size() > 1 ? (box.width() - used) / (words.size() - 1) : 0;
                    double x = box.left();
                    for (const QString& w : words) {
                        const double ww = ReportTextWidth(w, font);
                        out.push_back(textItem(QRectF(x, lr.top(), ww + 0.1, lh), font, label->Color,
                                               Qt::AlignLeft | Qt::AlignTop, w));
                        x += ww + gap;
                    }
                } else {
                    const int h = justify ? Qt::AlignLeft : (hAlign ? hAlign : Qt::AlignLeft);
                    PageItem it = textItem(lr, font, label->Color, h | Qt::AlignTop, lines[i]);
                    if (auto* si = dynamic_cast<ReportSystemInfo*>(label)) {
                        it.system = true;
                        it.info = si->Info;
                        it.caption = text;
                        it.text = si->PageOfPagesFormat;
                    }
                    out.push_back(it);
                }
            }
        }
    } else if (auto* img = dynamic_cast<ReportImage*>(&e)) {
        QImage pic = img->Picture;
        if (!img->DataField.isEmpty()) {
            const QVariant v = detail::fieldValue(detail::sourceOf(img->DataSource, e), img->DataField);
            pic = QImage();
            if (!v.toByteArray().isEmpty() && !pic.loadFromData(v.toByteArray()))
                throw ERUVeException(
                    QStringLiteral("Dados de imagem inválidos no campo %1").arg(img->DataField));
        }
        if (!pic.isNull()) {
            QRectF r = box;
            const double aspect = double(pic.width()) / pic.height();
            QSizeF natural(pic.width() * 25.4 / 96.0, pic.height() * 25.4 / 96.0);
            if (pic.dotsPerMeterX() > 0)
                natural = QSizeF(pic.width() * 1000.0 / pic.dotsPerMeterX(),
                                 pic.height() * 1000.0 / pic.dotsPerMeterY());
            if (img->Scaling == ReportImage::Mode::Proportional ||
                ((img->Scaling == ReportImage::Mode::Center || img->Scaling == ReportImage::Mode::TopLeft) &&
                 (natural.width() > box.width() || natural.height() > box.height()))) {
                QSizeF s(box.width(), box.width() / aspect);
                if (s.height() > box.height())
                    s = QSizeF(box.height() * aspect, box.height());
                natural = s;
            }
            if (img->Scaling != ReportImage::Mode::Stretch) {
                r.setSize(natural);
                if (img->Scaling != ReportImage::Mode::TopLeft)
                    r.moveCenter(box.center());
            }
            PageItem it;
            it.kind = PageItem::Image;
            it.rect = r;
            it.image = pic;
            out.push_back(it);
        }
    } else if (auto* sh = dynamic_cast<ReportShape*>(&e)) {
        PageItem it;
        it.rect = box;
        it.penWidth = sh->PenWidth;
        it.color = sh->Color;
        it.fill = sh->Fill;
        switch (sh->Shape) {
        case ReportShape::Kind::Rectangle:
        case ReportShape::Kind::RoundRect:
            it.kind = PageItem::Rect;
            break;
        case ReportShape::Kind::Ellipse:
            it.kind = PageItem::Ellipse;
            break;
        case ReportShape::Kind::HorizontalLine:
            it.kind = PageItem::Line;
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
            it.p1 = box.bottomLeft();
            it.p2 = box.topRight();
            break;
        }
        out.push_back(it);
    } else if (auto* bc = dynamic_cast<ReportBarcode*>(&e)) {
        if (!text.isEmpty()) {
            PageItem it;
            it.kind = PageItem::Barcode;
            it.barcode = bc->Encode(text);
            it.text = text;
            it.color = bc->Color;
            it.rect = box;
            if (it.barcode->square) {
                const double side = std::min(box.width(), box.height());
                it.rect = QRectF(box.left(), box.top(), side, side);
                it.rect.moveCenter(box.center());
            }
            out.push_back(it);
        }
    } else if (auto* rt = dynamic_cast<ReportRichText*>(&e)) {
        QTextDocument doc;
        doc.setDefaultFont(ReportResolveFont(rt->Font));
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        const double pxPerMm = 1200.0 / 25.4;
        QImage dev(1, 1, QImage::Format_Mono);
        dev.setDotsPerMeterX(int(1200.0 / 0.0254 + 0.5));
        dev.setDotsPerMeterY(int(1200.0 / 0.0254 + 0.5));
        doc.documentLayout()->setPaintDevice(&dev);
        doc.setTextWidth(e.Width * pxPerMm);
        const double h = doc.size().height() / pxPerMm;
        if (rt->AutoExpand) {
            expands = true;
            contentHeight = std::max(e.Height, h);
            box.setHeight(contentHeight);
        }
        PageItem it;
        it.kind = PageItem::RichText;
        it.rect = box;
        it.text = text;
        it.font = ReportResolveFont(rt->Font);
        out.push_back(it);
    }
    if (e.Borders.Any())
        addBorders(out, box, e.Borders);
    if (expands && !out.empty() && out[first].kind == PageItem::Rect && e.Background.alpha() > 0)
        out[first].rect.setHeight(contentHeight);
}

BandLayout ReportEngine::layoutBand(ReportBand& b, double width) {
    struct Placed {
        ReportElement* e;
        std::vector<PageItem> items;
        double growth = 0;
        double shift = 0;
    };
    std::vector<Placed> placed;
    for (const auto& e : b.m_elements) {
        if (!e->Visible)
            continue;
        Placed p{e.get(), {}, 0, 0};
        double h = 0;
        bool expands = false;
        layoutElement(*e, p.items, h, expands);
        p.growth = expands ? std::max(0.0, h - e->Height) : 0;
        placed.push_back(std::move(p));
    }
    // Elements below a grown memo move down with it.
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t c) { return placed[a].e->Top < placed[c].e->Top; });
    double grow = 0;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        Placed& p = placed[order[oi]];
        for (size_t oj = 0; oj < oi; ++oj) {
            const Placed& q = placed[order[oj]];
            if (q.growth > 0 && q.e->Top + q.e->Height <= p.e->Top + Eps)
                p.shift = std::max(p.shift, q.shift + q.growth);
        }
        grow = std::max(grow, p.shift + p.growth);
    }
    BandLayout l;
    l.height = b.Height + grow;
    if (b.Background.alpha() > 0) {
        PageItem bg;
        bg.kind = PageItem::Rect;
        bg.rect = QRectF(0, 0, width, l.height);
        bg.fill = b.Background;
        bg.penWidth = 0;
        l.items.push_back(bg);
    }
    for (Placed& p : placed)
        for (PageItem& it : p.items) {
            it.rect.translate(0, p.shift);
            it.p1.ry() += p.shift;
            it.p2.ry() += p.shift;
            l.items.push_back(std::move(it));
        }
    if (b.Borders.Any())
        addBorders(l.items, QRectF(0, 0, width, l.height), b.Borders);
    return l;
}

// ---- Report

Report::Report() {
    DefaultFont = ReportFont(QStringLiteral("Arial"), 8);
}
Report::~Report() = default;

void Report::Prepare() {
    if (m_engine)
        throw ERUVeException(QStringLiteral("O relatório já está sendo preparado"));
    ReportEngine engine(*this);
    m_engine = &engine;
    m_prepared = false;
    m_printed = QDateTime::currentDateTime();
    try {
        if (OnBeforePrint)
            OnBeforePrint(*this);
        engine.run();
    } catch (...) {
        m_engine = nullptr;
        m_pages.clear();
        throw;
    }
    m_engine = nullptr;
    m_prepared = true;
}

void Report::PrintBand(ReportBand* band) {
    if (!m_engine)
        throw ERUVeException(
            QStringLiteral("Uma banda só pode ser impressa durante a preparação do relatório"));
    if (!band || band->Section()->Owner() != this)
        throw ERUVeException(QStringLiteral("A banda não pertence a este relatório"));
    m_engine->place(*band);
}

int Report::CurrentPage() const {
    return m_engine ? m_engine->currentPage() : 0;
}

void Report::ensurePrepared() {
    if (!m_prepared)
        Prepare();
}

QString pageItemText(const PageItem& item, int pageIndex, int pageCount, const QDateTime& printed) {
    if (!item.system)
        return item.text;
    switch (item.info) {
    case SystemInfo::PageNumber:
        return item.caption + QString::number(pageIndex + 1);
    case SystemInfo::LastPageNumber:
        return item.caption + QString::number(pageCount);
    case SystemInfo::Date:
        return item.caption + ReportFormat::FormatDateTime(QStringLiteral("dd/mm/yyyy"), printed);
    case SystemInfo::Time:
        return item.caption + ReportFormat::FormatDateTime(QStringLiteral("hh:nn:ss"), printed);
    case SystemInfo::DateTime:
        return item.caption + ReportFormat::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), printed);
    case SystemInfo::PageOfPages:
        return item.caption + item.text.arg(pageIndex + 1).arg(pageCount);
    }
    return item.caption;
}

} // namespace talvex::report
