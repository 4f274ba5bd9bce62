// The customer-specific service order (compositions, hour bank, hidden values), read back from its PDF.
#include "os_fixture.h"
#include "reports/services/rel_serv_tolm.h"

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Adds two orders of its own to the shared data and prints them through TfrmRelServTolm: 610, a
// rental with a composed product, and 611, a workshop order with a service and a linked order.
// Each test starts from ordem and switches on what it needs.
class RelServTolmTest : public ostest::OrdemServicoTest {
protected:
    static void SetUpTestSuite() {
        // The base setup comes first, because the rows below refer to customers, a seller and an
        // order 500 that are not inserted here. Composition 900 gives product 60 two units of 61,
        // and below it 1.5 of 62 and 3 of 63; the composition test derives its quantities from
        // these numbers.
        OrdemServicoTest::SetUpTestSuite();
        // 610 rents a composed crane by the hour; 611 is a workshop order of the same items with a service.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "OPCAO_OS_LAYOUT_TOLM" = true, "OPCAO_CABECALHO_OS_TOLM" = 'TOLM GUINDASTES LTDA' )"
            R"(|| chr(10) || 'CNPJ 22.333.444/0001-55 IE 1234' || chr(10) || 'RUA DO PORTO, 10 - PARANAGUÁ/PR' )"
            R"(|| chr(10) || 'FONES (41) 3422-0000' || chr(10) || 'contato@tolm.com.br', )"
            R"("OPCAO_CREDOR_PROMISSORIA" = 'A TOLM GUINDASTES LTDA, CNPJ 22.333.444/0001-55', )"
            R"("OPCAO_PAGAVEL_EM_PROMISSORIA" = 'PARANAGUÁ - PR' WHERE "CODEMP" = 1; )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (60, 'GUINDASTE 30T', 'UN'), )"
            R"((61, 'LANÇA TELESCÓPICA', 'UN'), (62, 'CABO DE AÇO', 'M'), (63, 'GANCHO', 'UN'), (64, 'OPERADOR', 'SV'); )"
            R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", "N_ITEM", "QTDE_UNIT") )"
            R"(VALUES (900, 60, 61, 1, 2); )"
            R"(INSERT INTO "CADPROD_COMP_SUB" ("CODPROD_ACAB", "CODPROD_SUPR", "CODPROD_ACAB_SUB", "N_ITEM", "QTDE_UNIT") )"
            R"(VALUES (60, 900, 62, 1, 1.5), (60, 900, 63, 2, 3); )"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "STATUS", "TIPO_OS", "DATAEMISSAO", "RUA", )"
            R"("NUMERO", "BAIRRO", "TOTALSERV", "TOTALVENDA", "DESCVALOR", "V_DESC_SERV", "VCTO_DUPLICATA") VALUES )"
            R"((610, 8, 3, 'EM ABERTO', 'LOCAÇÃO', '2026-06-01', 'PORTO', '1', 'CAIS', 0, 0, 0, 0, '2026-06-30'), )"
            R"((611, 7, 3, 'EM ABERTO', 'OFICINA', '2026-06-02', '', '', '', 90, 500, 20, 10, '2026-06-30'); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA", )"
            R"("VLR_LOCACAO", "CODPROD_COMP", "DESCRICAO_ITEM_OS") VALUES )"
            R"((610, 60, 1, 0, 7.5, 350, 900, 'GUINDASTE 30T COM OPERADOR'), (610, 63, 2, 0, 0, 20, 0, ''), )"
            R"((611, 60, 1, 500, 0, 0, 900, ''); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA") VALUES )"
            R"((611, 64, 1, 45, 2.4); )"
            R"(INSERT INTO "SERVICOS_VINCULADO" ("CODSERV", "CODSERV_VINCULADO", "DATAEMISSAO_VINCULADO", "TIPO_VINCULO") )"
            R"(VALUES (611, 500, '2026-03-02', 'GARANTIA'); )"
            R"(INSERT INTO "SERVICOS_RENOVACAO" ("CODSERV", "N_RENOVACAO", "VALOR", "DATA_INICIO", "DATA_FIM") VALUES )"
            R"((610, 1, 0, '2026-07-01', '2026-07-31'))"));
    }
    // Prints and returns the lines. imagem is a base name without extension; left empty, nothing
    // is copied even when the screenshot folder is set.
    QStringList imprimir(const ImpressaoOSTolm& e, const QString& imagem = QString()) {
        TfrmRelServTolm rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        Report& r = rel.Montar(e);
        const QString arquivo = pdf(rel, r, QStringLiteral("os.pdf"));
        // The null check on pasta has to precede its use as a path in the block.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"); pasta && !imagem.isEmpty()) {
            const QString base = QString::fromLocal8Bit(pasta) + u'/' + imagem;
            r.PageImage(0, 96).save(base + QStringLiteral(".png"));
            QFile::remove(base + QStringLiteral(".pdf"));
            QFile::copy(arquivo, base + QStringLiteral(".pdf"));
        }
        return orctest::linhas(arquivo);
    }
    // Only the number is set. Note, hidden values and hour bank keep their defaults, and the
    // workshop test relies on that when it expects no note.
    static ImpressaoOSTolm ordem(int n) {
        ImpressaoOSTolm e;
        e.Ordem = n;
        return e;
    }
};

