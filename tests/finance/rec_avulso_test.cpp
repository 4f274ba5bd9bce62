#include "finance/frm_cont_receber.h"
#include "finance/frm_rec_avulso.h"
#include "finance/movimentos.h"
#include "finance/rec_avulso.h"
#include "finance/recebimentos.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <chrono>
#include <future>
#include <thread>

using namespace talvex::finance;
using talvex::test::FinancaTest;

namespace {

QString tr_(const char* s) {
    return QString::fromUtf8(s);
}

// Customer 1; the receivables screen on its "Cadastro" page, today being 05/01/2026.
class RecAvulsoTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"CADUSER", "PARAM_NF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        s_db->exec(tr_(R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "BLOQUEADO") values )"
                       R"((1, 'ANA', 'ANA LTDA', false))"));
        tela = std::make_unique<Tfrmcontreceber>(consultasContas(), nullptr);
        tela->Dados->Hoje = hoje;
        pagina = tela->TabSheetAv;
        tela->PageControl1->setCurrentWidget(pagina);
    }
    void TearDown() override {
        TfrmAltVctoRecAvulso::Executar = nullptr;
        TfrmRecAvulso::AbrirContas = nullptr;
        tela.reset();
        FinancaTest::TearDown();
    }
    TDBQuery& vcto() { return tela->Dados->ZTVcto(); }
    void digitar(const Currency& valor, int nParc, const QDate& base, int dia, const char* tipo) {
        pagina->BitBtnIncluirClick();
        ASSERT_TRUE(pagina->BitBtnSalvar->isEnabled());
        // An empty customer code opens the picker, whose choice comes back through the screen.
        TfrmRecAvulso::OnEscolherCliente = [this](QWidget*) {
            talvex::registers::ClienteEscolhido c;
            c.CodCli = 1;
            EXPECT_TRUE(tela->ReceberClientes(QStringLiteral("Recebimentos"), {c}));
        };
        pagina->DBEdit3Exit();
        TfrmRecAvulso::OnEscolherCliente = nullptr;
        TDBQuery& q = vcto();
        ASSERT_EQ(q.FieldByName(QStringLiteral("CODCLI")).AsInteger(), 1);
        q.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor);
        q.FieldByName(QStringLiteral("N_PARC")).SetAsInteger(nParc);
        q.FieldByName(QStringLiteral("VCTO")).SetAsDateTime(QDateTime(base, QTime(0, 0)));
        q.FieldByName(QStringLiteral("DIAVCTO")).SetAsInteger(dia);
        q.FieldByName(QStringLiteral("NF")).SetAsString(tr_("7"));
        q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(tr_("ALUGUEL"));
        q.FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(tr_(tipo));
    }
    QString ler(const char* sql) { return modulo->ler(tr_(sql)).toString(); }
    // "PARCELA|VCTO|VALOR|NF" of the saved rows.
    QString plano() {
        return ler(
            R"(select string_agg("PARCELA" || '|' || to_char("VCTO", 'DD/MM') || '|' || round("VALOR", 2) )"
            R"(|| '|' || "NF", ',' order by "PARCELA", "ID_VCTOVENDA") from "VCTOVENDA")");
    }

    const QDate hoje{2026, 1, 5};
    std::unique_ptr<Tfrmcontreceber> tela;
    TfrmRecAvulso* pagina = nullptr;
};

