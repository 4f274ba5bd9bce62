// Laying out and writing slips: a month of a small company's titles as one PDF, in the standard and the
// booklet layouts, each beside its floor in alternating blocks of the same run: the same pages painted by a
// bare QPainter (PisoImpresso).
#include "alternado.h"
#include "bankslip/print/ruve_boleto_fc_fortes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "piso_impresso.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void fill(TRUVeBoleto& boleto, int titles) {
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoDoBrasil);
    TRUVeCedente* c = boleto.Cedente();
    c->Nome = QStringLiteral("PADARIA MODELO LTDA");
    c->SetCNPJCPF(QStringLiteral("11222333000181"));
    c->SetAgencia(QStringLiteral("1234"));
    c->AgenciaDigito = QStringLiteral("5");
    c->SetConta(QStringLiteral("12345"));
    c->ContaDigito = QStringLiteral("6");
    c->Convenio = QStringLiteral("1234567");
    c->Cidade = QStringLiteral("Campinas");
    for (int i = 1; i <= titles; ++i) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->NumeroDocumento = QStringLiteral("NF-%1").arg(i);
        t->SetCarteira(QStringLiteral("17"));
        t->SetNossoNumero(QString::number(i));
        t->SetVencimento(QDate(2025, 3, 1).addDays(i));
        t->SetValorDocumento(Currency(100.0 + i));
        t->Sacado().NomeSacado = QStringLiteral("Cliente %1").arg(i);
        t->Sacado().CNPJCPF = QStringLiteral("98765432100");
        t->QrCode()->PIXQRCodeDinamico(QStringLiteral("pix.example.com.br/qr/v2/cobv/%1").arg(i),
                                       QStringLiteral("TX%1").arg(i), t);
    }
}

void BM_SlipPdf(benchmark::State& state, TRUVeBolLayOut layout) {
    TRUVeBoleto boleto;
    TRUVeBoletoFCFortes fc;
    boleto.SetRUVeBoletoFC(&fc);
    fill(boleto, int(state.range(0)));
    fc.LayOut = layout;
    fc.SetDirLogo(QStringLiteral("/nonexistent"));
    qint64 bytes = 0;
    auto imprimir = [&] {
        QElapsedTimer t;
        t.start();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        fc.GerarPDF(out);
        bytes = out.data().size();
        return double(t.nsecsElapsed()) / 1e9;
    };
    imprimir();
    // The floor paints the pages of the same layout over the same titles, prepared once here.
    TRUVeBoletoFCFortesFr form(fc);
    talvex::report::Report& paginas = form.Relatorio(layout);
    paginas.Prepare();
    talvex::bench::PisoImpresso piso(paginas);
    talvex::bench::Alternar(state, imprimir, [&] { return piso.segundos(); });
    state.counters["pages"] = piso.paginas();
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.counters["piso_pdf_kb"] = double(piso.bytes()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_SlipPdf, lPadrao, TRUVeBolLayOut::lPadrao)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_SlipPdf, lCarne, TRUVeBolLayOut::lCarne)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
