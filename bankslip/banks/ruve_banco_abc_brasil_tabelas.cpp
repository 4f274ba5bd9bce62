// Banco ABC Brasil: the occurrence and motive code tables.
#include "bankslip/banks/ruve_banco_abc_brasil.h"

#include "bankslip/banks/ruve_banco_abc_brasil_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// A code's type under each layout; a null type leaves the code to the default
// under that layout.
struct AbcOcorrencia {
    // Held as a number, without the leading zero a two-digit code has in text: "02" is row 2.
    int codigo;
    // Type under CNAB 240. Codes 35 and 36 carry the payer's DDA answers here, while CNAB 400 has
    // them under 51 and 52.
    O tipo240;
    // Type under CNAB 400. It may differ for the same number: 17 is toRetornoLiquidadoEmCartorio
    // here and toRetornoLiquidadoAposBaixaOuNaoRegistro under CNAB 240.
    O tipo400;
};

// Stands for "no type under this layout" in the table below. It is an ordinary enum value, so a
// row holding it is still handed over, with toRetornoOutrasOcorrencias as its type.
constexpr O abcSem = O::toRetornoOutrasOcorrencias;

// Code to type, for reading. The two columns part at 17, 24 to 26, 35 to 37, 51 and 52. The table
// can't simply be turned round to find a type's code, because several codes may share a type:
// under CNAB 240 both 22 and 24 read as toRetornoRetiradoDeCartorio, and under CNAB 400 both 19
// and 25 read as toRetornoRecebimentoInstrucaoProtestar. The type-to-code tables below settle
// which number goes back, so a new row here usually needs a matching decision there.
const std::vector<AbcOcorrencia>& abcOcorrencias() {
    static const std::vector<AbcOcorrencia> t = {
        {1, O::toRetornoTituloNaoExiste, O::toRetornoTituloNaoExiste},
        {2, O::toRetornoRegistroConfirmado, O::toRetornoRegistroConfirmado},
        {3, O::toRetornoRegistroRecusado, O::toRetornoRegistroRecusado},
        {4, O::toRetornoTransferenciaCarteiraEntrada, O::toRetornoTransferenciaCarteiraEntrada},
        {5, O::toRetornoTransferenciaCarteiraBaixa, O::toRetornoTransferenciaCarteiraBaixa},
        {6, O::toRetornoLiquidado, O::toRetornoLiquidado},
        {7, O::toRetornoRecebimentoInstrucaoConcederDesconto,
         O::toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto,
         O::toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, O::toRetornoBaixaAutomatica, O::toRetornoBaixaAutomatica},
        {10, O::toRetornoBaixadoInstAgencia, O::toRetornoBaixadoInstAgencia},
        {11, O::toRetornoTituloEmSer, O::toRetornoTituloEmSer},
        {12, O::toRetornoAbatimentoConcedido, O::toRetornoAbatimentoConcedido},
        {13, O::toRetornoAbatimentoCancelado, O::toRetornoAbatimentoCancelado},
        {14, O::toRetornoVencimentoAlterado, O::toRetornoVencimentoAlterado},
        {15, O::toRetornoProtestado, O::toRetornoProtestado},
        {16, O::toRetornoTituloJaBaixado, O::toRetornoTituloJaBaixado},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, O::toRetornoLiquidadoEmCartorio},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, O::toRetornoRecebimentoInstrucaoProtestar},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, O::toRetornoRecebimentoInstrucaoSustarProtesto},
        {21, O::toRetornoEncaminhadoACartorio, O::toRetornoEncaminhadoACartorio},
        {22, O::toRetornoRetiradoDeCartorio, O::toRetornoRetiradoDeCartorio},
        {23, O::toRetornoEntradaEmCartorio, O::toRetornoEntradaEmCartorio},
        {24, O::toRetornoRetiradoDeCartorio, O::toRetornoCustasCartorio},
        {25, O::toRetornoBaixaPorProtesto, O::toRetornoRecebimentoInstrucaoProtestar},
        {26, O::toRetornoInstrucaoRejeitada, O::toRetornoRecebimentoInstrucaoSustarProtesto},
        {27, O::toRetornoAlteracaoUsoCedente, O::toRetornoAlteracaoUsoCedente},
        {28, O::toRetornoDebitoTarifas, O::toRetornoDebitoTarifas},
        {29, O::toRetornoOcorrenciasDoSacado, O::toRetornoOcorrenciasDoSacado},
        {30, O::toRetornoAlteracaoDadosRejeitados, O::toRetornoAlteracaoDadosRejeitados},
        {35, O::toRetornoTituloDDAReconhecidoPagador, abcSem},
        {36, O::toRetornoTituloDDANaoReconhecidoPagador, abcSem},
        {37, O::toRetornoTituloDDARecusadoCIP, abcSem},
        {51, abcSem, O::toRetornoTituloDDAReconhecidoPagador},
        {52, abcSem, O::toRetornoTituloDDANaoReconhecidoPagador},
        {53, O::toRetornoTituloDDARecusadoCIP, O::toRetornoTituloDDARecusadoCIP},
        {94, O::toRemessaAlterarVencSustarProtesto, O::toRemessaAlterarVencSustarProtesto},
        {96, O::toRemessaAlterarSeuNumero, O::toRemessaAlterarSeuNumero},
        {98, O::toRetornoConfirmacaoAlteracaoJurosMora, O::toRetornoConfirmacaoAlteracaoJurosMora},
    };
    // The table is a function-local static, built on the first call and alive until the program
    // ends, so the reference stays valid for callers. The other table functions here work the same
    // way.
    return t;
}

