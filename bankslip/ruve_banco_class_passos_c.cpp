// Steps many banks share, each taking what differs from bank to bank.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_boleto.h"

namespace {
// Zero is a real value and is stored; a negative one stands for "not stated" and leaves the member
// alone.
void tomar(int& AMembro, int AValor) {
    if (AValor >= 0)
        AMembro = AValor;
}
// Null leaves the member alone, while an empty text clears it. A bank that wants to blank an
// inherited text must therefore pass "" and not null.
void tomar(QString& AMembro, const char* AValor) {
    if (AValor)
        AMembro = *AValor ? QString::fromUtf8(AValor) : QString();
}
} // namespace

// Since unstated values are skipped, the members must already hold usable defaults when this runs,
// and the latest stated value wins when it runs again.
void TRUVeBancoClass::Identificar(const IdentidadeBanco& AIdentidade) {
    const IdentidadeBanco& i = AIdentidade;
    tomar(fpNumero, i.numero);
    tomar(fpDigito, i.digito);
    tomar(fpNome, i.nome);
    tomar(fpTamanhoMaximoNossoNum, i.tamanhoNossoNumero);
    tomar(fpTamanhoAgencia, i.tamanhoAgencia);
    tomar(fpTamanhoConta, i.tamanhoConta);
    tomar(fpTamanhoCarteira, i.tamanhoCarteira);
    tomar(fpTamanhoNumeroDocumento, i.tamanhoDocumento);
    tomar(fpLayoutVersaoArquivo, i.versaoArquivo);
    tomar(fpLayoutVersaoLote, i.versaoLote);
    tomar(fpDensidadeGravacao, i.densidade);
    tomar(fpModuloMultiplicadorInicial, i.moduloInicial);
    tomar(fpModuloMultiplicadorFinal, i.moduloFinal);
    tomar(fpCodParametroMovimento, i.parametroMovimento);
    tomar(fpCodigosMoraAceitos, i.codigosMora);
    tomar(FDigitosSequencialArquivoRemessa, i.digitosSequencialRemessa);
}

talvex::bankslip::CnabRecordReader
TRUVeBancoClass::PrimeiroDetalheRetorno400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                           const QStringList& ARetorno, int ALinhas, bool AIncompleto) const {
    if (ARetorno.size() < ALinhas)
        throw ERUVeBoleto(
            boleto()->NomeArqRetorno +
            (AIncompleto
                 ? QStringLiteral(": arquivo de retorno incompleto, sem registro de detalhe após o header.")
                 : QStringLiteral(": arquivo de retorno sem registro de detalhe após o header.")));
    return talvex::bankslip::CnabRecordReader(ALayout, ARetorno.at(1), 2);
}
