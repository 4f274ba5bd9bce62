#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QList>
#include <QString>

namespace talvex::reports {

// What a service-order search screen hands its "&Listagem" over: the orders it lists, in list order, and its
// filter controls as they stand.
struct ListagemOS {
    QList<int> Ordens;
    // "MaskEdit1", "MaskEdit2" as shown ("  /  /    " when empty) and the date kind of "ComboBoxDATA".
    QString DataInicial, DataFinal, ClassificacaoData;
    // Layouts 2 and 4: the product and group look-ups (-1: no choice) with the texts they show.
    int CodProd = -1;
    QString TextoProduto;
    int CodGrupo = -1;
    QString TextoGrupo;
    bool DetalharProdutos = true; // "Detalhar Produtos"
    bool DetalharServicos = true; // "Detalhar Serviços" (layouts 2 and 4)
};

// The title's filter line for the dates typed (empty when neither is).
QString LinhaFiltroListagem(const ListagemOS& l);

// The list of a service-order search, one line per order, optionally with its items, in landscape A4 and
// without letterhead. Layout 1 (also for layout 3) details product items; layouts 2 and 4 product items with
// rental and return figures, service items and the products' totals. The items are read by the printout, so
// the search screen's own item grids stay as they were.
class RelConsPrestServ : public Impresso {
public:
    RelConsPrestServ(int layout, TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const ListagemOS& listagem);

    // Layouts 2 and 4: the printed product lines' totals, zeroed as each preparation starts.
    Currency SomaQtde, SomaLocacao, SomaQtdeDevolvida, SomaValorDevolvido, SomaQtdeRestante,
        SomaValorRestante;

private:
    talvex::report::Report& montarLayout1(const ListagemOS& l);
    talvex::report::Report& montarLocacao(const ListagemOS& l);
    void montarItensLocacao(talvex::report::Report& r, TDBQuery& produtos, TDBQuery& servicos,
                            const ListagemOS& l);
    int m_layout;
};

class TfrmRelConsPrestServ : public RelConsPrestServ {
public:
    TfrmRelConsPrestServ(TDBConnection& c, const TDataSet& e, TCustomIniFile& i)
        : RelConsPrestServ(1, c, e, i) {}
};
class TfrmRelConsPrestServ2 : public RelConsPrestServ {
public:
    TfrmRelConsPrestServ2(TDBConnection& c, const TDataSet& e, TCustomIniFile& i)
        : RelConsPrestServ(2, c, e, i) {}
};
class TfrmRelConsPrestServ4 : public RelConsPrestServ {
public:
    TfrmRelConsPrestServ4(TDBConnection& c, const TDataSet& e, TCustomIniFile& i)
        : RelConsPrestServ(4, c, e, i) {}
};

} // namespace talvex::reports
