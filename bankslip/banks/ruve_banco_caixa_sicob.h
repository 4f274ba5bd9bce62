#pragma once

#include "bankslip/ruve_banco_class.h"

// Caixa Econômica Federal's older SICOB collection (wallets SR, CS, CR and DE), bank 104: a nosso número
// formatted by wallet with a modulus-11 remainder digit, assignor-code digits, its own barcode, CNAB 240
// remittances of segments P, Q and R, CNAB 400 remittances and the readers of both returns.
class TRUVeCaixaEconomicaSICOB : public TRUVeBancoClass {
public:
    explicit TRUVeCaixaEconomicaSICOB(TRUVeBanco* AOwner);

    // The bank's web address in the guidance printed on the slip.
    void setWebAddress(const QString& address);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // The CNAB 240 remittance on the standard path: the assignor named by its code and the digits made from
    // it, its movements, kinds and issuers, and a batch trailer without totals.
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& AP, Registro240& AQ,
                               Registro240* AR) override;
    void CompletarTrailers240(Registro240& ALote, Registro240& AArquivo) override;
    // The SICOB CNAB 400 return: titles in records of type 1 or 7, a number no longer than its wallet allows.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    // The CNAB 240 return: the header's account and the batch's tax id checked, the bank's segment T.
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;

public:
    // The assignor code's digit, with the agency's last four digits or of the code's last eight alone.
    QString CalcularDVCedente(bool UsaAgencia);

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;

private:
    // Agency and assignor code, the code at 8 or 12 positions.
    QString CalcularDVAgenciaConta(bool Largura8);
    // The nosso número as the wallet formats it; a wallet the service does not know is refused.
    QString FormataNossoNumero(TRUVeTitulo* RUVeTitulo);
    static int CarteiraToCodigo(const QString& Carteira);
    bool LayoutCnab400() const;
    // Days from due date to protest; more than the file's two digits hold is refused.
    qint64 DiasProtesto(TRUVeTitulo* RUVeTitulo);
};
