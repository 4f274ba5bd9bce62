// The instalments of the standard service order: the generator, hand-added instalments, deleting them with
// their entries, and finishing the order.
#include "../fiscaltables/screen_driver.h"
#include "servicos_fixture.h"

#include "platform/base/ini_file.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "services/frm_parcela_servico.h"
#include "services/frm_prestserv.h"
#include "services/frm_prestserv_financeiro.h"
#include "services/parcelas_dialogos.h"
#include "services/prestserv_parcelas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <optional>

namespace talvex::test {
namespace {

using talvex::services::FechamentoParcela;
using talvex::services::ParcelaEmEdicao;
using talvex::services::ParcelasServico;

// Three plans (30/60/90, 30/60, 0/30, 30 days), two active bank accounts and an inactive one of a lower
// code, register 1 open and register 2 closed, and a department.
class ParcelasOSTest : public ServicosTest {
protected:
    // Runs once for the suite, after the base has prepared the database, and its rows are shared
    // by the tests. Account 9 is inserted before 7 and the inactive 5 has the lowest code, so an
    // entry in account 7 shows that neither insertion order nor the lowest code alone decides.
    static void SetUpTestSuite() {
        ServicosTest::SetUpTestSuite();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC") VALUES )"
            R"((10, '30/60/90', 3), (11, '30/60', 2), (12, 'ENTRADA + 30', 2), (13, '30 DIAS', 1);)"
            R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES )"
            R"((10, 1, 30), (10, 2, 60), (10, 3, 90), (11, 1, 30), (11, 2, 60), (12, 1, 0), (12, 2, 30), (13, 1, 30);)"
            R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "INATIVO") VALUES (5, 'ANTIGA', true), (9, 'SEGUNDA', false), )"
            R"((7, 'PRINCIPAL', false);)"
            R"(INSERT INTO "MOVCAIXA" ("CODMOV", "N_CAIXA", "STATUS") VALUES (31, 1, 'ABERTO'), (32, 2, 'FECHADO');)"
            R"(INSERT INTO "CADDEPTO" ("CODDEPTO", "DESCRICAO") VALUES (4, 'OFICINA'))"));
    }
    // Some tests save and so commit their entries; the three entry tables are emptied here to let
    // each test count from zero. Register 1, the open one, is the default until a test writes
    // another number.
    void SetUp() override {
        ServicosTest::SetUp();
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMCC"; DELETE FROM "DESPCAIXA"; DELETE FROM "CHCONTRECEBERCLIENTE")"));
        ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QStringLiteral("1"));
        // Takes the place of the modal dialog. It notes the instalment as it was offered, then
        // applies the next scripted answer to it. With no answer left it confirms the instalment
        // unchanged, so a test scripts only the instalments it wants to alter.
        talvex::services::EditarDadosParcela = [this](QWidget*, ParcelaEmEdicao& p) {
            mostradas << p;
            if (respostas.empty())
                return FechamentoParcela::Confirmada;
            const Resposta r = respostas.front();
            respostas.pop_front();
            // An amount left unset keeps what the generator proposed. The type, due date and
            // number below are likewise written only when the answer gives them.
            if (r.valor)
                p.Valor = *r.valor;
            if (!r.tipo.isEmpty())
                p.TipoPagto = r.tipo;
            if (!r.vcto.isNull())
                p.Vcto = r.vcto;
            // The description is the exception: it is overwritten by each answer, with empty text
            // when the answer has none.
            p.Descricao = r.descricao;
            if (r.parcela)
                p.Parcela = r.parcela;
            return r.fim;
        };
    }
    // The instalments object goes first because it was built on the fixture's record. The two
    // hooks outlive a test, and the dialog's one captures this fixture, so they are cleared before
    // the next test can call them.
    void TearDown() override {
        parcelas.reset();
        talvex::services::EditarDadosParcela = nullptr;
        ParcelasServico::AbrirContas = nullptr;
        ServicosTest::TearDown();
    }

    // A new order of customer 1 worth `total`, issued on `emissao`, with a payment form and a due day (0:
    // "Dia Vcto:" empty), and its instalments.
    ParcelasServico& pedido(const QDate& emissao, int forma, int dia = 0, Currency total = Currency(100)) {
        // A case that calls this again must have cancelled the previous order, since the record is
        // the fixture's single one and a new order is started on it.
        nova();
        cab("DATAEMISSAO").SetAsDateTime(QDateTime(emissao, QTime(0, 0)));
        if (forma)
            cab("CODFORMAPAGTO").SetAsInteger(forma);
        if (dia)
            cab("DIAVCTO").SetAsInteger(dia);
        cab("CODDEPTO").SetAsInteger(4);
        // The total is written straight into the header, without rows behind it, so the amount to
        // be split is exactly the one the case names.
        cab("TOTALSERV").SetAsCurrency(total);
        // Built last, on an order that is already filled in. It gets the address of the fixture's
        // ini, so a register number written later is seen by the same object.
        parcelas = std::make_unique<ParcelasServico>(*os);
        parcelas->Ini = &ini;
        return *parcelas;
    }
    // The order's instalments as "due|amount|paid|type", in order.
    QStringList linhas() {
        // Walks the dataset the instalments object also works on, so the cursor moves. It ends on
        // the last instalment, and a test that needs another one must go there itself.
        QStringList r;
        TDBQuery& p = os->ZTVcto();
        for (p.First(); !p.Eof(); p.Next())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(p.FieldByName(QStringLiteral("VCTO")).AsDateTime().date().toString(Qt::ISODate),
                          p.FieldByName(QStringLiteral("VALOR")).AsCurrency().toString(),
                          p.FieldByName(QStringLiteral("NP")).AsString(),
                          p.FieldByName(QStringLiteral("TIPOPAGTO")).AsString());
        return r;
    }
    // One value as the edit's own transaction sees it.
    QVariant naEdicao(const QString& sql) { return os->Conexao().ExecSQLScalar(sql); }
    // Counts over the edit's connection, so entries not yet committed are included. ler() is used
    // instead where a test wants what has been committed.
    int contar(const char* tabela) {
        return naEdicao(QStringLiteral(R"(select count(*) from "%1")").arg(QLatin1String(tabela))).toInt();
    }

    // One pass through the instalment dialog. The tests fill it by position, so the order of the
    // members is part of its use: amount, type, verdict, description, due date, number. A new
    // member belongs at the end.
    struct Resposta {
        std::optional<Currency> valor;
        QString tipo;
        FechamentoParcela fim = FechamentoParcela::Confirmada;
        QString descricao;
        QDate vcto;
        int parcela = 0; // typed in "Parcela:"; 0 not touched
    };
    // Consumed from the front, one answer for each time the dialog is shown. An instalment shown
    // again after a refused due date takes another answer.
    std::deque<Resposta> respostas;
    // Copies made before the answer is applied, so they hold what the operator would have seen
    // rather than what was typed.
    QList<ParcelaEmEdicao> mostradas;
    TMemIniFile ini;
    std::unique_ptr<ParcelasServico> parcelas;
};

