/*
 * Hands the register screens the data module's connections, queries and settings as plain
 * pointers, so the module keeps ownership and must outlive whatever holds them. The screen
 * functions build nothing themselves: each wraps a lambda that makes the screen for a given owner.
 * That lambda reads the session when it runs, so a screen gets the work connection's login as it
 * stands at that moment.
 */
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
    // Filled by position: the order must match the fields of the struct.
    return {d.ZConnectionDB.get(), d.ZConnectionEMPRESA.get(), d.ZQEmpresa.get(), d.Ini.get(), d.Utils.get()};
}

registers::SessaoBanco SessaoDoPrograma(const Tdm& modulo) {
    // Dereferences the work connection, which must therefore already exist.
    return registers::SessaoDaConexao(*modulo.ZConnectionDB);
}

TFormClass TelaFornecedores(Tdm& modulo) {
    return FormClass<TfrmConsForn>(
        [&modulo](QWidget* dono) { return new TfrmConsForn(SessaoDoPrograma(modulo), dono); });
}

namespace {
registers::ContextoPessoa contextoPessoa(const Tdm& d) {
    return {d.ZQEmpresa.get(),
            {d.ZConnectionDB.get(), d.ZQPessoa.get(), d.ZQPessoaIndIntermed.get(), d.ZQUpdate.get(),
             d.ZQuery.get()}};
}
} // namespace

TFormClass TelaPessoas(Tdm& modulo) {
    // The module is captured by reference, so it has to be alive at every call of the lambda, not
    // just here.
    return FormClass<TFrmPessoa>([&modulo](QWidget* dono) {
        return new TFrmPessoa(SessaoDoPrograma(modulo), false, contextoPessoa(modulo), dono);
    });
}

TFormClass TelaPessoasPetShop(Tdm& modulo) {
    return FormClass<TFrmPessoaPetShop>([&modulo](QWidget* dono) {
        return new TFrmPessoaPetShop(SessaoDoPrograma(modulo), contextoPessoa(modulo), dono);
    });
}

TFormClass TelaVendedores(Tdm& modulo) {
    return FormClass<Tfrmconsvend>(
        [&modulo](QWidget* dono) { return new Tfrmconsvend(SessaoDoPrograma(modulo), dono); });
}

} // namespace talvex::app
