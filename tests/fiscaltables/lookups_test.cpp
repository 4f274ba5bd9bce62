/*
 * Runs the fiscal lookup DAOs against a real database and compares the rows, their order and the
 * rejected inputs with a small fixed data set. The rows are inserted once for the suite and
 * shared, while every test gets its own session fixture, controller and entity. Some DAOs leave
 * their result in the query handed to their constructor, others publish it through the data source
 * passed to the call, so each check reads from the matching place. Expected lists depend on the
 * seed rows, so a changed row can affect several tests.
 */
#include "data/controller.h"
#include "fiscal_fixture.h"
#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ncm.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"

#include <gtest/gtest.h>

using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// Rewinds first, so it works wherever the cursor stands, but leaves the data set at its end: call
// First() again before reading single fields. Trimming keeps padding out of the comparisons.
QStringList coluna(TDataSet& ds, const char* nome) {
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
    return r;
}

class LookupsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("fiscal-lookups"));
        // Row 1 has different numbers in the plain columns (18, 1, 2, 3, 4) and the _BA columns
        // (19, 11, 12, 13, 14), so reading the wrong family shows up. Rows 1 and 2 share a code
        // under two companies. "50%" beside "50 ML" tells a literal percent sign from a wildcard.
        s_db->exec(QString::fromUtf8(
            R"(INSERT INTO "NCM" ("CODNCM", "NCM_CODIGO", "NCM_DESCRICAO", "NOME_EMPRESA", "CST", "ALIQIPI", )"
            R"("ALIQICMS", "ALIQREDUCAOICMS", "IVA_ST", "IVA_ST_DESC", "CALC_IVA", "ALIQ_ICMS_BA", )"
            R"("ALIQ_RED_ICMS_BA", "IVA_BA", "DESC_IVA_BA", "CALC_IVA_BA") VALUES )"
            R"((1, '84713012', 'NOTEBOOK 15"', '11.222.333/0001-81', '000', 5, 18, 1, 2, 3, 4, 19, 11, 12, 13, 14), )"
            R"((2, '84713012', 'NOTEBOOK FILIAL', '22.333.444/0001-05', '000', 6, 17, 0, 0, 0, 0, 20, 0, 0, 0, 0), )"
            R"((3, '22021000', 'ÁGUA D''COCO 50%', '', '060', 0, 12, 0, 0, 0, 0, 12, 0, 0, 0, 0), )"
            R"((4, '22029000', 'BEBIDA 50 ML', '', '060', 0, 12, 0, 0, 0, 0, 12, 0, 0, 0, 0), )"
            R"((5, '3304', 'X'';--', '', '000', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))"));
        // Only NCM row 1 gets benefit codes; row 2 shows what a lookup returns without one.
        s_db->exec(QStringLiteral(R"(INSERT INTO "NCM_CBENEF" ("CODNCM", "UF", "CST", "CBENEF") VALUES )"
                                  R"((1, 'BA', '000', 'BA801000'), (1, 'BA', '020', 'BA802000'), )"
                                  R"((1, 'SP', '020', 'SP802000'))"));
        s_db->exec(QString::fromUtf8(
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES (1, '5.102', 'VENDA'), )"
            R"((2, '6.102', 'VENDA FORA'), (3, '5.405', 'VENDA ST'))"));
        s_db->exec(QString::fromUtf8(R"(INSERT INTO "TAX_NBS" ("CODIGO", "DESCRICAO") VALUES )"
                                     R"(('101011100', 'Serviços de construção 1011'), )"
                                     R"(('101011200', 'Obras 50% de ''acabamento'''))"));
        // The parent ID is found by joining on the CST code, which must already be in the table:
        // an unknown code would drop its row without an error.
        s_db->exec(QString::fromUtf8(
            R"(INSERT INTO "TAX_CLASSIFICACAO_TRIBUTARIA" ("ID", "CODIGO_CLASSTRIB", "DESCRICAO", "ID_CST_PADRAO") )"
            R"(SELECT v.id, v.cod, v.descr, c."ID" FROM (VALUES (1, '000001', 'Situações tributadas integralmente', '000'), )"
            R"((2, '200001', 'Redução de 60%', '200'), (3, '200002', 'Redução de 30% D''água', '200')) )"
            R"(AS v(id, cod, descr, cst) JOIN "TAX_CST_IBS_CBS" c ON c."CODIGO" = v.cst)"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("P_FCP_BA", "P_FCP_SP") VALUES (2, 0))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        fx = std::make_unique<FiscalDm>(*s_db);
        const auto& s = s_db->server();
        controller = TController::New();
        controller->Connection(s_db->name(), s.host, s.user, s.password, s.port);
        frame = controller->Entidades()->QuerySQL(controller->TipoConexao(), controller->Conexao());
    }
    // Releases in the reverse order of SetUp, since the entity was built on the controller's
    // connection.
    void TearDown() override {
        frame.reset();
        controller.reset();
        fx.reset();
    }
    // Looks the ID up by code so that tests don't depend on generated keys. The code is pasted
    // into the SQL text, so pass plain literals only.
    QString idCst(const char* codigo) {
        return fx
            ->escalar(QStringLiteral(R"(SELECT "ID" FROM "TAX_CST_IBS_CBS" WHERE "CODIGO" = '%1')")
                          .arg(QString::fromLatin1(codigo)))
            .toString();
    }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    iControllerPtr controller;
    iModelEntidadePtr frame;
    TDataSource ds;
};
std::unique_ptr<TestDatabase> LookupsTest::s_db;

