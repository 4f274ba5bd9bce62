/*
 * Drives the whole product screen, TFrmProduto, without a user: tests call its click handlers,
 * switch its tabs or send it key and focus events, then compare the widgets with what SQL reads
 * from the tables. Message boxes are answered from a queue, so an answer is given before the
 * action that raises the box, and the texts shown are checked afterwards. The screen is built from
 * a database session and a ConfigProduto, and together with the static edition these decide which
 * columns, tabs and buttons appear. Static members of the screen and of SubCadastrosProduto
 * outlive a single test and have to be put back.
 */
#include "../app/users_fixture.h"
#include "dm_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "produto_fixture.h"
#include "registers/frm_produto.h"
#include "registers/produto_subcadastros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>

using talvex::registers::ConfigProduto;
using talvex::registers::SessaoBanco;

namespace {

class ProdutoTelaTest : public talvex::test::ProdutoTeste {
protected:
    // Both are static, so a value left behind would reach the next test. The search hook may also
    // hold references to locals of the test that set it. TearDown runs even when an ASSERT ended
    // the test early.
    void TearDown() override {
        TFrmProduto::Edicao = QStringLiteral("Talvex");
        TFrmProduto::AbrirConsultaProduto = nullptr;
    }
    // Lists the grid's columns in order, by title or, with campos, by field name. Tests that check
    // the binding use the field names, since a title can stay the same while the field behind it
    // changes.
    static QStringList colunas(const TFrmProduto& t, bool campos = false) {
        QStringList r;
        for (const TDBGridColumn& c : t.dbgProdutos->Model()->Columns())
            r << (campos ? c.FieldName : c.Title);
        return r;
    }
    // A page that is not in the tab widget has index -1, for which isTabVisible answers false, so
    // hidden and absent pages look the same here. Where the difference matters the tests use
    // indexOf.
    static bool abaVisivel(QTabWidget* t, QWidget* p) { return t->isTabVisible(t->indexOf(p)); }
};

TEST_F(ProdutoTelaTest, SetUpFollowsThePriceLayoutTheSettingsAndTheEdition) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("DESCRICAO") VALUES ('A'))"));
    // Each case gives the settings first and then what they must produce. The price layout picks
    // the box and the price titles, the search settings pick the second column (CODPROD,
    // REFERENCIA or REF_CODFORN), and the vehicle edition puts PLACA there.
    struct Caso {
        const char* nome;
        TLayoutPrecoProduto layout;
        bool porReferencia, porRefFornecedor, simplificada;
        const char* edicao;
        const char* caixa;   // the price box shown
        const char* coluna2; // field of the second column
        const char* vista;   // title of the fourth column
        bool promocao, custoReal, alteracoesUF, alteracoes, uf;
    } casos[] = {
        {"padrão", TLayoutPrecoProduto::lppPadrao, false, false, false, "Talvex", "gbValores", "CODPROD",
         "Valor Vista", false, true, false, true, false},
        {"por estado", TLayoutPrecoProduto::lppPorUF, false, false, false, "Talvex", "gbValoresVesmar",
         "CODPROD", "Valor Revenda", true, true, true, false, true},
        {"custo caixa por referência", TLayoutPrecoProduto::lppCustoCaixa, true, false, false, "Talvex",
         "gbValoresCustoVenda", "REFERENCIA", "Valor Vista", true, true, false, true, true},
        {"referência do fornecedor", TLayoutPrecoProduto::lppPadrao, false, true, false, "Talvex",
         "gbValores", "REF_CODFORN", "Valor Vista", false, true, false, true, false},
        {"lista simplificada", TLayoutPrecoProduto::lppPadrao, false, false, true, "Talvex", "gbValores",
         "CODPROD", "Valor Vista", false, false, false, true, false},
        {"veículos", TLayoutPrecoProduto::lppPadrao, false, false, false, "Dunmar", "gbValores", "PLACA",
         "Valor Vista", false, true, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfigProduto config;
        config.LayoutPreco = c.layout;
        config.BuscaPorReferencia = c.porReferencia;
        config.BuscaPorRefFornecedor = c.porRefFornecedor;
        config.ListaSimplificada = c.simplificada;
        // The edition is set before the screen is built, so that the constructor already finds it.
        TFrmProduto::Edicao = QString::fromLatin1(c.edicao);
        TFrmProduto tela(sessao, config);
        tela.PesquisarProdutos();
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Produtos"));
        // The screen is not shown in this test, so isVisible() would be false for every box.
        // isHidden() reports the box's own flag, and the loop checks that the expected box is the
        // one left unhidden.
        for (QGroupBox* g : {tela.gbValores, tela.gbValoresVesmar, tela.gbValoresCustoVenda})
            EXPECT_EQ(!g->isHidden(), g->objectName() == QLatin1String(c.caixa))
                << g->objectName().toStdString();
        const QStringList campos = colunas(tela, true);
        const QStringList titulos = colunas(tela);
        // value() gives an empty string when the list is too short, so a missing column fails the
        // comparison instead of stopping the run.
        EXPECT_EQ(campos.value(1), QString::fromLatin1(c.coluna2));
        EXPECT_EQ(titulos.value(3), QString::fromLatin1(c.vista));
        EXPECT_EQ(titulos.contains(QStringLiteral("Valor Promoc.")), c.promocao);
        EXPECT_EQ(titulos.contains(QStringLiteral("Custo M R")), c.custoReal);
        EXPECT_EQ(abaVisivel(tela.PageControlRodape, tela.tsAlteracoesUF), c.alteracoesUF);
        EXPECT_EQ(abaVisivel(tela.PageControlRodape, tela.tsAlteracoes), c.alteracoes);
        // isVisibleTo asks whether the box would appear if the screen were shown, which works on a
        // screen that is still hidden.
        EXPECT_EQ(tela.cbxUF->isVisibleTo(&tela), c.uf);
        EXPECT_TRUE(abaVisivel(tela.PageControl1, tela.tsCadastro));
        EXPECT_TRUE(tela.blnAbreCadastro);
        // The simplified list starts without costs. Ticking the box brings in "Valor Custo", while
        // "Custo M R" stays out of this list even then.
        if (c.simplificada) {
            EXPECT_FALSE(tela.chkExibirCusto->isChecked());
            tela.chkExibirCusto->setChecked(true);
            EXPECT_TRUE(colunas(tela).contains(QStringLiteral("Valor Custo")));
            EXPECT_FALSE(colunas(tela).contains(QStringLiteral("Custo M R")));
        }
        // mid(3, 2) takes the fourth and fifth columns, the two prices. RJ reads the fields with
        // its suffix, VALORF_RJ and VALORFV_RJ, while SP uses the plain VALORF and VALORFV.
        if (c.layout == TLayoutPrecoProduto::lppPorUF) {
            tela.cbxUF->setCurrentText(QStringLiteral("RJ"));
            EXPECT_EQ(colunas(tela, true).mid(3, 2), (QStringList{"VALORF_RJ", "VALORFV_RJ"}));
            tela.cbxUF->setCurrentText(QStringLiteral("SP"));
            EXPECT_EQ(colunas(tela, true).mid(3, 2), (QStringList{"VALORF", "VALORFV"}));
        }
        // In this edition the vehicle page takes the first place and the title of the ordinary
        // data page, which is hidden. Its include and save buttons swap between enabled and
        // disabled as an insertion starts, and the cancel ends that insertion before the screen is
        // destroyed.
        if (QString::fromLatin1(c.edicao) == QLatin1String("Dunmar")) {
            EXPECT_EQ(tela.PageControl2->widget(0), tela.tsVeiculo);
            EXPECT_EQ(tela.PageControl2->tabText(0), QStringLiteral("Dados Cadastrais"));
            EXPECT_FALSE(abaVisivel(tela.PageControl2, tela.tsDadosCadastrais));
            EXPECT_EQ(titulos.value(2), QStringLiteral("Renavam"));
            EXPECT_TRUE(tela.btnIncluir->isEnabled());
            EXPECT_FALSE(tela.btnSalvar->isEnabled());
            tela.IncluirClick();
            EXPECT_FALSE(tela.btnIncluir->isEnabled());
            EXPECT_TRUE(tela.btnSalvar->isEnabled());
            tela.CancelarClick();
        } else {
            // Elsewhere the vehicle page is not merely hidden but absent from the tab widget,
            // hence the index of -1.
            EXPECT_EQ(tela.PageControl2->indexOf(tela.tsVeiculo), -1);
            EXPECT_TRUE(tela.btnSalvar->isHidden());
        }
    }
}

