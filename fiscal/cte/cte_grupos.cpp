/*
 * Describes the XML groups of the CT-e family as one constant table, so that code can walk over
 * them without knowing each group. A row ties a document kind and a group name to the array of
 * field descriptors from the campos headers, and for the transport modes also to a schema name.
 * The helpers grupo and modal build the rows and take the field count from the array itself.
 * Callers reach the table through gruposDescritos, which gives a read-only view of it.
 */
#include "fiscal/cte/cte_grupos.h"

#include "fiscal/cte/campos_cobranca.h"
#include "fiscal/cte/campos_documentos.h"
#include "fiscal/cte/campos_fechamento.h"
#include "fiscal/cte/campos_gtve.h"
#include "fiscal/cte/campos_ide.h"
#include "fiscal/cte/campos_impostos.h"
#include "fiscal/cte/campos_modais.h"
#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/campos_simp.h"

namespace talvex::cte {

namespace {

// Builds a row for a group that names no schema. The array is taken by reference because that
// keeps its length in the type: N is deduced, so a group with seven descriptors gets a count of 7
// with nobody typing it, and adding a field to an array in the campos headers updates the count on
// the next build. A plain pointer parameter would lose the length.
template <std::size_t N>
constexpr GrupoCTe grupo(const char* tipo, const char* nome, const talvex::dfe::Campo* const (&campos)[N]) {
    // Three values are given and esquema is left out, so it keeps whatever the type provides for
    // an omitted member; modal is the one that fills it. The order of the braces follows the order
    // of the members, so reordering those in the type means changing both helpers.
    return {tipo, {nome, campos, int(N)}};
}

// Same as grupo, with the schema name added. The schema comes first in the parameters but last in
// the row, so the two must not be swapped when editing: all three texts are const char* and the
// compiler would accept a wrong order without a word.
template <std::size_t N>
constexpr GrupoCTe modal(const char* esquema, const char* tipo, const char* nome,
                         const talvex::dfe::Campo* const (&campos)[N]) {
    // The names and the field array are referred to, not copied. That works because string
    // literals live as long as the program; an array passed here must do so too.
    return {tipo, {nome, campos, int(N)}, esquema};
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
    grupo("CTe 2.00", "seg", c::seg::v200),
    grupo("CTe 2.00", "peri", c::peri::todos),
    modal("cteModalRodoviarioOS", "CTeOS", "rodoOS", c::rodoOS::todos),
    modal("cteModalRodoviarioOS", "CTeOS", "veic", c::veicOS::todos),
    modal("cteModalRodoviarioOS", "CTeOS", "prop", c::propOS::todos),
    modal("cteModalRodoviarioOS", "CTeOS", "infFretamento", c::infFretamento::todos),
    modal("cteModalRodoviario", "CTe", "rodo", c::rodo::todos),
    modal("cteModalRodoviario", "CTe", "occ", c::occ::todos),
    modal("cteModalRodoviario", "CTe", "emiOcc", c::emiOcc::todos),
    modal("cteModalRodoviario", "CTe 2.00", "rodo", c::rodo200::todos),
    modal("cteModalRodoviario", "CTe 2.00", "valePed", c::valePed::todos),
    modal("cteModalRodoviario", "CTe 2.00", "veic", c::veic::todos),
    modal("cteModalRodoviario", "CTe 2.00", "prop", c::propRodo::todos),
    modal("cteModalRodoviario", "CTe 2.00", "lacRodo", c::lacRodo::todos),
    modal("cteModalRodoviario", "CTe 2.00", "moto", c::moto::todos),
    modal("cteModalAereo", "", "aereo", c::aereo::todos),
    modal("cteModalAereo", "", "natCarga", c::natCarga::todos),
    modal("cteModalAereo", "", "tarifa", c::tarifa::todos),
    modal("cteModalAereo", "", "peri", c::periAereo::todos),
    modal("cteModalAquaviario", "", "aquav", c::aquav::todos),
    modal("cteModalAquaviario", "", "balsa", c::balsa::todos),
    modal("cteModalAquaviario", "", "detCont", c::detCont::todos),
    modal("cteModalAquaviario", "", "lacre", c::lacreCont::todos),
    modal("cteModalAquaviario", "", "infNF", c::infNFAquav::todos),
    modal("cteModalAquaviario", "", "infNFe", c::infNFeAquav::todos),
    modal("cteModalFerroviario", "CTe", "ferrov", c::ferrov::todos),
    modal("cteModalFerroviario", "CTe", "trafMut", c::trafMut::todos),
    modal("cteModalFerroviario", "CTe", "ferroEnv", c::ferroEnv::todos),
    modal("cteModalFerroviario", "CTe", "enderFerro", c::enderFerro::todos),
    modal("cteModalFerroviario", "CTe 2.00", "detVag", c::detVag::todos),
    modal("cteModalDutoviario", "CTe", "duto", c::duto::todos),
    modal("cteMultiModal", "CTe", "multimodal", c::multimodal::todos),
    modal("cteMultiModal", "CTe", "seg", c::segMultimodal::todos),
    grupo("CTeSimp", "det", c::det::todos),
    grupo("CTeSimp", "infDocAnt", c::infDocAntSimp::todos),
    grupo("CTeSimp", "infNFeTranspParcial", c::infNFeTranspParcial::todos),
    grupo("CTeSimp", "total", c::total::todos),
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

// The span covers the whole table, its size taken from the array, so new rows appear without a
// change here. It owns nothing, yet stays valid after the call because the table has static
// storage. Rows come in the order written above, and the const element type keeps callers from
// altering them.
std::span<const GrupoCTe> gruposDescritos() {
    return todosOsGrupos;
}

} // namespace talvex::cte
