// Banco Rendimento's CNAB 400 record tables.
#include "bankslip/banks/ruve_banco_rendimento_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::rendimento {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Rendimento header", CnabCase::Upper, 400, {
        {"identificacao", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
        {"codigoCedente", 27, 14, K::Numeric},
        {"brancos1", 41, 6, K::Blanks},
        {"nomeCedente", 47, 30, K::Name},
        {"banco", 77, 3, K::Constant, 0, "633"},
        {"nomeBanco", 80, 15, K::Constant, 0, "RENDIMENTO"},
        {"dataGravacao", 95, 6, K::Date6},
        {"brancos2", 101, 294, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("Rendimento detalhe", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"inscricaoCedente", 4, 14, K::Digits},
        {"codigoCedente", 18, 14, K::Numeric},
        {"brancos1", 32, 31, K::Blanks},
        {"nossoNumero", 63, 11, K::Numeric},
        {"digito", 74, 1, K::Alpha},
        {"brancos2", 75, 15, K::Blanks},
        {"codigoMulta", 90, 1, K::Numeric},
        {"multa", 91, 13, K::Amount, 4},
        {"fixo", 104, 2, K::Constant, 0, "01"},
        {"brancos3", 106, 2, K::Blanks},
        {"caracteristica", 108, 1, K::Numeric},
        {"ocorrencia", 109, 2, K::Numeric},
        {"numeroDocumento", 111, 9, K::Alpha},
        {"brancos4", 120, 1, K::Blanks},
        {"vencimento", 121, 6, K::Date6},
        {"valor", 127, 13, K::Amount},
        {"banco", 140, 3, K::Constant, 0, "633"},
        {"zeros1", 143, 5, K::Zeros},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"dataDocumento", 151, 6, K::Date6},
        {"zeros2", 157, 4, K::Zeros},
        {"mora", 161, 13, K::Amount},
        {"dataDesconto", 174, 6, K::Date6},
        {"desconto", 180, 13, K::Amount},
        {"iof", 193, 13, K::Amount},
        {"abatimento", 206, 13, K::Amount},
        {"tipoInscricaoSacado", 219, 2, K::Numeric},
        {"inscricaoSacado", 221, 14, K::Digits},
        {"nomeSacado", 235, 40, K::Name},
        {"endereco", 275, 40, K::Name},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"avalista", 352, 30, K::Name},
        {"brancos5", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"sequencial", 394, 7, K::Count},
    });
    return layout;
}

const CnabRecordLayout& mensagem() {
    static const CnabRecordLayout layout("Rendimento mensagem", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 2, K::Constant, 0, "20"},
        {"linha2", 3, 80, K::Alpha},
        {"linha3", 83, 80, K::Alpha},
        {"linha4", 163, 80, K::Alpha},
        {"linha5", 243, 80, K::Alpha},
        {"brancos", 323, 72, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("Rendimento retorno header", 400, {
        {"identificacao", 1, 26, K::Alpha},
        {"codigoEmpresa", 27, 20, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Count},
        {"reservado1", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado2", 101, 8, K::Alpha},
        {"numeroArquivo", 109, 5, K::Count},
        {"reservado3", 114, 287, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("Rendimento retorno detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"reservado1", 18, 20, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"nossoNumero", 63, 9, K::Alpha},
        {"reservado2", 72, 36, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Count},
        {"dataOcorrencia", 111, 6, K::Date6},
        {"numeroDocumento", 117, 10, K::Alpha},
        {"reservado3", 127, 20, K::Alpha},
        {"vencimento", 147, 6, K::Date6},
        {"valor", 153, 13, K::Amount},
        {"reservado4", 166, 10, K::Alpha},
        {"despesaCobranca", 176, 13, K::Amount},
        {"reservado5", 189, 26, K::Alpha},
        {"iof", 215, 13, K::Amount},
        {"abatimento", 228, 13, K::Amount},
        {"desconto", 241, 13, K::Amount},
        {"valorRecebido", 254, 13, K::Amount},
        {"juros", 267, 13, K::Amount},
        {"outrosCreditos", 280, 13, K::Amount},
        {"reservado6", 293, 3, K::Alpha},
        {"indicadorCredito", 296, 6, K::Count},
        {"reservado7", 302, 76, K::Alpha},
        {"motivo", 378, 8, K::Count},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado8", 392, 9, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::rendimento