TEST_F(LookupsTest, ValuesPerStateReadTheStatesFamilyAndTheExactBenefitCode) {
    TModeloDAONCM ncm(*fx->d->ZQNCM);
    TDBQuery& q = *fx->d->ZQNCM;
    // SP reads the unsuffixed columns. CST 020 also has a BA benefit code on this NCM, so the
    // result proves that the state takes part in the match.
    ncm.ObterValoresPorUF(QStringLiteral("84713012"), QStringLiteral("SP"), QStringLiteral("020"),
                          QStringLiteral("11.222.333/0001-81"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(QStringList({q.FieldByName("icms").AsString(), q.FieldByName("icmsRed").AsString(),
                           q.FieldByName("iva").AsString(), q.FieldByName("descIVA").AsString(),
                           q.FieldByName("calcIVA").AsString()}),
              QStringList({"18", "1", "2", "3", "4"}));
    EXPECT_EQ(q.FieldByName("CBENEF").AsString(), QStringLiteral("SP802000"));

    // A lower-case state is accepted and an empty CNPJ means no company filter. Row 2 has no
    // benefit code yet must stay in the result, with an empty CBENEF.
    ncm.ObterValoresPorUF(QStringLiteral("84713012"), QStringLiteral("ba"), QStringLiteral("000"), QString());
    ASSERT_EQ(q.RecordCount(), 2); // both issuing CNPJs
    EXPECT_EQ(coluna(q, "icms"), QStringList({"19", "20"}));
    EXPECT_EQ(coluna(q, "CBENEF"), QStringList({"BA801000", ""}));
    q.First();
    EXPECT_EQ(q.FieldByName("calcIVA").AsString(), QStringLiteral("14"));
    EXPECT_DOUBLE_EQ(q.FieldByName("ALIQIPI").AsFloat(), 5);

    // Same NCM and state, another situation: no code.
    ncm.ObterValoresPorUF(QStringLiteral("84713012"), QStringLiteral("BA"), QStringLiteral("040"),
                          QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(coluna(q, "CBENEF"), QStringList({""}));

    // "EX" has the shape of a state code and is still refused, so checking for two letters would
    // not be enough.
    for (const char* uf : {"X'Y", "EX", "", "S P", "SP;--"})
        EXPECT_THROW(ncm.ObterValoresPorUF(QStringLiteral("84713012"), QString::fromLatin1(uf), "000", ""),
                     ERUVeException)
            << uf;
    // Hostile values bound as they are.
    ncm.ObterValoresPorUF(QStringLiteral("84713012' or '1'='1"), QStringLiteral("SP"), "000", "");
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(LookupsTest, SearchesTakeHostileTextsLiterally) {
    struct Caso {
        const char* busca;
        QStringList codigos;
    };
    TModeloDAONCM ncm(*fx->d->ZQNCM);
    // As wildcards, "%" and "_" would match all five rows; taken literally they match one and
    // none. The empty search lists everything sorted as text, which puts 3304 between 22029000 and
    // 84713012.
    for (const Caso& c :
         {Caso{"8471", {"84713012", "84713012"}}, Caso{"d'coco", {"22021000"}}, Caso{"50%", {"22021000"}},
          Caso{"';--", {"3304"}}, Caso{"%", {"22021000"}}, Caso{"_", {}},
          Caso{"", {"22021000", "22029000", "3304", "84713012", "84713012"}}}) {
        ncm.FPesquisa = QString::fromUtf8(c.busca);
        ncm.Consultar(*frame, &ds);
        EXPECT_EQ(coluna(*ds.DataSet(), "NCM_CODIGO"), c.codigos) << c.busca;
    }
    ncm.Consultar(QStringLiteral("3304"));
    EXPECT_EQ(fx->d->ZQNCM->RecordCount(), 1);

    TModeloDAONBS nbs;
    // The search covers the description only: both codes contain 1011, but just one description
    // does, and a full code finds nothing.
    for (const Caso& c : {Caso{"1011", {"101011100"}}, Caso{"101011200", {}}, Caso{"50%", {"101011200"}},
                          Caso{"'acab", {"101011200"}}, Caso{"", {"101011100", "101011200"}}}) {
        nbs.FPesquisa = QString::fromUtf8(c.busca);
        nbs.ConsultarNBS(*frame, &ds);
        EXPECT_EQ(coluna(*ds.DataSet(), "CODIGO"), c.codigos) << c.busca;
    }

    TModeloDAOCFOP cfop(*fx->d->ZQCFOP);
    TDBQuery& q = *fx->d->ZQCFOP;
    // With id 0 the number decides, and 5102 finds the stored 5.102 despite the dot. With id 2 and
    // no number, the key decides.
    cfop.Consultar(0, QStringLiteral("5102"));
    EXPECT_EQ(coluna(q, "NUMCFOP"), QStringList({"5.102"}));
    cfop.Consultar(2, QString());
    EXPECT_EQ(coluna(q, "NUMCFOP"), QStringList({"6.102"}));
    cfop.Consultar(0, QStringLiteral("5102' or ''='"));
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(LookupsTest, ClassificationFiltersTakeTheirOrder) {
    TModeloDAOCClassTrib ct;
    const auto listar = [&] {
        ct.ConsultarCClassTrib(*frame, &ds);
        return coluna(*ds.DataSet(), "CODIGO_CLASSTRIB");
    };
    EXPECT_EQ(listar(), QStringList({"000001", "200001", "200002"}));
    ct.FPesquisa = QStringLiteral("redução");
    EXPECT_EQ(listar(), QStringList({"200001", "200002"}));
    // The call writes the finished pattern back into FPesquisa, so set the field again before each
    // new search.
    EXPECT_EQ(ct.FPesquisa, QStringLiteral("%redução%"));
    // "00002" matches only through the code 200002, so this search reads codes as well as
    // descriptions.
    for (auto [busca, codigos] : std::vector<std::pair<QString, QStringList>>{
             {"60%", {"200001"}}, {"d'água", {"200002"}}, {"00002", {"200002"}}, {"';--", {}}}) {
        ct.FPesquisa = busca;
        EXPECT_EQ(listar(), codigos) << busca.toStdString();
    }
    // The text alone would give 000001, but the CST filter replaces it instead of narrowing it.
    ct.FPesquisa = QStringLiteral("integral");
    ct.FIdCstIbsCbs = idCst("200");
    EXPECT_EQ(listar(), QStringList({"200001", "200002"}));
    // CST 200 is still set and 000001 belongs to CST 000, so combining the two filters would
    // return nothing.
    ct.FIdClassTrib = QStringLiteral("1"); // wins over both
    EXPECT_EQ(listar(), QStringList({"000001"}));

    // FIdClassTrib is still "1" here and has no effect on the CST list.
    ct.FIdCstIbsCbs = idCst("400");
    ct.ConsultarCstIbsCbs(*frame, &ds);
    EXPECT_EQ(coluna(*ds.DataSet(), "CODIGO"), QStringList({"400"}));
    ct.FIdCstIbsCbs.clear();
    ct.ConsultarCstIbsCbs(*frame, &ds);
    EXPECT_EQ(ds.DataSet()->RecordCount(), 18);
}

TEST_F(LookupsTest, PovertyFundOfAStateAndReferencedKeys) {
    // The state's rate arrives in the second query as "fcp"; the plain Consultar fills the first.
    TModeloDAOParamNF p(*fx->d->ZQParamNF, *fx->d->ZQuery);
    p.ObterValoresPorUF(QStringLiteral("BA"));
    EXPECT_DOUBLE_EQ(fx->d->ZQuery->FieldByName(QStringLiteral("fcp")).AsFloat(), 2);
    p.ObterValoresPorUF(QStringLiteral("SP"));
    EXPECT_DOUBLE_EQ(fx->d->ZQuery->FieldByName(QStringLiteral("fcp")).AsFloat(), 0);
    EXPECT_THROW(p.ObterValoresPorUF(QStringLiteral("BA\" from \"CADEMP\" --")), ERUVeException);
    p.Consultar();
    EXPECT_EQ(fx->d->ZQParamNF->RecordCount(), 1);

    s_db->exec(
        QStringLiteral(R"(INSERT INTO "REF_CHAVE_NFE" ("CODVENDA", "REF_CHAVE") VALUES (7, '%1'), (8, 'x'))")
            .arg(QString(44, QLatin1Char('3'))));
    TModeloDAORefChaveNFe r(*fx->d->ZQRefChaveNFe);
    r.ConsultarPorID(7);
    EXPECT_EQ(coluna(*fx->d->ZQRefChaveNFe, "REF_CHAVE"), QStringList({QString(44, QLatin1Char('3'))}));
}

TEST_F(LookupsTest, NcmCodeIsUniquePerCompanyEvenForEveryCompany) {
    auto c = fx->outraSessao();
    // No company is given, yet this collides with the seeded row whose company is blank.
    EXPECT_THROW(c->ExecSQL(QStringLiteral(R"(INSERT INTO "NCM" ("NCM_CODIGO") VALUES ('22021000'))")),
                 ERUVeException);
    // Ends the failed transaction so that the next insert is judged on its own.
    c->Rollback();
    EXPECT_THROW(c->ExecSQL(QStringLiteral(R"(INSERT INTO "NCM" ("NCM_CODIGO", "NOME_EMPRESA") VALUES )"
                                           R"(('84713012', '11.222.333/0001-81'))")),
                 ERUVeException);
    c->Rollback();
}

} // namespace
