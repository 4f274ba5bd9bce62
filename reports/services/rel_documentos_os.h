#pragma once

#include "reports/impresso.h"

#include <QList>
#include <QString>

namespace talvex::reports {

// What the order screens of layouts 1 and 3 hand over for the order's receipt ("&Pedido...").
struct ImpressaoComprovanteOS {
    int Ordem = 0;
    bool Promissoria = false; // "Promi&ssória"
};

// The receipt of a service order: customer, vehicle, products and services with their totals, the grand
// total, the instalments with the customer's signature line and, on request, the promissory note.
class TfrmRelCompServ : public Impresso {
public:
    TfrmRelCompServ(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const ImpressaoComprovanteOS& entrada);

private:
    // The layout, part by part, in printing order.
    void montarCabecalho(talvex::report::Report& r, TDBQuery& os);
    void montarItens(talvex::report::Report& r, TDBQuery& os, TDBQuery& q, const QString& titulo,
                     const char* campoTotal);
    void montarFecho(talvex::report::Report& r, TDBQuery& os, TDBQuery& parcelas, int ultima,
                     bool promissoria);
};

// What the search screens of every layout hand over with "Promi&ssória" ticked: the selected orders in list
// order and the due date as typed in its masked box.
struct ImpressaoPromissoria {
    QList<int> Ordens;
    QString Vencimento; // "dd/mm/yyyy"
};

// The promissory note over one or more orders: one note per customer (in name order), each naming its own
// orders and their total.
class TfrmRelPromissoria : public Impresso {
public:
    TfrmRelPromissoria(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // A due date that is no date raises ERelatorio before anything is printed.
    talvex::report::Report& Montar(const ImpressaoPromissoria& entrada);
};

// What the order screens of layouts 2 and 4 hand over for the invoice ("&Nota Fatura"): the order and the
// instalments selected in its instalment grid (PARCELA, in selection order; none: every instalment).
struct ImpressaoFatura {
    int Ordem = 0;
    QList<int> ParcelasSelecionadas;
};

// The invoice of a rental order's instalments: number and date of the first billed instalment, the billed
// instalments four to a row and their sum as the invoice's value.
class TfrmRelFatura : public Impresso {
public:
    TfrmRelFatura(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const ImpressaoFatura& entrada);
};

} // namespace talvex::reports
