/*
 * Drives the receivables logic and its screen against a PostgreSQL test database. A fixture seeds
 * customers, sellers, sales and one service order; each test then adds instalments, builds a
 * TRecebimentos or a Tfrmcontreceber, runs a search and checks rows, totals, printouts or stored
 * values. Most work goes through the list query's current row, so a test positions that cursor or
 * selects grid rows before it calls an action. Setup is committed on the work connection so that
 * other connections see it. Static hooks replaced by a test are put back at its end, because they
 * outlive the test's local variables.
 */
#include "../platform/report/report_tools.h"
#include "app/relatorios_financeiro.h"
#include "components/ruve_pos_printer.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cont_receber.h"
#include "finance/recebimentos.h"
#include "finance/tela_contas.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "reports/impresso.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <set>

using namespace talvex::finance;
using talvex::test::FinancaTest;

namespace {

// Decodes a literal as UTF-8, which the accented texts here need: "SÃO PAULO" or "Código" read as
// Latin-1 would not match what the database and the screen hold.
QString ts(const char* s) {
    return QString::fromUtf8(s);
}

// Customers (one without a city, one blocked), two sellers, two sales, a service order and a stand-alone
// receivable, each with its instalments; the invoice parameters charge 2 % and 0.1 % a day.
class RecebimentosTest : public FinancaTest {
protected:
    // Runs after the base fixture's own setup and clears the further tables these tests count or
    // join, so that rows left by another test cannot change an expected list. The rows are
    // inserted in the order customer, seller, sale, service order, as the later ones carry the
    // codes of the earlier.
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"VENDAS", "CADVEND", "PARAM_NF", "VCTOVENDA_TEMP", "CADUSER"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        // Due dates are computed from this day, so "due today" or "six days late" stays true
        // whenever the tests run. A test that needs a fixed calendar overwrites it before it adds
        // instalments.
        hoje = QDate::currentDate();
        exec(
            R"(insert into "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") values (3550308, 'SÃO PAULO', 'SP'))");
        // The three customers differ where the filters look: 1 has a city and the district CENTRO,
        // 2 has a null city, which an inner join would lose, and 3 is blocked, so the default list
        // leaves it out.
        exec(
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "BAIRRO", "BLOQUEADO") values )"
            R"((1, 'ANA', 'ANA LTDA', 3550308, 'CENTRO', false), (2, 'BRUNO', 'BRUNO ME', null, 'VILA', false), )"
            R"((3, 'CAIO', 'CAIO SA', 3550308, 'CENTRO', true))");
        exec(
            R"(insert into "CADVEND" ("CODVEND", "NOME", "INATIVO") values (1, 'CARLOS', false), (2, 'DIANA', false))");
        // Delivery dates and footage are picked for separate tests: January, February and null
        // tell the delivery filter's cases apart, and footages 10, 10 and 20 give two groups in
        // the footage count.
        exec(
            R"(insert into "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "NF", "DATA_ENTREGA", "CONTRATO_METRAGEM") )"
            R"(values (100, 1, 1, 123, '2026-01-10', 10), (101, 2, 2, 456, '2026-02-10', 10), (102, 3, 1, 789, null, 20))");
        exec(
            R"(insert into "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "SOLICITANTE") values (200, 1, 2, 'JOSE'))");
        exec(R"(insert into "PARAM_NF" ("MULTA_VCTO", "MORA_DIA") values (2, 0.1))");
        // Ends the setup's transaction. Values read back through modulo->ler show committed data
        // only, and a test that rolls back later must not take these rows with it.
        modulo->trabalho().Commit();
    }

    // Runs on the work connection and does not commit. Callers commit when other connections have
    // to see the change; the detailed report test leaves one change pending on purpose.
    void exec(const char* sql, const QVariantMap& p = {}) { modulo->trabalho().ExecSQL(ts(sql), p); }

    // One instalment; returns its key.
    int parcela(const char* origem, int codigo, int parc, int cli, double valor, int diasVencido, int np = 0,
                const QString& tipo = QString(), double pago = 0) {
        // The origin column's name is spliced into the statement, as a name cannot be bound, while
        // the values are parameters. A positive diasVencido lies in the past and a negative one in
        // the future: -30 gives a due date thirty days ahead. The amount paid fills both paid
        // columns, and a payment date is stored only when np is 1; otherwise a typed null is
        // bound.
        const int id =
            modulo->trabalho()
                .ExecSQLScalar(
                    ts(R"(insert into "VCTOVENDA" ("%1", "PARCELA", "CODCLI", "VALOR", "VCTO", "DATA", "NP", )"
                       R"("TIPOPAGTO", "VALORPAGO", "VALORPAGOATUAL", "DATAPAGTO") values (:c, :p, :cli, :v, :vcto, )"
                       R"(:vcto, :np, :tipo, :pago, :pago, :pagto) returning "ID_VCTOVENDA")")
                        .arg(ts(origem)),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("p"), parc},
                     {QStringLiteral("cli"), cli},
                     {QStringLiteral("v"), valor},
                     {QStringLiteral("vcto"), QDateTime(hoje.addDays(-diasVencido), QTime(0, 0))},
                     {QStringLiteral("np"), np},
                     {QStringLiteral("tipo"),
                      tipo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : tipo},
                     {QStringLiteral("pago"), pago},
                     {QStringLiteral("pagto"), np == 1 ? QVariant(QDateTime(hoje, QTime(10, 0)))
                                                       : QVariant(QMetaType::fromType<QDateTime>())}})
                .toInt();
        // Commits each instalment by itself, so callers that change it afterwards with exec still
        // need a commit of their own.
        modulo->trabalho().Commit();
        return id;
    }

    // The usual rows: sale 100 (two), sale 101 of the customer without a city, sale 102 of the blocked
    // customer, service order 200 and stand-alone 300.
    void parcelasPadrao() {
        // These rows show up in the lists as V100/1, V100/2, V101/1, V102/1, S200/1 and A300/1: a
        // letter for the origin, the code and the instalment number. Customer 1 owes 100 + 200 +
        // 80 = 380 in all, a sum the grouped report relies on.
        parcela("CODVENDA", 100, 1, 1, 100, 0);
        parcela("CODVENDA", 100, 2, 1, 200, -30);
        parcela("CODVENDA", 101, 1, 2, 50, 0);
        parcela("CODVENDA", 102, 1, 3, 70, 0);
        parcela("CODSERV", 200, 1, 1, 80, 0);
        parcela("CODREC_AVULSO", 300, 1, 2, 30, 0);
    }

    // Gives each caller its own filter state. Hoje is set before Abrir so that the object works
    // with the test's day from the start, and entry 0, the customer name, is marked, so a case
    // that only sets a search text filters by name.
    std::unique_ptr<TRecebimentos> dados() {
        auto d = std::make_unique<TRecebimentos>(consultasContas());
        d->Hoje = hoje;
        d->Abrir();
        d->Filtros.Marcados[0] = true;
        return d;
    }

    // Runs a kind's statement with its parameters bound, into the list query or the one given; returns its
    // row count.
    int executar(TRecebimentos& d, const QString& tipo, TDBQuery* destino = nullptr) {
        // Builds the statement from the current filters each time, so a change to Filtros counts
        // only from the next call. The query is closed before its text is replaced, and the
        // parameters are bound by the names the builder returned, before it is opened.
        const SQLRecebimentos s = d.EscreverSQLRecebimentos(tipo);
        TDBQuery& q = destino ? *destino : d.ZQuery1();
        q.Close();
        q.SQL.SetText(s.Texto);
        for (auto it = s.Parametros.cbegin(); it != s.Parametros.cend(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        return q.RecordCount();
    }

    // The identifiers of the rows the list returns, sorted.
    std::set<std::string> identificadores(TRecebimentos& d) {
        // IdentificadorAtual describes the row under the cursor, so the list is walked to its end
        // and the cursor is left there. The set drops duplicates and order; a test that cares
        // about order has to look at the rows itself.
        executar(d, QStringLiteral("lista"));
        TDBQuery& q = d.ZQuery1();
        std::set<std::string> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(d.IdentificadorAtual().toStdString());
        return r;
    }

    // Returns bookmarks in the order the identifiers were asked for, not in list order, which is
    // what the selection-order tests need. The list must already be open. An identifier that is
    // not found records a failure but does not stop the test, and the result is then shorter, so
    // some callers also check its size. The cursor stays on the last row found.
    QList<int> marcar(TRecebimentos& d, const QStringList& ids) {
        QList<int> r;
        for (const QString& id : ids) {
            TDBQuery& q = d.ZQuery1();
            bool achou = false;
            for (q.First(); !q.Eof(); q.Next())
                if (d.IdentificadorAtual() == id) {
                    r << q.Bookmark();
                    achou = true;
                    break;
                }
            EXPECT_TRUE(achou) << id.toStdString();
        }
        return r;
    }

    // The reference day for due dates, payment dates and the Hoje of each TRecebimentos made by
    // dados().
    QDate hoje;
};

// The builder's text and parameters for filter states, each run on the server: typed values are bound,
// never spliced, and each state lists the instalments it should.
TEST_F(RecebimentosTest, FilterStatesBuildBoundStatementsThatListTheRightRows) {
    // Each case changes the default filters, names the exact rows it expects and may look at the
    // statement as well. Comparing whole sets catches a condition that lets too much through as
    // well as one that hides rows.
    parcelasPadrao();
    struct Caso {
        const char* nome;
        std::function<void(FiltrosRecebimentos&)> prepara;
        std::set<std::string> esperado;
        std::function<void(const SQLRecebimentos&)> confere;
    };
    using S = std::set<std::string>;
    const Caso casos[] = {
        {"the default lists the open rows, the customer without a city too, not the blocked one",
         [](FiltrosRecebimentos&) {}, S{"V100/1", "V100/2", "V101/1", "S200/1", "A300/1"}, nullptr},
        {"blocked customers only", [](FiltrosRecebimentos& f) { f.Bloqueados = TEstadoMarca::emMarcado; },
         S{"V102/1"}, nullptr},
        {"an injection attempt stays a value",
         [](FiltrosRecebimentos& f) { f.Pesquisa = ts("O'BRIEN' OR 1=1 --"); }, S{},
         [](const SQLRecebimentos& s) {
             // The typed text may appear only among the parameter values, wrapped in % because
             // incidence is on by default. The quote in it would end a string literal if it were
             // spliced into the statement.
             EXPECT_FALSE(s.Texto.contains(ts("BRIEN")));
             EXPECT_TRUE(s.Parametros.values().contains(QVariant(ts("%O'BRIEN' OR 1=1 --%"))));
         }},
        {"name at the start without incidence, accents dropped",
         [](FiltrosRecebimentos& f) {
             // Without incidence the name has to begin with the text. "ÂN" is compared as AN, so
             // it finds ANA, who has sale 100 and service order 200; BRUNO does not match, and the
             // seller DIANA plays no part in a name filter.
             f.Incidencia = false;
             f.Pesquisa = ts("ÂN");
         },
         S{"V100/1", "V100/2", "S200/1"}, nullptr},
        {"customer code keeps only digits",
         [](FiltrosRecebimentos& f) {
             // Clearing the marks first leaves the customer code as the only condition. The
             // highlighted entry is the one that receives Pesquisa; "0A2" loses its letter,
             // becomes 02 and is bound as the number 2, so customer 2's sale 101 and stand-alone
             // 300 remain.
             f.Marcados.fill(false);
             f.Marcados[size_t(FiltroRecebimento::frCodigoCliente)] = true;
             f.Destacado = int(FiltroRecebimento::frCodigoCliente);
             f.Pesquisa = ts("0A2");
         },
         S{"V101/1", "A300/1"},
         [](const SQLRecebimentos& s) {
             EXPECT_EQ(s.Parametros.value(QStringLiteral("codcli0")).toLongLong(), 2);
         }},
        {"customer code without digits adds nothing",
         [](FiltrosRecebimentos& f) {
             // "ABC" has no digit left to bind. The entry then drops out, and the rows are those
             // of the default list rather than none.
             f.Marcados.fill(false);
             f.Marcados[size_t(FiltroRecebimento::frCodigoCliente)] = true;
             f.Destacado = int(FiltroRecebimento::frCodigoCliente);
             f.Pesquisa = ts("ABC");
         },
         S{"V100/1", "V100/2", "V101/1", "S200/1", "A300/1"},
         [](const SQLRecebimentos& s) { EXPECT_FALSE(s.Texto.contains(ts(R"("CADCLI"."CODCLI" = :)"))); }},
        {"invoice numbers with a semicolon, a blank and a trailing comma",
         [](FiltrosRecebimentos& f) {
             // The separators split the text into two numbers, bound as nf0 and nf1, and the
             // trailing comma must not produce a third, empty one. 123 belongs to sale 100 and 456
             // to sale 101. Service orders and stand-alone rows have no sale and fall out.
             f.Marcados.fill(false);
             f.Marcados[size_t(FiltroRecebimento::frNF)] = true;
             f.Destacado = int(FiltroRecebimento::frNF);
             f.Pesquisa = ts("123; 456,");
         },
         S{"V100/1", "V100/2", "V101/1"},
         [](const SQLRecebimentos& s) {
             EXPECT_EQ(s.Parametros.value(QStringLiteral("nf0")).toString(), ts("123"));
             EXPECT_EQ(s.Parametros.value(QStringLiteral("nf1")).toString(), ts("456"));
         }},
        {"city filter: the customer without a city drops out only then",
         [](FiltrosRecebimentos& f) {
             // The name entry is still marked but has no text, so only the city decides. SAO finds
             // SÃO PAULO without its accent; customer 2, whose city is null, loses V101/1 and
             // A300/1 here, though the default list shows both.
             f.Marcados[size_t(FiltroRecebimento::frCidade)] = true;
             f.Destacado = int(FiltroRecebimento::frCidade);
             f.Pesquisa = ts("SAO");
         },
         S{"V100/1", "V100/2", "S200/1"}, nullptr},
        {"a checked entry without text adds no condition",
         [](FiltrosRecebimentos& f) {
             f.Marcados[size_t(FiltroRecebimento::frBairro)] = true; // not highlighted: keeps an empty text
         },
         S{"V100/1", "V100/2", "V101/1", "S200/1", "A300/1"}, nullptr},
        {"seller over every origin: the sale's or the order's seller",
         [](FiltrosRecebimentos& f) {
             // Seller 2 made sale 101 and took service order 200, so one name has to be looked up
             // through two different origins. The stand-alone row has no seller and drops out.
             f.Marcados[size_t(FiltroRecebimento::frVendedor)] = true;
             f.Destacado = int(FiltroRecebimento::frVendedor);
             f.Pesquisa = ts("DIANA");
         },
         S{"V101/1", "S200/1"}, nullptr},
        {"a chosen seller filters even with an empty text",
         [](FiltrosRecebimentos& f) {
             // CodVendedor works without a search text. Seller 1 made sales 100 and 102, but 102
             // belongs to the blocked customer, which leaves the two instalments of sale 100.
             f.Marcados[size_t(FiltroRecebimento::frVendedor)] = true;
             f.Origem = 0;
             f.CodVendedor = 1;
         },
         S{"V100/1", "V100/2"}, nullptr},
        {"collector of stand-alone rows runs",
         [](FiltrosRecebimentos& f) {
             // No collector is set up, so the empty result is expected. What the case proves is
             // that the server accepts the statement for this mix of origin and collector.
             f.Marcados[size_t(FiltroRecebimento::frCobrador)] = true;
             f.Destacado = int(FiltroRecebimento::frCobrador);
             f.Origem = 2;
             f.Pesquisa = ts("X");
         },
         S{}, nullptr},
        {"delivery date: the period applies to the sale",
         [](FiltrosRecebimentos& f) {
             // With this classification the period is compared with the sale's delivery date and
             // not with the due date, so instalments due today are still found: sale 100 was
             // delivered inside January, sale 101 in February, and sale 102 has no delivery date.
             f.Classificacao = 3;
             f.DataInicial = ts("01/01/2026");
             f.DataFinal = ts("31/01/2026");
         },
         S{"V100/1", "V100/2"},
         [](const SQLRecebimentos& s) {
             EXPECT_TRUE(s.Texto.contains(ts(R"("VENDAS"."DATA_ENTREGA" >=)")));
         }},
        {"days after: the delivery date plus the days is past",
         [](FiltrosRecebimentos& f) {
             // One day is added to the delivery date and the result has to be past on the day of
             // the run. Sales 100 and 101 meet that; sale 102 has a null date and a blocked
             // customer, and rows without a sale have no delivery date to compare.
             f.Classificacao = 3;
             f.DiasApos = 1;
             f.Vencidos = false;
         },
         S{"V100/1", "V100/2", "V101/1"}, nullptr},
        {"origins", [](FiltrosRecebimentos& f) { f.Origem = 1; }, S{"S200/1"}, nullptr},
        {"the empty mask is no bound",
         [](FiltrosRecebimentos& f) {
             // This is what an untouched date field holds, and it must count as no limit. A date
             // that is typed but impossible is treated differently: it raises EFinanceiro, as the
             // next test shows.
             f.DataInicial = ts("  /  /    ");
             f.DataFinal = ts("  /  /    ");
             f.Origem = 2;
         },
         S{"A300/1"}, nullptr},
    };
    // A new object for each case keeps marks and texts of one case out of the next. Highlighting
    // entry 0 before prepara runs sends Pesquisa to the customer name unless the case highlights
    // another entry.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = dados();
        d->Filtros.Destacado = 0;
        c.prepara(d->Filtros);
        EXPECT_EQ(identificadores(*d), c.esperado);
        if (c.confere)
            c.confere(d->EscreverSQLRecebimentos(QStringLiteral("lista")));
        // Nothing was written; the rollback ends the transaction the queries ran in, so the next
        // case begins with a new one.
        modulo->trabalho().Rollback();
    }
}

