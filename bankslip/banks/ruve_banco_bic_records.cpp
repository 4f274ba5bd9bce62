// Banco Bic's record tables: its changes to the standard CNAB 400 records, and its second detail record.
#include "bankslip/banks/ruve_banco_bic_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::bic {

using O = TRUVeTipoOcorrencia;

// Rows stand in ascending code order, and ocorrenciasCom relies on it to find where a new code
// belongs. TRUVeBancoBic copies them into its own return table. A reference to one static table is
// returned, so callers share it.
const std::vector<OcorrenciaRetorno>& ocorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "06-Liquidação normal"},
        {9, O::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
        {10, O::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
        {11, O::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, O::toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após baixa ou Título não registrado"},
        {18, O::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {21, O::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
        {22, O::toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
        {24, O::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
        {27, O::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {28, O::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
        {29, O::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
        {30, O::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
        {32, O::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
        {33, O::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
        {34, O::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
        {35, O::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    };
    return t;
}

// Works on a copy, which leaves the shared table as it was for the other callers. With the rows
// above, a change for code 6 replaces the type and text of that row, and one for code 25 lands
// between 24 and 27.
std::vector<OcorrenciaRetorno> ocorrenciasCom(std::initializer_list<OcorrenciaRetorno> alteracoes) {
    std::vector<OcorrenciaRetorno> t = ocorrencias();
    for (const OcorrenciaRetorno& a : alteracoes) {
        // The search starts again from the first row for each change, so the changes may come in
        // any order. It also gets a fresh iterator, since the insert below invalidates earlier
        // ones.
        auto it = t.begin();
        while (it != t.end() && it->codigo < a.codigo)
            ++it;
        // The end test must come first, because a code above 35 leaves the iterator past the last
        // row, where the insert then appends. If a code is given twice, the later change wins.
        if (it != t.end() && it->codigo == a.codigo)
            *it = a;
        else
            t.insert(it, a);
    }
    return t;
}

} // namespace talvex::bankslip::bic
