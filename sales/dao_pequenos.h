#pragma once

#include "finance/dao_desp_caixa.h"

#include <QString>

class TDBQuery;

// A property with its city, left in ZQImovel.
class TModeloDAOImovel {
public:
    TModeloDAOImovel();
    // On the query the property is left in.
    explicit TModeloDAOImovel(TDBQuery& imovel);
    void Consultar(const QString& aID);

private:
    TDBQuery& m_q;
};

// The discount percent of the bonus range holding an index, 0 outside every range.
class TModeloDAOBonificacao {
public:
    TModeloDAOBonificacao();
    // On a printout's own query (its connection is the work one).
    explicit TModeloDAOBonificacao(TDBQuery& consulta);
    double Consultar(const QString& aIndice);

private:
    TDBQuery& m_q;
};