TEST_F(RelServTolmTest, ACompositionPrintsItsFirstComponentAndItsItems) {
    ImpressaoOSTolm e = ordem(610);
    e.Promissoria = true;
    const QStringList l = imprimir(e, QStringLiteral("os_tolm"));
    // The description stored with the order's item is printed, longer than the product's own
    // "GUINDASTE 30T".
    EXPECT_TRUE(tem(l, QStringLiteral("GUINDASTE 30T COM OPERADOR"))) << l.join(u'\n').toStdString();
    EXPECT_EQ(contar(l, QStringLiteral("Composição: 2 - LANÇA TELESCÓPICA")), 1);
    const int itens = l.indexOf(QStringLiteral("Itens da composição:"));
    ASSERT_GE(itens, 0);
    // Item quantities are multiplied by the component's 2: 1.5 x 2 = 3 of cable and 3 x 2 = 6
    // hooks. value() yields an empty string past the end, so a short list fails the check without
    // reading out of range.
    EXPECT_EQ(l.value(itens + 1), QStringLiteral("3 - CABO DE AÇO"));
    EXPECT_EQ(l.value(itens + 2), QStringLiteral("6 - GANCHO"));
    // The hook without composition adds no such lines.
    EXPECT_EQ(contar(l, QStringLiteral("Composição:")), 1);
    // A rental: hours and rental columns, no sale columns, the blank hour lines.
    EXPECT_TRUE(tem(l, QStringLiteral("Qtde Locada Produtos Qtde Horas Valor Hora Total Locação")));
    // 7.5 hours at R$ 350,00 make 2.625,00.
    EXPECT_TRUE(tem(l, QStringLiteral("R$ 350,00 R$ 2.625,00")));
    EXPECT_EQ(contar(l, QStringLiteral("Hora Início: ____:____")), 3);
    EXPECT_FALSE(tem(l, QStringLiteral("Total Qtde de Horas:")));
    // Letterhead and note from the options.
    for (const char* linha :
         {"TOLM GUINDASTES LTDA", "CNPJ 22.333.444/0001-55 IE 1234", "RUA DO PORTO, 10 - PARANAGUÁ/PR",
          "FONES (41) 3422-0000", "contato@tolm.com.br"})
        EXPECT_TRUE(tem(l, QString::fromUtf8(linha))) << linha;
    EXPECT_TRUE(tem(l, QStringLiteral("A TOLM GUINDASTES LTDA, CNPJ 22.333.444/0001-55")));
    EXPECT_TRUE(tem(l, QStringLiteral("Pagável em: PARANAGUÁ - PR")));
    // The creditor of the shared data; seeing it would mean that the options written in the setup
    // were not used.
    EXPECT_FALSE(tem(l, QStringLiteral("DISTRIBUIDORA SUL")));
    EXPECT_FALSE(tem(l, QStringLiteral("OS Vinculada")));
    EXPECT_TRUE(tem(l, QStringLiteral("Renovação Nº: 1 Data Início: 01/07/2026 Data Fim: 31/07/2026")));
}