// 100.00 in three adds up to 100.00: a value changed in the dialog is balanced by the later instalments and
// the last takes the exact remainder; a fixed day the month lacks is its last day. Each instalment gets its
// own code, and one paid by bank slip asks for its bank entry.
TEST_F(RecAvulsoTest, PlanAddsUpAndAsksForTheBankEntry) {
    const struct {
        const char* nome;
        QDate base;
        int dia;
        const char* segunda; // typed in the dialog of instalment 2, or nothing
        const char* esperado;
    } casos[] = {
        {"30 days apart", QDate(2026, 1, 15), 0, nullptr,
         "1|14/02|33.33|7/1,2|16/03|33.34|7/2,3|15/04|33.33|7/3"},
        {"fixed day 31, second changed", QDate(2026, 1, 31), 31, "40,00",
         "1|28/02|33.33|7/1,2|31/03|40.00|7/2,3|30/04|26.67|7/3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        s_db->exec(tr_(R"(DELETE FROM "VCTOVENDA")"));
        ScopedScriptedDialogs dialogos;
        int contas = 0;
        TfrmRecAvulso::AbrirContas = [&](QWidget*) { ++contas; };
        QList<bool> somenteLeitura;
        TfrmAltVctoRecAvulso::Executar = [&](TfrmAltVctoRecAvulso& d) {
            EXPECT_EQ(d.windowTitle(), tr_("Dados da Parcela"));
            somenteLeitura << d.DBEdit3->isReadOnly();
            if (c.segunda && d.DBEdit1->text() == QLatin1String("2"))
                vcto().FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency(40));
            if (d.DBEdit3->isReadOnly()) // the last: an attempt to change it is ignored
                vcto().FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency(99));
            d.DBComboBox1Exit();
        };
        dialogos->Answer(mrYes); // "Incluir lançamento em Conta Bancária?" for the first
        dialogos->Answer(mrNo);
        dialogos->Answer(mrNo);
        digitar(Currency(100), 3, c.base, c.dia, "BOLETO");
        pagina->BitBtnCalcParcClick();
        EXPECT_EQ(dialogos->Messages(), QStringList(3, tr_("Incluir lançamento em Conta Bancária?")));
        EXPECT_EQ(contas, 1);
        EXPECT_EQ(somenteLeitura, (QList<bool>{false, false, true}));
        EXPECT_EQ(pagina->cancelaparc, 0);
        EXPECT_EQ(plano(), tr_(c.esperado));
        EXPECT_EQ(
            ler(R"(select count(distinct "CODREC_AVULSO") || '|' || sum("VALOR")::numeric(10,2) || '|' || )"
                R"(string_agg(distinct "COMANDAS_VINCULADAS" || "PAGTOEFETIVADO" || "NP" || "CARTAO", ',') )"
                R"(from "VCTOVENDA")"),
            tr_("3|100.00|{0}N0N"));
        EXPECT_FALSE(pagina->BitBtnCalcParc->isEnabled());
        EXPECT_TRUE(pagina->BitBtnDUPLICA->isEnabled());
    }
}

// An instalment given a due date before the previous one, or after the next, is refused in the dialog and
// shown again with what was typed; the plan keeps the date typed once it is in order.
TEST_F(RecAvulsoTest, AnInstalmentDueOutOfOrderIsShownAgain) {
    ScopedScriptedDialogs dialogos;
    TfrmRecAvulso::AbrirContas = [](QWidget*) {};
    int vezesDaSegunda = 0;
    TfrmAltVctoRecAvulso::Executar = [&](TfrmAltVctoRecAvulso& d) {
        if (d.DBEdit1->text() == QLatin1String("2")) {
            const QDate datas[] = {QDate(2026, 2, 10), QDate(2026, 3, 1)};
            vcto()
                .FieldByName(QStringLiteral("VCTO"))
                .SetAsDateTime(QDateTime(datas[qMin(vezesDaSegunda++, 1)], QTime(0, 0)));
        }
        d.DBComboBox1Exit();
    };
    dialogos->Answer(mrOk);
    digitar(Currency(90), 3, QDate(2026, 1, 15), 0, "EM CARTEIRA");
    pagina->BitBtnCalcParcClick();
    EXPECT_EQ(vezesDaSegunda, 2);
    EXPECT_EQ(dialogos->Messages(),
              QStringList{tr_("O Vencimento 10/02/2026 da parcela 2 é anterior ao da parcela 1 (14/02/2026). "
                              "Informe um vencimento a partir de 14/02/2026.")});
    EXPECT_EQ(plano(), tr_("1|14/02|30.00|7/1,2|01/03|30.00|7/2,3|15/04|30.00|7/3"));
}