// Building a statement also writes to the filters it reads: the highlighted entry takes the search
// text, and of seller and collector the one that is not highlighted is cleared. The test therefore
// looks at Filtros after each call. Its second half runs each kind of statement and checks that
// bad input is refused.
TEST_F(RecebimentosTest, SellerAndCollectorExcludeEachOtherAndEveryKindRuns) {
    parcelasPadrao();
    auto d = dados();
    auto& f = d->Filtros;
    // The collector starts out marked with a text of its own, so the checks after the first call
    // can show that both mark and text are removed once the seller is highlighted. CAR comes back
    // as %CAR%.
    f.Marcados[size_t(FiltroRecebimento::frCobrador)] = true;
    f.Textos[size_t(FiltroRecebimento::frCobrador)] = ts("%X%");
    f.Marcados[size_t(FiltroRecebimento::frVendedor)] = true;
    f.Destacado = int(FiltroRecebimento::frVendedor);
    f.Pesquisa = ts("CAR");
    d->EscreverSQLRecebimentos(QStringLiteral("lista"));
    EXPECT_FALSE(f.Marcado(FiltroRecebimento::frCobrador));
    EXPECT_TRUE(f.Texto(FiltroRecebimento::frCobrador).isEmpty());
    EXPECT_EQ(f.Texto(FiltroRecebimento::frVendedor), ts("%CAR%"));
    // The same rule the other way round: with the collector highlighted and marked again, the
    // seller loses its mark.
    f.Destacado = int(FiltroRecebimento::frCobrador);
    f.Marcados[size_t(FiltroRecebimento::frCobrador)] = true;
    d->EscreverSQLRecebimentos(QStringLiteral("lista"));
    EXPECT_FALSE(f.Marcado(FiltroRecebimento::frVendedor));
    // Long codes are cut to nine digits.
    f.Marcados[size_t(FiltroRecebimento::frCodigoSaida)] = true;
    // Nine digits at most is 999999999, which still fits a 32-bit integer; all eleven digits of
    // this text would not. The cut keeps the first nine and drops 01.
    f.Destacado = int(FiltroRecebimento::frCodigoSaida);
    f.Pesquisa = ts("12345678901");
    EXPECT_EQ(d->EscreverSQLRecebimentos(QStringLiteral("lista"))
                  .Parametros.value(QStringLiteral("codvenda0"))
                  .toLongLong(),
              123456789);

    auto e = dados();
    // Open and paid rows, blocked and unblocked customers: all six usual instalments take part.
    // They belong to three customers, and each of the three has a sale, hence three rows for both
    // relAgrupado and somaInfAdic. None is paid, so relComissao groups them under one empty
    // payment date.
    e->Filtros.Status = 2;
    e->Filtros.Bloqueados = TEstadoMarca::emIndefinido;
    // Rows of each kind: instalments, one sum, customers, one sum, payment dates (none paid), footages per
    // customer of the sales.
    const std::pair<const char*, int> tipos[] = {{"lista", 6},       {"soma", 1},
                                                 {"relAgrupado", 3}, {"relAgrupadoSoma", 1},
                                                 {"relComissao", 1}, {"somaInfAdic", 3}};
    for (const auto& [tipo, linhas] : tipos) {
        SCOPED_TRACE(tipo);
        // Uses a query of its own, because these kinds return other columns than the list and
        // should not replace the statement in the list query.
        TDBQuery q(&modulo->trabalho());
        EXPECT_EQ(executar(*e, ts(tipo), &q), linhas);
    }
    // An unknown kind raises an error instead of giving an empty statement, and so does a day that
    // February does not have; a wrongly typed date must not quietly widen the period.
    EXPECT_THROW(e->EscreverSQLRecebimentos(ts("outro")), EFinanceiro);
    e->Filtros.DataInicial = ts("31/02/2026");
    EXPECT_THROW(e->EscreverSQLRecebimentos(ts("lista")), EFinanceiro);
}

