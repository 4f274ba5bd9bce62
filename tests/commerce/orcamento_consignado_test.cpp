// Consigned quotes move the seller's location stock in the quote's transaction and log every move; the
// item's additional-data dialog edits the quote item's observation.
#include "../app/users_fixture.h"
#include "app/cad_user_permissoes.h"
#include "orcamento_fixture.h"

#include "commerce/quotes/frm_dados_item_orc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace talvex::test {
namespace {

// Turns the consigned option on for each of its tests, so every new quote here asks whether it is
// consigned and an answer must be queued before Incluir is called. The helpers look at stock and
// log from outside the quote's transaction, which lets the tests tell a pending move from a saved
// one.
class OrcamentoConsignadoTest : public OrcamentoTest {
protected:
    void SetUp() override {
        OrcamentoTest::SetUp();
        opcao("OPCAO_ORCAMENTO_CONSIGNADO");
    }
    // A new consigned quote of customer 1 with seller 7, whose user keeps location 5.
    void consignado(TModalResult importarMinimos = mrNo) {
        abrir();
        // Answers are queued before the call that asks for them: this one is used up by Incluir,
        // the one below by SairVendedor.
        dialogos->Answer(mrYes); // "Lançar orçamento como CONSIGNADO?"
        orc->Incluir();
        cab("CODCLI").SetAsInteger(1);
        cab("CODVEND").SetAsInteger(7);
        // mrNo declines bringing in the items below the location's minimum, so the quote starts
        // empty; mrYes fills it.
        dialogos->Answer(importarMinimos);
        orc->SairVendedor();
        // The location is not typed anywhere: leaving the seller field derives it from the seller.
        // The stock checks below all count on it being 5.
        ASSERT_EQ(cab("ID_ESTOQUE_LOCALIDADE").AsInteger(), 5);
    }
    // A missing stock row and a row holding 0 both read as 0, so tests that care about the row
    // itself count rows separately.
    double local(int codProd) {
        return ler(QStringLiteral(R"(select COALESCE(sum("QTDE"), 0) from "ESTOQUE_PRODUTO" where )"
                                  R"("ID_ESTOQUE_LOCALIDADE" = 5 and "ID_PRODUTO" = %1)")
                       .arg(codProd))
            .toDouble();
    }
    // The product's log as "code:quantity" lines, oldest first.
    QStringList log(int codProd) {
        // Uses a session of its own, so log rows still pending in the quote's transaction do not
        // show up.
        auto s = modulo->outraSessao();
        TDBQuery q(s.get());
        // The loop below reads the columns by position, so their order here must stay in step with
        // the Fields indexes.
        q.SQL.SetText(QStringLiteral("select tipo_crud, qtde, origem, id_origem, id_estoque_localidade from "
                                     "log_produto where id_produto = :p order by id_log_produto"));
        q.ParamByName(QStringLiteral("p")).SetAsInteger(codProd);
        q.Open();
        QStringList l;
        // Each row is checked for origin and location while it is read, so a move logged under
        // another origin or place fails the calling test even when its quantity is right.
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(q.Fields(2).AsString(), QStringLiteral("CONSIGNADO"));
            EXPECT_EQ(q.Fields(4).AsInteger(), 5);
            // The tests below expect code 0 for the first move into the location, 2 for a changed
            // quantity and 3 for a return. A whole number prints without decimals, so 5.0 becomes
            // "0:5".
            l << QStringLiteral("%1:%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsFloat());
        }
        return l;
    }
};

TEST_F(OrcamentoConsignadoTest, SavingEditingAndDeletingMoveTheLocationByTheDifference) {
    consignado();
    adicionar(42, QStringLiteral("5"));
    adicionar(44, QStringLiteral("1")); // no stock control: never moves
    EXPECT_DOUBLE_EQ(local(42), 0);     // nothing moves before "Salvar"
    ASSERT_TRUE(orc->Salvar());
    const int numero = orc->CodVenda();
    EXPECT_DOUBLE_EQ(local(42), 5);
    // Counts rows because local(44) would be 0 either way: a product without stock control must
    // not even get a row.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ESTOQUE_PRODUTO" where "ID_PRODUTO" = 44)")).toInt(), 0);
    EXPECT_EQ(log(42), QStringList{QStringLiteral("0:5")});
    // One log row exists so far, so the query needs no filter; it must point back to the quote's
    // number.
    EXPECT_EQ(ler(QStringLiteral("select id_origem from log_produto")).toInt(), numero);
    // Consigning fills the location but leaves the product's own stock figure untouched.
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble(), 100);