TEST_F(ProdutoTelaTest, CostsAreHiddenFromTheUserGroupOnly) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("DESCRICAO") VALUES ('A'))"));
    talvex::test::RolesDeTeste papeis(*s_db);
    const QString senha = papeis.criar(QStringLiteral("operador_prod"), QString(), QStringLiteral("user"));
    // The role is referred to by the name that nome() returns, not by the short text passed to
    // criar().
    const QString usuario = talvex::test::RolesDeTeste::nome(QStringLiteral("operador_prod"));
    {
        // The rights the user screen hands on for the product register.
        auto c = papeis.conectar(s_db->server().user, s_db->server().password);
        TPapeisUsuario(c.get()).ExecutarDireitos(TextoDireitos(
            TabelasDaArea(QStringLiteral("Cadastro - Produtos"), QStringLiteral("Talvex")), usuario,
            QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
        // Uncommitted grants are invisible to other sessions, so the commit has to come before the
        // operator's screen connects.
        c->Commit();
    }
    ConfigProduto ocultar;
    ocultar.OcultarCustosUsuario = true;
    SessaoBanco operador = sessao;
    // A copy of the suite's session in which only the login changes, so both screens below work on
    // the same database.
    operador.Usuario = usuario;
    operador.Senha = senha;
    {
        TFrmProduto tela(operador, ocultar);
        tela.PesquisarProdutos();
        EXPECT_EQ(tela.Dados->Produto().RecordCount(), 1); // opens without rights on the fiscal tables
        // Costs are kept from the operator in several places at once: the record page, the cost
        // box, the entries tab and the cost columns. A new place that shows costs needs its own
        // check here.
        EXPECT_FALSE(tela.blnAbreCadastro);
        EXPECT_FALSE(abaVisivel(tela.PageControl1, tela.tsCadastro));
        EXPECT_FALSE(tela.chkExibirCusto->isVisibleTo(&tela));
        EXPECT_FALSE(abaVisivel(tela.PageControlRodape, tela.tsEntradas));
        for (const char* titulo : {"Custo Médio", "Custo M R", "Marg %"})
            EXPECT_FALSE(colunas(tela).contains(QString::fromUtf8(titulo))) << titulo;
        EXPECT_FALSE(tela.Dados->PodeEditarNaLista());
        // Calling the handler directly must not get round the hidden tab, so the screen stays on
        // the search page.
        tela.AbrirCadastro();
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tsConsulta);
        // A product the operator may still include is saved under the operator's own login.
        tela.Dados->Incluir();
        tela.Dados->Produto().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("B"));
        tela.Dados->Salvar();
        // OPERADOR holds the login that saved the row, which shows that the screen worked under
        // the operator's session and not under the suite's.
        EXPECT_EQ(texto(QStringLiteral(R"(select "OPERADOR" from "CADPROD" where "DESCRICAO" = 'B')")),
                  usuario);
    }
    // The same setting leaves an administrator's register whole.
    TFrmProduto tela(sessao, ocultar);
    EXPECT_TRUE(tela.blnAbreCadastro);
    EXPECT_TRUE(abaVisivel(tela.PageControl1, tela.tsCadastro));
    EXPECT_TRUE(tela.Dados->PodeEditarNaLista());
}

