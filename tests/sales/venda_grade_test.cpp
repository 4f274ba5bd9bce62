/*
 * Tests the item grid of the sale form against a database: which columns show, what the cells
 * hold, what may be typed and how a typed value reaches the sale's total. One database with a
 * company, a customer, a seller and two products serves the whole suite, while each test gets a
 * module of its own. Typing goes through the grid's delegate into the item dataset, PostarItem()
 * then forms the item's value and the total, and saving writes the sale. Company switches are
 * written before the form opens, and answers to dialogs are queued before the call that asks.
 */
#include "sales/frm_venda.h"
#include "sales/frm_venda_grade.h"
#include "sales/frm_venda_impostos.h"
#include "sales/venda_dados.h"
#include "sales/venda_nfe_pagina.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <gtest/gtest.h>

using talvex::sales::GradeItensVenda;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// Exactly 44 digits, the length the key box accepts. The last test derives its refused keys from
// this one, cut to 43 digits and extended to 45.
const QString kChave = QStringLiteral("35240611222333000181550010000012341000012345");

class VendaGradeTest : public ::testing::Test {
protected:
    // Runs once for the suite, so these rows are common ground: a test that changes one of them
    // has to put it back, as TearDown() does for the company switches.
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("venda_grade"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE", "VALOR_VISTA_PRAZO", )"
            R"("SAIDA_PARCELAS_OPCIONAIS") VALUES (1, 'EMPRESA TESTE', '11.222.333/0001-81', 'SP', 3550308, )"
            R"('Valor Vista', true))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") VALUES )"
                           R"((1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))"));
        // The user row carries the name of the database user, the same name abrir() hands to the
        // session, and ties it to seller 7.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                                  R"(VALUES (1, '%1', 'admin', 7))")
                       .arg(s_db->server().user));
        // The cash price 10.12345 has more decimals than money shows, on purpose. Three pieces at
        // the rounded 10.12 make 30.36, while rounding only after the product would give 30.37, so
        // the totals below tell which comes first.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF", "VALORFV", "REF_CODFORN", )"
            R"("ST", "NUMCFOP", "NCM", "VALOR_CUSTO_MEDIO") VALUES )"
            R"((42, 'CAFÉ TORRADO', 'PC', 10.12345, 12.5, 'REF-9', '000', '5.102', '09012100', 4), )"
            R"((43, 'AÇÚCAR', 'KG', 4, 4.5, 'REF-3', '000', '5.102', '17019900', 2))"));
        // Composition 900 joins product 42 to product 43 at 7.50. That price differs from both
        // prices of 42, so a 7,50 in a tax column can only have come from the composition.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", )"
                           R"("VALOR_VENDA") VALUES (900, 42, 43, 7.5))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES )"
                                  R"((1, '5.102', 'VENDA'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }
    // The form goes before the module because it was built on the module's data source. The
    // switches return to false since the database outlives the test, and a switch left on would
    // change the columns of the next one.
    void TearDown() override {
        tela.reset();
        modulo.reset();
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_OCULTAR_VALOR_VISTA_PRAZO" = false, )"
                                  R"("SAIDA_EXIBIR_COMPOSICAO" = false, "SAIDA_OCULTAR_LOGO" = false, )"
                                  R"("BUSCA_POR_REF_FORNECEDOR" = false)"));
    }

    // Builds the form under the company switches as they stand at this moment. The new form is
    // built before the assignment drops a former one, so a test that opens a second form resets
    // tela first to avoid having two alive on the same module.
    Tfrmvenda& abrir() {
        tela = std::make_unique<Tfrmvenda>(
            talvex::test::fonteVendaDoModulo(*modulo),
            talvex::sales::SessaoVenda{s_db->server().user, QStringLiteral("admin"), 1});
        return *tela;
    }
    // Titles in the order of the model's columns. The position in this list is also the column
    // index that celula() and digitar() use.
    QStringList titulos() const {
        QStringList t;
        for (const TDBGridColumn& c : tela->grdItens->Model()->Columns())
            t << c.Title;
        return t;
    }
    // The text of a shown column in a row of the item grid.
    QString celula(int linha, const QString& titulo) const {
        // The column is looked up by title on each call, because the options move columns about. A
        // title that is not shown gives -1, so its option has to be on before its cell is read.
        TDataSetModel* m = tela->grdItens->Model();
        return m->data(m->index(linha, int(titulos().indexOf(titulo)))).toString();
    }
    // Types a text into a cell of the current item through the grid's own editor, as the operator does.
    bool digitar(const QString& titulo, const QString& texto) {
        // Returns false when the delegate opens no editor, which is how the tests see that a cell
        // is read-only. True means only that the text was handed over: a refused product code
        // still returns true. The value stays in the item being edited until PostarItem() is
        // called.
        TDBGrid& g = *tela->grdItens;
        const QModelIndex i = g.Model()->index(g.Model()->CurrentRow(), int(titulos().indexOf(titulo)));
        QAbstractItemDelegate* d = g.itemDelegate();
        QWidget* editor = d->createEditor(g.viewport(), QStyleOptionViewItem(), i);
        if (!editor)
            return false;
        d->setEditorData(editor, i);
        auto* linha = qobject_cast<QLineEdit*>(editor);
        EXPECT_NE(linha, nullptr);
        linha->setText(texto);
        // Hands the text to the model as closing the editor would; setText() alone changes nothing
        // but the line edit.
        d->setModelData(editor, g.Model(), i);
        delete editor;
        return true;
    }
    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    // Reads the sale held by the open form, not the stored row. The stored total is read with
    // ler() after a save.
    Currency total() { return tela->Dados().ZTVendas().FieldByName(QStringLiteral("TOTAL")).AsCurrency(); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<Tfrmvenda> tela;
    // Stands in for the message boxes: Answer() supplies the button of a coming dialog and
    // Messages() keeps the texts shown.
    ScopedScriptedDialogs dialogos;
};

