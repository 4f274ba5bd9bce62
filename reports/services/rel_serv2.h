#pragma once

#include "reports/impresso.h"

#include <QList>
#include <QString>

namespace talvex::reports {

// What the service-order screens of layouts 2 and 4 (and the lists that print their orders) hand over.
struct ImpressaoOSLocacao {
    // The order screen's "ImprimirOS", or a list (the layout-2 and layout-4 search screens, the receivables
    // screen): a list print carries no promissory note, and the customer's street line and the request's
    // date and time, which only the order screen fills, stay empty.
    enum class Chamador { Tela, Lista };
    Chamador Origem = Chamador::Tela;
    QList<int> Ordens;        // the order on screen, or the listed orders in list order
    bool Promissoria = false; // "Promi&ssória" (CheckBoxDup)
    // The radio group "rbOSPrint": the order, or the return document (a copy for each party).
    enum class Documento { Ordem, Devolucao };
    Documento Imprimir = Documento::Ordem;
    // The instalments selected in the order's instalment grid (PARCELA), in selection order; none: all.
    QList<int> ParcelasSelecionadas;
    // The lessor's letterhead lines: when given, the order's heading is "ORDEM DE SERVIÇO" over them
    // instead of the company's letterhead (the order that follows a rental contract).
    QString Cabecalho;
};

// The rental service order of layouts 2 and 4 and its return document. The layouts differ in the days
// (whole in layout 2, with decimals in layout 4), the rental and service totals and the instalment number
// ("2/6" against "2").
class RelServLocacao : public Impresso {
public:
    RelServLocacao(int layout, TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const ImpressaoOSLocacao& entrada);
    int Layout() const { return m_layout; }

private:
    talvex::report::Report& montarOrdem(const ImpressaoOSLocacao& e, const QList<int>& ordens);
    talvex::report::Report& montarDevolucao(const ImpressaoOSLocacao& e, const QList<int>& ordens);
    int m_layout;
};

class TfrmRelServ2 : public RelServLocacao {
public:
    TfrmRelServ2(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
        : RelServLocacao(2, conexao, empresa, ini) {}
};

class TfrmRelServ4 : public RelServLocacao {
public:
    TfrmRelServ4(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
        : RelServLocacao(4, conexao, empresa, ini) {}
};

} // namespace talvex::reports
