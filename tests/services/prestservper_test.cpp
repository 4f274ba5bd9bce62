// The filter screen of the service-order report by period: what its choices put in the filter record handed
// to the printout, and which orders and totals the printout's queries then take.
#include "servicos_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/services/rel_com_prest_serv.h"
#include "services/frm_prestservper.h"
#include "services/impressos_servicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cstdlib>
#include <functional>
#include <optional>

using talvex::services::FiltroOSPeriodo;

namespace {

// Keeps the record it gets and runs the printout's queries on it, as the printout does before laying out.
class PeriodoGravado : public talvex::services::IImpressosServicos {
public:
    // The connection is held by reference, so it has to stay open for as long as reports are run
    // through this recorder.
    explicit PeriodoGravado(TDBConnection& c) : m_conexao(c) {}
    // A call to one of the other three printouts marks the test as failed, since the period screen
    // is expected to ask for OSPeriodo alone.
    void OrdensServico(int, const QList<int>&, TDataSet&) override { ADD_FAILURE(); }
    void Promissorias(const QDate&, const QList<int>&, TDataSet&) override { ADD_FAILURE(); }
    void Listagem(const talvex::services::OpcoesListagemServicos&, TDataSet&) override { ADD_FAILURE(); }
    // Stands in for the printout: it keeps a copy of the filter, lets AbrirConsultasOSPeriodo open
    // both queries from it, and reads them into plain lists. A second run replaces the lists of
    // the first, so a test compares them after each click.
    void OSPeriodo(const FiltroOSPeriodo& f) override {
        Filtro = f;
        TDBQuery ordens(&m_conexao), somas(&m_conexao);
        talvex::reports::AbrirConsultasOSPeriodo(ordens, somas, f);
        Ordens.clear();
        for (; !ordens.Eof(); ordens.Next())
            Ordens << ordens.FieldByName(QStringLiteral("CODSERV")).AsInteger();
        Somas.clear();
        // The totals come from the query's current row, without a loop. The order of these names
        // fixes the positions in Somas: order 700 alone gives {30, 10, 100, 5}.
        for (const char* c : {"totalvenda", "totaldesc", "totalserv", "totalacres"})
            Somas << somas.FieldByName(QString::fromLatin1(c)).AsFloat();
    }
    // Stays empty until the screen hands over a filter, which is how a test can tell that a run
    // was stopped before the printout.
    std::optional<FiltroOSPeriodo> Filtro;
    QList<int> Ordens;
    QList<double> Somas; // venda, desconto, serviços, acréscimo

private:
    TDBConnection& m_conexao;
};

// Puts the recorder in the place of the real printout for the length of each test and opens the
// screen on the module's connection. Suppliers and customer 4 are inserted once per suite; the
// orders are inserted anew for each test, because the base SetUp empties their tables.
class PrestServPerTest : public talvex::test::ServicosTest {
protected:
    static void SetUpTestSuite() {
        ServicosTest::SetUpTestSuite();
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC", "NOMEFANT") VALUES (5, 'AUTO PECAS SUL LTDA', 'PECAS SUL'), )"
            R"((6, 'DISTRIBUIDORA NORTE', 'NORTE'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") VALUES (4, 'ANTONIO', 'ZULU COMERCIO', 3550308))"));
    }
    void SetUp() override {
        // The base SetUp goes first: it deletes the orders of the previous test, whose fixed codes
        // 700 to 704 would otherwise be inserted twice, and it creates modulo, which the lines
        // below use.
        ServicosTest::SetUp();
        // March: 700 (ANA with mechanic BETO) with two rows of supplier 5's product; 701 without employee;
        // 702 (BETO with mechanic ANA); 703 closed in April; 704 closed today.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "CODMECAN", "STATUS", "DATAEMISSAO", )"
            R"("DATAFECHA", "TOTALSERV", "TOTALVENDA", "DESCVALOR", "ACRESCIMO") VALUES )"
            R"((700, 1, 7, 8, 'FINALIZADO', '2026-03-01', '2026-03-10 17:30', 100, 30, 10, 5), )"
            R"((701, 3, NULL, NULL, 'EM ABERTO', '2026-03-02', '2026-03-31', 40, 0, 0, 0), )"
            R"((702, 1, 8, 7, 'FINALIZADO', '2026-03-03', '2026-03-01', 30, 0, 0, 0), )"
            R"((703, 2, 7, NULL, 'FINALIZADO', '2026-03-04', '2026-04-01', 20, 0, 0, 0), )"
            R"((704, 3, 7, NULL, 'FINALIZADO', current_date, current_date, 15, 0, 0, 0); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((700, 50, 1, 100), (701, 44, 1, 40), (702, 123, 1, 30); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "CODFORN") VALUES )"
            R"((700, 42, 1, 10, 5), (700, 42, 2, 10, 5))"));
        gravado = std::make_shared<PeriodoGravado>(modulo->trabalho());
        // ImpressosServicos() gives access to a shared holder, so the previous printout is kept
        // here and put back in TearDown; otherwise later tests would print through this recorder.
        anterior = talvex::services::ImpressosServicos();
        talvex::services::ImpressosServicos() = gravado;
        tela = std::make_unique<Tfrmprestservper>(modulo->trabalho());
    }
    void TearDown() override {
        // The screen was built on the connection of modulo, so it is destroyed before the base
        // TearDown releases that module.
        tela.reset();
        talvex::services::ImpressosServicos() = anterior;
        ServicosTest::TearDown();
    }
    // Closing dates in this period, both ends included, are those of 702 (1 March), 700 (10 March)
    // and 701 (31 March). Order 703 closes on 1 April and falls just outside.
    void marco() {
        tela->DateTimePicker1->setText(QStringLiteral("01/03/2026"));
        tela->DateTimePicker2->setText(QStringLiteral("31/03/2026"));
    }
    // Picks an entry by the code stored as its data, not by its text. A code the combo lacks gives
    // index -1, which leaves nothing chosen, so a wrong code shows up as a missing filter.
    static void escolher(QComboBox* c, int codigo) { c->setCurrentIndex(c->findData(codigo)); }
    // Marks a product as the operator does, through its grid row.
    void marcar(int codProd) {
        // The product code is in the user data of the first column. Only rows now in the grid can
        // be marked, so a product hidden by the search is silently passed over.
        for (int l = 0; l < tela->DBGrid1->rowCount(); ++l)
            if (tela->DBGrid1->item(l, 0)->data(Qt::UserRole).toInt() == codProd)
                tela->DBGrid1->item(l, 0)->setCheckState(Qt::Checked);
    }
    QStringList produtosDaGrade() const {
        QStringList r;
        for (int l = 0; l < tela->DBGrid1->rowCount(); ++l)
            r << tela->DBGrid1->item(l, 0)->text();
        return r;
    }

    std::shared_ptr<PeriodoGravado> gravado;
    std::shared_ptr<talvex::services::IImpressosServicos> anterior;
    std::unique_ptr<Tfrmprestservper> tela;
};

