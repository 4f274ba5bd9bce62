// The first-use stubs as the program is linked with them (this test program gets the same ones): none of the
// libraries is mapped at start; the first call of any function loads its library, reaches the real function
// with every argument intact (plain, pointer and variadic calls) and later calls go straight to it.
#include "app/carga_tardia/carga_tardia.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <zint.h>

#include <cstring>
#include <dlfcn.h>

extern "C" {
extern talvex::app::BibliotecaTardia talvex_ct_zint_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_curl_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_xlsxwriter_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_p11_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_cups_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_qt6pdf_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_qt6pdfwidgets_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_qt6charts_biblioteca;
extern talvex::app::BibliotecaTardia talvex_ct_qt6serialport_biblioteca;
}

namespace {

using talvex::app::BibliotecaTardia;
using talvex::app::CarregadaNoProcesso;

// Run first (gtest keeps the file's order): nothing is loaded before its first call.
TEST(CargaTardia, NoLibraryIsMappedBeforeItsFirstCall) {
    for (const BibliotecaTardia* b :
         {&talvex_ct_zint_biblioteca, &talvex_ct_curl_biblioteca, &talvex_ct_xlsxwriter_biblioteca,
          &talvex_ct_p11_biblioteca, &talvex_ct_cups_biblioteca, &talvex_ct_qt6pdf_biblioteca,
          &talvex_ct_qt6pdfwidgets_biblioteca, &talvex_ct_qt6charts_biblioteca,
          &talvex_ct_qt6serialport_biblioteca}) {
        SCOPED_TRACE(b->soname);
        EXPECT_GT(b->quantidade, 0u);
        EXPECT_EQ(b->handle, nullptr);
        EXPECT_FALSE(CarregadaNoProcesso(b->soname));
    }
}

TEST(CargaTardia, TheFirstCallLoadsTheLibraryAndReachesTheRealFunctionWithItsArguments) {
    ASSERT_FALSE(CarregadaNoProcesso(talvex_ct_zint_biblioteca.soname));
    zint_symbol* s = ZBarcode_Create();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(CarregadaNoProcesso(talvex_ct_zint_biblioteca.soname));
    s->symbology = BARCODE_CODE128;
    const unsigned char dados[] = "TALVEX-123";
    EXPECT_EQ(ZBarcode_Encode(s, dados, int(std::strlen(reinterpret_cast<const char*>(dados)))), 0)
        << s->errtxt;
    EXPECT_EQ(s->rows, 1);
    EXPECT_GT(s->width, 60);
    // A different input gives a different symbol: the arguments, not a stale call, made it.
    const int largura = s->width;
    ZBarcode_Clear(s);
    s->symbology = BARCODE_CODE128;
    const unsigned char longo[] = "TALVEX-1234567890";
    EXPECT_EQ(ZBarcode_Encode(s, longo, int(std::strlen(reinterpret_cast<const char*>(longo)))), 0);
    EXPECT_GT(s->width, largura);
    ZBarcode_Delete(s);
}

TEST(CargaTardia, VariadicCallsKeepTheirArgumentsAndLaterCallsSkipTheResolver) {
    ASSERT_FALSE(CarregadaNoProcesso(talvex_ct_curl_biblioteca.soname));
    EXPECT_EQ(std::strncmp(curl_version(), "libcurl/", 8), 0);
    EXPECT_TRUE(CarregadaNoProcesso(talvex_ct_curl_biblioteca.soname));
    CURL* c = curl_easy_init();
    ASSERT_NE(c, nullptr);
    // Pointer, long and a bad option through the variadic setter: each answer is the real one's.
    EXPECT_EQ(curl_easy_setopt(c, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 250L), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(c, static_cast<CURLoption>(999999), 1L), CURLE_UNKNOWN_OPTION);
    char* url = nullptr;
    EXPECT_EQ(curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    curl_easy_cleanup(c);
    // Once resolved, a slot holds the library's own function.
    for (std::uint64_t i = 0; i < talvex_ct_curl_biblioteca.quantidade; ++i)
        if (std::strcmp(talvex_ct_curl_biblioteca.nomes[i], "curl_easy_setopt") == 0) {
            void* real = dlsym(talvex_ct_curl_biblioteca.handle, "curl_easy_setopt");
            EXPECT_EQ(talvex_ct_curl_biblioteca.tabela[i], real);
        }
}

// A C++ library through the same stubs: the balance screen's chart built, filled and shown on a view loads
// Qt Charts then, and its objects answer as the library's own (constructors, virtual calls, returned lists).
TEST(CargaTardia, AChartIsBuiltThroughTheStubsOfQtCharts) {
    ASSERT_FALSE(CarregadaNoProcesso(talvex_ct_qt6charts_biblioteca.soname));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char nome[] = "test_carga_tardia";
    char* argv[] = {nome, nullptr};
    QApplication app(argc, argv);
    auto* barras = new QBarSet(QStringLiteral("Receitas"));
    *barras << 10 << 32.5;
    auto* serie = new QBarSeries;
    serie->append(barras);
    auto* grafico = new QChart;
    grafico->addSeries(serie);
    EXPECT_TRUE(CarregadaNoProcesso(talvex_ct_qt6charts_biblioteca.soname));
    QChartView vista(grafico);
    vista.resize(320, 240);
    vista.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(grafico->series().size(), 1);
    EXPECT_EQ(serie->barSets().size(), 1);
    EXPECT_DOUBLE_EQ(barras->sum(), 42.5);
    EXPECT_EQ(barras->label(), QStringLiteral("Receitas"));
    EXPECT_EQ(vista.chart(), grafico);
}

} // namespace
