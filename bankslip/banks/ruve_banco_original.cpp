// Banco Original and Banco Industrial do Brasil: digit, barcode, CNAB 400 remittance and return, and the
// occurrence and motive tables both banks share.
#include "bankslip/banks/ruve_banco_original.h"

#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_original_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>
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

// Modulus 10, weights 2, 1 from the right; a character that is not a digit adds nothing but takes its weight.
QString originalModulo10(const QString& texto) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        if (c.isDigit()) {
            const int p = c.digitValue() * peso;
            soma += p / 10 + p % 10;
        }
        peso = peso == 2 ? 1 : 2;
    }
    const int r = soma % 10;
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString originalNumeroTitulo(TRUVeTitulo* t) {
    return t->NumeroDocumento.isEmpty() ? t->NossoNumero() : t->NumeroDocumento;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoOriginalFamilia::TRUVeBancoOriginalFamilia(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
}

QString TRUVeBancoOriginalFamilia::GetLocalPagamento() {
    return QStringLiteral("Pagavel em qualquer banco até o vencimento.");
}

QString TRUVeBancoOriginalFamilia::CodigoCarteira(TRUVeTitulo* ATitulo) {
    return ATitulo->Carteira();
}

QString TRUVeBancoOriginalFamilia::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return originalModulo10(padLeft(boleto()->Cedente()->Agencia(), 4) + RUVeTitulo->Carteira() +
                            padLeft(RUVeTitulo->NossoNumero(), 10));
}

QString TRUVeBancoOriginalFamilia::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return padLeft(cedente->Agencia(), 4) + padLeft(CodigoCarteira(RUVeTitulo), 3) +
           padLeft(cedente->Operacao, 7) + padLeft(RUVeTitulo->NossoNumero(), 10) +
           CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoOriginalFamilia::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia() + cedente->AgenciaDigito + QLatin1Char('/') + RUVeTitulo->Carteira() +
           QLatin1Char('/') + padLeft(RUVeTitulo->NossoNumero(), 10) + QLatin1Char('-') +
           CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoOriginalFamilia::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia() + cedente->AgenciaDigito + QLatin1Char('/') + cedente->CodigoCedente;
}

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