TEST_F(PrestServPerTest, ARunRightAfterOpeningTakesTodaysClosedOrdersInEveryStateSummarised) {
    tela->resize(1366, 700);
    // The layout must be able to shrink to 1366 by 700; a larger minimum would push controls out
    // of a window of that size.
    EXPECT_LE(tela->minimumSizeHint().width(), 1366);
    EXPECT_LE(tela->minimumSizeHint().height(), 700);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Relatório Serviços"));
    ASSERT_TRUE(tela->BitBtn1Click());
    // Checked as fatal because the next line dereferences the optional.
    ASSERT_TRUE(gravado->Filtro);
    const FiltroOSPeriodo& f = *gravado->Filtro;
    EXPECT_EQ(f.DataInicial, QDate::currentDate());
    EXPECT_EQ(f.DataFinal, QDate::currentDate());
    EXPECT_EQ(f.TipoData, 2);
    EXPECT_EQ(f.Estado, QStringLiteral("TODOS"));
    EXPECT_EQ(f.Opcao, 1);
    // A code of 0 stands for no choice, so one sum checks the four look-ups together.
    EXPECT_EQ(f.CodCli + f.CodVend + f.CodMecan + f.CodForn, 0);
    EXPECT_TRUE(f.CodProds.isEmpty());
    EXPECT_FALSE(f.SoComissao);
    // The closing date of 704 is the database's current date, while the other orders have fixed
    // dates in March and April 2026.
    EXPECT_EQ(gravado->Ordens, QList<int>{704});
}

