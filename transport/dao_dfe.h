#pragma once

#include "transport/dao_vendas_transporte.h"
#include "transport/familia_dfe.h"

class TDataSet;

namespace talvex::transport {

// The statements of a transport document's screens that their datasets do not carry: keys, numbers, the
// cargo totals, one column of the header, the event batch; and the sales look-ups. The family names the
// tables and columns (fixed names; every value travels bound). Nothing here commits: the caller's
// transaction holds it all.
class ModeloDAODFe : public ConsultasVendasTransporte {
public:
    ModeloDAODFe(TDBConnection& conexao, const FamiliaDFe& familia);
    ~ModeloDAODFe() override;

    const FamiliaDFe& Familia() const { return m_familia; }

    // The next internal key of a header, from the family's sequence.
    int GetSequence();
    // The next number of the company (its CNPJ's digits), from the counter of the family's model and series
    // that only grows and stays locked to the end of the transaction: two workstations saving at once never
    // take the same number, and a deleted document never gives its number again.
    int ProximoNumero(const QString& empresa);
    // Why the document may not be deleted (authorised, closed, cancelled, denied, or sent without a final
    // answer), as the database's guard refuses it; empty when it may.
    QString MotivoNaoExcluir(int aID);
    // Q_CARGA and V_CARGA of the header (in insert or edit), and QTDE_VOLUME_CARGA where the documents carry
    // volumes, from the document rows in the database; no rows give 0.
    void AtualizarTotalizadores(int aID, TDataSet& AQuery);
    // One column of one header row; the column must be one the emission writes.
    void Atualizar(const QString& aCol, const QVariant& aValor, int aID);
    // The last event batch of the document, 0 without one.
    int ObterSeqEvento(int aID);

private:
    const FamiliaDFe& m_familia;
};

} // namespace talvex::transport