// The overdue charge: 5 days is grace, 6 charges from the due date; a paid row and a zero rate charge
// nothing; the list, the detail page and the totals agree.
TEST_F(RecebimentosTest, OverdueChargeIsTheSameOnListDetailAndTotals) {
    // Four rows around the limits, at a 2 % fine and 0.1 % a day. Five days late costs nothing.
    // Six days on 1000 cost 20 + 6, giving 1026. The third row is as late but paid, so it stays at
    // 1000. Thirty days on 500 cost 10 + 15, giving 525.
    parcela("CODVENDA", 100, 1, 1, 1000, 5);
    parcela("CODVENDA", 100, 2, 1, 1000, 6);
    parcela("CODVENDA", 100, 3, 1, 1000, 6, 1, ts("DINHEIRO"), 1000);
    parcela("CODVENDA", 100, 4, 1, 500, 30);
    auto d = dados();
    d->Filtros.Status = 2;
    d->PesquisarRecebimentos();
    const std::pair<const char*, int> esperado[] = {
        {"V100/1", 1000}, {"V100/2", 1026}, {"V100/3", 1000}, {"V100/4", 525}};
    Currency somaAbertas;
    for (const auto& [id, valor] : esperado) {
        SCOPED_TRACE(id);
        const QList<int> b = marcar(*d, {ts(id)});
        ASSERT_EQ(b.size(), 1);
        // ConsultaVcto loads the detail from the list's current row, so the cursor must stand on
        // the right instalment first. List and detail are then two separate readings of the same
        // charge and have to agree.
        d->ZQuery1().GotoBookmark(b.first());
        const Currency lista = d->ZQuery1().FieldByName(QStringLiteral("ValorComJuros")).AsCurrency();
        EXPECT_EQ(lista, Currency(valor)) << lista.toString().toStdString();
        d->ConsultaVcto();
        EXPECT_EQ(d->ZTVcto().FieldByName(QStringLiteral("ValorComJuros")).AsCurrency(), lista);
        // Only open rows, with NP 0, enter the total: 1000 + 1026 + 525 = 2551. The charges alone
        // are 26 + 25 = 51, which the server's sum must give as well.
        if (d->ZQuery1().FieldByName(QStringLiteral("NP")).AsInteger() == 0)
            somaAbertas += lista;
    }
    EXPECT_EQ(d->TotalGeralJuros(), somaAbertas);
    EXPECT_EQ(d->ZQSoma().FieldByName(QStringLiteral("total_pagar_juros")).AsCurrency(), Currency(51));

    // A zero fine: no row and no total is charged.
    exec(R"(update "PARAM_NF" set "MULTA_VCTO" = 0)");
    modulo->trabalho().Commit();
    // Built after the change, so nothing read under the 2 % fine takes part. The daily rate is
    // still 0.1, yet no interest is charged either: the open rows add up to their bare 1000 + 1000
    // + 500 = 2500.
    auto z = dados();
    z->Filtros.Status = 2;
    z->PesquisarRecebimentos();
    EXPECT_EQ(z->ZQSoma().FieldByName(QStringLiteral("total_pagar_juros")).AsCurrency(), Currency());
    EXPECT_EQ(z->TotalGeralJuros(), Currency(2500));
    for (z->ZQuery1().First(); !z->ZQuery1().Eof(); z->ZQuery1().Next())
        EXPECT_EQ(z->ZQuery1().FieldByName(QStringLiteral("ValorComJuros")).AsCurrency(),
                  z->ZQuery1().FieldByName(QStringLiteral("VALOR")).AsCurrency());
}

// A thousand open instalments: the opened list keeps one grid page of records while it reports every row,
// the totals are the server's sums of all of them, and the rows past the page are reached as they are read.
TEST_F(RecebimentosTest, AnOpenListKeepsOnePageAndCountsEveryRow) {
    // Generated on the server, with values 1 to 1000 that sum to 1000 x 1001 / 2 = 500500, so a
    // total taken from the fetched page alone would be visibly too small. All due dates lie in the
    // future, so no overdue charge comes in.
    exec(R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", "VALOR", "VCTO", "DATA", "NP", )"
         R"("VALORPAGO", "VALORPAGOATUAL") select 100, n, 1, n, current_date + n, current_date, 0, 0, 0 )"
         R"(from generate_series(1, 1000) n)");
    modulo->trabalho().Commit();
    auto d = dados();
    d->Filtros.Status = 2;
    d->PesquisarRecebimentos();
    TDBQuery& lista = d->ZQuery1();
    // Both counts are read before the cursor moves, since reaching a later row fetches more
    // records. The pair shows that the row count does not come from what is held in memory.
    EXPECT_EQ(lista.RecordCount(), 1000);
    EXPECT_EQ(lista.FetchedCount(), 200);
    EXPECT_EQ(d->ZQSoma().FieldByName(QStringLiteral("total_registros")).AsInteger(), 1000);
    EXPECT_EQ(d->ZQSoma().FieldByName(QStringLiteral("total")).AsCurrency(), Currency(500500));
    // Jumps past the first page. The identifier is built from the row's fields, so a text that is
    // not empty shows that the row itself arrived and not just its number.
    lista.SetRecNo(1000);
    EXPECT_EQ(lista.RecNo(), 1000);
    EXPECT_FALSE(d->IdentificadorAtual().isEmpty());
}

