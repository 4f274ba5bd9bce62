#include "data/model_conexao_firedac_query.h"

#include "data/model_conexao_firedac_connection.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace {

TDBConnection* dbConnection(const iModelConexaoPtr& conexao) {
    if (!conexao)
        throw ERUVeException(QStringLiteral("Conexão não informada."));
    const TModelConnectionObject object = conexao->Connection();
    TDBConnection* const* db = std::get_if<TDBConnection*>(&object);
    if (!db || !*db)
        throw ERUVeException(QStringLiteral("A conexão não é do banco de dados."));
    return *db;
}

const QString& phaseTable() {
    static const QString t = QStringLiteral("\"CADFASE\"");
    return t;
}

const QString& routeTable() {
    static const QString t = QStringLiteral("\"ROTEIRO_ORDPROD\"");
    return t;
}

} // namespace

const QString& TModelConexaoFiredacQuery::ProductTable() {
    static const QString t = QStringLiteral("\"CADPROD\" cp left outer join \"CADCFOP\" cfop on "
                                            "cfop.\"NUMCFOP\" = cp.\"NUMCFOP\" left outer join \"NCM\" "
                                            "ncm on ncm.\"NCM_CODIGO\" = cp.\"NCM\" left outer join "
                                            "\"CADCLASSE\" cl on cl.\"CODCLASSE\" = cp.\"CODCLASSE\"");
    return t;
}

TModelConexaoFiredacQuery::TModelConexaoFiredacQuery(const iModelConexaoPtr& aValue)
    : FConexao(aValue), FQuery(std::make_unique<TDBQuery>(dbConnection(aValue))) {}

TModelConexaoFiredacQuery::~TModelConexaoFiredacQuery() = default;

iModelQueryPtr TModelConexaoFiredacQuery::New(const iModelConexaoPtr& aValue) {
    return std::make_shared<TModelConexaoFiredacQuery>(aValue);
}

TDataSet* TModelConexaoFiredacQuery::Query() {
    return FQuery.get();
}

TDBQuery* TModelConexaoFiredacQuery::GetQuery() {
    return FQuery.get();
}

template <typename Work> void TModelConexaoFiredacQuery::InTransaction(Work&& work) {
    // Work of its own is committed at once; inside a transaction the caller began, the caller commits, so
    // that a save of several statements is kept whole or not at all. A failure always rolls back and reaches
    // the caller.
    auto* firedac = dynamic_cast<TModelConexaoFiredacConnection*>(FConexao.get());
    const bool callers = firedac && firedac->ExplicitTransaction();
    // Only with nothing pending may a lost session be replaced and the statement run again.
    const bool idle = !FConexao->InTransaction();
    try {
        work();
        if (!callers)
            FConexao->Commit();
        return;
    } catch (...) {
        try {
            FConexao->Rollback();
        } catch (const ERUVeException&) {
            // A session that is gone cannot roll back; the statement's own failure is the one to report.
        }
        if (!(idle && firedac && firedac->ReconnectIfLost()))
            throw;
    }
    work();
    FConexao->Commit();
}

void TModelConexaoFiredacQuery::SetParams(const TParamValues* aParams) {
    if (!aParams)
        return;
    // A value without a marker in this text is no error: a dictionary may carry values for other statements.
    for (const auto& [name, value] : aParams->Items())
        if (TParam* p = FQuery->Params().FindParam(name))
            p->SetValue(value);
}

iModelQuery& TModelConexaoFiredacQuery::Open(const QString& aTable, const QString& aSQL,
                                             const TParamValues* aParams) {
    InTransaction([&] {
        FQuery->Close();
        FQuery->SQL.SetText(aSQL);
        SetParams(aParams);
        if (aTable == ProductTable()) {
            // Costs computed by the product screen's own calculated-fields handler.
            if (!FQuery->FindField(QStringLiteral("vCustoUn")))
                for (const char* name : {"vCustoUn", "vCustoCxImp", "vMinimoVenda", "CustoIPI", "vSemST",
                                         "vDiferencaST", "vUnidade"})
                    FQuery->AddCalculatedField(QString::fromLatin1(name), TFieldType::ftFloat).DisplayFormat =
                        QStringLiteral("R$ #,##0.00");
        } else if (aTable == phaseTable() || aTable == routeTable()) {
            // The long text shows in a grid through a string field of its own.
            if (!FQuery->FindField(QStringLiteral("CalcComplemento")))
                FQuery->AddCalculatedField(QStringLiteral("CalcComplemento"), TFieldType::ftString, 1000);
            FQuery->OnCalcFields = [this](TDataSet& ds) { OnFaseRoteiroCalcFields(ds); };
        }
        FQuery->Open();
    });
    return *this;
}

void TModelConexaoFiredacQuery::OnFaseRoteiroCalcFields(TDataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("CalcComplemento"))
        .SetAsString(DataSet.FieldByName(QStringLiteral("COMPLEMENTO")).AsString());
}

qint64 TModelConexaoFiredacQuery::OpenSequence(const QString& ANameSequence) {
    // The name travels as a value, so any text stays a sequence name.
    TDBQuery q(dbConnection(FConexao));
    q.SQL.SetText(QStringLiteral("SELECT nextval(:name) AS next_id;"));
    q.ParamByName(QStringLiteral("name")).SetAsString(ANameSequence);
    q.Open();
    return q.FieldByName(QStringLiteral("next_id")).AsLargeInt();
}

iModelQuery& TModelConexaoFiredacQuery::ExecSQL(const QString& aSQL, const TParamValues* aParams) {
    InTransaction([&] {
        FQuery->Close();
        FQuery->SQL.SetText(aSQL);
        SetParams(aParams);
        // A reconnect reopens the connection's datasets: a statement left in the text would run once more.
        struct ClearText {
            TDBQuery& q;
            ~ClearText() { q.SQL.Clear(); }
        } clear{*FQuery};
        FQuery->ExecSQL();
    });
    return *this;
}

int TModelConexaoFiredacQuery::RecordCount() {
    return FQuery->RecordCount();
}

int TModelConexaoFiredacQuery::ApplyUpdates() {
    return FQuery->ApplyUpdates();
}

iModelQuery& TModelConexaoFiredacQuery::CommitUpdates() {
    FQuery->CommitUpdates();
    return *this;
}
