/*
 * Runs settlements of receivables against a real PostgreSQL database and checks the rows they
 * leave behind. The fixture commits one customer and three open instalments; a test then opens a
 * settlement, picks the means of payment, types amounts and calls Efetuar, and the reading helpers
 * turn the instalments, cash entries and account entries into short strings to compare. Tests that
 * loop over cases restore the tables at the end of each turn, because the turns share one
 * database. The two-station tests run a second settlement in a thread and rely on database locks
 * for the order of events. The last test drives the same work through the receivables screen and
 * its dialog, with scripted answers.
 */
#include "finance/finance_exceptions.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_quitar_cont_receber.h"
#include "finance/quitar_receber.h"
#include "finance/recebimentos.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace talvex::finance;
using talvex::test::FinancaTest;

namespace {

// Decodes as UTF-8 because the expected texts hold accented letters, as in "Saída" and
// "Descrição".
QString tq(const char* s) {
    return QString::fromUtf8(s);
}

// One customer; sale 100 with three open instalments of 100.00 ("NF" 123), stand-alone receivable 300.
class QuitarReceberTest : public FinancaTest {
protected:
    // The base set-up must come first, since the inserts go through modulo. Each insert is
    // committed so that the other connections used by the tests can see the rows.
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"CADUSER", "PARAM_NF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        modulo->trabalho().ExecSQL(tq(
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "BLOQUEADO") values (1, 'ANA', 'ANA LTDA', false))"));
        modulo->trabalho().Commit();
        for (int p = 1; p <= 3; ++p)
            ids << parcela("CODVENDA", 100, p, 100);
    }

    // origem is the column that receives codigo, "CODVENDA" or "CODREC_AVULSO". A column name
    // cannot be a bound parameter, so it goes into the text with arg, while the values are bound.
    // The row starts open (NP 0) with a stored charge of 0.5, which lets the tests tell an
    // overwritten VALOR_ACRES from one left alone.
    int parcela(const char* origem, int codigo, int parc, double valor) {
        const int id =
            escalar(tq(R"(insert into "VCTOVENDA" ("%1", "PARCELA", "CODCLI", "VALOR", "VCTO", "DATA", )"
                       R"("NP", "NF", "DESCRICAO", "OBS", "VALOR_ACRES", "CODDEPTO") values (:c, :p, 1, :v, )"
                       R"(:vcto, :vcto, 0, '123', 'Mensalidade', :obs, 0.5, 7) returning "ID_VCTOVENDA")")
                        .arg(tq(origem)),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("p"), parc},
                     {QStringLiteral("v"), valor},
                     {QStringLiteral("obs"), QStringLiteral("obs%1;").arg(parc)},
                     {QStringLiteral("vcto"), QDateTime(QDate::currentDate(), QTime(0, 0))}})
                .toInt();
        modulo->trabalho().Commit();
        return id;
    }

    // juros is the charge per instalment, not for the whole selection: selecao(3, 2) gives three
    // rows of 100 worth 102 each, 306 in all. n must not exceed the three ids that SetUp stores.
    QList<ParcelaSelecionada> selecao(int n, double juros = 0) const {
        QList<ParcelaSelecionada> r;
        for (int i = 0; i < n; ++i)
            r << ParcelaSelecionada{ids[i], Currency(100), Currency(100 + juros)};
        return r;
    }

    // Without con and ini the settlement works on the module's own connection and settings; the
    // second station passes its own of both. The references are handed to the settlement, so tests
    // keep con and ini alive as long as it is used.
    std::unique_ptr<QuitacaoReceber> quitacao(const QList<ParcelaSelecionada>& s,
                                              TDBConnection* con = nullptr, TCustomIniFile* ini = nullptr) {
        auto q = std::make_unique<QuitacaoReceber>(
            con ? *con : modulo->trabalho(), ini ? *ini : *modulo->dados().Ini, QStringLiteral("CAIXA1"), s);
        q->Abrir();
        // A fixed time makes the payment timestamps predictable, so that they can be compared to
        // the millisecond.
        q->Hora = QTime(10, 0);
        return q;
    }

    // One committed value as another workstation sees it.
    QString ler(const QString& sql) { return modulo->ler(sql).toString(); }
    // "VALORPAGO|DESC_VALOR|VALOR_ACRES|VALORPARCIAL|NP" of an instalment, two decimals.
    QString linha(int id) {
        // VALORPARCIAL needs the coalesce: in SQL, joining a null with || makes the whole result
        // null, and a fully paid row has null there.
        return ler(QStringLiteral(
                       R"(select round("VALORPAGO", 2) || '|' || round("DESC_VALOR", 2) || '|' || )"
                       R"(round("VALOR_ACRES", 2) || '|' || coalesce("VALORPARCIAL", '-') || '|' || "NP" )"
                       R"(from "VCTOVENDA" where "ID_VCTOVENDA" = %1)")
                       .arg(id));
    }
    // The new open rows: "PARCELA:VALOR:NF" in number order.
    QString restantes() {
        // The set-up uses instalments up to 3 and stand-alone number 300, so anything above was
        // created by a settlement. string_agg over no rows gives null, which the coalesce turns
        // into an empty string.
        return ler(QStringLiteral(
            R"(select coalesce(string_agg("PARCELA" || ':' || round("VALOR", 2) || ':' || "NF", )"
            R"(',' order by "PARCELA"), '') from "VCTOVENDA" where "PARCELA" > 3 or )"
            R"("CODREC_AVULSO" > 300)"));
    }
    QString caixaLancado() {
        // Sorted by the entry's key, because string_agg without an order may join the rows in any
        // order.
        return ler(QStringLiteral(
            R"(select coalesce(string_agg(round("VALOR", 2) || ' ' || "TIPOPAGTO" || ' ' || "DC", )"
            R"(',' order by "CODDESPCAIXA"), '') from "DESPCAIXA")"));
    }
    QString contaLancada() {
        return ler(QStringLiteral(
            R"(select coalesce(string_agg(round("VALOR", 2) || ' ' || "COMPENSACAO", ',' order by )"
            R"("CODITEMCC"), '') from "ITEMCC")"));
    }

    // ids[i] is the key of instalment i + 1 of sale 100.
    QList<int> ids;
};

