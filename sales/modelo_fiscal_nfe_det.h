#pragma once

// Working values of the item step, shared by its files: the item being written and the document's running
// sums of prorated freight, expenses and discount.

#include "sales/modelo_fiscal_nfe.h"

#include <QString>

struct TModeloFiscalNFe::ItemNFe {
    int n = 0;    // item number in the document, 1 for the first
    double v = 0; // item value
    double u = 0; // unit value
    bool ultimo = false;
    QString venda;     // the sale's code, for the messages
    QString descricao; // the item's description, for the messages
    QString sitTrib;
    QString cfop; // NUMCFOP as stored ("5.102")
    double somaFrete = 0, somaSeguro = 0, somaOutro = 0, somaDesc = 0;
};

namespace talvex::sales::nfe_venda {

// A currency column that may be null, empty or not a number: 0 in those cases.
double numeroOuZero(const TDataSet& ds, const QString& nome);
// A text column trimmed (the fixed-width char columns come padded).
QString aparado(const TDataSet& ds, const QString& nome);

} // namespace talvex::sales::nfe_venda
