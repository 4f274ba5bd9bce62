// Banco Inter's record tables.
#include "bankslip/banks/ruve_banco_inter_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::inter {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    // Each row gives a name, a start counted from 1 and a length, so nomeBanco at 80 with 15
    // positions ends at 94. Positions without a row here, such as 95 to 100 and 395 to 400, are
    // left to the common CNAB 400 header.
    static const CnabRecordLayout layout("Inter header", cnab400::header(), {
        {"brancos1", 27, 20, K::Blanks},
        {"banco", 77, 3, K::Constant, 0, "077"},
        {"nomeBanco", 80, 15, K::Constant, 0, "INTER"},
        {"brancos2", 101, 10, K::Blanks},
        {"brancos3", 118, 277, K::Blanks},
    });
    // The layout is a static built on the first call, so the reference stays valid; the
    // constructor of TRUVeBancoInter keeps its address.
    return layout;
}

const CnabRecordLayout& detalhe400() {
    // The names are the keys CompletarDetalhe400 writes by, so renaming a row means changing the
    // writer too. The agency is a constant and doesn't follow the assignor's configuration. The
    // account's 10 positions take the number with its digit, and nossoNumero's 11 take ten digits
    // and the check digit. Positions 38 to 62, 111 to 139 and 395 to 400 are left to the common
    // detail.
    static const CnabRecordLayout layout("Inter detalhe", cnab400::detalhe(), {
        {"brancos1", 2, 19, K::Blanks},
        {"carteira", 21, 3, K::Numeric},
        {"agencia", 24, 4, K::Constant, 0, "0001"},
        {"conta", 28, 10, K::Numeric},
        {"brancos2", 63, 3, K::Blanks},
        {"codigoMulta", 66, 1, K::Numeric},
        {"valorMulta", 67, 13, K::Count},
        {"percentualMulta", 80, 4, K::Count},
        {"dataMulta", 84, 6, K::Date6},
        {"nossoNumero", 90, 11, K::Numeric},
        {"brancos3", 101, 8, K::Blanks},
        {"ocorrencia", 109, 2, K::Constant, 0, "01"},
        {"diasAposVencimento", 140, 2, K::Count},
        {"brancos4", 142, 6, K::Blanks},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"brancos5", 151, 9, K::Blanks},
        {"codigoJuros", 160, 1, K::Numeric},
        {"valorJuros", 161, 13, K::Count},
        {"taxaJuros", 174, 4, K::Count},
        {"dataJuros", 178, 6, K::Date6},
        {"codigoDesconto", 184, 1, K::Numeric},
        {"desconto", 185, 13, K::Amount},
        {"zeros1", 198, 4, K::Zeros},
        {"dataDesconto", 202, 6, K::Date6},
        {"abatimento", 208, 13, K::Amount},
        {"tipoInscricaoSacado", 221, 2, K::Numeric},
        {"inscricaoSacado", 223, 14, K::Digits},
        {"nomeSacado", 237, 40, K::Name},
        {"endereco", 277, 40, K::Name},
        {"cep", 317, 8, K::Digits},
        {"mensagem", 325, 70, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& registro3() {
    // Built on a bare length of 400 and not on a common record, so the rows have to cover the
    // whole line themselves. Each starts where the previous one ends, and sequencial closes it at
    // 395 + 6 - 1 = 400. Changing a length means moving the rows after it.
    static const CnabRecordLayout layout("Inter registro 3", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "3"},
        {"email", 2, 50, K::Alpha},
        {"brancos1", 52, 10, K::Blanks},
        {"tipoInscricaoAvalista", 62, 2, K::Alpha},
        {"inscricaoAvalista", 64, 14, K::Alpha},
        {"nomeAvalista", 78, 60, K::NameRight},
        {"enderecoAvalista", 138, 60, K::Name},
        {"bairroAvalista", 198, 45, K::Name},
        {"cepAvalista", 243, 8, K::Alpha},
        {"cidadeAvalista", 251, 30, K::Name},
        {"ufAvalista", 281, 2, K::Name},
        {"brancos2", 283, 112, K::Blanks},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& trailer400() {
    // The blanks run from 8 to 394, leaving the first position and the last six to the common
    // trailer.
    static const CnabRecordLayout layout("Inter trailer", cnab400::trailer(), {
        {"registrosTitulos", 2, 6, K::Count},
        {"brancos", 8, 387, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    // The spans inicio and fim cover the parts not broken into fields, so the rows still add up to
    // 400 positions.
    static const CnabRecordLayout layout("Inter retorno header", 400, {
        {"inicio", 1, 46, K::Alpha},
        {"nomeCedente", 47, 30, K::Name},
        {"banco", 77, 3, K::Numeric},
        {"nomeBanco", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"fim", 101, 300, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    // The return has its own positions: ocorrencia is at 90 here and at 109 in the remittance, so
    // detalhe400 can't be used to read it. The wallet appears twice, as carteiraCedente at 21 and
    // carteira at 87. The reservado rows keep the line contiguous up to position 400.
    static const CnabRecordLayout layout("Inter retorno detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Numeric},
        {"reservado1", 2, 19, K::Alpha},
        {"carteiraCedente", 21, 3, K::Alpha},
        {"agencia", 24, 4, K::Alpha},
        {"conta", 28, 10, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"reservado2", 63, 8, K::Alpha},
        {"nossoNumero", 71, 11, K::Alpha},
        {"reservado3", 82, 5, K::Alpha},
        {"carteira", 87, 3, K::Alpha},
        {"ocorrencia", 90, 2, K::Numeric},
        {"dataOcorrencia", 92, 6, K::Date6},
        {"numeroDocumento", 98, 10, K::Alpha},
        {"reservado4", 108, 11, K::Alpha},
        {"vencimento", 119, 6, K::Date6},
        {"valor", 125, 13, K::Amount},
        {"reservado5", 138, 22, K::Alpha},
        {"valorRecebido", 160, 13, K::Amount},
        {"dataCredito", 173, 6, K::Date6},
        {"reservado6", 179, 3, K::Alpha},
        {"nomeSacado", 182, 40, K::Name},
        {"reservado7", 222, 5, K::Alpha},
        {"inscricaoSacado", 227, 14, K::Alpha},
        {"motivos", 241, 140, K::Alpha},
        {"fim", 381, 20, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::inter
