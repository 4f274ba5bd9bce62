// Asaas: identity, free field, printed fields; CNAB files are refused.
#include "bankslip/banks/ruve_banco_asaas.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

// Registers bank 461 and gives it its identity, its barcode free field and its printed beneficiary
// code. The base class takes the four names of the CNAB operations it refuses, so no record layout
// is set up here.
TALVEX_BANCO(cobBancoAsaas, TRUVeBancoAsaas, 461);

using namespace talvex::bankslip;

TRUVeBancoAsaas::TRUVeBancoAsaas(TRUVeBanco* AOwner)
    : TRUVeBancoSemCnab(AOwner, "TRUVeBancoAsaas", "Remessa CNAB240", "Remessa CNAB400", "Retorno CNAB240",
                        "Retorno CNAB400") {
    Identificar({.numero = 461, .digito = 8, .nome = "ASAAS", .tamanhoNossoNumero = 9});
    Identificar({.tamanhoConta = 7, .tamanhoCarteira = 2});
    fpAgenciaDVObrigatorio = false;
}

QString TRUVeBancoAsaas::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // The number always takes 20 places: with a length of 9, eleven zeros come before it. With
    // "111" in front and a two-digit carteira the free field has 25 positions.
    const int tamanho = TamanhoMaximoNossoNum();
    return QStringLiteral("111") + QString(20 - tamanho, QLatin1Char('0')) +
           fitLeft(RUVeTitulo->NossoNumero().trimmed().left(tamanho), tamanho) + RUVeTitulo->Carteira();
}

QString TRUVeBancoAsaas::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString conta = cedente->Conta();
    // The size test keeps the last digit, so account "000" prints as "0".
    while (conta.size() > 1 && conta.startsWith(QLatin1Char('0')))
        conta.remove(0, 1);
    return cedente->Agencia() + QStringLiteral(" / ") + conta + QLatin1Char('-') + cedente->ContaDigito;
}
