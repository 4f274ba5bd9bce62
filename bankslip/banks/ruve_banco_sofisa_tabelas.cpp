// Banco Sofisa: the occurrence and motive tables of both its layouts.
#include "bankslip/banks/ruve_banco_sofisa.h"

#include "bankslip/banks/ruve_banco_sofisa_motivos.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Return codes and their types; the first code of a type is the one a type is written back as.
struct Sofisa400Ocorrencia {
    int codigo;
    O tipo;
    const char* santander;
    const char* propria;
};

const std::vector<Sofisa400Ocorrencia>& sofisa400Ocorrencias() {
    static const std::vector<Sofisa400Ocorrencia> t = {
        {2, O::toRetornoEntradaConfirmadaNaCip, "Entrada Confirmada", "Entrada Confirmada"},
        {3, O::toRetornoRemessaRejeitada, "Entrada Rejeitada - ver motivo", "Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "Liquidação Normal", "Liquidação Normal"},
        {8, O::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório", "Liquidação em Cartório"},
        {9, O::toRetornoBaixaAutomatica, "Baixa Automática", "Baixa Automática"},
        {12, O::toRetornoAbatimentoConcedido, "Confirma Abatimento", "Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "Abatimento Cancelado", "Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "Vencimento Alterado", "Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "Baixa Rejeitada - ver motivo", "Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "Instrução Rejeitada - ver motivo", "Instrução Rejeitada"},
        {19, O::toRetornoConfInstrucaoProtesto, "Confirma Recebimento de Ordem de Protesto",
         "Confirma Recebimento de Ordem de Protesto"},
        {20, O::toRetornoConfInstrucaoSustacaoProtesto, "Confirma Recebimento de Ordem de Sustação",
         "Confirma Recebimento de Ordem de Sustação"},
        {22, O::toRetornoAlteracaoSeuNumero, "Seu número alterado", "Seu número alterado"},
        {23, O::toRetornoEncaminhadoACartorio, "Título enviado para cartório",
         "Título enviado para cartório"},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar",
         "Confirma recebimento de ordem de não protestar"},
        {28, O::toRetornoDebitoTarifas, "Débito de Tarifas/Custas – Correspondentes",
         "Débito de Tarifas/Custas - Correspondentes"},
        {43, O::toRetornoBaixaPorProtesto, "Baixado por ter sido protestado",
         "Baixado por ter sido protestado"},
        // Codes that share a type listed above.
        {10, O::toRetornoLiquidado, nullptr, nullptr},
        {40, O::toRetornoDebitoTarifas, nullptr, nullptr},
    };
    return t;
}

const Sofisa400Ocorrencia* sofisa400PorTipo(O tipo) {
    for (const Sofisa400Ocorrencia& o : sofisa400Ocorrencias())
        if (o.tipo == tipo && o.santander)
            return &o;
    return nullptr;
}

} // namespace
} // namespace talvex::bankslip

