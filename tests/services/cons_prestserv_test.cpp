// The order lists of the standard layout and of layout 2 over a fixture of 30 orders: the filters alone and
// together, the rows of an order, the row search and what the print buttons hand to the printouts; the
// standard list's screen with its docked document offscreen.
#include "servicos_fixture.h"

#include "platform/base/format_settings.h"
#include "platform/db/datasource.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "services/cons_prestserv.h"
#include "services/frm_cons_prestserv.h"
#include "services/frm_cons_prestserv2.h"
#include "services/frm_cons_prestserv3.h"
#include "services/frm_prestserv.h"
#include "services/frm_prestserv2.h"
#include "services/frm_prestserv3.h"
#include "services/impressos_servicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

namespace talvex::test {
namespace {

using talvex::services::ConsPrestServDados;
using talvex::services::FiltrosConsServ;
using talvex::services::PeriodoConsServ;
using talvex::services::StatusConsServ;
using talvex::services::TriploConsServ;

// Orders 1 to 30, issued on 2 to 31 January 2026 (order n on the (n+1)th), due 5 days later, closed 10 days
// later when n is even. Customers go 1, 2, 3 in turn (order 30 is customer 4's, in another city); every
// 4th order is finished, every 5th has its financial entries made, 1 and 2 had an oil change. Customer 1's
// odd orders have vehicle ABC1D23 (GOL), its even ones XYZ9K88 (PALIO); customer 3's XYZ9K88 (UNO). Types:
// odd "LOCAÇÃO", even "MANUTENÇÃO CLIENTE", order 30 none.
class ConsServicosTest : public ServicosTest {
protected:
    // Customers and suppliers are inserted once for the suite, while the orders are written anew
    // for each test. The base runs first, as s_db is used right after it.
    static void SetUpTestSuite() {
        ServicosTest::SetUpTestSuite();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES (3304557, 33, 'RIO DE JANEIRO', 'RJ');)"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "BLOQUEADO", "CPF", "RUA") VALUES )"
            R"((4, 'ZECA', 'ZECA OBRAS', 3304557, false, '123.456.789-09', 'RUA A');)"
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC") VALUES (5, 'DISTRIBUIDORA ALFA'), (6, 'BETA PECAS'))"));
    }
    // The base version runs first, and then the orders are laid down from formulas on n. The goods
    // total is n x 10 and the services total 5, so a list total can be worked out from the order's
    // number.
    void SetUp() override {
        ServicosTest::SetUp();
        // The single updates give one order each a street, a number, a requester or an invoice, so
        // that a filter on it has a known answer. Order 5 has two instalments, one of them paid
        // and the other carrying invoice 77; order 8 has invoice 12 on the order itself. Order 3's
        // goods have all been returned, order 2's only in part.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO", "DATAPREVENTREGA", "DATAFECHA", )"
            R"("STATUS", "FINANCEIRO_EFETIVADO", "TROCA_OLEO", "CODVEICULO", "TOTALVENDA", "TOTALSERV", )"
            R"("DESCVALOR", "ACRESCIMO", "ACRESCIMO_P", "TIPO_OS") )"
            R"(SELECT n, CASE WHEN n = 30 THEN 4 ELSE (n - 1) % 3 + 1 END, 7, d, d + interval '5 days', )"
            R"(CASE WHEN n % 2 = 0 THEN d + interval '10 days' END, )"
            R"(CASE WHEN n % 4 = 0 THEN 'FINALIZADO' ELSE 'EM ABERTO' END, n % 5 = 0, n <= 2, )"
            R"(CASE (n - 1) % 3 WHEN 0 THEN CASE WHEN n % 2 = 1 THEN 1 ELSE 3 END WHEN 2 THEN 2 END, )"
            R"(n * 10, 5, 0, 0, 0, CASE WHEN n = 30 THEN NULL WHEN n % 2 = 1 THEN 'LOCAÇÃO' )"
            R"(ELSE 'MANUTENÇÃO CLIENTE' END )"
            R"(FROM (SELECT n, timestamp '2026-01-01' + n * interval '1 day' + interval '9 hours' AS d )"
            R"(FROM generate_series(1, 30) n) x;)"
            R"(UPDATE "SERVICOS" SET "ACRESCIMO" = 5, "DESCVALOR" = 2 WHERE "CODSERV" = 1;)"
            R"(UPDATE "SERVICOS" SET "ACRESCIMO_P" = 10 WHERE "CODSERV" = 2;)"
            R"(UPDATE "SERVICOS" SET "RUA" = 'RUA DAS OBRAS', "NUMERO" = '100' WHERE "CODSERV" = 4;)"
            R"(UPDATE "SERVICOS" SET "RUA" = 'AV BRASIL', "NUMERO" = '100A' WHERE "CODSERV" = 7;)"
            R"(UPDATE "SERVICOS" SET "SOLICITANTE" = 'CARLOS SOLICITA' WHERE "CODSERV" = 11;)"
            R"(UPDATE "SERVICOS" SET "N_FATURA" = '12' WHERE "CODSERV" = 8;)"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "CODFORN", )"
            R"("QTDE_DIA", "VLR_LOCACAO", "QTDE_DEVOLVIDA") VALUES )"
            R"((1, 42, 2, 12, 5, NULL, NULL, 0), (2, 123, 10, 5, NULL, 30, 5, 4), (3, 123, 3, 5, NULL, 0, 5, 3), )"
            R"((4, 42, 1, 12, 6, NULL, NULL, 0), (4, 42, 1, 12, 6, NULL, NULL, 0), (4, 123, 2, 5, NULL, 1, 5, 0), )"
            R"((5, 44, 1, 1.5, NULL, NULL, NULL, 0);)"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((1, 50, 1, 90), (6, 50, 2, 90);)"
            R"(INSERT INTO "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VALOR", "NP", "N_FATURA") VALUES )"
            R"((5, 2, 1, 30, 1, NULL), (5, 2, 2, 30, 0, 77), (6, 3, 1, 65, 0, NULL))"));
    }

    static QList<int> listados(ConsPrestServDados& d) { return d.CodigosListados(); }

    // A named search: a function that sets some filters, and the orders it must list.
    struct CasoLista {
        const char* nome;
        // Receives filters at their defaults, so a case states only what it changes.
        std::function<void(FiltrosConsServ&)> filtros;
        // Compared as a list, so the sort order is tested together with the selection.
        QList<int> esperado;
    };
    // Each case on fresh filters: the orders listed, in the list's order.
    void conferir(int layout, const std::vector<CasoLista>& casos) {
        // One data object serves all the cases of a layout, so each search also has to replace the
        // result of the one before.
        ConsPrestServDados d(modulo->trabalho(), layout);
        for (const CasoLista& c : casos) {
            SCOPED_TRACE(c.nome);
            // Without the reset a name or status from one case would narrow the next.
            d.Filtros = {};
            c.filtros(d.Filtros);
            d.Pesquisar();
            EXPECT_EQ(listados(d), c.esperado);
        }
    }
};

