/*
 * Exercises the cash register against a real database, first through the register object alone and
 * then through its screen. A session is opened, receives entries, is closed, and hands its cash
 * and cheque balances to the next one. The tests read the tables back with SQL, so they check the
 * stored rows as well as the figures held in memory. Two tests run a second connection in a thread
 * to fix the order between opening, posting and closing. The screen tests queue the answer to each
 * message box before the action that shows it. The printing tests replace a global viewer or
 * compare bytes with a stored file.
 */
#include "../app/users_fixture.h"
#include "../platform/report/report_tools.h"
#include "app/cad_user_permissoes.h"
#include "app/relatorios_financeiro.h"
#include "components/ruve_pos_printer.h"
#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_mov_caixa.h"
#include "finance/movimentos.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/impresso.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <chrono>
#include <future>
#include <thread>

using talvex::finance::EFinanceiro;
using talvex::finance::LancamentoDigitado;
using talvex::finance::MovCaixa;

namespace talvex::test {

// Supplies the register under test and small helpers that turn refusals, typed entries and query
// columns into plain values that can be compared. Registers and screens built here borrow the
// module's query objects, so two of them alive in one test share the same open list of entries and
// the same cursor.
class CaixaTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        // Emptied because later checks read these tables without a WHERE clause: the audit check
        // expects the one row its own deletion wrote, and the permission test inserts CODUSER 1
        // afresh.
        s_db->exec(QStringLiteral(R"(DELETE FROM "LOG")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADUSER")"));
    }
    // Hands out bare pointers to objects that the module's data holder keeps, so whatever is built
    // from the result must be gone before the module is.
    talvex::finance::ConsultasCaixa consultasCaixa() {
        Tdm& d = modulo->dados();
        return {d.Ini.get(), d.ZConnectionDB.get(), d.ZQDespCaixa.get(), d.ZQuery.get()};
    }
    // Returns the register not yet loaded; a test calls Carregar() itself once its rows are in
    // place. The two names given here come back joined in the audit row as "OPERADOR -
    // TERMINAL-7".
    std::unique_ptr<MovCaixa> caixaDoTerminal() {
        return std::make_unique<MovCaixa>(consultasCaixa(), QStringLiteral("OPERADOR"),
                                          QStringLiteral("TERMINAL-7"));
    }
    // The message of a refused action, empty when it went through.
    static QString recusa(const std::function<void()>& acao) {
        // Only ERUVeException and what derives from it counts as a refusal. Another kind of
        // exception passes through and fails the test, so it can't be mistaken for a business
        // message.
        try {
            acao();
            return QString();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
    }
    static LancamentoDigitado entrada(const QDate& data, const char* descricao, const char* tipo,
                                      const char* dc, double valor) {
        // CodDespCaixa keeps its default, which makes SalvarLancamento() insert a new row; a test
        // that wants to change an entry sets the key afterwards. The texts go through fromUtf8
        // because descriptions such as "venda balcão" carry accents.
        LancamentoDigitado l;
        l.Data = data;
        l.Descricao = QString::fromUtf8(descricao);
        l.TipoPagto = QString::fromUtf8(tipo);
        l.DC = QString::fromUtf8(dc);
        l.Valor = Currency(valor);
        return l;
    }
    static QStringList coluna(TDBQuery& q, const char* nome) {
        QStringList r;
        // Walks the caller's own cursor and leaves it past the last row. Code that reads a field
        // afterwards has to position the query again with First(), Last() or Locate().
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QString::fromLatin1(nome)).AsString();
        return r;
    }
};