// One instalment of 100.00 with 10.00 of charges, received whole and in part.
TEST_F(QuitarReceberTest, OneInstalmentWholeOrInPart) {
    const int sessao = abrirSessao(1);
    // linha, restante and caixa are in the formats of linha(), restantes() and caixaLancado(). An
    // empty restante means that no new row is expected.
    struct Caso {
        const char* recebido;
        const char* linha;
        const char* restante;
        // With 110 due and 60 received, the row keeps 60.00 as paid and 110 - 60 = 50.00 in
        // DESC_VALOR, is flagged S and retains its stored charge of 0.50. The missing 50.00
        // reopens as instalment 4, with the instalment number added to the NF. Paid whole, the row
        // takes the 10.00 of charges instead.
        const char* caixa;
    } casos[] = {{"110,00", "110.00|0.00|10.00|-|1", "", "110.00 DINHEIRO C"},
                 {"60,00", "60.00|50.00|0.50|S|1", "4:50.00:123-4", "60.00 DINHEIRO C"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recebido);
        auto q = quitacao(selecao(1, 10));
        EXPECT_EQ(q->soma_total_receber, Currency(110));
        EXPECT_EQ(q->total_acrescimo, Currency(10));
        ASSERT_TRUE(q->EscolherMeio(0));
        EXPECT_EQ(q->codCaixa, sessao);
        // An empty string means the amount was accepted. A refused amount comes back as a message
        // and not as an exception.
        EXPECT_EQ(q->AlterarRecebido(tq(c.recebido)), QString());
        q->Efetuar();
        EXPECT_EQ(linha(ids[0]), tq(c.linha));
        EXPECT_EQ(restantes(), tq(c.restante));
        EXPECT_EQ(caixaLancado(), tq(c.caixa));
        // The entry carries the number of the open session, and its text names the customer by
        // RAZAOSOC, not by NOME.
        EXPECT_EQ(ler(tq(R"(select "CODMOV" || "DESCRICAO" from "DESPCAIXA")")),
                  QString::number(sessao) + tq("Saída: 100/1 - ANA LTDA -  Descrição: Mensalidade"));
        EXPECT_EQ(
            ler(tq(R"(select "PAGTOEFETIVADO" || "TIPOPAGTO" || "CARTAO" || "OBS" || "COMANDAS_VINCULADAS" )"
                   R"(from "VCTOVENDA" where "PARCELA" = 1)")),
            tq("SDINHEIRONobs1;{0}"));
        // Tests for a non-empty text. The remainder must be open (NP 0, not effected) and must
        // inherit the department 7 and the customer 1 of the row it came from.
        if (*c.restante)
            EXPECT_EQ(
                ler(tq(
                    R"(select "NP" || "PAGTOEFETIVADO" || "CODDEPTO" || "CODCLI" from "VCTOVENDA" where "PARCELA" = 4)")),
                tq("0N71"));
        // The remainder must go and the first row must be open again before the next case settles
        // it. A leftover instalment 4 would also show up in restantes().
        s_db->exec(
            tq(R"(delete from "DESPCAIXA"; delete from "VCTOVENDA" where "PARCELA" = 4; )"
               R"(update "VCTOVENDA" set "NP" = 0, "VALORPAGO" = 0, "DESC_VALOR" = 0, "VALOR_ACRES" = 0.5, )"
               R"("VALORPARCIAL" = null)"));
    }
}