// "Calcular Parcelas" over one table of orders: amounts in ten-thousandths balanced by the following
// instalments, due dates from the plan or the fixed day (a shorter month gives its last day, February 28),
// what the dialog changes, and the cash register's state.
TEST_F(ParcelasOSTest, TheGeneratorSplitsDatesAndPaysAtOnceAsTheOrderAndTheDialogSay) {
    // The sale's wording: where to open the register and where to receive the instalment kept open.
    const QString recebaDepois = QStringLiteral("\rA parcela em dinheiro ficou em aberto: com o caixa "
                                                "aberto, receba-a em Financeiro › Recebimentos.");
    // The register in the text is the number configured in the ini, here 2, whose only session is
    // closed.
    const QString fechado =
        QStringLiteral("Caixa FECHADO\rAbra o caixa 2 em Financeiro › Caixa, botão \"Abrir Caixa...\".") +
        recebaDepois;
    const QString semNumero =
        QStringLiteral("Caixa FECHADO\rEste terminal não tem número de caixa: em Financeiro › Caixa, "
                       "informe o \"Nº do Caixa\", clique em \"Definir\" e depois em \"Abrir Caixa...\".") +
        recebaDepois;
    const QString menor =
        QStringLiteral("Valor das parcelas menor que o total da venda, operação cancelada!!!");
    // The members with defaults stand last, so a case that expects no entries and an ordinary
    // database can end at its messages.
    struct Caso {
        const char* nome;
        QDate emissao;
        int forma, dia;
        std::vector<Resposta> respostas;
        const char* caixa; // N_CAIXA of the ini; null: no key
        QStringList esperadas;
        QStringList mensagens;
        int despCaixa = 0, itemCC = 0;
        const char* antes = nullptr; // what the database holds differently for the case
    };
    // Without a fixed day the plan's days are added: 31 January plus 30 is 2 March, plus 60 is 1
    // April. With a fixed day the cases move by months instead: 31 January with 30/60 and day 30
    // gives February, cut to the 28th, and 30 March; 10 March with 0/30 and day 15 gives 15 March
    // and 15 April.
    const QDate mar10(2027, 3, 10), jan31(2027, 1, 31);
    // What is left is divided by the instalments left: 100 / 3 gives 33.3333, then 66.6667 / 2
    // gives 33.3334, and the last takes 33.3333, which adds up to 100. Lowering the first of two
    // to 30 leaves 70 for the second. Lowering the second to 40 covers only 90, and with no later
    // instalment to take the 10 the whole run is undone.
    const std::vector<Caso> casos = {
        {"100.00 in three",
         mar10,
         10,
         0,
         {},
         "1",
         {"2027-04-09|33.3333|0|", "2027-05-09|33.3334|0|", "2027-06-08|33.3333|0|"},
         {}},
        {"the first lowered to 30.00",
         mar10,
         11,
         0,
         {{Currency(30)}},
         "1",
         {"2027-04-09|30|0|", "2027-05-09|70|0|"},
         {}},
        {"the second lowered to 40.00", mar10, 11, 0, {{}, {Currency(40)}}, "1", {}, {menor}},
        {"31 January, 30/60, day 30", jan31, 11, 30, {}, "1", {"2027-02-28|50|0|", "2027-03-30|50|0|"}, {}},
        {"31 January, 30/60, no day", jan31, 11, 0, {}, "1", {"2027-03-02|50|0|", "2027-04-01|50|0|"}, {}},
        {"10 March, 0/30, day 15", mar10, 12, 15, {}, "1", {"2027-03-15|50|0|", "2027-04-15|50|0|"}, {}},
        {"day 31 in April", mar10, 13, 31, {}, "1", {"2027-04-30|100|0|"}, {}},
        {"the second due before the first is shown again",
         mar10,
         11,
         0,
         {{},
          {{}, {}, FechamentoParcela::Confirmada, {}, QDate(2027, 4, 1)},
          {{}, {}, FechamentoParcela::Confirmada, {}, QDate(2027, 4, 20)}},
         "1",
         {"2027-04-09|50|0|", "2027-04-20|50|0|"},
         {QStringLiteral("O Vencimento 01/04/2027 da parcela 2 é anterior ao da parcela 1 (09/04/2027). "
                         "Informe um vencimento a partir de 09/04/2027.")}},
        {"day 31 in a leap February", QDate(2028, 1, 10), 13, 31, {}, "1", {"2028-02-28|100|0|"}, {}},
        {"cash with the register open",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("DINHEIRO")}, {{}, QStringLiteral("dinheiro")}},
         "1",
         {"2027-04-09|50|1|DINHEIRO", "2027-05-09|50|1|DINHEIRO"},
         {},
         2,
         0},
        {"cash with the register closed",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("BOLETO")}, {{}, QStringLiteral("DINHEIRO")}},
         "2",
         {"2027-04-09|50|0|BOLETO", "2027-05-09|50|0|DINHEIRO"},
         {fechado}},
        {"cash without a register number",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("DINHEIRO")}, {{}, QStringLiteral("DINHEIRO")}},
         nullptr,
         {"2027-04-09|50|0|DINHEIRO", "2027-05-09|50|0|DINHEIRO"},
         {semNumero}},
        {"cash with a register number that is no number",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("DINHEIRO")}, {{}, QStringLiteral("BOLETO")}},
         "um",
         {"2027-04-09|50|0|DINHEIRO", "2027-05-09|50|0|BOLETO"},
         {semNumero}},
        {"cards paid at once into the bank",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("CARTAO DEBITO")}, {{}, QStringLiteral("CARTAO CREDITO")}},
         "1",
         {"2027-04-09|50|1|CARTAO DEBITO", "2027-05-09|50|1|CARTAO CREDITO"},
         {},
         0,
         2},
        {"a card without an active account",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("BOLETO")}, {{}, QStringLiteral("CARTAO CREDITO")}},
         "1",
         {"2027-04-09|50|0|BOLETO"},
         {QStringLiteral("Necessário cadastro de uma conta bancária ativa para recebimento em cartão!")},
         0,
         0,
         R"(UPDATE "CADCC" SET "INATIVO" = true)"},
        {"\"&Cancelar\" on the second takes the first with its entry",
         mar10,
         11,
         0,
         {{{}, QStringLiteral("DINHEIRO")}, {{}, {}, FechamentoParcela::Cancelada}},
         "1",
         {},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sets the accounts back so that only number 5 is inactive, because one case switches them
        // all off and would spoil those after it.
        s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMCC"; DELETE FROM "DESPCAIXA"; )"
                                  R"(UPDATE "CADCC" SET "INATIVO" = ("CODCC" = 5))"));
        // Comes after the reset, which would otherwise undo it, and before the order is opened, so
        // the generator finds the altered data.
        if (c.antes)
            s_db->exec(QString::fromLatin1(c.antes));
        // A missing key and a text that is no number are separate cases, though both must lead to
        // the message about a terminal without a register number.
        if (c.caixa)
            ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QString::fromLatin1(c.caixa));
        else
            ini.DeleteKey(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"));
        // Replaces the whole queue, so answers a case did not use, for instance after a cancelled
        // run, do not reach the next one.
        respostas.assign(c.respostas.begin(), c.respostas.end());
        auto& p = pedido(c.emissao, c.forma, c.dia);
        // A script of its own for each case keeps its messages apart from the others. The empty
        // handler lets a message appear without a queued answer; its text is still compared below.
        ScopedScriptedDialogs caixas;
        caixas->OnUnscripted = [](const QString&) {};
        p.BitBtnCalcParcClick();
        EXPECT_EQ(linhas(), c.esperadas);
        EXPECT_EQ(caixas->Messages(), c.mensagens);
        EXPECT_EQ(contar("DESPCAIXA"), c.despCaixa);
        EXPECT_EQ(contar("ITEMCC"), c.itemCC);
        // The flag must be down after a run however it ended, including the runs that were
        // cancelled or refused.
        EXPECT_FALSE(p.aux_parcela);
        parcelas.reset();
        // Leaving without saving takes the instalments back with their entries.
        os->Cancelar();
        // Counts cannot be negative, so a sum of zero proves that all three tables are empty. The
        // entries were made inside the edit and go back with it.
        EXPECT_EQ(contar("DESPCAIXA") + contar("ITEMCC") + contar("VCTOVENDA"), 0);
    }
}

