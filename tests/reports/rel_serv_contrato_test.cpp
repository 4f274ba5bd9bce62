// The rental contract followed by its order in one run, read back from the PDF page by page.
#include "os_fixture.h"
#include "reports/services/rel_serv_contrato.h"

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Prints a rental through TfrmRelServContrato into one PDF, then sorts the extracted lines by page
// into contract and order, so a check can say which of the two documents carries a text. The
// heading, jurisdiction and clauses are company options that the suite setup writes once for both
// tests.
class RelServContratoTest : public ostest::OrdemServicoTest {
protected:
    static void SetUpTestSuite() {
        // The base setup has to run first: the statement below goes through s_db and only updates
        // the row with CODEMP 1, so without that row it would change nothing.
        OrdemServicoTest::SetUpTestSuite();
        // Sixty long clauses, so they run over more than one page.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "OPCAO_CABECALHO_LOCADORA" = 'AV. DAS TORRES, 900 - CURITIBA/PR' || chr(10) || )"
            R"('CNPJ 11.222.333/0001-81' || chr(10) || 'LOCA SUL EQUIPAMENTOS', "OPCAO_FORO_CONTRATO" = 'CURITIBA - PR', )"
            R"("OPCAO_CLAUSULAS_LOCACAO" = (SELECT string_agg(n || '. CLÁUSULA NÚMERO ' || n || ' ' || )"
            R"(repeat('CONDIÇÃO DA LOCAÇÃO ', 12), chr(10) ORDER BY n) FROM generate_series(1, 60) n) )"
            R"(WHERE "CODEMP" = 1)"));
    }
    struct Paginas {
        QStringList contrato, ordem; // each document's lines
        int paginasContrato = 0;
    };
    // Builds, saves and reads back one print; each call has its own report object, so nothing
    // carries over between tests.
    Paginas imprimir(int ordem, bool promissoria) {
        TfrmRelServContrato rel(2, *dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        ImpressaoContrato e;
        e.Ordem = ordem;
        e.Promissoria = promissoria;
        Report& r = rel.Montar(e);
        const QString arquivo = pdf(rel, r, QStringLiteral("contrato.pdf"));
        // QFile::copy refuses to overwrite, so the copy left by an earlier run is removed first.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            QFile::remove(QString::fromLocal8Bit(pasta) + QStringLiteral("/contrato.pdf"));
            QFile::copy(arquivo, QString::fromLocal8Bit(pasta) + QStringLiteral("/contrato.pdf"));
        }
        // PageImage counts pages from 0 while the file names count from 1: pages 0 and 1 become
        // contrato_1.png and contrato_2.png.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            for (int i = 0; i < 2; ++i)
                r.PageImage(i, 96).save(QString::fromLocal8Bit(pasta) +
                                        QStringLiteral("/contrato_%1.png").arg(i + 1));
        Paginas p;
        const int n = reporttest::pdfPages(arquivo);
        bool naOrdem = false;
        for (int i = 1; i <= n; ++i) {
            const QStringList l = reporttest::linhasDoTexto(reporttest::pdfText(arquivo, i));
            // The flag never goes back to false: the first page with the order's number line
            // starts the order, and later pages follow it even without that line. With the mark on
            // page 4, pages 1 to 3 are the contract and paginasContrato is 3.
            naOrdem = naOrdem || tem(l, QStringLiteral("OS - N°: "));
            (naOrdem ? p.ordem : p.contrato) << l;
            p.paginasContrato += naOrdem ? 0 : 1;
        }
        return p;
    }
};

TEST_F(RelServContratoTest, ContractWithBothListsThenItsOrderInOneFile) {
    const Paginas p = imprimir(511, false);
    // If the order's mark were not found, every line would land in contrato and the absence checks
    // on ordem would pass on an empty list.
    ASSERT_FALSE(p.ordem.isEmpty()) << p.contrato.join(u'\n').toStdString();
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("CONTRATO DE LOCAÇÃO DE EQUIPAMENTOS")));
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("LOCA SUL EQUIPAMENTOS")));
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("Contrato Nº 511")));
    EXPECT_TRUE(
        tem(p.contrato, QStringLiteral("Contratante: CONSTRUTORA ALFA LTDA CPF/CNPJ: 12.345.678/0001-95")));
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("1,00 ANDAIME TUBULAR R$ 0,00 R$ 0,00 0 R$ 30,00 R$ 30,00")))
        << p.contrato.join(u'\n').toStdString();
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("1,00 MONTAGEM DE ANDAIME R$ 100,00 R$ 100,00")));
    // 30,00 for the product plus 100,00 for the service.
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("Total Contrato: R$ 130,00")));
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("Assinatura Responsável Contratante")));
    // The order follows with the lessor's heading, without products for a rental with services.
    EXPECT_TRUE(tem(p.ordem, QStringLiteral("ORDEM DE SERVIÇO")));
    EXPECT_TRUE(tem(p.ordem, QStringLiteral("CNPJ 11.222.333/0001-81")));
    EXPECT_TRUE(tem(p.ordem, QStringLiteral("MONTAGEM DE ANDAIME")));
    EXPECT_FALSE(tem(p.ordem, QStringLiteral("ANDAIME TUBULAR")));
    EXPECT_FALSE(tem(p.contrato + p.ordem, QStringLiteral("NOTA PROMISSÓRIA")));
}

TEST_F(RelServContratoTest, ClausesRunOverPagesAndEndWithTheJurisdiction) {
    const Paginas p = imprimir(510, true);
    ASSERT_GE(p.paginasContrato, 2);
    // Joined into one string so that positions can be compared across page breaks, and a sentence
    // wrapped onto a second line is still found.
    const QString texto = p.contrato.join(u' ');
    const int ultima = texto.indexOf(QStringLiteral("60. CLÁUSULA NÚMERO 60"));
    const int foro = texto.indexOf(QStringLiteral(
        "Fica eleito o foro CURITIBA - PR, exclusivamente, como competente para conhecer e dirimir"));
    const int fecho =
        texto.indexOf(QStringLiteral("E ASSIM POR ESTAREM JUSTOS E CONTRATADOS ASSINAM O PRESENTE"));
    // indexOf gives -1 for a missing text. Once the last clause is known to be present, the two
    // comparisons below also prove that the other texts exist.
    ASSERT_GE(ultima, 0) << texto.toStdString();
    EXPECT_GT(foro, ultima);
    EXPECT_GT(fecho, foro);
    // Each document counts its own pages; the note prints with the order only.
    EXPECT_TRUE(tem(p.contrato, QStringLiteral("Pag.: 1 -%1").arg(p.paginasContrato)));
    EXPECT_TRUE(tem(p.ordem, QStringLiteral("Pag.: 1 -1")));
    EXPECT_FALSE(tem(p.contrato, QStringLiteral("NOTA PROMISSÓRIA")));
    EXPECT_TRUE(tem(p.ordem, QStringLiteral("NOTA PROMISSÓRIA")));
    // 510 prints its product in the order, unlike 511 in the test above, which has a service.
    EXPECT_TRUE(tem(p.ordem, QStringLiteral("ANDAIME TUBULAR")));
}

} // namespace
