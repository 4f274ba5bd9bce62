#pragma once

#include "transport/dao_vendas_transporte.h"

class TDataSet;

// The statements of the manifest screens that their datasets do not carry: keys, numbers, totals, one
// column of the header, the event batch; and the sales look-ups the sales data access offers. Every value
// travels bound; a column name comes from a fixed list. Nothing here commits: the caller's transaction holds
// it all.
class TModeloDAOMDFE : public talvex::transport::ConsultasVendasTransporte {
public:
    explicit TModeloDAOMDFE(TDBConnection& conexao);
    ~TModeloDAOMDFE() override;

    // The next internal key of a manifest.
    int GetSequence();
    // The next manifest number of the company (its CNPJ's digits), from the counter of its model and series
    // that only grows and stays locked to the end of the transaction; it is above every manifest of the table
    // (the numbers span companies). A deleted manifest never gives its number again.
    int ProximoNumero(const QString& empresa);
    // Why the manifest may not be deleted (authorised, closed, cancelled, denied, or sent without a final
    // answer), as the database's guard refuses it; empty when it may.
    QString MotivoNaoExcluir(int aID);
    // Q_CARGA and V_CARGA of the header (in insert or edit) from the document rows in the database.
    void AtualizarTotalizadores(int aID, TDataSet& AQuery);
    // One column of one header row; the column must be one the emission writes.
    void Atualizar(const QString& aCol, const QVariant& aValor, int aID);
    // The last event batch of the manifest, 0 without one.
    int ObterSeqEvento(int aID);
};

namespace talvex::transport {
// The series every manifest is issued in.
inline constexpr int kSerieMDFe = 1;
} // namespace talvex::transport
