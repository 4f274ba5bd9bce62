#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QStringList>

namespace talvex::reports {

// The datasets the sales-by-product screen opened (a list the screen left closed prints its heading only)
// and the choices its title repeats.
struct DadosVendaProduto {
    TDataSet *ItemVenda = nullptr, *SomaComissao = nullptr, *SomaVendas = nullptr;
    TDataSet *ServItem = nullptr, *SomaServ = nullptr, *Servicos = nullptr, *SomaServicos = nullptr;
    TDataSet *Recepcao = nullptr, *SomaRecepcao = nullptr;
    QDate Inicio, Fim;
    int CodCli = 0, CodGrupo = 0, CodFamilia = 0;
    QStringList Cfops;
    bool Monofasicos = false;
    bool ConsumoMesas = false;
};

// The products sold in a period with quantity, value and average price, the sales' freight, expenses,
// discounts and surcharges, the products and services of service orders, optionally the table consumption,
// and the grand total (A4, no letterhead).
class TfrmRelVendaProduto : public Impresso {
public:
    TfrmRelVendaProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // The datasets must stay open until the pages are built (preview or PDF).
    talvex::report::Report& Montar(const DadosVendaProduto& dados);
    talvex::report::Report& RelVendaProduto() { return *m_relatorio; }

    // Running totals, zeroed when the report starts.
    Currency TotalSaidas, TotalServPC, TotalServ, TotalAcrescimoItens;

private:
    talvex::report::Report* m_relatorio = nullptr;
    DadosVendaProduto m_dados; // the handlers read it while the pages are built
};

} // namespace talvex::reports
