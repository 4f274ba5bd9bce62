// Bradesco: return reading and the occurrence, remittance and motive tables.
#include "bankslip/banks/ruve_banco_bradesco.h"

#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;
using K = CnabKind;

// Return record "4": the location and transaction id of the title's Pix charge.
const CnabRecordLayout& bradescoRetornoPix400() {
    static const CnabRecordLayout layout("Bradesco registro 4 de retorno", 400,
                                         {
                                             {"tipoRegistro", 1, 1, K::Alpha},
                                             {"reservado1", 2, 27, K::Alpha},
                                             {"url", 29, 77, K::Alpha},
                                             {"txId", 106, 35, K::Alpha},
                                             {"reservado2", 141, 254, K::Alpha},
                                             {"sequencial", 395, 6, K::Count},
                                         });
    return layout;
}

struct BradescoCodigo {
    T tipo;
    int codigo;
};

// Code and type, one row read both ways; a type listed twice answers with its first code.
const std::vector<BradescoCodigo>& bradescoOcorrencias240() {
    static const std::vector<BradescoCodigo> t = {
        {T::toRetornoTransferenciaCarteiraEntrada, 4},
        {T::toRetornoTransferenciaCarteiraBaixa, 5},
        {T::toRetornoRecebimentoInstrucaoConcederDesconto, 7},
        {T::toRetornoRecebimentoInstrucaoCancelarDesconto, 8},
        {T::toRetornoBaixadoFrancoPagamento, 15},
        {T::toRetornoRetiradoDeCartorio, 24},
        {T::toRetornoBaixaPorProtesto, 25},
        {T::toRetornoComandoRecusado, 26},
        {T::toRetornoRecebimentoInstrucaoAlterarDados, 27},
        {T::toRetornoAcertoDadosRateioCredito, 33},
        {T::toRetornoCancelamentoDadosRateio, 34},
        {T::toRetornoConfirmacaoEmailSMS, 36},
        {T::toRetornoEmailSMSRejeitado, 37},
        {T::toRetornoAlterarPrazoLimiteRecebimento, 38},
        {T::toRetornoDispensarPrazoLimiteRecebimento, 39},
        {T::toRetornoAlteracaoSeuNumero, 40},
        {T::toRetornoAcertoControleParticipante, 41},
        {T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, 42},
        {T::toRetornoAlterarSacadorAvalista, 43},
        {T::toRetornoChequeDevolvido, 44},
        {T::toRetornoChequeCompensado, 45},
        {T::toRetornoRecebimentoInstrucaoSustarProtesto, 46},
        {T::toRetornoProtestoImediatoFalencia, 47},
        {T::toRemessaTransferenciaCarteira, 48},
        {T::toRetornoTipoCobrancaAlterado, 49},
        {T::toRetornoChequePendenteCompensacao, 50},
        {T::toRetornoTituloDDAReconhecidoPagador, 51},
        {T::toRetornoTituloDDANaoReconhecidoPagador, 52},
        {T::toRetornoTituloDDARecusadoCIP, 53},
        {T::toRetornoBaixaTituloNegativadoSemProtesto, 54},
    };
    return t;
}

const std::vector<BradescoCodigo>& bradescoOcorrencias400() {
    static const std::vector<BradescoCodigo> t = {
        {T::toRetornoBaixadoInstAgencia, 10},
        {T::toRetornoLiquidadoEmCartorio, 15},
        {T::toRetornoTituloPagoEmCheque, 16},
        {T::toRetornoAcertoDepositaria, 18},
        {T::toRetornoAcertoControleParticipante, 21},
        {T::toRetornoTituloPagamentoCancelado, 22},
        {T::toRetornoEntradaRejeitaCEPIrregular, 24},
        {T::toRetornoProtestoImediatoFalencia, 25},
        {T::toRetornoBaixaRejeitada, 27},
        {T::toRetornoComandoRecusado, 32},
        {T::toRetornoRecebimentoInstrucaoAlterarDados, 33},
        {T::toRetornoRetiradoDeCartorio, 34},
        {T::toRetornoEstornoPagamento, 40},
        {T::toRetornoTituloSustadoJudicialmente, 55},
        {T::toRetornoAcertoDadosRateioCredito, 68},
        {T::toRetornoCancelamentoDadosRateio, 69},
        {T::toRetornoConfirmacaoPedidoExclNegativacao, 74},
    };
    return t;
}

const std::vector<BradescoCodigo>& bradescoOcorrenciasComuns() {
    static const std::vector<BradescoCodigo> t = {
        {T::toRetornoRegistroConfirmado, 2},
        {T::toRetornoRegistroRecusado, 3},
        {T::toRetornoLiquidado, 6},
        {T::toRetornoLiquidado, 66},
        {T::toRetornoBaixadoViaArquivo, 9},
        {T::toRetornoTituloEmSer, 11},
        {T::toRetornoAbatimentoConcedido, 12},
        {T::toRetornoAbatimentoCancelado, 13},
        {T::toRetornoVencimentoAlterado, 14},
        {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
        {T::toRetornoRecebimentoInstrucaoProtestar, 19},
        {T::toRetornoRecebimentoInstrucaoSustarProtesto, 20},
        {T::toRetornoEncaminhadoACartorio, 23},
        {T::toRetornoDebitoTarifas, 28},
        {T::toRetornoOcorrenciasDoSacado, 29},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, 30},
        {T::toRetornoDesagendamentoDebitoAutomatico, 35},
        {T::toRetornoConfirmacaoRecebPedidoNegativacao, 73},
    };
    return t;
}