TEST_F(PrestServPerTest, EveryChoiceReachesTheRecordWithItsName) {
    marco();
    // Index 0 selects by issue date and reaches the record as TipoData 0; the screen opens on 2,
    // the closing date.
    tela->ComboBoxDATA->setCurrentIndex(0);
    tela->rbFinalizado->setChecked(true);
    tela->rbDetalhado->setChecked(true);
    tela->ckComissao->setChecked(true);
    escolher(tela->DBLookupComboBox1, 1);
    escolher(tela->DBLookupComboBox2, 7);
    escolher(tela->DBLookupComboBox4, 8);
    escolher(tela->DBLookupComboBox3, 5);
    ASSERT_TRUE(tela->BitBtn1Click());
    const FiltroOSPeriodo& f = *gravado->Filtro;
    EXPECT_EQ(f.DataInicial, QDate(2026, 3, 1));
    EXPECT_EQ(f.DataFinal, QDate(2026, 3, 31));
    EXPECT_EQ(f.TipoData, 0);
    EXPECT_EQ(f.Estado, QStringLiteral("FINALIZADO"));
    EXPECT_EQ(f.Opcao, 0);
    EXPECT_TRUE(f.SoComissao);
    EXPECT_EQ(f.CodCli, 1);
    EXPECT_EQ(f.CodVend, 7);
    EXPECT_EQ(f.NomeVendedor, QStringLiteral("ANA"));
    EXPECT_EQ(f.CodMecan, 8);
    // BETO is seeded as inactive, so this also needs the mechanic look-up to offer inactive
    // employees.
    EXPECT_EQ(f.NomeMecanico, QStringLiteral("BETO"));
    EXPECT_EQ(f.CodForn, 5);
    // The name passed on is the supplier's NOMEFANT, not its RAZAOSOC, which is AUTO PECAS SUL
    // LTDA.
    EXPECT_EQ(f.NomeFornecedor, QStringLiteral("PECAS SUL"));
    // Order 702 has the same customer and the same two people but in swapped roles, so it must
    // drop out here.
    EXPECT_EQ(gravado->Ordens, QList<int>{700});
}

