#include "fiscal/nfe/nfe_grupos.h"

#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_pag.h"
#include "fiscal/nfe/campos_prot.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/campos_resptec.h"
#include "fiscal/nfe/campos_supl.h"
#include "fiscal/nfe/campos_total.h"
#include "fiscal/nfe/campos_transp.h"

#include <iterator>

namespace talvex::nfe {

namespace {

template <std::size_t N>
constexpr talvex::dfe::GrupoDescrito grupoDescrito(const char* nome,
                                                   const talvex::dfe::Campo* const (&campos)[N]) {
    return {nome, campos, int(N)};
}

namespace c = campos;

const talvex::dfe::GrupoDescrito todosOsGrupos[] = {
    grupoDescrito("emit", c::emitente::todos),
    grupoDescrito("enderEmit", c::enderEmit::todos),
    grupoDescrito("avulsa", c::avulsa::todos),
    grupoDescrito("ICMSTot", c::ICMSTot::todos),
    grupoDescrito("ISSQNtot", c::ISSQNtot::todos),
    grupoDescrito("retTrib", c::retTrib::todos),
    grupoDescrito("total", c::total::todos),
    grupoDescrito("infRespTec", c::infRespTec::todos),
    grupoDescrito("guiaTransito", c::guiaTransito::todos),
    grupoDescrito("defensivo", c::defensivo::todos),
    grupoDescrito("transp", c::transp::todos),
    grupoDescrito("transporta", c::transporta::todos),
    grupoDescrito("retTransp", c::retTransp::todos),
    grupoDescrito("veicTransp", c::veicTransp::todos),
    grupoDescrito("reboque", c::reboque::todos),
    grupoDescrito("vol", c::vol::todos),
    grupoDescrito("lacres", c::lacres::todos),
    grupoDescrito("dest", c::dest::todos),
    grupoDescrito("enderDest", c::enderDest::todos),
    grupoDescrito("retirada", c::local::todos),
    grupoDescrito("autXML", c::autXML::todos),
    grupoDescrito("infAdic", c::infAdic::todos),
    grupoDescrito("obsCont", c::obsCont::todos),
    grupoDescrito("obsFisco", c::obsFisco::todos),
    grupoDescrito("procRef", c::procRef::todos),
    grupoDescrito("infIntermed", c::infIntermed::todos),
    grupoDescrito("exporta", c::exporta::todos),
    grupoDescrito("compra", c::compra::todos),
    grupoDescrito("cana", c::cana::todos),
    grupoDescrito("forDia", c::forDia::todos),
    grupoDescrito("deduc", c::deduc::todos),
    grupoDescrito("fat", c::fat::todos),
    grupoDescrito("dup", c::dup::todos),
    grupoDescrito("pag", c::pag::todos),
    grupoDescrito("card", c::card::todos),
    grupoDescrito("ide", c::ide::todos),
    grupoDescrito("refNF", c::refNF::todos),
    grupoDescrito("refNFP", c::refNFP::todos),
    grupoDescrito("refECF", c::refECF::todos),
    grupoDescrito("gCompraGov", c::gCompraGov::todos),
    grupoDescrito("gPagAntecipado", c::gPagAntecipado::todos),
    grupoDescrito("det", c::det::todos),
    grupoDescrito("prod", c::prod::todos),
    grupoDescrito("gCred", c::gCred::todos),
    grupoDescrito("DI", c::DI::todos),
    grupoDescrito("adi", c::adi::todos),
    grupoDescrito("detExport", c::detExport::todos),
    grupoDescrito("exportInd", c::exportInd::todos),
    grupoDescrito("rastro", c::rastro::todos),
    grupoDescrito("veicProd", c::veicProd::todos),
    grupoDescrito("med", c::med::todos),
    grupoDescrito("arma", c::arma::todos),
    grupoDescrito("comb", c::comb::todos),
    grupoDescrito("CIDE", c::CIDE::todos),
    grupoDescrito("encerrante", c::encerrante::todos),
    grupoDescrito("origComb", c::origComb::todos),
    grupoDescrito("ICMSComb", c::ICMSComb::todos),
    grupoDescrito("ICMSInter", c::ICMSInter::todos),
    grupoDescrito("ICMSCons", c::ICMSCons::todos),
    grupoDescrito("imposto", c::imposto::todos),
    grupoDescrito("ICMS", c::ICMS::todos),
    grupoDescrito("ICMSUFDest", c::ICMSUFDest::todos),
    grupoDescrito("IPI", c::IPI::todos),
    grupoDescrito("IPITrib", c::IPITrib::todos),
    grupoDescrito("II", c::II::todos),
    grupoDescrito("ISSQN", c::ISSQN::todos),
    grupoDescrito("impostoDevol", c::impostoDevol::todos),
    grupoDescrito("IPIDevol", c::IPIDevol::todos),
    grupoDescrito("PIS", c::PIS::todos),
    grupoDescrito("PISST", c::PISST::todos),
    grupoDescrito("COFINS", c::COFINS::todos),
    grupoDescrito("COFINSST", c::COFINSST::todos),
    grupoDescrito("IBSCBS", c::IBSCBS::todos),
    grupoDescrito("gIBSCBS", c::gIBSCBS::todos),
    grupoDescrito("gTribRegular", c::gTribRegular::todos),
    grupoDescrito("gMonoPadrao", c::gMonoPadrao::todos),
    grupoDescrito("gMonoReten", c::gMonoReten::todos),
    grupoDescrito("gMonoRet", c::gMonoRet::todos),
    grupoDescrito("gMonoDif", c::gMonoDif::todos),
    grupoDescrito("gIBSCBSMono", c::gIBSCBSMono::todos),
    grupoDescrito("gTransfCred", c::gTransfCred::todos),
    grupoDescrito("gAjusteCompet", c::gAjusteCompet::todos),
    grupoDescrito("gEstornoCred", c::gEstornoCred::todos),
    grupoDescrito("gCredPresOper", c::gCredPresOper::todos),
    grupoDescrito("gCredPresIBSZFM", c::gCredPresIBSZFM::todos),
    grupoDescrito("gTribCompraGov", c::gTribCompraGov::todos),
    grupoDescrito("IBSCBSTot", c::IBSCBSTot::todos),
    grupoDescrito("gIBSUF", c::gIBSUF::todos),
    grupoDescrito("gIBSMun", c::gIBSMun::todos),
    grupoDescrito("gCBS", c::gCBS::todos),
    grupoDescrito("gDif", c::gDif::todos),
    grupoDescrito("gDevTrib", c::gDevTrib::todos),
    grupoDescrito("gRed", c::gRed::todos),
    grupoDescrito("gCredPres", c::gCredPres::todos),
    grupoDescrito("gIBSTot", c::gIBSTot::todos),
    grupoDescrito("gIBSUFTot", c::gIBSUFTot::todos),
    grupoDescrito("gIBSMunTot", c::gIBSMunTot::todos),
    grupoDescrito("gCBSTot", c::gCBSTot::todos),
    grupoDescrito("gMonoTot", c::gMonoTot::todos),
    grupoDescrito("IS", c::IS::todos),
    grupoDescrito("ISTot", c::ISTot::todos),
    grupoDescrito("DFeReferenciado", c::DFeReferenciado::todos),
    grupoDescrito("infNFeSupl", c::infNFeSupl::todos),
    grupoDescrito("infProt", c::infProt::todos),
};

} // namespace

std::span<const talvex::dfe::GrupoDescrito> gruposDescritos() {
    return todosOsGrupos;
}

} // namespace talvex::nfe
