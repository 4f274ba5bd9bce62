#pragma once

// Reader of the NF-e event documents: the authority's answer to a batch (retEnvEvento), a processed event
// (procEventoNFe), a request batch (envEvento), a bare signed request (evento) and the download wrapper
// NFeDFe. It fills one event request with its detail and signature and one answer per retEvento.

#include "fiscal/nfe/evento_nfe.h"

class TRUVeXmlNode;

namespace RUVeEventoNFe {

class TRetInfEventoCollectionItem : public talvex::dfe::evento::EntradaResposta<TRetInfEvento> {};
using TRetInfEventoCollection = talvex::dfe::evento::Lista<TRetInfEventoCollectionItem>;

// The answer's head, the request read with its signature and the answers are the frame's.
class TRetEventoNFe final
    : public talvex::dfe::evento::DocumentoEvento<TInfEvento, TRetInfEventoCollectionItem> {
public:
    TRetEventoNFe();
    ~TRetEventoNFe();

    // The processed-event text as a caller keeps it; the reading leaves it alone.
    QString XML;
    // The processed event read (procEventoNFe) as a document of its own, without declaration; empty when the
    // text held none.
    QString ProcEventoNFe;

    // True when the document was read; false for an empty text or when any step failed (what was read
    // before stays, and Erro says why). Reading appends answers, so each document wants a new reader.
    bool LerXml();

private:
    void lerEventoERetorno(const TRUVeXmlNode* no, const QString& nome);
    void lerRetorno(const TRUVeXmlNode* no);
    void lerRetInfEvento(const TRUVeXmlNode* no, TRetInfEvento& ret);
    void lerInfEvento(const TRUVeXmlNode* no);
    void lerDetEvento(const TRUVeXmlNode* no);
    void lerGruposDoTipo(const TRUVeXmlNode* no);
};

} // namespace RUVeEventoNFe
