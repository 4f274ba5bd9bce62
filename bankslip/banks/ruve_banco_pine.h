#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Pine (643): its own slips, and those it collects through Bradesco (TRUVeBancoPineBradesco). Both send
// the same CNAB 400 file to Pine, with message, guarantor and invoice records, and read the same return.
class TRUVeBancoPine : public TRUVeBancoClass {
public:
    explicit TRUVeBancoPine(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message, the guarantor (Pine's own slips) and the NF-e records.
    void RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // Pine's CNAB 400 return: tax id and company code checked, the motives of a refusal.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // Positions 63 to 89 of the detail.
    virtual QString MontarNossoNumeroRemessa(TRUVeTitulo* RUVeTitulo);
    // Position 108 of the detail: who issues the slip.
    virtual QString DefineTipoEmissao(TRUVeTitulo* RUVeTitulo);
    virtual void LerNossoNumeroRetorno(const talvex::bankslip::CnabRecordReader& ALinha,
                                       TRUVeTitulo* RUVeTitulo);

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    bool BancoEmite() const;

    bool fCorrespondente = false;
};

class TRUVeBancoPineBradesco : public TRUVeBancoPine {
public:
    explicit TRUVeBancoPineBradesco(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarNossoNumeroRemessa(TRUVeTitulo* RUVeTitulo) override;
    QString DefineTipoEmissao(TRUVeTitulo* RUVeTitulo) override;
    void LerNossoNumeroRetorno(const talvex::bankslip::CnabRecordReader& ALinha,
                               TRUVeTitulo* RUVeTitulo) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};

namespace talvex::bankslip::pine {
// The return's occurrences and motives, which the bank's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias();
const TabelaMotivos& tabelaMotivos();
} // namespace talvex::bankslip::pine
