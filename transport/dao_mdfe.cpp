/*
 * Binds the shared transport-document statements to the manifest's family, adding none.
 */
#include "transport/dao_mdfe.h"

TModeloDAOMDFE::TModeloDAOMDFE(TDBConnection& conexao)
    : talvex::transport::ModeloDAODFe(conexao, talvex::transport::kFamiliaMDFe) {}

TModeloDAOMDFE::~TModeloDAOMDFE() = default;
