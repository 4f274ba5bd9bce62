/*
 * Checks how a sale's total becomes instalments, when each falls due, and which of them count as
 * paid at once. The fixture puts a new sale in edit and hands its data object to the instalment
 * logic, which fills the ZTVcto dataset and calls OnDadosParcela where the user would fill in the
 * dialog. Cash and card instalments also write entries to DESPCAIXA and ITEMCC over the sale's own
 * connection, so counts taken there differ from what another connection reads before the save.
 * Message boxes are scripted: an answer is queued before the call that asks. The last two tests
 * drive the same rules through the sale screen.
 */
#include "sales/venda_parcelas.h"

#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/alt_vcto_venda.h"
#include "sales/frm_venda.h"
#include "sales/frm_venda_parcelas.h"

#include "platform/db/datasource.h"
#include "tests/sales/venda_fechamento_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "platform/base/eruve_exception.h"
#include "tests/sales/consultas_do_modulo.h"

using talvex::sales::ParcelasVenda;
using talvex::sales::ValoresParcelas;
using talvex::sales::VendaDados;

namespace venda_parcelas_test {

// Two fixed decimals, so that 33.3 and 33.30 compare alike as text; anything below a cent is
// rounded away here.
QString texto(Currency c) {
    return QString::number(c.toDouble(), 'f', 2);
}

TEST(ValoresParcelasTest, EachIsWhatIsLeftOverWhatIsLeftAndTheyAddUp) {
    struct Caso {
        double total;
        int n;
        const char* esperado;
    } casos[] = {{100.00, 3, "33.33 33.34 33.33"},
                 {10.00, 7, "1.43 1.43 1.43 1.43 1.43 1.42 1.43"},
                 {0.25, 2, "0.12 0.13"}, // 0.125 ties to even
                 {0.01, 3, "0.00 0.00 0.01"}};
    for (const Caso& c : casos) {
        const QList<Currency> v = ValoresParcelas(Currency(c.total), c.n);
        QStringList t;
        Currency soma;
        for (Currency x : v) {
            t << texto(x);
            soma += x;
        }
        EXPECT_EQ(t.join(u' '), QString::fromLatin1(c.esperado)) << c.total << "/" << c.n;
        // Compared as Currency and not as text, so a remainder below one cent, which texto would
        // hide, still fails the case.
        EXPECT_EQ(soma, Currency(c.total));
    }
}

class ParcelasVendaTest : public talvex::test::VendaFechamentoTest {
protected:
    // One database serves the whole suite, so rows a test commits through exec are still there for
    // the next one.
    static void SetUpTestSuite() { criarBanco(QStringLiteral("parcelas")); }
    void SetUp() override {
        VendaFechamentoTest::SetUp();
        // Some tests insert card accounts; emptying the table lets each test begin with none and
        // add just the ones it needs.
        exec(QStringLiteral(R"(DELETE FROM "CADCC")"));
    }

