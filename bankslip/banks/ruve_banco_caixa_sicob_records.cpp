// Caixa SICOB's record tables: its changes to the standard CNAB 240 and CNAB 400 records.
#include "bankslip/banks/ruve_banco_caixa_sicob_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::caixa_sicob {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    // Built on the first call and kept for the life of the program, so callers share one object by
    // reference. The assignor block fills 33 to 52 without a gap: agency 33-36, code 37-47, digit
    // 48, blanks 49-52. The agency is written twice, with 4 digits at 33 and 5 digits at 53.
    static const CnabRecordLayout layout("Caixa SICOB header de arquivo", cnab240::headerArquivo(), {
        {"agenciaCedente", 33, 4, K::Numeric},
        {"codigoCedente", 37, 11, K::Alpha},
        {"dvCedente", 48, 1, K::Alpha},
        {"brancosCedente", 49, 4, K::Blanks},
        {"agencia", 53, 5, K::Numeric},
        {"conta", 59, 12, K::Numeric},
        {"nomeBanco", 103, 40, K::Name},
        {"versaoLayout", 164, 3, K::Constant, 0, "030"},
        {"densidade", 167, 5, K::Constant, 0, "00000"},
        {"reservadoBanco", 172, 20, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    // The same assignor block as in the file header, one position further right: agency at 34
    // instead of 33, code at 38 instead of 37, account at 60 instead of 59. A change of width in
    // one block has to be matched in the other.
    static const CnabRecordLayout layout("Caixa SICOB header de lote", cnab240::headerLote(), {
        {"brancos1", 12, 2, K::Constant, 0, "00"},
        {"versaoLayout", 14, 3, K::Constant, 0, "020"},
        {"agenciaCedente", 34, 4, K::Numeric},
        {"codigoCedente", 38, 11, K::Alpha},
        {"dvCedente", 49, 1, K::Alpha},
        {"brancosCedente", 50, 4, K::Blanks},
        {"agencia", 54, 5, K::Numeric},
        {"conta", 60, 12, K::Numeric},
        {"brancos4", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& retornoHeaderArquivo() {
    // Based on the standard header, not on headerArquivo() above, so the remittance's changes do
    // not apply here. The 12 account positions 59-70 are split in 4 and 8, and LerHeaderRetorno240
    // reads the last 8 alone: 000000123456 gives 00123456, then 123456 once its leading zeros are
    // dropped.
    static const CnabRecordLayout layout("Caixa SICOB retorno header de arquivo", cnab240::headerArquivo(), {
        {"contaPrefixo", 59, 4, K::Digits},
        {"conta", 63, 8, K::Digits},
    });
    return layout;
}

const CnabRecordLayout& retornoHeaderLote() {
    // Splits the 15 tax id positions 19-33 so that either kind can be read. The last 11 are a CPF;
    // the 3 before them joined to those 11 make the 14 digits of a CNPJ. inscricaoCpf therefore
    // also holds the tail of a CNPJ, and tipoInscricao must be looked at before using it alone.
    static const CnabRecordLayout layout("Caixa SICOB retorno header de lote", cnab240::headerLote(), {
        {"inscricaoPrefixo", 19, 1, K::Digits},
        {"inscricaoCnpj", 20, 3, K::Digits},
        {"inscricaoCpf", 23, 11, K::Digits},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    // Positions 38 to 77 are covered without a gap, from the nine blanks before the number to the
    // four after the document, so widening one field means narrowing a neighbour. The three
    // constants at 58, 59 and 60 are the same for every title; the issuer at 61-62 is filled per
    // title.
    static const CnabRecordLayout layout("Caixa SICOB segmento P", cnab240::segmentoP(), {
        {"agencia", 18, 5, K::Numeric},
        {"conta", 24, 12, K::Numeric},
        {"brancosNumero", 38, 9, K::Blanks},
        {"nossoNumero", 47, 11, K::Alpha},
        {"carteira", 58, 1, K::Constant, 0, "1"},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Constant, 0, "2"},
        {"emissao", 61, 2, K::Numeric},
        {"numeroDocumento", 63, 11, K::Alpha},
        {"brancosDocumento", 74, 4, K::Blanks},
        {"agenciaCobradoraDigito", 106, 1, K::Constant, 0, "0"},
        {"diasBaixa", 225, 3, K::Count},
        {"contrato", 230, 10, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    // An Alpha field holds text, so the guarantor's registration type can be a blank as well as a
    // digit.
    static const CnabRecordLayout layout("Caixa SICOB segmento Q", cnab240::segmentoQ(), {
        {"tipoInscricaoAvalista", 154, 1, K::Alpha},
        {"bancoCorrespondente", 210, 3, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    // The blanks cover 18-65 and 90-240 (90 + 151 - 1 = 240, the record's last position). After
    // the control part, the segment's own data is thus confined to 66-89.
    static const CnabRecordLayout layout("Caixa SICOB segmento R", cnab240::segmentoR(), {
        {"brancosDescontos", 18, 48, K::Blanks},
        {"brancosFinal", 90, 151, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerLote() {
    // Blanks two pairs of a 6-position count and a 17-position amount, at 47-69 and 93-115. The 23
    // positions between them, 70-92, stay as the standard trailer defines them.
    static const CnabRecordLayout layout("Caixa SICOB trailer de lote", cnab240::trailerLote(), {
        {"quantidadeVinculada", 47, 6, K::Blanks},
        {"valorVinculada", 53, 17, K::Blanks},
        {"quantidadeDescontada", 93, 6, K::Blanks},
        {"valorDescontada", 99, 17, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    // Positions 30-35 go out blank instead of carrying a count of accounts.
    static const CnabRecordLayout layout("Caixa SICOB trailer de arquivo", cnab240::trailerArquivo(), {
        {"quantidadeContas", 30, 6, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& header400() {
    // brancos1 ends at 389 (101 + 289 - 1), right before the remittance number at 390-394, so
    // neither length can change alone. The code's 16 positions and the 4 blanks after it fill
    // 27-46.
    static const CnabRecordLayout layout("Caixa SICOB header 400", CnabCase::Upper, cnab400::header(), {
        {"codigoCedente", 27, 16, K::Numeric},
        {"brancosCedente", 43, 4, K::Blanks},
        {"nomeBanco", 80, 15, K::Constant, 0, "C ECON FEDERAL"},
        {"brancos1", 101, 289, K::Blanks},
        {"numeroRemessa", 390, 5, K::Count},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // From bairro at 315 to protesto at 394 each field starts where the one before it ends.
    // diasProtesto has two positions, so 99 is the most it can carry. tipoRegistro is not a
    // constant here, so the writer has to supply it.
    static const CnabRecordLayout layout("Caixa SICOB detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"codigoCedente", 18, 16, K::Numeric},
        {"brancosCedente", 34, 2, K::Blanks},
        {"zerosCedente", 36, 2, K::Constant, 0, "00"},
        {"nossoNumero", 63, 10, K::AlphaRight},
        {"digito", 73, 1, K::Alpha},
        {"brancosNumero", 74, 3, K::Blanks},
        {"mensagem", 77, 30, K::Alpha},
        {"carteira", 107, 2, K::Count},
        {"bancoCobrador", 140, 3, K::Constant, 0, "104"},
        {"dataDesconto", 174, 6, K::Alpha},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::AlphaRight},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"dataMora", 352, 6, K::Date6},
        {"multa", 358, 10, K::Amount},
        {"nomeSacado2", 368, 22, K::Name},
        {"zerosProtesto", 390, 2, K::Constant, 0, "00"},
        {"diasProtesto", 392, 2, K::Count},
        {"protesto", 394, 1, K::Constant, 0, "1"},
    });
    return layout;
}

// The return's segment T: the number at 47-56, the document at 59-69, the title's own text at 106-130.
const CnabRecordLayout& retornoSegmentoT() {
    // Position 57, the last of the 11 that segmentoP() gives the number, is kept apart, so
    // nossoNumero has 10 characters and the size check does not count the eleventh.
    static const CnabRecordLayout layout("Caixa SICOB segmento T", cnab240::segmentoT(), {
        {"reservadoNumero", 38, 9, K::Alpha},
        {"nossoNumero", 47, 10, K::Alpha},
        {"reservadoNumero2", 57, 1, K::Alpha},
        {"documento", 59, 11, K::Alpha},
        {"reservadoDocumento", 70, 4, K::Alpha},
        {"usoEmpresa", 106, 25, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    // Agency and account are kept apart from their digits: 27-30 and 31, 32-39 and 40. These
    // fields are read as text, so LerHeaderRetorno400 drops leading zeros and converts the file
    // number itself.
    static const CnabRecordLayout layout("Caixa SICOB header de retorno 400", cnab400::headerRetorno(), {
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"reservadoCedente", 41, 6, K::Alpha},
        {"numeroArquivo", 101, 7, K::Alpha},
        {"reservadoH1", 108, 42, K::Alpha},
        {"codigoCedente", 150, 7, K::Alpha},
        {"reservadoH2", 157, 223, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    // The credit date depends on two fields: creditoInformado at 176-181 decides whether it is
    // taken, creditoData at 294-299 supplies it. The number's digit at 73 is separate from
    // nossoNumero, which ends at 72.
    static const CnabRecordLayout layout("Caixa SICOB detalhe de retorno 400", cnab400::detalheRetorno(), {
        {"reservadoS", 38, 1, K::Alpha},
        // The title's own text up to where the number starts.
        {"seuNumero", 39, 24, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"digito", 73, 1, K::Alpha},
        {"reservadoR1", 74, 13, K::Alpha},
        {"motivo", 87, 2, K::Alpha},
        {"reservadoR2", 89, 18, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"creditoInformado", 176, 6, K::Alpha},
        {"despesaCobranca", 182, 7, K::Amount},
        {"reservado6", 293, 1, K::Alpha},
        {"creditoData", 294, 6, K::Date6},
        {"reservadoR3", 300, 19, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::caixa_sicob
