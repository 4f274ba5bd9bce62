// A 2,000-row listing of 40 A4 pages: layout alone, and layout plus PDF.
#include "platform/report/report.h"
#include "platform/report/report_data.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace talvex::report;

namespace {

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
        const QStringList caps{"Código", "Nome", "Cidade", "Vencimento", "Valor"};
        const double x[] = {0, 18, 98, 138, 160};
        const double w[] = {16, 78, 38, 20, 30};
        for (int i = 0; i < 5; ++i)
            heads->AddLabel(x[i], 1, w[i], 4.5, caps[i])->Font = ReportFont(QStringLiteral("Arial"), 8, true);
        ReportBand* d = r.AddBand(BandType::btDetail, 5.2);
        const QStringList fields{"CODIGO", "NOME", "CIDADE", "VENCIMENTO", "VALOR"};
        for (int i = 0; i < 5; ++i) {
            auto* t = d->AddDBText(x[i], 0.4, w[i], 4.5, fields[i]);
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

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void BM_Prepare(benchmark::State& state) {
    Listing l;
    for (auto _ : state) {
        l.report.Prepare();
        benchmark::DoNotOptimize(l.report.PageCount());
    }
    state.counters["pages"] = l.report.PageCount();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);

void BM_PrepareAndPdf(benchmark::State& state) {
    Listing l;
    qint64 bytes = 0;
    for (auto _ : state) {
        l.report.Prepare();
        bytes = l.report.PdfData().size();
    }
    state.counters["pages"] = l.report.PageCount();
    state.counters["pdf_KB"] = bytes / 1024.0;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_PrepareAndPdf)->Unit(benchmark::kMillisecond);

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
