#pragma once

#include "bankslip/ruve_banco_class.h"

// Pefisa, bank 174: CNAB 400 with a 710-character detail (the standard 400 positions and 310 of the
// assignor's address, the payer's e-mail, more discounts and divergent-payment terms), an optional message
// record, daily interest, and its own return reader with four-digit motive texts. It writes no CNAB 240.
class TRUVeBancoPefisa : public TRUVeBancoClass {
public:
    explicit TRUVeBancoPefisa(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    void CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message record: the lines after the first, which stays on the slip.
    void RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // Pefisa's CNAB 400 return: the company code as branch and account, four-digit motives.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
