// The remittance codes several banks share.
#include "bankslip/banks/ruve_bancos_movimentos.h"

namespace talvex::bankslip::movimentos {

namespace {
using TipoMovimento = TRUVeTipoOcorrencia;
} // namespace

// The table is a function-local static, built on the first call and kept until the program ends.
// Callers may therefore hold its address, as TRUVeBancoCorrespondenteBradesco does in its
// constructor.
const TabelaOcorrenciasRemessa& bradesco400() {
    // Code 31 stands for other occurrences here and for interest waived in cnab240(), so a row
    // copied from one table to the other changes its meaning.
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{TipoMovimento::toRemessaAlterarNumeroControle, 8},
                   {TipoMovimento::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {TipoMovimento::toRemessaCancelarInstrucaoProtesto, 19},
                   {TipoMovimento::toRemessaOutrasOcorrencias, 31}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    return t;
}

const TabelaOcorrenciasRemessa& cnab240() {
    // Code 8 cancels a discount here, while bradesco400() writes it for a changed control number.
    // Cancelling the protest instruction is 10 here and 19 there.
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{TipoMovimento::toRemessaConcederDesconto, 7},
                   {TipoMovimento::toRemessaCancelarDesconto, 8},
                   {TipoMovimento::toRemessaCancelarInstrucaoProtesto, 10},
                   {TipoMovimento::toRemessaAlterarNomeEnderecoSacado, 12},
                   {TipoMovimento::toRemessaDispensarJuros, 31}},
        .comuns = remessaPadrao(),
    };
    return t;
}

const TabelaOcorrenciasRemessa& semCancelarAbatimento() {
    // The one table of this group that sets no comuns: write-off, abatement and due date have to
    // be listed among its own rows because remessaPadrao() is not joined to it. Adding the
    // standard codes would undo the restriction to these six movements.
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{TipoMovimento::toRemessaBaixar, 2},
                   {TipoMovimento::toRemessaConcederAbatimento, 4},
                   {TipoMovimento::toRemessaAlterarVencimento, 6},
                   {TipoMovimento::toRemessaConcederDesconto, 7},
                   {TipoMovimento::toRemessaProtestar, 9},
                   {TipoMovimento::toRemessaSustarProtesto, 11}},
    };
    return t;
}

const TabelaOcorrenciasRemessa& naoProtestar400() {
    // Code 18 goes with toRemessaSustarProtesto here, with toRemessaCancelarInstrucaoProtesto in
    // sofisa400() and with toRemessaCancelarInstrucaoProtestoBaixa in bradesco400() and
    // mercantil400().
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{TipoMovimento::toRemessaNaoProtestar, 10},
                   {TipoMovimento::toRemessaSustarProtesto, 18},
                   {TipoMovimento::toRemessaAlterarValorTitulo, 47}},
        .comuns = remessaPadrao(),
    };
    return t;
}

const TabelaOcorrenciasRemessa& sofisa400() {
    // Cancelling the protest instruction is 18 here, where bradesco400() and mercantil400() write
    // 19.
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{TipoMovimento::toRemessaNaoProtestar, 10},
                   {TipoMovimento::toRemessaCancelarInstrucaoProtesto, 18}},
        .comuns = remessaPadrao(),
    };
    return t;
}

const TabelaOcorrenciasRemessa& mercantil400() {
    // Codes 18, 19 and 31 agree with bradesco400(), but the changed control number (8) is not
    // among these rows. Code 7 belongs to toRemessaAlterarUsoEmpresa, a different type from the
    // toRemessaAlterarControleParticipante that brasil400() writes with the same number.
    static const TabelaOcorrenciasRemessa t = {
        .linhas = {{TipoMovimento::toRemessaAlterarUsoEmpresa, 7},
                   {TipoMovimento::toRemessaNaoProtestar, 10},
                   {TipoMovimento::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {TipoMovimento::toRemessaCancelarInstrucaoProtesto, 19},
                   {TipoMovimento::toRemessaOutrasOcorrencias, 31},
                   {TipoMovimento::toRemessaBaixaporPagtoDiretoCedente, 34},
                   {TipoMovimento::toRemessaOutrasAlteracoes, 90}},
        .comuns = remessaPadrao(),
    };
    return t;
}

// A plain list and not a whole table, so that a layout can copy it, add rows and choose its own
// comuns, as cnab400() does.
const std::vector<OcorrenciaRemessa>& brasil400() {
    static const std::vector<OcorrenciaRemessa> t = {
        {TipoMovimento::toRemessaAlterarControleParticipante, 7},
        {TipoMovimento::toRemessaAlterarNumeroControle, 8},
        {TipoMovimento::toRemessaCancelarInstrucaoProtestoBaixa, 10},
        {TipoMovimento::toRemessaDispensarJuros, 11},
        {TipoMovimento::toRemessaAlterarNomeEnderecoSacado, 12},
        {TipoMovimento::toRemessaOutrasOcorrencias, 31},
        {TipoMovimento::toRemessaCancelarDesconto, 32}};
    return t;
}

const TabelaOcorrenciasRemessa& cnab400() {
    // The lambda runs once, on the first call, and adds its row to a copy, so the list of
    // brasil400() keeps its seven rows. Two types then share the code 10, with the write-off and
    // alone: the type determines the code, but 10 by itself does not tell which of the two was
    // meant.
    static const TabelaOcorrenciasRemessa t = [] {
        TabelaOcorrenciasRemessa r{.linhas = brasil400(), .comuns = remessaPadrao()};
        r.linhas.push_back({TipoMovimento::toRemessaCancelarInstrucaoProtesto, 10});
        return r;
    }();
    return t;
}

} // namespace talvex::bankslip::movimentos

namespace talvex::bankslip::especies {

// The same kind changes code between layouts: DS is 12 here and in bradesco400(), 09 in safra400()
// and 04 in safra240().
const std::vector<EspecieDocumento>& brasil400() {
    static const std::vector<EspecieDocumento> t = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                                    {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    return t;
}

const std::vector<EspecieDocumento>& bradesco400() {
    // ND is 11 here and 13 in brasil400(); RC and LC have no row, and CS appears in this list
    // alone.
    static const std::vector<EspecieDocumento> t = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                    {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
    return t;
}

const std::vector<EspecieDocumento>& safra400() {
    // DS takes 09 here, so the 12 of the other two CNAB 400 lists does not carry over.
    static const std::vector<EspecieDocumento> t = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    return t;
}

const std::vector<EspecieDocumento>& safra240() {
    // These codes cannot be mixed with the CNAB 400 ones: DM is 02 here, which is NP in the three
    // lists above, so the wrong list would turn one kind into another without any error.
    static const std::vector<EspecieDocumento> t = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                                    {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
    return t;
}

} // namespace talvex::bankslip::especies
