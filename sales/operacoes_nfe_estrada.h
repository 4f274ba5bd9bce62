#pragma once

// The operations of the fiscal tab over the desk's issue road, on the road's connection.

#include "fiscaltables/operacoes_nfe.h"

#include <memory>

namespace talvex::sales {

using talvex::fiscal::EstradaOperacoesNFe;
using talvex::fiscal::OperacoesNFe;

class EstradaNFe;

// Refills the desk's documents grid from the road's rows; set by the desk.
using PreencherGrade = std::function<void()>;

std::unique_ptr<EstradaOperacoesNFe> EstradaOperacoesDaMesa(EstradaNFe& estrada, PreencherGrade preencher);

} // namespace talvex::sales
