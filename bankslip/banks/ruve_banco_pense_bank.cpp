/*
 * Numbers slips and fills their printed fields for a bank that follows Banco do Brasil's rules.
 * The constructor sets only the name and the codigosMora; the methods then wrap the parent's
 * result or replace it, and the "000" prefix stays out of the number the barcode uses.
 */
#include "bankslip/banks/ruve_banco_pense_bank.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobPenseBankAPI, TRUVeBancoPenseBank);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobPenseBankAPI, 400, "02 03 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 28 31 32 33 34 35 36 37 38 39 41 44 46 72 85 86 96 97 98");
TALVEX_BANCO_OCORRENCIAS(cobPenseBankAPI, 240, "02 03 04 05 06 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 44 50 85 86");
// clang-format on

TRUVeBancoPenseBank::TRUVeBancoPenseBank(TRUVeBanco* AOwner) : TRUVeBancoBrasil(AOwner) {
    Identificar({.nome = "Pense Bank", .codigosMora = "0123"});
}

QString TRUVeBancoPenseBank::ComporNossoNumero(TRUVeTitulo* ATitulo) {
    return QStringLiteral("000") + TRUVeBancoBrasil::ComporNossoNumero(ATitulo);
}

// The qualified call bypasses this class's own ComporNossoNumero, whose "000" would lengthen the
// barcode's number by three digits.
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
    // Going through an integer drops leading zeros: agency "1234" with account "0012345" prints as
    // "1234/12345". An empty or non-numeric account prints as 0.
    const qint64 conta = cedente->Conta().trimmed().toLongLong(&ok);
    return cedente->Agencia().trimmed() + QLatin1Char('/') + QString::number(ok ? conta : 0);
}

QString TRUVeBancoPenseBank::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira();
}
