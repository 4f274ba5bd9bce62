// Steps several banks share, each taking what differs between them as arguments or a small table.
#include "bankslip/ruve_banco_class.h"

void TRUVeBancoClass::DefinirFicha(const char* ANome, int ANumero, int ADigito,
                                   const TamanhosDoBanco& ATamanhos) {
    const auto tomar = [](int& AMembro, int AValor) {
        if (AValor >= 0)
            AMembro = AValor;
    };
    fpNome = QString::fromUtf8(ANome);
    fpNumero = ANumero;
    fpDigito = ADigito;
    tomar(fpTamanhoMaximoNossoNum, ATamanhos.nosso);
    tomar(fpTamanhoAgencia, ATamanhos.agencia);
    tomar(fpTamanhoConta, ATamanhos.conta);
    tomar(fpTamanhoCarteira, ATamanhos.carteira);
    tomar(fpTamanhoNumeroDocumento, ATamanhos.documento);
}
