#pragma once

// Reader of the CT-e event documents: the authority's answer (retEventoCTe), a processed event
// (procEventoCTe, the signed request with its answer) and a bare request (eventoCTe). Elements are found by
// local name whatever their prefix; numbers, dates and the environment are strict.

#include "fiscal/cte/evento_cte.h"

class TRUVeXmlNode;

namespace RUVeEventoCTe {

class TRetEventoCTe final : public talvex::dfe::evento::LeitorEvento<TInfEvento, TRetInfEvento> {
public:
    TRetEventoCTe();

    QByteArray XML;

private:
    void lerPedido(const TRUVeXmlNode* pedido) override;
};

} // namespace RUVeEventoCTe
