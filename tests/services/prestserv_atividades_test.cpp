// The service activities register, the grouping of layout-4 orders for one NFS-e, and the order documents'
// "Nota Fiscal de Serviços" tab with its button.
#include "../app/users_fixture.h"
#include "../fiscaltables/screen_driver.h"
#include "fiscaltables/tela_comum.h"
#include "nfse_fixture.h"
#include "servicos_fixture.h"

#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "services/agrupa_servicos.h"
#include "services/atividades_servico.h"
#include "services/frm_cons_prestserv2.h"
#include "services/frm_nfse.h"
#include "services/frm_prestserv2.h"
#include "services/frm_serv_atividades.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace talvex::test {
namespace {

using talvex::services::AgrupamentoServicos;

QString codigosListados(TDBQuery& q) {
    QStringList c;
    for (q.First(); !q.Eof(); q.Next())
        c << q.FieldByName(QStringLiteral("CODIGO_ATIVIDADE")).AsString();
    return c.join(u' ');
}

class AtividadesTest : public ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "SERV_ATIVIDADES"; DELETE FROM "TAX_NBS"; )"
            R"(INSERT INTO "TAX_NBS" ("ID", "CODIGO", "DESCRICAO") VALUES (1, '101011100', 'OBRAS'), )"
            R"((2, '115011000', 'MANUTENCAO DE VEICULOS'); )"
            R"(INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", "DESCRICAO", "ALIQUOTA", "ALIQ_INSS", "ID_NBS") )"
            R"(VALUES ('1401', 'MANUTENCAO DE VEICULOS', 2.5, 11, 2), ('abc7', 'manutencao guardada em minusculas', )"
            R"(5, 0, NULL), ('0107', 'SUPORTE DO O''BRIEN', 3, 0, NULL), ('2001', 'CONSULTORIA', 2, 0, 1))"));
    }
};

// What a search finds: every activity by code when empty; codes in any case; descriptions as stored against
// the upper-cased text; "%" as a wildcard; a quote searched for as text, never as part of the statement.
TEST_F(AtividadesTest, TheSearchMatchesCodesInAnyCaseAndStoredDescriptionsAndKeepsQuotesAsText) {
    talvex::services::CadastroAtividades cadastro(*modulo->dados().ZConnectionDB);
    const struct {
        const char* pesquisa;
        const char* codigos;
    } casos[] = {
        {"", "0107 1401 2001 abc7"},
        {"manut", "1401"},   // the lower-case description is not found
        {"ABC", "abc7"},     // the lower-case code is
        {"1%1", "1401"},     // the wildcard kept
        {"O'BRIEN", "0107"}, // a quote is text
        {"' or '1'='1", ""}, // and never closes the literal
        {"x'; delete from \"SERV_ATIVIDADES\"; --", ""},
    };
    for (const auto& c : casos) {
        cadastro.Listar(QString::fromUtf8(c.pesquisa));
        EXPECT_EQ(codigosListados(cadastro.FQAtividadeServico()), QString::fromUtf8(c.codigos)) << c.pesquisa;
    }
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERV_ATIVIDADES")")).toInt(), 4);
    // The NBS code's columns follow the activity's own.
    cadastro.Listar(QStringLiteral("1401"));
    EXPECT_EQ(cadastro.FQAtividadeServico().FieldByName(QStringLiteral("CODIGO")).AsString(),
              QStringLiteral("115011000"));
    EXPECT_EQ(cadastro.FQAtividadeServico().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("MANUTENCAO DE VEICULOS"));
}

