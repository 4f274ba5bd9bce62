// A large DAMDFE: a road manifest carrying 5,000 NF-e laid out and written as one PDF. The counter "pages"
// is the length of the printout.
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "platform/report/report.h"

#include <QBuffer>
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
    int paginas = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        damdfe.ImprimirDAMDFePDF(&out, &m);
        bytes = out.data().size();
        benchmark::DoNotOptimize(bytes);
    }
    if (damdfe.PreparedReport())
        paginas = damdfe.PreparedReport()->PageCount();
    state.counters["pages"] = paginas;
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_DamdfePdf)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
