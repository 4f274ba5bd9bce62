/*
 * Checks how one payment split over cash, cheque, credit card and debit card is typed, summed and
 * posted. A table test covers the parsing of a single part. Two screen tests then open the
 * settlement form of a receivable and of a payable, choose the split payment kind, fill in the
 * dialog from a callback registered beforehand, and confirm. Both start from the same fixture rows
 * and end by reading back the instalment and the cash entries from the database.
 */
#include "finance/cheques.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_quitar_cont_pagar.h"
#include "finance/frm_quitar_cont_receber.h"
#include "finance/frm_rec_integrado.h"
#include "finance/integrado.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "finance/recebimentos.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

using namespace talvex::finance;
using talvex::test::FinancaTest;
using talvex::test::QuandoAbrir;

namespace {

// The literals hold accented letters in UTF-8, so they must be decoded as such to match the
// messages.
QString ti(const char* s) {
    return QString::fromUtf8(s);
}

TEST(ParteIntegradoTest, TypedPartsAndTheirMessages) {
    const struct {
        TParteIntegrado parte;
        const char* texto;
        // Decides what empty text means: refused when true, zero when false. It also changes the
        // message for text without digits: "abc" counts as missing when a value is required, while
        // an optional "x" is reported as not a number.
        bool obrigatorio;
        double valor;     // when accepted
        const char* erro; // when refused
    } casos[] = {
        {TParteIntegrado::piDinheiro, "30,00", true, 30, nullptr},
        {TParteIntegrado::piCheque, "1.234,56", true, 1234.56, nullptr},
        {TParteIntegrado::piCartaoDebito, "R$ 20,5", true, 20.5, nullptr},
        {TParteIntegrado::piCartaoCredito, "", true, 0, "Informe o valor em Cartão Crédito!"},
        {TParteIntegrado::piCheque, "abc", true, 0, "Informe o valor em Cheque!"},
        {TParteIntegrado::piCartaoDebito, "12a", true, 0,
         "O valor em Cartão Débito não é um número. Digite, por exemplo, 30,00."},
        {TParteIntegrado::piCartaoCredito, "1,2,3", true, 0,
         "O valor em Cartão Crédito não é um número. Digite, por exemplo, 30,00."},
        {TParteIntegrado::piDinheiro, "12.34", true, 0,
         "O valor em Dinheiro não é um número. Digite, por exemplo, 30,00."},
        // A payment's part left empty is none; letters are still refused.
        {TParteIntegrado::piDinheiro, "  ", false, 0, nullptr},
        {TParteIntegrado::piDinheiro, "x", false, 0,
         "O valor em Dinheiro não é um número. Digite, por exemplo, 30,00."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        try {
            const Currency v = ValorParteIntegrado(c.parte, ti(c.texto), c.obrigatorio);
            // Also catches text that should have been refused but was accepted, since its expected
            // message is then not null.
            EXPECT_EQ(c.erro, nullptr);
            EXPECT_EQ(v, Currency(c.valor));
        } catch (const EFinanceiro& e) {
            // An unexpected refusal ends the test here and prints its message, as there is no
            // expected text to compare with.
            ASSERT_NE(c.erro, nullptr) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), ti(c.erro));
        }
    }
}

// Customer 1 with sale 100's open instalment of 50.00; supplier 7 with purchase 200's of 100.00; an open cash
// session of register 1.
class IntegradoTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"CADFORN", "CADUSER", "PARAM_NF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        s_db->exec(
            ti(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "BLOQUEADO") values )"
               R"((1, 'ANA', 'ANA LTDA', false); insert into "CADFORN" ("CODFORN", "RAZAOSOC") )"
               R"(values (7, 'FORN LTDA'); insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", )"
               R"("VALOR", "VCTO", "DATA", "NP", "NF") values (100, 1, 1, 50, current_date, current_date, )"
               R"(0, '1'); insert into "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "CODFORN", "VALOR", "VCTO", )"
               R"("DATA", "NP", "NF") values (200, 1, 7, 100, current_date, current_date, 0, '2'))"));
        abrirSessao(1);
    }
    QString ler(const QString& sql) { return modulo->ler(sql).toString(); }
    // Joins the whole cash table into one string in key order, such as "30.00 DINHEIRO C,20.00
    // CHEQUE C", so a doubled or needless entry shows up as well as a missing one. The coalesce
    // turns the null of an empty table into empty text.
    QString caixaLancado() {
        return ler(ti(R"(select coalesce(string_agg(round("VALOR", 2) || ' ' || "TIPOPAGTO" || ' ' || "DC", )"
                      R"(',' order by "CODDESPCAIXA"), '') from "DESPCAIXA")"));
    }
};

