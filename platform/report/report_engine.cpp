/*
 * Turns the bands of a report and its sub-details into pages of positioned items. Report::Prepare
 * calls prepareOwn, whose ReportEngine walks the sections with runSection and processRecord; bands
 * then go through place, which lays them out, breaks the page when needed and hands their items to
 * put. The steps share the open page, the vertical position m_y, the grid row and the sets of
 * sections whose headings have printed or whose column footers need room. When reports are
 * chained, the pages of the next one are appended once its own preparation has succeeded.
 */
#include "platform/report/report.h"

#include "platform/base/eruve_exception.h"
#include "platform/db/field.h"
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

bool isHeading(BandType t) {
    return t == BandType::btTitle || t == BandType::btColumnHeader;
}

} // namespace

// Lowest position the body may reach on the open page. With a paper height of 297, a bottom margin
// of 10 and one visible footer of 15, it is 272. Column footers take room only while their section
// is in m_reserveFooter, so the result changes as sections start and end.
double ReportEngine::limit() const {
    // With no lower bound, the fit tests in place never ask for a page break.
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
    // Read before the push_back, because back() is the new, empty page afterwards.
    const size_t before = m_r.m_pages.empty() ? 0 : m_r.m_pages.back().items.size();
    m_r.m_pages.push_back(PreparedPage{m_paper, m_r.Page.ForcePaperEmulation, {}});
    // m_page points into the vector, which may move its pages when it grows, so the pointer is
    // taken again after each push.
    m_page = &m_r.m_pages.back();
    // A page of a listing holds about as many items as the one before it.
    m_page->items.reserve(before);
    m_pageTexts.clear();
    if (!m_r.BackgroundPicture.isNull()) {
        PageItem bg;
        bg.kind = PageItem::Image;
        bg.rect = QRectF(m_r.Page.MarginLeft, m_r.Page.MarginTop, m_r.Page.PrintableWidth(),
                         m_paper.height() - m_r.Page.MarginTop - m_r.Page.MarginBottom);
        bg.image = std::make_shared<const QImage>(m_r.BackgroundPicture);
        m_page->items.push_back(std::move(bg));
    }
    m_y = m_r.Page.MarginTop;
    resetGrid();
    // While this flag is set, place neither starts section headings nor tests the page limit, and
    // what it prints does not count as page content.
    m_inPageFrame = true;
    for (const auto& b : m_r.m_bands)
        if (b->Type == BandType::btHeader)
            place(*b);
    // Running sections that have already printed their headings repeat their column headers here.
    // A section that has not started is left to ensureHeadings, which would otherwise print them
    // twice.
    for (ReportSection* s : m_active)
        if (m_started.count(s))
            for (const auto& b : s->m_bands)
                if (b->Type == BandType::btColumnHeader)
                    place(*b);
    m_inPageFrame = false;
    // Headers alone do not make a page used. place relies on this to tell an oversized band from
    // one that merely needs a fresh page.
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
                    put(std::move(l.items), m_r.Page.MarginLeft, m_y);
                    recycle(std::move(l.items));
                    m_y += l.height;
                }
    // The footers are laid out first and placed afterwards, since the position of the first
    // depends on the height of them all.
    std::vector<BandLayout> footers;
    double total = 0;
    for (const auto& b : m_r.m_bands) {
        if (b->Type != BandType::btFooter || !b->Visible)
            continue;
        bool printIt = true;
        if (b->OnBeforePrint)
            b->OnBeforePrint(*b, printIt);
        // The handler may veto the footer through printIt or by hiding the band, so both are
        // tested.
        if (!printIt || !b->Visible)
            continue;
        footers.push_back(layoutBand(*b, m_r.Page.PrintableWidth()));
        total += footers.back().height;
    }
    // The stack of footers ends exactly at the bottom margin: footers of 8 and 12 on a paper of
    // 297 with a margin of 10 start at 267.
    double y = m_paper.height() - m_r.Page.MarginBottom - total;
    if (m_r.Page.UnlimitedHeight) {
        // A page of unlimited height is cut to its contents: the footers follow the last band, but
        // not so high that the page would end short of MinimumHeight.
        y = std::max(m_y, m_r.Page.MinimumHeight - m_r.Page.MarginBottom - total);
        m_page->size.setHeight(y + total + m_r.Page.MarginBottom);
    }
    for (BandLayout& l : footers) {
        put(std::move(l.items), m_r.Page.MarginLeft, y);
        y += l.height;
    }
    m_inPageFrame = false;
    m_page = nullptr;
}