QString TRUVeBancoOriginalFamilia::CodigoMulta(TRUVeTitulo* ATitulo) {
    // A fixed amount goes under its own code whatever the percentage field holds.
    if (ATitulo->MultaValorFixo)
        return QStringLiteral("1");
    return ATitulo->PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

int TRUVeBancoOriginalFamilia::DiasProtesto(TRUVeTitulo* ATitulo) {
    if (ATitulo->DiasDeProtesto() > 0)
        return ATitulo->DiasDeProtesto();
    const QDate& protesto = ATitulo->DataProtesto();
    if (protesto.isValid() && protesto > ATitulo->Vencimento())
        return int(ATitulo->Vencimento().daysTo(protesto));
    return 0;
}

void TRUVeBancoOriginalFamilia::GerarRegistroHeader400(int, talvex::bankslip::RemittanceFile& ARemessa) {
    TRUVeBoleto* comp = boleto();
    CnabRecordWriter w(original::header400());
    w.set("servico", "COBRANCA")
        .set("codigoEmpresa", CodigoEmpresa())
        .set("nomeCedente", comp->Cedente()->Nome)
        .setCount("banco", Numero())
        .set("nomeBanco", NomeBancoHeader())
        .setDate("dataGravacao", comp->Now().date())
        .setCount("sequencial", 1);
    ARemessa.append(upperAsciiLetters(w.line()));
}

void TRUVeBancoOriginalFamilia::GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                                          talvex::bankslip::RemittanceFile& aRemessa) {
    const QString especie = Especie(RUVeTitulo);
    if (especie.size() != 2)
        throw ERUVeBoleto(QStringLiteral("Título %1: a espécie \"%2\" não tem código no %3; informe uma "
                                         "espécie da tabela do banco ou um código de dois caracteres.")
                              .arg(originalNumeroTitulo(RUVeTitulo), RUVeTitulo->EspecieDoc, Nome()));
    const int dias = DiasProtesto(RUVeTitulo);
    if (dias > 99)
        throw ERUVeBoleto(QStringLiteral("Título %1: prazo de protesto de %2 dias não cabe no arquivo do %3 "
                                         "(até 99 dias).")
                              .arg(originalNumeroTitulo(RUVeTitulo))
                              .arg(dias)
                              .arg(Nome()));
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const qint64 multa = ValorMulta(RUVeTitulo);
    const QDate& desconto = RUVeTitulo->DataDesconto;
    CnabRecordWriter w(original::detalhe400());
    w.set("tipoInscricao", cedente->TipoInscricao == TRUVePessoaCedente::pFisica ? "01" : "02")
        .set("inscricao", cedente->CNPJCPF())
        .set("codigoEmpresa", CodigoEmpresa())
        .set("seuNumero", RUVeTitulo->SeuNumero)
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("digito", CalcularDigitoVerificador(RUVeTitulo))
        .set("codigoMulta", CodigoMulta(RUVeTitulo))
        .setCount("valorMulta", multa)
        .set("indicadorMulta", multa > 0 ? "01" : "00")
        .setDate("vencimento", RUVeTitulo->Vencimento())
        .setAmount("valor", RUVeTitulo->ValorDocumento())
        .setCount("banco", Numero())
        .set("especie", especie)
        .set("aceite", RUVeTitulo->Aceite == TRUVeAceiteTitulo::atSim ? "A" : "N")
        .setDate("dataDocumento", RUVeTitulo->DataDocumento)
        .set("instrucao1", dias > 0 ? "00" : "10")
        .setAmount("mora", (long double)RUVeTitulo->ValorMoraJuros)
        .setDate("dataDesconto", desconto.isValid() ? desconto : QDate())
        .setAmount("desconto", RUVeTitulo->ValorDesconto)
        .setAmount("abatimento", RUVeTitulo->ValorAbatimento)
        .set("tipoInscricaoSacado", sacado.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("inscricaoSacado", sacado.CNPJCPF)
        .set("nomeSacado", sacado.NomeSacado)
        .set("endereco",
             sacado.Logradouro + QLatin1Char(' ') + sacado.Numero + QLatin1Char(' ') + sacado.Complemento)
        .set("bairro", sacado.Bairro)
        .set("cep", sacado.CEP)
        .set("cidade", sacado.Cidade)
        .set("uf", sacado.UF)
        .setCount("diasProtesto", dias)
        .setCount("sequencial", aRemessa.size() + 1);
    PreencherTransacao(RUVeTitulo, w);
    // The title's records are built before any is added: a refused one leaves the file as it was.
    QStringList linhas{upperAsciiLetters(w.line())};
    linhas << RegistrosAdicionais(RUVeTitulo, aRemessa.size() + 2);
    aRemessa << linhas;
}

void TRUVeBancoOriginalFamilia::LerRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(cnab400::headerRetorno(), ARetorno.value(0), 1);
    if (header.integer("banco", -1) != Numero())
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());
    if (ARetorno.size() < 3)
        throw ERUVeBoleto(comp->NomeArqRetorno +
                          QStringLiteral(": arquivo de retorno sem registro de detalhe após o header."));
    const CnabRecordReader primeiro(original::retornoDetalhe400(), ARetorno.at(1), 2);
    // Both banks check, or take, the assignor before any title exists.
    ConferirCedenteRetorno(header, primeiro);

    // The titles are read before anything else changes: a line the reader refuses leaves the list empty and
    // the file's date and assignor unread.
    comp->ListadeBoletos().Clear();
    try {
        for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
            const QString& linha = ARetorno.at(i);
            if (!linha.startsWith(QLatin1Char('1')))
                continue;
            const CnabRecordReader d(original::retornoDetalhe400(), linha, int(i + 1));
            TRUVeTitulo* titulo = comp->CriarTituloNaLista();
            switch (d.integer("caracTitulo")) {
            case 1:
                titulo->CaracTitulo = TRUVeCaracTitulo::tcSimples;
                break;
            case 2:
                titulo->CaracTitulo = TRUVeCaracTitulo::tcVinculada;
                break;
            case 3:
                titulo->CaracTitulo = TRUVeCaracTitulo::tcCaucionada;
                break;
            case 4:
                titulo->CaracTitulo = TRUVeCaracTitulo::tcDescontada;
                break;
            default:
                break;
            }
            titulo->SeuNumero = SeuNumeroEmDocumento() ? d.text("campo117") : d.text("campo38");
            titulo->NumeroDocumento = SeuNumeroEmDocumento() ? d.text("campo38") : d.text("campo117");
            titulo->SetCarteira(d.text("carteira"));
            titulo->SetNossoNumero(d.text("nossoNumero"));
            const QString ocorrencia = d.text("ocorrencia");
            bool numerico = false;
            const int codigo = ocorrencia.toInt(&numerico);
            const O tipo = CodOcorrenciaToTipo(numerico ? codigo : 0);
            titulo->OcorrenciaOriginal.Tipo = tipo;
            if (numerico)
                titulo->OcorrenciaOriginal.SetCodeFromReturn(ocorrencia);
            if (tipo == O::toRetornoBaixaRejeitada || tipo == O::toRetornoInstrucaoRejeitada ||
                tipo == O::toRetornoRegistroRecusado) {
                for (const char* id : {"motivo1", "motivo2", "motivo3"}) {
                    const QString motivo = d.text(id);
                    if (motivo == QLatin1String("00"))
                        continue;
                    titulo->MotivoRejeicaoComando.append(motivo);
                    titulo->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
                }
            }
            titulo->DataOcorrencia = d.date("dataOcorrencia");
            static const QHash<int, const char*> especies = {{1, "DM"}, {2, "NP"}, {3, "CH"},  {4, "LC"},
                                                             {5, "RC"}, {8, "AS"}, {12, "DS"}, {31, "CC"}};
            bool especieOk = false;
            const int especie = d.text("especie").toInt(&especieOk);
            if (especieOk && especie == 99)
                titulo->EspecieDoc = EspecieRetorno99();
            else if (especieOk && especies.contains(especie))
                titulo->EspecieDoc = QString::fromLatin1(especies.value(especie));
            if (const QDate v = d.date("vencimento"); v.isValid())
                titulo->SetVencimento(v);
            titulo->SetValorDocumento(d.currency("valor"));
            titulo->ValorDespesaCobranca = d.currency("despesaCobranca");
            if (LeIOF())
                titulo->ValorIOF = d.currency("iof");
            titulo->ValorAbatimento = d.currency("abatimento");
            titulo->ValorDesconto = d.currency("desconto");
            titulo->ValorRecebido = d.currency("valorRecebido");
            titulo->ValorMoraJuros = d.amount("juros");
            if (const QDate c = d.date("dataCredito"); c.isValid())
                titulo->DataCredito = c;
        }
    } catch (...) {
        comp->ListadeBoletos().Clear();
        throw;
    }
    comp->DataArquivo = header.date("dataGravacao");
    if (comp->LeCedenteRetorno) {
        bool ok = false;
        cedente->TipoInscricao = primeiro.text("tipoInscricao").toInt(&ok) == 1 && ok
                                     ? TRUVePessoaCedente::pFisica
                                     : TRUVePessoaCedente::pJuridica;
    }
}

