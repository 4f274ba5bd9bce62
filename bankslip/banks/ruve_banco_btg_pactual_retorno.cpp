// Banco BTG Pactual: the positions of its CNAB 240 return and the code tables.
#include "bankslip/banks/ruve_banco_btg_pactual.h"

#include "bankslip/banks/ruve_banco_btg_pactual_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// The standard CNAB 240 table, then the bank's codes without a text of their own.
const std::vector<OcorrenciaRetorno>& btgOcorrencias() {
    static const std::vector<OcorrenciaRetorno> proprias = {
        {7, O::toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto},
        {33, O::toRetornoAcertoDadosRateioCredito},
        {34, O::toRetornoCancelamentoDadosRateio},
        {35, O::toRetornoDesagendamentoDebitoAutomatico},
        {36, O::toRetornoConfirmacaoEmailSMS},
        {37, O::toRetornoEmailSMSRejeitado},
        {38, O::toRetornoAlterarPrazoLimiteRecebimento},
        {39, O::toRetornoDispensarPrazoLimiteRecebimento},
        {40, O::toRetornoAlteracaoSeuNumero},
        {41, O::toRetornoAcertoControleParticipante},
        {42, O::toRetornoDadosAlterados},
        {43, O::toRetornoAlterarSacadorAvalista},
        {45, O::toRetornoChequeCompensado},
        {46, O::toRetornoProtestoSustado},
        {47, O::toRetornoProtestoImediatoFalencia},
        {48, O::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
        {49, O::toRetornoTipoCobrancaAlterado},
        {51, O::toRetornoTituloDDAReconhecidoPagador},
        {52, O::toRetornoTituloDDANaoReconhecidoPagador},
        {53, O::toRetornoTituloDDARecusadoCIP},
        {54, O::toRetornoBaixaTituloNegativadoSemProtesto},
        {55, O::toRetornoConfirmacaoPedidoDispensaMulta},
        {56, O::toRetornoConfirmacaoPedidoCobrancaMulta},
        {57, O::toRetornoRecebimentoInstrucaoAlterarJuros},
        {58, O::toRetornoAlterarDataDesconto},
        {59, O::toRetornoConfirmacaoPedidoAlteracaoBeneficiarioTitulo},
        {60, O::toRetornoRecebimentoInstrucaoDispensarJuros},
        {61, O::toRetornoConfirmacaoAlteracaoValorNominal},
        {63, O::toRetornoTituloSustadoJudicialmente},
        {62, O::toRetornoTituloSustadoJudicialmente},
        {64, O::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
        {65, O::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
    };
    static const std::vector<OcorrenciaRetorno> t = [] {
        std::vector<OcorrenciaRetorno> v = ocorrencias240();
        v.insert(v.end(), proprias.begin(), proprias.end());
        return v;
    }();
    return t;
}

const std::vector<MotivoRejeicao> kBtgMotivosRejeicao = {
    {1, "01-Código do Banco Inválido"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {16, "16-Data de Vencimento Inválida"},
    {48, "48-CEP Inválido"},
    {63, "63-Entrada para Título já Cadastrado"},
    {99, "99-Rejeição da alteração do número do título dado pelo Beneficiário"},
};

const std::vector<MotivoRejeicao> kBtgMotivosLiquidacao = {
    {1, "01-Por Saldo"},
    {2, "02-Por Conta"},
    {3, "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Por Meio Eletrônico"},
    {7, "07-Após Feriado Local"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
    {15, "15-Título Excluído"},
    {30, "30-Liquidação no Guichê de Caixa em Cheque"},
    {31, "31-Liquidação em banco correspondente"},
    {32, "32-Liquidação Terminal de Auto-Atendimento"},
    {33, "33-Liquidação na Internet (Home banking)"},
    {34, "34-Liquidado Office Banking"},
    {35, "35-Liquidado Correspondente em Dinheiro"},
    {36, "36-Liquidado Correspondente em Cheque"},
    {37, "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};

// A refusal's motive without a text keeps its own code; the other groups describe only what they list.
const TabelaMotivos kBtgMotivos = {
    .grupos = {{{O::toRetornoAlteracaoDadosRejeitados, O::toRetornoInstrucaoRejeitada,
                 O::toRetornoRegistroConfirmado, O::toRetornoRegistroRecusado},
                kBtgMotivosRejeicao,
                "%1-Outros motivos"},
               {{O::toRetornoBaixaAutomatica, O::toRetornoLiquidado, O::toRetornoLiquidadoSemRegistro},
                kBtgMotivosLiquidacao},
               {{O::toRetornoDebitoTarifas}, {}, nullptr, motivosPadrao::tarifas()}},
};

} // namespace

// A type's text is that of its code; a type without a row has neither. No code up to zero is an occurrence.
const TabelaOcorrenciasRetorno& btg::ocorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t{.linhas = btgOcorrencias(),
                                            .codigoFora = nullptr,
                                            .descricaoFora = nullptr,
                                            .textoPeloCodigo = true,
                                            .nenhumAteZero = true};
    return t;
}

const TabelaMotivos& btg::motivos() {
    return kBtgMotivos;
}

// The bank's files carry the tariff in 13 positions followed by two blanks.
const CnabRecordLayout& btg::retornoSegmentoT240() {
    using K = CnabKind;
    static const CnabRecordLayout layout("BTG Pactual segmento T de retorno", generic::retornoSegmentoT(),
                                         {
                                             {"tarifa", 199, 13, K::Amount},
                                             {"reservadoTarifa", 212, 2, K::Alpha},
                                         });
    return layout;
}

// And the other credits of segment U the same way.
const CnabRecordLayout& btg::retornoSegmentoU240() {
    using K = CnabKind;
    static const CnabRecordLayout layout("BTG Pactual segmento U de retorno", generic::retornoSegmentoU(),
                                         {
                                             {"outrosCreditos", 123, 13, K::Amount},
                                             {"reservadoOutrosCreditos", 136, 2, K::Alpha},
                                         });
    return layout;
}

} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoBTGPactual::DefineNossoNumeroRetorno(const QString& ALinha) {
    // The bank writes the number right-aligned in the 20 characters of 038-057 ("…00268"); the digits of the
    // field, its last 11, read a left-aligned one as well.
    const CnabRecordReader t(LayoutRetornoSegmentoT(), ALinha);
    return fitLeft(cnabDigitosLidos(t, "nossoNumero").right(11), 11);
}

QString TRUVeBancoBTGPactual::DefineNumeroDocumentoRetorno(const QString& ALinha) {
    // 059-073: the due date follows at 074.
    return CnabRecordReader(LayoutRetornoSegmentoT(), ALinha).text("numeroDocumento");
}

QString TRUVeBancoBTGPactual::DefineDataOcorrenciaRetorno(const QString& ALinha) {
    // The date of the payer's occurrence when the bank gives one, else that of the title's.
    const CnabRecordReader u(LayoutRetornoSegmentoU(), ALinha);
    QDate data = u.date("dataOcorrenciaPagador");
    if (!data.isValid())
        data = u.date("dataOcorrencia");
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
