// Delivery routes, vehicles and the route questions on the base schema as shipped, driven as a dispatch
// clerk: a login of the group "user" with the rights the permission screen gives for routes and vehicles.
#include "../app/users_fixture.h"
#include "app/cad_user_permissoes.h"
#include "commerce/delivery/delivery_exceptions.h"
#include "commerce/delivery/frm_expedicao.h"
#include "commerce/delivery/frm_rotas.h"
#include "commerce/delivery/frm_veiculos.h"
#include "commerce/delivery/modelo_dao_rotas.h"
#include "commerce/delivery/rotas_dados.h"
#include "commerce/delivery/veiculos_dados.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "qstring_print.h"
#include "registers/consulta_produto_dados.h"
#include "registers/escolha_destino.h"
#include "registers/frm_selecao.h"
#include "registers/registers_exceptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using talvex::commerce::RotasDados;
using talvex::commerce::VeiculosDados;
using talvex::sales::EscolhaTripla;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

// Screens and data objects log in as the clerk through sessao(), while outra is a second
// connection, as the server's user, that sees just what has been committed. The database and the
// login are static and last for a suite. RotasConsultaTest inherits the suite set-up, so it runs
// again there after this suite's objects have been released.
class EntregaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The order matters: the role helper is built on the database, and the login must exist
        // before rights can be granted to it.
        s_db = std::make_unique<TestDatabase>(QStringLiteral("entrega"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_papel = RolesDeTeste::nome(QStringLiteral("expedidor"));
        s_senha = s_roles->criar(QStringLiteral("expedidor"), AtributosGrupo(QStringLiteral("user")),
                                 QStringLiteral("user"));
        auto servico = s_roles->conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario papeis(servico.get());
        const QString s = QStringLiteral("S");
        for (const char* area : {"Cadastros - Rotas", "Cadastros - Veículos"})
            papeis.ExecutarDireitos(TextoDireitos(
                TabelasDaArea(QString::fromUtf8(area), QStringLiteral("Talvex")), s_papel, s, s, s, s));
        // The rights are granted in this connection's transaction; until it commits, the clerk's
        // own sessions would not have them.
        servico->Commit();
        // SetUp does not empty CADCIDADE, so the cities are stored once here. ON CONFLICT DO
        // NOTHING lets the insert pass if the schema already comes with one of these codes.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (4106902, 'CURITIBA', 'PR'), )"
            R"((4113700, 'LONDRINA', 'PR'), (4205407, 'FLORIANOPOLIS', 'SC') ON CONFLICT DO NOTHING)"));
    }
    static void TearDownTestSuite() {
        // The roles were created on this database, so their helper goes before it.
        s_roles.reset();
        s_db.reset();
    }
    void SetUp() override {
        // RESTART IDENTITY makes generated ids independent of the tests that ran before. TRUNCATE
        // needs an exclusive lock, so a connection still holding a transaction on one of these
        // tables would block it. PostgreSQL also refuses to truncate a table that an unlisted one
        // refers to by foreign key, so such a table has to join this list.
        s_db->exec(QStringLiteral(
            R"(TRUNCATE "VENDAS", rotas, rotas_cidades, "VEICULOS", "CADFORN", "CADVEND" RESTART IDENTITY)"));
        outra = s_roles->conectar(s_db->server().user, s_db->server().password);
    }
    // Logging in as the clerk rather than as the server's user means that a right missing from the
    // clerk's group or areas makes the tests fail.
    static talvex::registers::SessaoBanco sessao() {
        return {s_db->name(), s_db->server().host, s_papel, s_senha, s_db->server().port};
    }
    // What another workstation reads now.
    QString ler(const QString& sql) {
        const QString r = outra->ExecSQLScalar(sql).toString();
        // Ends the read, so that the next call sees later commits and no lock is left for the
        // connection under test to wait on.
        outra->Commit();
        return r;
    }
    // Reads by row index in the order of the list, so a comparison with the result checks the
    // sorting as well as the content.
    static QStringList coluna(const TDBQuery& q, const char* campo) {
        QStringList r;
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, QString::fromLatin1(campo)).toString();
        return r;
    }

    static std::unique_ptr<TestDatabase> s_db;
    static std::unique_ptr<RolesDeTeste> s_roles;
    static QString s_papel, s_senha;
    // The expedition screen and the consulta query borrow this connection, so it has to outlive
    // them.
    std::unique_ptr<TDBConnection> outra;
};

