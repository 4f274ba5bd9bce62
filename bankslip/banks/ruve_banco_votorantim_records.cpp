// Banco Votorantim's record tables.
#include "bankslip/banks/ruve_banco_votorantim_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::votorantim {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Votorantim header", CnabCase::Upper, cnab400::header(), {
        {"brancos0", 27, 20, K::Blanks},
        {"nomeBanco", 80, 20, K::Constant, 0, "BANCO VOTORANTIM S/A"},
        {"dataGravacao", 100, 6, K::Date6},
        {"brancos1", 106, 284, K::Blanks},
        {"literal", 390, 2, K::Constant, 0, "CL"},
        {"numeroRemessa", 392, 3, K::Count},
    });
    return layout;
}

// Not in capitals: the bank takes names as they are.
const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("Votorantim detalhe", cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"zeros1", 18, 2, K::Zeros},
        {"convenio", 20, 10, K::Numeric},
        {"brancos1", 30, 8, K::Blanks},
        {"usoEmpresa", 38, 25, K::AlphaRight},
        {"nossoNumero", 63, 10, K::Numeric},
        {"carteira", 73, 3, K::Numeric},
        {"ocorrencia", 76, 2, K::Numeric},
        {"numeroDocumento", 78, 10, K::Numeric},
        {"vencimento", 88, 6, K::Date6},
        {"valor", 94, 13, K::Amount},
        {"banco", 107, 3, K::Constant, 0, "655"},
        {"agencia", 110, 5, K::Numeric},
        {"especie", 115, 2, K::Numeric},
        {"aceite", 117, 1, K::Alpha},
        {"dataDocumento", 118, 6, K::Date6},
        {"instrucao1", 124, 2, K::Numeric},
        {"instrucao2", 126, 2, K::Numeric},
        {"brancos2", 128, 10, K::Blanks},
        {"mora", 138, 13, K::Amount},
        {"dataDesconto", 151, 6, K::Date6},
        {"desconto", 157, 13, K::Amount},
        {"iof", 170, 13, K::Amount},
        {"abatimento", 183, 13, K::Amount},
        {"tipoInscricaoSacado", 196, 2, K::Numeric},
        {"inscricaoSacado", 198, 14, K::Digits},
        {"nomeSacado", 212, 40, K::Name},
        {"endereco", 252, 37, K::Name},
        {"brancos3", 289, 3, K::Blanks},
        {"bairro", 292, 12, K::Name},
        {"cep", 304, 8, K::Alpha},
        {"cidade", 312, 15, K::Name},
        {"uf", 327, 2, K::Alpha},
        {"avalista", 329, 40, K::Name},
        {"dataLimite", 369, 6, K::Date6},
        {"diasProtesto", 375, 2, K::Count},
        {"zero1", 377, 1, K::Constant, 0, "0"},
        {"brancos4", 378, 17, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("Votorantim retorno header", cnab400::headerRetorno(), {
        {"codigoCedente", 27, 10, K::Alpha},
        {"reservado1", 37, 40, K::Alpha},
        {"reservado2", 80, 20, K::Alpha},
        {"dataArquivo", 100, 6, K::Date6},
        {"reservado3", 106, 289, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("Votorantim retorno detalhe", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"reservado2", 73, 26, K::Alpha},
        {"carteira", 99, 2, K::Alpha},
        {"ocorrencia", 101, 2, K::Count},
        {"reservado3", 103, 8, K::Alpha},
        {"reservado4", 127, 20, K::Alpha},
        {"reservado5", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado6", 202, 13, K::Alpha},
        {"reservado7", 293, 3, K::Alpha},
        {"reservado8", 302, 65, K::Alpha},
        {"motivo1", 367, 2, K::Alpha},
        {"motivo2", 369, 2, K::Alpha},
        {"motivo3", 371, 2, K::Alpha},
        {"motivo4", 373, 2, K::Alpha},
        {"reservado9", 375, 20, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::votorantim