// The window frame stops the plan as "&Cancelar Parcelas" does, even after a dialog that went on; the
// copy of instalment 2 is instalment 3 with the text 3 as its document, a code of its own, 30 days on.
TEST_F(RecAvulsoTest, FrameClosesThePlanAndTheCopyFollowsIt) {
    ScopedScriptedDialogs dialogos;
    int mostrados = 0;
    TfrmAltVctoRecAvulso::Executar = [&](TfrmAltVctoRecAvulso& d) {
        d.show();
        if (++mostrados == 1)
            d.DBComboBox1Exit();
        else
            d.close();
    };
    digitar(Currency(500), 5, QDate(2026, 1, 15), 0, "EM CARTEIRA");
    pagina->BitBtnCalcParcClick();
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(pagina->cancelaparc, 1);
    EXPECT_EQ(plano(), tr_("1|14/02|100.00|7/1,2|16/03|100.00|7/2"));
    EXPECT_TRUE(dialogos->Messages().isEmpty()); // no bank entry for "EM CARTEIRA"

    ASSERT_TRUE(vcto().Locate(QStringLiteral("PARCELA"), 2));
    dialogos->Answer(mrYes); // "Confirma DUPLICAR PARCELA?"
    pagina->BitBtnDUPLICAClick();
    EXPECT_EQ(
        ler(R"(select "PARCELA" || '|' || to_char("VCTO", 'DD/MM') || '|' || round("VALOR", 2) || '|' || )"
            R"("NF" || '|' || "N_PARC" || '|' || ("CODREC_AVULSO" > (select max("CODREC_AVULSO") from )"
            R"("VCTOVENDA" where "PARCELA" < 3)) from "VCTOVENDA" where "PARCELA" = 3)"),
        tr_("3|15/04|100.00|3|5|true"));
}

// "&Excluir" of a paid instalment takes its bank entry, cash entry and cheques with it, in one transaction:
// a failure half-way leaves everything as it was and is shown.
TEST_F(RecAvulsoTest, DeletingAPaidInstalmentIsOneTransaction) {
    const int cc = conta(tr_("LOJA"));
    s_db->exec(
        QStringLiteral(
            R"(insert into "VCTOVENDA" ("CODREC_AVULSO", "PARCELA", "CODCLI", "VALOR", "VALORPAGO", "NP", )"
            R"("DATA", "VCTO") values (50, 1, 1, 80, 80, 1, '2026-01-05', '2026-02-05'); )"
            R"(insert into "ITEMCC" ("CODCC", "VALOR", "CODREC_AVULSO", "PARCELA") values (%1, 80, 50, 1), )"
            R"((%1, 5, 50, 2); insert into "DESPCAIXA" ("VALOR", "DC", "CODREC_AVULSO", "PARCELA") values )"
            R"((80, 'C', 50, 1); insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", )"
            R"("CODREC_AVULSO", "PARCELA", "VALOR") values (1, 1, 50, 1, 80))")
            .arg(cc));
    const char* contagem =
        R"(select (select count(*) from "VCTOVENDA") || '|' || (select count(*) from "ITEMCC") )"
        R"(|| '|' || (select count(*) from "DESPCAIXA") || '|' || (select count(*) from )"
        R"("CHCONTRECEBERCLIENTE"))";
    pagina->TabSheetAvShow();
    ASSERT_EQ(vcto().RecordCount(), 1);
    s_db->exec(
        tr_("CREATE FUNCTION teste_falha_rec() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'falha de teste'; END $$; CREATE TRIGGER teste_falha_rec BEFORE DELETE ON "
            "\"VCTOVENDA\" FOR EACH ROW EXECUTE FUNCTION teste_falha_rec()"));
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    pagina->BitBtnExcluirClick();
    EXPECT_EQ(dialogos->Messages().value(0), tr_("Tem certeza que deseja excluir este recebimento avulso?"));
    EXPECT_TRUE(dialogos->Messages().value(1).contains(tr_("falha de teste")));
    EXPECT_EQ(ler(contagem), tr_("1|2|1|1"));
    s_db->exec(tr_(R"(DROP TRIGGER teste_falha_rec ON "VCTOVENDA"; DROP FUNCTION teste_falha_rec())"));
    dialogos->Answer(mrYes);
    pagina->BitBtnExcluirClick();
    EXPECT_EQ(ler(contagem), tr_("0|1|0|0")); // instalment 2's bank entry stays
}