// What a paid instalment carries, its entries' columns, and the account and session they go to; a number
// typed in "Parcela:" is the one its bar code and its entry name.
TEST_F(ParcelasOSTest, PaidInstalmentsCarryTheOrderAndTheirEntriesNameIt) {
    // Cash goes to the register and the card to the bank, so both kinds of entry are made in one
    // run. The second answer closes the window instead of confirming, and its instalment is kept
    // all the same: Fechada is not Cancelada.
    respostas = {
        {{}, QStringLiteral("DINHEIRO"), FechamentoParcela::Confirmada, QStringLiteral("SINAL")},
        {{}, QStringLiteral("CARTAO CREDITO"), FechamentoParcela::Fechada, QStringLiteral("VISA"), {}, 7}};
    auto& p = pedido(QDate(2027, 3, 10), 11);
    const int cod = os->CodServ();
    p.BitBtnCalcParcClick();
    ASSERT_EQ(mostradas.size(), 2);
    // The copy shows the amount offered for the second instalment, before its answer was applied.
    EXPECT_EQ(mostradas[1].Valor, Currency(50));
    // Joins one expression over the order's instalments into a single text, ordered by number.
    // Nulls appear as '-', since string_agg would skip them and hide which instalment lacks a
    // value.
    const auto col = [&](const char* c) {
        return naEdicao(
                   QStringLiteral(R"(select string_agg(coalesce(%1::text, '-'), ',' order by "PARCELA") )"
                                  R"(from "VCTOVENDA" where "CODSERV" = %2)")
                       .arg(QLatin1String(c))
                       .arg(cod))
            .toString();
    };
    // The card mark is N for the cash instalment and S for the credit card one.
    EXPECT_EQ(col(R"("CARTAO")"), QStringLiteral("N,S"));
    EXPECT_EQ(col(R"("CODCLI" || '/' || "CODFORMAPAGTO" || '/' || "CODDEPTO")"),
              QStringLiteral("1/11/4,1/11/4"));
    // Four facts stand in a row for each instalment: paid S, partial N, amount paid equal to the
    // amount, and payment dated today.
    EXPECT_EQ(col(R"("PAGTOEFETIVADO" || "VALORPARCIAL" || ("VALORPAGOATUAL" = "VALOR") || )"
                  R"(("DATAPAGTO"::date = current_date))"),
              QStringLiteral("SNtruetrue,SNtruetrue"));
    // The bar code is made of customer, order and instalment number, so the typed 7 replaces the 2
    // the second one would have had. arg() fills in %1 only; {0} is the literal text the column
    // must hold.
    EXPECT_EQ(col(R"("COD_BARRA_PARC" || '/' || "COMANDAS_VINCULADAS" || '/' || "DESCRICAO")"),
              QStringLiteral("C1OS%1P1/{0}/SINAL,C1OS%1P7/{0}/VISA").arg(cod));
    // 31 is the open session of register 1. The entry names the order, the customer and the
    // description typed in the dialog.
    EXPECT_EQ(
        naEdicao(QStringLiteral(R"(select "CODMOV" || '|' || "N_CAIXA" || '|' || "DC" || '|' || "PARCELA" )"
                                R"(|| '|' || "VALOR"::float8 || '|' || "DESCRICAO" from "DESPCAIXA")"))
            .toString(),
        QStringLiteral("31|1|C|1|50|Serviço: %1 - JOAO DA SILVA ME -  Descrição: SINAL").arg(cod));
    // The two sevens differ in meaning: the first is the bank account, the active one with the
    // lowest code, and the second is the number typed for the instalment.
    EXPECT_EQ(
        naEdicao(QStringLiteral(R"(select "CODCC" || '|' || "PARCELA" || '|' || "COMPENSACAO" || '|' || )"
                                R"("VALOR"::float8 || '|' || "DESCRICAO" from "ITEMCC")"))
            .toString(),
        QStringLiteral("7|7|S|50|Serviço: %1 N° Parc: 7 - JOAO DA SILVA ME - CARTAO CREDITO Descrição: VISA")
            .arg(cod));
    // Saved, the instalments and their entries are committed with the order; nothing before.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "DESPCAIXA")")).toInt(), 0);
    // The counts before and after are read outside the edit's transaction, so the change from 0 to
    // 1 shows that the save is what commits the entry.
    ASSERT_TRUE(os->Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "DESPCAIXA")")).toInt(), 1);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODSERV" = %1)").arg(cod)).toInt(), 2);
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "FINANCEIRO_EFETIVADO" from "SERVICOS" where "CODSERV" = %1)").arg(cod))
            .toBool());
}

