/*
 * Checks account entries, their statement, the account screen, its report and transfers against a
 * PostgreSQL database. Each test seeds accounts and entries through conta and item, runs the
 * object or screen concerned, then compares its results with rows read back from ITEMCC, DESPCAIXA
 * and the balances kept in CADCC. The suite shares one database while the data module is new for
 * each test, so state that must not carry over is removed at the start. Refusals are compared by
 * their message through recusa, and rights are tried with database roles whose grants are
 * committed before the role's work begins.
 */
#include "../app/users_fixture.h"
#include "../platform/report/report_tools.h"
#include "app/cad_user_permissoes.h"
#include "app/relatorios_financeiro.h"
#include "finance/extrato.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cc.h"
#include "finance/movimentos.h"
#include "finance/transferencia.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/impresso.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <chrono>
#include <future>
#include <thread>

using talvex::finance::EFinanceiro;
using talvex::finance::ExtratoConta;
using talvex::finance::Transferencia;

namespace talvex::test {

// Adds to the finance fixture the helpers these tests share: one seeds an entry, the others turn
// balances, statement rows and refusals into strings, so that a whole result is compared in one
// expectation.
class ExtratoTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        // The base SetUp empties the finance tables but not CADUSER, and the database outlives a
        // single test, so a user row from an earlier one would still be here. Tests that insert
        // CODUSER 1 rely on starting without it.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADUSER")"));
    }
    // Inserts one entry and returns its generated CODITEMCC. The sign of valor makes it a credit
    // or a debit; compensacao is "S" for a cleared entry and "N" for one still to clear. The
    // single date vcto fills both DATAEMISSAO and DATAVCTO.
    int item(int cc, const char* vcto, double valor, const char* compensacao,
             const char* descricao = "ITEM") {
        const int cod =
            modulo->trabalho()
                .ExecSQLScalar(
                    QStringLiteral(R"(insert into "ITEMCC" ("CODCC", "DATAEMISSAO", "DATAVCTO", "VALOR", )"
                                   R"("COMPENSACAO", "DESCRICAO") values (:cc, :v, :v, :valor, :c, :d) )"
                                   R"(returning "CODITEMCC")"),
                    {{QStringLiteral("cc"), cc},
                     {QStringLiteral("v"), QString::fromLatin1(vcto)},
                     {QStringLiteral("valor"), valor},
                     {QStringLiteral("c"), QString::fromLatin1(compensacao)},
                     {QStringLiteral("d"), QString::fromUtf8(descricao)}})
                .toInt();
        // Without the commit other sessions would not see the entry, and its transaction would
        // stay open into the next step of the test.
        modulo->trabalho().Commit();
        return cod;
    }
    // Reads the balances as stored in CADCC, without adding up the entries, in the order
    // available, provisioned, total. PostgreSQL prints the columns with four decimals, hence
    // "70.0000|50.0000|120.0000". A null in one column would make the whole concatenation null.
    QString saldosGuardados(int cc) {
        return modulo
            ->ler(QStringLiteral(
                      R"(select "SALDODISP" || '|' || "VALORPROV" || '|' || "SALDOTOTAL" from "CADCC" )"
                      R"(where "CODCC" = %1)")
                      .arg(cc))
            .toString();
    }
    // Gives one "value balance" string per row, in the order of the query, which pins both the
    // sorting and the running balance. It walks the query's own cursor and leaves it at the end,
    // so a caller that needs a certain row has to position it again.
    static QStringList linhas(TDBQuery& q) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2").arg(q.FieldByName(QStringLiteral("VALOR")).AsCurrency().toString(),
                                             q.FieldByName(QStringLiteral("saldo")).AsCurrency().toString());
        return r;
    }
    // Turns a refusal into its message and a normal return into an empty string, so accepted and
    // refused cases share one EXPECT_EQ. Only ERUVeException is caught; another type of exception
    // goes through and fails the test.
    static QString recusa(const std::function<void()>& acao) {
        try {
            acao();
            return QString();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
    }
};

