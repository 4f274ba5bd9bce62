/*
 * Runs the grouped sales query of the DAO over one fixed set of sales and compares keys and totals
 * for a table of filters. A case sets fields on a new DAO; GetSQLAgrupar turns them into SQL and
 * ParametrosSQLAgrupar into the values to bind, and rodar puts the two together and prints the
 * rows. The data is written once for the suite and only read afterwards, so no table is emptied
 * between tests.
 */
#include "sales/dao_saidas.h"

#include "platform/db/query.h"
#include "sales/sales_exceptions.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <gtest/gtest.h>

using talvex::sales::EValorNaoPermitido;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// Three sales in March and April by two sellers to two customers, and one deleted sale.
class AgruparTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("agrupar"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'), (2, 'BETO'))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME") VALUES (1, 'CLARA'), (2, 'DIEGO'))"));
        // Sale 1 has an invoice, sale 2 a CFE dated 20 March and sale 3 no document, which is what
        // the document filters tell apart. Sale 4 is deleted and worth 100, so it would stand out
        // in a March total.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODVEND", "CODCLI", "DATA", "NF", "DATANF", "STATUS_COD_ENV", )"
            R"("N_CFE", "DATA_CFE", "C_STAT_CFE", "SUBTOTAL", "DESCVALOR", "FINANCEIRO_EFETIVADO", "DELETADO", )"
            R"("CODDEPTO") VALUES )"
            R"((1, 1, 1, '2026-03-01', 10, '2026-03-02', '100', NULL, NULL, NULL, 25, 0, false, false, 4), )"
            R"((2, 2, 2, '2026-03-05', NULL, NULL, NULL, 7, '2026-03-20', 7000, 30, 3, false, false, 4), )"
            R"((3, 1, 2, '2026-04-10', NULL, NULL, NULL, NULL, NULL, NULL, 8, 0, true, false, 5), )"
            R"((4, 1, 1, '2026-03-03', 11, '2026-03-03', '100', NULL, NULL, NULL, 100, 0, false, true, 4))"));
        // Less discount the sales are worth 20, 30 - 3 = 27 and 8. The bonus of 5 in sale 1 counts
        // where the kind filter lets it in.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "NUMCFOP") VALUES )"
            R"((1, 'Venda', 2, 10, '5.102'), (1, 'Bonificação', 1, 5, '5.910'), (2, 'Venda', 1, 30, '6.102'), )"
            R"((3, 'Venda', 1, 8, '5.102'), (4, 'Venda', 1, 100, '5.102'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        dao = std::make_unique<TModeloDAOSaida>(talvex::test::saidasDoModulo(*modulo));
    }

    // "key:valorTotal" per row, or the one total of the sums.
    QString rodar(const QString& chave) {
        // SQL and parameters are both built from the DAO's fields, so these must not change
        // between the two calls.
        TDBQuery q(&modulo->trabalho());
        q.SQL.SetText(dao->GetSQLAgrupar());
        const QVariantMap p = dao->ParametrosSQLAgrupar();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString total = QString::number(q.FieldByName(QStringLiteral("valorTotal")).AsFloat());
            r << (chave.isEmpty() ? total : q.FieldByName(chave).AsString() + u':' + total);
        }
        return r.join(u',');
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    // Declared after modulo and so destroyed before it, as it works on the module's queries.
    std::unique_ptr<TModeloDAOSaida> dao;
};