    // A new sale of the given total, form, due day and date, and its instalments' screen logic.
    ParcelasVenda& preparar(double total, int forma, int diaVcto = 0, QDate data = QDate(2025, 1, 15)) {
        // Callbacks such as OnDadosParcela belong to the ParcelasVenda object, and this method
        // replaces that object. Set them after calling it, or they are lost.
        VendaDados& v = abrir();
        novaVenda(v);
        TDBQuery& h = v.ZTVendas();
        h.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(Currency(total));
        h.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(forma);
        // Zero means no fixed due day: the field is left as the new sale has it, and the dates
        // come from the form's terms alone.
        if (diaVcto > 0)
            h.FieldByName(QStringLiteral("DIAVCTO")).SetAsInteger(diaVcto);
        h.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime(data, QTime(10, 30)));
        parcelas = std::make_unique<ParcelasVenda>(v);
        return *parcelas;
    }
    // The instalments as the edit holds them: "number due value type paid".
    QStringList linhas() {
        // ValueAt reads by row number, so listing the rows does not depend on which instalment the
        // dataset currently stands on. A blank payment kind is trimmed to nothing and leaves two
        // spaces in a row, as in "1 15/01 22.50  N".
        TDBQuery& p = venda->ZTVcto();
        QStringList l;
        for (int r = 0; r < p.RecordCount(); ++r)
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(p.ValueAt(r, QStringLiteral("PARCELA")).toInt())
                     .arg(p.ValueAt(r, QStringLiteral("VCTO")).toDate().toString(QStringLiteral("dd/MM")))
                     .arg(p.ValueAt(r, QStringLiteral("VALOR")).toDouble(), 0, 'f', 2)
                     .arg(p.ValueAt(r, QStringLiteral("TIPOPAGTO")).toString().trimmed())
                     .arg(p.ValueAt(r, QStringLiteral("PAGTOEFETIVADO")).toString());
        return l;
    }
    // The dialog typing these payment kinds, one per instalment; cancelled at the given instalment.
    void tipos(QStringList lista, int cancelarNa = 0) {
        // The counter n lives inside the mutable lambda and goes on counting from one instalment
        // to the next. Past the end of the list, value() gives an empty string and the instalment
        // keeps the kind it already had.
        parcelas->OnDadosParcela = [this, lista, cancelarNa, n = 0](TDataSource& f) mutable {
            const QString t = lista.value(n++);
            if (!t.isEmpty())
                f.DataSet()->FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(t);
            f.DataSet()->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("balcão"));
            // n has already been advanced, so it is the 1-based number of the instalment just
            // answered: with cancelarNa = 2 the second call returns false. The default 0 never
            // matches, and nothing is cancelled.
            return n != cancelarNa;
        };
    }
    // Counts on the sale's own connection and so includes rows the open edit has written but not
    // yet saved; ler would not see them. The filter is appended to the WHERE clause as it stands
    // and must begin with "and".
    int contar(const QString& tabela, const QString& filtro = QString()) {
        return venda->Conexao()
            .ExecSQLScalar(
                QStringLiteral(R"(select count(*) from "%1" where "CODVENDA" = :v %2)").arg(tabela, filtro),
                {{QStringLiteral("v"), venda->CodVenda()}})
            .toInt();
    }
    std::unique_ptr<ParcelasVenda> parcelas;
};

// A fixed day replaces the day within the month the term leads to, cut to the month's length. Form
// 2 on a sale of 15/01/2025 gives 15/01, 14/02 and 16/03 (0, 30 and 60 days); with day 31 these
// become 31/01, 28/02 and 31/03.
TEST_F(ParcelasVendaTest, DueDatesFollowTheFormsTermsAndTheFixedDay) {
    struct Caso {
        int forma, dia;
        const char* esperado;
    } casos[] = {{1, 31, "28/02 31/03 30/04"},
                 {2, 31, "31/01 28/02 31/03"},
                 {2, 0, "15/01 14/02 16/03"},
                 {1, 10, "10/02 10/03 10/04"}};
    for (const Caso& c : casos) {
        ParcelasVenda& p = preparar(100.00, c.forma, c.dia);
        p.Calcular();
        QStringList datas;
        for (const QString& l : linhas())
            datas << l.section(u' ', 1, 1);
        EXPECT_EQ(datas.join(u' '), QString::fromLatin1(c.esperado)) << c.forma << " dia " << c.dia;
        // None of these forms is paid at once: all three instalments must come out as BOLETO and
        // open.
        EXPECT_EQ(linhas().join(u'|').count(QStringLiteral("BOLETO N")), 3);
        venda->Cancelar();
    }
    // The columns each instalment takes from the sale.
    preparar(100.00, 1).Calcular();
    TDBQuery& q = venda->ZTVcto();
    // The columns checked below are read from the current record, so the dataset is moved to the
    // first instalment beforehand.
    q.First();
    const int cod = venda->CodVenda();
    // The sale's number stands between S and P and the instalment's number ends the code, which
    // keeps the codes of one sale's instalments apart.
    EXPECT_EQ(q.FieldByName(QStringLiteral("COD_BARRA_PARC")).AsString(), QStringLiteral("C1S%1P1").arg(cod));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString(), talvex::test::kCNPJVenda);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("N"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("COMANDAS_VINCULADAS")).AsString(), QStringLiteral("{0}"));
    EXPECT_EQ(venda->ZTVendas().FieldByName(QStringLiteral("PAGTOTOTALEFETIVADO")).AsString(),
              QStringLiteral("S"));
    // A second run asks before replacing them; "No" keeps them.
    dialogos->Answer(mrNo);
    parcelas->Calcular();
    EXPECT_EQ(linhas().size(), 3);
    dialogos->Answer(mrYes);
    parcelas->Calcular();
    EXPECT_EQ(linhas().size(), 3);
    // Counted in the table as well as in the dataset: a rerun that added rows without deleting the
    // old ones would give 6 here.
    EXPECT_EQ(contar(QStringLiteral("VCTOVENDA")), 3);
}

