// The generic layout: the standard records with the changes of the generic bank class.
#include "bankslip/cnab_generic_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::generic {

using K = CnabKind;

// The generic bank writes its CNAB 400 header and trailer in capitals.
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("header 400", CnabCase::Upper, cnab400::header());
    return layout;
}

const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("trailer 400", CnabCase::Upper, cnab400::trailer());
    return layout;
}

const CnabRecordLayout& mensagem400() {
    return cnab400::mensagem();
}

const CnabRecordLayout& fileHeader240() {
    static const CnabRecordLayout layout("header de arquivo 240", cnab240::headerArquivo(),
                                         {
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"cnpjCpf", 19, 14, K::Digits},
                                             // The account with its digits, or the assignor code.
                                             {"conta", 59, 14, K::Alpha},
                                             {"nomeCedente", 73, 30, K::Name},
                                             {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
                                             {"numeroRemessa", 158, 6, K::Count},
                                             {"reservado", 172, 69, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& batchHeader240() {
    static const CnabRecordLayout layout("header de lote 240", cnab240::headerLote(),
                                         {
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"operacao", 9, 1, K::Constant, 0, "R"},
                                             {"servico", 10, 2, K::Constant, 0, "01"},
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"cnpjCpf", 19, 15, K::Digits},
                                             {"agencia", 54, 5, K::Numeric},
                                             {"conta", 60, 14, K::Alpha},
                                             {"nomeCedente", 74, 30, K::Name},
                                             {"mensagem1", 104, 40, K::Blanks},
                                             {"mensagem2", 144, 40, K::Blanks},
                                             {"numeroRemessa", 184, 8, K::Count},
                                             {"dataCredito", 200, 8, K::Zeros},
                                         });
    return layout;
}

const CnabRecordLayout& batchTrailer240() {
    static const CnabRecordLayout layout("trailer de lote 240", cnab240::trailerLote(),
                                         {
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"quantidadeTitulos", 24, 6, K::Count},
                                             {"valorTitulos", 30, 17, K::Amount},
                                             {"zeros", 47, 69, K::Zeros},
                                             {"brancos2", 116, 125, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& fileTrailer240() {
    static const CnabRecordLayout layout("trailer de arquivo 240", cnab240::trailerArquivo(),
                                         {
                                             {"quantidadeLotes", 18, 6, K::Constant, 0, "000001"},
                                             {"quantidadeContas", 30, 6, K::Zeros},
                                         });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    return cnab400::headerRetorno();
}

const CnabRecordLayout& retornoDetalhe400() {
    return cnab400::detalheRetorno();
}

const CnabRecordLayout& inscricaoDetalhe400() {
    static const CnabRecordLayout layout("inscrição do detalhe de retorno 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Alpha},
                                             {"tipoInscricao", 2, 2, K::Alpha},
                                             {"inscricao", 4, 14, K::Alpha},
                                             {"usoDoBanco", 18, 383, K::Alpha},
                                         });
    return layout;
}

QString bancoRetorno400(const QString& AHeader) {
    return CnabRecordReader(cnab400::headerRetorno(), AHeader, 1).text("banco");
}

const CnabRecordLayout& retornoHeader240() {
    return cnab240::headerArquivo();
}

const CnabRecordLayout& retornoSegmentoT() {
    static const CnabRecordLayout layout("segmento T de retorno", cnab240::segmentoT(),
                                         {
                                             {"caracteristica", 58, 1, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& retornoSegmentoU() {
    return cnab240::segmentoU();
}

} // namespace talvex::bankslip::generic
