#pragma once

#include <QString>

class Tdm;

// The stock location of a seller's user.
class TModeloDAOEstoqueLocalidade {
public:
    TModeloDAOEstoqueLocalidade();
    explicit TModeloDAOEstoqueLocalidade(Tdm& dados);

    QString DescricaoLocalidade;

    // The location id of the user whose seller is aIDVendedor, 0 when there is none.
    int Consultar(const QString& aIDVendedor);

private:
    Tdm& m_dm;
};

// The stock kept at a location, left in the data module's ZQEstoqueProduto.
class TModeloDAOEstoqueProduto {
public:
    TModeloDAOEstoqueProduto();
    explicit TModeloDAOEstoqueProduto(Tdm& dados);

    // One row per product at the location, qtdeVeiculo net of what quote aIDOrc already holds.
    void ConsultarEstAtual(const QString& aIDLocalidade, const QString& aIDOrc);
    double ConsultarEstAtualPorProduto(const QString& aIDLocalidade, const QString& aIDProduto);
    // The rows below their minimum.
    void ConsultarEstMin(const QString& aIDLocalidade);

private:
    Tdm& m_dm;
};
