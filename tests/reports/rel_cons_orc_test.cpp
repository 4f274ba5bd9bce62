// The quotes list printout over a search screen's list on the suite's quotes.
#include "orcamento_fixture.h"
#include "reports/quotes/rel_cons_orc.h"

using talvex::reports::TfrmRelConsOrc;

namespace {

// Prints the quotes list from a query that is already open and checks the lines read back from the
// PDF. Each test gets its rows from lista, passes them to texto and compares the result. The
// report takes the rows as they come, so their choice and order are settled in the query, and the
// query has to outlive the printing.
class RelConsOrcTest : public orctest::OrcamentoImpressoTest {
protected:
    // The list as the search screens hold it: the quote, the customer's name and phone, the seller's name
    // (the second "NOME" column).
    std::unique_ptr<TDBQuery> lista(const QString& onde) {
        auto q = std::make_unique<TDBQuery>(dm->ZConnectionDB.get());
        // Left joins keep a quote whose customer or seller has no register, with nulls in the
        // joined columns. The condition is put into the statement as raw SQL.
        q->SQL.SetText(
            QStringLiteral(R"(select o.*, c."NOME", c."TEL", v."NOME" from "ORC" o left join "CADCLI" c )"
                           R"(on c."CODCLI" = o."CODCLI" left join "CADVEND" v on v."CODVEND" = o."CODVEND" )"
                           R"(where %1 order by o."CODVENDA" desc)")
                .arg(onde));
        q->Open();
        return q;
    }
    QStringList texto(TDataSet& dados, const QString& status = {}, const QString& periodo = {}) {
        TfrmRelConsOrc rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(dados, status, periodo)));
    }
};

TEST_F(RelConsOrcTest, TheListedQuotesTheirCountAndSum) {
    // Customer code 0 has no register here, so the printed name and phone can only come from the
    // quote.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "TOTAL", "NOME_ORC", "TEL_ORC") VALUES )"
        R"((300, 0, 3, '2026-05-02', 1234.56, 'CLIENTE BALCÃO', '(41) 91234-5678'))"));
    // Naming the codes keeps other quotes out of the count and the sum: 1234,56 + 0,00 + 70,00 =
    // 1304,56. The descending order puts 300 first.
    auto q = lista(QStringLiteral(R"(o."CODVENDA" in (100, 101, 300))"));
    // The ampersand is printed as it stands, while the four blanks between the dates come back
    // from the PDF text as one.
    const QStringList l = texto(*q, QStringLiteral("Status: &Aprovado"),
                                QStringLiteral("Data Inicial: 01/03/2026    Data Final: 31/05/2026"));
    ASSERT_GE(l.size(), 7) << l.join(u'\n').toStdString();
    EXPECT_EQ(l[0], QStringLiteral("* * * RELATÓRIO DE PROPOSTAS COMERCIAIS * * *"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Emissão: "))) << l[1].toStdString();
    EXPECT_TRUE(
        l[1].endsWith(QStringLiteral("Status: &Aprovado Data Inicial: 01/03/2026 Data Final: 31/05/2026")))
        << l[1].toStdString();
    const QStringList corpo{
        QStringLiteral("N° Proposta Cliente Telefones Emissão Vendedor Valor Total"),
        // Without register: the quote's own name and phone.
        QStringLiteral("300 CLIENTE BALCÃO (41) 91234-5678 02/05/2026 JOÃO VENDEDOR R$ 1.234,56"),
        QStringLiteral("101 ALFA (41) 3030-4040 06/03/2026 JOÃO VENDEDOR R$ 0,00"),
        QStringLiteral("100 MERCADINHO DA MARIA (41) 99999-0001 05/03/2026 JOÃO VENDEDOR R$ 70,00"),
        QStringLiteral("Qtde Total de Propostas: 3 Valor Total de Propostas: R$ 1.304,56"),
        QStringLiteral("Pag.: 1 -1"),
    };
    EXPECT_EQ(l.mid(2), corpo);
}

TEST_F(RelConsOrcTest, AnEmptyListPrintsTheTitleAndZeros) {
    // A condition of false gives no rows but still all the columns, so the report can look up its
    // fields.
    auto q = lista(QStringLiteral("false"));
    const QStringList l = texto(*q);
    EXPECT_EQ(l.first(), QStringLiteral("* * * RELATÓRIO DE PROPOSTAS COMERCIAIS * * *"));
    EXPECT_TRUE(l.contains(QStringLiteral("Qtde Total de Propostas: 0 Valor Total de Propostas: R$ 0,00")))
        << l.join(u'\n').toStdString();
}

} // namespace
