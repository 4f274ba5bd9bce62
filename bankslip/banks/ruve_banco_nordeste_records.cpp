// Banco do Nordeste's record tables.
#include "bankslip/banks/ruve_banco_nordeste_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::nordeste {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // Each entry gives a name, a first column counted from 1, a width and a kind. Columns not
    // listed, such as 47 to 76, are left to the base layout. The object is static because the
    // bank's table keeps its address.
    static const CnabRecordLayout layout("Nordeste header", cnab400::header(), {
        {"agencia", 27, 4, K::Numeric},
        {"zeros", 31, 2, K::Zeros},
        {"conta", 33, 7, K::Numeric},
        {"contaDigito", 40, 1, K::Numeric},
        {"brancos1", 41, 6, K::Blanks},
        {"banco", 77, 3, K::Constant, 0, "004"},
        {"nomeBanco", 80, 15, K::Constant, 0, "B. DO NORDESTE"},
        {"brancos2", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // The names are the keys CompletarDetalhe400 writes by, so a rename has to be made in both
    // places. From 315 to 394 the fields touch without a gap: widening one means moving all that
    // follow. The two columns of diasProtesto limit it to 99.
    static const CnabRecordLayout layout("Nordeste detalhe", cnab400::detalhe(), {
        {"brancos1", 2, 16, K::Blanks},
        {"agencia", 18, 4, K::Numeric},
        {"zeros1", 22, 2, K::Zeros},
        {"conta", 24, 7, K::Numeric},
        {"contaDigito", 31, 1, K::Numeric},
        {"percentualMulta", 32, 2, K::Count},
        {"brancos2", 34, 4, K::Blanks},
        {"nossoNumero", 63, 7, K::Numeric},
        {"digito", 70, 1, K::Numeric},
        {"zeros2", 71, 16, K::Zeros},
        {"valorDesconto1", 87, 13, K::Amount},
        {"brancos3", 100, 8, K::Blanks},
        {"zeros3", 140, 7, K::Zeros},
        {"branco4", 147, 1, K::Blanks},
        {"especie", 148, 2, K::Alpha},
        {"instrucoes", 157, 4, K::Numeric},
        {"complemento", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"mensagem", 352, 40, K::Alpha},
        {"diasProtesto", 392, 2, K::Count},
        {"moeda", 394, 1, K::Constant, 0, "0"},
    });
    return layout;
}

const CnabRecordLayout& headerRetorno() {
    // Branch and account are numeric in the remittance but plain text here, so they are read
    // exactly as the bank wrote them. The file number and recording date that LerHeaderRetorno400
    // asks for come from the base layout.
    static const CnabRecordLayout layout("Nordeste header de retorno", cnab400::headerRetorno(), {
        {"agencia", 27, 4, K::Alpha},
        {"reservado1", 31, 2, K::Alpha},
        {"conta", 33, 7, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"reservado2", 41, 6, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"nomeBanco", 80, 15, K::Alpha},
        {"reservado3", 101, 8, K::Alpha},
        {"reservado4", 114, 6, K::Alpha},
        {"dataCredito", 120, 6, K::Date6},
        {"reservado5", 126, 269, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& detalheRetorno() {
    // The three flag fields, 16, 6 and 55 wide, must stay adjacent from column 280.
    // LerDetalheRetorno400 joins them and derives each motive from its position, so a gap would
    // shift every later motive.
    static const CnabRecordLayout layout("Nordeste detalhe de retorno", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumero", 63, 7, K::Alpha},
        {"reservado2", 70, 38, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Alpha},
        {"reservado4", 166, 10, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        // The bank's rejection flags, one column a motive; on a liquidation 296-301 carry the credit date.
        {"colunas1", 280, 16, K::Alpha},
        {"colunasOuDataCredito", 296, 6, K::Alpha},
        {"colunas2", 302, 55, K::Alpha},
        {"reservado6", 357, 38, K::Alpha},
    });
    return layout;
}
// A liquidation: 296 to 301 hold the credit date.
const CnabRecordLayout& detalheRetornoLiquidado() {
    // Built on the ordinary return detail, adding a date over the columns that
    // colunasOuDataCredito reads as text. The reader chooses this layout only after seeing the
    // occurrence.
    static const CnabRecordLayout layout("Nordeste detalhe de retorno liquidado", detalheRetorno(), {
        {"dataCredito", 296, 6, K::Date6},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::nordeste
