#include "app/cadastros_do_programa.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_cons_vend.h"

namespace talvex::app {

registers::ConsultasEmpresa ConsultasEmpresaDoPrograma() {
    if (!dm)
        throw ERUVeException(QStringLiteral("Módulo de dados não iniciado."));
    const Tdm& d = *dm;
    return {d.ZConnectionDB.get(), d.ZConnectionEMPRESA.get(), d.ZQEmpresa.get(), d.Ini.get(), d.Utils.get()};
}

registers::SessaoBanco SessaoDoPrograma() {
    return registers::SessaoDaConexao(*ConsultasEmpresaDoPrograma().ZConnectionDB);
}

TFormClass TelaFornecedores() {
    return FormClass<TfrmConsForn>([](QWidget* dono) { return new TfrmConsForn(SessaoDoPrograma(), dono); });
}

TFormClass TelaVendedores() {
    return FormClass<Tfrmconsvend>([](QWidget* dono) { return new Tfrmconsvend(SessaoDoPrograma(), dono); });
}

} // namespace talvex::app