    ASSERT_TRUE(orc->Alterar());
    orc->ZTItemVenda().First();
    orc->AlterarItem();
    orc->DefinirQuantidade(QStringLiteral("8"));
    orc->PostarItem();
    EXPECT_DOUBLE_EQ(local(42), 5); // pending in the quote's transaction
    orc->AlterarItem();
    // A second change within the same edit: it is measured against the 8 just posted, not against
    // the 5 last saved.
    orc->DefinirQuantidade(QStringLiteral("2"));
    orc->PostarItem();
    ASSERT_TRUE(orc->Salvar());
    EXPECT_DOUBLE_EQ(local(42), 2);

    ASSERT_TRUE(orc->Alterar());
    orc->ZTItemVenda().First();
    orc->ExcluirItem();
    ASSERT_TRUE(orc->Salvar());
    EXPECT_DOUBLE_EQ(local(42), 0);
    // Each change logs its difference: 5 to 8 gives 3, then 8 to 2 gives -6, both kept instead of
    // one net -3. Deleting the item logs the 2 that were left, as a positive quantity under code
    // 3.
    EXPECT_EQ(log(42), (QStringList{QStringLiteral("0:5"), QStringLiteral("2:3"), QStringLiteral("2:-6"),
                                    QStringLiteral("3:2")}));
    // The row for product 42 stays with quantity 0 after its item is gone.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ESTOQUE_PRODUTO")")).toInt(), 1);
}

TEST_F(OrcamentoConsignadoTest, DeletingAQuoteReturnsEveryItemAndKeepsTheRows) {
    consignado();
    adicionar(42, QStringLiteral("4"));
    adicionar(43, QStringLiteral("3"));
    ASSERT_TRUE(orc->Salvar());
    const int numero = orc->CodVenda();
    // Excluir asks for confirmation first.
    dialogos->Answer(mrYes);
    ASSERT_TRUE(orc->Excluir());
    EXPECT_DOUBLE_EQ(local(42), 0);
    EXPECT_DOUBLE_EQ(local(43), 0);
    // The return carries the full quantity of the item, positive, since code 3 already tells the
    // direction.
    EXPECT_EQ(log(43), (QStringList{QStringLiteral("0:3"), QStringLiteral("3:3")}));
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "DELETADO" from "ORC" where "CODVENDA" = %1)").arg(numero)).toBool());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMORC" where "CODVENDA" = %1)").arg(numero)).toInt(),
        2);
}

TEST_F(OrcamentoConsignadoTest, AFailedMoveLeavesLocationAndLogAsBefore) {
    // The location already holds as much of the sugar as its column can: one more overflows.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE") )"
                       R"(VALUES (5, 43, 99999999999))"));
    consignado();
    // This move could succeed by itself. It is in the quote to show that it does not survive the
    // overflow of the other item.
    adicionar(42, QStringLiteral("5"));
    adicionar(43, QStringLiteral("1"));
    EXPECT_ANY_THROW(orc->Salvar());
    // The user stays in the edit after the error. PostgreSQL refuses further queries in an aborted
    // transaction, so the two counts below can only run if the failed work was undone first.
    EXPECT_TRUE(orc->Editando());
    // Inside the still open edit nothing of the save is left either.
    EXPECT_EQ(orc->Conexao().ExecSQLScalar(QStringLiteral("select count(*) from log_produto")).toInt(), 0);
    // Asked over the quote's own connection, because another session could not see uncommitted
    // rows and would report 0 even if some were left.
    EXPECT_EQ(orc->Conexao()
                  .ExecSQLScalar(
                      QStringLiteral(R"(select count(*) from "ESTOQUE_PRODUTO" where "ID_PRODUTO" = 42)"))
                  .toInt(),
              0);
    // After cancelling, the same facts are checked from outside, and the quote, which was new,
    // must not exist at all.
    orc->Cancelar();
    EXPECT_DOUBLE_EQ(local(42), 0);
    EXPECT_DOUBLE_EQ(local(43), 99999999999.0);
    EXPECT_TRUE(log(42).isEmpty());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 0);
}

