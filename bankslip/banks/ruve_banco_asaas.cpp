// Asaas: identity, free field, printed fields; CNAB files are refused.
#include "bankslip/banks/ruve_banco_asaas.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

using namespace talvex::bankslip;

namespace {

QString asaasMensagem(const char* operacao) {
    return QStringLiteral("ESSE METODO %1 %2 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE")
        .arg(QStringLiteral("TRUVeBancoAsaas"), QLatin1String(operacao));
}

} // namespace

TRUVeBancoAsaas::TRUVeBancoAsaas(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpRecusaRemessa240 = asaasMensagem("Remessa CNAB240");
    fpRecusaRemessa400 = asaasMensagem("Remessa CNAB400");
    fpRecusaRetorno400 = asaasMensagem("Retorno CNAB400");
    fpRecusaRetorno240 = asaasMensagem("Retorno CNAB240");
    fpNome = QStringLiteral("ASAAS");
    fpNumero = 461;
    fpDigito = 8;
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

QString TRUVeBancoAsaas::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const int tamanho = TamanhoMaximoNossoNum();
    return QStringLiteral("111") + QString(20 - tamanho, QLatin1Char('0')) +
           fitLeft(RUVeTitulo->NossoNumero().trimmed().left(tamanho), tamanho) + RUVeTitulo->Carteira();
}

QString TRUVeBancoAsaas::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->NossoNumero();
}

QString TRUVeBancoAsaas::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString conta = cedente->Conta();
    while (conta.size() > 1 && conta.startsWith(QLatin1Char('0')))
        conta.remove(0, 1);
    return cedente->Agencia() + QStringLiteral(" / ") + conta + QLatin1Char('-') + cedente->ContaDigito;
}

[[noreturn]] void TRUVeBancoAsaas::RecusarLayoutRetorno(const QString& AMotivo) const {
    throw ERUVeBoletoAsaasException(AMotivo);
}