// The split is collected part by part, refused parts keep what the settlement had, and the settlement then
// posts each part once.
TEST_F(IntegradoTest, ReceiptSplitFeedsTheSettlement) {
    // With automatic search on, clicking an account type is enough to fill the list; the test
    // presses no search button.
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    ScopedScriptedDialogs dialogos;
    Tfrmcontreceber tela(consultasContas(), nullptr);
    tela.RadioGroupTipoConta->button(2)->click();
    ASSERT_EQ(tela.Dados->ZQuery1().RecordCount(), 1);
    // The settlement form is built from this screen, so the row has to be selected first.
    tela.DBGrid1->Model()->SelectRow(0, true);
    TfrmQuitarContReceber d(tela, &tela);
    d.show();
    // Registered before the click that opens the dialog, because the callback runs while that
    // click is still being handled; the checks after the click rely on it having finished.
    QuandoAbrir<TfrmRecIntegrado>([&](TfrmRecIntegrado& s) {
        EXPECT_EQ(s.windowTitle(), ti("Informe os Valores"));
        EXPECT_EQ(s.EditCC->text(), ti("0,00"));
        s.EditDinheiro->setText(ti("30"));
        s.EditCheque->setText(ti("20,00"));
        // On a receipt an empty part is refused even when the others already add up; a part not
        // used must be typed as 0.
        s.EditCC->clear();
        dialogos->Answer(mrOk);
        EXPECT_FALSE(s.AtualizarValores());
        EXPECT_EQ(dialogos->Messages().value(0), ti("Informe o valor em Cartão Crédito!"));
        EXPECT_EQ(d.Dados->TotalDinheiro, Currency()); // nothing taken over
        s.EditCC->setText(ti("0"));
        s.EditCD->setText(ti("5x"));
        dialogos->Answer(mrOk);
        EXPECT_FALSE(s.AtualizarValores());
        EXPECT_TRUE(dialogos->Messages().value(1).contains(ti("Cartão Débito")));
        s.EditCD->setText(ti("0,00"));
        EXPECT_TRUE(s.AtualizarValores());
        EXPECT_EQ(s.EditDinheiro->text(), ti("30,00"));
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            s.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/informe_valores.png"));
        // closed by its frame
    });
    d.RadioGroupTipoPagamento->button(kMeioIntegrado)->click();
    // Shown as money on closing, then taken over as the received amount.
    EXPECT_EQ(d.edTotalRecebido->text(), ti("50,00"));
    // The received total is the sum of the parts: 30 + 20 + 0 + 0 = 50.
    EXPECT_EQ(d.Dados->TotalDinheiro, Currency(30));
    EXPECT_EQ(d.Dados->TotalCheque, Currency(20));
    EXPECT_EQ(d.Dados->TotalCartaoCredito, Currency());
    EXPECT_EQ(d.Dados->TotalCartaoDebito, Currency());
    EXPECT_EQ(d.Dados->total_recebido, Currency(50));

    dialogos->Answer(mrYes);                        // "Confirma recebimento?"
    dialogos->OnUnscripted = [](const QString&) {}; // the receipts question, when the printer is set
    d.BitBtnPagarClick();
    // Four parts were typed but two entries appear: a part of zero posts nothing. Each entry
    // carries its own payment kind, while the instalment itself is marked INTEGRADO.
    EXPECT_EQ(caixaLancado(), ti("30.00 DINHEIRO C,20.00 CHEQUE C"));
    EXPECT_EQ(ler(ti(R"(select round("VALORPAGO", 2) || '|' || round("VL_DINHEIRO", 2) || '|' || )"
                     R"(round("VL_CHEQUE", 2) || '|' || "NP" || '|' || "TIPOPAGTO" from "VCTOVENDA")")),
              ti("50.00|30.00|20.00|1|INTEGRADO"));
}