// A day of the fixture's month. Order n was issued on dia(n + 1), is due on dia(n + 6) and, when n
// is even, closed on dia(n + 11).
QDate dia(int d) {
    return QDate(2026, 1, d);
}

TEST_F(ConsServicosTest, StandardListFiltersAloneAndTogether) {
    // Dates include both ends: days 5 to 7 are orders 4 to 6. Lists run newest first, but the
    // closing period without dates sorts by name first, which gives customer 1's 28, 16, 4, then
    // customer 2's 20, 8, then customer 3's 24, 12. The oil-change list is the exception here,
    // with the oldest first. Name, plate and model match part of the text in either case; order 11
    // is found through its requester.
    const std::vector<CasoLista> casos = {
        {"both dates, newest first",
         [](auto& f) { f.DataInicial = dia(5), f.DataFinal = dia(7); },
         {6, 5, 4}},
        {"only the last date: everything up to that day", [](auto& f) { f.DataFinal = dia(3); }, {2, 1}},
        {"closing dates",
         [](auto& f) {
             // Orders 4 and 6 closed on days 15 and 17. Order 5 is odd and has no closing date, so
             // it cannot match.
             f.Periodo = PeriodoConsServ::Fechamento, f.DataInicial = dia(15), f.DataFinal = dia(18);
         },
         {6, 4}},
        {"expected delivery",
         [](auto& f) {
             // The same day at both ends still finds order 2, which is due at nine in the morning:
             // the last day counts to its end and not just to midnight.
             f.Periodo = PeriodoConsServ::PrevisaoEntrega, f.DataInicial = dia(8), f.DataFinal = dia(8);
         },
         {2}},
        {"no date with FECHAMENTO orders by name, then newest",
         [](auto& f) { f.Periodo = PeriodoConsServ::Fechamento, f.Status = StatusConsServ::Finalizado; },
         {28, 16, 4, 20, 8, 24, 12}},
        {"customer by company name",
         [](auto& f) { f.Nome = QStringLiteral("pedro"); },
         {27, 24, 21, 18, 15, 12, 9, 6, 3}},
        {"the requester found by the name text", [](auto& f) { f.Nome = QStringLiteral("CARLOS"); }, {11}},
        {"trade name does not search the company name",
         [](auto& f) { f.RazaoSocial = false, f.Nome = QStringLiteral("LTDA"); },
         {}},
        {"finished and financial entries made",
         [](auto& f) { f.Status = StatusConsServ::Finalizado, f.Financeiro = TriploConsServ::Marcado; },
         {20}},
        {"financial entries not made, within dates",
         [](auto& f) {
             // Order 5 falls within the dates but has its entries made, so 6 and 4 remain.
             f.Financeiro = TriploConsServ::Desmarcado, f.DataInicial = dia(5), f.DataFinal = dia(7);
         },
         {6, 4}},
        {"plate", [](auto& f) { f.Placa = QStringLiteral("abc"); }, {25, 19, 13, 7, 1}},
        {"vehicle model", [](auto& f) { f.Modelo = QStringLiteral("PALIO"); }, {28, 22, 16, 10, 4}},
        {"customer code and open orders",
         [](auto& f) { f.CodCli = QStringLiteral("2"), f.Status = StatusConsServ::EmAberto; },
         {29, 26, 23, 17, 14, 11, 5, 2}},
        {"oil change", [](auto& f) { f.TrocaOleo = TriploConsServ::Marcado; }, {1, 2}},
        {"an injection text is kept as text", [](auto& f) { f.Nome = QStringLiteral("X' OR '1'='1"); }, {}},
    };
    conferir(1, casos);
}

// A thousand orders: the opened list keeps one grid page of records while it counts every order, and the
// printouts of the list still get all of them.
TEST_F(ConsServicosTest, AnOpenListKeepsOnePageAndCountsEveryOrder) {
    // 970 orders on top of the fixture's 30. Their codes start at 1001, clear of the others, and
    // they lie a minute apart, so no two of them share an issue time.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO", "STATUS", "TOTALVENDA", )"
        R"("TOTALSERV") SELECT 1000 + n, 1, 7, timestamp '2026-03-01' + n * interval '1 minute', 'EM ABERTO', n, 0 )"
        R"(FROM generate_series(1, 970) n)"));
    ConsPrestServDados d(modulo->trabalho(), 1);
    d.Pesquisar();
    TDBQuery& l = d.ZQuery1();
    // The count covers the whole result, while just the first 200 records have been fetched.
    EXPECT_EQ(l.RecordCount(), 1000);
    EXPECT_EQ(l.FetchedCount(), 200);
    // Asked last, so that gathering a thousand codes cannot disturb the number of fetched records
    // checked above.
    EXPECT_EQ(listados(d).size(), 1000);
}

