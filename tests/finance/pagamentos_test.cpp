/*
 * Checks payables against a PostgreSQL database, from the filtered list through reversal,
 * receipts, the detail page and instalment plans to the buttons of the form. PagamentosTest puts
 * instalments into VCTOCOMPRA, runs TPagamentos or Tfrmcontpagar over them and mostly judges the
 * outcome by reading the tables back with SQL. PagarAvulsoTest adds a PagarAvulso that edits the
 * row held by the same TPagamentos. Tests that would open a dialog, a picker or a preview first
 * put a lambda over their local variables into a static hook, and reset that hook once the action
 * is done.
 */
#include "../platform/report/report_tools.h"
#include "app/relatorios_financeiro.h"
#include "components/ruve_pos_printer.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cons_det_pagto.h"
#include "finance/frm_cont_pagar.h"
#include "finance/frm_cont_pagar_parcela.h"
#include "finance/movimentos.h"
#include "finance/pagamentos.h"
#include "finance/pagar_avulso.h"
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
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <set>
#include <thread>

using namespace talvex::finance;
using talvex::test::FinancaTest;

namespace {

// The literals hold accented names in UTF-8, which have to become QString before they are bound or
// compared.
QString txp(const char* s) {
    return QString::fromUtf8(s);
}

// Three suppliers (one with an accented name, one stored without accents), two purchases and a stand-alone
// payable with their instalments.
class PagamentosTest : public FinancaTest {
protected:
    // The suppliers left by the base fixture are removed first, so keys 1 to 3 are free and
    // searches by name meet just these three. The commit keeps them when a later step rolls back.
    void SetUp() override {
        FinancaTest::SetUp();
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADFORN")"));
        hoje = QDate::currentDate();
        exec(
            R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC", "NOMEFANT") values (1, 'JOÃO PEÇAS LTDA', 'JOÃO'), )"
            R"((2, 'JOAO TINTAS ME', 'TINTAS'), (3, 'ZULU SA', 'ZULU'))");
        modulo->trabalho().Commit();
    }

    // Runs in the working session and leaves the transaction open; the caller commits, or a later
    // parcela does it on the way. Values in the map are bound by name.
    void exec(const char* sql, const QVariantMap& p = {}) { modulo->trabalho().ExecSQL(txp(sql), p); }

    // One instalment; returns its key. Due (and, when paid, paid) that many days before today.
    int parcela(const char* origem, int codigo, int parc, int forn, double valor, int diasAtras, int np = 0,
                const QString& tipo = QString(), double pago = 0, const QString& nf = QString()) {
        // The origin is a column name, CODCOMPRA or CODPAG_AVULSO, and is written into the text
        // because an identifier cannot be bound; the rest goes as parameters. A negative diasAtras
        // lies ahead: -20 is due in twenty days. The payment date, 09:00 on the due day, is filled
        // only when np is 1, and an empty means or document is stored as null.
        const int id =
            modulo->trabalho()
                .ExecSQLScalar(
                    txp(R"(insert into "VCTOCOMPRA" ("%1", "PARCELA", "CODFORN", "VALOR", "VCTO", "DATA", "NP", )"
                        R"("TIPOPAGTO", "VALORPAGO", "VALORPAGOATUAL", "DATAPAGTO", "NF", "OPERADOR") values )"
                        R"((:c, :p, :f, :v, :vcto, :vcto, :np, :tipo, :pago, :pago, :pagto, :nf, 'ANA') )"
                        R"(returning "ID_VCTOCOMPRA")")
                        .arg(txp(origem)),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("p"), parc},
                     {QStringLiteral("f"), forn},
                     {QStringLiteral("v"), valor},
                     {QStringLiteral("vcto"), QDateTime(hoje.addDays(-diasAtras), QTime(0, 0))},
                     {QStringLiteral("np"), np},
                     {QStringLiteral("tipo"),
                      tipo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : tipo},
                     {QStringLiteral("pago"), pago},
                     {QStringLiteral("pagto"),
                      np == 1 ? QVariant(QDateTime(hoje.addDays(-diasAtras), QTime(9, 0)))
                              : QVariant(QMetaType::fromType<QDateTime>())},
                     {QStringLiteral("nf"), nf.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : nf}})
                .toInt();
        // Also commits whatever the test ran through exec just before, such as a supplier this
        // instalment refers to.
        modulo->trabalho().Commit();
        return id;
    }

    // Takes hoje as it stands at the call, so a test working on a fixed day has to change it
    // before this, and before adding instalments too.
    std::unique_ptr<TPagamentos> dados() {
        auto d = std::make_unique<TPagamentos>(consultasContas());
        d->Hoje = hoje;
        d->Abrir();
        return d;
    }

    // Searches with the filters as set and collects keys such as C10/1 (purchase 10, instalment 1)
    // or A7/1 (stand-alone payable 7). A set is used because the cases compare contents, not
    // order. The cursor is left at the end of the list.
    std::set<std::string> identificadores(TPagamentos& d) {
        d.PesquisarPagamentos();
        std::set<std::string> r;
        TDBQuery& q = d.ZQuery1();
        for (q.First(); !q.Eof(); q.Next())
            r.insert(d.IdentificadorAtual().toStdString());
        return r;
    }

    // Returns bookmarks in the order of the keys asked for, not that of the list. A key not found
    // fails the test but does not stop it, and the result is then shorter. The cursor is moved, so
    // callers position it again.
    QList<int> marcar(TPagamentos& d, const QStringList& ids) {
        QList<int> r;
        TDBQuery& q = d.ZQuery1();
        for (const QString& id : ids) {
            bool achou = false;
            // Next still runs once after a match, before achou is tested, so the cursor ends
            // beyond the row found; its bookmark has been taken by then.
            for (q.First(); !q.Eof() && !achou; q.Next())
                if (d.IdentificadorAtual() == id) {
                    r << q.Bookmark();
                    achou = true;
                }
            EXPECT_TRUE(achou) << id.toStdString();
        }
        return r;
    }

    // Meant for queries that give one value. Tests join columns with '|' to compare a whole row at
    // once; in PostgreSQL one null makes such a chain null, hence the coalesce where a column may
    // be empty. Amounts come out with four decimals.
    QString linha(const char* sql) { return modulo->ler(txp(sql)).toString(); }

    // The day from which parcela counts due dates and which the data objects receive as theirs.
    QDate hoje;
};

