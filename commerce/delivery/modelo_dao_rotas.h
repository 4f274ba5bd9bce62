#pragma once

#include "sales/dao_saidas.h"

#include <QString>

class Tdm;
class TDBQuery;

// The route questions of the expedition printouts and the commission statements. Both leave their rows in the
// shared query they were given (the data module's ZQuery); neither commits.
class TModeloDAORotas {
public:
    explicit TModeloDAORotas(TDBQuery& zquery);

    // The calling screen's "Financeiro Efetivado" box: checked, unchecked or grayed (either).
    talvex::sales::EscolhaTripla FFinanceiroEfetivado = talvex::sales::EscolhaTripla::Qualquer;

    // The routes with deliveries on the date ("dd/mm/yyyy"), one row per route, delivery vehicle and carrier
    // (id_rota, descricao, MODELO, RAZAOSOC), by route name. An empty idRota is every route; a key that is
    // no number is refused.
    void ConsultarEntregas(const QString& aDataEntrega, const QString& idRota);
    // The routes of the sales delivered in the period (both days included) by the sellers of the comma list,
    // one row per route, carrier and supervisor (RAZAOSOC, supervisor). A code that is no number is refused.
    void ConsultarVendas(const QString& aDataInicial, const QString& aDataFinal, const QString& aCodVend);

    TDBQuery& Query() const { return m_query; }

private:
    TDBQuery& m_query;
};
