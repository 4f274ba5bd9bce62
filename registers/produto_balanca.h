#pragma once

class TDataSet;
class TRUVeCargaBal;

namespace talvex::registers {

class ProdutoDados;

// The scale item of one row of the product list: by weight for the unit "KG", shelf life only when it is
// not 0, label model 1, department 1 "Padrão".
void AdicionarItemBalanca(TRUVeCargaBal& carga, const TDataSet& produtos, int linha);
// Empties the load list and adds one item per product of the whole search result, loading the list's
// further pages as it reaches the end of each.
void PreencherCargaBalanca(TRUVeCargaBal& carga, ProdutoDados& dados);

} // namespace talvex::registers
