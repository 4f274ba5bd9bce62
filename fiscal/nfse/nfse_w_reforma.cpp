/*
 * Builds the pieces of an NFS-e XML that carry foreign trade, PIS/COFINS, total tax and IBS/CBS
 * values. Three functions each build one group through a GrupoWriter and hand the closed node back
 * for the caller to place; the last appends its fields straight to a node the caller passes. What
 * comes out depends on the values: a group can shrink, switch form or be absent altogether.
 */
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfse/campos_abrasf_reforma.h"
#include "fiscal/nfse/campos_nacional_serv.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse::reforma {

namespace rf = campos::reforma;

No GerarComExt(TRUVeXmlWriter& w, const TComExterior& x, const talvex::dfe::Campo& AVServMoeda,
               int (*AMoeda)(int)) {
    namespace c = campos::nacional::comExt;
    GrupoWriter g(w, QStringLiteral("comExt"));
    g.campo(c::mdPrestacao, mdPrestacaoToStr(x.mdPrestacao));
    g.campo(c::vincPrest, vincPrestToStr(x.vincPrest));
    g.campo(c::tpMoeda, AMoeda ? AMoeda(x.tpMoeda) : x.tpMoeda);
    g.campo(AVServMoeda, x.vServMoeda);
    g.campo(c::mecAFComexP, mecAFComexPToStr(x.mecAFComexP));
    g.campo(c::mecAFComexT, mecAFComexTToStr(x.mecAFComexT));
    g.campo(c::movTempBens, MovTempBensToStr(x.movTempBens));
    g.campo(c::nDI, x.nDI);
    g.campo(c::nRE, x.nRE);
    g.campo(c::mdic, x.mdic);
    return g.fechar();
}

No GerarPisCofins(TRUVeXmlWriter& w, const TtribFed& f) {
    // Without a CST there is no group and the result is null, so a caller has to allow for that
    // before appending.
    if (f.CST == TCST::cstVazio)
        return nullptr;
    namespace p = rf::piscofins;
    GrupoWriter pc(w, QStringLiteral("piscofins"));
    pc.campo(p::CST, CSTToStr(f.CST));
    // These two CSTs open the block of amounts even when every number is zero. With cst06 and
    // zeros the block is entered; another CST with zeros yields only the CST field.
    const bool aliquotas = f.CST == TCST::cst04 || f.CST == TCST::cst06;
    if (aliquotas || f.vBCPisCofins > 0 || f.pAliqPis > 0 || f.pAliqCofins > 0 || f.vPis > 0 ||
        f.vCofins > 0) {
        pc.campo(p::vBCPisCofins, f.vBCPisCofins);
        pc.campo(p::pAliqPis, f.pAliqPis, aliquotas ? 1 : 0);
        pc.campo(p::pAliqCofins, f.pAliqCofins, aliquotas ? 1 : 0);
        pc.campo(p::vPis, f.vPis);
        pc.campo(p::vCofins, f.vCofins);
        pc.campo(p::tpRetPisCofins, tpRetPisCofinsToStr(f.tpRetPisCofins));
    }
    return pc.fechar();
}

No GerarTotTrib(TRUVeXmlWriter& w, const TtotTrib& t) {
    namespace c = rf::totTrib;
    GrupoWriter tot(w, QStringLiteral("totTrib"));
    // One positive share is enough to choose this group: 0, 0 and 2.5 go to pTotTrib. With none,
    // pTotTribSN is used; the two forms exclude each other.
    if (t.pTotTribFed > 0 || t.pTotTribEst > 0 || t.pTotTribMun > 0) {
        GrupoWriter p(w, QStringLiteral("pTotTrib"));
        p.campo(c::pTotTribFed, t.pTotTribFed);
        p.campo(c::pTotTribEst, t.pTotTribEst);
        p.campo(c::pTotTribMun, t.pTotTribMun);
        tot.anexar(p.fechar());
    } else
        tot.campo(c::pTotTribSN, t.pTotTribSN);
    return tot.fechar();
}

void AnexarValoresNFSe(TRUVeXmlWriter& w, TRUVeXmlNode& v, const TIBSCBSNfse& n) {
    namespace c = rf::valoresIBSCBS;
    v.AppendChild(talvex::dfe::escreverCampo(w, c::cLocalidadeIncid, n.cLocalidadeIncid, 1));
    v.AppendChild(talvex::dfe::escreverCampo(w, c::pRedutor, n.pRedutor, 1));
    if (auto b = talvex::dfe::escreverCampo(w, c::vBC, n.valores.vBC, 0))
        v.AppendChild(std::move(b));
}

} // namespace talvex::nfse::reforma
