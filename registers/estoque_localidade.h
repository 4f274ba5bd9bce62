#pragma once

#include "data/controller.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class TDataSet;
class TDataSource;
class TDBQuery;

namespace talvex::registers {

class ProdutoDados;

// "Pesquisar Produto" of the location page.
enum class FiltroLocalidade { Codigo, Referencia, Descricao };
// How a stock row is painted: black, purple at or below its minimum, red at or below zero.
enum class CorEstoque { Normal, Minimo, Zerado };

// Stock per location on the product register's session: the locations, the products kept at one of them,
// the current product's rows, and the product's movement log. A stock row is checked against the main
// stock and written together with its history line, in one transaction.
class EstoqueLocalidadeDados {
public:
    explicit EstoqueLocalidadeDados(ProdutoDados& dados);
    ~EstoqueLocalidadeDados();

    iModelEntidadePtr FQLocalidade, FQEstoqueLocalidade, FQEstoqueProduto, FQLogProduto;
    std::unique_ptr<TDataSource> DSEstoqueLocalidade, DSProdutosLocalidade, DSEstoqueProduto, DSLogProduto;
    TDBQuery& Localidades() const;
    TDBQuery& ProdutosLocalidade() const;
    TDBQuery& EstoqueProduto() const;
    TDBQuery& LogProduto() const;

    // BLOQUEAR_ESTOQUE_USUARIO for an operator of the group "user": the stock lists are read-only to them.
    bool Bloqueado() const;

    // "Pesquisar Localidade": the locations whose description holds the text.
    void PesquisarLocalidade(const QString& texto = QString());
    // Location rows are posted and committed as they change.
    void SalvarLocalidade();
    void ExcluirLocalidade();
    // "Buscar Produtos" for a location.
    void CarregarEstoqueLocalidade(int idLocalidade, FiltroLocalidade filtro, const QString& texto,
                                   bool somenteEstoque, bool somenteMinimo);
    // The product's rows, one per location.
    void AbrirEstoqueProduto(int codProd);
    // A new row of the product at the chosen location (from the location dialog).
    void IncluirEstoqueProduto(int codProd, int idLocalidade, const QString& descricaoLocalidade);
    // Checks the row against the main stock, appends its history line and writes it, then commits; a
    // refusal raises ERegistroProduto (a warning) with the row still in insert or edit; a failure rolls
    // both back.
    void PostarEstoque(TDBQuery& lista);
    void ExcluirEstoque(TDBQuery& lista);
    // "Zerar Estoque Localidade": every row of the location to 0, committed.
    void ZerarEstoqueLocalidade(int idLocalidade);

    // The log of the product between two dates (whole days), at the locations whose description holds
    // `localidade` (every move, also those without location, when empty), of the operation at `operacao`
    // of Operacoes() ("Todos": any).
    void CarregarLogProduto(int codProd, const QDate& de, const QDate& ate, const QString& localidade,
                            int operacao);
    // "Operação:" in order; the position is the tipo_crud filtered.
    static const QStringList& Operacoes();
    static QString TextoOperacao(int tipoCrud);
    static CorEstoque Cor(double qtde, double qtdeMinima);
    // A date field's text: a valid date, or today.
    static QDate DataDoCampo(const QString& texto);

private:
    void commitar();
    ProdutoDados& m_dados;
};

} // namespace talvex::registers