// Prints the headings of a section the first time one of its bands is about to print, after those
// of its parents. A sub-detail that prints nothing therefore leaves no headings behind.
void ReportEngine::ensureHeadings(ReportSection* sec) {
    if (m_started.count(sec))
        return;
    if (sec->m_parent)
        ensureHeadings(sec->m_parent);
    // Marked before printing: the header band of a sub-detail comes back here through place, and
    // would recurse without end if the section were not yet known as started. The report's own
    // header band is left out below because newPage prints it.
    m_started.insert(sec);
    const bool isReport = sec == &m_r;
    for (const auto& b : sec->m_bands)
        if (isHeading(b->Type) || (!isReport && b->Type == BandType::btHeader))
            place(*b);
    // Room for the column footers is held only from here on, once the headings are down.
    m_reserveFooter.insert(sec);
}

// Gathers the result elements of a section, those in child bands included, so that accumulate need
// not search the bands for each record. Resetting them keeps totals of an earlier preparation out
// of this one.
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

// Adds the current record to the section's results. ComputeValue takes precedence over DataField.
// Count with a field skips nulls, while Count without one counts records: for the values 5, null
// and 7 they give 2 and 3.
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
                // Numeric columns arrive as their decimal text: read digit by digit, never through a double.
                r->accumulate(talvex::db::variantToCurrency(v, r->DataField));
            }
        } else if (r->Function == ReportDBResult::Aggregate::Count) {
            r->accumulate(1);
        }
    }
}

// One key per group for the current record, outermost group first. runSection compares two such
// lists position by position.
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
        // The separator keeps field boundaries in the key: without it, "AB" and "C" would equal
        // "A" and "BC" and the group would not break.
        keys << parts.join(QChar(0x1f));
    }
    return keys;
}

