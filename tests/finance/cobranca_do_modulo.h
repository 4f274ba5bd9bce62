#pragma once

#include "data/tdm.h"
#include "data/utils.h"
#include "finance/cobranca_bancaria.h"
#include "finance/dao_recebimentos.h"

#include <memory>

namespace talvex::test {

// The slip screen's data over a run's data module, as the menu hands it over: the receivables access, the
// instalments it lists (read by their keys) and the open company.
inline finance::DadosCobranca cobrancaDoModulo(const Tdm* d, const QList<int>& listadas = {}) {
    finance::DadosCobranca c;
    c.Conexao = d->ZConnectionDB.get();
    c.RecebimentosDAO = std::make_shared<TModeloDAORecebimentos>(finance::ConsultasRecebimentos{
        d->Ini.get(), d->ZConnectionDB.get(), d->ZQRecebimentos.get(), d->ZQuery.get()});
    if (!listadas.isEmpty())
        c.Parcelas = c.RecebimentosDAO->ConsultarBoletos(listadas);
    c.Ini = d->Ini.get();
    c.Utils = d->Utils.get();
    c.Empresa = finance::TEmpresaBoleto::DaEmpresa(d->ZQEmpresa.get());
    return c;
}

} // namespace talvex::test
