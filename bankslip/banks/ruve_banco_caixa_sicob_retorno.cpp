// Caixa SICOB: the occurrence and motive tables and the readers of its CNAB 240 and CNAB 400 returns. A file
// is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_caixa_sicob.h"

#include "bankslip/banks/ruve_banco_caixa_sicob_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const std::vector<OcorrenciaRetorno>& sicob240() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, O::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
        {5, O::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, O::toRetornoLiquidado, "06-Liquidação"},
        {9, O::toRetornoBaixado, "09-Baixa"},
        {12, O::toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, O::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, O::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
        {26, O::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, O::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, O::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, O::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
        {36, O::toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail/SMS"},
        {37, O::toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
        {43, O::toRetornoEstornoProtesto, "43-Estorno de Protesto/Sustação"},
        {44, O::toRetornoEstornoBaixaLiquidacao, "44-Estorno de Baixa/Liquidação"},
        {45, O::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
        {51, O::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo sacado"},
        {52, O::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo sacado"},
        {53, O::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    };
    return t;
}

const std::vector<OcorrenciaRetorno>& sicob400() {
    static const std::vector<OcorrenciaRetorno> t = {
        {1, O::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
        {2, O::toRetornoBaixado, "02-Baixa Confirmada"},
        {3, O::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
        {4, O::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
        {5, O::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
        {6, O::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
        {7, O::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
        {8, O::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
        {9, O::toRetornoDadosAlterados, "09-Alteração Confirmada"},
        {10, O::toRetornoAlteracaoReemissaoBloquetoConfirmada,
         "10-Alteração com Reemissão de Bloqueto Confirmada"},
        {11, O::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
         "11-Alteração da Opção de Protesto para Devolução"},
        {12, O::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
         "12-Alteração da Opção de Devolução para Protesto"},
        {20, O::toRetornoTituloEmSer, "20-Em Ser"},
        {21, O::toRetornoLiquidado, "21-Liquidação"},
        {22, O::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
        {23, O::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
        {24, O::toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
        {25, O::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
        {26, O::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
        {27, O::toRetornoProtestoSustado, "27-Sustação de Protesto"},
        {28, O::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
        {29, O::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
        {30, O::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
        {31, O::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
        {32, O::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
        {33, O::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
        {34, O::toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
        {35, O::toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
        {99, O::toRetornoRegistroRecusado, "99-Rejeição do Título"},
    };
    return t;
}

// The refusals the bank's manual quotes; the other codes of its table read by their number.
const std::vector<MotivoRejeicao> kSicobRejeicoes = {
    {1, "01-Código do banco inválido"},
    {4, "04-Transferência de Carteira/Entrada."},
    {8, "08-Nosso número inválido."},
    {9, "09-Nosso número duplicado."},
    {29, "29-Valor do desconto maior ou igual ao valor do título."},
    {48, "48-CEP inválido."},
    {60, "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não "
         "cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”."},
    {77, "77-Código da remessa inválido"},
    {81, "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {82, "82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes."},
    {88, "88-Número da remessa menor/igual que da remessa anterior."},
    {98, "98-Quantidade de registros no arquivo divergente."},
};

const TabelaMotivos kSicobMotivos = {
    .grupos = {{{O::toRetornoRegistroConfirmado, O::toRetornoRegistroRecusado, O::toRetornoInstrucaoRejeitada,
                 O::toRetornoAlteracaoOutrosDadosRejeitada},
                kSicobRejeicoes,
                nullptr,
                {},
                {{1, 16},
                 {20, 21},
                 {23, 24},
                 {26, 30},
                 {32, 33},
                 {37, 38},
                 {40, 40},
                 {42, 49},
                 {52, 53},
                 {57, 63},
                 {68, 98}},
                "%1-Rejeição do título."},
               {{O::toRetornoBaixado, O::toRetornoLiquidado, O::toRetornoLiquidadoAposBaixaOuNaoRegistro},
                {{2, "02-Casas Lotéricas."},
                 {3, "03-Liquidação no próprio Banco."},
                 {4, "04-Compensação Eletrônica."},
                 {5, "05-Compensação Convencional."},
                 {6, "06-Outros Canais."},
                 {7, "07-Correspondente Não Bancário."},
                 {8, "08-Em Cartório."},
                 {9, "09-Comandada Banco."},
                 {10, "10-Comandada Cliente Arquivo."}}},
               {{O::toRetornoDebitoTarifas}, {}, nullptr, std::span(motivosPadrao::tarifas()).first(11)}},
};

// A return's title, read before anything of the component changes.
struct SicobLido {
    QString seuNumero, numeroDocumento, carteira, nossoNumero, codigo;
    QStringList motivos;
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

const TabelaOcorrenciasRetorno* TRUVeCaixaEconomicaSICOB::OcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t240{.linhas = sicob240(), .descricaoDoCodigo = true};
    static const TabelaOcorrenciasRetorno t400{.linhas = sicob400(), .descricaoDoCodigo = true};
    return OcorrenciasDoLayout(t240, t400);
}

const TabelaMotivos* TRUVeCaixaEconomicaSICOB::MotivosRejeicao() {
    return &kSicobMotivos;
}

namespace {

// A title read from either layout into the component's title.
// The title's numbers, wallet, occurrence and motives.
void aplicarSicobTitulo(TRUVeBancoClass* banco, TRUVeTitulo* t, const SicobLido& d) {
    t->SetCarteira(d.carteira);
    t->SeuNumero = d.seuNumero;
    t->NumeroDocumento = d.numeroDocumento;
    t->SetNossoNumero(d.nossoNumero);
    t->OcorrenciaOriginal.Tipo = banco->CodOcorrenciaToTipo(int(integerOrZero(d.codigo)));
    t->OcorrenciaOriginal.SetCodeFromReturn(d.codigo);
    for (const QString& m : d.motivos) {
        t->MotivoRejeicaoComando << m;
        t->DescricaoMotivoRejeicaoComando
            << banco->CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, int(integerOrZero(m)));
    }
}

// A number longer than the wallet's size would be refused half-way through the titles: refused first.
void checarNumero(TRUVeBancoClass* banco, const SicobLido& d, int linha) {
    const int maximo = banco->CalcularTamMaximoNossoNumero(d.carteira);
    if (d.nossoNumero.size() > maximo)
        throw ERUVeBoleto(QStringLiteral("Linha %1: nosso número \"%2\" maior que %3 dígitos.")
                              .arg(linha)
                              .arg(d.nossoNumero)
                              .arg(maximo));
}

} // namespace

void TRUVeCaixaEconomicaSICOB::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header = HeaderDoRetorno(caixa_sicob::retornoHeaderArquivo(), ARetorno);
    if (header.text("remessaRetorno") != QLatin1String("2"))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno do ") + Nome());
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("digitoAgenciaConta");
    const QString nome = header.trimmed("nomeEmpresa");
    const QDate data = header.date("dataGeracao");
    const CnabRecordReader lote(caixa_sicob::retornoHeaderLote(), ARetorno.value(1), 2);
    const QDate dataCredito = lote.date("dataCredito");
    const bool fisica = lote.text("tipoInscricao") == QLatin1String("1");
    const QString inscricao = fisica ? lote.trimmed("inscricaoCpf")
                                     : (lote.text("inscricaoCnpj") + lote.text("inscricaoCpf")).trimmed();
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta), inscricao);

    TomarArquivoDoRetorno({data, int(integerOrZero(header.text("numeroArquivo")))});
    if (dataCredito.isValid())
        comp->DataCreditoLanc = dataCredito;
    // The assignor read from the file is shown for this reading; the configured one is checked, not
    // replaced, unless asked.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({fisica, nome, inscricao, semZerosAEsquerda(agencia), QStringLiteral("0"),
                               semZerosAEsquerda(conta), contaDigito},
                              {.tipoDepois = true});
}

void TRUVeCaixaEconomicaSICOB::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& r) {
    SicobLido t;
    t.seuNumero = r.text("documento");
    t.numeroDocumento = r.text("usoEmpresa");
    t.nossoNumero = onlyDigits(r.text("nossoNumero"));
    t.codigo = twoDigitCode(int(r.integer("ocorrencia")));
    const QString motivo = r.text("motivos").left(2);
    if (motivo.trimmed() != QLatin1String("00"))
        t.motivos << motivo;
    checarNumero(this, t, r.lineNumber());
    aplicarSicobTitulo(this, ATitulo, t);
    if (const QDate vencimento = r.date("vencimento"); vencimento.isValid())
        ATitulo->SetVencimento(vencimento);
    ATitulo->SetValorDocumento(r.currency("valor"));
    ATitulo->ValorDespesaCobranca = r.currency("tarifa");
}

void TRUVeCaixaEconomicaSICOB::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    AplicarSegmentoU240(ATitulo, AU);
}

void TRUVeCaixaEconomicaSICOB::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header = HeaderDoRetorno(caixa_sicob::retornoHeader400(), ARetorno);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QDate data = header.date("dataGravacao");
    ValidarDadosRetorno(agencia, semZerosAEsquerda(conta));

    TomarArquivoDoRetorno({data, int(integerOrZero(header.text("numeroArquivo")))});
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nomeEmpresa"), std::nullopt,
                               semZerosAEsquerda(agencia), header.text("agenciaDigito"),
                               semZerosAEsquerda(conta), header.text("contaDigito"),
                               header.trimmed("codigoCedente")});
}

void TRUVeCaixaEconomicaSICOB::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    SicobLido t;
    t.carteira = r.text("carteira");
    t.seuNumero = r.text("seuNumero");
    t.numeroDocumento = r.text("numeroDocumento");
    const int c = int(r.integer("ocorrencia"));
    t.codigo = twoDigitCode(c);
    // The motive stays as the bank wrote it; one that is not a number reads as motive 0.
    if (c >= 2 && c <= 10)
        t.motivos << r.text("motivo");
    t.nossoNumero = onlyDigits(r.text("nossoNumero"));
    LerValoresDetalhe400(titulo, r);
    LerQuantiasRetorno(titulo, r, {"despesaCobranca", "outrasDespesas"});
    if (integerOrZero(r.text("creditoInformado")) != 0)
        if (const QDate credito = r.date("creditoData"); credito.isValid())
            titulo->DataCredito = credito;
    checarNumero(this, t, r.lineNumber());
    aplicarSicobTitulo(this, titulo, t);
}
