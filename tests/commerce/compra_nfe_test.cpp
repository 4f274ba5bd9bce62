/*
 * Runs the numbering, the checks and the filling of a purchase's NF-e against a database made for
 * the suite. Tests write rows through s_db, call the routine under test on a second session, con,
 * and then compare the filled TNFe or read the tables back with ler. Register data such as the
 * supplier, the products and the CFOPs is set once per suite, so a test that changes it puts it
 * back for those that follow. Purchases go in through compraCom, and those to be filled reach the
 * model through preencher.
 */
#include "commerce/purchases/compra_nfe.h"
#include "tests/commerce/compra_fixture.h"

#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "sales/estrada_nfe_numeracao.h"

#include <QSet>
#include <thread>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace compra_nfe_test {

using talvex::commerce::EmissaoNFeCompra;
using talvex::commerce::NumerarNFeCompra;
using talvex::commerce::PendenciasNFeCompra;
using talvex::test::CompraTest;
using namespace RUVeNFeConversao;

namespace {

// The text the sales rows carry in NOME_EMPRESA. SortearNumeroDF takes the same text, whereas
// NumerarNFeCompra gets the number 1; the numbering tests expect both to draw from one sequence.
constexpr const char* kCNPJEmpresa = "11.222.333/0001-81";

class CompraNFeTest : public CompraTest {
protected:
    static void SetUpTestSuite() {
        criarBanco(QStringLiteral("compra-nfe"));
        // These updates complete rows the new database already holds. A purchase on this data must
        // pass every check: the first case of ChecksBeforeTheNumber expects an empty list from it.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADEMP" SET "CEP" = '04207-040', "CODCIDADE" = 3550308, "CIDADE" = 'SAO PAULO', )"
            R"("TIPO_LOGRADOURO" = 'RUA', "LOGRADOURO" = 'DOS PATRIOTAS', "NUMERO" = '897', "BAIRRO" = 'IPIRANGA', )"
            R"("RG" = '112.006.603.110' WHERE "CODEMP" = 1)"));
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADFORN" SET "RUA" = 'AV TESTE', "NUMERO" = '10', "BAIRRO" = 'CENTRO', "CEP" = '93260-000', )"
            R"("RG" = '123.456', "NAO_CONTRIBUINTE_ICMS" = false WHERE "CODFORN" = 1)"));
        s_db->exec(
            QStringLiteral(R"(UPDATE "CADCFOP" SET "OBS_CORPO_NF" = 'NOTA DA COMPRA' WHERE "CODCFOP" = 10)"));
        // 5.202 has a note and 6.202 has none. They serve as the second and third CFOP in the test
        // of the additional information.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO", "OBS_CORPO_NF") )"
            R"(VALUES (12, '5.202', 'DEVOLUCAO', 'NOTA DA DEVOLUCAO'), (13, '6.202', 'DEV', NULL))"));
        s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "NCM" = '09012100' WHERE "CODPROD" IN (42, 43))"));
    }
    void SetUp() override {
        CompraTest::SetUp();
        // The tests with a table of cases call SetUp again in each round without a TearDown, so it
        // has to clear what the round before left. With the sales and NUMERACAO_DF empty, the
        // numbering can start again at 1.
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "REF_CHAVE_NFE"; DELETE FROM "VENDAS"; DELETE FROM "VCTOVENDA"; )"
                           R"(DELETE FROM "NUMERACAO_DF")"));
        // On a repeated SetUp the assignment opens the new session first and then destroys the old
        // one.
        con = sessao();
    }
    void TearDown() override {
        // The session goes before the base class tears down, so this class holds no connection by
        // then.
        con.reset();
        CompraTest::TearDown();
    }
    // A purchase of today, CFOP 1.102, with items of (product, CFOP, quantity, price, situation).
    struct Item {
        int prod;
        const char* cfop;
        double qtde, preco;
        const char* sitTrib = "000";
    };
    // Both extra and valores are pieces of SQL that start with a comma, and they must list the
    // same columns and values in the same order. NF becomes cod + 500, so purchase 1 holds 501
    // until a test overwrites it. The placeholder is filled before valores is appended, so a
    // percent sign in valores stays as it is.
    static void compraCom(int cod, const QList<Item>& itens, const QString& extra = QString(),
                          const QString& valores = QString()) {
        gravada(cod, QDate::currentDate().toString(Qt::ISODate), 1,
                QStringLiteral(R"(, "NUMCFOP", "CODCFOP", "CODCIDADE", "NF")") + extra,
                QStringLiteral(", '1.102', 10, 3550308, '%1'").arg(cod + 500) + valores);
        // N_ITEM runs from 1 in the order of the list, and a product may appear twice. The checks
        // name items by this number, and Det[0] of the model is item 1.
        int n = 0;
        for (const Item& i : itens)
            s_db->exec(
                QStringLiteral(R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "N_ITEM", "CODPROD", "DESC_ITEM", )"
                               R"("NUMCFOP", "ITEMCOM_QTDE", "ITEMCOM_PRECO", "SIT_TRIB", "UNIDADE") )"
                               R"(VALUES (%1, %2, %3, 'ITEM', '%4', %5, %6, '%7', 'UN'))")
                    .arg(cod)
                    .arg(++n)
                    .arg(i.prod)
                    .arg(QString::fromLatin1(i.cfop))
                    .arg(i.qtde)
                    .arg(i.preco)
                    .arg(QString::fromLatin1(i.sitTrib)));
    }
    // Fills a new model from purchase cod; crt is the tax regime, and "1" brings in the Simples
    // Nacional declaration. The rollback ends whatever the filling left open on con, so no
    // transaction of it remains when the test next writes the same rows through s_db. What the
    // filling committed by itself, such as the drawn CNF, stays.
    std::unique_ptr<TNFe> preencher(int cod, const char* crt = "3") {
        auto n = std::make_unique<TNFe>();
        talvex::commerce::PreencherNFeCompra(*con, cod, 1, EmissaoNFeCompra{0, 1, QString::fromLatin1(crt)},
                                             *n);
        con->Rollback();
        return n;
    }
    std::unique_ptr<TDBConnection> con;
};