// Prints footers from the innermost group outwards, down to index `from`. With three groups open
// and `from` at 1, the footers of groups 2 and 1 print and group 0 stays open.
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
    // Only groups that are not open print a header: on the first record that is the whole list,
    // later just those closeGroups ended after the previous record.
    for (int i = openGroups; i < int(sec->m_groups.size()); ++i) {
        ReportGroup& g = *sec->m_groups[size_t(i)];
        if (g.NewPageOnBreak && m_pageHasContent && sec->m_recNo > 1)
            newPage();
        if (g.Visible)
            for (const auto& b : g.m_headers)
                place(*b);
    }
    openGroups = int(sec->m_groups.size());
    // Added after the group headers and before the details, so a running total in a detail already
    // includes its own record.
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
        // The state a retry must return to: the number of items on the page, the position, and the
        // sets of started and reserved sections, since headings printed by the first attempt are
        // thrown away with it.
        const size_t items = m_page->items.size();
        const double y = m_y;
        const bool hadContent = m_pageHasContent;
        const auto started = m_started;
        const auto reserved = m_reserveFooter;
        details();
        // A retry is made only if the page held something before the record; otherwise a fresh
        // page would offer no more room than this one did.
        if (m_r.m_pages.size() - 1 != page && hadContent) {
            // Drops the pages the attempt added, then cuts this page back to its earlier items,
            // which also removes the footers closePage had put on it. newPage below closes the
            // page again and prints them anew.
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

// Prints a section from its first record to its closing bands. Sub-details come back here from
// processRecord, once per master record unless they print before the details or as a summary, so
// the state set up on entry is undone at the end.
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
    // The whole chain of parents is searched, as a source shared with a grandparent is being
    // walked just the same.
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
                // Stays 0 when there is no next record, which closes every open group.
                int from = 0;
                if (!ds.Eof()) {
                    const QStringList next = groupKeys(sec);
                    // The outermost key that changed decides: from ("A", "1") to ("A", "2") only
                    // group 1 ends, while a change in the first key ends both. Equal keys leave
                    // `from` at the number of groups and close nothing.
                    from = int(keys.size());
                    for (int i = 0; i < int(keys.size()); ++i)
                        if (keys[i] != next[i]) {
                            from = i;
                            break;
                        }
                }
                // Steps back so that the footers read the fields of the record that ends the
                // group. The Next after it moves on again, so Prior must undo exactly one Next,
                // even one that ran past the end.
                ds.Prior();
                closeGroups(sec, from, openGroups);
            }
            ds.Next();
        }
    } else {
        // The OnNeedData loop below compares no keys between records, so groups would not break
        // there.
        if (!sec->m_groups.empty() && sec->OnNeedData)
            throw ERUVeException(QStringLiteral("Grupos exigem uma fonte de dados"));
        if (sec->OnNeedData) {
            // The callback receives the 1-based number of the record about to print; m_recNo
            // counts those already printed.
            while (sec->OnNeedData(sec->m_recNo + 1))
                processRecord(sec, openGroups);
        } else {
            // With neither a source nor a callback the section prints exactly once.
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
    // A section without records still prints its closing bands if it has any, and place then
    // prints its headings first.
    if (sec->m_recNo > 0 || hasClosing || isReport) {
        // The room is given back before the column footers print. If it were still held, limit()
        // would keep them out of the very space reserved for them.
        m_reserveFooter.erase(sec);
        for (const auto& b : sec->m_bands)
            if (b->Type == BandType::btColumnFooter && m_started.count(sec))
                place(*b);
        for (const auto& b : sec->m_bands)
            if (b->Type == BandType::btSummary || (!isReport && b->Type == BandType::btFooter))
                place(*b);
    }
    m_active.pop_back();
    // Forgotten here so that the headings print again when the section runs for the next master
    // record.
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
    // A page must be open before any band is placed. The report's headings are then printed ahead
    // of its data, with the report in m_active so that a page break among them sees it as running.
    newPage();
    m_active.push_back(&m_r);
    ensureHeadings(&m_r);
    m_active.pop_back();
    runSection(&m_r);
    closePage();
}

// Largest cut at or above maxY that crosses no text line, picture or barcode.
static double findCut(const std::vector<PageItem>& items, double maxY) {
    // Candidates are the edges of items, tried from the lowest upwards. For text lines at 0-4, 4-8
    // and 8-12 and a maxY of 10, the cut is 8.
    std::vector<double> candidates;
    for (const PageItem& it : items) {
        if (it.rect.bottom() <= maxY + detail::Eps)
            candidates.push_back(it.rect.bottom());
        if (it.rect.top() <= maxY + detail::Eps)
            candidates.push_back(it.rect.top());
    }
    std::sort(candidates.rbegin(), candidates.rend());
    for (double c : candidates) {
        if (c <= detail::Eps)
            break;
        bool crosses = false;
        for (const PageItem& it : items) {
            // These may be crossed, because splitItems can divide them in two.
            if (it.kind == PageItem::Line || it.kind == PageItem::Rect)
                continue;
            if (it.rect.top() < c - detail::Eps && it.rect.bottom() > c + detail::Eps) {
                crosses = true;
                break;
            }
        }
        if (!crosses)
            return c;
    }
    // Zero tells the caller there is no usable cut.
    return 0;
}

static void splitItems(const std::vector<PageItem>& items, double cut, std::vector<PageItem>& top,
                       std::vector<PageItem>& rest) {
    for (PageItem it : items) {
        // Frames and non-horizontal lines are divided at the cut, so that a box continues on the
        // next page. A frame from 2 to 20 cut at 8 becomes 2 to 8 here and 0 to 12 there.
        const bool framed =
            it.kind == PageItem::Rect || (it.kind == PageItem::Line && it.p1.y() != it.p2.y());
        if (framed && it.rect.top() < cut - detail::Eps && it.rect.bottom() > cut + detail::Eps) {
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
        } else if (it.rect.top() < cut - detail::Eps ||
                   (it.rect.height() <= detail::Eps && it.rect.top() <= cut)) {
            // A flat item lying exactly on the cut stays above it, so a rule that closes a row is
            // not carried to the next page.
            top.push_back(it);
        } else {
            // What is left is measured from the cut, as the next page places it like a band
            // starting at 0.
            it.rect.translate(0, -cut);
            it.p1.ry() -= cut;
            it.p2.ry() -= cut;
            rest.push_back(it);
        }
    }
}

void ReportEngine::put(std::vector<PageItem>&& items, double x, double y) {
    // The band's items are moved onto the page: a copy of each (its texts and picture) would be made and
    // dropped at once.
    for (PageItem& it : items) {
        // Items arrive relative to the band's corner. The end points of lines are kept apart from
        // the rectangle and have to move with it.
        it.rect.translate(x, y);
        it.p1 += QPointF(x, y);
        it.p2 += QPointF(x, y);
        m_page->items.push_back(std::move(it));
    }
}

// Prints one band with its children at the current position. The order matters: the handler may
// change or hide the band, so it runs before headings, page breaks and layout, and the children
// print before the band's results are reset.
void ReportEngine::place(ReportBand& b) {
    if (!b.Visible)
        return;
    // A handler may print its own band through Report::PrintBand. The set lets that inner call
    // print without running the handler again, which would recurse without end.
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
    // With no width given, the columns share what the spacing leaves: 190 wide, 3 columns and a
    // spacing of 5 give (190 - 10) / 3 = 60, and the second column starts 65 from the margin.
    const double colWidth =
        grid ? (b.ColumnWidth > 0 ? b.ColumnWidth
                                  : (page.PrintableWidth() - b.ColumnSpacing * (b.Columns - 1)) / b.Columns)
             : page.PrintableWidth();
    BandLayout l = layoutBand(b, colWidth);
    double x = page.MarginLeft;

    bool inGridRow = false;
    // The same band continues its open row. The row is as high as its tallest cell, and m_y
    // follows it so that the next band starts below the whole row. A cell that does not fit opens
    // a new row on the next page.
    if (grid && m_gridBand == &b && m_gridCol > 0 && m_gridCol < b.Columns) {
        if (m_gridTop + l.height <= limit() + detail::Eps) {
            put(std::move(l.items), x + m_gridCol * (colWidth + b.ColumnSpacing), m_gridTop);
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
        if (!m_inPageFrame && l.height > limit() - m_y + detail::Eps) {
            // Only a band grown by its contents may split; a fixed band or one kept whole moves on.
            const bool splittable = !b.KeepTogether && l.height > b.Height + detail::Eps;
            if (!splittable && m_pageHasContent)
                newPage();
            // Each turn prints what fits and carries the rest to a new page: 250 high with cuts at
            // 98 and 100 leaves 152, then 52.
            while (l.height > limit() - m_y + detail::Eps) {
                const double cut = findCut(l.items, limit() - m_y);
                if (cut <= detail::Eps) {
                    if (!m_pageHasContent)
                        break; // taller than a page and nothing to cut at: it overflows
                    // Nothing can be cut in the room left here, so the whole band is tried again
                    // on an empty page.
                    newPage();
                    continue;
                }
                std::vector<PageItem> top, rest;
                splitItems(l.items, cut, top, rest);
                put(std::move(top), x, m_y);
                m_pageHasContent = true;
                l.items = std::move(rest);
                l.height -= cut;
                newPage();
            }
        }
        // Moves the band down to the limit, leaving room for the aligned bands after it; max keeps
        // it from rising over what is already printed.
        if (b.AlignToBottom && !page.UnlimitedHeight)
            m_y = std::max(m_y, limit() - l.height - bottomStackBelow(b));
        put(std::move(l.items), x, m_y);
        recycle(std::move(l.items));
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
        // Ends the row, so that the next cell of this band does not return to the line above the
        // child.
        if (grid)
            resetGrid();
        place(*child);
    }
    for (const auto& e : b.m_elements)
        if (kindOf(*e) & ekDBResult)
            if (auto* r = static_cast<ReportDBResult*>(e.get()); r->ResetAfterPrint)
                r->Reset();
    if (b.OnAfterPrint)
        b.OnAfterPrint(b);
}

// Height of the bottom-aligned details that directly follow this one. With bands of 10, 8 and 6
// and a limit of 272, the first starts at 272 - 10 - 14 = 248, the next at 258 and the last at
// 266. The design heights are used because those bands are not laid out yet.
double ReportEngine::bottomStackBelow(const ReportBand& b) const {
    if (!b.Section() || b.Type != BandType::btDetail)
        return 0;
    const auto& bands = b.Section()->Bands();
    auto it = std::find_if(bands.begin(), bands.end(), [&](const auto& x) { return x.get() == &b; });
    double below = 0;
    for (++it; it != bands.end() && (*it)->Type == BandType::btDetail; ++it) {
        if (!(*it)->Visible)
            continue;
        if (!(*it)->AlignToBottom)
            break;
        below += (*it)->Height;
    }
    return below;
}

// ---- Report

Report::Report() {
    DefaultFont = ReportFont(QStringLiteral("Arial"), 8);
}
Report::~Report() = default;

namespace {

// System values resolved for the page's place in its own report, before other pages follow it.
void freezeSystemTexts(std::vector<PreparedPage>& pages, size_t from, size_t count,
                       const QDateTime& printed) {
    // Page numbers count from the start of the given range, not of the whole list. Clearing
    // `system` makes the text final, so a later pageItemText returns it unchanged.
    for (size_t i = 0; i < count; ++i)
        for (PageItem& it : pages[from + i].items)
            if (it.system) {
                it.text = pageItemText(it, int(i), int(count), printed);
                it.caption.clear();
                it.system = false;
            }
}

} // namespace

void Report::Prepare() {
    if (m_engine)
        throw ERUVeException(QStringLiteral("O relatório já está sendo preparado"));
    // A chain leading back here would make the Prepare calls below recurse.
    for (const Report* r = NextReport; r; r = r->NextReport)
        if (r == this)
            throw ERUVeException(QStringLiteral("O relatório seguinte leva de volta a este relatório"));
    prepareOwn();
    if (!NextReport)
        return;
    try {
        NextReport->Prepare();
    } catch (...) {
        // A failure further down the chain also discards this report's finished pages, so the next
        // output prepares everything again.
        m_pages.clear();
        m_prepared = false;
        throw;
    }
    // Done before the other pages are added, since the count would otherwise include them. Reports
    // of 3 and 2 pages number as 1 to 3 of 3, then 1 to 2 of 2.
    freezeSystemTexts(m_pages, 0, m_pages.size(), m_printed);
    const size_t own = m_pages.size();
    m_pages.insert(m_pages.end(), NextReport->m_pages.begin(), NextReport->m_pages.end());
    // The last report of the chain keeps system fields of its own until now.
    freezeSystemTexts(m_pages, own, m_pages.size() - own, NextReport->m_printed);
}

// Runs the engine for this report alone. The engine lives on the stack, so m_engine is cleared on
// both ways out; a set pointer also marks a preparation in progress for Prepare, PrintBand and
// CurrentPage.
void Report::prepareOwn() {
    ReportEngine engine(*this);
    m_engine = &engine;
    m_prepared = false;
    // Taken once, so that date and time fields agree on all pages.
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

void Report::AppendPages(const Report& from) {
    if (&from == this)
        throw ERUVeException(QStringLiteral("Um relatório não pode receber as próprias páginas"));
    // Without a finished preparation of its own, the report starts empty and takes over the print
    // time of the source.
    if (!m_prepared) {
        m_pages.clear();
        m_printed = from.m_printed;
    }
    const int count = from.PageCount();
    for (int i = 0; i < count; ++i) {
        PreparedPage page = from.m_pages[size_t(i)];
        for (PageItem& it : page.items)
            if (it.system) {
                it.text = pageItemText(it, i, count, from.m_printed);
                it.caption.clear();
                it.system = false;
            }
        m_pages.push_back(std::move(page));
    }
    // Counts as prepared from now on: otherwise the next output would call Prepare, which clears
    // the pages just added.
    m_prepared = true;
}

void Report::ClearPages() {
    m_pages.clear();
    // Stays prepared with no pages, so that ensurePrepared does not fill it again and AppendPages
    // can build on it.
    m_prepared = true;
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
        // The text is a pattern with two placeholders: "%1/%2" on the third of five pages gives
        // "3/5".
        return item.caption + item.text.arg(pageIndex + 1).arg(pageCount);
    }
    return item.caption;
}

} // namespace talvex::report