// Each filter state lists what it should; typed values reach the server bound, never spliced.
TEST_F(PagamentosTest, SearchStatesListTheRightInstalments) {
    // Open and due today, which makes it the row that a period ending today has to include.
    parcela("CODCOMPRA", 10, 1, 1, 100, 0);
    parcela("CODCOMPRA", 10, 2, 1, 100, 40, 1, txp("DINHEIRO"), 100); // due and paid 40 days ago
    parcela("CODCOMPRA", 11, 1, 2, 50, 3, 1, txp("BOLETO"), 50);      // due 3 days ago, paid then
    parcela("CODPAG_AVULSO", 7, 1, 3, 30, -2, 0, txp("BOLETO"), 0, txp("ALUGUEL"));
    // Description and department go on the stand-alone payable alone, so the filters on them can
    // match only A7/1.
    exec(
        R"(update "VCTOCOMPRA" set "DESCRICAO" = 'Aluguel de março', "CODDEPTO" = 5 where "CODPAG_AVULSO" = 7)");
    modulo->trabalho().Commit();
    // Ten days to each side take in the rows due today, three days ago and in two days, and leave
    // out the one due and paid forty days ago.
    const QString inicio = hoje.addDays(-10).toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = hoje.addDays(10).toString(QStringLiteral("dd/MM/yyyy"));
    using S = std::set<std::string>;
    // Each case changes a fresh set of filters and names the keys the search must then give.
    struct Caso {
        const char* nome;
        std::function<void(FiltrosPagamentos&)> prepara;
        S esperado;
    };
    // As the expected keys show, TipoConta lists open rows when left alone, paid ones at 1 and
    // both at 2; Origem is 0 for purchases and 1 for stand-alone payables. Most cases set
    // TipoConta to 2 so that the other filter alone decides.
    const Caso casos[] = {
        {"open rows of both origins", [](FiltrosPagamentos&) {}, S{"C10/1", "A7/1"}},
        {"everything", [](FiltrosPagamentos& f) { f.TipoConta = 2; }, S{"C10/1", "C10/2", "C11/1", "A7/1"}},
        {"purchases only", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Origem = 0; },
         S{"C10/1", "C10/2", "C11/1"}},
        {"stand-alone only", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Origem = 1; }, S{"A7/1"}},
        // The accented text finds the accented name and the one stored without accents.
        {"accents on both sides", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Pesquisa = txp("JOÃO"); },
         S{"C10/1", "C10/2", "C11/1"}},
        {"trade name", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Pesquisa = txp("TINTAS"); }, S{"C11/1"}},
        {"document number", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Pesquisa = txp("ALUG"); },
         S{"A7/1"}},
        {"an injection attempt stays a value",
         [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Pesquisa = txp("X' OR 1=1 --"); }, S{}},
        {"description, case ignored",
         [](FiltrosPagamentos& f) { f.TipoConta = 2, f.Descricao = txp("ALUGUEL DE"); }, S{"A7/1"}},
        {"means", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.TipoPagto = txp("BOLETO"); },
         S{"C11/1", "A7/1"}},
        {"department", [](FiltrosPagamentos& f) { f.TipoConta = 2, f.CodDepto = 5; }, S{"A7/1"}},
        // "Contas Pagas" takes the period on the payment date, the others on the due date.
        {"paid within the period by payment date",
         [&](FiltrosPagamentos& f) { f.TipoConta = 1, f.DataInicial = inicio, f.DataFinal = fim; },
         S{"C11/1"}},
        {"all within the period by due date",
         [&](FiltrosPagamentos& f) { f.TipoConta = 2, f.DataInicial = inicio, f.DataFinal = fim; },
         S{"C10/1", "C11/1", "A7/1"}},
        {"a period ending today includes today",
         [&](FiltrosPagamentos& f) { f.DataFinal = hoje.toString(QStringLiteral("dd/MM/yyyy")); },
         S{"C10/1"}},
    };
    auto d = dados();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Back to the defaults, so that no filter of the previous case stays on.
        d->Filtros = {};
        c.prepara(d->Filtros);
        EXPECT_EQ(identificadores(*d), c.esperado);
        // The statement is written again just to look at its text. ALUG stands in the document and
        // description cases and OR 1=1 in the injection one; finding either here would mean the
        // value was not bound.
        const SQLPagamentos s = EscreverSQLPagamentos(d->Filtros, QStringLiteral("lista"));
        EXPECT_FALSE(s.Texto.contains(QStringLiteral("OR 1=1")));
        EXPECT_FALSE(s.Texto.contains(QStringLiteral("ALUG")));
    }

    // The totals follow the same conditions.
    d->Filtros = {};
    d->Filtros.TipoConta = 2;
    d->Filtros.Origem = 0;
    d->PesquisarPagamentos();
    // Purchases only: 100 + 100 + 50 is 250, of which 100 + 50 is paid, leaving the 100 of C10/1.
    // The 30 of the stand-alone payable would show in the first and last sums if Origem were not
    // applied.
    EXPECT_EQ(d->ZQSoma().FieldByName(QStringLiteral("total")).AsCurrency(), Currency(250));
    EXPECT_EQ(d->ZQSoma().FieldByName(QStringLiteral("total_pago")).AsCurrency(), Currency(150));
    EXPECT_EQ(d->ZQSoma().FieldByName(QStringLiteral("total_pagar")).AsCurrency(), Currency(100));

    // A means orders by supplier name first; without one, paid dates come first.
    d->Filtros.TipoPagto = QString();
    d->PesquisarPagamentos();
    d->ZQuery1().First();
    // C10/2 is expected: paid forty days ago, it comes before C11/1, paid three days ago, and
    // before C10/1, which has no payment date.
    const QString semMeio = d->IdentificadorAtual();
    // ABC sorts before the other suppliers, and its instalment is unpaid. It can therefore come
    // first by supplier name but not by payment date.
    exec(R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC") values (4, 'ABC COMERCIO'))");
    parcela("CODCOMPRA", 12, 1, 4, 10, -5);
    // With the same means on each row the filter drops none of the purchases, and the change seen
    // at the top comes from the order alone.
    exec(R"(update "VCTOCOMPRA" set "TIPOPAGTO" = 'BOLETO')");
    modulo->trabalho().Commit();
    d->Filtros.TipoPagto = txp("BOLETO");
    d->PesquisarPagamentos();
    d->ZQuery1().First();
    EXPECT_EQ(d->IdentificadorAtual(), txp("C12/1"));
    EXPECT_EQ(semMeio, txp("C10/2"));

    // A date that is not one: the message, and the list keeps what it showed.
    const int antes = d->ZQuery1().RecordCount();
    // February has no 31st, so the text has the right shape but is no date. It has to be refused
    // before the open query is touched, which the next checks on Active and the row count confirm.
    d->Filtros.DataInicial = txp("31/02/2026");
    EXPECT_THROW(d->PesquisarPagamentos(), EFinanceiro);
    EXPECT_TRUE(d->ZQuery1().Active());
    EXPECT_EQ(d->ZQuery1().RecordCount(), antes);
}