// The period's orders and totals under each choice: an order without employee is listed and totalled alike,
// each combo filters by its own choice, and a supplier's totals take each order's figures once.
TEST_F(PrestServPerTest, OrdersAndTotalsOfEachChoice) {
    // One choice on a freshly opened screen with the March period, and the orders and totals
    // expected from it. The orders are compared in sequence, so the sorting is checked too.
    struct Caso {
        const char* nome;
        std::function<void(Tfrmprestservper&)> escolha;
        QList<int> ordens;
        QList<double> somas;
    };
    // Without a filter the services add up to 100 + 40 + 30 = 170 for 700, 701 and 702. By issue
    // date 703 comes in as well, giving 190, and the sequence changes to that of issue. Order 700
    // has two rows of supplier 5; counting it once per row would give 200 instead of 100.
    const Caso casos[] = {
        {"nenhum filtro", [](Tfrmprestservper&) {}, {702, 700, 701}, {30, 10, 170, 5}},
        {"Em Aberto", [](Tfrmprestservper& t) { t.rbEmAberto->setChecked(true); }, {701}, {0, 0, 40, 0}},
        {"cliente", [](Tfrmprestservper& t) { escolher(t.DBLookupComboBox1, 3); }, {701}, {0, 0, 40, 0}},
        {"funcionário A, mecânico B",
         [](Tfrmprestservper& t) {
             escolher(t.DBLookupComboBox2, 7);
             escolher(t.DBLookupComboBox4, 8);
         },
         {700},
         {30, 10, 100, 5}},
        {"mecânico A escolhido antes do funcionário B",
         [](Tfrmprestservper& t) {
             // The mechanic is chosen first and the employee second, so a combo that overwrote the
             // other's choice would show here: the swapped pair belongs to 700, this one to 702.
             escolher(t.DBLookupComboBox4, 7);
             escolher(t.DBLookupComboBox2, 8);
         },
         {702},
         {0, 0, 30, 0}},
        {"fornecedor com duas linhas na ordem",
         [](Tfrmprestservper& t) { escolher(t.DBLookupComboBox3, 5); },
         {700},
         {30, 10, 100, 5}},
        {"fornecedor sem produtos",
         [](Tfrmprestservper& t) { escolher(t.DBLookupComboBox3, 6); },
         {},
         {0, 0, 0, 0}},
        {"emissão",
         [](Tfrmprestservper& t) { t.ComboBoxDATA->setCurrentIndex(0); },
         {700, 701, 702, 703},
         {30, 10, 190, 5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new screen for each case keeps the choices of one case from filtering the next. The
        // recorder is shared, but each run overwrites its lists.
        tela = std::make_unique<Tfrmprestservper>(modulo->trabalho());
        marco();
        c.escolha(*tela);
        ASSERT_TRUE(tela->BitBtn1Click());
        EXPECT_EQ(gravado->Ordens, c.ordens);
        // The doubles are compared exactly, which works because the seeded amounts are whole
        // numbers.
        EXPECT_EQ(gravado->Somas, c.somas);
    }
}

TEST_F(PrestServPerTest, OrdersOfOneDayGoByTheCustomersCorporateName) {
    // Moves 701 to customer 4 and to the closing moment of 700, so the date no longer separates
    // them. By NOME, ANTONIO would come before JOAO; by RAZAOSOC, JOAO DA SILVA ME comes before
    // ZULU COMERCIO, which puts 700 first. Order 702 still leads because it closed on 1 March.
    s_db->exec(QStringLiteral(
        R"(UPDATE "SERVICOS" SET "CODCLI" = 4, "DATAFECHA" = '2026-03-10 17:30' WHERE "CODSERV" = 701)"));
    marco();
    ASSERT_TRUE(tela->BitBtn1Click());
    EXPECT_EQ(gravado->Ordens, (QList<int>{702, 700, 701}));
}

TEST_F(PrestServPerTest, MarkedServicesAllFilterAndSwitchToTheDetailedListingWithoutSupplier) {
    marco();
    // The supplier is chosen before any product is marked, so that the test can see the marks
    // override it.
    escolher(tela->DBLookupComboBox3, 5);
    marcar(50);
    // Another text in the search leaves the marks on the products marked.
    tela->Edit1->setText(QStringLiteral("junta"));
    // The lower-case text finds the upper-case description, and product 50 is now out of the grid.
    // Its mark therefore has to be remembered outside the visible rows.
    ASSERT_EQ(produtosDaGrade(), QStringList{QStringLiteral("JUNTA")});
    marcar(123);
    tela->Edit1->clear();
    tela->DBGrid1->setCurrentCell(0, 0);
    // The picture is saved only when the environment variable names a folder; an ordinary run
    // skips this block.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela->resize(1366, 740);
        tela->show();
        // Pending events are handled before the grab so that the layout for the new size is
        // already in place.
        QApplication::processEvents();
        tela->grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("relatorio_servicos.png")));
    }
    ASSERT_TRUE(tela->BitBtn1Click());
    const FiltroOSPeriodo& f = *gravado->Filtro;
    EXPECT_EQ(f.CodProds, (QList<int>{50, 123}));
    EXPECT_EQ(f.Opcao, 0);
    EXPECT_EQ(f.CodForn, 0);
    EXPECT_TRUE(f.NomeFornecedor.isEmpty());
    EXPECT_TRUE(tela->rbDetalhado->isChecked());
    EXPECT_TRUE(tela->DBLookupComboBox3->currentText().isEmpty());
    // An order needs just one of the marked products: 700 has service 50 and 702 has product 123,
    // while 701 has only 44. Services total 100 + 30 = 130.
    EXPECT_EQ(gravado->Ordens, (QList<int>{702, 700}));
    EXPECT_EQ(gravado->Somas, (QList<double>{30, 10, 130, 5}));
}

