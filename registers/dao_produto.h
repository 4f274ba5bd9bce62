#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {
// The shared queries and the work connection the product data access runs on: the data module's, or, for a
// session of its own (another thread), one connection and one query for everything.
struct ConsultasProduto {
    TDBConnection* conexao = nullptr;
    TDBQuery *update = nullptr, *produto = nullptr, *query = nullptr, *estoque = nullptr,
             *estoqueLocalidade = nullptr;
    static ConsultasProduto sobre(TDBConnection& conexao, TDBQuery& consulta);
};

// A relative move of a product's physical stock: a signed quantity as plain text with a dot ("-2.5").
struct MovimentoEstoque {
    int codProd = 0;
    QString qtdeFisico;
};
// A line for a product's stock history.
struct HistoricoEstoque {
    int codProd = 0;
    QString historico;
};
} // namespace talvex::registers

enum class TTipoOperacao { opSoma, opSubtrai };
enum class TOrigemOperacao { orConsignado, orEntradaOuSaida };
enum class TTipoValor { vVista, vPrazo, vCusto, pIPI, pICMS, xProd, cNCM, pIVA, pDescIVA, pCalcIVA };

// The one way documents change a product's stock, and how they read and write its prices, rates and history.
// No state: each operation reuses a shared query of the data module, whose rows stay there until its next
// use. Nothing commits except the six operations that say so, and those commit only their own statements.
class TModeloDAOProduto {
public:
    explicit TModeloDAOProduto(const talvex::registers::ConsultasProduto& consultas);

    // Company settings of the typed-text search (the company register's switches).
    bool BuscaPorReferencia = false;
    bool BuscaPorRefFornecedor = false;

    // Stock.
    bool ControlarEstoque(int codProd);
    double RecuperaEstoque(int codProd, bool AContabil);
    double RecuperaEstoqueLocalidade(int codProd, int idEstoqueLocalidade);
    void AtualizarEstoque(int codProd, double qtdeFisico, double qtdeContabil, TTipoOperacao aTipoOperacao,
                          TOrigemOperacao aOrigemOperacao, bool aLocalidade, int idEstoqueLocalidade);
    void AtualizaHistoricoEstoque(int codProd, const QString& historico, bool aCommit,
                                  int idEstoqueLocalidade);
    // The moves (entries and exits, accounting stock untouched) and history lines of many products at once,
    // with the same results as AtualizarEstoque and then AtualizaHistoricoEstoque for each: the moves of a
    // product add up, its lines keep their order and each shows the stock after all the moves. No commit.
    void AtualizarEstoqueLote(const QList<talvex::registers::MovimentoEstoque>& movimentos,
                              const QList<talvex::registers::HistoricoEstoque>& historicos, bool aLocalidade,
                              int idEstoqueLocalidade);
    void AtualizarLogProduto(const QStringList& aParams, int codProd, bool aCommit);
    void AtualizaEstoqueComposicao(int codProd, double qtde);
    static TTipoOperacao StrToTipoOperacao(const QString& aOperacao);

    // Prices, costs and rates.
    void AtualizarValorCusto(int codProd, double aValor, bool aUltimaCompra);
    void AtualizarValorVenda(int codProd, double aValor, bool aUltimaVenda);
    void AtualizarValorVenda(int codProd);
    void AtualizarValorVendaPrazo(int codProd);
    void AtualizarValorVendaDescontoPrazo(int codProd);
    void AtualizarValorVendaVista(int codProd, double aValor);
    void AtualizaCustoMedio(int codProd, double vCustoMedio);
    void AtualizaCustoMedioReal(int codProd);
    void AtualizaAliquotas(int codProd, double pIPI, double vICMSST, double pICMS);
    void AtualizarData(int codProd, const QString& aCampoData, const QString& aData);
    void AtualizarCliente(int codProd, int codCli);
    void AtualizarFornecedor(int codProd, int codForn);
    void AtualizarNCM_BARRA(const QString& aCodProd, const QString& aNCM, const QString& aBarra);
    void AtualizarImagem(const QString& aCodProd, QIODevice& AImagem);

    // Compositions.
    void AtualizarQuantidadeValorVendaComposicao(int aCodComposicao, double aQtde, double aValorVenda);
    void AtualizarQuantidadeSubComposicao(int aCodSubComposicao, double aQtde);
    int RecuperarUltimoNumeroItemComposicao(int aCodProd);
    int RecuperarUltimoNumeroItemSubComposicao(int aCodProd);

    // Reading values.
    QString ObterDescricao(const QString& aCodProd);
    QString ObterNCM(const QString& aCodProd);
    QString ObterCEAN(const QString& aCodProd);
    // A number for the prices and rates, a text for xProd and cNCM, a null value otherwise.
    QVariant ObterValor(int codProd, TTipoValor tipoValor);
    double ObterValorPorUF(const QString& aCodProd, const QString& aUF, const QString& aUnidade,
                           TTipoValor aTipoValor);
    void ObterValoresPorUF(const QString& aCodProd, const QString& aUF, const QString& aUnidade);
    void ConsultarPorID(int aID);
    void ConsultarPorDescricao(const QString& aDesc);
    void ConsultarPorID(const QString& Produto, const QString& filtro);

    void DeletarEtiquetas();

private:
    int maiorNumeroItem(const QString& sql, int codProd);
    QString textoPorCodigo(const QString& coluna, const QString& aCodProd);
    void executar(TDBQuery& q, const QString& sql, const QVariantMap& params);
    void abrir(TDBQuery& q, const QString& sql, const QVariantMap& params);

    talvex::registers::ConsultasProduto m_q;
};

namespace talvex::registers {
// The 26 states with columns of their own, and the home state that uses the base columns.
const QStringList& estadosComColunas();
inline constexpr const char* kEstadoSede = "SP";
} // namespace talvex::registers
