#pragma once

// Reader of the MDF-e event documents: the authority's answer (retEventoMDFe), a processed event
// (procEventoMDFe, the signed request with its answer) and a bare request (eventoMDFe). Elements are found by
// local name whatever their prefix; numbers and dates are strict, the environment too.

#include "fiscal/mdfe/evento_mdfe.h"

#include <functional>

class TRUVeXmlNode;

namespace talvex::mdfe {
// The frame of the answer readers, which never raise: an empty text is false; otherwise the text is parsed
// and its root handed to `ler` (a document without a root gives `semRaiz`); any failure is false with its
// message in `erro`, what was read before it kept.
bool lerResposta(const QString& xml, QString& erro, bool semRaiz,
                 const std::function<void(const TRUVeXmlNode* raiz)>& ler);
} // namespace talvex::mdfe

namespace RUVeEventoMDFe {

class TRetInfEventoCollectionItem : public talvex::dfe::evento::EntradaResposta<TRetInfEvento> {};
using TRetInfEventoCollection = talvex::dfe::evento::Lista<TRetInfEventoCollectionItem>;

class TRetEventoMDFe : public talvex::dfe::evento::DocumentoEvento<TInfEvento, TRetInfEventoCollectionItem> {
public:
    TRetEventoMDFe();
    ~TRetEventoMDFe();

    QString XML;

    // True when the text was read (an unknown root included); false for an empty text or when any step
    // failed (what was read before stays, and Erro says why). Reading appends to the lists.
    bool LerXml();

private:
    void lerPedido(const TRUVeXmlNode* pedido);
    void lerInfEvento(const TRUVeXmlNode* no);
    void lerDetalhe(const TRUVeXmlNode* grupo);
    void lerRetInfEvento(const TRUVeXmlNode* no);
};

} // namespace RUVeEventoMDFe