TEST_F(ConsServicosTest, ListTotalIsTheDocumentsWithTheSurcharge) {
    ConsPrestServDados d(modulo->trabalho(), 1);
    // Up to day 4 the list holds orders 1, 2 and 3: one with a surcharge and a discount in money,
    // one with a percentage and one with neither.
    d.Filtros.DataFinal = dia(4);
    d.Pesquisar();
    // Keyed by order code, so these checks do not depend on the order of the rows.
    std::map<int, double> total;
    TDBQuery& l = d.ZQuery1();
    for (l.First(); !l.Eof(); l.Next())
        total[l.FieldByName(QStringLiteral("CODSERV")).AsInteger()] =
            l.FieldByName(QStringLiteral("TotalGeral")).AsFloat();
    EXPECT_DOUBLE_EQ(total[1], 18.0); // 10 + 5 + surcharge 5 - discount 2
    EXPECT_DOUBLE_EQ(total[2], 27.5); // (20 + 5) x 1.10
    // 30 of goods + 5 of services, with nothing added or taken off.
    EXPECT_DOUBLE_EQ(total[3], 35.0);
    // The loop has left the cursor past the end; the first record is the newest order.
    l.First();
    EXPECT_EQ(l.FieldByName(QStringLiteral("CODSERV")).AsInteger(), 3);
    EXPECT_EQ(l.FieldByName(QStringLiteral("VeiculoModelo")).AsString(), QStringLiteral("UNO"));
}

TEST_F(ConsServicosTest, RowSearchListsRowsOfEveryOrderAndAClickedRowItsOrderAlone) {
    ConsPrestServDados d(modulo->trabalho(), 1);
    // A filter left over from a search of orders: the row search has to clear it, or the rows
    // would be limited to that customer.
    d.Filtros.Nome = QStringLiteral("JOAO");
    d.Pesquisar();
    d.PesquisarLinhas(QStringLiteral("filtro"), QString());
    // The two results exclude each other: searching rows closes the list of orders.
    EXPECT_FALSE(d.ZQuery1().Active());
    EXPECT_TRUE(d.Filtros.Nome.isEmpty());
    // Lower-case text finds the product on one row of order 1 and two rows of order 4. Each row
    // counts, even two of the same order.
    EXPECT_EQ(d.ZQItemVenda().RecordCount(), 3);
    EXPECT_EQ(d.ZQItemServ().RecordCount(), 0);
    // The second text searches the supplier. Order 4's rows come from another one, so only order
    // 1's is left, worth 2 x 12.
    d.PesquisarLinhas(QStringLiteral("FILTRO"), QStringLiteral("alfa"));
    ASSERT_EQ(d.ZQItemVenda().RecordCount(), 1);
    EXPECT_EQ(d.ZQItemVenda().FieldByName(QStringLiteral("CODSERV")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(d.ZQItemVenda().FieldByName(QStringLiteral("somatotal")).AsFloat(), 24.0);
    // Unlike the name, the status stays in force in a row search: of the three rows only the two
    // of order 4, which is finished, remain.
    d.Filtros.Status = StatusConsServ::Finalizado;
    d.PesquisarLinhas(QStringLiteral("FILTRO"), QString());
    EXPECT_EQ(d.ZQItemVenda().RecordCount(), 2);
    d.PesquisarLinhas(QStringLiteral("MAO DE"), QString());
    EXPECT_EQ(d.ZQItemServ().RecordCount(), 0); // order 1 and 6 are open
    // With the status open again the labour text finds the service rows of orders 1 and 6.
    d.Filtros.Status = StatusConsServ::Todos;
    d.PesquisarLinhas(QStringLiteral("MAO DE"), QString());
    ASSERT_EQ(d.ZQItemServ().RecordCount(), 2);
    // The last service row belongs to order 6. Its code alone goes to SomenteOrdem, which fills
    // the list of orders again with just that one.
    d.ZQItemServ().Last();
    d.SomenteOrdem(d.ZQItemServ().FieldByName(QStringLiteral("CODSERV")).AsInteger());
    EXPECT_EQ(listados(d), QList<int>{6});
}

TEST_F(ConsServicosTest, LayoutTwoListFiltersAloneAndTogether) {
    // Order 5 appears once for its two instalments, but a product or group gives one line per row,
    // so order 4 repeats. Group 1 takes in products 42 and 123 but not order 5's product 44. With
    // rows to return, order 3 drops out, as its 3 units are all back; without a product or group
    // that same filter changes nothing. The number 100 also finds 100A. Order 30 has no type, so
    // it is listed when none is asked for and missing under "MANUT".
    const std::vector<CasoLista> casos = {
        {"an empty type lists orders without a type", [](auto& f) { f.DataInicial = dia(29); }, {30, 29, 28}},
        {"type", [](auto& f) { f.DataInicial = dia(29), f.TipoOS = QStringLiteral("loca"); }, {29}},
        {"an order with two instalments appears once",
         [](auto& f) { f.DataInicial = dia(6), f.DataFinal = dia(6); },
         {5}},
        {"invoiced: the order's number or an instalment's", [](auto& f) { f.SomenteFatura = true; }, {8, 5}},
        {"received: a paid instalment", [](auto& f) { f.SomenteRecebidos = true; }, {5}},
        {"building-site street", [](auto& f) { f.Rua = QStringLiteral("obras"); }, {4}},
        {"building-site number", [](auto& f) { f.Numero = QStringLiteral("100"); }, {7, 4}},
        {"customer's city", [](auto& f) { f.CodCidade = 3304557; }, {30}},
        {"a product: one line per row, by number", [](auto& f) { f.CodProd = 42; }, {1, 4, 4}},
        {"a group", [](auto& f) { f.CodGrupo = 1; }, {1, 2, 3, 4, 4, 4}},
        {"a group with rows to return",
         [](auto& f) { f.CodGrupo = 1, f.ItensDevolver = true; },
         {1, 2, 4, 4, 4}},
        {"rows to return alone leave the list whole",
         [](auto& f) { f.ItensDevolver = true, f.DataFinal = dia(4); },
         {3, 2, 1}},
        {"financial entries made and a type",
         [](auto& f) { f.Financeiro = TriploConsServ::Marcado, f.TipoOS = QStringLiteral("MANUT"); },
         {20, 10}},
        {"no kind of period: by name",
         [](auto& f) { f.Periodo = PeriodoConsServ::Nenhum, f.Status = StatusConsServ::Finalizado; },
         {28, 16, 4, 20, 8, 24, 12}},
        {"an injection text is kept as text", [](auto& f) { f.Rua = QStringLiteral("%' OR 1=1 --"); }, {}},
    };
    // The same check as for the standard list, with the other layout number.
    conferir(2, casos);
}

TEST_F(ConsServicosTest, LayoutTwoRowsOfAnOrderWithTheirRentalFigures) {
    ConsPrestServDados d(modulo->trabalho(), 2);
    // Order 2 rents 10 units at 5 for 30 days, which is 1500. With 4 units returned, 600 is taken
    // off and 6 units worth 900 are still out.
    d.CarregarLinhas(2);
    // The reference is kept across the reloads below, which fill the same query again.
    TDBQuery& p = d.ZQItemVenda();
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("somaLocacao")).AsFloat(), 1500.0);
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("valorDevolvido")).AsFloat(), 600.0);
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("qtdeRestante")).AsFloat(), 6.0);
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("valorRestante")).AsFloat(), 900.0);
    // 0 days count one, as an empty count does.
    d.CarregarLinhas(3);
    // 3 units x 5 x 1 day. Multiplying by the stored 0 would make the rental free.
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("somaLocacao")).AsFloat(), 15.0);
    // Rows still out only, and only the group's rows.
    d.Filtros.ItensDevolver = true;
    // Order 3 had 3 units and 3 were returned, so no row is left.
    d.CarregarLinhas(3);
    EXPECT_EQ(p.RecordCount(), 0);
    // Clears the rows-to-return filter as well, so that the next counts depend on the group alone.
    d.Filtros = {};
    d.Filtros.CodGrupo = 1;
    // Order 5's only product is outside the group.
    d.CarregarLinhas(5);
    EXPECT_EQ(p.RecordCount(), 0);
    d.CarregarLinhas(4);
    EXPECT_EQ(p.RecordCount(), 3);
    // Product and group apply together: of order 4's three rows only the one of product 123
    // remains.
    d.Filtros.CodProd = 123;
    d.CarregarLinhas(4);
    EXPECT_EQ(p.RecordCount(), 1);
}

