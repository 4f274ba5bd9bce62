#pragma once

#include "reports/finance/recibo_layout.h"
#include "reports/impresso.h"

#include <QList>

namespace talvex::reports {

// What the payables screen hands over: the instalment rows (ID_VCTOCOMPRA) in selection order and the
// supplier of the current row.
struct PedidoReciboPago {
    QList<int> Parcelas;
    int CodForn = 0;
};

// "COMPROVANTE DE PAGAMENTO": the receipt the supplier signs for the instalments the company paid.
class Tfrmrelcomppag : public Impresso {
public:
    Tfrmrelcomppag(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const PedidoReciboPago& pedido);
    talvex::report::Report& RelatCompPag() { return *m_relatorio; }

    QDate Hoje = QDate::currentDate();
    SomasRecibo Somas;

private:
    ModeloRecibo m_modelo;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
