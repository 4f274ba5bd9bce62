// Banco Inter: the CNAB 400 return reader and the code tables.
#include "bankslip/banks/ruve_banco_inter.h"

#include "bankslip/banks/ruve_banco_inter_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const QHash<int, int>& interCodigos() {
    // Occurrence type -> return code.
    static const QHash<int, int> t = {
        {int(O::toRetornoBaixaCreditoCCAtravesSispag), 59},
        {int(O::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp), 72},
        {int(O::toRetornoChequeCompensado), 76},
        {int(O::toRetornoChequeDevolvido), 69},
        {int(O::toRetornoChequePendenteCompensacao), 65},
        {int(O::toRetornoConfirmacaoEntradaCobrancaSimples), 73},
        {int(O::toRetornoEntradaConfirmadaRateioCredito), 64},
        {int(O::toRetornoEntradaRegistradaAguardandoAvaliacao), 71},
        {int(O::toRetornoLiquidadoParcialmente), 7},
        {int(O::toRetornoAbatimentoCancelado), 13},
        {int(O::toRetornoAbatimentoConcedido), 12},
        {int(O::toRetornoAlegacaoDoSacado), 25},
        {int(O::toRetornoAlteracaoDadosBaixa), 5},
        {int(O::toRetornoAlteracaoDadosNovaEntrada), 4},
        {int(O::toRetornoAlteracaoDadosRejeitados), 17},
        {int(O::toRetornoBaixaPorProtesto), 32},
        {int(O::toRetornoBaixaPorTerSidoLiquidado), 10},
        {int(O::toRetornoBaixaRejeitada), 15},
        {int(O::toRetornoBaixaSimples), 7},
        {int(O::toRetornoBaixaTransferenciaParaDesconto), 47},
        {int(O::toRetornoCobrancaContratual), 18},
        {int(O::toRetornoConfCancelamentoNegativacaoExpressaTarifa), 82},
        {int(O::toRetornoConfEntradaNegativacaoExpressaTarifa), 80},
        {int(O::toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa), 83},
        {int(O::toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa), 78},
        {int(O::toRetornoConfRecebimentoInstEntradaNegativacaoExpressa), 75},
        {int(O::toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa), 77},
        {int(O::toRetornoCustasCartorioDistribuidor), 35},
        {int(O::toRetornoCustasEdital), 36},
        {int(O::toRetornoCustasIrregularidade), 56},
        {int(O::toRetornoCustasProtesto), 33},
        {int(O::toRetornoCustasSustacao), 34},
        {int(O::toRetornoCustasSustacaoJudicial), 48},
        {int(O::toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos), 62},
        {int(O::toRetornoDebitoMensalTarifasExtradoPosicao), 41},
        {int(O::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos), 43},
        {int(O::toRetornoDebitoMensalTarifasOutrasInstrucoes), 42},
        {int(O::toRetornoDebitoMensalTarifasOutrasOcorrencias), 44},
        {int(O::toRetornoDebitoMensalTarifasProtestos), 45},
        {int(O::toRetornoDebitoMensalTarifasSustacaoProtestos), 46},
        {int(O::toRetornoDebitoTarifas), 30},
        {int(O::toRetornoEncaminhadoACartorio), 23},
        {int(O::toRetornoEntradaRejeitadaCarne), 60},
        {int(O::toRetornoInstrucaoCancelada), 57},
        {int(O::toRetornoInstrucaoNegativacaoExpressaRejeitada), 74},
        {int(O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente), 24},
        {int(O::toRetornoInstrucaoRejeitada), 16},
        {int(O::toRetornoLiquidado), 6},
        {int(O::toRetornoLiquidadoEmCartorio), 8},
        {int(O::toRetornoNegativacaoExpressaInformacional), 79},
        {int(O::toRetornoRecebimentoInstrucaoNaoProtestar), 21},
        {int(O::toRetornoRecebimentoInstrucaoProtestar), 19},
        {int(O::toRetornoRecebimentoInstrucaoSustarProtesto), 20},
        {int(O::toRetornoRegistroConfirmado), 2},
        {int(O::toRetornoRegistroRecusado), 3},
        {int(O::toRetornoTarifaAvisoCobranca), 26},
        {int(O::toRetornoTarifaDeManutencaoDeTitulosVencidos), 29},
        {int(O::toRetornoTarifaDeRelacaoDasLiquidacoes), 28},
        {int(O::toRetornoTarifaEmailCobrancaAtivaEletronica), 86},
        {int(O::toRetornoTarifaEmissaoAvisoMovimentacaoTitulos), 61},
        {int(O::toRetornoTarifaEmissaoBoletoEnvioDuplicata), 37},
        {int(O::toRetornoTarifaExtratoPosicao), 27},
        {int(O::toRetornoTarifaInstrucao), 38},
        {int(O::toRetornoTarifaMensalBaixasBancosCorrespCarteira), 53},
        {int(O::toRetornoTarifaMensalBaixasCarteira), 52},
        {int(O::toRetornoTarifaMensalCancelamentoNegativacaoExpressa), 92},
        {int(O::toRetornoTarifaMensalEmailCobrancaAtivaEletronica), 89},
        {int(O::toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata), 40},
        {int(O::toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa), 91},
        {int(O::toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao), 93},
        {int(O::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira), 55},
        {int(O::toRetornoTarifaMensalLiquidacoesCarteira), 54},
        {int(O::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica), 88},
        {int(O::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira), 51},
        {int(O::toRetornoTarifaMensalSMSCobrancaAtivaEletronica), 90},
        {int(O::toRetornoTarifaOcorrencias), 39},
        {int(O::toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica), 85},
        {int(O::toRetornoTarifaSMSCobrancaAtivaEletronica), 87},
        {int(O::toRetornoTituloEmSer), 11},
        {int(O::toRetornoTituloSustadoJudicialmente), 63},
        {int(O::toRetornoVencimentoAlterado), 14},
    };
    return t;
}