// A new activity on the screen: without a code it is refused and stays in insertion; with one it is saved
// with its rates and NBS code, and the buttons follow the state. Altering and deleting act on the current
// row; the deletion asks first.
TEST_F(AtividadesTest, TheScreenIncludesAltersAndDeletesAnActivity) {
    TfrmServAtividades tela(*modulo->dados().ZConnectionDB);
    tela.resize(1366, 768);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 768);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Atividades Serviços"));
    EXPECT_EQ(tela.DBGrid1->Model()->rowCount(), 4);
    EXPECT_FALSE(tela.BitBtnSalvar->isEnabled());

    tela.BitBtnIncluir->click();
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheetDados);
    EXPECT_TRUE(tela.BitBtnSalvar->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(tela.BitBtnIncluir), static_cast<QWidget*>(tela.BitBtnAlterar),
                       static_cast<QWidget*>(tela.BitBtnExcluir), static_cast<QWidget*>(tela.DBNavigator1)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    dialogos->Answer(mrOk);
    tela.BitBtnSalvar->click();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].text, QStringLiteral("Informe o Código Atividade"));
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Cadastro de Atividade de Serviço"));
    EXPECT_EQ(tela.Dados().FQAtividadeServico().State(), TDataSetState::dsInsert);
    EXPECT_TRUE(tela.BitBtnSalvar->isEnabled());

    // A code already registered: the server's refusal is said and the row stays in insertion.
    digitar(tela.DBEdit2, QStringLiteral("1401"));
    dialogos->Answer(mrOk);
    tela.BitBtnSalvar->click();
    ASSERT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_TRUE(dialogos->Shown()[1].text.startsWith(QStringLiteral("Erro ao salvar: ")))
        << dialogos->Shown()[1].text.toStdString();
    EXPECT_EQ(tela.Dados().FQAtividadeServico().State(), TDataSetState::dsInsert);

    digitar(tela.DBEdit2, QStringLiteral("1403"));
    tela.DBMemo1->setPlainText(QStringLiteral("LIMPEZA"));
    digitar(tela.DBEdit4, QStringLiteral("4,5"));
    digitar(tela.DBEdit1, QStringLiteral("11"));
    const int obras = tela.lcbNbs->findData(1);
    ASSERT_GE(obras, 0);
    EXPECT_EQ(tela.lcbNbs->itemText(obras), QStringLiteral("101011100 - OBRAS"));
    tela.lcbNbs->setCurrentIndex(obras);
    emit tela.lcbNbs->activated(obras);
    EXPECT_EQ(tela.DBEdit11->text(), QStringLiteral("OBRAS"));
    tela.BitBtnSalvar->click();
    EXPECT_EQ(dialogos->Shown().size(), 2u) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_FALSE(tela.BitBtnSalvar->isEnabled());
    EXPECT_TRUE(tela.BitBtnIncluir->isEnabled());
    EXPECT_TRUE(tela.DBNavigator1->isEnabled());
    EXPECT_EQ(ler(QStringLiteral(R"(select "DESCRICAO" || '|' || "ALIQUOTA"::float8 || '|' || )"
                                 R"("ALIQ_INSS"::float8 || '|' || "ID_NBS" from "SERV_ATIVIDADES" )"
                                 R"(where "CODIGO_ATIVIDADE" = '1403')"))
                  .toString(),
              QStringLiteral("LIMPEZA|4.5|11|1"));

    // The listing again, on the second activity by code: "1401" gets another rate.
    tela.PageControl1->setCurrentWidget(tela.TabSheetCons);
    tela.Dados().FQAtividadeServico().First();
    tela.DBNavigator1->Proximo->click();
    EXPECT_EQ(tela.Dados().FQAtividadeServico().FieldByName(QStringLiteral("CODIGO_ATIVIDADE")).AsString(),
              QStringLiteral("1401"));
    tela.PageControl1->setCurrentWidget(tela.TabSheetDados);
    EXPECT_EQ(tela.DBEdit11->text(), QStringLiteral("MANUTENCAO DE VEICULOS"));
    tela.BitBtnAlterar->click();
    digitar(tela.DBEdit4, QStringLiteral("3"));
    tela.BitBtnSalvar->click();
    EXPECT_EQ(ler(QStringLiteral(R"(select "ALIQUOTA"::float8 from "SERV_ATIVIDADES" where )"
                                 R"("CODIGO_ATIVIDADE" = '1401')"))
                  .toDouble(),
              3.0);
    fotografar(&tela, QStringLiteral("serv_atividades.png"));

    dialogos->Answer(mrNo);
    tela.BitBtnExcluir->click();
    EXPECT_EQ(dialogos->Shown().back().text, QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Atenção"));
    dialogos->Answer(mrYes);
    tela.BitBtnExcluir->click();
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg("CODIGO_ATIVIDADE", ' ' order by "CODIGO_ATIVIDADE") )"
                                 R"(from "SERV_ATIVIDADES")"))
                  .toString(),
              QStringLiteral("0107 1403 2001 abc7"));
}

