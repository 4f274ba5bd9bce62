/*
 * Runs a table of instalment plans through TModeloDAORecebimentos::CalcularParcelas and checks
 * what it leaves in the database. For each row of casos() the test seeds the register, the
 * accounts and a payment plan, installs two static hooks that play the operator, and hands over an
 * open dataset for sale 500. The hooks change means, description and value while the instalments
 * are being generated. Afterwards the instalments, cash entries and bank entries are read back
 * with separate queries and compared with the row. The fixture is set up and torn down by hand
 * around each row.
 */
#include "finance/dao_recebimentos.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <optional>

namespace talvex::test {
namespace {

struct Parcela {
    QDate vcto;
    QString valor;
    // Nonzero marks an instalment settled during the generation: the test then expects
    // VALORPAGOATUAL equal to the value and PAGTOEFETIVADO 'S'. With 0 it expects a zero amount
    // and 'N'.
    int np;
};

// One generation: the plan's days, what the operator changes in the dialog, the register and accounts on the
// terminal, and what the instalment, cash and bank tables hold afterwards.
struct Caso {
    const char* nome;
    QString total;
    int qtde;
    // 0 keeps the issue date plus the plan's days. Another value replaces the day of the month,
    // cut to the month's last day: with 31, 15 January plus 30 days is 14 February and becomes 28
    // February.
    int diaFixo;
    QList<int> diasDoPlano;
    QStringList tipos;                    // means chosen per instalment in the dialog ("" keeps BOLETO)
    std::optional<QString> primeiroValor; // the first instalment's value as confirmed
    // Kept as text because an empty and a non-numeric register number are inputs under test.
    QString nCaixa = QStringLiteral("1");
    bool sessaoAberta = true;
    int contasAtivas = 0;
    int contaEscolhida = 0; // 1-based among the active accounts; 0 refuses
    // In instalment order and complete, since the row count is compared too. After a refusal it
    // lists just what was stored before it: on the closed register instalment 1 stays and
    // instalment 2 is missing.
    QList<Parcela> esperado;
    QString caixaEsperado;  // sum of the cash entries ("" none)
    int parcelaNaConta = 0; // the instalment whose card went to the bank (0 none)
    QString mensagem;       // the refusal shown, if any
};

// A fixed date keeps the month-end rows independent of the day the test runs.
const QDate kEmissao(2026, 1, 15);

// Rounding shows in the second row: 100.00 in three gives 33.33 each, 99.99 together, so the
// middle instalment is 33.34. In the third row the operator confirms 40 for the first, and the
// remaining 60 splits into 30 and 30.
QList<Caso> casos() {
    // Shared by three rows: a closed session, an empty register number and the number "abc" are
    // refused with the same text, the last two even though a session is open.
    const QString fechado = QStringLiteral("Caixa FECHADO, efetue a abertura do caixa!");
    // The rows are positional, so a field added to or moved within Caso shifts the values of each
    // row. Trailing fields left out keep their defaults: no cash, no card, no message.
    return {
        {"four equal instalments",
         "100.00",
         4,
         0,
         {30, 60, 90, 120},
         {},
         {},
         "1",
         true,
         0,
         0,
         {{kEmissao.addDays(30), "25", 0},
          {kEmissao.addDays(60), "25", 0},
          {kEmissao.addDays(90), "25", 0},
          {kEmissao.addDays(120), "25", 0}}},
        {"three thirds, the middle one takes the cent",
         "100.00",
         3,
         0,
         {30, 60, 90},
         {},
         {},
         "1",
         true,
         0,
         0,
         {{kEmissao.addDays(30), "33.33", 0},
          {kEmissao.addDays(60), "33.34", 0},
          {kEmissao.addDays(90), "33.33", 0}}},
        {"a changed first value is balanced by the others",
         "100.00",
         3,
         0,
         {30, 60, 90},
         {},
         QStringLiteral("40"),
         "1",
         true,
         0,
         0,
         {{kEmissao.addDays(30), "40", 0}, {kEmissao.addDays(60), "30", 0}, {kEmissao.addDays(90), "30", 0}}},
        {"fixed day 31 falls on February's 28 and April's last day",
         "90.00",
         3,
         31,
         {30, 60, 90},
         {},
         {},
         "1",
         true,
         0,
         0,
         {{QDate(2026, 2, 28), "30", 0}, {QDate(2026, 3, 31), "30", 0}, {QDate(2026, 4, 30), "30", 0}}},
        {"fixed day with plan days 0 stays in the issue month",
         "20.00",
         2,
         20,
         {0, 0},
         {},
         {},
         "1",
         true,
         0,
         0,
         {{QDate(2026, 1, 20), "10", 0}, {QDate(2026, 1, 20), "10", 0}}},
        {"cash into the open session",
         "50.00",
         2,
         0,
         {0, 30},
         {"DINHEIRO", ""},
         {},
         "1",
         true,
         0,
         0,
         {{kEmissao, "25", 1}, {kEmissao.addDays(30), "25", 0}},
         "25"},
        {"cash on a closed register stops, earlier rows stay",
         "50.00",
         2,
         0,
         {0, 30},
         {"", "DINHEIRO"},
         {},
         "1",
         false,
         0,
         0,
         {{kEmissao, "25", 0}},
         "",
         0,
         fechado},
        {"cash on a terminal without a register number",
         "50.00",
         1,
         0,
         {0},
         {"DINHEIRO"},
         {},
         "",
         true,
         0,
         0,
         {},
         "",
         0,
         fechado},
        {"cash on a terminal whose register number is not a number",
         "50.00",
         1,
         0,
         {0},
         {"DINHEIRO"},
         {},
         "abc",
         true,
         0,
         0,
         {},
         "",
         0,
         fechado},
        {"a card goes to the only active account",
         "80.00",
         2,
         0,
         {0, 30},
         {"", "CARTAO CREDITO"},
         {},
         "1",
         true,
         1,
         0,
         {{kEmissao, "40", 0}, {kEmissao.addDays(30), "40", 1}},
         "",
         2},
        {"a card among two active accounts goes to the chosen one",
         "80.00",
         1,
         0,
         {0},
         {"CARTAO DEBITO"},
         {},
         "1",
         true,
         2,
         2,
         {{kEmissao, "80", 1}},
         "",
         1},
        {"a card without an active account is refused",
         "80.00",
         1,
         0,
         {0},
         {"CARTAO DEBITO"},
         {},
         "1",
         true,
         0,
         0,
         {},
         "",
         0,
         QStringLiteral("Nenhuma conta bancária ativa cadastrada para lançar o cartão! "
                        "Cadastre a conta em Cadastros - Financeiro.")},
    };
}

class CalcularParcelasTest : public FinancaTest {};

TEST_F(CalcularParcelasTest, GeneratesInstalmentsAndPostsWhatIsPaidAtOnce) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        // GoogleTest already ran SetUp before the body and runs TearDown after it, so the fixture
        // must bear the extra pair of calls made for each row.
        SetUp();
        TDBConnection& db = modulo->trabalho();
        caixa(c.nCaixa);
        if (c.sessaoAberta)
            abrirSessao(1);
        // Present in each row but left out of ativas. If it counted as active, the row with a
        // single active account would have two to choose from, and the row without one would not
        // be refused.
        conta(QStringLiteral("CONTA INATIVA"), true);
        QList<int> ativas;
        for (int i = 0; i < c.contasAtivas; ++i)
            ativas << conta(QStringLiteral("CONTA %1").arg(i + 1));
        const int forma =
            escalar(QStringLiteral(R"(insert into "CADFORMAPAGTO" ("DESCFORMAPAGTO", "PARC") values )"
                                   R"(('PLANO', :n) returning "CODFORMAPAGTO")"),
                    {{QStringLiteral("n"), c.qtde}})
                .toInt();
        // The plan's instalments are numbered from 1 while the list counts from 0. "returning 1"
        // gives the insert a result for escalar to read.
        for (int i = 0; i < c.diasDoPlano.size(); ++i)
            escalar(QStringLiteral(
                        R"(insert into "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") values )"
                        R"((:f, :p, :d) returning 1)"),
                    {{QStringLiteral("f"), forma},
                     {QStringLiteral("p"), i + 1},
                     {QStringLiteral("d"), c.diasDoPlano[i]}});
        // Ends the setup's transaction, so the generation does its writing in a later one.
        db.Commit();

