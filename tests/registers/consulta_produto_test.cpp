/*
 * Drives the product search dialog against a test database and checks what it lists, how it
 * colours its rows and how a chosen product reaches the register behind it. One database with four
 * products serves the whole suite, so a test that changes rows has to think of the next one. The
 * tests act on the dialog's widgets and read the answer from its query or from the grid's model. A
 * choice finds its target through the global FormularioAtivo callback, which has to be set before
 * Return is pressed.
 */
#include "registers/consulta_produto.h"

#include "dm_fixture.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "registers/consulta_produto_dados.h"
#include "registers/escolha_destino.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using talvex::registers::SessaoBanco;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// The product register as the search sees it: one composition line and one sub-composition line in edit.
class RegistroDeProdutos : public QWidget, public talvex::registers::ComposicaoDoProduto {
public:
    // Both queries are left in a new, unposted row, because the hand-over writes into the fields
    // of the current line. The join supplies the DESCRICAO field that is filled next to the code.
    explicit RegistroDeProdutos(TDBConnection& c) : composicao(&c), subComposicao(&c) {
        composicao.SQL.SetText(
            QStringLiteral(R"(select cp.*, p."DESCRICAO" from "CADPROD_COMP" cp left join )"
                           R"("CADPROD" p on p."CODPROD" = cp."CODPROD_SUPR")"));
        subComposicao.SQL.SetText(
            QStringLiteral(R"(select sc.*, p."DESCRICAO" from "CADPROD_COMP_SUB" sc left join )"
                           R"("CADPROD" p on p."CODPROD" = sc."CODPROD_ACAB_SUB")"));
        composicao.Open();
        subComposicao.Open();
        composicao.Append();
        subComposicao.Append();
    }
    bool ComposicaoAtiva() const override { return pagina == 0; }
    bool SubComposicaoAtiva() const override { return pagina == 1; }
    TDataSet* LinhaComposicao() override { return &composicao; }
    TDataSet* LinhaSubComposicao() override { return &subComposicao; }

    // Picks which line reports itself active: 0 the composition, 1 the sub-composition, so the two
    // are never active together.
    int pagina = 0;
    TDBQuery composicao, subComposicao;
};

class ConsultaProdutoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("consulta-produto"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'GRAOS'), )"
                                  R"((2, 'MERCEARIA'))"));
        // Each row has one trait to search by: FEIJAO holds ARROZ only in its complement, MACARRAO
        // has a lower-case supplier reference and a null PROD_INATIVO, which counts as active, and
        // ARROZ INTEGRAL is inactive.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "COMPLEMENTO", "REF_CODFORN", "COD_BARRA", "CODGRUPO", )"
            R"("PROD_INATIVO") VALUES (1, 'ARROZ BRANCO', NULL, NULL, '789', 1, false), )"
            R"((2, 'FEIJAO', 'COM ARROZ', NULL, NULL, 2, false), (3, 'ARROZ INTEGRAL', NULL, NULL, NULL, 1, true), )"
            R"((4, 'MACARRAO', NULL, 'arz-9', NULL, 2, NULL))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        const auto& s = s_db->server();
        sessao = {s_db->name(), s.host, s.user, s.password, s.port};
    }
    // The hand-over test installs a lambda that refers to its own locals, so the global must not
    // carry it into the next test.
    void TearDown() override { talvex::registers::FormularioAtivo = nullptr; }

    // Walks the dialog's own query in its own order, which makes the sorting part of each
    // expectation. The query is left at its end, and no rows give an empty string.
    static QString achados(TFrmConsultaProduto& tela) {
        QStringList r;
        TDBQuery& q = tela.Dados().Produtos();
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return r.join(u',');
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    SessaoBanco sessao;
};

// One dialog serves all steps, so each expectation depends on the choices left by the steps before
// it.
TEST_F(ConsultaProdutoTest, SearchFollowsTheTextAndItsChoices) {
    TFrmConsultaProduto tela(sessao);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Consulta de Produtos"));
    EXPECT_EQ(achados(tela), QStringLiteral("ARROZ BRANCO,FEIJAO,MACARRAO")); // active only at first
    tela.edtPesquisar->setText(QStringLiteral("arroz"));
    EXPECT_EQ(tela.edtPesquisar->text(), QStringLiteral("ARROZ"));
    EXPECT_EQ(achados(tela), QStringLiteral("ARROZ BRANCO,FEIJAO"));
    tela.edtPesquisar->setText(QStringLiteral("ARZ"));
    EXPECT_EQ(achados(tela), QStringLiteral("MACARRAO")); // supplier reference, any case

    // The kind of match applies from the next change of the text.
    tela.rgConsulta->button(0)->click();
    EXPECT_EQ(achados(tela), QStringLiteral("MACARRAO"));
    // FEIJAO drops out now, since ARROZ stands inside its complement and not at its start.
    tela.edtPesquisar->setText(QStringLiteral("ARROZ"));
    EXPECT_EQ(achados(tela), QStringLiteral("ARROZ BRANCO"));

    // The inactive choice and the group search again at once.
    tela.rgInativos->button(0)->click();
    EXPECT_EQ(achados(tela), QStringLiteral("ARROZ INTEGRAL"));
    tela.rgInativos->button(2)->click();
    EXPECT_EQ(achados(tela), QStringLiteral("ARROZ BRANCO,ARROZ INTEGRAL"));
    tela.edtPesquisar->clear();
    tela.cbxGrupo->setCurrentIndex(tela.cbxGrupo->findText(QStringLiteral("MERCEARIA")));
    EXPECT_EQ(achados(tela), QStringLiteral("FEIJAO,MACARRAO"));
    // Index 0 lifts the group filter; with MERCEARIA still chosen the next search could not find
    // ARROZ INTEGRAL, which is in group 1.
    tela.cbxGrupo->setCurrentIndex(0);

    tela.chkSomenteCodigo->setChecked(true);
    // The letter is ignored and 3 is searched as the code.
    tela.edtPesquisar->setText(QStringLiteral("3X"));
    EXPECT_EQ(achados(tela), QStringLiteral("ARROZ INTEGRAL"));
    tela.edtPesquisar->setText(QStringLiteral("' OR ''='"));
    EXPECT_EQ(achados(tela),
              QStringLiteral("ARROZ BRANCO,ARROZ INTEGRAL,FEIJAO,MACARRAO")); // no digit, no code
    tela.chkSomenteCodigo->setChecked(false);
    tela.rgConsulta->button(1)->click();
    // The quote has to be matched as part of the text. If it ended the SQL literal, the OR would
    // list products instead of none.
    tela.edtPesquisar->setText(QStringLiteral("%' OR ''='"));
    EXPECT_EQ(achados(tela), QString());
}