// Generating again asks first; Yes takes every instalment with its entries through the reversal, No keeps
// them and generates nothing; no payment form asks its own question.
TEST_F(ParcelasOSTest, RegeneratingAsksAndReversesTheEntriesOfWhatItDeletes) {
    // Both answers are used up by the first run. The later run that goes ahead confirms its
    // instalments unchanged, so they have no type, are unpaid and make no entries.
    respostas = {{{}, QStringLiteral("DINHEIRO")}, {{}, QStringLiteral("CARTAO DEBITO")}};
    auto& p = pedido(QDate(2027, 3, 10), 11);
    p.BitBtnCalcParcClick();
    ASSERT_EQ(contar("DESPCAIXA") + contar("ITEMCC"), 2);
    // The first run asked nothing because there were no instalments to lose. From here on each
    // click finds some and asks.
    dialogos->Answer(mrNo);
    p.BitBtnCalcParcClick();
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_EQ(contar("DESPCAIXA") + contar("ITEMCC"), 2);
    dialogos->Answer(mrYes);
    p.BitBtnCalcParcClick();
    EXPECT_EQ(linhas(), QStringList({"2027-04-09|50|0|", "2027-05-09|50|0|"}));
    EXPECT_EQ(contar("DESPCAIXA") + contar("ITEMCC"), 0);
    // Without a payment form the other question is asked in place of the usual one, not in
    // addition to it. Yes still deletes the instalments, and nothing is generated afterwards.
    cab("CODFORMAPAGTO").Clear();
    dialogos->Answer(mrYes);
    p.BitBtnCalcParcClick();
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(dialogos->Messages(),
              QStringList({QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?"),
                           QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?"),
                           QStringLiteral("Nenhuma forma de pagto foi selecionada. Todas as parcelas serão "
                                          "excluídas. Confirma?")}));
}

// Instalments added by hand: numbered after the highest, cash and debit card paid only with their entry,
// credit card left open; the bank question opens "Contas" on the customer.
TEST_F(ParcelasOSTest, AHandAddedInstalmentIsPaidOnlyWithItsEntry) {
    auto& p = pedido(QDate(2027, 3, 10), 11);
    int contas = 0, cliente = 0;
    ParcelasServico::AbrirContas = [&](QWidget*, int codCli) { ++contas, cliente = codCli; };
    const QDate vcto(2027, 3, 20);
    // The cases add to one order, so both entry counts are running totals. The closed register,
    // for instance, leaves the cash count at the 1 made by the case before it.
    struct Caso {
        const char* tipo;
        const char* caixa;
        QStringList mensagens;
        const char* linha;
        int despCaixa, itemCC;
        std::vector<TModalResult> botoes;
    };
    const QString fechado = QStringLiteral(
        "Caixa FECHADO\rAbra o caixa 2 em Financeiro › Caixa, botão \"Abrir Caixa...\".\rA parcela em "
        "dinheiro ficou em aberto: com o caixa aberto, receba-a em Financeiro › Recebimentos.");
    const QString banco = QStringLiteral("Incluir lançamento em Conta Bancária?");
    // With the register closed the cash instalment is added but stays open and makes no entry. The
    // debit card adds a bank entry and is paid. The credit card opens "Contas" as well, yet its
    // instalment stays open and the bank count does not grow.
    const std::vector<Caso> casos = {
        {"DINHEIRO", "1", {}, "2027-03-20|10|1|DINHEIRO", 1, 0, {}},
        {"DINHEIRO", "2", {fechado}, "2027-03-20|10|0|DINHEIRO", 1, 0, {mrOk}},
        {"CARTAO DEBITO", "1", {banco}, "2027-03-20|10|1|CARTAO DEBITO", 1, 1, {mrYes}},
        {"CARTAO CREDITO", "1", {banco}, "2027-03-20|10|0|CARTAO CREDITO", 1, 1, {mrYes}},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), QString::fromLatin1(c.caixa));
        respostas = {{Currency(10), QString::fromLatin1(c.tipo), FechamentoParcela::Confirmada, {}, vcto}};
        ScopedScriptedDialogs caixas;
        for (TModalResult b : c.botoes)
            caixas->Answer(b);
        p.IncluirParcela();
        EXPECT_EQ(caixas->Messages(), c.mensagens);
        // The number is raised here and used again on the next line, which reads the new
        // instalment because linhas() leaves the cursor on the last one.
        EXPECT_EQ(linhas().value(++numero - 1), QString::fromLatin1(c.linha));
        EXPECT_EQ(os->ZTVcto().FieldByName(QStringLiteral("PARCELA")).AsInteger(), numero);
        EXPECT_EQ(contar("DESPCAIXA"), c.despCaixa);
        EXPECT_EQ(contar("ITEMCC"), c.itemCC);
    }
    // Both card cases answered Yes to the bank question, and each opened "Contas" once.
    EXPECT_EQ(contas, 2);
    EXPECT_EQ(cliente, 1);
    // After a deletion in the middle, the next one still takes a number of its own.
    os->ZTVcto().First();
    // Moves to the second of the four instalments, so the deletion leaves a gap in the numbers.
    os->ZTVcto().Next();
    dialogos->Answer(mrYes);
    p.Excluir();
    respostas = {{Currency(5), QStringLiteral("BOLETO"), FechamentoParcela::Confirmada}};
    // The bank question is asked for a BOLETO too; No adds the instalment without an entry.
    dialogos->Answer(mrNo);
    p.IncluirParcela();
    // Three instalments remain, numbered 1, 3 and 4. Counting them would give 4 a second time,
    // while the highest number plus one gives 5.
    EXPECT_EQ(os->ZTVcto().FieldByName(QStringLiteral("PARCELA")).AsInteger(), 5);
    // "&Cancelar" adds nothing.
    respostas = {{Currency(5), QStringLiteral("BOLETO"), FechamentoParcela::Cancelada}};
    p.IncluirParcela();
    EXPECT_EQ(linhas().size(), 4);
}