        TDBQuery parcelas(&db);
        parcelas.SQL.SetText(
            QStringLiteral(R"(select * from "VCTOVENDA" where "CODVENDA" = 500 order by "PARCELA")"));
        parcelas.Open();
        // New rows get the sale number here; without 500 the query that reads them back would not
        // find them. BOLETO is the means a row keeps when the operator changes nothing.
        parcelas.OnNewRecord = [](TDataSet& d) {
            d.FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(500);
            d.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(QStringLiteral("BOLETO"));
        };
        TDataSource fonte(&parcelas);
        QList<QPair<int, QString>> oferecidas;
        // Plays the operator confirming each instalment. PARCELA starts at 1, so the means come
        // from index i - 1: {"", "DINHEIRO"} leaves instalment 1 on BOLETO and turns instalment 2
        // into cash.
        TModeloDAORecebimentos::MostrarParcela = [&](TDataSource* f) {
            TDataSet& d = *f->DataSet();
            const int i = d.FieldByName(QStringLiteral("PARCELA")).AsInteger();
            if (i <= c.tipos.size() && !c.tipos[i - 1].isEmpty())
                d.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(c.tipos[i - 1]);
            d.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("PARCELA %1").arg(i));
            if (i == 1 && c.primeiroValor)
                d.FieldByName(QStringLiteral("VALOR")).SetAsString(*c.primeiroValor);
            return true;
        };
        // Records the accounts offered, so the test can tell whether the question was asked, and
        // answers with the key of the chosen one or 0 for a refusal.
        TModeloDAORecebimentos::EscolherConta = [&](const QList<QPair<int, QString>>& contas) {
            oferecidas = contas;
            return c.contaEscolhida > 0 ? ativas.value(c.contaEscolhida - 1) : 0;
        };
        ScopedScriptedDialogs dialogos;
        // An answer is queued just for the rows that expect a refusal message.
        if (!c.mensagem.isEmpty())
            dialogos->Answer(mrOk);

