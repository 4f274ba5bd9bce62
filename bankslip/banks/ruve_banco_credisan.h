#pragma once

#include "bankslip/ruve_banco_class.h"

// Credisan, bank 089: a modulus-11 digit that reads "X" for 10, a free field of wallet, agency, modality,
// account, number and instalment, CNAB 400 remittances named after the account and the day, and the return
// reader. It writes no CNAB 240.
class TRUVeBancoCredisan : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCredisan(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // Credisan's CNAB 400 return: titles in records of type 1 or 7, the account in eight digits.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // The account, its digit and the day, with a counter before ".REM" when that name exists, inside the
    // remittance folder; past the counter's last value the file is refused.
    QString CalcularNomeArquivoRemessa() override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
