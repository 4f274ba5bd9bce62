#pragma once

#include "bankslip/ruve_banco_class.h"

// Citibank, bank 745: a modulus-11 digit of the nosso número, a free field of wallet, account and number,
// and CNAB 240 remittances of segments P and Q whose lot trailer sums the file's titles. It writes no CNAB
// 400.
class TRUVeBancoCitiBank : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCitiBank(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoCitiBank"); }

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void EhObrigatorioAgenciaDV() override {}
    void EhObrigatorioContaDV() override {}
};
