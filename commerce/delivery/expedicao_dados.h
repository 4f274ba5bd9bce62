#pragma once

#include "sales/dao_saidas.h"

#include <QDate>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TModeloDAORotas;
class TModeloDAOItemSaidas;

namespace talvex::commerce {

// What the expedition filter screen hands the printouts.
struct FiltroExpedicao {
    QDate DataEntrega;
    QString IdRota; // empty: every route
    talvex::sales::EscolhaTripla FinanceiroEfetivado = talvex::sales::EscolhaTripla::Qualquer;
    bool Embarque = false; // "Embarque" chosen, else "Expedição"
    bool EmbarqueResumido = false;
    bool OcultarValores = true; // "Ocultar Valores Embarque"
};

// The separation line of an item: the whole boxes and the units left over of its quantity, when the product
// has a whole number of units per box; empty otherwise (no box size, or one below a whole unit).
QString LinhaSeparacao(double qtdeTotal, double qtdeVol);

// The rows of the expedition and loading reports of one delivery day, each in a query of its own on the
// given connection: the routes, the items and totals of a route or of one of its sales, the totals of every
// route, and the sales of a route. Every row set honours the same "Financeiro Efetivado" choice, so a route's
// items and totals count the sales its line stands for. Nothing is written or committed.
class ExpedicaoDados {
public:
    ExpedicaoDados(TDBConnection& conexao, const FiltroExpedicao& filtro);
    ~ExpedicaoDados();

    const FiltroExpedicao& Filtro() const { return m_filtro; }
    QString DataEntregaTexto() const;

    // The route lines (route, vehicle, carrier) of the day.
    void CarregarRotas();
    // The product lines of a route (codVenda 0) or of one sale of it.
    void CarregarItens(int idRota, int codVenda = 0);
    void CarregarTotalRota(int idRota);
    // The totals of every route of the day, whatever route the filter chose.
    void CarregarTotalGeral();
    void CarregarSaidas(int idRota);

    TDBQuery& Rotas() const { return *m_rotas; }
    TDBQuery& Itens() const { return *m_itens; }
    TDBQuery& TotalRota() const { return *m_totalRota; }
    TDBQuery& TotalGeral() const { return *m_totalGeral; }
    TDBQuery& Saidas() const { return *m_saidas; }

private:
    FiltroExpedicao m_filtro;
    std::unique_ptr<TDBQuery> m_rotas, m_itens, m_totalRota, m_totalGeral, m_saidas;
    std::unique_ptr<TModeloDAORotas> m_rotasDAO;
    std::unique_ptr<TModeloDAOItemSaidas> m_itensDAO, m_totalRotaDAO, m_totalGeralDAO;
    std::unique_ptr<TModeloDAOSaida> m_saidasDAO;
};

} // namespace talvex::commerce
