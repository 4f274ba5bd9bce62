#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Fibra (224): a mod-10 nosso-número digit over agency, wallet and number; CNAB 400 only, with message,
// NF-e and guarantor records after each transaction.
class TRUVeBancoFibra : public TRUVeBancoClass {
public:
    explicit TRUVeBancoFibra(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    // The message, the NF-e and the guarantor records.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // Fibra's CNAB 400 return: the company code checked, the occurrence where the bank writes it and the
    // amounts of a title that was not refused.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // "0" without fine, "2" for a fixed amount, "1" for a percentage.
    QString DefineTipoMulta(TRUVeTitulo* ATitulo);

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    QString CodigoCarteira(TRUVeTitulo* ATitulo) const;
    QString LetraCarteira(TRUVeTitulo* ATitulo) const;
};
