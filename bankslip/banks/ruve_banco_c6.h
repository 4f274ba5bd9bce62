#pragma once

#include "bankslip/ruve_banco_class.h"

// C6 Bank, bank 336: "P" check digit, a free field of assignor code, number and wallet, CNAB 400 only with a
// 710-character detail and a message record, its reader and its code tables with four-digit motives.
class TRUVeBancoC6 : public TRUVeBancoClass {
public:
    explicit TRUVeBancoC6(TRUVeBanco* AOwner);

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // C6's CNAB 400 return: the beneficiary's code checked, the characteristic in the wallet's last digit.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // Description of a four-digit motive: the occurrence's own rows first, then the bank's general ones.
    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    // The message record with what the detail's 30 characters do not hold; none when they hold it all.
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;

private:
};