TEST_F(ExtratoTest, StoredBalancesFollowEveryWriterAtOnce) {
    const int cc = conta(QStringLiteral("BANCO A"));
    const int outra = conta(QStringLiteral("BANCO B"));
    item(cc, "2026-03-01 10:00", 100, "S");
    item(cc, "2026-03-02 10:00", 50, "N");
    const int debito = item(cc, "2026-03-03 10:00", -30, "S");
    item(outra, "2026-03-03 10:00", 7, "N");
    // Cleared entries make the available balance, 100 - 30 = 70, the uncleared 50 is provisioned,
    // and the total is 120. Nothing has called AtualizarSaldos yet, so the plain inserts alone
    // must have brought the stored balances up to date.
    EXPECT_EQ(saldosGuardados(cc), QStringLiteral("70.0000|50.0000|120.0000"));

    ExtratoConta extrato(modulo->trabalho(), QStringLiteral("OPERADOR"));
    extrato.CodCC = cc;
    const auto s = extrato.AtualizarSaldos();
    EXPECT_EQ(s.Disponivel, Currency(70));
    EXPECT_EQ(s.Provisionado, Currency(50));
    EXPECT_EQ(s.Total, Currency(120));
    extrato.Todos = true;
    EXPECT_EQ(extrato.AtualizarSaldos().Total, Currency(127));
    EXPECT_EQ(saldosGuardados(outra), QStringLiteral("0.0000|7.0000|7.0000"));

    // Moving an entry to another account and deleting one keep both accounts right.
    modulo->trabalho().ExecSQL(QStringLiteral(R"(update "ITEMCC" set "CODCC" = :o where "CODITEMCC" = :i)"),
                               {{QStringLiteral("o"), outra}, {QStringLiteral("i"), debito}});
    modulo->trabalho().Commit();
    // The cleared -30 leaves the first account, 70 + 30 = 100, and lands on the second, 0 - 30 =
    // -30. The provisioned amounts, 50 and 7, stay where they were.
    EXPECT_EQ(saldosGuardados(cc), QStringLiteral("100.0000|50.0000|150.0000"));
    EXPECT_EQ(saldosGuardados(outra), QStringLiteral("-30.0000|7.0000|-23.0000"));

    // Another workstation posts while this one does: the second waits for the account and counts both.
    std::promise<void> lancado;
    // Runs on its own thread with its own session, because a wait between two transactions needs
    // two connections working at the same time.
    auto b = std::async(std::launch::async, [&] {
        auto c = modulo->outraSessao();
        talvex::finance::LancamentoConta l;
        l.CodCC = cc;
        l.Valor = Currency(1000);
        talvex::finance::LancarConta(*c, l);
        // Signalled after the posting but before its commit, so the main thread starts its own
        // posting while this transaction is still open.
        lancado.set_value();
        // Holds the transaction open long enough for the other posting to run into it. With an
        // immediate commit the two would simply follow one another and the overlap would go
        // untested.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        c->Commit();
    });
    lancado.get_future().wait();
    talvex::finance::LancamentoConta l;
    l.CodCC = cc;
    l.Valor = Currency(1);
    talvex::finance::LancarConta(modulo->trabalho(), l);
    modulo->trabalho().Commit();
    // Joins the second session and rethrows an exception raised there, so the balances are read
    // only after both commits.
    b.get();
    // Available is 100 + 1000 + 1 = 1101 and the total 1101 + 50 = 1151. If the second posting had
    // started from the balance it saw before the first was committed, the 1000 would be lost.
    // Entries made by LancarConta count as cleared here, since the provisioned 50 does not move.
    EXPECT_EQ(saldosGuardados(cc), QStringLiteral("1101.0000|50.0000|1151.0000"));
}

