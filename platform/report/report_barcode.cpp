/*
 * Turns the data of a barcode element into drawable geometry: bar rectangles and caption positions
 * as fractions of the symbol's width and height, plus the aspect ratio that restores its
 * proportions. The data is the fixed text or a field read from the nearest data source. Encoding
 * then takes one of two paths: Code 128 restricted to set A is built here from a width table,
 * while the other kinds go through zint and have its vector output converted. Both paths refuse
 * empty data and raise ERUVeException for data they cannot encode.
 */
#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include "platform/base/eruve_exception.h"

#include <algorithm>
#include <cmath>
#include <zint.h>

namespace talvex::report {

namespace {

// Releases the zint symbol on every way out of Encode, including the throws.
struct SymbolGuard {
    zint_symbol* s = ZBarcode_Create();
    ~SymbolGuard() { ZBarcode_Delete(s); }
};

// Rebuilds an Interleaved 2 of 5 symbol with the wanted wide/narrow ratio: the encoder draws wide elements as
// three narrow ones; bank slips need other ratios too.
void applyRatio(std::vector<QRectF>& bars, double& totalWidth, double ratio) {
    if (bars.empty())
        return;
    // Spaces are not stored; they are measured as gaps between neighbours, so the bars must run
    // from left to right.
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    // The narrowest bar gives the unit. The start pattern of Interleaved 2 of 5 has narrow bars,
    // so one is present whatever the digits.
    double narrow = bars.front().width();
    for (const QRectF& b : bars)
        narrow = std::min(narrow, b.width());
    // Two units or more count as a wide element. With narrow 1 and ratio 2.5, a length of 3
    // becomes 2.5 and a length of 1 stays 1.
    auto remap = [&](double len) {
        const double units = std::round(len / narrow);
        return units >= 2 ? ratio * narrow : units * narrow;
    };
    // The right margin is kept as it was, and so is the left one, since x starts at the first
    // bar's old position.
    const double trailing = totalWidth - bars.back().right();
    double x = bars.front().x();
    double prevRight = bars.front().x();
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0)
            x += remap(bars[i].x() - prevRight);
        // The old right edge must be read before the bar is overwritten, because the next gap is
        // measured in old coordinates while x runs in new ones. With ratio 2, bars at 0 (width 1)
        // and 4 (width 3) end up at 0 (width 1) and 3 (width 2).
        prevRight = bars[i].right();
        const double w = remap(bars[i].width());
        bars[i] = QRectF(x, bars[i].y(), w, bars[i].height());
        x += w;
    }
    totalWidth = x + trailing;
}

// Bar and space widths of the Code 128 symbols by value (103 to 105 the start symbols, 106 the stop).
constexpr const char* Code128Widths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
constexpr int Code128StartA = 103, Code128Stop = 106;
constexpr double LinearHeight = 50; // modules, as the encoder draws linear symbols
constexpr double TextSize = 7;

// Code 128 held in set A from start to stop: the encoder picks its sets itself and cannot be told to.
std::shared_ptr<const BarcodeGeometry> encodeCode128A(const QString& data, bool showText, int quiet) {
    std::vector<int> values{Code128StartA};
    for (const QChar c : data) {
        const char16_t u = c.unicode();
        if (u > 95)
            throw ERUVeException(
                QStringLiteral("Código de barras inválido (%1): o caractere \"%2\" não existe "
                               "no conjunto A do Code 128")
                    .arg(data, QString(c)));
        // Set A puts 32 to 95 at values 0 to 63 and the control characters 0 to 31 at 64 to 95:
        // "A" (65) gives 33, a tab (9) gives 73.
        values.push_back(u < 32 ? int(u) + 64 : int(u) - 32);
    }
    // The start symbol counts once and each data symbol is weighted by its position from 1. For
    // "AB": 103 + 33*1 + 34*2 = 204, and 204 % 103 = 101.
    int check = Code128StartA;
    for (size_t i = 1; i < values.size(); ++i)
        check += values[i] * int(i);
    values.push_back(check % 103);
    values.push_back(Code128Stop);

    auto geo = std::make_shared<BarcodeGeometry>();
    double x = quiet;
    for (const int v : values) {
        // Every symbol begins with a bar. Six widths end on a space, so the next symbol joins
        // directly; the stop symbol has a seventh width and closes with a bar.
        bool bar = true;
        for (const char* w = Code128Widths[v]; *w; ++w, bar = !bar) {
            const int modules = *w - '0';
            if (bar)
                geo->bars.emplace_back(x, 0, modules, LinearHeight);
            x += modules;
        }
    }
    const double width = x + quiet;
    // The caption adds 9.1 modules below the bars, so the height is 59.1 with text and 50 without.
    const double height = showText ? LinearHeight + TextSize * 1.3 : LinearHeight;
    for (QRectF& b : geo->bars)
        b = QRectF(b.x() / width, b.y() / height, b.width() / width, b.height() / height);
    if (showText)
        geo->texts.push_back(
            {QPointF(0.5, (LinearHeight + TextSize * 1.1) / height), TextSize / height, data});
    geo->aspect = width / height;
    return geo;
}

} // namespace

