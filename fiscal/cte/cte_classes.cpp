/*
 * Creates and resets the in-memory transport document and tells which delivery group its schedule
 * selectors point to. Clear gives the document new groups and forgets the file it came from, while
 * the constructor from groups starts with a copy and marks it as read. The date and time selectors
 * are looked up separately in two small tables.
 */
#include "fiscal/cte/cte_classes.h"

#include "fiscal/dfe/comp_mapa.h"

namespace RUVeCTe {

TCTe::TCTe() = default;
// Sets just the groups and the mark; documentoLido, comoLido and comoLidoDe stay null.
TCTe::TCTe(const TCTeGrupos& grupos) : TCTeGrupos(grupos) {
    lidoDeArquivo = true;
}
TCTe::~TCTe() = default;

// Pointers or references to the earlier groups must not be used after this call. A group added to
// TCTeGrupos needs its own line here, or it would keep the previous document's content.
void TCTe::Clear() {
    infCTe = std::make_unique<TInfCTe>();
    ide = std::make_unique<TIde>();
    Compl = std::make_unique<TCompl>();
    Emit = std::make_unique<TEmit>();
    toma = std::make_unique<TToma>();
    rem = std::make_unique<TRem>();
    exped = std::make_unique<TExped>();
    receb = std::make_unique<TReceb>();
    dest = std::make_unique<TDest>();
    vPrest = std::make_unique<TVPrest>();
    imp = std::make_unique<TImp>();
    infCTeNorm = std::make_unique<TInfCTeNorm>();
    infCteComp = std::make_unique<TInfCteComp>();
    infCteComp10 = std::make_unique<TInfCteCompCollection>();
    infCteAnu = std::make_unique<TInfCteAnu>();
    autXML = std::make_unique<TautXMLCollection>();
    infRespTec = std::make_unique<TinfRespTec>();
    infCTeSupl = std::make_unique<TinfCTeSupl>();
    origem = std::make_unique<TEnderEmit>();
    destino = std::make_unique<TEnderEmit>();
    detGTV = std::make_unique<TdetGTV>();
    infCarga = std::make_unique<TInfCarga>();
    det = std::make_unique<TdetCollection>();
    infModal = std::make_unique<TinfModal>();
    cobr = std::make_unique<TCobr>();
    infCteSub = std::make_unique<TInfCteSub>();
    total = std::make_unique<Ttotal>();
    procCTe = std::make_unique<TProcCTe>();
    signature = std::make_unique<TSignature>();
    // The mark and the three pointers go together: left behind, they would tie the new, empty
    // groups to the old document when the writer looks for changes.
    lidoDeArquivo = false;
    documentoLido.reset();
    comoLido.reset();
    comoLidoDe.reset();
}

namespace {

// The group each kind of date and of time of the delivery is written in.
using D = TCTeTipoDataPeriodo;
using H = TCTeTipoHorarioIntervalo;
using G = TEntregaGrupo;
// tdNaoInformado is left out on purpose of the lookup, so it ends as egNenhum.
constexpr std::pair<D, G> kGruposData[] = {{D::tdSemData, G::egSemData},
                                           {D::tdNaData, G::egComData},
                                           {D::tdAteData, G::egComData},
                                           {D::tdApartirData, G::egComData},
                                           {D::tdNoPeriodo, G::egNoPeriodo}};
constexpr std::pair<H, G> kGruposHora[] = {{H::thSemHorario, G::egSemHora},
                                           {H::thNoHorario, G::egComHora},
                                           {H::thAteHorario, G::egComHora},
                                           {H::thApartirHorario, G::egComHora},
                                           {H::thNoIntervalo, G::egNoInter}};

} // namespace

// tdAteData gives egComData, for instance. A caller needs GrupoHora as well, because egNenhum from
// either one means no schedule.
TEntregaGrupo TEntrega::GrupoData() const {
    return talvex::dfe::mapear(TipoData, kGruposData, G::egNenhum);
}

TEntregaGrupo TEntrega::GrupoHora() const {
    return talvex::dfe::mapear(TipoHora, kGruposHora, G::egNenhum);
}

} // namespace RUVeCTe
