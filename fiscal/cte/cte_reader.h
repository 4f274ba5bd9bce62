#pragma once

// Reader of the CT-e family's XML: a bare CT-e, CT-e OS, GTV-e or simplified CT-e, or one inside its
// processed envelope (cteProc, cteOSProc, GTVeProc, cteProcSimp). Each reading fills a fresh document.
// Elements are found by local name in the document's namespace, whatever its prefix; an element of that name
// in another namespace, a malformed number or date and a code outside its table are refused naming the
// element, never read as zero or as the table's first member.

#include "fiscal/dfe/xml_writer.h"

namespace RUVeCTe {

class TCTe;
class TEndereco;
class TEnderEmit;
class TCobr;
class TInfDoc;
class TInfNFeCollection;
class TDocAnt;
class TinfUnidTranspCollection;
class TinfUnidCargaCollection;
class TInfCteSub;
class TInfCarga;
class TSegCollection;
class TPeriCollection;
class TRodo;
class TAereo;
class TAquav;
class TFerroEnvCollection;
class TFerrov;
class TDuto;
class TMultimodal;
class TCompCollection;

class TCTeXmlReader : public TRUVeXmlReader {
public:
    explicit TCTeXmlReader(TCTe* AOwner);
    ~TCTeXmlReader() override;

    TCTe* CTe() const { return FCTe; }
    // Reads Arquivo into CTe; true, or raises with the reason.
    bool LerXml() override;
    // The same from a tree already parsed from outside (the one a read CT-e keeps), without parsing it again;
    // none: Arquivo is parsed, as LerXml does.
    bool LerArvore(const std::shared_ptr<const TRUVeXmlDocument>& lido);

    // The carried and previous documents into the objects given (the normal content's, or a simplified CT-e
    // item's NF-e list); nothing without an element.
    void LerInfDoc(const TRUVeXmlNode* ANode, TInfDoc& d);
    void LerInfNFe(const TRUVeXmlNode* APai, TInfNFeCollection& l);
    void LerDocAnt(const TRUVeXmlNode* ANode, TDocAnt& d);

private:
    bool lerDocumento(const std::shared_ptr<const TRUVeXmlDocument>& lido);
    void lerUnidades(const TRUVeXmlNode* ANode, TinfUnidCargaCollection& carga,
                     TinfUnidTranspCollection& transp);
    void LerProtCTe(const TRUVeXmlNode* ANode);
    void LerInfCte(const TRUVeXmlNode* ANode);
    void LerInfCTeSupl(const TRUVeXmlNode* ANode);

    void LerIde(const TRUVeXmlNode* ANode);
    void LerCompl(const TRUVeXmlNode* ANode);
    void LerEntrega(const TRUVeXmlNode* ANode);

    void LerEmit(const TRUVeXmlNode* ANode);
    void LerEnderEmit(const TRUVeXmlNode* ANode, TEnderEmit& e);
    void LerEndereco(const TRUVeXmlNode* ANode, TEndereco& e);
    void LerRem(const TRUVeXmlNode* ANode);
    void LerExped(const TRUVeXmlNode* ANode);
    void LerReceb(const TRUVeXmlNode* ANode);
    void LerDest(const TRUVeXmlNode* ANode);
    void LerToma(const TRUVeXmlNode* ANode);
    void LerToma4(const TRUVeXmlNode* ANode);

    void LerVPrest(const TRUVeXmlNode* ANode);
    void LerComp(const TRUVeXmlNode* APai, TCompCollection& l);
    void LerImp(const TRUVeXmlNode* ANode);
    void LerICMS(const TRUVeXmlNode* ANode);
    void LerIBSCBS(const TRUVeXmlNode* ANode);

    void LerDetGTV(const TRUVeXmlNode* ANode);

    void LerInfCTeNorm(const TRUVeXmlNode* ANode);
    void LerInfCTeNormOS(const TRUVeXmlNode* ANode);
    void LerInfCarga(const TRUVeXmlNode* ANode, TInfCarga& carga);
    void LerSeg(const TRUVeXmlNode* APai, TSegCollection& l);
    void LerPeri(const TRUVeXmlNode* APai, TPeriCollection& l);
    // The modal groups into the objects given (the normal content's, or the simplified CT-e's); nothing
    // without an element.
    void LerRodo(const TRUVeXmlNode* ANode, TRodo& r);
    void LerRodoOS(const TRUVeXmlNode* ANode);
    void LerAereo(const TRUVeXmlNode* ANode, TAereo& a);
    void LerAquav(const TRUVeXmlNode* ANode, TAquav& a);
    void lerFerroEnv(const TRUVeXmlNode* APai, TFerroEnvCollection& l);
    void LerFerrov(const TRUVeXmlNode* ANode, TFerrov& f);
    void LerDuto(const TRUVeXmlNode* ANode, TDuto& d);
    void LerMultimodal(const TRUVeXmlNode* ANode, TMultimodal& m);

    // The simplified CT-e's legs, modal and totals.
    void LerDet(const TRUVeXmlNode* AInfCte);
    void LerInfModalSimp(const TRUVeXmlNode* ANode);
    void LerTotal(const TRUVeXmlNode* ANode);
    void LerCobr(const TRUVeXmlNode* ANode, TCobr& cobr);
    void LerInfCteSub(const TRUVeXmlNode* ANode, TInfCteSub& s);

    void LerInfCteComp(const TRUVeXmlNode* ANode);
    void LerInfCteAnu(const TRUVeXmlNode* ANode);
    void LerAutXML(const TRUVeXmlNode* ANode);
    void LerInfRespTec(const TRUVeXmlNode* ANode);

    TCTe* FCTe;
    int FVersao = 0;
    // An instant of the layout: from 3.00 on the schema's UTC form, whose offset must be there.
    QDateTime instanteDoLayout(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) const;
};

} // namespace RUVeCTe