// "Consulta Cod. Avulso:" takes a code and nothing else; an older code is shown on its own.
TEST_F(RecAvulsoTest, LookingUpACode) {
    s_db->exec(tr_(R"(insert into "VCTOVENDA" ("CODREC_AVULSO", "PARCELA", "CODCLI", "VALOR", "NP", "DATA", )"
                   R"("VCTO") values (50, 1, 1, 10, 0, '2025-06-01', '2025-07-01'), (51, 1, 1, 20, 0, )"
                   R"('2026-01-05', '2026-02-05'))"));
    pagina->TabSheetAvShow();
    ASSERT_EQ(vcto().RecordCount(), 1); // only what was issued today or later
    const struct {
        const char* texto;
        int codigo; // 0: not found
    } casos[] = {{"51", 51}, {"abc", 0}, {"SILVA' OR '1'='1", 0}, {"99", 0}, {"5 1", 0}, {"50", 50}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        ScopedScriptedDialogs dialogos;
        if (!c.codigo)
            dialogos->Answer(mrOk);
        pagina->Edit2->setText(tr_(c.texto));
        pagina->Edit2Exit();
        if (c.codigo)
            EXPECT_EQ(vcto().FieldByName(QStringLiteral("CODREC_AVULSO")).AsInteger(), c.codigo);
        else
            EXPECT_EQ(dialogos->Messages().value(0), tr_("Código não encontrado!"));
    }
}

// Two workstations saving at the same moment get different codes: the second waits for the first's commit.
TEST_F(RecAvulsoTest, TwoConnectionsSavingAtOnceGetDifferentCodes) {
    s_db->exec(tr_(
        R"(insert into "VCTOVENDA" ("CODREC_AVULSO", "PARCELA", "CODCLI", "VALOR") values (40, 1, 1, 5))"));
    std::promise<void> numerou;
    std::thread estacao([&] {
        auto c = modulo->outraSessao();
        const int n = ProximoNumero(*c, QStringLiteral("VCTOVENDA"), QStringLiteral("CODREC_AVULSO"));
        c->ExecSQL(
            QStringLiteral(R"(insert into "VCTOVENDA" ("CODREC_AVULSO", "PARCELA", "CODCLI", "VALOR") )"
                           R"(values (:n, 1, 1, 5))"),
            {{QStringLiteral("n"), n}});
        numerou.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        c->Commit();
    });
    numerou.get_future().wait();
    pagina->TabSheetAvShow();
    digitar(Currency(20), 1, hoje, 0, "");
    pagina->BitBtnSalvarClick();
    estacao.join();
    EXPECT_FALSE(pagina->BitBtnSalvar->isEnabled());
    EXPECT_EQ(
        ler(R"(select string_agg("CODREC_AVULSO"::text, ',' order by "CODREC_AVULSO") from "VCTOVENDA")"),
        tr_("40,41,42"));
    EXPECT_EQ(
        ler(R"(select "PARCELA" || '|' || "NP" || '|' || round("VALORPAGO", 2) || '|' || "PAGTOEFETIVADO" )"
            R"(|| '|' || "COMANDAS_VINCULADAS" || '|' || "OPERADOR" from "VCTOVENDA" where "CODREC_AVULSO" = 42)"),
        tr_("1|0|0.00|N|{0}|") + modulo->trabalho().User);

    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela->resize(1100, 600);
        tela->show();
        tela->grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/receber_cadastro.png"));
    }
}

} // namespace