TEST_F(ProdutoTelaTest, LeavingTheRecordAsksAndNoKeepsTheEdits) {
    TFrmProduto tela(sessao, ConfigProduto());
    tela.PesquisarProdutos();
    // Edit and delete do nothing on an empty list.
    tela.AlterarClick();
    tela.ExcluirClick();
    EXPECT_FALSE(tela.Dados->Editando());
    EXPECT_TRUE(dialogos->Shown().empty());

    tela.IncluirClick();
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tsCadastro);
    tela.Dados->Produto().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("SERROTE"));
    // The question comes up inside setCurrentWidget, so the answer has to be waiting beforehand.
    dialogos->Answer(mrNo);
    tela.PageControl1->setCurrentWidget(tela.tsConsulta);
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    // Answering No puts the tab back on the record page after the change had been asked for, with
    // the insertion still open and the typed text in place.
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tsCadastro);
    EXPECT_TRUE(tela.Dados->Inserindo());
    EXPECT_EQ(tela.Dados->Produto().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("SERROTE"));
    // Yes abandons the insertion and lets the tab change through; the count of 0 shows that
    // SERROTE was not stored on the way out.
    dialogos->Answer(mrYes);
    tela.PageControl1->setCurrentWidget(tela.tsConsulta);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tsConsulta);
    EXPECT_FALSE(tela.Dados->Editando());
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 0);

    // A save the checks refuse shows them in one warning and keeps the row.
    tela.IncluirClick();
    // The description is left blank on purpose, which gives the checks something to refuse.
    dialogos->Answer(mrOk);
    tela.SalvarClick();
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->Shown().back().text, QStringLiteral("Informe a Descrição do Produto!"));
    EXPECT_TRUE(tela.Dados->Inserindo());
    tela.CancelarClick();
}

