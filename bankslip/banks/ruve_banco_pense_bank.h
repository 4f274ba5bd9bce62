#pragma once

#include "bankslip/banks/ruve_banco_brasil.h"

// Pense Bank: Banco do Brasil's layout under its own name, with "000" before the nosso número on the slip and
// plainer agency and wallet fields.
class TRUVeBancoPenseBank : public TRUVeBancoBrasil {
public:
    explicit TRUVeBancoPenseBank(TRUVeBanco* AOwner);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;

    // "000" and Banco do Brasil's full nosso número; only the barcode uses it.
    QString ComporNossoNumero(TRUVeTitulo* ATitulo);

protected:
    QString nossoNumeroCodigoBarras(TRUVeTitulo* ATitulo) override;
};
