/*
 * Tests the cheques attached to a settlement, both those received from customers and those issued
 * to suppliers. A settlement is opened on one seeded instalment, and the cheque object suggests
 * the amount still to be covered, saves rows and reports each change back through callbacks.
 * Saving can also book an entry on a bank account, tied to its cheque by key. Most of the work
 * stays in the module's open work transaction, so the checks read inside it, and a rollback clears
 * one settlement before another is opened. The last test repeats the flow through the two dialogs.
 */
#include "finance/cheques.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cheques.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace talvex::finance;
using talvex::test::FinancaTest;

namespace {

QString tc(const char* s) {
    return QString::fromUtf8(s);
}

// Customers 1 and 2, each with an account at bank 001; bank 001 "BANCO UM"; sale 100 with an open instalment
// of 100.00 (110.00 with its charges); purchase 200 with one of 200.00 from supplier 7; company account
// "EMPRESA".
class ChequesTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"CADFORN", "CADCCCLI"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        s_db->exec(tc(
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") values (1, 'ANA', 'ANA LTDA'), )"
            R"((2, 'BIA', 'BIA ME'); insert into "CADCCCLI" ("CODCLI", "NUMBANCO", "NUMAG", "NUMCC") values )"
            R"((1, '001', '1111', '11-1'), (2, '001', '2222', '22-2'); insert into "CADBANCO" ("CODBACEN", )"
            R"("NOMEBANCO") values ('001', 'BANCO UM'); insert into "CADFORN" ("CODFORN", "RAZAOSOC") )"
            R"(values (7, 'FORN LTDA'))"));
        // The keys are taken from the insert itself because the settlements select instalments by
        // key, not by sale or purchase number.
        venda =
            escalar(tc(R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", "VALOR", "VCTO", "NP") )"
                       R"(values (100, 1, 1, 100, current_date, 0) returning "ID_VCTOVENDA")"))
                .toInt();
        compra =
            escalar(
                tc(R"(insert into "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "CODFORN", "VALOR", "VCTO", "NP") )"
                   R"(values (200, 1, 7, 200, current_date, 0) returning "ID_VCTOCOMPRA")"))
                .toInt();
        // Makes the seeded instalments permanent. Tests that switch from one settlement to the
        // other call Rollback(), which would otherwise take them away too.
        modulo->trabalho().Commit();
        cc = conta(tc("EMPRESA"));
    }

    std::unique_ptr<QuitacaoReceber> receber() {
        // The instalment is passed with its value, 100, and its amount with charges, 110. The
        // second is what a first cheque is expected to suggest.
        auto q = std::make_unique<QuitacaoReceber>(
            modulo->trabalho(), *modulo->dados().Ini, tc("CAIXA1"),
            QList<ParcelaSelecionada>{{venda, Currency(100), Currency(110)}});
        q->Abrir();
        return q;
    }
    std::unique_ptr<QuitacaoPagar> pagar() {
        auto q = std::make_unique<QuitacaoPagar>(modulo->trabalho(), *modulo->dados().Ini, tc("CAIXA1"),
                                                 QList<int>{compra});
        q->Abrir();
        return q;
    }
    // The received cheques of the settlement, tied to it as its dialog ties them.
    std::unique_ptr<Cheques> recebidos(QuitacaoReceber& q) {
        // The callbacks refer to the settlement itself, so it must outlive the returned object;
        // the tests declare it first for that reason. AoSomar receives a difference, not a total:
        // changing a cheque from 60 to 70 passes 10.
        auto c = std::make_unique<Cheques>(modulo->trabalho(), TLadoCheque::lcRecebido, q.ParcelaDosCheques(),
                                           tc("CAIXA1"));
        c->ValorSugerido = [&q] { return q.soma_total_receber - q.TotalCheque; };
        c->AoSomar = [&q](const Currency& d) { q.TotalCheque += d; };
        return c;
    }
    // Works on a copy and fills only what a complete cheque needs. The dates, customer and
    // remaining defaults stay as Novo() set them, while branch and account numbers stay blank.
    static Cheque preencher(Cheque c, double valor, int numero) {
        c.Tipo = 0;
        c.NumBanco = tc("001");
        c.NumCh = numero;
        c.Valor = Currency(valor);
        return c;
    }
    // The bank entries in the work transaction: "VALOR COMPENSACAO CODCHEQUE".
    QString entradas() {
        // Lists entries in the order they were inserted, so an entry that was deleted and written
        // again moves to the end. A dash marks an entry that belongs to no cheque, and an empty
        // table gives an empty string instead of null.
        return escalar(
                   tc(R"(select coalesce(string_agg(round("VALOR", 2) || ' ' || "COMPENSACAO" || ' ' || )"
                      R"(coalesce("CODCHEQUE"::text, '-'), ',' order by "CODITEMCC"), '') from "ITEMCC")"))
            .toString();
    }

    int venda = 0, compra = 0, cc = 0;
};

