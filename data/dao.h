#pragma once

#include "data/dao_interfaces.h"

// Turns a table expression and a clause dictionary into statement text; the dictionary's values travel bound.
class TDAO : public iDAO {
public:
    static iDAOPtr New();

    iDAO& Open(iModelQuery& aQuery, const QString& aTable, const TFiltros& aFiltros) override;
    qint64 OpenSequence(iModelQuery& AQuery, const QString& ANameSequence) override;
    iDAO& ExecSQL(iModelQuery& aQuery, const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros,
                  const TParamValues* aParams) override;
    iDAO& ExecSQLCustom(iModelQuery& AQuery, const QString& ASQL, const TParamValues* AParams) override;

    // The statement texts, as Open and ExecSQL send them.
    static QString SelectText(const QString& aTable, const TFiltros& aFiltros);
    static QString WriteText(const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros);
};