// The reversal reopens the row (keeping only a 2.90 discount) and removes that instalment's movements, in one
// transaction: a failure at the last deletion leaves everything as it was.
TEST_F(PagamentosTest, ReversalIsOneTransactionAndKeepsOnlyThe290Discount) {
    const int sessao = abrirSessao(1);
    const int cc = conta(txp("LOJA"));
    // 97.10 is 100 less the 2.90 discount set below, the one that a reversal keeps; the second
    // instalment's 97 goes with a discount of 3.00, which it clears.
    parcela("CODCOMPRA", 10, 1, 1, 100, 0, 1, txp("DINHEIRO"), 97.10);
    parcela("CODCOMPRA", 10, 2, 1, 100, 0, 1, txp("DINHEIRO"), 97);
    exec(R"(update "VCTOCOMPRA" set "DESC_VALOR" = 2.90, "VALOR_ACRES" = 1 where "PARCELA" = 1)");
    exec(R"(update "VCTOCOMPRA" set "DESC_VALOR" = 3.00 where "PARCELA" = 2)");
    const QVariantMap p{{QStringLiteral("m"), sessao}, {QStringLiteral("cc"), cc}};
    // The instalment's own entries, its neighbour's, and a stand-alone payable with the same code and number.
    exec(
        R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", "DATA", "VALOR", "DC", "CODCOMPRA", "CODPAG_AVULSO", )"
        R"("PARCELA") values (:m, 1, now(), 97.1, 'D', 10, null, 1), (:m, 1, now(), 97, 'D', 10, null, 2), )"
        R"((:m, 1, now(), 5, 'D', null, 10, 1))",
        p);
    exec(R"(insert into "ITEMCC" ("CODCC", "VALOR", "CODCOMPRA", "CODPAG_AVULSO", "PARCELA") values )"
         R"((:cc, -97.1, 10, null, 1), (:cc, -7, null, 10, 1))",
         p);
    // One cheque for each instalment. The delete trigger installed below acts on this table, so
    // the reversal needs a cheque to remove in order to fail.
    exec(
        R"(insert into "CHCONTPAGARCLIENTE" ("CODCHCONTPAGARCLIENTE", "CODCLI", "CODCOMPRA", "PARCELA", "VALOR") )"
        R"(values (1, -1, 10, 1, 50), (2, -1, 10, 2, 50))");
    modulo->trabalho().Commit();
    auto d = dados();
    d->Filtros.TipoConta = 1;
    d->PesquisarPagamentos();
    // Estornar works on the current row, so these bookmarks are used to go back to each
    // instalment. The list is not searched again, which leaves it out of date for the last
    // attempt.
    const QList<int> alvos = marcar(*d, {txp("C10/1"), txp("C10/2")});
    ASSERT_EQ(alvos.size(), 2);

    // Makes the deletion of a cheque fail inside the database, after the reversal has already
    // changed other tables. Only a rollback can then bring those back.
    s_db->exec(
        QStringLiteral("CREATE FUNCTION teste_falha_pag() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "RAISE EXCEPTION 'falha de teste'; END $$"));
    s_db->exec(
        QStringLiteral(R"(CREATE TRIGGER teste_falha_pag BEFORE DELETE ON "CHCONTPAGARCLIENTE" FOR EACH )"
                       R"(ROW EXECUTE FUNCTION teste_falha_pag())"));
    d->MoverPara(alvos[0]);
    EXPECT_THROW(d->Estornar(txp("OPERADOR")), ERUVeException);
    // Dropped at once so the real reversals below can pass. The trigger goes before the function,
    // since PostgreSQL refuses to drop a function that a trigger still uses.
    s_db->exec(QStringLiteral(R"(DROP TRIGGER teste_falha_pag ON "CHCONTPAGARCLIENTE")"));
    s_db->exec(QStringLiteral("DROP FUNCTION teste_falha_pag()"));
    // Still paid, with 97.10; the three cash entries and two account entries counted next show
    // that their deletion was undone as well.
    EXPECT_EQ(linha(R"(select "NP" || '|' || "VALORPAGO" from "VCTOCOMPRA" where "PARCELA" = 1)"),
              txp("1|97.1000"));
    EXPECT_EQ(linha(R"(select count(*) from "DESPCAIXA")").toInt(), 3);
    EXPECT_EQ(linha(R"(select count(*) from "ITEMCC")").toInt(), 2);

    // The index into alvos, with PARCELA one higher. The text holds NP, payment date, amount paid,
    // PAGTOEFETIVADO, discount, surcharge and operator: the first row keeps 2.9000 but loses its
    // surcharge of 1, the second loses its discount of 3.00.
    struct Caso {
        int alvo;
        const char* esperado;
    } casos[] = {{0, "0|-|0.0000|N|2.9000|0.0000|OPERADOR"}, {1, "0|-|0.0000|N|0.0000|0.0000|OPERADOR"}};
    // Both rows are reversed before either is checked, so a reversal that also touched the other
    // instalment would show.
    for (const Caso& c : casos) {
        d->MoverPara(alvos[c.alvo]);
        EXPECT_TRUE(d->Estornar(txp("OPERADOR")));
    }
    for (const Caso& c : casos)
        EXPECT_EQ(
            modulo
                ->ler(
                    QStringLiteral(
                        R"(select "NP" || '|' || coalesce("DATAPAGTO"::text, '-') || '|' || "VALORPAGO" || )"
                        R"('|' || "PAGTOEFETIVADO" || '|' || "DESC_VALOR" || '|' || "VALOR_ACRES" || '|' || )"
                        R"("OPERADOR" from "VCTOCOMPRA" where "PARCELA" = %1)")
                        .arg(c.alvo + 1))
                .toString(),
            txp(c.esperado));
    // The stand-alone payable's entries with the same numbers stay.
    EXPECT_EQ(linha(R"(select string_agg("VALOR"::text, ',') from "DESPCAIXA")"), txp("5.0000"));
    EXPECT_EQ(linha(R"(select string_agg("VALOR"::text, ',') from "ITEMCC")"), txp("-7.0000"));
    EXPECT_EQ(linha(R"(select count(*) from "CHCONTPAGARCLIENTE")").toInt(), 0);

    // The list still shows it paid, but it was reopened meanwhile: nothing happens.
    d->MoverPara(alvos[0]);
    // The name differs from that of the first reversal, so a second write would be seen in
    // OPERADOR even though the other columns would come out the same.
    EXPECT_FALSE(d->Estornar(txp("OUTRO")));
    EXPECT_EQ(linha(R"(select "OPERADOR" from "VCTOCOMPRA" where "PARCELA" = 1)"), txp("OPERADOR"));
}

// The receipt and the statement of two instalments of different purchases, byte for byte on the printer
// writing to a file; the statement's totals are those of the printed rows.
TEST_F(PagamentosTest, ReceiptAndStatementMatchTheirGoldenFiles) {
    // Set before the rows and the data object, because both take their dates from it. Counting
    // from 11/03, ten days back is 01/03 and five ahead is 16/03, the dates looked for in the
    // texts.
    hoje = QDate(2026, 3, 11);
    parcela("CODCOMPRA", 15, 2, 1, 100, 10, 1, txp("DINHEIRO"), 90);
    exec(R"(update "VCTOCOMPRA" set "OBS" = 'PAGO NO CAIXA', "DESC_VALOR" = 10 where "CODCOMPRA" = 15)");
    parcela("CODCOMPRA", 16, 1, 1, 250.5, -5);
    parcela("CODCOMPRA", 17, 1, 1, 999, -5); // listed, not printed
    modulo->trabalho().Commit();
    modulo->dados().Ini->WriteString(QStringLiteral("Sistema"), QStringLiteral("SiteFabricante"),
                                     txp("www.exemplo.com.br"));
    auto d = dados();
    d->Filtros.TipoConta = 2;
    d->PesquisarPagamentos();
    EmpresaRecibo e;
    e.NOMEFANT = txp("MERCADO BOA VISTA");
    e.CPF = txp("12.345.678/0001-95");
    e.RG = txp("123456");
    e.TIPO_LOGRADOURO = txp("RUA");
    e.LOGRADOURO = txp("DAS FLORES");
    e.NUMERO = txp("10");
    e.BAIRRO = txp("CENTRO");
    e.TEL = txp("(11) 3333-4444");
    e.TEL2 = txp("(11) 5555-6666");
    e.CIDADE = txp("SÃO PAULO");
    e.UF = txp("SP");
    // The time is handed in rather than read from the clock, as the output is compared byte for
    // byte.
    const QDateTime agora(QDate(2026, 3, 11), QTime(14, 30, 5));
    // C16/1 is asked for first, and the statement is expected to print the two in this same order.
    const QList<int> dois = marcar(*d, {txp("C16/1"), txp("C15/2")});

    const QString recibos = d->MontarRecibo(dois, e, agora);
    EXPECT_EQ(recibos.count(txp("COMPROVANTE DE RECEBIMENTO")), 2);
    EXPECT_TRUE(recibos.contains(txp("C15/2    01/03/2026  R$ 100,00   \n</fn><n>VALOR PAGO  R$ 90,00\n"
                                     "Obs: PAGO NO CAIXA\nCliente: JOÃO PEÇAS LTDA")));
    const QString extrato = d->MontarExtrato(dois, e, agora);
    EXPECT_TRUE(extrato.contains(
        txp("</fn>C16/1  16/03/2026  250,50  0,00\n</fn>C15/2  01/03/2026  100,00  90,00\n")));
    // 250.50 is the open C16/1 alone and 90.00 what was paid on C15/2. The 10.00 discount on the
    // latter does not count as still to pay, and neither does the 999.00 of the row left out.
    EXPECT_TRUE(extrato.contains(txp("Total a Pagar: R$ 250,50\nTotal Pago: R$ 90,00")));

    modulo->dados().Ini->WriteInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), 1);
    modulo->dados().Ini->WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);
    // The helper supplies the printer, and the lambda only has to print on it; the same pattern
    // serves the statement.
    talvex::test::ConferirImpressao(QStringLiteral("recibos_pagamentos.bin"),
                                    [&](TRUVePosPrinter& p) { d->ImprimirRecibos(p, dois, e, agora); });
    talvex::test::ConferirImpressao(QStringLiteral("extrato_pagamentos.bin"), [&](TRUVePosPrinter& p) {
        d->ImprimirExtratoPagamentos(p, dois, e, agora);
    });
}