TEST_F(OrcamentoConsignadoTest, TwoWorkstationsMovingOneProductEndAtTheExactSum) {
    consignado();
    adicionar(42, QStringLiteral("5"));
    auto& primeiro = *orc;
    // A second data object with its own user session plays the other workstation. Both share one
    // dialog queue, so answers must be queued in the order the calls are made.
    auto segundo = std::make_unique<talvex::commerce::OrcamentoDados>(
        base(), talvex::commerce::SessaoOrcamento{QStringLiteral("BIA"), 1, 0});
    dialogos->Answer(mrYes);
    segundo->Incluir();
    segundo->ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(2);
    segundo->ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
    dialogos->Answer(mrNo);
    segundo->SairVendedor();
    ASSERT_TRUE(
        segundo->AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), TAddProduto::adProduto));
    segundo->DefinirQuantidade(QStringLiteral("7"));
    segundo->PostarItem();
    // The quote begun last is saved first. No stock row for product 42 existed when either began,
    // so this save creates it with 7 and the other must add its 5 to that row: 12 in a single row.
    ASSERT_TRUE(segundo->Salvar());
    ASSERT_TRUE(primeiro.Salvar());
    EXPECT_DOUBLE_EQ(local(42), 12);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ESTOQUE_PRODUTO" where "ID_PRODUTO" = 42)")).toInt(), 1);
}

TEST_F(OrcamentoConsignadoTest, ASecondWorkstationIsToldAtOnceAndTheStockMovesOnce) {
    consignado();
    adicionar(42, QStringLiteral("5"));
    ASSERT_TRUE(orc->Salvar());
    const int numero = orc->CodVenda();
    ASSERT_TRUE(orc->Alterar());

    talvex::commerce::OrcamentoDados outra(base(),
                                           talvex::commerce::SessaoOrcamento{QStringLiteral("BIA"), 1, 0});
    outra.VinculaCodVenda(numero);
    // Each refusal shows a message of its own, so each call needs one queued answer.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(outra.Alterar());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(outra.Excluir());
    EXPECT_EQ(dialogos->Messages().mid(dialogos->Messages().size() - 2),
              QStringList(2, QStringLiteral("Orçamento em edição em outra estação!")));
    EXPECT_FALSE(outra.Editando());

    orc->AlterarItem();
    orc->DefinirQuantidade(QStringLiteral("8"));
    orc->PostarItem();
    ASSERT_TRUE(orc->Salvar());
    // Only the first station's change counts: 5 plus the difference of 3.
    EXPECT_DOUBLE_EQ(local(42), 8);
    // Saved, the quote is free again; the second station sees the stored quantity.
    outra.VinculaCodVenda(numero);
    ASSERT_TRUE(outra.Alterar());
    EXPECT_DOUBLE_EQ(outra.ZTItemVenda().FieldByName(QStringLiteral("ITEMVEN_QTDE")).AsFloat(), 8);
    outra.Cancelar();
    // Cancelled, too.
    ASSERT_TRUE(orc->Alterar());
    // Cancelling must free the quote just as saving does, otherwise the deletion below would be
    // refused.
    orc->Cancelar();
    dialogos->Answer(mrYes);
    ASSERT_TRUE(outra.Excluir());
    EXPECT_DOUBLE_EQ(local(42), 0);
}

