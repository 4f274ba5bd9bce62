#pragma once

#include "registers/etiquetas_produto.h"
#include "reports/impresso.h"

namespace talvex::report {
class ReportBand;
}

namespace talvex::reports {

// "Relatório de Produtos" over the product register's list, in its order: the product list with prices,
// costs and stock (or the marketing table), or the commission table.
class TFrmReportProduto : public Impresso {
public:
    TFrmReportProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const talvex::registers::OpcoesRelatorioProduto& opcoes,
                                   TDataSet& produtos);

private:
    void estoquePorLocalidade(talvex::report::Report& r, talvex::report::ReportBand& linha,
                              TDataSet& produtos);

    const TDataSet& m_empresaDados;
};

// The price table: the set with tax-substitution columns, then the set with the term price, each a pass
// over the whole list; the plain set when neither is chosen. The page title names the class of the product
// being printed when the page starts.
class TFrmReportProdutoTabelaPrecos : public Impresso {
public:
    TFrmReportProdutoTabelaPrecos(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(bool semST, bool prazo, TDataSet& produtos);
};

// The price table by state: the state's resale columns, the consumer columns in the home state only, the
// columns the boxes leave. A column hidden by the state or its box stays empty on every line; the
// promotional values print only for products flagged for price lists 2 and 3.
class TFrmReportProdutoL1 : public Impresso {
public:
    TFrmReportProdutoL1(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const talvex::registers::OpcoesPrecosPorUF& opcoes, TDataSet& produtos);
};

} // namespace talvex::reports
