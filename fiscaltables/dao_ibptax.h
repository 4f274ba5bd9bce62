#pragma once

#include "components/ruve_ibptax.h"

#include <QString>
#include <functional>
#include <memory>

class TCustomIniFile;
class TUtils;
class TDataSet;
class TDBConnection;
class TDBQuery;

// What the tax-estimate look-up works on: the query it fills with the code's row, the company row (the
// service's token, the company's tax id and state), the work connection whose server a refresh is stored
// on, and the service component, configured when the look-up needs it.
struct ConsultasIBPTAX {
    TDBQuery* ZQIBPTAX = nullptr;
    const TDataSet* ZQEmpresa = nullptr;
    const TDBConnection* ZConnectionDB = nullptr;
    std::function<TRUVeIBPTax&()> Servico;

    // The given query, company row and work connection, and the run's service configured from the settings
    // and that company row.
    static ConsultasIBPTAX Sobre(TDBQuery& ibptax, const TDataSet& empresa, const TDBConnection& trabalho,
                                 TCustomIniFile& ini);
};

// The tax-estimate row of a code in the given ZQIBPTAX, refreshed from the service when it expired.
class TModeloDAOIBPTAX {
public:
    explicit TModeloDAOIBPTAX(ConsultasIBPTAX consultas);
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

private:
    QString Token() const;
    QString Empresa(const char* coluna) const;

    ConsultasIBPTAX m_c;
};
