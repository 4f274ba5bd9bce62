#pragma once

// Reads CF-e XML into a TCFe: the signed CF-e the device answers (which replaces the document) or an input
// form (whose values and items are added to it). The text goes through the frame's parser; a value that is
// not what its element holds raises naming the element, and the document is then left as it was.

#include "fiscal/dfe/xml_writer.h"

namespace talvex::sat {

class TCFe;
class TDetCollectionItem;

class TCFeR : public TRUVeXmlReader {
public:
    explicit TCFeR(TCFe& ACFe);
    ~TCFeR() override;

    TCFe& CFe() { return FCFe; }
    // Reads Arquivo; a text that cannot be read raises ERUVeSATErro naming the element and its text.
    bool LerXml() override;

private:
    bool lerDocumento();
    void LerInfCFe(TCFe& c, const TRUVeXmlNode* inf);
    void LerIde(TCFe& c, const TRUVeXmlNode* no);
    void LerEmit(TCFe& c, const TRUVeXmlNode* no);
    void LerDest(TCFe& c, const TRUVeXmlNode* no);
    void LerEntrega(TCFe& c, const TRUVeXmlNode* no);
    void LerDet(TCFe& c, const TRUVeXmlNode* no);
    void LerProd(TDetCollectionItem& item, const TRUVeXmlNode* no);
    void LerImposto(TDetCollectionItem& item, const TRUVeXmlNode* no);
    void LerTotal(TCFe& c, const TRUVeXmlNode* no);
    void LerPgto(TCFe& c, const TRUVeXmlNode* no);
    void LerInfAdic(TCFe& c, const TRUVeXmlNode* no);

    TCFe& FCFe;
    int FVersao = 0;
    // The device's complete document, not an input form: what the device fills in is there.
    bool FCompleto = false;
};

} // namespace talvex::sat
