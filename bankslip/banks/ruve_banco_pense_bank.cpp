#include "bankslip/banks/ruve_banco_pense_bank.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobPenseBankAPI, TRUVeBancoPenseBank);

TRUVeBancoPenseBank::TRUVeBancoPenseBank(TRUVeBanco* AOwner) : TRUVeBancoBrasil(AOwner) {
    Identificar({.nome = "Pense Bank", .codigosMora = "0123"});
}

QString TRUVeBancoPenseBank::ComporNossoNumero(TRUVeTitulo* ATitulo) {
    return QStringLiteral("000") + TRUVeBancoBrasil::ComporNossoNumero(ATitulo);
}

QString TRUVeBancoPenseBank::nossoNumeroCodigoBarras(TRUVeTitulo* ATitulo) {
    // Banco do Brasil's full number whatever the collection type.
    return TRUVeBancoBrasil::ComporNossoNumero(ATitulo);
}

QString TRUVeBancoPenseBank::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return QStringLiteral("000") + TRUVeBancoBrasil::MontarCampoNossoNumero(RUVeTitulo);
}

QString TRUVeBancoPenseBank::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    bool ok = false;
    const qint64 conta = cedente->Conta().trimmed().toLongLong(&ok);
    return cedente->Agencia().trimmed() + QLatin1Char('/') + QString::number(ok ? conta : 0);
}

QString TRUVeBancoPenseBank::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira();
}
