// The rental rules of the service-order record: rental figures and totals, rental days, the stock of what is
// still out, the save's questions, the searches and the building site's postal code.
#include "servicos_fixture.h"

#include "tests/support/cep_simulado.h"

namespace talvex::test {
namespace {

// Drives the service-order record in its rental form through the dataset edits and record calls a
// screen would make, then checks calculated row fields, header totals, stock, messages and stored
// rows. A test opens the record, adds rows with the helpers here, saves, and reads the result back
// from the record or with SQL. The record, the scripted dialogs and the database connection come
// from the fixture and are shared by the steps of a test. Answers are a queue, so they must be
// given before the call that asks, in the order of its questions.
class LocacaoTest : public ServicosTest {
protected:
    // A product row of `qtde` units at 5.00 a day for `dias` days (null: empty), `devolvida` returned.
    void aluguel(int codProd, double qtde, const QVariant& dias, double devolvida) {
        // The row is added first with its quantity. Last() and Edit() then reopen that newest row
        // for the rental fields, and PostarItem posts it through the record so that the totals
        // follow.
        linha(codProd, QString::number(qtde));
        TDBQuery& l = os->ZTItemVenda();
        l.Last();
        l.Edit();
        l.FieldByName(QStringLiteral("VLR_LOCACAO")).SetAsFloat(5);
        // A null QVariant clears the field while 0 is stored as a number, so a test can tell empty
        // days from zero days.
        if (dias.isNull())
            l.FieldByName(QStringLiteral("QTDE_DIA")).Clear();
        else
            l.FieldByName(QStringLiteral("QTDE_DIA")).SetAsInteger(dias.toInt());
        l.FieldByName(QStringLiteral("QTDE_DEVOLVIDA")).SetAsFloat(devolvida);
        os->PostarItem(false);
    }
    // Reads the row the cursor is on and does not move it, so the caller must already stand on the
    // row it means.
    double linhaCalc(const char* nome) {
        return os->ZTItemVenda().FieldByName(QString::fromLatin1(nome)).AsFloat();
    }
    // Saves, answering No to the question about instalments.
    bool salvar() {
        // Only one answer is queued here. A save that asks or reports more needs its own answers,
        // as the stock and building-site tests do.
        dialogos->Answer(mrNo);
        return os->Salvar();
    }
};

TEST_F(LocacaoTest, RentalFiguresAndTheServicesTotalCountTheSameDays) {
    auto& o = locacao();
    aluguel(123, 10, 30, 4);
    // 10 units at 5.00 for 30 days make 1500. The 4 returned are worth 4 * 5 * 30 = 600, which
    // leaves 6 units and 900.
    EXPECT_DOUBLE_EQ(linhaCalc("somaLocacao"), 1500.0);
    EXPECT_DOUBLE_EQ(linhaCalc("valorDevolvido"), 600.0);
    EXPECT_DOUBLE_EQ(linhaCalc("qtdeRestante"), 6.0);
    EXPECT_DOUBLE_EQ(linhaCalc("valorRestante"), 900.0);
    // The services total takes the 900 still out, not the 1500 of the whole rental.
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 900.0);
    EXPECT_DOUBLE_EQ(cab("TOTALVENDA").AsFloat(), 50.0); // the rows' sale value at the cash price
    // Empty and 0 days count one day in the grid and in the totals; a service row adds to the services.
    struct Caso {
        QVariant dias;
        double totalServ;
    };
    // 4 units at 5.00 make 20.00 for one day and 40.00 for two. Empty and 0 must both give the
    // 20.00.
    for (const Caso& c : {Caso{QVariant(), 20.0}, Caso{0, 20.0}, Caso{2, 40.0}}) {
        // The previous row goes first, so TOTALSERV holds one row's value and can be compared with
        // that row's somaLocacao.
        o.ZTItemVenda().First();
        o.ExcluirItem(false);
        aluguel(123, 4, c.dias, 0);
        EXPECT_DOUBLE_EQ(linhaCalc("somaLocacao"), c.totalServ) << c.dias.toString().toStdString();
        EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), c.totalServ) << c.dias.toString().toStdString();
    }
    // The 40.00 is what the last case of the loop left on the order, and the service row adds its
    // 80.00 to it.
    linha(50, QStringLiteral("1"), true);
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 40.0 + 80.0);
}

