#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QDate>
#include <QString>

class TRUVeTitulo;

namespace talvex::bankslip {

// A bank's identity on the slip: the nosso número and its check digit, the barcode and its free field, the
// typeable line, the slip's fields and the account data it requires.
class BankIdentity {
public:
    virtual ~BankIdentity() = default;
    virtual QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) = 0;
    virtual int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                             const QString& Convenio = QString()) = 0;
    // 44 digits; a face value above 99.999.999,99 or below zero is refused, it does not fit the value field,
    // and so is a bank without a 25-digit free field: no slip carries a shorter code.
    virtual QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) = 0;
    virtual QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) = 0;
    // 47 digits in five fields, 54 characters; RUVeTitulo may be null. A barcode whose check digit is wrong
    // is refused with both digits named.
    virtual QString MontarLinhaDigitavel(const QString& CodigoBarras, TRUVeTitulo* RUVeTitulo) = 0;
    virtual QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) = 0;
    virtual QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) = 0;
    virtual double CalcularPadraoJuros(TRUVeTitulo* ATitulo) = 0;
    virtual double CalcularPadraoMulta(TRUVeTitulo* ATitulo) = 0;

protected:
    virtual QString GetLocalPagamento() = 0;
    virtual QString CalcularDigitoCodigoBarras(const QString& CodigoBarras) = 0;
    virtual QString CalcularFatorVencimento(const QDate& DataVencimento) = 0;
    virtual QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) = 0;
    virtual QString FormatarDigitoFinal() = 0;
    virtual QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) = 0;
    virtual QString DefineAceiteImpressao(TRUVeTitulo* ATitulo) = 0;
    virtual void EhObrigatorioAgencia() = 0;
    virtual void EhObrigatorioAgenciaDV() = 0;
    virtual void EhObrigatorioConta() = 0;
    virtual void EhObrigatorioContaDV() = 0;
    virtual void EhObrigatorioNomeBeneficiario() = 0;
    virtual void NaoPermiteFiltroWSNenhum() = 0;
};

} // namespace talvex::bankslip
