// The people printouts over a people list of the test cluster (and over the lists of both people screens),
// read back from their PDF.
#include "../app/users_fixture.h"
#include "../fiscaltables/screen_driver.h"
#include "../registers/dm_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_pessoa.h"
#include "relatorio_pdf.h"
#include "reports/people/rel_pessoa.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::OpcoesRelatorioPessoa;
using talvex::reports::TfrmReportPessoa;

namespace {

// Prints lists of people to PDF and checks the lines read back, for the full, summary and
// phone-only layouts. Two people are seeded once for the suite: ANA with nearly everything filled
// in and BRUNO with little. One linhas overload prints whatever dataset it is given, and the other
// opens a query over everybody and passes it on. The last test hooks the first overload to the
// report button of two screens, so that the dataset printed is the one the screen holds.
class RelPessoaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-pessoa"));
        // BRUNO's phones are one null and two empty strings, so both ways of having no number are
        // covered.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES (3550308, 35, 'SAO PAULO', 'SP'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "RUA", "NUMERO", "BAIRRO", "CEP", "CIDADE", "UF", )"
            R"("CODCIDADE", "TEL", "TEL2", "TEL3", "CPF", "RG", "EMAIL", "DATA_NASCIMENTO") VALUES )"
            R"((1, 'ANA', 'ANA SILVA', 'RUA A', '10', 'CENTRO', '01001-000', 'SAO PAULO', 'SP', 3550308, )"
            R"('(11) 98765-4321', '(11) 3333-4444', NULL, '529.982.247-25', '12.345.678-9', 'ana@exemplo.com.br', '1990-03-15'), )"
            R"((2, 'BRUNO', 'BRUNO COSTA', 'RUA B', '20', 'MOOCA', '03101-000', 'SAO PAULO', 'SP', 3550308, )"
            R"(NULL, '', '', NULL, NULL, NULL, NULL))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    // The report over the dataset, its text lines.
    QStringList linhas(const OpcoesRelatorioPessoa& o, TDataSet& pessoas) {
        // This query has no SQL and is never opened: the people come only from the dataset
        // argument.
        TDBQuery empresa(conexao.get());
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TfrmReportPessoa rel(*conexao, empresa, ini);
        const QString pdf = dir.filePath(QStringLiteral("pessoas.pdf"));
        rel.SalvarPdf(rel.Montar(o, pessoas), pdf);
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf));
    }
    QStringList linhas(const OpcoesRelatorioPessoa& o) {
        TDBQuery q(conexao.get());
        // The left join would keep a person whose city is not registered; the explicit order makes
        // ANA come before BRUNO in each printout.
        q.SQL.SetText(QStringLiteral(
            R"(select "CADCLI".*, "CADCIDADE"."DESCRICAO" from "CADCLI" left join "CADCIDADE" )"
            R"(on "CADCIDADE"."CODCIDADE" = "CADCLI"."CODCIDADE" order by "CODCLI")"));
        q.Open();
        return linhas(o, q);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelPessoaTest::s_db;

// One line per phone with its digits only; a person without phones still gets one line.
TEST_F(RelPessoaTest, WhatsAppListHasOneLinePerPhoneInDigits) {
    // The first two values ask for the summary and the phone list. "(11) 98765-4321" becomes
    // 11987654321, and ANA's null third phone adds no line. Comparing the whole list also shows
    // that this layout prints no heading or footer text.
    EXPECT_EQ(linhas({true, true, {}, {}}),
              (QStringList{QStringLiteral("ANA SILVA 11987654321"), QStringLiteral("ANA SILVA 1133334444"),
                           QStringLiteral("BRUNO COSTA")}));
}

// The birthday caption needs both boxes; the summary shows the birth date as the full list does.
TEST_F(RelPessoaTest, FullAndSummaryLists) {
    // A masked date field that was left blank still holds its slashes, so "  /  /    " has to
    // count as empty just like "".
    const struct {
        const char *inicial, *final;
        bool legenda;
    } casos[] = {
        {"01/03/2025", "31/03/2025", true}, {"01/03/2025", "  /  /    ", false}, {"", "31/03/2025", false}};
    for (const auto& c : casos) {
        const QString texto =
            linhas({false, false, QString::fromLatin1(c.inicial), QString::fromLatin1(c.final)}).join(u'\n');
        EXPECT_EQ(texto.contains(QStringLiteral("Aniversariantes de 01/03/2025 até 31/03/2025")), c.legenda)
            << c.final;
        // The word alone is looked for as well, so that a caption with only one of the dates would
        // also be caught.
        EXPECT_EQ(texto.contains(QStringLiteral("Aniversariantes")), c.legenda) << c.final;
    }
    const QStringList completo = linhas({false, false, {}, {}});
    const QString c = completo.join(u'\n');
    EXPECT_TRUE(c.contains(QStringLiteral("* * * RELATÓRIO DE CLIENTES * * *")));
    // Street and number are separate columns joined by a comma, and the phones below share one
    // line.
    EXPECT_TRUE(c.contains(QStringLiteral("RUA A, 10"))) << c.toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("(11) 98765-4321 (11) 3333-4444")));
    EXPECT_TRUE(c.contains(QStringLiteral("15/03/1990")));
    const QString resumo = linhas({true, false, {}, {}}).join(u'\n');
    EXPECT_TRUE(resumo.contains(QStringLiteral("Código Nome Telefones CNPJ/CPF Município UF Nascimento")))
        << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("ANA SILVA")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("SAO PAULO SP 15/03/1990")));
    // The starred title belongs to the full list only.
    EXPECT_FALSE(resumo.contains(QStringLiteral("* * *")));
}

// Each people screen prints the list it shows, as searched.
TEST_F(RelPessoaTest, BothPeopleScreensPrintTheirOwnList) {
    talvex::test::ModuloNoBanco modulo(*s_db);
    ScopedScriptedDialogs dialogos;
    QStringList impresso;
    // The handler is static and captures local variables by reference, so it must be cleared
    // before the test returns. It prints the screen's own dataset through the fixture's
    // connection, and its lines replace those of the previous click.
    TFrmPessoa::OnRelatorio = [&](TDataSource* lista, bool resumido, bool whatsApp, const QString& a,
                                  const QString& b) {
        impresso = linhas({resumido, whatsApp, a, b}, *lista->DataSet());
    };
    {
        TFrmPessoa tela(talvex::registers::SessaoDaConexao(*modulo.dados().ZConnectionDB), false,
                        modulo.contextoPessoa());
        // The search narrows the screen's list before the click. The handler runs within click(),
        // so impresso can be read right after it.
        talvex::test::digitar(tela.EditPesquisa, QStringLiteral("BRUNO"));
        tela.btnRelatorio->click();
        const QString t = impresso.join(u'\n');
        EXPECT_TRUE(t.contains(QStringLiteral("BRUNO"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("ANA")));
    }
    {
        // This screen uses the same handler, although it is set on TFrmPessoa. impresso still
        // holds BRUNO's list at this point, so a click that printed nothing would fail the checks
        // below.
        TFrmPessoaPetShop tela(talvex::registers::SessaoDaConexao(*modulo.dados().ZConnectionDB),
                               modulo.contextoPessoa());
        talvex::test::digitar(tela.EditPesquisa, QStringLiteral("ANA"));
        tela.btnRelatorio->click();
        const QString t = impresso.join(u'\n');
        EXPECT_TRUE(t.contains(QStringLiteral("ANA"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("BRUNO")));
    }
    // Leaves no handler behind that refers to variables of this test.
    TFrmPessoa::OnRelatorio = nullptr;
}

} // namespace
