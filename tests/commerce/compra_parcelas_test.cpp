/*
 * Covers the instalments of a purchase, from the due date calculation to the deletion of a
 * purchase with its payments. The fixture opens a CompraDados in edit and replaces the instalment
 * dialog with a scripted list of steps, while message boxes get queued answers. Tests look at the
 * data from two sides: through the purchase's own connection, which sees the unsaved edit, and
 * through ler, which sees only what was committed. That difference shows that cash, bank and audit
 * entries wait for the save and vanish on a cancel.
 */
#include "commerce/purchases/compra_vencimentos.h"
#include "tests/commerce/compra_fixture.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/datasource.h"

#include <optional>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace compra_parcelas_test {

using talvex::commerce::CompraDados;
using talvex::commerce::VencimentoParcelaCompra;
using talvex::test::CompraTest;

namespace {

TEST(CompraVencimentosTest, DueDatesWithAndWithoutAFixedDay) {
    struct Caso {
        const char* nome;
        QDate entrada;
        QList<int> dias;
        int diaFixo;
        QList<QDate> esperado;
    };
    // A fixed day of 0 means plain days: 31 January plus 30 is 2 March. With a fixed day the month
    // is not taken from that sum, or 31 January with day 31 would land on 31 March and skip
    // February. A day the month lacks is pulled back, and day 30 gives 28 February even in 2028.
    // With 0 days the due date may fall before the entry, as 10 May does for 20 May.
    const QList<Caso> casos = {
        {"days only", QDate(2026, 1, 31), {30, 60}, 0, {QDate(2026, 3, 2), QDate(2026, 4, 1)}},
        {"31 January, day 31, 30/60 days",
         QDate(2026, 1, 31),
         {30, 60},
         31,
         {QDate(2026, 2, 28), QDate(2026, 3, 31)}},
        {"0 days with day 10: the entry month",
         QDate(2026, 5, 20),
         {0, 0},
         10,
         {QDate(2026, 5, 10), QDate(2026, 5, 10)}},
        {"day 31 into April: its last day", QDate(2026, 3, 15), {30}, 31, {QDate(2026, 4, 30)}},
        {"day 30 into a leap February", QDate(2028, 1, 10), {30}, 30, {QDate(2028, 2, 28)}},
    };
    for (const Caso& c : casos) {
        // Declared outside the inner loop so that all instalments of one plan share the variable;
        // each case starts again at 1.
        int passo = 1;
        QList<QDate> r;
        for (int d : c.dias)
            r << VencimentoParcelaCompra(c.entrada, d, c.diaFixo, passo);
        EXPECT_EQ(r, c.esperado) << c.nome;
    }
}

// What the operator does in the instalment dialog: a value, a kind of payment, or closing it.
struct Passo {
    // Without a value the step leaves the amount the plan proposed.
    std::optional<double> valor;
    QString tipo = QStringLiteral("BOLETO");
    // The step still writes its payment kind before it reports the cancel.
    bool cancela = false;
};

class CompraParcelasTest : public CompraTest {
protected:
    static void SetUpTestSuite() {
        criarBanco(QStringLiteral("compra-parcelas"));
        // Form 1 has three instalments and form 2 has four. The rows in CADPARCFORMAPAGTO must
        // match these counts.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC") VALUES )"
            R"((1, '3X', 3), (2, '4X', 4))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES )"
                           R"((1, 1, 30), (1, 2, 60), (1, 3, 90), (2, 1, 10), (2, 2, 20), (2, 3, 30), )"
                           R"((2, 4, 40))"));
        // Only register 1 has an open movement, so a test closes the register simply by putting 2
        // in N_CAIXA.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "MOVCAIXA" ("N_CAIXA", "STATUS", "DATAAB") VALUES (1, 'ABERTO', now()))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "INATIVO") VALUES (1, 'BANCO A', false), )"
            R"((2, 'BANCO B', true))"));
    }
    void SetUp() override {
        CompraTest::SetUp();
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "VCTOCOMPRA"; DELETE FROM "DESPCAIXA"; DELETE FROM "ITEMCC"; )"
                           R"(DELETE FROM "LOG"; UPDATE "CADCC" SET "INATIVO" = ("CODCC" <> 1))"));
        // Register 1 is the open one, so cash is accepted unless a case writes another value.
        ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QStringLiteral("1"));
    }
    // A purchase of 100.00 on the form, in edit, with the dialog following the steps.
    CompraDados& compraDe(int forma, const QList<Passo>& passos) {
        // The object keeps a pointer to ini and, below, a callback into the fixture, so both have
        // to outlive it. A second call in the same test replaces the purchase, and references to
        // the old one become invalid.
        compra = std::make_unique<CompraDados>(modulo->trabalho(),
                                               talvex::commerce::SessaoCompra{s_db->server().user, 1}, &ini);
        CompraDados& d = *compra;
        d.Incluir();
        TDBQuery& c = d.ZTCompras();
        c.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
        c.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(forma);
        c.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(100);
        m_passos = passos;
        mostradas = 0;
        d.OnMostrarParcela = [this](TDataSource& fonte) {
            // QList::value returns a default Passo past the end of the list, so a script that is
            // too short goes on with BOLETO and the proposed amounts. The counter moves on each
            // time the dialog is shown, also when the same instalment is shown again.
            const Passo p = m_passos.value(mostradas++);
            TDataSet& v = *fonte.DataSet();
            if (p.valor)
                v.FieldByName(QStringLiteral("VALOR")).SetAsFloat(*p.valor);
            v.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(p.tipo);
            return !p.cancela;
        };
        return d;
    }
    // Gives each instalment as number:value:NP, where NP is 1 for one paid on the spot and 0 for
    // an open one. The walk leaves the dataset at its end, so a test that needs a current row must
    // position it again.
    QString parcelas(CompraDados& d) {
        QStringList r;
        TDBQuery& v = d.ZTVctoCompra();
        for (v.First(); !v.Eof(); v.Next())
            r << QStringLiteral("%1:%2:%3")
                     .arg(v.FieldByName(QStringLiteral("PARCELA")).AsInteger())
                     .arg(v.FieldByName(QStringLiteral("VALOR")).AsFloat(), 0, 'f', 2)
                     .arg(v.FieldByName(QStringLiteral("NP")).AsInteger());
        return r.join(u' ');
    }
    // Counts on the purchase's own connection and so includes rows of the edit that are not
    // committed yet.
    int conta(CompraDados& d, const char* tabela) {
        return d.Conexao()
            .ExecSQLScalar(QStringLiteral(R"(select count(*) from "%1")").arg(QString::fromLatin1(tabela)))
            .toInt();
    }
    TMemIniFile ini;
    QList<Passo> m_passos;
    int mostradas = 0;
};