TEST_F(ProdutoTelaTest, ReadBarcodeGoesToTheSearchOrTheEditedProduct) {
    TFrmProduto tela(sessao, ConfigProduto());
    tela.PesquisarProdutos();
    // The field is asked for through the TelaCodigoBarras interface, not through the screen's own
    // type. The answer depends on the state: the search box on the search page, the barcode field
    // while editing, and nullptr on the record page otherwise.
    talvex::registers::TelaCodigoBarras& alvo = tela;
    EXPECT_EQ(alvo.CampoCodigoBarras(), tela.edtPesquisar);
    tela.IncluirClick();
    // The record's first inner page comes up, whichever was shown, with the barcode field.
    tela.PageControl2->setCurrentIndex(tela.PageControl2->count() - 1);
    // More than a getter: it also brings up the page that holds the field, so that the code read
    // lands in a box the user can see.
    QLineEdit* campo = alvo.CampoCodigoBarras();
    ASSERT_EQ(campo, static_cast<QLineEdit*>(tela.edtCodBarra));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tsCadastro);
    EXPECT_EQ(tela.PageControl2->currentIndex(), 0);
    EXPECT_TRUE(tela.PageControl2->currentWidget()->isAncestorOf(campo));
    tela.CancelarClick();
    // The record page of a product not being edited takes no code.
    tela.PageControl1->setCurrentWidget(tela.tsCadastro);
    EXPECT_EQ(alvo.CampoCodigoBarras(), nullptr);
}

TEST_F(ProdutoTelaTest, StockColoursStripesAndScreenshots) {
    // One row for each colour rule, with a minimum of 2: stock 10 is above it, 2 is exactly on it
    // and 0 is used up. The last row has -5 but does not control stock, so it must keep the
    // default colour despite the negative number.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("DESCRICAO", "CONTROLA_ESTOQUE", "ESTOQUE", "ESTOQUEMIN", "VALORF", "VALORFV", )"
        R"("VALOR_CUSTO_MEDIO", "UNIDADE", "NCM", "NUMCFOP", "ST") VALUES )"
        R"(('A ACIMA DO MINIMO', true, 10, 2, 12.5, 13.9, 8, 'UN', '22021000', '5.102', '102'), )"
        R"(('B NO MINIMO', true, 2, 2, 7, 7.7, 4, 'KG', '10063021', '5.102', '102'), )"
        R"(('C ZERADO', true, 0, 2, 3.99, 4.5, 2.1, 'UN', '19053100', '5.405', '500'), )"
        R"(('D SEM CONTROLE', false, -5, 2, 199.9, 219, 120, 'PC', '84672999', '5.102', '102'))"));
    TFrmProduto tela(sessao, ConfigProduto());
    tela.PesquisarProdutos();
    auto* modelo = tela.dbgProdutos->model();
    ASSERT_EQ(modelo->rowCount(), 4);
    QStringList cores;
    for (int row = 0; row < 4; ++row) {
        // Validity is tested before the colour, because an invalid variant turns into a default
        // brush, whose colour is black, and would be mistaken for "preto". A "+" marks a row with
        // a background of its own.
        const QVariant texto = modelo->index(row, 0).data(Qt::ForegroundRole);
        const QColor cor = texto.value<QBrush>().color();
        cores << (!texto.isValid()           ? QStringLiteral("padrão")
                  : cor == QColor(Qt::red)   ? QStringLiteral("vermelho")
                  : cor == QColor(Qt::black) ? QStringLiteral("preto")
                                             : QStringLiteral("roxo")) +
                     (modelo->index(row, 0).data(Qt::BackgroundRole).isValid() ? QStringLiteral("+")
                                                                               : QString());
    }
    // The stripes fall on the second and fourth rows whatever their text colour, so the two
    // markings are independent. "roxo" stands for any colour other than red and black.
    EXPECT_EQ(cores.join(u','), QStringLiteral("preto,roxo+,vermelho,padrão+"));
    EXPECT_EQ(tela.lblTotal->text(), QStringLiteral("Registros: 4 de 4"));

    // Pictures are taken only when the environment variable names a folder; an ordinary run ends
    // with the checks above.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1280, 760);
        tela.show();
        tela.PageControl1->setCurrentWidget(tela.tsConsulta);
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("produto_consulta.png")));
        tela.AbrirCadastro();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("produto_cadastro.png")));
    }
}

