#pragma once

#include "finance/dao_desp_caixa.h"

#include <QString>

class Tdm;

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
    double Consultar(const QString& aIndice);

private:
    Tdm& m_dm;
};