TEST_F(CaixaTest, SessionsEntriesAndBalances) {
    auto caixa = caixaDoTerminal();
    caixa->Carregar();
    caixa->AbrirCaixa();
    // A copy, not a reference: the opening time in it is needed below for the expected message,
    // whatever the register reloads in the meantime.
    const auto primeira = caixa->Sessao();
    ASSERT_TRUE(primeira.Aberta());
    EXPECT_EQ(primeira.TrocoIni, Currency(0));
    EXPECT_EQ(primeira.SaldoInicialCheque, Currency(0));
    EXPECT_EQ(recusa([&] { caixa->AbrirCaixa(); }), QStringLiteral("O caixa está ABERTO!!!"));
    // The second opening was refused by message; the count shows that it also left no second row
    // behind.
    EXPECT_EQ(escalar(QStringLiteral(R"(select count(*) from "MOVCAIXA")")).toInt(), 1);

    const QDate hoje = QDate::currentDate();
    // The refusal quotes the session's own opening time, to the minute, so the expected text has
    // to be built from the session that was just opened and can't be a constant.
    const QString foraDoPeriodo =
        QStringLiteral("A data do lançamento deve estar dentro do período do caixa, a partir de %1!")
            .arg(primeira.DataAb.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    struct Caso {
        LancamentoDigitado l;
        QString recusa;
    };
    // Nine attempts in one session, of which an empty expected message marks the five that must be
    // accepted. Each of the other four breaks a single rule (date before the opening, no debit or
    // credit sign, no payment type, invalid date), so its message can come from that rule only.
    const QList<Caso> casos = {
        {entrada(hoje, "venda balcão", "DINHEIRO", "C", 100), {}},
        {entrada(hoje, "SANGRIA", "DINHEIRO", "D", 30), {}},
        {entrada(hoje, "CHEQUE RECEBIDO", "CHEQUE", "C", 50), {}},
        {entrada(hoje, "CHEQUE DEVOLVIDO", "CHEQUE", "D", 5), {}},
        // Listed and in the running balance, but in no session balance.
        {entrada(hoje, "MAQUININHA", "CARTAO DEBITO", "C", 20), {}},
        // Before the session's opening: it would be neither listed nor counted, so it is refused.
        {entrada(hoje.addDays(-1), "ONTEM", "DINHEIRO", "C", 10), foraDoPeriodo},
        {entrada(hoje, "SEM SENTIDO", "DINHEIRO", "", 10),
         QStringLiteral("Informe D para débito ou C para crédito!")},
        {entrada(hoje, "SEM TIPO", "", "C", 10),
         QStringLiteral("Informe o Tipo de Pagamento: DINHEIRO ou CHEQUE!")},
        {entrada(QDate(), "SEM DATA", "DINHEIRO", "C", 10),
         QStringLiteral("Informe uma data válida para o lançamento!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.l.Descricao.toStdString());
        EXPECT_EQ(recusa([&] { caixa->SalvarLancamento(c.l); }), c.recusa);
    }
    // Five accepted cases give five rows, so the four refusals wrote nothing.
    EXPECT_EQ(escalar(QStringLiteral(R"(select count(*) from "DESPCAIXA")")).toInt(), 5);
    // The text was typed in lower case; it is stored in capitals, including the accented letter.
    EXPECT_EQ(coluna(caixa->Lancamentos(), "DESCRICAO").first(), QStringLiteral("VENDA BALCÃO"));
    EXPECT_EQ(caixa->VDinheiroCredito, Currency(100));
    EXPECT_EQ(caixa->VDinheiroDebito, Currency(30));
    EXPECT_EQ(caixa->VChequeCredito, Currency(50));
    EXPECT_EQ(caixa->VChequeDebito, Currency(5));
    // Cash is 100 - 30 = 70 and cheques are 50 - 5 = 45, together 115. The card receipt of 20 is
    // left out of the three balances.
    EXPECT_EQ(caixa->SaldoDinheiro(), Currency(70));
    EXPECT_EQ(caixa->SaldoCheque(), Currency(45));
    EXPECT_EQ(caixa->SaldoCaixaTotal(), Currency(115));
    // The running balance is read on the last row, where it has taken in the whole list: 100 - 30
    // + 50 - 5 + 20 = 135. That is the 115 of the session balance plus the card receipt.
    caixa->Lancamentos().Last();
    EXPECT_EQ(caixa->Lancamentos().FieldByName(QStringLiteral("saldo")).AsCurrency(), Currency(135));

    // The search narrows the list, not the running balance.
    caixa->Busca = QStringLiteral("cheque");
    // Setting Busca alone changes nothing in the open list; the reload applies it. The lower-case
    // search finds descriptions stored in capitals. It is cleared and reloaded afterwards because
    // Locate() below has to find rows that the search had hidden.
    caixa->CarregarLancamentos();
    EXPECT_EQ(coluna(caixa->Lancamentos(), "DESCRICAO"),
              (QStringList{QStringLiteral("CHEQUE RECEBIDO"), QStringLiteral("CHEQUE DEVOLVIDO")}));
    caixa->Busca.clear();
    caixa->CarregarLancamentos();

    // A changed entry keeps its time of day on its new date.
    ASSERT_TRUE(caixa->Lancamentos().Locate(QStringLiteral("DESCRICAO"), QStringLiteral("SANGRIA")));
    // Only the date moves, to tomorrow, which is still after the opening and therefore accepted.
    // The amount stays 30, so the balances expected at closing don't change.
    auto l = entrada(hoje.addDays(1), "SANGRIA", "DINHEIRO", "D", 30);
    l.CodDespCaixa = caixa->Lancamentos().FieldByName(QStringLiteral("CODDESPCAIXA")).AsInteger();
    // Must be read before saving, while the list still holds the old row. The typed date has no
    // time of its own, so the saved time can only come from the stored entry.
    const QTime hora = caixa->Lancamentos().FieldByName(QStringLiteral("DATA")).AsDateTime().time();
    caixa->SalvarLancamento(l);
    const QDateTime nova =
        escalar(QStringLiteral(R"(select "DATA" from "DESPCAIXA" where "CODDESPCAIXA" = :c)"),
                {{QStringLiteral("c"), l.CodDespCaixa}})
            .toDateTime();
    EXPECT_EQ(nova.date(), hoje.addDays(1));
    EXPECT_EQ(nova.time().toString(QStringLiteral("hh:mm:ss")), hora.toString(QStringLiteral("hh:mm:ss")));

    // Deleting leaves its audit row, naming the user and the computer.
    ASSERT_TRUE(caixa->Lancamentos().Locate(QStringLiteral("DESCRICAO"), QStringLiteral("MAQUININHA")));
    // Removes the one entry that is in no session balance, so the closing total below remains 115.
    // The audit row is then checked for user, operation letter, table and the fourth word of its
    // text, which is the deleted amount, 20.
    caixa->ExcluirLancamento(caixa->Lancamentos().FieldByName(QStringLiteral("CODDESPCAIXA")).AsInteger());
    EXPECT_EQ(
        modulo
            ->ler(QStringLiteral(R"(select "USUARIO" || '|' || "OPERACAO" || '|' || "TABELA" || '|' || )"
                                 R"(split_part("TEXTO", ' ', 4) from "LOG")"))
            .toString(),
        QStringLiteral("OPERADOR - TERMINAL-7|D|DESPCAIXA|20"));

    // Closing stores the total balance; the closed session takes no change of entries.
    caixa->FecharCaixa();
    // The stored total is 70 in cash plus 45 in cheques. The column keeps four decimals, hence
    // "115.0000" when it is cast to text.
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "STATUS" || '|' || "SALDOCAIXA" from "MOVCAIXA")")).toString(),
        QStringLiteral("FECHADO|115.0000"));
    EXPECT_EQ(recusa([&] { caixa->FecharCaixa(); }), QStringLiteral("O caixa está FECHADO!"));
    // Puts the cursor on a row that exists, so the refusal is about the closed session and not
    // about a missing entry.
    caixa->Lancamentos().First();
    EXPECT_EQ(recusa([&] {
                  caixa->ExcluirLancamento(
                      caixa->Lancamentos().FieldByName(QStringLiteral("CODDESPCAIXA")).AsInteger());
              }),
              QStringLiteral("Caixa deve estar ABERTO!"));
    // The date is later than the opening, so the period rule is satisfied and the closed state is
    // the only ground left for refusing.
    EXPECT_EQ(
        recusa([&] { caixa->SalvarLancamento(entrada(hoje.addDays(2), "DEPOIS", "DINHEIRO", "C", 1)); }),
        QStringLiteral("Caixa deve estar ABERTO!"));

    // The next session carries the cash and cheque balances; card receipts of any register in its period
    // are shown apart.
    caixa->AbrirCaixa();
    EXPECT_EQ(caixa->Sessao().TrocoIni, Currency(70));
    EXPECT_EQ(caixa->Sessao().SaldoInicialCheque, Currency(45));
    // Three receipts that differ in how the card amount is found. The first is paid wholly by
    // debit card and counts its full 40 although both card columns are 0. The second is mixed and
    // counts the columns, 10 debit and 15 credit. The third was paid two days ago, before this
    // session opened, so its 9 is ignored.
    s_db->exec(QStringLiteral(
        R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "VALOR", "VALORPAGO", "NP", "TIPOPAGTO", "DATAPAGTO", )"
        R"("VL_CARTAO_DEBITO", "VL_CARTAO_CREDITO") values (1, 1, 40, 40, 1, 'CARTAO DEBITO', now(), 0, 0), )"
        R"((2, 1, 25, 25, 1, 'INTEGRADO', now(), 10, 15), (3, 1, 9, 9, 1, 'CARTAO CREDITO', now() - interval '2 days', 0, 0))"));
    caixa->AtualizarTotais();
    // Debit cards give 40 + 10 = 50 and credit cards 15. The session total stays at the carried 70
    // + 45 = 115, because card receipts are shown beside it and not added to it.
    EXPECT_EQ(caixa->VCartaoDebito, Currency(50));
    EXPECT_EQ(caixa->VCartaoCredito, Currency(15));
    EXPECT_EQ(caixa->SaldoCaixaTotal(), Currency(115));
}

