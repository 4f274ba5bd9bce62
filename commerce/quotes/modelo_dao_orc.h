#pragma once

#include <QString>
#include <QStringList>

class TDBConnection;
class TDBQuery;

enum class TStatusOrc { stAprovado, stFinalizado, stCancelado };

namespace talvex::commerce {
// "APROVADO", "FINALIZADO", "CANCELADO".
QString TextoStatusOrc(TStatusOrc status);
// The status of a quote being created, and that of a consigned one.
inline constexpr const char* kStatusEmNegociacao = "EM NEGOCIAÇÃO";
inline constexpr const char* kStatusConsignado = "CONSIGNADO";
// The columns a copy of a quote takes from its original: the header's (the number, status, issue and
// decision dates and the billed and deleted marks are the new quote's own) and every item column.
const QStringList& ColunasCopiadasOrc();
const QStringList& ColunasCopiadasItemOrc();
} // namespace talvex::commerce

// The quote record's numbering, statuses and copy, shared by both quote generations. Works on one connection
// and its query (the data module's work connection and ZQuery, or a screen's own session).
class TModeloDAOOrc {
public:
    TModeloDAOOrc(TDBConnection& conexao, TDBQuery& consulta);

    // The next quote number; it is consumed whether or not the quote is saved.
    int GetSequence();
    // Sets the status of quote aID ("FINALIZADO" also stamps today's date, without time). No commit; an
    // unknown number changes nothing.
    void AtualizarStatus(const QString& aID, TStatusOrc aStatus);
    // The seller's quotes in that status, left open in the query as one row with the field "count".
    int ConsultarStatus(const QString& aIDVendedor, TStatusOrc aStatus);
    // Copies quote aID with all its items into a new quote "EM NEGOCIAÇÃO" issued now, neither billed nor
    // deleted, and commits the copy alone (a session of its own). Returns the new number.
    int Duplicar(const QString& aID);

    TDBQuery& ZQuery() { return m_consulta; }

private:
    TDBConnection& m_conexao;
    TDBQuery& m_consulta;
};