// Cash and debit card typed on the instalment, a cheque saved meanwhile: the paid value is the sum of the
// parts, the cheque counted once.
TEST_F(IntegradoTest, PaymentSplitAddsThePartsOnce) {
    const int cc = conta(ti("LOJA"));
    ScopedScriptedDialogs dialogos;
    const int id = escalar(ti(R"(select "ID_VCTOCOMPRA" from "VCTOCOMPRA")")).toInt();
    // Ends the transaction open on the working connection, so the form begins with a new one.
    modulo->trabalho().Rollback();
    TfrmQuitarContPagar d(consultasQuitacao(), ti("CAIXA1"), {id});
    d.show();
    QuandoAbrir<TfrmPagIntegrado>([&](TfrmPagIntegrado& s) {
        EXPECT_EQ(s.DBEdit6->text(), ti("100,00"));
        EXPECT_TRUE(s.DBEdit4->isReadOnly());
        Cheques cheques(modulo->trabalho(), TLadoCheque::lcEmitido, d.Dados->ParcelaDosCheques(),
                        ti("CAIXA1"));
        // Must be set before the cheque is saved: this hook is how its amount reaches the
        // instalment, since it is not typed in the dialog.
        cheques.AoSomar = [&](const Currency& v) { d.Dados->SomarCheque(v); };
        Cheque ch = cheques.Novo();
        ch.Tipo = 0;
        ch.Opcao = 0;
        ch.CodCli = 1;
        ch.NumBanco = ti("237");
        ch.NumCh = 9;
        ch.Valor = Currency(50);
        cheques.Salvar(ch, 0, false);
        // The numbering of the edits does not follow the order of the parts: DBEdit2 is cash,
        // DBEdit3 debit card and DBEdit1 credit card.
        s.DBEdit2->setText(ti("40,00"));
        s.DBEdit3->setText(ti("10,00"));
        s.DBEdit1->setText(ti("1O,00")); // a letter O
        dialogos->Answer(mrOk);
        s.close();
        EXPECT_TRUE(s.isVisible()); // refused: stays open, nothing added
        EXPECT_EQ(dialogos->Messages().value(0),
                  ti("O valor em Cartão Crédito não é um número. Digite, por exemplo, 30,00."));
        // Just the cheque's 50 is in. The valid 40 and 10 were held back too, so one bad part
        // stops all the typed ones.
        EXPECT_EQ(d.Dados->Atual().ValorPago, Currency(50));
        // Unlike on a receipt, an empty part is accepted here and counts as none, which lets the
        // dialog close.
        s.DBEdit1->clear();
    });
    d.RadioGroupTipoPagamento->button(kMeioIntegrado)->click();
    const auto& p = d.Dados->Atual();
    EXPECT_EQ(p.VlCheque, Currency(50));
    EXPECT_EQ(p.VlDinheiro, Currency(40));
    EXPECT_EQ(p.VlCartaoDebito, Currency(10));
    // 50 from the cheque + 40 + 10 = 100. The refused attempt to close left nothing behind that
    // would count twice.
    EXPECT_EQ(p.ValorPago, Currency(100));
    EXPECT_EQ(d.DBEdit1->text(), ti("100,00"));

    // Selected by the account's key, so the test does not depend on the order of the list.
    d.DBLookupComboBox1->setCurrentIndex(d.DBLookupComboBox1->findData(cc));
    dialogos->Answer(mrYes);
    dialogos->OnUnscripted = [](const QString&) {};
    d.BitBtnPagarClick();
    EXPECT_EQ(ler(ti(R"(select round("VALORPAGO", 2) || '|' || round("VL_DINHEIRO", 2) || '|' || )"
                     R"(round("VL_CHEQUE", 2) || '|' || round("VL_CARTAO_DEBITO", 2) || '|' || "NP" )"
                     R"(from "VCTOCOMPRA")")),
              ti("100.00|40.00|50.00|10.00|1"));
    // The 10.00 on the debit card is kept on the instalment but makes no cash entry. Payments post
    // as D where receipts post as C.
    EXPECT_EQ(caixaLancado(), ti("40.00 DINHEIRO D,50.00 CHEQUE D"));
}

} // namespace
