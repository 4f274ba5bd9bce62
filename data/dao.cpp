#include "data/dao.h"

#include "platform/base/eruve_exception.h"

iDAOPtr TDAO::New() {
    return std::make_shared<TDAO>();
}

QString TDAO::SelectText(const QString& aTable, const TFiltros& aFiltros) {
    // The column list is always written, even when empty; the join runs straight into the table expression.
    QString sql = QStringLiteral("select ") + aFiltros.Value(QStringLiteral("colSelect")) +
                  QStringLiteral(" from ") + aTable;
    const QString join = aFiltros.Value(QStringLiteral("join"));
    if (!join.isEmpty())
        sql += join;
    const QString condicao = aFiltros.Value(QStringLiteral("condicao"));
    if (!condicao.isEmpty())
        sql += QStringLiteral(" where ") + condicao;
    const QString groupBy = aFiltros.Value(QStringLiteral("groupBy"));
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" group by ") + groupBy;
    const QString orderBy = aFiltros.Value(QStringLiteral("orderBy"));
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy;
    return sql;
}

QString TDAO::WriteText(const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros) {
    const QString colunas = aFiltros.Value(QStringLiteral("colunas"));
    const QString condicao = aFiltros.Value(QStringLiteral("condicao"));
    switch (aTypeCRUD) {
    case TTypeCRUD::tpCreate:
        return QStringLiteral("insert into ") + aTable + QLatin1Char('(') + colunas +
               QStringLiteral(") values (") + aFiltros.Value(QStringLiteral("valores")) +
               QStringLiteral(") ") + condicao + QLatin1Char(' ') +
               aFiltros.Value(QStringLiteral("retornoID"));
    case TTypeCRUD::tpUpdate:
        return QStringLiteral("update ") + aTable + QStringLiteral(" set ") + colunas + QLatin1Char(' ') +
               condicao;
    case TTypeCRUD::tpDelete:
        // The table is a quoted identifier, so the condition may follow it without a blank.
        return QStringLiteral("delete from ") + aTable + condicao;
    case TTypeCRUD::tpSQL:
        return aTable;
    case TTypeCRUD::tpRead:
    case TTypeCRUD::tpMany:
        break;
    }
    return QString();
}

iDAO& TDAO::Open(iModelQuery& aQuery, const QString& aTable, const TFiltros& aFiltros) {
    aQuery.Open(aTable, SelectText(aTable, aFiltros), &aFiltros.Params());
    return *this;
}

qint64 TDAO::OpenSequence(iModelQuery& AQuery, const QString& ANameSequence) {
    return AQuery.OpenSequence(ANameSequence);
}

iDAO& TDAO::ExecSQL(iModelQuery& aQuery, const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros,
                    const TParamValues* aParams) {
    const QString sql = WriteText(aTable, aTypeCRUD, aFiltros);
    // Reads have no writing statement; running an empty one would only hide the caller's mistake.
    if (sql.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Comando SQL vazio."));
    const TParamValues params = aParams ? aParams->MergedWith(&aFiltros.Params()) : aFiltros.Params();
    // A returning clause yields rows, so the statement opens as a query; its values still travel bound.
    if (!aFiltros.Value(QStringLiteral("retornoID")).isEmpty())
        aQuery.Open(aTable, sql, &params);
    else
        aQuery.ExecSQL(sql, &params);
    return *this;
}

iDAO& TDAO::ExecSQLCustom(iModelQuery& AQuery, const QString& ASQL, const TParamValues* AParams) {
    AQuery.ExecSQL(ASQL, AParams);
    return *this;
}
