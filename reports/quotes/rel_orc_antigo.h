#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

namespace talvex::reports {

// The older screens' quote on A4, "Proposta Comercial": letterhead, customer (registered or named on the
// quote), requester, vehicle, the services, the products with their compositions, totals, payment and
// signature. A quote of a customer without register or city prints with the quote's own data.
class Tfrmrelorc : public Impresso {
public:
    Tfrmrelorc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    struct Opcoes {
        bool OcultarValores = false;  // the entry screen's "Oc&ultar Valores"
        bool OcultarSoPrecos = false; // OPCAO_OCULTAR_SO_PRECOS_PRODUTOS: only the products' prices hidden
        bool SemDescPercent = false;  // OPCAO_ORCAMENTO_SEM_DESC_PERCENT
    };
    talvex::report::Report& Montar(int codVenda, const Opcoes& opcoes);
    // The options the company sets, with the entry screen's box.
    Opcoes OpcoesDaEmpresa(bool ocultarValores);

private:
    // The layout, part by part, in printing order.
    void montarCabecalho(talvex::report::Report& r, TDBQuery& venda, TDBQuery& veiculo);
    void montarServicos(talvex::report::Report& r, TDBQuery& servicos, bool temServicos, bool ocultaTudo);
    void montarProdutos(talvex::report::Report& r, TDBQuery& itens, const Opcoes& o);
    void montarResumo(talvex::report::Report& r, TDBQuery& venda, Currency totalServ, bool temServicos,
                      bool ocultaTudo, const Opcoes& o);
};

// "Composição: 3 - ...", then "Itens da composição:" with each sub-item's quantity times the composition's:
// the lines a product item with a composition adds under its description, empty without one.
QString TextoComposicao(TDBConnection& conexao, int codProdComp);

} // namespace talvex::reports
