#pragma once

// Reader of the CT-e event documents: the authority's answer (retEventoCTe), a processed event
// (procEventoCTe, the signed request with its answer) and a bare request (eventoCTe). Elements are found by
// local name whatever their prefix; numbers, dates and the environment are strict.

#include "fiscal/cte/evento_cte.h"

class TRUVeXmlNode;

namespace RUVeEventoCTe {

class TRetInfeventoCollectionItem : public talvex::dfe::evento::EntradaResposta<TRetInfEvento> {};
using TRetInfEventoCollection = talvex::dfe::evento::Lista<TRetInfeventoCollectionItem>;

class TRetEventoCTe : public talvex::dfe::evento::DocumentoEvento<TInfEvento, TRetInfeventoCollectionItem> {
public:
    TRetEventoCTe();
    ~TRetEventoCTe();

    QByteArray XML;

    // True when the text was read (an unknown root included); false for an empty text or when any step
    // failed (what was read before stays, and Erro says why). Reading appends to the lists; tpAmb, cStat
    // and xMotivo end with the last answer item's.
    bool LerXml();

private:
    void lerPedido(const TRUVeXmlNode* pedido);
    void lerInfEvento(const TRUVeXmlNode* no);
    void lerDetalhe(const TRUVeXmlNode* grupo);
    void lerRetInfEvento(const TRUVeXmlNode* no);
};

} // namespace RUVeEventoCTe
