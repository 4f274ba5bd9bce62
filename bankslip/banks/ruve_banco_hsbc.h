#pragma once

#include "bankslip/ruve_banco_class.h"

// HSBC, bank 399, with two products told apart by the title's wallet: CSB ("CSB", 1) with an 11-digit
// title number, and CNR ("CNR", 2) with its three check characters and a Julian due date in the barcode.
// CNAB 400 remittances of CSB titles; CNAB 400 returns of both products and CNAB 240 returns.
class TRUVeBancoHSBC : public TRUVeBancoClass {
public:
    explicit TRUVeBancoHSBC(TRUVeBanco* AOwner);

    // The three check characters of a CNR title number.
    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    // 5 digits for a CSB wallet, 13 for any other; the title's own wallet decides, nothing is kept.
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

    // Day of the year in three digits and the year's last digit; "0000" for no date.
    static QString CalcularDataJuliana(const QDate& Data);

protected:
    // The CNAB 240 return: the header's account and the batch's tax id checked, the bank's segments T and
    // U (segment U's values), told by position 14 alone.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    // The CNAB 400 return: the product (CNR or CSB) by the header, each title's number as the product
    // writes it.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // The product of a wallet: 1 CSB, 2 CNR, 0 neither.
    static int produto(const QString& carteira);
    // The CSB title number: the ten-digit base and its modulus-11 digit.
    QString nossoNumeroCSB(TRUVeTitulo* RUVeTitulo);
    // The digit of a text by the standard modulus 11.
    int digito(const QString& texto);
    // Whether the CNAB 400 return being read is of the CNR product (by its header), not CSB.
    bool m_retornoCnr = false;
};
