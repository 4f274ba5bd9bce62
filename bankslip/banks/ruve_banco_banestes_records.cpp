// Banestes's record tables: its changes to the standard CNAB 240 records, and its CNAB 400 records, which
// are Banese's with the bank's own number and motive positions.
#include "bankslip/banks/ruve_banco_banestes_records.h"

#include "bankslip/banks/ruve_banco_banese_records.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::banestes {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo240() {
    static const CnabRecordLayout layout("Banestes header de arquivo 240", cnab240::headerArquivo(), {
        {"convenio", 33, 20, K::Blanks},
        {"agencia", 53, 5, K::Zeros},
        {"agenciaDigito", 58, 1, K::Blanks},
        {"contaDigito", 71, 1, K::Constant, 0, "0"},
        {"digitoAgenciaConta", 72, 1, K::Constant, 0, "0"},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANESTES                      "},
        {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
        {"densidade", 167, 5, K::Zeros},
        {"literalRemessa", 172, 7, K::Constant, 0, "REMESSA"},
        {"brancos3", 179, 62, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote240() {
    static const CnabRecordLayout layout("Banestes header de lote 240", cnab240::headerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"convenio", 34, 20, K::Blanks},
        {"agencia", 54, 5, K::Zeros},
        {"agenciaDigito", 59, 1, K::Blanks},
        {"contaDigito", 72, 1, K::Constant, 0, "0"},
        {"digitoAgenciaConta", 73, 1, K::Blanks},
        {"brancosMensagens", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    static const CnabRecordLayout layout("Banestes segmento P", cnab240::segmentoP(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"agencia", 18, 5, K::Zeros},
        {"agenciaDigito", 23, 1, K::Blanks},
        {"contaDigito", 36, 1, K::Constant, 0, "0"},
        {"digitoAgenciaConta", 37, 1, K::Blanks},
        {"nossoNumero", 38, 10, K::Numeric},
        {"brancos2", 48, 10, K::Blanks},
        {"carteira", 58, 1, K::Alpha},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Blanks},
        {"agenciaCobradoraDigito", 106, 1, K::Constant, 0, "0"},
        {"codigoMora", 118, 1, K::Alpha},
        {"diasBaixa", 225, 3, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    static const CnabRecordLayout layout("Banestes segmento Q", cnab240::segmentoQ(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"brancos2", 213, 6, K::Blanks},
        {"zeros1", 219, 4, K::Zeros},
        {"brancos3", 223, 18, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    static const CnabRecordLayout layout("Banestes segmento R", cnab240::segmentoR(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"informacaoPagador", 90, 10, K::Blanks},
        {"mensagem1", 100, 40, K::Alpha},
        {"mensagem2", 140, 40, K::Alpha},
        {"contaDebitoDigito", 229, 1, K::Constant, 0, "0"},
        {"digitoAgenciaContaDebito", 230, 1, K::Constant, 0, "0"},
    });
    return layout;
}

const CnabRecordLayout& segmentoS() {
    static const CnabRecordLayout layout("Banestes segmento S", cnab240::segmentoS(), {});
    return layout;
}

// The lot trailer totals the titles by collection: simple, pledged and discounted, each count with its sum.
const CnabRecordLayout& trailerLote240() {
    static const CnabRecordLayout layout("Banestes trailer de lote 240", cnab240::trailerLote(), {
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"zeros1", 47, 26, K::Zeros},
        {"zeros2", 73, 3, K::Zeros},
        {"quantidadeCaucionada", 76, 6, K::Count},
        {"valorCaucionada", 82, 17, K::Amount},
        {"zeros3", 99, 3, K::Zeros},
        {"quantidadeDescontada", 102, 6, K::Count},
        {"valorDescontada", 108, 17, K::Amount},
        {"zeros4", 125, 3, K::Zeros},
        {"brancos2", 128, 113, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo240() {
    return cnab240::trailerArquivo();
}

// The bank's T: the number of eight digits with its two check digits, the wallet in one position.
const CnabRecordLayout& retornoSegmentoT() {
    static const CnabRecordLayout layout("Banestes segmento T de retorno", cnab240::segmentoT(), {
        {"nossoNumero", 38, 8, K::Alpha},
        {"digitosNossoNumero", 46, 12, K::Alpha},
        {"motivos", 214, 8, K::Alpha},
        {"especie", 222, 2, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Banestes header 400", CnabCase::Upper, banese::header400(), {
        {"banco", 77, 3, K::Constant, 0, "021"},
        {"nomeBanco", 80, 8, K::Constant, 0, "BANESTES"},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Banestes detalhe 400", CnabCase::Upper, banese::detalhe400(), {
        {"bancoCobrador", 140, 3, K::Constant, 0, "021"},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    return banese::trailer400();
}

const CnabRecordLayout& retornoHeader400() {
    return banese::retornoHeader400();
}

// Five motives at 319 to 328, where Banese has four at 378.
const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Banestes detalhe de retorno 400", banese::retornoDetalhe400(), {
        {"uso8", 293, 26, K::Alpha},
        {"motivos", 319, 10, K::Alpha},
        {"uso9", 329, 72, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::banestes