// Banco Original.

TRUVeBancoOriginal::TRUVeBancoOriginal(TRUVeBanco* AOwner) : TRUVeBancoOriginalFamilia(AOwner) {
    fpNome = QStringLiteral("ORIGINAL");
    fpNumero = 212;
    fpDigito = 7;
}

QString TRUVeBancoOriginal::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    bool ok = false;
    if (RUVeTitulo->NossoNumero().toLongLong(&ok) == 0 || !ok)
        throw ERUVeBoleto(QStringLiteral("Banco ") + Nome() +
                          QStringLiteral(":: Nosso Número não Informado"));
    return TRUVeBancoOriginalFamilia::MontarCodigoBarras(RUVeTitulo);
}

QString TRUVeBancoOriginal::CodigoEmpresa() {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return QStringLiteral("090") + padLeft(cedente->Agencia(), 4) + padLeft(cedente->AgenciaDigito, 1) +
           padLeft(cedente->Operacao, 7);
}

qint64 TRUVeBancoOriginal::ValorMulta(TRUVeTitulo* ATitulo) {
    return ATitulo->PercentualMulta > 0 ? qint64(std::nearbyint(ATitulo->PercentualMulta * 100.0)) : 0;
}

QString TRUVeBancoOriginal::Especie(TRUVeTitulo* ATitulo) {
    static const QHash<QString, const char*> t = {
        {QStringLiteral("DM"), "01"}, {QStringLiteral("NP"), "02"}, {QStringLiteral("CH"), "03"},
        {QStringLiteral("LC"), "04"}, {QStringLiteral("RC"), "05"}, {QStringLiteral("AP"), "08"},
        {QStringLiteral("DS"), "12"},
    };
    return QString::fromLatin1(t.value(ATitulo->EspecieDoc, "99"));
}

