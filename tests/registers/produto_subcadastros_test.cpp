/*
 * Runs the product's sub-registers against a PostgreSQL test database, mostly through
 * SubCadastrosProduto and finally through the product screen itself. A page is first searched or
 * opened, a row is then added and filled in the list's own dataset, and a save or delete is
 * checked with a separate SQL query on the table. Lines that belong to a product depend on the row
 * the product dataset stands on, so tests move there with Locate before opening them. The deletion
 * notice and the pricing dialog are replaced by hooks, which the tests that set them clear again.
 */
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/frame_btns_crud.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_dialogos.h"
#include "registers/frm_produto_satelites.h"
#include "registers/produto_subcadastros.h"
#include "satelites_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

using talvex::registers::ERegistroProduto;
using talvex::registers::ListaProduto;
using talvex::registers::SubCadastro;
using talvex::registers::SubCadastrosProduto;

namespace {

class SubCadastrosTest : public talvex::test::SatelitesTeste {
protected:
    void SetUp() override {
        SatelitesTeste::SetUp();
        // Each product after the first lacks one thing that pricing needs: 2 has no group, 3 has
        // EXIBIR_NOSKEL_APP off and 4 has no ID_PRODUTO_NOSKEL_APP. Product 1 has all three.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODGRUPO", "EXIBIR_NOSKEL_APP", )"
            R"("ID_PRODUTO_NOSKEL_APP") VALUES (1, 'PIZZA', 7, true, 900), (2, 'SUCO', NULL, true, 901), )"
            R"((3, 'BOLO', 7, false, 902), (4, 'PAO', 7, true, NULL))"));
        // The search has to come before any call to produto(), which locates a row among those
        // already loaded.
        d = dados();
        d->Pesquisar();
        s = std::make_unique<SubCadastrosProduto>(*d);
    }
    // A failed ASSERT here leaves this helper but not the calling test, which goes on with the
    // product it had before.
    void produto(int codigo) { ASSERT_TRUE(d->Produto().Locate(QStringLiteral("CODPROD"), codigo)); }
    // Reads by row number and trims, so space-padded values compare equal to plain ones. A null
    // value comes out as an empty string and still takes its place in the list.
    static QStringList coluna(const TDBQuery& q, const QString& nome) {
        QStringList r;
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.ValueAt(i, nome).toString().trimmed();
        return r;
    }
    // The order of these two members matters: s is built on *d, and members are destroyed in
    // reverse order, so s goes while d still exists.
    std::unique_ptr<talvex::registers::ProdutoDados> d;
    std::unique_ptr<SubCadastrosProduto> s;
};