TEST_F(VendaGradeTest, DisplayOptionsShowTheirColumnsInOrder) {
    const QStringList base{QStringLiteral("Qtde"),
                           QStringLiteral("Un."),
                           QStringLiteral("Cód./Ref."),
                           QStringLiteral("Descrição do Produto"),
                           QStringLiteral("Valor Unitário"),
                           QStringLiteral("Valor Total"),
                           QStringLiteral("CFOP"),
                           QStringLiteral("CSOSN"),
                           QStringLiteral("NCM")};
    const QStringList vistaPrazo{QStringLiteral("Valor Vista"), QStringLiteral("Valor Prazo")};
    const QStringList impostos{QStringLiteral("Base ICMS"),  QStringLiteral("ICMS %"),
                               QStringLiteral("Valor ICMS"), QStringLiteral("Base ICMS ST"),
                               QStringLiteral("ICMS ST %"),  QStringLiteral("Valor ICMS ST")};
    // Returns a copy of the list with the extra titles inserted from pos on, in their own order.
    // With pos 4, "Composição" lands after "Descrição do Produto" and before "Valor Unitário".
    const auto com = [](QStringList l, int pos, const QStringList& mais) {
        for (int i = 0; i < mais.size(); ++i)
            l.insert(pos + i, mais[i]);
        return l;
    };
    // One round of the table: the switches written before the form opens, the clicks made once it
    // is open, then the columns and the state of the logo box to expect.
    struct Caso {
        const char* nome;
        const char* ajuste; // company switches
        // Left empty in the rounds that look at the form just as it opens; calling an empty
        // std::function would throw, hence the test before the call.
        std::function<void(GradeItensVenda&)> cliques;
        QStringList esperado;
        bool logo;
    } casos[] = {
        {"padrão", "", {}, base + vistaPrazo, true},
        {"sem vista/prazo", R"("SAIDA_OCULTAR_VALOR_VISTA_PRAZO" = true)", {}, base, true},
        {"composição",
         R"("SAIDA_EXIBIR_COMPOSICAO" = true)",
         {},
         com(base + vistaPrazo, 4, {QStringLiteral("Composição")}),
         true},
        {"sem logo", R"("SAIDA_OCULTAR_LOGO" = true)", {}, base + vistaPrazo, false},
        {"custo e impostos", "",
         [](GradeItensVenda& g) {
             g.chkValorCusto->setChecked(true);
             g.chkImpostos->setChecked(true);
         },
         base + vistaPrazo + QStringList{QStringLiteral("Valor Custo")} + impostos, true},
        // "Exibir Nº Pedido" switches the last two tax columns; the purchase-order columns never show.
        {"nº pedido", "",
         [](GradeItensVenda& g) {
             // Checking and then unchecking the order box has to take away "ICMS ST %" and "Valor
             // ICMS ST", as mid(0, 4) keeps the first four tax titles. With the term price off
             // too, 9 + 1 + 4 = 14 columns remain.
             g.chkImpostos->setChecked(true);
             g.chkPedido->setChecked(true);
             g.chkPedido->setChecked(false);
             g.chkValorPrazo->setChecked(false);
         },
         base + QStringList{QStringLiteral("Valor Vista")} + impostos.mid(0, 4), true},
    };
    for (const Caso& c : casos) {
        // An empty text means no switch to change; an UPDATE with nothing after SET would be an
        // SQL error.
        if (*c.ajuste)
            s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET %1)").arg(QString::fromLatin1(c.ajuste)));
        abrir();
        if (c.cliques)
            c.cliques(*tela->Grade);
        EXPECT_EQ(titulos(), c.esperado) << c.nome;
        // "Exibir Logo" starts unchecked with the switch, and the operator can still check it.
        EXPECT_EQ(tela->chkExibirLogo->isChecked(), c.logo) << c.nome;
        tela->chkExibirLogo->setChecked(true);
        EXPECT_TRUE(tela->OpcoesImpressao().ExibirLogo) << c.nome;
        tela.reset();
        // The fixture's own steps are run by hand between rounds, so that a switch from one round
        // is back to false in the next. The final SetUp() leaves a module for the framework's
        // closing TearDown().
        TearDown();
        SetUp();
    }
}

