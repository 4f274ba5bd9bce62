// Sicoob: CNAB 240 and 400 return readers, checked against the configured account, and the code tables.
#include "bankslip/banks/ruve_banco_sicoob.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <algorithm>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Characters pos to pos + len - 1 (1-based) of a return line.
QString sicoobAt(const QString& linha, int pos, int len) {
    return linha.mid(pos - 1, len);
}

qint64 sicoobInteger(const QString& text, bool* ok = nullptr) {
    bool valid = false;
    const qint64 v = text.trimmed().toLongLong(&valid);
    if (ok)
        *ok = valid;
    return valid ? v : 0;
}

Currency sicoobAmount(const QString& text) {
    return Currency(double(sicoobInteger(text)) / 100.0);
}

// Day, month and year parts; a two-digit year is of this century. No date when they do not form one.
QDate sicoobDate(const QString& dia, const QString& mes, const QString& ano) {
    bool okD = false, okM = false, okA = false;
    const int d = dia.toInt(&okD), m = mes.toInt(&okM);
    int a = ano.toInt(&okA);
    if (!okD || !okM || !okA)
        return QDate();
    if (ano.size() == 2)
        a += 2000;
    const QDate data(a, m, d);
    return data.isValid() ? data : QDate();
}

QDate sicoobDate6(const QString& ddmmyy) {
    return sicoobDate(ddmmyy.mid(0, 2), ddmmyy.mid(2, 2), ddmmyy.mid(4, 2));
}

QDate sicoobDate8(const QString& ddmmyyyy) {
    return sicoobDate(ddmmyyyy.mid(0, 2), ddmmyyyy.mid(2, 2), ddmmyyyy.mid(4, 4));
}

QString sicoobNoLeadingZeros(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() - 1 && text.at(i) == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}

QString sicoobCode(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : padLeft(t, 2);
}