// Checks the permission twice, since a disabled button alone would not stop a statement sent over
// the user's own connection. The first half varies the group recorded in CADUSER and looks at the
// screen; the second half logs in as a real database role and tries the changes directly.
TEST_F(CaixaTest, TheGroupUserIsRefusedOnTheButtonAndByTheServer) {
    RolesDeTeste roles(*s_db);
    const QString senha = roles.criar(QStringLiteral("operador"), AtributosGrupo(QStringLiteral("user")),
                                      QStringLiteral("user"));
    const QString nome = RolesDeTeste::nome(QStringLiteral("operador"));
    {
        auto servico = roles.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        // Gives the role the register area's four table rights in full. The refusals further down
        // therefore come from narrower rules on the server, not from a missing table right. The
        // commit makes the grants visible to the connection opened later.
        papeis.ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Financeiro - Caixa"), QStringLiteral("Talvex")), nome,
            QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
        servico->Commit();
    }
    const QString eu = modulo->trabalho().User;
    struct Caso {
        const char* grupo;
        bool habilitado;
    };
    for (const Caso& c : {Caso{"user", false}, Caso{"admin", true}}) {
        SCOPED_TRACE(c.grupo);
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADUSER")"));
        // The row carries the login name of the module's work connection, so the group found by
        // the screen is that of the connected user. The screen is built anew for each group, after
        // the row is in place.
        s_db->exec(QStringLiteral(
                       R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") VALUES (1, '%1', '%2'))")
                       .arg(eu, QString::fromLatin1(c.grupo)));
        ScopedScriptedDialogs dialogos;
        Tfrmmovcaixa tela(consultasCaixa(), modulo->dados().ZQEmpresa.get(), QStringLiteral("TERMINAL-7"),
                          {});
        EXPECT_EQ(tela.btnAlterar->isEnabled(), c.habilitado);
    }

    // On its own connection the member of "user" opens and closes, and changes nothing else.
    auto usuario = roles.conectar(nome, senha);
    // Opens the session by plain SQL on the member's connection, without the register object, so
    // that acceptance rests on the server alone. The commit keeps the row when a refused change
    // below is rolled back.
    const int aberta =
        usuario
            ->ExecSQLScalar(QStringLiteral(R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS", "DATAAB") )"
                                           R"(values (1, 'ABERTO', now()) returning "CODMOV")"))
            .toInt();
    usuario->Commit();
    const QVariantMap mov{{QStringLiteral("m"), aberta}};
    struct Mudanca {
        const char* sql;
        bool aceita;
    };
    // Order matters here: changes to the open session come first, then the one accepted closing,
    // and only after it can reopening be tried. The opening balance, the opening time, reopening
    // and deleting are refused.
    const QList<Mudanca> mudancas = {
        {R"(update "MOVCAIXA" set "TROCOINI" = 1000 where "CODMOV" = :m)", false},
        {R"(update "MOVCAIXA" set "DATAAB" = now() - interval '1 day' where "CODMOV" = :m)", false},
        {R"(update "MOVCAIXA" set "STATUS" = 'FECHADO', "DATAFE" = now(), "SALDOCAIXA" = 5 where "CODMOV" = :m)",
         true},
        {R"(update "MOVCAIXA" set "STATUS" = 'ABERTO', "DATAFE" = null where "CODMOV" = :m)", false},
        {R"(delete from "MOVCAIXA" where "CODMOV" = :m)", false},
    };
    for (const Mudanca& m : mudancas) {
        SCOPED_TRACE(m.sql);
        bool aceita = true;
        try {
            usuario->ExecSQL(QString::fromUtf8(m.sql), mov);
            usuario->Commit();
        } catch (const ERUVeException&) {
            aceita = false;
            // PostgreSQL rejects further statements in a transaction that has failed, so without
            // this rollback the next case would be refused for the wrong reason.
            usuario->Rollback();
        }
        EXPECT_EQ(aceita, m.aceita);
    }
    // The closing went through, and the attempt to set the opening balance to 1000 left it at
    // zero.
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "STATUS" || '|' || "TROCOINI" from "MOVCAIXA")")).toString(),
        QStringLiteral("FECHADO|0.0000"));
    usuario.reset();
}

