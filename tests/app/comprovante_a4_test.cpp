// The sale screen's A4 receipt request handed to the page printouts the program installs.
#include "../reports/relatorio_pdf.h"
#include "app/comprovante_a4.h"
#include "test_db.h"
#include "users_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sale screen's request: its footers hidden and instalments shown; with SAIDA_COMPROVANTE_L1 and a file
// name the L1 form is written there. The e-mail sender's file of the standard layout likewise.
TEST(ComprovanteA4Paginas, GerarComprovanteWritesTheLayoutTheCompanyUses) {
    talvex::test::TestDatabase db(QStringLiteral("comprovante-a4"));
    // One sale with one item and one instalment. The total agrees with the item: 2.75 x 3.333 =
    // 9.16575, stored as 9.17.
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC") VALUES (1, 'LOJA EXEMPLO LTDA'); )"
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES (5, 'JOAO', 'JOAO DA SILVA'); )"
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (10, 'CIMENTO'); )"
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "DATA", "VCTO_DUPLICATA", "TOTAL") VALUES )"
        R"((123, 5, '2025-03-03', '2025-03-14', 9.17); )"
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") )"
        R"(VALUES (123, 1, 10, 'CIMENTO CP II', 2.75, 3.333); )"
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "VCTO", "VALOR", "NP", "TIPOPAGTO") VALUES )"
        R"((123, 5, 1, '2025-03-14', 9.17, 0, 'BOLETO'))"));
    auto conexao = talvex::test::conectarComo(db, db.server().user, db.server().password);
    QTemporaryDir dir;
    TDBQuery empresa(conexao.get());
    empresa.SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
    empresa.Open();
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    // The factory is global to the program, so the one found here is kept and put back at the end.
    const auto anterior = talvex::sales::FabricaComprovanteA4;
    // Captures the open company query and the ini by reference, so this factory must not be used
    // after the test's locals are gone.
    talvex::sales::FabricaComprovanteA4 = [&] {
        return std::make_unique<talvex::app::ComprovanteA4Paginas>(empresa, ini, 1);
    };
    const QString pdf = dir.filePath(QStringLiteral("JOAO_123_03032025.pdf"));
    talvex::sales::GerarComprovante(*conexao, 1, 123, pdf, {});
    const QString padrao = reporttest::linhasDoTexto(reporttest::pdfText(pdf)).join(u'\n');
    // The sale number is printed padded to six digits: 123 becomes 000123.
    EXPECT_TRUE(padrao.contains(QStringLiteral("Saída: 000123"))) << padrao.toStdString();
    EXPECT_TRUE(padrao.contains(QStringLiteral("1 14/03/2025 R$ 9,17 BOLETO")));
    EXPECT_FALSE(padrao.contains(QStringLiteral("PROMISSÓRIA")));
    EXPECT_FALSE(padrao.contains(QStringLiteral("Pagável em")));

    // The test does not reopen its company query after this, so the L1 form appears only if the
    // flag is read again during the next call.
    db.exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_COMPROVANTE_L1" = true)"));
    // Writes to the same path, so the checks below also show that the earlier file was replaced.
    talvex::sales::GerarComprovante(*conexao, 1, 123, pdf, {});
    const QString l1 = reporttest::linhasDoTexto(reporttest::pdfText(pdf)).join(u'\n');
    EXPECT_TRUE(l1.contains(QStringLiteral("Orçamento de Materiais"))) << l1.toStdString();
    // The L1 form prints quantities with three decimals: 2.75 comes out as 2,750.
    EXPECT_TRUE(l1.contains(QStringLiteral("2,750 CIMENTO CP II")));
    EXPECT_TRUE(reporttest::pdfPageSize(pdf).startsWith(QStringLiteral("371")));
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this line and no
    // later test inherits a factory with dangling references.
    talvex::sales::FabricaComprovanteA4 = anterior;
}

} // namespace