TEST_F(SubCadastrosTest, EachPageSearchesSavesAndDeletes) {
    // The pair digitado and salvo shows that texts are stored in upper case, accents included:
    // "almoço" becomes "ALMOÇO". The search texts cover other case ("bEB"), the middle of a word
    // ("MO"), the end of a text ("X") and quotes ("'A'").
    const struct {
        SubCadastro pagina;
        const char* coluna;
        const char* chave;
        const char *digitado, *salvo, *pesquisa;
    } casos[] = {
        {SubCadastro::Grupo, "DESCRICAO", "CODGRUPO", "BEBIDAS", "BEBIDAS", "bEB"},
        {SubCadastro::Classe, "DESCRICAO", "CODCLASSE", "linha 'a'", "LINHA 'A'", "'A'"},
        {SubCadastro::SubClasse, "DESCRICAO", "CODSUBCLASSE", "fina", "FINA", "FIN"},
        {SubCadastro::Familia, "DESCRICAO", "CODFAMILIA", "marca x", "MARCA X", "X"},
        {SubCadastro::TipoRefeicao, "DESCRICAO_TIPOREF", "CODTIPOREF", "almoço", "ALMOÇO", "MO"},
        {SubCadastro::Precificacao, "tipo", "id", "GRANDE", "GRANDE", "gra"},
        {SubCadastro::Bonificacao, "INDICE_MIN", "CODBONIFICACAO", "5", "5", ""},
        {SubCadastro::Fase, "DESCRICAO", "CODFASE", "CORTE", "CORTE", "cor"},
        {SubCadastro::Maquina, "DESCRICAO", "CODMAQUINA", "SERRA", "SERRA", ""},
    };
    for (const auto& c : casos) {
        const auto& def = SubCadastrosProduto::Definicao(c.pagina);
        SCOPED_TRACE(def.Pagina.toStdString());
        // Two rows: the new key follows the largest one (or the table's own sequence).
        for (int vez = 0; vez < 2; ++vez) {
            s->Adicionar(c.pagina);
            // Lista hands out the page's own dataset, so the value set on it is what Salvar
            // stores.
            TDBQuery& q = s->Lista(c.pagina);
            q.FieldByName(QString::fromLatin1(c.coluna)).SetAsString(QString::fromUtf8(c.digitado));
            s->Salvar(c.pagina);
            ASSERT_EQ(q.State(), TDataSetState::dsBrowse);
        }
        const QString tabela = def.Tabela;
        // Counting distinct keys shows that the second row got a key of its own; a repeated key
        // would give 1. The key is quoted here but the table is not, so def.Tabela has to bring
        // its own quotes for upper-case names.
        EXPECT_EQ(numero(QStringLiteral("select count(distinct \"%1\") from %2").arg(def.Chave, tabela)), 2);
        // Both rows hold the same text, so min() simply picks it, and the cast lets numeric
        // columns such as INDICE_MIN share the comparison.
        EXPECT_EQ(
            texto(
                QStringLiteral("select min(\"%1\")::text from %2").arg(QString::fromLatin1(c.coluna), tabela))
                .trimmed(),
            QString::fromUtf8(c.salvo));
        // Pages whose definition names no search field skip the search and go straight to the
        // deletion.
        if (!def.Pesquisa.isEmpty()) {
            s->Pesquisar(c.pagina, QString::fromUtf8(c.pesquisa));
            EXPECT_EQ(s->Lista(c.pagina).RecordCount(), 2);
            // The quote must be matched as an ordinary character. Spliced into the SQL, "or 1=1"
            // would bring back both rows instead of none.
            s->Pesquisar(c.pagina, QStringLiteral("' or 1=1 --"));
            EXPECT_EQ(s->Lista(c.pagina).RecordCount(), 0);
            // Searching without a text brings the rows back after the empty result, so that
            // Excluir has a current row to delete.
            s->Pesquisar(c.pagina);
        }
        // Deletes the current row alone: of the two rows saved above, one is left.
        s->Excluir(c.pagina);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from %1").arg(tabela)), 1);
    }
}

TEST_F(SubCadastrosTest, GroupDeletionsAreReportedToTheOrderingAppFirst) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (7, 'PIZZAS'))"));
    QStringList avisos;
    bool aceita = false;
    // The hook is static and captures locals of this test by reference, so it is set back to
    // nullptr before they go out of scope. Its return value decides whether the deletion goes
    // ahead.
    SubCadastrosProduto::AvisarExclusaoApp = [&](const QString& recurso, TDataSet& linha) {
        avisos << recurso + u':' + linha.FieldByName(QStringLiteral("CODGRUPO")).AsString();
        return aceita;
    };
    s->Pesquisar(SubCadastro::Grupo);
    // The app did not take it (its client said why): the group stays.
    s->Excluir(SubCadastro::Grupo);
    EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "CADGRUPO")")), 1);
    aceita = true;
    s->Excluir(SubCadastro::Grupo);
    SubCadastrosProduto::AvisarExclusaoApp = nullptr;
    // The second attempt reports the group again, so a refused notice is not remembered as done.
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("grupo:7"), QStringLiteral("grupo:7")}));
    EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "CADGRUPO")")), 0);
}

