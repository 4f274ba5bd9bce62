// Ailos's record tables: its changes to the standard CNAB 240 records and its own CNAB 400 records.
#include "bankslip/banks/ruve_banco_ailos_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::ailos {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    // The table starts from the standard record and lists only what this bank changes, as name,
    // first position, length and kind. Positions count from 1, so the blanks at 172 with length 69
    // end at 240, the end of the record. The layout is built on the first call and lives until the
    // program ends, which lets the bank class keep its address.
    static const CnabRecordLayout layout("Ailos header de arquivo", cnab240::headerArquivo(), {
        {"nomeEmpresa", 73, 30, K::Name, 2, nullptr, true},
        {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
        {"densidade", 167, 5, K::Zeros},
        {"brancos4", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    // The batch number is fixed at "0001" because the remittance holds a single batch. The
    // segments and the batch trailer repeat it and trailerArquivo fixes the count at one, so they
    // must change together.
    static const CnabRecordLayout layout("Ailos header de lote", cnab240::headerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"brancos4", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    // The issue code is one number over positions 61 and 62, filled by CompletarSegmentos240. The
    // write-off code is fixed at "2", and the three positions for its days, 225 to 227, are left
    // blank.
    static const CnabRecordLayout layout("Ailos segmento P", cnab240::segmentoP(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"digitoAgenciaConta", 37, 1, K::Blanks},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Constant, 0, "1"},
        {"emissao", 61, 2, K::Numeric},
        {"codigoBaixa", 224, 1, K::Constant, 0, "2"},
        {"diasBaixa", 225, 3, K::Blanks},
    });
    return layout;
}

// The bank takes no guarantor: its fields are written empty. Names and addresses in capitals, as the
// FEBRABAN text rule has them.
const CnabRecordLayout& segmentoQ() {
    // The guarantor's type, number and name follow one another from 154 to 209, so a change in one
    // length has to be made up in the next.
    static const CnabRecordLayout layout("Ailos segmento Q", CnabCase::Upper, cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"tipoInscricaoAvalista", 154, 1, K::Zeros},
        {"inscricaoAvalista", 155, 15, K::Zeros},
        {"nomeAvalista", 170, 40, K::Blanks},
        {"nossoNumeroCorrespondente", 213, 20, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    // The 48 zeros from 18 to 65 cover the discount fields in one piece. The fine's code, date and
    // value keep their standard places and are set by SegmentosSeguintes240.
    static const CnabRecordLayout layout("Ailos segmento R", cnab240::segmentoR(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"descontos", 18, 48, K::Zeros},
        {"brancos4", 90, 110, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoS() {
    // Only the batch number differs; the message keeps its standard field.
    static const CnabRecordLayout layout("Ailos segmento S", cnab240::segmentoS(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
    });
    return layout;
}

const CnabRecordLayout& trailerLote() {
    // Zeros run from 47 to 115 and blanks from 116 to 240, so together they close the record
    // without a gap.
    static const CnabRecordLayout layout("Ailos trailer de lote", cnab240::trailerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"outrasCarteiras", 47, 69, K::Zeros},
        {"brancos3", 116, 125, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    // The count of batches is a constant that holds only while headerLote is written once per
    // file.
    static const CnabRecordLayout layout("Ailos trailer de arquivo", cnab240::trailerArquivo(), {
        {"quantidadeLotes", 18, 6, K::Constant, 0, "000001"},
        {"quantidadeContas", 30, 6, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& header400() {
    // Positions 27 to 40 are the branch and account that ailosConta400 fills, by the same field
    // names as in the detail. The blanks from 137 end at 394, just before the six positions the
    // sequence number takes in a record of 400.
    static const CnabRecordLayout layout("Ailos header 400", CnabCase::Upper, cnab400::header(), {
        {"identificacao", 1, 19, K::Constant, 0, "01REMESSA01COBRANCA"},
        {"brancos1", 20, 7, K::Blanks},
        {"agencia", 27, 4, K::Digits},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Digits},
        {"contaDigito", 40, 1, K::Alpha},
        {"zeros1", 41, 6, K::Zeros},
        {"banco", 77, 18, K::Constant, 0, "085AILOS"},
        {"numeroRemessa", 101, 7, K::Count},
        {"brancos2", 108, 22, K::Blanks},
        {"convenio", 130, 7, K::Digits},
        {"brancos3", 137, 258, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // The widths here are the limits the bank class checks beforehand: 4 for the branch, 8 for the
    // account, 17 for the nosso número, and 2 each for the wallet and the protest days. Widening
    // one of them needs the matching check changed too. The field names must stay those
    // CompletarDetalhe400 sets, and the nosso número at 64 to 80 is where the return is read as
    // well.
    static const CnabRecordLayout layout("Ailos detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoRegistro", 1, 1, K::Constant, 0, "7"},
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"agencia", 18, 4, K::Digits},
        {"agenciaDigito", 22, 1, K::Alpha},
        {"conta", 23, 8, K::Digits},
        {"contaDigito", 31, 1, K::Alpha},
        {"convenio", 32, 7, K::Digits},
        {"seuNumero", 39, 25, K::Alpha},
        {"nossoNumero", 64, 17, K::Digits},
        {"zeros1", 81, 4, K::Zeros},
        {"brancos1", 85, 7, K::Blanks},
        {"modalidade", 92, 3, K::Count},
        {"zeros2", 95, 7, K::Zeros},
        {"variacao", 102, 5, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"bancoCobrador", 140, 3, K::Constant, 0, "085"},
        {"agenciaCobradora", 143, 4, K::Zeros},
        {"brancos2", 147, 1, K::Blanks},
        {"instrucao", 157, 2, K::Numeric},
        {"instrucao2", 159, 2, K::Zeros},
        {"zeros3", 174, 6, K::Zeros},
        {"zeros4", 193, 13, K::Zeros},
        {"nomeSacado", 235, 37, K::Name},
        {"brancos3", 272, 3, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::AlphaRight},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"mensagem", 352, 40, K::Alpha},
        {"diasProtesto", 392, 2, K::Alpha},
        {"brancos4", 394, 1, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    // Positions 41 to 46 hold the assignor's code here, where the remittance header has zeros.
    // Branch and account are read as text, so their leading zeros reach LerHeaderRetorno400
    // intact. The reserved fields account for the stretches no reader uses.
    static const CnabRecordLayout layout("Ailos retorno header 400", cnab400::headerRetorno(), {
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"codigoCedente", 41, 6, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"reservado1", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado2", 101, 294, K::Alpha},
        {"sequencial", 395, 6, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    // The nosso número is declared as text although it should be digits, so that
    // LerDetalheRetorno400 can check it and quote what the bank wrote. The motive at 87 and 88 is
    // the one the text of occurrence 03 points to. Fields the reader asks for that are not listed
    // here, such as the due date, come from the standard return detail.
    static const CnabRecordLayout layout("Ailos retorno detalhe 400", cnab400::detalheRetorno(), {
        {"reservado1", 2, 37, K::Alpha},
        {"seuNumero", 39, 25, K::Alpha},
        {"nossoNumero", 64, 17, K::Alpha},
        {"reservado2", 81, 6, K::Alpha},
        {"motivo", 87, 2, K::Alpha},
        {"reservado3", 89, 18, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"reservado4", 127, 20, K::Alpha},
        {"reservado5", 166, 10, K::Alpha},
        {"dataCredito", 176, 6, K::Date6},
        {"despesaCobranca", 182, 7, K::Amount},
        {"reservado6", 202, 13, K::Alpha},
        {"reservado7", 254, 13, K::Alpha},
        {"reservado8", 293, 13, K::Alpha},
        {"valorRecebido", 306, 13, K::Amount},
        {"reservado9", 319, 76, K::Alpha},
        {"sequencial", 395, 6, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::ailos