TEST_F(LocacaoTest, ChangingTheExpectedEndGivesEveryRowTheDaysOfThePeriod) {
    auto& o = locacao();
    cab("DATAEMISSAO").SetAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    cab("DATAPREVENTREGA").SetAsDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    aluguel(123, 2, QVariant(), 0);
    aluguel(42, 1, QVariant(), 0);
    // The pair brackets the change as entering and leaving the field would: the first call comes
    // before the new date is set, the second after it.
    o.EntrarPrevEntrega();
    cab("DATAPREVENTREGA").SetAsDateTime(QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
    o.SairPrevEntrega();
    TDBQuery& l = o.ZTItemVenda();
    ASSERT_EQ(l.RecordCount(), 2);
    // From 1 to 20 March is 19 days, the difference of the dates without counting both ends.
    for (l.First(); !l.Eof(); l.Next())
        EXPECT_EQ(l.FieldByName(QStringLiteral("QTDE_DIA")).AsInteger(), 19);
    // Both rows count: 2 + 1 units at 5.00 for 19 days make 285.00.
    EXPECT_DOUBLE_EQ(cab("TOTALSERV").AsFloat(), 19 * 3 * 5.0);
    // A type other than a rental keeps the days.
    cab("TIPO_OS").SetAsString(QStringLiteral("OUTROS"));
    // The new end lies 4 days after the issue date, so the 19 still in the row shows that the
    // period was not applied.
    o.EntrarPrevEntrega();
    cab("DATAPREVENTREGA").SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    o.SairPrevEntrega();
    l.First();
    EXPECT_EQ(l.FieldByName(QStringLiteral("QTDE_DIA")).AsInteger(), 19);
}

// What is still out leaves the stock, net per save: renting 5, returning 2 and deleting the row ends where
// it began; a failed move stops the save with the stock untouched.
TEST_F(LocacaoTest, StockFollowsWhatIsStillOut) {
    // Products listed in teste_bloqueio refuse their stock updates. The trigger is made before the order's
    // edit holds its lock on the products, which a trigger made later would wait for.
    s_db->exec(QStringLiteral(
        R"(CREATE TABLE IF NOT EXISTS teste_bloqueio (p integer); )"
        R"(CREATE OR REPLACE FUNCTION teste_estoque_bloqueado() RETURNS trigger LANGUAGE plpgsql )"
        R"(SECURITY DEFINER SET search_path = public AS $$ BEGIN )"
        R"(IF EXISTS (SELECT 1 FROM teste_bloqueio WHERE p = NEW."CODPROD") THEN )"
        R"(RAISE EXCEPTION 'produto bloqueado'; END IF; RETURN NEW; END $$; )"
        R"(CREATE OR REPLACE TRIGGER teste_estoque_bloqueado BEFORE UPDATE ON "CADPROD" FOR EACH ROW )"
        R"(EXECUTE FUNCTION teste_estoque_bloqueado())"));
    auto& o = locacao();
    // Kept for the last query, which looks for the order's rows after they were deleted.
    const int cod = o.CodServ();
    aluguel(123, 5, 10, 0);
    ASSERT_TRUE(salvar());
    // The stock starts at 10 and 5 units leave with the first save.
    EXPECT_EQ(estoque(123), 5);
    ASSERT_TRUE(o.Alterar());
    o.ZTItemVenda().First();
    o.ZTItemVenda().Edit();
    o.ZTItemVenda().FieldByName(QStringLiteral("QTDE_DEVOLVIDA")).SetAsFloat(2);
    o.PostarItem(false);
    // The first failure is raised from the hook at the stock step, before a product is named, so
    // its message ends without an item. The trigger provides the second kind of failure further
    // down.
    o.OnPasso = [](const QString& p) {
        if (p == QLatin1String("estoque"))
            throw ERUVeException(QStringLiteral("produto bloqueado"));
    };
    // The save asks about instalments first and reports the error afterwards, so No must be queued
    // before Ok.
    dialogos->Answer(mrNo);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.Salvar());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Erro ao atualizar estoque: produto bloqueado"));
    EXPECT_TRUE(o.Editando());
    EXPECT_EQ(estoque(123), 5);
    o.OnPasso = nullptr;
    // A failure of the move itself also names the product it moved.
    s_db->exec(QStringLiteral(R"(INSERT INTO teste_bloqueio VALUES (123))"));
    dialogos->Answer(mrNo);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.Salvar());
    s_db->exec(QStringLiteral(R"(DELETE FROM teste_bloqueio)"));
    const QString msg = dialogos->Messages().last();
    // Start, middle and end are checked apart because the database's error text may carry more
    // than the trigger's own words.
    EXPECT_TRUE(
        msg.startsWith(QStringLiteral("Erro ao atualizar estoque: ")) &&
        msg.contains(QStringLiteral("produto bloqueado")) &&
        msg.endsWith(
            QStringLiteral("\n Item: ") +
            ler(QStringLiteral(R"(select "DESCRICAO" from "CADPROD" where "CODPROD" = 123)")).toString()))
        << msg.toStdString();
    EXPECT_TRUE(o.Editando());
    EXPECT_EQ(estoque(123), 5);
    // The same edit is saved after two failures. 5 + 2 returned give 7, so neither failed attempt
    // left a part of the move behind.
    ASSERT_TRUE(salvar());
    EXPECT_EQ(estoque(123), 7);
    ASSERT_TRUE(o.Alterar());
    o.ZTItemVenda().First();
    o.ExcluirItem(false);
    ASSERT_TRUE(salvar());
    // Deleting the row gives back the 3 units still out, 7 + 3 = 10. The 2 returned earlier are
    // not counted again.
    EXPECT_EQ(estoque(123), 10);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "SERVITEMVENDA" where "CODSERV" = %1)").arg(cod)).toInt(),
        0);
}