TEST_F(CompraParcelasTest, InstalmentsAndTheirPaymentsOnTheSpot) {
    struct Caso {
        const char* nome;
        int forma;
        QList<Passo> passos;
        // The number of active accounts, and also the code of the account expected in the bank
        // entry: accounts are activated from code 1 upwards and the callback picks the last one.
        int contasAtivas; // 1, 2 or 0
        const char* nCaixa;
        QString esperado;
        int caixa, banco, mensagens;
    };
    const Passo dinheiro{std::nullopt, QStringLiteral("DINHEIRO")},
        cartao{std::nullopt, QStringLiteral("CARTAO DEBITO")};
    // 100.00 in three gives 33.33 twice, and the last instalment takes 33.34. After a changed
    // value the rest is split anew: 50.00 leaves 25.00 twice, and 40.00 leaves 30.00 twice. The
    // refused 150.00 uses up a step, hence four steps for three instalments. A payment that fails
    // drops its own instalment and ends the plan, whereas a cancel on the second of four keeps the
    // second and ends there.
    const QList<Caso> casos = {
        {"100.00 in three",
         1,
         {{}, {}, {}},
         1,
         "1",
         QStringLiteral("1:33.33:0 2:33.33:0 3:33.34:0"),
         0,
         0,
         0},
        {"the first changed to 50.00",
         1,
         {{50.0}, {}, {}},
         1,
         "1",
         QStringLiteral("1:50.00:0 2:25.00:0 3:25.00:0"),
         0,
         0,
         0},
        {"cash with the register open",
         1,
         {dinheiro, {}, {}},
         1,
         "1",
         QStringLiteral("1:33.33:1 2:33.33:0 3:33.34:0"),
         1,
         0,
         0},
        {"cash with the register closed",
         1,
         {{}, dinheiro, {}},
         1,
         "2",
         QStringLiteral("1:33.33:0"),
         0,
         0,
         1},
        {"cash without N_CAIXA", 1, {dinheiro}, 1, "", QString(), 0, 0, 1},
        {"cash with a N_CAIXA that is no number", 1, {dinheiro}, 1, "um", QString(), 0, 0, 1},
        {"card with one account",
         1,
         {cartao, {}, {}},
         1,
         "1",
         QStringLiteral("1:33.33:1 2:33.33:0 3:33.34:0"),
         0,
         1,
         0},
        {"card with two accounts, the chosen one",
         1,
         {cartao, {}, {}},
         2,
         "1",
         QStringLiteral("1:33.33:1 2:33.33:0 3:33.34:0"),
         0,
         1,
         0},
        {"card with no account", 1, {cartao}, 0, "1", QString(), 0, 0, 1},
        {"cancelled on 2 of 4",
         2,
         {{}, {std::nullopt, QStringLiteral("BOLETO"), true}, {}, {}},
         1,
         "1",
         QStringLiteral("1:25.00:0 2:25.00:0"),
         0,
         0,
         0},
        {"a value above the rest refused, then taken",
         1,
         {{150.0}, {40.0}, {}, {}},
         1,
         "1",
         QStringLiteral("1:40.00:0 2:30.00:0 3:30.00:0"),
         0,
         0,
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // With 1 only account 1 is active, with 2 both are, and with 0 none is.
        s_db->exec(
            QStringLiteral(R"(UPDATE "CADCC" SET "INATIVO" = NOT ("CODCC" <= %1))").arg(c.contasAtivas));
        ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QString::fromLatin1(c.nCaixa));
        // Each round has its own script, so the messages of one case are not counted in the next.
        // One OK is queued for each message the case expects.
        ScopedScriptedDialogs caixas;
        for (int i = 0; i < c.mensagens; ++i)
            caixas->Answer(mrOk);
        auto& d = compraDe(c.forma, c.passos);
        d.OnEscolherConta = [](const QList<QPair<int, QString>>& contas) { return contas.last().first; };
        d.CalcularParcelas();
        EXPECT_EQ(parcelas(d), c.esperado);
        EXPECT_EQ(conta(d, "DESPCAIXA"), c.caixa);
        EXPECT_EQ(conta(d, "ITEMCC"), c.banco);
        EXPECT_EQ(int(caixas->Messages().size()), c.mensagens) << caixas->Messages().join(u'|').toStdString();
        // The entry is negative because money leaves the account. The value is compared as the
        // database prints it, with four decimals.
        if (c.banco)
            EXPECT_EQ(d.Conexao()
                          .ExecSQLScalar(QStringLiteral(R"(select "CODCC" || ' ' || "VALOR" from "ITEMCC")"))
                          .toString(),
                      QStringLiteral("%1 -33.3300").arg(c.contasAtivas));
        // Nothing of it reaches another workstation before the save.
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VCTOCOMPRA")")).toInt(), 0);
        // Cancelling undoes the instalments and the payment entries. The loop relies on it, since
        // it does not call SetUp between the cases.
        d.Cancelar();
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "DESPCAIXA")")).toInt(), 0);
    }
}