TEST_F(RelServTolmTest, AWorkshopOrderHidesTheRentalColumnsAndHourLines) {
    const QStringList l = imprimir(ordem(611));
    EXPECT_TRUE(tem(l, QStringLiteral("Qtde Produtos Valor Unit. Valor Total")))
        << l.join(u'\n').toStdString();
    EXPECT_FALSE(tem(l, QStringLiteral("Qtde Horas")));
    EXPECT_FALSE(tem(l, QStringLiteral("Total Locação")));
    EXPECT_FALSE(tem(l, QStringLiteral("Hora Início")));
    EXPECT_FALSE(tem(l, QStringLiteral("NOTA PROMISSÓRIA")));
    // 2.4 days bill as 2.
    EXPECT_TRUE(tem(l, QStringLiteral("1,00 OPERADOR 2,40 R$ 45,00 R$ 90,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Desconto Serv.: R$ 10,00")));
    // The service total of 90,00 with its discount of 10,00 added back.
    EXPECT_TRUE(tem(l, QStringLiteral("Sub-Total Serv.: R$ 100,00")));
    // Services 90 plus products 500 less the product discount of 20 give 570; the 10 off the
    // services is already inside the 90.
    EXPECT_TRUE(tem(l, QStringLiteral("Total Geral: R$ 570,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("500 02/03/2026 GARANTIA")));

    // The same order again with only the values hidden, to be compared with the first print.
    ImpressaoOSTolm e = ordem(611);
    e.OcultarValores = true;
    const QStringList sem = imprimir(e);
    // The item columns lose their amounts; the totals stay.
    EXPECT_EQ(orctest::comecando(sem, QStringLiteral("1,00 OPERADOR")),
              QStringList{QStringLiteral("1,00 OPERADOR 2,40")})
        << sem.join(u'\n').toStdString();
    EXPECT_FALSE(tem(sem, QStringLiteral("R$ 500,00 R$ 500,00")));
    EXPECT_TRUE(tem(sem, QStringLiteral("Total Geral: R$ 570,00")));
    for (const char* legenda : {"Valor Unit.", "Valor Total", "Valor Unit./DIA"})
        EXPECT_FALSE(tem(sem, QString::fromUtf8(legenda))) << legenda;
    EXPECT_TRUE(tem(sem, QStringLiteral("OPERADOR")));
}

// Hours are written as hours.minutes and not as decimal hours: 4.30 stands for 4 h 30 min.
struct CasoHoras {
    double total;
    const char* texto;
};

class HourBankTest : public RelServTolmTest, public ::testing::WithParamInterface<CasoHoras> {};

TEST_P(HourBankTest, TheHourBankReplacesTheBlankLinesAndCarriesSixtyMinutes) {
    ImpressaoOSTolm e = ordem(610);
    e.BancoDeHoras = true;
    // Each entry has start, end and its length in that notation: 08:00 to 12:30 is 4.30 and 13:00
    // to 16:15 is 3.15.
    e.BancoHoras = {
        {QDateTime(QDate(2026, 6, 1), QTime(8, 0)), QDateTime(QDate(2026, 6, 1), QTime(12, 30)), 4.30},
        {QDateTime(QDate(2026, 6, 2), QTime(13, 0)), QDateTime(QDate(2026, 6, 2), QTime(16, 15)), 3.15}};
    // The total is handed over separately from the entries. They stay the same in every case while
    // the printed total changes, so the report does not add them up.
    e.Total_Geral_Horas = GetParam().total;
    const QStringList l = imprimir(e);
    EXPECT_TRUE(tem(l, QStringLiteral("Total Qtde de Horas: ") + QLatin1String(GetParam().texto)))
        << l.join(u'\n').toStdString();
    EXPECT_FALSE(tem(l, QStringLiteral("Hora Início: ____")));
    // The two entries share one printed line, side by side.
    EXPECT_TRUE(tem(
        l, QStringLiteral("01/06/2026 08:00 01/06/2026 12:30 4,30 02/06/2026 13:00 02/06/2026 16:15 3,15")));
    EXPECT_TRUE(tem(l, QStringLiteral("Cliente: CONSTRUTORA ALFA LTDA")));
}

// Sixty minutes carry into the next hour, so 7.60 prints as 8,00 and 3.60 as 4,00. 7.45 is below
// sixty and stays; it is also the true sum of the entries, 4 h 30 plus 3 h 15.
INSTANTIATE_TEST_SUITE_P(Casos, HourBankTest,
                         ::testing::Values(CasoHoras{7.60, "8,00"}, CasoHoras{3.60, "4,00"},
                                           CasoHoras{7.45, "7,45"}));

} // namespace
