/*
 * Two constant tables pair the name of an XML element with the array of field descriptors that may
 * appear in it, one for the groups inside the NF-e and one for service messages, events and
 * distribution summaries. Most entries point at a ready-made array from the campos headers; where
 * one descriptor set serves two elements, or a row comes from another set, a smaller array is
 * assembled here first. Callers reach both tables only through the two functions at the end, which
 * return read-only spans. Nothing is computed or changed at run time, so a new group becomes
 * visible to those callers by adding its row.
 */
#include "fiscal/nfe/nfe_grupos.h"

#include "fiscal/dfe/campos_cadastro.h"
#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/campos_distdfe.h"
#include "fiscal/dfe/campos_recibo.h"
#include "fiscal/dfe/campos_status.h"
#include "fiscal/nfe/campos_cons_sit.h"
#include "fiscal/nfe/campos_csc.h"
#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_evento.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_inut.h"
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

// Taking the array by reference lets the compiler deduce N, so the stored count cannot drift from
// the number of descriptors. A bare pointer would not match this parameter and fails to compile,
// which is why each selection below is a real array and not a pointer to its first row.
template <std::size_t N>
constexpr talvex::dfe::GrupoDescrito grupoDescrito(const char* nome,
                                                   const talvex::dfe::Campo* const (&campos)[N]) {
    // The count is an int in the result, hence the conversion from the size_t parameter;
    // inutPedido, for instance, is stored with 11.
    return {nome, campos, int(N)};
}

namespace c = campos;

// The text is the element name in the XML and the second argument selects its rows, so the two
// need not match: "emit" takes them from emitente and "retirada" from local. Each name occurs
// once, which lets a caller search by element name and stop at the first hit; a second row with
// the same name would be hidden from such a search. Elements whose name depends on their parent
// belong in the message table below, where a separate key tells them apart.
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

namespace d = talvex::dfe::campos;
using talvex::dfe::Campo;

// The voiding's request and answer share one table; each element holds its own rows.
namespace inut = c::infInut;
// Eleven rows: the nine that the answer also has, plus xServ and xJust, which only the request
// carries. Both arrays point at the same descriptor objects, so changing a shared one such as
// nNFIni changes the request and the answer together.
constexpr const Campo* inutPedido[] = {&inut::tpAmb,  &inut::xServ,  &inut::cUF,  &inut::ano,
                                       &inut::CNPJ,   &inut::CPF,    &inut::mod,  &inut::serie,
                                       &inut::nNFIni, &inut::nNFFin, &inut::xJust};
// Fourteen rows: the nine shared with the request and five of its own, namely verAplic, cStat,
// xMotivo, dhRecbto and nProt. Using the complete table for either element would make a walker
// expect fields that the element does not hold.
constexpr const Campo* inutResposta[] = {&inut::tpAmb,    &inut::verAplic, &inut::cStat,  &inut::xMotivo,
                                         &inut::cUF,      &inut::ano,      &inut::CNPJ,   &inut::CPF,
                                         &inut::mod,      &inut::serie,    &inut::nNFIni, &inut::nNFFin,
                                         &inut::dhRecbto, &inut::nProt};
// The event answer's table holds the batch head and each event's own values.
namespace re = c::retEvento;
// The batch level has its own status, so tpAmb, verAplic, cOrgao, cStat and xMotivo are listed
// here and again for the single event. Only idLote is exclusive to this level.
constexpr const Campo* retEnvEvento[] = {&re::idLote, &re::tpAmb, &re::verAplic,
                                         &re::cOrgao, &re::cStat, &re::xMotivo};
// Sixteen rows: the five status rows repeated from the batch head, then what identifies and
// registers one event. It is paired below with the element infEvento under the key retEvento,
// because the request also has an element of that name.
constexpr const Campo* retInfEvento[] = {&re::tpAmb,      &re::verAplic,    &re::cOrgao,   &re::cStat,
                                         &re::xMotivo,    &re::chNFe,       &re::tpEvento, &re::xEvento,
                                         &re::nSeqEvento, &re::cOrgaoAutor, &re::CNPJDest, &re::CPFDest,
                                         &re::emailDest,  &re::dhRegEvento, &re::nProt,    &re::chNFePend};

// The summaries of the distribution carry the NF-e's key among the rows every family shares.
namespace rd = d::resDFe;
namespace rev = d::resEvento;
// The first row comes from the shared key descriptors and the other eleven from the resDFe set.
// That mixture is why the list is spelled out by hand; a field added to resDFe does not show up
// here until its pointer is added too.
constexpr const Campo* resNFe[] = {&d::chave::NFe, &rd::CNPJ,     &rd::CPF,   &rd::xNome,
                                   &rd::IE,        &rd::dhEmi,    &rd::tpNF,  &rd::vNF,
                                   &rd::digVal,    &rd::dhRecbto, &rd::nProt, &rd::cSitNFe};