std::unique_ptr<TestDatabase> EntregaTest::s_db;
std::unique_ptr<RolesDeTeste> EntregaTest::s_roles;
QString EntregaTest::s_papel, EntregaTest::s_senha;

TEST_F(EntregaTest, TheRouteSearchListsByNameAndKeepsTheTypedTextAsText) {
    // Stored out of alphabetical order, so that the sorted result proves something. The text "nor"
    // is found in either case and at any place in the name, which is why it also brings CENTRO
    // NORTE.
    s_db->exec(QStringLiteral("INSERT INTO rotas (descricao) VALUES ('SUL'), ('NORTE'), ('CENTRO NORTE')"));
    RotasDados rotas(sessao());
    const struct {
        const char* texto;
        const char* nomes;
    } casos[] = {{"", "CENTRO NORTE,NORTE,SUL"},
                 {"nor", "CENTRO NORTE,NORTE"},
                 {"x' or '1'='1", ""},
                 {"'); delete from rotas; --", ""}};
    for (const auto& c : casos) {
        rotas.Pesquisar(QString::fromUtf8(c.texto));
        EXPECT_EQ(coluna(rotas.Rotas(), "descricao").join(u','), QString::fromUtf8(c.nomes)) << c.texto;
    }
    // The last text contains a delete statement; three routes still stored show that it was looked
    // for and not executed.
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas")), QStringLiteral("3"));
}

TEST_F(EntregaTest, ANewRouteIsStoredByItsFirstCityAndAnEmptyPickAddsNoRow) {
    RotasDados rotas(sessao());
    rotas.AdicionarRota();
    // Until it is stored, the new route has id 0 and no cities. A city row needs the route's id,
    // so AdicionarCidades has to store the route first.
    EXPECT_EQ(rotas.IdRotaAtual(), 0);
    EXPECT_TRUE(rotas.Cidades().IsEmpty());
    // Small letters and a trailing blank: the name is expected to be stored trimmed and in
    // capitals.
    rotas.Rotas().FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("litoral "));

    // The picker was cancelled: the route is stored (other workstations see it), no city row is.
    rotas.AdicionarCidades({});
    ASSERT_GT(rotas.IdRotaAtual(), 0);
    EXPECT_EQ(ler(QStringLiteral("select string_agg(descricao, ',') from rotas")), QStringLiteral("LITORAL"));
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas_cidades")), QStringLiteral("0"));

    // Given as Florianópolis, then Curitiba, the cities come back sorted by name.
    rotas.AdicionarCidades({4205407, 4106902});
    EXPECT_EQ(coluna(rotas.Cidades(), "cidade").join(u','), QStringLiteral("CURITIBA,FLORIANOPOLIS"));
    EXPECT_EQ(coluna(rotas.Cidades(), "uf").join(u','), QStringLiteral("PR,SC"));
    EXPECT_EQ(
        ler(QStringLiteral("select count(*) from rotas_cidades where id_rota = %1").arg(rotas.IdRotaAtual())),
        QStringLiteral("2"));

    // Takes positions in the sorted list, not city codes: position 0 is CURITIBA, so FLORIANOPOLIS
    // remains.
    rotas.ExcluirCidades({0});
    EXPECT_EQ(coluna(rotas.Cidades(), "cidade").join(u','), QStringLiteral("FLORIANOPOLIS"));
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas_cidades")), QStringLiteral("1"));
}

