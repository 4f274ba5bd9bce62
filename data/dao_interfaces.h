#pragma once

#include "data/model_entidade_interfaces.h"

class iDAO {
public:
    virtual ~iDAO() = default;
    virtual iDAO& Open(iModelQuery& aQuery, const QString& aTable, const TFiltros& aFiltros) = 0;
    virtual qint64 OpenSequence(iModelQuery& AQuery, const QString& ANameSequence) = 0;
    virtual iDAO& ExecSQL(iModelQuery& aQuery, const QString& aTable, TTypeCRUD aTypeCRUD,
                          const TFiltros& aFiltros, const TParamValues* aParams) = 0;
    virtual iDAO& ExecSQLCustom(iModelQuery& AQuery, const QString& ASQL, const TParamValues* AParams) = 0;
};
using iDAOPtr = std::shared_ptr<iDAO>;