TEST_F(CaixaTest, TwoTerminalsOpeningOneRegisterGetOneSession) {
    auto caixa = caixaDoTerminal();
    caixa->Carregar();
    std::promise<void> bloqueado;
    // The other terminal is opening register 1 right now and commits a moment later.
    auto outra = std::async(std::launch::async, [&] {
        auto b = modulo->outraSessao();
        // The transaction-level lock is held until the commit, and the row is inserted before the
        // promise is kept. The main thread therefore starts its own opening at a moment when the
        // competing row exists but can't yet be seen.
        b->ExecSQLScalar(QStringLiteral("select pg_advisory_xact_lock(3901, 1)"));
        b->ExecSQL(QStringLiteral(
            R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS", "DATAAB") values (1, 'ABERTO', now()))"));
        bloqueado.set_value();
        // Gives the main thread time to reach AbrirCaixa() and wait there. Without the pause the
        // commit could come first, and the test would show only an ordinary refusal of a second
        // opening.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        b->Commit();
    });
    bloqueado.get_future().wait();
    // The list on this screen is empty, yet the database decides.
    EXPECT_EQ(recusa([&] { caixa->AbrirCaixa(); }), QStringLiteral("O caixa está ABERTO!!!"));
    // Joins the thread and rethrows whatever failed in it, so the count below is taken after the
    // other session has committed.
    outra.get();
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select count(*) from "MOVCAIXA" where "STATUS" = 'ABERTO')")).toInt(),
        1);
    // Without the lock, the server still keeps one open session per register.
    auto direto = modulo->outraSessao();
    // Inserts straight into the table without taking the advisory lock. The refusal shows that the
    // rule of one open session doesn't depend on callers remembering to lock.
    EXPECT_THROW(direto->ExecSQL(
                     QStringLiteral(R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS") values (1, 'ABERTO'))")),
                 ERUVeException);
    direto->Rollback();
}