// On an empty list "&Alterar" and "&Excluir" do nothing and ask nothing.
TEST_F(AtividadesTest, AlteringAndDeletingDoNothingOnAnEmptyList) {
    TfrmServAtividades tela(*modulo->dados().ZConnectionDB);
    digitar(tela.edtPesquisar, QStringLiteral("NADA ASSIM"));
    ASSERT_EQ(tela.DBGrid1->Model()->rowCount(), 0);
    tela.BitBtnAlterar->click();
    tela.BitBtnExcluir->click();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_FALSE(tela.EmEdicao());
    EXPECT_FALSE(tela.BitBtnSalvar->isEnabled());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERV_ATIVIDADES")")).toInt(), 4);
}

// A plain user made on the users screen keeps the register on its own login and chooses the activities on
// an order's NFS-e tab.
TEST_F(AtividadesTest, APlainUserKeepsActivitiesAndChoosesThemOnAnOrder) {
    RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("atividades"));
    const QString senha = QStringLiteral("Atividades#2026");
    usuarioPelaTela(roles, QStringLiteral("atividades_adm"), papel, senha, QStringLiteral("user"));
    ASSERT_FALSE(HasFatalFailure());
    // The register connects with the login's data, as after the plain user's login.
    TDBConnection& login = *modulo->dados().ZConnectionDB;
    const QString usuario = login.User, senhaLogin = login.Password;
    const auto restaurar = qScopeGuard([&] {
        login.User = usuario;
        login.Password = senhaLogin;
    });
    login.User = papel;
    login.Password = senha;
    {
        TfrmServAtividades tela(*modulo->dados().ZConnectionDB);
        EXPECT_EQ(tela.DBGrid1->Model()->rowCount(), 4);
        tela.BitBtnIncluir->click();
        EXPECT_GE(tela.lcbNbs->count(), 2);
        digitar(tela.DBEdit2, QStringLiteral("1405"));
        tela.BitBtnSalvar->click();
        EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    }
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "SERV_ATIVIDADES" where "CODIGO_ATIVIDADE" = '1405')"))
            .toInt(),
        1);
    auto conexao = conectarComo(*s_db, papel, senha);
    Tfrmprestserv doc(*conexao, {papel, 1, 0});
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(doc.DBLCBAtividade->count(), 5);
    EXPECT_GE(doc.DBLCBMunicipio->count(), 1);
}

class AgrupamentoTest : public ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        // 21, 22 and 26 of customer 1, 23 of customer 3; 24 with a fiscal receipt, 25 with an NFS-e.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO", "TIPO_OS", "NF", "NFSE", )"
            R"("SOLICITANTE", "STATUS") VALUES (21, 1, 7, current_date - 3, 'LOCAÇÃO', NULL, NULL, 'CARLOS', 'EM ABERTO'), )"
            R"((22, 1, 7, current_date - 2, 'OUTROS', '', NULL, NULL, 'EM ABERTO'), )"
            R"((23, 3, 7, current_date - 2, 'OUTROS', NULL, NULL, NULL, 'EM ABERTO'), )"
            R"((24, 1, 7, current_date - 1, 'OUTROS', '55', NULL, NULL, 'EM ABERTO'), )"
            R"((25, 1, 7, current_date - 1, 'OUTROS', NULL, '900', NULL, 'EM ABERTO'), )"
            R"((26, 1, 7, current_date - 1, 'OUTROS', NULL, '  ', NULL, 'EM ABERTO'); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((21, 42, 2, 10), (22, 43, 1, 2), (26, 44, 3, 1); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((21, 50, 1, 80), (26, 50, 2, 80))"));
    }
    int ordens() { return ler(QStringLiteral(R"(select count(*) from "SERVICOS")")).toInt(); }
    int linhas() {
        return ler(QStringLiteral(R"(select (select count(*) from "SERVITEMVENDA") + )"
                                  R"((select count(*) from "SERVITEM"))"))
            .toInt();
    }
};