TEST_F(ExtratoTest, StatementRunningBalanceFiltersEditsAndClearing) {
    // Two of the entries share the moment 14:35, and one of them is uncleared; the expected
    // balances below turn on this pair.
    const int cc = conta(QStringLiteral("BANCO A"));
    item(cc, "2026-03-01 10:00", 100, "S", "DEPOSITO");
    item(cc, "2026-03-05 14:35", 50, "N", "BOLETO");
    item(cc, "2026-03-05 14:35", -30, "S", "TARIFA");
    item(cc, "2026-03-09 09:00", 10, "S", "DEPOSITO");
    ExtratoConta extrato(modulo->trabalho(), QStringLiteral("OPERADOR"));
    extrato.CodCC = cc;
    // One filter setting and the rows it must list, each written as linhas gives them.
    struct Caso {
        const char* nome;
        std::function<void(ExtratoConta&)> filtro;
        QStringList esperado;
    };
    // Unfiltered, the balance runs 100, then 100 + 50 - 30 = 120 for both 14:35 rows, then 130.
    // Dates and the clearing state only hide rows, so the uncleared 50 still shows 120 when listed
    // alone. The description also limits what is added up: the two deposits give 100 and 110.
    const QList<Caso> casos = {
        {"all; one moment shares one balance",
         [](ExtratoConta&) {},
         {"100 100", "50 120", "-30 120", "10 130"}},
        {"a start date hides rows, not their part of the balance",
         [](ExtratoConta& e) { e.DataInicial = QStringLiteral("05/03/2026"); },
         {"50 120", "-30 120", "10 130"}},
        {"an end date takes its whole day",
         [](ExtratoConta& e) { e.DataFinal = QStringLiteral("05/03/2026"); },
         {"100 100", "50 120", "-30 120"}},
        {"to clear", [](ExtratoConta& e) { e.Situacao = ExtratoConta::Compensacao::ACompensar; }, {"50 120"}},
        {"the description narrows the balance too",
         [](ExtratoConta& e) { e.Descricao = QStringLiteral("DEPOSITO"); },
         {"100 100", "10 110"}},
        {"a bare mask is no date",
         [](ExtratoConta& e) { e.DataInicial = QStringLiteral("  /  /    "); },
         {"100 100", "50 120", "-30 120", "10 130"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same object serves all cases, so each filter is put back to neutral first; otherwise
        // a date or description set by one case would narrow the next.
        extrato.DataInicial.clear();
        extrato.DataFinal.clear();
        extrato.Descricao.clear();
        extrato.Situacao = ExtratoConta::Compensacao::Todos;
        c.filtro(extrato);
        extrato.ConsultarExtrato();
        EXPECT_EQ(linhas(extrato.Itens()), c.esperado);
    }
    // The text has the shape of a date but names a day that does not exist, so it must be refused,
    // unlike the bare mask above, which counts as no date at all.
    extrato.DataInicial = QStringLiteral("31/02/2026");
    EXPECT_EQ(recusa([&] { extrato.ConsultarExtrato(); }),
              QStringLiteral("'31/02/2026' não é uma data válida!"));
    // Drops the refused date and loads the full list again, because the search for the entry below
    // runs on the rows of Itens.
    extrato.DataInicial.clear();
    extrato.ConsultarExtrato();

    // Editing the date of the 14:35 entry keeps 14:35.
    ASSERT_TRUE(extrato.Itens().Locate(QStringLiteral("DESCRICAO"), QStringLiteral("BOLETO")));
    // The item carries a QDate and so no time of day; 14:35 can only come from the stored row. The
    // key is taken from the row on which Locate has just placed the cursor.
    ExtratoConta::Item boleto{extrato.Itens().FieldByName(QStringLiteral("CODITEMCC")).AsInteger(),
                              QDate(2026, 3, 7), QStringLiteral("boleto pago"), Currency(50)};
    extrato.SalvarItem(boleto);
    // Besides the date, saving changes two things: the description is stored in capitals, and the
    // entry, seeded as "N", comes back as cleared, "S".
    EXPECT_EQ(
        modulo
            ->ler(QStringLiteral(R"(select to_char("DATAVCTO", 'DD/MM/YYYY HH24:MI') || ' ' || "DESCRICAO" )"
                                 R"(|| ' ' || "COMPENSACAO" from "ITEMCC" where "CODITEMCC" = %1)")
                      .arg(boleto.CodItemCC))
            .toString(),
        QStringLiteral("07/03/2026 14:35 BOLETO PAGO S"));

    // Undoing a clearing moves the value back to the provisioned amount; answering No changes nothing.
    QStringList perguntas;
    // The callback stands for the confirmation box: it records the question and gives the answer.
    // A No makes Compensar return false and leaves the entry cleared.
    EXPECT_FALSE(extrato.Compensar(boleto.CodItemCC, [&](const QString& p) {
        perguntas << p;
        return false;
    }));
    // Saving cleared the 50, so everything is available: 100 + 50 - 30 + 10 = 130.
    EXPECT_EQ(saldosGuardados(cc), QStringLiteral("130.0000|0.0000|130.0000"));
    EXPECT_TRUE(extrato.Compensar(boleto.CodItemCC, [&](const QString& p) {
        perguntas << p;
        return true;
    }));
    // The 50 goes from available to provisioned, 130 - 50 = 80, and the total remains 130.
    EXPECT_EQ(saldosGuardados(cc), QStringLiteral("80.0000|50.0000|130.0000"));
    EXPECT_TRUE(extrato.Compensar(boleto.CodItemCC, [&](const QString& p) {
        perguntas << p;
        return true;
    }));
    // The question follows the entry's current state. It was cleared for the first two calls, as
    // the No changed nothing, and uncleared for the third, which therefore asks about clearing
    // instead of undoing it.
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("Confirma extorno da compensação?"),
                                      QStringLiteral("Confirma extorno da compensação?"),
                                      QStringLiteral("Confirma compensação?")}));
}