TEST_F(EntregaTest, DeletingRoutesTakesTheirCitiesAndKeepsARouteThatSalesName) {
    s_db->exec(QStringLiteral(
        "INSERT INTO rotas (id_rota, descricao) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'); "
        "INSERT INTO rotas_cidades (id_rota, id_cidade) VALUES (1, 4106902), (1, 4113700), (4, 4205407); "
        R"(INSERT INTO "VENDAS" ("CODVENDA", "ID_ROTA", "DELETADO") VALUES (10, 4, true))"));
    RotasDados rotas(sessao());
    // The list is already loaded when the object is built, so no search is needed before positions
    // can be used. Positions 0, 1 and 2 are A, B and C. D then moves up to position 0, which is
    // what the next deletion names.
    rotas.ExcluirRotas({0, 1, 2});
    EXPECT_EQ(coluna(rotas.Rotas(), "descricao").join(u','), QStringLiteral("D"));
    EXPECT_EQ(ler(QStringLiteral("select string_agg(id_rota::text, ',') from rotas_cidades")),
              QStringLiteral("4"));

    // Even a deleted sale keeps its route: the sale is still there to be read.
    try {
        // A try block instead of EXPECT_THROW, because the message is checked too: it has to name
        // the route by its description.
        rotas.ExcluirRotas({0});
        ADD_FAILURE() << "a route that sales name was deleted";
    } catch (const EEntrega& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("A rota D está informada em vendas e não pode ser excluída. Troque a "
                                 "rota dessas vendas antes de excluí-la."));
    }
    // A refusal must leave both the route and its city row. Removing the cities before noticing
    // the sale would show up here.
    EXPECT_EQ(coluna(rotas.Rotas(), "descricao").join(u','), QStringLiteral("D"));
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas_cidades where id_rota = 4")),
              QStringLiteral("1"));
}

TEST_F(EntregaTest, AVehicleMissingItemsListsThemInOrderAndIsNotStored) {
    VeiculosDados veiculos(sessao());
    veiculos.Adicionar();
    // With the model alone filled in, the nine other required items have to be reported, in the
    // sequence listed below.
    veiculos.Query().FieldByName(QStringLiteral("MODELO")).SetAsString(QStringLiteral("VW 24.280"));
    EXPECT_FALSE(veiculos.Salvar());
    EXPECT_EQ(
        veiculos.FMsg.split(u'\n', Qt::SkipEmptyParts),
        (QStringList{QStringLiteral("Informe a Placa!"), QStringLiteral("Informe a UF!"),
                     QStringLiteral("Informe a Tara!"), QStringLiteral("Informe a Capacidade Kg!"),
                     QStringLiteral("Informe a Capacidade M3!"), QStringLiteral("Informe o Tipo de Rodado!"),
                     QStringLiteral("Informe o Tipo de Carroceria!"),
                     QStringLiteral("Informe o Tipo de Veículo!"),
                     QStringLiteral("Informe o Tipo de Propriedade!")}));
    // The refused record stays in edit, so the user can complete it and save again.
    EXPECT_TRUE(veiculos.Editando());
    // A post by any other path (a move in the list while editing) is refused the same way.
    EXPECT_THROW(veiculos.Query().Post(), EEntrega);
    veiculos.Cancelar();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VEICULOS")")), QStringLiteral("0"));
}

TEST_F(EntregaTest, AThirdPartyVehicleIsStoredWithoutOwnerDataAndSeenAtOnceElsewhere) {
    VeiculosDados veiculos(sessao());
    veiculos.Adicionar();
    TDBQuery& v = veiculos.Query();
    // Model, plate and state are given in small letters and expected back in capitals, while
    // choices such as "Cavalo Mecânico" keep their spelling. The owner's name is left out on
    // purpose: Salvar must accept a third-party vehicle without it.
    const QList<QPair<const char*, QVariant>> valores{{"MODELO", QStringLiteral("scania r450")},
                                                      {"PLACA", QStringLiteral("abc1d23")},
                                                      {"UF", QStringLiteral("pr")},
                                                      {"TARA", 9000},
                                                      {"CAP_KG", 27000},
                                                      {"CAP_M3", 90},
                                                      {"TP_ROD", QStringLiteral("Cavalo Mecânico")},
                                                      {"TP_CAR", QStringLiteral("Não Aplicável")},
                                                      {"TIPO_VEICULO", QStringLiteral("Tração")},
                                                      {"TIPO_PROPRIEDADE", QStringLiteral("Terceiro")}};
    for (const auto& [campo, valor] : valores)
        v.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
    ASSERT_TRUE(veiculos.Salvar()) << veiculos.FMsg.toStdString();
    // Committed with the post: another workstation reads it while this screen is still open.
    EXPECT_EQ(ler(QStringLiteral(
                  R"(select "MODELO" || '|' || "PLACA" || '|' || "UF" || '|' || "TP_ROD" || '|' || )"
                  R"("TIPO_PROPRIEDADE" || '|' || coalesce("NOME_PROPRIETARIO", '-') from "VEICULOS")")),
              QStringLiteral("SCANIA R450|ABC1D23|PR|Cavalo Mecânico|Terceiro|-"));

    // One search text covers both plate and model, in either case: "1d2" lies inside the plate,
    // "SCANIA" and "r45" in the model.
    for (const char* parte : {"1d2", "SCANIA", "r45"}) {
        veiculos.Pesquisar(QString::fromLatin1(parte));
        EXPECT_EQ(coluna(veiculos.Query(), "PLACA"), QStringList{QStringLiteral("ABC1D23")}) << parte;
    }
    veiculos.Pesquisar(QStringLiteral("XYZ"));
    EXPECT_TRUE(veiculos.Query().IsEmpty());

    // The search for XYZ left the list empty. Excluir works by position, so the vehicle has to be
    // listed again before position 0 can mean it.
    veiculos.Pesquisar(QString());
    veiculos.Excluir({0});
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VEICULOS")")), QStringLiteral("0"));
}

