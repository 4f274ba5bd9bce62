#pragma once

#include "data/model_conexao_interfaces.h"

class RestClientSQL;

// A query on the REST data server. Errors of the server reach the caller as exceptions.
class TModelRestDWQuery : public iModelQuery {
public:
    explicit TModelRestDWQuery(const iModelConexaoPtr& aValue);
    ~TModelRestDWQuery() override;
    static iModelQueryPtr New(const iModelConexaoPtr& aValue);

    TDataSet* Query() override { return nullptr; }
    iModelQuery& Open(const QString& aTable, const QString& aSQL,
                      const TParamValues* aParams = nullptr) override;
    qint64 OpenSequence(const QString& ANameSequence) override;
    iModelQuery& ExecSQL(const QString& aSQL, const TParamValues* aParams = nullptr) override;
    int RecordCount() override;
    int ApplyUpdates() override { return 0; }
    iModelQuery& CommitUpdates() override { return *this; }
    TDBQuery* GetQuery() override { return nullptr; }

    // The rows of the last Open, for reading and editing.
    RestClientSQL& ClientSQL() { return *FQuery; }

protected:
    virtual void OnFaseRoteiroCalcFields() {}

private:
    iModelConexaoPtr FConexao;
    std::unique_ptr<RestClientSQL> FQuery;
};
