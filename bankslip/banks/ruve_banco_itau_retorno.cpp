// Itaú: the CNAB 400 return reader, the return positions and the occurrence, motive and channel tables.
#include "bankslip/banks/ruve_banco_itau.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/tabela_ocorrencias.h"

#include "bankslip/banks/ruve_banco_itau_retorno_registros.h"
#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Reads the bank's CNAB 400 return and holds the tables that turn its codes into types and texts.
// The header step finds the first detail, checks the account against the configuration and may
// take the assignor from the file. The detail step then fills one title, resolving the occurrence
// type before the motives, because a motive's meaning depends on that type. A type 3 line adds the
// PIX text to a title. While reading, the number's width may rise to nine digits, and
// EncerrarLeituraRetorno has to bring it back to eight.
const std::vector<OcorrenciaRetorno>& itauOcorrencias400() {
    static const std::vector<OcorrenciaRetorno> t = {
        {7, T::toRetornoLiquidadoParcialmente, "07-Liquidação Parcial – Cobrança Inteligente"},
        {59, T::toRetornoBaixaCreditoCCAtravesSispag, "59-Baixa Por Crédito em C/C Através do Sispag"},
        {64, T::toRetornoEntradaConfirmadaRateioCredito, "64-Entrada Confirmada com Rateio de Crédito"},
        {65, T::toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque – Aguardando Compensação"},
        {69, T::toRetornoChequeDevolvido, "69-Cheque Devolvido"},
        {71, T::toRetornoEntradaRegistradaAguardandoAvaliacao, "71-Entrada Registrada Aguardando Avaliação"},
        {72, T::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,
         "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
        {73, T::toRetornoConfirmacaoEntradaCobrancaSimples,
         "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
        {74, T::toRetornoConfRecPedidoNegativacao, "74-Confirmação de Recebimento do Pedido de Negativação"},
        {75, T::toRetornoConfEntradaNegativacao, "75-Confirmação de Entrada em Negativação"},
        {76, T::toRetornoChequeCompensado, "76-Cheque Compensado"},
    };
    return t;
}

// Codes 74 and 75 have no row here, so CNAB 240 takes them from the shared table. There 75 is
// toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, while the 400 table gives the same
// number to toRetornoConfEntradaNegativacao.
const std::vector<OcorrenciaRetorno>& itauOcorrencias240() {
    static const std::vector<OcorrenciaRetorno> t = {
        {94, T::toRetornoConfirmaRecebimentoInstrucaoNaoNegativar,
         "94-Confirma Recebimento de Instrução de não Negativar"},
    };
    return t;
}

// A row added here reaches both layouts. A code that one layout uses differently also needs a row
// in that layout's own table, which is searched first; 74 and 75 are such cases for CNAB 400.
const std::vector<OcorrenciaRetorno>& itauOcorrenciasComuns() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, T::toRetornoAlteracaoDadosNovaEntrada,
         "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
        {5, T::toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados - Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
        {8, T::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, T::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, T::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido Liquidado"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser"},
        {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, T::toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
        {16, T::toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
        {17, T::toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
        {18, T::toRetornoCobrancaContratual,
         "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
        {21, T::toRetornoRecebimentoInstrucaoNaoProtestar,
         "21-Confirma Recebimento de Instrução de Não Protestar"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Título Enviado a Cartório/Tarifa"},
        {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
        {25, T::toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
        {26, T::toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
        {27, T::toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
        {28, T::toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
        {29, T::toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
        {30, T::toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas (para Entradas e Baixas)"},
        {32, T::toRetornoBaixaPorProtesto, "32-Baixa por ter sido Protestado"},
        {33, T::toRetornoCustasProtesto, "33-Custas de Protesto"},
        {34, T::toRetornoCustasSustacao, "34-Custas de Sustação"},
        {35, T::toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
        {36, T::toRetornoCustasEdital, "36-Custas de Edital"},
        {37, T::toRetornoTarifaEmissaoBoletoEnvioDuplicata,
         "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
        {38, T::toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
        {39, T::toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
        {40, T::toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,
         "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio de Duplicata"},
        {41, T::toRetornoDebitoMensalTarifasExtradoPosicao,
         "41-Débito Mensal de Tarifas – Extrato de Posição"},
        {42, T::toRetornoDebitoMensalTarifasOutrasInstrucoes,
         "42-Débito Mensal de Tarifas – Outras Instruções"},
        {43, T::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,
         "43-Débito Mensal de Tarifas – Manutenção de Títulos Vencidos"},
        {44, T::toRetornoDebitoMensalTarifasOutrasOcorrencias,
         "44-Débito Mensal de Tarifas – Outras Ocorrências"},
        {45, T::toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas – Protesto"},
        {46, T::toRetornoDebitoMensalTarifasSustacaoProtestos,
         "46-Débito Mensal de Tarifas – Sustação de Protesto"},
        {47, T::toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
        {48, T::toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
        {51, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,
         "51-Tarifa Mensal Ref a Entradas Bancos Correspondentes na Carteira"},
        {52, T::toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
        {53, T::toRetornoTarifaMensalBaixasBancosCorrespCarteira,
         "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
        {54, T::toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
        {55, T::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,
         "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
        {56, T::toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
        {57, T::toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
        {60, T::toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
        {61, T::toRetornoTarifaEmissaoAvisoMovimentacaoTitulos,
         "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
        {62, T::toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,
         "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
        {63, T::toRetornoTituloSustadoJudicialmente, "63-Título Sustado Judicialmente"},
        {74, T::toRetornoInstrucaoNegativacaoExpressaRejeitada,
         "74-Instrução de Negativação Expressa Rejeitada"},
        {75, T::toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,
         "75-Confirma o Recebimento de Instrução de Entrada em Negativação Expressa"},
        {77, T::toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,
         "77-Confirma o Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
        {78, T::toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,
         "78-Confirma o Recebimento de Instrução de Cancelamento da Negativação Expressa"},
        {79, T::toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
        {80, T::toRetornoConfEntradaNegativacaoExpressaTarifa,
         "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
        {82, T::toRetornoConfCancelamentoNegativacaoExpressaTarifa,
         "82-Confirmação do Cancelamento da Negativação Expressa – Tarifa"},
        {83, T::toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,
         "83-Confirmação da Exclusão/Cancelamento da Negativação Expressa por Liquidação – Tarifa"},
        {85, T::toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,
         "85-Tarifa por Boleto (até 03 Envios) Cobrança Ativa Eletrônica"},
        {86, T::toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa E-mail Cobrança Ativa Eletrônica"},
        {87, T::toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
        {88, T::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
         "88-Tarifa Mensal por Boleto (até 03 Envios) Cobrança Ativa Eletrônica"},
        {89, T::toRetornoTarifaMensalEmailCobrancaAtivaEletronica,
         "89-Tarifa Mensal E-mail Cobrança Ativa Eletrônica"},
        {90, T::toRetornoTarifaMensalSMSCobrancaAtivaEletronica,
         "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
        {91, T::toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,
         "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
        {92, T::toRetornoTarifaMensalCancelamentoNegativacaoExpressa,
         "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
        {93, T::toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,
         "93-Tarifa Mensal de Exclusão de Negativação Expressa por Liquidação"},
    };
    return t;
}

// The rows of the bank's manual this system describes; any other code reads "<code> - Outros Motivos".
const TabelaMotivos& itauMotivos() {
    // Motives are grouped by occurrence type because the numbers repeat with other meanings: 26 is
    // an account not released for collection under a refused entry, but a last notice already
    // issued under a refused instruction. The type has to be part of the lookup. The four-digit
    // codes 1313, 1388, 1842, 1156 and 3129 belong to the three types that LerDetalheRetorno400
    // reads as one joined code.
    static const TabelaMotivos t = {
        .grupos =
            {
                {{T::toRetornoAlegacaoDoSacado},
                 {{1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
                  {1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
                  {1842, "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"}}},
                {{T::toRetornoAlteracaoDadosRejeitados},
                 {{2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"}}},
                {{T::toRetornoBaixaRejeitada},
                 {{5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"}}},
                {{T::toRetornoChequeDevolvido},
                 {{11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"}}},
                {{T::toRetornoCobrancaContratual},
                 {{42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"}}},
                {{T::toRetornoEntradaRejeitadaCarne, T::toRetornoRegistroRecusado},
                 {{3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
                  {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
                  {5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
                  {7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
                  {8, "NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"},
                  {9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
                  {10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
                  {11, "CEP -CEP NÃO NUMÉRICO OU CEP INVÁLIDO"},
                  {13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
                  {14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
                  {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
                  {18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
                  {19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
                  {22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
                  {26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
                  {27, "CNPJ INAPTO -CNPJ DO BENEFICIÁRIO INAPTO"},
                  {30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
                  {35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
                  {37, "CNPJ/CPF DO PAGADOR -NÃO NUMÉRICO OU IGUAL A ZEROS"},
                  {42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
                  {60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
                  {61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
                  {62, "DESCONTO -VALOR DO DESCONTO MAIOR QUE VALOR DO TÍTULO"},
                  {64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
                  {66, "DATA DE VENCTO -INVÁLIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
                  {67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
                  {68, "CARTEIRA -CARTEIRA INVÁLIDA OU NÃO CADASTRADA NO INTERCÂMBIO DA COBRANÇA"},
                  {92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"}}},
                {{T::toRetornoInstrucaoCancelada}, {{1156, "NÃO PROTESTAR"}}},
                {{T::toRetornoInstrucaoNegativacaoExpressaRejeitada}, {{6023, "TÍTULO JÁ DECURSADO"}}},
                {{T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
                 {{3129, "TITULO NAO ENVIADO A CARTORIO"}}},
                {{T::toRetornoInstrucaoRejeitada},
                 {{21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
                  {23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
                  {26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"}}},
                {{T::toRetornoNegativacaoExpressaInformacional}, {{6478, "AR - ENTREGUE COM SUCESSO"}}},
                {{T::toRetornoRegistroConfirmado}, {{1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"}}},
            },
        .semMotivo = "%1 - Outros Motivos",
        .semGrupo = "%1 - Outros Motivos"};
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The layout's own codes first, then those both layouts share; a type without a code of the bank has none
// ("02" would read as an entry confirmation).
const TabelaOcorrenciasRetorno* TRUVeBancoItau::OcorrenciasRetorno() {
    // Works on a copy of the rows, so the layout's own static table stays as it is. Take code 74
    // in CNAB 400: toRetornoInstrucaoNegativacaoExpressaRejeitada gets the text about receipt of
    // the negativation request, since that row comes first. In CNAB 240 the same type gets its own
    // text, because the shared row is the first with that code.
    const auto tabela = [](const std::vector<OcorrenciaRetorno>& proprias) {
        // The text of the type's code: the first row of that code, which may be another type's.
        TabelaOcorrenciasRetorno t{.linhas = proprias, .descricaoFora = nullptr, .textoPeloCodigo = true};
        // Appending at the end is what gives the layout's own rows precedence; inserting the
        // shared rows at the front would reverse the meaning of 74 and 75 in CNAB 400.
        t.linhas.insert(t.linhas.end(), itauOcorrenciasComuns().begin(), itauOcorrenciasComuns().end());
        return t;
    };
    // Both tables are built on the first call and kept, so the pointer returned stays valid after
    // the method ends.
    static const TabelaOcorrenciasRetorno t240 = tabela(itauOcorrencias240());
    static const TabelaOcorrenciasRetorno t400 = tabela(itauOcorrencias400());
    return OcorrenciasDoLayout(t240, t400);
}

const TabelaMotivos* TRUVeBancoItau::MotivosRejeicao() {
    return &itauMotivos();
}

// Case and surrounding blanks do not matter: " b1 " finds the row B1. A code without a row gives
// an empty text rather than an error, so a new channel does not stop the reading.
QString TRUVeBancoItau::CodigoLiquidacao_Descricao(const QString& CodLiquidacao) {
    static const QHash<QString, QString> t = {
        {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
        {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
        {"AO", "ACERTO ONLINE"},
        {"BC", "BANCOS CORRESPONDENTES"},
        {"BF", "ITAÚ BANKFONE"},
        {"BL", "ITAÚ BANKLINE"},
        {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
        {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
        {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
        {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
        {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
        {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
        {"B6", "OUTROS BANCOS – TELEFONE"},
        {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
        {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
        {"CI", "CORRESPONDENTE ITAÚ"},
        {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
        {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
        {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
        {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
        {"EA", "TERMINAL DE CAIXA"},
        {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA "
               "INDICADA"},
        {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
        {"ST", "PAGAMENTO VIA SELTEC"},
    };
    return t.value(CodLiquidacao.trimmed().toUpper());
}

// The way back from the constructor's CNAB 400 kinds, with the same numbers: 6 gives CT and 13
// gives ND. Zero gives the text 99, and a number without a row, such as 10, gives DV. A kind added
// to the remittance list needs its row here too, or it comes back as DV.
QString TRUVeBancoItau::CodEspecieToEspecieDoc(int CodEspecie) {
    static const QHash<int, QString> t = {
        {1, "DM"}, {2, "NP"}, {3, "NS"},  {4, "ME"},  {5, "RC"},  {6, "CT"},  {7, "CS"},
        {8, "DS"}, {9, "LC"}, {13, "ND"}, {15, "DD"}, {16, "EC"}, {17, "PS"}, {0, "99"},
    };
    return t.value(CodEspecie, QStringLiteral("DV"));
}

// Besides returning the number, it sets the width used for it, nine digits with
// LerNossoNumeroCompleto and eight without. From a field holding 123456789 the result is 123456789
// or 12345678. The record layout follows LayoutRemessa, so that has to be set for the file being
// read before this is called.
QString TRUVeBancoItau::DefineNossoNumeroRetorno(const QString& ALinha) {
    const int tamanho = boleto()->LerNossoNumeroCompleto ? 9 : 8;
    fpTamanhoMaximoNossoNum = tamanho;
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    return CnabRecordReader(c240 ? itauRetornoSegmentoT() : itauRetornoDetalhe400(), ALinha)
        .text("nossoNumero")
        .left(tamanho);
}

// Undoes the width that DefineNossoNumeroRetorno and LerDetalheRetorno400 set, whichever layout
// was read. MontarCampoNossoNumero places its dash for eight digits, so a nine left behind would
// put the dash inside the number.
void TRUVeBancoItau::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {
    // The nine-digit reading lasts for the reading only: later remittances and prints use eight.
    fpTamanhoMaximoNossoNum = 8;
}

// Takes the whole file, not just its first line, because the beneficiary's tax id stands in a
// detail. The file's number and dates go straight to the component, while name, branch and account
// are held back until they have been through ValidarDadosRetorno.
void TRUVeBancoItau::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header =
        HeaderDoRetorno(itauRetornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);

    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("contaDigito");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("dataGravacao");
    comp->DataCreditoLanc = header.date("dataCredito");

    // The beneficiary's id comes from the first detail: a PIX line may stand before it.
    qsizetype primeira = -1;
    // Starts after the header and leaves out the last line: in a file of four lines it looks at
    // indexes 1 and 2. It stops at the first line that begins with 1, so PIX lines are passed
    // over. If none is found, primeira stays at -1.
    for (qsizetype i = 1; i + 1 < ARetorno.size() && primeira < 0; ++i)
        if (ARetorno.at(i).startsWith(QLatin1Char('1')))
            primeira = i;
    // Without a detail (a day without movement) the tax id is not in the file.
    std::optional<bool> pessoaFisica;
    // Left unset, it says that the file did not give the value, which an empty text or a false
    // could not tell apart from a value read. TomarCedenteDoRetorno receives both optionals as
    // they are.
    std::optional<QString> inscricao;
    // Zero would be the header, and the search starts at 1, so a positive index means that a
    // detail was found.
    if (primeira > 0) {
        const CnabRecordReader d(itauRetornoDetalhe400(), ARetorno.at(primeira), int(primeira + 1));
        // Type 1 is a natural person; another value is taken as a company. For a person the last
        // 11 digits are kept, so 00012345678901 becomes 12345678901 without the zeros that fill
        // the wider field. A company's number is kept as read.
        pessoaFisica = d.integer("tipoInscricao") == 1;
        inscricao =
            *pessoaFisica ? cnabDigitosLidos(d, "inscricao").right(11) : cnabDigitosLidos(d, "inscricao");
    }
    // Runs whether or not a detail was found, so branch and account are checked even for a day
    // without movement. It comes before the assignor is taken from the file, so the comparison is
    // made with the configured data and not with values just copied from the same header.
    ValidarDadosRetorno(agencia, conta, inscricao.value_or(QString()));
    // The configured assignor stays unless the user asked to take it from the file.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {pessoaFisica, nome, inscricao, agencia, QStringLiteral("0"), conta, contaDigito});
}

// The constructor stores the address of this layout for the title lines. LerHeaderRetorno400 and
// DefineNossoNumeroRetorno read with the same one, so a change to its fields affects all three
// uses.
const CnabRecordLayout& TRUVeBancoItau::RetornoDetalhe400() {
    return itauRetornoDetalhe400();
}

// Belongs to a title already read: the text goes into the QR code of ATitulo, so a type 3 line
// needs a title to attach to. Lines of another type are passed over without an error. ANumeroLinha
// goes to the reader along with the line.
void TRUVeBancoItau::LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha,
                                                int ANumeroLinha) {
    if (ALinha.startsWith(QLatin1Char('3')))
        ATitulo->QrCode()->emv = CnabRecordReader(itauRetornoPix400(), ALinha, ANumeroLinha).trimmed("emv");
}

// Fills one title from its detail line. The occurrence type has to be known before the motives at
// the end, since it decides both how those fields are split and which table explains them.
void TRUVeBancoItau::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    titulo->SetCarteira(r.text("carteira"));
    // The code is kept as text beside the type, so the zero of "06" survives and a code without a
    // known type can still be shown. A blank field is stored as "00".
    const QString codigo = r.trimmed("ocorrencia");
    titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(r.integer("ocorrencia")));
    titulo->OcorrenciaOriginal.SetCodeFromReturn(codigo.isEmpty() ? QStringLiteral("00") : codigo);
    titulo->Sacado().NomeSacado = r.text("nomeSacado");
    // An unreadable or new kind does not stop the title; CodEspecieToEspecieDoc turns it into one
    // of its fallback texts.
    titulo->EspecieDoc = CodEspecieToEspecieDoc(int(r.integer("especie")));
    LerValoresDetalhe400(titulo, r);
    const int tamanho = boleto()->LerNossoNumeroCompleto ? 9 : 8;
    // Set before SetNossoNumero, so that a nine-digit number and the width the class works with
    // agree. It stays at this value for later titles until EncerrarLeituraRetorno runs.
    fpTamanhoMaximoNossoNum = tamanho;
    titulo->SetNossoNumero(r.text("nossoNumero").left(tamanho));
    titulo->ValorDespesaCobranca = r.currency("despesaCobranca");
    titulo->CodigoLiquidacao = r.text("liquidacao");
    titulo->CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(titulo->CodigoLiquidacao);
    // The fallback of -1 keeps a collecting bank that was not given apart from a bank numbered 0.
    titulo->Liquidacao.Banco = int(r.integer("bancoCobrador", -1));
    titulo->Liquidacao.Agencia = r.text("agenciaCobradora");
    // This record supplies no origin, so a value from an earlier reading is dropped instead of
    // being left beside the new bank and branch.
    titulo->Liquidacao.Origem.clear();
    // An empty credit date does not erase one the title already has: a later occurrence, such as a
    // fee, may come without it.
    const QDate credito = r.date("dataCredito");
    if (credito.isValid())
        titulo->DataCredito = credito;
    // Done for whatever occurrence type was read, provided that its date is valid; otherwise the
    // earlier write-off date stays.
    if (titulo->DataOcorrencia.isValid())
        titulo->DataBaixa = titulo->DataOcorrencia;

    const T tipo = titulo->OcorrenciaOriginal.Tipo;
    // These three types carry one four-digit motive, where the other types carry up to four
    // motives of two digits.
    if (tipo == T::toRetornoAlegacaoDoSacado || tipo == T::toRetornoInstrucaoCancelada ||
        tipo == T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) {
        // Some files carry the four-digit code in the message field (378-381) with zeros at 302-305:
        // read there rather than drop it.
        QString motivo = r.text("motivoAlegacao");
        int m = int(r.integer("motivoAlegacao"));
        if (m == 0) {
            // The two halves are joined as text and as a number: "11" and "56" give "1156" and 11
            // * 100 + 56 = 1156, which reads NÃO PROTESTAR under a cancelled instruction.
            // Multiplying by 100 keeps a second half below 10 in place: 13 and 5 give 1305, not
            // 135.
            motivo = r.text("motivo1") + r.text("motivo2");
            m = int(r.integer("motivo1") * 100 + r.integer("motivo2"));
        }
        // Zero in both places means that no motive was given, and nothing is added to the lists.
        if (m != 0) {
            // Code and description are added together, so the same index in the two lists refers
            // to the same motive.
            titulo->MotivoRejeicaoComando << motivo;
            titulo->DescricaoMotivoRejeicaoComando << CodMotivoRejeicaoToDescricao(tipo, m);
        }
        // Without this return the same positions would be read again as two-digit motives: 1313
        // would add 13 twice, with descriptions that do not belong to it.
        return;
    }
    // A zero is skipped and does not end the search: fields 03, 00, 14 and 00 give the motives 03
    // and 14. Repeated codes are added again, as they stand in the file.
    for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4"}) {
        const int m = int(r.integer(campo));
        if (m == 0)
            continue;
        // The text keeps its leading zero for display, while the lookup uses the number: "03" is
        // stored and 3 is searched under the title's type. A number without a row still gets a
        // description, such as "%1 - Outros Motivos" filled in with the code, so the two lists
        // stay the same length.
        titulo->MotivoRejeicaoComando << r.text(campo);
        titulo->DescricaoMotivoRejeicaoComando << CodMotivoRejeicaoToDescricao(tipo, m);
    }
}