// Without an invoice-parameter row there is no charge and the totals still come.
TEST_F(RecebimentosTest, NoParametersNoCharge) {
    // Forty days late would cost 2 + 4 on a value of 100 if the parameters existed. With the row
    // gone the amount must stay 100 and not turn into null, both in the list and in the total.
    exec(R"(delete from "PARAM_NF")");
    modulo->trabalho().Commit();
    parcela("CODVENDA", 100, 1, 1, 100, 40);
    auto d = dados();
    d->PesquisarRecebimentos();
    EXPECT_EQ(d->ZQuery1().FieldByName(QStringLiteral("ValorComJuros")).AsCurrency(), Currency(100));
    EXPECT_EQ(d->TotalGeralJuros(), Currency(100));
}

// "&Estorno": the instalment reopens and exactly its movements go; a failure half-way leaves everything; a
// row already reopened by another workstation is left alone.
TEST_F(RecebimentosTest, ReversalRemovesOnlyTheInstalmentsMovementsInOneTransaction) {
    // Two paid neighbours of one sale get cash, bank and cheque entries, next to entries of other
    // origins that share the number 100 and the instalment 1. The test then tries a failing
    // reversal, a successful one and one that comes too late.
    const int sessao = abrirSessao(1);
    const int cc = conta(ts("LOJA"));
    parcela("CODVENDA", 100, 1, 1, 100, 0, 1, ts("DINHEIRO"), 100);
    parcela("CODVENDA", 100, 2, 1, 100, 0, 1, ts("DINHEIRO"), 100);
    QVariantMap p{{QStringLiteral("m"), sessao}, {QStringLiteral("cc"), cc}};
    // The instalment's own entries, its neighbour's and another origin's with the same code and number.
    exec(
        R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", "DATA", "VALOR", "DC", "CODVENDA", "PARCELA") values )"
        R"((:m, 1, now(), 100, 'C', 100, 1), (:m, 1, now(), 100, 'C', 100, 2), (:m, 1, now(), 5, 'C', null, 1))",
        p);
    // Gives the entry without a sale the code 100 as a service order. A deletion that matched just
    // the number and the instalment, and not the origin's column, would take it too.
    exec(R"(update "DESPCAIXA" set "CODSERV" = 100 where "CODVENDA" is null)");
    exec(
        R"(insert into "ITEMCC" ("CODCC", "VALOR", "CODVENDA", "PARCELA") values (:cc, 100, 100, 1), (:cc, 7, null, 1))",
        p);
    // The same trap for the bank entries, this time with a stand-alone code 100.
    exec(R"(update "ITEMCC" set "CODREC_AVULSO" = 100 where "CODVENDA" is null)");
    exec(
        R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", "CODVENDA", "PARCELA", "VALOR") )"
        R"(values (1, 1, 100, 1, 50), (2, 1, 100, 2, 50))");
    // Commits before the failing attempt, because the rollback of that attempt would otherwise
    // remove the entries the test counts afterwards.
    modulo->trabalho().Commit();

    auto d = dados();
    // Lists the paid rows; an open instalment has nothing to reverse.
    d->Filtros.Status = 1;
    d->PesquisarRecebimentos();
    const QList<int> alvo = marcar(*d, {ts("V100/1")});
    ASSERT_EQ(alvo.size(), 1);

    // A failure at the last deletion: nothing changes.
    s_db->exec(
        QStringLiteral("CREATE FUNCTION teste_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                       "EXCEPTION 'falha de teste'; END $$"));
    // Deleting a cheque now raises an error, after other steps of the reversal have already run.
    // Only a shared transaction can bring those back, which the three counts below confirm: still
    // paid, three cash entries, two bank entries.
    s_db->exec(
        QStringLiteral(R"(CREATE TRIGGER teste_falha BEFORE DELETE ON "CHCONTRECEBERCLIENTE" FOR EACH ROW )"
                       R"(EXECUTE FUNCTION teste_falha())"));
    d->ZQuery1().GotoBookmark(alvo.first());
    EXPECT_THROW(d->Estornar(ts("OPERADOR")), ERUVeException);
    // The trigger goes before its function, since PostgreSQL refuses to drop a function a trigger
    // still depends on.
    s_db->exec(QStringLiteral(R"(DROP TRIGGER teste_falha ON "CHCONTRECEBERCLIENTE")"));
    s_db->exec(QStringLiteral("DROP FUNCTION teste_falha()"));
    auto contar = [&](const char* sql) { return modulo->ler(ts(sql)).toInt(); };
    EXPECT_EQ(contar(R"(select "NP" from "VCTOVENDA" where "CODVENDA" = 100 and "PARCELA" = 1)"), 1);
    EXPECT_EQ(contar(R"(select count(*) from "DESPCAIXA")"), 3);
    EXPECT_EQ(contar(R"(select count(*) from "ITEMCC")"), 2);

    // Estornar works on the list's current row, so the cursor is set again after the failed
    // attempt. The same row must now be reversible, as nothing of the first try was kept.
    d->ZQuery1().GotoBookmark(alvo.first());
    EXPECT_TRUE(d->Estornar(ts("OPERADOR")));
    // The columns are joined into one text, where a single null would make the whole result null;
    // coalesce turns the cleared payment date into a dash for that reason.
    EXPECT_EQ(
        modulo
            ->ler(ts(
                R"(select "NP" || '|' || coalesce("DATAPAGTO"::text, '-') || '|' || "VALORPAGO" || '|' || )"
                R"("PAGTOEFETIVADO" || '|' || "OPERADOR" || '|' || "COMANDAS_VINCULADAS" from "VCTOVENDA" )"
                R"(where "CODVENDA" = 100 and "PARCELA" = 1)"))
            .toString(),
        ts("0|-|0.0000|N|OPERADOR|{0}"));
    // The instalment's own entries are gone and one of each kind of trap survives: two of three
    // cash entries, one of two bank entries and one of two cheques.
    EXPECT_EQ(contar(R"(select count(*) from "DESPCAIXA" where "CODVENDA" = 100 and "PARCELA" = 1)"), 0);
    EXPECT_EQ(contar(R"(select count(*) from "DESPCAIXA")"), 2);
    EXPECT_EQ(contar(R"(select count(*) from "ITEMCC")"), 1);
    EXPECT_EQ(contar(R"(select count(*) from "CHCONTRECEBERCLIENTE")"), 1);

    // The neighbour, reopened meanwhile by another workstation: nothing happens.
    const QList<int> vizinho = marcar(*d, {ts("V100/2")});
    // The list was read while the neighbour was paid and still says so. Another session reopens it
    // and commits, so the reversal has to check the stored state; it returns false and leaves the
    // neighbour's cash entry in place.
    auto outra = modulo->outraSessao();
    outra->ExecSQL(ts(R"(update "VCTOVENDA" set "NP" = 0 where "CODVENDA" = 100 and "PARCELA" = 2)"));
    outra->Commit();
    d->ZQuery1().GotoBookmark(vizinho.first());
    EXPECT_FALSE(d->Estornar(ts("OPERADOR")));
    EXPECT_EQ(contar(R"(select count(*) from "DESPCAIXA" where "PARCELA" = 2)"), 1);
}

// Receipts and the statement, byte for byte on the printer writing to a file.
TEST_F(RecebimentosTest, ReceiptsAndStatementMatchTheirGoldenFiles) {
    hoje = QDate(2026, 3, 11); // the printouts do not change with the day they run
    // Due ten days before the fixed day, on 01/03/2026. The 102.50 paid is the value of 100 plus
    // the 2.50 of VALOR_ACRES set by the next statement, so the printed columns can be checked
    // against each other.
    parcela("CODVENDA", 100, 1, 1, 100, 10, 1, ts("DINHEIRO"), 102.5);
    exec(R"(update "VCTOVENDA" set "OBS" = 'PAGO NO BALCÃO', "VALOR_ACRES" = 2.5 where "PARCELA" = 1)");
    parcela("CODVENDA", 100, 2, 1, 200, 10);
    parcela("CODSERV", 200, 1, 1, 80, -5);
    modulo->trabalho().Commit();
    modulo->dados().Ini->WriteString(QStringLiteral("Sistema"), QStringLiteral("SiteFabricante"),
                                     ts("www.exemplo.com.br"));
    auto d = dados();
    d->Filtros.Status = 2;
    d->PesquisarRecebimentos();
    // The issuer's data is handed in as a value, and so is the time of printing below, which keeps
    // both out of reach of the database and the clock when the output is compared with stored
    // files.
    EmpresaRecibo e;
    e.NOMEFANT = ts("MERCADO BOA VISTA");
    e.CPF = ts("12.345.678/0001-95");
    e.RG = ts("123456");
    e.TIPO_LOGRADOURO = ts("RUA");
    e.LOGRADOURO = ts("DAS FLORES");
    e.NUMERO = ts("10");
    e.BAIRRO = ts("CENTRO");
    e.TEL = ts("(11) 3333-4444");
    e.TEL2 = ts("(11) 5555-6666");
    e.CIDADE = ts("SÃO PAULO");
    e.UF = ts("SP");
    const QDateTime agora(QDate(2026, 3, 11), QTime(14, 30, 5));
    const QList<int> dois = marcar(*d, {ts("V100/1"), ts("V100/2")});

    // Not grouped: two whole receipts; the unpaid one has no "VALOR PAGO" nor observation line.
    const QString recibos = d->MontarRecibo(dois, e, agora);
    // Each selected instalment makes a full receipt, so heading and signature appear twice, while
    // the line for the amount paid appears once because the second instalment is open.
    EXPECT_EQ(recibos.count(ts("COMPROVANTE DE RECEBIMENTO")), 2);
    EXPECT_EQ(recibos.count(ts("Assinatura do Atendente")), 2);
    EXPECT_EQ(recibos.count(ts("VALOR PAGO")), 1);
    EXPECT_TRUE(recibos.contains(ts("V100/1    01/03/2026  R$ 100,00")));
    EXPECT_TRUE(recibos.contains(ts("</fn><n>VALOR PAGO  R$ 102,50\nObs: PAGO NO BALCÃO\n")));
    EXPECT_TRUE(recibos.contains(ts("Desenvolvido por: www.exemplo.com.br")));
    // Grouped: one receipt with both lines and the sums.
    const QString agrupado = d->MontarReciboAgrupado(dois, e, agora);
    // The sums cover both rows: values 100 + 200 = 300, additions 0 + 2.50. The total paid is
    // 102.50, as only the first was paid.
    EXPECT_EQ(agrupado.count(ts("COMPROVANTE DE RECEBIMENTO")), 1);
    EXPECT_TRUE(agrupado.contains(ts("R$ 300,00  R$ 0,00  R$ 2,50  \n</fn><n><e> TOTAL PAGO = R$ 102,50")));
    // The statement of the printed rows: the open one only counts to receive, with its charge.
    const QString extrato = d->MontarExtrato(dois, e, agora);
    // Just the open instalment is still to receive: 200 plus a 4.00 fine and ten days at 0.20
    // makes 206. The service order's instalment is on the list too but was not selected, so it
    // must be absent.
    EXPECT_TRUE(extrato.contains(ts("Total a Receber: R$ 200,00\nTotal a Receber + Juros: R$ 206,00")));
    EXPECT_TRUE(extrato.contains(ts("</fn>V100/2  ")));
    EXPECT_FALSE(extrato.contains(ts("S200/1")));

    struct Saida {
        const char* arquivo;
        std::function<void(TRUVePosPrinter&)> imprime;
    };
    // Each entry sets AgruparRecibo itself, because ImprimirRecibos picks the single or the
    // grouped receipt from that flag; the result then does not depend on the order of the entries.
    const Saida saidas[] = {{"recibos.bin",
                             [&](TRUVePosPrinter& p) {
                                 d->AgruparRecibo = false;
                                 d->ImprimirRecibos(p, dois, e, agora);
                             }},
                            {"recibo_agrupado.bin",
                             [&](TRUVePosPrinter& p) {
                                 d->AgruparRecibo = true;
                                 d->ImprimirRecibos(p, dois, e, agora);
                             }},
                            {"extrato_recebimentos.bin",
                             [&](TRUVePosPrinter& p) { d->ImprimirExtratoRecebimentos(p, dois, e, agora); }}};
    modulo->dados().Ini->WriteInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), 1);
    modulo->dados().Ini->WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);
    for (const Saida& s : saidas)
        talvex::test::ConferirImpressao(ts(s.arquivo), s.imprime);
}