TEST_F(PrestServPerTest, TheServiceSearchTakesTheTextLiterally) {
    // Five is the number of seeded products, so an empty search lists goods and services alike.
    EXPECT_EQ(produtosDaGrade().size(), 5);
    tela->Edit1->setText(QStringLiteral("filtro"));
    EXPECT_EQ(produtosDaGrade(), QStringList{QStringLiteral("FILTRO DE OLEO")});
    // As LIKE wildcards, the percent sign would list everything and _UNTA would find JUNTA. Taken
    // as plain characters, none of these texts occurs in a description.
    for (const char* t : {"X' OR '1'='1", "%", "_UNTA", "'; DELETE FROM \"CADPROD\"; --"}) {
        tela->Edit1->setText(QString::fromUtf8(t));
        EXPECT_TRUE(produtosDaGrade().isEmpty()) << t;
    }
    // Products are seeded once per suite and SetUp does not insert them again, so a lost row would
    // also disturb the tests that follow.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 5);
}

TEST_F(PrestServPerTest, AnInvalidOrEmptyDateStopsWithItsMessage) {
    for (const char* t : {"31/02/2026", "__/__/____", "  /  /    "}) {
        SCOPED_TRACE(t);
        // Setting both dates again leaves the end date as the only invalid one. The last two texts
        // are a date mask with nothing typed in.
        marco();
        tela->DateTimePicker2->setText(QString::fromUtf8(t));
        // The reply is scripted before the click, because the message is raised while BitBtn1Click
        // runs.
        dialogos->Answer(mrOk);
        EXPECT_FALSE(tela->BitBtn1Click());
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Data Inválida!"));
        // No run succeeds in any of the three rounds, so the record must still be empty after
        // each.
        EXPECT_FALSE(gravado->Filtro);
    }
}

TEST_F(PrestServPerTest, EnteringALookUpClearsItsChoice) {
    for (QComboBox* c : {tela->DBLookupComboBox1, tela->DBLookupComboBox2, tela->DBLookupComboBox4,
                         tela->DBLookupComboBox3}) {
        c->setCurrentIndex(1);
        // Makes sure there was a choice to clear; with an empty look-up the check below would pass
        // without proving anything.
        ASSERT_FALSE(c->currentText().isEmpty());
        // The focus event is sent straight to the combo, so the test needs neither a visible
        // window nor real keyboard focus.
        QFocusEvent entrada(QEvent::FocusIn);
        QCoreApplication::sendEvent(c, &entrada);
        EXPECT_TRUE(c->currentText().isEmpty()) << c->objectName().toStdString();
    }
    // Clearing the text is not enough: the run shows that the codes behind the four look-ups are
    // gone too.
    ASSERT_TRUE(tela->BitBtn1Click());
    EXPECT_EQ(gravado->Filtro->CodCli + gravado->Filtro->CodVend + gravado->Filtro->CodMecan +
                  gravado->Filtro->CodForn,
              0);
}

} // namespace
