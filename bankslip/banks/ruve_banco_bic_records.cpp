// Banco Bic's record tables: its changes to the standard CNAB 400 records, and its second detail record.
#include "bankslip/banks/ruve_banco_bic_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::bic {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header() {
    static const CnabRecordLayout layout("Bic header 400", CnabCase::Upper, cnab400::header(), {
        {"identificacao", 1, 11, K::Constant, 0, "01REMESSA02"},
        {"codigoTransmissao", 27, 10, K::Numeric},
        {"brancosH1", 37, 7, K::Blanks},
        {"modalidade", 44, 3, K::Numeric},
        {"banco", 77, 3, K::Constant, 0, "320"},
        {"nomeBanco", 80, 15, K::Constant, 0, "BICBANCO"},
        {"densidade", 101, 5, K::Constant, 0, "01600"},
        {"sigla", 106, 3, K::Constant, 0, "BPI"},
        {"numeroRemessa", 109, 7, K::Count},
        {"brancos2", 116, 279, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe1() {
    static const CnabRecordLayout layout("Bic detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"inscricaoCedente", 4, 15, K::Digits},
        {"codigoTransmissao", 19, 10, K::Alpha},
        {"brancos1", 29, 34, K::Blanks},
        {"zeroNumero", 63, 1, K::Constant, 0, "0"},
        {"nossoNumero", 64, 7, K::Alpha},
        {"brancosNumero", 71, 37, K::Blanks},
        {"carteira", 108, 1, K::Alpha},
        {"seuNumero", 111, 10, K::Alpha},
        {"bancoCobrador", 140, 3, K::Constant, 0, "320"},
        {"agenciaCobradora", 143, 5, K::Constant, 0, "00900"},
        {"especie", 148, 2, K::Alpha},
        {"aceite", 150, 1, K::Constant, 0, "N"},
        {"instrucoes", 157, 4, K::Alpha},
        {"dataDesconto", 174, 6, K::Date6},
        {"inscricaoSacado", 221, 15, K::Digits},
        {"nomeSacado", 236, 40, K::Name},
        {"endereco", 276, 40, K::Name},
        {"bairro", 316, 12, K::Name},
        {"cep", 328, 8, K::Alpha},
        {"cidade", 336, 15, K::Name},
        {"uf", 351, 2, K::Name},
        {"codigoMulta", 353, 1, K::Alpha},
        {"dataMulta", 354, 6, K::Date6},
        {"multa", 360, 13, K::Amount},
        {"brancosFinal", 373, 19, K::Blanks},
        {"diasProtesto", 392, 2, K::Alpha},
        {"fim", 394, 1, K::Constant, 0, "9"},
    });
    return layout;
}

const CnabRecordLayout& detalhe2() {
    static const CnabRecordLayout layout("Bic detalhe 2", CnabCase::Upper, detalhe1(), {
        {"tipoRegistro", 1, 1, K::Constant, 0, "2"},
        {"nomeSacado", 108, 40, K::Name},
        {"tipoAvalista", 148, 2, K::Alpha},
        {"inscricaoAvalista", 150, 15, K::Digits},
        {"brancos2", 165, 230, K::Blanks},
    });
    return layout;
}
// clang-format on

using O = TRUVeTipoOcorrencia;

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

std::vector<OcorrenciaRetorno> ocorrenciasCom(std::initializer_list<OcorrenciaRetorno> alteracoes) {
    std::vector<OcorrenciaRetorno> t = ocorrencias();
    for (const OcorrenciaRetorno& a : alteracoes) {
        auto it = t.begin();
        while (it != t.end() && it->codigo < a.codigo)
            ++it;
        if (it != t.end() && it->codigo == a.codigo)
            *it = a;
        else
            t.insert(it, a);
    }
    return t;
}

} // namespace talvex::bankslip::bic