// "Detalhes": the instalment's issued cheques, a company cheque with its account's holder and a customer's
// passed on with the customer; saving stamps the user and sets CARTAO by the means.
TEST_F(PagamentosTest, DetailPageShowsTheChequesAndSaves) {
    parcela("CODCOMPRA", 10, 1, 1, 100, 0, 1, txp("CHEQUE"), 100);
    parcela("CODCOMPRA", 10, 2, 1, 100, 0);
    const int cc = conta(txp("EMPRESA CONTA"));
    exec(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") values (8, 'CLIENTE OITO', 'OITO LTDA'))");
    exec(R"(insert into "CADBANCO" ("CODBACEN", "NOMEBANCO") values ('341', 'ITAU'))");
    // Cheque 501 has an account and -1 as customer, so it is the company's own; 502 and 503 have
    // customer 8 and no account. 503 belongs to instalment 2 and must not appear among the cheques
    // of the first.
    exec(
        R"(insert into "CHCONTPAGARCLIENTE" ("CODCHCONTPAGARCLIENTE", "CODCLI", "CODEMPRESA", "CODCOMPRA", )"
        R"("CODFORN", "PARCELA", "NUMCH", "VALOR", "NUMBANCO") values (1, -1, :cc, 10, 1, 1, 501, 60, '341'), )"
        R"((2, 8, null, 10, 1, 1, 502, 40, '341'), (3, 8, null, 10, 1, 2, 503, 10, '341'))",
        {{QStringLiteral("cc"), cc}});
    modulo->trabalho().Commit();
    ScopedScriptedDialogs dialogos;
    Tfrmcontpagar tela(consultasContas(), nullptr);
    // The first instalment is paid and the second open, so the list has to show both kinds for the
    // two Locate calls to succeed.
    tela.RadioGroupTipoConta->button(2)->click();
    TDBQuery& lista = tela.Dados->ZQuery1();
    ASSERT_TRUE(lista.Locate(QStringLiteral("PARCELA"), 1));
    // Opening the page brings up the cheques of the row that is current, so the row has to be
    // located first.
    tela.PageControl1->setCurrentWidget(tela.TabSheetDet);
    TDBQuery& cheques = tela.Dados->ZQConsChContPagar();
    ASSERT_EQ(cheques.RecordCount(), 2);
    QStringList vistos;
    for (cheques.First(); !cheques.Eof(); cheques.Next())
        vistos << cheques.FieldByName(QStringLiteral("NUMCH")).AsString() + u'|' +
                      cheques.FieldByName(QStringLiteral("NomeEmpresa")).AsString() + u'|' +
                      cheques.FieldByName(QStringLiteral("NOME")).AsString() + u'|' +
                      cheques.FieldByName(QStringLiteral("NOMEBANCO")).AsString() + u'|' +
                      cheques.FieldByName(QStringLiteral("Fornecedor")).AsString();
    // The own cheque shows the account's holder and no customer, the other the customer and no
    // holder; both show the bank's name and the supplier.
    EXPECT_EQ(vistos, (QStringList{txp("501|EMPRESA CONTA||ITAU|JOÃO PEÇAS LTDA"),
                                   txp("502||CLIENTE OITO|ITAU|JOÃO PEÇAS LTDA")}));
    EXPECT_EQ(tela.Dados->ZTVcto().FieldByName(QStringLiteral("Razao_Cliente")).AsString(),
              txp("JOÃO PEÇAS LTDA"));
    tela.BitBtnAlterarParcClick();
    EXPECT_TRUE(tela.BitBtnSalvarParc->isEnabled());
    // The cheques cannot be browsed while the instalment itself is being edited.
    EXPECT_FALSE(tela.NavegadorCheques->isEnabled());
    // The row started with CHEQUE as its means. A card means has to turn CARTAO into S on saving,
    // and the operator changes from the ANA written by parcela to the session's user.
    tela.Dados->ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(txp("CARTAO CREDITO"));
    tela.BitBtnSalvarParcClick();
    EXPECT_FALSE(tela.BitBtnSalvarParc->isEnabled());
    EXPECT_EQ(linha(R"(select "CARTAO" || '|' || "OPERADOR" from "VCTOCOMPRA" where "PARCELA" = 1)"),
              txp("S|") + modulo->trabalho().User);
    // "Che&ques" on the instalment that has them opens the lookup of its cheques.
    tela.PageControl1->setCurrentWidget(tela.TabSheetParc);
    ASSERT_TRUE(lista.Locate(QStringLiteral("PARCELA"), 2));
    // The grid's model counts rows from 0 and RecNo from 1, hence the subtraction.
    tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
    // Starts at -1 to tell a lookup that did not open from one that opened empty. The hook has to
    // be in place before the click that opens the window.
    int listados = -1;
    talvex::test::QuandoAbrir<TfrmConsDetPagtoContPaga>(
        [&](TfrmConsDetPagtoContPaga& c) { listados = c.Dados->Lista().RecordCount(); });
    tela.BitBtnPgtoDetClick();
    // Cheque 503 alone, the one put on instalment 2.
    EXPECT_EQ(listados, 1);
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
}

// The plan rules on their own: values in cents with the last taking the exact remainder, fixed days cut to
// the month.
TEST(PlanoPagarAvulso, ValuesAndDueDates) {
    // The divisor is the number of instalments left, counting down: 100 / 3 gives 33.33, then
    // 66.67 / 2 gives 33.34, and with one left the value is the whole remainder, 33.33. The sum is
    // exactly 100.
    Currency restante(100);
    QStringList valores;
    for (int i = 3; i >= 1; --i) {
        const Currency v = ValorDaParcela(restante, i);
        valores << v.toString();
        restante -= v;
    }
    EXPECT_EQ(valores.join(u'|'), QStringLiteral("33.33|33.34|33.33"));
    // With day 0 each instalment is due 30 days after the one before: 10/03 plus 30 is 09/04, plus
    // 90 is 08/06. With a fixed day the month advances instead, so 31 from January gives 31/03 for
    // the second and 30/04 for the third.
    struct Caso {
        QDate base;
        int i, dia;
        QDate esperado;
    } casos[] = {
        {QDate(2026, 3, 10), 1, 0, QDate(2026, 4, 9)},   {QDate(2026, 3, 10), 3, 0, QDate(2026, 6, 8)},
        {QDate(2026, 1, 10), 1, 31, QDate(2026, 2, 28)}, {QDate(2026, 1, 10), 2, 31, QDate(2026, 3, 31)},
        {QDate(2026, 1, 10), 3, 31, QDate(2026, 4, 30)}, {QDate(2028, 1, 31), 1, 29, QDate(2028, 2, 28)},
        {QDate(2026, 1, 31), 1, 15, QDate(2026, 2, 15)}};
    for (const Caso& c : casos)
        EXPECT_EQ(VencimentoDoPlano(c.base, c.i, c.dia), c.esperado)
            << c.base.toString(Qt::ISODate).toStdString() << " +" << c.i << " dia " << c.dia;
}