TEST_F(VendaGradeTest, ColumnsShowTheProductCompositionAndTaxes) {
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_EXIBIR_COMPOSICAO" = true)"));
    Tfrmvenda& t = abrir();
    t.Grade->chkValorCusto->setChecked(true);
    t.Grade->chkImpostos->setChecked(true);
    t.IncluirClick();
    // The item picker hands back the product with the composition chosen on its "Composição" page.
    talvex::registers::ProdutoEscolhido escolhido;
    // Only the codes and the search text are filled in. The description, prices and cost checked
    // below have to be fetched by the form itself.
    escolhido.CodProd = 42;
    escolhido.CodProdComp = 900;
    escolhido.TextoPesquisa = QStringLiteral("CAF");
    ASSERT_TRUE(t.ReceberProduto(QStringLiteral("Saídas"), escolhido));
    EXPECT_EQ(t.TextoPesquisaProduto(QStringLiteral("Saídas")), QStringLiteral("CAF"));
    // 18 % of the base 7,50 is 1,35, the "Valor ICMS" expected after the post.
    ASSERT_TRUE(digitar(QStringLiteral("ICMS %"), QStringLiteral("18")));
    t.Dados().PostarItem();
    EXPECT_EQ(celula(0, QStringLiteral("Composição")), QStringLiteral("AÇÚCAR"));
    EXPECT_EQ(celula(0, QStringLiteral("Valor Vista")), QStringLiteral("10,12"));
    EXPECT_EQ(celula(0, QStringLiteral("Valor Prazo")), QStringLiteral("12,50"));
    EXPECT_EQ(celula(0, QStringLiteral("Valor Custo")), QStringLiteral("4,00"));
    EXPECT_EQ(celula(0, QStringLiteral("Base ICMS")), QStringLiteral("7,50"));
    EXPECT_EQ(celula(0, QStringLiteral("Valor ICMS")), QStringLiteral("1,35"));
    // A returned item is drawn in red; double click and "&Observação..." show the item's taxes.
    ASSERT_TRUE(t.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigo"), 0));
    // The type is set on the second item, which is the current one since AdicionaProduto() added
    // it; row 0 stays an ordinary item for comparison.
    t.Dados()
        .ZTItemVenda()
        .FieldByName(QStringLiteral("TIPO_VENDA"))
        .SetAsString(QStringLiteral("DEVOLUÇÃO"));
    t.Dados().PostarItem();
    TDataSetModel* m = t.grdItens->Model();
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // An ordinary row gives no colour of its own, which leaves the choice to the grid's palette.
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
    emit t.grdItens->doubleClicked(m->index(1, 0));
    EXPECT_EQ(t.PageControl->currentIndex(), t.PageControl->indexOf(t.Impostos));
    // Back to the first page, so that the next check proves the action switches the page and does
    // not merely find it still open after the double click.
    t.PageControl->setCurrentIndex(0);
    t.Grade->acaoObservacao->trigger();
    EXPECT_EQ(t.PageControl->currentIndex(), t.PageControl->indexOf(t.Impostos));
    t.PageControl->setCurrentIndex(0);
    // Taken while the sale is still in edit, because the code is needed to load it again after the
    // save.
    const int cod = t.Dados().CodVenda();
    ASSERT_TRUE(t.Dados().Salvar());
    // Read back from the database, the figures are the same.
    t.VinculaCodVenda(cod, false, QStringLiteral("01/01/0001"));
    EXPECT_EQ(celula(0, QStringLiteral("Composição")), QStringLiteral("AÇÚCAR"));
    EXPECT_EQ(celula(0, QStringLiteral("Valor ICMS")), QStringLiteral("1,35"));
    // Closes this form before the next is built, since the supplier reference switch is to be met
    // by a form opened under it.
    tela.reset();
    // With the supplier reference, "Cód./Ref." shows it and is not the operator's to edit.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "BUSCA_POR_REF_FORNECEDOR" = true)"));
    Tfrmvenda& r = abrir();
    r.VinculaCodVenda(cod, false, QStringLiteral("01/01/0001"));
    EXPECT_EQ(celula(0, QStringLiteral("Cód./Ref.")), QStringLiteral("REF-9"));
    // The sale is put in edit first. Outside an edit no cell opens at all, and the refusal below
    // would then say nothing about the reference column.
    ASSERT_TRUE(r.Dados().Alterar());
    r.AtualizarBotoes();
    EXPECT_FALSE(digitar(QStringLiteral("Cód./Ref."), QStringLiteral("43")));
    dialogos->Answer(mrYes);
    r.CancelarClick();
}

