#pragma once

#include "components/ruve_ibptax.h"

#include <QString>
#include <memory>

class TUtils;

// The tax-estimate row of a code in the data module's ZQIBPTAX, refreshed from the service when it expired.
class TModeloDAOIBPTAX {
public:
    TModeloDAOIBPTAX();
    ~TModeloDAOIBPTAX();

    std::unique_ptr<TUtils> utils;
    TRUVeIBPTaxRetorno Retorno;
    TRUVeIBPTaxRetornoServico RetornoServico;

    void Consultar(const QString& aNCM);
    // Never raises: a failed query or store is logged, and ZQIBPTAX then holds the stored row (even an
    // expired one) or nothing.
    void ConsultarAPI(const QString& aNCM, const QString& aIDProduto, const QString& aDescricao,
                      const QString& aUnidade, const QString& aGTIN, double aValor);
    // Stores the last answer on a connection of its own, in a short transaction, so that the caller's
    // pending work is neither committed nor aborted. Raises on failure.
    void AtualizarRetornoAPI(const QString& aNCM, const QString& aDescricao, const QString& aUnidade,
                             int nRec);
};
