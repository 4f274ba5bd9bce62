#include "app/vendas_do_programa.h"

#include "data/tdm.h"

namespace talvex::app {

sales::ConsultasSaida SaidasDoPrograma(Tdm& d) {
    return {d.ZConnectionDB.get(), d.ZQSaidas.get(), d.ZQUpdate.get(), d.ZQuery.get(), d.ZQuery2.get()};
}

sales::FonteVenda FonteVendaDoPrograma(Tdm& d) {
    const ConsultasNFe c = ConsultasNFeDoPrograma(d);
    return {c.ZConnectionDB, c.Ini,         d.Utils.get(), c.ZQNCM,    c.ZQCFOP,
            c.ZQParamNF,     c.ZQItemVenda, c.ZQuery,      c.ZQEmpresa};
}

ConsultasNFe ConsultasNFeDoPrograma(Tdm& d) {
    ConsultasNFe c;
    c.ZConnectionDB = d.ZConnectionDB.get();
    c.Ini = d.Ini.get();
    c.ZQSaidas = d.ZQSaidas.get();
    c.ZQItemVenda = d.ZQItemVenda.get();
    c.ZQProduto = d.ZQProduto.get();
    c.ZQIBPTAX = d.ZQIBPTAX.get();
    c.ZQEmpresa = d.ZQEmpresa.get();
    c.ZQCidade = d.ZQCidade.get();
    c.ZQParamNF = d.ZQParamNF.get();
    c.ZQCFOP = d.ZQCFOP.get();
    c.ZQNCM = d.ZQNCM.get();
    c.ZQPessoa = d.ZQPessoa.get();
    c.ZQFornecedor = d.ZQFornecedor.get();
    c.ZQPessoaIndIntermed = d.ZQPessoaIndIntermed.get();
    c.ZQPaises = d.ZQPaises.get();
    c.ZQRecebimentos = d.ZQRecebimentos.get();
    c.ZQRefChaveNFe = d.ZQRefChaveNFe.get();
    c.ZQUpdate = d.ZQUpdate.get();
    c.ZQuery = d.ZQuery.get();
    c.ZQuery2 = d.ZQuery2.get();
    c.ZQEstoque = d.ZQEstoque.get();
    c.ZQEstoqueLocalidadeDAO = d.ZQEstoqueLocalidadeDAO.get();
    return c;
}

} // namespace talvex::app
