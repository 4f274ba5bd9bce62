#pragma once

#include "data/controller.h"
#include "registers/consulta_produto_dados.h"
#include "registers/escolha_destino.h"
#include "registers/lista_por_demanda.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {

enum class OrdemClienteVenda { RazaoSocial, NomeFantasia, Cidade };

// Statements of the small choice dialogs (without LIMIT), their pattern in :P1.
QString ConsultaCidadeSQL();
QString ConsultaCliFornSQL(bool porRazaoSocial);
QString ConsultaClienteVendaSQL(OrdemClienteVenda ordem);
QString ConsultaFuncionarioSQL();
// The pattern of a box: anywhere with incidence, at the start otherwise.
QString PadraoPesquisa(const QString& texto, bool incidencia);

// The person of one row of the customer picker's list.
ClienteEscolhido ClienteDaLinha(const TDataSet& lista, int linha);

// The list of a choice dialog, on a session of its own, fetched as the grid shows it.
class SelecaoDados {
public:
    explicit SelecaoDados(const SessaoBanco& sessao);
    ~SelecaoDados();

    TDataSource* DSLista;
    TDBQuery& Lista() const;
    ListaPorDemanda& Demanda() const { return *m_demanda; }
    TDBConnection& Conexao() const;
    void Pesquisar(const QString& sql, const QString& padrao);

private:
    iControllerPtr m_controller;
    // The list outlives its data source, whose end the grids still hear.
    std::unique_ptr<TDBQuery> m_lista;
    std::unique_ptr<ListaPorDemanda> m_demanda;
    std::unique_ptr<TDataSource> m_dsLista;
};

// The item picker's data: the product search, the purchases of the current product, newest first, and its
// compositions with the chosen one's parts.
class ItemProdutoDados {
public:
    explicit ItemProdutoDados(const SessaoBanco& sessao);
    ~ItemProdutoDados();

    ConsultaProdutoDados Produtos;
    TDataSource *DSCompras, *DSComposicoes, *DSSubComposicao;
    TDBQuery& Compras() const;
    TDBQuery& Composicoes() const;
    TDBQuery& SubComposicao() const;

    // The purchase history and the composition list of the current product.
    void AtualizarProduto();
    void AbrirSubComposicao(int codProdComp);
    int CodigoProduto() const; // 0 without a current product
    // The product of the current row, with the composition chosen when it has compositions.
    ProdutoEscolhido Escolhido(int codProdComp) const;

private:
    std::unique_ptr<TDBQuery> m_compras, m_composicoes, m_sub;
    std::unique_ptr<TDataSource> m_dsCompras, m_dsComposicoes, m_dsSub;
};

} // namespace talvex::registers