TEST_F(ExtratoTest, TheScreenFollowsTheGroupAndTheRoleRights) {
    const int cc = conta(QStringLiteral("BANCO A"));
    item(cc, "2026-03-01 10:00", 100, "S");
    // Within the 30 days the account choice shows.
    s_db->exec(QStringLiteral(R"(UPDATE "ITEMCC" SET "DATAVCTO" = now())"));
    // The screen finds the group through the database user of the connection, so the CADUSER row
    // has to carry exactly this name.
    const QString eu = modulo->trabalho().User;
    for (const char* grupo : {"user", "admin"}) {
        SCOPED_TRACE(grupo);
        // Both turns insert CODUSER 1, so the row of the previous turn has to go first.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADUSER")"));
        s_db->exec(QStringLiteral(
                       R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") VALUES (1, '%1', '%2'))")
                       .arg(eu, QString::fromLatin1(grupo)));
        ScopedScriptedDialogs dialogos;
        // Built anew in each turn and only after the user row is in place, since the buttons are
        // checked as the constructor leaves them.
        TfrmCC tela;
        const bool pode = QLatin1String(grupo) != QLatin1String("user");
        EXPECT_EQ(tela.btnExcluir->isEnabled(), pode);
        EXPECT_EQ(tela.btnAlterar->isEnabled(), pode);
        // The account is found by its code in the combo's item data. The click handler is then
        // called directly, as a user's choice would do it.
        tela.DBLookupComboBox1->setCurrentIndex(tela.DBLookupComboBox1->findData(cc));
        tela.DBLookupComboBox1Click();
        EXPECT_EQ(tela.btnIncluir->isEnabled(), pode);
        EXPECT_EQ(tela.Dados->Itens().RecordCount(), 1);
        EXPECT_EQ(tela.DBEdit4->text(), QStringLiteral("R$ 100,00"));
        if (pode) {
            // An entry typed and not saved is saved when the screen closes; the balances follow.
            tela.Incluir();
            tela.edtDescricao->setText(QStringLiteral("tarifa"));
            tela.edtValor->setText(QStringLiteral("-2,50"));
            EXPECT_TRUE(tela.close());
            // The typed "-2,50" is read with a decimal comma and posted as cleared: 100 - 2.50 =
            // 97.50.
            EXPECT_EQ(saldosGuardados(cc), QStringLiteral("97.5000|0.0000|97.5000"));
            s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMCC" WHERE "VALOR" < 0)"));
        }
        // Pictures are saved only when TALVEX_SCREENSHOTS names a folder, and only for the group
        // with all buttons on; an ordinary run writes no file.
        if (pode && std::getenv("TALVEX_SCREENSHOTS")) {
            tela.resize(1200, 700);
            tela.grab().save(QDir(QString::fromLocal8Bit(std::getenv("TALVEX_SCREENSHOTS")))
                                 .filePath(QStringLiteral("contas.png")));
        }
    }

    // A role of another group without the account-entry rights sees the buttons off; the server agrees.
    RolesDeTeste roles(*s_db);
    const QString senha =
        roles.criar(QStringLiteral("leitor"), AtributosGrupo(QStringLiteral("user")), QStringLiteral("user"));
    const QString nome = RolesDeTeste::nome(QStringLiteral("leitor"));
    {
        auto servico = roles.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        // Of the four flags the second, the only "S", lets the role read; the statement below
        // therefore opens while every write is refused.
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Financeiro - Contas"), QStringLiteral("Talvex")), nome,
            QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")));
        // Grants are transactional in PostgreSQL, so the role's own connection sees them only
        // after this commit.
        servico->Commit();
    }
    auto leitor = roles.conectar(nome, senha);
    ExtratoConta soLeitura(*leitor, nome);
    // The group passed is not "user", the one that turned the buttons off above, so the three
    // refusals have to come from the role's rights on the server.
    const auto d = soLeitura.DireitosItens(QStringLiteral("gerente"));
    EXPECT_FALSE(d.Incluir || d.Alterar || d.Excluir);
    soLeitura.CodCC = cc;
    EXPECT_NO_THROW(soLeitura.ConsultarExtrato());
    EXPECT_THROW(soLeitura.SalvarItem({0, QDate(2026, 3, 2), QStringLiteral("X"), Currency(1)}),
                 ERUVeException);
    // soLeitura was built on this connection and must not be used once it is closed.
    leitor.reset();
}

