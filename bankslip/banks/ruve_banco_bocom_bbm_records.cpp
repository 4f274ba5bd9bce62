// Banco Bocom BBM's record tables.
#include "bankslip/banks/ruve_banco_bocom_bbm_records.h"

#include "bankslip/banks/ruve_banco_bradesco.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::bocom {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // Entries give name, start and width, and are laid over the standard header. The positions
    // must join up without overlap: banco takes 77 to 79 and nomeBanco starts at 80.
    static const CnabRecordLayout layout("Bocom header", cnab400::header(), {
        {"banco", 77, 3, K::Numeric},
        {"nomeBanco", 80, 15, K::Alpha},
        {"brancos1", 101, 8, K::Blanks},
        {"codParametroMovimento", 109, 2, K::AlphaRight},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // CompletarDetalhe400 sets these fields by name, so a rename has to be made in both places.
    // The fine is a Count here, not an Amount as in Bradesco's record, which is why it arrives
    // already in hundredths. The guarantor's name ends at 394, just before the record's last six
    // positions.
    static const CnabRecordLayout layout("Bocom detalhe", cnab400::detalhe(), {
        {"zeros1", 2, 19, K::Zeros},
        {"zero", 21, 1, K::Constant, 0, "0"},
        {"carteira", 22, 3, K::Count},
        {"agencia", 25, 5, K::Count},
        {"conta", 30, 7, K::Count},
        {"contaDigito", 37, 1, K::Numeric},
        {"banco", 63, 3, K::Constant, 0, "237"},
        {"codigoMulta", 66, 1, K::Numeric},
        {"percentualMulta", 67, 4, K::Count},
        {"nossoNumero", 71, 11, K::Numeric},
        {"digitoNossoNumero", 82, 1, K::Alpha},
        {"descontoDia", 83, 10, K::Amount},
        {"emissao", 93, 1, K::Numeric},
        {"debitoAutomatico", 94, 1, K::Constant, 0, "N"},
        {"brancos1", 95, 14, K::Blanks},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"instrucoes", 157, 4, K::Numeric},
        {"mensagemSacado", 315, 12, K::Alpha},
        {"cep", 327, 8, K::Alpha},
        {"inscricaoAvalista", 335, 15, K::Digits},
        {"brancos2", 350, 2, K::Blanks},
        {"nomeAvalista", 352, 43, K::Name},
    });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    // Four lines of 80 run from 2 to 321, right up to dataDesconto2 at 322 in Bradesco's record 2,
    // whose remaining fields PreencherRegistro2 fills.
    static const CnabRecordLayout layout("Bocom mensagem", bradesco::registro2(), {
        {"mensagem1", 2, 80, K::Alpha},
        {"mensagem2", 82, 80, K::Alpha},
        {"mensagem3", 162, 80, K::Alpha},
        {"mensagem4", 242, 80, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::bocom
