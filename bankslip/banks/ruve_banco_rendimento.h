#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco Rendimento, bank 633: a modulus-11 digit that reads "P" for a remainder of 1, a free field of agency,
// wallet, number and account, CNAB 400 remittances with a message record, and the return reader with its
// code tables. CNAB 240 keeps the generic layout.
class TRUVeBancoRendimento : public TRUVeBancoClass {
public:
    explicit TRUVeBancoRendimento(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;

    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // Rendimento's CNAB 400 return: the company code checked, one motive a title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