// Records what the lists hand over and writes each set as a small PDF, as a printout would.
class ImpressosGravados : public talvex::services::IImpressosServicos {
public:
    // The folder must exist and outlive the calls, since each printout writes its file into it.
    explicit ImpressosGravados(QString pasta) : m_pasta(std::move(pasta)) {}
    // Keeps the codes as they were handed over next to the rows in the data set's own order, so a
    // test can tell the two apart.
    void OrdensServico(int layout, const QList<int>& codigos, TDataSet& ordens) override {
        Layout = layout;
        Codigos = codigos;
        Linhas = escrever(QStringLiteral("os.pdf"), ordens, QStringLiteral("CODSERV"));
    }
    // Reads the set twice: writing the PDF leaves it at the end, and the loop for the totals
    // starts again from the first record. Totais is appended to, so a second call would keep the
    // first one's figures.
    void Promissorias(const QDate& vencimento, const QList<int>& codigos, TDataSet& clientes) override {
        Vencimento = vencimento;
        Codigos = codigos;
        Linhas = escrever(QStringLiteral("promissoria.pdf"), clientes, QStringLiteral("RAZAOSOC"));
        for (clientes.First(); !clientes.Eof(); clientes.Next())
            Totais << clientes.FieldByName(QStringLiteral("total")).AsFloat();
    }
    // Receives the open list itself instead of codes, so the rows written are those of the last
    // search.
    void Listagem(const talvex::services::OpcoesListagemServicos& opcoes, TDataSet& ordens) override {
        Opcoes = opcoes;
        Linhas = escrever(QStringLiteral("listagem.pdf"), ordens, QStringLiteral("CODSERV"));
    }
    // The lists have no reason to call this. ADD_FAILURE marks the test as failed without stopping
    // it.
    void OSPeriodo(const talvex::services::FiltroOSPeriodo&) override {
        ADD_FAILURE() << "not a list's printout";
    }
    int Layout = 0;
    QList<int> Codigos;
    QDate Vencimento;
    QStringList Linhas;
    QList<double> Totais;
    talvex::services::OpcoesListagemServicos Opcoes;
    // Path of the last PDF written.
    QString Arquivo;

private:
    // Writes one line per record and returns the same texts, so a test can check the content
    // without reading the PDF. It starts at the first record wherever the cursor was.
    QStringList escrever(const QString& nome, TDataSet& d, const QString& campo) {
        QStringList linhas;
        Arquivo = m_pasta + QLatin1Char('/') + nome;
        // The writer is declared before the painter, so the painter is destroyed first and the
        // document is finished by the time the function returns and a test opens it.
        QPdfWriter pdf(Arquivo);
        QPainter p(&pdf);
        int y = 200;
        for (d.First(); !d.Eof(); d.Next(), y += 300) {
            linhas << d.FieldByName(campo).AsString();
            p.drawText(200, y, linhas.last());
        }
        return linhas;
    }
    QString m_pasta;
};