// "Detalhado" prints the whole list with one row chosen and, with several, only those in the order they were
// chosen, each with its own origin code and tax id. It writes nothing: another screen's pending edit on the
// work connection is still pending, uncommitted, after the print.
TEST_F(RecebimentosTest, DetailedReportOfTheSelectionWritesNothing) {
    parcelasPadrao();
    exec(R"(update "CADCLI" set "CPF" = '111.222.333-44' where "CODCLI" = 1)");
    exec(R"(update "CADCLI" set "CPF" = '55.666.777/0001-88' where "CODCLI" = 2)");
    modulo->trabalho().Commit();
    talvex::app::InstalarRelatoriosFinanceiro(modulo->dados());
    QTemporaryDir pasta;
    QStringList previas;
    // Takes the place of the preview: the report is saved as a PDF and its text extracted and kept
    // with the title. Runs of blanks and line breaks are collapsed, so the checks can search for
    // neighbouring columns with one space between them. Numbering the files by previas.size()
    // keeps the outputs apart.
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString& titulo, const QString&) {
        const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(previas.size()));
        r.SaveToFile(pdf);
        previas << titulo + u'\n' + reporttest::pdfText(pdf).simplified();
    });
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.PesquisarRecebimentos();
        tela.RBJato->setChecked(true);
        ASSERT_TRUE(tela.BitBtnRel->isEnabled());
        tela.cbTipoRel->setCurrentIndex(0);
        TDBQuery& lista = tela.Dados->ZQuery1();
        // Selects rows in the order given. marcar has walked the list to its end result before the
        // first row is selected, so moving the cursor here does no harm. RecNo counts from 1 and
        // the model's rows from 0, hence the minus one.
        const auto escolher = [&](const QStringList& ids) {
            tela.DBGrid1->Model()->ClearSelection();
            for (const int b : marcar(*tela.Dados, ids)) {
                lista.GotoBookmark(b);
                tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
            }
        };
        // With a single row chosen the report still covers the whole list, so codes of all three
        // origins must appear, not just OS-200.
        escolher({ts("S200/1")});
        tela.BitBtnRel->click();
        ASSERT_EQ(previas.size(), 1);
        EXPECT_TRUE(previas[0].startsWith(ts("Relatório de Contas a Receber\nRELATÓRIO DE CONTAS A RECEBER")))
            << previas[0].toStdString();
        for (const char* codigo : {"S-100", "S-101", "OS-200", "A-300"})
            EXPECT_TRUE(previas[0].contains(ts(codigo))) << codigo << previas[0].toStdString();

        // A pending change of another screen on the same connection.
        exec(R"(update "CADVEND" set "NOME" = 'PENDENTE' where "CODVEND" = 1)");
        // The stand-alone row is chosen before the sale, so the positions in the text show whether
        // the print follows the selection. indexOf gives -1 for a missing text; the check on the
        // first position rules that out, and the second must be greater.
        escolher({ts("A300/1"), ts("V100/1")});
        tela.BitBtnRel->click();
        ASSERT_EQ(previas.size(), 2);
        const QString& texto = previas[1];
        const qsizetype avulso = texto.indexOf(ts("A-300 55.666.777/0001-88"));
        const qsizetype venda = texto.indexOf(ts("S-100 111.222.333-44"));
        EXPECT_GE(avulso, 0) << texto.toStdString();
        EXPECT_GT(venda, avulso) << texto.toStdString();
        EXPECT_FALSE(texto.contains(ts("S-101"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(ts("OS-200"))) << texto.toStdString();
        // The two readings together show that the transaction is untouched: after a commit the
        // outside reader would see PENDENTE, and after a rollback the work connection would see
        // CARLOS again.
        EXPECT_EQ(modulo->trabalho().ExecSQLScalar(ts(R"(select "NOME" from "CADVEND" where "CODVEND" = 1)")),
                  QVariant(ts("PENDENTE")));
        EXPECT_EQ(modulo->ler(ts(R"(select "NOME" from "CADVEND" where "CODVEND" = 1)")),
                  QVariant(ts("CARLOS")));
        EXPECT_EQ(modulo->ler(ts(R"(select count(*) from "VCTOVENDA_TEMP")")).toInt(), 0);
        // Drops the pending name before the screen is destroyed, so the change does not get
        // committed later.
        modulo->trabalho().Rollback();
    }
    // The viewer refers to local variables of this test by reference and must not stay installed
    // once they are gone. ImprimirRelatorio is static as well and is cleared with it.
    talvex::reports::SetVisualizador(nullptr);
    Tfrmcontreceber::ImprimirRelatorio = nullptr;
}

