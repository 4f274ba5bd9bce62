#pragma once

#include "commerce/quotes/impressos_orcamento.h"
#include "reports/impresso.h"

namespace talvex::reports {

// Layout 2: the quote for resale or consumption, with the price without ST on request ("Imprimir ST"); its
// totals, signature, payment and closing sentence at the foot of every page.
class TfrmRelOrc2 : public Impresso {
public:
    TfrmRelOrc2(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    talvex::report::Report& Montar(int codVenda, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes);
};

// Layout 3: the landscape commercial proposal, items numbered from 1 with their IPI and ICMS, the carrier,
// and the totals and terms at the foot of every page.
class Tfrmrelorc3 : public Impresso {
public:
    Tfrmrelorc3(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    talvex::report::Report& Montar(int codVenda);

private:
    void montarRodape(talvex::report::Report& r, TDBQuery& orc);
};

// Layout 4: the compact list without letterhead, with the items' fiscal columns.
class Tfrmrelorc4 : public Impresso {
public:
    Tfrmrelorc4(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    talvex::report::Report& Montar(int codVenda, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes);
};

// The company's texts these layouts print: the letterhead lines and the name under the signature line.
struct TextosOrcamento {
    QString Cabecalho, Assinatura;
    static TextosOrcamento Ler(Impresso& impresso);
};

} // namespace talvex::reports
