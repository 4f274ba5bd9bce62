// The quote record: one number source, statuses, counts per seller and the copy of a quote.
#include "orcamento_fixture.h"

#include "commerce/quotes/quotes_exceptions.h"

#include <QDateTime>

namespace talvex::test {
namespace {

using talvex::commerce::EOrcamento;

// Adds two ways to put rows in "ORC" without the DAO or the screen: gravado stores a row under a
// number the test picks, olderScreenRow lets the database number it. The numbering test needs the
// second; the status, count and copy tests need fixed numbers they can name again.
class OrcamentoRegistroTest : public OrcamentoTest {
protected:
    // A quote stored by another workstation.
    static void gravado(int cod, const QString& colunas, const QString& valores) {
        // Each arg fills the lowest marker left, so the order is columns, number, values. Both
        // lists are pasted as raw SQL: texts bring their own single quotes and the two lists must
        // have the same length. Since "CODVENDA" is given, the column's default isn't used and no
        // number is drawn.
        s_db->exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA", %1) VALUES (%2, %3))")
                       .arg(colunas)
                       .arg(cod)
                       .arg(valores));
    }
    // Inserts nothing but defaults, so the number comes from the column itself, and does it in a
    // session of its own, as a second workstation would.
    int olderScreenRow() {
        auto s = modulo->outraSessao();
        const int n =
            s->ExecSQLScalar(QStringLiteral(R"(INSERT INTO "ORC" DEFAULT VALUES RETURNING "CODVENDA")"))
                .toInt();
        // Other sessions can't see the row before this commit, and the count of 2 at the end of
        // the numbering test includes it.
        s->Commit();
        return n;
    }
};

TEST_F(OrcamentoRegistroTest, BothGenerationsAndAbandonedQuotesDrawFromOneGrowingSource) {
    auto& o = abrir();
    const int primeiro = o.Incluir();
    o.Cancelar(); // abandoned: no row, the number stays used
    const int segundo = o.Incluir();
    // The table is still empty here, so a number worked out as "highest row plus one" would repeat
    // primeiro.
    EXPECT_EQ(segundo, primeiro + 1);
    o.Cancelar();
    const int antigo = olderScreenRow();
    EXPECT_EQ(antigo, segundo + 1);
    const int terceiro = o.Incluir();
    cab("CODCLI").SetAsInteger(1);
    cab("CODVEND").SetAsInteger(7);
    ASSERT_TRUE(o.Salvar());
    EXPECT_EQ(terceiro, antigo + 1);
    // Four numbers were drawn but two rows exist: the older screen's and the saved one. The two
    // cancelled quotes left gaps.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 2);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = %1)").arg(terceiro)).toString(),
        QStringLiteral("EM NEGOCIAÇÃO"));
}

