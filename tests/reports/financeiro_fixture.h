#pragma once

// The finance reports' tests: a connection of the test cluster, an empty company row and ini file, lists
// made like the screens' queries, and the printout's text read back from PDF.
#include "../app/users_fixture.h"
#include "platform/db/query.h"
#include "relatorio_pdf.h"
#include "reports/impresso.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace reporttest {

class FinanceiroTest : public ::testing::Test {
protected:
    static void abrirBanco(const QString& nome) { s_db = std::make_unique<talvex::test::TestDatabase>(nome); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        empresa = std::make_unique<TDBQuery>(conexao.get());
        ini = std::make_unique<TMemIniFile>(dir.filePath(QStringLiteral("Talvex.ini")));
    }
    // A list as the screen's query holds it.
    std::unique_ptr<TDBQuery> lista(const QString& sql) {
        auto q = std::make_unique<TDBQuery>(conexao.get());
        q->SQL.SetText(sql);
        q->Open();
        return q;
    }
    QString pdf() const { return dir.filePath(QStringLiteral("relatorio.pdf")); }
    QStringList ler(talvex::reports::Impresso& rel, talvex::report::Report& r) {
        rel.SalvarPdf(r, pdf());
        return linhasDoTexto(pdfText(pdf()));
    }
    inline static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> empresa;
    std::unique_ptr<TMemIniFile> ini;
    QTemporaryDir dir;
};

} // namespace reporttest
