#pragma once

#include "bankslip/ruve_banco_class.h"

// Citibank, bank 745: a modulus-11 digit of the nosso número, a free field of wallet, account and number,
// and CNAB 240 remittances of segments P and Q whose lot trailer sums the file's titles. Its CNAB 400
// remittance is the frame's header and trailer.
class TRUVeBancoCitiBank : public TRUVeBancoClass {
public:
    explicit TRUVeBancoCitiBank(TRUVeBanco* AOwner);
    QString ClassName() const override { return QStringLiteral("TRUVeBancoCitiBank"); }

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;

    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) override;

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
    void EhObrigatorioAgenciaDV() override {}
    void EhObrigatorioContaDV() override {}
};
