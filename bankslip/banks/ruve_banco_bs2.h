#pragma once

#include "bankslip/ruve_banco_class.h"

// Banco BS2, bank 218: a modulus-11 digit whose remainders 0 and 1 read "1" up to layout version 5 and "0"
// from version 6, a free field of agreement, code and printed number, CNAB 400 remittances whose fields
// follow the layout version (with an e-mail and invoice record for wallet 41), named after the day with a
// counter, and the return reader with the code tables it shares with Vortx. It writes no CNAB 240.
class TRUVeBancoBS2 : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBS2(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    // A title read is described by the code of its file, not by the type that code maps to.
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

protected:
    // BS2's CNAB 400 return: the beneficiary's tax id in the header, the kind of document by its code.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // "BS2_REM_<ddmmyyyy>_<counter>.rem" with the first counter from 00 whose file does not exist, inside
    // the remittance folder; past 99 the file is refused.
    QString CalcularNomeArquivoRemessa() override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
};
