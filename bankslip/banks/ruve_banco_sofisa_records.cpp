// Banco Sofisa's record tables, shared by its own code and its collection through Santander.
#include "bankslip/banks/ruve_banco_sofisa_records.h"

namespace talvex::bankslip::sofisa {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& detalheSantander() {
    static const CnabRecordLayout layout("Sofisa detalhe", 400, {
        {"tipoRegistro", 1, 1, K::Constant, 0, "1"},
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"inscricaoCedente", 4, 14, K::Digits},
        {"codigoTransmissao", 18, 20, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"zeros1", 63, 11, K::Zeros},
        {"nossoNumero", 74, 12, K::Numeric},
        {"digito", 86, 1, K::Numeric},
        {"brancos1", 87, 3, K::Blanks},
        {"codigoMulta", 90, 1, K::Numeric},
        {"valorMulta", 91, 13, K::Count},
        {"diasMulta", 104, 2, K::Count},
        {"brancos2", 106, 2, K::Blanks},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Numeric},
        {"numeroDocumento", 111, 10, K::Alpha},
        {"vencimento", 121, 6, K::Date6},
        {"valor", 127, 13, K::Amount},
        {"bancoCobrador", 140, 3, K::Count},
        {"agenciaCobradora", 143, 5, K::Numeric},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "N"},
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
        {"nomeSacado", 235, 30, K::Name},
        {"brancos3", 265, 10, K::Blanks},
        {"endereco", 275, 40, K::Name},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"nomeAvalista", 352, 30, K::Name},
        {"brancos4", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"moeda", 394, 1, K::Constant, 0, "0"},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& detalhePropria() {
    static const CnabRecordLayout layout("Sofisa detalhe de código próprio", detalheSantander(), {
        {"nossoNumero", 63, 10, K::Numeric},
        {"digito", 73, 1, K::Numeric},
        {"brancos1", 74, 16, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& chaveNFe() {
    static const CnabRecordLayout layout("Sofisa chave da NF-e", 44, {
        {"chaveNFe", 1, 44, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& headerRetornoPropria() {
    static const CnabRecordLayout layout("Sofisa header de retorno", 400, {
        {"identificacao", 1, 46, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Count},
        {"reservado1", 80, 15, K::Alpha},
        {"dataGravacao", 95, 6, K::Date6},
        {"reservado2", 101, 8, K::Alpha},
        {"numeroArquivo", 109, 5, K::Count},
        {"reservado3", 114, 281, K::Alpha},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}

const CnabRecordLayout& detalheRetornoPropria() {
    static const CnabRecordLayout layout("Sofisa detalhe de retorno", 400, {
        {"tipoRegistro", 1, 1, K::Alpha},
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"reservado1", 18, 20, K::Alpha},
        {"seuNumero", 38, 25, K::Alpha},
        {"nossoNumero", 63, 11, K::Alpha},
        {"reservado2", 74, 21, K::Alpha},
        {"nossoNumeroCorrespondente", 95, 13, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Alpha},
        {"dataOcorrencia", 111, 6, K::Date6},
        {"numeroDocumento", 117, 10, K::Alpha},
        {"reservado3", 127, 20, K::Alpha},
        {"vencimento", 147, 6, K::Date6},
        {"valor", 153, 13, K::Amount},
        {"reservado4", 166, 3, K::Alpha},
        {"agencia", 169, 4, K::Alpha},
        {"agenciaDigito", 173, 1, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"despesaCobranca", 176, 13, K::Amount},
        {"reservado5", 189, 26, K::Alpha},
        {"iof", 215, 13, K::Amount},
        {"abatimento", 228, 13, K::Amount},
        {"desconto", 241, 13, K::Amount},
        {"valorRecebido", 254, 13, K::Amount},
        {"juros", 267, 13, K::Amount},
        {"reservado6", 280, 98, K::Alpha},
        {"motivo1", 378, 2, K::Alpha},
        {"motivo2", 380, 2, K::Alpha},
        {"motivo3", 382, 2, K::Alpha},
        {"motivo4", 384, 2, K::Alpha},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado7", 392, 3, K::Alpha},
        {"sequencial", 395, 6, K::Count},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::sofisa
