#pragma once

#include "sales/dao_saidas.h"

#include <QString>
#include <QVariantMap>

class TDBQuery;

namespace talvex::sales {
// What the items' data access runs on: the shared queries it fills (their connection is the work one).
struct ConsultasItemSaidas {
    TDBQuery* ZQItemVenda = nullptr;
    TDBQuery* ZQuery = nullptr;
};
} // namespace talvex::sales

// Tax totals of a sale's items in one query, the per-item listing for the fiscal documents and the route and
// commission questions of the reports. Results stay in the data module's ZQItemVenda or ZQuery; never
// commits.
class TModeloDAOItemSaidas {
public:
    enum class TTipoConsulta { tcDetalhe, tcTrailer };

    TModeloDAOItemSaidas();
    explicit TModeloDAOItemSaidas(const talvex::sales::ConsultasItemSaidas& consultas);

    talvex::sales::EscolhaTripla FinanceiroEfetivado = talvex::sales::EscolhaTripla::Qualquer;
    QString DespesasAcessoriasSaida; // "0" when empty

    // The statement text with :markers; CalculatedParams gives the values for the same arguments.
    QString GetCalculatedSQL(const QString& AIDSaida, const QString& ATipoVenda,
                             const QString& AAliquotaInterEstadual, int AOrdenacao, bool ASomarPorItem,
                             bool AStateInsertSaida) const;
    QVariantMap CalculatedParams(const QString& AIDSaida, const QString& ATipoVenda,
                                 const QString& AAliquotaInterEstadual, bool AStateInsertSaida) const;

    void ConsultarIDSaida(const QString& AIDSaida, const QString& AColOrdenacao,
                          const QString& AAliquotaInterEstadual);
    void ConsultarIDRecepcao(const QString& aIDsRecepcao);
    void SomarPeso(int aIDSaida);
    void SomarQtdePorUnidade(int aIDSaida);
    void CalcularValoresPorItem(int aID, double aAliqICMSInterEstadual);
    int GetSequence();

    void ConsultarPorRota(const QString& aIdRota, const QString& aIdSaida, const QString& aDataInicial,
                          const QString& aDataFinal, TTipoConsulta aTipoConsulta);
    void ConsultarPorRota(const QString& aIdRota, const QString& aIdSaida, const QString& aDataEntrega,
                          TTipoConsulta aTipoConsulta);
    void ConsultarPorRota(const QString& aIdRota, const QString& aIdCodVend, const QString& aDataInicial,
                          const QString& aDataFinal);

private:
    talvex::sales::ConsultasItemSaidas m_q;
};