TEST_F(SubCadastrosTest, PricingIsOnlyForProductsShownInTheOrderingApp) {
    s_db->exec(QStringLiteral(
        "INSERT INTO precificacao (id_precificacao, tipo, grupo) VALUES (50, 'GRANDE', 'Tamanho')"));
    s->Pesquisar(SubCadastro::Precificacao);
    const struct {
        int produto;
        bool aceito;
    } casos[] = {{1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.produto);
        produto(c.produto);
        // The list is opened again after each change of product. That is why it can be empty for
        // product 2 although product 1 already has a line.
        s->Abrir(ListaProduto::Precificacao);
        s->AdicionarPrecificacao();
        s->EscolherPrecificacao(50, QStringLiteral("GRANDE"));
        TDBQuery& q = s->Lista(ListaProduto::Precificacao);
        q.FieldByName(QStringLiteral("valor")).SetAsFloat(39.9);
        if (c.aceito) {
            s->SalvarPrecificacao();
            EXPECT_EQ(coluna(q, QStringLiteral("tipo")), QStringList{QStringLiteral("GRANDE")});
        } else {
            // A try block instead of EXPECT_THROW, because the text of the exception is compared
            // too.
            try {
                s->SalvarPrecificacao();
                ADD_FAILURE() << "accepted";
            } catch (const ERegistroProduto& e) {
                EXPECT_EQ(e.Message(), SubCadastrosProduto::TextoPrecificacaoRecusada());
            }
            // The refused save also drops the pending insertion, so the user is not left on a row
            // that cannot be stored.
            EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
            EXPECT_EQ(q.RecordCount(), 0); // the row is gone from the list
        }
    }
    // The query joins the rows of the whole table, so a line stored for product 2, 3 or 4 would
    // show up beside "1:50:39.9".
    EXPECT_EQ(
        texto(QStringLiteral("select string_agg(concat(id_produto, ':', id_precificacao, ':', valor), ',') "
                             "from produto_precificacao")),
        QStringLiteral("1:50:39.9"));
    EXPECT_TRUE(SubCadastrosProduto::TextoPrecificacaoRecusada().contains(
        QStringLiteral("\r1- Informe o Grupo\r2- ")));
}

TEST_F(SubCadastrosTest, APhaseOrMachineLineTakesItsTextsFromTheChosenOne) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADFASE" ("CODFASE", "DESCRICAO", "COMPLEMENTO") VALUES )"
                              R"((10, 'CORTE', 'laser 2mm'), (11, 'DOBRA', NULL))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADMAQUINA" ("CODMAQUINA", "DESCRICAO", "MODELO") VALUES (20, 'SERRA', 'S-1'))"));
    produto(1);
    s->Abrir(ListaProduto::Fases);
    s->AdicionarLinha(ListaProduto::Fases);
    // Choosing phase 10 copies its description and complement into the line being inserted.
    s->Escolher(ListaProduto::Fases, 10);
    s->SalvarLinha(ListaProduto::Fases); // "Índice %:" untouched
    // A line whose texts were cleared gets them back from its phase when saved.
    s->AdicionarLinha(ListaProduto::Fases);
    // Only the code is set, without Escolher, so the texts are still missing when the line is
    // saved.
    s->Lista(ListaProduto::Fases).FieldByName(QStringLiteral("CODFASE")).SetAsInteger(11);
    s->Lista(ListaProduto::Fases).FieldByName(QStringLiteral("P_INDICE")).SetAsFloat(12.5);
    s->SalvarLinha(ListaProduto::Fases);
    // concat_ws leaves out nulls, so each row shows four values after CODPROD is counted: the
    // first has no P_INDICE because it was untouched, the second no COMPLEMENTO because phase 11
    // has none.
    EXPECT_EQ(
        texto(QStringLiteral(R"(select string_agg(concat_ws('|', "CODPROD", "CODFASE", "DESCRICAO", )"
                             R"("COMPLEMENTO", "P_INDICE"), ',' order by "CODFASE") from "CADROTEIRO_FAB")")),
        QStringLiteral("1|10|CORTE|laser 2mm,1|11|DOBRA|12.5"));
    s->AdicionarLinha(ListaProduto::Maquinas);
    s->Escolher(ListaProduto::Maquinas, 20);
    s->SalvarLinha(ListaProduto::Maquinas);
    EXPECT_EQ(texto(QStringLiteral(R"(select concat_ws('|', "CODPROD", "CODMAQUINA", "DESCRICAO", "MODELO") )"
                                   R"(from "CADMAQUINA_FAB")")),
              QStringLiteral("1|20|SERRA|S-1"));
    s->ExcluirLinha(ListaProduto::Maquinas);
    EXPECT_EQ(numero(QStringLiteral(R"(select count(*) from "CADMAQUINA_FAB")")), 0);
    // A product being inserted has no lines yet.
    d->Incluir();
    EXPECT_THROW(s->AdicionarLinha(ListaProduto::Fases), ERegistroProduto);
}

