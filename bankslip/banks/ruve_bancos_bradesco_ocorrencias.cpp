// The return occurrences and remittance codes of the banks on Bradesco's codes: one table per layout and one
// of the rows both layouts share.
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip::bradescoFamilia {
namespace {

using T = TRUVeTipoOcorrencia;

struct Codigo {
    T tipo;
    int codigo;
};

// Code and type, one row read both ways; a type listed twice answers with its first code.
const std::vector<Codigo>& ocorrencias240() {
    static const std::vector<Codigo> t = {
        {T::toRetornoTransferenciaCarteiraEntrada, 4},
        {T::toRetornoTransferenciaCarteiraBaixa, 5},
        {T::toRetornoRecebimentoInstrucaoConcederDesconto, 7},
        {T::toRetornoRecebimentoInstrucaoCancelarDesconto, 8},
        {T::toRetornoBaixadoFrancoPagamento, 15},
        {T::toRetornoRetiradoDeCartorio, 24},
        {T::toRetornoBaixaPorProtesto, 25},
        {T::toRetornoComandoRecusado, 26},
        {T::toRetornoRecebimentoInstrucaoAlterarDados, 27},
        {T::toRetornoAcertoDadosRateioCredito, 33},
        {T::toRetornoCancelamentoDadosRateio, 34},
        {T::toRetornoConfirmacaoEmailSMS, 36},
        {T::toRetornoEmailSMSRejeitado, 37},
        {T::toRetornoAlterarPrazoLimiteRecebimento, 38},
        {T::toRetornoDispensarPrazoLimiteRecebimento, 39},
        {T::toRetornoAlteracaoSeuNumero, 40},
        {T::toRetornoAcertoControleParticipante, 41},
        {T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, 42},
        {T::toRetornoAlterarSacadorAvalista, 43},
        {T::toRetornoChequeDevolvido, 44},
        {T::toRetornoChequeCompensado, 45},
        {T::toRetornoRecebimentoInstrucaoSustarProtesto, 46},
        {T::toRetornoProtestoImediatoFalencia, 47},
        {T::toRemessaTransferenciaCarteira, 48},
        {T::toRetornoTipoCobrancaAlterado, 49},
        {T::toRetornoChequePendenteCompensacao, 50},
        {T::toRetornoTituloDDAReconhecidoPagador, 51},
        {T::toRetornoTituloDDANaoReconhecidoPagador, 52},
        {T::toRetornoTituloDDARecusadoCIP, 53},
        {T::toRetornoBaixaTituloNegativadoSemProtesto, 54},
    };
    return t;
}

const std::vector<Codigo>& ocorrencias400() {
    static const std::vector<Codigo> t = {
        {T::toRetornoBaixadoInstAgencia, 10},
        {T::toRetornoLiquidadoEmCartorio, 15},
        {T::toRetornoTituloPagoEmCheque, 16},
        {T::toRetornoAcertoDepositaria, 18},
        {T::toRetornoAcertoControleParticipante, 21},
        {T::toRetornoTituloPagamentoCancelado, 22},
        {T::toRetornoEntradaRejeitaCEPIrregular, 24},
        {T::toRetornoProtestoImediatoFalencia, 25},
        {T::toRetornoBaixaRejeitada, 27},
        {T::toRetornoComandoRecusado, 32},
        {T::toRetornoRecebimentoInstrucaoAlterarDados, 33},
        {T::toRetornoRetiradoDeCartorio, 34},
        {T::toRetornoEstornoPagamento, 40},
        {T::toRetornoTituloSustadoJudicialmente, 55},
        {T::toRetornoAcertoDadosRateioCredito, 68},
        {T::toRetornoCancelamentoDadosRateio, 69},
        {T::toRetornoConfirmacaoPedidoExclNegativacao, 74},
    };
    return t;
}

const std::vector<Codigo>& ocorrenciasComuns() {
    static const std::vector<Codigo> t = {
        {T::toRetornoRegistroConfirmado, 2},
        {T::toRetornoRegistroRecusado, 3},
        {T::toRetornoLiquidado, 6},
        {T::toRetornoLiquidado, 66},
        {T::toRetornoBaixadoViaArquivo, 9},
        {T::toRetornoTituloEmSer, 11},
        {T::toRetornoAbatimentoConcedido, 12},
        {T::toRetornoAbatimentoCancelado, 13},
        {T::toRetornoVencimentoAlterado, 14},
        {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
        {T::toRetornoRecebimentoInstrucaoProtestar, 19},
        {T::toRetornoRecebimentoInstrucaoSustarProtesto, 20},
        {T::toRetornoEncaminhadoACartorio, 23},
        {T::toRetornoDebitoTarifas, 28},
        {T::toRetornoOcorrenciasDoSacado, 29},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, 30},
        {T::toRetornoDesagendamentoDebitoAutomatico, 35},
        {T::toRetornoConfirmacaoRecebPedidoNegativacao, 73},
    };
    return t;
}

const QHash<int, const char*>& textos240() {
    static const QHash<int, const char*> t = {
        {4, "04-Transferência de Carteira/Entrada"},
        {5, "05-Transferência de Carteira/Baixa"},
        {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {15, "15-Franco de Pagamento"},
        {24, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, "25-Protestado e Baixado"},
        {26, "26-Instrução Rejeitada"},
        {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
        {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
        {36, "36-Confirmação de Envio de E-mail/SMS"},
        {37, "37-Envio de E-mail/SMS Rejeitado"},
        {38, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
        {39, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
        {40, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
        {41, "41-Confirmação da Alteração do Número Controle do Participante"},
        {42, "42-Confirmação da Alteração dos Dados do Pagador"},
        {43, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
        {44, "44-Título Pago com Cheque Devolvido"},
        {45, "45-Título Pago com Cheque Compensado"},
        {46, "46-Instrução para Cancelar Protesto Confirmada"},
        {47, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
        {48, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
        {49, "49-Alteração de Contrato de Cobrança"},
        {50, "50-Título Pago com Cheque Pendente de Liquidação"},
        {51, "51-Título DDA Reconhecido pelo Pagador"},
        {52, "52-Título DDA não Reconhecido pelo Pagador"},
        {53, "53-Título DDA recusado pela CIP"},
        {54, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
    };
    return t;
}

const QHash<int, const char*>& textos400() {
    static const QHash<int, const char*> t = {
        {10, "10-Baixado Conforme Instruções da Agência"},
        {15, "15-Liquidação em Cartório"},
        {16, "16-Titulo Pago em Cheque - Vinculado"},
        {18, "18-Acerto de Depositária"},
        {21, "21-Acerto do Controle do Participante"},
        {22, "22-Titulo com Pagamento Cancelado"},
        {24, "24-Entrada Rejeitada por CEP Irregular"},
        {25, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
        {27, "27-Baixa Rejeitada"},
        {32, "32-Instrução Rejeitada"},
        {33, "33-Confirmação Pedido Alteração Outros Dados"},
        {34, "34-Retirado de Cartório e Manutenção Carteira"},
        {40, "40-Estorno de Pagamento"},
        {55, "55-Sustado Judicial"},
        {68, "68-Acerto dos Dados do Rateio de Crédito"},
        {69, "69-Cancelamento dos Dados do Rateio"},
        {74, "74-Confirmação Pedido de Exclusão de Negatativação"},
    };
    return t;
}

const QHash<int, const char*>& textosComuns() {
    static const QHash<int, const char*> t = {
        {2, "02-Entrada Confirmada"},
        {3, "03-Entrada Rejeitada"},
        {6, "06-Liquidação Normal"},
        {66, "06-Liquidação Normal"},
        {9, "09-Baixado Automaticamente via Arquivo"},
        {11, "11-Em Ser - Arquivo de Títulos Pendentes"},
        {12, "12-Abatimento Concedido"},
        {13, "13-Abatimento Cancelado"},
        {14, "14-Vencimento Alterado"},
        {17, "17-Liquidação após baixa ou Título não registrado"},
        {19, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {23, "23-Entrada do Título em Cartório"},
        {28, "28-Débito de tarifas/custas"},
        {29, "29-Ocorrências do Pagador"},
        {30, "30-Alteração de Outros Dados Rejeitados"},
        {35, "35-Desagendamento do débito automático"},
        {73, "73-Confirmação Recebimento Pedido de Negativação"},
    };
    return t;
}

bool tipoParaCodigo(const std::vector<Codigo>& t, T tipo, int& codigo) {
    for (const Codigo& c : t)
        if (c.tipo == tipo) {
            codigo = c.codigo;
            return true;
        }
    return false;
}

const std::vector<Codigo>& remessa240() {
    static const std::vector<Codigo> t = {
        {T::toRemessaBaixar, 2},
        {T::toRemessaConcederAbatimento, 4},
        {T::toRemessaCancelarAbatimento, 5},
        {T::toRemessaConcederDesconto, 7},
        {T::toRemessaCancelarDesconto, 8},
        {T::toRemessaAlterarVencimento, 6},
        {T::toRemessaProtestar, 9},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, 10},
        {T::toRemessaCancelarInstrucaoProtesto, 11},
        {T::toRemessaDispensarJuros, 13},
        {T::toRemessaAlterarNomeEnderecoSacado, 31},
        {T::toRemessaDispensarMulta, 15},
        {T::toRemessaNegativacaoSemProtesto, 45},
        {T::toRemessaBaixaTituloNegativadoSemProtesto, 46},
    };
    return t;
}

const std::vector<Codigo>& remessa400() {
    static const std::vector<Codigo> t = {
        {T::toRemessaBaixar, 2},
        {T::toRemessaConcederAbatimento, 4},
        {T::toRemessaCancelarAbatimento, 5},
        {T::toRemessaAlterarVencimento, 6},
        {T::toRemessaProtestar, 9},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, 18},
        {T::toRemessaCancelarInstrucaoProtesto, 19},
        {T::toRemessaAlterarNumeroControle, 8},
        {T::toRemessaOutrasOcorrencias, 31},
        {T::toRemessaAlterarControleParticipante, 7},
        {T::toRemessaTransferenciaCarteira, 23},
        {T::toRemessaDevTransferenciaCarteira, 24},
        {T::toRemessaProtestoFinsFalimentares, 3},
        {T::toRemessaAlterarValorTitulo, 20},
    };
    return t;
}

} // namespace

TabelaOcorrenciasRetorno ocorrencias(TRUVeLayoutRemessa layout) {
    const bool c240 = layout == TRUVeLayoutRemessa::c240;
    const QHash<int, const char*>& proprios = c240 ? textos240() : textos400();
    TabelaOcorrenciasRetorno t{.codigoFora = "02", .descricaoFora = nullptr, .textoPeloCodigo = true};
    for (const auto* linhas : {c240 ? &ocorrencias240() : &ocorrencias400(), &ocorrenciasComuns()})
        for (const Codigo& c : *linhas)
            t.linhas.push_back(
                {c.codigo, c.tipo, proprios.value(c.codigo, textosComuns().value(c.codigo, nullptr))});
    return t;
}

int codigoRemessa(TRUVeLayoutRemessa layout, TRUVeTipoOcorrencia tipo) {
    int codigo = 1;
    tipoParaCodigo(layout == TRUVeLayoutRemessa::c240 ? remessa240() : remessa400(), tipo, codigo);
    return codigo;
}

} // namespace talvex::bankslip::bradescoFamilia
