#pragma once

#include "bankslip/ruve_banco_class.h"

// BRB, bank 070: the 25-digit ASBACE key as free field (branch, account, modality, a six-digit sequence,
// "070" and two check digits), its short "DCB001" remittance header and 400-character details, and its own
// return reader. It writes no CNAB 240.
class TRUVeBancoBRB : public TRUVeBancoClass {
public:
    explicit TRUVeBancoBRB(TRUVeBanco* AOwner);

    // The 25 characters of the key with its two check digits; an empty modality or a sequence that does
    // not fit six digits is refused.
    QString MontarChaveASBACE(TRUVeTitulo* RUVeTitulo);
    static QString CalculaDigitosChaveASBACE(const QString& ChaveSemDigitos);

    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // BRB's CNAB 400 return: each title's key checked against the configured branch and account.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The key of the configured branch and account for a modality and a sequence.
    QString chave(const QString& modalidade, qint64 sequencia);
};