// The save takes only a whole plan: a payment form without instalments and a plan short of the total are
// refused with their messages; a whole plan is saved with the purchase's classification on every
// instalment and the payables marked as made.
TEST_F(CompraParcelasTest, TheSaveTakesOnlyAPlanThatAddsUpToTheTotal) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADDEPTO" ("CODDEPTO", "DESCRICAO") VALUES (5, 'COMPRAS') )"
                              R"(ON CONFLICT DO NOTHING)"));
    // The first instalment is 33.33, the second is set to 50.00, and the third takes what is left
    // of 100.00, which is 16.67.
    CompraDados& d = compraDe(1, {{}, {50.0}, {}});
    TDBQuery& c = d.ZTCompras();
    c.FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    c.FieldByName(QStringLiteral("CODDEPTO")).SetAsInteger(5);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(d.Salvar());
    d.GerarParcelas(3);
    ASSERT_EQ(parcelas(d), QStringLiteral("1:33.33:0 2:50.00:0 3:16.67:0"));
    // The plan still adds up to 100, so the save has to compare it again with the current total
    // and not rely on the plan having been right when it was made.
    c.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(120); // changed since the plan was made
    dialogos->Answer(mrOk);
    EXPECT_FALSE(d.Salvar());
    // A refused save leaves the purchase in edit, so the total can be corrected and the same plan
    // saved.
    EXPECT_TRUE(d.Editando());
    EXPECT_EQ(dialogos->Messages(),
              QStringList(
                  {QStringLiteral("Calcular as Parcelas!"),
                   QStringLiteral("A soma das parcelas difere do total da entrada. Calcular as Parcelas!")}));
    c.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(100);
    // The code is kept from the edit, to find the saved rows afterwards.
    const int cod = d.CodCompra();
    ASSERT_TRUE(d.Salvar());
    // The department was set on the purchase alone, so a count of three shows that the save copied
    // it to every instalment.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "VCTOCOMPRA" where "CODCOMPRA" = %1 and "CODDEPTO" = 5)")
                .arg(cod))
            .toInt(),
        3);
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "FINANCEIRO_EFETIVADO" from "COMPRAS" where "CODCOMPRA" = %1)").arg(cod))
            .toBool());
}

