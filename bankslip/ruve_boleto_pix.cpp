#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "components/pix_brcode.h"

void TRUVeBoletoPIXQRCode::PIXQRCodeDinamico(const QString& AURL, const QString& ATXID,
                                             TRUVeTitulo* ATitulo) {
    if (AURL.isEmpty() || ATXID.isEmpty())
        throw ERUVeBoleto(QStringLiteral("URL e TXID é obrigatório!"));
    const TRUVeCedente* cedente = ATitulo->RUVeBoleto()->Cedente();
    QString brCode;
    try {
        brCode = talvex::components::pixBRCodeDinamico(
            {cedente->Nome, cedente->Cidade, cedente->CEP.trimmed(), AURL});
    } catch (const talvex::components::EPixBRCode& e) {
        // A QR code no payer's app can read must not reach the slip.
        throw ERUVeBoleto(e.Message());
    }
    url = AURL;
    txId = ATXID;
    emv = brCode;
}

void TRUVeBoletoPIXQRCode::PIXQRCodeDeRetorno(const QString& AURL, const QString& ATXID,
                                              TRUVeTitulo* ATitulo) {
    if (AURL.isEmpty() || ATXID.isEmpty())
        throw ERUVeBoleto(QStringLiteral("URL e TXID é obrigatório!"));
    try {
        PIXQRCodeDinamico(AURL, ATXID, ATitulo);
    } catch (const ERUVeException&) {
        // The payment was read; the payload waits for the beneficiary data a slip needs.
        TRUVeBoletoTituloRet& ret = ATitulo->RetornoWeb().DadosRet.TituloRet;
        ret.URL = AURL;
        ret.TxId = ATXID;
        url = AURL;
        txId = ATXID;
    }
}