// Deleting a paid instalment takes its bank, cash and cheque entries and no other's; an open one goes alone.
TEST_F(ParcelasOSTest, DeletingAPaidInstalmentTakesItsEntriesOnly) {
    // Of the three instalments the first is paid in cash, the second by debit card, and the third
    // is left open, so each deletion below has different entries to take.
    respostas = {{{}, QStringLiteral("DINHEIRO")},
                 {{}, QStringLiteral("CARTAO DEBITO")},
                 {{}, QStringLiteral("BOLETO")}};
    auto& p = pedido(QDate(2027, 3, 10), 10);
    const int cod = os->CodServ();
    p.BitBtnCalcParcClick();
    // The cheques are inserted over the edit's connection, because the order and its instalments
    // are not committed yet. The instalment number also serves as the cheque's code.
    for (int parcela : {1, 2})
        os->Conexao().ExecSQL(
            QStringLiteral(
                R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", "CODSERV", )"
                R"("PARCELA", "NUMCH", "VALOR") values (:p, 1, :c, :p, 100 + :p, 10))"),
            {{QStringLiteral("p"), parcela}, {QStringLiteral("c"), cod}});
    // Gives the bank, cash and cheque counts as one text, so a single comparison also shows that
    // the other kinds were left alone.
    const auto entradas = [&] {
        return naEdicao(
                   QStringLiteral(R"(select (select count(*) from "ITEMCC") || '/' || (select count(*) from )"
                                  R"("DESPCAIXA") || '/' || (select count(*) from "CHCONTRECEBERCLIENTE"))"))
            .toString();
    };
    ASSERT_EQ(entradas(), QStringLiteral("1/1/2"));
    os->ZTVcto().First();
    dialogos->Answer(mrYes);
    p.Excluir();
    // The cash entry and the cheque of instalment 1 are gone. The debit card's bank entry and the
    // cheque of instalment 2 stay.
    EXPECT_EQ(entradas(), QStringLiteral("1/0/1"));
    // The open one, its number typed away to 0 in "Dados da Parcela": it still goes alone, not with every
    // entry of the order.
    os->ZTVcto().Last();
    os->ZTVcto().Edit();
    os->ZTVcto().FieldByName(QStringLiteral("PARCELA")).SetAsInteger(0);
    // Posting an instalment changed by hand asks a question too, and its answer must be queued
    // before Post().
    dialogos->Answer(mrNo);
    os->ZTVcto().Post();
    dialogos->Answer(mrYes);
    p.Excluir();
    EXPECT_EQ(entradas(), QStringLiteral("1/0/1"));
    // No to the confirmation keeps the last instalment, the debit card one, which still has its
    // bank entry and its cheque for the next step.
    dialogos->Answer(mrNo);
    p.Excluir();
    EXPECT_EQ(linhas(), QStringList({"2027-05-09|33.3334|1|CARTAO DEBITO"}));
    ASSERT_TRUE(os->Salvar());
    // Deleting the order takes the rest through the same reversal.
    dialogos->Answer(mrYes);
    // Takes the bank entry and the cheque left by the steps above. The three counts are added, so
    // zero means that none of the tables kept a row.
    ASSERT_TRUE(os->Excluir());
    EXPECT_EQ(ler(QStringLiteral(R"(select (select count(*) from "ITEMCC") + (select count(*) from )"
                                 R"("CHCONTRECEBERCLIENTE") + (select count(*) from "VCTOVENDA"))"))
                  .toInt(),
              0);
}

