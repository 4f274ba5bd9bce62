#pragma once

#include <QString>

class TDBQuery;

// Cash entries of one register session by payment kind, left in ZQDespCaixa.
class TModeloDAODespCaixa {
public:
    TModeloDAODespCaixa();
    // On the query the rows are left in.
    explicit TModeloDAODespCaixa(TDBQuery& despCaixa);
    void Consultar(const QString& aIDMovCaixa, const QString& aNCaixa, const QString& aDataInicial,
                   const QString& aDataFinal);

private:
    TDBQuery& m_q;
};