void TRUVeBancoOriginal::PreencherTransacao(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& w) {
    // The file has one code for every title: a title asking for anything but its entry is refused rather
    // than sent as a new one.
    if (ATitulo->OcorrenciaOriginal.Tipo != O::toRemessaRegistrar &&
        ATitulo->OcorrenciaOriginal.Tipo != O::toTipoOcorrenciaNenhum)
        throw ERUVeBoleto(QStringLiteral("Título %1: o Banco Original recebe na remessa só a entrada de "
                                         "títulos; faça a alteração ou a baixa pelo canal do banco.")
                              .arg(originalNumeroTitulo(ATitulo)));
    const TRUVeResponEmissao r = boleto()->Cedente()->ResponEmissao;
    w.set("emissao",
          r == TRUVeResponEmissao::tbBancoEmite || r == TRUVeResponEmissao::tbBancoReemite ? "1" : "D")
        .set("ocorrencia", "01")
        .set("documento", ATitulo->SeuNumero)
        .setAmount("iof", Currency());
}

QStringList TRUVeBancoOriginal::RegistrosAdicionais(TRUVeTitulo* ATitulo, qsizetype sequencial) {
    if (ATitulo->Informativo.isEmpty())
        return {};
    CnabRecordWriter w(fibra::mensagem400());
    static const char* const ids[] = {"mensagem1", "mensagem2", "mensagem3", "mensagem4", "mensagem5"};
    for (int i = 0; i < 5 && i < ATitulo->Informativo.size(); ++i)
        w.set(ids[i], removeAccents(ATitulo->Informativo.at(i)));
    w.setCount("sequencial", sequencial);
    return {upperAsciiLetters(w.line())};
}

void TRUVeBancoOriginal::ConferirCedenteRetorno(const CnabRecordReader& AHeader,
                                                const CnabRecordReader& APrimeiro) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString cnpj = APrimeiro.trimmed("inscricao");
    const QString operacao = APrimeiro.text("codigoEmpresa").mid(8).trimmed();
    if (comp->LeCedenteRetorno) {
        cedente->SetCNPJCPF(cnpj);
        cedente->Nome = AHeader.trimmed("nomeEmpresa");
        cedente->Operacao = operacao;
        return;
    }
    const auto semZeros = [](const QString& s) {
        QString d = onlyDigits(s);
        while (d.startsWith(QLatin1Char('0')))
            d.remove(0, 1);
        return d;
    };
    if (semZeros(cnpj) != semZeros(cedente->CNPJCPF()) || semZeros(operacao) != semZeros(cedente->Operacao))
        throw ERUVeBoleto(QStringLiteral("CNPJ %1 e operação %2 do arquivo não correspondem aos dados do "
                                         "Cedente!")
                              .arg(cnpj, operacao));
}

// Banco Industrial do Brasil.

TRUVeBancoIndustrialBrasil::TRUVeBancoIndustrialBrasil(TRUVeBanco* AOwner)
    : TRUVeBancoOriginalFamilia(AOwner) {
    fpNome = QStringLiteral("BCO INDUSTRIAL");
    fpNumero = 604;
    fpDigito = 1;
}

QString TRUVeBancoIndustrialBrasil::CodigoCarteira(TRUVeTitulo* ATitulo) {
    const QString& c = ATitulo->Carteira();
    if (c == QLatin1String("D") || c == QLatin1String("4"))
        return QStringLiteral("110");
    if (c == QLatin1String("6"))
        return QStringLiteral("121");
    return c;
}

QString TRUVeBancoIndustrialBrasil::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    if (RUVeTitulo->Carteira() != QLatin1String("121") && RUVeTitulo->Carteira() != QLatin1String("110"))
        throw ERUVeBoleto(QStringLiteral("Carteira Inválida.\r\nUtilize \"121 ou 110\""));
    return TRUVeBancoOriginalFamilia::MontarCampoNossoNumero(RUVeTitulo);
}

QString TRUVeBancoIndustrialBrasil::CodigoEmpresa() {
    return boleto()->Cedente()->CodigoCedente;
}

QString TRUVeBancoIndustrialBrasil::CodigoMulta(TRUVeTitulo* ATitulo) {
    return TRUVeBancoOriginalFamilia::CodigoMulta(ATitulo);
}