// Route 1 on 10/03: two settled and unsettled sales with vehicle 1 and carrier 50, one unsettled with vehicle
// 2, a deleted one with vehicle 3; route 2 only on another day.
class RotasConsultaTest : public EntregaTest {
protected:
    void SetUp() override {
        // Must come first: it empties the tables filled below and opens the connection that
        // consulta runs on.
        EntregaTest::SetUp();
        // CODVEND_SUB stands on the supervisor's row and points to the seller supervised: the 2 on
        // seller 9 makes SUPERVISORA the supervisor of BETO. ANA and CARLA have none.
        s_db->exec(QStringLiteral(
            "INSERT INTO rotas (id_rota, descricao) VALUES (1, 'OESTE'), (2, 'LESTE'); "
            R"(INSERT INTO "VEICULOS" ("CODVEICULO", "MODELO", "PLACA") VALUES (1, 'TRUCK 1', 'AAA1111'), )"
            R"((2, 'VAN 2', 'BBB2222'), (3, 'TOCO 3', 'CCC3333'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC") VALUES (50, 'TRANSPORTES SOL'), (51, 'LUA CARGAS'); )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "CODVEND_SUB") VALUES (1, 'ANA', NULL), (2, 'BETO', NULL), )"
            R"((3, 'CARLA', NULL), (9, 'SUPERVISORA', 2); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "ID_ROTA", "DATA_ENTREGA", "CODVEICULO", "CODTRANSP", "CODVEND", )"
            R"("FINANCEIRO_EFETIVADO", "DELETADO") VALUES )"
            R"((1, 1, '2026-03-10', 1, 50, 1, true, false), (2, 1, '2026-03-10', 1, 50, 1, false, false), )"
            R"((3, 1, '2026-03-10', 2, 50, 2, false, false), (4, 1, '2026-03-10', 3, 51, 1, true, true), )"
            R"((5, 2, '2026-03-11', 1, 51, 2, true, false), (6, 2, '2026-03-12', 2, 51, 3, true, false))"));
        consulta = std::make_unique<TDBQuery>(outra.get());
    }
    // Joins two columns of each row with a slash. A missing value leaves its side empty, so
    // "OESTE/" is a row without a supervisor.
    QStringList linhas(const char* a, const char* b) const {
        QStringList r;
        for (int i = 0; i < consulta->RecordCount(); ++i)
            r << consulta->ValueAt(i, QString::fromLatin1(a)).toString() + u'/' +
                     consulta->ValueAt(i, QString::fromLatin1(b)).toString();
        return r;
    }
    // Being a member of the derived class, it is destroyed before outra, the connection it uses.
    std::unique_ptr<TDBQuery> consulta;
};

