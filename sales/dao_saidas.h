#pragma once

#include <QString>
#include <QVariantMap>

class TDataSet;
class TDBConnection;
class TDBQuery;
namespace talvex::registers {
class OwnTransaction;
}

enum class TTipoVenda { tvVenda, tvBonificacao, tvTroca, tvTodos };
enum class TClassificacao { cfDataSaida, cfDataEmissao };
enum class TTipoAgrupamento { taVendedor, taCliente, taSaida, taTipoSaida };
enum class TOrdenacao { orDataSaida, orDataEmissao, orNumeroDFe, orVendasMaiorValor };
enum class TTipoConsulta { tcSomatoria, tcItens };
namespace talvex::sales {
// A three-state choice of the report filters: checked, unchecked, either.
enum class EscolhaTripla { Marcada, Desmarcada, Qualquer };
// The choice of a three-state check box: partly checked is either.
EscolhaTripla EscolhaDoEstado(Qt::CheckState estado);
// An item's sale type as stored ("Venda", "Bonificação", "Troca"); empty for every type.
QString TextoTipoVenda(TTipoVenda tipo);

// What the sales data access runs on: the work connection and the shared queries it fills or writes through.
struct ConsultasSaida {
    TDBConnection* ZConnectionDB = nullptr;
    TDBQuery* ZQSaidas = nullptr;
    TDBQuery* ZQUpdate = nullptr;
    TDBQuery* ZQuery = nullptr;
    TDBQuery* ZQuery2 = nullptr;
};
} // namespace talvex::sales

// Numbers, reads, updates, merges and totals sales. No state besides the report properties; results stay in
// the data module's shared queries until their next use. Only Agrupar commits, and only what it wrote.
class TModeloDAOSaida {
public:
    explicit TModeloDAOSaida(const talvex::sales::ConsultasSaida& consultas);
    // The updates of Atualizar and AtualizarPorIDCliente go through escrita (its connection and transaction)
    // instead of the work connection of the queries.
    TModeloDAOSaida(const talvex::sales::ConsultasSaida& consultas, TDBQuery& escrita);

    // Properties of the grouped report query.
    TTipoVenda TipoVenda = TTipoVenda::tvVenda;
    TClassificacao Classificacao = TClassificacao::cfDataSaida;
    QString DataInicial, DataFinal;
    QString CodVendedor, CodVenda; // comma lists
    QString CodCli, CodDepto;
    QString CFOP; // comma list, codes without the point
    QString TipoSaida;
    talvex::sales::EscolhaTripla FinanceiroEfetivado = talvex::sales::EscolhaTripla::Qualquer;
    talvex::sales::EscolhaTripla DFeEmitido = talvex::sales::EscolhaTripla::Qualquer;
    bool SomenteDFeAutorizado = false;
    bool SomenteDFeCancelado = false;
    TTipoAgrupamento TipoAgrupamento = TTipoAgrupamento::taVendedor;
    TOrdenacao Ordenacao = TOrdenacao::orDataSaida;
    TTipoConsulta TipoConsulta = TTipoConsulta::tcSomatoria;

    int GetSequence();
    void Consultar(const QString& aCol, const QString& aValor, const QString& aSelCol,
                   const QString& AEmitente);
    void Atualizar(const QString& aCol, const QString& aValor, const QString& aID);
    void AtualizarPorIDCliente(const QString& aCol, const QString& aValor, const QString& aIDCliente);
    void ConsultarCFE(int aID);
    int ObterSeqEvento(int aID);
    int ObterUF(const QString& aID);
    bool ObterSeUltimaVenda(const QString& aID, const QString& aCodProd);
    void ConsultarNumeracaoPerdida(const QString& ACol);
    double ConsultarTotalDescDiaVend(const QString& aDia, const QString& aIDVendedor);
    void ConsultarPorRota(const QString& aIdRota, const QString& aDataInicial, const QString& aDataFinal,
                          const QString& aCodVend);
    void ConsultarPorRota(const QString& aIdRota, const QString& aDataEntrega);
    QString GetNumeroPedido();
    // The code of the new sale.
    int Agrupar(const QString& aIDs);
    // The same merge inside the caller's transaction, which commits it with its other work.
    int Agrupar(const QString& aIDs, talvex::registers::OwnTransaction& t);
    void Somar(const QString& aID);
    void AtualizarTotalizadores(const QString& aID);

    // The statement text of the grouped query, with :markers; its values are ParametrosSQLAgrupar().
    QString GetSQLAgrupar() const;
    QVariantMap ParametrosSQLAgrupar() const;

private:
    TDBQuery& escrita() const;
    talvex::sales::ConsultasSaida m_q;
    TDBQuery* m_escrita = nullptr;
};

namespace talvex::sales {
// Writes the sums of a sale (a row as Somar leaves it) into the sale through the given query.
void gravarTotaisDaSaida(const TDataSet& somas, TDBQuery& escrita, int codVenda);
// The sums of a sale's counted items, :codvenda bound.
QString sqlSomasDaSaida();
} // namespace talvex::sales