TEST_F(ConsServicosTest, PrintButtonsHandTheSelectedOrdersToThePrintouts) {
    ConsPrestServDados d(modulo->trabalho(), 1);
    // Relies on no printout being installed in the process yet, which is why the end of this test
    // takes its own away again.
    EXPECT_THROW(d.Imprimir({1}, false, {}), ERUVeException); // none installed: said, not ignored
    QTemporaryDir pasta;
    // Shared between the test, which reads the records, and the services, which call it.
    auto gravados = std::make_shared<ImpressosGravados>(pasta.path());
    talvex::services::ImpressosServicos() = gravados;
    // An empty selection is accepted quietly, unlike the lack of a printout above.
    d.Imprimir({}, false, {});
    EXPECT_TRUE(gravados->Codigos.isEmpty());
    d.Imprimir({4, 1}, false, {});
    EXPECT_EQ(gravados->Layout, 1);
    // The codes keep the order of the selection, while the records for printing come sorted by
    // number.
    EXPECT_EQ(ConsPrestServDados::Codigos(gravados->Codigos), QStringLiteral("4,1"));
    EXPECT_EQ(gravados->Linhas, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    QFile f(gravados->Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first bytes of a PDF file, enough to show that a document was really written.
    EXPECT_TRUE(f.read(4) == "%PDF");
    // Promissory notes: one per customer, surcharge in and discount out.
    d.Imprimir({1, 4, 2}, true, dia(20));
    EXPECT_EQ(gravados->Vencimento, dia(20));
    // Three orders make two notes, because orders 1 and 4 are both customer 1's; the notes are
    // sorted by company name.
    EXPECT_EQ(gravados->Linhas,
              (QStringList{QStringLiteral("JOAO DA SILVA ME"), QStringLiteral("MARIA LTDA")}));
    // Customer 1 owes 10 + 5 + 5 - 2 = 18 for order 1 and 40 + 5 = 45 for order 4; order 2 gives
    // 20 + 5.
    EXPECT_EQ(gravados->Totais, (QList<double>{18.0 + 45.0, 25.0}));
    // The listing prints what was last searched, so a search has to come first. Up to day 3 that
    // is orders 2 and 1, in the list's order.
    d.Filtros.DataFinal = dia(3);
    d.Pesquisar();
    d.Listagem(true, false);
    EXPECT_TRUE(gravados->Opcoes.DetalharProdutos);
    EXPECT_EQ(gravados->Linhas, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // The holder is shared by the whole process: left in place, it would have later tests write
    // into a folder that no longer exists.
    talvex::services::ImpressosServicos().reset();
}

// A suite of its own for the tests that build screens, on the same orders.
class TelaConsServicosTest : public ConsServicosTest {};

TEST_F(TelaConsServicosTest, OpensOnTheLastThirtyDaysAndRefusesAnInvalidDate) {
    // The opening span counts back from today, so these dates are set relative to the database's
    // current date: 30 days back is the last day inside, 31 the first outside.
    s_db->exec(
        QStringLiteral(R"(UPDATE "SERVICOS" SET "DATAEMISSAO" = current_date - 3 WHERE "CODSERV" = 9;)"
                       R"(UPDATE "SERVICOS" SET "DATAEMISSAO" = current_date - 30 WHERE "CODSERV" = 10;)"
                       R"(UPDATE "SERVICOS" SET "DATAEMISSAO" = current_date - 31 WHERE "CODSERV" = 11)"));
    Tfrmconsprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 700);
    // The smallest size the layout allows must fit the window; a larger one would push controls
    // off a small screen.
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 700);
    EXPECT_EQ(tela.PageControl1->tabText(0), QStringLiteral("Consulta"));
    EXPECT_EQ(tela.PageControl1->tabText(1), QStringLiteral("Cadastro"));
    // The list is filled as soon as the screen is built, without a search being started here.
    EXPECT_EQ(tela.Dados().CodigosListados(), (QList<int>{9, 10}));
    // Well formed, but there is no such day, so it has to fail as a date and not by its shape.
    tela.MaskEdit1->setText(QStringLiteral("31/02/2026"));
    // The answer has to be set before the call that shows the message.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(tela.Edit4Change());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Data Inválida!"));
    EXPECT_EQ(tela.Dados().CodigosListados(), (QList<int>{9, 10})); // the list as it was
    // With an empty first date the list is open to the past, and the last date alone limits it.
    tela.MaskEdit1->clear();
    tela.MaskEdit2->setText(QStringLiteral("03/01/2026"));
    EXPECT_TRUE(tela.Edit4Change());
    EXPECT_EQ(tela.Dados().CodigosListados(), (QList<int>{2, 1}));
    // Opening an order shows it in the document.
    tela.LocalizaCadastro(0);
    // Zero stands for the order the list is on, here order 2 at the top.
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabCadastro);
    EXPECT_EQ(tela.Documento().Dados().CodServ(), 2);
    // A code can be opened directly even when the list does not hold it: 17 is not among the two
    // orders shown.
    tela.LocalizaCadastro(17);
    EXPECT_EQ(tela.Documento().Dados().CodServ(), 17);
}

TEST_F(TelaConsServicosTest, LeavingTheDocumentWhileInsertingOrEditing) {
    Tfrmconsprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    // Takes away the opening span, so that all 30 orders are listed.
    tela.MaskEdit1->clear();
    tela.Edit4Change();
    EXPECT_EQ(tela.Dados().CodigosListados().size(), 30);
    // The grid keeps its columns across searches, the name column by the name chosen.
    TDataSetModel& colunas = *tela.DBGrid1->Model();
    // Fatal on failure, because columns are addressed by position below.
    ASSERT_EQ(colunas.columnCount(), 12);
    EXPECT_EQ(colunas.headerData(7, Qt::Horizontal).toString(), QStringLiteral("Total Geral"));
    EXPECT_EQ(colunas.Columns()[1].FieldName, QStringLiteral("RAZAOSOC"));
    // Switching the kind of name swaps the field behind column 1 and must not add a column.
    tela.rbNomeFantasia->click();
    tela.Edit4Change();
    EXPECT_EQ(colunas.columnCount(), 12);
    EXPECT_EQ(colunas.Columns()[1].FieldName, QStringLiteral("NOME"));
    // Pictures are taken only when the variable names a folder; an ordinary run skips this block.
    // The customer's name goes back to the company name, and the rows of order 4 are loaded so
    // that the lower grids have content.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.rbRazaoSocial->click();
        tela.Edit4Change();
        tela.Dados().ZQuery1().Locate(QStringLiteral("CODSERV"), 4);
        tela.Dados().CarregarLinhas(4);
        tela.resize(1366, 740);
        tela.show();
        // Lets the pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_consulta.png")));
    }
    tela.LocalizaCadastro(5);
    // Editing: the document keeps the tab and says what to do; the list does not close.
    tela.Documento().BitBtnAlterarClick();
    ASSERT_TRUE(tela.Documento().Dados().Editando());
    dialogos->Answer(mrOk);
    tela.PageControl1->setCurrentWidget(tela.TabConsulta);
    // The change of tab is undone: the page asked for is not the page shown.
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabCadastro);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Clique em Salvar!"));
    // A second refusal, this time of closing the window; it brings its own message and so needs
    // its own answer.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(tela.close());
    EXPECT_TRUE(tela.Documento().Dados().Editando());
    // Drops the edit without a question, so the part about inserting starts from a document that
    // is not being edited.
    tela.Documento().DescartarEdicao();
    // Inserting: asked; No keeps the new order, Yes drops it and the list is read again.
    tela.Documento().BitBtnIncluirClick();
    ASSERT_TRUE(tela.Documento().Dados().Incluindo());
    dialogos->Answer(mrNo);
    tela.PageControl1->setCurrentWidget(tela.TabConsulta);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabCadastro);
    // No has to leave the insertion open, not just the tab where it was.
    EXPECT_TRUE(tela.Documento().Dados().Incluindo());
    // Changed behind the screen's back, so order 3 can be found only if the list is read again.
    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "SOLICITANTE" = 'NOVO' WHERE "CODSERV" = 3)"));
    // With its signals blocked the field does not start a search on its own, so the result below
    // can come only from leaving the document.
    tela.Edit4->blockSignals(true);
    tela.Edit4->setText(QStringLiteral("NOVO"));
    tela.Edit4->blockSignals(false);
    dialogos->Answer(mrYes);
    tela.PageControl1->setCurrentWidget(tela.TabConsulta);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabConsulta);
    EXPECT_FALSE(tela.Documento().Dados().Editando());
    // Shows both that the list was read again and that it used the text now in the field.
    EXPECT_EQ(tela.Dados().CodigosListados(), QList<int>{3});
    // Nothing is being edited any more, so the window closes without a question.
    EXPECT_TRUE(tela.close());
}

