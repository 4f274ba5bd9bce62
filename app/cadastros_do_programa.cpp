#include "app/cadastros_do_programa.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_cons_vend.h"
#include "registers/frm_pessoa.h"
#include "registers/pessoa_dados.h"

namespace talvex::app {

registers::ConsultasEmpresa ConsultasEmpresaDoPrograma(const Tdm& d) {
    return {d.ZConnectionDB.get(), d.ZConnectionEMPRESA.get(), d.ZQEmpresa.get(), d.Ini.get(), d.Utils.get()};
}

registers::ConsultasEmpresa ConsultasEmpresaDoPrograma() {
    if (!dm)
        throw ERUVeException(QStringLiteral("Módulo de dados não iniciado."));
    return ConsultasEmpresaDoPrograma(*dm);
}

registers::SessaoBanco SessaoDoPrograma(const Tdm& modulo) {
    return registers::SessaoDaConexao(*modulo.ZConnectionDB);
}

registers::SessaoBanco SessaoDoPrograma() {
    return registers::SessaoDaConexao(*ConsultasEmpresaDoPrograma().ZConnectionDB);
}

TFormClass TelaFornecedores() {
    return FormClass<TfrmConsForn>([](QWidget* dono) { return new TfrmConsForn(SessaoDoPrograma(), dono); });
}

namespace {
registers::ContextoPessoa contextoPessoa() {
    if (!dm)
        throw ERUVeException(QStringLiteral("Módulo de dados não iniciado."));
    const Tdm& d = *dm;
    return {d.ZQEmpresa.get(),
            {d.ZConnectionDB.get(), d.ZQPessoa.get(), d.ZQPessoaIndIntermed.get(), d.ZQUpdate.get(),
             d.ZQuery.get()}};
}
} // namespace

TFormClass TelaPessoas() {
    return FormClass<TFrmPessoa>(
        [](QWidget* dono) { return new TFrmPessoa(SessaoDoPrograma(), false, contextoPessoa(), dono); });
}

TFormClass TelaPessoasPetShop() {
    return FormClass<TFrmPessoaPetShop>(
        [](QWidget* dono) { return new TFrmPessoaPetShop(SessaoDoPrograma(), contextoPessoa(), dono); });
}

TFormClass TelaVendedores() {
    return FormClass<Tfrmconsvend>([](QWidget* dono) { return new Tfrmconsvend(SessaoDoPrograma(), dono); });
}

} // namespace talvex::app