// The other kinds through the screen: "Resumido" without instalments, "Agrupado" with them (condensed with
// "Sintetizar"), "WhatsApp" as the phone list.
TEST_F(RecebimentosTest, ReportKindsFromTheScreen) {
    parcelasPadrao();
    // The phone list prints digits only, so the brackets, the blank and the dash of this number
    // have to disappear.
    exec(R"(update "CADCLI" set "TEL" = '(11) 5555-0000' where "CODCLI" = 1)");
    modulo->trabalho().Commit();
    talvex::app::InstalarRelatoriosFinanceiro(modulo->dados());
    QTemporaryDir pasta;
    QString previa;
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString&, const QString&) {
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        r.SaveToFile(pdf);
        previa = reporttest::pdfText(pdf).simplified();
    });
    // Ana's second instalment, due in thirty days, is in the report's month only on a long month's first day.
    const QString totalAna =
        hoje.addDays(30).month() == hoje.month() ? ts("1 ANA R$ 380,00") : ts("1 ANA R$ 180,00");
    // Each case lists texts that must appear and texts that must not, as the kinds differ mostly
    // in the columns they leave out. Ana's total is 100 + 80 = 180, or 380 when the instalment of
    // 200 also falls in the month.
    const struct {
        int tipo;
        bool sintetizar;
        QStringList presentes, ausentes;
    } casos[] = {
        {1, false, {ts("Cód. Cliente Nome do Cliente Valor Total"), totalAna}, {ts("PARCELAS")}},
        {2, false, {ts("PARCELAS"), ts("Cód. Saída")}, {}},
        {2,
         true,
         {ts("Nome do Cliente Valor Total Valor Recebido Valor a Receber")},
         {ts("Cód. Cliente"), ts("PARCELAS")}},
        {3, false, {ts("ANA 1155550000")}, {ts("Valor Total")}},
    };
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.PesquisarRecebimentos();
        tela.RBJato->setChecked(true);
        for (const auto& c : casos) {
            // Makes one number from the two fields for the failure message: 20 is kind 2 in full
            // and 21 the same kind condensed.
            SCOPED_TRACE(c.tipo * 10 + c.sintetizar);
            tela.cbTipoRel->setCurrentIndex(c.tipo);
            tela.CheckBoxRelSintetico->setChecked(c.sintetizar);
            // Emptied before each click; if a click printed nothing, the text of the previous case
            // could otherwise satisfy the checks.
            previa.clear();
            tela.BitBtnRel->click();
            for (const QString& p : c.presentes)
                EXPECT_TRUE(previa.contains(p)) << p.toStdString() << "\n" << previa.toStdString();
            for (const QString& a : c.ausentes)
                EXPECT_FALSE(previa.contains(a)) << a.toStdString() << "\n" << previa.toStdString();
        }
    }
    talvex::reports::SetVisualizador(nullptr);
    Tfrmcontreceber::ImprimirRelatorio = nullptr;
}

// Service orders of a selection by bound codes, rows of other origins left out; the footage count.
TEST_F(RecebimentosTest, ServiceOrdersOfTheSelectionAndFootageCount) {
    parcelasPadrao();
    auto d = dados();
    d->PesquisarRecebimentos();
    TDBQuery q(&modulo->trabalho());
    // Three rows go in and one order comes out: sale 100 and stand-alone 300 carry no service
    // code. With the stand-alone row alone the query must still open and be empty.
    d->ConsultarServicosPorIDs(q, marcar(*d, {ts("V100/1"), ts("S200/1"), ts("A300/1")}));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SOLICITANTE")).AsString(), ts("JOSE"));
    d->ConsultarServicosPorIDs(q, marcar(*d, {ts("A300/1")}));
    EXPECT_EQ(q.RecordCount(), 0);
    q.Close();

    // With paid, open and blocked rows let in, the sales of all three customers count. Customers 1
    // and 2 have 10 each and customer 3 has 20, which gives the two groups in the text, each
    // closed by a carriage return.
    d->Filtros.Status = 2;
    d->Filtros.Bloqueados = TEstadoMarca::emIndefinido;
    EXPECT_EQ(d->TextoInfAdic(),
              ts("Total de Clientes: 3\rNº Clientes: 2    Metragem: 10\rNº Clientes: 1    Metragem: 20\r"));
}

// The list names its columns: every column of the grid, in both layouts, finds its field, and the columns two
// tables share read from the right one (the customer's city, the order's requester, the instalment's
// customer).
TEST_F(RecebimentosTest, GridColumnsAllComeFromTheListRow) {
    parcelasPadrao();
    // Makes the screen search while it is being constructed, so the grid and the list can be read
    // at once, without a call to PesquisarRecebimentos.
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    for (const bool servico : {false, true}) {
        SCOPED_TRACE(servico ? "service columns" : "invoice columns");
        modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("ColunasServico"),
                                       servico);
        modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("ColunasFatura"), true);
        ScopedScriptedDialogs dialogos;
        Tfrmcontreceber tela(consultasContas(), nullptr);
        TDataSetModel& grade = *tela.DBGrid1->Model();
        // Without this check an empty grid would pass the loop below, as it would have no column
        // to test.
        ASSERT_GT(grade.columnCount(), 15);
        for (int c = 0; c < grade.columnCount(); ++c)
            EXPECT_NE(grade.ColumnField(c), nullptr) << grade.Columns().at(c).FieldName.toStdString();
        TDBQuery& lista = tela.Dados->ZQuery1();
        bool achou = false;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (tela.Dados->IdentificadorAtual() != ts("S200/1"))
                continue;
            // Remembers that the service order's row was met; otherwise a list without it would
            // skip the checks and still pass.
            achou = true;
            EXPECT_EQ(lista.FieldByName(QStringLiteral("nome_solicitante")).AsString(), ts("JOSE"));
            EXPECT_EQ(lista.FieldByName(QStringLiteral("DESCRICAO_1")).AsString(), ts("SÃO PAULO"));
            EXPECT_EQ(lista.FieldByName(QStringLiteral("CODCLI_1")).AsInteger(), 1);
            EXPECT_TRUE(lista.FieldByName(QStringLiteral("DESCRICAO")).IsNull());
        }
        EXPECT_TRUE(achou);
    }
}

// The screen: first search of the month, the remembered "Bloqueados", the filter history, "OnChange" off,
// the ini keys on closing.
TEST_F(RecebimentosTest, ScreenSearchesHistoryAndRemembersItsFilters) {
    parcelasPadrao();
    parcela("CODVENDA", 100, 3, 1, 10, 60); // due two months ago: outside the current month
    parcela("CODVENDA", 100, 4, 1, 10, 0, 1, ts("DINHEIRO"), 10); // paid today: listed with "Todas"
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    // The stored text cbGrayed has to come back as the partially checked state, which lists
    // blocked and unblocked customers together.
    modulo->dados().Ini->WriteString(QStringLiteral("FiltrosRecebimento"), QStringLiteral("Bloqueados"),
                                     ts("cbGrayed"));
    ScopedScriptedDialogs dialogos;
    Tfrmcontreceber tela(consultasContas(), nullptr);
    tela.resize(1300, 760);
    EXPECT_EQ(tela.cbBloqueados->checkState(), Qt::PartiallyChecked);
    // Reads the real date, because the screen sets its own period from the first day of the
    // current month and the expected rows have to follow it.
    const QDate h = QDate::currentDate();
    EXPECT_EQ(tela.MaskEdit1->text(), QDate(h.year(), h.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    TDBQuery& lista = tela.Dados->ZQuery1();
    ASSERT_TRUE(lista.Active());
    std::set<std::string> ids;
    for (lista.First(); !lista.Eof(); lista.Next())
        ids.insert(tela.Dados->IdentificadorAtual().toStdString());
    // Rows due this month, the blocked customer's too (grey).
    std::set<std::string> esperado{"V100/1", "V101/1", "V102/1", "S200/1", "A300/1"};
    // Thirty days ahead is still the same month only on the first day of a month with 31 days, so
    // V100/2 is expected on such a day alone.
    if (h.addDays(30).month() == h.month())
        esperado.insert("V100/2");
    EXPECT_EQ(ids, esperado);
    // The name entry is marked without a text, and the history shows its pattern as a bare %%.
    EXPECT_EQ(tela.mmFiltros->toPlainText(), ts("Nome Cliente > %%"));
    EXPECT_EQ(tela.lblTotalRegistros->text(), QString::number(esperado.size()));

    // The history: Nome Cliente without a text starts with a line break.
    tela.clbFiltros->item(int(FiltroRecebimento::frNomeCliente))->setCheckState(Qt::Unchecked);
    tela.clbFiltros->item(int(FiltroRecebimento::frBairro))->setCheckState(Qt::Checked);
    tela.clbFiltros->setCurrentRow(int(FiltroRecebimento::frBairro));
    tela.Edit1->setText(ts("CENTRO"));
    tela.Edit1Change();
    EXPECT_EQ(tela.Dados->HistoricoFiltro, ts("\r\nBairro > %CENTRO%"));
    EXPECT_EQ(tela.clbFiltros->toolTip(), tela.Dados->HistoricoFiltro);

    // "OnChange" off: the status radio does not search, leaving the text does.
    tela.CheckBoxOnChange->setChecked(false);
    // Takes the count before the radio changes. The new status would let in V100/4, which is paid,
    // so an unchanged count means that no search ran, and the later difference means that leaving
    // the text field started one.
    const int antes = lista.RecordCount();
    tela.RadioGroupTipoConta->button(2)->click();
    EXPECT_EQ(lista.RecordCount(), antes);
    tela.Edit1Exit();
    EXPECT_NE(lista.RecordCount(), antes);

    // Resets the filters to the state of a new screen: the name entry current, the district
    // unmarked and the text empty.
    tela.btnFiltrosClick();
    EXPECT_EQ(tela.clbFiltros->currentRow(), int(FiltroRecebimento::frNomeCliente));
    EXPECT_EQ(tela.clbFiltros->item(int(FiltroRecebimento::frBairro))->checkState(), Qt::Unchecked);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());

    // Runs only when the environment variable names a folder, so an ordinary run writes no image
    // and does not show the window here.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        tela.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/recebimentos_consulta.png"));
    }
    // Both settings are changed just before closing, since the ini file is checked for what close
    // wrote and not for what was read at the start.
    tela.cbBloqueados->setCheckState(Qt::Checked);
    tela.ckAgruparRecibo->setChecked(true);
    tela.close();
    EXPECT_EQ(modulo->dados().Ini->ReadString(QStringLiteral("FiltrosRecebimento"),
                                              QStringLiteral("Bloqueados"), {}),
              ts("cbChecked"));
    EXPECT_TRUE(modulo->dados().Ini->ReadBool(QStringLiteral("FiltrosRecebimento"),
                                              QStringLiteral("AgruparRecibo"), false));
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
}

