// Steps several banks share: what their constructors state of themselves, and texts by code.
#include "bankslip/ruve_banco_class.h"

void TRUVeBancoClass::DefinirIdentidade(int ANumero, int ADigito, const char* ANome,
                                        const TamanhosBanco& ATamanhos) {
    fpNumero = ANumero;
    fpDigito = ADigito;
    fpNome = QString::fromUtf8(ANome);
    fpTamanhoMaximoNossoNum = ATamanhos.nossoNumero.value_or(fpTamanhoMaximoNossoNum);
    fpTamanhoAgencia = ATamanhos.agencia.value_or(fpTamanhoAgencia);
    fpTamanhoConta = ATamanhos.conta.value_or(fpTamanhoConta);
    fpTamanhoCarteira = ATamanhos.carteira.value_or(fpTamanhoCarteira);
    fpTamanhoNumeroDocumento = ATamanhos.documento.value_or(fpTamanhoNumeroDocumento);
    fpLayoutVersaoArquivo = ATamanhos.versaoArquivo.value_or(fpLayoutVersaoArquivo);
    fpLayoutVersaoLote = ATamanhos.versaoLote.value_or(fpLayoutVersaoLote);
}

QString TRUVeBancoClass::TextoDoCodigo(std::initializer_list<CodigoTexto> ALinhas, int ACodigo) {
    for (const CodigoTexto& l : ALinhas)
        if (l.codigo == ACodigo)
            return QString::fromUtf8(l.texto);
    return QString();
}
