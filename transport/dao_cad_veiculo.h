#pragma once

#include <QString>

class TDBQuery;

// The active customer vehicle of a plate, as the service-order screens look it up: the rows stay in the
// query handed in.
class TModeloDAOCadVeiculo {
public:
    explicit TModeloDAOCadVeiculo(TDBQuery& ZQCadVeiculo) : m_query(ZQCadVeiculo) {}
    void Consultar(const QString& aPlaca);

private:
    TDBQuery& m_query;
};