TEST_F(OrcamentoConsignadoTest, AlteringFollowsStatusAndTheServersDate) {
    struct Caso {
        const char* status;
        const char* emissao; // SQL for the stored issue date-time
        bool permitido;
        const char* aviso;
    };
    // The limits of the day are tested from both sides: one second before the server's midnight is
    // refused, midnight itself and 23:59 are allowed. A quote in negotiation passes at 30 days old
    // because the date rule binds consigned ones only.
    const Caso casos[] = {
        {"FINALIZADO", "now()", false, "Não é possível editar ou excluir com status FINALIZADO"},
        {"CONSIGNADO", "CURRENT_DATE - interval '1 second'", false,
         "Para CONSIGNADO a alteração é permitida somente no mesmo dia da emissão!"},
        {"CONSIGNADO", "CURRENT_DATE", true, nullptr},
        {"CONSIGNADO", "CURRENT_DATE + interval '23 hours 59 minutes'", true, nullptr},
        {"EM NEGOCIAÇÃO", "CURRENT_DATE - interval '30 days'", true, nullptr},
    };
    consignado();
    adicionar(42, QStringLiteral("2"));
    ASSERT_TRUE(orc->Salvar());
    const int numero = orc->CodVenda();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.status) + " " + c.emissao);
        s_db->exec(QStringLiteral(R"(UPDATE "ORC" SET "STATUS" = '%1', "DATA" = %2 WHERE "CODVENDA" = %3)")
                       .arg(QString::fromUtf8(c.status), QLatin1String(c.emissao))
                       .arg(numero));
        // Status and date were changed directly in the database, so the quote is bound again
        // before Alterar is tried.
        orc->VinculaCodVenda(numero);
        if (!c.permitido)
            dialogos->Answer(mrOk);
        EXPECT_EQ(orc->Alterar(), c.permitido);
        if (c.aviso)
            EXPECT_EQ(dialogos->Messages().last(), QString::fromUtf8(c.aviso));
        // Ends the edit of the permitted cases, so that the second station can open the same
        // quote.
        orc->Cancelar();
        // A refusal leaves no lock behind.
        talvex::commerce::OrcamentoDados outra(
            base(), talvex::commerce::SessaoOrcamento{QStringLiteral("BIA"), 1, 0});
        outra.VinculaCodVenda(numero);
        if (c.permitido) {
            EXPECT_TRUE(outra.Alterar());
            outra.Cancelar();
        }
    }
    // Opening and cancelling moved nothing, whatever the status was set to in between.
    EXPECT_DOUBLE_EQ(local(42), 2);
}

TEST_F(OrcamentoConsignadoTest, AUserGroupLoginMayNotMarkAConsignedQuoteDeletedWhileTheServiceLoginMay) {
    consignado();
    adicionar(42, QStringLiteral("3"));
    ASSERT_TRUE(orc->Salvar());
    const int numero = orc->CodVenda();
    opcao("OPCAO_RESTRINGE_USUARIO_ORCAMENTO");

    RolesDeTeste roles(*s_db);
    const QString senha =
        roles.criar(QStringLiteral("balcao"), AtributosGrupo(QStringLiteral("user")), QStringLiteral("user"));
    const QString nome = RolesDeTeste::nome(QStringLiteral("balcao"));
    {
        auto servico = roles.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        // The group receives its table rights first, so the refusal below cannot come from a
        // missing grant; the update of OBS on the same table proves it.
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Operacional - Orçamentos"), QStringLiteral("Talvex")), nome,
            QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
        // Grants are transactional in PostgreSQL: without the commit the group's own connection
        // would not have them.
        servico->Commit();
    }
    auto balcao = roles.conectar(nome, senha);
    balcao->StartTransaction();
    EXPECT_THROW(
        balcao->ExecSQL(QStringLiteral(R"(UPDATE "ORC" SET "DELETADO" = true WHERE "CODVENDA" = :c)"),
                        {{QStringLiteral("c"), numero}}),
        ERUVeException);
    // The failed statement aborted the transaction, which must end before the next one can start.
    balcao->Rollback();
    // Other changes of the quote stay open to the group.
    balcao->StartTransaction();
    EXPECT_NO_THROW(balcao->ExecSQL(QStringLiteral(R"(UPDATE "ORC" SET "OBS" = 'X' WHERE "CODVENDA" = :c)"),
                                    {{QStringLiteral("c"), numero}}));
    // Undoes the test change and releases its row lock, which would otherwise hold up the deletion
    // below.
    balcao->Rollback();
    balcao.reset();

    // The service login is not restricted: it deletes.
    orc->VinculaCodVenda(numero);
    EXPECT_FALSE(orc->UsuarioRestrito());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(orc->Excluir());
    EXPECT_TRUE(ler(QStringLiteral(R"(select "DELETADO" from "ORC")")).toBool());
}

