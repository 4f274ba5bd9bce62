// Banco Bocom BBM's record tables.
#include "bankslip/banks/ruve_banco_bocom_bbm_records.h"

namespace talvex::bankslip::bocom {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Bocom header", 400, {
        {"identificacao", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
        {"codigoCedente", 27, 20, K::Numeric},
        {"nomeCedente", 47, 30, K::Name},
        {"banco", 77, 3, K::Numeric},
        {"nomeBanco", 80, 15, K::Alpha},
        {"dataGravacao", 95, 6, K::Date6},
        {"brancos1", 101, 8, K::Blanks},
        {"codParametroMovimento", 109, 2, K::AlphaRight},
        {"numeroRemessa", 111, 7, K::Count},
        {"brancos2", 118, 277, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Bocom detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
        {"zeros1", 2, 19, K::Zeros},
        {"zero", 21, 1, K::Constant, 0, "0"},
        {"carteira", 22, 3, K::Count},
        {"agencia", 25, 5, K::Count},
        {"conta", 30, 7, K::Count},
        {"contaDigito", 37, 1, K::Numeric},
        {"usoEmpresa", 38, 25, K::Alpha},
        {"banco", 63, 3, K::Constant, 0, "237"},
        {"codigoMulta", 66, 1, K::Numeric},
        {"percentualMulta", 67, 4, K::Count},
        {"nossoNumero", 71, 11, K::Numeric},
        {"digitoNossoNumero", 82, 1, K::Alpha},
        {"descontoDia", 83, 10, K::Amount},
        {"emissao", 93, 1, K::Numeric},
        {"debitoAutomatico", 94, 1, K::Constant, 0, "N"},
        {"brancos1", 95, 14, K::Blanks},
        {"ocorrencia", 109, 2, K::Numeric},
        {"numeroDocumento", 111, 10, K::Alpha},
        {"vencimento", 121, 6, K::Date6},
        {"valor", 127, 13, K::Amount},
        {"bancoCobrador", 140, 3, K::Zeros},
        {"agenciaCobradora", 143, 5, K::Zeros},
        {"especie", 148, 2, K::Numeric},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"dataDocumento", 151, 6, K::Date6},
        {"instrucoes", 157, 4, K::Numeric},
        {"mora", 161, 13, K::Amount},
        {"dataDesconto", 174, 6, K::Date6},
        {"desconto", 180, 13, K::Amount},
        {"iof", 193, 13, K::Amount},
        {"abatimento", 206, 13, K::Amount},
        {"tipoInscricaoSacado", 219, 2, K::Numeric},
        {"inscricaoSacado", 221, 14, K::Digits},
        {"nomeSacado", 235, 40, K::Name},
        {"endereco", 275, 40, K::Name},
        {"mensagemSacado", 315, 12, K::Alpha},
        {"cep", 327, 8, K::Alpha},
        {"inscricaoAvalista", 335, 15, K::Digits},
        {"brancos2", 350, 2, K::Blanks},
        {"nomeAvalista", 352, 43, K::Name},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("Bocom mensagem", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
        {"mensagem1", 2, 80, K::Alpha},
        {"mensagem2", 82, 80, K::Alpha},
        {"mensagem3", 162, 80, K::Alpha},
        {"mensagem4", 242, 80, K::Alpha},
        {"dataDesconto2", 322, 6, K::Date6},
        {"valorDesconto2", 328, 13, K::Amount},
        {"dataDesconto3", 341, 6, K::Date6},
        {"valorDesconto3", 347, 13, K::Amount},
        {"brancos", 360, 7, K::Blanks},
        {"carteira", 367, 3, K::Count},
        {"agencia", 370, 5, K::Count},
        {"conta", 375, 7, K::Count},
        {"contaDigito", 382, 1, K::Alpha},
        {"nossoNumero", 383, 11, K::Numeric},
        {"digitoNossoNumero", 394, 1, K::Alpha},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::bocom
