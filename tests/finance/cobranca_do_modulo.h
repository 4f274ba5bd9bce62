#pragma once

#include "data/tdm.h"
#include "data/utils.h"
#include "finance/cobranca_bancaria.h"
#include "finance/dao_recebimentos.h"
#include "registers/dao_pessoa.h"

#include <memory>

namespace talvex::test {

// The slip screen's data over a run's data module, as the menu hands it over: the instalments screen's
// shared queries, the customer and receivables access over them and the open company.
inline finance::DadosCobranca cobrancaDoModulo(const Tdm* d) {
    finance::DadosCobranca c;
    c.Conexao = d->ZConnectionDB.get();
    c.Recebimentos = d->ZQRecebimentos.get();
    c.UltimaParcela = d->ZQUltimaParcela.get();
    c.Pessoa = d->ZQPessoa.get();
    c.PessoaDAO = std::make_shared<TModeloDAOPessoa>(
        registers::ConsultasPessoa{d->ZConnectionDB.get(), d->ZQPessoa.get(), d->ZQPessoaIndIntermed.get(),
                                   d->ZQUpdate.get(), d->ZQuery.get()});
    c.RecebimentosDAO = std::make_shared<TModeloDAORecebimentos>(finance::ConsultasRecebimentos{
        d->Ini.get(), d->ZConnectionDB.get(), d->ZQRecebimentos.get(), d->ZQuery.get()});
    c.Ini = d->Ini.get();
    c.Utils = d->Utils.get();
    c.Empresa = finance::TEmpresaBoleto::DaEmpresa(d->ZQEmpresa.get());
    return c;
}

} // namespace talvex::test
