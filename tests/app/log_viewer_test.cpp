/*
 * Checks the log window against a real "LOG" table: the grid lists the rows newest first and the
 * memo shows the text of the current row. Each test builds the window on a query of its own
 * connection, and the window loads its rows while it is constructed.
 */
#include "app/log_viewer.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "users_fixture.h"

#include <gtest/gtest.h>

using talvex::test::conectarComo;
using talvex::test::TestDatabase;

namespace {

class LogViewerTest : public ::testing::Test {
protected:
    // The database is made anew for each test, so the rows of one test cannot reach the one that
    // expects an empty log.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(QStringLiteral("log-viewer"));
        conexao = conectarComo(*db, db->server().user, db->server().password);
        consulta = std::make_unique<TDBQuery>(conexao.get());
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> consulta;
};

TEST_F(LogViewerTest, ListsNewestFirstWithTheTextOfTheCurrentRow) {
    // The dates are out of step with the insert order. Newest first gives bia, caio, ana, which is
    // neither the insert order nor its reverse, so a missing sort shows.
    db->exec(QStringLiteral(
        R"(INSERT INTO "LOG" ("USUARIO", "DATA", "OPERACAO", "TABELA", "TEXTO") VALUES )"
        R"(('ana - caixa1', '2026-03-01 10:00', 'E', 'MOVCAIXA', 'antigo'), )"
        R"(('bia - caixa2', '2026-03-02 09:30', 'E', 'MOVCAIXA', 'Lançamento 12 de R$ 50,00'), )"
        R"(('caio - caixa3', '2026-03-01 12:00', 'A', 'VENDAS', 'meio'))"));
    TfrmLog tela(nullptr, consulta.get());
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Log"));
    TDataSetModel* m = tela.grdLog->Model();
    ASSERT_EQ(m->rowCount(), 3);
    // TEXTO is not among the four columns; it appears in the memo.
    ASSERT_EQ(m->columnCount(), 4);
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Usuário - Nome da Máquina"), QStringLiteral("Data"),
                                    QStringLiteral("Operação"), QStringLiteral("Tabela")}));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("bia - caixa2"));
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("caio - caixa3"));
    EXPECT_EQ(m->data(m->index(2, 0)).toString(), QStringLiteral("ana - caixa1"));
    EXPECT_EQ(tela.mmoTexto->toPlainText(), QStringLiteral("Lançamento 12 de R$ 50,00"));
    // Row 2 is ana's, the oldest, so moving there must replace the memo's text with "antigo".
    m->SetCurrentRow(2);
    EXPECT_EQ(tela.mmoTexto->toPlainText(), QStringLiteral("antigo"));
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(LogViewerTest, EmptyLogShowsNothing) {
    TfrmLog tela(nullptr, consulta.get());
    EXPECT_EQ(tela.grdLog->Model()->rowCount(), 0);
    EXPECT_TRUE(tela.mmoTexto->toPlainText().isEmpty());
}

} // namespace
