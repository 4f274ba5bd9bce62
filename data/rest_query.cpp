/*
 * Runs queries through a RestClientSQL bound to the RestDataBase found inside the given
 * connection. Open fills FQuery, whose rows RecordCount then counts. ExecSQL uses the same object,
 * while OpenSequence works on one of its own so that the open rows stay untouched.
 */
#include "data/rest_query.h"

#include "data/rest_client_sql.h"
#include "data/rest_database.h"

namespace {

RestDataBase* restDataBase(const iModelConexaoPtr& conexao) {
    if (!conexao)
        throw ERestDataError(QStringLiteral("Conexão não informada."));
    const TModelConnectionObject object = conexao->Connection();
    // get_if gives null when the variant holds another kind of connection, so a mismatch ends in
    // the error below.
    RestDataBase* const* db = std::get_if<RestDataBase*>(&object);
    if (!db || !*db)
        throw ERestDataError(QStringLiteral("A conexão não é do servidor de dados."));
    return *db;
}

} // namespace

// RestClientSQL gets a bare pointer; FConexao keeps its owner alive and, declared first, is
// destroyed after FQuery.
TModelRestDWQuery::TModelRestDWQuery(const iModelConexaoPtr& aValue)
    : FConexao(aValue), FQuery(std::make_unique<RestClientSQL>(restDataBase(aValue))) {}

TModelRestDWQuery::~TModelRestDWQuery() = default;

iModelQueryPtr TModelRestDWQuery::New(const iModelConexaoPtr& aValue) {
    return std::make_shared<TModelRestDWQuery>(aValue);
}

iModelQuery& TModelRestDWQuery::Open(const QString& aTable, const QString& aSQL,
                                     const TParamValues* aParams) {
    FQuery->SetUpdateTableName(aTable);
    FQuery->SetSQL(aSQL);
    // Replaced as a whole, so parameters of an earlier Open never reach this statement.
    FQuery->Params() = aParams ? *aParams : TParamValues();
    FQuery->Open();
    return *this;
}

qint64 TModelRestDWQuery::OpenSequence(const QString& ANameSequence) {
    // The server reads the sequence; a made-up 0 would give every new row the same key.
    RestClientSQL sql(FQuery->DataBase());
    sql.SetSQL(QStringLiteral("SELECT nextval(:seq) AS next_id"));
    sql.Params().Add(QStringLiteral("seq"), ANameSequence);
    sql.Open();
    const int column = sql.FieldIndex(QStringLiteral("next_id"));
    // Exactly one row with a non-null next_id passes.
    if (sql.RecordCount() != 1 || column < 0 || sql.Value(0, column).isNull())
        throw ERestDataError(
            QStringLiteral("Sequência '%1' não lida do servidor de dados.").arg(ANameSequence));
    return sql.Value(0, column).toLongLong();
}

iModelQuery& TModelRestDWQuery::ExecSQL(const QString& aSQL, const TParamValues* aParams) {
    FQuery->ExecSQL(aSQL, aParams ? *aParams : TParamValues());
    return *this;
}

int TModelRestDWQuery::RecordCount() {
    return FQuery->RecordCount();
}
