#pragma once

#include "transport/dao_vendas_transporte.h"

class TDataSet;

// The statements of the bill-of-lading screens that their datasets do not carry: keys, numbers, totals, the
// ICMS of the header, one column of the header, the event batch; and the sales look-ups. Every value travels
// bound; a column name comes from a fixed list. Nothing here commits: the caller's transaction holds it all.
class TModeloDAOCTE : public talvex::transport::ConsultasVendasTransporte {
public:
    explicit TModeloDAOCTE(TDBConnection& conexao);
    ~TModeloDAOCTE() override;

    // The next internal key, from the sequence the service orders share (so a key never meets an order's
    // key in the instalments, which both keep under "CODSERV").
    int GetSequence();
    // The next CT-e number of the company (its CNPJ's digits), from the counter of its model and series that
    // only grows and stays locked to the end of the transaction: two workstations saving at once never take
    // the same number, and a deleted CT-e never gives its number again.
    int ProximoNumero(const QString& empresa);
    // Why the CT-e may not be deleted (authorised, cancelled, denied, or sent without a final answer), as the
    // database's guard refuses it; empty when it may.
    QString MotivoNaoExcluir(int aID);
    // Q_CARGA, V_CARGA and QTDE_VOLUME_CARGA of the header (in insert or edit) from the document rows in the
    // database; no rows give 0.
    void AtualizarTotalizadores(int aID, TDataSet& AQuery);
    // Base, rate and value of the ICMS from the components and the header's situation, then the service
    // total and the value to receive (the ICMS on top of the components).
    void AtualizarImpostos(int aID, TDataSet& AQuery);
    // One column of one header row; the column must be one the emission writes.
    void Atualizar(const QString& aCol, const QVariant& aValor, int aID);
    // The last event batch of the CT-e, 0 without one.
    int ObterSeqEvento(int aID);
};

namespace talvex::transport {
// The series every CT-e is issued in.
inline constexpr int kSerieCTe = 0;
// An amount rounded to cents, halves away from zero.
double Arredondar2(double v);
} // namespace talvex::transport
