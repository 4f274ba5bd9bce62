#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include "platform/base/eruve_exception.h"

#include <algorithm>
#include <cmath>
#include <zint.h>

namespace talvex::report {

namespace {

struct SymbolGuard {
    zint_symbol* s = ZBarcode_Create();
    ~SymbolGuard() { ZBarcode_Delete(s); }
};

// Rebuilds an Interleaved 2 of 5 symbol with the wanted wide/narrow ratio: the encoder draws wide elements as
// three narrow ones; bank slips need other ratios too.
void applyRatio(std::vector<QRectF>& bars, double& totalWidth, double ratio) {
    if (bars.empty())
        return;
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    double narrow = bars.front().width();
    for (const QRectF& b : bars)
        narrow = std::min(narrow, b.width());
    auto remap = [&](double len) {
        const double units = std::round(len / narrow);
        return units >= 2 ? ratio * narrow : units * narrow;
    };
    const double trailing = totalWidth - bars.back().right();
    double x = bars.front().x();
    double prevRight = bars.front().x();
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0)
            x += remap(bars[i].x() - prevRight);
        prevRight = bars[i].right();
        const double w = remap(bars[i].width());
        bars[i] = QRectF(x, bars[i].y(), w, bars[i].height());
        x += w;
    }
    totalWidth = x + trailing;
}

} // namespace

QString ReportBarcode::CurrentData() const {
    if (DataField.isEmpty())
        return Data;
    ReportDataSource* ds = DataSource;
    if (!ds && Band() && Band()->Section())
        ds = Band()->Section()->DataSource;
    return ds ? ds->FieldValue(DataField).toString() : Data;
}

std::shared_ptr<const BarcodeGeometry> ReportBarcode::Encode(const QString& data) const {
    SymbolGuard g;
    zint_symbol* s = g.s;
    switch (Type) {
    case Kind::Interleaved2of5:
        s->symbology = BARCODE_C25INTER;
        s->option_2 = 0; // no check digit of its own: the slip's digits already carry theirs
        break;
    case Kind::Code128:
        s->symbology = BARCODE_CODE128;
        s->input_mode = UNICODE_MODE;
        break;
    case Kind::EAN13:
        s->symbology = BARCODE_EANX;
        break;
    case Kind::QRCode:
        s->symbology = BARCODE_QRCODE;
        s->input_mode = UNICODE_MODE;
        s->option_1 = std::clamp(QRErrorLevel, 1, 4);
        break;
    }
    s->show_hrt = ShowText ? 1 : 0;
    s->whitespace_width = QuietModules;
    s->whitespace_height = Type == Kind::QRCode ? QuietModules : 0;
    s->scale = 1;
    const QByteArray bytes = data.toUtf8();
    if (bytes.isEmpty())
        throw ERUVeException(QStringLiteral("Código de barras sem dados"));
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        s, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector)
        throw ERUVeException(
            QStringLiteral("Código de barras inválido (%1): %2").arg(data, QString::fromLatin1(s->errtxt)));

    auto geo = std::make_shared<BarcodeGeometry>();
    double width = s->vector->width;
    const double height = s->vector->height;
    for (zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        if (r->colour != 8) // white boxes are the background
            geo->bars.emplace_back(r->x, r->y, r->width, r->height);
    const double encodedWidth = width;
    if (Type == Kind::Interleaved2of5 && std::fabs(Ratio - 3.0) > 1e-9)
        applyRatio(geo->bars, width, Ratio);
    for (QRectF& b : geo->bars)
        b = QRectF(b.x() / width, b.y() / height, b.width() / width, b.height() / height);
    for (zint_vector_string* t = s->vector->strings; t; t = t->next) {
        BarcodeGeometry::Text text;
        text.pos = QPointF(t->x * (width / encodedWidth) / width, t->y / height);
        text.size = t->fsize / height;
        text.text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
        geo->texts.push_back(text);
    }
    geo->aspect = width / height;
    geo->square = Type == Kind::QRCode;
    return geo;
}

} // namespace talvex::report
