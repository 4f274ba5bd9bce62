// Banco Pine's record tables.
#include "bankslip/banks/ruve_banco_pine_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::pine {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // Each row gives a name, a first position counted from 1, and a width, so "banco" covers 77 to
    // 79 and "brancos" 101 to 394. The rows are laid over the common header. The static is built
    // on the first call, and the reference returned stays valid afterwards.
    static const CnabRecordLayout layout("Pine header", cnab400::header(), {
        {"codigoCedente", 27, 20, K::Alpha},
        {"banco", 77, 3, K::Constant, 0, "643"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BANCO PINE"},
        {"brancos", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // Fields the writer sets but this list lacks, such as instrucao1 and dataDesconto, come from
    // the common detail. "banco" is a count filled for each title, whereas the header fixes it at
    // 643. When a width changes, the next row's start must follow: nossoNumero at 63 with 27
    // positions ends right before codigoMulta at 90.
    static const CnabRecordLayout layout("Pine detalhe", cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"numeroDocumento", 38, 25, K::Alpha},
        {"nossoNumero", 63, 27, K::Alpha},
        {"codigoMulta", 90, 1, K::Numeric},
        {"valorMulta", 91, 13, K::Count},
        {"diasMulta", 104, 2, K::Count},
        {"brancos1", 106, 2, K::Blanks},
        {"emissao", 108, 1, K::Alpha},
        {"seuNumero", 111, 10, K::Alpha},
        {"banco", 140, 3, K::Count},
        {"zeros1", 143, 5, K::Zeros},
        {"especie", 148, 2, K::Alpha},
        {"nomeSacado", 235, 30, K::Name},
        {"brancos2", 265, 10, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::AlphaRight},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"mensagemAvalista", 352, 40, K::Name},
        {"diasProtesto", 392, 2, K::Count},
        {"zero", 394, 1, K::Constant, 0, "0"},
    });
    return layout;
}

const CnabRecordLayout& headerRetorno() {
    // banco, codigoEmpresa, numeroArquivo and dataGravacao, which LerHeaderRetorno400 reads, come
    // from the common return header.
    static const CnabRecordLayout layout("Pine header de retorno", cnab400::headerRetorno(), {
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"nomeBanco", 80, 15, K::Alpha},
        {"reservado2", 114, 281, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& detalheRetorno() {
    // Codes are kept as text here, and the reading code converts those it needs as numbers.
    // Positions 386 to 391 stay one undivided field, because their meaning is known only once the
    // occurrence has been read.
    static const CnabRecordLayout layout("Pine detalhe de retorno", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"numeroDocumento", 38, 25, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"reservado2", 73, 10, K::Alpha},
        {"carteira", 83, 3, K::Alpha},
        {"reservado3", 86, 9, K::Alpha},
        {"nossoNumeroCorrespondente", 95, 11, K::Alpha},
        {"reservado4", 106, 2, K::Alpha},
        {"caracTitulo", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Alpha},
        {"seuNumero", 117, 10, K::Alpha},
        {"reservado5", 127, 20, K::Alpha},
        {"reservado6", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado7", 176, 52, K::Alpha},
        {"reservado8", 280, 98, K::Alpha},
        {"motivo1", 378, 2, K::Alpha},
        {"motivo2", 380, 2, K::Alpha},
        {"motivo3", 382, 2, K::Alpha},
        {"motivo4", 384, 2, K::Alpha},
        {"motivo5OuDataCredito", 386, 6, K::Alpha},
        {"reservado9", 392, 3, K::Alpha},
    });
    return layout;
}
// A rejection carries a fifth motive where a liquidation has its credit date.
const CnabRecordLayout& detalheRetornoRejeicao() {
    // Built over detalheRetorno(), so motivo1 to motivo4 remain readable. Its two rows, 2 and 4
    // wide, cover exactly the six positions of motivo5OuDataCredito.
    static const CnabRecordLayout layout("Pine detalhe de retorno rejeitado", detalheRetorno(), {
        {"motivo5", 386, 2, K::Alpha},
        {"reservado10", 388, 4, K::Alpha},
    });
    return layout;
}
// Any other occurrence has its credit date there.
const CnabRecordLayout& detalheRetornoCredito() {
    // Reads the same six positions, 386 to 391, as one date.
    static const CnabRecordLayout layout("Pine detalhe de retorno com crédito", detalheRetorno(), {
        {"dataCredito", 386, 6, K::Date6},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::pine