TEST_F(LocacaoTest, TheRowWaitsForItsRentalValueBeforeItIsPosted) {
    auto& o = locacao();
    TDBQuery& l = o.ZTItemVenda();
    // Typed text, the rental value the row is posted with (0.00: the product's, kept).
    struct Caso {
        const char* texto;
        double valor;
    };
    for (const Caso& c : {Caso{"R$ 3,25", 3.25}, Caso{"", 0.0}, Caso{"abc", 0.0}}) {
        ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("123"), QStringLiteral("codigo"), false));
        // Read before a rental value is typed, because this is what must survive when the text is
        // empty or no number.
        const double doProduto = l.FieldByName(QStringLiteral("VLR_LOCACAO")).AsFloat();
        EXPECT_TRUE(o.DefinirPreco(QStringLiteral("7,50"), false, false));
        // Setting the price leaves the row in insert state. Only the rental value, even an empty
        // one, moves it to browse.
        EXPECT_EQ(l.State(), TDataSetState::dsInsert) << c.texto;
        o.DefinirValorLocacao(QString::fromUtf8(c.texto));
        EXPECT_EQ(l.State(), TDataSetState::dsBrowse) << c.texto;
        EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat(), 7.5) << c.texto;
        EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("VLR_LOCACAO")).AsFloat(),
                         c.valor ? c.valor : doProduto)
            << c.texto;
    }
}

TEST_F(LocacaoTest, ARowWithoutReturnedQuantityIsRefusedBeforeAnyMove) {
    auto& o = locacao();
    ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("123"), QStringLiteral("codigo"), false));
    // A new row starts with 0 returned, which is accepted. The refusal concerns an empty field, so
    // the test has to clear it.
    EXPECT_DOUBLE_EQ(o.ZTItemVenda().FieldByName(QStringLiteral("QTDE_DEVOLVIDA")).AsFloat(), 0.0);
    o.ZTItemVenda().FieldByName(QStringLiteral("QTDE_DEVOLVIDA")).Clear();
    dialogos->Answer(mrOk);
    o.PostarItem(false);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe a Qtde Devolvida!"));
    EXPECT_EQ(o.ZTItemVenda().State(), TDataSetState::dsInsert);
    EXPECT_EQ(estoque(123), 10);
}

TEST_F(LocacaoTest, SaveAsksForInstalmentsAndBuildingSite) {
    auto& o = locacao();
    QStringList abas;
    o.OnMostrarAba = [&](const QString& aba) { abas << aba; };
    // Yes means the operator wants to enter instalments: the save stops and asks for the
    // "Financeiro" tab.
    dialogos->Answer(mrYes);
    EXPECT_FALSE(o.Salvar());
    // With the street empty, a No about instalments leads to a second question, and Yes to that
    // one stops the save at the building site's tab.
    cab("RUA").Clear();
    dialogos->Answer(mrNo);
    dialogos->Answer(mrYes);
    EXPECT_FALSE(o.Salvar());
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Financeiro"), QStringLiteral("Informações da Obra")}));
    EXPECT_TRUE(o.Editando());
    // No to both saves the order with the street still empty, so the site's data is asked for but
    // not demanded.
    dialogos->Answer(mrNo);
    dialogos->Answer(mrNo);
    EXPECT_TRUE(o.Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select "TIPO_OS" from "SERVICOS" where "CODSERV" = %1)").arg(o.CodServ()))
                  .toString(),
              QStringLiteral("LOCAÇÃO"));
}