TEST_F(OrcamentoRegistroTest, StatusUpdatesStampOnlyTheFinishingDayAndLeaveUnknownNumbersAlone) {
    struct Caso {
        TStatusOrc status;
        const char* texto;
        // Whether this status fills "DATA_FINALIZADO".
        bool data;
    };
    for (const Caso& c :
         {Caso{TStatusOrc::stAprovado, "APROVADO", false}, Caso{TStatusOrc::stFinalizado, "FINALIZADO", true},
          Caso{TStatusOrc::stCancelado, "CANCELADO", false}}) {
        SCOPED_TRACE(c.texto);
        // Each case starts from fresh rows. Otherwise the date stamped by the FINALIZADO case
        // would still be on quote 10 when the CANCELADO case expects null.
        s_db->exec(QStringLiteral(R"(DELETE FROM "ORC")"));
        gravado(10, QStringLiteral(R"("STATUS")"), QStringLiteral("'EM NEGOCIAÇÃO'"));
        gravado(11, QStringLiteral(R"("STATUS")"), QStringLiteral("'EM NEGOCIAÇÃO'"));
        TModeloDAOOrc dao(*modulo->dados().ZConnectionDB, *modulo->dados().ZQuery);
        // The leading blank is deliberate: " 10" has to reach quote 10. Quote 11 is the neighbour
        // that must keep its status.
        dao.AtualizarStatus(QStringLiteral(" 10"), c.status);
        // No quote 999 exists; the call has to pass without an exception and without touching 10
        // or 11.
        dao.AtualizarStatus(QStringLiteral("999"), c.status);
        modulo->trabalho().Commit();
        EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 10)")).toString(),
                  QLatin1String(c.texto));
        EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 11)")).toString(),
                  QStringLiteral("EM NEGOCIAÇÃO"));
        const QVariant fim =
            ler(QStringLiteral(R"(select "DATA_FINALIZADO" from "ORC" where "CODVENDA" = 10)"));
        EXPECT_EQ(fim.isNull(), !c.data);
        if (c.data) {
            EXPECT_EQ(fim.toDateTime().date(), QDate::currentDate());
            // The column holds the day at midnight, not the moment of finishing.
            EXPECT_EQ(fim.toDateTime().time(), QTime(0, 0));
        }
    }
    TModeloDAOOrc dao(*modulo->dados().ZConnectionDB, *modulo->dados().ZQuery);
    // The text as a whole must be a number. It is refused, not cut down to its leading 10.
    EXPECT_THROW(dao.AtualizarStatus(QStringLiteral("10 or 1=1"), TStatusOrc::stCancelado), EOrcamento);
}

TEST_F(OrcamentoRegistroTest, CountsASellersQuotesInAStatusAndZeroWithoutAny) {
    gravado(20, QStringLiteral(R"("STATUS", "CODVEND")"), QStringLiteral("'APROVADO', 7"));
    gravado(21, QStringLiteral(R"("STATUS", "CODVEND")"), QStringLiteral("'APROVADO', 7"));
    // Same seller, other status: with a filter on the seller alone the count below would be 3, not
    // 2.
    gravado(22, QStringLiteral(R"("STATUS", "CODVEND")"), QStringLiteral("'CANCELADO', 7"));
    TModeloDAOOrc dao(*modulo->dados().ZConnectionDB, *modulo->dados().ZQuery);
    EXPECT_EQ(dao.ConsultarStatus(QStringLiteral("7"), TStatusOrc::stAprovado), 2);
    EXPECT_EQ(dao.ConsultarStatus(QStringLiteral("8"), TStatusOrc::stAprovado), 0);
    // Left open for the caller, one row.
    EXPECT_EQ(dao.ZQuery().RecordCount(), 1);
    // An aggregate without grouping gives one row even when nothing matches, hence one record
    // holding 0. PostgreSQL names the unaliased column "count".
    EXPECT_EQ(dao.ZQuery().FieldByName(QStringLiteral("count")).AsInteger(), 0);
    EXPECT_THROW(dao.ConsultarStatus(QStringLiteral("sete"), TStatusOrc::stAprovado), EOrcamento);
}

