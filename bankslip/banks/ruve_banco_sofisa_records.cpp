// Banco Sofisa's record tables, shared by its own code and its collection through Santander.
#include "bankslip/banks/ruve_banco_sofisa_records.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::sofisa {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& detalheSantander() {
    static const CnabRecordLayout layout("Sofisa detalhe", cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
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
        {"bancoCobrador", 140, 3, K::Count},
        {"agenciaCobradora", 143, 5, K::Numeric},
        {"especie", 148, 2, K::AlphaRight},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"nomeSacado", 235, 30, K::Name},
        {"brancos3", 265, 10, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"nomeAvalista", 352, 30, K::Name},
        {"brancos4", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"moeda", 394, 1, K::Constant, 0, "0"},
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

const CnabRecordLayout& detalheSantanderNFe() {
    static const CnabRecordLayout layout("Sofisa detalhe com NF-e", detalheSantander(), {
        {"chaveNFe", 401, 44, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& detalhePropriaNFe() {
    static const CnabRecordLayout layout("Sofisa detalhe de código próprio com NF-e", detalhePropria(), {
        {"chaveNFe", 401, 44, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& headerRetornoPropria() {
    static const CnabRecordLayout layout("Sofisa header de retorno", cnab400::headerRetorno(), {
        {"identificacao", 1, 46, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"reservado1", 80, 15, K::Alpha},
        {"reservado2", 101, 8, K::Alpha},
        {"reservado3", 114, 281, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& detalheRetornoPropria() {
    static const CnabRecordLayout layout("Sofisa detalhe de retorno", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"nossoNumero", 63, 11, K::Alpha},
        {"reservado2", 74, 21, K::Alpha},
        {"nossoNumeroCorrespondente", 95, 13, K::Alpha},
        {"carteira", 108, 1, K::Alpha},
        {"ocorrencia", 109, 2, K::Alpha},
        {"reservado4", 166, 3, K::Alpha},
        {"agencia", 169, 4, K::Alpha},
        {"agenciaDigito", 173, 1, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado5", 189, 26, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado6", 280, 98, K::Alpha},
        {"motivo1", 378, 2, K::Alpha},
        {"motivo2", 380, 2, K::Alpha},
        {"motivo3", 382, 2, K::Alpha},
        {"motivo4", 384, 2, K::Alpha},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado7", 392, 3, K::Alpha},
    });
    return layout;
}
// clang-format on

QString maiusculasAte400(const QString& linha) {
    if (linha.size() <= 400)
        return upperAsciiLetters(linha);
    return upperAsciiLetters(linha.first(400)) + linha.sliced(400);
}

} // namespace talvex::bankslip::sofisa