TEST_F(CompraNFeTest, TheNumberFollowsSalesAndPurchasesAndIsTakenOnlyOnYes) {
    // The highest number in use is the sale's 120; purchase 1 gets 95 below. The next one is
    // therefore 121, and a count over the purchases alone would give 96.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "NF", "NOME_EMPRESA") VALUES (1, 120, '%1'))")
            .arg(QString::fromLatin1(kCNPJEmpresa)));
    compraCom(1, {});
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "NF" = '95' WHERE "CODCOMPRA" = 1)"));
    compraCom(2, {});
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "NF" = NULL WHERE "CODCOMPRA" = 2)"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VALOR") VALUES (2, 1, 5), (2, 2, 5))"));
    QList<int> perguntas;
    // The inner lambda copies sim because that parameter is gone once the outer call returns. It
    // refers to perguntas, which outlives it and collects each number offered.
    const auto responder = [&](bool sim) {
        return [&perguntas, sim](int n) {
            perguntas << n;
            return sim;
        };
    };
    // A refused number gives 0 and leaves NF null. The yes that follows is offered 121 again, so a
    // refusal makes no gap.
    EXPECT_EQ(NumerarNFeCompra(*con, 2, 1, responder(false)), 0);
    EXPECT_TRUE(ler(QStringLiteral(R"(select "NF" from "COMPRAS" where "CODCOMPRA" = 2)")).isNull());
    EXPECT_EQ(NumerarNFeCompra(*con, 2, 1, responder(true)), 121) << "the no took no number";
    // string_agg skips nulls, so coalesce turns an instalment without a number into "-". Without
    // it, one missed instalment would give "121", with no sign of the other row.
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select string_agg(coalesce("NF", '-'), ',' order by "PARCELA") from "VCTOCOMPRA" )"
                      R"(where "CODCOMPRA" = 2)"))
                  .toString(),
              QStringLiteral("121,121"));
    EXPECT_EQ(ler(QStringLiteral(R"(select "NF" from "COMPRAS" where "CODCOMPRA" = 2)")).toString(),
              QStringLiteral("121"));
    // Purchase 2 now holds 121 itself. It is asked about that number once more and not about 122,
    // which is why the list of questions has 121 three times.
    EXPECT_EQ(NumerarNFeCompra(*con, 2, 1, responder(true)), 121) << "its own number again";
    EXPECT_EQ(perguntas, (QList<int>{121, 121, 121}));
    // Writes pending on the connection would ride on the number's commit.
    con->ExecSQL(QStringLiteral(R"(UPDATE "COMPRAS" SET "N_PEDIDO" = 'PENDENTE' WHERE "CODCOMPRA" = 1)"));
    EXPECT_ANY_THROW(NumerarNFeCompra(*con, 1, 1, responder(true)));
    con->Rollback();
}

