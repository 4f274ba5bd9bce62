// Banco Original and Banco Industrial do Brasil: the occurrence and motive tables both banks share.
#include "bankslip/banks/ruve_banco_original.h"

#include "bankslip/bankslip_text.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

struct OriginalOcorrencia {
    int codigo;
    O tipo;
};

const std::vector<OriginalOcorrencia>& originalOcorrencias() {
    static const std::vector<OriginalOcorrencia> t = {
        {1, O::toRetornoEntradaConfirmadaNaCip},
        {2, O::toRetornoRegistroConfirmado},
        {3, O::toRetornoRegistroRecusado},
        {5, O::toRetornoDadosAlterados},
        {6, O::toRetornoLiquidado},
        {8, O::toRetornoLiquidadoEmCartorio},
        {9, O::toRetornoBaixaAutomatica},
        {10, O::toRetornoBaixaPorTerSidoLiquidado},
        {12, O::toRetornoAbatimentoConcedido},
        {13, O::toRetornoAbatimentoCancelado},
        {14, O::toRetornoVencimentoAlterado},
        {15, O::toRetornoBaixaRejeitada},
        {16, O::toRetornoInstrucaoRejeitada},
        {19, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {20, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {22, O::toRetornoAlteracaoSeuNumero},
        {23, O::toRetornoEncaminhadoACartorio},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar},
        {40, O::toRetornoDebitoTarifas},
        {43, O::toRetornoBaixaPorProtesto},
        {96, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {97, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {98, O::toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {99, O::toRetornoDebitoMensalTarifasSustacaoProtestos},
    };
    return t;
}

const QHash<int, QString>& originalDescricoes() {
    static const QHash<int, QString> t = {
        {int(O::toRetornoEntradaConfirmadaNaCip), QStringLiteral("01-Confirma Entrada Título na CIP")},
        {int(O::toRetornoRegistroConfirmado), QStringLiteral("02–Entrada Confirmada")},
        {int(O::toRetornoRegistroRecusado), QStringLiteral("03–Entrada Rejeitada")},
        {int(O::toRetornoDadosAlterados), QStringLiteral("05-Campo Livre Alterado")},
        {int(O::toRetornoLiquidado), QStringLiteral("06-Liquidação Normal")},
        {int(O::toRetornoLiquidadoEmCartorio), QStringLiteral("08-Liquidação em Cartório")},
        {int(O::toRetornoBaixaAutomatica), QStringLiteral("09-Baixa Automática")},
        {int(O::toRetornoBaixaPorTerSidoLiquidado), QStringLiteral("10-Baixa por ter sido liquidado")},
        {int(O::toRetornoAbatimentoConcedido), QStringLiteral("12-Confirma Abatimento")},
        {int(O::toRetornoAbatimentoCancelado), QStringLiteral("13-Abatimento Cancelado")},
        {int(O::toRetornoVencimentoAlterado), QStringLiteral("14-Vencimento Alterado")},
        {int(O::toRetornoBaixaRejeitada), QStringLiteral("15-Baixa Rejeitada")},
        {int(O::toRetornoInstrucaoRejeitada), QStringLiteral("16-Instrução Rejeitadas")},
        {int(O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente),
         QStringLiteral("19-Confirma Recebimento de Ordem de Protesto")},
        {int(O::toRetornoAlteracaoSeuNumero), QStringLiteral("22-Seu número alterado")},
        {int(O::toRetornoEncaminhadoACartorio), QStringLiteral("23-Título enviado para cartório")},
        {int(O::toRetornoRecebimentoInstrucaoNaoProtestar),
         QStringLiteral("24-Confirma recebimento de ordem de não protestar")},
        {int(O::toRetornoDebitoTarifas), QStringLiteral("40-Tarifa de Entrada (debitada na Liquidação)")},
        {int(O::toRetornoBaixaPorProtesto), QStringLiteral("43-Baixado por ter sido protestado")},
        {int(O::toRetornoDebitoMensalTarifasOutrasInstrucoes),
         QStringLiteral("96, 97 e 98-Tarifas - Mês Anterior")},
        {int(O::toRetornoDebitoMensalTarifasSustacaoProtestos),
         QStringLiteral("99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior")},
    };
    return t;
}

using OriginalMotivos = QHash<QString, QString>;

const OriginalMotivos& originalMotivosBaixa() {
    static const OriginalMotivos t = {
        {QStringLiteral("05"),
         QStringLiteral("05 - Solicitação de baixa para título já baixado ou liquidado")},
        {QStringLiteral("06"),
         QStringLiteral("06 - Solicitação de baixa para título não registrado no sistema")},
        {QStringLiteral("08"), QStringLiteral("08 - Solicitação de baixa para título em float")},
    };
    return t;
}

const OriginalMotivos& originalMotivosInstrucao() {
    static const OriginalMotivos t = {
        {QStringLiteral("04"), QStringLiteral("04 - Data de vencimento não numérica ou inválida")},
        {QStringLiteral("05"), QStringLiteral("05 - Data de Vencimento inválida ou fora do prazo mínimo")},
        {QStringLiteral("14"), QStringLiteral("14 - Registro em duplicidade")},
        {QStringLiteral("19"),
         QStringLiteral("19 - Data de desconto inválida ou maior que a data de vencimento")},
        {QStringLiteral("20"), QStringLiteral("20 - Campo livre não informado")},
        {QStringLiteral("21"), QStringLiteral("21 - Título não registrado no sistema")},
        {QStringLiteral("22"), QStringLiteral("22 - Título baixado ou liquidado")},
        {QStringLiteral("26"), QStringLiteral("26 - Espécie de documento inválida")},
        {QStringLiteral("27"),
         QStringLiteral("27 - Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório")},
        {QStringLiteral("28"), QStringLiteral("28 - Título tem instrução de cartório ativa")},
        {QStringLiteral("29"), QStringLiteral("29 - Título não tem instrução de carteira ativa")},
        {QStringLiteral("30"), QStringLiteral("30 - Existe instrução de não protestar, ativa para o título")},
        {QStringLiteral("36"), QStringLiteral("36 - Valor de permanência (mora) não numérico")},
        {QStringLiteral("37"),
         QStringLiteral("37 - Título Descontado – Instrução não permitida para a carteira")},
        {QStringLiteral("38"), QStringLiteral("38 - Valor do abatimento não numérico ou maior que a soma do "
                                              "valor do título permanência + multa")},
        {QStringLiteral("39"), QStringLiteral("39 - Título em cartório")},
        {QStringLiteral("40"),
         QStringLiteral("40 - Instrução recusada – Reprovado no Represamento para Análise")},
        {QStringLiteral("44"), QStringLiteral("44 - Título zerado ou em branco; ou não numérico na remessa")},
        {QStringLiteral("51"), QStringLiteral("51 - Tipo/Número de Inscrição Sacador/Avalista Inválido")},
        {QStringLiteral("53"), QStringLiteral("53 - Prazo de vencimento do título excede ao da contratação")},
        {QStringLiteral("57"),
         QStringLiteral("57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de "
                        "protesto ou prazo para protesto inválido")},
        {QStringLiteral("AA"), QStringLiteral("AA - Serviço de cobrança inválido")},
        {QStringLiteral("AE"), QStringLiteral("AE - Título não possui abatimento")},
        {QStringLiteral("AG"),
         QStringLiteral("AG - Movimento não permitido – Título à vista ou contra apresentação")},
        {QStringLiteral("AH"), QStringLiteral("AH - Cancelamento de valores inválidos")},
        {QStringLiteral("AI"), QStringLiteral("AI - Nossa carteira inválida")},
        {QStringLiteral("AK"), QStringLiteral("AK - Título pertence a outro cliente")},
        {QStringLiteral("AU"), QStringLiteral("AU - Data da ocorrência inválida")},
        {QStringLiteral("AY"),
         QStringLiteral("AY - Título deve estar em aberto e vencido para acatar protesto")},
        {QStringLiteral("CB"), QStringLiteral("CB - Título possui protesto efetivado/a efetivar hoje")},
        {QStringLiteral("CT"), QStringLiteral("CT - Título já baixado")},
        {QStringLiteral("CW"), QStringLiteral("CW - Título já transferido")},
        {QStringLiteral("DO"), QStringLiteral("DO - Título em Prejuízo")},
        {QStringLiteral("JK"), QStringLiteral("JK - Produto não permite alteração de valor de título")},
        {QStringLiteral("JQ"), QStringLiteral("JQ - Título em Correspondente – Não alterar Valor")},
        {QStringLiteral("JS"), QStringLiteral("JS - Título possui Descontos/Abto/Mora/Multa")},
        {QStringLiteral("JT"), QStringLiteral("JT - Título possui Agenda de Protesto/Devolução")},
    };
    return t;
}

// Entry refusals: the bank names each by its own code.
const OriginalMotivos& originalMotivosRecusa() {
    static const OriginalMotivos t = {
        {QStringLiteral("03"),
         QStringLiteral("03 - CEP inválido – Não temos cobrador – Cobrador não Localizado")},
        {QStringLiteral("04"), QStringLiteral("04 - Sigla do Estado inválida")},
        {QStringLiteral("05"), QStringLiteral("05 - Data de Vencimento inválida ou fora do prazo mínimo")},
        {QStringLiteral("06"), QStringLiteral("06 - Código do Banco inválido")},
        {QStringLiteral("08"), QStringLiteral("08 - Nome do sacado não informado")},
        {QStringLiteral("10"), QStringLiteral("10 - Logradouro não informado")},
        {QStringLiteral("14"), QStringLiteral("14 - Registro em duplicidade")},
        {QStringLiteral("19"),
         QStringLiteral("19 - Data de desconto inválida ou maior que a data de vencimento")},
        {QStringLiteral("20"), QStringLiteral("20 - Valor de IOF não numérico")},
        {QStringLiteral("21"), QStringLiteral("21 - Movimento para título não cadastrado no sistema")},
        {QStringLiteral("22"),
         QStringLiteral("22 - Valor de desconto + abatimento maior que o valor do título")},
        {QStringLiteral("25"), QStringLiteral("25 - CNPJ ou CPF do sacado inválido (aceito com restrições)")},
        {QStringLiteral("26"), QStringLiteral("26 - Espécie de documento inválida")},
        {QStringLiteral("27"), QStringLiteral("27 - Data de emissão do título inválida")},
        {QStringLiteral("28"), QStringLiteral("28 - Seu número não informado")},
        {QStringLiteral("29"), QStringLiteral("29 - CEP é igual a espaço ou zeros; ou não numérico")},
        {QStringLiteral("30"), QStringLiteral("30 - Valor do título não numérico ou inválido")},
        {QStringLiteral("36"), QStringLiteral("36 - Valor de permanência (mora) não numérico ")},
        {QStringLiteral("37"), QStringLiteral("37 - Valor de permanência inconsistente, pois, dentro de um "
                                              "mês, será maior que o valor do título")},
        {QStringLiteral("38"), QStringLiteral("38 - Valor de desconto/abatimento não numérico ou inválido")},
        {QStringLiteral("39"), QStringLiteral("39 - Valor de abatimento não numérico")},
        {QStringLiteral("42"),
         QStringLiteral("42 - Título já existente em nossos registros. Nosso número não aceito ")},
        {QStringLiteral("43"), QStringLiteral("43 - Título enviado em duplicidade nesse movimento")},
        {QStringLiteral("44"), QStringLiteral("44 - Título zerado ou em branco; ou não numérico na remessa")},
        {QStringLiteral("46"),
         QStringLiteral("46 - Título enviado fora da faixa de Nosso Número, es1ipulada para o cliente.")},
        {QStringLiteral("51"), QStringLiteral("51 - Tipo/Número de Inscrição Sacador/Avalista Inválido")},
        {QStringLiteral("52"), QStringLiteral("52 - Sacador/Avalista não informado")},
        {QStringLiteral("53"), QStringLiteral("53 - Prazo de vencimento do título excede ao da contratação")},
        {QStringLiteral("54"), QStringLiteral("54 - Banco informado não é nosso correspondente 140-142")},
        {QStringLiteral("55"), QStringLiteral("55 - Banco correspondente informado não cobra este CEP ou não "
                                              "possui faixas de CEP cadastradas")},
        {QStringLiteral("56"), QStringLiteral("56 - Nosso número no correspondente não foi informado")},
        {QStringLiteral("57"),
         QStringLiteral("57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de "
                        "protesto ou prazo para protesto inválido.")},
        {QStringLiteral("58"),
         QStringLiteral("58 - Entradas Rejeitadas – Reprovado no Represamento para Análise")},
        {QStringLiteral("60"), QStringLiteral("60 - CNPJ/CPF do sacado inválido – título recusado")},
        {QStringLiteral("87"), QStringLiteral("87 - Excede Prazo máximo entre emissão e vencimento")},
        {QStringLiteral("AA"), QStringLiteral("AA - Serviço de cobrança inválido")},
        {QStringLiteral("AB"), QStringLiteral("AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros")},
        {QStringLiteral("AE"), QStringLiteral("AE - Título não possui abatimento")},
        {QStringLiteral("AG"),
         QStringLiteral("AG - Movto não permitido para título À Vista/Contra Apresentação")},
        {QStringLiteral("AH"), QStringLiteral("AH - Cancelamento de Valores Inválidos")},
        {QStringLiteral("AI"), QStringLiteral("AI - Nossa carteira inválida")},
        {QStringLiteral("AJ"), QStringLiteral("AJ - Modalidade com bancos correspondentes inválida")},
        {QStringLiteral("AK"), QStringLiteral("AK - Título pertence a outro cliente")},
        {QStringLiteral("AL"), QStringLiteral("AL - Sacado impedido de entrar nesta cobrança")},
        {QStringLiteral("AT"), QStringLiteral("AT - Valor Pago Inválido")},
        {QStringLiteral("AU"), QStringLiteral("AU - Data da ocorrência inválida")},
        {QStringLiteral("AV"), QStringLiteral("AV - Valor da tarifa de cobrança inválida")},
        {QStringLiteral("AX"), QStringLiteral("AX - Título em pagamento parcial")},
        {QStringLiteral("AY"), QStringLiteral("AY - Título em Aberto e Vencido para acatar protestol")},
        {QStringLiteral("BA"), QStringLiteral("BA - Banco Correspondente Recebedor não é o Cobrador Atual")},
        {QStringLiteral("BB"), QStringLiteral("BB - Título deve estar em cartório para baixar")},
        {QStringLiteral("BC"), QStringLiteral("BC - Análise gerencial-sacado inválido p/operação crédito")},
        {QStringLiteral("BD"), QStringLiteral("BD - Análise gerencial-sacado inadimplente")},
        {QStringLiteral("BE"), QStringLiteral("BE - Análise gerencial-sacado difere do exigido")},
        {QStringLiteral("BF"),
         QStringLiteral("BF - Análise gerencial-vencto excede vencto da operação de crédito")},
        {QStringLiteral("BG"), QStringLiteral("BG - Análise gerencial-sacado com baixa liquidez")},
        {QStringLiteral("BH"), QStringLiteral("BH - Análise gerencial-sacado excede concentração")},
        {QStringLiteral("CC"), QStringLiteral("CC - Valor de iof incompatível com a espécie documento")},
        {QStringLiteral("CD"), QStringLiteral("CD - Efetivação de protesto sem agenda válida")},
        {QStringLiteral("CE"), QStringLiteral("CE - Título não aceito - pessoa física")},
        {QStringLiteral("CF"), QStringLiteral("CF - Excede prazo máximo da entrada ao vencimento")},
        {QStringLiteral("CG"), QStringLiteral("CG - Título não aceito – por análise gerencial")},
        {QStringLiteral("CH"), QStringLiteral("CH - Título em espera – em análise pelo banco")},
        {QStringLiteral("CJ"), QStringLiteral("CJ - Análise gerencial-vencto do titulo abaixo przcurto")},
        {QStringLiteral("CK"), QStringLiteral("CK - Análise gerencial-vencto do titulo abaixo przlongo")},
        {QStringLiteral("CS"), QStringLiteral("CS - Título rejeitado pela checagem de duplicatas")},
        {QStringLiteral("DA"),
         QStringLiteral("DA - Análise gerencial – Entrada de Título Descontado com limite cancelado")},
        {QStringLiteral("DB"),
         QStringLiteral("DB - Análise gerencial – Entrada de Título Descontado com limite vencido")},
        {QStringLiteral("DC"), QStringLiteral("DC - Análise gerencial - cedente com limite cancelado")},
        {QStringLiteral("DD"),
         QStringLiteral("DD - Análise gerencial – cedente é sacado e teve seu limite cancelado")},
        {QStringLiteral("DE"), QStringLiteral("DE - Análise gerencial - apontamento no Serasa")},
        {QStringLiteral("DG"), QStringLiteral("DG - Endereço sacador/avalista não informado")},
        {QStringLiteral("DH"), QStringLiteral("DH - Cep do sacador/avalista não informado")},
        {QStringLiteral("DI"), QStringLiteral("DI - Cidade do sacador/avalista não informado")},
        {QStringLiteral("DJ"), QStringLiteral("DJ - Estado do sacador/avalista inválido ou n informado")},
        {QStringLiteral("DM"), QStringLiteral("DM - Cliente sem Código de Flash cadastrado no cobrador")},
        {QStringLiteral("DN"), QStringLiteral("DN - Título Descontado com Prazo ZERO – Recusado")},
        {QStringLiteral("DP"),
         QStringLiteral("DP - Data de Referência menor que a Data de Emissão do Título")},
        {QStringLiteral("DT"), QStringLiteral("DT - Nosso Número do Correspondente não deve ser informado")},
        {QStringLiteral("EB"),
         QStringLiteral("EB - HSBC não aceita endereço de sacado com mais de 38 caracteres")},
        {QStringLiteral("G1"), QStringLiteral("G1 - Endereço do sacador incompleto ( lei 12.039)")},
        {QStringLiteral("G2"), QStringLiteral("G2 - Sacador impedido de movimentar")},
        {QStringLiteral("G3"), QStringLiteral("G3 - Concentração de cep não permitida")},
        {QStringLiteral("G4"), QStringLiteral("G4 - Valor do título não permitido")},
        {QStringLiteral("HA"), QStringLiteral("HA - Serviço e Modalidade Incompatíveis")},
        {QStringLiteral("HB"), QStringLiteral("HB - Inconsistências entre Registros Título e Sacador")},
        {QStringLiteral("HC"), QStringLiteral("HC - Ocorrência não disponível")},
        {QStringLiteral("HD"), QStringLiteral("HD - Título com Aceite")},
        {QStringLiteral("HF"), QStringLiteral("HF - Baixa Liquidez do Sacado")},
        {QStringLiteral("HG"), QStringLiteral("HG - Sacado Informou que não paga Boletos")},
        {QStringLiteral("HH"), QStringLiteral("HH - Sacado não confirmou a Nota Fiscal")},
        {QStringLiteral("HI"), QStringLiteral("HI - Checagem Prévia não Efetuada")},
        {QStringLiteral("HJ"), QStringLiteral("HJ - Sacado desconhece compra e Nota Fiscal")},
        {QStringLiteral("HK"), QStringLiteral("HK - Compra e Nota Fiscal canceladas pelo sacado")},
        {QStringLiteral("HL"), QStringLiteral("HL - Concentração além do permitido pela área de Crédito")},
        {QStringLiteral("HM"), QStringLiteral("HM - Vencimento acima do permitido pelo área de Crédito")},
        {QStringLiteral("HN"), QStringLiteral("HN - Excede o prazo limite da operação")},
        {QStringLiteral("IX"), QStringLiteral("IX - Título de Cartão de Crédito não aceita instruções")},
        {QStringLiteral("JB"), QStringLiteral("JB - Título de Cartão de Crédito inválido para o Produto")},
        {QStringLiteral("JC"), QStringLiteral("JC - Produto somente para Cartão de Crédito")},
        {QStringLiteral("JH"), QStringLiteral("JH - CB Direta com operação de Desconto Automático")},
        {QStringLiteral("JI"),
         QStringLiteral("JI - Espécie de Documento incompatível para produto de Cartão de Crédito")},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeBancoOriginalFamilia::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const OriginalOcorrencia& o : originalOcorrencias())
        if (o.codigo == CodOcorrencia)
            return o.tipo;
    return O::toTipoOcorrenciaNenhum;
}

// The inverse of the return table, so that a code read and its type agree: the first code of a type.
QString TRUVeBancoOriginalFamilia::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    for (const OriginalOcorrencia& o : originalOcorrencias())
        if (o.tipo == TipoOcorrencia)
            return twoDigitCode(o.codigo);
    return QString();
}

QString TRUVeBancoOriginalFamilia::CodOcorrenciaToDescricao(int CodOcorrencia) {
    return originalDescricoes().value(int(CodOcorrenciaToTipo(CodOcorrencia)));
}

QString TRUVeBancoOriginalFamilia::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    return originalDescricoes().value(int(TipoOcorrencia), QStringLiteral("Outras ocorrências"));
}

QString TRUVeBancoOriginalFamilia::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                                const QString& CodMotivo) {
    bool numerico = false;
    const int n = CodMotivo.trimmed().toInt(&numerico);
    const OriginalMotivos* grupo = nullptr;
    QString chave;
    if (TipoOcorrencia == O::toRetornoBaixaRejeitada) {
        grupo = &originalMotivosBaixa();
        chave = twoDigitCode(numerico ? n : 0);
    } else if (TipoOcorrencia == O::toRetornoInstrucaoRejeitada ||
               TipoOcorrencia == O::toRetornoRegistroRecusado) {
        grupo = TipoOcorrencia == O::toRetornoInstrucaoRejeitada ? &originalMotivosInstrucao()
                                                                 : &originalMotivosRecusa();
        chave = numerico && n >= 0 && n <= 99 ? twoDigitCode(n) : CodMotivo;
    } else {
        return QString();
    }
    const auto it = grupo->constFind(chave);
    if (it != grupo->constEnd())
        return it.value();
    return padLeft(CodMotivo, 2) + QStringLiteral(" - Outros motivos");
}