// A selection of two customers, in either order, or with a receipt or an NFS-e anywhere in it (the last
// one too) is refused naming the order, and nothing is written; a missing order likewise.
TEST_F(AgrupamentoTest, AMixedOrIssuedSelectionIsRefusedNamingTheOrder) {
    AgrupamentoServicos agrupamento(modulo->trabalho());
    const QString cliente = QStringLiteral(
        "Emissão de OS em grupo somente para o mesmo cliente. Verifique as OS selecionadas!\nO.S. Nº %1");
    const QString emitida = QStringLiteral("Emissão de OS em grupo somente para Saídas sem NFSe emitida. "
                                           "Verifique as OS selecionadas!\nO.S. Nº %1");
    const struct {
        QList<int> codigos;
        QString mensagem;
    } casos[] = {
        {{21, 22, 23}, cliente.arg(23)},
        {{23, 21}, cliente.arg(21)},
        {{21, 22, 24}, emitida.arg(24)},
        {{21, 25}, emitida.arg(25)},
        {{21, 99}, QStringLiteral("O.S. 99 não encontrada!")},
    };
    const int antes = ordens();
    for (const auto& c : casos) {
        dialogos->Answer(mrOk);
        EXPECT_EQ(agrupamento.Agrupar(c.codigos), 0);
        ASSERT_FALSE(dialogos->Messages().isEmpty());
        EXPECT_EQ(dialogos->Messages().last(), c.mensagem);
        EXPECT_EQ(ordens(), antes);
    }
    // The refused orders are not left locked: another workstation writes them at once.
    auto outra = modulo->outraSessao();
    outra->ExecSQL(QStringLiteral("set lock_timeout = '2s'"));
    EXPECT_NO_THROW(
        outra->ExecSQL(QStringLiteral(R"(update "SERVICOS" set "OBS" = 'x' where "CODSERV" = 21)")));
    outra->Rollback();
}

// "&Duplicar" on the layout-4 list: asked first; three orders of one customer (an empty or blank receipt
// number counts as none) become one order for the NFS-e, with all their rows, and the list shows it. A
// write that fails half-way leaves nothing, and the next grouping works.
TEST_F(AgrupamentoTest, TheListGroupsTheSelectedOrdersIntoOneWholeOrNothing) {
    TfrmConsPrestServ4 tela(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 740);
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    ASSERT_NE(tela.btnDuplicar, nullptr);
    EXPECT_EQ(tela.btnDuplicar->text(), QStringLiteral("&Duplicar"));
    TDBQuery& lista = tela.Dados().ZQuery1();
    const auto selecionar = [&](const QList<int>& codigos) {
        tela.DBGrid1->Model()->ClearSelection();
        for (int c : codigos) {
            ASSERT_TRUE(lista.Locate(QStringLiteral("CODSERV"), c)) << c;
            tela.DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
        }
    };
    const int antes = ordens(), linhasAntes = linhas();

    selecionar({26, 21, 22});
    dialogos->Answer(mrNo);
    tela.btnDuplicar->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Confirma inclusão de OS?")});
    EXPECT_EQ(ordens(), antes);

    // 26's header; products and services of all three, in selection order.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.btnDuplicar->click();
    ASSERT_EQ(dialogos->Messages().size(), 3) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Importação efetuada com sucesso!"));
    const int novo = ler(QStringLiteral(R"(select max("CODSERV") from "SERVICOS")")).toInt();
    EXPECT_GT(novo, 26);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "TIPO_OS" || '|' || ("DATAEMISSAO"::date = current_date) || '|' || )"
                           R"("CODCLI" || '|' || "TOTALVENDA"::float8 || '|' || "TOTALSERV"::float8 )"
                           R"(from "SERVICOS" where "CODSERV" = %1)")
                .arg(novo))
            .toString(),
        QStringLiteral("EMISSÃO NFSE|true|1|25|240"));
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg("CODPROD"::text, ',' order by "ID_SERVITEMVENDA") )"
                                 R"(from "SERVITEMVENDA" where "CODSERV" = %1)")
                      .arg(novo))
                  .toString(),
              QStringLiteral("44,42,43"));
    EXPECT_EQ(linhas(), linhasAntes + 5);
    EXPECT_TRUE(lista.Locate(QStringLiteral("CODSERV"), novo)) << "the list was refreshed";
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("servicos_l4_duplicar.png")));
    }
    EXPECT_EQ(ler(QStringLiteral(R"(select "TIPO_OS" from "SERVICOS" where "CODSERV" = 21)")).toString(),
              QStringLiteral("LOCAÇÃO"))
        << "the grouped orders stay as they were";

    // A row whose amount does not fit the new order's totals: the copied header and rows go too.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO") VALUES (900, 1, 7, current_date); )"
        R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
        R"((900, 42, 1000000, 999999999))"));
    tela.Edit4Change();
    const int antesFalha = ordens(), linhasFalha = linhas();
    selecionar({21, 900});
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.btnDuplicar->click();
    EXPECT_EQ(ordens(), antesFalha);
    EXPECT_EQ(linhas(), linhasFalha);
    EXPECT_NE(dialogos->Messages().last(), QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";

    selecionar({21, 22});
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    tela.btnDuplicar->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Importação efetuada com sucesso!"));
    EXPECT_EQ(ordens(), antesFalha + 1);
}

