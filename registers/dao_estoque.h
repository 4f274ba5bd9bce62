#pragma once

#include <QString>

class TDBQuery;

// The stock location of a seller's user.
class TModeloDAOEstoqueLocalidade {
public:
    // On the query the look-up runs in.
    explicit TModeloDAOEstoqueLocalidade(TDBQuery& consulta);

    QString DescricaoLocalidade;

    // The location id of the user whose seller is aIDVendedor, 0 when there is none.
    int Consultar(const QString& aIDVendedor);

private:
    TDBQuery& m_q;
};

// The stock kept at a location, left in the query it is given (the data module's ZQEstoqueProduto where the
// quotes use it).
class TModeloDAOEstoqueProduto {
public:
    // On the query the rows are left in.
    explicit TModeloDAOEstoqueProduto(TDBQuery& estoque);

    // One row per product at the location, qtdeVeiculo net of what quote aIDOrc already holds.
    void ConsultarEstAtual(const QString& aIDLocalidade, const QString& aIDOrc);
    double ConsultarEstAtualPorProduto(const QString& aIDLocalidade, const QString& aIDProduto);
    // The rows below their minimum.
    void ConsultarEstMin(const QString& aIDLocalidade);

private:
    TDBQuery& m_q;
};