// Works on an open TPagamentos and the PagarAvulso built over it. Values typed into d's ZTVcto are
// the ones avulso saves, duplicates or splits into a plan.
class PagarAvulsoTest : public PagamentosTest {
protected:
    // A new typed row, not saved: supplier 1, issued and due on the given dates.
    void digitar(PagarAvulso& a, const Currency& valor, int nParc, const QDate& vcto, int dia,
                 const QString& nf) {
        // Opens the new row in ZTVcto, so it has to come before the fields are set. The fields are
        // written through d, which means that a must be built on this same d. A dia of 0 stands
        // for no fixed day.
        a.Incluir();
        TDBQuery& q = d->ZTVcto();
        q.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
        q.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor);
        q.FieldByName(QStringLiteral("N_PARC")).SetAsInteger(nParc);
        q.FieldByName(QStringLiteral("VCTO")).SetAsDateTime(QDateTime(vcto, QTime(0, 0)));
        q.FieldByName(QStringLiteral("DIAVCTO")).SetAsInteger(dia);
        q.FieldByName(QStringLiteral("NF")).SetAsString(nf);
        q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(txp("ALUGUEL"));
        q.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(txp("BOLETO"));
    }
    // "PARCELA|VCTO|VALOR|NF" of the saved rows, by instalment, and whether each has its own code.
    QString plano() {
        // Reads the whole table, so a test that generates several plans empties it between them.
        return linha(
            R"(select string_agg("PARCELA" || '|' || to_char("VCTO", 'DD/MM') || '|' || "VALOR" || '|' || )"
            R"("NF", ',' order by "PARCELA") from "VCTOCOMPRA")");
    }
    int codigosDistintos() {
        return linha(R"(select count(distinct "CODPAG_AVULSO") from "VCTOCOMPRA")").toInt();
    }

    // The data object is opened first because PagarAvulso is built on it. It gets the same hoje,
    // so both agree on the current day.
    void SetUp() override {
        PagamentosTest::SetUp();
        d = dados();
        avulso = std::make_unique<PagarAvulso>(*d, txp("ANA"));
        avulso->Hoje = hoje;
        avulso->Abrir();
    }
    // Declared before avulso, so it is destroyed after it; avulso works on this object and must
    // not outlive it.
    std::unique_ptr<TPagamentos> d;
    std::unique_ptr<PagarAvulso> avulso;
};

// 100.00 in three: 33.33, 33.34 and the exact remainder 33.33, 30 days apart, each with its own code; a fixed
// day the month lacks is that month's last day; the last instalment's value cannot be changed in the dialog.
TEST_F(PagarAvulsoTest, GeneratedPlansAddUpAndCutFixedDaysToTheMonth) {
    struct Caso {
        const char* nome;
        QDate vcto;
        int dia;
        const char* esperado;
    } casos[] = {{"no fixed day", QDate(2026, 3, 10), 0,
                  "1|09/04|33.3300|123/1,2|09/05|33.3400|123/2,3|08/06|33.3300|123/3"},
                 {"fixed day 31", QDate(2026, 1, 10), 31,
                  "1|28/02|33.3300|123/1,2|31/03|33.3400|123/2,3|30/04|33.3300|123/3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the rows of the previous case, which would otherwise be counted in the plan, the
        // sum and the codes.
        s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOCOMPRA")"));
        digitar(*avulso, Currency(100), 3, c.vcto, c.dia, txp("123"));
        QList<bool> ultimas;
        // The callback takes the place of the dialog: it receives the row about to be saved, its
        // number and whether it is the last, may change the row, and answers whether to go on.
        const int n = avulso->CalcularParcelas([&](TDataSource* fonte, int, bool ultima) {
            ultimas << ultima;
            // An attempt to change the last one is ignored: it takes the exact remainder.
            if (ultima)
                fonte->DataSet()->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency(50));
            return RespostaParcela::rpContinuar;
        });
        EXPECT_EQ(n, 3);
        EXPECT_EQ(ultimas, (QList<bool>{false, false, true}));
        EXPECT_EQ(plano(), txp(c.esperado));
        EXPECT_EQ(codigosDistintos(), 3);
        EXPECT_EQ(linha(R"(select sum("VALOR") from "VCTOCOMPRA")"), txp("100.0000"));
        // Distinct joins equal rows into one, so a single group in the result means that the three
        // instalments agree on these columns.
        EXPECT_EQ(
            linha(
                R"(select string_agg(distinct "N_PARC" || '|' || "NP" || '|' || "PAGTOEFETIVADO" || '|' || )"
                R"("OPERADOR" || '|' || "DESCRICAO", ',') from "VCTOCOMPRA")"),
            txp("3|0|N|ANA|ALUGUEL"));
    }

    // A value changed in the dialog is balanced by the instalments after it; a value that leaves nothing for
    // them is refused and asked again.
    s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOCOMPRA")"));
    ScopedScriptedDialogs dialogos;
    // Queued in advance for the message that refuses the first value; an answer has to be waiting
    // before the dialog comes up.
    dialogos->Answer(mrOk);
    digitar(*avulso, Currency(100), 3, QDate(2026, 3, 10), 0, txp("9"));
    int vezes = 0;
    avulso->CalcularParcelas([&](TDataSource* fonte, int parcela, bool) {
        // 99.995 leaves 0.005 for two instalments and is refused, so the callback is called for
        // the first one again and gives 40. The remaining 60 is then split 30 and 30.
        if (parcela == 1)
            fonte->DataSet()
                ->FieldByName(QStringLiteral("VALOR"))
                .SetAsCurrency(++vezes == 1 ? Currency(99.995) : Currency(40));
        return RespostaParcela::rpContinuar;
    });
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(dialogos->Messages().size(), 1);
    EXPECT_EQ(plano(), txp("1|09/04|40.0000|9/1,2|09/05|30.0000|9/2,3|08/06|30.0000|9/3"));
}

// Stopping at the second of five keeps two; the dialog closed by its frame stops too, even right after an
// answer that went on (the answer is reset before each dialog).
TEST_F(PagarAvulsoTest, StoppingAndTheDialogFrameEndThePlan) {
    digitar(*avulso, Currency(500), 5, QDate(2026, 3, 10), 0, txp("55"));
    // The instalment on which the answer is to stop is still saved: cancelling at the second
    // returns 2, and both rows of 100 are in the table.
    EXPECT_EQ(avulso->CalcularParcelas([](TDataSource*, int parcela, bool) {
        return parcela == 2 ? RespostaParcela::rpCancelar : RespostaParcela::rpContinuar;
    }),
              2);
    EXPECT_EQ(plano(), txp("1|09/04|100.0000|55/1,2|09/05|100.0000|55/2"));

    s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOCOMPRA")"));
    int mostrados = 0;
    // Replaces the way the dialog is run, so it can be driven without a user. The test acts on the
    // real dialog object, and Mostrar has to turn the outcome into the plan's answer.
    TfrmAltVctoPagAvulso::Executar = [&](TfrmAltVctoPagAvulso& dialogo) {
        ++mostrados;
        // The starting answer is to stop. Closing by the frame sets none, so this value is what
        // ends the plan, also in the second dialog, after the first one went on.
        EXPECT_EQ(dialogo.Resposta, RespostaParcela::rpCancelar);
        dialogo.show();
        if (mostrados == 1)
            dialogo.DBComboBox1Exit(); // the means left: go on
        else
            dialogo.close(); // the window frame
    };
    digitar(*avulso, Currency(500), 5, QDate(2026, 3, 10), 0, txp("56"));
    const int n = avulso->CalcularParcelas([](TDataSource* fonte, int parcela, bool ultima) {
        return TfrmAltVctoPagAvulso::Mostrar(fonte, parcela, ultima, nullptr);
    });
    // The lambda refers to mostrados, a local variable, and the hook is static, so it has to be
    // cleared before the test ends.
    TfrmAltVctoPagAvulso::Executar = nullptr;
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(plano(), txp("1|09/04|100.0000|56/1,2|09/05|100.0000|56/2"));
}

