/*
 * Builds the tree a layout describes and answers lookups in it. A section owns bands, groups and
 * sub-details, a group owns its header and footer bands, and a band owns elements and child bands;
 * ownership is by unique_ptr, and the raw pointers handed out stay valid while the owner lives.
 * Each Add method sets the back links (section, group, parent) before returning, since adopt and
 * Owner depend on them. Page styles are kept apart, in one table for the whole program.
 */
#include "platform/report/report.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/report/report_data.h"
#include "platform/report/report_format.h"
#include "platform/report/report_internal.h"

#include <QImage>
#include <functional>
#include <mutex>
#include <unordered_map>

// The report model: page setup, elements, bands, groups and sections as a layout builds them.

namespace talvex::report {

// ---- page setup

QSizeF ReportPageSetup::Size() const {
    // Sizes are in millimetres with the width first. Landscape swaps the two for whichever paper
    // was chosen, Custom included: A4 becomes 297 x 210, and a custom 100 x 50 becomes 50 x 100.
    QSizeF s;
    switch (Paper) {
    case PaperSize::A4:
        s = QSizeF(210, 297);
        break;
    case PaperSize::A5:
        s = QSizeF(148, 210);
        break;
    case PaperSize::Letter:
        s = QSizeF(215.9, 279.4);
        break;
    case PaperSize::Legal:
        s = QSizeF(215.9, 355.6);
        break;
    case PaperSize::Custom:
        s = QSizeF(PaperWidth, PaperHeight);
        break;
    }
    if (Landscape)
        s.transpose();
    return s;
}

// ---- page styles

const PageStyle* PageStyle::Of(const PageStyle& style) {
    // Styles live as long as the program: pages are copied between reports and kept by the callers, and
    // a program prints a few dozen distinct ones.
    static std::mutex lock;
    // The hash only picks a bucket; equality decides within it, so two styles with the same hash
    // stay distinct. Each style sits behind its own unique_ptr, so the returned address survives
    // growth of the vector and rehashing of the map.
    static std::unordered_map<size_t, std::vector<std::unique_ptr<const PageStyle>>> styles;
    const size_t key = qHash(style.font, size_t(style.color.rgba()) * 31 + style.fill.rgba()) ^
                       qHash(style.penWidth) ^ size_t(style.penStyle);
    // Held through both search and insertion; otherwise two threads could add the same style twice
    // or change the map under each other.
    const std::lock_guard<std::mutex> guard(lock);
    auto& same = styles[key];
    for (const auto& s : same)
        if (*s == style)
            return s.get();
    same.push_back(std::make_unique<const PageStyle>(style));
    return same.back().get();
}

const PageStyle* PageStyle::Default() {
    static const PageStyle* const style = Of(PageStyle());
    return style;
}

// ---- elements

QString ReportDBText::Text() const {
    // Without a source, a field name or a current record, only the caption prints. Otherwise the
    // caption goes in front of the formatted value: "Total: " and "12,50" give "Total: 12,50".
    ReportDataSource* ds = detail::sourceOf(DataSource, *this);
    if (!ds || DataField.isEmpty() || ds->Eof())
        return Caption;
    QString value =
        ReportFormat::FormatValue(ds->FieldValue(DataField), ds->FieldInfo(DataField), DisplayMask);
    return Caption.isEmpty() ? value : Caption + value;
}

// The field's text follows the last fixed line directly, with no line break added between them.
QString ReportDBMemo::Text() const {
    return Lines.join(u'\n') + detail::fieldValue(detail::sourceOf(DataSource, *this), DataField).toString();
}

void ReportImage::LoadFromFile(const QString& path) {
    // Loaded into a local image first, so a failed load throws with the previous Picture
    // untouched.
    QImage img;
    if (!img.load(path))
        throw ERUVeException(QStringLiteral("Não foi possível carregar a imagem \"%1\"").arg(path));
    Picture = img;
}

void ReportImage::LoadFromData(const QByteArray& bytes) {
    QImage img;
    if (!img.loadFromData(bytes))
        throw ERUVeException(QStringLiteral("Dados de imagem inválidos"));
    Picture = img;
}

QString ReportDBResult::Text() const {
    return Caption + ::FormatCurr(DisplayMask, Value(), TFormatSettings::Brazil());
}

// An average over no values gives zero instead of dividing by zero.
Currency ReportDBResult::Value() const {
    switch (Function) {
    case Aggregate::Sum:
        return m_sum;
    case Aggregate::Count:
        return m_count;
    case Aggregate::Average:
        return m_count ? m_sum / Currency(m_count) : Currency();
    case Aggregate::Minimum:
        return m_min;
    case Aggregate::Maximum:
        return m_max;
    }
    return 0;
}

void ReportDBResult::Reset() {
    m_sum = m_min = m_max = Currency();
    m_count = 0;
}

// The first value after Reset seeds both minimum and maximum; comparing it with the zeros left by
// Reset would make the minimum of 5 and 3 come out as 0. The count goes up last because both tests
// above need the number of values seen before this one.
void ReportDBResult::accumulate(Currency v) {
    m_min = m_count ? std::min(m_min, v) : v;
    m_max = m_count ? std::max(m_max, v) : v;
    m_sum += v;
    ++m_count;
}

// ---- bands, groups, sections

ReportElement* ReportBand::adopt(std::unique_ptr<ReportElement> e) {
    e->m_band = this;
    if (m_section && m_section->Owner())
        e->Font = m_section->Owner()->DefaultFont;
    m_elements.push_back(std::move(e));
    return m_elements.back().get();
}

ReportLabel* ReportBand::AddLabel(double left, double top, double width, double height,
                                  const QString& caption) {
    auto* l = Add<ReportLabel>(left, top, width, height);
    l->Caption = caption;
    return l;
}

ReportDBText* ReportBand::AddDBText(double left, double top, double width, double height,
                                    const QString& field, const QString& caption) {
    auto* t = Add<ReportDBText>(left, top, width, height);
    t->DataField = field;
    t->Caption = caption;
    return t;
}

// The child inherits section and group from this band, so elements added to it find the report's
// default font too.
ReportBand* ReportBand::AddChild(double height) {
    m_children.push_back(std::make_unique<ReportBand>(BandType::btChild, height));
    m_children.back()->m_section = m_section;
    m_children.back()->m_group = m_group;
    return m_children.back().get();
}

// Searches depth first, this band's own elements before those of its children. With duplicate
// names the first match wins; no match gives nullptr.
ReportElement* ReportBand::FindElement(const QString& name) const {
    for (const auto& e : m_elements)
        if (e->Name == name)
            return e.get();
    for (const auto& c : m_children)
        if (ReportElement* e = c->FindElement(name))
            return e;
    return nullptr;
}

// The new band copies the group's section, which AddGroup sets, so a group has to be linked before
// it gets bands.
ReportBand* ReportGroup::AddHeader(double height) {
    m_headers.push_back(std::make_unique<ReportBand>(BandType::btGroupHeader, height));
    m_headers.back()->m_section = m_section;
    m_headers.back()->m_group = this;
    return m_headers.back().get();
}

ReportBand* ReportGroup::AddFooter(double height) {
    m_footers.push_back(std::make_unique<ReportBand>(BandType::btGroupFooter, height));
    m_footers.back()->m_section = m_section;
    m_footers.back()->m_group = this;
    return m_footers.back().get();
}

ReportSection::ReportSection() = default;
ReportSection::~ReportSection() = default;

// Climbs from nested sub-details to the outermost section. The result is null when that section is
// not a Report, so callers must test it, as adopt does.
Report* ReportSection::Owner() const {
    const ReportSection* s = this;
    while (s->m_parent)
        s = s->m_parent;
    return dynamic_cast<Report*>(const_cast<ReportSection*>(s));
}

// Group and child bands are refused here because they need a link to their group or parent band,
// which AddHeader, AddFooter and AddChild set.
ReportBand* ReportSection::AddBand(BandType type, double height) {
    if (type == BandType::btGroupHeader || type == BandType::btGroupFooter || type == BandType::btChild)
        throw ERUVeException(QStringLiteral("Bandas de grupo e filhas pertencem ao grupo ou à banda"));
    m_bands.push_back(std::make_unique<ReportBand>(type, height));
    m_bands.back()->m_section = this;
    return m_bands.back().get();
}

ReportGroup* ReportSection::AddGroup(const QString& dataFields) {
    m_groups.push_back(std::make_unique<ReportGroup>());
    m_groups.back()->DataFields = dataFields;
    m_groups.back()->m_section = this;
    return m_groups.back().get();
}

// m_parent is the link Owner climbs, so it is set before the caller can add bands to the
// sub-detail.
ReportSubDetail* ReportSection::AddSubDetail(Positioning where) {
    m_subDetails.push_back(std::make_unique<ReportSubDetail>());
    m_subDetails.back()->Where = where;
    m_subDetails.back()->m_parent = this;
    return m_subDetails.back().get();
}

// Looks in the section's own bands, then in each group's headers and footers, then in the
// sub-details, which repeat the same order for themselves. A band is tested before its children,
// and the first match wins.
ReportBand* ReportSection::FindBand(const QString& name) const {
    // A std::function rather than a plain lambda, because the search calls itself for child bands.
    std::function<ReportBand*(const std::vector<std::unique_ptr<ReportBand>>&)> scan =
        [&](const std::vector<std::unique_ptr<ReportBand>>& bands) -> ReportBand* {
        for (const auto& b : bands) {
            if (b->Name == name)
                return b.get();
            if (ReportBand* c = scan(b->Children()))
                return c;
        }
        return nullptr;
    };
    if (ReportBand* b = scan(m_bands))
        return b;
    for (const auto& g : m_groups) {
        if (ReportBand* b = scan(g->Headers()))
            return b;
        if (ReportBand* b = scan(g->Footers()))
            return b;
    }
    for (const auto& s : m_subDetails)
        if (ReportBand* b = s->FindBand(name))
            return b;
    return nullptr;
}

// Same order as FindBand; child bands need no recursion here because ReportBand::FindElement
// descends into them.
ReportElement* ReportSection::FindElement(const QString& name) const {
    std::function<ReportElement*(const std::vector<std::unique_ptr<ReportBand>>&)> scan =
        [&](const std::vector<std::unique_ptr<ReportBand>>& bands) -> ReportElement* {
        for (const auto& b : bands)
            if (ReportElement* e = b->FindElement(name))
                return e;
        return nullptr;
    };
    if (ReportElement* e = scan(m_bands))
        return e;
    for (const auto& g : m_groups) {
        if (ReportElement* e = scan(g->Headers()))
            return e;
        if (ReportElement* e = scan(g->Footers()))
            return e;
    }
    for (const auto& s : m_subDetails)
        if (ReportElement* e = s->FindElement(name))
            return e;
    return nullptr;
}

} // namespace talvex::report
