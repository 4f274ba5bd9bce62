// The DANFE of one item, of 500 and of 990 (the most an NF-e may carry, in landscape too) laid out and
// written as one PDF, each beside its floor in alternating blocks of the same run: the same pages painted by
// a bare QPainter (PisoImpresso). The counter "pages" is the length of the DANFE.
#include "alternado.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "piso_impresso.h"
#include "platform/report/report.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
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
    qint64 bytes = 0;
    auto imprimir = [&] {
        QElapsedTimer t;
        t.start();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        danfe.ImprimirDANFEPDF(&out, &nfe);
        bytes = out.data().size();
        return double(t.nsecsElapsed()) / 1e9;
    };
    imprimir(); // the floor paints the pages of this first run
    talvex::bench::PisoImpresso piso(*danfe.PreparedReport());
    talvex::bench::Alternar(state, imprimir, [&] { return piso.segundos(); });
    state.counters["pages"] = piso.paginas();
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.counters["piso_pdf_kb"] = double(piso.bytes()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    componente.SetDANFE(nullptr);
}

} // namespace

BENCHMARK_CAPTURE(BM_DanfePdf, retrato, talvex::dfe::TRUVeTipoImpressao::tiRetrato)
    ->Arg(1)
    ->Arg(500)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_DanfePdf, paisagem, talvex::dfe::TRUVeTipoImpressao::tiPaisagem)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
