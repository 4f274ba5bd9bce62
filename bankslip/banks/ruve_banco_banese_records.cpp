// Banese's record tables.
#include "bankslip/banks/ruve_banco_banese_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::banese {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // The function static is built on the first call and lives until the program ends, so callers
    // may keep the reference. Each entry gives a name, a first position counted from 1, a width
    // and a kind; a constant adds its text, padded to the full width ("COBRANCA" and seven blanks
    // make 15). Positions 47 to 76, 95 to 100 and 395 to 400 are not listed and stay as
    // cnab400::header() has them.
    static const CnabRecordLayout layout("Banese header 400", CnabCase::Upper, cnab400::header(), {
        {"literal", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA       "},
        {"conta", 27, 11, K::Numeric},
        {"brancos1", 38, 9, K::Blanks},
        {"banco", 77, 3, K::Constant, 0, "047"},
        {"nomeBanco", 80, 8, K::Constant, 0, "BANESE  "},
        {"brancos2", 88, 7, K::Blanks},
        {"brancos3", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // The value takes ten positions, 130 to 139, and the three before it are held at zero by
    // zeros2, so a wider amount would have to take those over too. Stretches the list passes over,
    // such as 111 to 126 and 174 to 218, are left to cnab400::detalhe().
    static const CnabRecordLayout layout("Banese detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Digits},
        {"conta", 18, 11, K::Numeric},
        {"brancos1", 29, 9, K::Blanks},
        {"seuNumero", 38, 25, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"codigoMulta", 73, 1, K::Numeric},
        {"multa", 74, 9, K::Amount},
        {"brancos2", 83, 6, K::Blanks},
        {"zeros1", 89, 4, K::Zeros},
        {"tipoAvalista", 93, 1, K::Numeric},
        {"inscricaoAvalista", 94, 14, K::Digits},
        {"carteira", 108, 1, K::Numeric},
        {"movimento", 109, 2, K::Numeric},
        {"zeros2", 127, 3, K::Zeros},
        {"valor", 130, 10, K::Amount},
        {"bancoCobrador", 140, 3, K::Constant, 0, "047"},
        {"emissao", 143, 5, K::Numeric},
        {"distribuicao", 148, 2, K::Numeric},
        {"instrucoes", 157, 4, K::Alpha},
        {"codigoJuros", 161, 1, K::Numeric},
        {"mora", 162, 12, K::Amount},
        {"tipoSacado", 219, 2, K::Numeric},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"mensagem", 352, 40, K::Name},
        {"zeros3", 392, 3, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    static const CnabRecordLayout layout("Banese trailer 400", cnab400::trailer(), {});
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    // Built from a bare length instead of a base record, so the list itself covers 1 to 400 with
    // no gap: a field that grows must take its positions from a neighbour. What the remittance
    // header fixes as constants is plain text here, because the bank fills it in.
    static const CnabRecordLayout layout("Banese header de retorno 400", 400, {
        {"inicio", 1, 26, K::Alpha},
        {"conta", 27, 11, K::Alpha},
        {"brancos1", 38, 9, K::Alpha},
        {"nomeCedente", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Alpha},
        {"brancos2", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"resto", 101, 300, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    // The nosso número is read from eight positions, 63 to 70, where the remittance detail writes
    // ten from the same start; 71 and 72 fall into uso2.
    static const CnabRecordLayout layout("Banese detalhe de retorno 400", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumero", 63, 8, K::Alpha},
        {"uso2", 71, 12, K::Alpha},
        {"codigoLiquidacao", 83, 2, K::Alpha},
        {"uso3", 85, 23, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Numeric},
        {"uso5", 153, 3, K::Alpha},
        {"valor", 156, 10, K::Amount},
        {"uso6", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"uso7", 189, 26, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"uso8", 293, 85, K::Alpha},
        {"motivos", 378, 8, K::Alpha},
        {"uso9", 386, 15, K::Alpha},
    });
    return layout;
}
const CnabRecordLayout& headerArquivo240() {
    // The agreement, account and digits sit one position earlier than in the lot header (account
    // at 59 here, 60 there), so the entries cannot be copied from one to the other unchanged.
    static const CnabRecordLayout layout("Banese header de arquivo 240", cnab240::headerArquivo(), {
        {"convenio", 33, 20, K::Numeric},
        {"agenciaDigito", 58, 1, K::Numeric},
        {"conta", 59, 12, K::Numeric},
        {"contaDigito", 71, 1, K::Numeric},
        {"digitoAgenciaConta", 72, 1, K::Blanks},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANESE                        "},
        {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
        {"versaoLayout", 164, 3, K::Constant, 0, "101"},
        {"densidade", 167, 5, K::Zeros},
        {"reservadoBanco", 172, 20, K::Blanks},
        {"reservadoEmpresa", 192, 20, K::AlphaRight},
    });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    // The lot number is the constant "0001" here, in segments P, Q and R and in the lot trailer.
    // These layouts therefore describe a file of one lot, and a second one would need all five
    // changed together.
    static const CnabRecordLayout layout("Banese header de lote 240", cnab240::headerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"versaoLayout", 14, 3, K::Constant, 0, "060"},
        {"convenio", 34, 20, K::Numeric},
        {"agenciaDigito", 59, 1, K::Numeric},
        {"conta", 60, 12, K::Numeric},
        {"contaDigito", 72, 1, K::Numeric},
        {"digitoAgenciaConta", 73, 1, K::Blanks},
        {"nomeEmpresa", 74, 30, K::NameRight},
        {"brancosMensagens", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    // Wallet, registration, document type, issue and distribution are constants at 58 to 62, so no
    // title can alter them. The nosso número is numeric over 20 positions, 38 to 57, and ends
    // right before the wallet.
    static const CnabRecordLayout layout("Banese segmento P", cnab240::segmentoP(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"agenciaDigito", 23, 1, K::Numeric},
        {"conta", 24, 12, K::Numeric},
        {"contaDigito", 36, 1, K::Numeric},
        {"digitoAgenciaConta", 37, 1, K::Blanks},
        {"nossoNumero", 38, 20, K::Numeric},
        {"carteira", 58, 1, K::Constant, 0, "1"},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Constant, 0, "1"},
        {"emissao", 61, 1, K::Constant, 0, "2"},
        {"distribuicao", 62, 1, K::Constant, 0, "2"},
        {"agenciaCobradoraDigito", 106, 1, K::Blanks},
        {"codigoMora", 118, 1, K::Alpha},
        {"usoEmpresa", 196, 25, K::AlphaRight},
        {"diasBaixa", 225, 3, K::Numeric},
        {"usoLivre", 240, 1, K::Constant, 0, "1"},
    });
    return layout;
}

// Every text of the payer's segment is right-aligned.
const CnabRecordLayout& segmentoQ() {
    // A three-letter bairro in 114 to 128 lands on 126 to 128, with the blanks ahead of it.
    // Positions 129 to 136, between bairro and cidade, are left to cnab240::segmentoQ().
    static const CnabRecordLayout layout("Banese segmento Q", cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"nome", 34, 40, K::NameRight},
        {"endereco", 74, 40, K::NameRight},
        {"bairro", 114, 15, K::NameRight},
        {"cidade", 137, 15, K::NameRight},
        {"uf", 152, 2, K::AlphaRight},
        {"nomeAvalista", 170, 40, K::NameRight},
        {"nossoNumeroCorrespondente", 213, 20, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    // Positions 90 to 179 are blank from end to end: the payer information and messages 3 and 4
    // have no room for a title's own text.
    static const CnabRecordLayout layout("Banese segmento R", cnab240::segmentoR(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"codigoMulta", 66, 1, K::Numeric},
        {"informacaoPagador", 90, 10, K::Blanks},
        {"mensagem3", 100, 40, K::Blanks},
        {"mensagem4", 140, 40, K::Blanks},
        {"agenciaDebitoDigito", 216, 1, K::Constant, 0, "0"},
    });
    return layout;
}

const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("Banese trailer de lote 240", cnab240::trailerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"aviso", 116, 8, K::Blanks},
    });
    return layout;
}

// The lot header of a return carries the assignor's tax id and the file's dates.
const CnabRecordLayout& retornoHeaderLote240() {
    // Like the 400 return header, this starts from a length, so its fields run from 1 to 240
    // without a break. An id longer than eleven digits spills into inicioInscricao, and the two
    // fields joined give all fifteen positions, 19 to 33.
    static const CnabRecordLayout layout("Banese header de lote de retorno 240", 240, {
        {"inicio", 1, 17, K::Alpha},
        {"tipoInscricao", 18, 1, K::Alpha},
        // An individual's tax id in the last eleven of the fifteen positions.
        {"inicioInscricao", 19, 4, K::Alpha},
        {"inscricaoFisica", 23, 11, K::Alpha},
        {"meio", 34, 158, K::Alpha},
        {"dataGravacao", 192, 8, K::Date8},
        {"dataCredito", 200, 8, K::Date8},
        {"fim", 208, 33, K::Alpha},
    });
    return layout;
}

// The file header of a return: the account in five positions and its digit after it.
const CnabRecordLayout& retornoHeaderArquivo240() {
    // The three fields split the twelve positions, 59 to 70, that the remittance header gives to
    // the account alone. There the digit stands at 71, here at 64.
    static const CnabRecordLayout layout("Banese header de arquivo de retorno 240", cnab240::headerArquivo(), {
        {"conta", 59, 5, K::Alpha},
        {"digitoConta", 64, 1, K::Alpha},
        {"restoConta", 65, 6, K::Alpha},
    });
    return layout;
}

// The bank's T: the wallet at 40-41, the nosso número at 42-56 and the liquidation channel and form at
// 214-217, where the standard record has its motives.
const CnabRecordLayout& retornoSegmentoT() {
    // The four fields from 38 to 58 cut across the borders of segment P, whose number ends at 57
    // and whose wallet is at 58; nossoNumeroFim spans both. Likewise 214 to 223 is divided into
    // two positions of motives, two of payment form and six reserved.
    static const CnabRecordLayout layout("Banese segmento T de retorno", cnab240::segmentoT(), {
        {"nossoNumeroInicio", 38, 2, K::Alpha},
        {"carteira", 40, 2, K::Alpha},
        {"nossoNumero", 42, 15, K::Alpha},
        {"nossoNumeroFim", 57, 2, K::Alpha},
        {"numeroDocumento", 59, 11, K::Alpha},
        {"numeroDocumentoFim", 70, 4, K::Alpha},
        {"motivos", 214, 2, K::Alpha},
        {"formaPagamento", 216, 2, K::Alpha},
        {"reservado", 218, 6, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::banese