TEST_F(ProdutoTelaTest, CompositionLineTakesTheProductTheSearchHandsOver) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (1, 'KIT'), (2, 'PECA'))"));
    TFrmProduto tela(sessao, ConfigProduto());
    tela.PesquisarProdutos();
    ASSERT_TRUE(tela.Dados->Produto().Locate(QStringLiteral("CODPROD"), 1));
    tela.AbrirCadastro();
    // The composition page has to be current before a line is added, as the hook below requires
    // ComposicaoAtiva().
    tela.PageControl2->setCurrentWidget(tela.tsComposicao);
    int escolhido = 2;
    // Replaces the product search window and writes straight into the line being added. escolhido
    // is captured by reference, so setting it to 0 later makes the same hook act like a search
    // closed without a choice.
    TFrmProduto::AbrirConsultaProduto = [&](TFrmProduto& registro) {
        // What the product search writes into the active composition page's line.
        ASSERT_TRUE(registro.ComposicaoAtiva());
        if (escolhido > 0) {
            registro.LinhaComposicao()->FieldByName(QStringLiteral("CODPROD_SUPR")).SetAsInteger(escolhido);
            registro.LinhaComposicao()
                ->FieldByName(QStringLiteral("DESCRICAO"))
                .SetAsString(QStringLiteral("PECA"));
        }
    };
    // The search hook runs within this call, so the line already has its product when the quantity
    // is set next.
    tela.AdicionarComposicaoClick();
    tela.LinhaComposicao()->FieldByName(QStringLiteral("QTDE_UNIT")).SetAsFloat(3);
    tela.SalvarComposicaoClick();
    EXPECT_EQ(tela.lblTotalQtdeComp->text(), QStringLiteral("3"));
    EXPECT_EQ(tela.edtQtdeComp->text(), QStringLiteral("3"));
    // Outside an edit the boxes show the line but are locked; EditarComposicaoClick unlocks them.
    EXPECT_FALSE(tela.edtQtdeComp->isEnabled());
    tela.EditarComposicaoClick();
    EXPECT_TRUE(tela.edtQtdeComp->isEnabled());
    // Typed with a decimal comma and stored as 4.5. The total becomes "4,5" and not "7,5", since
    // the edit replaces the earlier quantity of 3 instead of adding to it.
    tela.edtQtdeComp->setText(QStringLiteral("4,5"));
    tela.edtValorComp->setText(QStringLiteral("10"));
    tela.SalvarComposicaoClick();
    EXPECT_EQ(tela.lblTotalQtdeComp->text(), QStringLiteral("4,5"));
    EXPECT_EQ(
        texto(QStringLiteral(R"(select concat_ws('|', "QTDE_UNIT", "VALOR_VENDA") from "CADPROD_COMP")")),
        QStringLiteral("4.5|10"));

    // The search closed without a choice: the line is refused with a message.
    escolhido = 0;
    tela.AdicionarComposicaoClick();
    dialogos->Answer(mrOk);
    tela.SalvarComposicaoClick();
    EXPECT_EQ(dialogos->Shown().back().text, QStringLiteral("Escolha o produto da linha antes de salvar."));
    tela.CancelarComposicaoClick();
    // The line without a product was dropped by the cancel, so the count still covers just the
    // first one.
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD_COMP")")).toInt(), 1);
}