// "Dados da Parcela" is told when an instalment falls due before an earlier one of the sale; on the day of
// the last one, or after, it is in order.
TEST_F(ParcelasVendaTest, AnInstalmentDueBeforeAnEarlierOneIsRefused) {
    ParcelasVenda& p = preparar(100.00, 1, 31);
    p.Calcular(); // 28/02, 31/03 and 30/04/2025
    // The new instalment would be number 4, after one due on 30/04. The middle case is the
    // boundary: the same day as the last one is accepted, and an empty text means no refusal.
    const struct {
        QDate vcto;
        QString recusa;
    } casos[] = {
        {QDate(2025, 3, 1), QStringLiteral("O Vencimento 01/03/2025 da parcela 4 é anterior ao da parcela 3 "
                                           "(30/04/2025). Informe um vencimento a partir de 30/04/2025.")},
        {QDate(2025, 4, 30), {}},
        {QDate(2025, 5, 2), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vcto.toString().toStdString());
        // A marker that no check returns: if the callback were never called, the comparison below
        // would fail instead of passing for the cases that expect an empty text.
        QString recusa = QStringLiteral("<não conferido>");
        p.OnDadosParcela = [&](TDataSource& f) {
            f.DataSet()->FieldByName(QStringLiteral("VCTO")).SetAsDateTime(QDateTime(c.vcto, QTime(0, 0)));
            f.DataSet()->FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(QStringLiteral("BOLETO"));
            // Asked from inside the callback because the check concerns the instalment being
            // typed, which exists only until the dialog is answered. As each case cancels, the
            // next one is again number 4.
            recusa = p.ConferirVencimento();
            return false; // cancelled: nothing is added
        };
        EXPECT_FALSE(p.Incluir());
        EXPECT_EQ(recusa, c.recusa);
    }
    venda->Cancelar();
}

