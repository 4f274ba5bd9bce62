// The sales-by-period printout on sales, stand-alone receipts and service orders of the test cluster, read
// back from its PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/sales/rel_venda_per.h"
#include "test_db.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::FiltroVendaPer;
using talvex::reports::TfrmRelVendaPer;

namespace {

// The rows are inserted once and shared by the tests, which only print from them. Nearly every
// expected total below is a sum over these rows, so a changed price or a new sale in May means
// working the cases out again.
class RelVendaPerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Sale 100 is the one to keep in mind: its items are 2 x 10.00 = 20.00 and 2.5 x 12.00 =
        // 30.00, the discount is 5.00 and the ICMS-ST is 10% of the first item, 2.00, so it prints
        // as 50.00 - 5.00 + 2.00 = 47.00, not as its TOTAL of 45.00. Order 500 comes to 40.00 +
        // 60.00 - 10.00 + 5.00 = 95.00 and order 501 to 30.00. Receipt 701 falls in June and stays
        // out.
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda-per"));
        // May 2025. Sale 100 holds a delivery item and ICMS-ST on the other; 101 is sold late on the last
        // day with a CF-e; 102 has a subtotal of zero and a discount; 103 is deleted; 104 falls on the first
        // moment of June; 105's customer is not registered. Orders 500 and 501 each hold a service item of
        // the other seller.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'ANA'), (8, 'BRUNO'), (9, 'ABEL'); )"
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (3550308, 'SAO PAULO', 'SP'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "NUMERO", "BAIRRO", "CIDADE", )"
            R"("EMAIL", "TEL", "TEL2", "TEL3") VALUES )"
            R"((1, 'ALFA COMERCIO', 'ALFA COMERCIO LTDA', '11.111.111/0001-11', 'RUA A', '10', 'CENTRO', )"
            R"('SAO PAULO', 'alfa@example.com', '1111', '2222', '3333'), (2, 'BETA', 'BETA SA', NULL, NULL, NULL, )"
            R"(NULL, NULL, NULL, NULL, NULL, NULL); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (10, 'ARROZ'), (11, 'FEIJAO'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODVEND", "CODCLI", "CODCIDADE", "DATA", "CODFORMAPAGTO", "NF", )"
            R"("DATANF", "STATUS_COD_ENV", "N_CFE", "DATA_CFE", "C_STAT_CFE", "SUBTOTAL", "DESCVALOR", "TOTAL", )"
            R"("DELETADO") VALUES )"
            R"((100, 7, 1, 3550308, '2025-05-02 10:00', 1, 55, '2025-05-02', '100', NULL, NULL, NULL, 50, 5, 45, )"
            R"(false), )"
            R"((101, 8, 2, NULL, '2025-05-31 23:30', 2, NULL, NULL, NULL, 900, '2025-05-31 23:31', 6000, 30, 0, 30, )"
            R"(false), )"
            R"((102, 7, 2, NULL, '2025-05-10', 2, NULL, NULL, NULL, NULL, NULL, NULL, 0, 3, 0, false), )"
            R"((103, 7, 1, NULL, '2025-05-05', 1, NULL, NULL, NULL, NULL, NULL, NULL, 99, 0, 99, true), )"
            R"((104, 8, 1, NULL, '2025-06-01 00:00', 1, NULL, NULL, NULL, NULL, NULL, NULL, 1000, 0, 1000, false), )"
            R"((105, 9, 99, NULL, '2025-05-12', 1, NULL, NULL, NULL, NULL, NULL, NULL, 10, 0, 10, false); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("TOTAL_CUSTO", "NUMCFOP", "PERCENTICMS_SUBST") VALUES )"
            R"((100, 10, 'Venda', 2, 10, 12, '5.102', 10), (100, 11, 'ENTREGA', 2.5, 12, 20, '5.102', NULL), )"
            R"((101, 10, 'Bonificação', 1, 30, 18, '5.910', NULL), (102, 11, 'Troca', 1, 0, 0, '5.102', NULL), )"
            R"((103, 10, 'Venda', 1, 99, 50, '5.102', NULL), (104, 10, 'Venda', 1, 1000, 500, '5.102', NULL), )"
            R"((105, 11, 'Venda', 1, 10, 6, '5.102', NULL); )"
            R"(INSERT INTO "VCTOVENDA" ("CODREC_AVULSO", "CODCLI", "PARCELA", "DATA", "VALOR", "NF", "DESCRICAO") )"
            R"(VALUES (700, 1, 1, '2025-05-15', 15, '77', 'ALUGUEL'), (701, 1, 1, '2025-06-02', 99, '78', 'FORA'); )"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAFECHA", "TOTALVENDA", "TOTALSERV", )"
            R"("DESCVALOR", "ACRESCIMO", "TOTAL_CM", "NF") VALUES )"
            R"((500, 1, 7, '2025-05-20', 40, 60, 10, 5, 25, '12'), (501, 2, 8, '2025-05-21', 0, 30, 0, 0, 0, NULL); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODVEND", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((500, 8, 1, 60), (501, 7, 2, 15))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    QStringList linhas(const FiltroVendaPer& filtro) {
        return reporttest::linhasDoRelatorio<TfrmRelVendaPer>(*conexao, dir, filtro);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelVendaPerTest::s_db;

// The base filter of the cases; fields not set here keep their defaults, which print a summary by
// seller. Its sales add up to 47.00 + 0.00 + 30.00 + 10.00 = 87.00, the receipt of 15.00 makes
// 102.00 and the orders' 125.00 make 227.00. The closing profit of 187.00 is the sales' 87.00 plus
// the orders' 125.00 - 25.00, without the receipt.
FiltroVendaPer vendasDeMaio() {
    FiltroVendaPer f;
    f.DataInicial = QStringLiteral("01/05/2025");
    f.DataFinal = QStringLiteral("31/05/2025");
    return f;
}

// What follows each caption, in printing order: an amount ("R$ 1,00") or one word.
QStringList aposLegenda(const QStringList& linhas, const QString& legenda) {
    // The amount has to be tried before the single word, or "R$ 47,00" would give just "R$".
    static const QRegularExpression valor(QStringLiteral(R"(^(R\$ \S+|\S+))"));
    QStringList r;
    for (const QString& l : linhas) {
        // A line can hold the caption more than once, so the search goes on from the next
        // character. It is a plain substring search: "Custo: " is also found inside "Total Custo:
        // ", while "Total Saídas: " does not match "Total Saídas + Avulsos: ".
        for (qsizetype i = l.indexOf(legenda); i >= 0; i = l.indexOf(legenda, i + 1)) {
            const QRegularExpressionMatch m = valor.match(l.mid(i + legenda.size()));
            // A caption with nothing after it still adds an empty entry, which keeps the later
            // values in their places.
            r << (m.hasMatch() ? m.captured(1) : QString());
        }
    }
    return r;
}

using ValoresEsperados = std::vector<std::pair<const char*, QStringList>>;

// One fixture through grouping, layout, sale type, classification, ordering and the options: the group rows
// and their sales, "N° Clientes: ", the group and grand totals, the stand-alone and service sections.
TEST_F(RelVendaPerTest, GroupingsLayoutsAndOptionsAddUp) {
    // Each case starts from a fresh copy of the May filter and changes only what it names, so no
    // setting leaks from one case into the next.
    const auto com = [](auto ajuste) {
        FiltroVendaPer f = vendasDeMaio();
        ajuste(f);
        return f;
    };
    // Seller 8 plus the codes 200 to 210, which no row uses, makes twelve. BRUNO alone is left
    // with data: sale 101 and order 501, 30.00 each, hence the 60.00 at the end.
    QList<int> dozeVendedores{8};
    for (int c = 200; c < 211; ++c)
        dozeVendedores << c;
    const QStringList nada;
    const struct {
        const char* caso;
        FiltroVendaPer filtro;
        ValoresEsperados valores;
        QStringList presentes, ausentes;
    } casos[] = {
        {"by seller, summary",
         vendasDeMaio(),
         {{"Vendedor: ", {"ABEL", "ANA", "BRUNO"}},
          {"N° Clientes: ", {"1", "2", "1"}},
          {"Total Custo: ", {"R$ 0,00", "R$ 0,00", "R$ 0,00"}},
          {"Total Lucro: ", {"R$ 10,00", "R$ 47,00", "R$ 30,00"}},
          {"Total ICMS-ST: ", {"R$ 0,00", "R$ 2,00", "R$ 0,00"}},
          {"Total Saídas: ", {"R$ 10,00", "R$ 47,00", "R$ 30,00"}},
          {"Total Geral Custo: ", {"R$ 0,00"}},
          {"Total Geral Venda: ", {"R$ 87,00"}},
          {"Total Geral Lucro: ", {"R$ 87,00"}},
          {"Total Geral ICMS-ST: ", {"R$ 2,00"}},
          {"Total Quantidade: ", {"0"}},
          {"Total Avulso: ", {"R$ 15,00"}},
          {"Total Saídas + Avulsos: ", {"R$ 102,00"}},
          {"Total Geral Vendas: ", {"R$ 227,00"}}},
         {QStringLiteral("Tipo Saída: Todos Agrupamento: Vendedor"),
          QStringLiteral("Cliente N° CFE N° NF Saída A vista A prazo Emissão"),
          QStringLiteral("ALFA COMERCIO 55 100 R$ 47,00 02/05/2025"),
          QStringLiteral("BETA 102 R$ 0,00 10/05/2025"), QStringLiteral("R$ 47,00 R$ 0,00"),
          QStringLiteral("BETA 900 101 R$ 30,00 31/05/2025"),
          QStringLiteral("Cliente: ALFA COMERCIO LTDA Cód. Avulso: 000700"),
          QStringLiteral("N° NF: 77 Data Emiss]ão: 15/05/2025 Valor: R$ 15,00"),
          QStringLiteral("ALFA COMERCIO 500 R$ 40,00 R$ 60,00 20/05/2025 ANA"),
          QStringLiteral("BETA 501 R$ 0,00 R$ 30,00 21/05/2025 BRUNO"),
          QStringLiteral("Total Custos: R$ 25,00"), QStringLiteral("Serviços: R$ 90,00 Produtos: R$ 40,00"),
          QStringLiteral("Descontos: R$ 10,00 Acréscimos: R$ 5,00 TOTAL GERAL: R$ 125,00"),
          QStringLiteral("Total Geral Vendas: R$ 227,00 Total Geral Custos: R$ 25,00 Lucro: R$ 187,00")},
         {QStringLiteral("C. Produto Descrição do Produto Qtde Total Custo Total Item")}},
        {"by customer, detailed: each sale with its items, the unregistered customer's group of its own",
         com([](FiltroVendaPer& f) {
             // The detailed layout brings the item costs that the summary shows as 0.00: 12.00 +
             // 20.00 = 32.00 for ALFA, 18.00 for BETA, 6.00 for the unregistered customer, 56.00
             // in all. The quantities add up to 2 + 2.5 + 1 + 1 + 1 = 7.5 and print without
             // decimals as 8. Sale 102 keeps a total of 0.00 in spite of its discount of 3.00.
             f.Resumido = false;
             // BETA's sale 102 of 10/05 comes before 101 of 31/05, and "N° Clientes: " is 2 for
             // that one customer: it follows the sales of the group.
             f.Agrupamento = TTipoAgrupamento::taCliente;
         }),
         {{"Cód. Saída: ", {"000100", "000102", "000101", "000105"}},
          {"Vendedor: ", {"ANA", "ANA", "BRUNO", "ABEL"}},
          {"N° Clientes: ", {"1", "2", "1"}},
          {"Total Custo: ", {"R$ 32,00", "R$ 18,00", "R$ 6,00"}},
          {"Total Lucro: ", {"R$ 15,00", "R$ 12,00", "R$ 4,00"}},
          {"Total Saídas: ", {"R$ 47,00", "R$ 30,00", "R$ 10,00"}},
          {"Total Geral Custo: ", {"R$ 56,00"}},
          {"Total Geral Lucro: ", {"R$ 31,00"}},
          {"Total Entrega: ", {"R$ 30,00"}},
          {"Total Quantidade: ", {"8"}}},
         {QStringLiteral("C. Produto Descrição do Produto Qtde Total Custo Total Item"),
          QStringLiteral("Cliente: ALFA COMERCIO CPF/CNPJ: 11.111.111/0001-11 Cód. Saída: 000100"),
          QStringLiteral("RUA A, 10 Bairro: CENTRO Data Saída: 02/05/2025"),
          QStringLiteral("Cidade: SAO PAULO Vendedor: ANA Emissão NF: 02/05/2025"),
          QStringLiteral("E-mail: alfa@example.com N° NF: 55"), QStringLiteral("Fones: 1111 / 2222 / 3333"),
          QStringLiteral("10 ARROZ 2,00 R$ 12,00 R$ 20,00"),
          QStringLiteral("11 FEIJAO 2,50 R$ 20,00 R$ 30,00"),
          QStringLiteral("Custo: R$ 32,00 Sub-total: R$ 50,00 Desconto: R$ 5,00 TOTAL: R$ 45,00"),
          QStringLiteral("Custo: R$ 0,00 Sub-total: R$ 0,00 Desconto: R$ 3,00 TOTAL: R$ 0,00")},
         {}},
        {"by sale, largest first: no group totals",
         com([](FiltroVendaPer& f) {
             // The order is by the printed amounts: 47.00, 30.00, 10.00 and 0.00. Without group
             // totals the grand total must still gather the 56.00 of costs.
             f.Resumido = false;
             f.Agrupamento = TTipoAgrupamento::taSaida;
             f.Ordenacao = TOrdenacao::orVendasMaiorValor;
         }),
         {{"Cód. Saída: ", {"000100", "000101", "000105", "000102"}},
          {"N° Clientes: ", {}},
          {"Total Saídas: ", {}},
          {"Total Geral Custo: ", {"R$ 56,00"}}},
         {},
         {}},
        {"by seller, largest first",
         com([](FiltroVendaPer& f) { f.Ordenacao = TOrdenacao::orVendasMaiorValor; }),
         {{"Vendedor: ", {"ANA", "BRUNO", "ABEL"}}, {"Total Saídas: ", {"R$ 47,00", "R$ 30,00", "R$ 10,00"}}},
         {},
         {}},
        {"by customer, largest first: the sales of a group too",
         com([](FiltroVendaPer& f) {
             // BETA's sales change places against the case in default order: 101 with 30.00 now
             // precedes 102 with 0.00.
             f.Resumido = false;
             f.Agrupamento = TTipoAgrupamento::taCliente;
             f.Ordenacao = TOrdenacao::orVendasMaiorValor;
         }),
         {{"Cód. Saída: ", {"000100", "000101", "000102", "000105"}}},
         {},
         {}},
        {"by item type, summary",
         com([](FiltroVendaPer& f) { f.Agrupamento = TTipoAgrupamento::taTipoSaida; }),
         {{"Tipo Saída: ", {"Todos", "Bonificação", "ENTREGA", "Troca", "Venda"}},
          {"N° Clientes: ", {"1", "1", "1", "2"}},
          {"Total Saídas: ", {"R$ 30,00", "R$ 27,00", "R$ 0,00", "R$ 30,00"}}},
         {},
         {}},
        {"by item type, detailed: each group costs only its type's items",
         com([](FiltroVendaPer& f) {
             // By item type, sale 100 is divided between two groups. Its discount of 5.00 goes by
             // item value, 3.00 on the 30.00 of ENTREGA and 2.00 on the 20.00 of Venda, and the
             // ICMS-ST stays with the item that bears it: 27.00 and 20.00 - 2.00 + 2.00 = 20.00.
             // With the 10.00 of sale 105, Venda reaches the 30.00 of the summary case above. Sale
             // 102, whose subtotal is zero, must come out as 0.00.
             f.Resumido = false;
             // Venda costs 12.00 + 6.00 = 18.00 and ENTREGA 20.00; were sale 100 costed whole in
             // both groups, each would carry its full 32.00.
             f.Agrupamento = TTipoAgrupamento::taTipoSaida;
         }),
         {{"Total Custo: ", {"R$ 18,00", "R$ 20,00", "R$ 0,00", "R$ 18,00"}},
          {"Total Geral Custo: ", {"R$ 56,00"}},
          {"Total Entrega: ", {"R$ 30,00"}}},
         {},
         {}},
        {"sale type Venda",
         com([](FiltroVendaPer& f) {
             // The type picks items and not whole sales: ANA keeps 20.00 of sale 100, cost 12.00,
             // and the delivery item leaves both the listing and "Total Entrega".
             f.Resumido = false;
             f.TipoVenda = TTipoVenda::tvVenda;
         }),
         {{"Vendedor: ", {"ABEL", "ANA"}},
          {"Total Saídas: ", {"R$ 10,00", "R$ 20,00"}},
          {"Total Custo: ", {"R$ 6,00", "R$ 12,00"}},
          {"Total Geral Venda: ", {"R$ 30,00"}},
          {"Total Entrega: ", {"R$ 0,00"}}},
         {QStringLiteral("Tipo Saída: Venda Agrupamento: Vendedor")},
         {QStringLiteral("11 FEIJAO 2,50 R$ 20,00 R$ 30,00")}},
        {"by DFe date: sales without a document drop out",
         com([](FiltroVendaPer& f) {
             // Sale 100 is dated by DATANF and sale 101 by DATA_CFE, 47.00 + 30.00 = 77.00; 102
             // and 105 have neither date.
             f.Resumido = false;
             f.Classificacao = TClassificacao::cfDataEmissao;
         }),
         {{"Cód. Saída: ", {"000100", "000101"}}, {"Total Geral Venda: ", {"R$ 77,00"}}},
         {},
         {}},
        {"one CFOP",
         com([](FiltroVendaPer& f) { f.Cfops = {QStringLiteral("5.910")}; }),
         {{"Vendedor: ", {"BRUNO"}}, {"Total Geral Venda: ", {"R$ 30,00"}}},
         {},
         {}},
        {"a customer chosen: each group lists only that customer's sales, so they add up",
         com([](FiltroVendaPer& f) { f.CodCli = 2; }),
         {{"Vendedor: ", {"ANA", "BRUNO"}},
          {"N° Clientes: ", {"1", "1"}},
          {"Total Saídas: ", {"R$ 0,00", "R$ 30,00"}},
          {"Total Avulso: ", {"R$ 0,00"}},
          {"TOTAL GERAL: ", {"R$ 30,00"}}},
         {},
         {QStringLiteral("ALFA COMERCIO 55 100 R$ 47,00 02/05/2025")}},
        {"authorised documents only: the orders with an invoice",
         com([](FiltroVendaPer& f) { f.DFeAutorizado = true; }),
         {{"Vendedor: ", {"ANA", "BRUNO"}},
          {"Total Geral Venda: ", {"R$ 77,00"}},
          {"TOTAL GERAL: ", {"R$ 95,00"}}},
         {},
         {QStringLiteral("BETA 501 R$ 0,00 R$ 30,00 21/05/2025 BRUNO")}},
        {"twelve sellers chosen: no stand-alone lines, the orders of the seller",
         com([&](FiltroVendaPer& f) { f.Vendedores = dozeVendedores; }),
         {{"Vendedor: ", {"BRUNO"}},
          {"Total Geral Venda: ", {"R$ 30,00"}},
          {"Total Avulso: ", {}},
          {"Total Saídas + Avulsos: ", {"R$ 30,00"}},
          {"TOTAL GERAL: ", {"R$ 30,00"}},
          {"Total Geral Vendas: ", {"R$ 60,00"}}},
         {QStringLiteral("AVULSOS")},
         {QStringLiteral("Cliente: ALFA COMERCIO LTDA Cód. Avulso: 000700")}},
        {"item mode with two sellers: each order's own seller",
         com([](FiltroVendaPer& f) {
             // The service items belong to the opposite sellers: order 500 is ANA's with an item
             // of BRUNO's, 501 the reverse. Each order must still be listed under its own seller.
             // Only services count in this mode, 1 x 60.00 + 2 x 15.00 = 90.00, so order 500 shows
             // 0.00 for products instead of 40.00.
             f.Vendedores = {7, 8};
             f.VinculoItemServico = true;
         }),
         {{"Total Serviços: ", {"R$ 90,00"}}, {"Total Geral Vendas: ", {}}, {"TOTAL GERAL: ", {}}},
         {QStringLiteral("ALFA COMERCIO 500 R$ 0,00 R$ 60,00 20/05/2025 ANA"),
          QStringLiteral("BETA 501 R$ 0,00 R$ 30,00 21/05/2025 BRUNO")},
         {}},
        {"costs, stand-alone receipts and services hidden",
         com([](FiltroVendaPer& f) {
             // The detailed layout is needed here because hidden costs are still subtracted: the
             // group profits remain 10.00 - 6.00, 47.00 - 32.00 and 30.00 - 18.00, although no
             // cost is printed.
             f.Resumido = false;
             f.OcultarCustos = true;
             f.OcultarAvulsos = true;
             // Hiding the services leaves their section title and column headings in place. The
             // hidden receipts no longer add their 15.00, so "Total Saídas + Avulsos" is the
             // sales' 87.00.
             f.OcultarServicos = true;
         }),
         {{"Total Custo: ", {}},
          {"Custo: ", {}},
          {"Total Lucro: ", {"R$ 4,00", "R$ 15,00", "R$ 12,00"}},
          {"Total Geral Custo: ", {}},
          {"Total Geral Lucro: ", {}},
          {"Total Avulso: ", {}},
          {"Total Saídas + Avulsos: ", {"R$ 87,00"}},
          {"Total Geral Vendas: ", {}}},
         {QStringLiteral("C. Produto Descrição do Produto Qtde Total Item"),
          QStringLiteral("10 ARROZ 2,00 R$ 20,00"), QStringLiteral("SERVIÇOS"),
          QStringLiteral("Cliente Cód. OS Vl. Prod. Vl. Serv. Data Fecham. Mecânico")},
         {QStringLiteral("Descrição: ALUGUEL")}},
        {"no sale in the period",
         com([](FiltroVendaPer& f) {
             // An empty period is no error: the report still prints, with its three section titles
             // and zero totals but without any group.
             f.DataInicial = QStringLiteral("01/01/2024");
             f.DataFinal = QStringLiteral("31/01/2024");
         }),
         {{"Total Saídas: ", {}},
          {"Total Geral Custo: ", {"R$ 0,00"}},
          {"Total Geral Venda: ", {"R$ 0,00"}},
          {"Total Geral ICMS-ST: ", {"R$ 0,00"}},
          {"Total Avulso: ", {"R$ 0,00"}},
          {"Total Saídas + Avulsos: ", {"R$ 0,00"}},
          {"Total Geral Vendas: ", {}}},
         {QStringLiteral("SAÍDAS"), QStringLiteral("AVULSOS"), QStringLiteral("SERVIÇOS")},
         {}},
    };
    for (const auto& c : casos) {
        // Names the case in the failure message, since all of them run through the same checks.
        SCOPED_TRACE(c.caso);
        const QStringList saida = linhas(c.filtro);
        // The lists are joined into one text so that a failure shows both sequences side by side,
        // followed by the full printout. EXPECT lets the remaining captions and cases run after a
        // mismatch.
        for (const auto& [legenda, esperado] : c.valores)
            EXPECT_EQ(
                aposLegenda(saida, QString::fromUtf8(legenda)).join(QStringLiteral(" | ")).toStdString(),
                esperado.join(QStringLiteral(" | ")).toStdString())
                << legenda << "\n"
                << saida.join(u'\n').toStdString();
        // contains() on the list compares whole lines, not parts of them, so an expected line has
        // to carry every column exactly as printed.
        for (const QString& l : c.presentes)
            EXPECT_TRUE(saida.contains(l)) << l.toStdString() << "\n" << saida.join(u'\n').toStdString();
        // For the same reason an absent line must be written just as it would be printed, or the
        // check would pass for nothing.
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(saida.contains(l)) << l.toStdString();
    }
}

TEST_F(RelVendaPerTest, ABadDateStopsNamingItsBox) {
    FiltroVendaPer f = vendasDeMaio();
    // It has the right shape but no such month, so the message quotes what was typed and names the
    // box.
    f.DataFinal = QStringLiteral("31/13/2025");
    EXPECT_EQ(reporttest::erroDoRelatorio<TfrmRelVendaPer>(*conexao, dir, f),
              QStringLiteral(
                  "\"31/13/2025\" em \"Data final\" não é uma data válida. Informe a data como dd/mm/aaaa."));
    // The final date is still the bad one from above; getting the message of "Data inicial" shows
    // that the first box is checked first.
    f.DataInicial = QStringLiteral("__/__/____");
    EXPECT_EQ(reporttest::erroDoRelatorio<TfrmRelVendaPer>(*conexao, dir, f),
              QStringLiteral("Informe a data em \"Data inicial\" (dd/mm/aaaa)."));
}

// Groups without a key read in the same statement as the others: a seller who is not registered, an item
// without a type. Sale 300 is of seller 42 (not registered) and holds an item without a type; 302 holds a
// Troca item beside its Venda one; each item costs a power of two so that a group's cost names its items.
class RelVendaPerSemChaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A database of its own, because sales in May without a registered seller or an item type
        // would change every total of RelVendaPerTest.
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda-per-sem-chave"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'ANA'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME") VALUES (1, 'ALFA'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (1, 'ARROZ'), (2, 'FEIJAO'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODVEND", "CODCLI", "DATA", "CODFORMAPAGTO", "SUBTOTAL", )"
            R"("DESCVALOR", "TOTAL", "DELETADO") VALUES (300, 42, 1, '2025-05-03', 1, 20, 0, 20, false), )"
            R"((301, 7, 1, '2025-05-04', 1, 10, 0, 10, false), (302, 7, 1, '2025-05-05', 2, 20, 0, 20, false); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("TOTAL_CUSTO") VALUES (300, 1, 'Venda', 1, 10, 1), (300, 2, NULL, 1, 10, 2), )"
            R"((301, 1, 'Venda', 1, 10, 4), (302, 1, 'Venda', 1, 10, 8), (302, 2, 'Troca', 1, 10, 16))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
};

std::unique_ptr<talvex::test::TestDatabase> RelVendaPerSemChaveTest::s_db;

TEST_F(RelVendaPerSemChaveTest, GroupsWithoutAKeyListTheirOwnSalesAndItems) {
    // Always detailed, as the item costs that tell the groups apart are 0.00 in a summary. An
    // empty seller list means no restriction.
    const auto com = [](TTipoAgrupamento agrupamento, QList<int> vendedores = {}) {
        FiltroVendaPer f = vendasDeMaio();
        f.Resumido = false;
        f.Agrupamento = agrupamento;
        f.Vendedores = vendedores;
        return f;
    };
    // By seller, ANA's items cost 4 + 8 + 16 = 28 and those of seller 42 cost 1 + 2 = 3. By type,
    // Troca costs 16, Venda 1 + 4 + 8 = 13 and the group without a type 2, which is last; together
    // 31, so no item is lost or counted twice. "N° Clientes: " is 2 for ANA although both her
    // sales are to customer 1.
    const struct {
        const char* caso;
        FiltroVendaPer filtro;
        ValoresEsperados valores;
    } casos[] = {
        {"by seller: the unregistered seller's sale in a group of its own, after ANA's",
         com(TTipoAgrupamento::taVendedor),
         {{"Cód. Saída: ", {"000301", "000302", "000300"}},
          {"N° Clientes: ", {"2", "1"}},
          {"Total Custo: ", {"R$ 28,00", "R$ 3,00"}},
          {"Total Saídas: ", {"R$ 30,00", "R$ 20,00"}}}},
        {"by seller, the unregistered one chosen: only its sale",
         com(TTipoAgrupamento::taVendedor, {42}),
         {{"Cód. Saída: ", {"000300"}}, {"N° Clientes: ", {"1"}}, {"Total Geral Custo: ", {"R$ 3,00"}}}},
        {"by item type: a sale in the group of each of its types, with that type's items only",
         com(TTipoAgrupamento::taTipoSaida),
         {{"Cód. Saída: ", {"000302", "000300", "000301", "000302", "000300"}},
          {"Total Custo: ", {"R$ 16,00", "R$ 13,00", "R$ 2,00"}},
          {"Total Saídas: ", {"R$ 10,00", "R$ 30,00", "R$ 10,00"}},
          {"Total Geral Custo: ", {"R$ 31,00"}}}},
    };
    // This fixture holds only the database, so the test opens its own connection and directory;
    // both are gone before the suite releases the database.
    auto conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    QTemporaryDir dir;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList saida = reporttest::linhasDoRelatorio<TfrmRelVendaPer>(*conexao, dir, c.filtro);
        for (const auto& [legenda, esperado] : c.valores)
            EXPECT_EQ(
                aposLegenda(saida, QString::fromUtf8(legenda)).join(QStringLiteral(" | ")).toStdString(),
                esperado.join(QStringLiteral(" | ")).toStdString())
                << legenda << "\n"
                << saida.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// The report is on A4, as a Brazilian shop's printer is loaded.
TEST_F(RelVendaPerTest, PrintsOnA4) {
    // Called for the file it leaves in "dir"; the lines it returns are not needed. It has to run
    // before the page size is read.
    linhas(vendasDeMaio());
    // Only the first field of the size, the width, is compared: A4 is 210 mm wide, and 210 / 25.4
    // x 72 is about 595 points, against 612 for Letter.
    EXPECT_EQ(reporttest::pdfPageSize(dir.filePath(QStringLiteral("relatorio.pdf"))).section(u' ', 0, 0),
              QStringLiteral("595"));
}

} // namespace
