#pragma once

#include "data/model_entidade_interfaces.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/pessoa_dados.h"

#include <memory>

namespace talvex::registers {

// The entities of the people register and their data sources, shared by the files of its data class.
struct PessoaDados::Listas {
    iModelEntidadePtr pessoa, consulta, trabalho, paramNF, banco, cidade, paises, cargo, formaPagto, cadVend,
        referencias, contas, veiculos, marcas, imagens, vendedores;
    std::unique_ptr<TDataSource> dsPessoa, dsConsulta, dsParamNF, dsBanco, dsCidade, dsPaises, dsCargo,
        dsFormaPagto, dsCadVend, dsReferencias, dsContas, dsVeiculos, dsMarcas, dsImagens, dsVendedores;
    std::unique_ptr<TDBQuery> escrita;
};

} // namespace talvex::registers
