#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDBConnection;
class TDBQuery;
class Tdm;

namespace talvex::services {

// "12, 15" as order numbers: each part trimmed and a whole number that fits an order number. An empty list,
// or a part that is not one ("12,x"), raises EServicos naming it.
QList<int> NumerosDeOS(const QString& lista);
// The numbers as one bound value for "= any(CAST(:p AS integer[]))".
QString ArrayDeOS(const QList<int>& numeros);
// A SQL expression rounding a numeric expression to two decimals, ties to even.
QString ArredondaParSql(const QString& expressao);

// The columns of an order a grouping copies, and those it leaves empty in the copy (the NFS-e's answers
// and numbers, the invoice): the new order is invoiced on its own.
const QStringList& ColunasCopiadasServicos();
const QStringList& ColunasVaziasNoAgrupamento();
const QStringList& ColunasCopiadasServItemVenda();
const QStringList& ColunasCopiadasServItem();

// The queries the service-order data access leaves its results in.
struct ConsultasServicos {
    TDBConnection* conexao = nullptr;
    TDBQuery *servicos = nullptr, *servItemVenda = nullptr, *query = nullptr, *update = nullptr;
};

} // namespace talvex::services

// Orders without the document screen: by number, by a list, the next number, sums, totals and grouping.
// Each operation leaves its rows in its query for the caller to read before that query is used again.
class TModeloDAOServicos {
public:
    explicit TModeloDAOServicos(const talvex::services::ConsultasServicos& consultas);

    // ZQServicos: the order aID.
    void ConsultarPorID(int aID);
    // ZQuery: those orders with their customers ("SERVICOS".* and "CADCLI".*), by number.
    void ConsultarPorIDs(const QString& aIDs);
    // The next order number, drawn under the numbers' lock in the caller's transaction.
    int GetSequence();
    // ZQuery: vTotal, vTotalLocacao, vTotalDevolvida, vTotalCustoMedio of the product rows; ZQUpdate:
    // vTotalServ of the service rows.
    void Somar(const QString& aID);
    // TOTALVENDA and TOTALSERV of the order from the sums Somar left; no commit.
    void AtualizarTotalizadores(const QString& aID);
    // One new order ("EMISSÃO NFSE", issued today) with the header of the first listed order and the rows and
    // links of all of them, totals summed; committed. Whole or nothing: a failure leaves none of it and is
    // raised. Returns the new number.
    int Agrupar(const QString& aIDs);

    TDBQuery& ZQServicos() { return *m_q.servicos; }
    TDBQuery& ZQuery() { return *m_q.query; }
    TDBQuery& ZQUpdate() { return *m_q.update; }

private:
    talvex::services::ConsultasServicos m_q;
    int numeroDoTexto(const QString& aID);
};

// The product rows of orders, in ZQServItemVenda.
class TModeloDAOServItemVenda {
public:
    explicit TModeloDAOServItemVenda(const talvex::services::ConsultasServicos& consultas);
    void ConsultarPorCodServ(int aID);
    void ConsultarPorID(int aID);
    TDBQuery& ZQServItemVenda() { return *m_q.servItemVenda; }

private:
    talvex::services::ConsultasServicos m_q;
};

// The service rows of orders, in the same ZQServItemVenda: read the product rows before asking for these.
class TModeloDAOServItem {
public:
    explicit TModeloDAOServItem(const talvex::services::ConsultasServicos& consultas);
    void ConsultarPorCodServ(int aID);
    void ConsultarPorID(int aID);
    TDBQuery& ZQServItemVenda() { return *m_q.servItemVenda; }

private:
    talvex::services::ConsultasServicos m_q;
};