        TModeloDAORecebimentos dao(consultasRecebimentos());
        dao.Usuario = QStringLiteral("operadora");
        // The result is 0 in refused rows as well, so it does not tell them apart; the messages
        // and tables do. The arguments 7 and 321 come back below as CODDEPTO and NF, and MARIA in
        // the cash description.
        EXPECT_EQ(dao.CalcularParcelas(QStringLiteral("MARIA"), c.qtde, forma, 7, c.diaFixo, 321,
                                       Currency(c.total.toDouble()), QDateTime(kEmissao, QTime(9, 30)),
                                       parcelas, &fonte),
                  0);
        // The hooks are static and capture this iteration's locals by reference, so they must be
        // cleared before those locals go away.
        TModeloDAORecebimentos::MostrarParcela = nullptr;
        TModeloDAORecebimentos::EscolherConta = nullptr;
        EXPECT_EQ(parcelas.State(), TDataSetState::dsBrowse) << "the unfinished row is cancelled";
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(dialogos->Messages().isEmpty());
        else
            EXPECT_EQ(dialogos->Messages(), QStringList{c.mensagem});

        // What the transaction holds, read on the connection that wrote it.
        TDBQuery lidas(&db);
        lidas.SQL.SetText(
            QStringLiteral(R"(select * from "VCTOVENDA" where "CODVENDA" = 500 order by "PARCELA")"));
        lidas.Open();
        EXPECT_EQ(lidas.RecordCount(), c.esperado.size());
        for (const Parcela& p : c.esperado) {
            // A wrong row count does not stop the test, so the comparison has to end with the rows
            // that exist.
            if (lidas.Eof())
                break;
            const int i = lidas.RecNo();
            SCOPED_TRACE(i);
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("PARCELA")).AsInteger(), i);
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("VCTO")).AsDate(), p.vcto);
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency(p.valor.toDouble()));
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("NP")).AsInteger(), p.np);
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("VALORPAGOATUAL")).AsCurrency(),
                      p.np ? Currency(p.valor.toDouble()) : Currency());
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("PAGTOEFETIVADO")).AsString(),
                      p.np ? QStringLiteral("S") : QStringLiteral("N"));
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("NF")).AsString(), QStringLiteral("321"));
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("CODDEPTO")).AsInteger(), 7);
            EXPECT_EQ(lidas.FieldByName(QStringLiteral("DATA")).AsDateTime(),
                      QDateTime(kEmissao, QTime(9, 30)));
            lidas.Next();
        }
        // A sum over no rows is null, which is turned into "" to match a row that expects no cash
        // entry.
        const QVariant somaCaixa = escalar(QStringLiteral(R"(select sum("VALOR") from "DESPCAIXA")"));
        EXPECT_EQ(somaCaixa.isNull() ? QString() : Currency(somaCaixa.toDouble()).toString(),
                  c.caixaEsperado);
        // The expected text is fixed to instalment 1 on register 1, which fits the one row that
        // posts cash. Another cash row with a different instalment or register would need its own
        // text.
        if (!c.caixaEsperado.isEmpty()) {
            EXPECT_EQ(escalar(QStringLiteral(
                                  R"(select "DESCRICAO" || '|' || "DC" || '|' || "CODVENDA" || '|' || )"
                                  R"("PARCELA" || '|' || "OPERADOR" || '|' || "N_CAIXA" from "DESPCAIXA")"))
                          .toString(),
                      QStringLiteral("Saída: 500 - MARIA -  Descrição: PARCELA 1|C|500|1|operadora|1"));
        }
        const int noBanco = escalar(QStringLiteral(R"(select count(*) from "ITEMCC")")).toInt();
        EXPECT_EQ(noBanco, c.parcelaNaConta ? 1 : 0);
        if (c.parcelaNaConta) {
            // A single active account is taken without a choice, so contaEscolhida 0 is raised to
            // 1 and gives index 0; choice 2 gives index 1. VALOR is compared with four decimals,
            // 40 as "40.0000".
            const int esperada = ativas.value(std::max(c.contaEscolhida, 1) - 1);
            EXPECT_EQ(escalar(QStringLiteral(
                                  R"(select "CODCC" || '|' || "PARCELA" || '|' || "COMPENSACAO" || '|' || )"
                                  R"("VALOR" from "ITEMCC")"))
                          .toString(),
                      QStringLiteral("%1|%2|S|%3")
                          .arg(esperada)
                          .arg(c.parcelaNaConta)
                          .arg(c.esperado[c.parcelaNaConta - 1].valor.toDouble(), 0, 'f', 4));
            EXPECT_EQ(oferecidas.size(), c.contasAtivas > 1 ? c.contasAtivas : 0)
                << "asked only among several";
        }
        TearDown();
    }
}

} // namespace
} // namespace talvex::test