// A cash instalment is marked paid only together with its entry in an open register. Otherwise it
// remains "N" with no entry, and the run goes on to the end. Two cash instalments still give a
// single message, and the BOLETO one is not affected by the register.
TEST_F(ParcelasVendaTest, CashNeedsTheTerminalsOpenRegister) {
    // Without an open register the cash instalments stay, open, and one message says how to open it.
    const char* abertas = "1 15/01 33.33 BOLETO N|2 14/02 33.34 DINHEIRO N|3 16/03 33.33 DINHEIRO N";
    const char* semNumero = "Este terminal não tem número de caixa: em Financeiro › Caixa, informe o";
    struct Caso {
        const char* nome;
        QString caixa;
        const char* esperado;
        int entradas;
        const char* aviso;
    } casos[] = {
        {"open", QStringLiteral("1"),
         "1 15/01 33.33 BOLETO N|2 14/02 33.34 DINHEIRO S|3 16/03 33.33 DINHEIRO S", 2, nullptr},
        {"closed", QStringLiteral("2"), abertas, 0, "Abra o caixa 2 em Financeiro › Caixa, botão"},
        {"no key", QString(), abertas, 0, semNumero},
        {"not a number", QStringLiteral("um"), abertas, 0, semNumero},
    };
    for (const Caso& c : casos) {
        caixa(c.caixa);
        preparar(100.00, 3); // terms 0, 30, 60 (and 90)
        tipos({QStringLiteral("BOLETO"), QStringLiteral("DINHEIRO"), QStringLiteral("DINHEIRO")});
        // Messages pile up over the cases, so only the growth since this point belongs to the
        // current one.
        const qsizetype antes = dialogos->Messages().size();
        // An answer is queued only where a message is due; the open register must bring up none.
        if (c.aviso)
            dialogos->Answer(mrOk);
        parcelas->Gerar(3);
        EXPECT_EQ(linhas().join(u'|'), QString::fromLatin1(c.esperado)) << c.nome;
        EXPECT_EQ(contar(QStringLiteral("DESPCAIXA"), QStringLiteral(R"(and "CODMOV" = 70 and "DC" = 'C')")),
                  c.entradas)
            << c.nome;
        // This has to stop the test on failure: the block below reads the last message, which
        // would otherwise belong to an earlier case or not exist.
        ASSERT_EQ(dialogos->Messages().size() - antes, c.aviso ? 1 : 0) << c.nome;
        if (c.aviso) {
            const QString& m = dialogos->Messages().last();
            EXPECT_TRUE(m.startsWith(QStringLiteral("Caixa FECHADO\r"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.aviso))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("receba-a em Financeiro › Recebimentos")))
                << m.toStdString();
        }
        venda->Cancelar();
    }
    // The entry's text, and nothing of it is seen elsewhere before the save.
    caixa(QStringLiteral("1"));
    // This form makes one instalment that is already DINHEIRO, for the full 50.00 on the sale's
    // own date, so no callback has to type a kind. preparar has also dropped the one left by the
    // last case.
    preparar(50.00, 4).Calcular();
    const int cod = venda->CodVenda();
    // Read over the sale's connection, where the entry is already visible; the ler query below
    // reads from outside the edit and must find none. The amount keeps four decimals when joined
    // as text, hence 50.0000.
    EXPECT_EQ(venda->Conexao()
                  .ExecSQLScalar(
                      QStringLiteral(R"(select "DESCRICAO" || '|' || "VALOR" || '|' || "TIPOPAGTO" from )"
                                     R"("DESPCAIXA" where "CODVENDA" = :v)"),
                      {{QStringLiteral("v"), cod}})
                  .toString(),
              QStringLiteral("Saída: %1 - CONSUMIDOR FINAL -  Descrição: |50.0000|DINHEIRO").arg(cod));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "DESPCAIXA" where "CODVENDA" = %1)").arg(cod)).toInt(), 0);
    EXPECT_EQ(linhas().join(u'|'), QStringLiteral("1 15/01 50.00 DINHEIRO S"));
}