namespace talvex::bankslip::sofisaMotivos {

// The texts as the bank sends them through Santander; under its own code every en dash is a hyphen.
const std::vector<Motivo>& baixa() {
    static const std::vector<Motivo> t = {
        {"05", "Solicitação de baixa para título já baixado ou liquidado"},
        {"06", "Solicitação de baixa para título não registrado no sistema"},
        {"08", "Solicitação de baixa para título em float"},
    };
    return t;
}

const std::vector<Motivo>& instrucao() {
    static const std::vector<Motivo> t = {
        {"04", "Data de vencimento não numérica ou inválida"},
        {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
        {"14", "Registro em duplicidade"},
        {"19", "Data de desconto inválida ou maior que a data de vencimento"},
        {"20", "Campo livre não informado"},
        {"21", "Título não registrado no sistema"},
        {"22", "Título baixado ou liquidado"},
        {"26", "Espécie de documento inválida"},
        {"27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
        {"28", "Título tem instrução de cartório ativa"},
        {"29", "Título não tem instrução de carteira ativa"},
        {"30", "Existe instrução de não protestar, ativa para o título"},
        {"36", "Valor de permanência (mora) não numérico"},
        {"37", "Título Descontado – Instrução não permitida para a carteira"},
        {"38",
         "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
        {"39", "Título em cartório"},
        {"40", "Instrução recusada – Reprovado no Represamento para Análise"},
        {"44", "Título zerado ou em branco; ou não numérico na remessa"},
        {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
        {"53", "Prazo de vencimento do título excede ao da contratação"},
        {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo "
               "para protesto inválido."},
        {"AA", "Serviço de cobrança inválido"},
        {"AE", "Título não possui abatimento"},
        {"AG", "Movimento não permitido – Título à vista ou contra apresentação"},
        {"AH", "Cancelamento de valores inválidos"},
        {"AI", "Nossa carteira inválida"},
        {"AK", "Título pertence a outro cliente"},
        {"AU", "Data da ocorrência inválida"},
        {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
        {"CB", "Título possui protesto efetivado/a efetivar hoje"},
        {"CT", "Título já baixado"},
        {"CW", "Título já transferido"},
        {"DO", "Título em Prejuízo"},
        {"JK", "Produto não permite alteração de valor de título"},
        {"JQ", "Título em Correspondente – Não alterar Valor"},
        {"JS", "Título possui Descontos/Abto/Mora/Multa"},
        {"JT", "Título possui Agenda de Protesto/Devolução"},
        {"99", "Ocorrência desconhecida na remessa"},
    };
    return t;
}

const std::vector<Motivo>& entrada() {
    static const std::vector<Motivo> t = {
        {"03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
        {"04", "Sigla do Estado inválida"},
        {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
        {"06", "Código do Banco inválido"},
        {"08", "Nome do sacado não informado"},
        {"10", "Logradouro não informado"},
        {"14", "Registro em duplicidade"},
        {"19", "Data de desconto inválida ou maior que a data de vencimento"},
        {"20", "Valor de IOF não numérico"},
        {"21", "Movimento para título não cadastrado no sistema"},
        {"22", "Valor de desconto + abatimento maior que o valor do título"},
        {"25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
        {"26", "Espécie de documento inválida"},
        {"27", "Data de emissão do título inválida"},
        {"28", "Seu número não informado"},
        {"29", "CEP é igual a espaço ou zeros; ou não numérico"},
        {"30", "Valor do título não numérico ou inválido"},
        {"36", "Valor de permanência (mora) não numérico"},
        {"37",
         "Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
        {"38", "Valor de desconto/abatimento não numérico ou inválido"},
        {"39", "Valor de abatimento não numérico"},
        {"42", "Título já existente em nossos registros. Nosso número não aceito"},
        {"43", "Título enviado em duplicidade nesse movimento"},
        {"44", "Título zerado ou em branco; ou não numérico na remessa"},
        {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
        {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
        {"52", "Sacador/Avalista não informado"},
        {"53", "Prazo de vencimento do título excede ao da contratação"},
        {"54", "Banco informado não é nosso correspondente 140-142"},
        {"55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
        {"56", "Nosso número no correspondente não foi informado"},
        {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo "
               "para protesto inválido"},
        {"58", "Entradas Rejeitadas – Reprovado no Represamento para Análise"},
        {"60", "CNPJ/CPF do sacado inválido – título recusado"},
        {"87", "Excede Prazo máximo entre emissão e vencimento"},
        {"AA", "Serviço de cobrança inválido"},
        {"AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
        {"AE", "Título não possui abatimento"},
        {"AG", "Movto não permitido para título À Vista/Contra Apresentação"},
        {"AH", "Cancelamento de Valores Inválidos"},
        {"AI", "Nossa carteira inválida"},
        {"AJ", "Modalidade com bancos correspondentes inválida"},
        {"AK", "Título pertence a outro cliente"},
        {"AL", "Sacado impedido de entrar nesta cobrança"},
        {"AT", "Valor Pago Inválido"},
        {"AU", "Data da ocorrência inválida"},
        {"AV", "Valor da tarifa de cobrança inválida"},
        {"AX", "Título em pagamento parcial"},
        {"AY", "Título em Aberto e Vencido para acatar protestol"},
        {"BA", "Banco Correspondente Recebedor não é o Cobrador Atual"},
        {"BB", "Título deve estar em cartório para baixar"},
        {"BC", "Análise gerencial-sacado inválido p/operação crédito"},
        {"BD", "Análise gerencial-sacado inadimplente"},
        {"BE", "Análise gerencial-sacado difere do exigido"},
        {"BF", "Análise gerencial-vencto excede vencto da operação de crédito"},
        {"BG", "Análise gerencial-sacado com baixa liquidez"},
        {"BH", "Análise gerencial-sacado excede concentração"},
        {"CC", "Valor de iof incompatível com a espécie documento"},
        {"CD", "Efetivação de protesto sem agenda válida"},
        {"CE", "Título não aceito - pessoa física"},
        {"CF", "Excede prazo máximo da entrada ao vencimento"},
        {"CG", "Título não aceito – por análise gerencial"},
        {"CH", "Título em espera – em análise pelo banco"},
        {"CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
        {"CK", "Análise gerencial-vencto do titulo abaixo przlongo"},
        {"CS", "Título rejeitado pela checagem de duplicatas"},
        {"DA", "Análise gerencial – Entrada de Título Descontado com limite cancelado"},
        {"DB", "Análise gerencial – Entrada de Título Descontado com limite vencido"},
        {"DC", "Análise gerencial - cedente com limite cancelado"},
        {"DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado"},
        {"DE", "Análise gerencial - apontamento no Serasa"},
        {"DG", "Endereço sacador/avalista não informado"},
        {"DH", "Cep do sacador/avalista não informado"},
        {"DI", "Cidade do sacador/avalista não informado"},
        {"DJ", "Estado do sacador/avalista inválido ou n informado"},
        {"DM", "Cliente sem Código de Flash cadastrado no cobrador"},
        {"DN", "Título Descontado com Prazo ZERO – Recusado"},
        {"DP", "Data de Referência menor que a Data de Emissão do Título"},
        {"DT", "Nosso Número do Correspondente não deve ser informado"},
        {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
        {"G1", "Endereço do sacador incompleto (lei 12.039)"},
        {"G2", "Sacador impedido de movimentar"},
        {"G3", "Concentração de cep não permitida"},
        {"G4", "Valor do título não permitido"},
        {"HA", "Serviço e Modalidade Incompatíveis"},
        {"HB", "Inconsistências entre Registros Título e Sacador"},
        {"HC", "Ocorrência não disponível"},
        {"HD", "Título com Aceite"},
        {"HF", "Baixa Liquidez do Sacado"},
        {"HG", "Sacado Informou que não paga Boletos"},
        {"HH", "Sacado não confirmou a Nota Fiscal"},
        {"HI", "Checagem Prévia não Efetuada"},
        {"HJ", "Sacado desconhece compra e Nota Fiscal"},
        {"HK", "Compra e Nota Fiscal canceladas pelo sacado"},
        {"HL", "Concentração além do permitido pela área de Crédito"},
        {"HM", "Vencimento acima do permitido pelo área de Crédito"},
        {"HN", "Excede o prazo limite da operação"},
        {"IX", "Título de Cartão de Crédito não aceita instruções"},
        {"JB", "Título de Cartão de Crédito inválido para o Produto"},
        {"JC", "Produto somente para Cartão de Crédito"},
        {"JH", "CB Direta com operação de Desconto Automático"},
        {"JI", "Espécie de Documento incompatível para produto de Cartão de Crédito"},
    };
    return t;
}

const char* texto(const std::vector<Motivo>& grupo, const QString& codigo) {
    const QString c = codigo.trimmed().toUpper();
    for (const Motivo& m : grupo)
        if (c == QLatin1String(m.codigo))
            return m.texto;
    return nullptr;
}

} // namespace talvex::bankslip::sofisaMotivos

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeBancoSofisaFamilia::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (CodOcorrencia == 1)
        return Propria() ? O::toRetornoEntradaConfirmadaNaCip : O::toRetornoOutrasOcorrencias;
    if (CodOcorrencia <= 0)
        return Propria() ? O::toTipoOcorrenciaNenhum : O::toRetornoOutrasOcorrencias;
    for (const Sofisa400Ocorrencia& o : sofisa400Ocorrencias())
        if (o.codigo == CodOcorrencia)
            return o.tipo;
    return O::toRetornoOutrasOcorrencias;
}

// The inverse of the return table; a type outside it has no code (empty) rather than stopping the caller.
QString TRUVeBancoSofisaFamilia::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    const Sofisa400Ocorrencia* o = sofisa400PorTipo(TipoOcorrencia);
    return o ? twoDigitCode(o->codigo) : QString();
}

QString TRUVeBancoSofisaFamilia::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const Sofisa400Ocorrencia* o = sofisa400PorTipo(TipoOcorrencia);
    return o ? QString::fromUtf8(Propria() ? o->propria : o->santander) : QString();
}

// A code outside the table has no text: the frame keeps the code read and names it "Outras Ocorrências".
QString TRUVeBancoSofisaFamilia::CodOcorrenciaToDescricao(int CodOcorrencia) {
    return TipoOcorrenciaToDescricao(CodOcorrenciaToTipo(CodOcorrencia));
}

QString TRUVeBancoSofisaFamilia::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                              const QString& CodMotivo) {
    const std::vector<sofisaMotivos::Motivo>* grupo = nullptr;
    if (TipoOcorrencia == O::toRetornoBaixaRejeitada)
        grupo = &sofisaMotivos::baixa();
    else if (TipoOcorrencia == O::toRetornoInstrucaoRejeitada)
        grupo = &sofisaMotivos::instrucao();
    else if (TipoOcorrencia == O::toRetornoRemessaRejeitada)
        grupo = &sofisaMotivos::entrada();
    else
        return QString();
    if (const char* t = sofisaMotivos::texto(*grupo, CodMotivo)) {
        QString texto = CodMotivo.trimmed().toUpper() + QLatin1Char(' ') + QString::fromUtf8(t);
        if (Propria())
            texto.replace(QChar(0x2013), QLatin1Char('-'));
        return texto;
    }
    return Propria() ? QStringLiteral("Código de motivo não reconhecido!")
                     : QStringLiteral("?? Código de motivo não reconhecido!");
}

TRUVeTipoOcorrencia TRUVeBancoSofisaFamilia::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2:
        return O::toRemessaBaixar;
    case 4:
        return O::toRemessaConcederAbatimento;
    case 5:
        return O::toRemessaCancelarAbatimento;
    case 6:
        return O::toRemessaAlterarVencimento;
    case 7:
        return O::toRemessaAlterarControleParticipante;
    case 8:
        return O::toRemessaAlterarNumeroControle;
    case 9:
        return O::toRemessaProtestar;
    case 18:
        return O::toRemessaCancelarInstrucaoProtesto;
    case 98:
        return O::toRemessaNaoProtestar;
    default:
        return O::toRemessaRegistrar;
    }
}
