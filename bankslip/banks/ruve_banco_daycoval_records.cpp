// Banco Daycoval's record tables.
#include "bankslip/banks/ruve_banco_daycoval_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::daycoval {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Daycoval header", CnabCase::Upper, cnab400::header(), {
        {"literal", 1, 11, K::Constant, 0, "01REMESSA01"},
        {"codigoEmpresa", 27, 20, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Name},
        {"banco", 77, 3, K::Constant, 0, "707"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BANCO DAYCOVAL"},
        {"brancos1", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe() {
    static const CnabRecordLayout layout("Daycoval detalhe", CnabCase::Upper, cnab400::detalhe(), {
        {"nossoNumero", 63, 8, K::Numeric},
        {"nossoNumeroCompleto", 71, 13, K::Alpha},
        {"brancos1", 84, 24, K::Blanks},
        {"versao", 108, 1, K::Numeric},
        {"banco", 140, 3, K::Constant, 0, "707"},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"instrucoes", 157, 4, K::Zeros},
        {"zeros1", 161, 13, K::Zeros},
        {"zeros2", 193, 26, K::Zeros},
        {"nomeSacado", 235, 30, K::Name},
        {"brancos2", 265, 10, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cep", 327, 8, K::Alpha},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Alpha},
        {"avalista", 352, 30, K::Name},
        {"brancos3", 382, 10, K::Blanks},
        {"zeros3", 392, 3, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& mensagem() {
    static const CnabRecordLayout layout("Daycoval mensagem", CnabCase::Upper, cnab400::mensagemCincoLinhas(), {
        {"brancos1", 279, 116, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& notasFiscais() {
    static const CnabRecordLayout layout("Daycoval notas fiscais", cnab400::notasFiscais(), {});
    return layout;
}

const CnabRecordLayout& trailer() {
    static const CnabRecordLayout layout("Daycoval trailer", cnab400::trailer(), {});
    return layout;
}

const CnabRecordLayout& retornoHeader() {
    static const CnabRecordLayout layout("Daycoval retorno header", 400, {
        {"reservado1", 1, 26, K::Alpha},
        {"codigoEmpresa", 27, 20, K::Alpha},
        {"nomeEmpresa", 47, 30, K::Alpha},
        {"banco", 77, 3, K::Alpha},
        {"reservado2", 80, 15, K::Alpha},
        {"dataArquivo", 95, 6, K::Date6},
        {"reservado3", 101, 8, K::Alpha},
        {"numeroArquivo", 109, 5, K::Count},
        {"reservado4", 114, 287, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe() {
    static const CnabRecordLayout layout("Daycoval retorno detalhe", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"reservado2", 63, 20, K::Alpha},
        {"carteira", 83, 3, K::Alpha},
        {"reservado3", 86, 9, K::Alpha},
        {"nossoNumeroCorrespondente", 95, 13, K::Alpha},
        {"caracTitulo", 108, 1, K::Alpha},
        {"reservado4", 127, 20, K::Alpha},
        {"bancoCobrador", 166, 3, K::Alpha},
        {"reservado5", 173, 3, K::Alpha},
        {"reservado6", 189, 26, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado7", 280, 98, K::Alpha},
        {"motivo1", 378, 2, K::Alpha},
        {"motivo2", 380, 2, K::Alpha},
        {"motivo3", 382, 2, K::Alpha},
        {"motivo4", 384, 2, K::Alpha},
        {"reservado8", 386, 15, K::Alpha},
    });
    return layout;
}

template <int P, int L>
const CnabRecordLayout& nossoNumeroEm() {
    static const CnabRecordLayout layout("Daycoval retorno nosso número", 400, {
        {"antes", 1, P - 1, K::Alpha},
        {"nossoNumero", P, L, K::Digits},
        {"depois", P + L, 401 - P - L, K::Alpha},
    });
    return layout;
}
// clang-format on

const CnabRecordLayout* retornoNossoNumero(int posicao, int tamanho) {
    if (posicao == 63 && tamanho == 8)
        return &nossoNumeroEm<63, 8>();
    if (posicao == 63 && tamanho == 10)
        return &nossoNumeroEm<63, 10>();
    if (posicao == 63 && tamanho == 11)
        return &nossoNumeroEm<63, 11>();
    if (posicao == 84 && tamanho == 10)
        return &nossoNumeroEm<84, 10>();
    if (posicao == 86 && tamanho == 10)
        return &nossoNumeroEm<86, 10>();
    return nullptr;
}

} // namespace talvex::bankslip::daycoval