TEST_F(CaixaTest, AnEntryPostedWhileClosingLandsBeforeTheBalanceOrIsRefused) {
    auto caixa = caixaDoTerminal();
    caixa->Carregar();
    caixa->AbrirCaixa();
    const int sessao = caixa->Sessao().CodMov;

    // A sale of another terminal posts into the session and commits while the closing waits for it.
    std::promise<void> lancado;
    auto venda = std::async(std::launch::async, [&] {
        auto b = modulo->outraSessao();
        talvex::finance::LancamentoCaixa l;
        l.Valor = Currency(80);
        l.Descricao = QStringLiteral("Saída: 1");
        // Posts through the same function a sale uses: it looks up the open session of register 1
        // and writes into it. The promise is kept only after the entry is written but before it is
        // committed, which is when the closing starts.
        talvex::finance::LancarCaixaNaSessao(*b, talvex::finance::SessaoAberta(*b, 1), 1, l);
        lancado.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        b->Commit();
    });
    lancado.get_future().wait();
    caixa->FecharCaixa();
    venda.get();
    // The closing has to wait for the sale and add up afterwards. Had it summed before waiting, it
    // would have stored 0 and the 80 would be missing from a closed session.
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "SALDOCAIXA" from "MOVCAIXA")")).toString(),
              QStringLiteral("80.0000"));

    // The other way round: an entry typed while another terminal closes is refused.
    caixa->AbrirCaixa();
    std::promise<void> fechando;
    auto fechamento = std::async(std::launch::async, [&] {
        auto b = modulo->outraSessao();
        // The uncommitted update holds the session's row. The entry typed below must wait for it
        // and look at the status again after the commit; the status loaded by this register still
        // says open.
        b->ExecSQL(QStringLiteral(R"(update "MOVCAIXA" set "STATUS" = 'FECHADO', "DATAFE" = now() where )"
                                  R"("STATUS" = 'ABERTO')"));
        fechando.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        b->Commit();
    });
    fechando.get_future().wait();
    EXPECT_EQ(
        recusa([&] { caixa->SalvarLancamento(entrada(QDate::currentDate(), "TROCO", "DINHEIRO", "C", 5)); }),
        QStringLiteral("Caixa deve estar ABERTO!"));
    fechamento.get();
    // The first session rightly holds the sale of 80. No entry with another session key means the
    // refused one left nothing in the second session.
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select count(*) from "DESPCAIXA" where "CODMOV" <> %1)").arg(sessao))
            .toInt(),
        0);
}