TEST_F(CompraNFeTest, ASaleAndAPurchaseNumberedAtOnceGetTwoNumbers) {
    for (int k = 1; k <= 20; ++k) {
        s_db->exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "NOME_EMPRESA") VALUES (%1, '%2'))")
                       .arg(k)
                       .arg(QString::fromLatin1(kCNPJEmpresa)));
        compraCom(k, {});
    }
    // compraCom gave the purchases the numbers 501 to 520. They are cleared so that each purchase
    // still needs a number and the sequence starts at 1.
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "NF" = NULL)"));
    // Each thread opens its own session, so the two compete in the database as two workstations
    // would, and not inside one connection.
    std::thread venda([] {
        auto c = sessao();
        for (int k = 1; k <= 20; ++k)
            talvex::sales::SortearNumeroDF(*c, TDFeModeloDF::moNFe, k, QString::fromLatin1(kCNPJEmpresa));
    });
    std::thread compra([] {
        auto c = sessao();
        for (int k = 1; k <= 20; ++k)
            NumerarNFeCompra(*c, k, 1, [](int) { return true; });
    });
    // Both threads must have finished before the numbers are read, or the count would see only
    // part of them.
    venda.join();
    compra.join();
    // The union all keeps a number given twice, and the distinct count would then drop to 39.
    // Forty distinct integers between 1 and 40 leave neither a repeat nor a gap. The cast is there
    // because NF is text in the purchases and an integer in the sales.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(distinct n) || ' ' || min(n) || ' ' || max(n) from )"
                                 R"((select "NF" as n from "VENDAS" union all select CAST("NF" AS integer) )"
                                 R"(from "COMPRAS") t)"))
                  .toString(),
              QStringLiteral("40 1 40"));
}

TEST_F(CompraNFeTest, ChecksBeforeTheNumber) {
    struct Caso {
        const char* nome;
        QString preparo;
        QStringList esperado;
    };
    // Puts the entry date on yesterday. Two cases add it to other gaps: after the item messages
    // the date is still reported, but after a supplier's gap it is not, so the supplier's message
    // ends the list.
    const QString d =
        QStringLiteral(R"(UPDATE "COMPRAS" SET "DATA" = current_date - 1 WHERE "CODCOMPRA" = 1)");
    const QList<Caso> casos = {
        {"everything in place", QString(), {}},
        {"items without CFOP and NCM: each of them, then the rest",
         QStringLiteral(R"(UPDATE "ITEMCOMPRA" SET "NUMCFOP" = NULL; UPDATE "CADPROD" SET "NCM" = NULL )"
                        R"(WHERE "CODPROD" = 43; )") +
             d,
         {QStringLiteral("Cadastre o CFOP do item n° 1!"), QStringLiteral("Cadastre o CFOP do item n° 2!"),
          QStringLiteral("Cadastre o NCM do item n° 2!"),
          QStringLiteral("Data de Entrada informada deve ser igual ou posterior a data atual!")}},
        {"a supplier without district: only the first of its gaps",
         QStringLiteral(R"(UPDATE "CADFORN" SET "BAIRRO" = NULL, "CEP" = '' WHERE "CODFORN" = 1; )") + d,
         {QStringLiteral("Cadastre o Bairro do cliente!")}},
        {"emitted yesterday",
         QStringLiteral(R"(UPDATE "COMPRAS" SET "DATANF" = current_date - 1 WHERE "CODCOMPRA" = 1)"),
         {QStringLiteral("Data de Emissão NFe informada deve ser igual ou posterior a data atual!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // The register rows belong to the suite and the SetUp of this class does not touch them,
        // so each round first undoes what the preparation of the round before did to the supplier
        // and the products.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADFORN" SET "BAIRRO" = 'CENTRO', "CEP" = '93260-000' WHERE "CODFORN" = 1; )"
            R"(UPDATE "CADPROD" SET "NCM" = '09012100' WHERE "CODPROD" IN (42, 43))"));
        compraCom(1, {{42, "1.102", 1, 10}, {43, "1.102", 1, 10}});
        if (!c.preparo.isEmpty())
            s_db->exec(c.preparo);
        EXPECT_EQ(PendenciasNFeCompra(*con, 1, QDate::currentDate()), c.esperado);
        // The check is called directly here, without the rollback in preencher, so the round ends
        // the transaction itself before the next one rewrites the purchase.
        con->Rollback();
    }
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADFORN" SET "BAIRRO" = 'CENTRO', "CEP" = '93260-000' WHERE "CODFORN" = 1; )"
        R"(UPDATE "CADPROD" SET "NCM" = '09012100' WHERE "CODPROD" IN (42, 43))"));
}