TEST_F(CompraParcelasTest, DeletingAPaidInstalmentTakesItsEntriesAndLeavesTheAudit) {
    auto& d = compraDe(
        1,
        {{std::nullopt, QStringLiteral("DINHEIRO")}, {std::nullopt, QStringLiteral("CARTAO CREDITO")}, {}});
    d.CalcularParcelas();
    ASSERT_EQ(parcelas(d), QStringLiteral("1:33.33:1 2:33.33:1 3:33.34:0"));
    // Regenerating: answered no keeps everything.
    dialogos->Answer(mrNo);
    d.CalcularParcelas();
    EXPECT_EQ(parcelas(d), QStringLiteral("1:33.33:1 2:33.33:1 3:33.34:0"));
    // The list holds this one question, which also shows that the first calculation, with no
    // instalments yet, did not ask.
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?")});
    // parcelas left the dataset at its end, so the first row is made current again. After the
    // first deletion the next row becomes current, and the second call removes instalment 2.
    d.ZTVctoCompra().First();
    d.ExcluirParcela();
    d.ExcluirParcela();
    EXPECT_EQ(parcelas(d), QStringLiteral("3:33.34:0"));
    EXPECT_EQ(conta(d, "DESPCAIXA"), 0);
    EXPECT_EQ(conta(d, "ITEMCC"), 0);
    // Read on the purchase's connection, because the audit rows belong to the same transaction as
    // the edit and are not visible outside it.
    EXPECT_EQ(
        d.Conexao()
            .ExecSQLScalar(QStringLiteral(R"(select string_agg("TABELA", ',' order by "TABELA") from "LOG" )"
                                          R"(where "OPERACAO" = 'D')"))
            .toString(),
        QStringLiteral("DESPCAIXA,ITEMCC"));
    d.Cancelar();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "LOG")")).toInt(), 0)
        << "the audit goes with the edit";
}

