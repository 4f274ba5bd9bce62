#include "platform/report/report.h"
#include "platform/report/report_internal.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace talvex::report {

namespace {

// Layouts measure on a fixed high-resolution device, so wrapping does not depend on the screen.
constexpr double MeasureDpi = 1200.0;

const QImage& measureDevice() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(int(MeasureDpi / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(MeasureDpi / 0.0254 + 0.5));
        return i;
    }();
    return img;
}

QString mappedFamily(const QString& family) {
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial black"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("lucida console"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
    };
    return map.value(family.trimmed().toLower(), family);
}

} // namespace

QFont ReportResolveFont(const QFont& font) {
    QFont f(font);
    f.setFamilies({mappedFamily(font.family())});
    f.setFamily(mappedFamily(font.family()));
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(8);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QFont ReportFont(const QString& family, double pointSize, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return ReportResolveFont(f);
}

double ReportTextWidth(const QString& text, const QFont& font) {
    const QFontMetricsF fm(ReportResolveFont(font), &measureDevice());
    return fm.horizontalAdvance(text) * 25.4 / MeasureDpi;
}

double ReportLineHeight(const QFont& font) {
    const QFontMetricsF fm(ReportResolveFont(font), &measureDevice());
    return fm.height() * 25.4 / MeasureDpi;
}

namespace {

// Whether a font lays these out one glyph per character: a font whose ligatures join "fi", "ffl" and the
// like is measured line by line.
bool sumsItsCharacters(const QFont& font, const QFontMetricsF& metrics) {
    if (font.kerning() || font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        font.capitalization() != QFont::MixedCase)
        return false;
    QString probe = QStringLiteral("ff fi fl ffi ffl fj ft st ct Th TT ");
    for (char16_t u = 0x20; u < 0x180; ++u)
        if (detail::latinAlone(u))
            probe += QChar(u);
    double sum = 0;
    for (const QChar c : probe)
        sum += metrics.horizontalAdvance(c);
    return sum == metrics.horizontalAdvance(probe);
}

} // namespace

FontMeasures::Font::Font(const QFont& requestedFont, const QFont& resolvedFont)
    : requested(requestedFont), resolved(resolvedFont), metrics(resolvedFont, &measureDevice()),
      lineHeight(metrics.height() * 25.4 / MeasureDpi) {
    if (sumsItsCharacters(resolved, metrics))
        m_advances.assign(detail::LatinEnd, -1);
}

// The sum of the characters' advances is exact (each is a whole number of 64ths of a pixel, as in the line
// laid out), so a text measures to the same width either way; laying out each candidate line of a wrapped
// paragraph again was most of what a layout cost.
double FontMeasures::Font::width(const QString& text) const {
    if (!m_advances.empty()) {
        double sum = 0;
        bool latin = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (!detail::latinAlone(u)) {
                latin = false;
                break;
            }
            double& a = m_advances[u];
            if (a < 0)
                a = metrics.horizontalAdvance(c);
            sum += a;
        }
        if (latin)
            return sum * 25.4 / MeasureDpi;
    }
    return metrics.horizontalAdvance(text) * 25.4 / MeasureDpi;
}

const PageStyle* FontMeasures::Font::style(const QColor& color) const {
    for (const auto& [c, s] : m_styles)
        if (c == color)
            return s;
    PageStyle st;
    st.font = resolved;
    st.color = color;
    m_styles.emplace_back(color, PageStyle::Of(st));
    return m_styles.back().second;
}

const FontMeasures::Font& FontMeasures::of(const QFont& requested) {
    // A layout uses a handful of fonts; the last one asked for is the likeliest.
    for (auto it = m_fonts.rbegin(); it != m_fonts.rend(); ++it)
        if ((*it)->requested == requested)
            return **it;
    m_fonts.push_back(std::make_unique<Font>(requested, ReportResolveFont(requested)));
    return *m_fonts.back();
}

} // namespace talvex::report
