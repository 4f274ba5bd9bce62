// The total group: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "fiscal/nfe/campos_total.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;

namespace {

namespace c = talvex::nfe::campos;
using talvex::dfe::Campo;

// Model member of each total, and the layout version from which it is written.
const talvex::dfe::MembroDoGrupo<TICMSTot> totaisICMS[] = {
    TALVEX_DFE_MEMBROS(TICMSTot, c::ICMSTot, vBC, vICMS),
    TALVEX_DFE_MEMBROS_DESDE(310, TICMSTot, c::ICMSTot, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet),
    TALVEX_DFE_MEMBROS_DESDE(400, TICMSTot, c::ICMSTot, vFCP),
    TALVEX_DFE_MEMBROS(TICMSTot, c::ICMSTot, vBCST, vST),
    TALVEX_DFE_MEMBROS_DESDE(400, TICMSTot, c::ICMSTot, vFCPST, vFCPSTRet, qBCMono, vICMSMono, qBCMonoReten,
                             vICMSMonoReten, qBCMonoRet, vICMSMonoRet),
    TALVEX_DFE_MEMBROS(TICMSTot, c::ICMSTot, vProd, vFrete, vSeg, vDesc, vII, vIPI),
    TALVEX_DFE_MEMBROS_DESDE(400, TICMSTot, c::ICMSTot, vIPIDevol),
    TALVEX_DFE_MEMBROS(TICMSTot, c::ICMSTot, vPIS, vCOFINS, vOutro, vNF, vTotTrib)};

// Only these five amounts decide whether ISSQNtot is written at all. They are kept apart from
// deducoesISSQN because dCompet goes between the two sets.
const talvex::dfe::MembroDoGrupo<TISSQNtot> valoresISSQN[] = {
    TALVEX_DFE_MEMBROS(TISSQNtot, c::ISSQNtot, vServ, vBC, vISS, vPIS, vCOFINS)};

// Written after dCompet and only for the later layouts, so these amounts take no part in the test
// that opens the group.
const talvex::dfe::MembroDoGrupo<TISSQNtot> deducoesISSQN[] = {
    TALVEX_DFE_MEMBROS(TISSQNtot, c::ISSQNtot, vDeducao, vOutro, vDescIncond, vDescCond, vISSRet)};

// Serves both as the test for opening retTrib and as the list of what is written and read.
const talvex::dfe::MembroDoGrupo<TretTrib> totaisRetTrib[] = {TALVEX_DFE_MEMBROS(
    TretTrib, c::retTrib, vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev)};

// True as soon as one amount of the table is above zero; zeros and negative amounts do not count.
// Every entry is asked for a Currency member pointer, so only tables made up of Currency members
// may be passed.
template <typename M, std::size_t N>
bool algumPositivo(const M& m, const talvex::dfe::MembroDoGrupo<M> (&tabela)[N]) {
    for (const auto& t : tabela)
        if ((m.*std::get<Currency M::*>(t.membro)).toDouble() > 0)
            return true;
    return false;
}

} // namespace

// Builds the groups in a fixed sequence, with vNFTot last. GerarISSQNtot and GerarretTrib return
// null when they have nothing to report. The items must be written before this runs, because
// FpGerarGrupoIBSCBSTot is read here.
TNFeXmlWriter::Node TNFeXmlWriter::GerarTotal() {
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("total"));
    g.anexar(GerarICMSTot());
    g.anexar(GerarISSQNtot());
    g.anexar(GerarretTrib());
    g.anexar(talvex::nfe::reforma::GerarISTot(*this, FNFe->Total.ISTot));
    // Only a run that wrote an item IBSCBS group gets the totals, whatever their values.
    if (FpGerarGrupoIBSCBSTot)
        g.anexar(GerarIBSCBSTot());
    // vNFTot is a direct child of total, not part of a subgroup, and LerTotal looks for it at the
    // same level.
    g.campo(c::total::vNFTot, QVariant(FNFe->Total.vNFTot));
    return g.fechar();
}

// Has no test on the amounts, unlike ISSQNtot and retTrib, so the group is built even when every
// total is zero. FVersao filters the table: at 310 vICMSDeson is included, while vFCP waits for
// 400.
TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSTot() {
    const TICMSTot& t = FNFe->Total.ICMSTot;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ICMSTot"));
    talvex::dfe::escreverMembros(g, t, totaisICMS, FVersao);
    return g.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarISSQNtot() {
    const TISSQNtot& t = FNFe->Total.ISSQNtot;
    if (!algumPositivo(t, valoresISSQN))
        return nullptr;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ISSQNtot"));
    talvex::dfe::escreverMembros(g, t, valoresISSQN);
    if (FVersao >= 310) {
        g.campo(c::ISSQNtot::dCompet, QVariant(t.dCompet));
        talvex::dfe::escreverMembros(g, t, deducoesISSQN);
        // The "no regime" value leaves the element out instead of writing a code for it.
        if (t.cRegTrib != TRegTribISSQN::RTISSNenhum)
            g.campo(c::ISSQNtot::cRegTrib, RegTribISSQNToStr(t.cRegTrib));
    }
    return g.fechar();
}

// One positive amount is enough: with vIRRF at 12.50 and the rest at zero, the whole table is
// still handed to the writer.
TNFeXmlWriter::Node TNFeXmlWriter::GerarretTrib() {
    const TretTrib& t = FNFe->Total.retTrib;
    if (!algumPositivo(t, totaisRetTrib))
        return nullptr;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("retTrib"));
    talvex::dfe::escreverMembros(g, t, totaisRetTrib);
    return g.fechar();
}

// A null node, or a missing ICMSTot, ISSQNtot or retTrib, leaves the matching part of the model as
// it was; nothing is reset here first.
void TNFeXmlReader::LerTotal(const TRUVeXmlNode* ANode) {
    using namespace talvex::dfe;
    if (!ANode)
        return;
    TTotal& total = FNFe->Total;
    // One reader each for int, double and Currency members, so lerMembros can serve tables of any
    // of these types.
    const LeiturasDeNumero numeros{&inteiro, &decimal, &valor};
    if (const TRUVeXmlNode* g = filho(ANode, "ICMSTot"))
        lerMembros(g, total.ICMSTot, totaisICMS, numeros);
    if (const TRUVeXmlNode* g = filho(ANode, "ISSQNtot")) {
        TISSQNtot& s = total.ISSQNtot;
        lerMembros(g, s, valoresISSQN, numeros);
        if (FVersao >= 300) {
            s.dCompet = data(g, c::ISSQNtot::dCompet);
            lerMembros(g, s, deducoesISSQN, numeros);
            QString regime = texto(g, c::ISSQNtot::cRegTrib);
            // An absent regime is converted as code "0", so the conversion does not receive empty
            // text.
            if (regime.isEmpty())
                regime = QStringLiteral("0");
            bool ok = false;
            s.cRegTrib = RUVeDFeConversao::StrToRegTribISSQN(ok, regime);
        }
    }
    if (const TRUVeXmlNode* g = filho(ANode, "retTrib"))
        lerMembros(g, total.retTrib, totaisRetTrib, numeros);
    talvex::nfe::reforma::LerTotais(total, ANode);
    // Tested for presence first, so a document without vNFTot keeps the model's value instead of
    // having it overwritten.
    if (filho(ANode, c::total::vNFTot.tag))
        total.vNFTot = decimal(ANode, c::total::vNFTot);
}