// The numeric code of the key: drawn once and kept, or read from the stored key.
TEST_F(CompraNFeTest, TheKeysCodeIsDrawnOnceOrReadFromTheStoredKey) {
    compraCom(1, {{42, "1.102", 1, 10}});
    // preencher rolls back after the filling, so a code found in CNF afterwards must have been
    // committed by the filling itself. The second filling then has to take it from there and draw
    // no other.
    const int sorteado = preencher(1)->Ide.cNF;
    EXPECT_EQ(ler(QStringLiteral(R"(select "CNF" from "COMPRAS" where "CODCOMPRA" = 1)")).toInt(), sorteado)
        << "committed with the purchase";
    EXPECT_EQ(preencher(1)->Ide.cNF, sorteado) << "kept through the next filling";
    // A key has 44 digits, and digits 36 to 43 are the numeric code: here 87654321, before the
    // final check digit 0. With the "NFe" prefix they sit three characters further on, so the
    // prefix has to be dropped first. The purchase already has a drawn code, so the loop also
    // shows that the stored key prevails over it.
    const QString chave = QStringLiteral("35240506929383000163550010000005011876543210");
    for (const QString& guardada : {chave, QStringLiteral("NFe") + chave}) {
        s_db->exec(
            QStringLiteral(R"(UPDATE "COMPRAS" SET "CHAVE" = '%1' WHERE "CODCOMPRA" = 1)").arg(guardada));
        EXPECT_EQ(preencher(1)->Ide.cNF, 87654321) << guardada.toStdString();
    }
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "CHAVE" = '3524X' WHERE "CODCOMPRA" = 1)"));
    // The catch is written out because the message matters as well: it has to name the column.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
        preencher(1);
        ADD_FAILURE() << "a key that is no key";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("(CHAVE)"))) << e.what();
    }
}

TEST_F(CompraNFeTest, PurposeReferencesAndInstalments) {
    struct Caso {
        const char* finalidade;
        TDFeFinalidadeNFe esperada;
        int referencias;
    } casos[] = {{"Normal", TDFeFinalidadeNFe::fnNormal, 0},
                 {"Ajuste", TDFeFinalidadeNFe::fnAjuste, 0},
                 {"Complementar", TDFeFinalidadeNFe::fnComplementar, 3},
                 {"Devolução", TDFeFinalidadeNFe::fnDevolucao, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.finalidade);
        SetUp();
        s_db->exec(QStringLiteral(R"(DELETE FROM "REF_CHAVE_NFE")"));
        compraCom(1, {{42, "1.102", 1, 10}}, QStringLiteral(R"(, "FINALIDADE_NFE", "TOTAL")"),
                  QStringLiteral(", '%1', 100").arg(QString::fromUtf8(c.finalidade)));
        // Each key is one digit repeated 44 times, so its first character identifies it. The order
        // 3, 1, 2 differs from a sorted one. The rows exist for all four purposes, and Normal and
        // Ajuste must leave them out.
        for (const char* k : {"3", "1", "2"})
            s_db->exec(
                QStringLiteral(R"(INSERT INTO "REF_CHAVE_NFE" ("CODCOMPRA", "REF_CHAVE") VALUES (1, '%1'))")
                    .arg(QString(44, QLatin1Char(k[0]))));
        const auto n = preencher(1);
        EXPECT_EQ(n->Ide.finNFe, c.esperada);
        QStringList refs;
        for (int i = 0; i < n->Ide.NFref.Count(); ++i)
            refs << n->Ide.NFref[i]->refNFe.left(1);
        EXPECT_EQ(refs.join(QString()), c.referencias ? QStringLiteral("312") : QString())
            << "in table order";
    }
    // Instalments 1, 9, 10, 11 and 100, 90.00 of a total of 100.00.
    for (int p : {1, 9, 10, 11, 100})
        s_db->exec(QStringLiteral(R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VALOR", "VCTO") )"
                                  R"(VALUES (1, %1, 18, '2026-06-01'))")
                       .arg(p));
    // Purchase 1 is still the one of the last round, with a total of 100. Five instalments of 18
    // make a net value of 90, and the remaining 10 becomes the discount. Numbers are padded to
    // three digits; a text order of the bare numbers would give 1, 10, 100, 11, 9.
    const auto n = preencher(1);
    QStringList dups;
    for (int i = 0; i < n->Cobr.Dup.Count(); ++i)
        dups << n->Cobr.Dup[i]->nDup;
    EXPECT_EQ(dups.join(u' '), QStringLiteral("001 009 010 011 100"));
    EXPECT_EQ(n->Cobr.Fat.vLiq.toDouble(), 90);
    EXPECT_EQ(n->Cobr.Fat.vDesc.toDouble(), 10);
    // The count is asserted because the next line indexes the entry. The payment is "no payment"
    // although the purchase has instalments.
    ASSERT_EQ(n->pag.Count(), 1) << "one payment entry";
    EXPECT_EQ(n->pag[0]->tPag, TDFeFormaPagamento::fpSemPagamento);
}

