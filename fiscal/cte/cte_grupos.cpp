#include "fiscal/cte/cte_grupos.h"

#include "fiscal/cte/campos_cobranca.h"
#include "fiscal/cte/campos_documentos.h"
#include "fiscal/cte/campos_fechamento.h"
#include "fiscal/cte/campos_gtve.h"
#include "fiscal/cte/campos_ide.h"
#include "fiscal/cte/campos_impostos.h"
#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/campos_partes.h"

namespace talvex::cte {

namespace {

template <std::size_t N>
constexpr GrupoCTe grupo(const char* tipo, const char* nome, const talvex::dfe::Campo* const (&campos)[N]) {
    return {tipo, {nome, campos, int(N)}};
}

namespace c = campos;

const GrupoCTe todosOsGrupos[] = {
    grupo("CTe", "ide", c::ide::todosCTe),
    grupo("CTeOS", "ide", c::ide::todosOS),
    grupo("GTVe", "ide", c::ide::todosGTVe),
    grupo("CTeSimp", "ide", c::ide::todosSimp),
    grupo("CTe", "toma3", c::toma3::todos),
    grupo("GTVe", "toma", c::toma3::todos),
    grupo("CTeOS", "infPercurso", c::infPercurso::todos),
    grupo("", "gCompraGov", c::gCompraGov::todos),
    grupo("CTe", "compl", c::compl_::todos),
    grupo("", "fluxo", c::fluxo::todos),
    grupo("", "pass", c::pass::todos),
    grupo("CTe", "semData", c::semData::todos),
    grupo("CTe", "comData", c::comData::todos),
    grupo("CTe", "noPeriodo", c::noPeriodo::todos),
    grupo("CTe", "semHora", c::semHora::todos),
    grupo("CTe", "comHora", c::comHora::todos),
    grupo("CTe", "noInter", c::noInter::todos),
    grupo("", "ObsCont", c::obs::todos),
    grupo("", "ObsFisco", c::obs::fisco),
    grupo("", "emit", c::emitente::todos),
    grupo("", "enderEmit", c::enderEmit::todos),
    grupo("CTe", "rem", c::parte::rem),
    grupo("CTe", "exped", c::parte::exped),
    grupo("CTe", "receb", c::parte::receb),
    grupo("CTe", "dest", c::parte::dest),
    grupo("CTe", "enderReme", c::endereco::todos),
    grupo("CTe", "enderExped", c::endereco::todos),
    grupo("CTe", "enderReceb", c::endereco::todos),
    grupo("CTe", "enderDest", c::endereco::todos),
    grupo("", "enderToma", c::endereco::todos),
    grupo("CTeSimp", "toma", c::toma::todos),
    grupo("CTeOS", "toma", c::toma::os),
    grupo("CTe", "toma4", c::toma4::todos),
    grupo("GTVe", "tomaTerceiro", c::toma4::todos),
    grupo("", "vPrest", c::vPrest::todos),
    grupo("", "Comp", c::Comp::todos),
    grupo("", "ICMS00", c::ICMS00::todos),
    grupo("", "ICMS20", c::ICMS20::todos),
    grupo("", "ICMS45", c::ICMS45::todos),
    grupo("", "ICMS60", c::ICMS60::todos),
    grupo("", "ICMS90", c::ICMS90::todos),
    grupo("", "ICMSOutraUF", c::ICMSOutraUF::todos),
    grupo("", "ICMSSN", c::ICMSSN::todos),
    grupo("", "imp", c::imp::todos),
    grupo("", "ICMSUFFim", c::ICMSUFFim::todos),
    grupo("CTeOS", "infTribFed", c::infTribFed::todos),
    grupo("", "IBSCBS", c::IBSCBS::todos),
    grupo("", "gIBSCBS", c::gIBSCBS::todos),
    grupo("", "gIBSUF", c::gIBSUF::todos),
    grupo("", "gIBSMun", c::gIBSMun::todos),
    grupo("", "gCBS", c::gCBS::todos),
    grupo("", "gDif", c::gDif::todos),
    grupo("", "gDevTrib", c::gDevTrib::todos),
    grupo("", "gRed", c::gRed::todos),
    grupo("", "gTribRegular", c::gTribRegular::todos),
    grupo("", "gTribCompraGov", c::gTribCompraGov::todos),
    grupo("", "gEstornoCred", c::gEstornoCred::todos),
    grupo("GTVe", "detGTV", c::detGTV::todos),
    grupo("GTVe", "infEspecie", c::infEspecie::todos),
    grupo("GTVe", "infVeiculo", c::infVeiculo::todos),
    grupo("CTe", "infNF", c::infNF::todos),
    grupo("CTe", "infNFe", c::infNFe::todos),
    grupo("CTe", "infOutros", c::infOutros::todos),
    grupo("CTe", "infDCe", c::infDCe::todos),
    grupo("", "infUnidTransp", c::infUnidTransp::todos),
    grupo("", "lacUnidTransp", c::lacUnidTransp::todos),
    grupo("", "infUnidCarga", c::infUnidCarga::todos),
    grupo("", "lacUnidCarga", c::lacUnidCarga::todos),
    grupo("", "emiDocAnt", c::emiDocAnt::todos),
    grupo("", "idDocAntPap", c::idDocAntPap::todos),
    grupo("", "idDocAntEle", c::idDocAntEle::todos),
    grupo("CTe", "infCarga", c::infCarga::todos),
    grupo("CTe", "infQ", c::infQ::todos),
    grupo("CTe", "veicNovos", c::veicNovos::todos),
    grupo("CTe", "infGlobalizado", c::infGlobalizado::todos),
    grupo("CTe", "infCTeMultimodal", c::infCTeMultimodal::todos),
    grupo("CTeOS", "infServico", c::infServico::todos),
    grupo("CTeOS", "infDocRef", c::infDocRef::todos),
    grupo("CTeOS", "seg", c::seg::todos),
    grupo("CTeOS", "infGTVe", c::infGTVe::todos),
    grupo("CTeOS", "rodoOS", c::rodoOS::todos),
    grupo("CTeOS", "veic", c::veicOS::todos),
    grupo("CTeOS", "prop", c::propOS::todos),
    grupo("CTeOS", "infFretamento", c::infFretamento::todos),
    grupo("CTe", "rodo", c::rodo::todos),
    grupo("CTe", "occ", c::occ::todos),
    grupo("CTe", "emiOcc", c::emiOcc::todos),
    grupo("", "fat", c::fat::todos),
    grupo("", "dup", c::dup::todos),
    grupo("CTe", "infCteSub", c::infCteSub::todos),
    grupo("CTeSimp", "infCteSub", c::infCteSub::v400),
    grupo("CTe", "tomaICMS", c::tomaICMS::todos),
    grupo("CTe", "refNF", c::refNF::todos),
    grupo("CTe", "tomaNaoICMS", c::tomaNaoICMS::todos),
    grupo("", "infCteComp", c::infCteComp::todos),
    grupo("CTe", "infCteAnu", c::infCteAnu::todos),
    grupo("", "autXML", c::autXML::todos),
    grupo("", "infRespTec", c::infRespTec::todos),
    grupo("", "infCTeSupl", c::infCTeSupl::todos),
    grupo("", "infProt", c::infProt::todos),
    grupo("", "infFisco", c::infFisco::todos),
};

} // namespace

std::span<const GrupoCTe> gruposDescritos() {
    return todosOsGrupos;
}

} // namespace talvex::cte
