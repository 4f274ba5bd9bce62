#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class TDataSet;
class TDBConnection;
class TDBQuery;
class iModeloFiscalUtils;

// The statements of the manifest screens that their datasets do not carry: keys, numbers, totals, one
// column of the header, the event batch; and the sales look-ups the sales data access offers. Every value
// travels bound; a column name comes from a fixed list. Nothing here commits: the caller's transaction holds
// it all.
class TModeloDAOMDFE {
public:
    explicit TModeloDAOMDFE(TDBConnection& conexao);
    ~TModeloDAOMDFE();
    TModeloDAOMDFE(const TModeloDAOMDFE&) = delete;
    TModeloDAOMDFE& operator=(const TModeloDAOMDFE&) = delete;

    // The next internal key of a manifest.
    int GetSequence();
    // The next manifest number over the whole table (the number spans companies), drawn under a lock held to
    // the end of the transaction, so two workstations saving at once never take the same number.
    int ProximoNumero();
    // Q_CARGA and V_CARGA of the header (in insert or edit) from the document rows in the database.
    void AtualizarTotalizadores(int aID, TDataSet& AQuery);
    // One column of one header row; the column must be one the emission writes.
    void Atualizar(const QString& aCol, const QVariant& aValor, int aID);
    // The last event batch of the manifest, 0 without one.
    int ObterSeqEvento(int aID);

    // The sales look-ups; their rows stay in Saidas() (or Query() for ObterUF and Somar).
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

private:
    // A column of the sales table, quoted; raises for any other name.
    QString colunaVendas(const QString& nome);

    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_query, m_saidas;
};