TEST_F(AgruparTest, GroupsPeriodsAndDocumentFilters) {
    // A case holds its changes to the DAO, the key column and the expected rows; an empty key
    // means plain sums. With nothing changed March gives 20 + 27 = 47, without the bonus.
    const struct {
        const char* nome;
        std::function<void(TModeloDAOSaida&)> ajustar;
        const char* chave;
        const char* esperado;
    } casos[] = {
        {"sums of March", [](TModeloDAOSaida&) {}, "", "47"},
        {"by seller", [](TModeloDAOSaida& d) { d.TipoConsulta = TTipoConsulta::tcItens; }, "NomeVendedor",
         "ANA:20,BETO:27"},
        {"by customer over the year",
         [](TModeloDAOSaida& d) {
             d.TipoConsulta = TTipoConsulta::tcItens;
             d.TipoAgrupamento = TTipoAgrupamento::taCliente;
             // DIEGO has sale 2 in March and sale 3 in April, 27 + 8 = 35, so the period has to
             // reach past March.
             d.DataFinal = QStringLiteral("2026-12-31 23:59:59");
         },
         "NOME", "CLARA:20,DIEGO:35"},
        {"by sale, largest first",
         [](TModeloDAOSaida& d) {
             d.TipoConsulta = TTipoConsulta::tcItens;
             d.TipoAgrupamento = TTipoAgrupamento::taSaida;
             d.Ordenacao = TOrdenacao::orVendasMaiorValor;
             // A final date is accepted without a time as well as with one.
             d.DataFinal = QStringLiteral("2026-12-31");
         },
         "CODVENDA", "2:27,1:20,3:8"},
        {"by sale and invoice number",
         [](TModeloDAOSaida& d) {
             d.TipoConsulta = TTipoConsulta::tcItens;
             d.TipoAgrupamento = TTipoAgrupamento::taSaida;
             d.Ordenacao = TOrdenacao::orNumeroDFe;
             // The period now applies to the issue dates, 2 and 20 March, which keeps both sales
             // in.
             d.Classificacao = TClassificacao::cfDataEmissao;
         },
         "CODVENDA", "1:20,2:27"},
        {"by item kind, every kind",
         [](TModeloDAOSaida& d) {
             d.TipoConsulta = TTipoConsulta::tcItens;
             d.TipoAgrupamento = TTipoAgrupamento::taTipoSaida;
             // The bonus now gets a row of its own, 5 beside 20 + 27 = 47.
             d.TipoVenda = TTipoVenda::tvTodos;
         },
         "TIPO_VENDA", "Bonificação:5,Venda:47"},
        {"bonus items only", [](TModeloDAOSaida& d) { d.TipoVenda = TTipoVenda::tvBonificacao; }, "", "5"},
        {"issue date in the second half",
         [](TModeloDAOSaida& d) {
             d.Classificacao = TClassificacao::cfDataEmissao;
             // Sale 2 was made on 5 March but its CFE is of the 20th, so it counts by issue date;
             // the invoice of sale 1, of the 2nd, falls outside.
             d.DataInicial = QStringLiteral("2026-03-15");
         },
         "", "27"},
        {"authorised", [](TModeloDAOSaida& d) { d.SomenteDFeAutorizado = true; }, "", "20"},
        {"cancelled", [](TModeloDAOSaida& d) { d.SomenteDFeCancelado = true; }, "", "27"},
        {"authorised or cancelled",
         [](TModeloDAOSaida& d) {
             // Together the two flags widen the choice to 20 + 27; a filter that asked for both at
             // once would find nothing.
             d.SomenteDFeAutorizado = true;
             d.SomenteDFeCancelado = true;
         },
         "", "47"},
        {"without documents",
         [](TModeloDAOSaida& d) {
             d.DFeEmitido = talvex::sales::EscolhaTripla::Desmarcada;
             // Sale 3, the one without documents, is of April.
             d.DataFinal = QStringLiteral("2026-12-31");
         },
         "", "8"},
        {"with documents", [](TModeloDAOSaida& d) { d.DFeEmitido = talvex::sales::EscolhaTripla::Marcada; },
         "", "47"},
        {"CFOP list", [](TModeloDAOSaida& d) { d.CFOP = QStringLiteral("6102, 6108"); }, "", "27"},
        {"sellers and sales",
         [](TModeloDAOSaida& d) {
             d.CodVendedor = QStringLiteral("1,2");
             // Sales 1 and 3 satisfy both lists, 20 + 8 = 28.
             d.CodVenda = QStringLiteral("1,3");
             d.DataFinal = QStringLiteral("2026-12-31");
         },
         "", "28"},
        {"customer, department and instalments written",
         [](TModeloDAOSaida& d) {
             d.CodCli = QStringLiteral("2");
             // Customer 2 also has sale 2; the department and the instalments leave sale 3.
             d.CodDepto = QStringLiteral("5");
             d.FinanceiroEfetivado = talvex::sales::EscolhaTripla::Marcada;
             d.DataFinal = QStringLiteral("2026-12-31");
         },
         "", "8"},
        {"a CFOP text is a value", [](TModeloDAOSaida& d) { d.CFOP = QStringLiteral("5102') or ('1'='1"); },
         "", "0"},
    };
    // The CFOP list is written without dots and with a blank, yet has to match the stored 6.102.
    // In the last case the whole text is bound as a value, matches no item and sums to 0.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filters stay set in the DAO, so a case starts with a new one. The March period is set
        // before ajustar, which may overwrite it.
        dao = std::make_unique<TModeloDAOSaida>(talvex::test::saidasDoModulo(*modulo));
        dao->DataInicial = QStringLiteral("2026-03-01");
        dao->DataFinal = QStringLiteral("2026-03-31 23:59:59");
        c.ajustar(*dao);
        EXPECT_EQ(rodar(QString::fromUtf8(c.chave)), QString::fromUtf8(c.esperado));
    }
    // Unlike the CFOP text, a list of codes is checked and throws while the parameters are
    // gathered.
    dao->CodVendedor = QStringLiteral("1) or (1=1");
    EXPECT_THROW(dao->ParametrosSQLAgrupar(), EValorNaoPermitido);
}

} // namespace