// Received cheques: each starts at what is still to be received and adds to the cheque part.
TEST_F(ChequesTest, ReceivedChequesFollowWhatIsLeft) {
    auto q = receber();
    auto ch = recebidos(*q);
    Cheque a = ch->Novo();
    EXPECT_EQ(a.Valor, Currency(110));
    EXPECT_EQ(a.CodCli, 1);
    EXPECT_EQ(a.DataCompensacao, QDate::currentDate().addDays(2));
    // Belongs to another customer and sale, which shows that the next key is taken over the whole
    // table and not per instalment.
    s_db->exec(tc(R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", "CODVENDA", )"
                  R"("PARCELA") values (41, 2, 999, 1))"));
    a = preencher(a, 60, 123);
    ch->Salvar(a, 0, false);
    EXPECT_EQ(a.Codigo, 42); // the largest key plus one
    EXPECT_EQ(q->TotalCheque, Currency(60));
    // 110 to receive less the 60 just saved leaves 50; the suggestion follows the settlement's
    // total through the callback.
    EXPECT_EQ(ch->Novo().Valor, Currency(50));
    // Four facts and the customer in one string: "N" for the cheque type, "true" for paid, "S" for
    // cleared, then number 123 and customer 1. No account was given and booking was not asked for,
    // so no bank entry exists.
    EXPECT_EQ(escalar(tc(R"(select "CHPRE" || "CH_PAGO"::text || "CHCOMPENSADO" || "NUMCH" || "CODCLI" from )"
                         R"("CHCONTRECEBERCLIENTE" where "CODVENDA" = 100)"))
                  .toString(),
              tc("NtrueS1231"));
    EXPECT_EQ(entradas(), QString());
}

// The bank entry of a cheque is dated on its clearing date and cleared only when that is not after the issue.
TEST_F(ChequesTest, BankEntryClearsOnItsDate) {
    auto q = receber();
    auto ch = recebidos(*q);
    const QDate emissao(2026, 5, 10);
    // Clearing on the 12th, after the issue on the 10th, gives an entry still pending, "N";
    // clearing on the day of issue gives "S". The cheque keys are 1 and 2 because the table starts
    // empty.
    for (const QDate& compensacao : {QDate(2026, 5, 12), emissao}) {
        Cheque c = preencher(ch->Novo(), 30, 5);
        c.DataEmissao = emissao;
        c.DataCompensacao = compensacao;
        ch->Salvar(c, cc, true);
    }
    EXPECT_EQ(entradas(), tc("30.00 N 1,30.00 S 2"));
    // Reads the first entry, which must carry the clearing date, 12 May, and not the issue date.
    // The blanks after branch and account are expected, since the helper leaves those two fields
    // empty.
    EXPECT_EQ(
        escalar(tc(R"(select "DATAVCTO"::date::text || ' ' || "DESCRICAO" from "ITEMCC" order by )"
                   R"("CODITEMCC" limit 1)"))
            .toString(),
        tc("2026-05-12 Aluguel: 100 - ANA LTDA - CHEQUE N° Parc: 1 Nome do Banco: BANCO UM N° Ag.  N° CC.  "
           "N° Ch. 5"));
}

