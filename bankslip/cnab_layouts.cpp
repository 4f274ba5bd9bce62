// The standard CNAB 240 records of bank collection (header and trailer of file and batch, segments P, Q, R,
// S and Y of the remittance, T, U and W of the return) and the common CNAB 400 records. The first fields of a
// CNAB 240 record (bank, batch, record type) are the same in every record.
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::cnab240 {

using K = CnabKind;

const CnabRecordLayout& headerArquivo() {
    static const CnabRecordLayout layout("header de arquivo 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Constant, 0, "0000"},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "0"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Count},
                                             {"inscricao", 19, 14, K::Digits},
                                             {"convenio", 33, 20, K::Alpha},
                                             {"agencia", 53, 5, K::Digits},
                                             {"agenciaDigito", 58, 1, K::Alpha},
                                             {"conta", 59, 12, K::Digits},
                                             {"contaDigito", 71, 1, K::Alpha},
                                             {"digitoAgenciaConta", 72, 1, K::Alpha},
                                             {"nomeEmpresa", 73, 30, K::Name},
                                             {"nomeBanco", 103, 30, K::Name},
                                             {"brancos2", 133, 10, K::Blanks},
                                             {"remessaRetorno", 143, 1, K::Count},
                                             {"dataGeracao", 144, 8, K::Date8},
                                             {"horaGeracao", 152, 6, K::Time6},
                                             {"numeroArquivo", 158, 6, K::Count},
                                             {"versaoLayout", 164, 3, K::Count},
                                             {"densidade", 167, 5, K::Numeric},
                                             {"reservadoBanco", 172, 20, K::Alpha},
                                             {"reservadoEmpresa", 192, 20, K::Alpha},
                                             {"brancos3", 212, 29, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& headerLote() {
    static const CnabRecordLayout layout("header de lote 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "1"},
                                             {"operacao", 9, 1, K::Alpha},
                                             {"servico", 10, 2, K::Count},
                                             {"brancos1", 12, 2, K::Blanks},
                                             {"versaoLayout", 14, 3, K::Count},
                                             {"brancos2", 17, 1, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Count},
                                             {"inscricao", 19, 15, K::Digits},
                                             {"convenio", 34, 20, K::Alpha},
                                             {"agencia", 54, 5, K::Digits},
                                             {"agenciaDigito", 59, 1, K::Alpha},
                                             {"conta", 60, 12, K::Digits},
                                             {"contaDigito", 72, 1, K::Alpha},
                                             {"digitoAgenciaConta", 73, 1, K::Alpha},
                                             {"nomeEmpresa", 74, 30, K::Name},
                                             {"mensagem1", 104, 40, K::Alpha},
                                             {"mensagem2", 144, 40, K::Alpha},
                                             {"numeroArquivo", 184, 8, K::Count},
                                             {"dataGravacao", 192, 8, K::Date8},
                                             {"dataCredito", 200, 8, K::Date8},
                                             {"brancos3", 208, 33, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    static const CnabRecordLayout layout("segmento P", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "P"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"movimento", 16, 2, K::Numeric},
                                             {"agencia", 18, 5, K::Digits},
                                             {"agenciaDigito", 23, 1, K::Alpha},
                                             {"conta", 24, 12, K::Digits},
                                             {"contaDigito", 36, 1, K::Alpha},
                                             {"digitoAgenciaConta", 37, 1, K::Alpha},
                                             {"nossoNumero", 38, 20, K::Alpha},
                                             {"carteira", 58, 1, K::Numeric},
                                             {"cadastramento", 59, 1, K::Numeric},
                                             {"tipoDocumento", 60, 1, K::Alpha},
                                             {"emissao", 61, 1, K::Numeric},
                                             {"distribuicao", 62, 1, K::Alpha},
                                             {"numeroDocumento", 63, 15, K::Alpha},
                                             {"vencimento", 78, 8, K::Date8},
                                             {"valor", 86, 15, K::Amount},
                                             {"agenciaCobradora", 101, 5, K::Zeros},
                                             {"agenciaCobradoraDigito", 106, 1, K::Alpha},
                                             {"especie", 107, 2, K::Numeric},
                                             {"aceite", 109, 1, K::Alpha},
                                             {"dataDocumento", 110, 8, K::Date8},
                                             {"codigoMora", 118, 1, K::Numeric},
                                             {"dataMora", 119, 8, K::Date8},
                                             {"mora", 127, 15, K::Amount},
                                             {"codigoDesconto", 142, 1, K::Numeric},
                                             {"dataDesconto", 143, 8, K::Date8},
                                             {"desconto", 151, 15, K::Amount},
                                             {"iof", 166, 15, K::Amount},
                                             {"abatimento", 181, 15, K::Amount},
                                             {"usoEmpresa", 196, 25, K::Alpha},
                                             {"codigoProtesto", 221, 1, K::Numeric},
                                             {"diasProtesto", 222, 2, K::Count},
                                             {"codigoBaixa", 224, 1, K::Numeric},
                                             {"diasBaixa", 225, 3, K::Alpha},
                                             {"moeda", 228, 2, K::Constant, 0, "09"},
                                             {"contrato", 230, 10, K::Zeros},
                                             {"usoLivre", 240, 1, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    static const CnabRecordLayout layout("segmento Q", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "Q"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"movimento", 16, 2, K::Numeric},
                                             {"tipoInscricao", 18, 1, K::Count},
                                             {"inscricao", 19, 15, K::Digits},
                                             {"nome", 34, 40, K::Name},
                                             {"endereco", 74, 40, K::Name},
                                             {"bairro", 114, 15, K::Name},
                                             {"cep", 129, 8, K::Digits},
                                             {"cidade", 137, 15, K::Name},
                                             {"uf", 152, 2, K::Name},
                                             {"tipoInscricaoAvalista", 154, 1, K::Count},
                                             {"inscricaoAvalista", 155, 15, K::Digits},
                                             {"nomeAvalista", 170, 40, K::Name},
                                             {"bancoCorrespondente", 210, 3, K::Zeros},
                                             {"nossoNumeroCorrespondente", 213, 20, K::Alpha},
                                             {"brancos2", 233, 8, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    static const CnabRecordLayout layout("segmento R", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "R"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"movimento", 16, 2, K::Numeric},
                                             {"codigoDesconto2", 18, 1, K::Numeric},
                                             {"dataDesconto2", 19, 8, K::Date8},
                                             {"desconto2", 27, 15, K::Amount},
                                             {"codigoDesconto3", 42, 1, K::Numeric},
                                             {"dataDesconto3", 43, 8, K::Date8},
                                             {"desconto3", 51, 15, K::Amount},
                                             {"codigoMulta", 66, 1, K::Alpha},
                                             {"dataMulta", 67, 8, K::Date8},
                                             {"multa", 75, 15, K::Amount},
                                             {"informacaoPagador", 90, 10, K::Alpha},
                                             {"mensagem3", 100, 40, K::Alpha},
                                             {"mensagem4", 140, 40, K::Alpha},
                                             {"brancos2", 180, 20, K::Blanks},
                                             {"ocorrenciaPagador", 200, 8, K::Zeros},
                                             {"bancoDebito", 208, 3, K::Zeros},
                                             {"agenciaDebito", 211, 5, K::Zeros},
                                             {"agenciaDebitoDigito", 216, 1, K::Blanks},
                                             {"contaDebito", 217, 12, K::Zeros},
                                             {"contaDebitoDigito", 229, 1, K::Blanks},
                                             {"digitoAgenciaContaDebito", 230, 1, K::Blanks},
                                             {"avisoDebito", 231, 1, K::Zeros},
                                             {"brancos3", 232, 9, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoRSemDescontos() {
    static const CnabRecordLayout layout("segmento R sem descontos", segmentoR(),
                                         {
                                             {"codigoDesconto2", 18, 1, K::Constant, 0, "0"},
                                             {"dataDesconto2", 19, 8, K::Zeros},
                                             {"desconto2", 27, 15, K::Zeros},
                                             {"codigoDesconto3", 42, 1, K::Constant, 0, "0"},
                                             {"dataDesconto3", 43, 8, K::Zeros},
                                             {"desconto3", 51, 15, K::Zeros},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoQCepComSufixo() {
    static const CnabRecordLayout layout("segmento Q com sufixo do CEP", segmentoQ(),
                                         {
                                             {"brancoSegmento", 15, 1, K::Blanks},
                                             {"tipoInscricao", 18, 1, K::Numeric},
                                             {"cep", 129, 5, K::Numeric},
                                             {"sufixoCep", 134, 3, K::Numeric},
                                             {"tipoInscricaoAvalista", 154, 1, K::Numeric},
                                             {"inscricaoAvalista", 155, 15, K::Numeric},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoS() {
    static const CnabRecordLayout layout("segmento S", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "S"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"movimento", 16, 2, K::Numeric},
                                             {"tipoImpressao", 18, 1, K::Constant, 0, "3"},
                                             {"mensagem5", 19, 40, K::Alpha},
                                             {"mensagem6", 59, 40, K::Alpha},
                                             {"mensagem7", 99, 40, K::Alpha},
                                             {"mensagem8", 139, 40, K::Alpha},
                                             {"mensagem9", 179, 40, K::Alpha},
                                             {"brancos2", 219, 22, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoT() {
    static const CnabRecordLayout layout("segmento T", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "T"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"ocorrencia", 16, 2, K::Count},
                                             {"agencia", 18, 5, K::Digits},
                                             {"agenciaDigito", 23, 1, K::Alpha},
                                             {"conta", 24, 12, K::Digits},
                                             {"contaDigito", 36, 1, K::Alpha},
                                             {"digitoAgenciaConta", 37, 1, K::Alpha},
                                             {"nossoNumero", 38, 20, K::Alpha},
                                             {"carteira", 58, 1, K::Alpha},
                                             {"numeroDocumento", 59, 15, K::Alpha},
                                             {"vencimento", 74, 8, K::Date8},
                                             {"valor", 82, 15, K::Amount},
                                             {"bancoCobrador", 97, 3, K::Count},
                                             {"agenciaCobradora", 100, 5, K::Count},
                                             {"agenciaCobradoraDigito", 105, 1, K::Alpha},
                                             {"seuNumero", 106, 25, K::Alpha},
                                             {"moeda", 131, 2, K::Count},
                                             {"tipoInscricaoPagador", 133, 1, K::Alpha},
                                             {"inscricaoPagador", 134, 15, K::Alpha},
                                             {"nomePagador", 149, 40, K::Alpha},
                                             {"contrato", 189, 10, K::Alpha},
                                             {"tarifa", 199, 15, K::Amount},
                                             {"motivos", 214, 10, K::Alpha},
                                             {"brancos2", 224, 17, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoU() {
    static const CnabRecordLayout layout("segmento U", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "U"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"ocorrencia", 16, 2, K::Count},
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
                                             {"ocorrenciaPagador", 154, 4, K::Alpha},
                                             {"dataOcorrenciaPagador", 158, 8, K::Date8},
                                             {"valorOcorrenciaPagador", 166, 15, K::Amount},
                                             {"complementoOcorrenciaPagador", 181, 30, K::Alpha},
                                             {"bancoCorrespondente", 211, 3, K::Alpha},
                                             {"nossoNumeroCorrespondente", 214, 20, K::Alpha},
                                             {"brancos2", 234, 7, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoW() {
    static const CnabRecordLayout layout("segmento W", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "W"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"ocorrencia", 16, 2, K::Count},
                                             {"reservado", 18, 11, K::Alpha},
                                             {"motivo", 29, 2, K::Alpha},
                                             {"reservado2", 31, 210, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoY() {
    static const CnabRecordLayout layout("segmento Y", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "3"},
                                             {"sequencial", 9, 5, K::Count},
                                             {"segmento", 14, 1, K::Constant, 0, "Y"},
                                             {"brancos1", 15, 1, K::Blanks},
                                             {"movimento", 16, 2, K::Numeric},
                                             {"identificacao", 18, 2, K::Numeric},
                                             {"tipoInscricao", 20, 1, K::Count},
                                             {"inscricao", 21, 15, K::Digits},
                                             {"nome", 36, 40, K::Name},
                                             {"endereco", 76, 40, K::Name},
                                             {"bairro", 116, 15, K::Name},
                                             {"cep", 131, 8, K::Digits},
                                             {"cidade", 139, 15, K::Name},
                                             {"uf", 154, 2, K::Name},
                                             {"brancos2", 156, 85, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoYPix() {
    static const CnabRecordLayout layout("segmento Y de Pix", segmentoY(),
                                         {
                                             {"reservado1", 20, 62, K::Alpha},
                                             {"url", 82, 77, K::Alpha},
                                             {"txId", 159, 35, K::Alpha},
                                             {"reservado2", 194, 47, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& segmentoYNotas() {
    static const CnabRecordLayout layout("segmento Y de notas fiscais", segmentoY(),
                                         {
                                             {"identificacao", 18, 2, K::Constant, 0, "52"},
                                             {"numeroNFe1", 20, 15, K::Alpha},
                                             {"valorNFe1", 35, 15, K::Amount},
                                             {"emissaoNFe1", 50, 8, K::Date8},
                                             {"chaveNFe1", 58, 44, K::Alpha},
                                             {"numeroNFe2", 102, 15, K::Alpha},
                                             {"valorNFe2", 117, 15, K::Amount},
                                             {"emissaoNFe2", 132, 8, K::Date8},
                                             {"chaveNFe2", 140, 44, K::Alpha},
                                             {"brancos3", 184, 57, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& trailerLote() {
    static const CnabRecordLayout layout("trailer de lote 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Count},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "5"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"quantidadeRegistros", 18, 6, K::Count},
                                             {"quantidadeSimples", 24, 6, K::Count},
                                             {"valorSimples", 30, 17, K::Amount},
                                             {"quantidadeVinculada", 47, 6, K::Count},
                                             {"valorVinculada", 53, 17, K::Amount},
                                             {"quantidadeCaucionada", 70, 6, K::Count},
                                             {"valorCaucionada", 76, 17, K::Amount},
                                             {"quantidadeDescontada", 93, 6, K::Count},
                                             {"valorDescontada", 99, 17, K::Amount},
                                             {"aviso", 116, 8, K::Alpha},
                                             {"brancos2", 124, 117, K::Blanks},
                                         });
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    static const CnabRecordLayout layout("trailer de arquivo 240", 240,
                                         {
                                             {"banco", 1, 3, K::Count},
                                             {"lote", 4, 4, K::Constant, 0, "9999"},
                                             {"tipoRegistro", 8, 1, K::Constant, 0, "9"},
                                             {"brancos1", 9, 9, K::Blanks},
                                             {"quantidadeLotes", 18, 6, K::Count},
                                             {"quantidadeRegistros", 24, 6, K::Count},
                                             {"quantidadeContas", 30, 6, K::Count},
                                             {"brancos2", 36, 205, K::Blanks},
                                         });
    return layout;
}

namespace {

QChar charAt(const QString& line, const CnabField& field) {
    return line.size() >= field.position ? line.at(field.position - 1) : QChar();
}

} // namespace

QChar tipoRegistroDe(const QString& line) {
    static const CnabField& field = segmentoT().field("tipoRegistro");
    return charAt(line, field);
}

QChar segmentoDe(const QString& line) {
    static const CnabField& field = segmentoT().field("segmento");
    return charAt(line, field);
}

} // namespace talvex::bankslip::cnab240

namespace talvex::bankslip::cnab400 {

using K = CnabKind;

const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("header 400", 400,
                                         {
                                             {"identificacao", 1, 11, K::Constant, 0, "01REMESSA01"},
                                             {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
                                             {"codigoCedente", 27, 20, K::Numeric},
                                             {"nomeCedente", 47, 30, K::Name},
                                             {"banco", 77, 3, K::Count},
                                             {"nomeBanco", 80, 15, K::Name},
                                             {"dataGravacao", 95, 6, K::Date6},
                                             {"brancos1", 101, 7, K::Blanks},
                                             {"codParametroMovimento", 108, 3, K::AlphaRight},
                                             {"numeroRemessa", 111, 7, K::Count},
                                             {"brancos2", 118, 277, K::Blanks},
                                             {"sequencial", 395, 6, K::Constant, 0, "000001"},
                                         });
    return layout;
}

const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("detalhe 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
                                             {"tipoInscricaoCedente", 2, 2, K::Count},
                                             {"inscricaoCedente", 4, 14, K::Digits},
                                             {"codigoCedente", 18, 20, K::Alpha},
                                             {"usoEmpresa", 38, 25, K::Alpha},
                                             {"nossoNumero", 63, 20, K::Alpha},
                                             {"brancos1", 83, 25, K::Blanks},
                                             {"carteira", 108, 1, K::Alpha},
                                             {"ocorrencia", 109, 2, K::Numeric},
                                             {"numeroDocumento", 111, 10, K::Alpha},
                                             {"vencimento", 121, 6, K::Date6},
                                             {"valor", 127, 13, K::Amount},
                                             {"bancoCobrador", 140, 3, K::Zeros},
                                             {"agenciaCobradora", 143, 5, K::Zeros},
                                             {"especie", 148, 2, K::Numeric},
                                             {"aceite", 150, 1, K::Alpha},
                                             {"dataDocumento", 151, 6, K::Date6},
                                             {"instrucao1", 157, 2, K::Numeric},
                                             {"instrucao2", 159, 2, K::Numeric},
                                             {"mora", 161, 13, K::Amount},
                                             {"dataDesconto", 174, 6, K::Date6},
                                             {"desconto", 180, 13, K::Amount},
                                             {"iof", 193, 13, K::Amount},
                                             {"abatimento", 206, 13, K::Amount},
                                             {"tipoInscricaoSacado", 219, 2, K::Numeric},
                                             {"inscricaoSacado", 221, 14, K::Digits},
                                             {"nomeSacado", 235, 40, K::Name},
                                             {"endereco", 275, 40, K::Name},
                                             {"mensagem1", 315, 12, K::Alpha},
                                             {"cep", 327, 8, K::Digits},
                                             {"avalistaOuMensagem", 335, 60, K::Alpha},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& mensagem() {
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

const CnabRecordLayout& trailer() {
    static const CnabRecordLayout layout("trailer 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "9"},
                                             {"brancos", 2, 393, K::Blanks},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& headerRetorno() {
    static const CnabRecordLayout layout("header de retorno 400", 400,
                                         {
                                             {"identificacao", 1, 26, K::Alpha},
                                             {"codigoEmpresa", 27, 20, K::Alpha},
                                             {"nomeEmpresa", 47, 30, K::Name},
                                             {"banco", 77, 3, K::Count},
                                             {"nomeBanco", 80, 15, K::Name},
                                             {"dataGravacao", 95, 6, K::Date6},
                                             {"reservado1", 101, 8, K::Alpha},
                                             {"numeroArquivo", 109, 5, K::Count},
                                             {"reservado2", 114, 266, K::Alpha},
                                             {"dataCredito", 380, 6, K::Date6},
                                             {"reservado3", 386, 9, K::Alpha},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& detalheRetorno() {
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
                                             {"reservado8", 329, 66, K::Alpha},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& trailerRetorno() {
    static const CnabRecordLayout layout("trailer de retorno 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "9"},
                                             {"reservado", 2, 393, K::Alpha},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& mensagemCincoLinhas() {
    static const CnabRecordLayout layout("mensagem de cinco linhas 400", 400,
                                         {
                                             {"tipoRegistro", 1, 2, K::Constant, 0, "20"},
                                             {"mensagem1", 3, 69, K::Alpha},
                                             {"mensagem2", 72, 69, K::Alpha},
                                             {"mensagem3", 141, 69, K::Alpha},
                                             {"mensagem4", 210, 69, K::Alpha},
                                             {"mensagem5", 279, 69, K::Alpha},
                                             {"brancos", 348, 47, K::Blanks},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& notasFiscais() {
    static const CnabRecordLayout layout("notas fiscais 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "4"},
                                             {"numero1", 2, 15, K::Alpha},
                                             {"valor1", 17, 13, K::Amount},
                                             {"emissao1", 30, 8, K::Date8},
                                             {"chave1", 38, 44, K::Numeric},
                                             {"numero2", 82, 15, K::Alpha},
                                             {"valor2", 97, 13, K::Amount},
                                             {"emissao2", 110, 8, K::Date8},
                                             {"chave2", 118, 44, K::Numeric},
                                             {"numero3", 162, 15, K::Alpha},
                                             {"valor3", 177, 13, K::Amount},
                                             {"emissao3", 190, 8, K::Date8},
                                             {"chave3", 198, 44, K::Numeric},
                                             {"brancos", 242, 153, K::Blanks},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& sacadorAvalista() {
    static const CnabRecordLayout layout("sacador avalista 400", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Constant, 0, "5"},
                                             {"brancos1", 2, 120, K::Blanks},
                                             {"tipoInscricao", 122, 2, K::Numeric},
                                             {"inscricao", 124, 14, K::Digits},
                                             {"endereco", 138, 40, K::Name},
                                             {"bairro", 178, 12, K::Name},
                                             {"cep", 190, 8, K::Digits},
                                             {"cidade", 198, 15, K::Name},
                                             {"uf", 213, 2, K::Name},
                                             {"brancos2", 215, 180, K::Blanks},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

} // namespace talvex::bankslip::cnab400