TEST_F(ConsultaProdutoTest, LowControlledStockIsRedAndEvenRowsShaded) {
    // Codes 1 to 4 get stock 3, 6, 9 and 12 against a minimum of 6, so code 2 covers the case of
    // stock equal to the minimum.
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADPROD" SET "CONTROLA_ESTOQUE" = "CODPROD" <> 4, "ESTOQUE" = "CODPROD" * 3, )"
        R"("ESTOQUEMIN" = 6)"));
    TFrmConsultaProduto tela(sessao);
    tela.rgInativos->button(2)->click();
    QStringList cores;
    auto* modelo = tela.grid->model();
    for (int row = 0; row < modelo->rowCount(); ++row) {
        // A row without a colour of its own yields a default brush, whose colour is black, so
        // anything other than red is reported as black.
        const QColor texto = modelo->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
        const bool sombreada = modelo->index(row, 0).data(Qt::BackgroundRole).isValid();
        cores << modelo->index(row, 1).data().toString() + u':' +
                     (texto == Qt::red ? QStringLiteral("red") : QStringLiteral("black")) +
                     (sombreada ? QStringLiteral("+") : QString());
    }
    // The database outlives this test, so the stock figures are overwritten here; the colours are
    // already held in cores.
    s_db->exec(QStringLiteral(
        R"(UPDATE "CADPROD" SET "CONTROLA_ESTOQUE" = true, "ESTOQUE" = 0, "ESTOQUEMIN" = NULL)"));
    // Stock 3 and 6 are at or below the minimum 6; the uncontrolled product keeps the default.
    EXPECT_EQ(cores.join(u','),
              QStringLiteral("ARROZ BRANCO:red,ARROZ INTEGRAL:black+,FEIJAO:red,MACARRAO:black+"));
}

TEST_F(ConsultaProdutoTest, HandsTheProductToTheActiveCompositionLine) {
    RegistroDeProdutos registro(modulo->trabalho());
    bool produtosAtivo = true;
    talvex::registers::FormularioAtivo = [&](const QString& caption) -> QWidget* {
        return produtosAtivo && caption == QLatin1String("Produtos") ? &registro : nullptr;
    };
    // Opens a new dialog for each choice and shows it without exec(), so no nested event loop
    // runs. sendEvent delivers Return before it returns, and the result is then Accepted, or still
    // 0 if the dialog did not close.
    const auto escolher = [&](const char* texto) {
        auto tela = std::make_unique<TFrmConsultaProduto>(sessao);
        tela->show();
        tela->edtPesquisar->setText(QString::fromLatin1(texto));
        tela->grid->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(tela->grid, &enter);
        return tela->result();
    };
    EXPECT_EQ(escolher("FEIJAO"), QDialog::Accepted);
    EXPECT_EQ(registro.composicao.FieldByName(QStringLiteral("CODPROD_SUPR")).AsInteger(), 2);
    EXPECT_EQ(registro.composicao.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("FEIJAO"));

    registro.pagina = 1;
    EXPECT_EQ(escolher("MACARRAO"), QDialog::Accepted);
    EXPECT_EQ(registro.subComposicao.FieldByName(QStringLiteral("CODPROD_ACAB_SUB")).AsInteger(), 4);
    EXPECT_EQ(registro.subComposicao.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("MACARRAO"));
    // The composition line keeps the 2 from the first choice, which shows that the second went to
    // the active page alone.
    EXPECT_EQ(registro.composicao.FieldByName(QStringLiteral("CODPROD_SUPR")).AsInteger(), 2);

    // Another tab is active: nothing is handed and the search stays open.
    produtosAtivo = false;
    EXPECT_EQ(escolher("ARROZ"), 0);
    EXPECT_EQ(registro.subComposicao.FieldByName(QStringLiteral("CODPROD_ACAB_SUB")).AsInteger(), 4);
}

} // namespace