TEST_F(LocacaoTest, ANewOrderStartsAtTheCompanysBuildingSite) {
    locacao();
    EXPECT_TRUE(cab("CODCIDADE").IsNull());
    EXPECT_TRUE(cab("CEP").AsString().isEmpty());
    // The first record goes before the company's row changes, so that the next order is opened
    // with the new defaults.
    os.reset();
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADEMP" SET "OS_CIDADE_OBRA_PADRAO" = ' 3550308', "OS_CEP_OBRA_PADRAO" = '01001-000')"));
    locacao();
    // The city code is stored as text with a leading blank and must still be read as the number.
    EXPECT_EQ(cab("CODCIDADE").AsInteger(), 3550308);
    EXPECT_EQ(cab("CEP").AsString(), QStringLiteral("01001-000"));
}

TEST_F(LocacaoTest, SearchesByOrderNfseAndInvoice) {
    // Order 502 carries its invoice number itself, while 503 has one only on its instalment, so a
    // search by invoice has to look in both places.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "NFSE", "N_FATURA") VALUES )"
        R"((501, 1, 7, '9001', NULL), (502, 1, 7, NULL, '77'), (503, 1, 7, NULL, NULL);)"
        R"(INSERT INTO "VCTOVENDA" ("CODSERV", "PARCELA", "N_FATURA") VALUES (502, 1, NULL), (503, 1, 88))"));
    using T = talvex::services::PrestServDados::TConsultaOS;
    auto& o = abrir();
    o.UsarLocacao();
    struct Caso {
        const char* texto;
        T tipo;
        int codServ; // 0: not found
        const char* mensagem;
    };
    // "fat 88" finds order 503 by its instalment, so letters before the number do not hinder the
    // search.
    for (const Caso& c :
         {Caso{"501", T::coOrdemServico, 501, nullptr}, Caso{"9001", T::coNFSe, 501, nullptr},
          Caso{"9002", T::coNFSe, 0, "NFSe não encontrada!"}, Caso{"77", T::coFatura, 502, nullptr},
          Caso{"fat 88", T::coFatura, 503, nullptr}, Caso{"99", T::coFatura, 0, "Fatura não encontrada!"}}) {
        if (c.mensagem)
            dialogos->Answer(mrOk);
        EXPECT_EQ(o.Consultar(QString::fromLatin1(c.texto), c.tipo), c.codServ > 0) << c.texto;
        if (c.codServ > 0)
            EXPECT_EQ(o.CodServ(), c.codServ) << c.texto;
        else
            EXPECT_EQ(dialogos->Messages().last(), QString::fromUtf8(c.mensagem));
    }
    // The last search that succeeded was 503. The failed one for "99" left it loaded, so this is
    // the order that goes into edit.
    ASSERT_TRUE(o.Alterar());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.Consultar(QStringLiteral("501"), T::coOrdemServico));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Salvar a OS antes de consultar!"));
    EXPECT_EQ(o.CodServ(), 503); // still the order being edited
    o.Cancelar();
}

TEST_F(LocacaoTest, ThePostalCodeFillsTheBuildingSite) {
    CepSimulado servico;
    auto& o = locacao();
    // The lookup goes to the simulated service, so the test needs no network and the answers are
    // fixed.
    o.URLServicoCEP = servico.url();
    // Emptied so that the street read afterwards can only come from the lookup.
    cab("RUA").Clear();
    cab("CEP").SetAsString(QStringLiteral("01001-000"));
    EXPECT_TRUE(o.SairCEP());
    EXPECT_EQ(cab("RUA").AsString(), QStringLiteral("PRAÇA DA SÉ"));
    EXPECT_EQ(cab("BAIRRO").AsString(), QStringLiteral("SÉ"));
    EXPECT_EQ(cab("COMPLEMENTO").AsString(), QStringLiteral("LADO ÍMPAR"));
    EXPECT_EQ(cab("CODCIDADE").AsInteger(), 3550308);
    // An unknown code changes nothing.
    cab("CEP").SetAsString(QStringLiteral("99999-999"));
    EXPECT_FALSE(o.SairCEP());
    EXPECT_EQ(cab("RUA").AsString(), QStringLiteral("PRAÇA DA SÉ"));
}

} // namespace
} // namespace talvex::test
