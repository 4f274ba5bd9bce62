/*
 * Gathers the field lists of the sale, the cancellation and the network settings into one constant
 * table and hands it out as a read-only span. Each row ties a list to its document and to an
 * element name, so a caller can walk them all without knowing the separate lists. Names such as
 * "ide" and "emit" stand under both the sale and the cancellation, so a row is identified by
 * document and name together.
 */
#include "fiscal/sat/cfe_grupos.h"

#include "fiscal/sat/campos_canc.h"
#include "fiscal/sat/campos_det.h"
#include "fiscal/sat/campos_emit.h"
#include "fiscal/sat/campos_ide.h"
#include "fiscal/sat/campos_imposto.h"
#include "fiscal/sat/campos_rede.h"
#include "fiscal/sat/campos_total.h"

#include <iterator>

namespace talvex::sat {

namespace {

// N is deduced from the array itself, so the count in the row follows when a field is added to or
// taken from a list.
template <std::size_t N>
constexpr GrupoSat grupo(DocumentoSat d, const char* nome, const talvex::dfe::Campo* const (&campos)[N]) {
    return {d, {nome, campos, int(N)}};
}

namespace cs = campos;
constexpr DocumentoSat venda = DocumentoSat::Venda, cancelamento = DocumentoSat::Cancelamento,
                       rede = DocumentoSat::Rede;

// A list that has no row here is not seen by code that walks gruposDescritos().
const GrupoSat todos[] = {
    grupo(venda, "infCFe", cs::infCFe::todos),
    grupo(venda, "ide", cs::ide::todos),
    grupo(venda, "emit", cs::emitente::todos),
    grupo(venda, "enderEmit", cs::enderEmit::todos),
    grupo(venda, "dest", cs::dest::todos),
    grupo(venda, "entrega", cs::entrega::todos),
    grupo(venda, "det", cs::det::todos),
    grupo(venda, "prod", cs::prod::todos),
    grupo(venda, "obsFiscoDet", cs::obsFiscoDet::todos),
    grupo(venda, "imposto", cs::imposto::todos),
    grupo(venda, "ICMS", cs::ICMS::todos),
    grupo(venda, "PIS", cs::PIS::todos),
    grupo(venda, "PISST", cs::PISST::todos),
    grupo(venda, "COFINS", cs::COFINS::todos),
    grupo(venda, "COFINSST", cs::COFINSST::todos),
    grupo(venda, "ISSQN", cs::ISSQN::todos),
    grupo(venda, "total", cs::total::todos),
    grupo(venda, "ICMSTot", cs::ICMSTot::todos),
    grupo(venda, "ISSQNtot", cs::ISSQNtot::todos),
    grupo(venda, "DescAcrEntr", cs::DescAcrEntr::todos),
    grupo(venda, "pgto", cs::pgto::todos),
    grupo(venda, "MP", cs::MP::todos),
    grupo(venda, "infAdic", cs::infAdic::todos),
    grupo(venda, "obsFisco", cs::obsFisco::todos),
    grupo(cancelamento, "infCFe", cs::canc::infCFe::todos),
    grupo(cancelamento, "ide", cs::canc::ide::todos),
    grupo(cancelamento, "emit", cs::canc::emitente::todos),
    grupo(cancelamento, "enderEmit", cs::canc::enderEmit::todos),
    grupo(cancelamento, "dest", cs::canc::dest::todos),
    grupo(cancelamento, "total", cs::canc::total::todos),
    grupo(cancelamento, "obsFisco", cs::canc::obsFisco::todos),
    grupo(rede, "config", cs::config::todos),
};

} // namespace

std::span<const GrupoSat> gruposDescritos() {
    // The span takes its length from the array, which lives as long as the program.
    return todos;
}

} // namespace talvex::sat