// Without an active account, the card instalment loses its kind and stays open, while the BOLETO
// after it is kept. With accounts, each card or digital instalment is paid through an ITEMCC entry
// on the active account with the lowest code.
TEST_F(ParcelasVendaTest, CardsGoToTheLowestActiveAccountOrStayOpen) {
    preparar(90.00, 3);
    tipos({QStringLiteral("CARTAO CREDITO"), QStringLiteral("BOLETO")}, 2);
    dialogos->Answer(mrOk);
    parcelas->Gerar(4);
    EXPECT_EQ(linhas().join(u'|'), QStringLiteral("1 15/01 22.50  N|2 14/02 22.50 BOLETO N"));
    EXPECT_EQ(
        dialogos->Messages().last(),
        QStringLiteral("Necessário cadastro de uma conta ativa para recebimento em cartão ou digital!"));
    venda->Cancelar();

    // Account 2 has the lowest code but is inactive, and 5 is inserted ahead of 3. Choosing 3
    // therefore proves both the filter and the ordering.
    exec(QStringLiteral(R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "INATIVO") VALUES (2, 'VELHA', true), )"
                        R"((5, 'B', false), (3, 'A', false))"));
    preparar(90.00, 3);
    // Cancelled on the second of four: that one is written, no further one is generated.
    tipos({QStringLiteral("CARTAO CREDITO"), QStringLiteral("DIGITAL")}, 2);
    parcelas->Gerar(4);
    EXPECT_EQ(linhas().join(u'|'), QStringLiteral("1 15/01 22.50 CARTAO CREDITO S|2 14/02 22.50 DIGITAL S"));
    // cancelaparc stays set after the run and tells that it was cut short, while aux_parcela must
    // be back to false once Gerar returns.
    EXPECT_TRUE(parcelas->cancelaparc);
    EXPECT_FALSE(parcelas->aux_parcela);
    const int cod = venda->CodVenda();
    // The order by inside string_agg fixes the sequence of the joined rows, which the database
    // otherwise does not promise. The result shows one entry for each written instalment, both on
    // account 3.
    EXPECT_EQ(venda->Conexao()
                  .ExecSQLScalar(
                      QStringLiteral(R"(select string_agg("CODCC" || ':' || "PARCELA" || ':' || "VALOR" )"
                                     R"(|| ':' || "COMPENSACAO", ',' order by "PARCELA") from "ITEMCC" )"
                                     R"(where "CODVENDA" = :v)"),
                      {{QStringLiteral("v"), cod}})
                  .toString(),
              QStringLiteral("3:1:22.5000:S,3:2:22.5000:S"));
    venda->ZTVcto().First();
    EXPECT_EQ(venda->ZTVcto().FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("S"));
}

TEST_F(ParcelasVendaTest, ManualInstalmentsAndDeletesKeepEntriesInStep) {
    exec(QStringLiteral(R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "INATIVO") VALUES (4, 'A', false))"));
    ParcelasVenda& p = preparar(60.00, 3);
    // Answers the dialog with one kind and value and returns what Incluir reports, so each call
    // adds one instalment by hand.
    const auto manual = [&](const QString& tipo, double valor) {
        p.OnDadosParcela = [=](TDataSource& f) {
            f.DataSet()->FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(tipo);
            f.DataSet()->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency(valor));
            return true;
        };
        return p.Incluir();
    };
    ASSERT_TRUE(manual(QStringLiteral("DINHEIRO"), 20));
    ASSERT_TRUE(manual(QStringLiteral("CARTAO DEBITO"), 15));
    ASSERT_TRUE(manual(QStringLiteral("BOLETO"), 25));
    // Without a register open the cash instalment stays open, with the message.
    caixa(QStringLiteral("2"));
    dialogos->Answer(mrOk);
    ASSERT_TRUE(manual(QStringLiteral("DINHEIRO"), 5));
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Caixa FECHADO\rAbra o caixa 2 ")));
    p.OnDadosParcela = [](TDataSource&) { return false; };
    EXPECT_FALSE(p.Incluir());
    // Instalments added by hand fall due on the current date, not on the sale's 15/01, so the
    // expected text is built from DataAtual. arg() fills all four %1 places at once.
    const QString hoje = venda->DataAtual().toString(QStringLiteral("dd/MM"));
    EXPECT_EQ(linhas().join(u'|'), QStringLiteral("1 %1 20.00 DINHEIRO S|2 %1 15.00 CARTAO DEBITO S|"
                                                  "3 %1 25.00 BOLETO N|4 %1 5.00 DINHEIRO N")
                                       .arg(hoje));
    // Two cash instalments but one register entry, because the second came while the register was
    // closed. The card instalment accounts for the one ITEMCC row.
    EXPECT_EQ(contar(QStringLiteral("DESPCAIXA")), 1);
    EXPECT_EQ(contar(QStringLiteral("ITEMCC")), 1);

    // Any post of an instalment takes its card flag from its kind.
    TDBQuery& q = venda->ZTVcto();
    // This edit goes straight to the dataset, past the dialog. Posting sets the card flag but
    // writes no account entry: ITEMCC still holds just the debit card's row when it is counted
    // after the delete below.
    q.Locate(QStringLiteral("PARCELA"), 3);
    q.Edit();
    q.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(QStringLiteral("CARTAO CREDITO"));
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("S"));

    // Deleting an instalment reverses its own entries only.
    venda->ZTVcto().First();
    p.Excluir();
    EXPECT_EQ(contar(QStringLiteral("DESPCAIXA")), 0);
    EXPECT_EQ(contar(QStringLiteral("ITEMCC")), 1);
    EXPECT_EQ(contar(QStringLiteral("VCTOVENDA")), 3);
    // A run without a payment form asks, then deletes everything with its entries.
    venda->ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).Clear();
    dialogos->Answer(mrYes);
    p.Calcular();
    EXPECT_EQ(contar(QStringLiteral("VCTOVENDA")), 0);
    EXPECT_EQ(contar(QStringLiteral("ITEMCC")), 0);
}

