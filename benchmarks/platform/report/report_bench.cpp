// A 2,000-row listing of 40 A4 pages: layout alone, and layout plus PDF, each beside its floor in alternating
// blocks of the same run. The layout's floor is a plain loop that makes the same page items from the same
// rows (the five texts of each row formatted, the header on every page, the page numbers, the total) with
// fixed positions and no band engine; the PDF's floor is the same pages painted by a bare QPainter.
#include "alternado.h"
#include "piso_impresso.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace talvex::report;

namespace {

const QStringList kTitulos{"Código", "Nome", "Cidade", "Vencimento", "Valor"};
const double kX[] = {0, 18, 98, 138, 160};
const double kW[] = {16, 78, 38, 20, 30};

struct Listing {
    MemoryTable rows;
    Report report;

    Listing() {
        rows.AddField(QStringLiteral("CODIGO"), QMetaType::Int, QStringLiteral("000000"));
        rows.AddField(QStringLiteral("NOME"));
        rows.AddField(QStringLiteral("CIDADE"));
        rows.AddField(QStringLiteral("VENCIMENTO"), QMetaType::QDate);
        rows.AddField(QStringLiteral("VALOR"), QMetaType::Double, QString(), true);
        for (int i = 1; i <= 2000; ++i)
            rows.AppendRecord({i, QStringLiteral("CLIENTE NÚMERO %1 DA SILVA").arg(i),
                               QStringLiteral("CAMPINAS/SP"), QDate(2024, 1, 1).addDays(i % 365), i * 12.34});
        Report& r = report;
        r.Page.MarginLeft = r.Page.MarginRight = r.Page.MarginTop = r.Page.MarginBottom = 10;
        r.DataSource = &rows;
        ReportBand* heads = r.AddBand(BandType::btColumnHeader, 6);
        heads->Borders.Bottom = true;
        for (int i = 0; i < 5; ++i)
            heads->AddLabel(kX[i], 1, kW[i], 4.5, kTitulos[i])->Font =
                ReportFont(QStringLiteral("Arial"), 8, true);
        ReportBand* d = r.AddBand(BandType::btDetail, 5.2);
        const QStringList fields{"CODIGO", "NOME", "CIDADE", "VENCIMENTO", "VALOR"};
        for (int i = 0; i < 5; ++i) {
            auto* t = d->AddDBText(kX[i], 0.4, kW[i], 4.5, fields[i]);
            if (i == 4)
                t->Alignment = Qt::AlignRight | Qt::AlignTop;
        }
        auto* sum = r.AddBand(BandType::btSummary, 4.5)->Add<ReportDBResult>(100, 0, 90, 4.5);
        sum->DataField = QStringLiteral("VALOR");
        sum->Caption = QStringLiteral("Total: ");
        sum->Alignment = Qt::AlignRight | Qt::AlignTop;
        auto* page = r.AddBand(BandType::btFooter, 6)->Add<ReportSystemInfo>(130, 1, 60, 4.5);
        page->Info = SystemInfo::PageOfPages;
        page->Caption = QStringLiteral("Página ");
        page->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
};

// The plain layout of the same listing: rows down an A4 page inside 10 mm margins, a new page with its
// header when the next row does not fit above the footer, "Página n de m" once the pages are counted.
double plainLayout(MemoryTable& rows, const QFont& detailFont, std::vector<PreparedPage>& pages) {
    QElapsedTimer t;
    t.start();
    pages.clear();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const double left = 10, top = 10, bottom = 297 - 10 - 6;
    double y = bottom;
    // The two fonts' styles, made once as the engine makes them.
    const auto estilo = [](const QFont& f) {
        PageStyle s;
        s.font = f;
        return PageStyle::Of(s);
    };
    const PageStyle* const head = estilo(ReportFont(QStringLiteral("Arial"), 8, true));
    const PageStyle* const detail = estilo(detailFont);
    auto text = [](PreparedPage& page, double x, double y, double w, const PageStyle* f, QString s,
                   int align) {
        PageItem it;
        it.rect = QRectF(x, y, w, 4.5);
        it.style = f;
        it.align = align;
        it.text = std::move(s);
        page.items.push_back(std::move(it));
    };
    double total = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (y + 5.2 > bottom) {
            pages.emplace_back().size = QSizeF(210, 297);
            for (int i = 0; i < 5; ++i)
                text(pages.back(), left + kX[i], top + 1, kW[i], head, kTitulos[i],
                     Qt::AlignLeft | Qt::AlignTop);
            PageItem line;
            line.kind = PageItem::Line;
            line.p1 = QPointF(left, top + 6);
            line.p2 = QPointF(210 - 10, top + 6);
            pages.back().items.push_back(line);
            y = top + 6;
        }
        QVariant v[5];
        for (int i = 0; i < 5; ++i)
            v[i] = rows.Fields(i).Value();
        const double valor = v[4].toDouble();
        total += valor;
        PreparedPage& page = pages.back();
        const int a = Qt::AlignLeft | Qt::AlignTop;
        text(page, left + kX[0], y + 0.4, kW[0], detail,
             QStringLiteral("%1").arg(v[0].toInt(), 6, 10, QLatin1Char('0')), a);
        text(page, left + kX[1], y + 0.4, kW[1], detail, v[1].toString(), a);
        text(page, left + kX[2], y + 0.4, kW[2], detail, v[2].toString(), a);
        text(page, left + kX[3], y + 0.4, kW[3], detail,
             br.toString(v[3].toDate(), QStringLiteral("dd/MM/yyyy")), a);
        text(page, left + kX[4], y + 0.4, kW[4], detail, br.toCurrencyString(valor),
             Qt::AlignRight | Qt::AlignTop);
        y += 5.2;
    }
    text(pages.back(), left + 100, y, 90, detail, QStringLiteral("Total: ") + br.toCurrencyString(total),
         Qt::AlignRight | Qt::AlignTop);
    for (size_t i = 0; i < pages.size(); ++i)
        text(pages[i], left + 130, bottom + 1, 60, detail,
             QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size()), Qt::AlignRight | Qt::AlignTop);
    return double(t.nsecsElapsed()) / 1e9;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void BM_Prepare(benchmark::State& state) {
    Listing l;
    // The process's peak before any layout (Qt, the rows): the floor of the peak after them.
    const double antes = peakMegabytes();
    std::vector<PreparedPage> plain;
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            l.report.Prepare();
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return plainLayout(l.rows, l.report.DefaultFont, plain); });
    state.counters["pages"] = l.report.PageCount();
    state.counters["par_pages"] = double(plain.size());
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["par_peak_MB_antes"] = antes;
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PrepareAndPdf(benchmark::State& state) {
    Listing l;
    const double antes = peakMegabytes();
    l.report.Prepare();
    talvex::bench::PisoImpresso piso(l.report);
    qint64 bytes = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            l.report.Prepare();
            bytes = l.report.PdfData().size();
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return piso.segundos(); });
    state.counters["pages"] = l.report.PageCount();
    state.counters["pdf_KB"] = bytes / 1024.0;
    state.counters["piso_pdf_KB"] = piso.bytes() / 1024.0;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["par_peak_MB_antes"] = antes;
}
BENCHMARK(BM_PrepareAndPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
