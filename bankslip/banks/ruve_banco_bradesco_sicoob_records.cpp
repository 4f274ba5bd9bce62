// SICOOB-through-Bradesco's record tables: its changes to the standard CNAB 400 records.
#include "bankslip/banks/ruve_banco_bradesco_sicoob_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::bradesco_sicoob {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Positions count from 1 and are followed by the width: the agency fills 27 to 39 and
    // codigoCedente starts at 40. When a width changes, the next field's start has to move with
    // it.
    static const CnabRecordLayout layout("Bradesco SICOOB header 400", CnabCase::Upper, cnab400::header(), {
        {"agencia", 27, 13, K::Numeric},
        {"codigoCedente", 40, 7, K::Numeric},
        {"banco", 77, 3, K::Constant, 0, "756"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BANCOOB"},
        {"brancos1", 101, 8, K::Blanks},
        {"sistema", 109, 2, K::Constant, 0, "SX"},
    });
    // Returned by reference to a static built on the first call, which lets the bank class keep
    // the address in its table of layouts.
    return layout;
}

// The fields from 63 to 108 follow one another without a gap, with the 11 places of the nosso
// número at 71 and its digit at 82. The agency has 10 places here against 13 in the header, though
// the same agency and digit are written to both.
const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("Bradesco SICOOB detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"zeros1", 2, 19, K::Zeros},
        {"agencia", 21, 10, K::Numeric},
        {"codigoCedente", 31, 7, K::Numeric},
        {"zeros2", 63, 8, K::Zeros},
        {"nossoNumero", 71, 11, K::Alpha},
        {"digito", 82, 1, K::Alpha},
        {"descontoDia", 83, 10, K::Amount},
        {"emissao", 93, 1, K::Alpha},
        {"rateio", 94, 1, K::Constant, 0, "N"},
        {"brancos1", 95, 14, K::Blanks},
        {"agenciaCobradora", 140, 8, K::Zeros},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"instrucoes", 157, 4, K::Alpha},
        {"iof", 193, 13, K::Zeros},
        {"tipoInscricaoSacado", 219, 2, K::Alpha},
        {"brancoAvalista", 335, 1, K::Blanks},
        {"inscricaoAvalista", 336, 14, K::Digits},
        {"tipoAvalista", 350, 2, K::Alpha},
        {"nomeAvalista", 352, 43, K::Name},
    });
    return layout;
}

// Changes only the tail of the standard message record: blanks from 322 to 366 and zeros from 370
// to 394. Places 367 to 369 between them are left to the standard layout.
const CnabRecordLayout& mensagem() {
    static const CnabRecordLayout layout("Bradesco SICOOB mensagem 400", CnabCase::Upper, cnab400::mensagem(), {
        {"brancos", 322, 45, K::Blanks},
        {"zeros", 370, 25, K::Zeros},
    });
    return layout;
}

// The account fields run from 101 to 113 and are read as text, so leading zeros survive; the
// reader strips them from the account itself.
const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("Bradesco SICOOB header de retorno", cnab400::headerRetorno(), {
        {"agencia", 101, 4, K::Alpha},
        {"agenciaDigito", 105, 1, K::Alpha},
        {"conta", 106, 7, K::Alpha},
        {"contaDigito", 113, 1, K::Alpha},
    });
    return layout;
}

// Splits 63 to 108 so that only the six places at 76 are read as the nosso número. The neighbours
// on both sides are named as reserved, which keeps their characters out of the title's number.
const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("Bradesco SICOOB detalhe de retorno", cnab400::detalheRetorno(), {
        {"reservadoN", 63, 13, K::Alpha},
        {"nossoNumero", 76, 6, K::Alpha},
        {"reservadoC", 82, 26, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::bradesco_sicoob