TEST_F(ProdutoTelaTest, AnAdministratorEditsInTheListAndEachRowIsSavedOnItsOwn) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (1, 'A', 'UN'), )"
                       R"((2, 'B', 'UN'))"));
    TFrmProduto tela(sessao, ConfigProduto());
    tela.show();
    tela.PesquisarProdutos();
    tela.dbgProdutos->setFocus();
    ASSERT_TRUE(tela.Dados->PodeEditarNaLista()); // the suite's login is a superuser
    // Even someone allowed to edit starts with a locked list; F2 unlocks it, so stray typing does
    // not change products.
    EXPECT_TRUE(tela.dbgProdutos->Model()->ReadOnly);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(tela.dbgProdutos, &tecla);
    EXPECT_FALSE(tela.dbgProdutos->Model()->ReadOnly);
    auto* modelo = tela.dbgProdutos->model();
    // Column 2 is the unit in this layout. The change stays in the dataset for now, which the next
    // check confirms by still finding "UN" in the table.
    ASSERT_TRUE(modelo->setData(modelo->index(0, 2), QStringLiteral("CX")));
    EXPECT_TRUE(valor(QStringLiteral(R"(select "UNIDADE" from "CADPROD" where "CODPROD" = 1)")) ==
                QStringLiteral("UN"));
    tela.Dados->Produto().Next(); // moving on saves the row and commits it
    EXPECT_EQ(texto(QStringLiteral(R"(select "UNIDADE" from "CADPROD" where "CODPROD" = 1)")),
              QStringLiteral("CX"));
    // Next() moved to the second product, so this edit goes to row 1 of the model, the current
    // one.
    ASSERT_TRUE(modelo->setData(modelo->index(1, 2), QStringLiteral("KG")));
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason); // leaving the list saves too
    // The event is sent by hand, so saving does not depend on real window focus. Leaving the list
    // also locks it again, as the last check shows.
    QApplication::sendEvent(tela.dbgProdutos, &saida);
    EXPECT_EQ(texto(QStringLiteral(R"(select "UNIDADE" from "CADPROD" where "CODPROD" = 2)")),
              QStringLiteral("KG"));
    EXPECT_TRUE(tela.dbgProdutos->Model()->ReadOnly);
}

TEST_F(ProdutoTelaTest, OpensOnTheLoggedInSessionItIsHanded) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("DESCRICAO") VALUES ('MARTELO'), ('SERRA'))"));
    talvex::test::ModuloNoBanco modulo(*s_db);
    // The screen gets its session from a connection that is already logged in, and the user it
    // reports must be that connection's user.
    TFrmProduto tela(SessaoDaConexao(modulo.trabalho()), ConfigProduto()); // as the menu makes it
    EXPECT_EQ(tela.Dados->Usuario(), modulo.trabalho().User);
    // No PesquisarProdutos() here, unlike the other tests: the two records counted below come from
    // the search that show() starts.
    tela.show(); // the first search runs when the screen is shown
    EXPECT_EQ(tela.Dados->Produto().RecordCount(), 2);
    EXPECT_EQ(tela.lblTotal->text(), QStringLiteral("Registros: 2 de 2"));
}

} // namespace

namespace {

// Sends one key press per character, so the text passes through the widget's key handling and
// whatever filters it there. setText would bypass that. The key code is 0 because the character
// travels in the event's text.
void digitar(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &tecla);
    }
}

