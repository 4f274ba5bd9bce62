// Pefisa's record tables.
#include "bankslip/banks/ruve_banco_pefisa_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::pefisa {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Fields are given as name, first position counted from 1, width and kind, laid over the
    // standard CNAB 400 header. They must not overlap: codigoCedente covers 27 to 38 and brancos0
    // starts at 39. numeroRemessa ends at 394, which leaves 395 to 400 for the standard sequence
    // number.
    static const CnabRecordLayout layout("Pefisa header", CnabCase::Upper, cnab400::header(), {
        {"codigoCedente", 27, 12, K::Numeric},
        {"brancos0", 39, 8, K::Blanks},
        {"brancosBanco", 80, 15, K::Blanks},
        {"brancos1", 101, 286, K::Blanks},
        {"numeroRemessa", 387, 8, K::Count},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    // The first part stops at 394 and the bank's extension starts at 401, so the standard sequence
    // number keeps its place at 395 to 400 instead of moving to the end of the line. From 401 the
    // fields follow without a gap up to 710. Dates and amounts that may be blank, such as
    // dataDesconto2 and minimo, are text fields; dataDesconto is numeric and gets zeros.
    static const CnabRecordLayout layout("Pefisa detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"codigoTransmissao", 18, 12, K::Alpha},
        {"brancos0", 30, 8, K::Blanks},
        {"nossoNumero", 63, 12, K::Alpha},
        {"brancos1", 75, 32, K::Blanks},
        {"carteira", 107, 2, K::Numeric},
        {"brancos2", 140, 8, K::Blanks},
        {"especie", 148, 2, K::Alpha},
        {"instrucoes", 157, 4, K::Alpha},
        {"dataDesconto", 174, 6, K::Numeric},
        {"dataMulta", 193, 6, K::Numeric},
        {"brancos3", 199, 7, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"brancos4", 352, 30, K::Blanks},
        {"codigoMulta", 382, 1, K::Alpha},
        {"percentualMulta", 383, 2, K::Count},
        {"brancos5", 385, 1, K::Blanks},
        {"dataMora", 386, 6, K::Numeric},
        {"diasProtesto", 392, 2, K::Count},
        {"brancos6", 394, 1, K::Blanks},
        // The assignor's address, the payer's e-mail, two more discounts and the divergent-payment terms.
        {"tipoInscricaoCedenteExt", 401, 2, K::Count},
        {"inscricaoCedenteExt", 403, 14, K::Digits},
        {"nomeCedente", 417, 40, K::Name},
        {"enderecoCedente", 457, 40, K::Name},
        {"cidadeCedente", 497, 15, K::Name},
        {"ufCedente", 512, 2, K::Alpha},
        {"cepCedente", 514, 8, K::Alpha},
        {"email", 522, 120, K::Alpha},
        {"dataDesconto2", 642, 6, K::Alpha},
        {"desconto2", 648, 13, K::Alpha},
        {"dataDesconto3", 661, 6, K::Alpha},
        {"desconto3", 667, 13, K::Alpha},
        {"tipoPagamento", 680, 1, K::Alpha},
        {"tipoLimite", 681, 1, K::Alpha},
        {"minimo", 682, 13, K::Alpha},
        {"maximo", 695, 13, K::Alpha},
        {"brancos7", 708, 1, K::Blanks},
        {"pagamentosParciais", 709, 2, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& mensagem() {
    // The message texts and the sequence number are not listed because they come from the standard
    // layout. The four fields here run from 322 to 394.
    static const CnabRecordLayout layout("Pefisa mensagem", CnabCase::Upper, cnab400::mensagem(), {
        {"brancos", 322, 44, K::Blanks},
        {"numeroDocumento", 366, 10, K::Alpha},
        {"vencimento", 376, 6, K::Date6},
        {"valor", 382, 13, K::Amount},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    // The reader also uses numeroArquivo and dataCredito, which come from the standard base; the
    // gaps at 109 to 113 and 380 to 385 stay free of reserved fields.
    static const CnabRecordLayout layout("Pefisa retorno header", cnab400::headerRetorno(), {
        {"conta", 27, 11, K::Alpha},
        {"contaDigito", 38, 1, K::Alpha},
        {"codigoCedente", 39, 12, K::Alpha},
        {"reservado1", 51, 26, K::Alpha},
        {"banco", 77, 3, K::Alpha},
        {"reservado2", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado3", 101, 8, K::Alpha},
        {"reservado4", 114, 266, K::Alpha},
        {"reservado5", 386, 15, K::Alpha},
    });
    return layout;
}

// The standard return detail but for the title number and wallet, which the frame's reader takes from
// 71-80 and 22-24.
const CnabRecordLayout& retornoDetalhe() {
    // The wallet has three positions here but two in the remittance detail. bancoCobrador is read
    // as text and converted by pefNumero.
    static const CnabRecordLayout layout("Pefisa retorno detalhe", cnab400::detalheRetorno(), {
        {"reservado1", 18, 4, K::Alpha},
        {"carteira", 22, 3, K::Alpha},
        {"reservadoA", 25, 13, K::Alpha},
        {"reservado2", 63, 8, K::Alpha},
        {"nossoNumero", 71, 10, K::Alpha},
        {"reservadoB", 81, 28, K::Alpha},
        {"bancoCobrador", 166, 3, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::pefisa