const QHash<int, QString>& bradescoTextos240() {
    static const QHash<int, QString> t = {
        {4, "04-Transferência de Carteira/Entrada"},
        {5, "05-Transferência de Carteira/Baixa"},
        {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {15, "15-Franco de Pagamento"},
        {24, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, "25-Protestado e Baixado"},
        {26, "26-Instrução Rejeitada"},
        {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
        {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
        {36, "36-Confirmação de Envio de E-mail/SMS"},
        {37, "37-Envio de E-mail/SMS Rejeitado"},
        {38, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
        {39, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
        {40, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
        {41, "41-Confirmação da Alteração do Número Controle do Participante"},
        {42, "42-Confirmação da Alteração dos Dados do Pagador"},
        {43, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
        {44, "44-Título Pago com Cheque Devolvido"},
        {45, "45-Título Pago com Cheque Compensado"},
        {46, "46-Instrução para Cancelar Protesto Confirmada"},
        {47, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
        {48, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
        {49, "49-Alteração de Contrato de Cobrança"},
        {50, "50-Título Pago com Cheque Pendente de Liquidação"},
        {51, "51-Título DDA Reconhecido pelo Pagador"},
        {52, "52-Título DDA não Reconhecido pelo Pagador"},
        {53, "53-Título DDA recusado pela CIP"},
        {54, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
    };
    return t;
}

const QHash<int, QString>& bradescoTextos400() {
    static const QHash<int, QString> t = {
        {10, "10-Baixado Conforme Instruções da Agência"},
        {15, "15-Liquidação em Cartório"},
        {16, "16-Titulo Pago em Cheque - Vinculado"},
        {18, "18-Acerto de Depositária"},
        {21, "21-Acerto do Controle do Participante"},
        {22, "22-Titulo com Pagamento Cancelado"},
        {24, "24-Entrada Rejeitada por CEP Irregular"},
        {25, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
        {27, "27-Baixa Rejeitada"},
        {32, "32-Instrução Rejeitada"},
        {33, "33-Confirmação Pedido Alteração Outros Dados"},
        {34, "34-Retirado de Cartório e Manutenção Carteira"},
        {40, "40-Estorno de Pagamento"},
        {55, "55-Sustado Judicial"},
        {68, "68-Acerto dos Dados do Rateio de Crédito"},
        {69, "69-Cancelamento dos Dados do Rateio"},
        {74, "74-Confirmação Pedido de Exclusão de Negatativação"},
    };
    return t;
}

const QHash<int, QString>& bradescoTextosComuns() {
    static const QHash<int, QString> t = {
        {2, "02-Entrada Confirmada"},
        {3, "03-Entrada Rejeitada"},
        {6, "06-Liquidação Normal"},
        {66, "06-Liquidação Normal"},
        {9, "09-Baixado Automaticamente via Arquivo"},
        {11, "11-Em Ser - Arquivo de Títulos Pendentes"},
        {12, "12-Abatimento Concedido"},
        {13, "13-Abatimento Cancelado"},
        {14, "14-Vencimento Alterado"},
        {17, "17-Liquidação após baixa ou Título não registrado"},
        {19, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {23, "23-Entrada do Título em Cartório"},
        {28, "28-Débito de tarifas/custas"},
        {29, "29-Ocorrências do Pagador"},
        {30, "30-Alteração de Outros Dados Rejeitados"},
        {35, "35-Desagendamento do débito automático"},
        {73, "73-Confirmação Recebimento Pedido de Negativação"},
    };
    return t;
}

bool bradescoTipoParaCodigo(const std::vector<BradescoCodigo>& t, T tipo, int& codigo) {
    for (const BradescoCodigo& c : t)
        if (c.tipo == tipo) {
            codigo = c.codigo;
            return true;
        }
    return false;
}

bool bradescoCodigoParaTipo(const std::vector<BradescoCodigo>& t, int codigo, T& tipo) {
    for (const BradescoCodigo& c : t)
        if (c.codigo == codigo) {
            tipo = c.tipo;
            return true;
        }
    return false;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoBradesco::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    int codigo = 2;
    if (!bradescoTipoParaCodigo(c240 ? bradescoOcorrencias240() : bradescoOcorrencias400(), TipoOcorrencia,
                                codigo))
        bradescoTipoParaCodigo(bradescoOcorrenciasComuns(), TipoOcorrencia, codigo);
    return twoDigitCode(codigo);
}

TRUVeTipoOcorrencia TRUVeBancoBradesco::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    TRUVeTipoOcorrencia tipo = TRUVeTipoOcorrencia::toRetornoOutrasOcorrencias;
    if (!bradescoCodigoParaTipo(c240 ? bradescoOcorrencias240() : bradescoOcorrencias400(), CodOcorrencia,
                                tipo))
        bradescoCodigoParaTipo(bradescoOcorrenciasComuns(), CodOcorrencia, tipo);
    return tipo;
}

QString TRUVeBancoBradesco::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const int codigo = TipoOcorrenciaToCod(TipoOcorrencia).toInt();
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    const QHash<int, QString>& layout = c240 ? bradescoTextos240() : bradescoTextos400();
    const auto it = layout.constFind(codigo);
    if (it != layout.constEnd())
        return it.value();
    return bradescoTextosComuns().value(codigo);
}

QString TRUVeBancoBradesco::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                         const QString& CodMotivo) {
    return bradescoFamilia::descricaoMotivo(bradescoFamilia::Banco::Bradesco, boleto()->LayoutRemessa,
                                            TipoOcorrencia, CodMotivo);
}

QString TRUVeBancoBradesco::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    // The CNAB 240 reader asks by integer: the same texts as CNAB 400 rather than an empty description.
    return CodMotivoRejeicaoToDescricao(TipoOcorrencia, padLeft(QString::number(CodMotivo), 2));
}

TRUVeTipoOcorrencia TRUVeBancoBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return bradescoFamilia::tipoRemessa(CodOcorrencia);
}

QString TRUVeBancoBradesco::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    static const std::vector<BradescoCodigo> t240 = {
        {T::toRemessaBaixar, 2},
        {T::toRemessaConcederAbatimento, 4},
        {T::toRemessaCancelarAbatimento, 5},
        {T::toRemessaConcederDesconto, 7},
        {T::toRemessaCancelarDesconto, 8},
        {T::toRemessaAlterarVencimento, 6},
        {T::toRemessaProtestar, 9},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, 10},
        {T::toRemessaCancelarInstrucaoProtesto, 11},
        {T::toRemessaDispensarJuros, 13},
        {T::toRemessaAlterarNomeEnderecoSacado, 31},
        {T::toRemessaDispensarMulta, 15},
        {T::toRemessaNegativacaoSemProtesto, 45},
        {T::toRemessaBaixaTituloNegativadoSemProtesto, 46},
    };
    static const std::vector<BradescoCodigo> t400 = {
        {T::toRemessaBaixar, 2},
        {T::toRemessaConcederAbatimento, 4},
        {T::toRemessaCancelarAbatimento, 5},
        {T::toRemessaAlterarVencimento, 6},
        {T::toRemessaProtestar, 9},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, 18},
        {T::toRemessaCancelarInstrucaoProtesto, 19},
        {T::toRemessaAlterarNumeroControle, 8},
        {T::toRemessaOutrasOcorrencias, 31},
        {T::toRemessaAlterarControleParticipante, 7},
        {T::toRemessaTransferenciaCarteira, 23},
        {T::toRemessaDevTransferenciaCarteira, 24},
        {T::toRemessaProtestoFinsFalimentares, 3},
        {T::toRemessaAlterarValorTitulo, 20},
    };
    const TRUVeLayoutRemessa layout = boleto()->LayoutRemessa;
    if (m_tipoOcorrencia == int(TipoOcorrencia) && m_layoutOcorrencia == layout)
        return m_codigoOcorrencia;
    int codigo = 1;
    bradescoTipoParaCodigo(layout == TRUVeLayoutRemessa::c240 ? t240 : t400, TipoOcorrencia, codigo);
    m_codigoOcorrencia = twoDigitCode(codigo);
    m_tipoOcorrencia = int(TipoOcorrencia);
    m_layoutOcorrencia = layout;
    return m_codigoOcorrencia;
}

void TRUVeBancoBradesco::LerRetorno400(const QStringList& ARetorno) {
    // With the complete number the check digit is read too; the size is the bank's again afterwards.
    struct Restore {
        TRUVeBancoBradesco* banco;
        int tamanho;
        ~Restore() { banco->fpTamanhoMaximoNossoNum = tamanho; }
    } restore{this, fpTamanhoMaximoNossoNum};
    if (boleto()->LerNossoNumeroCompleto)
        fpTamanhoMaximoNossoNum = restore.tamanho + 1;
    TRUVeBancoClass::LerRetorno400(ARetorno);
}

void TRUVeBancoBradesco::LerRetorno400Transacao4(TRUVeTitulo* ATitulo, const QString& ALinha) {
    TRUVeBancoClass::LerRetorno400Transacao4(ATitulo, ALinha);
    if (!ATitulo)
        return;
    const CnabRecordReader r(bradescoRetornoPix400(), ALinha);
    const QString url = r.trimmed("url");
    const QString txId = r.trimmed("txId");
    if (url.isEmpty() || txId.isEmpty())
        return;
    ATitulo->QrCode()->PIXQRCodeDinamico(url, txId, ATitulo);
}