QString ReportBarcode::CurrentData() const {
    if (DataField.isEmpty())
        return Data;
    ReportDataSource* ds = DataSource;
    // The element's own source wins; the section's is used only when there is none. Without
    // either, the fixed Data is returned even though a field is named.
    if (!ds && Band() && Band()->Section())
        ds = Band()->Section()->DataSource;
    return ds ? ds->FieldValue(DataField).toString() : Data;
}

std::shared_ptr<const BarcodeGeometry> ReportBarcode::Encode(const QString& data) const {
    if (Type == Kind::Code128A) {
        if (data.isEmpty())
            throw ERUVeException(QStringLiteral("Código de barras sem dados"));
        return encodeCode128A(data, ShowText, QuietModules);
    }
    SymbolGuard g;
    zint_symbol* s = g.s;
    switch (Type) {
    case Kind::Interleaved2of5:
        s->symbology = BARCODE_C25INTER;
        s->option_2 = 0; // no check digit of its own: the slip's digits already carry theirs
        break;
    case Kind::Code128:
    case Kind::Code128A:
        s->symbology = BARCODE_CODE128;
        s->input_mode = UNICODE_MODE;
        break;
    case Kind::EAN13:
        s->symbology = BARCODE_EANX;
        break;
    case Kind::QRCode:
        s->symbology = BARCODE_QRCODE;
        s->input_mode = UNICODE_MODE;
        // zint numbers the QR error correction levels 1 to 4, so other settings are pulled into
        // that range.
        s->option_1 = std::clamp(QRErrorLevel, 1, 4);
        break;
    }
    s->show_hrt = ShowText ? 1 : 0;
    s->whitespace_width = QuietModules;
    // A QR code needs its quiet zone on all four sides; the linear kinds get it only left and
    // right.
    s->whitespace_height = Type == Kind::QRCode ? QuietModules : 0;
    s->scale = 1;
    const QByteArray bytes = data.toUtf8();
    if (bytes.isEmpty())
        throw ERUVeException(QStringLiteral("Código de barras sem dados"));
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        s, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    // Return codes below ZINT_ERROR are warnings, and the symbol is still used if zint produced a
    // vector.
    if (rc >= ZINT_ERROR || !s->vector)
        throw ERUVeException(
            QStringLiteral("Código de barras inválido (%1): %2").arg(data, QString::fromLatin1(s->errtxt)));

    auto geo = std::make_shared<BarcodeGeometry>();
    double width = s->vector->width;
    const double height = s->vector->height;
    for (zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        if (r->colour != 8) // white boxes are the background
            geo->bars.emplace_back(r->x, r->y, r->width, r->height);
    // applyRatio changes width, but the caption positions from zint still refer to the width
    // before it.
    const double encodedWidth = width;
    if (Type == Kind::Interleaved2of5 && std::fabs(Ratio - 3.0) > 1e-9)
        applyRatio(geo->bars, width, Ratio);
    for (QRectF& b : geo->bars)
        b = QRectF(b.x() / width, b.y() / height, b.width() / width, b.height() / height);
    for (zint_vector_string* t = s->vector->strings; t; t = t->next) {
        BarcodeGeometry::Text text;
        // Scales the caption along with the bars: if the width goes from 100 to 80, an x of 50
        // moves to 40, which is still 0.5 of the symbol.
        text.pos = QPointF(t->x * (width / encodedWidth) / width, t->y / height);
        text.size = t->fsize / height;
        // The text is copied out because zint's strings are freed with the symbol on return.
        text.text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
        geo->texts.push_back(text);
    }
    geo->aspect = width / height;
    geo->square = Type == Kind::QRCode;
    return geo;
}

} // namespace talvex::report
