#pragma once

// Reader of the MDF-e XML: a bare MDFe element or the processed document (mdfeProc) with its protocol.
// Elements are found by namespace and local name, whatever prefix the document used; codes are read
// strictly like numbers and dates: a text that is no code of its table, no number or no date, and an element
// that is there with no text, are refused naming the element and the text. The reader fills the model it is
// bound to and never clears it first.

#include "fiscal/dfe/leitura_estrita.h"
#include "fiscal/dfe/xml_writer.h"

namespace RUVeMDFe {
class TMDFe;
class Tprop;
class TinfUnidTranspCollectionItem;
class TPeriCollectionItem;
template <class T> class TListaMDFe;
} // namespace RUVeMDFe

class TMDFeXmlReader : public TRUVeXmlReader {
public:
    explicit TMDFeXmlReader(RUVeMDFe::TMDFe* AOwner);
    ~TMDFeXmlReader() override;

    RUVeMDFe::TMDFe* MDFe() const { return FMDFe; }
    // Reads Arquivo into MDFe; true or raises.
    bool LerXml() override;
    // The same from a tree already parsed (a document read before), taken as it is.
    bool LerArvore(const std::shared_ptr<const TRUVeXmlDocument>& lido);

private:
    template <class I> using Lista = RUVeMDFe::TListaMDFe<I>;

    void LerProtMDFe(const TRUVeXmlNode* ANode);
    void LerInfMDFe(const TRUVeXmlNode* ANode);
    void LerIde(const TRUVeXmlNode* ANode);
    void LerEmit(const TRUVeXmlNode* ANode);
    void LerInfModal(const TRUVeXmlNode* ANode);
    void LerRodo(const TRUVeXmlNode* ANode);
    void LerInfANTT(const TRUVeXmlNode* ANode);
    void LerVeiculo(const TRUVeXmlNode* ANode, bool tracao);
    void LerProp(const TRUVeXmlNode* ANode, RUVeMDFe::Tprop& prop);
    void LerAereo(const TRUVeXmlNode* ANode);
    void LerAquav(const TRUVeXmlNode* ANode);
    void LerFerrov(const TRUVeXmlNode* ANode);
    void LerInfDoc(const TRUVeXmlNode* ANode);
    void LerInfUnidTransp(const TRUVeXmlNode* ANode, Lista<RUVeMDFe::TinfUnidTranspCollectionItem>& lista);
    void LerPeri(const TRUVeXmlNode* ANode, Lista<RUVeMDFe::TPeriCollectionItem>& lista);
    void LerSeg(const TRUVeXmlNode* ANode);
    void LerProdPred(const TRUVeXmlNode* ANode);
    void LerTot(const TRUVeXmlNode* ANode);
    void LerInfRespTec(const TRUVeXmlNode* ANode);
    void LerInfSolicNFF(const TRUVeXmlNode* ANode);
    void LerInfMDFeSupl(const TRUVeXmlNode* ANode);

    RUVeMDFe::TMDFe* FMDFe;
    int FVersao = 0;
};

namespace talvex::dfe {
struct Campo;
}

namespace talvex::mdfe::leitura {
// Field readings of the MDF-e: an integer is the digits of its text (punctuation between them is dropped)
// and refused when the text holds a letter or no digit; a date that is no date is refused too. Both name the
// element.
int inteiro(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
QDateTime data(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
// A decimal of the layout: digits with "." as separator; a comma, or anything else, is refused.
double decimal(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
// An instant with the offset it was written with; `comFuso` refuses one written without an offset.
QDateTime instante(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, bool comFuso = false);
using talvex::dfe::leitura::codigo;
using talvex::dfe::leitura::exigir;
using talvex::dfe::leitura::vazio;
// A field read the way the reader reads its kind: text (QString), integer (int), decimal (double), date and
// date-time (QDateTime, a date-time with the offset it was written with).
QVariant ler(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
} // namespace talvex::mdfe::leitura
