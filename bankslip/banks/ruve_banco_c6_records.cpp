// C6 Bank's record tables.
#include "bankslip/banks/ruve_banco_c6_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::c6 {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& detalhe400() {
    // The standard detail with the bank's fields, and the assignor, e-mail, discounts and payment kind after
    // position 400.
    static const CnabRecordLayout layout("C6 detalhe", cnab400::detalhe(), {
        {"tipoRegistro", 1, 2, K::Constant, 0, "10"},
        {"tipoInscricaoCedente", 3, 1, K::Numeric},
        {"conta", 18, 12, K::Numeric},
        {"brancos1", 30, 8, K::Blanks},
        {"zero", 63, 1, K::Constant, 0, "0"},
        {"nossoNumero", 64, 10, K::Numeric},
        {"digitoNossoNumero", 74, 1, K::Alpha},
        {"brancos2", 75, 8, K::Blanks},
        {"bancoEmissor", 83, 3, K::Numeric},
        {"brancos3", 86, 21, K::Blanks},
        {"carteira", 107, 2, K::Numeric},
        {"brancos4", 140, 8, K::Blanks},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"instrucoes", 157, 4, K::Numeric},
        {"juros", 161, 13, K::Amount},
        {"dataDesconto", 174, 6, K::Alpha},
        {"dataMulta", 193, 6, K::Date6},
        {"brancos5", 199, 7, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"mensagem", 352, 30, K::Alpha},
        {"codigoMulta", 382, 1, K::Numeric},
        {"multa", 383, 2, K::Count},
        {"brancos6", 385, 1, K::Blanks},
        {"dataJuros", 386, 6, K::Date6},
        {"diasProtesto", 392, 2, K::Count},
        {"brancos7", 394, 1, K::Blanks},
        {"tipoInscricaoCedente2", 401, 2, K::Numeric},
        {"inscricaoCedente2", 403, 14, K::Digits},
        {"nomeCedente", 417, 40, K::Name},
        {"enderecoCedente", 457, 40, K::Name},
        {"cidadeCedente", 497, 15, K::Name},
        {"ufCedente", 512, 2, K::Name},
        {"cepCedente", 514, 8, K::Alpha},
        {"emailSacado", 522, 120, K::Alpha},
        {"dataDesconto2", 642, 6, K::Alpha},
        {"desconto2", 648, 13, K::AlphaRight},
        {"dataDesconto3", 661, 6, K::Alpha},
        {"desconto3", 667, 13, K::AlphaRight},
        {"tipoPagamento", 680, 1, K::Numeric},
        {"tipoMinimoMaximo", 681, 1, K::Alpha},
        {"minimo", 682, 13, K::AlphaRight},
        {"maximo", 695, 13, K::AlphaRight},
        {"brancos8", 708, 1, K::Blanks},
        {"pagamentosParciais", 709, 2, K::AlphaRight},
    });
    // From position 401 on the fields follow one another without a gap up to 709 + 2 - 1 = 710, so
    // a changed width shifts all that come after it. Discount dates, later discounts and payment
    // limits are text kinds because the writer may pass them empty, while the fine and interest
    // dates are date fields and receive "000000" when there is none. The width of the message
    // field also decides how much text moves to the following message record, since the writer
    // looks it up here. Renaming a field means changing the name in the writer too, as the two are
    // tied only by that text.
    return layout;
}

// clang-format on

} // namespace talvex::bankslip::c6
