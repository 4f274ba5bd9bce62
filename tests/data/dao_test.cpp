/*
 * Pins down the exact SQL text TDAO builds from a table expression and a TFiltros of named
 * fragments, without a database. RecordingQuery stands in for the query and stores the text and
 * values it receives, so a test can compare them with the expected statement. Reads go through
 * TDAO's Open; writes go through ExecSQL, which ends in either an open or an exec on the query.
 * Expected strings are compared character by character, so blanks are part of the contract.
 */
#include "data/dao.h"
#include "platform/base/eruve_exception.h"

#include <gtest/gtest.h>

namespace {

// Keeps what the builder hands to the query instead of running it.
class RecordingQuery : public iModelQuery {
public:
    // One statement as it reached the query. Table stays empty for "exec", because ExecSQL on the
    // query receives no table.
    struct Call {
        QString Kind; // "open" or "exec"
        QString Table;
        QString SQL;
        TParamValues Params;
    };
    QList<Call> Calls;

    TDataSet* Query() override { return nullptr; }
    iModelQuery& Open(const QString& aTable, const QString& aSQL, const TParamValues* aParams) override {
        // A null parameter pointer is recorded as an empty collection, so tests can look values up
        // without checking for null.
        Calls.append({QStringLiteral("open"), aTable, aSQL, aParams ? *aParams : TParamValues()});
        return *this;
    }
    qint64 OpenSequence(const QString& ANameSequence) override { return 0; }
    iModelQuery& ExecSQL(const QString& aSQL, const TParamValues* aParams) override {
        Calls.append({QStringLiteral("exec"), QString(), aSQL, aParams ? *aParams : TParamValues()});
        return *this;
    }
    int RecordCount() override { return 0; }
    int ApplyUpdates() override { return 0; }
    iModelQuery& CommitUpdates() override { return *this; }
    TDBQuery* GetQuery() override { return nullptr; }
};

// The clauses are a list of pairs so that a case also fixes the order in which fragments are
// added.
struct SelectCase {
    const char* name;
    QList<QPair<QString, QString>> clauses;
    QString expected;
};

TEST(TDAOTest, ReadingStatementFromEachClause) {
    // The alias is part of the table expression, and the builder copies the whole text after
    // "from" unchanged.
    const QString table = QStringLiteral("\"CADPROD\" cp");
    // The builder supplies the keywords where, group by and order by itself and skips them when
    // the fragment is empty or absent. A join gets no separator, so its fragment must begin with a
    // blank: "cp" followed by "left join" becomes "cpleft join". The case with every clause adds
    // orderBy first and colSelect last, yet the statement comes out in SQL order, so the order of
    // adding has no effect.
    const QList<SelectCase> cases = {
        {"columns only, no trailing blank",
         {{"colSelect", "cp.\"CODPROD\""}},
         "select cp.\"CODPROD\" from \"CADPROD\" cp"},
        {"columns always written", {}, "select  from \"CADPROD\" cp"},
        {"join runs straight into the table",
         {{"colSelect", "*"}, {"join", " left join \"NCM\" n on n.\"NCM_CODIGO\" = cp.\"NCM\""}},
         "select * from \"CADPROD\" cp left join \"NCM\" n on n.\"NCM_CODIGO\" = cp.\"NCM\""},
        {"join without a leading blank is not mended",
         {{"colSelect", "*"}, {"join", "left join \"NCM\" n on true"}},
         "select * from \"CADPROD\" cpleft join \"NCM\" n on true"},
        {"every clause in its place",
         {{"orderBy", "2"},
          {"groupBy", "cp.\"NCM\""},
          {"condicao", "cp.\"ATIVO\" = :ATIVO"},
          {"colSelect", "cp.\"NCM\", count(*)"}},
         "select cp.\"NCM\", count(*) from \"CADPROD\" cp where cp.\"ATIVO\" = :ATIVO group by cp.\"NCM\" "
         "order by 2"},
        {"empty clauses leave no keywords",
         {{"colSelect", "*"}, {"join", ""}, {"condicao", ""}, {"groupBy", ""}, {"orderBy", ""}},
         "select * from \"CADPROD\" cp"},
    };
    for (const SelectCase& c : cases) {
        TFiltros filtros;
        for (const auto& [key, fragment] : c.clauses)
            filtros.Add(key, fragment);
        // The value is added in each case, even when the statement has no :ATIVO marker. It is
        // looked up below as "ativo", so parameter names must match regardless of letter case.
        filtros.Param(QStringLiteral("ATIVO"), QStringLiteral("S"));
        RecordingQuery q;
        TDAO::New()->Open(q, table, filtros);
        // Must be an ASSERT, since the lines after it index the first call.
        ASSERT_EQ(q.Calls.size(), 1) << c.name;
        EXPECT_EQ(q.Calls[0].Kind, QStringLiteral("open")) << c.name;
        EXPECT_EQ(q.Calls[0].Table, table) << c.name;
        EXPECT_EQ(q.Calls[0].SQL, c.expected) << c.name;
        EXPECT_EQ(q.Calls[0].Params.Value(QStringLiteral("ativo")), QVariant(QStringLiteral("S"))) << c.name;
    }
}

// For tpSQL the table member holds a complete statement instead of a table name.
struct WriteCase {
    const char* name;
    QString table;
    TTypeCRUD kind;
    QList<QPair<QString, QString>> clauses;
    QString expectedKind;
    QString expected;
};

TEST(TDAOTest, WritingStatementByKind) {
    // Unlike in a read, the condicao of a write carries its own "where". Blanks are fixed by the
    // builder: an insert has two after the values even when nothing follows, an update without a
    // condition keeps one at the end, and a delete puts none between table and condition, so an
    // unquoted table name would merge with "where". A non-empty retornoID turns the exec into an
    // open; for an insert its text is appended, while for tpSQL it acts as a mere switch, so "-"
    // never shows up in the statement.
    const QList<WriteCase> cases = {
        {"insert",
         "\"IMAGEM_PRODUTO\"",
         TTypeCRUD::tpCreate,
         {{"colunas", "\"CODPROD\", \"DESCRICAO\", \"IMAGEM\""},
          {"valores", ":CODPROD, :DESCRICAO, :Imagem"}},
         "exec",
         "insert into \"IMAGEM_PRODUTO\"(\"CODPROD\", \"DESCRICAO\", \"IMAGEM\") values (:CODPROD, "
         ":DESCRICAO, "
         ":Imagem)  "},
        {"insert returning opens",
         "\"CADCLI\"",
         TTypeCRUD::tpCreate,
         {{"colunas", "\"NOME\""}, {"valores", ":NOME"}, {"retornoID", "returning \"CODCLI\""}},
         "open",
         "insert into \"CADCLI\"(\"NOME\") values (:NOME)  returning \"CODCLI\""},
        {"update",
         "\"ESTOQUE_PRODUTO\"",
         TTypeCRUD::tpUpdate,
         {{"colunas", "\"QTDE\" = :QTDE"}, {"condicao", "where \"CODPROD\" = :CODPROD"}},
         "exec",
         "update \"ESTOQUE_PRODUTO\" set \"QTDE\" = :QTDE where \"CODPROD\" = :CODPROD"},
        {"update without condition touches every row",
         "\"ESTOQUE_PRODUTO\"",
         TTypeCRUD::tpUpdate,
         {{"colunas", "\"QTDE\" = 0"}},
         "exec",
         "update \"ESTOQUE_PRODUTO\" set \"QTDE\" = 0 "},
        {"delete joins the quoted table and its tail",
         "\"ESTOQUE_PRODUTO\"",
         TTypeCRUD::tpDelete,
         {{"condicao", "where \"CODPROD\" = :CODPROD"}},
         "exec",
         "delete from \"ESTOQUE_PRODUTO\"where \"CODPROD\" = :CODPROD"},
        {"whole statement in place of the table",
         "update \"CADPROD\" set \"ATIVO\" = :ATIVO",
         TTypeCRUD::tpSQL,
         {},
         "exec",
         "update \"CADPROD\" set \"ATIVO\" = :ATIVO"},
        {"whole statement with a returning clause opens",
         "select nextval('x') as id",
         TTypeCRUD::tpSQL,
         {{"retornoID", "-"}},
         "open",
         "select nextval('x') as id"},
    };
    for (const WriteCase& c : cases) {
        TFiltros filtros;
        for (const auto& [key, fragment] : c.clauses)
            filtros.Add(key, fragment);
        filtros.Param(QStringLiteral("CODPROD"), 12);
        // The explicit length and the non-ASCII first byte make this a binary value, which has to
        // arrive byte for byte.
        const TParamValues params{{QStringLiteral("Imagem"), QByteArray("\x89PNG", 4)}};
        RecordingQuery q;
        TDAO::New()->ExecSQL(q, c.table, c.kind, filtros, &params);
        ASSERT_EQ(q.Calls.size(), 1) << c.name;
        EXPECT_EQ(q.Calls[0].Kind, c.expectedKind) << c.name;
        EXPECT_EQ(q.Calls[0].SQL, c.expected) << c.name;
        // Both the caller's collection and the dictionary's values go with the statement, on either branch.
        EXPECT_EQ(q.Calls[0].Params.Value(QStringLiteral("Imagem")).toByteArray(), QByteArray("\x89PNG", 4))
            << c.name;
        EXPECT_EQ(q.Calls[0].Params.Value(QStringLiteral("CODPROD")).toInt(), 12) << c.name;
    }
}

// The two read kinds must fail before anything reaches the query, hence the check that no call was
// recorded.
TEST(TDAOTest, ReadKindsHaveNoWritingStatement) {
    for (TTypeCRUD kind : {TTypeCRUD::tpRead, TTypeCRUD::tpMany}) {
        RecordingQuery q;
        TFiltros filtros;
        filtros.Add(QStringLiteral("colSelect"), QStringLiteral("*"));
        EXPECT_THROW(TDAO::New()->ExecSQL(q, QStringLiteral("\"CADPROD\""), kind, filtros, nullptr),
                     ERUVeException);
        EXPECT_TRUE(q.Calls.isEmpty());
    }
}

TEST(TDAOTest, CallerValuesWinOverTheDictionary) {
    TFiltros filtros;
    filtros.Add(QStringLiteral("condicao"), QStringLiteral("where \"CODPROD\" = :CODPROD"));
    filtros.Param(QStringLiteral("CODPROD"), 1);
    // Spelled in lower case on purpose: "codprod" and "CODPROD" are one parameter, so a single
    // entry is left, holding the caller's 2 and not the dictionary's 1.
    const TParamValues params{{QStringLiteral("codprod"), 2}};
    RecordingQuery q;
    TDAO::New()->ExecSQL(q, QStringLiteral("\"CADPROD\""), TTypeCRUD::tpDelete, filtros, &params);
    ASSERT_EQ(q.Calls.size(), 1);
    EXPECT_EQ(q.Calls[0].Params.Items().size(), 1);
    EXPECT_EQ(q.Calls[0].Params.Value(QStringLiteral("CODPROD")).toInt(), 2);
}

} // namespace
