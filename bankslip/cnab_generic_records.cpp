#include "bankslip/cnab_generic_records.h"

namespace talvex::bankslip::generic {

using K = CnabKind;

const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("header 400", 400,
                                         {
                                             {"identificacao", 1, 11, K::Constant, 0, "01REMESSA01"},
                                             {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
                                             {"codigoCedente", 27, 20, K::Numeric},
                                             {"nomeCedente", 47, 30, K::Alpha},
                                             {"banco", 77, 3, K::Count},
                                             {"nomeBanco", 80, 15, K::Alpha},
                                             {"dataGravacao", 95, 6, K::Date6},
                                             {"brancos1", 101, 7, K::Blanks},
                                             {"codParametroMovimento", 108, 3, K::AlphaRight},
                                             {"numeroRemessa", 111, 7, K::Count},
                                             {"brancos2", 118, 277, K::Blanks},
                                             {"sequencial", 395, 6, K::Constant, 0, "000001"},
                                         });
    return layout;
}

const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("trailer 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "9"},
                                             {"brancos", 2, 393, K::Blanks},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("mensagem 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
                                             {"mensagem2", 2, 80, K::Alpha},
                                             {"mensagem3", 82, 80, K::Alpha},
                                             {"mensagem4", 162, 80, K::Alpha},
                                             {"mensagem5", 242, 80, K::Alpha},
                                             {"dataDesconto2", 322, 6, K::Zeros},
                                             {"valorDesconto2", 328, 13, K::Zeros},
                                             {"dataDesconto3", 341, 6, K::Zeros},
                                             {"valorDesconto3", 347, 13, K::Zeros},
                                             {"brancos", 360, 7, K::Blanks},
                                             {"carteira", 367, 3, K::Count},
                                             {"agencia", 370, 5, K::Count},
                                             {"conta", 375, 7, K::Count},
                                             {"contaDigito", 382, 1, K::Alpha},
                                             {"nossoNumero", 383, 12, K::Alpha},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& fileHeader240() {
    static const CnabRecordLayout layout("header de arquivo 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Constant, 0, "0000"},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "0"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"cnpjCpf", 19, 14, K::Digits},
                                             {"convenio", 33, 20, K::Alpha},
                                             {"agencia", 53, 5, K::Digits},
                                             {"agenciaDigito", 58, 1, K::Alpha},
                                             {"conta", 59, 14, K::Alpha},
                                             {"nomeCedente", 73, 30, K::Alpha},
                                             {"nomeBanco", 103, 30, K::Alpha},
                                             {"brancos2", 133, 10, K::Blanks},
                                             {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
                                             {"dataGeracao", 144, 8, K::Date8},
                                             {"horaGeracao", 152, 6, K::Time6},
                                             {"numeroRemessa", 158, 6, K::Count},
                                             {"versaoLayout", 164, 3, K::Count},
                                             {"densidade", 167, 5, K::Numeric},
                                             {"reservado", 172, 69, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& batchHeader240() {
    static const CnabRecordLayout layout("header de lote 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "1"},
                                             {"operacao", 9, 1, K::Constant, 0, "R"},
                                             {"servico", 10, 2, K::Constant, 0, "01"},
                                             {"brancos1", 12, 2, K::Blanks},
                                             {"versaoLayout", 14, 3, K::Count},
                                             {"brancos2", 17, 1, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Alpha},
                                             {"cnpjCpf", 19, 15, K::Digits},
                                             {"convenio", 34, 20, K::Alpha},
                                             {"agencia", 54, 5, K::Numeric},
                                             {"agenciaDigito", 59, 1, K::Alpha},
                                             {"conta", 60, 14, K::Alpha},
                                             {"nomeCedente", 74, 30, K::Alpha},
                                             {"mensagem1", 104, 40, K::Blanks},
                                             {"mensagem2", 144, 40, K::Blanks},
                                             {"numeroRemessa", 184, 8, K::Count},
                                             {"dataGravacao", 192, 8, K::Date8},
                                             {"dataCredito", 200, 8, K::Zeros},
                                             {"brancos3", 208, 33, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& batchTrailer240() {
    static const CnabRecordLayout layout("trailer de lote 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Constant, 0, "0001"},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "5"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"quantidadeRegistros", 18, 6, K::Count},
                                             {"quantidadeTitulos", 24, 6, K::Count},
                                             {"valorTitulos", 30, 17, K::Amount},
                                             {"zeros", 47, 69, K::Zeros},
                                             {"brancos2", 116, 125, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& fileTrailer240() {
    static const CnabRecordLayout layout("trailer de arquivo 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Constant, 0, "9999"},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "9"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"quantidadeLotes", 18, 6, K::Constant, 0, "000001"},
                                             {"quantidadeRegistros", 24, 6, K::Count},
                                             {"quantidadeContas", 30, 6, K::Zeros},
                                             {"brancos2", 36, 205, K::Blanks},
                                         });
    return layout;
}

} // namespace talvex::bankslip::generic

namespace talvex::bankslip::generic {

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("header de retorno 400", 400,
                                         {
                                             {"identificacao", 1, 26, K::Alpha},
                                             {"codigoEmpresa", 27, 20, K::Alpha},
                                             {"nomeEmpresa", 47, 30, K::Alpha},
                                             {"banco", 77, 3, K::Count},
                                             {"nomeBanco", 80, 15, K::Alpha},
                                             {"dataGravacao", 95, 6, K::Date6},
                                             {"reservado1", 101, 8, K::Alpha},
                                             {"numeroArquivo", 109, 5, K::Count},
                                             {"reservado2", 114, 266, K::Alpha},
                                             {"dataCredito", 380, 6, K::Date6},
                                             {"reservado3", 386, 15, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("detalhe de retorno 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Alpha},
                                             {"tipoInscricao", 2, 2, K::Count},
                                             {"inscricao", 4, 14, K::Digits},
                                             {"reservado1", 18, 20, K::Alpha},
                                             {"seuNumero", 38, 25, K::Alpha},
                                             {"reservado2", 63, 46, K::Alpha},
                                             {"ocorrencia", 109, 2, K::Count},
                                             {"dataOcorrencia", 111, 6, K::Date6},
                                             {"numeroDocumento", 117, 10, K::Alpha},
                                             {"reservado3", 127, 20, K::Alpha},
                                             {"vencimento", 147, 6, K::Date6},
                                             {"valor", 153, 13, K::Amount},
                                             {"bancoCobrador", 166, 3, K::Count},
                                             {"agenciaCobradora", 169, 4, K::Alpha},
                                             {"reservado4", 173, 3, K::Alpha},
                                             {"despesaCobranca", 176, 13, K::Amount},
                                             {"outrasDespesas", 189, 13, K::Amount},
                                             {"reservado5", 202, 13, K::Alpha},
                                             {"iof", 215, 13, K::Amount},
                                             {"abatimento", 228, 13, K::Amount},
                                             {"desconto", 241, 13, K::Amount},
                                             {"valorPago", 254, 13, K::Amount},
                                             {"juros", 267, 13, K::Amount},
                                             {"outrosCreditos", 280, 13, K::Amount},
                                             {"reservado6", 293, 2, K::Alpha},
                                             {"confirmacaoProtesto", 295, 1, K::Alpha},
                                             {"dataCredito", 296, 6, K::Date6},
                                             {"reservado7", 302, 17, K::Alpha},
                                             {"motivos", 319, 10, K::Alpha},
                                             {"reservado8", 329, 72, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& retornoHeader240() {
    static const CnabRecordLayout layout("header de arquivo de retorno 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"reservado1", 4, 14, K::Alpha},
                                             {"tipoInscricao", 18, 1, K::Count},
                                             {"inscricao", 19, 14, K::Digits},
                                             {"convenio", 33, 20, K::Alpha},
                                             {"contaCorrente", 53, 20, K::Alpha},
                                             {"nomeEmpresa", 73, 30, K::Alpha},
                                             {"reservado2", 103, 40, K::Alpha},
                                             {"remessaRetorno", 143, 1, K::Alpha},
                                             {"dataGeracao", 144, 8, K::Date8},
                                             {"horaGeracao", 152, 6, K::Time6},
                                             {"numeroArquivo", 158, 6, K::Count},
                                             {"reservado3", 164, 77, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& retornoSegmentoT() {
    static const CnabRecordLayout layout("segmento T de retorno", 240,
                                         {
                                             {"controle", 1, 7, K::Alpha},
                                             {"tipoRegistro", 8, 1, K::Alpha},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Alpha},
                                             {"reservado1", 15, 1, K::Alpha},
                                             {"ocorrencia", 16, 2, K::Count},
                                             {"reservado2", 18, 40, K::Alpha},
                                             {"caracteristica", 58, 1, K::Alpha},
                                             {"reservado3", 59, 15, K::Alpha},
                                             {"vencimento", 74, 8, K::Date8},
                                             {"valor", 82, 15, K::Amount},
                                             {"reservado4", 97, 102, K::Alpha},
                                             {"tarifa", 199, 15, K::Amount},
                                             {"motivos", 214, 10, K::Alpha},
                                             {"reservado5", 224, 17, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& retornoSegmentoU() {
    static const CnabRecordLayout layout("segmento U de retorno", 240,
                                         {
                                             {"controle", 1, 17, K::Alpha},
                                             {"juros", 18, 15, K::Amount},
                                             {"desconto", 33, 15, K::Amount},
                                             {"abatimento", 48, 15, K::Amount},
                                             {"iof", 63, 15, K::Amount},
                                             {"valorPago", 78, 15, K::Amount},
                                             {"valorLiquido", 93, 15, K::Amount},
                                             {"outrasDespesas", 108, 15, K::Amount},
                                             {"outrosCreditos", 123, 15, K::Amount},
                                             {"dataOcorrencia", 138, 8, K::Date8},
                                             {"dataCredito", 146, 8, K::Date8},
                                             {"reservado", 154, 87, K::Alpha},
                                         });
    return layout;
}

} // namespace talvex::bankslip::generic
