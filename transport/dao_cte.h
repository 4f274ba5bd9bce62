#pragma once

#include "transport/dao_dfe.h"

class TDataSet;

// The statements of the bill-of-lading screens that their datasets do not carry (those of every transport
// document, with the CT-e's tables) and the ICMS of the header. The keys come from the sequence the service
// orders share (so a key never meets an order's key in the instalments, which both keep under "CODSERV").
class TModeloDAOCTE : public talvex::transport::ModeloDAODFe {
public:
    explicit TModeloDAOCTE(TDBConnection& conexao);
    ~TModeloDAOCTE() override;

    // Base, rate and value of the ICMS from the components and the header's situation, then the service
    // total and the value to receive (the ICMS on top of the components).
    void AtualizarImpostos(int aID, TDataSet& AQuery);
};

namespace talvex::transport {
// An amount rounded to cents, halves away from zero.
double Arredondar2(double v);
} // namespace talvex::transport