// The file must be of the configured account: tax id, agency (as integers) and account with its digit.
void sicoobCheckAccount(const TRUVeCedente* cedente, const QString& inscricao, const QString& agencia,
                        const QString& conta, const QString& contaDigito) {
    if (sicoobNoLeadingZeros(onlyDigits(inscricao)) != sicoobNoLeadingZeros(onlyDigits(cedente->CNPJCPF())))
        throw ERUVeBoleto(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    const QString agenciaConfig = onlyDigits(cedente->Agencia());
    if (sicoobInteger(agencia) != sicoobInteger(agenciaConfig) || agencia.trimmed().isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("Agencia do arquivo %1 inválida, config %2").arg(agencia, agenciaConfig));
    const QString contaConfig = onlyDigits(cedente->Conta()) + cedente->ContaDigito.trimmed();
    if (sicoobNoLeadingZeros(conta.trimmed() + contaDigito.trimmed()) != sicoobNoLeadingZeros(contaConfig))
        throw ERUVeBoleto(QStringLiteral("Conta do arquivo %1 inválida, config %2").arg(conta, contaConfig));
}

const QHash<int, T>& sicoobCodigoParaTipo() {
    static const QHash<int, T> t = {
        {2, T::toRetornoRegistroConfirmado},
        {3, T::toRetornoRegistroRecusado},
        {99, T::toRetornoRegistroRecusado},
        {4, T::toRetornoTransferenciaCarteiraEntrada},
        {5, T::toRetornoTransferenciaCarteiraBaixa},
        {6, T::toRetornoLiquidado},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, T::toRetornoBaixaSimples},
        {10, T::toRetornoBaixaSolicitada},
        {11, T::toRetornoTituloEmSer},
        {12, T::toRetornoAbatimentoConcedido},
        {13, T::toRetornoAbatimentoCancelado},
        {14, T::toRetornoVencimentoAlterado},
        {15, T::toRetornoLiquidadoEmCartorio},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {19, T::toRetornoRecebimentoInstrucaoProtestar},
        {21, T::toRetornoRecebimentoInstrucaoProtestar},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
        {23, T::toRetornoEncaminhadoACartorio},
        {24, T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {25, T::toRetornoBaixaPorProtesto},
        {26, T::toRetornoInstrucaoRejeitada},
        {27, T::toRetornoDadosAlterados},
        {28, T::toRetornoDebitoTarifas},
        {30, T::toRetornoAlteracaoDadosRejeitados},
        {33, T::toRetornoAcertoDadosRateioCredito},
        {37, T::toRetornoEmailSMSRejeitado},
        {38, T::toRetornoAlterarPrazoLimiteRecebimento},
        {39, T::toRetornoDispensarPrazoLimiteRecebimento},
        {40, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
        {42, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
        {43, T::toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
        {44, T::toRetornoChequeDevolvido},
        {45, T::toRetornoChequeCompensado},
        {48, T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
        {50, T::toRetornoTituloPagoEmCheque},
        {51, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
        {52, T::toRetornoTarifaMensalBaixasCarteira},
        {53, T::toRetornoTarifaMensalBaixasBancosCorrespCarteira},
        {54, T::toRetornoBaixaTituloNegativadoSemProtesto},
        {55, T::toRetornoConfirmacaoPedidoDispensaMulta},
        {56, T::toRetornoConfirmacaoPedidoCobrancaMulta},
        {60, T::toRetornoJurosDispensados},
        {80, T::toRetornoConfirmacaoRecebPedidoNegativacao},
        {98, T::toRetornoProtestado},
    };
    return t;
}

const QHash<int, int>& sicoobTipoParaCodigo() {
    static const QHash<int, int> t = {
        {int(T::toRetornoAbatimentoCancelado), 13},
        {int(T::toRetornoAbatimentoConcedido), 12},
        {int(T::toRetornoAcertoDadosRateioCredito), 33},
        {int(T::toRetornoAlteracaoDadosRejeitados), 30},
        {int(T::toRetornoAlterarPrazoLimiteRecebimento), 38},
        {int(T::toRetornoBaixaPorProtesto), 25},
        {int(T::toRetornoBaixaSimples), 9},
        {int(T::toRetornoBaixaSolicitada), 10},
        {int(T::toRetornoBaixaTituloNegativadoSemProtesto), 54},
        {int(T::toRetornoBaixaTransferenciaParaDesconto), 7},
        {int(T::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca), 48},
        {int(T::toRetornoConfirmacaoRecebPedidoNegativacao), 80},
        {int(T::toRetornoDadosAlterados), 27},
        {int(T::toRetornoDebitoCustasAntecipadas), 98},
        {int(T::toRetornoDebitoEmConta), 20},
        {int(T::toRetornoDebitoTarifas), 28},
        {int(T::toRetornoDespesasProtesto), 96},
        {int(T::toRetornoDespesasSustacaoProtesto), 97},
        {int(T::toRetornoDispensarPrazoLimiteRecebimento), 39},
        {int(T::toRetornoEmailSMSRejeitado), 37},
        {int(T::toRetornoEncaminhadoACartorio), 23},
        {int(T::toRetornoEnderecoSacadoAlterado), 22},
        {int(T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente), 24},
        {int(T::toRetornoInstrucaoRejeitada), 26},
        {int(T::toRetornoLiquidado), 6},
        {int(T::toRetornoLiquidadoAposBaixaOuNaoRegistro), 17},
        {int(T::toRetornoLiquidadoEmCartorio), 15},
        {int(T::toRetornoNomeSacadoAlterado), 21},
        {int(T::toRetornoRecebimentoInstrucaoProtestar), 19},
        {int(T::toRetornoRegistroConfirmado), 2},
        {int(T::toRetornoRegistroRecusado), 3},
        {int(T::toRetornoTarifaMensalBaixasBancosCorrespCarteira), 53},
        {int(T::toRetornoTarifaMensalBaixasCarteira), 52},
        {int(T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira), 51},
        {int(T::toRetornoTituloEmSer), 11},
        {int(T::toRetornoTituloPagoEmCheque), 50},
        {int(T::toRetornoTransferenciaCarteiraBaixa), 5},
        {int(T::toRetornoTransferenciaCarteiraEntrada), 4},
        {int(T::toRetornoVencimentoAlterado), 14},
        {int(T::toRetornoConfirmacaoPedidoDispensaMulta), 55},
        {int(T::toRetornoConfirmacaoPedidoCobrancaMulta), 56},
    };
    return t;
}

const QHash<int, QString>& sicoobTextos() {
    static const QHash<int, QString> t = {
        {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
        {3, "03-COMANDO RECUSADO"},
        {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
        {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
        {6, "06-LIQUIDAÇÃO NORMAL"},
        {9, "09-BAIXA DE TÍTULO"},
        {10, "10-BAIXA SOLICITADA"},
        {11, "11-TÍTULOS EM SER"},
        {12, "12-ABATIMENTO CONCEDIDO"},
        {13, "13-ABATIMENTO CANCELADO"},
        {14, "14-ALTERAÇÃO DE VENCIMENTO"},
        {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
        {17, "17-LIQUIDAÇÃO APÓS BAIXA OU LIQUIDAÇÃO TÍTULO NÃO REGISTRADO"},
        {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
        {20, "20-DÉBITO EM CONTA"},
        {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
        {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
        {23, "23-ENCAMINHADO A PROTESTO"},
        {24, "24-SUSTAR PROTESTO"},
        {25, "25-BAIXADO E PROTESTADO"},
        {26, "26-INSTRUÇÃO REJEITADA"},
        {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
        {28, "28-DÉBITO DE TARIFAS/CUSTAS"},
        {30, "30-ALTERAÇÃO DADOS REJEITADA"},
        {33, "33-CONFIRMAÇÃO DA ALTERAÇÃO DOS DADOS DO RATEIO DE CRÉDITO"},
        {37, "37-ENVIO DE E-MAIL/SMS REJEITADO"},
        {38, "38-CONFIRMAÇÃO DE ALTERAÇÃO DO PRAZO LIMITE DE RECEBIMENTO"},
        {39, "39-CONFIRMAÇÃO DE DISPENSA DE PRAZO LIMITE DE RECEBIMENTO"},
        {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
        {50, "50-TÍTULO PAGO COM CHEQUE PENDENTE DE LIQUIDAÇÃO"},
        {51, "51-TÍTULO DDA RECONHECIDO PELO PAGADOR"},
        {52, "52-TÍTULO DDA NÃO RECONHECIDO PELO PAGADOR"},
        {53, "53-TÍTULO DDA RECUSADO PELO CIP"},
        {54, "54-CONFIRMAÇÃO DA INSTRUÇÃO DE BAIXA/CANCELAMENTO DE TÍTULO NEGATIVADO SEM PROTESTO"},
        {55, "55-CONFIRMAÇÃO DE PEDIDO DE DISPENSA DE MULTA"},
        {56, "56-CONFIRMAÇÃO DO PEDIDO DE COBRANÇA DE MULTA"},
        {80, "80-CONFIRMAÇÃO DA INSTRUÇÃO DE NEGATIVAÇÃO"},
        {96, "96-DESPESAS DE PROTESTO"},
        {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
        {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
    };
    return t;
}

const QHash<int, QString>& sicoobMotivosRejeicao() {
    static const QHash<int, QString> t = {
        {0, "Outros Motivos"},
        {1, "Código do Banco Inválido"},
        {2, "Código do Registro Detalhe Inválido"},
        {3, "Código do Segmento Inválido"},
        {4, "Código de Movimento Não Permitido para Carteira"},
        {5, "Código de Movimento Inválido"},
        {6, "Tipo/Número de Inscrição do Beneficiário Inválidos"},
        {7, "Agência/Conta/DV Inválido"},
        {8, "Nosso Número Inválido"},
        {9, "Nosso Número Duplicado"},
        {10, "Carteira Inválida"},
        {11, "Forma de Cadastramento do Título Inválido"},
        {12, "Tipo de Documento Inválido"},
        {13, "Identificação da Emissão do Boleto Inválida"},
        {14, "Identificação da Distribuição do Boleto Inválida"},
        {15, "Características da Cobrança Incompatíveis"},
        {16, "Data de Vencimento Inválida"},
        {17, "Data de Vencimento Anterior a Data de Emissão"},
        {18, "Vencimento Fora do Prazo de Operação"},
        {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
        {20, "Valor do Título Inválido"},
        {21, "Espécie do Título Inválida"},
        {22, "Espécie do Título Não Permitida para a Carteira"},
        {23, "Aceite Inválido"},
        {24, "Data da Emissão Inválida"},
        {25, "Data da Emissão Posterior a Data de Entrada"},
        {26, "Código de Juros de Mora Inválido"},
        {27, "Valor/Taxa de Juros de Mora Inválido"},
        {28, "Código do Desconto Inválido"},
        {29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
        {30, "Desconto a Conceder Não Confere"},
        {31, "Concessão de Desconto - Já Existe Desconto Anterior"},
        {32, "Valor do IOF Inválido"},
        {33, "Valor do Abatimento Inválido"},
        {34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
        {35, "Valor a Conceder Não Confere"},
        {36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
        {37, "Código para Protesto Inválido"},
        {38, "Prazo para Protesto Inválido"},
        {39, "Pedido de Protesto Não Permitido para o Título"},
        {40, "Título com Ordem de Protesto Emitida"},
        {41, "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
        {42, "Código para Baixa/Devolução Inválido"},
        {43, "Prazo para Baixa/Devolução Inválido"},
        {44, "Código da Moeda Inválido"},
        {45, "Nome do Pagador Não Informado"},
        {46, "Tipo/Número de Inscrição do Pagador Inválidos"},
        {47, "Endereço do Pagador Não Informado"},
        {48, "CEP Inválido"},
        {49, "CEP Sem Praça de Cobrança (Não Localizado)"},
        {50, "CEP Referente a um Banco Correspondente"},
        {51, "CEP incompatível com a Unidade da Federação"},
        {52, "Unidade da Federação Inválida"},
        {53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
        {54, "Sacador/Avalista Não Informado"},
        {55, "Nosso número no Banco Correspondente Não Informado"},
        {56, "Código do Banco Correspondente Não Informado"},
        {57, "Código da Multa Inválido"},
        {58, "Data da Multa Inválida"},
        {59, "Valor/Percentual da Multa Inválido"},
        {60, "Movimento para Título Não Cadastrado"},
        {61, "Alteração da Agência Cobradora/DV Inválida"},
        {62, "Tipo de Impressão Inválido"},
        {63, "Entrada para Título já Cadastrado"},
        {64, "Número da Linha Inválido"},
        {65, "Código do Banco para Débito Inválido"},
        {66, "Agência/Conta/DV para Débito Inválido"},
        {67, "Dados para Débito incompatível com a Identificação da Emissão do Boleto"},
        {68, "Débito Automático Agendado"},
        {69, "Débito Não Agendado - Erro nos Dados da Remessa"},
        {70, "Débito Não Agendado - Pagador Não Consta do Cadastro de Autorizante"},
        {71, "Débito Não Agendado - Beneficiário Não Autorizado pelo Pagador"},
        {72, "Débito Não Agendado - Beneficiário Não Participa da Modalidade Débito Automático"},
        {73, "Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
        {74, "Débito Não Agendado - Data Vencimento Inválida"},
        {75, "Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
        {76, "Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
        {77, "Transferência para Desconto Não Permitida para a Carteira do Título"},
        {78, "Data Inferior ou Igual ao Vencimento para Débito Automático"},
        {79, "Data Juros de Mora Inválido"},
        {80, "Data do Desconto Inválida"},
        {81, "Tentativas de Débito Esgotadas - Baixado"},
        {82, "Tentativas de Débito Esgotadas - Pendente"},
        {83, "Limite Excedido"},
        {84, "Número Autorização Inexistente"},
        {85, "Título com Pagamento Vinculado"},
        {86, "Seu Número Inválido"},
        {87, "e-mail/SMS enviado"},
        {88, "e-mail Lido"},
        {89,
         "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - "
         "caixa postal cheia"},
        {91, "e-mail/número do celular do pagador não informado"},
        {92, "Pagador optante por Boleto Eletrônico - e-mail não enviado"},
        {93, "Código para emissão de boleto não permite envio de e-mail"},
        {94, "Código da Carteira inválido para envio e-mail"},
        {95, "Contrato não permite o envio de e-mail"},
        {96, "Número de contrato inválido"},
        {97, "Rejeição da alteração do prazo limite de recebimento"},
        {98, "Rejeição de dispensa de prazo limite de recebimento"},
        {99, "Rejeição da alteração do número do título dado pelo Beneficiário"},
        {101, "Rejeição da alteração do número controle do participante"},
        {102, "Rejeição da alteração dos dados do Pagador"},
        {103, "Rejeição da alteração dos dados do Sacador/avalista"},
        {104, "Pagador DDA"},
        {105, "Registro Rejeitado - Título já Liquidado"},
        {106, "Código do Convenente Inválido ou Encerrado"},
        {107, "Título já se encontra na situação Pretendida"},
        {108, "Título com prazo de recebimento vencido"},
        {109, "Não autoriza pagamento parcial"},
        {201, "Autoriza recebimento parcial"},
        {202, "Valor Nominal do Título Conflitante"},
        {203, "Tipo de Pagamento Inválido"},
        {204, "Valor Máximo/Percentual Inválido"},
        {205, "Valor Mínimo/Percentual Inválido"},
    };
    return t;
}

const QHash<int, QString>& sicoobMotivosLiquidacao() {
    static const QHash<int, QString> t = {
        {1, "Por Saldo"},
        {2, "Por Conta"},
        {3, "Liquidação no Guichê de Caixa em Dinheiro"},
        {4, "Compensação Eletrônica"},
        {5, "Compensação Convencional"},
        {6, "Por Meio Eletrônico"},
        {7, "Após Feriado Local"},
        {8, "Em Cartório"},
        {9, "Comandada Banco"},
        {10, "Comandada Cliente Arquivo"},
        {11, "Comandada Cliente On-line"},
        {12, "Decurso Prazo - Cliente"},
        {13, "Decurso Prazo - Banco"},
        {14, "Protestado"},
        {15, "Título Excluído"},
        {30, "Liquidação no Guichê de Caixa em Cheque"},
        {31, "Liquidação em banco correspondente"},
        {32, "Liquidação Terminal de Auto-Atendimento"},
        {33, "Liquidação na Internet (Home banking)"},
        {34, "Liquidado Office Banking"},
        {35, "Liquidado Correspondente em Dinheiro"},
        {36, "Liquidado Correspondente em Cheque"},
        {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
    };
    return t;
}

const QHash<int, QString>& sicoobMotivosTarifas() {
    static const QHash<int, QString> t = {
        {1, "Tarifa de Extrato de Posição"},
        {2, "Tarifa de Manutenção de Título Vencido"},
        {3, "Tarifa de Sustação"},
        {4, "Tarifa de Protesto"},
        {5, "Tarifa de Outras Instruções"},
        {6, "Tarifa de Outras Ocorrências"},
        {7, "Tarifa de Envio de Duplicata ao Pagador"},
        {8, "Custas de Protesto"},
        {9, "Custas de Sustação de Protesto"},
        {10, "Custas de Cartório Distribuidor"},
        {11, "Custas de Edital"},
        {12, "Tarifa Sobre Devolução de Título Vencido"},
        {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "Tarifa Sobre Reapresentação Automática"},
        {15, "Tarifa Sobre Rateio de Crédito"},
        {16, "Tarifa Sobre Informações Via Fax"},
        {17, "Tarifa Sobre Prorrogação de Vencimento"},
        {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
        {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
        {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
    };
    return t;
}

// The motive table of an occurrence type; none outside the three groups.
const QHash<int, QString>* sicoobMotivos(T tipo) {
    switch (tipo) {
    case T::toRetornoAlteracaoDadosRejeitados:
    case T::toRetornoInstrucaoRejeitada:
    case T::toRetornoRegistroConfirmado:
    case T::toRetornoRegistroRecusado:
        return &sicoobMotivosRejeicao();
    case T::toRetornoBaixaPorProtesto:
    case T::toRetornoBaixaSimples:
    case T::toRetornoLiquidado:
    case T::toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case T::toRetornoTransferenciaCarteira:
        return &sicoobMotivosLiquidacao();
    case T::toRetornoDebitoTarifas:
        return &sicoobMotivosTarifas();
    default:
        return nullptr;
    }
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeBancoSicoob::CodOcorrenciaToTipo(int CodOcorrencia) {
    return sicoobCodigoParaTipo().value(CodOcorrencia, T::toRetornoOutrasOcorrencias);
}

QString TRUVeBancoSicoob::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    return padLeft(QString::number(sicoobTipoParaCodigo().value(int(TipoOcorrencia), 2)), 2);
}

QString TRUVeBancoSicoob::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    // A type without a code of its own has no text: it is not an entry confirmation.
    const auto it = sicoobTipoParaCodigo().constFind(int(TipoOcorrencia));
    if (it == sicoobTipoParaCodigo().constEnd())
        return QString();
    return sicoobTextos().value(it.value());
}

QString TRUVeBancoSicoob::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const QHash<int, QString>* tabela = sicoobMotivos(TipoOcorrencia);
    if (!tabela)
        return QString();
    const auto it = tabela->constFind(CodMotivo);
    if (it != tabela->constEnd())
        return it.value();
    return padLeft(QString::number(CodMotivo), 2) + QStringLiteral(" - Outros Motivos");
}

QString TRUVeBancoSicoob::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                       const QString& CodMotivo) {
    bool numerico = false;
    const int codigo = CodMotivo.trimmed().toInt(&numerico);
    if (numerico)
        return CodMotivoRejeicaoToDescricao(TipoOcorrencia, codigo);
    // A motive that is no number keeps its text.
    if (!sicoobMotivos(TipoOcorrencia))
        return QString();
    return CodMotivo + QStringLiteral(" - Outros Motivos");
}

int TRUVeBancoSicoob::sicoobReadLength() const {
    return boleto()->LerNossoNumeroCompleto || LayoutVersaoArquivo() == 810 ? 8 : 7;
}

void TRUVeBancoSicoob::sicoobStoreNossoNumero(TRUVeTitulo* ATitulo, const QString& numero) {
    struct Restore {
        TRUVeBancoSicoob* banco;
        int versao;
        ~Restore() { banco->fpLayoutVersaoArquivo = versao; }
    } restore{this, fpLayoutVersaoArquivo};
    const int tamanho = sicoobReadLength();
    fpLayoutVersaoArquivo = tamanho == 8 ? 810 : 81;
    ATitulo->SetNossoNumero(numero);
}

void TRUVeBancoSicoob::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString header = ARetorno.value(0);
    const QString lote = ARetorno.value(1);
    if (sicoobAt(header, 1, 3) != QLatin1String("756"))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());

    const bool pessoaFisica = comp->LeCedenteRetorno ? sicoobAt(lote, 18, 1) == QLatin1String("1")
                                                     : cedente->TipoInscricao == TRUVePessoaCedente::pFisica;
    const QString nome = sicoobAt(header, 73, 30).trimmed();
    const QString agencia = sicoobAt(header, 53, 5).trimmed();
    const QString conta = sicoobAt(header, 59, 12).trimmed();
    const QString contaDigito = sicoobAt(header, 71, 1);
    const QString inscricao = pessoaFisica ? sicoobAt(lote, 23, 11).right(11).trimmed()
                                           : sicoobAt(lote, 19, 15).right(14).trimmed();
    // Checked before anything of the component changes.
    if (!comp->LeCedenteRetorno)
        sicoobCheckAccount(cedente, inscricao, agencia, conta, contaDigito);

    comp->NumeroArquivo = int(sicoobInteger(sicoobAt(header, 158, 6)));
    comp->DataArquivo = sicoobDate8(sicoobAt(header, 144, 8));
    if (sicoobInteger(sicoobAt(lote, 200, 6)) != 0)
        comp->DataCreditoLanc = sicoobDate8(sicoobAt(lote, 200, 8));
    if (comp->LeCedenteRetorno) {
        cedente->TipoInscricao = pessoaFisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
        cedente->Nome = nome;
        try {
            cedente->SetCNPJCPF(inscricao);
        } catch (const ERUVeException&) {
            // A tax id the validator refuses is not taken; the titles are read either way.
        }
        cedente->SetAgencia(agencia);
        cedente->AgenciaDigito = QStringLiteral("0");
        cedente->SetConta(conta);
        cedente->ContaDigito = contaDigito;
    }
    cedente->SetConta(sicoobNoLeadingZeros(cedente->Conta()));

    comp->ListadeBoletos().Clear();
    TRUVeTitulo* titulo = nullptr;
    const int tamanho = sicoobReadLength();
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        const QString segmento = sicoobAt(linha, 14, 1);
        if (segmento == QLatin1String("T")) {
            titulo = comp->CriarTituloNaLista();
            titulo->SeuNumero = sicoobAt(linha, 106, 25).trimmed();
            titulo->NumeroDocumento = sicoobAt(linha, 59, 15);
            const QString codigo = sicoobAt(linha, 16, 2);
            titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(sicoobInteger(codigo)));
            titulo->OcorrenciaOriginal.SetCodeFromReturn(sicoobCode(codigo));
            titulo->SetVencimento(
                sicoobDate(sicoobAt(linha, 74, 2), sicoobAt(linha, 76, 2), sicoobAt(linha, 80, 2)));
            titulo->SetValorDocumento(sicoobAmount(sicoobAt(linha, 82, 15)));
            titulo->ValorDespesaCobranca = sicoobAmount(sicoobAt(linha, 199, 15));
            titulo->SetCarteira(sicoobAt(linha, 58, 1));
            sicoobStoreNossoNumero(titulo, sicoobAt(linha, 40, tamanho).trimmed());
            if (codigo == QLatin1String("06") || codigo == QLatin1String("09") ||
                codigo == QLatin1String("17"))
                titulo->CodigoLiquidacao = sicoobAt(linha, 214, 2);
            const QString tipoSacado = sicoobAt(linha, 133, 1);
            if (tipoSacado == QLatin1String("1")) {
                titulo->Sacado.Pessoa = TRUVePessoa::pFisica;
                titulo->Sacado.CNPJCPF = sicoobAt(linha, 138, 11);
            } else if (tipoSacado == QLatin1String("2")) {
                titulo->Sacado.Pessoa = TRUVePessoa::pJuridica;
                titulo->Sacado.CNPJCPF = sicoobAt(linha, 135, 14);
            } else {
                titulo->Sacado.Pessoa = TRUVePessoa::pOutras;
            }
            titulo->Sacado.NomeSacado = sicoobAt(linha, 149, 40).trimmed();
            for (int m = 0; m < 5; ++m) {
                const qint64 motivo = sicoobInteger(sicoobAt(linha, 214 + 2 * m, 2));
                if (motivo == 0)
                    continue;
                titulo->MotivoRejeicaoComando << padLeft(QString::number(motivo), 2);
                titulo->DescricaoMotivoRejeicaoComando
                    << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, int(motivo));
            }
            continue;
        }
        if (!titulo)
            continue;
        if (segmento == QLatin1String("U")) {
            if (sicoobInteger(sicoobAt(linha, 138, 6)) != 0)
                titulo->DataOcorrencia = sicoobDate8(sicoobAt(linha, 138, 8));
            if (sicoobInteger(sicoobAt(linha, 146, 6)) != 0)
                titulo->DataCredito = sicoobDate8(sicoobAt(linha, 146, 8));
            titulo->ValorPago = sicoobAmount(sicoobAt(linha, 78, 15));
            titulo->ValorMoraJuros = double(sicoobInteger(sicoobAt(linha, 18, 15))) / 100.0;
            titulo->ValorDesconto = sicoobAmount(sicoobAt(linha, 33, 15));
            titulo->ValorAbatimento = sicoobAmount(sicoobAt(linha, 48, 15));
            titulo->ValorIOF = sicoobAmount(sicoobAt(linha, 63, 15));
            titulo->ValorRecebido = sicoobAmount(sicoobAt(linha, 93, 15));
            titulo->ValorOutrasDespesas = sicoobAmount(sicoobAt(linha, 108, 15));
            titulo->ValorOutrosCreditos = sicoobAmount(sicoobAt(linha, 123, 15));
        } else if (segmento == QLatin1String("W")) {
            const QString motivo = sicoobAt(linha, 29, 2);
            titulo->MotivoRejeicaoComando << motivo;
            titulo->DescricaoMotivoRejeicaoComando << CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(int(sicoobInteger(sicoobAt(linha, 16, 2)))), motivo);
        }
    }
}

void TRUVeBancoSicoob::LerRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString header = ARetorno.value(0);
    const QString primeira = ARetorno.value(1);
    if (sicoobAt(header, 1, 9) != QLatin1String("02RETORNO"))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());
    // A file of another account would settle this account's titles.
    if (!comp->LeCedenteRetorno)
        sicoobCheckAccount(cedente, sicoobAt(primeira, 4, 14).trimmed(), sicoobAt(primeira, 18, 4).trimmed(),
                           sicoobAt(primeira, 23, 8).trimmed(), sicoobAt(primeira, 31, 1));

    comp->DataArquivo = sicoobDate6(sicoobAt(header, 95, 6));
    comp->NumeroArquivo = int(sicoobInteger(sicoobAt(header, 101, 7)));
    comp->DataCreditoLanc = sicoobDate6(sicoobAt(primeira, 111, 6));
    if (comp->LeCedenteRetorno) {
        cedente->CodigoCedente = sicoobAt(header, 32, 8).trimmed();
        cedente->Nome = sicoobAt(header, 47, 30).trimmed();
        cedente->TipoInscricao = sicoobInteger(sicoobAt(primeira, 2, 2)) == 11
                                     ? TRUVePessoaCedente::pFisica
                                     : TRUVePessoaCedente::pJuridica;
        try {
            cedente->SetCNPJCPF(sicoobAt(primeira, 4, 14).trimmed());
        } catch (const ERUVeException&) {
            // A tax id the validator refuses is not taken; the titles are read either way.
        }
        cedente->SetAgencia(sicoobAt(primeira, 18, 4).trimmed());
        cedente->AgenciaDigito = sicoobAt(primeira, 22, 1);
        cedente->SetConta(sicoobAt(primeira, 23, 8).trimmed());
        cedente->ContaDigito = sicoobAt(primeira, 31, 1);
    }

    comp->ListadeBoletos().Clear();
    const int tamanho = sicoobReadLength();
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        if (!linha.startsWith(QLatin1Char('1')))
            continue;
        TRUVeTitulo* titulo = comp->CriarTituloNaLista();
        titulo->SeuNumero = sicoobAt(linha, 38, 25);
        titulo->NumeroDocumento = sicoobAt(linha, 117, 10);
        const QString codigo = sicoobAt(linha, 109, 2);
        titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(sicoobInteger(codigo)));
        titulo->OcorrenciaOriginal.SetCodeFromReturn(sicoobCode(codigo));
        titulo->DataOcorrencia = sicoobDate6(sicoobAt(linha, 111, 6));
        titulo->SetVencimento(sicoobDate6(sicoobAt(linha, 147, 6)));
        titulo->SetValorDocumento(sicoobAmount(sicoobAt(linha, 153, 13)));
        titulo->ValorIOF = sicoobAmount(sicoobAt(linha, 215, 13));
        titulo->ValorAbatimento = sicoobAmount(sicoobAt(linha, 228, 13));
        titulo->ValorDesconto = sicoobAmount(sicoobAt(linha, 241, 13));
        titulo->ValorMoraJuros = double(sicoobInteger(sicoobAt(linha, 267, 13))) / 100.0;
        titulo->ValorOutrosCreditos = sicoobAmount(sicoobAt(linha, 280, 13));
        titulo->ValorRecebido = sicoobAmount(sicoobAt(linha, 254, 13));
        {
            // "01" is wallet 1: the one-character wallet keeps the number, not its first digit.
            bool ok = false;
            const int carteira = sicoobAt(linha, 107, 2).trimmed().toInt(&ok);
            titulo->SetCarteira(ok ? QString::number(carteira) : sicoobAt(linha, 107, 2).trimmed());
        }
        sicoobStoreNossoNumero(titulo, sicoobAt(linha, 67, tamanho).trimmed());
        titulo->ValorDespesaCobranca = sicoobAmount(sicoobAt(linha, 182, 7));
        titulo->ValorOutrasDespesas = sicoobAmount(sicoobAt(linha, 189, 13));
        if (sicoobInteger(sicoobAt(linha, 176, 6)) != 0)
            titulo->DataCredito = sicoobDate6(sicoobAt(linha, 176, 6));
    }
}