TEST_F(CaixaTest, TheRegisterNumberIsSetOnTheScreen) {
    const int sessao = abrirSessao(3);
    caixa(QString());
    ScopedScriptedDialogs dialogos;
    // Queued before the screen is built, because the message about the missing number appears
    // during construction.
    dialogos->Answer(mrOk);
    Tfrmmovcaixa tela(consultasCaixa(), modulo->dados().ZQEmpresa.get(), QStringLiteral("TERMINAL-7"), {});
    // Without a number nothing loads, and the message says where it is set.
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].startsWith(QStringLiteral("Parametrize o número do caixa!\n")));
    EXPECT_TRUE(dialogos->Messages()[0].contains(QStringLiteral("\"Nº do Caixa\" e clique em \"Definir\"")));
    EXPECT_FALSE(tela.btnAbrir->isEnabled());
    EXPECT_FALSE(tela.btnIncluir->isEnabled());
    EXPECT_TRUE(tela.btnDefinirCaixa->isEnabled());
    // The list of sessions isn't even opened without a number. The direct call below shows that
    // the register object refuses by itself too, not only through the disabled button.
    EXPECT_FALSE(tela.Dados->Sessoes().Active());
    EXPECT_EQ(recusa([&] { tela.Dados->AbrirCaixa(); }), QStringLiteral("Parametrize o número do caixa!"));

    // Zero is refused; a number is written to the terminal's settings and its register loads.
    dialogos->Answer(mrOk);
    // The number field has not been touched and still stands at zero, so this click tests the
    // lower limit.
    tela.btnDefinirCaixa->click();
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_EQ(dialogos->Messages()[1], QStringLiteral("Informe um número de caixa maior que zero!"));
    EXPECT_FALSE(tela.btnAbrir->isEnabled());
    tela.spnNCaixa->setValue(3);
    tela.btnDefinirCaixa->click();
    // Still two messages: setting a valid number asks and reports nothing. The number must reach
    // the terminal's settings, since NumeroCaixa() reads it from there, and session 3 must load at
    // once without reopening the screen.
    EXPECT_EQ(dialogos->Messages().size(), 2);
    EXPECT_EQ(modulo->dados().Ini->ReadString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QString()),
              QStringLiteral("3"));
    EXPECT_EQ(talvex::finance::NumeroCaixa(*modulo->dados().Ini), 3);
    EXPECT_TRUE(tela.btnAbrir->isEnabled());
    EXPECT_TRUE(tela.btnIncluir->isEnabled());
    EXPECT_EQ(tela.Dados->Sessao().CodMov, sessao);
    EXPECT_EQ(tela.edtStatus->text(), QStringLiteral("ABERTO"));
}

// A sale's cash entry written while the screen stands in another tab is there when it is shown again, or
// on F5.
TEST_F(CaixaTest, AnOpenScreenShowsEntriesMadeElsewhere) {
    const int sessao = abrirSessao(1);
    ScopedScriptedDialogs dialogos;
    Tfrmmovcaixa tela(consultasCaixa(), modulo->dados().ZQEmpresa.get(), QStringLiteral("TERMINAL-7"), {});
    tela.show();
    ASSERT_EQ(tela.Dados->Lancamentos().RecordCount(), 0);
    const auto lancarVenda = [&](double valor) {
        // Writes past the screen's register object, so the screen has no way to learn of the entry
        // until it reloads. The commit ends the work transaction as a finished sale would.
        modulo->trabalho().ExecSQL(
            QStringLiteral(
                R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", "DATA", "DESCRICAO", "VALOR", "DC", )"
                R"("TIPOPAGTO") values (:m, 1, now(), 'SAIDA', :v, 'C', 'DINHEIRO'))"),
            {{QStringLiteral("m"), sessao}, {QStringLiteral("v"), valor}});
        modulo->trabalho().Commit();
    };
    lancarVenda(40);
    // Hiding and showing again stands for changing tabs and must trigger the reload: 0 entries
    // become 1, and the cash label shows 40,00.
    tela.hide();
    tela.show();
    EXPECT_EQ(tela.Dados->Lancamentos().RecordCount(), 1);
    EXPECT_EQ(tela.lblSaldoDinheiro->text(), QStringLiteral("R$ 40,00"));
    lancarVenda(2.5);
    auto* f5 = tela.findChild<QShortcut*>();
    ASSERT_TRUE(f5);
    ASSERT_EQ(f5->key(), QKeySequence(Qt::Key_F5));
    // Raises the shortcut's signal directly, so the test doesn't depend on window focus or key
    // delivery. The second entry brings cash to 40 + 2,50 = 42,50.
    emit f5->activated();
    EXPECT_EQ(tela.Dados->Lancamentos().RecordCount(), 2);
    EXPECT_EQ(tela.lblSaldoDinheiro->text(), QStringLiteral("R$ 42,50"));
    EXPECT_TRUE(dialogos->Messages().isEmpty());
}

