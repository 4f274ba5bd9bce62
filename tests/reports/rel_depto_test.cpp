// The department reports on the test cluster: payments by department, cost centre and chart of accounts,
// receipts by department with the running grand total at each page foot, and the cash flow by department
// with its running balance; read back from PDF.
#include "financeiro_fixture.h"
#include "reports/finance/movdep_cc_pc.h"
#include "reports/finance/pagto_cc.h"
#include "reports/finance/rec_cc.h"

using talvex::reports::FiltroMovDep;
using talvex::reports::FiltroPagtoCC;
using talvex::reports::FiltroRecCC;
using talvex::reports::TfrmRelMovdep_cc_pc;
using talvex::reports::TfrmRelPagtoCC;
using talvex::reports::TfrmRelRecCC;

namespace {

// Shared ground for the payment and receipt tests. Its static helpers build SQL text, filters or
// plain text, so a test joins the rows it needs with +, sends them to the database in one exec,
// builds a report and compares both the printed text and the totals in Dados(). The joining works
// because the SQL text from the helpers ends in a semicolon and a space.
class RelDeptoTest : public reporttest::FinanceiroTest {
protected:
    // Runs once per suite, not once per test. MovDepTest inherits it, so the same call is made
    // again when that suite starts. Rows written by one test therefore stay until the next SetUp
    // clears them.
    static void SetUpTestSuite() { abrirBanco(QStringLiteral("rel-depto")); }
    // Puts the tables back to a known state before a test. Rows that refer to a department, item,
    // supplier, customer or account are deleted before the rows they refer to. In the seed the
    // names sort against the codes: department 1 is VENDAS and 2 ADMINISTRATIVO, supplier 5 is
    // ZETA and 6 ALFA, item 1 is ENERGIA and 2 ALUGUEL. A report that sorted by code would
    // therefore fail the order checks. The opening balance of 1000 is the base of the cash flow
    // figures further down.
    void SetUp() override {
        FinanceiroTest::SetUp();
        s_db->exec(QStringLiteral(
            R"(delete from "VCTOCOMPRA"; delete from "VCTOVENDA"; delete from "DESPCAIXA"; delete from "ITEMCC"; )"
            R"(delete from "CADDEPTO"; delete from "CADCENTROCUSTO"; delete from "CADPLANOCONTA"; )"
            R"(delete from "CADFORN"; delete from "CADCLI"; delete from "CADCC"; delete from "PARAM_NF"; )"
            R"(insert into "CADDEPTO" ("CODDEPTO", "DESCRICAO") values (1, 'VENDAS'), (2, 'ADMINISTRATIVO'); )"
            R"(insert into "CADCENTROCUSTO" ("CODCENTROCUSTO", "DESCRICAO") values (1, 'LOJA'), (2, 'ESCRITORIO'); )"
            R"(insert into "CADPLANOCONTA" ("CODPLANOCONTA", "DESCRICAO") values (1, 'ENERGIA'), (2, 'ALUGUEL'); )"
            R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC") values (5, 'ZETA LTDA'), (6, 'ALFA SA'); )"
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") values (1, 'ANA', 'ANA SILVA'), (2, 'BETO', 'BETO ME'); )"
            R"(insert into "CADCC" ("CODCC", "NUMBANCO", "NUMCC") values (3, '341', '12345'); )"
            R"(insert into "PARAM_NF" ("CODPARAM", "DATA_INICIAL", "SALDO_INICIAL") values (1, '2026-01-01', 1000); )"));
    }
    // A payable instalment: department, cost centre, item, supplier (0 for none), amount, paid, state, due
    // and payment dates, and the rest as SQL values.
    static QString pagar(int depto, int centro, int plano, int forn, int valor, int pago,
                         const char* efetivado, const char* vcto, const char* pagto,
                         const char* extra = "0, 0, 0") {
        // Code 0 is written as SQL null, so the row has no department, centre, item or supplier at
        // all, rather than a code that matches nothing.
        const auto cod = [](int c) { return c ? QString::number(c) : QStringLiteral("null"); };
        // The amount fills three places: pagar with 100 gives VALOR 100, document NF100 and
        // description CONTA 100, so a printed line can be traced to its row by amount. The paid
        // amount goes into both VALORPAGO and VALORPAGOATUAL. The last marker takes three SQL
        // values at once, in the order partial payment, discount, surcharge, so extra must hold
        // exactly three. A null payment date is written unquoted.
        return QStringLiteral(
                   R"(insert into "VCTOCOMPRA" ("CODDEPTO", "CODCENTROCUSTO", "CODPLANOCONTA", "CODFORN", "VALOR", )"
                   R"("VALORPAGO", "VALORPAGOATUAL", "PAGTOEFETIVADO", "VCTO", "DATAPAGTO", "NF", "TIPOPAGTO", )"
                   R"("DESCRICAO", "VALORPAGOPARCIAL", "DESC_VALOR", "VALOR_ACRES") values )"
                   R"((%1, %2, %3, %4, %5, %6, %6, '%7', '%8', %9, 'NF%5', 'BOLETO', 'CONTA %5', %10); )")
            .arg(cod(depto), cod(centro), cod(plano), cod(forn))
            .arg(valor)
            .arg(pago)
            .arg(QString::fromLatin1(efetivado), QString::fromLatin1(vcto),
                 pagto ? QStringLiteral("'%1'").arg(QString::fromLatin1(pagto)) : QStringLiteral("null"),
                 QString::fromLatin1(extra));
    }
    // Receivable counterpart of pagar, with two differences to keep in mind. The department is
    // written as given, so 0 stays 0 and matches no seeded department instead of becoming null.
    // The payment form goes in unquoted, which lets a caller pass "null" as well as a number.
    static QString receber(int depto, int cli, int valor, int pago, const char* efetivado,
                           const char* parcial, const char* vcto, const char* pagto,
                           const char* forma = "1") {
        return QStringLiteral(
                   R"(insert into "VCTOVENDA" ("CODDEPTO", "CODCLI", "VALOR", "VALORPAGO", "VALORPAGOATUAL", )"
                   R"("PAGTOEFETIVADO", "VALORPARCIAL", "VCTO", "DATAPAGTO", "CODFORMAPAGTO") values )"
                   R"((%1, %2, %3, %4, %4, '%5', '%6', '%7', %8, %9); )")
            .arg(depto)
            .arg(cli)
            .arg(valor)
            .arg(pago)
            .arg(QString::fromLatin1(efetivado), QString::fromLatin1(parcial), QString::fromLatin1(vcto),
                 pagto ? QStringLiteral("'%1'").arg(QString::fromLatin1(pagto)) : QStringLiteral("null"),
                 QString::fromLatin1(forma));
    }
    // Only the period, March 2026, and the mode are set. Supplier, company, grouping and detail
    // keep the defaults of the filter until a test changes them.
    static FiltroPagtoCC pagamentos(FiltroPagtoCC::Modo modo) {
        FiltroPagtoCC f;
        f.Inicial = QDate(2026, 3, 1);
        f.Final = QDate(2026, 3, 31);
        f.Situacao = modo;
        return f;
    }
    // Builds the report, prepares it, then reads it back as lines joined by a newline, which is
    // why expected strings can span two printed lines. Since the report is prepared more than
    // once, totals checked afterwards also show that a later preparation does not add to the
    // earlier one. The caller keeps rel, so Dados() can be read after the call.
    template <class Rel, class Filtro> QString texto(Rel& rel, const Filtro& f) {
        talvex::report::Report& r = rel.Montar(f);
        // The caller's preparation before the one that saves, as the preview does.
        rel.Preparar(r);
        return ler(rel, r).join(u'\n');
    }
};

// The five amounts of one instalment at every level; a missing partial payment counts as zero.
TEST_F(RelDeptoTest, PaymentAmountsAtEveryLevelWithMissingTerms) {
    for (const char* parcial : {"0", "null"}) {
        SCOPED_TRACE(parcial);
        // GoogleTest has already run SetUp for the first pass. Calling it again clears the
        // instalment of that pass; otherwise the second pass would total 2000 instead of 1000.
        SetUp();
        // Discount 50 and surcharge 20 on an open 1000 give 1000 - 0 - 50 + 20 = 970 to pay. In
        // the second pass the partial payment is null, and in SQL a null term would make the whole
        // sum null unless it is replaced by zero. The temporary Latin-1 text lives until the full
        // statement ends, so the pointer handed to pagar stays valid.
        s_db->exec(pagar(1, 1, 1, 5, 1000, 0, "N", "2026-03-10", nullptr,
                         QStringLiteral("%1, 50, 20").arg(QLatin1String(parcial)).toLatin1().constData()));
        TfrmRelPagtoCC rel(*conexao, *empresa, *ini);
        const QString t = texto(rel, pagamentos(FiltroPagtoCC::Modo::APagar));
        // With one instalment the cost centre, the department and the grand total must show the
        // same five amounts, so one expected text serves the three levels.
        for (const char* nivel : {"Total Centro de Custo", "Total Departamento", "Total Geral"}) {
            const qsizetype i = t.indexOf(QString::fromLatin1(nivel));
            ASSERT_GE(i, 0) << nivel << "\n" << t.toStdString();
            EXPECT_TRUE(
                t.mid(i).startsWith(QString::fromLatin1(nivel) +
                                    QStringLiteral(" Total: 1000,00 Pago: 0,00\nDescontos: 50,00 Juros: "
                                                   "20,00 A Pagar: 970,00")))
                << t.toStdString();
        }
        EXPECT_EQ(rel.Dados().Geral.APagar, Currency(970));
    }
}

// Which instalments each mode lists and where those without department count.
TEST_F(RelDeptoTest, PaymentModesAndInstalmentsWithoutDepartment) {
    // The 300 row has a payment date in March but state N, so the date alone must not bring it
    // into the paid list.
    s_db->exec(pagar(1, 1, 1, 5, 100, 100, "S", "2026-03-02", "2026-03-05") +
               // partly paid, still open: not in "Pago"
               pagar(1, 1, 1, 5, 300, 40, "N", "2026-03-03", "2026-03-06") +
               // no department: only in the grand total
               pagar(0, 1, 1, 5, 30, 30, "S", "2026-03-04", "2026-03-07"));
    TfrmRelPagtoCC rel(*conexao, *empresa, *ini);
    const QString t = texto(rel, pagamentos(FiltroPagtoCC::Modo::Pago));
    const auto& p = rel.Dados();
    // An ASSERT, because the next line indexes the first department. The instalment without
    // department must not create an entry of its own here: the department holds 100, the grand
    // total 100 + 30 = 130.
    ASSERT_EQ(p.Departamentos.size(), 1u);
    EXPECT_EQ(p.Departamentos[0].Somas.Pago, Currency(100));
    EXPECT_EQ(p.Geral.Pago, Currency(130));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Departamento Total: 100,00 Pago: 100,00")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total Geral Total: 130,00 Pago: 130,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pago Resumido"))) << t.toStdString();
    // The same supplier has all three instalments, yet its line shows 100: neither the open 300
    // nor the 30 without department is added to it.
    EXPECT_TRUE(t.contains(QStringLiteral("ZETA LTDA 100,00 100,00"))) << t.toStdString();

    // Nothing matches: no department, zero grand total.
    FiltroPagtoCC nada = pagamentos(FiltroPagtoCC::Modo::Todos);
    // The inserted rows name no company, so this filter matches none of them. The grand total must
    // still be printed, with zeros.
    nada.Empresa = QStringLiteral("OUTRA");
    TfrmRelPagtoCC vazio(*conexao, *empresa, *ini);
    const QString v = texto(vazio, nada);
    EXPECT_FALSE(v.contains(QStringLiteral("Total Departamento")));
    EXPECT_TRUE(v.contains(QStringLiteral("Total Geral Total: 0,00 Pago: 0,00"))) << v.toStdString();
}