// Two cheques of one instalment keep one entry each through edits and deletes; the settlement's own entry of
// the instalment is left alone.
TEST_F(ChequesTest, EachChequeKeepsItsOwnEntry) {
    auto q = receber();
    auto ch = recebidos(*q);
    // Same sale and instalment as the cheques but without a cheque key. An implementation that
    // looked up entries by instalment would change or delete this row as well.
    s_db->exec(
        QStringLiteral(R"(insert into "ITEMCC" ("CODCC", "CODVENDA", "PARCELA", "VALOR", "COMPENSACAO") )"
                       R"(values (%1, 100, 1, 5, 'S'))")
            .arg(cc));
    Cheque a = preencher(ch->Novo(), 60, 1), b = preencher(ch->Novo(), 40, 2);
    ch->Salvar(a, cc, true);
    ch->Salvar(b, cc, true);
    EXPECT_EQ(entradas(), tc("5.00 S -,60.00 N 1,40.00 N 2"));
    a.Valor = Currency(70);
    ch->Salvar(a, cc, true);
    // 60 + 40 = 100 becomes 110 after the edit, so only the difference was added. The edited entry
    // now comes last in the list: it was replaced by a new row, not updated.
    EXPECT_EQ(q->TotalCheque, Currency(110)); // 10.00 more than before the edit
    EXPECT_EQ(entradas(), tc("5.00 S -,40.00 N 2,70.00 N 1"));
    b.Valor = Currency(45);
    ch->Salvar(b, cc, false); // changed and not booked again: its entry goes
    EXPECT_EQ(entradas(), tc("5.00 S -,70.00 N 1"));
    ch->Excluir(a.Codigo);
    // The total was 70 + 45 = 115, and deleting takes off the current value, 70, not the 60 first
    // saved. Deleting the same key again must throw and not pass silently.
    EXPECT_EQ(q->TotalCheque, Currency(45));
    EXPECT_EQ(entradas(), tc("5.00 S -"));
    EXPECT_EQ(ch->Lista().size(), 1);
    EXPECT_THROW(ch->Excluir(a.Codigo), EFinanceiro);
}