TEST_F(SubCadastrosTest, TheRegisterPicksAPricingOptionAndListsLinkedSupplierCodes) {
    s_db->exec(QStringLiteral(
        "INSERT INTO precificacao (id_precificacao, tipo, grupo) VALUES (50, 'GRANDE', 'Tamanho'), "
        "(51, 'BORDA', 'Adicionais')"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC") VALUES (5, 'MOINHO', 'MOINHO SUL LTDA'))"));
    // Supplier 99 has no row in CADFORN, yet its code must still be listed, with an empty name.
    // The line of product 2 must not appear under product 1.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "PROD_FORN" ("CODPROD", "CODFORN", "COD_PROD_FORN", "CNPJ_CPF") VALUES )"
        R"((1, 5, 'MS-77', '12.345.678/0001-95'), (1, 99, 'X-1', NULL), (2, 5, 'MS-78', NULL))"));
    TFrmProduto tela(sessao, {});
    tela.PesquisarProdutos();
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 1));
    auto& sat = *tela.Satelites;
    tela.PageControl1->setCurrentWidget(tela.tsCadastro);
    // Making the page current is what opens its list; the test makes no Abrir call of its own.
    tela.PageControl2->setCurrentWidget(sat.tsVinculados);
    EXPECT_EQ(coluna(sat.SubCadastros->Lista(ListaProduto::Vinculados), QStringLiteral("RazaoSocial")),
              (QStringList{"MOINHO SUL LTDA", ""}));
    tela.PageControl2->setCurrentWidget(sat.tsPrecificacaoProduto);
    // Stands in for the modal dialog: it builds the form, moves to BORDA and sends Return to the
    // grid. sendEvent delivers at once, so the choice is made before the form is destroyed.
    sat.AbrirProdPrec = [](TFrmProduto& t) {
        TFrmProdPrec dialogo(&t);
        ASSERT_TRUE(t.Satelites->SubCadastros->Lista(SubCadastro::Precificacao)
                        .Locate(QStringLiteral("tipo"), QStringLiteral("BORDA")));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialogo.dbgPrecificacao, &enter);
    };
    sat.FramesProduto.value(int(ListaProduto::Precificacao))->spbAdicionar->click();
    sat.AbrirProdPrec = nullptr;
    TDBQuery& q = sat.SubCadastros->Lista(ListaProduto::Precificacao);
    // The choice fills the line but does not save it; the price is still to be typed.
    ASSERT_EQ(q.State(), TDataSetState::dsInsert);
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipo")).AsString(), QStringLiteral("BORDA"));
    q.FieldByName(QStringLiteral("valor")).SetAsFloat(5);
    sat.FramesProduto.value(int(ListaProduto::Precificacao))->spbSalvar->click();
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(numero(QStringLiteral("select id_precificacao from produto_precificacao where id_produto = 1")),
              51);

    // The refusal box of a product not shown in the ordering app.
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 2));
    // setCurrentWidget on the page already shown signals no change, so the test goes to another
    // page and back to have the list opened for product 2.
    tela.PageControl2->setCurrentWidget(tela.tsHistorico);
    tela.PageControl2->setCurrentWidget(sat.tsPrecificacaoProduto);
    sat.AbrirProdPrec = [](TFrmProduto&) {};
    sat.FramesProduto.value(int(ListaProduto::Precificacao))->spbAdicionar->click();
    sat.AbrirProdPrec = nullptr;
    // The answer is queued before the click, because the message box comes up while click() is
    // still running.
    dialogos->Answer(mrOk);
    sat.FramesProduto.value(int(ListaProduto::Precificacao))->spbSalvar->click();
    ASSERT_FALSE(dialogos->Shown().empty());
    EXPECT_EQ(dialogos->Shown().back().title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(dialogos->Shown().back().text, SubCadastrosProduto::TextoPrecificacaoRecusada());
    EXPECT_EQ(sat.SubCadastros->Lista(ListaProduto::Precificacao).RecordCount(), 0);
}

} // namespace