TEST_F(RotasConsultaTest, DeliveriesOfADayComeOncePerRouteVehicleAndCarrierUnderTheFinancialBox) {
    TModeloDAORotas dao(*consulta);
    // On 10/03, sales 1 and 2 share route, vehicle and carrier and give one TRUCK 1 row; sale 3
    // gives VAN 2. Sale 4 is deleted, so TOCO 3 does not appear. Marcada keeps the settled sale 1
    // and so TRUCK 1 alone. Desmarcada keeps sales 2 and 3 and so both vehicles, the same rows as
    // with no choice.
    const struct {
        EscolhaTripla caixa;
        const char* rota;
        QStringList esperado;
    } casos[] = {
        {EscolhaTripla::Qualquer, "", {QStringLiteral("OESTE/TRUCK 1"), QStringLiteral("OESTE/VAN 2")}},
        {EscolhaTripla::Marcada, "", {QStringLiteral("OESTE/TRUCK 1")}},
        {EscolhaTripla::Desmarcada, "", {QStringLiteral("OESTE/TRUCK 1"), QStringLiteral("OESTE/VAN 2")}},
        {EscolhaTripla::Qualquer, "2", {}},
        {EscolhaTripla::Qualquer, " 1 ", {QStringLiteral("OESTE/TRUCK 1"), QStringLiteral("OESTE/VAN 2")}},
    };
    for (const auto& c : casos) {
        dao.FFinanceiroEfetivado = c.caixa;
        // The route is passed as text: empty means no restriction, and blanks around the number
        // are ignored. Route 2 gives nothing because its deliveries are on the 11th and the 12th.
        dao.ConsultarEntregas(QStringLiteral("10/03/2026"), QString::fromLatin1(c.rota));
        EXPECT_EQ(linhas("descricao", "MODELO"), c.esperado) << int(c.caixa) << " rota '" << c.rota << "'";
    }
    dao.FFinanceiroEfetivado = EscolhaTripla::Qualquer;
    dao.ConsultarEntregas(QStringLiteral("11/03/2026"), QString());
    EXPECT_EQ(linhas("descricao", "RAZAOSOC"), QStringList{QStringLiteral("LESTE/LUA CARGAS")});
    // Text that is more than a number raises an exception, unlike a valid id without deliveries,
    // which gives an empty list.
    EXPECT_THROW(dao.ConsultarEntregas(QStringLiteral("10/03/2026"), QStringLiteral("1 or 1=1")),
                 talvex::registers::EValorNaoPermitido);
}

TEST_F(RotasConsultaTest, SalesOfAPeriodByTheGivenSellersWithCarrierAndSupervisor) {
    TModeloDAORotas dao(*consulta);
    // Sellers 1 and 2 have sales 1, 2, 3 and 5 in this period, 4 being deleted. Sales 1 and 2
    // differ just in number and in the financial flag and come as one row, so three rows are
    // expected, sorted by route name.
    dao.ConsultarVendas(QStringLiteral("10/03/2026"), QStringLiteral("12/03/2026"), QStringLiteral("1,2"));
    EXPECT_EQ(linhas("descricao", "RAZAOSOC"),
              (QStringList{QStringLiteral("LESTE/LUA CARGAS"), QStringLiteral("OESTE/TRANSPORTES SOL"),
                           QStringLiteral("OESTE/TRANSPORTES SOL")}));
    // Sales 5 and 3 are BETO's and carry his supervisor. The OESTE row with nothing after the
    // slash is ANA's, which shows that a seller without a supervisor is not dropped.
    EXPECT_EQ(linhas("descricao", "supervisor"),
              (QStringList{QStringLiteral("LESTE/SUPERVISORA"), QStringLiteral("OESTE/"),
                           QStringLiteral("OESTE/SUPERVISORA")}));
    // Seller 3's one sale is on the 12th, so this also shows that the last day of the period is
    // included.
    dao.ConsultarVendas(QStringLiteral("10/03/2026"), QStringLiteral("12/03/2026"), QStringLiteral("3"));
    EXPECT_EQ(linhas("descricao", "RAZAOSOC"), QStringList{QStringLiteral("LESTE/LUA CARGAS")});
    // One bad code refuses the whole list: "1,x" fails although 1 is a valid seller.
    for (const char* codigos : {"x", "1,x", "1); delete from rotas; --"})
        EXPECT_THROW(dao.ConsultarVendas(QStringLiteral("10/03/2026"), QStringLiteral("12/03/2026"),
                                         QString::fromLatin1(codigos)),
                     talvex::registers::EValorNaoPermitido)
            << codigos;
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas")), QStringLiteral("2"));
}