// Here the key stands fourth, after CPF, whereas in resNFe it comes first. The remaining nine rows
// come from the resEvento set.
constexpr const Campo* resEventoNFe[] = {&rev::cOrgao,   &rev::CNPJ,     &rev::CPF,        &d::chave::NFe,
                                         &rev::dhEvento, &rev::tpEvento, &rev::nSeqEvento, &rev::xEvento,
                                         &rev::dhRecbto, &rev::nProt};

// The first member is the unique key and the group inside holds the real element name. They differ
// where an element name is ambiguous or too general: infCons, infInut and infEvento each appear
// twice, under keys such as inutNFe and retInutNFe, so a search by element name alone could return
// the wrong rows. An inner group names the schema of the message around it, as infRec does with
// that of retEnviNFe. The last five entries have a null schema, so a caller must test the pointer
// before building a path from it.
const MensagemDescrita todasAsMensagens[] = {
    {"consStatServ", grupoDescrito("consStatServ", d::consStatServ::todos), "consStatServ_v4.00.xsd"},
    {"retConsStatServ", grupoDescrito("retConsStatServ", d::retConsStatServ::todos),
     "retConsStatServ_v4.00.xsd"},
    {"retEnviNFe", grupoDescrito("retEnviNFe", d::retEnvi::todos), "retEnviNFe_v4.00.xsd"},
    {"infRec", grupoDescrito("infRec", d::infRec::todos), "retEnviNFe_v4.00.xsd"},
    {"consReciNFe", grupoDescrito("consReciNFe", d::consReci::todos), "consReciNFe_v4.00.xsd"},
    {"retConsReciNFe", grupoDescrito("retConsReciNFe", d::retConsReci::todos), "retConsReciNFe_v4.00.xsd"},
    {"consSitNFe", grupoDescrito("consSitNFe", c::consSitNFe::todos), "consSitNFe_v4.00.xsd"},
    {"retConsSitNFe", grupoDescrito("retConsSitNFe", c::retConsSitNFe::todos), "retConsSitNFe_v4.00.xsd"},
    {"infCanc", grupoDescrito("infCanc", c::infCanc::todos), "retConsSitNFe_v4.00.xsd"},
    {"ConsCad", grupoDescrito("infCons", d::infConsPedido::todos), "consCad_v2.00.xsd"},
    {"retConsCad", grupoDescrito("infCons", d::infCons::todos), "retConsCad_v2.00.xsd"},
    {"infCad", grupoDescrito("infCad", d::infCad::todos), "retConsCad_v2.00.xsd"},
    {"ender", grupoDescrito("ender", d::enderCad::todos), "retConsCad_v2.00.xsd"},
    {"inutNFe", grupoDescrito("infInut", inutPedido), "inutNFe_v4.00.xsd"},
    {"retInutNFe", grupoDescrito("infInut", inutResposta), "retInutNFe_v4.00.xsd"},
    {"infEvento", grupoDescrito("infEvento", c::infEvento::todos), "envEvento_v1.00.xsd"},
    {"retEnvEvento", grupoDescrito("retEnvEvento", retEnvEvento), "retEnvEvento_v1.00.xsd"},
    {"retEvento", grupoDescrito("infEvento", retInfEvento), "retEnvEvento_v1.00.xsd"},
    {"retDistDFeInt", grupoDescrito("retDistDFeInt", d::retDistDFeInt::todos), "retDistDFeInt_v1.01.xsd"},
    {"resNFe", grupoDescrito("resNFe", resNFe), "resNFe_v1.01.xsd"},
    {"resEvento", grupoDescrito("resEvento", resEventoNFe), "resEvento_v1.01.xsd"},
    {"itensAverbados", grupoDescrito("itensAverbados", d::itensAverbados::todos), "e790700_v1.00.xsd"},
    {"detEventoCTe", grupoDescrito("CTe", d::detEventoCTe::todos), nullptr},
    {"detEventoEmit", grupoDescrito("emit", d::detEventoEmit::todos), nullptr},
    {"admCscNFCe", grupoDescrito("admCscNFCe", c::admCscNFCe::todos), nullptr},
    {"retAdmCscNFCe", grupoDescrito("retAdmCscNFCe", c::retAdmCscNFCe::todos), nullptr},
    {"dadosCsc", grupoDescrito("dadosCsc", c::dadosCsc::todos), nullptr},
};

} // namespace

// The span views the static array without copying it, so it and the pointers inside stay usable
// for the whole run and nobody has to free them.
std::span<const talvex::dfe::GrupoDescrito> gruposDescritos() {
    // The array converts to a span together with its length, so no count has to be maintained by
    // hand when rows are added.
    return todosOsGrupos;
}

// Same lifetime as the span of groups. Callers should identify an entry by its own nome, since
// grupo may repeat an element name.
std::span<const MensagemDescrita> mensagensDescritas() {
    return todasAsMensagens;
}

} // namespace talvex::nfe