// A plan from a row only browsed makes new rows, each with its own code, and leaves that row as it is.
TEST_F(PagarAvulsoTest, PlanFromABrowsedRowLeavesItAsItIs) {
    digitar(*avulso, Currency(90), 1, QDate(2026, 3, 10), 0, txp("77"));
    avulso->Salvar();
    avulso->Abrir();
    // Decides which path the plan takes: no row is being typed, so the current one serves as the
    // model and is not itself turned into the first instalment.
    ASSERT_FALSE(avulso->Editando());
    d->ZTVcto().Edit();
    d->ZTVcto().FieldByName(QStringLiteral("N_PARC")).SetAsInteger(2);
    d->ZTVcto().Post(); // the number of instalments stays on the row, browsed again
    EXPECT_EQ(avulso->CalcularParcelas([](TDataSource*, int, bool) { return RespostaParcela::rpContinuar; }),
              2);
    // Code 1 is the browsed row, still 90.00 with document 77. The two new ones share its value,
    // 45.00 each, and take codes 2 and 3 and documents 77/1 and 77/2.
    EXPECT_EQ(
        linha(
            R"(select string_agg("CODPAG_AVULSO" || ':' || "PARCELA" || '|' || "VALOR" || '|' || "NF", ',' )"
            R"(order by "CODPAG_AVULSO") from "VCTOCOMPRA")"),
        txp("1:1|90.0000|77,2:1|45.0000|77/1,3:2|45.0000|77/2"));
}

// "Duplicar Parcela" on 123/2 gives 123/3, 30 days on, with a new code; the searches by code and by document.
TEST_F(PagarAvulsoTest, DuplicateAndSearches) {
    parcela("CODPAG_AVULSO", 40, 2, 1, 33.34, 0, 0, txp("BOLETO"), 0, txp("123/2"));
    // Fixes the due date, which parcela had derived from today, so that the copy's date can be
    // written out: 09/05 plus 30 days is 08/06/2026.
    exec(R"(update "VCTOCOMPRA" set "VCTO" = '2026-05-09', "N_PARC" = 3, "DATA" = now())");
    modulo->trabalho().Commit();
    ASSERT_TRUE(avulso->ConsultarNF(txp("123/2")));
    ASSERT_EQ(d->ZTVcto().RecordCount(), 1);
    avulso->Duplicar();
    // The instalment number and the document's suffix go up together from 2 to 3. Code 41 follows
    // the 40 in the table, while value and N_PARC are copied unchanged.
    EXPECT_EQ(
        linha(
            R"(select "PARCELA" || '|' || to_char("VCTO", 'DD/MM/YYYY') || '|' || "VALOR" || '|' || "NF" || )"
            R"('|' || "CODPAG_AVULSO" || '|' || "N_PARC" from "VCTOCOMPRA" where "NF" = '123/3')"),
        txp("3|08/06/2026|33.3400|123/3|41|3"));
    EXPECT_FALSE(avulso->ConsultarNF(txp("999/9")));
    // Only the digits of the typed text count, so this finds code 41, the copy just made.
    EXPECT_TRUE(avulso->ConsultarCodigo(txp("nº 41")));
    EXPECT_EQ(d->ZTVcto().FieldByName(QStringLiteral("NF")).AsString(), txp("123/3"));
    EXPECT_FALSE(avulso->ConsultarCodigo(txp("77")));
    // With no digit in the text no search is made, and true keeps this apart from the false of a
    // code that was looked for and not found.
    EXPECT_TRUE(avulso->ConsultarCodigo(txp("abc"))); // nothing to search
}

// Two workstations saving at the same moment get different codes: the second waits for the first's commit.
TEST_F(PagarAvulsoTest, TwoConnectionsSavingAtOnceGetDifferentCodes) {
    // Gives the numbering a known start: with 40 in the table the next codes are 41 and 42.
    parcela("CODPAG_AVULSO", 40, 1, 1, 10, 0);
    std::promise<void> numerou;
    std::thread estacao([&] {
        auto c = modulo->outraSessao();
        const int n = ProximoNumero(*c, QStringLiteral("VCTOCOMPRA"), QStringLiteral("CODPAG_AVULSO"));
        c->ExecSQL(
            QStringLiteral(R"(insert into "VCTOCOMPRA" ("CODPAG_AVULSO", "PARCELA", "CODFORN", "VALOR") )"
                           R"(values (:n, 1, 1, 5))"),
            {{QStringLiteral("n"), n}});
        // Signals only after 41 has been drawn and inserted, so the main thread meets a
        // transaction that already holds the number.
        numerou.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        c->Commit();
    });
    numerou.get_future().wait();
    digitar(*avulso, Currency(20), 1, hoje, 0, txp("X"));
    // Has to wait until the other session commits 41, then take 42. Numbering without that wait
    // would not see the uncommitted row and would draw 41 too.
    avulso->Salvar();
    estacao.join();
    EXPECT_EQ(
        linha(R"(select string_agg("CODPAG_AVULSO"::text, ',' order by "CODPAG_AVULSO") from "VCTOCOMPRA")"),
        txp("40,41,42"));
    // None of these columns was typed: a saved payable starts as instalment 1, open, with nothing
    // paid.
    EXPECT_EQ(
        linha(R"(select "PARCELA" || '|' || "NP" || '|' || "VALORPAGO" || '|' || "PAGTOEFETIVADO" from )"
              R"("VCTOCOMPRA" where "CODPAG_AVULSO" = 42)"),
        txp("1|0|0.0000|N"));
}

