#pragma once

#include "bankslip/ruve_banco_class.h"

// Vortx, bank 310: one modulus-11 rule (weights 9 to 2, the remainder itself, 0 for 10) for the number and
// the barcode digit, a free field of agency, account and number, CNAB 400 registrations checked against the
// bank's rules before they are written and named "CVX" after the day and the account, and the return reader
// with the code tables it shares with Banco BS2. It writes no CNAB 240.
class TRUVeBancoVortx : public TRUVeBancoClass {
public:
    explicit TRUVeBancoVortx(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;

protected:
    // Vortx's CNAB 400 return: every title of the configured agency and account, the assignor's name from the
    // header taken with the first title.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;

public:
    // Prefix ("CVX" unless one is set), day, account and the first free counter from 01, ".REM" (".TST" in
    // homologation), inside the remittance folder; past 99 the file is refused.
    QString CalcularNomeArquivoRemessa() override;

    // The bank's digit of a string of digits: weights 9 to 2 from the right, the remainder of 11 itself,
    // "0" for 0 and 10.
    static QString CalcularDigitoModulo11(const QString& digitos);

protected:
    QString CalcularDigitoCodigoBarras(const QString& CodigoBarras) override;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) override;

private:
    // The assignor's name in the header of the CNAB 400 return being read.
    QString m_nomeRetorno;
};