TEST_F(CaixaTest, ARefusedEntryStaysTypedOnTheScreen) {
    abrirSessao(1);
    ScopedScriptedDialogs dialogos;
    Tfrmmovcaixa tela(consultasCaixa(), modulo->dados().ZQEmpresa.get(), QStringLiteral("TERMINAL-7"), {});
    tela.Incluir();
    // Yesterday lies before the session's opening, so the first save is refused by the period rule
    // while the other fields are valid.
    tela.edtData->setDate(QDate::currentDate().addDays(-1));
    tela.edtDescricao->setText(QStringLiteral("troco"));
    tela.cbTipoPagto->setCurrentText(QStringLiteral("DINHEIRO"));
    // Typed in the Brazilian form, with a point for thousands and a comma for decimals; it has to
    // arrive in the table as 1012.5000.
    tela.edtValor->setText(QStringLiteral("1.012,50"));
    tela.cbDC->setCurrentText(QStringLiteral("C"));
    dialogos->Answer(mrOk);
    tela.Salvar();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().first().contains(QStringLiteral("período do caixa")));
    EXPECT_EQ(tela.edtDescricao->text(), QStringLiteral("troco"));
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    // Closing the screen saves the pending entry first; refused, the screen stays.
    dialogos->Answer(mrOk);
    // The entry is still dated yesterday, so the save attempted by closing fails again and shows a
    // second message, which needs its own queued answer. close() returning false shows that the
    // typed data is not thrown away.
    EXPECT_FALSE(tela.close());
    tela.edtData->setDate(QDate::currentDate());
    tela.Salvar();
    EXPECT_FALSE(tela.btnSalvar->isEnabled());
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "DESCRICAO" || '|' || "VALOR" from "DESPCAIXA")")).toString(),
        QStringLiteral("TROCO|1012.5000"));
    EXPECT_EQ(tela.lblSaldoDinheiro->text(), QStringLiteral("R$ 1.012,50"));
}

// "Jato/Laser" prints the session shown as a page report: the entries unless "Sintético", and the balances
// from the screen's own sums (both opening balances in the credit).
TEST_F(CaixaTest, PageReportPrintsTheSessionShown) {
    // Opened an hour ago so that the entry of 30 minutes ago falls inside its period. The opening
    // balances are 100 in cash and 50 in cheques.
    const int sessao =
        escalar(QStringLiteral(
                    R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS", "DATAAB", "TROCOINI", )"
                    R"("SALDO_INICIAL_CHEQUE") values (1, 'ABERTO', now() - interval '1 hour', 100, 50) )"
                    R"(returning "CODMOV")"))
            .toInt();
    modulo->trabalho().ExecSQL(
        QStringLiteral(
            R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", "DATA", "DESCRICAO", "VALOR", "DC", "TIPOPAGTO") )"
            R"(values (:m, 1, now() - interval '30 minutes', 'VENDA BALCAO', 30, 'C', 'DINHEIRO'), (:m, 1, now(), 'GELO', 20, 'D', 'DINHEIRO'))"),
        {{QStringLiteral("m"), sessao}});
    modulo->trabalho().Commit();
    talvex::app::InstalarRelatoriosFinanceiro(modulo->dados());
    QTemporaryDir dir;
    QStringList previas;
    // Stands in for the preview window: saves the report as a PDF and keeps its text, with runs of
    // white space reduced to one blank so that the expected phrases match whatever the layout. It
    // captures local variables by reference and must be removed before the test ends.
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString&, const QString&) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(previas.size()));
        r.SaveToFile(pdf);
        previas << reporttest::pdfText(pdf).simplified();
    });
    ScopedScriptedDialogs dialogos;
    Tfrmmovcaixa tela(consultasCaixa(), modulo->dados().ZQEmpresa.get(), QStringLiteral("TERMINAL-7"), {});
    ASSERT_EQ(tela.cbLayout->currentText(), QStringLiteral("Jato/Laser"));
    EXPECT_TRUE(tela.btnRelatorio->isEnabled());
    for (const bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico ? "synthetic" : "analytic");
        (sintetico ? tela.rbSintetico : tela.rbAnalitico)->setChecked(true);
        // The viewer names its file by the number of previews so far, so clearing the list makes
        // both rounds write 0.pdf and leaves exactly one text to check.
        previas.clear();
        tela.btnRelatorio->click();
        ASSERT_EQ(previas.size(), 1);
        const QString& texto = previas[0];
        for (const char* esperado :
             {"RELATÓRIO DE MOVIMENTO DE CAIXA", "Total Débito: R$ 20,00 Total Crédito: R$ 180,00",
              "= Saldo Atual Total: R$ 160,00", "Assinatura do Responsável"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                     << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("VENDA BALCAO R$ 30,00 C R$ ")), !sintetico)
            << texto.toStdString();
    }
    EXPECT_TRUE(dialogos->Messages().isEmpty());
    // Both hooks are global to the process. The viewer would keep references to variables that no
    // longer exist, and the next test expects "Jato/Laser" to be unavailable, which holds only
    // while ImprimirRelatorio is empty.
    talvex::reports::SetVisualizador(nullptr);
    Tfrmmovcaixa::ImprimirRelatorio = nullptr;
}

