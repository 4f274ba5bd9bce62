// Vortx's CNAB 400 record tables.
#include "bankslip/banks/ruve_banco_vortx_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::vortx {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Vortx header", CnabCase::Upper, cnab400::header(), {
        {"codigoTransmissao", 27, 20, K::Numeric},
        {"banco", 77, 3, K::Constant, 0, "310"},
        {"nomeBanco", 80, 15, K::Constant, 0, "VORTX"},
        {"brancos1", 101, 10, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("Vortx detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoRegistro", 1, 3, K::Constant, 0, "100"},
        {"inscricao", 4, 14, K::Digits},
        {"carteira", 18, 7, K::Numeric},
        {"agencia", 25, 5, K::Count},
        {"agenciaDigito", 30, 1, K::Alpha},
        {"conta", 31, 7, K::Count},
        {"banco", 63, 3, K::Constant, 0, "310"},
        {"codigoMulta", 66, 1, K::Numeric},
        {"multa", 67, 4, K::Amount},
        {"nossoNumero", 71, 11, K::Numeric},
        {"digito", 82, 1, K::Alpha},
        {"brancos1", 83, 10, K::Blanks},
        {"emissao", 93, 1, K::Numeric},
        {"brancos2", 94, 15, K::Blanks},
        {"ocorrencia", 109, 2, K::Constant, 0, "01"},
        {"zeros1", 140, 8, K::Zeros},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "A"},
        {"mensagem", 315, 12, K::Alpha},
        {"cidadeUf", 335, 60, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("Vortx retorno header", cnab400::headerRetorno(), {
        {"identificacao", 1, 46, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"reservado1", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado2", 101, 8, K::Alpha},
        {"reservado3", 114, 287, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("Vortx retorno detalhe", cnab400::detalheRetorno(), {
        {"reservado1", 2, 20, K::Alpha},
        {"carteira", 22, 3, K::Alpha},
        {"reservado2", 25, 1, K::Alpha},
        {"agencia", 26, 4, K::Count},
        {"reservado3", 30, 1, K::Alpha},
        {"conta", 31, 7, K::Count},
        {"reservado4", 63, 8, K::Alpha},
        {"nossoNumero", 71, 11, K::Alpha},
        {"reservado5", 82, 27, K::Alpha},
        {"reservado6", 127, 20, K::Alpha},
        {"reservado7", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado8", 176, 65, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado9", 280, 16, K::Alpha},
        {"reservado10", 302, 17, K::Alpha},
        {"reservado11", 329, 72, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::vortx
