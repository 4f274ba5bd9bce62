#include "fiscal/cte/cte_classes.h"

namespace RUVeCTe {

TCTe::TCTe() = default;
TCTe::~TCTe() = default;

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
    lidoDeArquivo = false;
    documentoLido.reset();
}

TEntregaGrupo TEntrega::GrupoData() const {
    using D = TCTeTipoDataPeriodo;
    switch (TipoData) {
    case D::tdSemData:
        return TEntregaGrupo::egSemData;
    case D::tdNaData:
    case D::tdAteData:
    case D::tdApartirData:
        return TEntregaGrupo::egComData;
    case D::tdNoPeriodo:
        return TEntregaGrupo::egNoPeriodo;
    default:
        return TEntregaGrupo::egNenhum;
    }
}

TEntregaGrupo TEntrega::GrupoHora() const {
    using H = TCTeTipoHorarioIntervalo;
    switch (TipoHora) {
    case H::thSemHorario:
        return TEntregaGrupo::egSemHora;
    case H::thNoHorario:
    case H::thAteHorario:
    case H::thApartirHorario:
        return TEntregaGrupo::egComHora;
    case H::thNoIntervalo:
        return TEntregaGrupo::egNoInter;
    default:
        return TEntregaGrupo::egNenhum;
    }
}

} // namespace RUVeCTe
