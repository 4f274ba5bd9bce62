// "Alterar Status": the customer's answer recorded on the quote the entry screen shows.
#include "commerce/quotes/finaliza_orcamento.h"
#include "orcamento_fixture.h"

namespace talvex::test {

using talvex::commerce::FinalizaOrcamento;

// Each test starts with quote 201 current, finished and without a decision date. Quote 202 is
// already approved and dated, for the cases where an earlier date matters.
class FinalizaOrcamentoTest : public OrcamentoTest {
protected:
    void SetUp() override {
        OrcamentoTest::SetUp();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "STATUS", "DATA", "DATA_FIN") VALUES )"
            R"((201, 1, 7, 'FINALIZADO', now(), NULL), (202, 2, 7, 'APROVADO', now(), '2026-02-03'))"));
        abrir().VinculaCodVenda(201);
    }
    // Queries the stored row instead of the open dataset, so pending edits do not pass for saved
    // ones. The column name is put into the text because SQL cannot take an identifier as a
    // parameter.
    QVariant coluna(int cod, const char* c) {
        return ler(
            QStringLiteral(R"(select "%1" from "ORC" where "CODVENDA" = %2)").arg(QLatin1String(c)).arg(cod));
    }
};

TEST_F(FinalizaOrcamentoTest, ApprovingWithAnEmptyDateStoresTheServersTodayWithoutTimeWhateverTheStatus) {
    FinalizaOrcamento dialogo(*orc);
    dialogo.EscolherOpcao(FinalizaOrcamento::Aprovado);
    EXPECT_EQ(orc->ZTVendas().State(), TDataSetState::dsEdit) << "choosing an option edits the quote";
    dialogos->Answer(mrYes);
    // Slashes and blanks alone count as no date, so the server's current day is used.
    ASSERT_TRUE(dialogo.Alterar(QStringLiteral("  /  /    "), QStringLiteral("cliente aceitou")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma operação?"));
    EXPECT_EQ(coluna(201, "STATUS").toString(), QStringLiteral("APROVADO")) << "a finished quote too";
    // The expected day also comes from the server, so a different clock on this machine does not
    // matter. Midnight shows that the time was left out.
    EXPECT_EQ(coluna(201, "DATA_FIN").toDateTime(),
              QDateTime(ler(QStringLiteral("select CURRENT_DATE")).toDate(), QTime(0, 0)));
    EXPECT_EQ(coluna(201, "JUSTIFICATIVA").toString(), QStringLiteral("CLIENTE ACEITOU"));

    // A typed date is the decision date.
    orc->VinculaCodVenda(202);
    FinalizaOrcamento outra(*orc);
    outra.EscolherOpcao(FinalizaOrcamento::Aprovado);
    dialogos->Answer(mrYes);
    ASSERT_TRUE(outra.Alterar(QStringLiteral("15/03/2026"), QString()));
    EXPECT_EQ(coluna(202, "DATA_FIN").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
}

TEST_F(FinalizaOrcamentoTest, RefusingKeepsTheApprovalDate) {
    orc->VinculaCodVenda(202);
    FinalizaOrcamento dialogo(*orc);
    dialogo.EscolherOpcao(FinalizaOrcamento::NaoAprovado);
    dialogos->Answer(mrYes);
    // A date is passed but must be ignored on a refusal: DATA_FIN stays at 3 February, while the
    // reason is still stored, in capitals.
    ASSERT_TRUE(dialogo.Alterar(QStringLiteral("20/03/2026"), QStringLiteral("preço")));
    EXPECT_EQ(coluna(202, "STATUS").toString(), QStringLiteral("NÃO APROVADO"));
    EXPECT_EQ(coluna(202, "DATA_FIN").toDateTime(), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    EXPECT_EQ(coluna(202, "JUSTIFICATIVA").toString(), QStringLiteral("PREÇO"));
}

TEST_F(FinalizaOrcamentoTest, WithoutAnOptionDeclinedOrClosedNothingIsWritten) {
    {
        // The dialog has its own block because its destruction is under test: choosing an option
        // put the quote in edit, and closing has to return it to browse with the old status.
        FinalizaOrcamento dialogo(*orc);
        dialogos->Answer(mrOk);
        EXPECT_FALSE(dialogo.ConferirOpcao());
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Escolha uma das opções!"));
        EXPECT_FALSE(dialogo.Alterar(QString(), QString()));
        dialogo.EscolherOpcao(FinalizaOrcamento::Aprovado);
        EXPECT_TRUE(dialogo.ConferirOpcao());
        dialogos->Answer(mrNo);
        EXPECT_FALSE(dialogo.Alterar(QString(), QStringLiteral("NAO")));
        // Yes answers the confirmation and OK the message about the date, so the question comes
        // before the date is rejected.
        dialogos->Answer(mrYes);
        dialogos->Answer(mrOk);
        EXPECT_FALSE(dialogo.Alterar(QStringLiteral("31/02/2026"), QString())) << "no such day";
    } // closed without a change
    EXPECT_EQ(orc->ZTVendas().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(orc->ZTVendas().FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("FINALIZADO"));
    EXPECT_EQ(coluna(201, "STATUS").toString(), QStringLiteral("FINALIZADO"));
    EXPECT_TRUE(coluna(201, "DATA_FIN").isNull());
}

} // namespace talvex::test
