// What a bank states as data in its constructor: its tables, read by the component's layout, and the usual
// forms of the fields its slip prints.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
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
    if (fpPadraoCodigoCedente)
        return CodigoCedenteDoPadrao(fpPadraoCodigoCedente);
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

QString TRUVeBancoClass::CampoLivreOperacao(TRUVeTitulo* ATitulo, const QString& ACarteira) {
    using talvex::bankslip::fitLeft;
    const TRUVeCedente* c = boleto()->Cedente();
    return fitLeft(c->Agencia(), 4) + fitLeft(ACarteira, 3) + fitLeft(c->Operacao, 7) +
           fitLeft(ATitulo->NossoNumero(), 10) + CalcularDigitoVerificador(ATitulo);
}

QString talvex::bankslip::semZerosAEsquerda(const QString& texto) {
    bool ok = false;
    const qint64 n = textToInteger(texto, ok);
    return ok ? QString::number(n) : texto;
}

void TRUVeBancoClass::ChecarInscricaoDoRetorno(const QString& AInscricao) const {
    const TRUVeCedente* cedente = boleto()->Cedente();
    if (!boleto()->LeCedenteRetorno && AInscricao != talvex::bankslip::onlyDigits(cedente->CNPJCPF()))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"), AInscricao,
                                                cedente->CNPJCPF());
}

TRUVeBancoClass::ArquivoRetorno
TRUVeBancoClass::LerArquivoRetorno240(const talvex::bankslip::CnabRecordReader& AHeader) const {
    ChecarBancoDoRetorno(AHeader.integer("banco", -1));
    const QDate data = AHeader.date("dataGeracao");
    return {data, int(AHeader.integer("numeroArquivo"))};
}

void TRUVeBancoClass::TomarArquivoDoRetorno(const ArquivoRetorno& AArquivo) {
    if (AArquivo.data.isValid())
        boleto()->DataArquivo = AArquivo.data;
    boleto()->NumeroArquivo = AArquivo.numero;
}
