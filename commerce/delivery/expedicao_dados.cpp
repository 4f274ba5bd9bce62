/*
 * Runs the queries behind the expedition and loading printouts. The constructor copies the filter,
 * creates the queries on the caller's connection and binds each to a data access object; a
 * Carregar method then fills one row set, which the caller reads through the matching accessor. As
 * no two row sets share a query, a report can walk the routes while it reloads items, totals and
 * sales for the current one.
 */
#include "commerce/delivery/expedicao_dados.h"

#include "commerce/delivery/modelo_dao_rotas.h"
#include "platform/db/query.h"
#include "sales/dao_item_saidas.h"

#include <cmath>

namespace talvex::commerce {

using TTipo = TModeloDAOItemSaidas::TTipoConsulta;

// Both numbers lose their fraction before the division: 29.9 in boxes of 12.5 becomes 29 and 12,
// so the line says 2 boxes and 5 units.
QString LinhaSeparacao(double qtdeTotal, double qtdeVol) {
    const auto q = static_cast<long long>(std::trunc(qtdeTotal));
    const auto v = static_cast<long long>(std::trunc(qtdeVol));
    // A box of less than one whole unit gives no divisor: no line rather than a made-up count.
    if (qtdeVol <= 0 || v <= 0)
        return {};
    return QStringLiteral("Separação: Qtde de caixas = %1    Qtde de unidades = %2").arg(q / v).arg(q % v);
}

ExpedicaoDados::ExpedicaoDados(TDBConnection& conexao, const FiltroExpedicao& filtro) : m_filtro(filtro) {
    for (auto* q : {&m_rotas, &m_itens, &m_totalRota, &m_totalGeral, &m_saidas})
        *q = std::make_unique<TDBQuery>(&conexao);
    m_rotasDAO = std::make_unique<TModeloDAORotas>(*m_rotas);
    m_rotasDAO->FFinanceiroEfetivado = filtro.FinanceiroEfetivado;
    const auto itens = [&](TDBQuery& q) {
        // The one query fills both slots, so this object's rows always land in the query that the
        // accessor returns.
        auto dao = std::make_unique<TModeloDAOItemSaidas>(talvex::sales::ConsultasItemSaidas{&q, &q});
        dao->FinanceiroEfetivado = filtro.FinanceiroEfetivado;
        return dao;
    };
    m_itensDAO = itens(*m_itens);
    m_totalRotaDAO = itens(*m_totalRota);
    m_totalGeralDAO = itens(*m_totalGeral);
    talvex::sales::ConsultasSaida s;
    s.ZQSaidas = s.ZQuery = m_saidas.get();
    m_saidasDAO = std::make_unique<TModeloDAOSaida>(s);
    m_saidasDAO->FinanceiroEfetivado = filtro.FinanceiroEfetivado;
}

// Defined here because the unique_ptr members need complete types, which the header merely
// declares.
ExpedicaoDados::~ExpedicaoDados() = default;

QString ExpedicaoDados::DataEntregaTexto() const {
    return m_filtro.DataEntrega.toString(QStringLiteral("dd/MM/yyyy"));
}

void ExpedicaoDados::CarregarRotas() {
    m_rotasDAO->ConsultarEntregas(DataEntregaTexto(), m_filtro.IdRota);
}

void ExpedicaoDados::CarregarItens(int idRota, int codVenda) {
    // A codVenda of 0 or less goes out as an empty text, which asks for the whole route.
    m_itensDAO->ConsultarPorRota(QString::number(idRota),
                                 codVenda > 0 ? QString::number(codVenda) : QString(), DataEntregaTexto(),
                                 TTipo::tcDetalhe);
}

void ExpedicaoDados::CarregarTotalRota(int idRota) {
    m_totalRotaDAO->ConsultarPorRota(QString::number(idRota), QString(), DataEntregaTexto(),
                                     TTipo::tcTrailer);
}

void ExpedicaoDados::CarregarTotalGeral() {
    m_totalGeralDAO->ConsultarPorRota(QString(), QString(), DataEntregaTexto(), TTipo::tcTrailer);
}

void ExpedicaoDados::CarregarSaidas(int idRota) {
    m_saidasDAO->ConsultarPorRota(QString::number(idRota), DataEntregaTexto());
}

} // namespace talvex::commerce