TEST_F(OrcamentoRegistroTest, ACopyIsANewQuoteWithEveryItemColumnAndCommitsNothingElse) {
    // The source carries marks a copy must lose (status, invoiced, deleted, both finishing dates)
    // next to values it must keep. The '%1' is filled with the CNPJ before gravado sees the text,
    // so it can't clash with gravado's own markers.
    gravado(30,
            QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "FATURADO", "DELETADO", "DATA", "DATA_FIN", )"
                           R"("DATA_FINALIZADO", "SUBTOTAL", "TOTAL", "OBS", "REV_CONS", "NOME_EMPRESA")"),
            QStringLiteral("1, 7, 'APROVADO', true, true, '2025-03-01 10:00', '2025-03-02 11:00', "
                           "'2025-03-03', 50, 50, 'ENTREGA RAPIDA', '&REVENDA', '%1'")
                .arg(QLatin1String(kCnpjSP)));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "UN", )"
        R"("CALC_VOL", "TIPO_VENDA", "VALOR_PED", "OBS", "STPEDIDO") VALUES )"
        R"((30, 1, 42, 2, 20, 'CX', true, 'Venda', 18, 'SEM ACUCAR', 'PENDENTE'), )"
        R"((30, 2, 43, 1, 10, 'KG', false, 'Bonificação', NULL, NULL, 'PENDENTE'))"));
    // Another tab's pending work on the work connection stays pending.
    modulo->trabalho().ExecSQL(QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA") VALUES (31))"));

    // After setval to 100 the next number drawn is 101, clear of the rows 30 and 31 written by
    // hand.
    s_db->exec(QStringLiteral("SELECT setval('orc_sequence', 100)"));
    TModeloDAOOrc dao(*modulo->dados().ZConnectionDB, *modulo->dados().ZQuery);
    const int copia = dao.Duplicar(QStringLiteral("30"));
    // Row 31 would be counted here if Duplicar had committed the work connection.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC" where "CODVENDA" = 31)")).toInt(), 0);
    // Drops row 31. The copy is read after this and from a new session, so it must have been
    // committed apart from that pending work.
    modulo->trabalho().Rollback();

    EXPECT_EQ(copia, 101); // the column's default: the one number source
    auto s = modulo->outraSessao();
    TDBQuery q(s.get());
    q.SQL.SetText(QStringLiteral(R"(select * from "ORC" where "CODVENDA" = :c)"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(copia);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // Captures q by reference and looks the field up at each call, so it serves the header query
    // and, after the reopening, the items.
    const auto c = [&](const char* n) { return q.FieldByName(QString::fromLatin1(n)); };
    EXPECT_EQ(c("STATUS").AsString(), QStringLiteral("EM NEGOCIAÇÃO"));
    EXPECT_FALSE(c("FATURADO").AsBoolean());
    EXPECT_FALSE(c("DELETADO").AsBoolean());
    EXPECT_TRUE(c("DATA_FIN").IsNull());
    EXPECT_TRUE(c("DATA_FINALIZADO").IsNull());
    // The copy is dated now, not with the source's date; two minutes either way allow for a slow
    // run.
    EXPECT_LT(std::abs(c("DATA").AsDateTime().secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(c("CODCLI").AsInteger(), 1);
    EXPECT_EQ(c("OBS").AsString(), QStringLiteral("ENTREGA RAPIDA"));
    EXPECT_EQ(c("REV_CONS").AsString(), QStringLiteral("&REVENDA"));
    EXPECT_DOUBLE_EQ(c("TOTAL").AsFloat(), 50);
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select * from "ITEMORC" where "CODVENDA" = :c order by "N_ITEM")"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(copia);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(c("UN").AsString(), QStringLiteral("CX"));
    EXPECT_TRUE(c("CALC_VOL").AsBoolean());
    EXPECT_EQ(c("TIPO_VENDA").AsString(), QStringLiteral("Venda"));
    EXPECT_DOUBLE_EQ(c("VALOR_PED").AsFloat(), 18);
    EXPECT_EQ(c("OBS").AsString(), QStringLiteral("SEM ACUCAR"));
    q.Next();
    EXPECT_EQ(c("TIPO_VENDA").AsString(), QStringLiteral("Bonificação"));
    q.Close();
    s->Rollback();
    // The original keeps its marks.
    EXPECT_TRUE(ler(QStringLiteral(R"(select "FATURADO" from "ORC" where "CODVENDA" = 30)")).toBool());
    // A number without a quote and a text that is no number both end in the exception, not in an
    // empty copy.
    EXPECT_THROW(dao.Duplicar(QStringLiteral("777")), EOrcamento);
    EXPECT_THROW(dao.Duplicar(QStringLiteral("x")), EOrcamento);
}

} // namespace
} // namespace talvex::test
