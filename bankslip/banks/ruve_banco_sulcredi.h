#pragma once

#include "bankslip/ruve_banco_class.h"

// Sulcredi, bank 322: a 19-digit title number of agreement, "9" and sequence with a modulus-10 digit, the
// whole number in the free field, CNAB 240 remittances of segments P, Q and R with its own headers and
// trailers, and its own return reader. It writes no CNAB 400.
class TRUVeBancoSulcredi : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSulcredi(TRUVeBanco* AOwner);

    // "2" for a simple wallet, "1" for a registered or electronic one.
    QString DefineTipoCarteira(TRUVeTitulo* ATitulo);
    // The agreement (its first 7 characters, zero-filled), "9" and the sequence in 11 digits.
    QString NumeroTitulo(TRUVeTitulo* ATitulo);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

protected:
    // The CNAB 240 remittance on the standard path: the bank's tables, the wallet kind, interest below a cent
    // taken as none and its own postal code and write-off code.
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;

    // The CNAB 240 return: the bank's segment T, a nosso número of digits only.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override {
        return NumeroTitulo(ATitulo) + CalcularDigitoVerificador(ATitulo);
    }
};
