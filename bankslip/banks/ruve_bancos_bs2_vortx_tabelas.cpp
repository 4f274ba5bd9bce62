// The code tables Banco BS2 and Vortx share: the return occurrence codes of their manuals, the remittance
// codes and the motive texts of the rejections.
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"

#include "bankslip/bankslip_text.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace talvex::bankslip::bs2vortx {
namespace {

using O = TRUVeTipoOcorrencia;

struct Ocorrencia {
    int codigo;
    O tipo;
};

// clang-format off
const Ocorrencia ocorrencias[] = {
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

struct Motivos {
    std::vector<O> tipos;
    QHash<int, QString> textos;
};

const std::vector<Motivos>& motivos() {
    static const std::vector<Motivos> grupos = {
        {{O::toRetornoAlegacaoDoSacado},
         {
             {1313, QStringLiteral("SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA")},
             {1321, QStringLiteral("SOLICITA A DISPENSA DOS JUROS DE MORA")},
             {1339, QStringLiteral("NÃO RECEBEU A MERCADORIA")},
             {1347, QStringLiteral("A MERCADORIA CHEGOU ATRASADA")},
             {1354, QStringLiteral("A MERCADORIA CHEGOU AVARIADA")},
             {1362, QStringLiteral("A MERCADORIA CHEGOU INCOMPLETA")},
             {1370, QStringLiteral("A MERCADORIA NÃO CONFERE COM O PEDIDO")},
             {1388, QStringLiteral("A MERCADORIA ESTÁ À DISPOSIÇÃO")},
             {1396, QStringLiteral("DEVOLVEU A MERCADORIA")},
             {1404, QStringLiteral("NÃO RECEBEU A FATURA")},
             {1412, QStringLiteral("A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL")},
             {1420, QStringLiteral("O PEDIDO DE COMPRA FOI CANCELADO")},
             {1438, QStringLiteral("A DUPLICATA FOI CANCELADA")},
             {1446, QStringLiteral("QUE NADA DEVE OU COMPROU")},
             {1453, QStringLiteral("QUE MANTÉM ENTENDIMENTOS COM O SACADOR")},
             {1461, QStringLiteral("QUE PAGARÁ O TÍTULO EM:")},
             {1479, QStringLiteral("QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:")},
             {1487, QStringLiteral("QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:")},
             {1495, QStringLiteral("QUE O VENCIMENTO CORRETO É:")},
             {1503, QStringLiteral("QUE TEM DESCONTO OU ABATIMENTO DE:")},
             {1719, QStringLiteral("SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO")},
             {1727, QStringLiteral("SACADO ESTÁ EM REGIME DE CONCORDATA")},
             {1735, QStringLiteral("SACADO ESTÁ EM REGIME DE FALÊNCIA")},
             {1750, QStringLiteral("SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS")},
             {1768, QStringLiteral("SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA")},
             {1776, QStringLiteral("NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO")},
             {1784, QStringLiteral("BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO")},
             {1792, QStringLiteral("BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO")},
             {1800, QStringLiteral("BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO")},
             {1818, QStringLiteral("BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO")},
             {1826, QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO")},
         }},
        {{O::toRetornoAlteracaoDadosRejeitados},
         {
             {2, QStringLiteral("AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO")},
             {4, QStringLiteral("SIGLA DO ESTADO INVÁLIDA")},
             {5, QStringLiteral("DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO")},
             {6, QStringLiteral("VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA")},
             {8, QStringLiteral("NOME DO SACADO COM O MESMO CONTEÚDO")},
             {9, QStringLiteral("AGÊNCIA/CONTA INCORRETA")},
             {11, QStringLiteral("CEP INVÁLIDO")},
             {13, QStringLiteral("SEU NÚMERO COM O MESMO CONTEÚDO")},
             {16,
              QStringLiteral("ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA")},
             {21,
              QStringLiteral("AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO")},
             {53, QStringLiteral("INSTRUÇÃO COM O MESMO CONTEÚDO")},
             {54,
              QStringLiteral("DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO")},
             {55, QStringLiteral(
                      "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)")},
             {56, QStringLiteral("CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO")},
             {57, QStringLiteral("PRAZO DE VENCIMENTO INFERIOR A 15 DIAS")},
             {60, QStringLiteral(
                      "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL")},
             {61, QStringLiteral(
                      "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA")},
             {66,
              QStringLiteral("ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL")},
             {81, QStringLiteral("ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO")},
         }},
        {{O::toRetornoBaixaRejeitada},
         {
             {1, QStringLiteral("CARTEIRA/Nº NÚMERO NÃO NUMÉRICO")},
             {4, QStringLiteral("NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO")},
             {5, QStringLiteral("SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO")},
             {6, QStringLiteral("SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA")},
             {7, QStringLiteral(
                     "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA")},
             {8, QStringLiteral("SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING")},
         }},
        {{O::toRetornoChequeDevolvido},
         {
             {11,
              QStringLiteral("CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {12,
              QStringLiteral("CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO ")},
             {13, QStringLiteral("CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {14, QStringLiteral("PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {20, QStringLiteral("FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE "
                                 "REAPRESENTAÇÃO: NÃO")},
             {21, QStringLiteral("CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO "
                                 "EMITENTE OU PELO PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {22, QStringLiteral(
                      "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {23,
              QStringLiteral("CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL "
                             "DIRETA E INDIRETA, EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § "
                             "2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {24, QStringLiteral("BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE "
                                 "REAPRESENTAÇÃO: SIM")},
             {25, QStringLiteral(
                      "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {28, QStringLiteral("CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO "
                                 "OCASIONADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {29, QStringLiteral("CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO "
                                 "CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {30, QStringLiteral("FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {31, QStringLiteral(
                      "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE "
                      "ASSINATURA, NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {32, QStringLiteral("AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - "
                                 "PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {33, QStringLiteral("DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {34,
              QStringLiteral("CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO "
                             "CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {35, QStringLiteral("CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO "
                                 "ESTABELECIMENTO BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO "
                                 "DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {36, QStringLiteral("CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {40, QStringLiteral("MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {41, QStringLiteral(
                      "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {42, QStringLiteral("CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI "
                                 "APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {43, QStringLiteral("CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, "
                                 "NÃO-PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA "
                                 "DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {44, QStringLiteral("CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {45, QStringLiteral("CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO "
                                 "DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - "
                                 "PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
             {48,
              QStringLiteral(
                  "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, "
                  "DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM")},
             {49, QStringLiteral("REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS "
                                 "MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA "
                                 "DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO")},
         }},
        {{O::toRetornoCobrancaContratual},
         {
             {16,
              QStringLiteral("ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS")},
             {40, QStringLiteral("NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS")},
             {41, QStringLiteral("AUTOMATICAMENTE REJEITADA")},
             {42, QStringLiteral("CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE")},
         }},
        {{O::toRetornoEntradaRejeitadaCarne, O::toRetornoRegistroRecusado},
         {
             {3,
              QStringLiteral("AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO")},
             {4, QStringLiteral("ESTADO -SIGLA DO ESTADO INVÁLIDA")},
             {5, QStringLiteral(
                     "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO")},
             {7, QStringLiteral("VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00")},
             {8, QStringLiteral("NOME DO SACADO -NÃO INFORMADO OU DESLOCADO")},
             {9, QStringLiteral("AGENCIA/CONTA -AGÊNCIA ENCERRADA")},
             {10, QStringLiteral("LOGRADOURO -NÃO INFORMADO OU DESLOCADO")},
             {11, QStringLiteral("CEP -CEP NÃO NUMÉRICO")},
             {12,
              QStringLiteral("SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)")},
             {13, QStringLiteral("ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO")},
             {14, QStringLiteral(
                      "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA")},
             {15, QStringLiteral("NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO")},
             {18, QStringLiteral("DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA")},
             {19, QStringLiteral("OCORRÊNCIA -OCORRÊNCIA INVÁLIDA")},
             {21, QStringLiteral(
                      "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA "
                      "DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO")},
             {22, QStringLiteral("CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)")},
             {26, QStringLiteral("AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA")},
             {27, QStringLiteral("CNPJ INAPTO -CNPJ DO CEDENTE INAPTO")},
             {29, QStringLiteral("CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA")},
             {30, QStringLiteral("ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA")},
             {31,
              QStringLiteral("AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)")},
             {35, QStringLiteral("VALOR DO IOF -IOF MAIOR QUE 5%")},
             {36, QStringLiteral("QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO")},
             {37, QStringLiteral("CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS")},
             {42, QStringLiteral("NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA")},
             {52, QStringLiteral("AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE")},
             {53,
              QStringLiteral("AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM")},
             {54, QStringLiteral(
                      "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS")},
             {55, QStringLiteral("DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA")},
             {56, QStringLiteral("DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA")},
             {57, QStringLiteral(
                      "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS")},
             {60, QStringLiteral("ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO")},
             {61, QStringLiteral("JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO")},
             {63,
              QStringLiteral(
                  "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO")},
             {64, QStringLiteral("DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA")},
             {65, QStringLiteral("TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)")},
             {66, QStringLiteral("DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)")},
             {67, QStringLiteral("VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO")},
             {68, QStringLiteral("CARTEIRA -CARTEIRA INVÁLIDA")},
             {69, QStringLiteral("CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO")},
             {70, QStringLiteral("AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO")},
             {78, QStringLiteral(
                      "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO")},
             {80, QStringLiteral("AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O "
                                 "PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)")},
             {81,
              QStringLiteral("AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ")},
             {82, QStringLiteral("DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM "
                                 "RATEIO DE CRÉDITO")},
             {83,
              QStringLiteral(
                  "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO")},
             {84, QStringLiteral("AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE "
                                 "CRÉDITO DO CEDENTE")},
             {85,
              QStringLiteral(
                  "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO")},
             {86, QStringLiteral("TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA "
                                 "TÍTULOS COM RATEIO DE CRÉDITO")},
             {87, QStringLiteral("AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS "
                                 "BENEFICIÁRIAS DO RATEIO")},
             {90, QStringLiteral("NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO")},
             {91, QStringLiteral("DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO")},
             {92, QStringLiteral("DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO")},
             {93, QStringLiteral("ESTADO -SIGLA ESTADO INVÁLIDA")},
             {94, QStringLiteral("ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO")},
             {95, QStringLiteral("CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO")},
             {96, QStringLiteral("ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO")},
             {97, QStringLiteral("SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM "
                                 "COM REGISTRO DO TIPO 7 OU 8")},
             {98, QStringLiteral("FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO "
                                 "DIFERENTE DO CADASTRADO")},
             {99, QStringLiteral("FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE "
                                 "MENSAGEM CORRESPONDENTE")},
         }},
        {{O::toRetornoInstrucaoCancelada},
         {
             {1156, QStringLiteral("NÃO PROTESTAR")},
             {2261, QStringLiteral("DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA")},
         }},
        {{O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
         {
             {1610, QStringLiteral("DOCUMENTAÇÃO SOLICITADA AO CEDENTE")},
             {3111, QStringLiteral("SUSTAÇÃO SOLICITADA AG. CEDENTE")},
             {3228, QStringLiteral("ATOS DA CORREGEDORIA ESTADUAL")},
             {3244, QStringLiteral("PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO")},
             {3269, QStringLiteral("DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR")},
             {3301, QStringLiteral("CGC/CPF DO SACADO INVÁLIDO/INCORRETO")},
             {3319, QStringLiteral("SACADOR/AVALISTA E PESSOA FÍSICA")},
             {3327, QStringLiteral("CEP DO SACADO INCORRETO")},
             {3335, QStringLiteral("DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO")},
             {3343, QStringLiteral("CGC/CPF SACADOR INVALIDO/INCORRETO")},
             {3350, QStringLiteral("ENDEREÇO DO SACADO INSUFICIENTE")},
             {3368, QStringLiteral("PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO")},
             {3376, QStringLiteral("FALTA NÚMERO/ESPÉCIE DO TÍTULO")},
             {3384, QStringLiteral("TÍTULO ACEITO S/ ASSINATURA DO SACADOR")},
             {3392, QStringLiteral("TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR")},
             {3400, QStringLiteral("TÍTULO SEM LOCAL OU DATA DE EMISSÃO")},
             {3418, QStringLiteral("TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO")},
             {3426, QStringLiteral("TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA")},
             {3434, QStringLiteral("DATA EMISSÃO POSTERIOR AO VENCIMENTO")},
             {3442, QStringLiteral("TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL")},
             {3459, QStringLiteral("TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR")},
             {3467, QStringLiteral("TÍTULO ACEITO FALTA NOME FAVORECIDO")},
             {3475, QStringLiteral("TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO")},
             {3483, QStringLiteral("TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE")},
         }},
        {{O::toRetornoInstrucaoRejeitada},
         {
             {1, QStringLiteral("INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE")},
             {6, QStringLiteral("NOSSO NÚMERO IGUAL A ZEROS")},
             {9, QStringLiteral("CGC/CPF DO SACADOR/AVALISTA INVÁLIDO")},
             {10, QStringLiteral("VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO")},
             {14, QStringLiteral("REGISTRO EM DUPLICIDADE")},
             {15, QStringLiteral("CGC/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA")},
             {21, QStringLiteral("TÍTULO NÃO REGISTRADO NO SISTEMA")},
             {22, QStringLiteral("TÍTULO BAIXADO OU LIQUIDADO")},
             {23, QStringLiteral("INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO")},
             {24, QStringLiteral("INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO")},
             {25, QStringLiteral("INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO")},
             {26, QStringLiteral("INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO")},
             {27, QStringLiteral(
                      "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO")},
             {28, QStringLiteral("JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO")},
             {29, QStringLiteral("VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO "
                                 "REGISTRADO, OU VALORDO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO")},
             {30, QStringLiteral("EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO")},
             {31, QStringLiteral("EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO")},
             {32, QStringLiteral("DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO")},
             {33, QStringLiteral(
                      "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO")},
             {34, QStringLiteral(
                      "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO")},
             {35, QStringLiteral("SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE")},
             {36,
              QStringLiteral("TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)")},
             {37, QStringLiteral("INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA")},
         }},
        {{O::toRetornoRegistroConfirmado},
         {
             {1, QStringLiteral("CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO")},
         }},
    };
    return grupos;
}

} // namespace

QString codigoOcorrencia(TRUVeTipoOcorrencia tipo) {
    for (const Ocorrencia& o : ocorrencias)
        if (o.tipo == tipo)
            return twoDigitCode(o.codigo);
    return QString();
}

QString motivo(TRUVeTipoOcorrencia tipo, int codigo) {
    for (const Motivos& g : motivos()) {
        if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end())
            continue;
        const auto it = g.textos.constFind(codigo);
        if (it != g.textos.constEnd())
            return it.value();
        break;
    }
    return fitLeft(QString::number(codigo), 2).left(2) + QStringLiteral(" - Outros Motivos");
}

TRUVeTipoOcorrencia tipoRemessa(int codigo) {
    switch (codigo) {
    case 2:
        return O::toRemessaBaixar;
    case 4:
        return O::toRemessaConcederAbatimento;
    case 5:
        return O::toRemessaCancelarAbatimento;
    case 6:
        return O::toRemessaAlterarVencimento;
    case 7:
        return O::toRemessaAlterarUsoEmpresa;
    case 8:
        return O::toRemessaAlterarSeuNumero;
    case 9:
        return O::toRemessaProtestar;
    case 10:
        return O::toRemessaCancelarInstrucaoProtesto;
    case 11:
        return O::toRemessaProtestoFinsFalimentares;
    case 18:
        return O::toRemessaCancelarInstrucaoProtestoBaixa;
    case 30:
        return O::toRemessaExcluirSacadorAvalista;
    case 31:
        return O::toRemessaOutrasAlteracoes;
    case 34:
        return O::toRemessaBaixaporPagtoDiretoCedente;
    case 35:
        return O::toRemessaCancelarInstrucao;
    case 37:
        return O::toRemessaAlterarVencimentoSustarProtesto;
    case 38:
        return O::toRemessaCedenteDiscordaSacado;
    case 47:
        return O::toRemessaCedenteSolicitaDispensaJuros;
    default:
        return O::toRemessaRegistrar;
    }
}

} // namespace talvex::bankslip::bs2vortx