// The receipt-printer report, through the printer writing to a file, against its golden bytes.
TEST_F(CaixaTest, ReceiptPrinterReportMatchesItsGoldenFile) {
    // Fixed dates, not now(), because opening and entry times reach the printed text and the bytes
    // must be the same on every run.
    const int sessao =
        escalar(
            QStringLiteral(R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS", "DATAAB", "TROCOINI", )"
                           R"("SALDO_INICIAL_CHEQUE") values (1, 'ABERTO', '2026-03-10 08:00', 1234.5, 10) )"
                           R"(returning "CODMOV")"))
            .toInt();
    modulo->trabalho().ExecSQL(
        QStringLiteral(
            R"(insert into "DESPCAIXA" ("CODMOV", "N_CAIXA", "DATA", "DESCRICAO", "VALOR", "DC", "TIPOPAGTO") )"
            R"(values (:m, 1, '2026-03-10 09:00', 'VENDA 1', 2000.5, 'C', 'DINHEIRO'), (:m, 1, )"
            R"('2026-03-10 10:00', 'PAGAMENTO FORNECEDOR', 300, 'D', 'CHEQUE'), (:m, 1, '2026-03-10 10:00', )"
            R"('CARTÃO', 45.25, 'C', 'CARTAO CREDITO'))"),
        {{QStringLiteral("m"), sessao}});
    modulo->trabalho().Commit();
    modulo->dados().Ini->WriteInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), 1);
    modulo->dados().Ini->WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);
    auto caixa = caixaDoTerminal();
    caixa->Carregar();
    talvex::finance::CabecalhoCaixa c{QStringLiteral("MERCADO BOA VISTA"),
                                      QStringLiteral("RUA DAS FLORES, 10, CENTRO - SÃO PAULO/SP"),
                                      QStringLiteral("Fone: (11) 3333-4444"),
                                      QStringLiteral("Talvex - Gestão Empresarial - www.talvex.com.br")};
    talvex::test::ConferirImpressao(QStringLiteral("caixa_nao_fiscal.bin"), [&](TRUVePosPrinter& impressora) {
        // The date is passed in, so the end of the printed period doesn't depend on the clock:
        // this session is still open and has no closing date.
        caixa->ImprimirCaixaNaoFiscal(impressora, c, QDate(2026, 3, 11));
    });
    // What the golden bytes say, in the report's own words.
    const QString texto = caixa->TextoRelatorioNaoFiscal(c, QDate(2026, 3, 11));
    // The running balance is 1234,50 + 10 + 2000,50 = 3245,00 after the sale. The next two entries
    // share the time 10:00, so both rows show the balance after the pair: 3245,00 - 300 + 45,25 =
    // 2990,25. The final figures leave the card out: cash 1234,50 + 2000,50 = 3235,00, cheques 10
    // - 300 = -290,00, total 2945,00. Unlike the page report, the credit total excludes the
    // opening balances.
    for (const char* linha :
         {"Período: 10/03/2026   até   11/03/2026", "</fn>2000,50  C  3245,00\nVENDA 1",
          "</fn>300,00  D  2990,25\nPAGAMENTO FORNECEDOR", "</fn>45,25  C  2990,25\nCARTÃO",
          "Saldo Inicial Dinheiro: 1234,50", "Total Créditos: 2000,50", "Total Débitos: 300,00",
          "Saldo Final Dinheiro: 3235,00", "Saldo Final Cheque: -290,00", "Saldo Total: R$ 2.945,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha;

    // The screen shows the same session and its report choice (drawn for the screenshots).
    ScopedScriptedDialogs dialogos;
    Tfrmmovcaixa tela(consultasCaixa(), modulo->dados().ZQEmpresa.get(), QStringLiteral("TERMINAL-7"), {});
    EXPECT_EQ(tela.lblSaldoTotal->text(), QStringLiteral("R$ 2.945,00"));
    EXPECT_EQ(tela.Dados->Lancamentos().RecordCount(), 3);
    EXPECT_FALSE(tela.btnRelatorio->isEnabled()); // "Jato/Laser" until the page reports exist
    // The first layout is the receipt printer, which needs no installed page report, so the button
    // becomes available.
    tela.cbLayout->setCurrentIndex(0);
    EXPECT_TRUE(tela.btnRelatorio->isEnabled());
    // Drawn only when the variable names a folder; an ordinary run skips this and writes no
    // picture.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1200, 760);
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("caixa.png")));
    }
}

} // namespace talvex::test
