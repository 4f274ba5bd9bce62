#pragma once

#include <QString>

class Tdm;

// Cash entries of one register session by payment kind, left in ZQDespCaixa.
class TModeloDAODespCaixa {
public:
    TModeloDAODespCaixa();
    explicit TModeloDAODespCaixa(Tdm& dados);
    void Consultar(const QString& aIDMovCaixa, const QString& aNCaixa, const QString& aDataInicial,
                   const QString& aDataFinal);

private:
    Tdm& m_dm;
};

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