TEST_F(CompraNFeTest, AdditionalInformationByTheItemsCFOPsAndTheRegime) {
    struct Caso {
        const char* nome;
        QList<Item> itens;
        const char* crt;
        QString esperado;
    };
    const QString simples =
        QStringLiteral("I- \"DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL\". II- "
                       "\"NÃO GERA DIREITO A CRÉDITO FISCAL DE ISS E IPI\".");
    // The text is compared whole, so spaces and dots count. With one CFOP the "CFOP:" part is
    // empty but keeps its dot. For 1.102, 5.202, 1.102, 6.202 the repeat is dropped and the first
    // two distinct codes are listed, with their notes joined by a semicolon; 6.202 does not
    // appear. The declaration follows "NCM" with no separator.
    const QList<Caso> casos = {
        {"one CFOP: its note only",
         {{42, "1.102", 1, 1}, {43, "1.102", 1, 1}},
         "3",
         QStringLiteral("OBS.  .  .  PEDIDO: P-1.  NOTA DA COMPRA.  CAPITULO 7 DA NCM")},
        {"A, B, A, C: A and B",
         {{42, "1.102", 1, 1}, {43, "5.202", 1, 1}, {42, "1.102", 1, 1}, {43, "6.202", 1, 1}},
         "3",
         QStringLiteral("OBS.  CFOP: 1.102 / 5.202.  .  PEDIDO: P-1.  NOTA DA COMPRA.;NOTA DA DEVOLUCAO.  "
                        "CAPITULO 7 DA NCM")},
        {"Simples Nacional: the declaration",
         {{42, "1.102", 1, 1}},
         "1",
         QStringLiteral("OBS.  .  .  PEDIDO: P-1.  NOTA DA COMPRA.  CAPITULO 7 DA NCM") + simples},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        compraCom(1, c.itens, QStringLiteral(R"(, "DADOSADIC", "N_PEDIDO")"),
                  QStringLiteral(", 'OBS', 'P-1'"));
        EXPECT_EQ(preencher(1, c.crt)->InfAdic.infCpl, c.esperado);
    }
}

TEST_F(CompraNFeTest, TheSuppliersRegistrationIndicator) {
    struct Caso {
        const char* cpf;
        const char* rg;
        bool naoContribuinte;
        TindIEDest indicador;
        const char* ie;
    } casos[] = {
        {"33.444.555/0001-10", "123.456", false, TindIEDest::inContribuinte, "123456"},
        {"33.444.555/0001-10", nullptr, false, TindIEDest::inIsento, ""},
        {"33.444.555/0001-10", nullptr, true, TindIEDest::inNaoContribuinte, ""},
        {"123.456.789-09", "99.8", false, TindIEDest::inContribuinte, "998"},
        {"123.456.789-09", "99.8", true, TindIEDest::inNaoContribuinte, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cpf) + " " + (c.rg ? c.rg : "-") + (c.naoContribuinte ? " nc" : ""));
        SetUp();
        // The quotes are added here and not in the statement, so a null registration becomes SQL
        // NULL instead of the text 'NULL'. The flag for a non-contributor wins over a
        // registration: the last case has "99.8" and still gives an empty IE. Otherwise only the
        // digits are kept, as in "123.456" to "123456".
        s_db->exec(
            QStringLiteral(R"(UPDATE "CADFORN" SET "CPF" = '%1', "RG" = %2, "NAO_CONTRIBUINTE_ICMS" = %3 )"
                           R"(WHERE "CODFORN" = 1)")
                .arg(QString::fromLatin1(c.cpf),
                     c.rg ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.rg)) : QStringLiteral("NULL"),
                     c.naoContribuinte ? QStringLiteral("true") : QStringLiteral("false")));
        compraCom(1, {{42, "1.102", 1, 1}});
        const auto n = preencher(1);
        EXPECT_EQ(n->Dest.indIEDest, c.indicador);
        EXPECT_EQ(n->Dest.IE, QString::fromLatin1(c.ie));
    }
    // The last case leaves a CPF and the non-contributor flag on the supplier, which the suite
    // shares.
    s_db->exec(QStringLiteral(R"(UPDATE "CADFORN" SET "CPF" = '33.444.555/0001-10', "RG" = '123.456', )"
                              R"("NAO_CONTRIBUINTE_ICMS" = false WHERE "CODFORN" = 1)"));
}