// The document's NFS-e tab on each layout, and the reload after the NFS-e screen: the orders since the
// docking list's start date, standing on the order; an order from before that date stays on screen alone.
class AbaNFSeTest : public ServicosTest {};

TEST_F(AbaNFSeTest, EachLayoutShowsItsPartOfTheTabAndTheReloadKeepsTheOrder) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO") VALUES )"
        R"((31, 1, 7, current_date - 40), (32, 1, 7, current_date - 5), (33, 3, 7, current_date))"));
    TfrmConsPrestServ2 l2(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    TfrmConsPrestServ4 l4(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    Tfrmprestserv padrao(modulo->trabalho(), {QStringLiteral("ANA"), 1, 0});
    const struct {
        Tfrmprestserv* doc;
        bool lote, local;
    } telas[] = {{&padrao, true, true}, {&l2.Documento(), false, false}, {&l4.Documento(), true, true}};
    for (const auto& t : telas) {
        const std::string nome = t.doc->objectName().toStdString();
        EXPECT_EQ(t.doc->DBEditLote->isVisibleTo(t.doc->TabNFSe), t.lote) << nome;
        EXPECT_EQ(t.doc->DBLCBMunicipio->isVisibleTo(t.doc->TabNFSe), t.local) << nome;
        EXPECT_EQ(t.doc->GroupBoxLocal->title(), t.local ? QStringLiteral("Local da Prestação") : QString())
            << nome;
        EXPECT_TRUE(t.doc->DBCheckBoxTomador->isVisibleTo(t.doc->TabNFSe)) << nome;
        EXPECT_TRUE(t.doc->lblNFSe->isVisibleTo(t.doc->TabNFSe)) << nome;
        EXPECT_TRUE(t.doc->DBEditNFSe->Binding().ReadOnly()) << nome;
        EXPECT_TRUE(t.doc->DBEditStatusNFSe->Binding().ReadOnly()) << nome;
        EXPECT_TRUE(t.doc->DBEditDataEmail->Binding().ReadOnly()) << nome;
    }

    // Docked: the list starts 30 days back.
    TfrmPrestServ2& doc = l2.Documento();
    l2.LocalizaCadastro(32);
    doc.RecarregarServicos();
    EXPECT_EQ(doc.Dados().CodServ(), 32);
    EXPECT_EQ(doc.Dados().ZTPrestServ().RecordCount(), 2);
    l2.LocalizaCadastro(31);
    doc.RecarregarServicos();
    EXPECT_EQ(doc.Dados().CodServ(), 31);
    // On its own: today's orders.
    padrao.Dados().VinculaCodServ(33);
    padrao.RecarregarServicos();
    EXPECT_EQ(padrao.Dados().CodServ(), 33);
    EXPECT_EQ(padrao.Dados().ZTPrestServ().RecordCount(), 1);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

class BotaoNFSeTest : public NFSeTest {
protected:
    void TearDown() override {
        Tfrmprestserv::AbrirNFSe = m_anterior;
        NFSeTest::TearDown();
    }
    std::function<void(QWidget*, int)> m_anterior = Tfrmprestserv::AbrirNFSe;
};

// Without an activity the button says so and opens nothing; with one the order's NFS-e is issued through
// the NFS-e screen against the municipality, and the tab shows what it stored once the order is read again.
TEST_F(BotaoNFSeTest, TheButtonIssuesTheOrdersNFSeAndTheTabShowsIt) {
    ordem(1, QString());
    exec(QStringLiteral(
        R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'ANA') ON CONFLICT DO NOTHING; )"
        R"(UPDATE "SERVICOS" SET "CODIGO_ATIVIDADE" = NULL, "CODVEND" = 7, )"
        R"("DATAEMISSAO" = current_date)"));
    QList<int> abertas;
    Tfrmprestserv::AbrirNFSe = [&](QWidget* dono, int cod) {
        abertas << cod;
        TfrmNFSe t(fonte(), *nfse, talvex::services::AmbienteNFSe{"1", "Talvex", "5.2"}, dono);
        t.CarregarListaNFSe({QString::number(cod)}, TfrmNFSe::TOrigemNFSe::orServicosNFSe);
        municipio->aoEmitir = [this](talvex::nfse::TNFSeEmiteResponse& e) { municipio->emitirTodas(e); };
        t.btnGerarEnviarLote->click();
    };
    Tfrmprestserv tela(*fx->d->ZConnectionDB, {QStringLiteral("ANA"), 1, 0});
    tela.resize(1366, 700);
    tela.show();
    tela.Dados().VinculaCodServ(7);
    tela.AtualizarTela();
    ASSERT_EQ(tela.Dados().CodServ(), 7);
    dialogos->Answer(mrOk);
    tela.BitBtnNF->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Informe o Código Atividade de Serviço!")});
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(tela.PageControl->currentWidget(), tela.TabNFSe);
    EXPECT_EQ(tela.focusWidget(), tela.DBLCBAtividade);

    // The activity chosen on the tab, shown with its rate, and saved.
    tela.BitBtnAlterarClick();
    const int i = tela.DBLCBAtividade->findData(QStringLiteral("1402"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(tela.DBLCBAtividade->itemText(i), QStringLiteral("1402 - 5,00%"));
    tela.DBLCBAtividade->setCurrentIndex(i);
    emit tela.DBLCBAtividade->activated(i);
    tela.BitBtnSalvarClick();
    ASSERT_FALSE(tela.EmEdicao()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "CODIGO_ATIVIDADE" from "SERVICOS" where "CODSERV" = 7)")).toString(),
        QStringLiteral("1402"));

    const size_t mensagens = dialogos->Shown().size();
    tela.BitBtnNF->click();
    EXPECT_EQ(abertas, QList<int>{7});
    EXPECT_EQ(dialogos->Shown().size(), mensagens) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(ler(QStringLiteral(R"(select "NFSE" from "SERVICOS" where "CODSERV" = 7)")).toString(),
              QStringLiteral("500"));
    EXPECT_EQ(tela.Dados().CodServ(), 7);
    EXPECT_EQ(tela.DBEditNFSe->text(), QStringLiteral("500"));
    EXPECT_EQ(tela.DBEditStatusNFSe->text(), QStringLiteral("EMITIDA"));
    EXPECT_FALSE(tela.DBEditRPS->text().isEmpty());
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("prestserv_nfse.png")));
    }
}

} // namespace
} // namespace talvex::test