// Three instalments with 6.00 of charges and a typed discount of 1.00: whole, the charge and the discount on
// the last row, the rows 8.64 s apart in list order, one cash entry per row.
TEST_F(QuitarReceberTest, SeveralInstalmentsWholeWithDiscount) {
    abrirSessao(1);
    auto q = quitacao(selecao(3, 2));
    ASSERT_TRUE(q->EscolherMeio(0));
    // The typed charge replaces the 3 x 2.00 of the selection and is not added to it: 300 + 6 - 1
    // = 305.
    EXPECT_EQ(q->AlterarDescontoAcrescimo(tq("1,00"), tq("6,00")), QString());
    EXPECT_EQ(q->total_recebido, Currency(305));
    q->Efetuar();
    EXPECT_EQ(linha(ids[0]), tq("100.00|0.00|0.50|-|1"));
    EXPECT_EQ(linha(ids[1]), tq("100.00|0.00|0.50|-|1"));
    // The last row carries both adjustments, 100 + 6 - 1 = 105.00. The first two keep their stored
    // 0.50, which is not part of what they were paid.
    EXPECT_EQ(linha(ids[2]), tq("105.00|1.00|6.00|-|1"));
    EXPECT_EQ(restantes(), QString());
    EXPECT_EQ(caixaLancado(), tq("100.00 DINHEIRO C,100.00 DINHEIRO C,105.00 DINHEIRO C"));
    // 8.64 s is 0.0001 of a day, so the second row is at 10:00:08.640 and the third at
    // 10:00:17.280. The cash entries must carry the same times as their instalments.
    EXPECT_EQ(
        ler(tq(
            R"(select string_agg(to_char("DATAPAGTO", 'HH24:MI:SS.MS'), ',' order by "PARCELA") from "VCTOVENDA")")),
        tq("10:00:00.000,10:00:08.640,10:00:17.280"));
    EXPECT_EQ(
        ler(tq(
            R"(select string_agg(to_char("DATA", 'HH24:MI:SS.MS'), ',' order by "PARCELA") from "DESPCAIXA")")),
        tq("10:00:00.000,10:00:08.640,10:00:17.280"));
}

