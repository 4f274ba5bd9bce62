// The total group: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_total.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;

namespace {

namespace c = talvex::nfe::campos;
using talvex::dfe::Campo;

// Model member of each total, and the layout version from which it is written.
template <typename M> struct TotalDe {
    const Campo* campo;
    Currency M::*valor;
    int desde = 0;
};

const TotalDe<TICMSTot> totaisICMS[] = {
    {&c::ICMSTot::vBC, &TICMSTot::vBC},
    {&c::ICMSTot::vICMS, &TICMSTot::vICMS},
    {&c::ICMSTot::vICMSDeson, &TICMSTot::vICMSDeson, 310},
    {&c::ICMSTot::vFCPUFDest, &TICMSTot::vFCPUFDest, 310},
    {&c::ICMSTot::vICMSUFDest, &TICMSTot::vICMSUFDest, 310},
    {&c::ICMSTot::vICMSUFRemet, &TICMSTot::vICMSUFRemet, 310},
    {&c::ICMSTot::vFCP, &TICMSTot::vFCP, 400},
    {&c::ICMSTot::vBCST, &TICMSTot::vBCST},
    {&c::ICMSTot::vST, &TICMSTot::vST},
    {&c::ICMSTot::vFCPST, &TICMSTot::vFCPST, 400},
    {&c::ICMSTot::vFCPSTRet, &TICMSTot::vFCPSTRet, 400},
    {&c::ICMSTot::qBCMono, &TICMSTot::qBCMono, 400},
    {&c::ICMSTot::vICMSMono, &TICMSTot::vICMSMono, 400},
    {&c::ICMSTot::qBCMonoReten, &TICMSTot::qBCMonoReten, 400},
    {&c::ICMSTot::vICMSMonoReten, &TICMSTot::vICMSMonoReten, 400},
    {&c::ICMSTot::qBCMonoRet, &TICMSTot::qBCMonoRet, 400},
    {&c::ICMSTot::vICMSMonoRet, &TICMSTot::vICMSMonoRet, 400},
    {&c::ICMSTot::vProd, &TICMSTot::vProd},
    {&c::ICMSTot::vFrete, &TICMSTot::vFrete},
    {&c::ICMSTot::vSeg, &TICMSTot::vSeg},
    {&c::ICMSTot::vDesc, &TICMSTot::vDesc},
    {&c::ICMSTot::vII, &TICMSTot::vII},
    {&c::ICMSTot::vIPI, &TICMSTot::vIPI},
    {&c::ICMSTot::vIPIDevol, &TICMSTot::vIPIDevol, 400},
    {&c::ICMSTot::vPIS, &TICMSTot::vPIS},
    {&c::ICMSTot::vCOFINS, &TICMSTot::vCOFINS},
    {&c::ICMSTot::vOutro, &TICMSTot::vOutro},
    {&c::ICMSTot::vNF, &TICMSTot::vNF},
    {&c::ICMSTot::vTotTrib, &TICMSTot::vTotTrib},
};

const TotalDe<TISSQNtot> valoresISSQN[] = {
    {&c::ISSQNtot::vServ, &TISSQNtot::vServ},     {&c::ISSQNtot::vBC, &TISSQNtot::vBC},
    {&c::ISSQNtot::vISS, &TISSQNtot::vISS},       {&c::ISSQNtot::vPIS, &TISSQNtot::vPIS},
    {&c::ISSQNtot::vCOFINS, &TISSQNtot::vCOFINS},
};

const TotalDe<TISSQNtot> deducoesISSQN[] = {
    {&c::ISSQNtot::vDeducao, &TISSQNtot::vDeducao},       {&c::ISSQNtot::vOutro, &TISSQNtot::vOutro},
    {&c::ISSQNtot::vDescIncond, &TISSQNtot::vDescIncond}, {&c::ISSQNtot::vDescCond, &TISSQNtot::vDescCond},
    {&c::ISSQNtot::vISSRet, &TISSQNtot::vISSRet},
};

const TotalDe<TretTrib> totaisRetTrib[] = {
    {&c::retTrib::vRetPIS, &TretTrib::vRetPIS},   {&c::retTrib::vRetCOFINS, &TretTrib::vRetCOFINS},
    {&c::retTrib::vRetCSLL, &TretTrib::vRetCSLL}, {&c::retTrib::vBCIRRF, &TretTrib::vBCIRRF},
    {&c::retTrib::vIRRF, &TretTrib::vIRRF},       {&c::retTrib::vBCRetPrev, &TretTrib::vBCRetPrev},
    {&c::retTrib::vRetPrev, &TretTrib::vRetPrev},
};

template <typename M, std::size_t N> bool algumPositivo(const M& m, const TotalDe<M> (&tabela)[N]) {
    for (const auto& t : tabela)
        if ((m.*t.valor).toDouble() > 0)
            return true;
    return false;
}

} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarTotal() {
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("total"));
    g.anexar(GerarICMSTot());
    g.anexar(GerarISSQNtot());
    g.anexar(GerarretTrib());
    g.anexar(talvex::nfe::reforma::GerarISTot(*this, FNFe->Total.ISTot));
    // Only a run that wrote an item IBSCBS group gets the totals, whatever their values.
    if (FpGerarGrupoIBSCBSTot)
        g.anexar(GerarIBSCBSTot());
    g.campo(c::total::vNFTot, QVariant(FNFe->Total.vNFTot));
    return g.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSTot() {
    const TICMSTot& t = FNFe->Total.ICMSTot;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ICMSTot"));
    for (const auto& c : totaisICMS)
        if (FVersao >= c.desde)
            g.campo(*c.campo, t.*c.valor);
    return g.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarISSQNtot() {
    const TISSQNtot& t = FNFe->Total.ISSQNtot;
    if (!algumPositivo(t, valoresISSQN))
        return nullptr;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ISSQNtot"));
    for (const auto& c : valoresISSQN)
        g.campo(*c.campo, t.*c.valor);
    if (FVersao >= 310) {
        g.campo(c::ISSQNtot::dCompet, QVariant(t.dCompet));
        for (const auto& c : deducoesISSQN)
            g.campo(*c.campo, t.*c.valor);
        if (t.cRegTrib != TRegTribISSQN::RTISSNenhum)
            g.campo(c::ISSQNtot::cRegTrib, RegTribISSQNToStr(t.cRegTrib));
    }
    return g.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarretTrib() {
    const TretTrib& t = FNFe->Total.retTrib;
    if (!algumPositivo(t, totaisRetTrib))
        return nullptr;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("retTrib"));
    for (const auto& c : totaisRetTrib)
        g.campo(*c.campo, t.*c.valor);
    return g.fechar();
}

void TNFeXmlReader::LerTotal(const TRUVeXmlNode* ANode) {
    using namespace talvex::dfe;
    if (!ANode)
        return;
    TTotal& total = FNFe->Total;
    if (const TRUVeXmlNode* g = filho(ANode, "ICMSTot"))
        for (const auto& c : totaisICMS)
            total.ICMSTot.*c.valor = valor(g, *c.campo);
    if (const TRUVeXmlNode* g = filho(ANode, "ISSQNtot")) {
        TISSQNtot& s = total.ISSQNtot;
        for (const auto& c : valoresISSQN)
            s.*c.valor = valor(g, *c.campo);
        if (FVersao >= 300) {
            s.dCompet = data(g, c::ISSQNtot::dCompet);
            for (const auto& c : deducoesISSQN)
                s.*c.valor = valor(g, *c.campo);
            QString regime = texto(g, c::ISSQNtot::cRegTrib);
            if (regime.isEmpty())
                regime = QStringLiteral("0");
            bool ok = false;
            s.cRegTrib = RUVeDFeConversao::StrToRegTribISSQN(ok, regime);
        }
    }
    if (const TRUVeXmlNode* g = filho(ANode, "retTrib"))
        for (const auto& c : totaisRetTrib)
            total.retTrib.*c.valor = valor(g, *c.campo);
    talvex::nfe::reforma::LerTotais(total, ANode);
    if (filho(ANode, c::total::vNFTot.tag))
        total.vNFTot = decimal(ANode, c::total::vNFTot);
}
