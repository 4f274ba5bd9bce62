#pragma once

#include "data/tdm.h"
#include "sales/dao_saidas.h"
#include "sales/modelo_fiscal_nfe.h"
#include "sales/venda_dados.h"
#include "tests/fiscaltables/fiscal_fixture.h"
#include "tests/registers/dm_fixture.h"

namespace talvex::test {

// The work connection and the sales' shared queries of a run's data module, as the sales desk hands them
// over.
inline sales::ConsultasSaida saidasDoModulo(const Tdm* d) {
    return {d->ZConnectionDB.get(), d->ZQSaidas.get(), d->ZQUpdate.get(), d->ZQuery.get(), d->ZQuery2.get()};
}
inline sales::ConsultasSaida saidasDoModulo(ModuloNoBanco& m) {
    return saidasDoModulo(&m.dados());
}
inline sales::ConsultasSaida saidasDoModulo(const FiscalDm& f) {
    return saidasDoModulo(f.d.get());
}

// The desk's shared queries of the data module that the NF-e road and its filling are built over.
inline ConsultasNFe consultasNFeDoModulo(const Tdm* d) {
    ConsultasNFe c;
    c.ZConnectionDB = d->ZConnectionDB.get();
    c.Ini = d->Ini.get();
    c.ZQSaidas = d->ZQSaidas.get();
    c.ZQItemVenda = d->ZQItemVenda.get();
    c.ZQProduto = d->ZQProduto.get();
    c.ZQIBPTAX = d->ZQIBPTAX.get();
    c.ZQEmpresa = d->ZQEmpresa.get();
    c.ZQCidade = d->ZQCidade.get();
    c.ZQParamNF = d->ZQParamNF.get();
    c.ZQCFOP = d->ZQCFOP.get();
    c.ZQNCM = d->ZQNCM.get();
    c.ZQPessoa = d->ZQPessoa.get();
    c.ZQFornecedor = d->ZQFornecedor.get();
    c.ZQPessoaIndIntermed = d->ZQPessoaIndIntermed.get();
    c.ZQPaises = d->ZQPaises.get();
    c.ZQRecebimentos = d->ZQRecebimentos.get();
    c.ZQRefChaveNFe = d->ZQRefChaveNFe.get();
    c.ZQUpdate = d->ZQUpdate.get();
    c.ZQuery = d->ZQuery.get();
    c.ZQuery2 = d->ZQuery2.get();
    c.ZQEstoque = d->ZQEstoque.get();
    c.ZQEstoqueLocalidadeDAO = d->ZQEstoqueLocalidadeDAO.get();
    return c;
}

// What a sale takes of the data module, as the menu hands it over.
inline sales::FonteVenda fonteVendaDoModulo(const Tdm* d) {
    const ConsultasNFe c = consultasNFeDoModulo(d);
    return {c.ZConnectionDB, c.Ini,         d->Utils.get(), c.ZQNCM,    c.ZQCFOP,
            c.ZQParamNF,     c.ZQItemVenda, c.ZQuery,       c.ZQEmpresa};
}
inline sales::FonteVenda fonteVendaDoModulo(ModuloNoBanco& m) {
    return fonteVendaDoModulo(&m.dados());
}
inline sales::FonteVenda fonteVendaDoModulo(const FiscalDm& f) {
    return fonteVendaDoModulo(f.d.get());
}

} // namespace talvex::test