// A refused save keeps what was typed; "&Excluir" removes the row with its movements in one transaction.
TEST_F(PagarAvulsoTest, RefusedSaveKeepsTheRowAndDeletionIsOneTransaction) {
    // The document is longer than its column takes, so the refusal comes from the database at the
    // moment of saving.
    digitar(*avulso, Currency(20), 1, hoje, 0, txp("DOCUMENTO-LONGO-DEMAIS"));
    EXPECT_THROW(avulso->Salvar(), ERUVeException);
    ASSERT_TRUE(avulso->Editando());
    EXPECT_EQ(d->ZTVcto().FieldByName(QStringLiteral("NF")).AsString(), txp("DOCUMENTO-LONGO-DEMAIS"));
    // Corrected in the row still being edited, without a new Incluir; the other typed values have
    // to reach the table with the second save.
    d->ZTVcto().FieldByName(QStringLiteral("NF")).SetAsString(txp("DOC-1"));
    avulso->Salvar();
    EXPECT_EQ(linha(R"(select "NF" || '|' || "VALOR" from "VCTOCOMPRA")"), txp("DOC-1|20.0000"));

    const int cod = linha(R"(select "CODPAG_AVULSO" from "VCTOCOMPRA")").toInt();
    const int cc = conta(txp("LOJA"));
    // The second entry has the same code but belongs to instalment 2, so the deletion must leave
    // its -1 in place.
    exec(R"(insert into "ITEMCC" ("CODCC", "VALOR", "CODPAG_AVULSO", "PARCELA") values (:cc, -20, :c, 1), )"
         R"((:cc, -1, :c, 2))",
         {{QStringLiteral("cc"), cc}, {QStringLiteral("c"), cod}});
    exec(
        R"(insert into "CHCONTPAGARCLIENTE" ("CODCHCONTPAGARCLIENTE", "CODCLI", "CODPAG_AVULSO", "PARCELA") )"
        R"(values (1, -1, :c, 1))",
        {{QStringLiteral("c"), cod}});
    modulo->trabalho().Commit();
    avulso->Abrir();
    // Makes the deletion of the payable itself fail. The counts below, 1 payable, 2 account
    // entries and 1 cheque, then show that nothing was removed along with it.
    s_db->exec(QStringLiteral("CREATE FUNCTION teste_falha_av() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "RAISE EXCEPTION 'falha de teste'; END $$"));
    s_db->exec(QStringLiteral(R"(CREATE TRIGGER teste_falha_av BEFORE DELETE ON "VCTOCOMPRA" FOR EACH ROW )"
                              R"(EXECUTE FUNCTION teste_falha_av())"));
    EXPECT_THROW(avulso->Excluir(), ERUVeException);
    s_db->exec(QStringLiteral(R"(DROP TRIGGER teste_falha_av ON "VCTOCOMPRA")"));
    s_db->exec(QStringLiteral("DROP FUNCTION teste_falha_av()"));
    EXPECT_EQ(
        linha(R"(select (select count(*) from "VCTOCOMPRA") || '|' || (select count(*) from "ITEMCC") || )"
              R"('|' || (select count(*) from "CHCONTPAGARCLIENTE"))"),
        txp("1|2|1"));
    avulso->Excluir();
    // The account entries are listed by value and not counted, which shows that the one left is
    // the -1.00 of the other instalment.
    EXPECT_EQ(
        linha(
            R"(select (select count(*) from "VCTOCOMPRA") || '|' || (select string_agg("VALOR"::text, ',') )"
            R"(from "ITEMCC") || '|' || (select count(*) from "CHCONTPAGARCLIENTE"))"),
        txp("0|-1.0000|0"));
}

// Settling from the list: a selection that takes in a paid row is refused before any dialog and the current
// row stays; open rows alone open the dialog on the first one chosen.
TEST_F(PagamentosTest, SettlingTheSelectionTakesOnlyOpenRows) {
    parcela("CODCOMPRA", 10, 1, 1, 100, 1);
    parcela("CODCOMPRA", 10, 2, 1, 100, -20);
    parcela("CODCOMPRA", 11, 1, 2, 50, -20, 1, txp("DINHEIRO"), 50);
    ScopedScriptedDialogs dialogos;
    Tfrmcontpagar tela(consultasContas(), nullptr);
    tela.Dados->Hoje = hoje;
    tela.RadioGroupTipoConta->button(2)->click();
    // Takes the period off the list, so the rows due twenty days ahead are listed with the overdue
    // one.
    tela.Button1Click();
    TDBQuery& lista = tela.Dados->ZQuery1();
    ASSERT_EQ(lista.RecordCount(), 3);
    QStringList abertas;
    // The hook is static and has a working default, so it is kept here and put back after use
    // instead of being cleared.
    const auto abrir = Tfrmcontpagar::AbrirQuitacao;
    Tfrmcontpagar::AbrirQuitacao = [&](Tfrmcontpagar& t) { abertas << t.Dados->IdentificadorAtual(); };
    // Selects by row of the grid, which is why each bookmark is turned into a row number. Finding
    // the keys moves the cursor, so it is set on the first key at the very end.
    const auto escolher = [&](const QStringList& ids) {
        tela.DBGrid1->Model()->ClearSelection();
        for (int b : marcar(*tela.Dados, ids))
            tela.DBGrid1->Model()->SelectRow(lista.RowOfBookmark(b), true);
        lista.GotoBookmark(marcar(*tela.Dados, {ids.first()}).first());
    };

    escolher({txp("C10/2"), txp("C11/1")});
    // Noted so the refusal can be shown to leave the cursor alone, although the selection has to
    // be examined for paid rows.
    const int atual = lista.RecNo();
    dialogos->Answer(mrOk);
    tela.BitBtn1Click();
    EXPECT_EQ(dialogos->Messages().value(0), txp("Selecione somente parcelas em aberto!"));
    EXPECT_EQ(lista.RecNo(), atual);
    EXPECT_TRUE(abertas.isEmpty());

    // C10/1 is overdue and the other is not, yet the dialog has to open on C10/2, the first one
    // asked for.
    escolher({txp("C10/2"), txp("C10/1")});
    tela.BitBtn1Click();
    Tfrmcontpagar::AbrirQuitacao = abrir;
    EXPECT_EQ(abertas, QStringList{txp("C10/2")});
    EXPECT_EQ(dialogos->Messages().size(), 1);
}

// The screen: colours of the list, "Che&ques" without cheques, the reversal and a stand-alone payable typed
// on "Cadastro" with the supplier picker.
TEST_F(PagamentosTest, ScreenColoursCommandsAndTheCadastroPage) {
    parcela("CODCOMPRA", 10, 1, 1, 100, 1);                          // open, due yesterday
    parcela("CODCOMPRA", 10, 2, 1, 100, -20);                        // open, due later
    parcela("CODCOMPRA", 11, 1, 2, 50, -20, 1, txp("DINHEIRO"), 50); // paid, due later
    ScopedScriptedDialogs dialogos;
    Tfrmcontpagar tela(consultasContas(), nullptr);
    tela.resize(1300, 760);
    tela.Dados->Hoje = hoje;
    tela.RadioGroupTipoConta->button(2)->click();
    tela.Button1Click(); // no period
    TDBQuery& lista = tela.Dados->ZQuery1();
    ASSERT_EQ(lista.RecordCount(), 3);
    // Overdue and open is dark red, paid is green even when due later, and open but not due sets
    // no colour, which leaves texto as the invalid QColor() it started as.
    for (const auto& [id, cor] : {std::pair{"C10/1", QColor(0xC0, 0, 0)}, std::pair{"C10/2", QColor()},
                                  std::pair{"C11/1", QColor(0, 0x80, 0)}}) {
        SCOPED_TRACE(id);
        const QList<int> b = marcar(*tela.Dados, {txp(id)});
        QColor fundo, texto;
        // The colour callback is called directly with the row number, so the colours can be read
        // without painting the grid.
        tela.DBGrid1->Model()->OnRowColors(lista.RowOfBookmark(b.first()), fundo, texto);
        EXPECT_EQ(texto, cor);
    }
    // The total covers the three listed rows, paid or open: 100 + 100 + 50.
    EXPECT_TRUE(tela.DBEdit1->text().contains(txp("250,00")));

    ASSERT_TRUE(lista.Locate(QStringLiteral("CODCOMPRA"), 11));
    tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
    dialogos->Answer(mrOk);
    tela.BitBtnPgtoDetClick();
    EXPECT_EQ(dialogos->Messages().value(0), txp("Nenhum cheque está vinculado a esta parcela!!!"));
    // Replies to the confirmation asked by the next click; with no agreement there the row would
    // stay paid.
    dialogos->Answer(mrYes);
    tela.BitBtnEstornoClick();
    EXPECT_EQ(linha(R"(select "NP" from "VCTOCOMPRA" where "CODCOMPRA" = 11)").toInt(), 0);
    // Messages pile up over the whole test, so the index is the dialog's place in it: 0 was the
    // missing cheque, 1 is this one, and 2 is checked further down.
    EXPECT_EQ(dialogos->Messages().value(1), txp("Confirma estorno de recebimento do registro selecionado?"));

    // Images are written only when the variable names a folder; the checks do not depend on them.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        tela.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/pagamentos_consulta.png"));
    }

    // "Cadastro": a new payable; the supplier picker's choice goes into the row being typed.
    tela.PageControl1->setCurrentWidget(tela.TabSheetAv);
    tela.BitBtnIncluirClick();
    EXPECT_TRUE(tela.BitBtnSalvar->isEnabled());
    EXPECT_FALSE(tela.BitBtnIncluir->isEnabled());
    int pedidos = 0;
    // Stands in for the picker window and answers at once with supplier 3, through the same method
    // that receives a real choice. The owner passed in is the form itself, hence the cast.
    Tfrmcontpagar::OnEscolherFornecedor = [&](QWidget* dono) {
        ++pedidos;
        static_cast<Tfrmcontpagar*>(dono)->ReceberFornecedor(txp("Pagamentos"), 3);
    };
    // Leaving the supplier box of the new row with nothing typed is what asks for the picker.
    tela.DBEdit3Exit();
    Tfrmcontpagar::OnEscolherFornecedor = nullptr;
    EXPECT_EQ(pedidos, 1);
    TDBQuery& v = tela.Dados->ZTVcto();
    v.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency(75));
    v.FieldByName(QStringLiteral("NF")).SetAsString(txp("CONTA-LUZ"));
    v.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(txp("ENERGIA"));
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        tela.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/pagamentos_cadastro.png"));
    }
    tela.BitBtnSalvarClick();
    EXPECT_FALSE(tela.BitBtnSalvar->isEnabled());
    // Supplier 3 got into the saved row through the picker. The code is 1 because the purchases
    // listed so far have no stand-alone code.
    EXPECT_EQ(
        linha(R"(select "CODFORN" || '|' || "VALOR" || '|' || "CODPAG_AVULSO" || '|' || "PARCELA" from )"
              R"("VCTOCOMPRA" where "NF" = 'CONTA-LUZ')"),
        txp("3|75.0000|1|1"));
    // The document search of the page: one that no row has.
    tela.Edit4->setText(txp("NADA"));
    dialogos->Answer(mrOk);
    tela.Edit4Exit();
    EXPECT_EQ(dialogos->Messages().value(2), txp("Despesa não encontrada!"));
    // A plan typed into the page's boxes and generated with "Calcular Parcelas", each instalment confirmed in
    // the dialog by leaving its means.
    tela.BitBtnIncluirClick();
    const std::pair<TDBEdit*, const char*> digitado[] = {
        {tela.DBEdit3, "2"}, {tela.DBEdit7, "100,00"}, {tela.DBEdit67, "3"}, {tela.DBEdit4, "123"}};
    for (const auto& [caixa, texto] : digitado) {
        // setText does not count as typing for Qt, which emits textEdited only for the user's own
        // edits, so the binding is told of the change by hand.
        caixa->setText(txp(texto));
        caixa->Binding().Changed();
    }
    int mostrados = 0;
    TfrmAltVctoPagAvulso::Executar = [&](TfrmAltVctoPagAvulso& dialogo) {
        ++mostrados;
        // Leaving the means box is what confirms an instalment, so each dialog answers to go on
        // and the plan runs through its three.
        dialogo.DBComboBox1Exit();
    };
    tela.BitBtnCalcParcClick();
    TfrmAltVctoPagAvulso::Executar = nullptr;
    EXPECT_EQ(mostrados, 3);
    EXPECT_TRUE(tela.BitBtnIncluir->isEnabled());
    EXPECT_EQ(
        linha(R"(select string_agg("NF" || '|' || "VALOR" || '|' || "CODFORN", ',' order by "NF") from )"
              R"("VCTOCOMPRA" where "NF" like '123/%')"),
        txp("123/1|33.3300|2,123/2|33.3400|2,123/3|33.3300|2"));
    // Back on "Consulta" the list searches again and shows the new payables.
    tela.PageControl1->setCurrentWidget(tela.TabSheetParc);
    // lista still refers to the same query, now filled by the new search, so rows saved since the
    // first one can be located.
    EXPECT_TRUE(lista.Locate(QStringLiteral("NF"), txp("CONTA-LUZ")));
    EXPECT_TRUE(lista.Locate(QStringLiteral("NF"), txp("123/3")));
}