// "Detalhes": only an administrator edits the occurrence; saving sets CARTAO by the means and stamps the
// user; the reversal command from the screen.
TEST_F(RecebimentosTest, DetailPageEditsAndSaves) {
    parcela("CODVENDA", 100, 1, 1, 100, 0, 0, ts("BOLETO"));
    parcela("CODVENDA", 101, 1, 2, 50, 0, 1, ts("DINHEIRO"), 50);
    const QString usuario = modulo->trabalho().User;
    // The user row carries the same name as the work connection's user; that links the running
    // session to a group and makes the screen treat it as an administrator.
    exec(R"(insert into "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") values (1, :u, 'admin'))",
         {{QStringLiteral("u"), usuario}});
    modulo->trabalho().Commit();
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    ScopedScriptedDialogs dialogos;
    Tfrmcontreceber tela(consultasContas(), nullptr);
    tela.resize(1300, 760);
    tela.RadioGroupTipoConta->button(2)->click();
    TDBQuery& lista = tela.Dados->ZQuery1();
    ASSERT_EQ(lista.RecordCount(), 2);
    // The card comes first and the bank slip second, on the same instalment: the second round
    // shows that CARTAO is set back to N, not just set to S once.
    for (const auto& [meio, cartao] : {std::pair{"CARTAO CREDITO", "S"}, std::pair{"BOLETO", "N"}}) {
        SCOPED_TRACE(meio);
        // The detail page shows the list's current row, so the sale is located before the page is
        // changed.
        ASSERT_TRUE(lista.Locate(QStringLiteral("CODVENDA"), 100));
        tela.PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(tela.edtTipoOcorrencia->Binding().ReadOnly());
        tela.BitBtnAlterarParcClick();
        EXPECT_TRUE(tela.BitBtnSalvarParc->isEnabled());
        // Writes to the dataset's fields, as the bound controls would; BitBtnAlterarParcClick must
        // have opened the row for editing before this.
        tela.Dados->ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(ts(meio));
        tela.Dados->ZTVcto().FieldByName(QStringLiteral("TIPO_OCORRENCIA")).SetAsString(ts("06-Liquidação"));
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            tela.show();
            tela.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/recebimentos_detalhes.png"));
        }
        tela.BitBtnSalvarParcClick();
        EXPECT_FALSE(tela.BitBtnSalvarParc->isEnabled());
        // Read from outside the work connection, so the check passes only once the save has been
        // committed.
        EXPECT_EQ(
            modulo
                ->ler(
                    ts(R"(select "CARTAO" || '|' || "TIPO_OCORRENCIA" || '|' || "OPERADOR" from "VCTOVENDA" )"
                       R"(where "CODVENDA" = 100)"))
                .toString(),
            ts(cartao) + ts("|06-Liquidação|") + usuario);
        tela.PageControl1->setCurrentIndex(0);
    }
    // Not an administrator any more: read-only.
    exec(R"(update "CADUSER" set "GRUPO" = 'user')");
    modulo->trabalho().Commit();
    // The group is looked up again when the page is entered, so the change in CADUSER takes effect
    // without building a new screen.
    tela.PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(tela.edtTipoOcorrencia->Binding().ReadOnly());
    tela.PageControl1->setCurrentIndex(0);

    // "&Estorno" from the screen: one paid row selected and confirmed.
    ASSERT_TRUE(lista.Locate(QStringLiteral("CODVENDA"), 101));
    tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
    // The answer is queued before the click, because the question is asked and answered inside the
    // call. The message count at the end shows that this one question was all that was asked.
    dialogos->Answer(mrYes);
    tela.BitBtnEstornoClick();
    EXPECT_EQ(modulo->ler(ts(R"(select "NP" from "VCTOVENDA" where "CODVENDA" = 101)")).toInt(), 0);
    EXPECT_EQ(dialogos->Messages().size(), 1);
}

// "Co&brança" hands the selected instalments over in selection order and searches again; "Che&ques" on a row
// without cheques says so; a restricted user neither sees the totals nor enters "Detalhes".
TEST_F(RecebimentosTest, BankSlipsChequesAndTheRestrictedUser) {
    const int a = parcela("CODVENDA", 100, 1, 1, 100, 0);
    const int b = parcela("CODSERV", 200, 1, 1, 80, 0);
    const QString usuario = modulo->trabalho().User;
    exec(R"(insert into "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") values (1, :u, 'user'))",
         {{QStringLiteral("u"), usuario}});
    modulo->trabalho().Commit();
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    // Group user alone is not enough: this setting turns the restriction on, and both are in place
    // before the screen is built.
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("RestringirGrupoUser"),
                                   true);
    ScopedScriptedDialogs dialogos;
    QList<int> entregues;
    const auto anterior = Tfrmcontreceber::AbrirCobranca;
    // Stands in for the bank-slip screen: it records the keys it gets and commits a change, so the
    // test can tell a fresh search from a list that still shows the old values.
    Tfrmcontreceber::AbrirCobranca = [&](QWidget*, const QList<int>& ids, const QString&) {
        entregues = ids;
        exec(R"(update "VCTOVENDA" set "BOLETO_BANCO" = true)");
        modulo->trabalho().Commit();
    };
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        TDBQuery& lista = tela.Dados->ZQuery1();
        ASSERT_EQ(lista.RecordCount(), 2);
        // The later instalment is selected first, so a handover in key order would give a, b and
        // fail.
        for (const int id : {b, a}) {
            ASSERT_TRUE(lista.Locate(QStringLiteral("ID_VCTOVENDA"), id));
            tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
        }
        tela.BitBtnBANCOClick();
        EXPECT_EQ(entregues, (QList<int>{b, a}));
        // Searched again: the list shows what the bank-slip screen wrote.
        EXPECT_TRUE(lista.FieldByName(QStringLiteral("BOLETO_BANCO")).AsBoolean());

        // The search after the handover has read the list anew, so a row is selected again before
        // the cheque button is used.
        tela.DBGrid1->Model()->SelectRow(0, true);
        dialogos->Answer(mrOk);
        tela.BitBtnPgtoDetClick();
        EXPECT_EQ(dialogos->Messages().value(0), ts("Nenhum cheque está vinculado a esta parcela!!!"));
        EXPECT_EQ(tela.PageControl1->currentIndex(), 0);

        // The window has not been shown, so isVisible would be false for both labels; isVisibleTo
        // tells whether a label would appear once its window does.
        EXPECT_FALSE(tela.lblTotalGeral->isVisibleTo(&tela));
        EXPECT_TRUE(tela.lblTotalRegistros->isVisibleTo(&tela));
        EXPECT_EQ(tela.cbTipoRel->count(), 3);
        // The refusal opens a message during the page change itself, so its answer has to be ready
        // before the index is set. Afterwards the list page must be the current one again.
        dialogos->Answer(mrOk);
        tela.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(tela.PageControl1->currentIndex(), 0);
        EXPECT_EQ(dialogos->Messages().value(1), ts("Usuário não possui permissão para acessar esta aba!"));
    }
    Tfrmcontreceber::AbrirCobranca = anterior;
}

