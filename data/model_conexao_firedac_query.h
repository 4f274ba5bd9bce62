#pragma once

#include "data/model_conexao_interfaces.h"

// A query on the database connection. Open and ExecSQL commit what is pending unless the caller began a
// transaction with StartTransaction (then the caller commits); a failure rolls back and reaches the caller.
class TModelConexaoFiredacQuery : public iModelQuery {
public:
    explicit TModelConexaoFiredacQuery(const iModelConexaoPtr& aValue);
    ~TModelConexaoFiredacQuery() override;
    static iModelQueryPtr New(const iModelConexaoPtr& aValue);

    TDataSet* Query() override;
    iModelQuery& Open(const QString& aTable, const QString& aSQL,
                      const TParamValues* aParams = nullptr) override;
    qint64 OpenSequence(const QString& ANameSequence) override;
    iModelQuery& ExecSQL(const QString& aSQL, const TParamValues* aParams = nullptr) override;
    int RecordCount() override;
    int ApplyUpdates() override;
    iModelQuery& CommitUpdates() override;
    TDBQuery* GetQuery() override;

    // The table expression of the product register, whose grid shows calculated costs.
    static const QString& ProductTable();

protected:
    virtual void OnFaseRoteiroCalcFields(TDataSet& DataSet);

private:
    template <typename Work> void InTransaction(Work&& work);
    void SetParams(const TParamValues* aParams);

    iModelConexaoPtr FConexao;
    std::unique_ptr<TDBQuery> FQuery;
};