// "&Recibo" with "Jato/Laser" hands the page receipt the rows in selection order and the current supplier.
TEST_F(PagamentosTest, TheReceiptButtonHandsThePageReceiptItsSelection) {
    const int a = parcela("CODCOMPRA", 10, 1, 1, 100, 0, 1, txp("DINHEIRO"), 100);
    const int b = parcela("CODCOMPRA", 10, 2, 1, 100, 0, 1, txp("DINHEIRO"), 100);
    ScopedScriptedDialogs dialogos;
    QList<int> entregues;
    int fornecedor = -1;
    // Kept to be put back at the end: it is a global function object, and the replacement refers
    // to local variables of this test.
    const auto anterior = ImprimirReciboPagina;
    ImprimirReciboPagina = [&](const talvex::finance::ConsultasContas&, OrigemReciboPagina origem,
                               const QList<int>& parcelas, int pessoa) {
        EXPECT_EQ(origem, OrigemReciboPagina::Pagamentos);
        entregues = parcelas;
        fornecedor = pessoa;
    };
    {
        Tfrmcontpagar tela(consultasContas(), nullptr);
        tela.RadioGroupTipoConta->button(2)->click();
        tela.RBJato->setChecked(true);
        EXPECT_TRUE(tela.BitBtnComp->isEnabled());
        TDBQuery& lista = tela.Dados->ZQuery1();
        // Selected in the opposite order to their insertion, so the result {b, a} can be told from
        // one that follows the keys.
        for (const int id : {b, a}) {
            ASSERT_TRUE(lista.Locate(QStringLiteral("ID_VCTOCOMPRA"), id));
            tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
        }
        // The button asks a question before it prints, and only a yes is expected to reach the
        // receipt.
        dialogos->Answer(mrYes);
        tela.BitBtnComp->click();
        EXPECT_EQ(entregues, (QList<int>{b, a}));
        EXPECT_EQ(fornecedor, 1);
    }
    ImprimirReciboPagina = anterior;
}

// "Rel&atório" with "Jato/Laser" prints the kind chosen in "Opções de relatório" over the boxes as they
// stand: the detailed list, or the suppliers with their instalments.
TEST_F(PagamentosTest, ReportButtonPrintsTheChosenKind) {
    parcela("CODCOMPRA", 10, 1, 1, 100, 0, 0, QString(), 0, txp("NF10"));
    parcela("CODPAG_AVULSO", 20, 1, 3, 40, 0, 0, QString(), 0, txp("AV20"));
    talvex::app::InstalarRelatoriosFinanceiro(modulo->dados());
    QTemporaryDir pasta;
    QStringList previas;
    // Takes the place of the preview window: each report is saved as a PDF and its text kept after
    // the title. simplified() turns runs of white space into one space, so the expected texts need
    // not follow the page layout.
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString& titulo, const QString&) {
        // The number of reports kept so far names the file, giving 0.pdf, 1.pdf and 2.pdf in the
        // temporary folder.
        const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(previas.size()));
        r.SaveToFile(pdf);
        previas << titulo + u'\n' + reporttest::pdfText(pdf).simplified();
    });
    {
        Tfrmcontpagar tela(consultasContas(), nullptr);
        tela.RBJato->setChecked(true);
        ASSERT_TRUE(tela.BitBtnRel->isEnabled());
        tela.RadioGroupCons->button(0)->click();
        tela.BitBtnRel->click();
        tela.RadioGroupCons->button(2)->click();
        tela.BitBtnRel->click();
        // The search box is filled but no search is run, so the third report has to read the box
        // itself. The kind chosen before it still applies.
        tela.Edit1->setText(txp("ZULU"));
        tela.BitBtnRel->click();
    }
    // Both hooks are static, and the viewer refers to pasta and previas, so they are cleared
    // before those go out of scope.
    talvex::reports::SetVisualizador(nullptr);
    Tfrmcontpagar::ImprimirRelatorio = nullptr;
    // An assertion, because the checks below index the three reports.
    ASSERT_EQ(previas.size(), 3);
    for (const QString& p : previas)
        EXPECT_TRUE(p.startsWith(txp("Relatório de Contas a Pagar\n* * * RELATÓRIO DE CONTAS A PAGAR * * *")))
            << p.toStdString();
    EXPECT_TRUE(previas[0].contains(txp("JOÃO PEÇAS LTDA NF10"))) << previas[0].toStdString();
    // The word PARCELAS tells the two kinds apart: it is missing from the detailed list and
    // present in the one grouped by supplier.
    EXPECT_FALSE(previas[0].contains(txp("PARCELAS")));
    EXPECT_TRUE(previas[1].contains(txp("1 JOÃO PEÇAS LTDA R$ 100,00"))) << previas[1].toStdString();
    EXPECT_TRUE(previas[1].contains(txp("PARCELAS"))) << previas[1].toStdString();
    EXPECT_TRUE(previas[1].contains(txp("3 ZULU SA R$ 40,00"))) << previas[1].toStdString();
    EXPECT_FALSE(previas[2].contains(txp("JOÃO"))) << previas[2].toStdString();
    EXPECT_TRUE(previas[2].contains(txp("20 AV20"))) << previas[2].toStdString();
}

} // namespace