TEST_F(OrcamentoConsignadoTest, AFailedDeletionSaysSoAndLeavesQuoteAndStockAsTheyWere) {
    consignado();
    adicionar(42, QStringLiteral("4"));
    ASSERT_TRUE(orc->Salvar());
    const int numero = orc->CodVenda();
    // The trigger fires only when DELETADO is updated, so the quote saves normally and the failure
    // strikes inside the deletion.
    s_db->exec(QStringLiteral(
        R"(CREATE FUNCTION teste_falha_orc() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN )"
        R"(RAISE EXCEPTION 'falha forçada'; END $$; )"
        R"(CREATE TRIGGER tg_falha BEFORE UPDATE OF "DELETADO" ON "ORC" FOR EACH ROW EXECUTE FUNCTION teste_falha_orc())"));
    // The first answer confirms the deletion, the second closes the error message.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(orc->Excluir());
    // Dropping a trigger needs an exclusive lock on the table, so this would wait if the failed
    // deletion had left its transaction open. The trigger goes first because it depends on the
    // function.
    s_db->exec(QStringLiteral(R"(DROP TRIGGER tg_falha ON "ORC"; DROP FUNCTION teste_falha_orc())"));
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Erro ao excluir: ")));
    EXPECT_FALSE(ler(QStringLiteral(R"(select "DELETADO" from "ORC")")).toBool());
    EXPECT_DOUBLE_EQ(local(42), 4);
    EXPECT_EQ(orc->CodVenda(), numero);
    // The lock went with the failure.
    talvex::commerce::OrcamentoDados outra(base(),
                                           talvex::commerce::SessaoOrcamento{QStringLiteral("BIA"), 1, 0});
    outra.VinculaCodVenda(numero);
    EXPECT_TRUE(outra.Alterar());
}

TEST_F(OrcamentoConsignadoTest, ItemsBelowTheLocationMinimumComeInWithWhatIsMissing) {
    // Product 42 holds 2 of at least 10, so 8 are missing. Product 43 sits exactly on its minimum
    // of 5 and must not come in.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE", )"
                       R"("QTDE_MINIMA") VALUES (5, 42, 2, 10), (5, 43, 5, 5))"));
    consignado(mrYes);
    ASSERT_EQ(orc->ZTItemVenda().RecordCount(), 1);
    EXPECT_EQ(item("CODPROD").AsInteger(), 42);
    EXPECT_DOUBLE_EQ(item("ITEMVEN_QTDE").AsFloat(), 8);
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 10.125);
    EXPECT_EQ(item("UN").AsString(), QStringLiteral("PC"));
    ASSERT_TRUE(orc->Salvar());
    // The 2 already there plus the imported 8 reach the minimum.
    EXPECT_DOUBLE_EQ(local(42), 10);
}

// Leaves the consigned option alone, unlike the fixture above, since the observation does not
// depend on it.
class DadosItemOrcTest : public OrcamentoTest {};

TEST_F(DadosItemOrcTest, TypedLettersGoUpperCaseIntoTheItemsObservationAndNoSaleIsTouched) {
    novo(1);
    adicionar(44);
    const int vendas = ler(QStringLiteral(R"(select count(*) from "ITEMVENDA")")).toInt();
    // The item must be in edit before the dialog opens, as the dialog writes into the quote's
    // current item and PostarItem keeps the result.
    orc->AlterarItem();
    {
        TfrmDadosItemOrc dlg(orc->ZTItemVenda());
        dlg.show();
        for (const QString& t : {QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("1"),
                                 QStringLiteral("ç"), QStringLiteral("Q")}) {
            // The events carry text but no key code, so the conversion has to go by the text.
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, t);
            QApplication::sendEvent(dlg.Memo, &e);
        }
        // Only a and z change: the digit and the capital pass as they are, and ç stays in lower
        // case.
        EXPECT_EQ(dlg.Memo->toPlainText(), QStringLiteral("AZ1çQ"));
        // End closes the dialog instead of moving the cursor.
        QKeyEvent fim(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(dlg.Memo, &fim);
        EXPECT_FALSE(dlg.isVisible());
    }
    orc->PostarItem();
    ASSERT_TRUE(orc->Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select "OBS" from "ITEMORC")")).toString(), QStringLiteral("AZ1çQ"));
    // The dialog touches the quote's item only: no sale item is added, and the item's COMPLEMENTO
    // stays null.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMVENDA")")).toInt(), vendas);
    EXPECT_TRUE(ler(QStringLiteral(R"(select "COMPLEMENTO" from "ITEMORC")")).isNull());
}

} // namespace
} // namespace talvex::test