// The seller is still missing when the customer is cleared too, yet the second message is about
// the customer: that check comes first. OnFoco receives the name of the field the user has to
// fill.
TEST_F(ParcelasVendaTest, RefusesWithoutCustomerOrSeller) {
    ParcelasVenda& p = preparar(100.00, 1);
    venda->ZTVendas().FieldByName(QStringLiteral("CODVEND")).Clear();
    QString foco;
    p.OnFoco = [&](const QString& c) { foco = c; };
    dialogos->Answer(mrOk);
    p.Calcular();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Selecione o Nome do Vendedor!"));
    EXPECT_EQ(foco, QStringLiteral("vendedor"));
    venda->ZTVendas().FieldByName(QStringLiteral("CODCLI")).Clear();
    dialogos->Answer(mrOk);
    p.Calcular();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Selecione o cliente antes de gerar o recebimento!"));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ParcelasVendaTest, TheSaleScreenSplitsOnF10AndAFailedSaveKeepsTheEdit) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.show();
    QApplication::processEvents();
    tela.IncluirClick();
    VendaDados& v = tela.Dados();
    const int cod = v.CodVenda();
    // Ten of product 42 bring the sale to 100.00, the sum the stored instalments are checked
    // against at the end.
    ASSERT_TRUE(tela.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    v.DefinirQuantidade(QStringLiteral("10"));
    v.PostarItem();
    v.ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(1);
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&tela, &f10);
    EXPECT_EQ(tela.PageControl->currentWidget(), tela.Parcelas);
    ASSERT_EQ(tela.Parcelas->grdParcelas->Model()->rowCount(), 3);
    EXPECT_EQ(v.ZTVcto().RecordCount(), 3);
    // Runs only when the environment variable names a folder; the picture is for looking at and no
    // check depends on it.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1280, 760);
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("venda_parcelas.png")));
    }
    // A write that fails: the message, nothing stored, the sale still in edit with its instalments.
    v.OnPassoSalvar = [](const QString& passo) {
        if (passo == QLatin1String("estoque"))
            throw ERUVeException(QStringLiteral("disco cheio"));
    };
    dialogos->Answer(mrOk);
    tela.SalvarClick();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Erro ao salvar: disco cheio"));
    EXPECT_TRUE(v.Editando());
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = %1)").arg(cod)).toInt(), 0);
    // Removed before the second attempt, or the same save would fail again. That attempt reuses
    // the edit the failure left open, with no instalment typed anew.
    v.OnPassoSalvar = nullptr;
    dialogos->Answer(mrNo); // "Imprimir comprovante?"
    tela.SalvarClick();
    EXPECT_FALSE(v.Editando());
    EXPECT_EQ(ler(QStringLiteral(R"(select sum("VALOR") from "VCTOVENDA" where "CODVENDA" = %1)").arg(cod))
                  .toDouble(),
              100.0);
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "FINANCEIRO_EFETIVADO" from "VENDAS" where "CODVENDA" = %1)").arg(cod))
            .toBool());
}

