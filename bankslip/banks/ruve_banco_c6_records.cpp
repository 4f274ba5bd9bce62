// C6 Bank's record tables.
#include "bankslip/banks/ruve_banco_c6_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::c6 {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("C6 header", cnab400::header(), {
        {"servico", 12, 8, K::Constant, 0, "COBRANCA"},
        {"brancos1", 20, 7, K::Blanks},
        {"codigoCedente", 27, 12, K::Numeric},
        {"brancos2", 39, 8, K::Blanks},
        {"banco", 77, 3, K::Constant, 0, "336"},
        {"brancos3", 80, 15, K::Blanks},
        {"brancos4", 101, 8, K::Blanks},
        {"conta", 109, 12, K::Numeric},
        {"brancos5", 121, 266, K::Blanks},
        {"numeroRemessa", 387, 8, K::Count},
    });
    return layout;
}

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
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("C6 mensagem", cnab400::mensagem(), {
        {"mensagem1", 2, 80, K::Alpha},
        {"mensagem2", 82, 80, K::Alpha},
        {"mensagem3", 162, 80, K::Alpha},
        {"mensagem4", 242, 80, K::Alpha},
        {"brancos", 322, 44, K::Blanks},
        {"numeroDocumento", 366, 10, K::Alpha},
        {"vencimento", 376, 6, K::Date6},
        {"valor", 382, 13, K::Amount},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("C6 retorno header", 400, {
        {"inicio", 1, 21, K::Alpha},
        {"numeroArquivo", 22, 5, K::Numeric},
        {"meio1", 27, 12, K::Alpha},
        {"codigoCedente", 39, 12, K::Alpha},
        {"meio2", 51, 26, K::Alpha},
        {"banco", 77, 3, K::Numeric},
        {"meio3", 80, 45, K::Alpha},
        {"dataArquivo", 125, 6, K::Date6},
        {"fim", 131, 270, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("C6 retorno detalhe", cnab400::detalheRetorno(), {
        {"tipoRegistro", 1, 1, K::Numeric},
        {"tipoInscricao", 2, 2, K::Numeric},
        {"conta", 18, 11, K::Alpha},
        {"contaDigito", 29, 1, K::Alpha},
        {"reservado1", 30, 8, K::Alpha},
        {"nossoNumero", 63, 10, K::Numeric},
        {"reservado2", 73, 34, K::Alpha},
        {"carteira", 107, 2, K::Numeric},
        {"ocorrencia", 109, 2, K::Numeric},
        {"reservado4", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Numeric},
        {"reservado5", 189, 39, K::Alpha},
        {"reservado6", 293, 3, K::Alpha},
        {"reservado7", 302, 76, K::Alpha},
        {"motivo1", 378, 4, K::Alpha},
        {"motivo2", 382, 4, K::Alpha},
        {"motivo3", 386, 4, K::Alpha},
        {"motivo4", 390, 4, K::Alpha},
        {"fim", 394, 7, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::c6
