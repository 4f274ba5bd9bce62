#include "app/cadastros_do_programa.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"

namespace talvex::app {

registers::ConsultasEmpresa ConsultasEmpresaDoPrograma() {
    if (!dm)
        throw ERUVeException(QStringLiteral("Módulo de dados não iniciado."));
    const Tdm& d = *dm;
    return {d.ZConnectionDB.get(), d.ZConnectionEMPRESA.get(), d.ZQEmpresa.get(), d.Ini.get(), d.Utils.get()};
}

} // namespace talvex::app
