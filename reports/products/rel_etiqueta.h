#pragma once

#include "reports/impresso.h"

class TDataSet;

namespace talvex::reports {

// Shelf labels on sheets of adhesive labels, one label per row of the label batch, filled left to right
// and then downwards. A row without price is an empty position: it prints blank, so a partly used sheet
// starts at its first free label.
//   1: Letter, 3 columns — code, price, description, cost marker "SP" + cost without decimals;
//   2: A4, 6 columns — code, price;
//   3: Letter, 5 columns — code, price, description, Code 128 (set A) barcode of the product code.
class TFrmProdutoEtiqueta : public Impresso {
public:
    TFrmProdutoEtiqueta(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // Lays out the report of `layout` over the batch (CODPROD, DESCRICAO, COD_BARRA, VALORF, VALORFV). A
    // layout other than 1 to 3 stops with a message.
    talvex::report::Report& Montar(int layout, TDataSet& lote);
};

} // namespace talvex::reports
