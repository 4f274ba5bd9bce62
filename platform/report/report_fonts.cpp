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

FontMeasures::Font::Font(const QFont& requestedFont, const QFont& resolvedFont)
    : requested(requestedFont), resolved(resolvedFont), metrics(resolvedFont, &measureDevice()),
      lineHeight(metrics.height() * 25.4 / MeasureDpi) {}

double FontMeasures::Font::width(const QString& text) const {
    return metrics.horizontalAdvance(text) * 25.4 / MeasureDpi;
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
