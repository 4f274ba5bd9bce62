// Cora: identity, printed nosso número, barcode; CNAB files are refused.
#include "bankslip/banks/ruve_banco_cora.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobBancoCora, TRUVeBancoCora, 403);

using namespace talvex::bankslip;

TRUVeBancoCora::TRUVeBancoCora(TRUVeBanco* AOwner)
    : TRUVeBancoSemCnab(AOwner, "TRUVeBancoCora", "Remessa 240", "Remessa 400", "Retorno 240",
                        "Retorno 400") {
    Identificar({.numero = 403, .digito = 9, .nome = "CORA", .tamanhoNossoNumero = 10});
    Identificar({.tamanhoCarteira = 2});
    fpPadraoCodigoCedente = "%A";
}

QString TRUVeBancoCora::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return onlyDigits(boleto()->Cedente()->CNPJCPF()).left(8) + RUVeTitulo->NossoNumero();
}

QString TRUVeBancoCora::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const qint64 cents = CentavosCodigoBarras(RUVeTitulo);
    // The free field holds 8 digits of the tax id, 10 of the number and a two-character wallet; anything
    // else would give a barcode of another length, which no bank reads.
    if (onlyDigits(boleto()->Cedente()->CNPJCPF()).size() < 8)
        throw ERUVeBoleto(
            QStringLiteral("CNPJ/CPF do beneficiário com menos de 8 dígitos: informe o "
                           "CNPJ ou CPF completo do beneficiário para gerar o código de barras."));
    if (RUVeTitulo->Carteira().size() != 2)
        throw ERUVeBoleto(QStringLiteral("Carteira \"%1\" inválida: a carteira da Cora tem 2 caracteres.")
                              .arg(RUVeTitulo->Carteira()));
    const QString livre =
        QStringLiteral("00000") + MontarCampoNossoNumero(RUVeTitulo) + RUVeTitulo->Carteira();
    return CodigoBarrasComCampoLivre(RUVeTitulo, cents, livre);
}
