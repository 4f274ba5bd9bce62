// A large DAMDFE: a road manifest carrying 5,000 NF-e laid out and written as one PDF, beside its floor in
// alternating blocks of the same run: the same pages painted by a bare QPainter (PisoImpresso). The counter
// "pages" is the length of the printout.
#include "alternado.h"
#include "bench_mode.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "piso_impresso.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void preencher(RUVeMDFe::TMDFe& m, int documentos) {
    using namespace RUVeMDFe;
    m.infMDFe.versao = 3.00;
    m.infMDFe.Id = QStringLiteral("MDFe35240306157250000116580010000001011102030405");
    m.Ide.modelo = QStringLiteral("58");
    m.Ide.serie = 1;
    m.Ide.nMDF = 101;
    m.Ide.dhEmi = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45));
    m.Emit.CNPJCPF = QStringLiteral("06157250000116");
    m.Emit.xNome = QStringLiteral("TRANSPORTES EXEMPLO LTDA");
    m.rodo.veicTracao.placa = QStringLiteral("ABC1D23");
    m.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2");
    TinfMunDescargaCollectionItem* mun = m.infDoc.infMunDescarga.New();
    mun->cMunDescarga = 4106902;
    mun->xMunDescarga = QStringLiteral("CURITIBA");
    for (int i = 0; i < documentos; ++i)
        mun->infNFe.New()->chNFe =
            QStringLiteral("3524030615725000011655001%1").arg(i, 19, 10, QLatin1Char('0'));
    m.tot.qNFe = documentos;
}

void BM_DamdfePdf(benchmark::State& state) {
    RUVeMDFe::TMDFe m;
    preencher(m, int(state.range(0)));
    TRUVeMDFeDAMDFEFR damdfe;
    damdfe.MostraStatus = false;
    qint64 bytes = 0;
    auto imprimir = [&] {
        QElapsedTimer t;
        t.start();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        damdfe.ImprimirDAMDFePDF(&out, &m);
        bytes = out.data().size();
        return double(t.nsecsElapsed()) / 1e9;
    };
    imprimir(); // the floor paints the pages of this first run
    if (!damdfe.PreparedReport())
        return state.SkipWithError("no pages prepared");
    talvex::bench::PisoImpresso piso(*damdfe.PreparedReport());
    talvex::bench::Alternar(state, imprimir, [&] { return piso.segundos(); });
    state.counters["pages"] = piso.paginas();
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.counters["piso_pdf_kb"] = double(piso.bytes()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_DamdfePdf)
    ->Arg(5000)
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
