// A list of 100 authorised road CT-e, each carrying 20 NF-e, laid out and written as one PDF through the
// component's list, beside its floor in alternating blocks of the same run: the same pages painted by a bare
// QPainter (PisoImpresso). The counter "pages" is the length of the printout.
#include "alternado.h"
#include "bench_mode.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "piso_impresso.h"
#include "platform/report/report.h"
#include "test_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_DacteListaPdf(benchmark::State& state) {
    TRUVeCTe componente;
    TRUVeCTeDACTEFR dacte;
    componente.SetDACTE(&dacte);
    QTemporaryDir pasta;
    dacte.SetPathPDF(pasta.path());
    const QString golden =
        talvex::test::sourcePath(QStringLiteral("tests/fiscal/cte/golden/cte_rodo_v4.00.xml"));
    for (int i = 0; i < state.range(0); ++i) {
        if (!componente.Conhecimentos().LoadFromFile(golden))
            qFatal("golden CT-e not read");
        RUVeCTe::TCTe& c = componente.Conhecimentos().Items(i)->CTe();
        c.ide->tpAmb = TRUVeTipoAmbiente::taProducao;
        c.procCTe->cStat = 100;
        c.procCTe->nProt = QStringLiteral("1352600000%1").arg(i, 5, 10, QLatin1Char('0'));
        c.procCTe->dhRecbto = QDateTime(QDate(2026, 4, 10), QTime(14, 5, 9));
        c.infCTeSupl->qrCodCTe =
            QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1&tpAmb=1").arg(i);
        for (int n = 0; n < 20; ++n)
            c.infCTeNorm->infDoc->infNFe->New()->chave =
                QStringLiteral("3526041144477700016155001%1").arg(i * 100 + n, 19, 10, QLatin1Char('0'));
    }
    qint64 bytes = 0;
    auto imprimir = [&] {
        QElapsedTimer t;
        t.start();
        dacte.ImprimirDACTePDF();
        const double s = double(t.nsecsElapsed()) / 1e9;
        bytes = QFile(dacte.ArquivoPDF()).size();
        return s;
    };
    imprimir(); // the floor paints the pages of this first run
    if (!dacte.PreparedReport())
        return state.SkipWithError("no pages prepared");
    talvex::bench::PisoImpresso piso(*dacte.PreparedReport());
    talvex::bench::Alternar(state, imprimir, [&] { return piso.segundos(); });
    state.counters["pages"] = piso.paginas();
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.counters["piso_pdf_kb"] = double(piso.bytes()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    componente.SetDACTE(nullptr);
}

} // namespace

BENCHMARK(BM_DacteListaPdf)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