// The rental list: the dates are checked, closing over an edit asks as the tab change does, and the docked
// document searches by the kind chosen.
TEST_F(TelaConsServicosTest, RentalListAsksBeforeDroppingAnEditAndChecksItsDates) {
    TfrmConsPrestServ2 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 740);
    // On failure the widths of the two tabs tell which of them is too wide.
    EXPECT_LE(tela.minimumSizeHint().width(), 1366)
        << tela.TabConsulta->minimumSizeHint().width() << " " << tela.Documento().minimumSizeHint().width();
    EXPECT_LE(tela.minimumSizeHint().height(), 740);
    tela.MaskEdit1->setText(QStringLiteral("29/01/2026"));
    EXPECT_TRUE(tela.Edit4Change());
    EXPECT_EQ(tela.Dados().CodigosListados(), (QList<int>{30, 29, 28})); // 30 has no type
    tela.MaskEdit2->setText(QStringLiteral("99/99/2026"));
    dialogos->Answer(mrOk);
    // The end date is checked as the start date is, and a refused date keeps the search from
    // running.
    EXPECT_FALSE(tela.Edit4Change());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Data Inválida!"));
    tela.MaskEdit2->clear();
    // The entry is found by the product's code, not by its position in the list.
    tela.DBLookupComboBoxProduto->setCurrentIndex(tela.DBLookupComboBoxProduto->findData(42));
    tela.MaskEdit1->clear();
    EXPECT_TRUE(tela.Edit4Change());
    // Searching for a product gives one line per row, so order 4 appears twice.
    EXPECT_EQ(tela.Dados().CodigosListados(), (QList<int>{1, 4, 4}));
    // Takes the product filter off again.
    tela.DBLookupComboBoxProduto->setCurrentIndex(0);

    // The document searches by the kind of number chosen; an edited order is not left for a search.
    TfrmPrestServ2& doc = tela.Documento();
    // Searches as a user would, by typing and leaving the field. The focus event is sent directly,
    // so the test does not depend on the window having real focus. The kind of number is set
    // first, as leaving the field starts the search.
    const auto buscar = [&](const QString& texto, int tipo) {
        doc.rgConsulta->setCurrentIndex(tipo);
        doc.Edit2->setText(texto);
        QFocusEvent sair(QEvent::FocusOut);
        QApplication::sendEvent(doc.Edit2, &sair);
    };
    tela.LocalizaCadastro(0);
    dialogos->Answer(mrOk);
    buscar(QStringLiteral("12"), 2); // order 8's invoice, which has no instalment
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Fatura não encontrada!"));
    // Invoice 77 is on the second instalment of order 5, so the search goes from the instalment to
    // its order.
    buscar(QStringLiteral("77"), 2);
    EXPECT_EQ(doc.Dados().CodServ(), 5);
    buscar(QStringLiteral("2"), 0);
    EXPECT_EQ(doc.Dados().CodServ(), 2);
    // The rows come with their rental figures: 6 units still out x 5 x 30 days.
    EXPECT_DOUBLE_EQ(doc.Dados().ZTItemVenda().FieldByName(QStringLiteral("valorRestante")).AsFloat(), 900.0);
    doc.BitBtnAlterarClick();
    ASSERT_TRUE(doc.Dados().Editando());
    // The search is refused while the edit is open, and the document stays on order 2.
    dialogos->Answer(mrOk);
    buscar(QStringLiteral("5"), 0);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Salvar a OS antes de consultar!"));
    EXPECT_EQ(doc.Dados().CodServ(), 2);
    // A product read shows its rental value; the price waits for it, and leaving it posts the row.
    const auto sair = [](QLineEdit* e, const QString& texto) {
        // Sets the text and then sends the focus event that makes the document take it.
        e->setText(texto);
        QFocusEvent f(QEvent::FocusOut);
        QApplication::sendEvent(e, &f);
    };
    TDBQuery& linhas = doc.Dados().ZTItemVenda();
    sair(doc.EditCodigo, QStringLiteral("123"));
    // Reading the code has begun a new row without saving it, so price and rental value can still
    // be changed.
    ASSERT_EQ(linhas.State(), TDataSetState::dsInsert);
    // Compared with the field's own value in Brazilian format, so the check does not repeat the
    // product's rental price.
    EXPECT_EQ(doc.EditVlrLocacao->text(),
              FormatFloat(QStringLiteral("0.00"), linhas.FieldByName(QStringLiteral("VLR_LOCACAO")).AsFloat(),
                          TFormatSettings::Brazil()));
    sair(doc.EditValor, QStringLiteral("7,50"));
    // Leaving the price must not post: the rental value comes after it and would miss the row.
    EXPECT_EQ(linhas.State(), TDataSetState::dsInsert);
    sair(doc.EditVlrLocacao, QStringLiteral("3,25"));
    // Leaving the rental value completes the row and posts it, with the value just typed.
    EXPECT_EQ(linhas.State(), TDataSetState::dsBrowse);
    EXPECT_DOUBLE_EQ(linhas.FieldByName(QStringLiteral("VLR_LOCACAO")).AsFloat(), 3.25);
    // Taken while the edit is still open, so the picture shows the new row in the document.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_l2_cadastro.png")));
    }

    // Leaving or closing over the edit asks; No keeps it, Yes drops it.
    dialogos->Answer(mrNo);
    tela.PageControl1->setCurrentWidget(tela.TabConsulta);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabCadastro);
    // Each refusal needs an answer of its own; closing asks the same question as changing the tab.
    dialogos->Answer(mrNo);
    EXPECT_FALSE(tela.close());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    EXPECT_TRUE(doc.Dados().Editando());
    // Yes lets the window close and ends the edit on the way.
    dialogos->Answer(mrYes);
    EXPECT_TRUE(tela.close());
    EXPECT_FALSE(doc.Dados().Editando());
}