qint64 TRUVeBancoIndustrialBrasil::ValorMulta(TRUVeTitulo* ATitulo) {
    // A fixed fine is its amount in cents; a percentage has four decimals.
    const QString codigo = CodigoMulta(ATitulo);
    if (codigo == QLatin1String("1"))
        return qint64(std::nearbyint(ATitulo->PercentualMulta * 100.0));
    if (codigo == QLatin1String("2"))
        return qint64(std::nearbyint(ATitulo->PercentualMulta * 10000.0));
    return 0;
}

QString TRUVeBancoIndustrialBrasil::Especie(TRUVeTitulo* ATitulo) {
    static const QHash<QString, const char*> t = {
        {QStringLiteral("DM"), "01"}, {QStringLiteral("NP"), "02"}, {QStringLiteral("CHQ"), "03"},
        {QStringLiteral("LC"), "04"}, {QStringLiteral("RC"), "05"}, {QStringLiteral("AS"), "08"},
        {QStringLiteral("DS"), "12"}, {QStringLiteral("CC"), "31"}, {QStringLiteral("OUT"), "99"},
    };
    const auto it = t.constFind(ATitulo->EspecieDoc);
    return it != t.constEnd() ? QString::fromLatin1(it.value()) : ATitulo->EspecieDoc;
}

void TRUVeBancoIndustrialBrasil::PreencherTransacao(TRUVeTitulo* ATitulo,
                                                    talvex::bankslip::CnabRecordWriter& w) {
    const TRUVeSacadoAvalista& a = ATitulo->Sacado().SacadoAvalista;
    if (!a.CNPJCPF.isEmpty())
        w.set("tipoInscricao", a.Pessoa == TRUVePessoa::pFisica ? "03" : "04").set("inscricao", a.CNPJCPF);
    bool ok = false;
    const int carteira = ATitulo->Carteira().toInt(&ok);
    const char* codigo = !ok                                ? "0"
                         : carteira == 4 || carteira == 110 ? "4"
                         : carteira == 6 || carteira == 121 ? "6"
                                                            : "0";
    static const QHash<int, const char*> ocorrencias = {
        {int(O::toRemessaBaixar), "02"},
        {int(O::toRemessaConcederAbatimento), "04"},
        {int(O::toRemessaCancelarAbatimento), "05"},
        {int(O::toRemessaAlterarVencimento), "06"},
        {int(O::toRemessaProtestar), "09"},
        {int(O::toRemessaSustarProtesto), "18"},
        {int(O::toRemessaNaoProtestar), "10"},
        {int(O::toRemessaAlterarValorTitulo), "47"},
    };
    w.set("emissao", codigo)
        .set("ocorrencia", ocorrencias.value(int(ATitulo->OcorrenciaOriginal.Tipo), "01"))
        .set("documento", ATitulo->NumeroDocumento)
        .setAmount("iof", ATitulo->ValorIOF)
        .set("nomeAvalista", a.NomeAvalista);
}

QStringList TRUVeBancoIndustrialBrasil::RegistrosAdicionais(TRUVeTitulo* ATitulo, qsizetype sequencial) {
    QStringList linhas;
    const QString avalista = fibra::registroAvalista(
        ATitulo,
        QString::fromLatin1(ATitulo->Sacado().SacadoAvalista.Pessoa == TRUVePessoa::pFisica ? "03" : "04"),
        sequencial);
    if (!avalista.isEmpty())
        linhas << avalista;
    return linhas << fibra::registrosNotasFiscais(ATitulo, sequencial + linhas.size());
}

void TRUVeBancoIndustrialBrasil::ConferirCedenteRetorno(const CnabRecordReader& AHeader,
                                                        const CnabRecordReader& APrimeiro) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString codigo = APrimeiro.text("codigoEmpresa");
    if (comp->LeCedenteRetorno) {
        cedente->SetCNPJCPF(APrimeiro.trimmed("inscricao"));
        cedente->Nome = AHeader.trimmed("nomeEmpresa");
        cedente->CodigoCedente = codigo.trimmed();
    }
    if (cedente->CodigoCedente.trimmed() != codigo.trimmed())
        throw ERUVeBoleto(QStringLiteral("O Código de cedente do arquivo %1 não é o mesmo do componente %2.")
                              .arg(codigo, cedente->CodigoCedente));
}
