#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Mercantil, bank 389: a 15-character title number (branch, modality, wallet, number and digit) that
// the barcode, the slip and the detail carry, its CNAB 400 header and detail, and the generic return reader
// with its occurrence table. It writes no CNAB 240.
class TRUVeBancoMercantil : public TRUVeBancoClass {
public:
    explicit TRUVeBancoMercantil(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

    // Branch filled to 4, modality, wallet, number and check digit.
    QString MontarNossoNumeroCompleto(TRUVeTitulo* RUVeTitulo);

protected:
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The account's two-character modality, "22" when it has none.
    QString modalidade() const;
};