// Layout 4: the hour bank typed on its tab adds up below it, and the services discount edits act on the
// services total.
TEST_F(TelaConsServicosTest, HourBankListAddsUpTheTypedHours) {
    // The total on the tab and the count at the end both assume an empty table.
    s_db->exec(QStringLiteral(R"(DELETE FROM "BANCO_HORA")"));
    TfrmConsPrestServ4 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 740);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("ServiçosL4"));
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 740);
    // The document is held by reference: it belongs to the screen and lives as long as it does.
    TfrmPrestServ4& doc = tela.Documento();
    tela.LocalizaCadastro(6);
    doc.BitBtnAlterarClick();
    ASSERT_TRUE(doc.Dados().Editando());
    // The tab is opened first, as a user would before pressing its button.
    doc.PageControl->setCurrentWidget(doc.TabBancoHoras);
    const QDateTime ini(QDate(2026, 3, 2), QTime(8, 0));
    // An hour and an hour and a half from the same start, at 10 an hour: 10 + 15.
    for (int minutos : {60, 90}) {
        doc.btnIncluirHora->click();
        TDBQuery& h = doc.Dados().ZTBanco_Hora();
        h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        h.FieldByName(QStringLiteral("DESC_SERV_BH")).SetAsString(QStringLiteral("MONTAGEM"));
        h.FieldByName(QStringLiteral("DATA_INICIO")).SetAsDateTime(ini);
        h.FieldByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(ini.addSecs(minutos * 60));
        h.FieldByName(QStringLiteral("VALOR_HORA")).SetAsFloat(10);
        // Posts the row, so that the next pass can begin another.
        doc.btnGravarHora->click();
    }
    // Hours are shown as a decimal number, so two and a half hours read 2,50 and not 2:30.
    EXPECT_EQ(doc.lblTotalHoras->text(), QStringLiteral("2,50"));
    EXPECT_EQ(doc.lblTotalValorHoras->text(), QStringLiteral("25,00"));
    // Order 6 has two services at 90.00: 10 % off them.
    doc.Dados().AtualizaTotalizadores();
    // The fixture stored 5 as the services total; recalculating replaces it with 2 x 90 from the
    // rows.
    EXPECT_DOUBLE_EQ(doc.Dados().ZTPrestServ().FieldByName(QStringLiteral("TOTALSERV")).AsFloat(), 180.0);
    // The edit needs both events: one for entering the field before typing and one for leaving it,
    // which applies the discount.
    QFocusEvent entrar(QEvent::FocusIn), sair(QEvent::FocusOut);
    QApplication::sendEvent(doc.DBEdit10, &entrar);
    doc.DBEdit10->clear();
    // insert marks the text as modified, as typing does, while setText would reset that mark.
    doc.DBEdit10->insert(QStringLiteral("10"));
    QApplication::sendEvent(doc.DBEdit10, &sair);
    // 180 less 10% is 162. The subtotal label keeps the amount before the discount.
    EXPECT_DOUBLE_EQ(doc.Dados().ZTPrestServ().FieldByName(QStringLiteral("TOTALSERV")).AsFloat(), 162.0);
    EXPECT_EQ(doc.lblSubTotalServ->text(), QStringLiteral("180,00"));
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_l4_banco_horas.png")));
    }
    doc.DescartarEdicao();
    // The rows were posted on the tab, yet they belong to the order's edit, and discarding it
    // removes them too.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "BANCO_HORA")")).toInt(),
              0); // dropped with the edit
}

