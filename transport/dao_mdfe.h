#pragma once

#include "transport/dao_dfe.h"

// The statements of the manifest screens that their datasets do not carry: those of every transport
// document, with the manifest's tables. The numbers are above every manifest of the table (they span
// companies).
class TModeloDAOMDFE : public talvex::transport::ModeloDAODFe {
public:
    explicit TModeloDAOMDFE(TDBConnection& conexao);
    ~TModeloDAOMDFE() override;
};