// "&Finalizar Serviço": asks, closes an open order today once, and refuses it the second time.
TEST_F(ParcelasOSTest, FinishingTheOrderTwiceSaysItIsFinished) {
    auto& o = nova();
    const int cod = o.CodServ();
    ASSERT_TRUE(o.Salvar());
    // Reads the committed row. In SQL a concatenation with NULL is NULL, so an order without a
    // finishing date gives an empty text here whatever its status is.
    const auto estado = [&] {
        return ler(QStringLiteral(
                       R"(select "STATUS" || '|' || ("DATAFECHA"::date = current_date) from "SERVICOS" )"
                       R"(where "CODSERV" = %1)")
                       .arg(cod))
            .toString();
    };
    // No leaves the order as it was, and the missing finishing date shows that nothing was
    // written.
    dialogos->Answer(mrNo);
    EXPECT_FALSE(talvex::services::FinalizarServico(o));
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "DATAFECHA" from "SERVICOS" where "CODSERV" = %1)").arg(cod)).isNull());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(talvex::services::FinalizarServico(o));
    EXPECT_EQ(estado(), QStringLiteral("FINALIZADO|true"));
    // The record's own status field follows as well, so a screen showing it needs no reload to see
    // the order finished.
    EXPECT_EQ(cab("STATUS").AsString(), QStringLiteral("FINALIZADO"));
    // The question comes before the state is looked at: even a finished order asks first and is
    // refused after the Yes, so two answers are needed.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(talvex::services::FinalizarServico(o));
    EXPECT_EQ(dialogos->Messages(), QStringList({QStringLiteral("Deseja mesmo finalizar este serviço?"),
                                                 QStringLiteral("Deseja mesmo finalizar este serviço?"),
                                                 QStringLiteral("Deseja mesmo finalizar este serviço?"),
                                                 QStringLiteral("O serviço ja está finalizado!")}));
    // A cancelled order is no longer open either.
    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "STATUS" = 'CANCELADO', "DATAFECHA" = NULL)"));
    // The status was changed directly in the database, so the record is pointed at the order again
    // before it is asked to finish it.
    o.VinculaCodServ(cod);
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(talvex::services::FinalizarServico(o));
    // The empty text means that the finishing date is still NULL: the refusal did not date the
    // cancelled order.
    EXPECT_EQ(estado(), QString());
}

// "Dados da Parcela" itself: the focus starts on the due date, the payment type is typed in upper case, and
// each way of leaving gives its verdict with the values typed kept (an amount not touched keeps its four
// decimals, one typed is read as the operator writes it). A due date or an amount that cannot be read is
// said and keeps the dialog open, the instalment untouched; cancelled, it is dropped.
TEST(DialogoParcelaTest, EachWayOfLeavingGivesItsVerdictAndKeepsWhatWasTyped) {
    // Sends the focus-out event straight to the description field, so the reaction to leaving it
    // does not depend on the window system moving the focus.
    const auto pelaDescricao = [](TfrmAltVctoPrestServ& d) {
        QFocusEvent sair(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d.DBEdit4, &sair);
    };
    const auto cancelar = [](TfrmAltVctoPrestServ& d) { d.BitBtnCancelar->click(); };
    const auto fechar = [](TfrmAltVctoPrestServ& d) { d.close(); };
    // A case with a message is one where the dialog must stay open. Its expected verdict is then
    // Fechada, the value the dialog reports while nothing else has been decided.
    struct Caso {
        const char* nome;
        std::function<void(TfrmAltVctoPrestServ&)> sair;
        FechamentoParcela fim;
        const char* vcto = nullptr;  // typed in "Vencimento:"; null: not touched
        const char* valor = nullptr; // typed in "Valor:"; null: not touched
        QString mensagem;            // said instead of closing
    };
    const QString semData =
        QStringLiteral("'31/02/2027' não é uma data válida! Digite o vencimento como dd/mm/aaaa.");
    const QString semValor = QStringLiteral("'30.50' não é um valor válido! Digite o valor como 1.234,56.");
    // Digits are typed without separators, and the message shows them as a date: 31022027 becomes
    // 31/02/2027. The last case types both a bad date and a bad amount, yet cancelling asks for
    // neither to be corrected.
    const std::vector<Caso> casos = {
        {"leaving the description", pelaDescricao, FechamentoParcela::Confirmada},
        {"Esc",
         [](TfrmAltVctoPrestServ& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &esc);
         },
         FechamentoParcela::Cancelada},
        {"&Cancelar", cancelar, FechamentoParcela::Cancelada},
        {"the window closed", fechar, FechamentoParcela::Fechada},
        {"a due date that is none, the description left", pelaDescricao, FechamentoParcela::Fechada,
         "31022027", nullptr, semData},
        {"a dot for the decimal comma, the window closed", fechar, FechamentoParcela::Fechada, nullptr,
         "30.50", semValor},
        {"letters for the amount, the description left", pelaDescricao, FechamentoParcela::Fechada, nullptr,
         "trinta", QStringLiteral("'trinta' não é um valor válido! Digite o valor como 1.234,56.")},
        {"a due date that is none, cancelled", cancelar, FechamentoParcela::Cancelada, "31022027", "30.50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScopedScriptedDialogs caixas;
        if (!c.mensagem.isEmpty())
            caixas->Answer(mrOk);
        // The raw amount is in ten-thousandths, 333334 for 33.3334. It has more decimals than a
        // price usually shows, so rewriting it from rounded text would be noticed below.
        ParcelaEmEdicao p{2, QDate(2027, 4, 9), Currency::fromRaw(333334), QStringLiteral("BOLETO"),
                          QString()};
        TfrmAltVctoPrestServ d(p);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dados da Parcela"));
        EXPECT_EQ(d.BitBtnCancelar->toolTip(), QStringLiteral("Cancela todas as parcelas"));
        d.show();
        // Showing the window and giving it the focus take effect through events, so these are
        // handled before the focus is checked.
        QApplication::processEvents();
        EXPECT_EQ(d.focusWidget(), d.DBEdit2);
        if (c.vcto)
            digitar(d.DBEdit2, QString::fromLatin1(c.vcto));
        if (c.valor)
            digitar(d.DBEdit3, QString::fromLatin1(c.valor));
        digitar(d.DBComboBox1->lineEdit(), QStringLiteral("dinheiro"));
        EXPECT_EQ(d.DBComboBox1->currentText(), QStringLiteral("DINHEIRO"));
        digitar(d.DBEdit4, QStringLiteral("Sinal"));
        c.sair(d);
        EXPECT_EQ(caixas->Messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(d.isVisible(), !c.mensagem.isEmpty());
        EXPECT_EQ(d.Fechamento(), c.fim);
        // The type was typed as DINHEIRO by now, but the instalment still holds BOLETO: nothing is
        // written back until due date and amount can be read. The focus returns to the field at
        // fault.
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(d.focusWidget(), c.vcto ? d.DBEdit2 : d.DBEdit3);
            EXPECT_EQ(p.TipoPagto, QStringLiteral("BOLETO")); // nothing written back yet
            continue;
        }
        // These checks also run for the cancelled cases. Cancelling does not protect the values
        // passed in, so a caller has to go by the verdict and not by whether they changed.
        EXPECT_EQ(p.TipoPagto, QStringLiteral("DINHEIRO"));
        EXPECT_EQ(p.Descricao, QStringLiteral("Sinal"));
        // In the cancelled case with unreadable input the original amount and date remain, since
        // there was nothing valid to put in their place.
        EXPECT_EQ(p.Valor, Currency::fromRaw(333334));
        EXPECT_EQ(p.Vcto, QDate(2027, 4, 9));
    }
    // Starts from an instalment without date or amount, so both values checked at the end must
    // come from the typed text, even though the dialog is cancelled.
    ParcelaEmEdicao p{1, QDate(), Currency(), QString(), QString()};
    TfrmAltVctoPrestServ d(p);
    d.show();
    digitar(d.DBEdit2, QStringLiteral("20032027"));
    digitar(d.DBEdit3, QStringLiteral("1.234,5"));
    d.BitBtnCancelarClick();
    EXPECT_EQ(p.Vcto, QDate(2027, 3, 20));
    // With the point for thousands and the comma for decimals, 1.234,5 is 1234.5, or 12345000
    // ten-thousandths.
    EXPECT_EQ(p.Valor, Currency::fromRaw(12345000));
}