// "NF" hands the selected instalments to the NFS-e screen in selection order; the list is searched again and
// shows what that screen stored.
TEST_F(RecebimentosTest, TheNFSeButtonHandsTheSelectionOver) {
    const int a = parcela("CODVENDA", 100, 1, 1, 100, 0);
    const int b = parcela("CODSERV", 200, 1, 1, 80, 0);
    ScopedScriptedDialogs dialogos;
    QList<int> entregues;
    const auto anterior = Tfrmcontreceber::AbrirNFSe;
    // Plays the part of the NFS-e screen and commits a number, which the list can show only if the
    // button searches again after the hook returns.
    Tfrmcontreceber::AbrirNFSe = [&](QWidget*, const QList<int>& ids) {
        entregues = ids;
        exec(R"(update "VCTOVENDA" set "NFSE" = '900', "RETORNO_NFSE" = 'EMITIDA')");
        modulo->trabalho().Commit();
    };
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.PesquisarRecebimentos();
        TDBQuery& lista = tela.Dados->ZQuery1();
        ASSERT_EQ(lista.RecordCount(), 2);
        EXPECT_TRUE(tela.BitBtnNF->isEnabled());
        for (const int id : {b, a}) {
            ASSERT_TRUE(lista.Locate(QStringLiteral("ID_VCTOVENDA"), id));
            tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
        }
        tela.BitBtnNF->click();
        EXPECT_EQ(entregues, (QList<int>{b, a}));
        EXPECT_EQ(lista.FieldByName(QStringLiteral("NFSE")).AsString(), QStringLiteral("900"));
        EXPECT_TRUE(dialogos->Shown().empty());
    }
    Tfrmcontreceber::AbrirNFSe = anterior;
}

// "&Detalhes" opens the row's document: a sale on the sales desk, a service order on the list the setting
// names.
TEST_F(RecebimentosTest, DetailsOpenTheSaleOrTheServiceOrderOfTheRow) {
    const int venda = parcela("CODVENDA", 100, 1, 1, 100, 0);
    const int ordem = parcela("CODSERV", 200, 1, 1, 80, 0);
    ScopedScriptedDialogs dialogos;
    QList<QPair<int, int>> ordens;
    QList<int> vendas;
    const auto anteriorServico = Tfrmcontreceber::OnAbrirServico;
    const auto anteriorVenda = Tfrmcontreceber::OnAbrirVenda;
    // The two hooks record their calls separately, so a row sent to the wrong kind of document is
    // noticed. Both are static and get their former values back at the end.
    Tfrmcontreceber::OnAbrirServico = [&](int cod, int lista) { ordens.append({cod, lista}); };
    Tfrmcontreceber::OnAbrirVenda = [&](int cod) { vendas << cod; };
    for (const int lista : {0, 2}) {
        SCOPED_TRACE(lista);
        // Written before the screen of this round is built, so each round tests its own setting,
        // and the number must reach the hook unchanged beside the order's code.
        modulo->dados().Ini->WriteInteger(QStringLiteral("Recebimentos"),
                                          QStringLiteral("ListaServicosRecebimentos"), lista);
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.PesquisarRecebimentos();
        TDBQuery& l = tela.Dados->ZQuery1();
        ASSERT_TRUE(l.Locate(QStringLiteral("ID_VCTOVENDA"), ordem));
        tela.BitBtnDetalhes->click();
        EXPECT_EQ(ordens.last(), (QPair<int, int>{200, lista}));
        ASSERT_TRUE(l.Locate(QStringLiteral("ID_VCTOVENDA"), venda));
        tela.BitBtnDetalhes->click();
        EXPECT_EQ(vendas.last(), 100);
    }
    // One service order was opened in each of the two rounds, so the clicks on the sale did not
    // open an order as well.
    EXPECT_EQ(ordens.size(), 2);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    Tfrmcontreceber::OnAbrirServico = anteriorServico;
    Tfrmcontreceber::OnAbrirVenda = anteriorVenda;
}

// "&Recibo" with "Jato/Laser": after the question, the page receipt gets the rows in selection order and the
// current row's customer; "Não" hands nothing over.
TEST_F(RecebimentosTest, TheReceiptButtonHandsThePageReceiptItsSelection) {
    const int a = parcela("CODVENDA", 100, 1, 1, 100, 0);
    const int b = parcela("CODVENDA", 100, 2, 1, 100, 0);
    ScopedScriptedDialogs dialogos;
    QList<int> entregues;
    int cliente = -1, chamadas = 0;
    const auto anterior = ImprimirReciboPagina;
    // Catches the page receipt in place of printing it. Counting the calls tells a refused print
    // from one that passed an empty selection.
    ImprimirReciboPagina = [&](const talvex::finance::ConsultasContas&, OrigemReciboPagina origem,
                               const QList<int>& parcelas, int pessoa) {
        EXPECT_EQ(origem, OrigemReciboPagina::Recebimentos);
        entregues = parcelas;
        cliente = pessoa;
        ++chamadas;
    };
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.PesquisarRecebimentos();
        tela.RBJato->setChecked(true);
        EXPECT_TRUE(tela.BitBtnComp->isEnabled());
        TDBQuery& lista = tela.Dados->ZQuery1();
        for (const int id : {b, a}) {
            ASSERT_TRUE(lista.Locate(QStringLiteral("ID_VCTOVENDA"), id));
            tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
        }
        // The refusal comes first: the count must stay at zero, and the selection has to survive,
        // as the second click uses it without selecting again.
        dialogos->Answer(mrNo);
        tela.BitBtnComp->click();
        EXPECT_EQ(chamadas, 0);
        dialogos->Answer(mrYes);
        tela.BitBtnComp->click();
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(entregues, (QList<int>{b, a}));
        EXPECT_EQ(cliente, 1);
    }
    ImprimirReciboPagina = anterior;
}

// "Rel&atório" of the kind "Ordem de serviço" prints the orders of the selected instalments, each once and in
// selection order; a selection without orders asks for one.
TEST_F(RecebimentosTest, TheServiceOrderReportHandsTheSelectedOrdersOver) {
    exec(R"(insert into "SERVICOS" ("CODSERV", "CODCLI", "CODVEND") values (201, 2, 1))");
    modulo->trabalho().Commit();
    // Order 200 has two instalments and 201 has one, which allows the same order to be selected
    // twice with another in between.
    const int venda = parcela("CODVENDA", 100, 1, 1, 100, 0);
    const int os201 = parcela("CODSERV", 201, 1, 2, 50, 0);
    const int os200a = parcela("CODSERV", 200, 1, 1, 80, 0);
    const int os200b = parcela("CODSERV", 200, 2, 1, 80, 0);
    ScopedScriptedDialogs dialogos;
    QList<QList<int>> entregues;
    const auto anterior = Tfrmcontreceber::ImprimirOrdensServico;
    // Keeps one list for each call, so the size of the outer list also tells how many times a
    // print was asked for.
    Tfrmcontreceber::ImprimirOrdensServico = [&](QWidget*, const talvex::finance::ConsultasContas&,
                                                 const QList<int>& ordens) { entregues << ordens; };
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.PesquisarRecebimentos();
        tela.cbTipoRel->setCurrentText(QStringLiteral("Ordem de serviço"));
        TDBQuery& lista = tela.Dados->ZQuery1();
        // Replaces the selection instead of adding to it. A failed ASSERT inside a lambda leaves
        // only the lambda, so the test itself would go on with the rows selected so far.
        const auto selecionar = [&](const QList<int>& ids) {
            tela.DBGrid1->Model()->ClearSelection();
            for (const int id : ids) {
                ASSERT_TRUE(lista.Locate(QStringLiteral("ID_VCTOVENDA"), id));
                tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
            }
        };
        // The codes behind this selection are 200, none for the sale, 201 and 200 again. The sale
        // is skipped and the repeat dropped, so 200 keeps its first place and the result is 200,
        // 201.
        selecionar({os200b, venda, os201, os200a});
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            tela.show();
            tela.grab().save(QString::fromLocal8Bit(pasta) +
                             QStringLiteral("/recebimentos_ordem_servico.png"));
        }
        tela.BitBtnRel->click();
        ASSERT_EQ(entregues, (QList<QList<int>>{{200, 201}}));
        EXPECT_TRUE(dialogos->Shown().empty());

        // A sale alone yields no order. The hook must not be called with an empty list, so the
        // number of calls stays at one and the user is asked to choose.
        selecionar({venda});
        dialogos->Answer(mrOk);
        tela.BitBtnRel->click();
        EXPECT_EQ(entregues.size(), 1);
        ASSERT_EQ(dialogos->Shown().size(), 1u);
        EXPECT_EQ(dialogos->Shown()[0].text,
                  QStringLiteral("Selecione ao menos uma parcela de ordem de serviço!"));
    }
    Tfrmcontreceber::ImprimirOrdensServico = anterior;
}

} // namespace
