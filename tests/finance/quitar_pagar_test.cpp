/*
 * Tests the payment of payables twice over: through QuitacaoPagar directly, and through the dialog
 * TfrmQuitarContPagar that drives it. The fixture seeds one supplier, one client and three open
 * instalments, and its small readers turn rows of the instalment, cash and account tables into
 * short strings to compare. A direct test opens a payment, picks the means, adjusts values or adds
 * cheques, and then calls Efetuar. The later tests look at what happens when a payment cannot go
 * through: a second session paid first, the database raises an error, or the user leaves.
 */
#include "finance/cheques.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_quitar_cont_pagar.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace talvex::finance;
using talvex::test::FinancaTest;

namespace {

QString tp(const char* s) {
    return QString::fromUtf8(s);
}

// Supplier 7; purchase 200 with three open instalments of 100.00 ("NF" 55).
class QuitarPagarTest : public FinancaTest {
protected:
    // The base fixture comes first because the inserts need what it prepares. Client 1 is the one
    // that cheques not drawn on the company refer to, and parcela() needs supplier 7.
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"CADFORN", "CADCLI"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        s_db->exec(tp(R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC") values (7, 'FORN LTDA'))"));
        s_db->exec(
            tp(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") values (1, 'ANA', 'ANA LTDA'))"));
        // ids keeps the keys in instalment order, so ids[0] is instalment 1.
        for (int p = 1; p <= 3; ++p)
            ids << parcela("CODCOMPRA", 200, p, 100);
    }

    // origem is the name of the column that receives codigo, which lets the same insert create
    // purchase instalments (CODCOMPRA) and stand-alone payables (CODPAG_AVULSO).
    int parcela(const char* origem, int codigo, int parc, double valor, double multa = 0,
                double desconto = 0) {
        const int id =
            escalar(
                tp(R"(insert into "VCTOCOMPRA" ("%1", "PARCELA", "CODFORN", "VALOR", "MULTA", "DESC_VALOR", )"
                   R"("VCTO", "DATA", "NP", "NF", "DESCRICAO", "CODDEPTO") values (:c, :p, 7, :v, :m, :d, :vcto, )"
                   R"(:vcto, 0, '55', 'Mercadoria', 3) returning "ID_VCTOCOMPRA")")
                    .arg(tp(origem)),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("p"), parc},
                 {QStringLiteral("v"), valor},
                 {QStringLiteral("m"), multa},
                 {QStringLiteral("d"), desconto},
                 {QStringLiteral("vcto"), QDateTime(QDate::currentDate(), QTime(0, 0))}})
                .toInt();
        // Committed so that a second session can see the instalment too, which the tests with two
        // workstations depend on.
        modulo->trabalho().Commit();
        return id;
    }

    // Without con the payment runs on the module's working connection; the tests with two
    // workstations pass another session's connection. A caller's connection must outlive the
    // returned object.
    std::unique_ptr<QuitacaoPagar> quitacao(const QList<int>& s, TDBConnection* con = nullptr) {
        auto q = std::make_unique<QuitacaoPagar>(con ? *con : modulo->trabalho(), *modulo->dados().Ini,
                                                 QStringLiteral("CAIXA1"), s);
        q->Abrir();
        // A fixed time keeps the payment timestamps independent of the clock.
        q->Hora = QTime(10, 0);
        return q;
    }

    QString ler(const QString& sql) { return modulo->ler(sql).toString(); }
    // "VALORPAGO|VALOR_ACRES|VALORPAGOPARCIAL|VALORPARCIAL|NP" of an instalment.
    QString linha(int id) {
        // Concatenating a null would make the whole text null, so an unset VALORPARCIAL is shown
        // as '-'.
        return ler(QStringLiteral(
                       R"(select round("VALORPAGO", 2) || '|' || round("VALOR_ACRES", 2) || '|' || )"
                       R"(round("VALORPAGOPARCIAL", 2) || '|' || coalesce("VALORPARCIAL", '-') || '|' || )"
                       R"("NP" from "VCTOCOMPRA" where "ID_VCTOCOMPRA" = %1)")
                       .arg(id));
    }
    // The new open rows: "PARCELA:VALOR:NF".
    QString restantes() {
        // A remainder is recognised by a key above the last seeded one, together with NP 0.
        // Payables that a test adds itself after SetUp would be listed as well while they are
        // open.
        return ler(
            tp(R"(select coalesce(string_agg("PARCELA" || ':' || round("VALOR", 2) || ':' || "NF", ',' )"
               R"(order by "PARCELA"), '') from "VCTOCOMPRA" where "NP" = 0 and "ID_VCTOCOMPRA" > :u)")
                .replace(QStringLiteral(":u"), QString::number(ids.last())));
    }
    // The entries in posting order, such as "40.00 DINHEIRO D,60.00 CHEQUE D"; an empty string
    // means that nothing was posted.
    QString caixaLancado() {
        return ler(tp(R"(select coalesce(string_agg(round("VALOR", 2) || ' ' || "TIPOPAGTO" || ' ' || "DC", )"
                      R"(',' order by "CODDESPCAIXA"), '') from "DESPCAIXA")"));
    }
    // The entries as value, supplier and cheque key, with '-' where no cheque is linked. Money out
    // is negative: "-100.00 7 1" is 100 to supplier 7 by cheque 1.
    QString contaLancada() {
        return ler(tp(R"(select coalesce(string_agg(round("VALOR", 2) || ' ' || "CODFORN" || ' ' || )"
                      R"(coalesce("CODCHEQUE"::text, '-'), ',' order by "CODITEMCC"), '') from "ITEMCC")"));
    }

    // The last key also serves as the boundary between seeded rows and those created later, so it
    // must stay the highest of the seeded ones.
    QList<int> ids;
};