// Items: the ICMS group by the situation code, and freight and discount shared in cents so that the items
// add up to the totals.
TEST_F(CompraNFeTest, ItemsTaxesAndShares) {
    // The lines are worth 1, 2 and 1 of a subtotal of 4. Freight of 10 splits into 2.50, 5.00 and
    // 2.50, and the discount of 1 into 0.25, 0.50 and 0.25.
    compraCom(1, {{42, "1.102", 1, 1, "000"}, {43, "1.102", 2, 1, "101"}, {42, "1.102", 1, 1, "090"}},
              QStringLiteral(R"(, "SUBTOTAL", "VALORFRETE", "DESCVALOR")"), QStringLiteral(", 4, 10, 1"));
    const auto n = preencher(1);
    ASSERT_EQ(n->Det.Count(), 3);
    EXPECT_EQ(n->Det[0]->Imposto.ICMS.CST, TCSTIcms::cst00);
    // preencher uses regime "3" here, so it is the item's own code "101" that selects the CSOSN
    // and not the regime.
    EXPECT_EQ(n->Det[1]->Imposto.ICMS.CSOSN, TCSOSNIcms::csosn101);
    EXPECT_EQ(n->Det[2]->Imposto.ICMS.CST, TCSTIcms::cstVazio) << "090 sets neither";
    EXPECT_EQ(n->Det[2]->Imposto.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
    QStringList frete, desconto;
    for (int i = 0; i < 3; ++i) {
        frete << QString::number(n->Det[i]->Prod.vFrete.toDouble(), 'f', 2);
        desconto << QString::number(n->Det[i]->Prod.vDesc.toDouble(), 'f', 2);
    }
    EXPECT_EQ(frete.join(u' '), QStringLiteral("2.50 5.00 2.50"));
    EXPECT_EQ(desconto.join(u' '), QStringLiteral("0.25 0.50 0.25"));

    // 10.00 over 1.00 and 2.00.
    SetUp();
    // A third of 10 is 3.33 in cents, and the other item takes 6.67. The weight is quantity times
    // price: here the second item is 1 at 2.00, above it was 2 at 1.00.
    compraCom(2, {{42, "1.102", 1, 1}, {43, "1.102", 1, 2}}, QStringLiteral(R"(, "SUBTOTAL", "VALORFRETE")"),
              QStringLiteral(", 3, 10"));
    const auto m = preencher(2);
    EXPECT_EQ(QString::number(m->Det[0]->Prod.vFrete.toDouble(), 'f', 2) + u' ' +
                  QString::number(m->Det[1]->Prod.vFrete.toDouble(), 'f', 2),
              QStringLiteral("3.33 6.67"));
    EXPECT_EQ(m->Total.ICMSTot.vFrete.toDouble(), 10);

    // Nothing to share a freight over; a postal code without digits.
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "SUBTOTAL" = 0 WHERE "CODCOMPRA" = 2)"));
    EXPECT_ANY_THROW(preencher(2));
    // The subtotal goes back to 3 first. At 0 the freight would already throw, and the postal code
    // would not be what is tested.
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "SUBTOTAL" = 3 WHERE "CODCOMPRA" = 2; )"
                              R"(UPDATE "CADFORN" SET "CEP" = 'SEM CEP' WHERE "CODFORN" = 1)"));
    try {
        preencher(2);
        ADD_FAILURE() << "a postal code without digits";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("(CEP)")) &&
                    QString::fromUtf8(e.what()).contains(QStringLiteral("SEM CEP")))
            << e.what();
    }
    s_db->exec(QStringLiteral(R"(UPDATE "CADFORN" SET "CEP" = '93260-000' WHERE "CODFORN" = 1)"));
}

} // namespace
} // namespace compra_nfe_test
