#pragma once

// The operations of the fiscal tab over the desk's issue road and the data module.

#include "fiscaltables/operacoes_nfe.h"

#include <memory>

class Tdm;

namespace talvex::sales {

using talvex::fiscal::EstradaOperacoesNFe;
using talvex::fiscal::OperacoesNFe;

class EstradaNFe;

// Refills the desk's documents grid from the road's rows; set by the desk.
using PreencherGrade = std::function<void()>;

std::unique_ptr<EstradaOperacoesNFe> EstradaOperacoesDaMesa(EstradaNFe& estrada, Tdm& dm,
                                                            PreencherGrade preencher);

} // namespace talvex::sales
