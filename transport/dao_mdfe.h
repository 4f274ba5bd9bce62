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
    // The next manifest number over the whole table (the number spans companies), drawn under a lock held to
    // the end of the transaction, so two workstations saving at once never take the same number.
    int ProximoNumero();
    // Q_CARGA and V_CARGA of the header (in insert or edit) from the document rows in the database.
    void AtualizarTotalizadores(int aID, TDataSet& AQuery);
    // One column of one header row; the column must be one the emission writes.
    void Atualizar(const QString& aCol, const QVariant& aValor, int aID);
    // The last event batch of the manifest, 0 without one.
    int ObterSeqEvento(int aID);
};