TEST_F(VendaGradeTest, EditingCellsRepricesAndRecomputesTheTotal) {
    Tfrmvenda& t = abrir();
    t.IncluirClick();
    ASSERT_TRUE(t.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigo"), 0));
    // Two units of product 43 at its cash price of 4 make the total 8.
    t.Dados().DefinirQuantidade(QStringLiteral("2"));
    t.Dados().PostarItem();
    EXPECT_EQ(total(), Currency(8));
    // Browsing, no cell opens.
    // A product's own description is not edited in the grid; letters typed are upper case.
    EXPECT_FALSE(digitar(QStringLiteral("Descrição do Produto"), QStringLiteral("outro")));
    ASSERT_TRUE(digitar(QStringLiteral("Un."), QStringLiteral("cx")));
    EXPECT_EQ(t.Dados().ZTItemVenda().FieldByName(QStringLiteral("UNIDADE")).AsString(),
              QStringLiteral("CX"));
    // Another product code takes that product's cash price and description; the post forms the item's value
    // and the sale's total as the entry boxes do.
    ASSERT_TRUE(digitar(QStringLiteral("Cód./Ref."), QStringLiteral("42")));
    // A reference to the form's own item dataset, so the checks below see each change without
    // fetching it again.
    TDBQuery& it = t.Dados().ZTItemVenda();
    EXPECT_EQ(it.FieldByName(QStringLiteral("DESC_ITEM")).AsString(), QStringLiteral("CAFÉ TORRADO"));
    ASSERT_TRUE(digitar(QStringLiteral("Qtde"), QStringLiteral("3")));
    t.Dados().PostarItem();
    // The unit price is already rounded to 10.12 when it is multiplied: 3 x 10.12 = 30.36.
    EXPECT_EQ(it.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsCurrency(), Currency(10.12));
    EXPECT_EQ(it.FieldByName(QStringLiteral("V_PROD")).AsCurrency(), Currency(30.36));
    EXPECT_EQ(total(), Currency(30.36));
    // A typed price stays until the product changes again.
    ASSERT_TRUE(digitar(QStringLiteral("Valor Unitário"), QStringLiteral("9")));
    t.Dados().PostarItem();
    EXPECT_EQ(total(), Currency(27));
    // An unknown code is refused and the item keeps its product.
    dialogos->Answer(mrOk);
    // The editor opens and takes the text, so digitar() is true; the refusal shows in the message
    // and in the product code that stays 42.
    ASSERT_TRUE(digitar(QStringLiteral("Cód./Ref."), QStringLiteral("999")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Produto não encontrado!"));
    EXPECT_EQ(it.FieldByName(QStringLiteral("CODPROD")).AsInteger(), 42);
    t.Dados().PostarItem();
    // Still 3 x 9: the refused code has touched neither the quantity nor the typed price.
    EXPECT_EQ(total(), Currency(27));
    // On "Valor Prazo" the term price is taken.
    t.Dados()
        .ZTVendas()
        .FieldByName(QStringLiteral("VALOR_VISTA_PRAZO"))
        .SetAsString(QStringLiteral("Valor Prazo"));
    // The new product replaces the typed 9 with its own term price, 4.50, and 3 x 4.50 = 13.50.
    ASSERT_TRUE(digitar(QStringLiteral("Cód./Ref."), QStringLiteral("43")));
    t.Dados().PostarItem();
    EXPECT_EQ(total(), Currency(13.5));
    const int cod = t.Dados().CodVenda();
    ASSERT_TRUE(t.Dados().Salvar());
    // The save was made on the data object and not by the form's button, so the form is told to
    // bring its controls in line before the grid is tried again.
    t.AtualizarBotoes();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "TOTAL" from "VENDAS" where "CODVENDA" = %1)").arg(cod)).toDouble(),
        13.5);
    // After the save the grid is read-only again.
    EXPECT_FALSE(digitar(QStringLiteral("Qtde"), QStringLiteral("5")));
}

// The keys a return refers to are rows of the sale's own edit: saved with it, undone with an abandoned edit.
TEST_F(VendaGradeTest, ReferencedKeysGoWithTheSalesEdit) {
    Tfrmvenda& t = abrir();
    TfrmVendaNFe& nfe = *t.NFe;
    TDBQuery& chaves = t.Dados().ZTRefChaveNFe();
    // Reads the stored keys of a sale as one text, joined by commas in order of ID. With no rows
    // string_agg gives null, which becomes the empty text the checks compare with.
    const auto noBanco = [&](int cod) {
        return ler(QStringLiteral(R"(select string_agg("REF_CHAVE", ',' order by "ID") from "REF_CHAVE_NFE" )"
                                  R"(where "CODVENDA" = %1)")
                       .arg(cod))
            .toString();
    };
    const auto incluir = [&](const QString& chave) {
        nfe.edtRefChave->setText(chave);
        nfe.IncluirChave();
    };
    t.IncluirClick();
    const int cod = t.Dados().CodVenda();
    incluir(kChave);
    EXPECT_EQ(noBanco(cod), QString()); // not seen by others before the save
    dialogos->Answer(mrNo);             // "Imprimir comprovante?"
    t.SalvarClick();
    ASSERT_FALSE(t.Dados().Editando());
    EXPECT_EQ(noBanco(cod), kChave);

    // Keys added and removed in an abandoned edit leave the saved ones as they were.
    t.AlterarClick();
    ASSERT_TRUE(t.Dados().Editando());
    // A second key of 44 equal digits, easy to tell from kChave and long enough to be taken.
    incluir(QString(44, u'1'));
    ASSERT_EQ(chaves.RecordCount(), 2);
    // Moves to the saved key, so the abandoned edit holds both an added row and a removed one, and
    // cancelling has to undo the two.
    chaves.First();
    nfe.ExcluirChave();
    dialogos->Answer(mrYes);
    t.CancelarClick();
    EXPECT_FALSE(t.Dados().Editando());
    EXPECT_EQ(noBanco(cod), kChave);
    // The dataset in the form is checked as well as the table: the added key has to leave it and
    // the removed one has to return.
    EXPECT_EQ(chaves.RecordCount(), 1);

    // A key that is not 44 digits adds nothing; removing the saved key and saving removes it.
    t.AlterarClick();
    for (const QString& errada : {kChave.left(43), kChave + u'1'}) {
        // Each refused key shows its own message, so an answer is queued in every round.
        dialogos->Answer(mrOk);
        incluir(errada);
        EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("44 dígitos")))
            << errada.toStdString();
        EXPECT_EQ(chaves.RecordCount(), 1);
    }
    chaves.First();
    nfe.ExcluirChave();
    dialogos->Answer(mrNo); // "Imprimir comprovante?"
    t.SalvarClick();
    EXPECT_FALSE(t.Dados().Editando());
    EXPECT_EQ(noBanco(cod), QString());
}

} // namespace
