// Laying out and writing slips: a month of a small company's titles as one PDF, in the standard and the
// booklet layouts.
#include "bankslip/print/ruve_boleto_fc_fortes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QBuffer>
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
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        fc.GerarPDF(out);
        benchmark::DoNotOptimize(out.data().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_SlipPdf, lPadrao, TRUVeBolLayOut::lPadrao)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SlipPdf, lCarne, TRUVeBolLayOut::lCarne)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
