/*
 * Checks the appointment agenda against a real test database, first through AgendaDados alone,
 * then from two concurrent sessions, and last through the TfrmAgenda window. One database serves
 * the suite, while the agenda tables are emptied and a new module is opened before each test, so
 * codes can be predicted from 1 upwards. A test starts an edit with Incluir or Alterar, fills it
 * through DefinirFuncionario and the compromisso helper, and ends it with Salvar or Cancelar. Row
 * counts and direct reads then show what reached the tables, apart from what the object holds in
 * memory.
 */
#include "../registers/dm_fixture.h"
#include "comm/agenda_dados.h"
#include "comm/comm_exceptions.h"
#include "comm/frm_agenda.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using talvex::comm::AgendaDados;
using talvex::comm::CorCompromisso;
using talvex::comm::EComunicacao;
using talvex::comm::ItemAgenda;
using talvex::comm::TFiltroAgenda;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

class AgendaTest : public ::testing::Test {
protected:
    // The database is built once for the suite and released explicitly at its end, not during
    // static destruction, when things it relies on might already be gone.
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("agenda")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        // AUX_CODAGENDA is emptied along with the agendas because it holds the reserved codes; a
        // row left there by an earlier test would break the expectation that the first Incluir
        // gives 1.
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMAGENDA"; DELETE FROM "AGENDA"; DELETE FROM "AUX_CODAGENDA";)"));
        // Only the two employees used here are replaced. Deleting them first lets the insert be
        // repeated for each test on the shared database without creating them twice.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADVEND" WHERE "CODVEND" IN (7, 8))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'Rita'), (8, 'Ana'))"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    // The module works on s_db, so it is released after each test and is gone before the suite
    // drops the database.
    void TearDown() override { modulo.reset(); }

    // A table name cannot be a bound parameter, so it is pasted between double quotes. It must
    // therefore match the stored upper-case name exactly.
    int contar(const char* tabela) {
        return modulo->ler(QStringLiteral(R"(select count(*) from "%1")").arg(QString::fromLatin1(tabela)))
            .toInt();
    }
    // A new appointment with its values, while the agenda is being edited.
    static void compromisso(AgendaDados& a, const QDateTime& quando, const QString& texto,
                            bool feito = false) {
        // NovoItem returns a position in the list. The item is copied out, changed and handed back
        // through AlterarItem, because changes to the local copy alone would not reach the agenda.
        const int i = a.NovoItem(quando);
        ItemAgenda item = a.Itens().at(i);
        item.DATA_COMPROMISSO = quando;
        item.DESCRICAO = texto;
        item.EFETIVADO = feito;
        a.AlterarItem(i, item);
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(AgendaTest, PrimeiroCodigoUmCancelarNaoDeixaNadaESalvarGravaComOsCompromissos) {
    AgendaDados agenda(modulo->trabalho());
    agenda.Abrir();
    // With empty tables there is no current agenda, which shows as code 0.
    EXPECT_EQ(agenda.Atual(), 0);
    agenda.Incluir();
    EXPECT_EQ(agenda.Atual(), 1);
    agenda.DefinirFuncionario(7);
    compromisso(agenda, QDateTime(QDate(2027, 3, 1), QTime(9, 0)), QStringLiteral("Visita"));
    // The code is reserved for others at once; the agenda and its items are not written yet.
    EXPECT_EQ(contar("AUX_CODAGENDA"), 1);
    EXPECT_EQ(contar("AGENDA"), 0);
    agenda.Cancelar();
    EXPECT_EQ(contar("AGENDA"), 0);
    EXPECT_EQ(contar("ITEMAGENDA"), 0);
    // Cancelling gives the reserved code back, so the next Incluir receives 1 again instead of 2.
    EXPECT_EQ(contar("AUX_CODAGENDA"), 0);

    agenda.Incluir();
    EXPECT_EQ(agenda.Atual(), 1);
    // The refused save must leave the edit open: the employee, the appointments and the second
    // Salvar below all go to this same agenda without another Incluir.
    try {
        agenda.Salvar();
        ADD_FAILURE() << "saved without an employee";
    } catch (const EComunicacao& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Informe o Funcionário!"));
    }
    agenda.DefinirFuncionario(8);
    // The apostrophes and the accent check that the description is stored exactly as typed; the
    // one below it has a null description and must not survive the save.
    compromisso(agenda, QDateTime(QDate(2027, 3, 1), QTime(14, 0)), QStringLiteral("Ligar ao cliente 'Zé'"));
    compromisso(agenda, QDateTime(QDate(2027, 3, 1), QTime(10, 0)), QString());
    agenda.Salvar();
    EXPECT_FALSE(agenda.EmEdicao());
    EXPECT_EQ(contar("AGENDA"), 1);
    // The query has no condition or order, so it relies on the table holding just the one
    // appointment that was kept.
    EXPECT_EQ(modulo->ler(QStringLiteral(R"(select "DESCRICAO" from "ITEMAGENDA")")).toString(),
              QStringLiteral("Ligar ao cliente 'Zé'"));
    EXPECT_EQ(agenda.Itens().size(), 1) << "an appointment without a description is dropped";

    // Changing it and cancelling puts the saved appointments back.
    agenda.Alterar();
    // The removal is still pending when Cancelar runs, so both the list in memory and the table
    // must show the one saved appointment afterwards.
    agenda.ExcluirItem(0);
    agenda.Cancelar();
    EXPECT_EQ(agenda.Itens().size(), 1);
    EXPECT_EQ(contar("ITEMAGENDA"), 1);
}

TEST_F(AgendaTest, ListagemPorFiltroECores) {
    AgendaDados agenda(modulo->trabalho());
    agenda.Incluir();
    agenda.DefinirFuncionario(7);
    // Entered out of order on purpose: the letters give the order in which the listing should
    // return them. E shares the day and month of the reference date but lies a year later, so it
    // must not appear under any filter.
    compromisso(agenda, QDateTime(QDate(2027, 5, 20), QTime(15, 0)), QStringLiteral("C"));
    compromisso(agenda, QDateTime(QDate(2027, 5, 3), QTime(8, 0)), QStringLiteral("A"));
    compromisso(agenda, QDateTime(QDate(2027, 5, 20), QTime(9, 0)), QStringLiteral("B"));
    compromisso(agenda, QDateTime(QDate(2027, 6, 1), QTime(9, 0)), QStringLiteral("D"));
    compromisso(agenda, QDateTime(QDate(2028, 5, 20), QTime(9, 0)), QStringLiteral("E"));
    agenda.Salvar();
    // Listados yields positions in Itens(), not items. Joining the descriptions in the returned
    // order checks the selection and the sorting in one comparison.
    const auto descricoes = [&](TFiltroAgenda f) {
        QStringList r;
        for (int i : agenda.Listados(QDate(2027, 5, 20), f))
            r << agenda.Itens().at(i).DESCRICAO;
        return r.join(QLatin1Char(','));
    };
    // For 20 May 2027 the day holds B at 9:00 and C at 15:00; the month adds A from the 3rd, and
    // the year adds D from 1 June.
    EXPECT_EQ(descricoes(TFiltroAgenda::Diario), QStringLiteral("B,C"));
    EXPECT_EQ(descricoes(TFiltroAgenda::Mensal), QStringLiteral("A,B,C"));
    EXPECT_EQ(descricoes(TFiltroAgenda::Anual), QStringLiteral("A,B,C,D"));

    // The clock is read once and passed to the colour function too, so the last case is an exact
    // tie: an open appointment due at this very instant already counts as late. Being done wins
    // over being late, as the second case shows.
    const QDateTime agora = QDateTime::currentDateTime();
    struct Caso {
        QDateTime quando;
        bool feito;
        CorCompromisso cor;
    } casos[] = {
        {agora.addDays(-1), false, CorCompromisso::Vermelho},
        {agora.addDays(-1), true, CorCompromisso::Verde},
        {agora.addDays(1), false, CorCompromisso::Padrao},
        {agora, false, CorCompromisso::Vermelho},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(talvex::comm::CorDoCompromisso({1, c.quando, QStringLiteral("x"), c.feito}, agora), c.cor)
            << c.quando.toString().toStdString() << " " << c.feito;
}

TEST_F(AgendaTest, ExcluirApagaTodosOsCompromissosEConsultaPorCodigo) {
    AgendaDados agenda(modulo->trabalho());
    agenda.Incluir();
    agenda.DefinirFuncionario(7);
    compromisso(agenda, QDateTime(QDate(2027, 5, 20), QTime(9, 0)), QStringLiteral("hoje"));
    compromisso(agenda, QDateTime(QDate(2027, 5, 21), QTime(9, 0)), QStringLiteral("amanhã"));
    agenda.Salvar();
    // The second agenda gets code 2 and is saved without appointments, which is allowed. Any row
    // in ITEMAGENDA therefore belongs to agenda 1.
    agenda.Incluir();
    agenda.DefinirFuncionario(8);
    agenda.Salvar();
    // Localizar tells two failures apart: a number with no agenda returns false, while text that
    // is not a plain number raises EComunicacao and is not searched for.
    EXPECT_TRUE(agenda.Localizar(QStringLiteral("1")));
    EXPECT_EQ(agenda.CodVend(), 7);
    EXPECT_FALSE(agenda.Localizar(QStringLiteral("99")));
    EXPECT_THROW(agenda.Localizar(QStringLiteral("1 or 1=1")), EComunicacao);
    // Located again so that Excluir acts on agenda 1, whatever the two failed searches left as
    // current.
    ASSERT_TRUE(agenda.Localizar(QStringLiteral("1")));
    agenda.Excluir();
    EXPECT_EQ(contar("ITEMAGENDA"), 0);
    // string_agg folds the remaining codes into one value, so a wrongly kept agenda 1 would show
    // up as a second number in the list.
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select string_agg("CODAGENDA"::text, ',') from "AGENDA")")).toString(),
        QStringLiteral("2"));
    // A deleted agenda's code is not handed out again.
    agenda.Incluir();
    EXPECT_EQ(agenda.Atual(), 3);
    agenda.Cancelar();
}

