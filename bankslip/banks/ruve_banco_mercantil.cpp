// Banco Mercantil: title number and digit, barcode free field, printed fields, the CNAB 400 header and
// detail, and its code tables. Returns go through the generic reader.
#include "bankslip/banks/ruve_banco_mercantil.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_mercantil_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/tabela_ocorrencias.h"

#include <vector>

// Registers the bank and turns a title into the strings and record fields that its slips and
// remittance files need. The constructor points the base class at static tables for layouts and
// occurrences. The title number is built in a chain: CalcularDigitoVerificador works out the
// digit, MontarCampoNossoNumero puts it after modality, wallet and number, and
// MontarNossoNumeroCompleto sets the branch in front. The barcode free field and the remittance
// detail both take that last result, so a change anywhere in the chain reaches both. The two
// Completar methods fill the mercantil layouts by field name, so the names must match there.
TALVEX_BANCO(cobBancoMercantil, TRUVeBancoMercantil, 389);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoMercantil, 0, "02 03 04 06 09 10 12 13 14 15 16 19 22 23 24 31 55 56 65 83 85");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

const std::vector<OcorrenciaRetorno>& mercantilOcorrencias() {
    // Built once, on the first call, and returned by reference. The rows match the code list
    // registered above one for one, and the number that opens each text repeats the row's code, so
    // these change together.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada rejeitada"},
        {4, O::toRetornoBaixaTransferenciaParaDesconto, "04-Transferência de contrato"},
        {6, O::toRetornoLiquidado, "06-Liquidado"},
        {9, O::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, O::toRetornoBaixadoViaArquivo, "10-Baixa pedido do cedente"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento/Desconto concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento/Desconto cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Alteração de vencimento"},
        {15, O::toRetornoLiquidadoEmCartorio, "15-Liquidado em cartório"},
        {16, O::toRetornoChequePendenteCompensacao, "16-Liquidado com cheque a compensar"},
        {19, O::toRetornoProtestado, "19-Alteração de instrução protesto"},
        {22, O::toRetornoAlteracaoSeuNumero, "22-Alteração de seu número"},
        {23, O::toRetornoDebitoEmConta, "23-Liquidado por débito em conta"},
        {24, O::toRetornoLiquidadoPorConta, "24-Liquidado pelo Banco Correspondente"},
        {31, O::toRetornoBaixadoFrancoPagamento, "31-Baixa franco de pagamento"},
        {55, O::toRetornoAlteracaoInstrucao, "55-Instrução codificada"},
        {56, O::toRetornoSustacaoSolicitada, "56-Sustar protesto e manter em carteira"},
        {65, O::toRetornoSegundaViaInstrumentoProtesto, "65-Emissão de Segunda via de aviso"},
        {83, O::toRetornoTarifaInstrucao, "83-Cobrança automática de tarifas"},
        {85, O::toRetornoBaixaPorProtesto, "85-Baixa de título protestado"},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoMercantil::TRUVeBancoMercantil(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRemessa = &movimentos::mercantil400();
    fpCodigosRemessa = &movimentos::bradesco400();
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    Identificar({.numero = 389, .digito = 1, .nome = "Banco Mercantil"});
    Identificar({.tamanhoNossoNumero = 6, .tamanhoCarteira = 2});
    // Static because the base class keeps only the address, which must stay valid after the
    // constructor returns. The null entry supplies no layout of the bank's own.
    static const Tabelas400 tabelas400{&mercantil::header(), &mercantil::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{mercantilOcorrencias(),
                                                             O::toRetornoOutrasOcorrencias, "", "00-"};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaHifenDigitoCodigo;
}

QString TRUVeBancoMercantil::modalidade() const {
    const QString m = boleto()->Cedente()->Modalidade.trimmed();
    // Only a modality of exactly two characters after trimming is used: "1", "123" and an empty
    // text all give "22". This keeps the title number at a fixed length.
    return m.size() == 2 ? m : QStringLiteral("22");
}

QString TRUVeBancoMercantil::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    fpModulo.CalculoPadrao();
    // Set after CalculoPadrao so that the starting weight of 2 holds whatever that call sets.
    fpModulo.MultiplicadorAtual = 2;
    // The branch as typed: a three-digit branch weighs three digits, though the number fills it to four.
    fpModulo.Documento = boleto()->Cedente()->Agencia() + modalidade() + RUVeTitulo->Carteira() +
                         RUVeTitulo->NossoNumero().leftJustified(6, QLatin1Char('0'), true);
    fpModulo.Calcular();
    // Remainders 0 and 1 would give 11 and 10, which do not fit one character, so both become "0".
    // From there 2 gives 9 and 10 gives 1.
    return fpModulo.ModuloFinal() <= 1 ? QStringLiteral("0") : QString::number(11 - fpModulo.ModuloFinal());
}

QString TRUVeBancoMercantil::MontarNossoNumeroCompleto(TRUVeTitulo* RUVeTitulo) {
    // 4 for the branch, 2 for modality, 2 for wallet, 6 for number and 1 for digit make the 15
    // characters of the detail's nossoNumero field.
    return boleto()->Cedente()->Agencia().leftJustified(4, QLatin1Char('0'), true) +
           MontarCampoNossoNumero(RUVeTitulo);
}

// The nosso número after its branch, as the slip prints it.
QString TRUVeBancoMercantil::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    // The branch is left out of this text but still weighs in the digit, so the same number
    // printed for two branches can end differently. The wallet goes in as it stands and must
    // already have its two characters.
    return modalidade() + RUVeTitulo->Carteira() +
           RUVeTitulo->NossoNumero().leftJustified(6, QLatin1Char('0'), true) +
           CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoMercantil::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // The parts add up to the 25 positions of a barcode free field: 15 of the full number, 9 of
    // the assignor's code and 1 discount flag. The flag is 0 for a discount above zero and 2
    // otherwise.
    return MontarNossoNumeroCompleto(RUVeTitulo) +
           boleto()->Cedente()->CodigoCedente.leftJustified(9, QLatin1Char('0'), true) +
           (RUVeTitulo->ValorDesconto > Currency(0) ? QLatin1Char('0') : QLatin1Char('2'));
}

void TRUVeBancoMercantil::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("agencia", onlyDigits(c->Agencia())).set("inscricaoCedente", c->CNPJCPF());
}

void TRUVeBancoMercantil::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    const bool multa = RUVeTitulo->PercentualMulta > 0;
    // The fine's code depends on a percentage above zero, but its date, the day after the due
    // date, is written either way. Any acceptance other than atSim goes out as N.
    w.set("codigoMulta", multa ? "092" : "000")
        .setAmount("multa", (long double)RUVeTitulo->PercentualMulta)
        .setDate("dataMulta", RUVeTitulo->Vencimento().addDays(1))
        .set("nossoNumero", MontarNossoNumeroCompleto(RUVeTitulo))
        .setAmount("valorTitulo", RUVeTitulo->ValorDocumento())
        .set("aceite", RUVeTitulo->Aceite == TRUVeAceiteTitulo::atSim ? "S" : "N")
        .set("instrucao1", RUVeTitulo->Instrucao1.trimmed())
        .set("instrucao2", RUVeTitulo->Instrucao2.trimmed())
        .set("endereco", s.Logradouro + s.Numero)
        .set("cep", s.CEP.leftJustified(8, QLatin1Char('0'), true))
        .set("avalista", s.SacadoAvalista.NomeAvalista);
}