const std::vector<MotivoRejeicao> kInterRecusa = {
    {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
};

// The rows of the bank's manual this system describes; any other code reads "<code> - Outros Motivos".
const TabelaMotivos kInterMotivos = {
    .grupos = {{{O::toRetornoAlegacaoDoSacado},
                {{1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
                 {1339, "NÃO RECEBEU A MERCADORIA"},
                 {1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"}}},
               {{O::toRetornoAlteracaoDadosRejeitados},
                {{4, "SIGLA DO ESTADO INVÁLIDA"}, {81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"}}},
               {{O::toRetornoBaixaRejeitada},
                {{5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"}}},
               {{O::toRetornoChequeDevolvido}, {{13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"}}},
               {{O::toRetornoCobrancaContratual},
                {{16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
                 {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
                 {41, "AUTOMATICAMENTE REJEITADA"},
                 {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"}}},
               {{O::toRetornoEntradaRejeitadaCarne, O::toRetornoRegistroRecusado}, {}, nullptr, kInterRecusa},
               {{O::toRetornoInstrucaoCancelada},
                {{1156, "NÃO PROTESTAR"}, {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"}}},
               {{O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
                {{1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"}}},
               {{O::toRetornoInstrucaoRejeitada}, {{6, "NOSSO NÚMERO IGUAL A ZEROS"}}},
               {{O::toRetornoRegistroConfirmado}, {{1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"}}}},
    .semMotivo = "%1 - Outros Motivos",
    .semGrupo = "%1 - Outros Motivos",
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeTipoOcorrencia TRUVeBancoInter::CodOcorrenciaToTipo(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2:
        return O::toRetornoRegistroConfirmado;
    case 3:
        return O::toRetornoRegistroRecusado;
    case 6:
        return O::toRetornoLiquidado;
    case 7:
        return O::toRetornoBaixaSimples;
    default:
        // Any other code is kept as read, with its own code: not a type of the codes above.
        return O::toRetornoOutrasOcorrencias;
    }
}

QString TRUVeBancoInter::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    return fitLeft(QString::number(interCodigos().value(int(TipoOcorrencia), 2)), 2);
}

QString TRUVeBancoInter::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    if (!interCodigos().contains(int(TipoOcorrencia)))
        return QString();
    switch (interCodigos().value(int(TipoOcorrencia))) {
    case 2:
        return QStringLiteral("02-Entrada Confirmada");
    case 3:
        return QStringLiteral("03-Entrada Rejeitada");
    case 6:
        return QStringLiteral("06-Liquidação Normal");
    case 7:
        return QStringLiteral("07-Baixa Simples");
    default:
        return QString();
    }
}

const TabelaMotivos* TRUVeBancoInter::MotivosRejeicao() {
    return &kInterMotivos;
}

// The remittance codes the bank reads back; every type gives "01".
const TabelaOcorrenciasRemessa* TRUVeBancoInter::OcorrenciasRemessa() {
    static const TabelaOcorrenciasRemessa t = {
        .linhas = remessaItau(),
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    return &t;
}

void TRUVeBancoInter::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header(inter::retornoHeader400(), ARetorno.value(0), 1);
    if (header.integer("banco", -1) != Numero())
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());
    m_nomeRetorno = header.trimmed("nomeCedente");
    comp->DataArquivo = header.date("dataArquivo");
}

void TRUVeBancoInter::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // Every title's agency and account must be the configured ones, unless the user asked to take them
    // from the file.
    if (!comp->LeCedenteRetorno) {
        const QString agencia = r.trimmed("agencia");
        const QString conta = r.trimmed("conta");
        if (r.integer("agencia") != onlyDigits(cedente->Agencia()).toLongLong())
            throw ECnabCampoInvalido::OutraConta(
                r.lineNumber(), QStringLiteral("agência do beneficiário"), agencia,
                QStringLiteral("não é a da conta escolhida (%1)").arg(cedente->Agencia()));
        if (r.integer("conta") !=
            (onlyDigits(cedente->Conta()) + onlyDigits(cedente->ContaDigito)).toLongLong())
            throw ECnabCampoInvalido::OutraConta(r.lineNumber(), QStringLiteral("conta do beneficiário"),
                                                 conta,
                                                 QStringLiteral("não é a da conta escolhida (%1-%2)")
                                                     .arg(cedente->Conta(), cedente->ContaDigito));
    }
    if (comp->LeCedenteRetorno) {
        cedente->Nome = m_nomeRetorno;
        titulo->SetCarteira(r.text("carteiraCedente"));
        cedente->SetAgencia(r.text("agencia"));
        cedente->SetConta(r.text("conta"));
    }
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    titulo->SetCarteira(r.text("carteira"));
    const QString codigo = r.text("ocorrencia");
    titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(r.integer("ocorrencia")));
    titulo->OcorrenciaOriginal.SetCodeFromReturn(fitLeft(codigo.trimmed(), 2));
    if (titulo->OcorrenciaOriginal.Tipo == O::toRetornoRegistroRecusado)
        titulo->DescricaoMotivoRejeicaoComando << r.text("motivos");
    titulo->DataOcorrencia = r.date("dataOcorrencia");
    titulo->EspecieDoc = QStringLiteral("DM");
    if (r.integer("vencimento") != 0)
        titulo->SetVencimento(r.date("vencimento"));
    titulo->SetValorDocumento(Currency(r.amount("valor")));
    titulo->ValorRecebido = Currency(r.amount("valorRecebido"));
    const bool completo = comp->LerNossoNumeroCompleto || titulo->Carteira() == QLatin1String("112");
    titulo->SetNossoNumero(r.text("nossoNumero").left(completo ? 11 : 10));
    titulo->Sacado().NomeSacado = r.text("nomeSacado");
    titulo->Sacado().CNPJCPF = r.trimmed("inscricaoSacado");
    if (r.integer("dataCredito") != 0)
        titulo->DataCredito = r.date("dataCredito");
}
