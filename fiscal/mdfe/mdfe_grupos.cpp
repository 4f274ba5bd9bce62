#include "fiscal/mdfe/mdfe_grupos.h"

#include "fiscal/mdfe/campos_doc.h"
#include "fiscal/mdfe/campos_evento.h"
#include "fiscal/mdfe/campos_fim.h"
#include "fiscal/mdfe/campos_ide.h"
#include "fiscal/mdfe/campos_modais.h"
#include "fiscal/mdfe/campos_rodo.h"

namespace talvex::mdfe {

namespace {

template <std::size_t N>
constexpr GrupoMDFe grupo(const char* nome, const talvex::dfe::Campo* const (&campos)[N],
                          const char* esquema) {
    return {{nome, campos, int(N)}, esquema};
}

namespace c = campos;
constexpr const char* doc = "mdfe_v3.00.xsd";
constexpr const char* rodo = "mdfeModalRodoviario_v3.00.xsd";
constexpr const char* aereo = "mdfeModalAereo_v3.00.xsd";
constexpr const char* aquav = "mdfeModalAquaviario_v3.00.xsd";
constexpr const char* ferrov = "mdfeModalFerroviario_v3.00.xsd";

const GrupoMDFe todos[] = {
    grupo("ide", c::ide::todos, doc),
    grupo("infMunCarrega", c::infMunCarrega::todos, doc),
    grupo("infPercurso", c::infPercurso::todos, doc),
    grupo("emit", c::emitente::todos, doc),
    grupo("enderEmit", c::enderEmit::todos, doc),
    grupo("rodo", c::rodo::todos, rodo),
    grupo("infANTT", c::infANTT::todos, rodo),
    grupo("infCIOT", c::infCIOT::todos, rodo),
    grupo("valePed", c::valePed::todos, rodo),
    grupo("disp", c::disp::todos, rodo),
    grupo("infContratante", c::infContratante::todos, rodo),
    grupo("infContrato", c::infContrato::todos, rodo),
    grupo("infPag", c::infPag::todos, rodo),
    grupo("Comp", c::Comp::todos, rodo),
    grupo("infPrazo", c::infPrazo::todos, rodo),
    grupo("infBanc", c::infBanc::todos, rodo),
    grupo("veicTracao", c::veicTracao::todos, rodo),
    grupo("veicReboque", c::veicReboque::todos, rodo),
    grupo("condutor", c::condutor::todos, rodo),
    grupo("prop", c::prop::todos, rodo),
    grupo("lacRodo", c::lacRodo::todos, rodo),
    grupo("aereo", c::aereo::todos, aereo),
    grupo("aquav", c::aquav::todos, aquav),
    grupo("infTermCarreg", c::infTermCarreg::todos, aquav),
    grupo("infTermDescarreg", c::infTermDescarreg::todos, aquav),
    grupo("infEmbComb", c::infEmbComb::todos, aquav),
    grupo("infUnidCargaVazia", c::infUnidCargaVazia::todos, aquav),
    grupo("infUnidTranspVazia", c::infUnidTranspVazia::todos, aquav),
    grupo("trem", c::trem::todos, ferrov),
    grupo("vag", c::vag::todos, ferrov),
    grupo("infMunDescarga", c::infMunDescarga::todos, doc),
    grupo("infCTe", c::infCTe::todos, doc),
    grupo("infEntregaParcial", c::infEntregaParcial::todos, doc),
    grupo("infNFePrestParcial", c::infNFePrestParcial::todos, doc),
    grupo("infCT", c::infCT::todos, nullptr),
    grupo("infNFe", c::infNFe::todos, doc),
    grupo("infNF", c::infNF::todos, nullptr),
    grupo("infMDFeTransp", c::infMDFeTransp::todos, doc),
    grupo("infUnidTransp", c::infUnidTransp::todos, doc),
    grupo("lacUnidTransp", c::lacUnidTransp::todos, doc),
    grupo("infUnidCarga", c::infUnidCarga::todos, doc),
    grupo("lacUnidCarga", c::lacUnidCarga::todos, doc),
    grupo("peri", c::peri::todos, doc),
    grupo("infResp", c::infResp::todos, doc),
    grupo("infSeg", c::infSeg::todos, doc),
    grupo("seg", c::seg::todos, doc),
    grupo("prodPred", c::prodPred::todos, doc),
    grupo("infLocalCarrega", c::infLocal::todos, doc),
    grupo("infLocalDescarrega", c::infLocal::todos, doc),
    grupo("tot", c::tot::todos, doc),
    grupo("lacres", c::lacres::todos, doc),
    grupo("autXML", c::autXML::todos, doc),
    grupo("infAdic", c::infAdic::todos, doc),
    grupo("infRespTec", c::infRespTec::todos, doc),
    grupo("infSolicNFF", c::infSolicNFF::todos, doc),
    grupo("infMDFeSupl", c::infMDFeSupl::todos, doc),
    grupo("infProt", c::infProt::todos, "procMDFe_v3.00.xsd"),
};

namespace e = campos::evento;
constexpr const char* pagamento = "evPagtoOperMDFe_v3.00.xsd";

const GrupoMDFe eventos[] = {
    grupo("infEvento", e::infEvento::todos, "eventoMDFe_v3.00.xsd"),
    grupo("evCancMDFe", e::evCancMDFe::todos, "evCancMDFe_v3.00.xsd"),
    grupo("evEncMDFe", e::evEncMDFe::todos, "evEncMDFe_v3.00.xsd"),
    grupo("evIncCondutorMDFe", e::evIncCondutorMDFe::todos, "evIncCondutorMDFe_v3.00.xsd"),
    grupo("condutor", e::condutor::todos, "evIncCondutorMDFe_v3.00.xsd"),
    grupo("evIncDFeMDFe", e::evIncDFeMDFe::todos, "evInclusaoDFeMDFe_v3.00.xsd"),
    grupo("infDoc", e::infDoc::todos, "evInclusaoDFeMDFe_v3.00.xsd"),
    grupo("evPagtoOperMDFe", e::evPagtoOperMDFe::todos, pagamento),
    grupo("infViagens", e::infViagens::todos, pagamento),
    grupo("infPag", e::infPag::todos, pagamento),
    grupo("Comp", e::Comp::todos, pagamento),
    grupo("infPrazo", e::infPrazo::todos, pagamento),
    grupo("infBanc", e::infBanc::todos, pagamento),
    grupo("evConfirmaServMDFe", e::evConfirmaServMDFe::todos, "evConfirmaServMDFe_v3.00.xsd"),
    grupo("evAlteracaoPagtoServMDFe", e::evAlteracaoPagtoServMDFe::todos,
          "evAlteracaoPagtoServMDFe_v3.00.xsd"),
    grupo("infEvento", e::retEvento::todos, "retEventoMDFe_v3.00.xsd"),
};

} // namespace

std::span<const GrupoMDFe> gruposDescritos() {
    return todos;
}

std::span<const GrupoMDFe> gruposEventoDescritos() {
    return eventos;
}

} // namespace talvex::mdfe
