// Banco do Brasil's occurrence and motive tables, by layout.
#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"

#include <QHash>
#include <initializer_list>
#include <utility>

namespace talvex::bankslip::brasil {
namespace {

using T = TRUVeTipoOcorrencia;
using TipoCodigo = std::pair<T, int>;

// CNAB 240 pairs of type and code, beyond the common ones. The same code can mean something else
// in CNAB 400: 05 is a transfer out of the wallet here and a settlement without registration
// there, so the two lists must not be mixed. brasilOcorrencias uses the pairs in both directions,
// from code to type and from type to code.
const std::initializer_list<TipoCodigo>& brasilTipos240() {
    // An initializer_list does not own its elements. Filled straight from the braces, a static
    // list keeps them for the whole program; a plain local one returned from here would point at
    // elements that are gone.
    static const std::initializer_list<TipoCodigo> t = {
        {T::toRetornoRegistroRecusado, 3},
        {T::toRetornoTransferenciaCarteiraEntrada, 4},
        {T::toRetornoTransferenciaCarteiraBaixa, 5},
        {T::toRetornoBaixaAutomatica, 9},
        {T::toRetornoBaixadoFrancoPagamento, 15},
        {T::toRetornoLiquidadoSemRegistro, 17},
        {T::toRetornoRecebimentoInstrucaoSustarProtesto, 20},
        {T::toRetornoRetiradoDeCartorio, 24},
        {T::toRetornoBaixaPorProtesto, 25},
        {T::toRetornoInstrucaoRejeitada, 26},
        {T::toRetornoAlteracaoUsoCedente, 27},
        {T::toRetornoDebitoTarifas, 28},
        {T::toRetornoOcorrenciasDoSacado, 29},
        {T::toRetornoAlteracaoDadosRejeitados, 30},
        {T::toRetornoChequePendenteCompensacao, 50},
        {T::toRetornoInclusaoNegativacao, 85},
        {T::toRetornoExclusaoNegativacao, 86},
    };
    return t;
}

// CNAB 400 pairs, where order matters. A code that stands twice is read as its last type: 21 comes
// first with toRetornoNomeSacadoAlterado and again near the end with
// toRetornoRecebimentoInstrucaoAlterarNomeSacado, so a 21 in the file reads as the latter, while
// both types give 21 back. A new row for a code already listed therefore changes how that code is
// read.
const std::initializer_list<TipoCodigo>& brasilTipos400() {
    static const std::initializer_list<TipoCodigo> t = {
        {T::toRetornoComandoRecusado, 3},
        {T::toRetornoLiquidadoSemRegistro, 5},
        {T::toRetornoLiquidadoPorConta, 7},
        {T::toRetornoLiquidadoSaldoRestante, 8},
        {T::toRetornoBaixaSolicitada, 10},
        {T::toRetornoLiquidadoEmCartorio, 15},
        {T::toRetornoConfirmacaoAlteracaoJurosMora, 16},
        {T::toRetornoDebitoEmConta, 20},
        {T::toRetornoNomeSacadoAlterado, 21},
        {T::toRetornoEnderecoSacadoAlterado, 22},
        {T::toRetornoEncaminhadoACartorio, 23},
        {T::toRetornoProtestoSustado, 24},
        {T::toRetornoJurosDispensados, 25},
        {T::toRetornoManutencaoTituloVencido, 28},
        {T::toRetornoDescontoConcedido, 31},
        {T::toRetornoDescontoCancelado, 32},
        {T::toRetornoDescontoRetificado, 33},
        {T::toRetornoAlterarDataDesconto, 34},
        {T::toRetornoRecebimentoInstrucaoAlterarJuros, 35},
        {T::toRetornoRecebimentoInstrucaoDispensarJuros, 36},
        {T::toRetornoDispensarIndexador, 37},
        {T::toRetornoDispensarPrazoLimiteRecebimento, 38},
        {T::toRetornoAlterarPrazoLimiteRecebimento, 39},
        {T::toRetornoAcertoControleParticipante, 41},
        {T::toRetornoTituloPagoEmCheque, 46},
        {T::toRetornoTipoCobrancaAlterado, 72},
        {T::toRetornoInclusaoNegativacao, 85},
        {T::toRetornoExclusaoNegativacao, 86},
        {T::toRetornoDespesasProtesto, 96},
        {T::toRetornoDespesasSustacaoProtesto, 97},
        {T::toRetornoDebitoCustasAntecipadas, 98},
        // The bank's own codes whose type's code back is the common one: they keep their own text.
        {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
        {T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, 21},
        {T::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, 22},
    };
    return t;
}

// Pairs that hold in both layouts. They go in first, so a layout's own row for the same code takes
// over: 23 reads as toRetornoEntradaEmCartorio in CNAB 240 and as toRetornoEncaminhadoACartorio in
// CNAB 400, where the common type still gives 23 back.
const std::initializer_list<TipoCodigo>& brasilTiposComuns() {
    static const std::initializer_list<TipoCodigo> t = {
        {T::toRetornoRegistroConfirmado, 2},   {T::toRetornoLiquidado, 6},
        {T::toRetornoBaixaAutomatica, 9},      {T::toRetornoTituloEmSer, 11},
        {T::toRetornoAbatimentoConcedido, 12}, {T::toRetornoAbatimentoCancelado, 13},
        {T::toRetornoVencimentoAlterado, 14},  {T::toRetornoRecebimentoInstrucaoProtestar, 19},
        {T::toRetornoEntradaEmCartorio, 23},   {T::toRetornoChequeDevolvido, 44},
    };
    return t;
}

// Texts are looked up by code alone, so types that share a code share its text. Each code of
// brasilTipos240 and brasilTiposComuns has an entry; a code added there without one would get a
// null text in brasilOcorrencias, not an error.
const QHash<int, const char*>& brasilDescricoes240() {
    static const QHash<int, const char*> t = {
        {2, "02 – Entrada confirmada"},
        {3, "03 – Entrada Rejeitada"},
        {4, "04 – Transferência de Carteira/Entrada"},
        {5, "05 – Transferência de Carteira/Baixa"},
        {6, "06 – Liquidação"},
        {9, "09 – Baixa"},
        {11, "11 – Títulos em Carteira (em ser)"},
        {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
        {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, "15 – Franco de Pagamento"},
        {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, "19 – Confirmação Recebimento Instrução de Protesto"},
        {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, "23 – Remessa a Cartório"},
        {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
        {25, "25 – Protestado e Baixado"},
        {26, "26 – Instrução Rejeitada"},
        {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
        {28, "28 – Débito de Tarifas/Custas"},
        {29, "29 – Ocorrências do Sacado"},
        {30, "30 – Alteração de Dados Rejeitada"},
        {44, "44 – Título pago com cheque devolvido"},
        {50, "50 – Título pago com cheque pendente de compensação"},
        {85, "85 – Inclusão de Negativação"},
        {86, "86 – Exclusão de Negativação"},
    };
    return t;
}

// CNAB 400 needs its own texts because a code can differ between layouts: 20 is a debit to the
// account here and a stopped or cancelled protest in CNAB 240. A code added to brasilTipos400
// needs its text here as well.
const QHash<int, const char*>& brasilDescricoes400() {
    static const QHash<int, const char*> t = {
        {2, "02-Confirmação de Entrada de Título"},
        {3, "03-Comando recusado"},
        {5, "05-Liquidado sem registro"},
        {6, "06-Liquidação Normal"},
        {7, "07-Liquidação por Conta"},
        {8, "08-Liquidação por Saldo"},
        {9, "09-Baixa de Título"},
        {10, "10-Baixa Solicitada"},
        {11, "11-Titulos em Ser"},
        {12, "12-Abatimento Concedido"},
        {13, "13-Abatimento Cancelado"},
        {14, "14-Alteração de Vencimento do Titulo"},
        {15, "15-Liquidação em Cartório"},
        {16, "16-Confirmação de alteração de juros de mora"},
        {17, "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado"},
        {19, "19-Confirmação de recebimento de instruções para protesto"},
        {20, "20-Débito em Conta"},
        {21, "21-Alteração do Nome do Sacado"},
        {22, "22-Alteração do Endereço do Sacado"},
        {23, "23-Indicação de encaminhamento a cartório"},
        {24, "24-Sustar Protesto"},
        {25, "25-Dispensar Juros"},
        {26, "26-Alteração do número do título dado pelo Cedente (Seu número) - 10 e 15 posições"},
        {28, "28-Manutenção de titulo vencido"},
        {31, "31-Conceder desconto"},
        {32, "32-Não conceder desconto"},
        {33, "33-Retificar desconto"},
        {34, "34-Alterar data para desconto"},
        {35, "35-Cobrar multa"},
        {36, "36-Dispensar multa"},
        {37, "37-Dispensar indexador"},
        {38, "38-Dispensar prazo limite para recebimento"},
        {39, "39-Alterar prazo limite para recebimento"},
        {41, "41-Alteração do número do controle do participante (25 posições)"},
        {44, "44-Título pago com cheque devolvido"},
        {46, "46-Título pago com cheque, aguardando compensação"},
        {72, "72-Alteração de tipo de cobrança"},
        {85, "85 – Inclusão de Negativação"},
        {86, "86 – Exclusão de Negativação"},
        {96, "96-Despesas de Protesto"},
        {97, "97-Despesas de Sustação de Protesto"},
        {98, "98-Débito de Custas Antecipadas"},
    };
    return t;
}

// The layout's codes over the common ones, both ways (CNAB 400 reads 46, 17, 21 and 22 as its own, and
// CNAB 240 gives 09 back but reads it as the common one); a type's text is that of its code, a type without
// a code giving 02 and its text back.
TabelaOcorrenciasRetorno brasilOcorrencias(bool c240) {
    const QHash<int, const char*>& textos = c240 ? brasilDescricoes240() : brasilDescricoes400();
    // Two lists, because the directions follow different rules: in lidos a code must end with one
    // type, while in devolvidos several types may share a code. Both start with the common pairs
    // so that the layout's own come later and win.
    std::vector<TipoCodigo> lidos(brasilTiposComuns());
    std::vector<TipoCodigo> devolvidos(brasilTiposComuns());
    for (const TipoCodigo& l : c240 ? brasilTipos240() : brasilTipos400()) {
        // The common pairs already read 09 as toRetornoBaixaAutomatica, the same type
        // brasilTipos240 gives it, so that row is added for writing alone.
        if (!c240 || l.second != 9)
            lidos.push_back(l);
        devolvidos.push_back(l);
    }
    if (!c240) {
        // These rows come after all the others to settle what CNAB 400 reads. brasilTipos400 lists
        // 46 as toRetornoTituloPagoEmCheque, but the row added here makes it read as
        // toRetornoChequePendenteCompensacao; the first type still gives 46 back.
        lidos.insert(lidos.end(), {{T::toRetornoChequePendenteCompensacao, 46},
                                   {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
                                   {T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, 21},
                                   {T::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, 22}});
        // Without this pair toRetornoChequePendenteCompensacao would have no CNAB 400 code and
        // would fall back to 02, though reading 46 yields that very type.
        devolvidos.push_back({T::toRetornoChequePendenteCompensacao, 46});
    }
    // The last row of a code or type is the one that answers.
    TabelaOcorrenciasRetorno t{.codigoFora = "02", .descricaoFora = nullptr, .textoPeloCodigo = true};
    // Walks backwards so that the last row added comes first in the table. For 23 in CNAB 400 the
    // order becomes toRetornoEncaminhadoACartorio, then toRetornoEntradaEmCartorio. The pair also
    // turns round: type and code in the list, code and type in the row.
    for (auto l = lidos.rbegin(); l != lidos.rend(); ++l)
        t.lidos.push_back({l->second, l->first});
    // The same reversal for writing, with the text joined by code. value returns nullptr for a
    // code without a text and adds nothing to the shared hash.
    for (auto d = devolvidos.rbegin(); d != devolvidos.rend(); ++d)
        t.devolvidos.push_back({d->second, d->first, textos.value(d->second, nullptr)});
    return t;
}

using Motivos = std::vector<MotivoRejeicao>;

// Motives for withdrawing a payer's negative listing, kept apart from those for making one because
// both start at 1: 02 says here that the listing was removed, and in brasilMotivosInclusao that
// the payer's tax id is invalid.
const Motivos& brasilMotivosExclusao() {
    static const Motivos m = {
        {1, "01-Exclusão cancelada"},
        {2, "02-Negativação excluída no agente negativador"},
        {3, "03-Exclusão negativação recusada - título não negativado"},
        {4, "04-Exclusão negativação recusada - título já excluído"},
        {5, "05-Exclusão negativação recusada - pedido em processamento"},
        {6, "06-Exclusão negativação recusada - agente negativador indisponível"},
        {7, "07-Exclusão negativação recusada - dados divergentes"},
        {8, "08-Exclusão negativação recusada - registro inexistente"},
        {9, "09-Exclusão negativação recusada - motivos diversos"},
    };
    return m;
}

// Not every motive here is a refusal: 01 says the request was accepted. The group that uses this
// list gives no text for a number outside 1 to 15.
const Motivos& brasilMotivosInclusao() {
    static const Motivos m = {
        {1, "01-Negativação aceita no BB"},
        {2, "02-Negativação recusada - CPF/CNPJ do pagador inválido"},
        {3, "03-Negativação recusada - endereço do pagador incompleto"},
        {4, "04-Negativação recusada - pagador menor de idade"},
        {5, "05-Negativação recusada - título vencido há mais de 5 anos"},
        {6, "06-Negativação recusada - título já negativado"},
        {7, "07-Negativação recusada - prazo para negativação inválido"},
        {8, "08-Negativação recusada - título com protesto comandado"},
        {9, "09-Negativação recusada - espécie de título não aceita"},
        {10, "10-Negativação recusada - convênio não habilitado"},
        {11, "11-Negativação recusada - valor do título inválido"},
        {12, "12-Negativação recusada - nome do pagador inválido"},
        {13, "13-Negativação recusada - órgão negativador inválido"},
        {14, "14-Recusa de tarifação de negativação"},
        {15, "15-Negativação recusada - motivos diversos"},
    };
    return m;
}

// Tells how a CNAB 240 settlement or write-off came about, not why something was refused.
// MotivosRejeicao uses it alone for settlements and, for an automatic write-off, behind the
// standard write-off motives, so a change here shows in both.
const Motivos& brasilMotivosLiquidacao240() {
    static const Motivos m = {
        {1, "01-Por saldo"},
        {2, "02-Parcial"},
        {3, "03-No proprio banco"},
        {4, "04-Compensação eletrônica"},
        {5, "05-Compensação convencional"},
        {6, "06-Por meio eletrônico"},
        {7, "07-Após feriado local"},
        {8, "08-Em cartório"},
        {9, "09-Comandada banco"},
        {10, "10-Comandada cliente arquivo"},
        {11, "11-Comandada cliente on-line"},
        {12, "12-Decurso prazo - cliente"},
        {13, "13-Decurso prazo - banco"},
        {30, "30-Liquidação no Guichê de Caixa em cheque"},
        {99, "99-Liquidado por agendamento"},
    };
    return m;
}

// Motives for a refused entry in CNAB 240. The numbers run without a gap from 1 to 67, then 88 and
// 99, each repeated at the start of its text; 101 to 109 have texts without a number, so nothing
// should count on finding the code there.
const Motivos& brasilMotivosRecusa240() {
    static const Motivos m = {
        {1, "01-Codigo do banco invalido"},
        {2, "02-Codigo do registro detalhe invalido"},
        {3, "03-Codigo do segmento invalido"},
        {4, "04-Codigo do movimento nao permitido para carteira"},
        {5, "05-Codigo de movimento invalido"},
        {6, "06-Tipo/numero de inscricao do cedente invalidos"},
        {7, "07-Agencia/Conta/DV invalido"},
        {8, "08-Nosso numero invalido"},
        {9, "09-Nosso numero duplicado"},
        {10, "10-Carteira invalida"},
        {11, "11-Forma de cadastramento do titulo invalida"},
        {12, "12-Tipo de documento invalido"},
        {13, "13-Identificacao da emissao do bloqueto invalida"},
        {14, "14-Identificacao da distribuicao do bloqueto invalida"},
        {15, "15-Caracteristicas da cobranca incompativeis"},
        {16, "16-Data de vencimento invalida"},
        {17, "17-Data de vencimento anterior a data de emissao"},
        {18, "18-Vencimento fora do prazo de operacao"},
        {19, "19-Titulo a cargo de bancos correspondentes com vencimento inferior a XX dias"},
        {20, "20-Valor do titulo invalido"},
        {21, "21-Especie do titulo invalida"},
        {22, "22-Especie nao permitida para a carteira"},
        {23, "23-Aceite invalido"},
        {24, "24-Data da emissao invalida"},
        {25, "25-Data da emissao posterior a data"},
        {26, "26-Codigo de juros de mora invalido"},
        {27, "27-Valor/Taxa de juros de mora invalido"},
        {28, "28-Codigo do desconto invalido"},
        {29, "29-Valor do desconto maior ou igual ao valor do titulo"},
        {30, "30-Desconto a conceder nao confere"},
        {31, "31-Concessao de desconto - ja existe desconto anterior"},
        {32, "32-Valor do IOF invalido"},
        {33, "33-Valor do abatimento invalido"},
        {34, "34-Valor do abatimento maior ou igual ao valor do titulo"},
        {35, "35-Abatimento a conceder nao confere"},
        {36, "36-Concessao de abatimento - ja existe abatimento anterior"},
        {37, "37-Codigo para protesto invalido"},
        {38, "38-Prazo para protesto invalido"},
        {39, "39-Pedido de protesto nao permitido para o titulo"},
        {40, "40-Titulo com ordem de protesto emitida"},
        {41, "41-Pedido de cancelamento/sustacao para titulo sem instrucao de protesto"},
        {42, "42-Codigo para baixa/devolucao invalido"},
        {43, "43-Prazo para baixa/devolucao invalido"},
        {44, "44-Codigo da moeda invalido"},
        {45, "45-Nome do sacado nao informado"},
        {46, "46-Tipo/numero de inscricao do sacado invalidos"},
        {47, "47-Endereco do sacado nao informado"},
        {48, "48-CEP invalido"},
        {49, "49-CEP sem praca de cobranca (nao localizado)"},
        {50, "50-CEP referente a um banco correspondente"},
        {51, "51-CEP incompativel com a unidade da federacao"},
        {52, "52-Unidade da federacao invalida"},
        {53, "53-Tipo/numero de inscricao do sacador/avalista invalidos"},
        {54, "54-Sacador/Avalista nao informado"},
        {55, "55-Nosso numero no banco correspondente nao informado"},
        {56, "56-Codigo do banco correspondente nao informado"},
        {57, "57-Codigo da multa invalido"},
        {58, "58-Data da multa invalida"},
        {59, "59-Valor/Percentual da multa invalido"},
        {60, "60-Movimento para titulo nao cadastrado"},
        {61, "61-Alteracao da agencia cobradora/dv invalida"},
        {62, "62-Tipo de impressao invalido"},
        {63, "63-Entrada para titulo ja cadastrado"},
        {64, "64-Numero da linha invalido"},
        {65, "65-Codigo do banco para debito invalido"},
        {66, "66-Agencia/conta/DV para debito invalido"},
        {67, "67-Dados para debito incompativel com a identificacao da emissao do bloqueto"},
        {88, "88-Arquivo em duplicidade"},
        {99, "99-Contrato inexistente"},
        {101, "Rejeição da alteração do número controle do participante"},
        {102, "Rejeição da alteração dos dados do Pagador"},
        {103, "Rejeição da alteração dos dados do Sacador/avalista"},
        {104, "Pagador DDA"},
        {105, "Registro Rejeitado – Título já Liquidado"},
        {106, "Código do Convenente Inválido ou Encerrado"},
        {107, "Título já se encontra na situação Pretendida"},
        {108, "Valor do Abatimento inválido para cancelamento"},
        {109, "Não autoriza pagamento parcial"},
    };
    return m;
}

// The row for 0 has a meaning of its own, a move between simple and discounted collection;
// dropping it as if it were an empty value would lose that text.
const Motivos& brasilMotivosTipoCobranca400() {
    static const Motivos m = {
        {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
        {52, "52-Reembolso de título vendor ou descontado"},
    };
    return m;
}

} // namespace

// Declared outside the unnamed namespace on purpose: there it names a function with external
// linkage, which MotivosRejeicao below can call. Moved inside, the same line would declare a
// different function, local to this source and without a body, and the program would not link.
const std::vector<MotivoRejeicao>& motivosComandoRecusado400();

} // namespace talvex::bankslip::brasil

using namespace talvex::bankslip;
namespace bb = talvex::bankslip::brasil;

// Both tables are built on the first call, whatever the layout, and then stay for the life of the
// program, which lets the method hand out a pointer. The layout decides the answer:
// toRetornoLiquidadoSemRegistro goes back as 17 in CNAB 240 and as 05 in CNAB 400.
const TabelaOcorrenciasRetorno* TRUVeBancoBrasil::OcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t240 = bb::brasilOcorrencias(true);
    static const TabelaOcorrenciasRetorno t400 = bb::brasilOcorrencias(false);
    return OcorrenciasDoLayout(t240, t400);
}

// A motive is found in two steps: the occurrence type picks the group, then the number picks the
// text in it. In CNAB 240, 02 is a partial payment for a settlement and an invalid detail record
// code for a refused entry. A group gives its types, its own entries, the text for a number it
// does not know and a shared list. The two groups built first go into both tables, so a change to
// either reaches both layouts.
const TabelaMotivos* TRUVeBancoBrasil::MotivosRejeicao() {
    using T = TRUVeTipoOcorrencia;
    using talvex::bankslip::GrupoMotivos;
    namespace padrao = talvex::bankslip::motivosPadrao;
    // A code a group lists no text for reads none; a type no group lists, "<code> - Outros Motivos".
    const GrupoMotivos exclusao = {
        {T::toRetornoConfirmacaoPedidoExclNegativacao, T::toRetornoExclusaoNegativacao},
        {},
        "",
        bb::brasilMotivosExclusao()};
    // The empty text here is not the same as the nullptr of some groups below: with the empty one
    // an unknown number reads as nothing, with the null one it takes the semMotivo text. Swapping
    // them changes what the user sees.
    const GrupoMotivos inclusao = {
        {T::toRetornoConfirmacaoRecebPedidoNegativacao, T::toRetornoInclusaoNegativacao},
        {},
        "",
        bb::brasilMotivosInclusao()};
    // An automatic write-off reads its own motives before the settlement's; a write-off asked for and a
    // debit, and an entry, read the standard ones with "Outros Motivos" for the rest.
    static const TabelaMotivos t240 = {
        .grupos = {{{T::toRetornoBaixaAutomatica}, padrao::baixas(), "", bb::brasilMotivosLiquidacao240()},
                   {{T::toRetornoLiquidado, T::toRetornoLiquidadoSemRegistro},
                    {},
                    "",
                    bb::brasilMotivosLiquidacao240()},
                   exclusao,
                   inclusao,
                   {{T::toRetornoDebitoTarifas}, {}, "", padrao::tarifas()},
                   {{T::toRetornoRegistroRecusado}, {}, "", bb::brasilMotivosRecusa240()},
                   {{T::toRetornoBaixaSolicitada, T::toRetornoDebitoEmConta}, {}, nullptr, padrao::baixas()},
                   {{T::toRetornoRegistroConfirmado}, {}, nullptr, padrao::entradas()}},
        .semMotivo = "%1 - Outros Motivos",
        .semGrupo = "%1 - Outros Motivos",
    };
    // No CNAB 400 group has a null text, so this table sets no semMotivo. A 46 read from the file
    // arrives as toRetornoChequePendenteCompensacao and so takes the settlement motives, while a
    // 72 takes those of brasilMotivosTipoCobranca400. An entry confirmation, which has a group in
    // CNAB 240, has none here and gives its number with Outros Motivos.
    static const TabelaMotivos t400 = {
        .grupos = {{{T::toRetornoChequePendenteCompensacao, T::toRetornoLiquidado,
                     T::toRetornoLiquidadoEmCartorio, T::toRetornoLiquidadoPorConta,
                     T::toRetornoLiquidadoSaldoRestante, T::toRetornoLiquidadoSemRegistro},
                    {},
                    "",
                    padrao::liquidacoes400()},
                   {{T::toRetornoComandoRecusado}, {}, "", bb::motivosComandoRecusado400()},
                   exclusao,
                   inclusao,
                   {{T::toRetornoTipoCobrancaAlterado, T::toRetornoTituloPagoEmCheque},
                    {},
                    "",
                    bb::brasilMotivosTipoCobranca400()}},
        .semGrupo = "%1 - Outros Motivos",
    };
    // This choice has to agree with that of OcorrenciasRetorno, since a group is found by the type
    // the occurrence table produced: code 03 is toRetornoRegistroRecusado in CNAB 240 and
    // toRetornoComandoRecusado in CNAB 400, and each motive table lists just its own.
    return MotivosDoLayout(t240, t400);
}