TEST_F(AgendaTest, DuasEstacoesIncluindoAoMesmoTempoRecebemCodigosDiferentes) {
    // Each thread writes only to its own vector, and both are read after the joins, so they need
    // no lock.
    std::vector<int> codigos[2];
    std::atomic<int> prontas{0};
    std::atomic<bool> falhou{false};
    auto estacao = [&](int n) {
        try {
            // Each station has its own session and its own AgendaDados, as two workstations would;
            // the codes can only be kept apart through the database.
            auto sessao = modulo->outraSessao();
            AgendaDados agenda(*sessao);
            // Both threads wait here until the other has connected, so that their eight rounds
            // overlap instead of running one after the other.
            ++prontas;
            while (prontas < 2)
                std::this_thread::yield();
            for (int i = 0; i < 8; ++i) {
                agenda.Incluir();
                codigos[n].push_back(agenda.Atual());
                agenda.DefinirFuncionario(7);
                agenda.Salvar();
            }
        } catch (const std::exception& e) {
            // An exception leaving a thread function would end the whole process, so it is
            // recorded as a test failure instead.
            falhou = true;
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    ASSERT_FALSE(falhou);
    std::set<int> todos(codigos[0].begin(), codigos[0].end());
    todos.insert(codigos[1].begin(), codigos[1].end());
    // Two stations with eight agendas each make 16. The set drops duplicates, so a code handed out
    // twice would leave fewer.
    EXPECT_EQ(todos.size(), 16u);
    EXPECT_EQ(contar("AGENDA"), 16);
}

TEST_F(AgendaTest, TelaCoresEstadoESairDuranteInclusao) {
    {
        // This scope saves agenda 1 and lets go of the data object before the window opens on the
        // same connection.
        AgendaDados preparo(modulo->trabalho());
        preparo.Incluir();
        preparo.DefinirFuncionario(7);
        // The two appointments lie a minute apart, which fixes their rows in the grid: the late
        // one in row 0, the finished one in row 1.
        const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
        compromisso(preparo, ontem, QStringLiteral("atrasado"));
        compromisso(preparo, ontem.addSecs(60), QStringLiteral("feito"), true);
        if (std::getenv("TALVEX_SCREENSHOTS")) {
            // A month of a sales representative's appointments, for the picture.
            const QDate hoje = QDate::currentDate();
            // The extra appointments avoid yesterday, so the two-row check on that day holds with
            // or without pictures. They do raise the final item count from 2 to 5.
            compromisso(preparo, QDateTime(hoje.addDays(2), QTime(9, 30)),
                        QStringLiteral("Visita ao cliente Padaria Pão Quente - apresentar tabela nova"));
            compromisso(preparo, QDateTime(hoje.addDays(4), QTime(14, 0)),
                        QStringLiteral("Ligar para Mercado Bom Preço sobre a parcela 3/5"));
            compromisso(preparo, QDateTime(hoje.addDays(-6), QTime(10, 0)),
                        QStringLiteral("Entregar orçamento 1284 na Oficina São Jorge"), true);
        }
        preparo.Salvar();
    }
    // Declared before the window so that it outlives it: the answers must be in place for any
    // dialog the window raises.
    ScopedScriptedDialogs dialogos;
    auto tela = std::make_unique<TfrmAgenda>(nullptr, &modulo->trabalho());
    tela->resize(1366, 700);
    EXPECT_FALSE(tela->btnSalvar->isEnabled());
    // The window opens on the saved agenda, with code 1 padded to six digits.
    EXPECT_EQ(tela->edtCodAgenda->text(), QStringLiteral("000001"));
    EXPECT_EQ(tela->cbxFuncionario->currentText(), QStringLiteral("Rita"));
    tela->MonthCalendar1->setSelectedDate(QDate::currentDate().addDays(-1));
    // Stops the test here on a wrong count, because item() returns null for a missing row and the
    // next checks would dereference it.
    ASSERT_EQ(tela->DBGrid1->rowCount(), 2);
    EXPECT_EQ(tela->DBGrid1->item(0, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(tela->DBGrid1->item(1, 2)->foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(tela->DBGrid1->item(1, 0)->checkState(), Qt::Checked);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela->rbMensal->setChecked(true);
        tela->show();
        QApplication::processEvents();
        tela->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("agenda.png")));
        // Back to the daily filter after the picture, since the row counts below are those of the
        // selected day.
        tela->rbDiario->setChecked(true);
    }

    tela->btnIncluir->click();
    EXPECT_TRUE(tela->btnSalvar->isEnabled());
    EXPECT_FALSE(tela->btnIncluir->isEnabled());
    EXPECT_EQ(tela->edtCodAgenda->text(), QStringLiteral("000002"));
    tela->btnIncluirItem->click();
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    // Setting a cell's text makes the table signal a change, as typing would, so this checks the
    // path from the grid to the data.
    tela->DBGrid1->item(0, 2)->setText(QStringLiteral("Reunião"));
    EXPECT_EQ(tela->Dados().Itens().at(0).DESCRICAO, QStringLiteral("Reunião"));
    // The answer is queued first because the message appears inside the setText call: 31 February
    // does not exist.
    dialogos->Answer(mrOk);
    tela->DBGrid1->item(0, 1)->setText(QStringLiteral("31/02/2027 10:00"));
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Data/Hora inválida")));

    dialogos->Answer(mrNo);
    // A close event starts out accepted, so a false result after answering No means the window
    // refused to close. sendEvent returns only after the window has handled it.
    QCloseEvent fechar;
    QCoreApplication::sendEvent(tela.get(), &fechar);
    EXPECT_FALSE(fechar.isAccepted());
    dialogos->Answer(mrYes);
    QCloseEvent sair;
    QCoreApplication::sendEvent(tela.get(), &sair);
    EXPECT_TRUE(sair.isAccepted());
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Tem certeza que deseja sair sem salvar as alterações desta agenda?"));
    tela.reset();
    // Leaving with Yes dropped the unsaved agenda 2 with its appointment and its reserved code;
    // only agenda 1 remains in the three tables.
    EXPECT_EQ(contar("AGENDA"), 1);
    EXPECT_EQ(contar("ITEMAGENDA"), std::getenv("TALVEX_SCREENSHOTS") ? 5 : 2);
    EXPECT_EQ(contar("AUX_CODAGENDA"), 1);
}
