#pragma once

// The sales-by-product screen's datasets handed to its printout.
#include "platform/db/query.h"
#include "reports/sales/rel_venda_produto.h"
#include "sales/venda_produto_relatorio.h"

namespace talvex::app {

inline talvex::reports::DadosVendaProduto DadosVendaProdutoDe(const talvex::sales::RelatorioVendaProduto& r) {
    talvex::reports::DadosVendaProduto d;
    d.ItemVenda = r.ZQItemVenda.get();
    d.SomaComissao = r.ZQSomacomissao.get();
    d.SomaVendas = r.ZQSomaVendas.get();
    d.ServItem = r.ZQServItem.get();
    d.SomaServ = r.ZQSomaServ.get();
    d.Servicos = r.ZQServicos.get();
    d.SomaServicos = r.ZQSomaServicos.get();
    d.Recepcao = r.ZQRecepcao.get();
    d.SomaRecepcao = r.ZQSomaRecepcao.get();
    const talvex::sales::FiltrosVendaProduto& f = r.Filtros;
    d.Inicio = f.DataInicial;
    d.Fim = f.DataFinal;
    d.CodCli = f.CodCli;
    d.CodGrupo = f.CodGrupo;
    d.CodFamilia = f.CodFamilia;
    d.Cfops = f.Cfops;
    d.Monofasicos = f.Monofasicos;
    d.ConsumoMesas = f.ConsumoMesas;
    return d;
}

} // namespace talvex::app
