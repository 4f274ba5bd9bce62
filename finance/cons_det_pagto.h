#pragma once

#include "finance/cheques.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <memory>

class TDataSet;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

// What the cheque lookups search for. Origem restricts the list to one instalment: its origin columns
// ("CODVENDA", "CODREC_AVULSO", "CODSERV" for received cheques, "CODCOMPRA", "CODPAG_AVULSO" for issued ones)
// with their codes, and its parcel.
struct FiltroCheques {
    QString Texto;
    QDate Inicial, Final; // null: no bound
    QList<QPair<QString, int>> Origem;
    int Parcela = 0;
};

// The instalment on the current row of a receivables or payables list (its origin columns that are set, and
// its parcel), for the lookup of its cheques. Empty origin when the list is empty.
FiltroCheques OrigemDaLinha(TDataSet& lista, TLadoCheque lado);

// A statement with its bound values.
struct ConsultaSQL {
    QString Texto;
    QVariantMap Parametros;
};

// The cheques recorded for instalments, received ("CHCONTRECEBERCLIENTE") or issued ("CHCONTPAGARCLIENTE"),
// searched by name, cheque number and clearing date. A cheque whose bank is not registered is still listed
// and summed. Reads only: the caller's transaction is left as it is.
class ConsultaCheques {
public:
    // lista is the shared list query the grid shows.
    ConsultaCheques(TDBConnection& conexao, TLadoCheque lado, TDBQuery& lista);
    ~ConsultaCheques();

    // The list (soma false) or the sum ("totalch_cliente") statement. Every typed value is a parameter; a
    // search text of digits only also matches the cheque number, bound as an integer.
    // colunasCliente: the customer columns a list selects (ColunasCliente).
    static ConsultaSQL MontarSQL(TLadoCheque lado, const FiltroCheques& filtro, bool soma,
                                 const QString& colunasCliente);

    // Reopens the list and the sum.
    void Pesquisar(const FiltroCheques& filtro);
    TDBQuery& Lista() const { return m_lista; }
    TDBQuery& Soma() const { return *m_soma; }
    Currency Total() const;

    // The list's current received cheque as a new issued cheque passed on to a supplier: the drawer's
    // customer and account, value, dates, bank, branch, account and number. False when the list is empty.
    bool ChequeParaRepasse(Cheque& destino) const;

private:
    TDBConnection& m_con;
    TLadoCheque m_lado;
    TDBQuery& m_lista;
    std::unique_ptr<TDBQuery> m_soma;
};

} // namespace talvex::finance
