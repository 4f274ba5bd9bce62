// Steps several banks share, each taking what differs from bank to bank: the identity a constructor states,
// texts by code, the assignor code by pattern, the first detail of a CNAB 400 return.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"

#include <cstring>

namespace {
// A negative number means that the bank does not state the value, and the member keeps what it
// had. Zero counts as stated and is stored.
void tomar(int& AMembro, int AValor) {
    if (AValor >= 0)
        AMembro = AValor;
}
// The pointer has three meanings: null keeps the member, an empty text clears it, and another text
// replaces it, read as UTF-8.
void tomar(QString& AMembro, const char* AValor) {
    if (AValor)
        AMembro = *AValor ? QString::fromUtf8(AValor) : QString();
}
} // namespace

// Members the identity leaves unstated are untouched, so a second call can refine a first one. If
// the first sets tamanhoConta to 8 and the second passes -1 there, 8 stays; passing 0 would
// replace it.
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
    // AIncompleto changes the wording of the error and nothing else; the number of lines required
    // is ALinhas in both cases.
    if (ARetorno.size() < ALinhas)
        throw ERUVeBoleto(
            boleto()->NomeArqRetorno +
            (AIncompleto
                 ? QStringLiteral(": arquivo de retorno incompleto, sem registro de detalhe após o header.")
                 : QStringLiteral(": arquivo de retorno sem registro de detalhe após o header.")));
    return talvex::bankslip::CnabRecordReader(ALayout, ARetorno.at(1), 2);
}

std::optional<talvex::bankslip::CnabRecordReader>
TRUVeBancoClass::DetalheDaContaRetorno400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                          const QStringList& ARetorno) const {
    // Unlike PrimeiroDetalheRetorno400, a short return is no error here: with two lines or fewer
    // the caller gets an empty optional and must test it before reading.
    if (ARetorno.size() <= 2)
        return std::nullopt;
    return talvex::bankslip::CnabRecordReader(ALayout, ARetorno.at(1), 2);
}

QString TRUVeBancoClass::TextoDoCodigo(std::initializer_list<CodigoTexto> ALinhas, int ACodigo) {
    for (const CodigoTexto& l : ALinhas)
        if (l.codigo == ACodigo)
            return QString::fromUtf8(l.texto);
    return QString();
}

// The pattern is literal text mixed with fields written as %, an optional #, an optional width and
// one letter. In "%4A/%K" the agency is fitted to 4 characters, the slash is copied, and
// CodigoCedente follows at its own length.
QString TRUVeBancoClass::CodigoCedenteDoPadrao(const char* APadrao) const {
    const TRUVeCedente* c = boleto()->Cedente();
    QString campo;
    for (const char* p = APadrao; *p; ++p) {
        if (*p != '%') {
            campo += QLatin1Char(*p);
            continue;
        }
        const bool numero = p[1] == '#';
        if (numero)
            ++p;
        int largura = 0;
        // The loop looks one character ahead, so it stops with p on the last digit. For "%12C" the
        // width goes from 1 to 12 and the next step reads C.
        while (p[1] >= '0' && p[1] <= '9')
            largura = largura * 10 + (*++p - '0');
        // A pattern that ends after the % gives a zero character here and leaves p on the
        // terminator. The check below must throw before the loop steps past it. It tests for zero
        // separately because strchr also finds the terminator of its own list.
        const char campoDoPadrao = *++p;
        QString valor = campoDoPadrao == 'A'   ? c->Agencia()
                        : campoDoPadrao == 'a' ? c->AgenciaDigito
                        : campoDoPadrao == 'C' ? c->Conta()
                        : campoDoPadrao == 'c' ? c->ContaDigito
                                               : c->CodigoCedente;
        // A pattern that ends or names no field is a fault of the bank's constructor, never of the data.
        if (!campoDoPadrao || !std::strchr("AaCcK", campoDoPadrao))
            throw ERUVeBoleto(
                QStringLiteral("Padrão do código do cedente inválido: %1").arg(QLatin1String(APadrao)));
        // The # turns the value into a number before the width is applied, so "00123" loses its
        // leading zeros first and is then fitted to the width asked for.
        if (numero)
            valor = QString::number(talvex::bankslip::integerOrZero(valor));
        campo += largura > 0 ? talvex::bankslip::fitLeft(valor, largura) : valor;
    }
    return campo;
}
