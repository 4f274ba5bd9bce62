// A large DANFE: a document of 1,000 items laid out and written as one PDF, in portrait and landscape. The
// counter "pages" is the length of the DANFE.
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "platform/report/report.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

namespace {

// The published authorised document with its item repeated, each with its own code.
QByteArray documento(int itens) {
    QDirIterator it(talvex::test::fixturePath(QStringLiteral("nfe")),
                    {QStringLiteral("nfe_layout4_com_prot.xml")}, QDir::Files, QDirIterator::Subdirectories);
    QFile f(it.hasNext() ? it.next() : QString());
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture nfe_layout4_com_prot.xml not found");
    QString xml = QString::fromUtf8(f.readAll());
    static const QRegularExpression det(QStringLiteral("<det nItem=\"1\">.*?</det>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QString item = det.match(xml).captured(0);
    QString todos;
    for (int i = 1; i <= itens; ++i)
        todos +=
            QString(item)
                .replace(QStringLiteral("<det nItem=\"1\">"), QStringLiteral("<det nItem=\"%1\">").arg(i))
                .replace(QRegularExpression(QStringLiteral("<cProd>[^<]*</cProd>")),
                         QStringLiteral("<cProd>P%1</cProd>").arg(i, 5, 10, QLatin1Char('0')));
    return xml.replace(item, todos).toUtf8();
}

void BM_DanfePdf(benchmark::State& state, talvex::dfe::TRUVeTipoImpressao tipo) {
    TRUVeNFe componente;
    TRUVeNFeDANFEFR danfe;
    componente.SetDANFE(&danfe);
    danfe.MostraStatus = false;
    danfe.SetTipoDANFE(tipo);
    if (!componente.NotasFiscais().LoadFromBytes(documento(int(state.range(0)))))
        qFatal("document not read");
    TNFe& nfe = componente.NotasFiscais()[0]->NFe();
    int paginas = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        danfe.ImprimirDANFEPDF(&out, &nfe);
        paginas = danfe.PreparedReport()->PageCount();
        bytes = out.data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = paginas;
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    componente.SetDANFE(nullptr);
}

} // namespace

// 990 items: the most an NF-e may carry (nItem 1..990).
BENCHMARK_CAPTURE(BM_DanfePdf, retrato, talvex::dfe::TRUVeTipoImpressao::tiRetrato)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DanfePdf, paisagem, talvex::dfe::TRUVeTipoImpressao::tiPaisagem)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