// A price below zero and letters in a stock are refused where they are typed, naming the box's label, and the
// save stores nothing; a longer NCM than its column holds is kept as typed and refused.
TEST_F(ProdutoTelaTest, BadValuesAreRefusedByTheirLabelAndNothingIsStored) {
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"edtVALORF", "-25,90", "O campo Valor Venda Vista não aceita valor negativo."},
        {"datESTOQUE", "1x0", "O campo Estoque aceita apenas números."},
    };
    TFrmProduto tela(sessao, ConfigProduto());
    tela.show();
    tela.PesquisarProdutos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        tela.IncluirClick();
        // Description and unit are filled in so that the value under test is what the save has to
        // refuse; a blank description is refused with a message of its own.
        tela.Dados->Produto().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("SERROTE"));
        tela.Dados->Produto().FieldByName(QStringLiteral("UNIDADE")).SetAsString(QStringLiteral("UN"));
        // The widget is looked up by name and cast, so a missing box or one of another kind gives
        // nullptr and stops the test at the assert.
        auto* editor = qobject_cast<QLineEdit*>(tela.Campo(QString::fromLatin1(c.campo)));
        ASSERT_NE(editor, nullptr);
        // The refusal comes as the value is left and again at "Salvar"; every message is kept.
        QStringList recusas;
        // Receives the messages for which no answer was queued. It refers to the local list, so it
        // is cleared again before that list goes out of scope at the end of the round.
        dialogos->OnUnscripted = [&](const QString& m) { recusas << m; };
        // With everything selected, the first key replaces the box's content instead of being
        // added to it.
        editor->selectAll();
        digitar(editor, QString::fromUtf8(c.digitado));
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(editor, &saida);
        tela.SalvarClick();
        dialogos->OnUnscripted = nullptr;
        ASSERT_FALSE(recusas.isEmpty());
        // The last message is the one checked, as a refusal may come twice: on leaving the box and
        // again from SalvarClick.
        EXPECT_TRUE(recusas.last().contains(QString::fromUtf8(c.mensagem)))
            << recusas.join(u'|').toStdString();
        // The refused product stays open for correction, and the table must still be empty.
        EXPECT_TRUE(tela.Dados->Inserindo());
        EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 0);
        tela.CancelarClick();
    }

    tela.IncluirClick();
    auto* ncm = qobject_cast<QComboBox*>(tela.Campo(QStringLiteral("cbxNCM")));
    ASSERT_NE(ncm, nullptr);
    ASSERT_NE(ncm->lineEdit(), nullptr);
    ncm->setFocus();
    ncm->lineEdit()->selectAll();
    // Forty digits against a limit of 8. The box must keep them all, since cutting to eight would
    // leave a different code that looks valid.
    digitar(ncm->lineEdit(), QString(40, QLatin1Char('8')));
    // Kept as typed, not cut: refused naming the box when it is left.
    EXPECT_EQ(ncm->currentText(), QString(40, QLatin1Char('8')));
    QStringList recusas;
    dialogos->OnUnscripted = [&](const QString& m) { recusas << m; };
    QFocusEvent saida(QEvent::FocusOut);
    // Sent to the combo box itself and not to its inner line edit, although the keys went to the
    // latter.
    QApplication::sendEvent(ncm, &saida);
    dialogos->OnUnscripted = nullptr;
    ASSERT_FALSE(recusas.isEmpty());
    EXPECT_TRUE(recusas.last().contains(QStringLiteral("aceita no máximo 8 caracteres.")))
        << recusas.join(u'|').toStdString();
    tela.CancelarClick();
}

} // namespace

TEST_F(ProdutoTelaTest, ADeletionTheOrderingAppDidNotTakeKeepsTheProduct) {
    TFrmProduto tela(sessao, ConfigProduto());
    // The product is created and saved through the screen's own data object, and the search
    // afterwards loads it into the list so that ExcluirClick has a current row.
    tela.Dados->Incluir();
    tela.Dados->Produto().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("PIZZA"));
    tela.Dados->Salvar();
    tela.PesquisarProdutos();
    QStringList avisos;
    bool aceita = false;
    using talvex::registers::SubCadastrosProduto;
    // The same hook the group deletion uses, here called with the resource name "produto" and the
    // product's row. Returning false must keep the row in CADPROD.
    SubCadastrosProduto::AvisarExclusaoApp = [&](const QString& recurso, TDataSet& linha) {
        avisos << recurso + u':' + linha.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return aceita;
    };
    // Each attempt asks for confirmation, so a Yes is queued both times. In the first round the
    // user agrees and the product stays all the same, because the notice was not accepted.
    dialogos->Answer(mrYes);
    tela.ExcluirClick();
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 1);
    aceita = true;
    dialogos->Answer(mrYes);
    tela.ExcluirClick();
    // TearDown does not reset this hook, and it refers to locals of this test, so it is cleared
    // here.
    SubCadastrosProduto::AvisarExclusaoApp = nullptr;
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPROD")")).toInt(), 0);
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("produto:PIZZA"), QStringLiteral("produto:PIZZA")}));
}