// Part of three instalments of 100.00: the money covers the rows in list order; the row left short is
// flagged and followed by its remainder; rows nothing reaches stay open.
TEST_F(QuitarReceberTest, PartialReceiptsOverSeveralInstalments) {
    abrirSessao(1);
    // In a partial receipt the discount falls on the first row, unlike in a whole one. With 10.00
    // off and 150.00 received, row one takes 100 - 10 = 90.00, the other 60.00 goes to row two,
    // and 100 - 60 = 40.00 reopens as instalment 4. Row three keeps NP 0.
    struct Caso {
        const char* nome;
        // Charge per instalment. With 2.35 each, row one takes 102.35 of the 150.00, leaving 47.65
        // for row two, which is 102.35 - 47.65 = 54.70 short. That remainder includes the charge.
        double juros;
        // A null desconto leaves the discount and the charge as the selection set them, so typing
        // "0,00" for both is a different case.
        const char *desconto, *recebido;
        const char* linhas[3];
        const char* restante;
        const char* caixa;
    } casos[] = {
        {"150.00",
         0,
         nullptr,
         "150,00",
         {"100.00|0.00|0.00|-|1", "50.00|50.00|0.50|S|1", "0.00|0.00|0.50|-|0"},
         "4:50.00:123-4",
         "100.00 DINHEIRO C,50.00 DINHEIRO C"},
        {"250.00",
         0,
         nullptr,
         "250,00",
         {"100.00|0.00|0.00|-|1", "100.00|0.00|0.00|-|1", "50.00|50.00|0.50|S|1"},
         "4:50.00:123-4",
         "100.00 DINHEIRO C,100.00 DINHEIRO C,50.00 DINHEIRO C"},
        {"150.00 with 10.00 off",
         0,
         "10,00",
         "150,00",
         {"90.00|10.00|0.00|-|1", "60.00|40.00|0.50|S|1", "0.00|0.00|0.50|-|0"},
         "4:40.00:123-4",
         "90.00 DINHEIRO C,60.00 DINHEIRO C"},
        {"150.00 with charges of 2.35 each",
         2.35,
         nullptr,
         "150,00",
         {"102.35|0.00|2.35|-|1", "47.65|54.70|0.50|S|1", "0.00|0.00|0.50|-|0"},
         "4:54.70:123-4",
         "102.35 DINHEIRO C,47.65 DINHEIRO C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = quitacao(selecao(3, c.juros));
        ASSERT_TRUE(q->EscolherMeio(0));
        if (c.desconto)
            EXPECT_EQ(q->AlterarDescontoAcrescimo(tq(c.desconto), tq("0,00")), QString());
        EXPECT_EQ(q->AlterarRecebido(tq(c.recebido)), QString());
        q->Efetuar();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(linha(ids[i]), tq(c.linhas[i])) << i;
        EXPECT_EQ(restantes(), tq(c.restante));
        EXPECT_EQ(caixaLancado(), tq(c.caixa));
        // Whatever the split, the paid amounts must add up to the amount typed, with no cent lost
        // or gained between rows.
        EXPECT_EQ(Currency(ler(tq(R"(select sum("VALORPAGO") from "VCTOVENDA")")).toDouble()),
                  *ValorDigitado(tq(c.recebido)));
        s_db->exec(
            tq(R"(delete from "DESPCAIXA"; delete from "VCTOVENDA" where "PARCELA" > 3; )"
               R"(update "VCTOVENDA" set "NP" = 0, "VALORPAGO" = 0, "DESC_VALOR" = 0, "VALOR_ACRES" = 0.5, )"
               R"("VALORPARCIAL" = null)"));
    }
}

// The remainder of a stand-alone receivable becomes a new stand-alone receivable.
TEST_F(QuitarReceberTest, StandAloneRemainderGetsItsOwnNumber) {
    abrirSessao(1);
    // The highest stand-alone number is now 300, so the remainder of 80 - 30 = 50.00 is expected
    // under 301, with instalment number 2.
    const int avulso = parcela("CODREC_AVULSO", 300, 1, 80);
    auto q = quitacao({ParcelaSelecionada{avulso, Currency(80), Currency(80)}});
    ASSERT_TRUE(q->EscolherMeio(1));
    EXPECT_EQ(q->AlterarRecebido(tq("30")), QString());
    q->Efetuar();
    EXPECT_EQ(
        ler(tq(R"(select "CODREC_AVULSO" || ':' || "PARCELA" || ':' || round("VALOR", 2) from "VCTOVENDA" )"
               R"(where "CODREC_AVULSO" > 300)")),
        tq("301:2:50.00"));
    EXPECT_EQ(ler(tq(R"(select "DESCRICAO" || '|' || "TIPOPAGTO" from "DESPCAIXA")")),
              tq("Receita: 300/1 - ANA LTDA -  Descrição: Mensalidade|CHEQUE"));
}

// Bank means: one entry for all with "Lançamento único", one per instalment without.
TEST_F(QuitarReceberTest, BankEntriesSingleOrPerInstalment) {
    // Only an account is set up here, and no cash session is opened by the test: a bank means
    // needs the first and posts nothing to the register.
    const int cc = conta(QStringLiteral("LOJA"));
    for (const bool unico : {true, false}) {
        SCOPED_TRACE(unico);
        auto q = quitacao(selecao(3));
        ASSERT_TRUE(q->EscolherMeio(3));
        EXPECT_TRUE(q->PrecisaConta());
        // The refusal must leave the settlement usable, because the same object is completed with
        // an account and confirmed below.
        EXPECT_THROW(q->Efetuar(), EFinanceiro); // "Selecione uma Conta!"
        q->CodCC = cc;
        q->LancamentoUnico = unico;
        q->Obs = QStringLiteral("pago no balcão");
        q->Efetuar();
        EXPECT_EQ(contaLancada(), unico ? tq("300.00 S") : tq("100.00 S,100.00 S,100.00 S"));
        // The single entry covers several instalments and shows the typed note; separate entries
        // show each instalment's own description. Both name the first instalment, 100/1.
        EXPECT_EQ(ler(tq(R"(select "DESCRICAO" from "ITEMCC" order by "CODITEMCC" limit 1)")),
                  unico ? tq("Saída: 100/1 - ANA LTDA - CARTAO CREDITO Obs: pago no balcão")
                        : tq("Saída: 100/1 - ANA LTDA - CARTAO CREDITO Descrição: Mensalidade"));
        EXPECT_EQ(ler(tq(R"(select string_agg("CARTAO" || "TIPOPAGTO", ',') from "VCTOVENDA")")),
                  tq("SCARTAO CREDITO,SCARTAO CREDITO,SCARTAO CREDITO"));
        EXPECT_EQ(caixaLancado(), QString());
        s_db->exec(tq(R"(delete from "ITEMCC"; update "VCTOVENDA" set "NP" = 0, "VALORPAGO" = 0)"));
    }
}

// "INTEGRADO": each part once per settlement, cash and cheque into the session, the card on the account.
TEST_F(QuitarReceberTest, IntegratedReceiptPostsEachPartOnce) {
    abrirSessao(1);
    const int cc = conta(QStringLiteral("LOJA"));
    // Two instalments are the telling case: if the parts were posted per row, 30.00 and 20.00
    // would appear twice.
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        auto q = quitacao(selecao(n));
        ASSERT_TRUE(q->EscolherMeio(kMeioIntegrado));
        q->TotalDinheiro = 30;
        q->TotalCheque = 20;
        // The parts add up to the amount received: 30 + 20 + 50 = 100 for one instalment, 30 + 20
        // + 150 = 200 for two.
        q->TotalCartaoDebito = n == 2 ? 150 : 50;
        EXPECT_EQ(q->AlterarRecebido(n == 2 ? tq("200,00") : tq("100,00")), QString());
        EXPECT_THROW(q->Efetuar(), EFinanceiro); // the card part needs an account
        q->CodCC = cc;
        q->Efetuar();
        EXPECT_EQ(caixaLancado(), tq("30.00 DINHEIRO C,20.00 CHEQUE C"));
        EXPECT_EQ(contaLancada(), n == 2 ? tq("150.00 S") : tq("50.00 S"));
        EXPECT_TRUE(
            ler(tq(R"(select min("DESCRICAO") from "DESPCAIXA")")).startsWith(tq("INTEGRADO Saída: 100/1")));
        // The cash and cheque parts are stored on the instalment when it is settled alone. With
        // two instalments, the first row holds zero for both.
        EXPECT_EQ(ler(tq(R"(select round("VL_DINHEIRO", 2) || '|' || round("VL_CHEQUE", 2) from "VCTOVENDA" )"
                         R"(where "PARCELA" = 1)")),
                  n == 1 ? tq("30.00|20.00") : tq("0.00|0.00"));
        s_db->exec(tq(R"(delete from "DESPCAIXA"; delete from "ITEMCC"; update "VCTOVENDA" set "NP" = 0, )"
                      R"("VALORPAGO" = 0, "VL_DINHEIRO" = 0, "VL_CHEQUE" = 0)"));
    }
}