// One row of the opposite direction, type to code. It is kept apart from AbcOcorrencia so that a
// type read from several codes still has one chosen code per layout.
struct AbcCodigo {
    O tipo;
    int codigo;
};

// Type to code: the rows of one layout first, then those of both.
const std::vector<AbcCodigo>& abcCodigos240() {
    // None of these four types has a row in abcCodigos(), so they have a code under CNAB 240 only.
    // toRetornoRetiradoDeCartorio gives back 24, although code 22 reads as the same type.
    static const std::vector<AbcCodigo> t = {{O::toRetornoBaixaPorProtesto, 25},
                                             {O::toRetornoInstrucaoRejeitada, 26},
                                             {O::toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
                                             {O::toRetornoRetiradoDeCartorio, 24}};
    return t;
}

const std::vector<AbcCodigo>& abcCodigos400() {
    // The last two types also stand in abcCodigos(), with 19 and 20. Under CNAB 400 the rows here
    // come first, so toRetornoRecebimentoInstrucaoProtestar gives 25 before the shared 19, and
    // toRetornoRecebimentoInstrucaoSustarProtesto gives 26 before the shared 20. Under CNAB 240
    // only the shared rows exist for them.
    static const std::vector<AbcCodigo> t = {{O::toRetornoCustasCartorio, 24},
                                             {O::toRetornoLiquidadoEmCartorio, 17},
                                             {O::toRetornoRecebimentoInstrucaoProtestar, 25},
                                             {O::toRetornoRecebimentoInstrucaoSustarProtesto, 26}};
    return t;
}

const std::vector<AbcCodigo>& abcCodigos() {
    // Rows valid under both layouts. Some types that abcOcorrencias() can read have no row here or
    // in the layout tables, such as toRetornoProtestado (15) or toRetornoTituloJaBaixado (16):
    // they can be read from a file but have no code to give back. toRetornoTituloDDARecusadoCIP
    // gives 53 under either layout, even where it was read from 37.
    static const std::vector<AbcCodigo> t = {
        {O::toRemessaAlterarSeuNumero, 96},
        {O::toRemessaAlterarVencSustarProtesto, 94},
        {O::toRetornoAbatimentoCancelado, 13},
        {O::toRetornoAbatimentoConcedido, 12},
        {O::toRetornoAlteracaoDadosRejeitados, 30},
        {O::toRetornoAlteracaoUsoCedente, 27},
        {O::toRetornoBaixaAutomatica, 9},
        {O::toRetornoConfirmacaoAlteracaoJurosMora, 98},
        {O::toRetornoDebitoTarifas, 28},
        {O::toRetornoEntradaEmCartorio, 23},
        {O::toRetornoLiquidado, 6},
        {O::toRetornoOcorrenciasDoSacado, 29},
        {O::toRetornoRecebimentoInstrucaoCancelarDesconto, 8},
        {O::toRetornoRecebimentoInstrucaoConcederDesconto, 7},
        {O::toRetornoRecebimentoInstrucaoProtestar, 19},
        {O::toRetornoRecebimentoInstrucaoSustarProtesto, 20},
        {O::toRetornoRegistroConfirmado, 2},
        {O::toRetornoRegistroRecusado, 3},
        {O::toRetornoTituloDDARecusadoCIP, 53},
        {O::toRetornoTituloEmSer, 11},
        {O::toRetornoTituloNaoExiste, 1},
        {O::toRetornoTransferenciaCarteiraBaixa, 5},
        {O::toRetornoTransferenciaCarteiraEntrada, 4},
        {O::toRetornoVencimentoAlterado, 14},
    };
    return t;
}

// Texts are keyed by code, not by type, so a number reads the same under both layouts: 24 has one
// text whether its type is toRetornoRetiradoDeCartorio or toRetornoCustasCartorio. Each text
// already begins with its two-digit code, so a caller that adds the code would show it twice. Each
// code in the type-to-code tables has a text here, while codes that are only read, such as 10, 15
// or 35, have none.
const QHash<int, const char*>& abcDescricoes() {
    static const QHash<int, const char*> t = {
        {1, "01-Título Não Existe"},
        {2, "02-Entrada Confirmada"},
        {3, "03-Entrada Rejeitada"},
        {4, "04-Transferência de Carteira/Entrada"},
        {5, "05-Transferência de Carteira/Baixa"},
        {6, "06-Liquidação"},
        {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, "09-Baixa"},
        {11, "11-Títulos em Carteira (Em Ser)"},
        {12, "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de "
             "Protesto"},
        {23, "23-Remessa a Cartório (Aponte em Cartório)"},
        {24, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
        {26, "26-Instrução Rejeitada"},
        {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, "28-Débito de Tarifas/Custas"},
        {29, "29-Ocorrências do Sacado"},
        {30, "30-Alteração de Dados Rejeitada"},
        {53, "53-Título DDA recusado pela CIP"},
        {94, "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
        {95, "95-Confirma Recebimento de Instrução de Alteração do ‘Campo Livre’"},
        {96, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
        {97, "97-Confirma Recebimento de Instrução de Agendamento de Devolução"},
        {98, "98-Confirma Recebimento de Instrução de Alteração de Mora"},
        {99, "99-Confirma Recebimento de Instrução de Alteração de Multa"},
    };
    return t;
}

using AbcMotivos = QHash<QString, const char*>;

// Motives for occurrence codes 06, 09 and 17. The keys are two-character strings with their
// leading zero, so "01" finds "Por Saldo" and "1" finds nothing.
const AbcMotivos& abcMotivosLiquidacao() {
    static const AbcMotivos t = {
        {"01", "Por Saldo"},
        {"02", "Por Conta"},
        {"03", "No Próprio Banco"},
        {"04", "Compensação Eletrônica"},
        {"05", "Compensação Convencional"},
        {"06", "Por Meio Eletrônico"},
        {"07", "Após Feriado Local"},
        {"08", "Em Cartório"},
        {"09", "Comandada Banco"},
        {"10", "Comandada Cliente Arquivo"},
        {"11", "Comandada Cliente On-line"},
        {"12", "Decurso Prazo - Cliente"},
        {"13", "Decurso Prazo - Banco"},
        {"14", "Protestado"},
        {"15", "Título Excluído"},
    };
    return t;
}

// Motives for occurrence code 28. The same key means something else in each motive table: "08" is
// "Custas de Protesto" here, "Em Cartório" for a settlement and an invalid nosso número for a
// refusal, so the table has to be chosen before the motive is looked up. The numbering has gaps,
// 14, 15 and 21 to 95 among them, and those give an empty text.
const AbcMotivos& abcMotivosTarifas() {
    static const AbcMotivos t = {
        {"01", "Tarifa de Extrato de Posição"},
        {"02", "Tarifa de Manutenção de Título Vencido"},
        {"03", "Tarifa de Sustação"},
        {"04", "Tarifa de Protesto"},
        {"05", "Tarifa de Outras Instruções"},
        {"06", "Tarifa de Outras Ocorrências"},
        {"07", "Tarifa de Envio de Duplicata ao Sacado"},
        {"08", "Custas de Protesto"},
        {"09", "Custas de Sustação de Protesto"},
        {"10", "Custas de Cartório Distribuidor"},
        {"11", "Custas de Edital"},
        {"12", "Tarifa Sobre Devolução de Título Vencido"},
        {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {"16", "Tarifa Sobre Informações Via Fax"},
        {"17", "Tarifa Sobre Prorrogação de Vencimento"},
        {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
        {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
        {"20", "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {"96", "Tarifa Sobre Instruções – Mês anterior"},
        {"97", "Tarifa Sobre Baixas – Mês anterior"},
        {"98", "Tarifa Sobre Entradas – Mês anterior"},
        {"99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
    };
    return t;
}

// The 157 refusal motives: the bank's codes 01 to 87 and its lettered codes.
const AbcMotivos& abcMotivosRejeicao() {
    // Serves occurrence codes 02, 03, 26 and 30. The lettered keys are why motives are looked up
    // as text and not as numbers, and the lookup is case-sensitive: "AA" is found, "aa" is not.
    // Key 77 is absent from the numeric run. Long texts are split into adjacent literals that the
    // language joins with nothing between them, so the blank at the end of the first half must
    // stay. The "XX" in motive 19 is part of the text and is shown as it stands.
    static const AbcMotivos t = {
        {"01", "BANCO INVÁLIDO"},
        {"02", "CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
        {"03", "CÓDIGO DO SEGMENTO INVÁLIDO"},
        {"04", "CÓDIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
        {"05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
        {"06", "TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDOS"},
        {"07", "AGÊNCIA/CONTA/DV INVÁLIDO"},
        {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
        {"09", "NOSSO NÚMERO DUPLICADO"},
        {"10", "CARTEIRA INVÁLIDA"},
        {"11", "FORMA DE CADASTRAMENTO DO TÍTULO INVÁLIDA"},
        {"12", "TIPO DE DOCUMENTO INVÁLIDO"},
        {"13", "IDENTIFICAÇÃO DA EMISSÃO DO BLOQUETO INVÁLIDA"},
        {"14", "IDENTIFICAÇÃO DA DISTRIBUIÇÃO DO BLOQUETO INVÁLIDA"},
        {"15", "CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS"},
        {"16", "DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
        {"17", "DATA DE VENCIMENTO INVÁLIDA"},
        {"18", "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
        {"19", "TÍTULO A CARGO DE BANCOS CORRESPONDENTES COM VENCIMENTO INFERIOR "
               "A XX DIAS"},
        {"20", "VALOR DO TÍTULO INVÁLIDO"},
        {"21", "ESPÉCIE DO TÍTULO INVÁLIDA"},
        {"22", "ESPÉCIE NÃO PERMITIDA PARA A CARTEIRA"},
        {"23", "ACEITE INVÁLIDO"},
        {"24", "DATA DA EMISSÃO INVÁLIDA"},
        {"25", "DATA DA EMISSÃO POSTERIOR A DATA"},
        {"26", "CÓDIGO DE JUROS DE MORA INVÁLIDO"},
        {"27", "VALOR/TAXA DE JUROS DE MORA INVÁLIDO"},
        {"28", "CÓDIGO DO DESCONTO INVÁLIDO"},
        {"29", "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
        {"30", "DESCONTO A CONCEDER NÃO CONFERE"},
        {"31", "CONCESSÃO DE DESCONTO - JÁ EXISTE DESCONTO ANTERIOR"},
        {"32", "VALOR DO IOF INVÁLIDO"},
        {"33", "VALOR DO ABATIMENTO INVÁLIDO"},
        {"34", "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
        {"35", "ABATIMENTO A CONCEDER NÃO CONFERE"},
        {"36", "CONCESSÃO DE ABATIMENTO - JÁ EXISTE ABATIMENTO ANTERIOR"},
        {"37", "CÓDIGO PARA PROTESTO INVÁLIDO"},
        {"38", "PRAZO PARA PROTESTO INVÁLIDO"},
        {"39", "PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
        {"40", "TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
        {"41", "PEDIDO DE CANCELAMENTO/SUSTAÇÃO PARA TÍTULOS SEM INSTRUÇÃO DE "
               "PROTESTO"},
        {"42", "CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
        {"43", "PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
        {"44", "CÓDIGO DA MOEDA INVÁLIDO"},
        {"45", "NOME DO SACADO NÃO INFORMADO"},
        {"46", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDOS"},
        {"47", "ENDEREÇO DO SACADO NÃO INFORMADO"},
        {"48", "CEP INVÁLIDO"},
        {"49", "CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)"},
        {"50", "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
        {"51", "CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO"},
        {"52", "UNIDADE DA FEDERAÇÃO INVÁLIDA"},
        {"53", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADOR/AVALISTA INVÁLIDOS"},
        {"54", "SACADOR/AVALISTA NÃO INFORMADO"},
        {"55", "NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO"},
        {"56", "CÓDIGO DO BANCO CORRESPONDENTE NÃO INFORMADO"},
        {"57", "CÓDIGO DA MULTA INVÁLIDO"},
        {"58", "DATA DA MULTA INVÁLIDA"},
        {"59", "VALOR/PERCENTUAL DA MULTA INVÁLIDO"},
        {"60", "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
        {"61", "ALTERAÇÃO DA AGÊNCIA COBRADORA/DV INVÁLIDA"},
        {"62", "TIPO DE IMPRESSÃO INVÁLIDO"},
        {"63", "ENTRADA PARA TÍTULO JÁ CADASTRADO"},
        {"64", "NÚMERO DA LINHA INVÁLIDO"},
        {"65", "CÓDIGO DO BANCO PARA DÉBITO INVÁLIDO"},
        {"66", "AGÊNCIA/CONTA/DV PARA DÉBITO INVÁLIDO"},
        {"67", "DADOS PARA DÉBITO INCOMPATÍVEL COM A IDENTIFICAÇÃO DA EMISSÃO DO "
               "BLOQUETO"},
        {"68", "DÉBITO AUTOMÁTICO AGENDADO"},
        {"69", "DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
        {"70", "DÉBITO NÃO AGENDADO - SACADO NÃO CONSTA DO CADASTRO DE AUTORIZANTE"},
        {"71", "DÉBITO NÃO AGENDADO - CEDENTE NÃO AUTORIZADO PELO SACADO"},
        {"72", "DÉBITO NÃO AGENDADO - CEDENTE NÃO PARTICIPA DA MODALIDADE DÉBITO "
               "AUTOMÁTICO"},
        {"73", "DÉBITO NÃO AGENDADO - CÓDIGO DE MOEDA DIFERENTE DE REAL (R$)"},
        {"74", "DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA"},
        {"75", "DÉBITO NÃO AGENDADO, CONFORME SEU PEDIDO, TÍTULO NÃO REGISTRADO"},
        {"76", "DÉBITO NÃO AGENDADO, TIPO/NÚMERO DE INSCRIÇÃO DO DEBITADO INVÁLIDO"},
        {"78", "DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DÉBITO AUTOMÁTICO"},
        {"79", "DATA JUROS DE MORA INVÁLIDA"},
        {"80", "DATA DO DESCONTO INVÁLIDA"},
        {"81", "TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
        {"82", "TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
        {"83", "LIMITE EXCEDIDO"},
        {"84", "NÚMERO AUTORIZAÇÃO INEXISTENTE"},
        {"85", "TÍTULO COM PAGAMENTO VINCULADO"},
        {"86", "SEU NÚMERO INVÁLIDO"},
        {"87", "EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO"},
        {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
        {"AB", "SERVIÇO DE COBRANÇA NÃO CONTRATADO"},
        {"AC", "CONVÊNIO INVÁLIDO"},
        {"AD", "CONVÊNIO NÃO CADASTRADO"},
        {"AE", "CONVÊNIO INATIVO"},
        {"AF", "MODALIDADE DE COBRANÇA INVÁLIDA"},
        {"AG", "MODALIDADE NÃO PERMITIDA PARA O CONVÊNIO"},
        {"AH", "NÚMERO DO CONTRATO INVÁLIDO"},
        {"AI", "CONTRATO NÃO CADASTRADO"},
        {"AJ", "CONTRATO VENCIDO"},
        {"AK", "OPERAÇÃO INVÁLIDA"},
        {"AL", "OPERAÇÃO NÃO CADASTRADA"},
        {"AM", "CEDENTE NÃO CADASTRADO"},
        {"AN", "CEDENTE INATIVO"},
        {"AO", "CEDENTE BLOQUEADO"},
        {"AP", "SACADO BLOQUEADO"},
        {"AQ", "SACADO COM RESTRIÇÃO"},
        {"AR", "VALOR DO TÍTULO ACIMA DO LIMITE"},
        {"AS", "VALOR DO TÍTULO ABAIXO DO MÍNIMO"},
        {"AU", "LIMITE DO SACADO EXCEDIDO"},
        {"AV", "LIMITE DO CEDENTE EXCEDIDO"},
        {"AX", "CONCENTRAÇÃO DO SACADO EXCEDIDA"},
        {"AY", "PRAZO DO TÍTULO ACIMA DO PERMITIDO"},
        {"AZ", "SEU NÚMERO DUPLICADO"},
        {"BC", "DATA LIMITE PARA DESCONTO INVÁLIDA"},
        {"BD", "DATA LIMITE PARA DESCONTO POSTERIOR AO VENCIMENTO"},
        {"BE", "PERCENTUAL DO DESCONTO INVÁLIDO"},
        {"BF", "PERCENTUAL DOS JUROS INVÁLIDO"},
        {"BG", "PERCENTUAL DA MULTA INVÁLIDO"},
        {"BH", "DATA DA MULTA ANTERIOR AO VENCIMENTO"},
        {"BI", "DATA DOS JUROS ANTERIOR AO VENCIMENTO"},
        {"CB", "TÍTULO EM CARTÓRIO"},
        {"CC", "TÍTULO PROTESTADO"},
        {"CD", "TÍTULO COM INSTRUÇÃO DE PROTESTO PENDENTE"},
        {"CE", "TÍTULO COM SUSTAÇÃO DE PROTESTO PENDENTE"},
        {"CF", "TÍTULO COM SUSTAÇÃO JUDICIAL"},
        {"CG", "TÍTULO EM NEGOCIAÇÃO"},
        {"CH", "TÍTULO DESCONTADO"},
        {"CJ", "TÍTULO CAUCIONADO"},
        {"CK", "TÍTULO VINCULADO"},
        {"CL", "TÍTULO LIQUIDADO"},
        {"CM", "TÍTULO EM PROCESSO DE LIQUIDAÇÃO"},
        {"CN", "TÍTULO EM PROCESSO DE BAIXA"},
        {"CO", "TÍTULO COM ALTERAÇÃO PENDENTE"},
        {"CS", "TÍTULO SUSTADO"},
        {"CT", "TÍTULO JÁ BAIXADO"},
        {"CW", "TÍTULO COM PAGAMENTO PARCIAL"},
        {"DA", "ANÁLISE GERENCIAL - SACADO NÃO APROVADO"},
        {"DB", "ANÁLISE GERENCIAL - SACADO COM PENDÊNCIA"},
        {"DC", "ANÁLISE GERENCIAL - CEDENTE COM PENDÊNCIA"},
        {"DD", "ANÁLISE GERENCIAL - TÍTULO NÃO APROVADO"},
        {"DE", "ANÁLISE GERENCIAL - APONTAMENTO NO SERASA"},
        {"DF", "ANÁLISE GERENCIAL - CHEQUE SEM FUNDOS"},
        {"DG", "ANÁLISE GERENCIAL - PROTESTO EM NOME DO SACADO"},
        {"DH", "ANÁLISE GERENCIAL - AÇÃO JUDICIAL"},
        {"DI", "ANÁLISE GERENCIAL - DOCUMENTAÇÃO INCOMPLETA"},
        {"DJ", "ANÁLISE GERENCIAL - LASTRO NÃO COMPROVADO"},
        {"DM", "ANÁLISE GERENCIAL - SACADO EM RECUPERAÇÃO JUDICIAL"},
        {"DN", "ANÁLISE GERENCIAL - SACADO COM FALÊNCIA DECRETADA"},
        {"DO", "ANÁLISE GERENCIAL - CEDENTE E SACADO COLIGADOS"},
        {"DP", "ANÁLISE GERENCIAL - TÍTULO RECUSADO PELO SACADO"},
        {"DT", "ANÁLISE GERENCIAL - TÍTULO FORA DA POLÍTICA DE CRÉDITO"},
        {"EB", "E-MAIL DO SACADO INVÁLIDO"},
        {"G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
        {"G2", "CEP DO SACADOR INVÁLIDO ( LEI 12.039)"},
        {"G3", "CIDADE DO SACADOR NÃO INFORMADA ( LEI 12.039)"},
        {"G4", "UF DO SACADOR INVÁLIDA ( LEI 12.039)"},
        {"HA", "TÍTULO SEM ACEITE"},
        {"HB", "ACEITE DO TÍTULO PENDENTE"},
        {"HC", "ACEITE DO TÍTULO RECUSADO"},
        {"HD", "TÍTULO COM ACEITE"},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// A code reads as the layout's type of its row; a type gives back the layout's code, then the one both
// share, with that code's text (empty for a code without one); a type without a code has neither.
const TabelaOcorrenciasRetorno* TRUVeBancoABCBrasil::OcorrenciasRetorno() {
    // Builds the whole table for one layout, with true for CNAB 240 and false for CNAB 400. Both
    // layouts go through the same steps and differ only in the type column and in the first list
    // of codes, so a change to the steps reaches both.
    const auto tabela = [](bool c240) {
        // No code or text is supplied for types outside the rows, which is what lets
        // CodMotivoRejeicaoToDescricao treat them as having no code of the bank.
        TabelaOcorrenciasRetorno t{.codigoFora = nullptr, .descricaoFora = nullptr, .textoPeloCodigo = true};
        // Each row goes in under both layouts, those marked abcSem included: code 35 enters the
        // CNAB 400 table as toRetornoOutrasOcorrencias, and code 51 does the same in the CNAB 240
        // table.
        for (const AbcOcorrencia& o : abcOcorrencias())
            t.lidos.push_back({o.codigo, c240 ? o.tipo240 : o.tipo400});
        // The order of the two lists decides the result for a type found in both. Under CNAB 400,
        // toRetornoRecebimentoInstrucaoSustarProtesto is added with 26 from the layout's list and
        // again with 20 from the shared one; swapping the lists would put 20 first. The loop runs
        // over pointers, so the vectors themselves are not copied. The "" default gives a code
        // without a text an empty string, where a plain value() would give a null pointer.
        for (const auto* codigos : {c240 ? &abcCodigos240() : &abcCodigos400(), &abcCodigos()})
            for (const AbcCodigo& c : *codigos)
                t.devolvidos.push_back({c.codigo, c.tipo, abcDescricoes().value(c.codigo, "")});
        // Leaving the lambda does not invalidate the texts: the rows point at string literals,
        // which last as long as the program.
        return t;
    };
    // Both tables are built on the first call, whichever layout is in use, and kept, so the
    // pointer returned stays valid after the method ends. A table local to the call would leave
    // the caller with a dangling pointer.
    static const TabelaOcorrenciasRetorno t240 = tabela(true);
    static const TabelaOcorrenciasRetorno t400 = tabela(false);
    // The choice is made on each call and not stored in the statics, so a layout changed between
    // two calls is followed.
    return OcorrenciasDoLayout(t240, t400);
}

// Puts the number into the two-character form of the table keys, so 3 is looked up as "03", and
// leaves the choice of table to the text overload. A number can't express a lettered motive such
// as "AC"; those have to come through the text overload.
QString TRUVeBancoABCBrasil::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, twoDigitCode(CodMotivo));
}

// A type without a code of the bank reads as any other: the motive and "Outros
// Motivos".
QString TRUVeBancoABCBrasil::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                          const QString& CodMotivo) {
    // The motive table is chosen by the bank's code and not by the type, so the layout's own rows
    // take part. toRetornoLiquidadoAposBaixaOuNaoRegistro under CNAB 240 and
    // toRetornoLiquidadoEmCartorio under CNAB 400 both become "17" and share the settlement
    // motives.
    const QString codigo = TipoOcorrenciaToCod(TipoOcorrencia);
    const AbcMotivos* tabela = nullptr;
    // Confirmed entries (02) use the same motives as refused ones (03), as do refused instructions
    // (26) and refused changes of data (30). A further occurrence code with motives needs its
    // place in this chain, or its motives all read as "Outros Motivos".
    if (codigo == QLatin1String("02") || codigo == QLatin1String("03") || codigo == QLatin1String("26") ||
        codigo == QLatin1String("30"))
        tabela = &abcMotivosRejeicao();
    else if (codigo == QLatin1String("28"))
        tabela = &abcMotivosTarifas();
    else if (codigo == QLatin1String("06") || codigo == QLatin1String("09") || codigo == QLatin1String("17"))
        tabela = &abcMotivosLiquidacao();
    // Reached for types without a code and for codes without a motive table. Code 14, a changed
    // due date, has no table, so motive "05" gives "05 - Outros Motivos".
    if (!tabela)
        return CodMotivo + QStringLiteral(" - Outros Motivos");
    // A motive missing from a table that was chosen gives an empty string, not "Outros Motivos":
    // under code 28, "03" gives "Tarifa de Sustação" and "14" gives nothing. The table texts are
    // plain bytes decoded here as UTF-8, so this source has to stay saved in UTF-8 or the accents
    // break.
    return QString::fromUtf8(tabela->value(CodMotivo, ""));
}
