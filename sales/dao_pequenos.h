#pragma once

#include "finance/dao_desp_caixa.h"

#include <QString>

class Tdm;
class TDBQuery;

// A property with its city, left in ZQImovel.
class TModeloDAOImovel {
public:
    TModeloDAOImovel();
    explicit TModeloDAOImovel(Tdm& dados);
    void Consultar(const QString& aID);

private:
    Tdm& m_dm;
};

// The discount percent of the bonus range holding an index, 0 outside every range.
class TModeloDAOBonificacao {
public:
    TModeloDAOBonificacao();
    explicit TModeloDAOBonificacao(Tdm& dados);
    // On a printout's own query (its connection is the work one).
    explicit TModeloDAOBonificacao(TDBQuery& consulta);
    double Consultar(const QString& aIndice);

private:
    TDBQuery& m_q;
};