// One instalment, whole or in part: the flag, the surcharge or the open part, and the remainder row.
TEST_F(QuitarPagarTest, OneInstalmentWholeOrInPart) {
    abrirSessao(1);
    // total is what is owed before the discount. With a fine of 5 the row owes 105; paying 60
    // leaves 40, which is 100 - 60, so the fine is not carried over. With a discount of 10, paying
    // 50 leaves 100 - 10 - 50 = 40. The remainder becomes instalment 4 with "NF" 55-4.
    struct Caso {
        double multa;
        double desconto;  // typed in the dialog
        const char* pago; // typed; empty: what the row owes
        double total;
        const char* linha;
        const char* restante;
        const char* caixa;
    } casos[] = {
        {5, 0, "", 105, "105.00|5.00|0.00|N|1", "", "105.00 DINHEIRO D"},
        {5, 0, "60,00", 105, "60.00|0.00|40.00|S|1", "4:40.00:55-4", "60.00 DINHEIRO D"},
        // The discount is left out of the remainder.
        {0, 10, "50", 100, "50.00|0.00|40.00|S|1", "4:40.00:55-4", "50.00 DINHEIRO D"},
        // A cent short of what is owed still pays it whole.
        {0, 0, "99,99", 100, "99.99|-0.01|0.00|N|1", "", "99.99 DINHEIRO D"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        // The fixture is not rebuilt between the rows, so the first instalment has to be made open
        // again. A remainder left over from an earlier row would otherwise show up in restantes().
        s_db->exec(
            QStringLiteral(R"(delete from "VCTOCOMPRA" where "ID_VCTOCOMPRA" > %1; delete from "DESPCAIXA";)"
                           R"(update "VCTOCOMPRA" set "NP" = 0, "VALORPAGO" = 0, "VALOR_ACRES" = 0, )"
                           R"("VALORPAGOPARCIAL" = 0, "VALORPARCIAL" = null, "DESC_VALOR" = 0, "MULTA" = %2)")
                .arg(ids.last())
                .arg(c.multa));
        auto q = quitacao({ids[0]});
        EXPECT_EQ(q->total_pagar, Currency(c.total));
        // The amount to pay starts out as all that is owed, which is what a row with an empty pago
        // confirms.
        EXPECT_EQ(q->Atual().ValorPago, q->total_pagar);
        if (c.desconto > 0) {
            // The same discount is entered twice and must count once: the amount goes from 100 to
            // 90 and stays there instead of falling to 80.
            q->AlterarDesconto(Currency(c.desconto));
            EXPECT_EQ(q->Atual().ValorPago, Currency(100 - c.desconto));
            q->AlterarDesconto(Currency(c.desconto)); // entered and left unchanged
            EXPECT_EQ(q->Atual().ValorPago, Currency(100 - c.desconto));
        }
        if (*c.pago)
            ASSERT_TRUE(q->AlterarValorPago(tp(c.pago)));
        ASSERT_TRUE(q->EscolherMeio(0));
        q->Efetuar();
        EXPECT_EQ(linha(ids[0]), tp(c.linha));
        EXPECT_EQ(restantes(), tp(c.restante));
        EXPECT_EQ(caixaLancado(), tp(c.caixa));
    }
    // The loop empties the cash table at the start of each round, so just the last payment's entry
    // is left to read.
    EXPECT_EQ(ler(tp(R"(select "DESCRICAO" from "DESPCAIXA")")),
              tp("Entrada: 200/1 - FORN LTDA -  Descrição: Mercadoria"));
    // Text without digits is turned down with false. Instalment 2 was not paid in the loop and can
    // still be opened.
    auto q = quitacao({ids[1]});
    EXPECT_FALSE(q->AlterarValorPago(tp("R$ ")));
}

// Several rows by a bank means: one entry for all with "Lançamento único", else one per row, all money out.
TEST_F(QuitarPagarTest, SeveralInstalmentsOnTheAccount) {
    const int cc = conta(tp("EMPRESA"));
    for (bool unico : {true, false}) {
        SCOPED_TRACE(unico);
        // Both rounds pay the same three instalments, so the first round's payment is undone here.
        s_db->exec(tp(R"(delete from "ITEMCC"; update "VCTOCOMPRA" set "NP" = 0, "VALORPAGO" = 0)"));
        auto q = quitacao(ids);
        EXPECT_EQ(q->total_pagar, Currency(300));
        ASSERT_TRUE(q->EscolherMeio(5));
        // The refusal leaves the object usable: the same payment goes through once the account is
        // set.
        EXPECT_THROW(q->Gravar(), EFinanceiro); // no account yet
        q->CodCC = cc;
        q->LancamentoUnico = unico;
        // The single entry changes the account only: either way all three instalments are marked
        // as paid. Their payment times are spread by 0.0001 of a day, 86400 s / 10000 = 8.64 s, so
        // the first and third lie 17.28 s apart.
        q->Efetuar();
        EXPECT_EQ(contaLancada(), unico ? tp("-300.00 7 -") : tp("-100.00 7 -,-100.00 7 -,-100.00 7 -"));
        EXPECT_EQ(
            ler(tp(R"(select string_agg("NP" || "TIPOPAGTO", ',' order by "PARCELA") from "VCTOCOMPRA")")),
            tp("1BOLETO,1BOLETO,1BOLETO"));
        // The rows keep their order, 8.64 seconds apart.
        EXPECT_EQ(ler(tp(R"(select extract(epoch from max("DATAPAGTO") - min("DATAPAGTO"))::numeric(8,2) )"
                         R"(from "VCTOCOMPRA")")),
                  tp("17.28"));
    }
    EXPECT_TRUE(ler(tp(R"(select "DESCRICAO" from "ITEMCC" order by "CODITEMCC" desc limit 1)"))
                    .startsWith(tp("Entrada: 200/3 - FORN LTDA - BOLETO")));
}

// What reaches the cash register depends on the cheques handed over: company cheques stay on their account.
TEST_F(QuitarPagarTest, CashEntryFollowsTheCheques) {
    abrirSessao(1);
    const int cc = conta(tp("EMPRESA"));
    // meio is the means in force when the payment is made. In the fourth row a client's cheque of
    // 60 is part of a payment of 100, so the register gets the missing 40 as cash and the 60 as
    // cheque.
    struct Caso {
        int meio;
        bool empresa;  // the cheque is drawn on the company account
        double cheque; // 0: none
        const char* caixa;
        const char* conta;
    } casos[] = {
        {0, true, 100, "", "-100.00 7 1"}, // chosen "CHEQUE" first, then "DINHEIRO": no cash entry
        {1, true, 100, "", "-100.00 7 1"},
        {1, false, 100, "100.00 CHEQUE D", ""},
        {0, false, 60, "40.00 DINHEIRO D,60.00 CHEQUE D", ""},
        {1, false, 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + "/" + c.conta);
        s_db->exec(tp(R"(delete from "ITEMCC"; delete from "DESPCAIXA"; delete from "CHCONTPAGARCLIENTE"; )"
                      R"(delete from "VCTOCOMPRA" where "PARCELA" > 3; update "VCTOCOMPRA" set "NP" = 0, )"
                      R"("VALORPAGO" = 0, "VL_CHEQUE" = 0)"));
        auto q = quitacao({ids[0]});
        // Cheques come first for each row, even where the payment ends as cash. Choosing them sets
        // the amount to zero, and each saved cheque then adds to it.
        ASSERT_TRUE(q->EscolherMeio(1));
        EXPECT_EQ(q->Atual().ValorPago, Currency());
        if (c.cheque > 0) {
            Cheques cheques(modulo->trabalho(), TLadoCheque::lcEmitido, q->ParcelaDosCheques(), tp("CAIXA1"));
            // Links the cheque list to the payment: without it a saved cheque would not raise
            // ValorPago.
            cheques.AoSomar = [&](const Currency& d) { q->SomarCheque(d); };
            Cheque ch = cheques.Novo();
            ch.Tipo = 0;
            ch.Opcao = c.empresa ? 1 : 0;
            // A company cheque carries the account and no client, any other cheque the client and
            // no account. That choice decides between an account entry and a cash entry.
            ch.CodEmpresa = c.empresa ? cc : 0;
            ch.CodCli = c.empresa ? 0 : 1;
            ch.NumBanco = tp("001");
            ch.NumCh = 77;
            ch.Valor = Currency(c.cheque);
            cheques.Salvar(ch, 0, false);
        }
        if (c.meio == 0)
            ASSERT_TRUE(q->EscolherMeio(0));
        // The cheque covers just 60 here, so the full 100 is typed after the switch to cash. With
        // the company cheque the amount is already 100.
        if (c.meio == 0 && !c.empresa)
            ASSERT_TRUE(q->AlterarValorPago(tp("100")));
        q->Efetuar();
        EXPECT_EQ(caixaLancado(), tp(c.caixa));
        EXPECT_EQ(contaLancada(), tp(c.conta));
        EXPECT_EQ(ler(tp(R"(select round("VALORPAGO", 2) || '|' || round("VL_CHEQUE", 2) from "VCTOCOMPRA" )"
                         R"(where "PARCELA" = 1)")),
                  c.cheque > 0 || c.meio == 0 ? QStringLiteral("100.00|%1").arg(c.cheque, 0, 'f', 2)
                                              : tp("100.00|0.00"));
    }
}

// An integrated payment posts each part once: cash and the cheques of others in the register, the card part
// on the account as money out.
TEST_F(QuitarPagarTest, IntegratedPaymentPostsEachPartOnce) {
    abrirSessao(1);
    const int cc = conta(tp("EMPRESA"));
    auto q = quitacao({ids[0]});
    ASSERT_TRUE(q->EscolherMeio(kMeioIntegrado));
    Cheques cheques(modulo->trabalho(), TLadoCheque::lcEmitido, q->ParcelaDosCheques(), tp("CAIXA1"));
    cheques.AoSomar = [&](const Currency& d) { q->SomarCheque(d); };
    Cheque ch = cheques.Novo();
    ch.Tipo = 0;
    ch.Opcao = 0;
    ch.CodCli = 1;
    ch.NumBanco = tp("001");
    ch.Valor = Currency(50);
    cheques.Salvar(ch, 0, false);
    // What the split dialog leaves: its cash and card parts added to the cheques.
    q->Atual().VlDinheiro = Currency(40);
    // The parts are set by hand, and ValorPago must grow by their sum: 50 from the cheque plus 40
    // cash and 10 card make the 100 owed. Without that step the payment would count as 50, a
    // payment in part.
    q->Atual().VlCartaoDebito = Currency(10);
    q->Atual().ValorPago += Currency(50);
    EXPECT_THROW(q->Gravar(), EFinanceiro); // the card part needs an account
    q->CodCC = cc;
    q->Efetuar();
    EXPECT_EQ(caixaLancado(), tp("40.00 DINHEIRO D,50.00 CHEQUE D"));
    EXPECT_EQ(contaLancada(), tp("-10.00 7 -"));
    EXPECT_TRUE(
        ler(tp(R"(select "DESCRICAO" from "DESPCAIXA" limit 1)")).startsWith(tp("INTEGRADO Entrada: 200/1")));
    EXPECT_EQ(linha(ids[0]), tp("100.00|0.00|0.00|N|1"));
}

// The payment of a stand-alone payable in part leaves a new stand-alone payable for the rest.
TEST_F(QuitarPagarTest, StandAloneRemainderGetsItsOwnNumber) {
    abrirSessao(1);
    const int id = parcela("CODPAG_AVULSO", 500, 1, 100);
    // Makes 501 the highest stand-alone number, so the remainder must take 502 and not simply the
    // number after its own 500. It carries 100 - 30 = 70 as instalment 2.
    parcela("CODPAG_AVULSO", 501, 1, 80);
    auto q = quitacao({id});
    ASSERT_TRUE(q->AlterarValorPago(tp("30")));
    ASSERT_TRUE(q->EscolherMeio(0));
    q->Efetuar();
    EXPECT_EQ(ler(tp(R"(select "CODPAG_AVULSO" || ':' || "PARCELA" || ':' || round("VALOR", 2) || ':' || )"
                     R"("CODFORN" || ':' || "CODDEPTO" from "VCTOCOMPRA" where "CODPAG_AVULSO" > 501)")),
              tp("502:2:70.00:7:3"));
    EXPECT_EQ(caixaLancado(), tp("30.00 DINHEIRO D"));
}

// A second workstation paid the instalment first: this payment is refused and nothing of it stays.
TEST_F(QuitarPagarTest, SecondWorkstationPaysOnce) {
    abrirSessao(1);
    // This payment has to be opened before the other session pays, so that it still holds the
    // instalment as open when its own turn comes.
    auto q = quitacao({ids[0]});
    ASSERT_TRUE(q->EscolherMeio(0));
    auto outra = modulo->outraSessao();
    auto q2 = quitacao({ids[0]}, outra.get());
    ASSERT_TRUE(q2->EscolherMeio(0));
    q2->Efetuar();
    EXPECT_THROW(q->Efetuar(), EParcelaAlterada);
    // The refused payment must not leave a transaction open on the working connection. The one
    // cash entry checked next is the other session's.
    EXPECT_FALSE(modulo->trabalho().InTransaction());
    EXPECT_EQ(caixaLancado(), tp("100.00 DINHEIRO D"));
    EXPECT_EQ(linha(ids[0]), tp("100.00|0.00|0.00|N|1"));
}

// A failure in the middle of the payment goes back to the confirmation: the cheque typed before stays,
// nothing of the payment does, and the payment can be made once the fault is gone. Driven through the dialog.
TEST_F(QuitarPagarTest, DialogKeepsItsWorkWhenTheCashEntryFails) {
    abrirSessao(1);
    // The fault is raised by the database on the insert into the cash table, so the payment fails
    // after it has begun and not in an earlier check of the dialog.
    s_db->exec(tp(
        R"(create function falha_caixa() returns trigger language plpgsql as $$ begin )"
        R"(raise exception 'falha simulada'; end $$; )"
        R"(create trigger falha_caixa before insert on "DESPCAIXA" for each row execute function falha_caixa())"));
    ScopedScriptedDialogs dialogos;
    int recibos = 0, atualizacoes = 0;
    {
        // Two instalments of 100 give the R$ 200,00 shown. The block ends the dialog's life before
        // the counters are compared.
        TfrmQuitarContPagar d(consultasQuitacao(), tp("CAIXA1"), {ids[0], ids[1]});
        d.OnRecibo = [&] { ++recibos; };
        d.OnAtualizar = [&] { ++atualizacoes; };
        EXPECT_EQ(d.Edit1->text(), tp("R$ 200,00"));
        EXPECT_FALSE(d.DBEdit6->isEnabled()); // several rows: each pays what it owes
        EXPECT_TRUE(d.RadioGroupTipoPagamento->button(kMeioIntegrado)->isEnabled());
        dialogos->Answer(mrOk);
        d.BitBtnPagarClick();
        EXPECT_EQ(dialogos->Messages().value(0), tp("Selecione o tipo de pagamento!"));

        // The cheque is saved on the working connection before the payment is confirmed, so it has
        // to survive the undoing of the failed attempt.
        Cheques cheques(modulo->trabalho(), TLadoCheque::lcEmitido, d.Dados->ParcelaDosCheques(),
                        tp("CAIXA1"));
        Cheque ch = cheques.Novo();
        ch.Tipo = 1;
        ch.Opcao = 0;
        ch.CodCli = 1;
        ch.NumBanco = tp("237");
        ch.Valor = Currency(100);
        cheques.Salvar(ch, 0, false);

        d.RadioGroupTipoPagamento->button(0)->click();
        d.DBMemoOBS->setPlainText(tp("PAGO NO BALCAO"));
        // The answers are used in order: yes to the confirmation, then OK to the error. With the
        // earlier message about the means at index 0, the error text is at index 2.
        dialogos->Answer(mrYes);
        dialogos->Answer(mrOk);
        d.show();
        d.BitBtnPagarClick();
        EXPECT_TRUE(dialogos->Messages().value(2).contains(tp("falha simulada")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(escalar(tp(R"(select count(*) from "CHCONTPAGARCLIENTE")")).toInt(), 1);
        // All three instalments of the fixture are still open, one '0' for each.
        EXPECT_EQ(escalar(tp(R"(select string_agg("NP"::text, '' order by "PARCELA") from "VCTOCOMPRA")"))
                      .toString(),
                  tp("000"));
        EXPECT_EQ(caixaLancado(), QString());

        // The trigger goes first because PostgreSQL does not drop a function that a trigger still
        // depends on.
        s_db->exec(tp(R"(drop trigger falha_caixa on "DESPCAIXA"; drop function falha_caixa())"));
        // A picture of the dialog is saved only when the environment variable names a folder; the
        // checks do not depend on it.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            d.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/pagamento.png"));
        // One confirmation is enough now: the means, the note and the cheque are still there from
        // the failed attempt.
        dialogos->Answer(mrYes);
        d.BitBtnPagarClick();
        EXPECT_FALSE(d.isVisible());
    }
    // The failed attempt must not have counted: receipt and refresh happen once, for the payment
    // that went through. Its 200 reaches the register as 100 by cheque and 100 in cash.
    EXPECT_EQ(recibos, 1);
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_EQ(ler(tp(R"(select count(*) from "CHCONTPAGARCLIENTE")")), tp("1"));
    EXPECT_EQ(caixaLancado(), tp("100.00 CHEQUE D,100.00 DINHEIRO D"));
    EXPECT_EQ(ler(tp(R"(select "OBS" from "VCTOCOMPRA" where "PARCELA" = 1)")), tp("PAGO NO BALCAO"));
}

// Paid at another workstation while the dialog was open: the confirmation says so, the dialog closes without
// asking, the list is refreshed, no receipt is printed and only the other payment stays.
TEST_F(QuitarPagarTest, DialogClosesWhenPaidElsewhere) {
    abrirSessao(1);
    ScopedScriptedDialogs dialogos;
    int recibos = 0, atualizacoes = 0;
    {
        TfrmQuitarContPagar d(consultasQuitacao(), tp("CAIXA1"), {ids[0]});
        d.OnRecibo = [&] { ++recibos; };
        d.OnAtualizar = [&] { ++atualizacoes; };
        d.RadioGroupTipoPagamento->button(0)->click();
        // The other session pays after the dialog has loaded the instalment, so the dialog finds
        // out only when it confirms.
        auto outra = modulo->outraSessao();
        auto q2 = quitacao({ids[0]}, outra.get());
        ASSERT_TRUE(q2->EscolherMeio(0));
        q2->Efetuar();
        // Yes answers the confirmation and OK the notice that follows. Both must be used up, which
        // the check for 0 pending answers makes sure of.
        dialogos->Answer(mrYes);
        dialogos->Answer(mrOk);
        d.show();
        d.BitBtnPagarClick();
        EXPECT_EQ(dialogos->Messages().value(1), tp("Parcela já quitada em outra estação!"));
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(dialogos->Pending(), 0);
    }
    EXPECT_EQ(dialogos->Messages().size(), 2); // leaving asked nothing more
    EXPECT_EQ(recibos, 0);
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_FALSE(modulo->trabalho().InTransaction());
    EXPECT_EQ(caixaLancado(), tp("100.00 DINHEIRO D"));
}

// Leaving without paying rolls everything back, the cheques included.
TEST_F(QuitarPagarTest, LeavingRollsBack) {
    ScopedScriptedDialogs dialogos;
    {
        TfrmQuitarContPagar d(consultasQuitacao(), tp("CAIXA1"), {ids[0]});
        Cheques cheques(modulo->trabalho(), TLadoCheque::lcEmitido, d.Dados->ParcelaDosCheques(),
                        tp("CAIXA1"));
        Cheque ch = cheques.Novo();
        ch.Tipo = 0;
        ch.Opcao = 0;
        ch.CodCli = 1;
        ch.NumBanco = tp("237");
        ch.Valor = Currency(100);
        cheques.Salvar(ch, 0, false);
        // The dialog has to be shown first, or the visibility checks could not tell staying open
        // from closing.
        d.show();
        // No keeps the dialog open, and a second reject with yes closes it.
        dialogos->Answer(mrNo);
        d.reject();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogos->Messages().value(0), tp("Sair e NÃO Efetuar Pagamento?"));
        dialogos->Answer(mrYes);
        d.reject();
        EXPECT_FALSE(d.isVisible());
    }
    // Read after the dialog is gone: the cheque was saved without an error, so a count of 0 shows
    // that the rollback took it away.
    EXPECT_EQ(escalar(tp(R"(select count(*) from "CHCONTPAGARCLIENTE")")).toInt(), 0);
}

} // namespace
