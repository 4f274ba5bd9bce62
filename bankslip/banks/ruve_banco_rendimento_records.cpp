// Banco Rendimento's CNAB 400 record tables.
#include "bankslip/banks/ruve_banco_rendimento_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::rendimento {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Lists only what this bank adds to the common CNAB 400 header. Each row gives a start
    // position, counted from 1, and a width: codigoCedente starts at 27 with 14 places, so
    // brancos1 starts at 41.
    static const CnabRecordLayout layout("Rendimento header", CnabCase::Upper, cnab400::header(), {
        {"codigoCedente", 27, 14, K::Numeric},
        {"brancos1", 41, 6, K::Blanks},
        {"banco", 77, 3, K::Constant, 0, "633"},
        {"nomeBanco", 80, 15, K::Constant, 0, "RENDIMENTO"},
        {"brancos2", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    // The rows must neither overlap nor leave a gap that the common detail does not fill. At the
    // end, 382 + 10 = 392 for the protest days, 392 + 2 = 394 for the sequence, and its 7 places
    // finish at 400. The digit is Alpha, not Numeric, because it can be "P".
    static const CnabRecordLayout layout("Rendimento detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"codigoCedente", 18, 14, K::Numeric},
        {"brancos1", 32, 31, K::Blanks},
        {"nossoNumero", 63, 11, K::Numeric},
        {"digito", 74, 1, K::Alpha},
        {"brancos2", 75, 15, K::Blanks},
        {"codigoMulta", 90, 1, K::Numeric},
        {"multa", 91, 13, K::Amount, 4},
        {"fixo", 104, 2, K::Constant, 0, "01"},
        {"brancos3", 106, 2, K::Blanks},
        {"caracteristica", 108, 1, K::Numeric},
        {"numeroDocumento", 111, 9, K::Alpha},
        {"brancos4", 120, 1, K::Blanks},
        {"banco", 140, 3, K::Constant, 0, "633"},
        {"zeros1", 143, 5, K::Zeros},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"zeros2", 157, 4, K::Zeros},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"avalista", 352, 30, K::Name},
        {"brancos5", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"sequencial", 394, 7, K::Count},
    });
    return layout;
}

const CnabRecordLayout& mensagem() {
    // Four lines of 80 places follow one another from position 3, at 83, 163 and 243, and the
    // blanks run from 323 to 394. The sequence number that RegistrosSeguintes400 sets has its
    // field in the common layout.
    static const CnabRecordLayout layout("Rendimento mensagem", CnabCase::Upper, cnab400::mensagemCincoLinhas(), {
        {"linha2", 3, 80, K::Alpha},
        {"linha3", 83, 80, K::Alpha},
        {"linha4", 163, 80, K::Alpha},
        {"linha5", 243, 80, K::Alpha},
        {"brancos", 323, 72, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    // The codigoEmpresa field that LerHeaderRetorno400 depends on is not among these rows; it
    // comes from the common return header.
    static const CnabRecordLayout layout("Rendimento retorno header", cnab400::headerRetorno(), {
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"reservado1", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado2", 101, 8, K::Alpha},
        {"reservado3", 114, 287, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& codigoEmpresaRetorno() {
    // Positions here count inside the 20 characters of the company code, not inside the record.
    // The code starts at record position 27, so the account at 5 stands at record position 31.
    static const CnabRecordLayout layout("Rendimento código da empresa", 20, {
        {"agencia", 1, 4, K::Alpha},
        {"conta", 5, 7, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    // Occurrence, due date and most amounts come from the common return detail. The motive takes 8
    // places from 378, which brings the credit date to 386.
    static const CnabRecordLayout layout("Rendimento retorno detalhe", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumero", 63, 9, K::Alpha},
        {"reservado2", 72, 36, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"reservado4", 166, 10, K::Alpha},
        {"reservado5", 189, 26, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado6", 293, 3, K::Alpha},
        {"indicadorCredito", 296, 6, K::Count},
        {"reservado7", 302, 76, K::Alpha},
        {"motivo", 378, 8, K::Count},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado8", 392, 9, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::rendimento
