// Banco Inter: the CNAB 400 return reader and the code tables.
#include "bankslip/banks/ruve_banco_inter.h"

#include "bankslip/banks/ruve_banco_inter_records.h"
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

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

const TabelaMotivos* TRUVeBancoInter::MotivosRejeicao() {
    return &kInterMotivos;
}

void TRUVeBancoInter::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header =
        HeaderDoRetorno(inter::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);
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
        if (r.integer("agencia") != integerOrZero(onlyDigits(cedente->Agencia())))
            throw ECnabCampoInvalido::OutraConta(
                r.lineNumber(), QStringLiteral("agência do beneficiário"), agencia,
                QStringLiteral("não é a da conta escolhida (%1)").arg(cedente->Agencia()));
        if (r.integer("conta") !=
            integerOrZero(onlyDigits(cedente->Conta()) + onlyDigits(cedente->ContaDigito)))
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
    TomarOcorrenciaDoRetorno(titulo, r, CodigoOcorrencia::Lido);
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
