// What a bank states as data in its constructor: its tables, read by the component's layout, and the usual
// forms of the fields its slip prints.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

const talvex::bankslip::TabelaOcorrenciasRetorno* TRUVeBancoClass::OcorrenciasRetorno() {
    if (fpOcorrenciasRetorno240)
        return OcorrenciasDoLayout(*fpOcorrenciasRetorno240, *fpOcorrenciasRetorno);
    return fpOcorrenciasRetorno;
}

const talvex::bankslip::TabelaMotivos* TRUVeBancoClass::MotivosRejeicao() {
    if (fpMotivosRejeicao240)
        return MotivosDoLayout(*fpMotivosRejeicao240, *fpMotivosRejeicao);
    return fpMotivosRejeicao;
}

QString TRUVeBancoClass::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    switch (fpCampoNossoNumero) {
    case CampoNossoNumero::NumeroDigito:
        return RUVeTitulo->NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
    case CampoNossoNumero::CarteiraNumeroDigito:
        return RUVeTitulo->Carteira() + QLatin1Char('/') + RUVeTitulo->NossoNumero() + QLatin1Char('-') +
               CalcularDigitoVerificador(RUVeTitulo);
    case CampoNossoNumero::Numero:
        break;
    }
    return RUVeTitulo->NossoNumero();
}

QString TRUVeBancoClass::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    switch (fpCampoCodigoCedente) {
    case CampoCodigoCedente::AgenciaCodigo:
        return c->Agencia() + QLatin1Char('/') + c->CodigoCedente;
    case CampoCodigoCedente::AgenciaDigitoCodigo:
        return c->Agencia() + c->AgenciaDigito + QLatin1Char('/') + c->CodigoCedente;
    case CampoCodigoCedente::AgenciaHifenDigitoCodigo:
        return c->Agencia() + QLatin1Char('-') + c->AgenciaDigito + QLatin1Char('/') + c->CodigoCedente;
    case CampoCodigoCedente::AgenciaConta:
        return c->Agencia() + QLatin1Char('/') + c->Conta();
    case CampoCodigoCedente::AgenciaContaComDigitos:
        break;
    }
    return c->Agencia() + QLatin1Char('-') + c->AgenciaDigito + QLatin1Char('/') + c->Conta() +
           QLatin1Char('-') + c->ContaDigito;
}
