#include "fiscal/cte/cte_classes.h"

namespace RUVeCTe {

TCTe::TCTe() = default;
TCTe::~TCTe() = default;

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
