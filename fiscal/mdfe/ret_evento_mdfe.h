#pragma once

// Reader of the MDF-e event documents: the authority's answer (retEventoMDFe), a processed event
// (procEventoMDFe, the signed request with its answer) and a bare request (eventoMDFe). Elements are found by
// local name whatever their prefix; numbers and dates are strict, the environment too.

#include "fiscal/mdfe/evento_mdfe.h"

class TRUVeXmlNode;

namespace RUVeEventoMDFe {

class TRetEventoMDFe final : public talvex::dfe::evento::LeitorEvento<TInfEvento, TRetInfEvento> {
public:
    TRetEventoMDFe();

    QString XML;

private:
    void lerPedido(const TRUVeXmlNode* pedido) override;
};

} // namespace RUVeEventoMDFe