// Amounts as typed and the checks of the received amount.
TEST_F(QuitarReceberTest, TypedAmountsAndTheirChecks) {
    // The currency sign and the thousands dots are skipped and the comma is the decimal mark. A
    // minus sign is dropped, and text without digits gives no value instead of zero.
    EXPECT_EQ(ValorDigitado(tq("R$ 1.234,56")), std::optional<Currency>(Currency(1234.56)));
    EXPECT_EQ(ValorDigitado(tq("-5,00")), std::optional<Currency>(Currency(5)));
    EXPECT_FALSE(ValorDigitado(tq("R$ ")).has_value());
    // Half a cent goes to the even cent: 12.5 cents become 12 and 13.5 become 14. Rounding half up
    // would give 0.13 for the first.
    EXPECT_EQ(Centavos(Currency(0.125)), Currency(0.12));
    EXPECT_EQ(Centavos(Currency(0.135)), Currency(0.14));

    auto q = quitacao(selecao(3, 2)); // 306.00 to receive
    struct Caso {
        // A null recebido marks a case where the discount or charge itself is refused, so mensagem
        // is then what AlterarDescontoAcrescimo returns. An empty recebido is a real input, the
        // cleared field.
        const char *desconto, *acrescimo, *recebido, *mensagem;
    } casos[] = {
        {"1,00", "6,00", "311,00", ""},
        {"1,00", "6,00", "311,01", ""},
        {"1,00", "6,00", "311,02",
         "Quando informar Desconto ou Acréscimo não é possível alterar o Total Recebido!"},
        {"0", "0", "306,01", "Quando Total Recebido for maior que o Total a Receber, informar o Acréscimo!"},
        {"0", "0", "", "Informe o Total Recebido!"},
        {"", "6", nullptr, "Informe um valor para o desconto!"},
        {"0", "R$", nullptr, "Informe um valor para o acréscimo!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recebido ? c.recebido : c.mensagem);
        // The cases share one settlement, so the amounts left by the previous case must be put
        // back first.
        q->RestaurarValores();
        const QString e = q->AlterarDescontoAcrescimo(tq(c.desconto), tq(c.acrescimo));
        if (!c.recebido) {
            EXPECT_EQ(e, tq(c.mensagem));
            continue;
        }
        EXPECT_EQ(q->AlterarRecebido(tq(c.recebido)), tq(c.mensagem));
        // The two messages that start with "Quando" refuse too large an amount, and that refusal
        // also discards the typed discount and charge: back to 306.00 received, 6.00 of charges
        // and no discount.
        if (QString(tq(c.mensagem)).startsWith(tq("Quando"))) { // back to the defaults
            EXPECT_EQ(q->total_recebido, Currency(306));
            EXPECT_EQ(q->total_acrescimo, Currency(6));
            EXPECT_EQ(q->total_desconto, Currency());
        }
    }
}

// No register, or the session closed before the confirmation: refused, nothing written.
TEST_F(QuitarReceberTest, ClosedRegisterIsRefused) {
    caixa(QStringLiteral("abc"));
    auto q = quitacao(selecao(1));
    // The refused choice must not stick: Meio stays at -1, as if nothing had been picked.
    EXPECT_FALSE(q->EscolherMeio(0));
    EXPECT_EQ(q->Meio, -1);
    caixa(QStringLiteral("1"));
    const int sessao = abrirSessao(1);
    // The same settlement object accepts the means once the register is valid and has an open
    // session, so the failed choice before does no lasting harm.
    ASSERT_TRUE(q->EscolherMeio(0));
    s_db->exec(
        QStringLiteral(R"(update "MOVCAIXA" set "STATUS" = 'FECHADO' where "CODMOV" = %1)").arg(sessao));
    // The session was open when the means was chosen, so Efetuar has to check it again at
    // confirmation.
    EXPECT_THROW(q->Efetuar(), ECaixaFechado);
    q->Desistir();
    EXPECT_EQ(linha(ids[0]), tq("0.00|0.00|0.50|-|0"));
    EXPECT_EQ(caixaLancado(), QString());
}

// Another workstation settling at the same moment: this one waits for its lock, then acts on what it finds.
class DuasEstacoesTest : public QuitarReceberTest {
protected:
    // Runs a settlement of the given rows on another connection up to its commit, and commits it once this
    // connection is seen waiting for a lock (or after a bound time).
    void outraEstacao(const QList<ParcelaSelecionada>& s, const char* recebido) {
        // Read before the thread starts: it is the server process of this connection, by which the
        // other station recognises in pg_locks that this one is blocked.
        const int pid = escalar(QStringLiteral("select pg_backend_pid()")).toInt();
        std::promise<void> gravou;
        // The list and the text pointer are captured by value because the thread outlives this
        // call. The promise is captured by reference, which holds because the function does not
        // return before it is fulfilled.
        m_estacao = std::thread([this, s, recebido, pid, &gravou] {
            bool avisou = false;
            try {
                auto con = modulo->outraSessao();
                TMemIniFile ini;
                ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QStringLiteral("1"));
                auto q = quitacao(s, con.get(), &ini);
                q->EscolherMeio(0);
                q->AlterarRecebido(tq(recebido));
                // Writes without committing, so the row locks stay held until the Commit further
                // down. Only after this may the test go on, or it might settle first and find
                // nothing to wait for.
                q->Gravar();
                gravou.set_value();
                avisou = true;
                // Watching needs a connection of its own, since con must keep its transaction
                // open. With 200 rounds of 50 ms the wait ends after roughly ten seconds even if
                // nobody blocks, and m_esperou then stays false.
                auto vigia = modulo->outraSessao();
                for (int i = 0; i < 200 && !m_esperou; ++i) {
                    m_esperou = vigia
                                    ->ExecSQLScalar(
                                        QStringLiteral(
                                            "select count(*) from pg_locks where not granted and pid = :p"),
                                        {{QStringLiteral("p"), pid}})
                                    .toInt() > 0;
                    vigia->Rollback();
                    if (!m_esperou)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                con->Commit();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                // A failure before the signal must still release the waiting test, but a promise
                // can be fulfilled only once: a second set_value would throw out of the thread and
                // end the program.
                if (!avisou)
                    gravou.set_value();
            }
        });
        gravou.get_future().wait();
    }
    void TearDown() override {
        // A failed ASSERT can leave the test before its own join, and destroying a joinable
        // std::thread terminates the program. The join must precede the base TearDown because the
        // thread uses modulo.
        if (m_estacao.joinable())
            m_estacao.join();
        QuitarReceberTest::TearDown();
    }
    std::thread m_estacao;
    // Atomic because the thread writes it while the test may read it. The tests join first, so
    // they see the final value.
    std::atomic<bool> m_esperou = false;
};

TEST_F(DuasEstacoesTest, SameInstalmentIsSettledOnce) {
    abrirSessao(1);
    // Opened before the other station pays, so this settlement still takes the instalment for open
    // and has to notice the change once the lock is released.
    auto q = quitacao(selecao(1));
    ASSERT_TRUE(q->EscolherMeio(0));
    outraEstacao(selecao(1), "100,00");
    EXPECT_THROW(q->Efetuar(), EParcelaAlterada);
    m_estacao.join();
    EXPECT_TRUE(m_esperou);
    // The refusal must also end the transaction, otherwise its locks would go on blocking other
    // stations.
    EXPECT_FALSE(modulo->trabalho().InTransaction());
    EXPECT_EQ(caixaLancado(), tq("100.00 DINHEIRO C")); // the other's only
    EXPECT_EQ(ler(tq(R"(select "OPERADOR" from "VCTOVENDA" where "PARCELA" = 1)")), tq("CAIXA1"));
}

TEST_F(DuasEstacoesTest, RemainderNumbersStayUnique) {
    abrirSessao(1);
    auto q = quitacao({ParcelaSelecionada{ids[1], Currency(100), Currency(100)}});
    ASSERT_TRUE(q->EscolherMeio(0));
    EXPECT_EQ(q->AlterarRecebido(tq("30")), QString());
    // The stations settle different instalments of the same sale, yet this one must still wait:
    // both remainders need the next instalment number. The other's 100 - 40 = 60.00 becomes number
    // 4, and this one's 100 - 30 = 70.00 becomes number 5 instead of a second 4.
    outraEstacao({ParcelaSelecionada{ids[0], Currency(100), Currency(100)}}, "40");
    q->Efetuar();
    m_estacao.join();
    EXPECT_TRUE(m_esperou);
    EXPECT_EQ(restantes(), tq("4:60.00:123-4,5:70.00:123-5"));
}

// The dialog on the receivables screen: a failure at the last row leaves the database as it was and the
// dialog open; the next try settles; the list shows it.
TEST_F(QuitarReceberTest, DialogKeepsItsWorkWhenTheLastRowFails) {
    abrirSessao(1);
    // The trigger makes the cash entry of instalment 3 fail, after the first two rows have already
    // been written, so the test shows that those are undone too.
    s_db->exec(tq(
        R"(create function falha_parcela3() returns trigger language plpgsql as $$ begin )"
        R"(if new."PARCELA" = 3 then raise exception 'falha simulada'; end if; return new; end $$; )"
        R"(create trigger falha_parcela3 before insert on "DESPCAIXA" for each row execute function falha_parcela3())"));
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    ScopedScriptedDialogs dialogos;
    Tfrmcontreceber tela(consultasContas(), nullptr);
    tela.RadioGroupTipoConta->button(2)->click();
    TDBQuery& lista = tela.Dados->ZQuery1();
    ASSERT_EQ(lista.RecordCount(), 3);
    // Ticked out of order on purpose: the notes below still come out as obs1, obs2, obs3, so the
    // dialog follows the list and not the order of selection.
    for (int r : {2, 0, 1})
        tela.DBGrid1->Model()->SelectRow(r, true);
    {
        TfrmQuitarContReceber d(tela, &tela);
        EXPECT_EQ(d.EditTotalReceber->text(), tq("R$ 300,00"));
        EXPECT_EQ(d.EditTotalDesconto->text(), tq("0,00"));
        EXPECT_EQ(d.mmObs->toPlainText(), tq("obs1;obs2;obs3;"));
        EXPECT_TRUE(d.RadioGroupTipoPagamento->button(kMeioIntegrado)->isEnabled());
        EXPECT_FALSE(d.BitBtnCalculadora->isVisibleTo(&d));
        // A note longer than 100 characters is cut to 100, also when it is set by code and not
        // typed.
        d.mmObs->setPlainText(QString(120, u'x'));
        EXPECT_EQ(d.mmObs->toPlainText().size(), 100);
        d.mmObs->setPlainText(tq("recebido por Ana"));

        // Answers are queued before the click that asks for them and are used up in order, while
        // Messages keeps each text by position: 0 is this warning, 1 the confirmation, 2 the
        // error, 3 the second confirmation, 4 the question about receipts.
        dialogos->Answer(mrOk);
        d.BitBtnPagarClick();
        EXPECT_EQ(dialogos->Messages().value(0), tq("Selecione o tipo de recebimento!"));
        d.RadioGroupTipoPagamento->button(0)->click();
        EXPECT_EQ(d.edTotalRecebido->text(), tq("300,00"));

        dialogos->Answer(mrYes);
        dialogos->Answer(mrOk);
        d.show();
        d.BitBtnPagarClick();
        EXPECT_TRUE(dialogos->Messages().value(2).contains(tq("falha simulada")));
        EXPECT_TRUE(d.isVisible());
        // Read as committed data: the three instalments still have NP 0, although two of them had
        // been processed before the failure.
        EXPECT_EQ(ler(tq(R"(select string_agg("NP"::text, '') from "VCTOVENDA")")), tq("000"));
        EXPECT_EQ(caixaLancado(), QString());

        s_db->exec(tq(R"(drop trigger falha_parcela3 on "DESPCAIXA"; drop function falha_parcela3())"));
        // A picture is saved only when the environment variable names a folder; no check depends
        // on it.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            d.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/recebimento.png"));
        dialogos->Answer(mrYes); // "Confirma recebimento?"
        dialogos->Answer(mrNo);  // the receipts
        d.BitBtnPagarClick();
        EXPECT_EQ(dialogos->Messages().value(4), tq("Confirma emissão do(s) recibo(s)?"));
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(caixaLancado(), tq("100.00 DINHEIRO C,100.00 DINHEIRO C,100.00 DINHEIRO C"));
    EXPECT_EQ(ler(tq(R"(select string_agg("OBS", ',') from "VCTOVENDA")")),
              tq("recebido por Ana,recebido por Ana,recebido por Ana"));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("NP")).AsInteger(), 1); // the list was searched again

    // Leaving: asked, and everything of the dialog rolled back.
    s_db->exec(tq(R"(delete from "DESPCAIXA"; update "VCTOVENDA" set "NP" = 0)"));
    // The rows were reopened directly in the database, so the list has to be searched again before
    // one can be selected.
    tela.PesquisarRecebimentos();
    tela.DBGrid1->Model()->SelectRow(0, true);
    {
        TfrmQuitarContReceber d(tela, &tela);
        d.show();
        dialogos->Answer(mrNo);
        // Answering no must cancel the close and keep the dialog open. Only the yes further down
        // closes it and ends the transaction.
        d.close();
        EXPECT_TRUE(d.isVisible());
        dialogos->Answer(mrYes);
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(modulo->trabalho().InTransaction());
    }
    // Nothing left in the queue means that each prepared answer was really asked for, including
    // the two for leaving.
    EXPECT_EQ(dialogos->Pending(), 0);
}

} // namespace
