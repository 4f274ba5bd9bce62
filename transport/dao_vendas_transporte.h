#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class TDBConnection;
class TDBQuery;
class iModeloFiscalUtils;

namespace talvex::transport {

// The sales look-ups the transport documents' data access carries beside its own statements (the same in
// the manifest's and the bill of lading's). Every value travels bound; a column name must be one of the sales
// table's.
class ConsultasVendasTransporte {
public:
    explicit ConsultasVendasTransporte(TDBConnection& conexao);
    virtual ~ConsultasVendasTransporte();
    ConsultasVendasTransporte(const ConsultasVendasTransporte&) = delete;
    ConsultasVendasTransporte& operator=(const ConsultasVendasTransporte&) = delete;

    // The look-ups' rows stay in Saidas() (or Query() for ObterUF and Somar).
    TDBQuery& Saidas() const { return *m_saidas; }
    TDBQuery& Query() const { return *m_query; }
    // The columns of the sales table named in aSelCol (comma-separated, or "*") where aCol equals aValor.
    void Consultar(const QString& aCol, const QVariant& aValor, const QString& aSelCol);
    void ConsultarCFE(int aID);
    int AtualizarPorIDCliente(const QString& aCol, const QVariant& aValor, int aIDCliente);
    void ConsultarPorRota(int aIdRota, const QDate& aDataEntrega);
    void ConsultarPorRota(int aIdRota, const QDate& aDataInicial, const QDate& aDataFinal,
                          const QList<int>& aCodVend);
    double ConsultarTotalDescDiaVend(const QDate& aDia, const QList<int>& aIDVendedor);
    int ObterUF(int aID);
    // The item sums of one sale, with the interstate rate toward the sale's state from the fiscal utilities.
    void Somar(int aID, iModeloFiscalUtils& fiscal);

protected:
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_query, m_saidas;

private:
    // A column of the sales table, quoted; raises for any other name.
    QString colunaVendas(const QString& nome);
};

// A column name as callers pass it, with or without its quotes.
QString SemAspas(QString nome);

} // namespace talvex::transport