// "&Relatório" prints the account and period shown, with the sums of the listed entries and the stored
// balances; while an entry is typed it refuses, since the entry would be missing from the printout.
TEST_F(ExtratoTest, ReportButtonPrintsTheStatementShown) {
    const int cc = conta(QStringLiteral("MERCADO SOL"));
    item(cc, "2026-03-02 10:00", 500, "S", "DEPOSITO");
    item(cc, "2026-03-03 10:00", -200, "S", "TARIFA");
    item(cc, "2026-03-04 10:00", 100, "N", "CHEQUE");
    // Lies outside the printed period but still counts in the account's stored balances, which is
    // what tells the two sets of totals in the report apart.
    item(cc, "2026-04-01 10:00", 70, "S", "FORA DO PERIODO");
    const QString eu = modulo->trabalho().User;
    s_db->exec(QStringLiteral(
                   R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") VALUES (1, '%1', 'admin'))")
                   .arg(eu));
    talvex::app::InstalarRelatoriosFinanceiro(modulo->dados());
    QTemporaryDir dir;
    QStringList previas;
    // Takes the place of the preview window: each report is saved as a PDF, numbered by how many
    // came before, and kept as its title, a line break and its text. simplified() reduces runs of
    // white space to one space, so the expected texts can be written on one line.
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString& titulo, const QString&) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(previas.size()));
        r.SaveToFile(pdf);
        previas << titulo + u'\n' + reporttest::pdfText(pdf).simplified();
    });
    {
        ScopedScriptedDialogs dialogos;
        TfrmCC tela;
        EXPECT_TRUE(tela.BitBtnComp->isEnabled());
        tela.DBLookupComboBox1->setCurrentIndex(tela.DBLookupComboBox1->findData(cc));
        tela.DBLookupComboBox1Click();
        tela.MaskEdit1->setText(QStringLiteral("01/03/2026"));
        tela.MaskEdit2->setText(QStringLiteral("31/03/2026"));
        tela.Edit1Change();
        tela.BitBtnComp->click();
        ASSERT_EQ(previas.size(), 1);
        const QString& texto = previas[0];
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Relatório de Conta Corrente\n"))) << texto.toStdString();
        // Within March the available balance is 500 - 200 = 300, provisioned 100 and total 400;
        // credits are 500 + 100 = 600, whether cleared or not. The current balances add the 70
        // from April: 370, 100 and 470.
        for (const char* esperado :
             {"Período: 01/03/2026 até 31/03/2026", "Titular: MERCADO SOL",
              "03/03/2026 TARIFA -R$ 200,00 R$ 300,00",
              "Saldo Disp.: R$ 300,00 Provisionado: R$ 100,00 Saldo Total: R$ 400,00",
              "Total Crédito: R$ 600,00 Total Débito: -R$ 200,00",
              "SALDOS ATUAIS Saldo Disp.: R$ 370,00 Provisionado: R$ 100,00 Saldo Total: R$ 470,00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                     << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("FORA DO PERIODO")));

        tela.Incluir();
        // The answer is queued before the click, because the message box opens and has to be
        // answered while click() is still running.
        dialogos->Answer(mrOk);
        tela.BitBtnComp->click();
        // Still one preview: the refused click printed nothing and only raised the message checked
        // next.
        EXPECT_EQ(previas.size(), 1);
        ASSERT_EQ(dialogos->Messages().size(), 1);
        EXPECT_TRUE(dialogos->Messages()[0].startsWith(QStringLiteral("Salve ou cancele o lançamento")));
        tela.Cancelar();
    }
    // The viewer holds references to dir and previas, which end with this test, and
    // ImprimirRelatorio is static. Both are cleared so that a later test does not call into them.
    talvex::reports::SetVisualizador(nullptr);
    TfrmCC::ImprimirRelatorio = nullptr;
}

TEST_F(ExtratoTest, TransfersWriteBothEntriesOrNone) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('001', 'BANCO DO BRASIL'))"));
    const int a = conta(QStringLiteral("CONTA A"));
    const int b = conta(QStringLiteral("CONTA B"));
    const int semBanco = conta(QStringLiteral("CONTA SEM BANCO"));
    // Gives a bank to the first two accounts only. The third can still be an origin but is not
    // offered as a destination, hence 3 origins and 2 destinations.
    s_db->exec(
        QStringLiteral(R"(UPDATE "CADCC" SET "NUMBANCO" = '001' WHERE "TITULAR" <> 'CONTA SEM BANCO')"));
    const int sessao = abrirSessao(1);

    Transferencia t(modulo->trabalho(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(t.Origens().size(), 3);
    ASSERT_EQ(t.Destinos().size(), 2);
    EXPECT_FALSE(t.Destinos().contains(qMakePair(semBanco, QStringLiteral("CONTA SEM BANCO"))));

    // In cash mode origem is the bank account for both directions and destino stays 0; sentido
    // decides which side is debited. An empty recusa means the transfer must succeed.
    struct Caso {
        const char* nome;
        bool caixa;
        int origem, destino;
        Transferencia::Sentido sentido;
        const char* valor;
        QString recusa;
        QStringList contas, caixas; // "CODCC VALOR DESCRICAO" and "DC VALOR DESCRICAO"
    };
    const QString preencha = QStringLiteral("Preencha todas as opções!");
    using S = Transferencia::Sentido;
    // The amount is text as typed: "R$ 1.250,50" is read as 1250.5, while "100" and "100,00" mean
    // the same. Zero, an empty amount, a missing destination and a missing direction share one
    // message and must leave both tables empty.
    const QList<Caso> casos = {
        {"account to account",
         false,
         a,
         b,
         S::Nenhum,
         "R$ 1.250,50",
         {},
         {QStringLiteral("%1 -1250.5 Transferência para CONTA B").arg(a),
          QStringLiteral("%1 1250.5 Transferência de CONTA A").arg(b)},
         {}},
        {"one account both ways",
         false,
         a,
         a,
         S::Nenhum,
         "100",
         {},
         {QStringLiteral("%1 -100 Transferência para CONTA A").arg(a),
          QStringLiteral("%1 100 Transferência de CONTA A").arg(a)},
         {}},
        {"cash to bank",
         true,
         b,
         0,
         S::DebitarCaixa,
         "100",
         {},
         {QStringLiteral("%1 100 Transferência do caixa").arg(b)},
         {QStringLiteral("D 100 Transferência para CONTA B")}},
        {"bank to cash",
         true,
         b,
         0,
         S::CreditarCaixa,
         "100,00",
         {},
         {QStringLiteral("%1 -100 Transferência para o caixa").arg(b)},
         {QStringLiteral("C 100 Transferência de CONTA B")}},
        {"amount 0", false, a, b, S::Nenhum, "0,00", preencha, {}, {}},
        {"no amount", false, a, b, S::Nenhum, "", preencha, {}, {}},
        {"no destination", false, a, 0, S::Nenhum, "10", preencha, {}, {}},
        {"cash without a direction", true, b, 0, S::Nenhum, "10", preencha, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case with empty tables, so the queries below return the entries of this
        // transfer alone.
        s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMCC"; DELETE FROM "DESPCAIXA")"));
        t.ModoCaixa = c.caixa;
        t.CodMov = sessao;
        t.NCaixa = 1;
        t.Origem = c.origem;
        t.Destino = c.destino;
        t.Direcao = c.sentido;
        t.TextoValor = QString::fromUtf8(c.valor);
        EXPECT_EQ(recusa([&] { t.Transferir(); }), c.recusa);
        // Joins the entries in the order they were written, so the origin's entry has to come
        // first. trim_scale drops trailing zeros, turning 1250.5000 into 1250.5, and coalesce
        // gives an empty string when nothing was written.
        EXPECT_EQ(modulo
                      ->ler(QStringLiteral(
                          R"(select coalesce(string_agg("CODCC" || ' ' || trim_scale("VALOR") || ' ' || )"
                          R"("DESCRICAO" || "COMPENSACAO", '|' order by "CODITEMCC"), '') from "ITEMCC")"))
                      .toString(),
                  c.contas.isEmpty() ? QString() : (c.contas.join(QStringLiteral("S|")) + QLatin1Char('S')));
        EXPECT_EQ(modulo
                      ->ler(QStringLiteral(
                                R"(select coalesce(string_agg("DC" || ' ' || trim_scale("VALOR") || ' ' || )"
                                R"("DESCRICAO", '|'), '') from "DESPCAIXA" where "TIPOPAGTO" = 'DINHEIRO' )"
                                R"(and "CODMOV" = %1)")
                                .arg(sessao))
                      .toString(),
                  c.caixas.join(u'|'));
    }

    // A closed session is refused inside the transaction.
    s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMCC"; UPDATE "MOVCAIXA" SET "STATUS" = 'FECHADO')"));
    // Account b and the session number are still set from the last case, so the closed session is
    // the only thing wrong with this transfer.
    t.ModoCaixa = true;
    t.Direcao = S::DebitarCaixa;
    t.TextoValor = QStringLiteral("10");
    EXPECT_EQ(recusa([&] { t.Transferir(); }), QStringLiteral("Caixa deve estar ABERTO!"));
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) from "ITEMCC")")).toInt(), 0);

    // A role that may write account entries but not cash entries: the second entry fails, the first goes too.
    s_db->exec(QStringLiteral(R"(UPDATE "MOVCAIXA" SET "STATUS" = 'ABERTO')"));
    RolesDeTeste roles(*s_db);
    const QString senha = roles.criar(QStringLiteral("tesouraria"), AtributosGrupo(QStringLiteral("user")),
                                      QStringLiteral("user"));
    const QString nome = RolesDeTeste::nome(QStringLiteral("tesouraria"));
    {
        auto servico = roles.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Financeiro - Contas"), QStringLiteral("Talvex")), nome,
            QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
        // Cash entries may be read but not inserted, so the transfer gets past the account entry
        // and fails at the cash entry.
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Financeiro - Caixa"), QStringLiteral("Talvex")), nome,
            QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")));
        // The accounts are read, never written, by this role.
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Cadastro - Financeiro"), QStringLiteral("Talvex")), nome,
            QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")));
        servico->Commit();
    }
    auto tesouraria = roles.conectar(nome, senha);
    Transferencia sua(*tesouraria, nome);
    sua.ModoCaixa = true;
    sua.CodMov = sessao;
    sua.NCaixa = 1;
    sua.Origem = b;
    sua.Direcao = S::DebitarCaixa;
    sua.TextoValor = QStringLiteral("10");
    const QString erro = recusa([&] { sua.Transferir(); });
    // The text has the program's own prefix and also names the table, so the user learns where the
    // server refused.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao efetuar transferência: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("DESPCAIXA"))) << erro.toStdString();
    // The account entry was allowed and written first; finding none shows that it was undone
    // together with the failed one.
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select count(*) from "ITEMCC")")).toInt(), 0);
    EXPECT_EQ(saldosGuardados(b), QStringLiteral("0.0000|0.0000|0.0000"));
    // Between accounts the same role goes through, and the balances follow without a right on "CADCC".
    sua.ModoCaixa = false;
    sua.Origem = a;
    sua.Destino = b;
    // Uses the same connection right after the failure. PostgreSQL refuses further commands in a
    // failed transaction until it is rolled back, so this also shows that Transferir left none
    // open.
    EXPECT_EQ(recusa([&] { sua.Transferir(); }), QString());
    EXPECT_EQ(saldosGuardados(a), QStringLiteral("-10.0000|0.0000|-10.0000"));
    EXPECT_EQ(saldosGuardados(b), QStringLiteral("10.0000|0.0000|10.0000"));
    tesouraria.reset();
}

} // namespace talvex::test
