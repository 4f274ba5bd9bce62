#pragma once

#include "bankslip/ruve_banco_class.h"

// Citibank, bank 745: a modulus-11 digit of the nosso número, a free field of wallet, account and number,
// and CNAB 240 remittances of segments P and Q whose lot trailer sums the file's titles. A CNAB 400
// remittance, which has no detail record here, is refused.
class TRUVeBancoCitiBank : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCitiBank(TRUVeBanco* AOwner);

    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

protected:
    // The CNAB 240 remittance on the standard path (segments P and Q, the generic trailers): the agreement is
    // the assignor's code, the bank knows only who issues the slip, and its own kinds and movements.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    // The nosso número's digits, weighed 2 to 9 from the right by the standard digit (0 for remainders 0
    // and 1).
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
};
