// Banco Alfa, bank 025: slip, CNAB 400 detail and message record, code tables.
#include "bankslip/banks/ruve_banco_alfa.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_alfa_registros.h"
#include <vector>

TALVEX_BANCO(cobBancoAlfa, TRUVeBancoAlfa, 25);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoAlfa, 0, "02 03 06 07 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 27 28 30 32 33 34 35 68 69 99");
// clang-format on

namespace talvex::bankslip::alfa {

// clang-format off
// clang-format on

} // namespace talvex::bankslip::alfa

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

const std::vector<OcorrenciaRetorno>& ocorrenciasAlfa() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, T::toRetornoLiquidado, "06-Liquidação normal"},
        {7, T::toRetornoLiquidadoPorConta, "07-Liquidação por conta"},
        {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
        {11, T::toRetornoTituloEmSer, "11-Em Ser – Arquivo de títulos pendentes"},
        {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, T::toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque – Vinculado"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após baixa ou Título não registrado"},
        {18, T::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {21, T::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
        {22, T::toRetornoTituloPagamentoCancelado, "22-Título Com Pagamento Cancelado"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
        {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
        {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
        {32, T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
        {33, T::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
        {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
        {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
        {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos dados do rateio de Crédito"},
        {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos dados do rateio"},
    };
    return t;
}

const std::vector<OcorrenciaRemessa>& remessasAlfa() {
    static const std::vector<OcorrenciaRemessa> t = {
        {T::toRemessaBaixar, 2},
        {T::toRemessaConcederAbatimento, 4},
        {T::toRemessaCancelarAbatimento, 5},
        {T::toRemessaAlterarVencimento, 6},
        {T::toRemessaAlterarExclusivoCliente, 7},
        {T::toRemessaAlterarNumeroTituloBeneficiario, 8},
        {T::toRemessaProtestar, 9},
        {T::toRemessaNaoProtestar, 10},
        {T::toRemessaSustarProtestoBaixarTitulo, 18},
        {T::toRemessaSustarProtestoManterCarteira, 19},
        {T::toRemessaAlterarOutrosDados, 31},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoAlfa::TRUVeBancoAlfa(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa remessas{remessasAlfa()};
    fpOcorrenciasRemessa = &remessas;
    static const TabelaEspecies especies{
        .linhas = {{"DM", "01"}, {"NP", "02"}, {"RC", "03"}, {"NS", "04"}, {"CH", "05"}},
        .fora = "99",
        .apara = true};
    fpEspecies240 = fpEspecies400 = &especies;
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    Identificar({.numero = 25, .digito = 2, .nome = "BANCO ALFA S.A."});
    Identificar({.tamanhoNossoNumero = 11, .tamanhoAgencia = 5, .tamanhoConta = 7});
    Identificar({.tamanhoCarteira = 2});
    fpCodParametroMovimento = QStringLiteral("32");
    fpModuloMultiplicadorFinal = 7;
    static const Tabelas400 tabelas400{nullptr, &alfa::detalhe400(), nullptr, true};
    fpTabelas400 = &tabelas400;
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{ocorrenciasAlfa(), T::toRetornoOutrasOcorrencias,
                                                             "99", "99-Outras Ocorrências"};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::Alfa, TRUVeLayoutRemessa::c400);
    fpLocalPagamento = QStringLiteral("Pagável em qualquer Banco, mesmo após o vencimento.");
    fpDigitoRestoUm = "0";
}

QString TRUVeBancoAlfa::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    static const QStringList carteirasZeradas = {QStringLiteral("11"), QStringLiteral("21"),
                                                 QStringLiteral("31"), QStringLiteral("41")};
    const QString& carteira = RUVeTitulo->Carteira();
    return (carteirasZeradas.contains(carteira) ? QStringLiteral("00") : carteira) +
           fitLeft(RUVeTitulo->NossoNumero(), 11);
}

QString TRUVeBancoAlfa::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    QString nosso, digito;
    DefineNossoNumeroRemessa(nosso, digito, RUVeTitulo);
    const QString contaDigito = c->Conta() + c->ContaDigito;
    return fitLeft(QString::number(integerOrZero(c->Agencia())), 4) +
           fitLeft(QString::number(integerOrZero(RUVeTitulo->Carteira())), 2) +
           fitLeft(QString::number(integerOrZero(nosso)), 10) + digito +
           fitLeft(contaDigito.size() > 7 ? contaDigito.right(7) : contaDigito, 7) + QLatin1Char('0');
}

QString TRUVeBancoAlfa::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return fitLeft(QString::number(integerOrZero(onlyDigits(RUVeTitulo->NossoNumero()))), 10) +
           QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoAlfa::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    return fitLeft(QString::number(integerOrZero(c->Agencia())), 4) + QLatin1Char('/') +
           fitLeft(QString::number(integerOrZero(onlyDigits(c->Conta()))), 7) + c->ContaDigito;
}

int TRUVeBancoAlfa::DefineTamanhoAgenciaRetorno() {
    fpTamanhoAgencia = 5;
    return fpTamanhoAgencia;
}

void TRUVeBancoAlfa::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& d) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    QString nosso, digito;
    DefineNossoNumeroRemessa(nosso, digito, t);
    d.setCount("carteira", integerOrZero(t->Carteira()))
        .setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", cedente->ContaDigito.trimmed())
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .setAmount("descontoAntecipado", t->ValorDescontoAntDia)
        .set("carteiraEnvio", DefineCarteiraEnvio(t))
        .set("operacao", cedente->Operacao)
        .set("dataDesconto", DefineDataDesconto(t, QStringLiteral("ddmmyy")))
        .set("inscricaoAvalista", sacado.SacadoAvalista.CNPJCPF)
        .set("nomeAvalista", sacado.SacadoAvalista.NomeAvalista);
}

// Message lines 1 to 4, so that a one-line message reaches the bank too.
void TRUVeBancoAlfa::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                           std::vector<CnabRecordWriter>& ARegistros) {
    const QStringList& mensagem = ATitulo->Mensagem;
    if (mensagem.isEmpty())
        return;
    QString nosso, digito;
    DefineNossoNumeroRemessa(nosso, digito, ATitulo);
    const TRUVeCedente* cedente = boleto()->Cedente();
    CnabRecordWriter w(alfa::mensagem400());
    cnabLinhas(w, {"mensagem2", "mensagem3", "mensagem4", "mensagem5"}, mensagem, 0, &removeAccents);
    w.setCount("carteira", integerOrZero(ATitulo->Carteira()))
        .setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", QString::number(integerOrZero(onlyDigits(cedente->ContaDigito))).right(1))
        .set("nossoNumero", nosso + digito)
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(w);
}

void TRUVeBancoAlfa::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    if (ALayout == TRUVeLayoutRemessa::c400)
        fpTamanhoAgencia = 4;
}

void TRUVeBancoAlfa::EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    if (ALayout == TRUVeLayoutRemessa::c400)
        DefineTamanhoAgenciaRetorno();
}