// The route screen with the real city picker answered in place of a person: the register page of an empty
// list is refused, a cancelled pick makes no row, a chosen city comes back to the "Rotas" tab.
TEST_F(EntregaTest, TheRouteScreenTakesTheCityThePickerHandsBackToItsTab) {
    ScopedScriptedDialogs dialogos;
    TfrmRotas tela(sessao());
    // Takes the place of the main window's lookup of an open form by tab name. Under "Rotas" it
    // returns this screen, which is how a picked city finds its way back.
    talvex::registers::FormularioAtivo = [&](const QString& aba) -> QWidget* {
        return aba == QLatin1String("Rotas") ? &tela : nullptr;
    };
    // Queued beforehand, because the warning opens inside setCurrentIndex and needs its answer
    // there.
    dialogos->Answer(mrOk);
    tela.pgcPrincipal->setCurrentIndex(1);
    ASSERT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Selecione ou adicione uma rota!")});
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Atenção"));
    EXPECT_EQ(tela.pgcPrincipal->currentIndex(), 0);

    tela.AdicionarRota();
    EXPECT_EQ(tela.pgcPrincipal->currentIndex(), 1);
    tela.Dados().Rotas().FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("SERRA"));
    QString cidade;
    // Runs in place of the dialog's own loop. It reads cidade by reference, so an empty text acts
    // as a cancel, and assigning a name changes what the next pick does. The cast to a reference
    // throws if a dialog other than the city picker is opened.
    talvex::registers::ExecucaoEscolha = [&](QDialog& d) {
        auto& picker = dynamic_cast<TFrmConsCidade&>(d);
        if (cidade.isEmpty()) {
            picker.reject();
            return;
        }
        picker.edtPesquisa->setText(cidade);
        picker.RetornaCodigo();
    };
    // Cancelled pick: the route typed so far is stored all the same, as with an empty list passed
    // to AdicionarCidades.
    tela.AdicionarCidade();
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas_cidades")), QStringLiteral("0"));
    EXPECT_EQ(ler(QStringLiteral("select descricao from rotas")), QStringLiteral("SERRA"));
    // Just the start of the name, so the picker has to find LONDRINA and hand back its code,
    // 4113700.
    cidade = QStringLiteral("LONDR");
    tela.AdicionarCidade();
    // Both hooks outlive this test but hold references to its locals, so they have to be cleared
    // before it ends.
    talvex::registers::ExecucaoEscolha = nullptr;
    talvex::registers::FormularioAtivo = nullptr;
    EXPECT_EQ(coluna(tela.Dados().Cidades(), "cidade"), QStringList{QStringLiteral("LONDRINA")});
    EXPECT_EQ(ler(QStringLiteral("select id_cidade from rotas_cidades")), QStringLiteral("4113700"));
    // The one queued answer was used by the warning at the start, so no expected box failed to
    // appear.
    EXPECT_EQ(dialogos->Pending(), 0);
}

TEST_F(EntregaTest, ClosingTheVehicleScreenWithAnIncompleteVehicleWarnsAndDropsIt) {
    ScopedScriptedDialogs dialogos;
    TfrmVeiculos tela(sessao());
    int fechadas = 0;
    // Counts the requests to close the tab, since there is no main window here to carry them out.
    // It refers to a local and is cleared right after the closing.
    TfrmBaseCadastro::FecharAba = [&](QWidget*) { ++fechadas; };
    tela.Adicionar();
    tela.edtModelo->setText(QStringLiteral("VAN"));
    dialogos->Answer(mrOk);
    tela.Fechar();
    TfrmBaseCadastro::FecharAba = nullptr;
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Atenção"));
    // Checks the two ends of the list; the test on incomplete vehicles compares it whole.
    EXPECT_TRUE(dialogos->Shown()[0].text.startsWith(QStringLiteral("Informe a Placa!\nInforme a UF!")));
    EXPECT_TRUE(dialogos->Shown()[0].text.endsWith(QStringLiteral("Informe o Tipo de Propriedade!")));
    // The warning does not hold the screen open: the tab is closed once, the edit is dropped and
    // nothing is stored.
    EXPECT_EQ(fechadas, 1);
    EXPECT_FALSE(tela.Dados().Editando());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VEICULOS")")), QStringLiteral("0"));
}