// Grouped by chart of accounts with a supplier chosen: the items count that supplier only and add up to the
// cost centre; the detailed mode prints every instalment, an open one without payment date.
TEST_F(RelDeptoTest, PaymentsGroupedByItemAndDetailed) {
    s_db->exec(pagar(1, 1, 1, 5, 100, 0, "N", "2026-03-10", nullptr) +
               pagar(1, 1, 2, 5, 50, 0, "N", "2026-03-05", nullptr) +
               pagar(1, 1, 1, 6, 70, 0, "N", "2026-03-08", nullptr));
    // Supplier 5 leaves out the 70 of supplier 6, so the centre must come to 100 + 50 = 150.
    // Grouping by item replaces supplier lines with item lines, and the column heading changes
    // with them.
    FiltroPagtoCC agrupado = pagamentos(FiltroPagtoCC::Modo::APagar);
    agrupado.AgruparPlano = true;
    agrupado.Fornecedor = 5;
    TfrmRelPagtoCC rel(*conexao, *empresa, *ini);
    const QString t = texto(rel, agrupado);
    const auto& centro = rel.Dados().Departamentos.at(0).Centros.at(0);
    ASSERT_EQ(centro.Linhas.size(), 2u);
    // ALUGUEL comes first by name, although its code is the higher one and its row was inserted
    // second.
    EXPECT_EQ(centro.Linhas[0].Nome, QStringLiteral("ALUGUEL"));
    EXPECT_EQ(centro.Linhas[0].Somas.Total + centro.Linhas[1].Somas.Total, centro.Somas.Total);
    EXPECT_EQ(centro.Somas.Total, Currency(150));
    EXPECT_TRUE(t.contains(QStringLiteral("Plano de Conta Data Vcto"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ALUGUEL 50,00 0,00\nENERGIA 100,00 0,00"))) << t.toStdString();

    // No supplier is chosen here, so the three instalments are listed.
    FiltroPagtoCC detalhado = pagamentos(FiltroPagtoCC::Modo::APagar);
    detalhado.Detalhado = true;
    TfrmRelPagtoCC det(*conexao, *empresa, *ini);
    const QString d = texto(det, detalhado);
    EXPECT_EQ(det.Dados().Departamentos.at(0).Centros.at(0).Linhas.size(), 3u);
    // The amount paid, 0,00, follows BOLETO directly because an open instalment prints no payment
    // date. The expected order is supplier name, then due date: ALFA of the 8th, ZETA of the 5th,
    // ZETA of the 10th. Sorting by date alone would put the ZETA of the 5th first, and insertion
    // order would put the ZETA of the 10th first.
    const qsizetype alfa = d.indexOf(QStringLiteral("ALFA SA 08/03/2026 NF70 70,00 BOLETO 0,00"));
    const qsizetype zeta1 = d.indexOf(QStringLiteral("ZETA LTDA 05/03/2026 NF50 50,00 BOLETO 0,00"));
    const qsizetype zeta2 = d.indexOf(QStringLiteral("ZETA LTDA 10/03/2026 NF100 100,00 BOLETO 0,00"));
    EXPECT_TRUE(alfa >= 0 && alfa < zeta1 && zeta1 < zeta2) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Descrição do Pagamento: CONTA 100"))) << d.toStdString();
}

TEST_F(RelDeptoTest, ReceiptAmountsByModeAndDepartment) {
    // 300 of which 100 was received in part; a customer in two departments.
    s_db->exec(receber(1, 1, 300, 100, "N", "S", "2026-03-10", "2026-03-05") +
               receber(2, 1, 70, 70, "S", "N", "2026-03-11", "2026-03-11") +
               receber(1, 2, 20, 20, "S", "N", "2026-03-12", "2026-03-12"));
    // Expected line of ANA per mode. Of the 300 in VENDAS, 100 came in: 200 is still to receive,
    // 100 received, 300 in total. Her 70 in ADMINISTRATIVO is fully received, so a null there
    // means the department must not appear in that mode.
    const struct {
        FiltroRecCC::Modo modo;
        const char *vendas, *adm;
    } casos[] = {{FiltroRecCC::Modo::AReceber, "ANA SILVA 200,00", nullptr},
                 {FiltroRecCC::Modo::Recebido, "ANA SILVA 100,00", "ANA SILVA 70,00"},
                 {FiltroRecCC::Modo::Todos, "ANA SILVA 300,00", "ANA SILVA 70,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.modo));
        FiltroRecCC f;
        f.Inicial = QDate(2026, 3, 1);
        f.Final = QDate(2026, 3, 31);
        f.Situacao = c.modo;
        TfrmRelRecCC rel(*conexao, *empresa, *ini);
        const QString t = texto(rel, f);
        // The newlines on both sides make this match a heading on a line of its own, not the same
        // word inside a longer line.
        const qsizetype vendas = t.indexOf(QStringLiteral("\nVENDAS\n"));
        ASSERT_GE(vendas, 0) << t.toStdString();
        EXPECT_TRUE(t.mid(vendas).contains(QString::fromLatin1(c.vendas))) << t.toStdString();
        const qsizetype adm = t.indexOf(QStringLiteral("\nADMINISTRATIVO\n"));
        if (c.adm) {
            ASSERT_GE(adm, 0);
            EXPECT_LT(adm, vendas);
            // ADMINISTRATIVO prints before VENDAS, so the text between the two headings is its
            // section. Searching the whole text could find an amount of ANA that belongs to the
            // other department.
            EXPECT_TRUE(t.mid(adm, vendas - adm).contains(QString::fromLatin1(c.adm))) << t.toStdString();
        } else {
            EXPECT_LT(adm, 0) << t.toStdString();
        }
    }
}

// A sale made without a department (its instalments with none, or with one since removed) is listed under a
// heading of its own after the departments and counts in the grand total; a chosen department leaves it out.
TEST_F(RelDeptoTest, ReceiptsWithoutADepartmentAreListed) {
    // The second row has department code 0, which is not in CADDEPTO, and the third omits the
    // column, so it is null. Both must end up under the same heading.
    s_db->exec(receber(1, 1, 300, 0, "N", "N", "2026-03-10", nullptr) +
               receber(0, 2, 40, 0, "N", "N", "2026-03-11", nullptr) +
               QStringLiteral(R"(insert into "VCTOVENDA" ("CODCLI", "VALOR", "VALORPAGO", "PAGTOEFETIVADO", )"
                              R"("VALORPARCIAL", "VCTO") values (1, 25, 0, 'N', 'N', '2026-03-12'); )"));
    FiltroRecCC f;
    f.Inicial = QDate(2026, 3, 1);
    f.Final = QDate(2026, 3, 31);
    f.Situacao = FiltroRecCC::Modo::AReceber;
    TfrmRelRecCC rel(*conexao, *empresa, *ini);
    const QString t = texto(rel, f);
    const qsizetype vendas = t.indexOf(QStringLiteral("\nVENDAS\n"));
    const qsizetype sem = t.indexOf(QStringLiteral("\nSEM DEPARTAMENTO\n"));
    ASSERT_GE(vendas, 0) << t.toStdString();
    ASSERT_GT(sem, vendas) << t.toStdString();
    EXPECT_TRUE(t.mid(sem).contains(QStringLiteral("ANA SILVA 25,00"))) << t.toStdString();
    EXPECT_TRUE(t.mid(sem).contains(QStringLiteral("BETO ME 40,00"))) << t.toStdString();
    // 300 of VENDAS + 40 + 25 without a department = 365.
    EXPECT_EQ(rel.Dados().Geral, Currency(365));

    // Same period and mode as before, with only the department added. The grand total drops from
    // 365 to 300, so the rows left out of the listing are left out of the sum too.
    f.Depto = 1;
    TfrmRelRecCC so(*conexao, *empresa, *ini);
    const QString s1 = texto(so, f);
    EXPECT_LT(s1.indexOf(QStringLiteral("SEM DEPARTAMENTO")), 0) << s1.toStdString();
    EXPECT_EQ(so.Dados().Geral, Currency(300));
}

// Each page foot holds the departments finished on that page or before; the last the grand total.
TEST_F(RelDeptoTest, ReceiptPageFootsRunTheGrandTotal) {
    // Creates customers 10 to 69, sixty in all. The number in the name is padded to three digits,
    // so sorting by name gives the same order as sorting by number.
    QString sql = QStringLiteral(
        R"(insert into "CADDEPTO" ("CODDEPTO", "DESCRICAO") values (3, 'ZOOTECNIA'); )"
        R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") )"
        R"(select g, 'C' || g, 'CLIENTE ' || lpad(cast(g as text), 3, '0') from generate_series(10, 69) g; )");
    // ADMINISTRATIVO 10 customers of 1, VENDAS 60 of 2, ZOOTECNIA 60 of 3.
    sql += QStringLiteral(
        R"(insert into "VCTOVENDA" ("CODDEPTO", "CODCLI", "VALOR", "VALORPAGOATUAL", "PAGTOEFETIVADO", "VCTO", "DATAPAGTO") )"
        R"(select 2, g, 1, 1, 'S', timestamp '2026-03-05', timestamp '2026-03-05' from generate_series(10, 19) g union all )"
        R"(select 1, g, 2, 2, 'S', timestamp '2026-03-05', timestamp '2026-03-05' from generate_series(10, 69) g union all )"
        R"(select 3, g, 3, 3, 'S', timestamp '2026-03-05', timestamp '2026-03-05' from generate_series(10, 69) g; )");
    s_db->exec(sql);
    FiltroRecCC f;
    f.Inicial = QDate(2026, 3, 1);
    f.Final = QDate(2026, 3, 31);
    TfrmRelRecCC rel(*conexao, *empresa, *ini);
    // The steps of texto are written out here because the test needs the saved PDF itself, to read
    // it page by page.
    talvex::report::Report& r = rel.Montar(f);
    rel.Preparar(r);
    rel.SalvarPdf(r, pdf());
    ASSERT_EQ(reporttest::pdfPages(pdf()), 3) << reporttest::pdfText(pdf()).toStdString();
    // The sections are 10 x 1 = 10, 60 x 2 = 120 and 60 x 3 = 180, so the running totals are 10,
    // 130 and 310. VENDAS starts on the first page but ends on the second, so its 120 must not
    // show at the first foot.
    const char* const pes[] = {"R$ 10,00", "R$ 130,00", "R$ 310,00"};
    for (int p = 1; p <= 3; ++p) {
        // The foot amount is expected on the last line but one and the page number on the last,
        // hence the check for at least two lines. Spaces are removed from the page number before
        // comparing, so its spacing in the extracted text does not matter.
        const QStringList linhas = reporttest::linhasDoTexto(reporttest::pdfText(pdf(), p));
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas[linhas.size() - 2], QString::fromLatin1(pes[p - 1])) << p;
        EXPECT_EQ(QString(linhas.last()).remove(u' '), QStringLiteral("Pag.:%1-3").arg(p));
    }
}

// Uses the seed, the instalment helpers and texto of the base fixture, and adds the two kinds of
// manual entry the cash flow also counts: bank account items and cash entries.
class MovDepTest : public RelDeptoTest {
protected:
    // This filter takes its mode from the receipts filter, so the one value selects both receipts
    // and payments. The default is what was actually received and paid.
    static FiltroMovDep filtro(FiltroRecCC::Modo modo = FiltroRecCC::Modo::Recebido) {
        FiltroMovDep f;
        f.Inicial = QDate(2026, 3, 1);
        f.Final = QDate(2026, 3, 31);
        f.Situacao = modo;
        return f;
    }
    // The sign of the amount carries the direction: -50 is a debit. Account 3 is the one SetUp
    // inserts.
    static QString banco(int valor, const char* data) {
        return QStringLiteral(
                   R"(insert into "ITEMCC" ("CODCC", "DESCRICAO", "VALOR", "COMPENSACAO", "DATAVCTO") )"
                   R"(values (3, 'TARIFA', %1, 'S', '%2'); )")
            .arg(valor)
            .arg(QString::fromLatin1(data));
    }
    // Unlike banco, the amount is passed positive and dc tells the direction, with C for a credit.
    static QString caixa(int valor, const char* dc, const char* data) {
        return QStringLiteral(R"(insert into "DESPCAIXA" ("DESCRICAO", "VALOR", "DC", "DATA") )"
                              R"(values ('SANGRIA', %1, '%2', '%3'); )")
            .arg(valor)
            .arg(QString::fromLatin1(dc), QString::fromLatin1(data));
    }
};

TEST_F(MovDepTest, TitleOpeningAndDepartmentLines) {
    // The February receipt lies before the period, so it only raises the opening: 1000 + 15 =
    // 1015. In March 40 + 60 come in and 25 go out, so the final balance is 1015 + 100 - 25 =
    // 1090. The receipt with a null payment form must be listed under À Vista, the one with form 3
    // under À Prazo.
    s_db->exec(receber(1, 1, 40, 40, "S", "N", "2026-03-02", "2026-03-02", "null") +
               receber(1, 2, 60, 60, "S", "N", "2026-03-02", "2026-03-03", "3") +
               pagar(2, 1, 1, 5, 25, 25, "S", "2026-03-04", "2026-03-04") +
               // no chart-of-accounts item: in no line and no total
               pagar(2, 1, 0, 5, 999, 999, "S", "2026-03-04", "2026-03-04") +
               receber(1, 1, 15, 15, "S", "N", "2026-02-10", "2026-02-10"));
    TfrmRelMovdep_cc_pc rel(*conexao, *empresa, *ini);
    const QString t = texto(rel, filtro());
    for (const char* linha :
         {"Relatório de Despesas e Receitas - Exercício Ano 2026",
          "Referente ao Período: 01/03/2026 a 31/03/2026", "Saldo Anterior: 28/Fevereiro/2026 R$ 1.015,00",
          "VENDAS\nÀ Vista 40,00\nÀ Prazo 60,00\nR$ 100,00",
          "ADMINISTRATIVO\nLOJA\nENERGIA 25,00\nR$ 25,00\nR$ 25,00", "Saldo: R$ 1.090,00 R$ 100,00 R$ 25,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha << "\n" << t.toStdString();
    // Looks for the bare digits, so the instalment without an item may not show up in a line or in
    // a total.
    EXPECT_FALSE(t.contains(QStringLiteral("999"))) << t.toStdString();
}

// Manual bank debits before and in the period, cash entries and the forecast, which leaves them out.
TEST_F(MovDepTest, ManualEntriesMoveTheOpeningAndThePageFoot) {
    // The open 80 due in February was never paid, so it must not lower the opening of a report on
    // actual payments.
    s_db->exec(pagar(2, 1, 1, 5, 25, 25, "S", "2026-03-04", "2026-03-04") +
               pagar(2, 1, 1, 5, 80, 0, "N", "2026-02-10", nullptr));
    // Prepared before the manual entries exist, so the checks below measure only what those
    // entries change.
    TfrmRelMovdep_cc_pc base(*conexao, *empresa, *ini);
    texto(base, filtro());
    s_db->exec(banco(-50, "2026-03-10") + banco(-50, "2026-02-10") + caixa(30, "C", "2026-03-11"));
    TfrmRelMovdep_cc_pc rel(*conexao, *empresa, *ini);
    const QString t = texto(rel, filtro());
    // The February debit lowers the opening by 50, the March debit adds 50 to the debits and the
    // cash entry adds 30 to the credits: -50 - 50 + 30 = -70 on the balance. In figures, 950 + 30
    // - 75 = 905.
    EXPECT_EQ(rel.Dados().SaldoAnterior, base.Dados().SaldoAnterior - Currency(50));
    EXPECT_EQ(rel.Debitos, base.Debitos + Currency(50));
    EXPECT_EQ(rel.Creditos, base.Creditos + Currency(30));
    EXPECT_EQ(rel.Saldo(), base.Saldo() - Currency(70));
    for (const char* linha :
         {"Créditos / Débitos de Caixa", "Total Créditos de Caixa: R$ 30,00 Total Débitos de Caixa: R$ 0,00",
          "Créditos / Débitos de Conta Corrente", "Saldo: R$ 905,00 R$ 30,00 R$ 75,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha << "\n" << t.toStdString();

    // The forecast: no manual rows, and an opening of the initial balance and the instalments before.
    s_db->exec(receber(1, 1, 15, 15, "S", "N", "2026-02-10", "2026-02-10"));
    // The opening is 1000 + 15 = 1015. Counting the February bank debit would give 965, and
    // counting the open 80 would give 935. March has no open instalment, so credits and debits
    // stay at zero.
    TfrmRelMovdep_cc_pc previsto(*conexao, *empresa, *ini);
    const QString p = texto(previsto, filtro(FiltroRecCC::Modo::AReceber));
    EXPECT_FALSE(p.contains(QStringLiteral("Caixa"))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("TARIFA"))) << p.toStdString();
    EXPECT_EQ(previsto.Dados().SaldoAnterior, Currency(1015));
    EXPECT_EQ(previsto.Creditos + previsto.Debitos, Currency());
}

// The installation's logo key: a file that cannot be read stops the preparation naming the key; the store
// name setting prints at the top.
TEST_F(MovDepTest, LogoAndStoreName) {
    // The insert does nothing if company 1 is already there, so the test does not depend on who
    // created it. The update has no condition and sets the name on every company row.
    s_db->exec(QStringLiteral(
        R"(insert into "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") values (1, 'MATRIZ', '11.222.333/0001-81') )"
        R"(on conflict do nothing; )"
        R"(update "CADEMP" set "OPCAO_NOME_LOJA_RELATORIO" = 'LOJA CENTRO'; )"));
    // Points the logo key at a file in the test directory that is never created.
    ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL"),
                     dir.filePath(QStringLiteral("falta.png")));
    {
        TfrmRelMovdep_cc_pc rel(*conexao, *empresa, *ini);
        talvex::report::Report& r = rel.Montar(filtro());
        // Only Preparar is inside the try block: building the report with a bad logo path must
        // still work, and the failure belongs to the preparation.
        try {
            rel.Preparar(r);
            ADD_FAILURE() << "prepared without its logo";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("LOGOREL"))) << e.Message().toStdString();
        }
    }
    // Overwrites the bad path, which would otherwise stop the next report as well.
    ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL"), QString());
    // The query runs after the update, so the dataset handed to the report carries the new store
    // name.
    empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
    empresa->Open();
    TfrmRelMovdep_cc_pc rel(*conexao, *empresa, *ini);
    const QString t = texto(rel, filtro());
    EXPECT_TRUE(t.startsWith(QStringLiteral("LOJA CENTRO\n"))) << t.toStdString();
}

} // namespace