// Deleting a purchase paid in cash, by card and by cheque takes back its stock and every payment entry in
// one transaction, leaves the audit of the cash and bank entries, and its number stays used. A failure at
// any step leaves the purchase whole.
TEST_F(CompraParcelasTest, DeletingAPurchaseReversesItsStockAndEveryPayment) {
    // A known stock of 5 and an empty history let the later checks be exact: 15 after the purchase
    // of 10, and 5 again after its deletion.
    s_db->exec(
        QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 5, "HIST_ESTOQUE" = NULL WHERE "CODPROD" = 43)"));
    CompraDados& d = compraDe(1, {{std::nullopt, QStringLiteral("DINHEIRO")},
                                  {std::nullopt, QStringLiteral("CARTAO CREDITO")},
                                  {std::nullopt, QStringLiteral("CHEQUE")}});
    d.ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    d.DefinirQuantidade(QStringLiteral("10"));
    ASSERT_TRUE(d.DefinirPreco(QStringLiteral("10")));
    d.PostarItem();
    d.CalcularParcelas();
    // The cheque leaves NP at 0, unlike cash and card.
    ASSERT_EQ(parcelas(d), QStringLiteral("1:33.33:1 2:33.33:1 3:33.34:0"));
    const int cod = d.CodCompra();
    // The cheque of the third instalment, as the instalment dialog registers it.
    d.Conexao().ExecSQL(
        QStringLiteral(R"(INSERT INTO "CHCONTPAGARCLIENTE" ("CODCHCONTPAGARCLIENTE", "CODCLI", "CODCOMPRA", )"
                       R"("PARCELA", "NUMCH", "VALOR") VALUES (1, 0, :c, 3, 123, 33.34))"),
        {{QStringLiteral("c"), cod}});
    ASSERT_TRUE(d.Salvar());
    ASSERT_EQ(
        ler(QStringLiteral(R"(select "ESTOQUE"::float8 from "CADPROD" where "CODPROD" = 43)")).toDouble(),
        15);
    // Counts the purchase's rows in the six tables through ler, so it shows the committed state.
    // The string taken right after the save is the mark for "nothing changed" in the refusals and
    // failures below.
    const auto resto = [&] {
        QStringList r;
        for (const char* t :
             {"COMPRAS", "ITEMCOMPRA", "VCTOCOMPRA", "DESPCAIXA", "ITEMCC", "CHCONTPAGARCLIENTE"})
            r << QStringLiteral("%1:%2")
                     .arg(QString::fromLatin1(t))
                     .arg(ler(QStringLiteral(R"(select count(*) from "%1" where "CODCOMPRA" = %2)")
                                  .arg(QString::fromLatin1(t))
                                  .arg(cod))
                              .toInt());
        return r.join(u' ');
    };
    const QString inteira = resto();
    EXPECT_EQ(inteira, QStringLiteral(
                           "COMPRAS:1 ITEMCOMPRA:1 VCTOCOMPRA:3 DESPCAIXA:1 ITEMCC:1 CHCONTPAGARCLIENTE:1"));

    dialogos->Answer(mrNo);
    EXPECT_FALSE(d.Excluir()) << "not confirmed";
    // Inside a closing, and while another workstation edits it: refused before the question.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "FECHAMENTO" ("DATA_FECHAMENTO") VALUES (now() + interval '1 day'))"));
    // Only an OK is queued, as the closing is checked before the question. The closing is dated
    // tomorrow so that it covers a purchase entered today.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(d.Excluir());
    s_db->exec(QStringLiteral(R"(DELETE FROM "FECHAMENTO")"));
    {
        // A second CompraDados on the same purchase plays the other workstation and holds it in
        // edit until Cancelar. Here the deletion asks first: Yes answers the question and OK the
        // message that the purchase is being edited.
        CompraDados outra(modulo->trabalho(), talvex::commerce::SessaoCompra{s_db->server().user, 1}, &ini);
        outra.VinculaCodCompra(cod, false, QStringLiteral("01/01/0001"));
        ASSERT_TRUE(outra.Alterar());
        dialogos->Answer(mrYes);
        dialogos->Answer(mrOk);
        EXPECT_FALSE(d.Excluir());
        outra.Cancelar();
    }
    // Only the last three messages are compared, because the question answered with No comes
    // before them.
    EXPECT_EQ(dialogos->Messages().mid(dialogos->Messages().size() - 3),
              (QStringList{
                  QStringLiteral("Registro incluso no fechamento. Não é permitido alteração/exclusão!"),
                  QStringLiteral("Deseja EXCLUIR esta ENTRADA? \nATENÇÃO: A exclusão não pode ser desfeita!"),
                  QStringLiteral("Entrada em edição em outra estação!")}));
    EXPECT_EQ(resto(), inteira);
    for (const char* passo : {"estoque", "historico", "parcela", "exclusao", "pedidos"}) {
        SCOPED_TRACE(passo);
        // The hook throws when the deletion reports the named step, each round at a different one.
        // Stock, rows and audit must then be as before, so none of the steps may commit by itself.
        d.OnPasso = [&](const QString& p) {
            if (p == QLatin1String(passo))
                throw ERUVeException(QStringLiteral("falha forçada"));
        };
        dialogos->Answer(mrYes);
        EXPECT_ANY_THROW(d.Excluir());
        EXPECT_EQ(resto(), inteira);
        EXPECT_EQ(
            ler(QStringLiteral(R"(select "ESTOQUE"::float8 from "CADPROD" where "CODPROD" = 43)")).toDouble(),
            15);
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "LOG")")).toInt(), 0);
    }
    // The last hook would stop the real deletion again, and it refers to the variable of a loop
    // that has ended.
    d.OnPasso = nullptr;
    d.VinculaCodCompra(cod, false, QStringLiteral("01/01/0001"));
    dialogos->Answer(mrYes);
    ASSERT_TRUE(d.Excluir());
    EXPECT_EQ(resto(), QStringLiteral(
                           "COMPRAS:0 ITEMCOMPRA:0 VCTOCOMPRA:0 DESPCAIXA:0 ITEMCC:0 CHCONTPAGARCLIENTE:0"));
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg("TABELA", ',' order by "TABELA") from "LOG" )"
                                 R"(where "OPERACAO" = 'D')"))
                  .toString(),
              QStringLiteral("DESPCAIXA,ITEMCC"));
    // The cast makes the column a double whatever its scale, so it can be compared with 5.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "ESTOQUE"::float8 from "CADPROD" where "CODPROD" = 43)")).toDouble(), 5);
    // The history was empty at the start, so the text comes from this test. It records the
    // purchase's number, the quantity with a decimal comma and the stock after the reversal.
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD" where "CODPROD" = 43)"))
            .toString()
            .contains(QStringLiteral(" EXCLUSÃO - ENTRADA: %1 QTDE: 10,00  ESTOQUE PRINCIPAL: 5").arg(cod)));
    d.Incluir();
    // The deleted purchase had the highest number, so a number taken from the remaining rows would
    // give cod again.
    EXPECT_EQ(d.CodCompra(), cod + 1) << "the deleted purchase's number is not given again";
    d.Cancelar();
}

} // namespace

} // namespace compra_parcelas_test