// "Finaliza Serviço" driven as the operator does: the option and the date, the confirmation, and the option
// demanded both when "&Finalizar..." is pressed and when the options are left.
TEST(DialogoFinalizacaoTest, TheChoiceNeedsAnOptionAndAConfirmation) {
    // This script serves the part after the loop. Each case in the loop has one of its own, so the
    // messages do not mix.
    ScopedScriptedDialogs dialogos;
    const QString escolha = QStringLiteral("Escolha uma das opções!");
    const QString confirma = QStringLiteral("Confirma operação?");
    struct Caso {
        const char* nome;
        int opcao; // 0 none, 1 "FINALIZADO", 2 "CANCELADO"
        const char* data;
        std::vector<TModalResult> respostas;
        std::optional<talvex::services::EscolhaFinalizacao> esperada;
        QStringList mensagens;
    };
    // The confirmation is asked before the option and the date are checked, so both incomplete
    // cases need a Yes followed by an Ok. When the operator answers No, the missing parts are not
    // mentioned.
    const std::vector<Caso> casos = {
        {"finished on a date",
         1,
         "05032027",
         {mrYes},
         talvex::services::EscolhaFinalizacao{QStringLiteral("FINALIZADO"), QDate(2027, 3, 5)},
         {confirma}},
        {"cancelled, no date",
         2,
         "",
         {mrYes},
         talvex::services::EscolhaFinalizacao{QStringLiteral("CANCELADO"), {}},
         {confirma}},
        {"no option", 0, "", {mrYes, mrOk}, std::nullopt, {confirma, escolha}},
        {"not confirmed", 1, "", {mrNo}, std::nullopt, {confirma}},
        {"a date that is none",
         1,
         "31022027",
         {mrYes, mrOk},
         std::nullopt,
         {confirma, QStringLiteral("'31/02/2027' não é uma data válida!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScopedScriptedDialogs caixas;
        for (TModalResult r : c.respostas)
            caixas->Answer(r);
        TfrmFinalizaServ d;
        d.show();
        QApplication::processEvents();
        // The focus is on the first option but does not select it; the case without an option
        // depends on that.
        EXPECT_EQ(d.focusWidget(), d.rbFinalizado);
        if (c.opcao)
            (c.opcao == 1 ? d.rbFinalizado : d.rbCancelado)->setChecked(true);
        digitar(d.MaskEdit1, QString::fromLatin1(c.data));
        d.BitBtn1->click();
        EXPECT_EQ(caixas->Messages(), c.mensagens);
        // The dialog closes only with a valid choice. After a message or a No it stays open and
        // has no choice to give.
        EXPECT_EQ(d.isVisible(), !c.esperada.has_value());
        EXPECT_EQ(d.Escolha().has_value(), c.esperada.has_value());
        // EXPECT lets the test go on after a mismatch, so both optionals are checked again before
        // they are read.
        if (c.esperada && d.Escolha()) {
            EXPECT_EQ(d.Escolha()->Status, c.esperada->Status);
            EXPECT_EQ(d.Escolha()->Data, c.esperada->Data);
        }
    }
    // Leaving the options empty says so and brings the focus back; moving between them does not.
    TfrmFinalizaServ d;
    d.show();
    QApplication::processEvents();
    dialogos->Answer(mrOk);
    // The focus is already on the date field when the event is sent to an option, so the dialog
    // sees that the options as a whole were left and not that the focus moved between them.
    d.MaskEdit1->setFocus();
    QFocusEvent sair(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d.rbCancelado, &sair);
    EXPECT_EQ(dialogos->Messages(), QStringList{escolha});
    EXPECT_EQ(d.focusWidget(), d.rbFinalizado);
    // Through the program's hook, modal.
    talvex::services::InstalarDialogosParcelas();
    dialogos->Answer(mrYes);
    // The call below blocks in the dialog's own event loop. The timer has to be set before it, and
    // fires once that loop runs, when the dialog is the active modal window.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TfrmFinalizaServ*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->rbCancelado->setChecked(true);
        f->BitBtn1->click();
    });
    const auto r = talvex::services::EscolherFinalizacao(nullptr);
    // Both hooks are taken out before the first ASSERT, which could end the test early and leave
    // them installed for the tests that follow.
    talvex::services::EditarDadosParcela = nullptr;
    talvex::services::EscolherFinalizacao = nullptr;
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Status, QStringLiteral("CANCELADO"));
    EXPECT_FALSE(r->Data.isValid());
}

