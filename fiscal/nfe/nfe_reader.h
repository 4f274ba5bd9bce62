/*
 * Declares a reader that is bound to one model for its whole life and fills it through a tree of
 * private methods. LerXml is the only public step that reads; NFe() then gives back the same model
 * the caller passed in. Document-level methods take just the XML node and write through FNFe,
 * while the item-level ones also take the TDetCollectionItem they fill. The order and nesting of
 * the calls are decided in the implementation, not by the caller.
 */
#pragma once

// Reader of the NF-e XML: a bare NFe element or a processed document (nfeProc, procNFe). Values are read
// leniently, structure strictly. The reader never clears the model, so it is given a new document.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_writer.h"

// Forward declarations suffice here, since the class uses these types only through pointers and
// references.
class TNFe;
class TLocal;
class TDetCollectionItem;

class TNFeXmlReader : public TRUVeXmlReader {
public:
    explicit TNFeXmlReader(TNFe* AOwner);
    ~TNFeXmlReader() override;

    TNFe* NFe() const { return FNFe; }
    // Reads Arquivo into NFe; true or raises.
    bool LerXml() override;

private:
    void LerProtNFe(const TRUVeXmlNode* ANode);
    void LerInfNFe(const TRUVeXmlNode* ANode);
    void LerIde(const TRUVeXmlNode* ANode);
    void LerNFref(const TRUVeXmlNode* ANode);
    void LergCompraGov(const TRUVeXmlNode* ANode);
    void LerEmit(const TRUVeXmlNode* ANode);
    void LerEnderEmit(const TRUVeXmlNode* ANode);
    void LerAvulsa(const TRUVeXmlNode* ANode);
    void LerDest(const TRUVeXmlNode* ANode);
    void LerEnderDest(const TRUVeXmlNode* ANode);
    void LerRetirada(const TRUVeXmlNode* ANode);
    void LerEntrega(const TRUVeXmlNode* ANode);
    // Takes its target by reference, so it can fill whichever TLocal the caller picks.
    void lerLocal(const TRUVeXmlNode* ANode, TLocal& local);

    void LerDet(const TRUVeXmlNode* ANode);
    void LerProd(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerImposto(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerObsItem(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerDI(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerDetExport(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerRastro(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerVeicProd(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerMed(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerArma(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerComb(TDetCollectionItem* item, const TRUVeXmlNode* ANode);
    void LerInfNFeSupl(const TRUVeXmlNode* ANode);
    void LerTotal(const TRUVeXmlNode* ANode);
    void LerTransp(const TRUVeXmlNode* ANode);
    void LerVol(const TRUVeXmlNode* ANode);
    void LerCobrPag(const TRUVeXmlNode* ANode);
    void LerInfAdic(const TRUVeXmlNode* ANode);
    void LerInfIntermed(const TRUVeXmlNode* ANode);
    void LerExporta(const TRUVeXmlNode* ANode);
    void LerCompra(const TRUVeXmlNode* ANode);
    void LerCana(const TRUVeXmlNode* ANode);
    void LerInfRespTec(const TRUVeXmlNode* ANode);
    void LerAgropecuario(const TRUVeXmlNode* ANode);

    // A plain pointer that the destructor does not delete: the model must outlive the reader's
    // work and is freed elsewhere.
    TNFe* FNFe;
    // Layout version times one hundred; zero until LerXml has found the main group.
    int FVersao = 0;
};