// The grid's cells: "Tipo Pagto" picks from the payment kinds, letters typed anywhere become upper case, and
// a row typed over posts through the instalment's rules (the card flag, the sale's customer and form). While
// browsing nothing is editable.
TEST_F(ParcelasVendaTest, TheInstalmentGridTypesUpperCaseAndPostsThroughTheRules) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.show();
    QApplication::processEvents();
    tela.IncluirClick();
    VendaDados& v = tela.Dados();
    ASSERT_TRUE(tela.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    v.DefinirQuantidade(QStringLiteral("10"));
    v.PostarItem();
    v.ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(1);
    tela.Parcelas->BitBtnCalcParcClick();
    TDBGrid& grade = *tela.Parcelas->grdParcelas;
    TDataSetModel& modelo = *grade.Model();
    ASSERT_EQ(modelo.rowCount(), 3);
    // Drives the cell's delegate by hand through the steps the grid takes: create the editor, load
    // it, type, write back. It works on row 1, the second instalment. An ASSERT in here only
    // leaves the lambda, and the test itself goes on.
    const auto digitar = [&](int coluna, const QString& texto) {
        const QModelIndex indice = modelo.index(1, coluna);
        ASSERT_TRUE(modelo.flags(indice) & Qt::ItemIsEditable);
        QAbstractItemDelegate* d = grade.itemDelegateForIndex(indice);
        QStyleOptionViewItem opcao;
        std::unique_ptr<QWidget> editor(d->createEditor(grade.viewport(), opcao, indice));
        d->setEditorData(editor.get(), indice);
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        // A combo box has a line edit only when it is editable, so the null check below also
        // proves that free typing is possible in the payment kind.
        QLineEdit* linha = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(linha, nullptr);
        if (coluna == 3) {
            ASSERT_NE(combo, nullptr);
            QStringList itens;
            for (int i = 0; i < combo->count(); ++i)
                itens << combo->itemText(i);
            EXPECT_EQ(itens, talvex::sales::tiposPagamentoParcela());
        }
        // With everything selected, the first character replaces the old value instead of being
        // added to it.
        linha->selectAll();
        for (QChar c : texto) {
            // The key code is 0 and the character travels as the event's text, which is what the
            // line edit inserts.
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(linha, &tecla);
        }
        // Writes the value into the dataset's field but does not post it; the row remains in edit
        // until btnSalvarParc is clicked.
        d->setModelData(editor.get(), &modelo, indice);
    };
    // The accented letter must be raised as well, é to É. The second typing replaces this text
    // before anything is posted.
    digitar(3, QStringLiteral("cartao crédito"));
    TDBQuery& vcto = v.ZTVcto();
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("TIPOPAGTO")).AsString(), QStringLiteral("CARTAO CRÉDITO"));
    EXPECT_TRUE(tela.Parcelas->btnSalvarParc->isEnabled());
    digitar(3, QStringLiteral("cartao credito"));
    tela.Parcelas->btnSalvarParc->click();
    EXPECT_EQ(vcto.State(), TDataSetState::dsBrowse);
    // Row 1 of the grid is instalment 2: typing in a cell must edit that record, and the dataset
    // still stands on it after the post.
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("PARCELA")).AsInteger(), 2);
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("TIPOPAGTO")).AsString(), QStringLiteral("CARTAO CREDITO"));
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("S"));
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger(), 1);
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("CODCLI")).AsInteger(), 1);
    // Back to a kind that is no card: the flag follows on the next post.
    digitar(3, QStringLiteral("boleto"));
    digitar(4, QStringLiteral("s"));
    tela.Parcelas->btnSalvarParc->click();
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("TIPOPAGTO")).AsString(), QStringLiteral("BOLETO"));
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("PAGTOEFETIVADO")).AsString(), QStringLiteral("S"));
    EXPECT_EQ(vcto.FieldByName(QStringLiteral("CARTAO")).AsString(), QStringLiteral("N"));
    dialogos->Answer(mrNo); // "Imprimir comprovante?"
    tela.SalvarClick();
    ASSERT_FALSE(v.Editando());
    // The same cell was editable above; the save has ended the edit, so the flag must be gone.
    EXPECT_FALSE(modelo.flags(modelo.index(1, 3)) & Qt::ItemIsEditable);
}

} // namespace venda_parcelas_test