// At 1366x768 (less the main window's menu and tab bar) each screen keeps its commands in view; with
// TALVEX_SCREENSHOTS set the screens are saved as drawn there.
TEST_F(EntregaTest, TheScreensFitTheDisplayWithTheirCommandsInView) {
    s_db->exec(QStringLiteral(
        "INSERT INTO rotas (id_rota, descricao) VALUES (1, 'LITORAL NORTE'), (2, 'NORTE PIONEIRO'), (3, "
        "'SERRA'); "
        "INSERT INTO rotas_cidades (id_rota, id_cidade) VALUES (2, 4113700), (2, 4106902), (2, 4205407); "
        R"(INSERT INTO "VEICULOS" ("MODELO", "PLACA", "UF", "TARA", "CAP_KG", "CAP_M3", "TP_ROD", "TP_CAR", )"
        R"("TIPO_VEICULO", "TIPO_PROPRIEDADE") VALUES ('VW DELIVERY 11.180', 'RTA4B21', 'PR', 4200, 7000, 40, )"
        R"('Toco', 'Fechada', 'Tração', 'Próprio'), ('FIAT DUCATO', 'QWE9J87', 'SC', 2100, 1500, 12, 'VAN', )"
        R"('Fechada', 'Tração', 'Terceiro'))"));
    const auto conferir = [](QWidget& tela, QPushButton* comando, const char* nome) {
        tela.resize(1366, 700);
        tela.show();
        // Resizing and showing post events. Without this pass the layout might not have settled,
        // and the button's position would mean nothing.
        QApplication::processEvents();
        EXPECT_LE(tela.minimumSizeHint().height(), 700) << nome;
        EXPECT_LE(tela.minimumSizeHint().width(), 1366) << nome;
        EXPECT_TRUE(comando->isVisible()) << nome;
        // isVisible stays true for a button that lies beyond the window's edge, so its bottom is
        // converted to the screen's coordinates and compared with the height.
        EXPECT_LE(comando->mapTo(&tela, QPoint(0, comando->height())).y(), tela.height()) << nome;
        // The variable's value is used as a folder, which has to exist already: nothing here
        // creates it.
        if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS"))
            tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") + QLatin1Char('/') +
                             QLatin1String(nome));
    };
    // No answers are queued, because opening the screens and changing pages should raise no box;
    // the last check of the test confirms it.
    ScopedScriptedDialogs dialogos;
    {
        TfrmRotas rotas(sessao());
        conferir(rotas, rotas.btnFechar, "rotas_consulta.png");
        // Route 2 is the one with cities. The first in the list, LITORAL NORTE, would open the
        // second page with an empty grid.
        rotas.Dados().Rotas().Locate(QStringLiteral("id_rota"), 2);
        rotas.pgcPrincipal->setCurrentIndex(1);
        EXPECT_EQ(coluna(rotas.Dados().Cidades(), "cidade").join(u','),
                  QStringLiteral("CURITIBA,FLORIANOPOLIS,LONDRINA"));
        conferir(rotas, rotas.btnFechar, "rotas.png");
    }
    {
        TfrmVeiculos veiculos(sessao());
        conferir(veiculos, veiculos.btnFechar, "veiculos_entrega_consulta.png");
        veiculos.pgcPrincipal->setCurrentIndex(1);
        // The list puts the FIAT first although it was stored second; its model and its plate both
        // sort before the other vehicle's. The second page shows that current row.
        EXPECT_EQ(veiculos.edtPlaca->text(), QStringLiteral("QWE9J87"));
        conferir(veiculos, veiculos.btnFechar, "veiculos_entrega.png");
    }
    TfrmExpedicao expedicao(*outra);
    EXPECT_EQ(expedicao.cbxRota->count(), 4); // every route, after the empty choice
    conferir(expedicao, expedicao.btnGerar, "expedicao.png");
    EXPECT_EQ(expedicao.dtpDataEntrega->date(), QDate::currentDate());
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// The expedition filters reach the printouts as chosen; a printout that fails is shown and the screen stays.
TEST_F(EntregaTest, TheExpeditionScreenHandsItsChoicesToThePrintouts) {
    s_db->exec(QStringLiteral("INSERT INTO rotas (id_rota, descricao) VALUES (7, 'SERRA'), (3, 'CAMPOS')"));
    ScopedScriptedDialogs dialogos;
    TfrmExpedicao tela(*outra);
    tela.show();
    QList<talvex::commerce::FiltroExpedicao> pedidos;
    TfrmExpedicao::GerarRelatorio = [&](const talvex::commerce::FiltroExpedicao& f) {
        // Recorded before the throw, so the failing request can still be compared below. The
        // second one alone fails, which lets the third click show that the screen still works.
        pedidos << f;
        if (pedidos.size() == 2)
            throw ERUVeException(QStringLiteral("sem conexão"));
    };
    // Clicked before anything is touched, so the first request holds the screen's defaults: today,
    // no route, values hidden and the financial box undecided.
    tela.btnGerar->click();
    tela.dtpDataEntrega->setDate(QDate(2026, 3, 10));
    // Chosen by name because the box position says nothing about the id. The filter has to carry
    // SERRA's id, 7, rather than an index.
    tela.cbxRota->setCurrentIndex(tela.cbxRota->findText(QStringLiteral("SERRA")));
    tela.rbEmbarque->setChecked(true);
    tela.chkFinanceiroEfetivado->setCheckState(Qt::Checked);
    tela.chkOcultarValores->setChecked(false);
    tela.chkEmbarqueResumido->setChecked(true);
    dialogos->Answer(mrOk);
    tela.btnGerar->click();
    // Entering the route box starts again from every route.
    QFocusEvent foco(QEvent::FocusIn);
    // Delivers the focus event directly, so the test does not depend on the window system giving
    // this window the focus.
    QApplication::sendEvent(tela.cbxRota, &foco);
    tela.btnGerar->click();
    TfrmExpedicao::GerarRelatorio = nullptr;
    // Stops the test here if a click made no request, since the checks below index the list.
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].DataEntrega, QDate::currentDate());
    EXPECT_EQ(pedidos[0].IdRota, QString());
    EXPECT_FALSE(pedidos[0].Embarque);
    EXPECT_TRUE(pedidos[0].OcultarValores);
    EXPECT_EQ(pedidos[0].FinanceiroEfetivado, EscolhaTripla::Qualquer);
    EXPECT_EQ(pedidos[1].DataEntrega, QDate(2026, 3, 10));
    EXPECT_EQ(pedidos[1].IdRota, QStringLiteral("7"));
    EXPECT_TRUE(pedidos[1].Embarque && pedidos[1].EmbarqueResumido && !pedidos[1].OcultarValores);
    EXPECT_EQ(pedidos[1].FinanceiroEfetivado, EscolhaTripla::Marcada);
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("sem conexão")});
    EXPECT_EQ(pedidos[2].IdRota, QString());
}