// Refused saves name the field and write nothing.
TEST_F(ChequesTest, RefusedSavesWriteNothing) {
    auto q = pagar();
    Cheques ch(modulo->trabalho(), TLadoCheque::lcEmitido, q->ParcelaDosCheques(), tc("CAIXA1"));
    // Each case spoils one thing in an otherwise complete cheque, so the message names exactly
    // that. The last two leave the cheque itself complete but lack an account: a company cheque
    // without its company, and a booking requested without a bank account.
    struct Caso {
        std::function<void(Cheque&)> mudar;
        int codCC;
        bool lancar;
        const char* mensagem;
    } casos[] = {
        {[](Cheque& c) { c.Opcao = -1; }, 0, false, "Selecione a opção de cheque!"},
        {[](Cheque& c) { c.Tipo = -1; }, 0, false, "Selecione a opção de cheque!"},
        {[](Cheque& c) { c.NumBanco.clear(); }, 0, false, "Informe o Banco!"},
        {[](Cheque& c) { c.Valor = Currency(); }, 0, false, "Informe o Valor!"},
        {[](Cheque& c) { c.DataEmissao = QDate(); }, 0, false, "Informe a Data Emissão!"},
        {[](Cheque& c) { c.DataCompensacao = QDate(); }, 0, false, "Informe a Data Compensação!"},
        {[](Cheque& c) { c.Opcao = 1; }, 0, false, "Selecione a Empresa!"},
        {[](Cheque&) {}, 0, true, "Selecione a Conta!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Cheque x = preencher(ch.Novo(), 10, 9);
        x.Opcao = 0;
        x.CodCli = 1;
        c.mudar(x);
        try {
            ch.Salvar(x, c.codCC, c.lancar);
            ADD_FAILURE() << "saved";
        } catch (const EChequeRecusado& e) {
            EXPECT_EQ(e.Message(), tc(c.mensagem));
        }
        // The object keeps key 0 after a refusal, so the caller can correct it and save again as a
        // new cheque.
        EXPECT_EQ(x.Codigo, 0);
    }
    EXPECT_EQ(escalar(tc(R"(select count(*) from "CHCONTPAGARCLIENTE")")).toInt(), 0);
    EXPECT_EQ(entradas(), QString());
}

// A company cheque is booked on its account as money out; the cheque row says whose it is.
TEST_F(ChequesTest, CompanyChequeIsBookedOnItsAccount) {
    auto q = pagar();
    Cheques ch(modulo->trabalho(), TLadoCheque::lcEmitido, q->ParcelaDosCheques(), tc("CAIXA1"));
    ch.AoSomar = [&](const Currency& d) { q->SomarCheque(d); };
    Cheque c = preencher(ch.Novo(), 200, 880);
    EXPECT_EQ(c.Valor, Currency(200));
    c.Opcao = 1;
    c.CodEmpresa = cc;
    // Neither an account nor booking is passed, yet an entry is expected: for a company cheque the
    // account comes from CodEmpresa, and the entry is made regardless.
    ch.Salvar(c, 0, false);
    EXPECT_EQ(q->Atual().VlCheque, Currency(200));
    // The company account fills both company columns, the customer is stored as -1 because the
    // cheque is not a customer's, and supplier 7 comes from the instalment.
    EXPECT_EQ(
        escalar(tc(R"(select "CODEMPRESA" || '|' || "CODCCEMPRESA" || '|' || "CODCLI" || '|' || "CODFORN" )"
                   R"(from "CHCONTPAGARCLIENTE")"))
            .toString(),
        QStringLiteral("%1|%1|-1|7").arg(cc));
    EXPECT_EQ(
        escalar(tc(R"(select "CODCC" || '|' || round("VALOR", 2) || '|' || "CODFORN" || '|' || "DESCRICAO" )"
                   R"(from "ITEMCC")"))
            .toString(),
        QStringLiteral("%1|-200.00|7|Repasse: 200 -  - CHEQUE Nº: 880 N° Parc: 1").arg(cc));
}

// The bank code brings the account of the cheque's own customer; a company cheque the company account's.
TEST_F(ChequesTest, AccountDataComeFromTheChequesCustomer) {
    s_db->exec(QStringLiteral(R"(update "CADCC" set "NUMBANCO" = '104', "NUMAG" = '0042', "NUMCC" = '9-9' )"
                              R"(where "CODCC" = %1)")
                   .arg(cc));
    auto q = receber();
    auto ch = recebidos(*q);
    Cheque c = ch->Novo();
    // The settled instalment belongs to customer 1. Changing the cheque's customer shows that the
    // lookup uses the cheque, since customer 1 also has an account at bank 001.
    c.CodCli = 2;
    c.NumBanco = tc("001");
    ASSERT_TRUE(ch->PreencherConta(c));
    // Branch 2222 followed by account 22-2, joined without a separator. Bank 341 has no account
    // for this customer, so the next lookup reports false.
    EXPECT_EQ(c.NumAg + c.NumCC, tc("222222-2"));
    c.NumBanco = tc("341");
    EXPECT_FALSE(ch->PreencherConta(c));

    // Drops the receiving settlement's pending work before a paying one is opened on the same work
    // connection.
    modulo->trabalho().Rollback();
    auto p = pagar();
    Cheques emitidos(modulo->trabalho(), TLadoCheque::lcEmitido, p->ParcelaDosCheques(), tc("CAIXA1"));
    Cheque e = emitidos.Novo();
    e.Opcao = 0;
    e.CodCli = 2;
    ASSERT_TRUE(emitidos.PreencherConta(e)); // no bank code: the customer's first account
    EXPECT_EQ(e.NumBanco + e.NumAg, tc("0012222"));
    e.Opcao = 1;
    e.CodEmpresa = cc;
    ASSERT_TRUE(emitidos.PreencherConta(e));
    EXPECT_EQ(e.NumBanco + e.NumAg + e.NumCC, tc("10400429-9"));
}

// Both dialogs driven by their widgets: a cheque typed, refused while incomplete, then saved.
TEST_F(ChequesTest, DialogsSaveWhatIsTyped) {
    ScopedScriptedDialogs dialogos;
    auto q = pagar();
    {
        TfrmChContPagarCliente d(consultasQuitacao(), tc("CAIXA1"), *q);
        EXPECT_EQ(d.windowTitle(), tc("Pagamentos - Cadastro de Cheque"));
        EXPECT_EQ(d.DBEditValor->text(), tc("200,00"));
        EXPECT_TRUE(d.BitBtnImportaCheque->isEnabled());
        d.RadioGroupOpcaoCH->button(1)->click();
        EXPECT_FALSE(d.GroupBoxCliente->isEnabled());
        d.RadioGroupTipoCh->button(1)->click();
        d.DBEditNumCh->setText(tc("880"));
        dialogos->Answer(mrOk);
        // Neither the bank nor the company has been chosen yet; the bank is asked for first. A
        // refused save leaves the typed number in the field.
        EXPECT_FALSE(d.Salvar());
        EXPECT_EQ(dialogos->Messages().value(0), tc("Informe o Banco!"));
        EXPECT_EQ(d.DBEditNumCh->text(), tc("880")); // kept
        d.DBLookupComboBox3->setCurrentIndex(d.DBLookupComboBox3->findData(cc));
        d.DBEdit5->setText(tc("001"));
        // It opens within a 1366x768 display, its title bar included (about 30 pixels).
        EXPECT_LE(d.sizeHint().width(), 1366);
        EXPECT_LE(d.sizeHint().height(), 768 - 30);
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            d.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/cheques_pagamento.png"));
        dialogos->Answer(mrOk);
        // The single queued answer serves the success message. A company cheque is booked without
        // asking, unlike the customer's cheque in the second dialog.
        EXPECT_TRUE(d.Salvar());
        EXPECT_EQ(dialogos->Messages().value(1), tc("Cheque adicionado com sucesso!"));
        EXPECT_EQ(d.GridCheques->rowCount(), 1);
        EXPECT_EQ(d.GridCheques->item(0, 0)->text(), tc("BANCO UM"));
    }
    EXPECT_EQ(escalar(tc(R"(select "CHPRE" || "NUMCH" from "CHCONTPAGARCLIENTE")")).toString(), tc("S880"));
    EXPECT_EQ(entradas(), tc("-200.00 N 1"));

    // Runs after the first dialog has been destroyed, because that dialog works on the transaction
    // being undone. The second dialog then starts with no cheque and no entry, so its cheque gets
    // key 1 again.
    modulo->trabalho().Rollback();
    auto r = receber();
    {
        TfrmChContReceberCliente d(consultasQuitacao(), tc("CAIXA1"), *r);
        EXPECT_EQ(d.DBEditValor->text(), tc("110,00"));
        d.RadioGroupTipoCh->button(0)->click();
        d.DBEditValor->setText(tc("60,00"));
        d.DBEdit5->setText(tc("001"));
        // Setting the text from code doesn't move the focus, so the exit handler is called by
        // hand. It finds the account of customer 1 at bank 001 and fills in branch 1111.
        d.DBEdit5Exit();
        EXPECT_EQ(d.DBEditAgencia->text(), tc("1111"));
        d.DBEditCedente->setText(tc("JOSE"));
        d.DBLookupComboBoxConta->setCurrentIndex(d.DBLookupComboBoxConta->findData(cc));
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            d.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/cheques_recebimento.png"));
        // Answers are used in the order they were queued: yes to the booking question, then OK to
        // the success message. Swapped, the question would receive the wrong answer.
        dialogos->Answer(mrYes); // "Incluir lançamento em Conta?"
        dialogos->Answer(mrOk);
        EXPECT_TRUE(d.Salvar());
        EXPECT_EQ(dialogos->Messages().value(2), tc("Incluir lançamento em Conta?"));
        d.Incluir();
        // The next cheque suggests 110 - 60 = 50, so the dialog has reported the saved amount to
        // the settlement, which also counts 60 as received.
        EXPECT_EQ(d.DBEditValor->text(), tc("50,00"));
    }
    EXPECT_EQ(r->total_recebido, Currency(60));
    EXPECT_EQ(entradas(), tc("60.00 N 1"));
}

} // namespace
