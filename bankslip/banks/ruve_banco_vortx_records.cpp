// Vortx's CNAB 400 record tables.
#include "bankslip/banks/ruve_banco_vortx_records.h"

namespace talvex::bankslip::vortx {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Vortx header", CnabCase::Upper, 400, {
        {"identificacao", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"servico", 12, 15, K::Constant, 0, "COBRANCA"},
        {"codigoTransmissao", 27, 20, K::Numeric},
        {"nomeCedente", 47, 30, K::Name},
        {"banco", 77, 3, K::Constant, 0, "310"},
        {"nomeBanco", 80, 15, K::Constant, 0, "VORTX"},
        {"dataGravacao", 95, 6, K::Date6},
        {"brancos1", 101, 10, K::Blanks},
        {"numeroRemessa", 111, 7, K::Count},
        {"brancos2", 118, 277, K::Blanks},
        {"sequencial", 395, 6, K::Constant, 0, "000001"},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("Vortx detalhe", CnabCase::Upper, 400, {
        {"tipoRegistro", 1, 3, K::Constant, 0, "100"},
        {"inscricao", 4, 14, K::Digits},
        {"carteira", 18, 7, K::Numeric},
        {"agencia", 25, 5, K::Count},
        {"agenciaDigito", 30, 1, K::Alpha},
        {"conta", 31, 7, K::Count},
        {"usoEmpresa", 38, 25, K::Alpha},
        {"banco", 63, 3, K::Constant, 0, "310"},
        {"codigoMulta", 66, 1, K::Numeric},
        {"multa", 67, 4, K::Amount},
        {"nossoNumero", 71, 11, K::Numeric},
        {"digito", 82, 1, K::Alpha},
        {"brancos1", 83, 10, K::Blanks},
        {"emissao", 93, 1, K::Numeric},
        {"brancos2", 94, 15, K::Blanks},
        {"ocorrencia", 109, 2, K::Constant, 0, "01"},
        {"numeroDocumento", 111, 10, K::Alpha},
        {"vencimento", 121, 6, K::Date6},
        {"valor", 127, 13, K::Amount},
        {"zeros1", 140, 8, K::Zeros},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "A"},
        {"dataDocumento", 151, 6, K::Date6},
        {"instrucao1", 157, 2, K::Numeric},
        {"instrucao2", 159, 2, K::Numeric},
        {"mora", 161, 13, K::Amount},
        {"dataDesconto", 174, 6, K::Date6},
        {"desconto", 180, 13, K::Amount},
        {"iof", 193, 13, K::Amount},
        {"abatimento", 206, 13, K::Amount},
        {"tipoInscricaoSacado", 219, 2, K::Numeric},
        {"inscricaoSacado", 221, 14, K::Digits},
        {"nomeSacado", 235, 40, K::Name},
        {"endereco", 275, 40, K::Name},
        {"mensagem", 315, 12, K::Alpha},
        {"cep", 327, 8, K::Digits},
        {"cidadeUf", 335, 60, K::Alpha},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("Vortx retorno header", 400, {
        {"identificacao", 1, 46, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Count},
        {"reservado1", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado2", 101, 8, K::Alpha},
        {"numeroArquivo", 109, 5, K::Count},
        {"reservado3", 114, 287, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("Vortx retorno detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"reservado1", 2, 20, K::Alpha},
        {"carteira", 22, 3, K::Alpha},
        {"reservado2", 25, 1, K::Alpha},
        {"agencia", 26, 4, K::Count},
        {"reservado3", 30, 1, K::Alpha},
        {"conta", 31, 7, K::Count},
        {"seuNumero", 38, 25, K::Alpha},
        {"reservado4", 63, 8, K::Alpha},
        {"nossoNumero", 71, 11, K::Alpha},
        {"reservado5", 82, 27, K::Alpha},
        {"ocorrencia", 109, 2, K::Count},
        {"dataOcorrencia", 111, 6, K::Date6},
        {"numeroDocumento", 117, 10, K::Alpha},
        {"reservado6", 127, 20, K::Alpha},
        {"vencimento", 147, 6, K::Date6},
        {"valor", 153, 13, K::Amount},
        {"reservado7", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado8", 176, 65, K::Alpha},
        {"desconto", 241, 13, K::Amount},
        {"valorRecebido", 254, 13, K::Amount},
        {"juros", 267, 13, K::Amount},
        {"reservado9", 280, 16, K::Alpha},
        {"dataCredito", 296, 6, K::Date6},
        {"reservado10", 302, 17, K::Alpha},
        {"motivos", 319, 10, K::Alpha},
        {"reservado11", 329, 72, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::vortx
