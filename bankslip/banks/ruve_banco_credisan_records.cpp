// Credisan's CNAB 400 record tables.
#include "bankslip/banks/ruve_banco_credisan_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::credisan {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    // Written out in full rather than built on a standard header, so the fields must cover all 400
    // columns without a gap. The literal is split after \xC7 because the A that follows is also a
    // hexadecimal digit and would be read as part of the escape. In Latin-1 that letter is one
    // byte, which keeps the text at its 19 columns.
    static const CnabRecordLayout layout("Credisan header", CnabCase::Upper, 400, {
        {"identificacao", 1, 19, K::Constant, 0, "01REMESSA01COBRAN\xC7" "A"},
        {"brancos1", 20, 7, K::Blanks},
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Numeric},
        {"contaDigito", 40, 1, K::Alpha},
        {"convenio", 41, 6, K::Numeric},
        {"nomeBanco", 47, 30, K::Constant, 0, "CREDISANCED"},
        {"banco", 77, 3, K::Constant, 0, "089"},
        {"nomeBanco2", 80, 15, K::Constant, 0, "CREDISANCED"},
        {"dataGravacao", 95, 6, K::Date6},
        {"numeroRemessa", 101, 7, K::Count},
        {"brancos2", 108, 287, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    // Changes the standard detail; fields not listed keep their usual places. "juros" and "multa"
    // are whole numbers already scaled by credisanTaxa, six columns each. The instalment has two
    // columns here but three in the barcode. "mensagem" has 40 columns, the width that the name
    // cuts in CompletarDetalhe400 are made for.
    static const CnabRecordLayout layout("Credisan detalhe", cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"agencia", 18, 4, K::Numeric},
        {"agenciaDigito", 22, 1, K::Alpha},
        {"conta", 23, 8, K::Numeric},
        {"contaDigito", 31, 1, K::Alpha},
        {"convenio", 32, 6, K::Numeric},
        {"nossoNumero", 63, 11, K::Numeric},
        {"digito", 74, 1, K::Alpha},
        {"parcela", 75, 2, K::Count},
        {"zeros1", 77, 2, K::Zeros},
        {"brancos1", 79, 3, K::Blanks},
        {"avalista", 82, 1, K::Alpha},
        {"carteiraEmissao", 83, 3, K::Numeric},
        {"zeros2", 86, 16, K::Zeros},
        {"brancos2", 102, 5, K::Blanks},
        {"carteira", 107, 2, K::Numeric},
        {"banco", 140, 3, K::Constant, 0, "089"},
        {"agenciaCobradora", 143, 4, K::Numeric},
        {"zero", 147, 1, K::Zeros},
        {"juros", 161, 6, K::Count},
        {"multa", 167, 6, K::Count},
        {"brancos3", 173, 1, K::Blanks},
        {"endereco", 275, 37, K::Name},
        {"bairro", 312, 15, K::Name},
        {"cep", 327, 8, K::AlphaRight},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"mensagem", 352, 40, K::Alpha},
        {"dias", 392, 2, K::Count},
        {"brancos4", 394, 1, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    // The account is read as text, so its leading zero survives and LerHeaderRetorno400 can decide
    // whether to drop it. Only the date and the file number are converted.
    static const CnabRecordLayout layout("Credisan retorno header", cnab400::headerRetorno(), {
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"convenio", 41, 6, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"reservado1", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"numeroArquivo", 101, 7, K::Count},
        {"reservado2", 108, 293, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    // The number is declared as text although it should be digits: LerDetalheRetorno400 can then
    // report a bad one with its line and columns, and count columns when it cuts. Moving this
    // field means changing the "63 a 73" in that message as well. The reserved stretches are
    // declared, but the reader takes nothing from them.
    static const CnabRecordLayout layout("Credisan retorno detalhe", cnab400::detalheRetorno(), {
        {"reservado1", 2, 36, K::Alpha},
        {"nossoNumero", 63, 11, K::Alpha},
        {"reservado2", 74, 7, K::Alpha},
        {"motivo", 81, 2, K::Alpha},
        {"reservado3", 83, 24, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"reservado4", 127, 20, K::Alpha},
        {"reservado5", 166, 10, K::Alpha},
        {"dataCredito", 176, 6, K::Date6},
        {"despesaCobranca", 182, 7, K::Amount},
        {"reservado6", 202, 13, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado7", 293, 108, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::credisan
