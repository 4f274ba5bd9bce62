// The code tables Banco BS2 and Vortx share: the return occurrence codes of their manuals, the remittance
// codes and the motive texts of the rejections.
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"

#include "bankslip/bankslip_text.h"

#include <algorithm>
#include <vector>

namespace talvex::bankslip::bs2vortx {
namespace {

using O = TRUVeTipoOcorrencia;

// clang-format off
const OcorrenciaRetorno kOcorrencias[] = {
    {2, O::toRetornoRegistroConfirmado},
    {3, O::toRetornoRegistroRecusado},
    {4, O::toRetornoAlteracaoDadosNovaEntrada},
    {5, O::toRetornoAlteracaoDadosBaixa},
    {6, O::toRetornoLiquidado},
    {7, O::toRetornoLiquidadoParcialmente},
    {8, O::toRetornoLiquidadoEmCartorio},
    {9, O::toRetornoBaixaSimples},
    {10, O::toRetornoBaixaPorTerSidoLiquidado},
    {11, O::toRetornoTituloEmSer},
    {12, O::toRetornoAbatimentoConcedido},
    {13, O::toRetornoAbatimentoCancelado},
    {14, O::toRetornoVencimentoAlterado},
    {15, O::toRetornoBaixaRejeitada},
    {16, O::toRetornoInstrucaoRejeitada},
    {17, O::toRetornoAlteracaoDadosRejeitados},
    {18, O::toRetornoCobrancaContratual},
    {19, O::toRetornoRecebimentoInstrucaoProtestar},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, O::toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, O::toRetornoEncaminhadoACartorio},
    {24, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, O::toRetornoAlegacaoDoSacado},
    {26, O::toRetornoTarifaAvisoCobranca},
    {27, O::toRetornoTarifaExtratoPosicao},
    {28, O::toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, O::toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, O::toRetornoDebitoTarifas},
    {32, O::toRetornoBaixaPorProtesto},
    {33, O::toRetornoCustasProtesto},
    {34, O::toRetornoCustasSustacao},
    {35, O::toRetornoCustasCartorioDistribuidor},
    {36, O::toRetornoCustasEdital},
    {37, O::toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, O::toRetornoTarifaInstrucao},
    {39, O::toRetornoTarifaOcorrencias},
    {40, O::toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, O::toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, O::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, O::toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, O::toRetornoDebitoMensalTarifasProtestos},
    {46, O::toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, O::toRetornoBaixaTransferenciaParaDesconto},
    {48, O::toRetornoCustasSustacaoJudicial},
    {51, O::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, O::toRetornoTarifaMensalBaixasCarteira},
    {53, O::toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, O::toRetornoTarifaMensalLiquidacoesCarteira},
    {55, O::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, O::toRetornoCustasIrregularidade},
    {57, O::toRetornoInstrucaoCancelada},
    {59, O::toRetornoBaixaCreditoCCAtravesSispag},
    {60, O::toRetornoEntradaRejeitadaCarne},
    {61, O::toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, O::toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, O::toRetornoTituloSustadoJudicialmente},
    {64, O::toRetornoEntradaConfirmadaRateioCredito},
    {65, O::toRetornoChequePendenteCompensacao},
    {69, O::toRetornoChequeDevolvido},
    {71, O::toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, O::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, O::toRetornoConfirmacaoEntradaCobrancaSimples},
    {74, O::toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, O::toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
    {76, O::toRetornoChequeCompensado},
    {77, O::toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, O::toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, O::toRetornoNegativacaoExpressaInformacional},
    {80, O::toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, O::toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, O::toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, O::toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, O::toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, O::toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, O::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, O::toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, O::toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, O::toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, O::toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, O::toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};
// clang-format on

std::vector<GrupoMotivos> gruposMotivos() {
    return {
        {{O::toRetornoAlegacaoDoSacado},
         {
             {1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
             {1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
             {1339, "NÃO RECEBEU A MERCADORIA"},
             {1347, "A MERCADORIA CHEGOU ATRASADA"},
             {1354, "A MERCADORIA CHEGOU AVARIADA"},
             {1362, "A MERCADORIA CHEGOU INCOMPLETA"},
             {1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
             {1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
             {1396, "DEVOLVEU A MERCADORIA"},
             {1404, "NÃO RECEBEU A FATURA"},
             {1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
             {1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
             {1438, "A DUPLICATA FOI CANCELADA"},
             {1446, "QUE NADA DEVE OU COMPROU"},
             {1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
             {1461, "QUE PAGARÁ O TÍTULO EM:"},
             {1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
             {1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
             {1495, "QUE O VENCIMENTO CORRETO É:"},
             {1503, "QUE TEM DESCONTO OU ABATIMENTO DE:"},
             {1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
             {1727, "SACADO ESTÁ EM REGIME DE CONCORDATA"},
             {1735, "SACADO ESTÁ EM REGIME DE FALÊNCIA"},
             {1750, "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
             {1768, "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
             {1776, "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
             {1784, "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
             {1792, "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
             {1800, "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
             {1818, "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
             {1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
         }},
        {{O::toRetornoAlteracaoDadosRejeitados},
         {
             {2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
             {4, "SIGLA DO ESTADO INVÁLIDA"},
             {5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
             {6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
             {8, "NOME DO SACADO COM O MESMO CONTEÚDO"},
             {9, "AGÊNCIA/CONTA INCORRETA"},
             {11, "CEP INVÁLIDO"},
             {13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
             {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
             {21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
             {53, "INSTRUÇÃO COM O MESMO CONTEÚDO"},
             {54, "DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
             {55, "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
             {56, "CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
             {57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
             {60, "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
             {61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
             {66, "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
             {81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
         }},
        {{O::toRetornoBaixaRejeitada},
         {
             {1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
             {4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
             {5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
             {6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
             {7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
             {8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
         }},
        {{O::toRetornoChequeDevolvido},
         {
             {11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
             {13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {20, "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE "
                  "REAPRESENTAÇÃO: NÃO"},
             {21, "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO "
                  "EMITENTE OU PELO PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {23, "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL "
                  "DIRETA E INDIRETA, EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § "
                  "2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {24, "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE "
                  "REAPRESENTAÇÃO: SIM"},
             {25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {28, "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO "
                  "OCASIONADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {29, "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO "
                  "CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {30, "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {31, "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE "
                  "ASSINATURA, NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {32, "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - "
                  "PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {33, "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {34, "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO "
                  "CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {35, "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO "
                  "ESTABELECIMENTO BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO "
                  "DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {40, "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {42, "CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI "
                  "APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {43, "CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, "
                  "NÃO-PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA "
                  "DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {45, "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO "
                  "DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - "
                  "PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
             {48,

              "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, "
              "DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
             {49, "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS "
                  "MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA "
                  "DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
         }},
        {{O::toRetornoCobrancaContratual},
         {
             {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
             {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
             {41, "AUTOMATICAMENTE REJEITADA"},
             {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
         }},
        {{O::toRetornoEntradaRejeitadaCarne, O::toRetornoRegistroRecusado},
         {
             {3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
             {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
             {5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
             {7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
             {8, "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
             {9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
             {10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
             {11, "CEP -CEP NÃO NUMÉRICO"},
             {12, "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
             {13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
             {14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
             {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
             {18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
             {19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
             {21, "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA "
                  "DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
             {22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
             {26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
             {27, "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
             {29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
             {30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
             {31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
             {35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
             {36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
             {37, "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
             {42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
             {52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
             {53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
             {54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
             {55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
             {56, "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
             {57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
             {60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
             {61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
             {63,

              "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
             {64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
             {65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
             {66, "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
             {67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
             {68, "CARTEIRA -CARTEIRA INVÁLIDA"},
             {69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
             {70, "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
             {78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
             {80, "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O "
                  "PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)"},
             {81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
             {82, "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM "
                  "RATEIO DE CRÉDITO"},
             {83,

              "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
             {84, "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE "
                  "CRÉDITO DO CEDENTE"},
             {85,

              "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
             {86, "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA "
                  "TÍTULOS COM RATEIO DE CRÉDITO"},
             {87, "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS "
                  "BENEFICIÁRIAS DO RATEIO"},
             {90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
             {91, "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
             {92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
             {93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
             {94, "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
             {95, "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
             {96, "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
             {97, "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM "
                  "COM REGISTRO DO TIPO 7 OU 8"},
             {98, "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO "
                  "DIFERENTE DO CADASTRADO"},
             {99, "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE "
                  "MENSAGEM CORRESPONDENTE"},
         }},
        {{O::toRetornoInstrucaoCancelada},
         {
             {1156, "NÃO PROTESTAR"},
             {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
         }},
        {{O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
         {
             {1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
             {3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
             {3228, "ATOS DA CORREGEDORIA ESTADUAL"},
             {3244, "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
             {3269, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
             {3301, "CGC/CPF DO SACADO INVÁLIDO/INCORRETO"},
             {3319, "SACADOR/AVALISTA E PESSOA FÍSICA"},
             {3327, "CEP DO SACADO INCORRETO"},
             {3335, "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
             {3343, "CGC/CPF SACADOR INVALIDO/INCORRETO"},
             {3350, "ENDEREÇO DO SACADO INSUFICIENTE"},
             {3368, "PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO"},
             {3376, "FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
             {3384, "TÍTULO ACEITO S/ ASSINATURA DO SACADOR"},
             {3392, "TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR"},
             {3400, "TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
             {3418, "TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO"},
             {3426, "TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA"},
             {3434, "DATA EMISSÃO POSTERIOR AO VENCIMENTO"},
             {3442, "TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL"},
             {3459, "TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR"},
             {3467, "TÍTULO ACEITO FALTA NOME FAVORECIDO"},
             {3475, "TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO"},
             {3483, "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
         }},
        {{O::toRetornoInstrucaoRejeitada},
         {
             {1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
             {6, "NOSSO NÚMERO IGUAL A ZEROS"},
             {9, "CGC/CPF DO SACADOR/AVALISTA INVÁLIDO"},
             {10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
             {14, "REGISTRO EM DUPLICIDADE"},
             {15, "CGC/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
             {21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
             {22, "TÍTULO BAIXADO OU LIQUIDADO"},
             {23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
             {24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
             {25, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
             {26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
             {27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
             {28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
             {29, "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO "
                  "REGISTRADO, OU VALORDO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
             {30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
             {31, "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
             {32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
             {33, "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
             {34, "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
             {35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
             {36, "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
             {37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
         }},
        {{O::toRetornoRegistroConfirmado},
         {
             {1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
         }},
    };
}

} // namespace

std::span<const OcorrenciaRetorno> ocorrencias() {
    return kOcorrencias;
}

const TabelaMotivos& motivos() {
    static const TabelaMotivos t = {
        .grupos = gruposMotivos(), .semMotivo = "%1 - Outros Motivos", .semGrupo = "%1 - Outros Motivos"};
    return t;
}

const TabelaOcorrenciasRemessa& remessa() {
    static const TabelaOcorrenciasRemessa t = {
        .linhas = remessaItau(),
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    return t;
}

TRUVeTipoOcorrencia tipoRemessa(int codigo) {
    const TabelaOcorrenciasRemessa& t = remessa();
    for (std::span<const OcorrenciaRemessa> linhas : {std::span<const OcorrenciaRemessa>(t.linhas), t.comuns})
        for (const OcorrenciaRemessa& r : linhas)
            if (r.codigo == codigo)
                return r.tipo;
    return O::toRemessaRegistrar;
}

} // namespace talvex::bankslip::bs2vortx