// The "Financeiro" tab on the document: its lists and button follow the edit, "Calcular Parcelas" fills the
// grid, Insert in the grid adds one by hand, and "&Finalizar Serviço" closes the saved order.
TEST_F(ParcelasOSTest, TheFinancialTabGeneratesOnTheDocument) {
    // The screen has a record of its own, reached through Dados(), so the checks use that one and
    // not the fixture's. The instalment dialog and the message answers are still the fixture's
    // scripted ones.
    Tfrmprestserv tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 700);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 700);
    TFinanceiroPrestServ& f = *tela.Financeiro;
    EXPECT_FALSE(f.DBGrid3->isHidden());
    EXPECT_EQ(f.DBGrid3, tela.DBGrid3);
    EXPECT_EQ(tela.PageControl->tabText(tela.PageControl->indexOf(&f)), QStringLiteral("Financeiro"));
    // Generating needs an order in edit: the button is off before the order is begun, on while it
    // is edited, and off again once it is saved.
    EXPECT_FALSE(f.BitBtnCalcParc->isEnabled());
    tela.BitBtnIncluir->click();
    EXPECT_TRUE(f.BitBtnCalcParc->isEnabled());
    // Finishing works the other way round: it is refused while the new order is still being
    // edited.
    EXPECT_FALSE(tela.BitBtn2->isEnabled());
    auto& d = tela.Dados();
    // The header is filled through the dataset, not the controls. The two lists below must then
    // show the names of plan 10 and department 4 by themselves.
    for (const auto& [coluna, v] : {std::pair{"CODCLI", 1}, std::pair{"CODVEND", 7},
                                    std::pair{"CODFORMAPAGTO", 10}, std::pair{"CODDEPTO", 4}})
        d.ZTPrestServ().FieldByName(QString::fromLatin1(coluna)).SetAsInteger(v);
    d.ZTPrestServ().FieldByName(QStringLiteral("TOTALSERV")).SetAsCurrency(Currency(100));
    EXPECT_EQ(f.DBLookupComboBox2->currentText(), QStringLiteral("30/60/90"));
    EXPECT_EQ(f.DBLookupComboBoxDepto->currentText(), QStringLiteral("OFICINA"));
    respostas = {{{}, QStringLiteral("BOLETO"), FechamentoParcela::Confirmada, QStringLiteral("ENTRADA")},
                 {{}, QStringLiteral("BOLETO")},
                 {{}, QStringLiteral("EM CARTEIRA")}};
    tela.PageControl->setCurrentWidget(&f);
    f.BitBtnCalcParc->click();
    TDataSetModel& m = *f.DBGrid3->Model();
    ASSERT_EQ(m.rowCount(), 3);
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c)
        titulos << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Parc.", "Vencimento", "Valor", "Tipo Pagto", "PG", "Data Pagto",
                                    "Valor Pago", "Descrição do Recebimento"}));
    // The second instalment holds 33.3334; the grid shows it with two decimals and a comma.
    EXPECT_EQ(m.data(m.index(1, 2)).toString(), QStringLiteral("33,33"));
    respostas = {
        {Currency(15), QStringLiteral("BOLETO"), FechamentoParcela::Confirmada, {}, QDate(2027, 8, 1)}};
    dialogos->Answer(mrNo); // "Incluir lançamento em Conta Bancária?"
    QKeyEvent inserir(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // The key event goes to the grid itself and has to be queued with its answers first, since the
    // insertion runs the dialog and the bank question before sendEvent returns.
    QApplication::sendEvent(f.DBGrid3, &inserir);
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.data(m.index(3, 0)).toString(), QStringLiteral("4"));
    // Typed over: the description and the type, not what says an instalment is paid.
    QStringList editaveis;
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.flags(m.index(0, c)) & Qt::ItemIsEditable)
            editaveis << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(editaveis, QStringList({"Vencimento", "Valor", "Tipo Pagto", "Descrição do Recebimento"}));
    // Typed in lower case into the description column and stored in upper case. Saving the
    // instalment asks the bank question again, hence the second No.
    EXPECT_TRUE(m.setData(m.index(3, 7), QStringLiteral("carne de marco")));
    dialogos->Answer(mrNo);
    f.btnGravarParc->click();
    EXPECT_EQ(d.ZTVcto().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("CARNE DE MARCO"));
    // The picture is written only when the environment variable names a folder, so an ordinary run
    // skips this block and the checks do not depend on it.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.AtualizarTela();
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("prestserv_financeiro.png")));
    }
    // Ctrl+Delete deletes the current one once confirmed, as the customer's message tells the operator.
    dialogos->Answer(mrYes);
    // The current instalment is the one added by hand, so its deletion brings the grid back to the
    // three that were generated.
    QKeyEvent excluir(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(f.DBGrid3, &excluir);
    EXPECT_EQ(m.rowCount(), 3);
    tela.BitBtnSalvar->click();
    EXPECT_FALSE(tela.EmEdicao());
    EXPECT_FALSE(f.BitBtnCalcParc->isEnabled());
    const int cod = d.CodServ();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODSERV" = %1)").arg(cod)).toInt(), 3);
    dialogos->Answer(mrYes);
    // Finishing acts on the saved order and is confirmed first. The status is then read from the
    // database, not from the screen.
    tela.BitBtn2->click();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" from "SERVICOS" where "CODSERV" = %1)").arg(cod)).toString(),
        QStringLiteral("FINALIZADO"));
    // The order of the texts follows the steps: insertion, saving the instalment, deletion,
    // finishing. Saving the order adds none, so its instalments raised no further question.
    EXPECT_EQ(dialogos->Messages(), QStringList({QStringLiteral("Incluir lançamento em Conta Bancária?"),
                                                 QStringLiteral("Incluir lançamento em Conta Bancária?"),
                                                 QStringLiteral("Confirma exclusão?"),
                                                 QStringLiteral("Deseja mesmo finalizar este serviço?")}));
}

} // namespace
} // namespace talvex::test
