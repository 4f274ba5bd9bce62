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
