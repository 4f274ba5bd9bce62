#pragma once

#include "bankslip/banks/ruve_bancos_via_bradesco.h"

// Banco Bic, collected through Bradesco (237): slips under Bradesco's number, a CNAB 400 remittance of Bic's
// own (320) with two detail records per title, and returns read by the generic reader under either number
// with the Bradesco family's motives. It writes no CNAB 240.
class TRUVeBancoBic : public TRUVeBancoCorrespondenteBradesco {
public:
    explicit TRUVeBancoBic(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    // The digit that follows the number in the remittance file.
    QString CalcularDigitoVerificadorArquivo(TRUVeTitulo* RUVeTitulo);
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

    // Bic's own number, which its remittance header writes, names it in a return too.
    bool acceptsReturnBankCode(const QString& codigo) const override {
        return codigo == QLatin1String("320");
    }

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    QString NumeroArquivo(TRUVeTitulo* ATitulo);
};