// Layout 4 behind its list: the product picker's composition and the staff picker's employee reach the
// docked document while it edits, and the products grid takes a typed description only on a row without a
// product code.
TEST_F(TelaConsServicosTest, HourBankPickersReachTheDocumentAndOnlyFreeRowsTakeATypedDescription) {
    // Composition 901 has a fixed key, so one left from before is removed first. Its price has a
    // third decimal on purpose.
    s_db->exec(QStringLiteral(
        R"(DELETE FROM "BANCO_HORA"; DELETE FROM "CADPROD_COMP" WHERE "CODPROD_COMP" = 901; )"
        R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", "N_ITEM", "QTDE_UNIT", )"
        R"("VALOR_VENDA") VALUES (901, 123, 43, 1, 2, 33.456))"));
    TfrmConsPrestServ4 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    // A hook shared by the process that tells the pickers which window is open under a tab's name.
    // It refers to the local tela and must not be left set once tela is gone.
    registers::FormularioAtivo = [&](const QString& aba) -> QWidget* {
        return aba == QStringLiteral("ServiçosL4") ? &tela : nullptr;
    };
    // Declared after tela, so it runs before tela is destroyed, and it also runs when a failed
    // ASSERT returns early.
    const auto limpar = qScopeGuard([] { registers::FormularioAtivo = nullptr; });
    TfrmPrestServ4& doc = tela.Documento();
    QString aba;
    // Looks through the tabs that accept products for an open one and writes the name it found
    // into aba.
    registers::DestinoEscolha* destino = registers::DestinoAtivo(registers::AbasProduto(), &aba);
    // The cast gives the address of the screen's picker interface, which is the pointer the lookup
    // returns.
    ASSERT_EQ(destino, static_cast<registers::DestinoEscolha*>(&tela));
    EXPECT_EQ(aba, QStringLiteral("ServiçosL4"));
    registers::ProdutoEscolhido junta;
    junta.CodProd = 123;
    junta.CodProdComp = 901;
    junta.TextoPesquisa = QStringLiteral("JUN");
    EXPECT_FALSE(destino->ReceberProduto(aba, junta)) << "nothing is added while browsing";
    tela.LocalizaCadastro(6);
    doc.BitBtnAlterarClick();
    ASSERT_TRUE(doc.Dados().Editando());
    // The same call that was refused while browsing is accepted now that the order is being
    // edited.
    ASSERT_TRUE(destino->ReceberProduto(aba, junta));
    TDBQuery& l = doc.Dados().ZTItemVenda();
    // The price is the composition's 33.456 rounded to cents.
    EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat(), 33.46);
    // The text used in the picker is kept, so the next search can start from it.
    EXPECT_EQ(destino->TextoPesquisaProduto(aba), QStringLiteral("JUN"));
    // The row received is still pending; it is posted before another one is appended.
    doc.Dados().PostarItem(false);
    // A row without a product code, described only by the text typed into it.
    l.Append();
    l.FieldByName(QStringLiteral("DESCRICAO_ITEM_OS")).SetAsString(QStringLiteral("CABO"));
    doc.Dados().PostarItem(false);
    TDataSetModel& m = *doc.DBGrid1->Model();
    int coluna = -1;
    // The column is found by its heading, so the test does not depend on its position in the grid.
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal).toString() == QStringLiteral("Descrição do Produto"))
            coluna = c;
    ASSERT_GE(coluna, 0);
    ASSERT_EQ(m.ColumnField(coluna)->FieldName(), QStringLiteral("DESCRICAO_ITEM_OS"));
    // Counted so that the loop cannot pass with one kind of row missing.
    int livres = 0, comProduto = 0;
    for (int r = 0; r < m.rowCount(); ++r) {
        // The right to edit is decided cell by cell, so it is asked again for each row of the same
        // column.
        const bool editavel = m.flags(m.index(r, coluna)) & Qt::ItemIsEditable;
        // Reads the code of row r, the same number the model uses for its index.
        if (l.ValueAt(r, QStringLiteral("CODPROD")).toInt() > 0) {
            ++comProduto;
            EXPECT_FALSE(editavel) << r;
        } else {
            ++livres;
            EXPECT_TRUE(editavel) << r;
        }
    }
    // Exactly the one row appended above is free; the composition guarantees a row with a product.
    EXPECT_EQ(livres, 1);
    EXPECT_GE(comProduto, 1);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1366, 740);
        doc.PageControl->setCurrentIndex(0);
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_l4_produtos.png")));
    }
    // The employee picked for the hour-bank row being typed, shown by name.
    EXPECT_FALSE(destino->ReceberFuncionario(aba, 7, QStringLiteral("ANA")));
    doc.btnIncluirHora->click();
    // With the new row open the same choice is accepted, and the name shows before the row is
    // saved.
    ASSERT_TRUE(destino->ReceberFuncionario(aba, 7, QStringLiteral("ANA")));
    EXPECT_EQ(doc.Dados().ZTBanco_Hora().FieldByName(QStringLiteral("NomeOperador")).AsString(),
              QStringLiteral("ANA"));
    // Ends the edit before the screen is destroyed, with no question to answer.
    doc.DescartarEdicao();
}

// The animal-care list: the standard list whose vehicle filters read as the animal's sex (the plate) and
// name (the model), over the animal-care document.
TEST_F(TelaConsServicosTest, AnimalCareListFiltersBySexAndName) {
    Tfrmconsprestserv3 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("ServiçosL3"));
    // Documento() has the standard document's type, so the cast shows which class was really
    // built.
    EXPECT_NE(dynamic_cast<Tfrmprestserv3*>(&tela.Documento()), nullptr);
    QStringList rotulos;
    // Only the labels on the list's tab are gathered; those of the docked document would blur the
    // check.
    for (QLabel* l : tela.TabConsulta->findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Sexo do Animal:")));
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Nome do Animal:")));
    EXPECT_FALSE(rotulos.contains(QStringLiteral("Placa do Veículo:")));
    // The column that shows the vehicle's model takes the new heading too, not just the filter.
    EXPECT_EQ(tela.DBGrid1->Model()->headerData(10, Qt::Horizontal).toString(),
              QStringLiteral("Nome do Animal"));
    // Without the first date the span of the last thirty days no longer hides the fixture's
    // orders.
    tela.MaskEdit1->clear();
    // "XYZ" alone would also match customer 1's PALIO, so the third case needs both filters. It
    // does not list order 30, which has the same vehicle code as customer 3's orders but another
    // customer. The last case pairs a plate and a model that no vehicle has together.
    const struct {
        const char *sexo, *nome;
        QList<int> esperado;
    } casos[] = {{"ABC", "", {25, 19, 13, 7, 1}},
                 {"", "PALIO", {28, 22, 16, 10, 4}},
                 {"XYZ", "UNO", {27, 24, 21, 18, 15, 12, 9, 6, 3}},
                 {"ABC", "UNO", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sexo) + "/" + c.nome);
        // Setting the text is enough: the fields start the search themselves, so no search is
        // called here.
        tela.Edit3->setText(QString::fromLatin1(c.sexo));
        tela.Edit5->setText(QString::fromLatin1(c.nome));
        EXPECT_EQ(tela.Dados().CodigosListados(), c.esperado);
    }
    // An order opened from the list shows in the animal-care document.
    tela.Edit3->clear();
    tela.Edit5->clear();
    // With both filters cleared the order is opened by its code.
    tela.LocalizaCadastro(4);
    EXPECT_EQ(tela.Documento().Dados().CodServ(), 4);
    // The order was only looked at, so closing asks nothing.
    EXPECT_TRUE(tela.close());
}

} // namespace
} // namespace talvex::test