// The list's selected routes go once the question is answered Yes; a route that sales name is kept and said.
TEST_F(EntregaTest, TheRouteScreenDeletesTheSelectedRoutesOnceConfirmed) {
    s_db->exec(QStringLiteral(
        "INSERT INTO rotas (id_rota, descricao) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'); "
        R"(INSERT INTO "VENDAS" ("CODVENDA", "ID_ROTA") VALUES (1, 3))"));
    ScopedScriptedDialogs dialogos;
    TfrmRotas tela(sessao());
    tela.show();
    tela.dbgConsulta->selectAll();
    dialogos->Answer(mrNo);
    tela.ExcluirRota();
    EXPECT_EQ(ler(QStringLiteral("select count(*) from rotas")), QStringLiteral("4"));
    tela.dbgConsulta->selectAll();
    dialogos->Answer(mrYes);
    // Two answers for one call: Yes to the question, then OK to the warning about route C.
    dialogos->Answer(mrOk);
    tela.ExcluirRota();
    // Message 0 is the question answered No in the first round; 1 and 2 are the question and the
    // warning of the second.
    ASSERT_EQ(dialogos->Messages().size(), 3);
    EXPECT_EQ(dialogos->Messages()[1], QStringLiteral("Excluir os registros selecionados?"));
    EXPECT_TRUE(dialogos->Messages()[2].startsWith(QStringLiteral("A rota C está informada em vendas")));
    // A, B and D are gone although C was refused: a route that has to stay does not bring the
    // others back.
    EXPECT_EQ(ler(QStringLiteral("select string_agg(descricao, ',') from rotas")), QStringLiteral("C"));
    EXPECT_EQ(coluna(tela.Dados().Rotas(), "descricao"), QStringList{QStringLiteral("C")});
}

} // namespace
