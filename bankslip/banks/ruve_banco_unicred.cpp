// Unicred RS, bank 091: slip, code tables and the per-title records.
#include "bankslip/banks/ruve_banco_unicred.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_unicred_registros.h"
#include <QHash>
#include <cmath>
#include <vector>

// Registers three Unicred bank types with their return codes and implements TRUVeBancoUnicredRS,
// bank 091. The constructor hands the base class the tables, sizes and motives it works from, held
// in statics that outlive the object. On the slip side, the wallet's last two digits and the title
// number feed the check digit, the printed number and the barcode. On the remittance side, the
// Completar methods add the bank's values to records already begun, for CNAB 240 segments and for
// the CNAB 400 detail, after which the message records are appended.
TALVEX_BANCO(cobUnicredRS, TRUVeBancoUnicredRS, 91);
TALVEX_BANCO(cobUnicredES, TRUVeBancoUnicredES, 136);
// Registered without a bank number, unlike the two above.
TALVEX_BANCO(cobUnicredSC, TRUVeBancoUnicredSC);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobUnicredRS, 0, "02 03 06 09 10 12 13 14 15 19 20 21 24 27 30 32 33 99");
// This list differs from the other two: it has 01, 04, 07, 08 and 11, and stops at 14 before 99.
TALVEX_BANCO_OCORRENCIAS(cobUnicredES, 0, "01 02 03 04 06 07 08 09 10 11 12 13 14 99");
// The same codes as the RS list: the rows of ocorrencias() plus 99, the code used outside that
// table. A row added there needs its code here as well.
TALVEX_BANCO_OCORRENCIAS(cobUnicredSC, 0, "02 03 06 09 10 12 13 14 15 19 20 21 24 27 30 32 33 99");
// clang-format on

namespace talvex::bankslip::unicred {

// clang-format off
// clang-format on

} // namespace talvex::bankslip::unicred

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Each text already carries its code, as in "06-Liquidação Normal", so prefixing the code again
// when showing it would double it.
const std::vector<OcorrenciaRetorno>& ocorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
        {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
        {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {21, T::toRetornoAcertoControleParticipante, "21-Confirma Recebimento de Instrução de Não Protestar"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
        {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
        {32, T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
        {33, T::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    };
    return t;
}

// Each type has two codes, one per layout, and they can differ widely: cancelling a protest is
// "11" in one and "19" in the other. Several types share "01", so a code can't be turned back into
// a single type from these rows; CodOcorrenciaToTipoRemessa doesn't use them.
const std::vector<OcorrenciaRemessaLayouts>& codigosRemessa() {
    static const std::vector<OcorrenciaRemessaLayouts> t = {
        {T::toRemessaBaixar, "02", "02"},
        {T::toRemessaConcederAbatimento, "04", "04"},
        {T::toRemessaCancelarAbatimento, "05", "05"},
        {T::toRemessaAlterarVencimento, "06", "06"},
        {T::toRemessaProtestar, "09", "09"},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, "25", "18"},
        {T::toRemessaCancelarInstrucaoProtesto, "11", "19"},
        {T::toRemessaAlterarControleParticipante, "22", "01"},
        {T::toRemessaAlterarDadosPagador, "23", "01"},
        {T::toRemessaAlterarNumeroControle, "01", "08"},
        {T::toRemessaOutrasOcorrencias, "01", "31"},
        {T::toRemessaNaoProtestar, "01", "10"},
        {T::toRemessaPedidoNegativacao, "01", "45"},
        {T::toRemessaExcluirNegativacaoBaixar, "01", "46"},
        {T::toRemessaExcluirNegativacaoManterEmCarteira, "01", "47"},
    };
    return t;
}

// Keeps the last n characters and returns a shorter text unchanged: with n = 10, "123456789012"
// becomes "3456789012".
QString cortarDireita(const QString& s, int n) {
    return s.size() > n ? s.right(n) : s;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoUnicredRS::TRUVeBancoUnicredRS(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // Only the title's detail has a layout of the bank's own here; the null entries name none.
    static const Tabelas400 tabelas400{nullptr, &unicred::detalhe400(), nullptr, true};
    fpTabelas400 = &tabelas400;
    fpCodigosRemessaLayouts = codigosRemessa();
    // The 10 matters beyond this line: the free field and the 11 positions of number and digit in
    // segment P both count on a title number of that length.
    Identificar({.numero = 91, .digito = 4, .nome = "UNICRED", .tamanhoNossoNumero = 10});
    Identificar({.tamanhoAgencia = 4, .tamanhoConta = 7, .tamanhoCarteira = 3});
    Identificar({.moduloInicial = 0, .moduloFinal = 7, .parametroMovimento = "113"});
    fpDigitoRestoUm = "0";
    // Makes segment R depend on the title having a fine, which is why CompletarSegmentos240 tests
    // its pointer before writing to it.
    fpTitulosComSegmentoR240 = TitulosComSegmentoR240::ComMulta;
    // A return code without a row becomes toRetornoOutrasOcorrencias, with "99" and its text.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{ocorrencias(), T::toRetornoOutrasOcorrencias,
                                                             "99", "99-Outras Ocorrências"};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    // Numbered by the title's place in the list: P, Q and R take 3i+1 to 3i+3, an R left out or not.
    static const Tabelas240 tabelas240{.segmentoP = &unicred::segmentoP240(),
                                       .segmentoQ = &unicred::segmentoQ240(),
                                       .segmentoR = &unicred::segmentoR240(),
                                       .segmentosPorTitulo = 3};
    // So the second title's P is always 4, even when the first title sent no R and number 3 is
    // skipped.
    fpTabelas240 = &tabelas240;
    // Motives are kept per layout: this table serves CNAB 240 and the next one CNAB 400.
    fpMotivosRejeicao240 =
        bradescoFamilia::motivos(bradescoFamilia::Banco::UnicredRS, TRUVeLayoutRemessa::c240);
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::UnicredRS, TRUVeLayoutRemessa::c400);
}

// Wallet "021" gives "21". The text is trimmed and fitted to three positions first, so the cut
// falls at the same place whatever blanks surround it.
QString TRUVeBancoUnicredRS::carteiraDoisDigitos(TRUVeTitulo* t) {
    // The wallet in its three positions, of which the digit and the printed number take the last two.
    static const CnabRecordLayout carteira(
        "Unicred carteira", 3, {{"primeira", 1, 1, CnabKind::Alpha}, {"ultimas", 2, 2, CnabKind::Alpha}});
    return CnabRecordReader(carteira, fitLeft(t->Carteira().trimmed(), 3)).text("ultimas");
}

// Must use the same two wallet digits as MontarCampoNossoNumero, or the printed digit would not
// match the number beside it.
QString TRUVeBancoUnicredRS::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    return carteiraDoisDigitos(RUVeTitulo) + RUVeTitulo->NossoNumero();
}

// 4 of branch, 10 of account with its digit, 10 of title number and 1 check digit make the 25
// positions of the free field. The title number is not padded here, so it has to arrive with its
// full 10. An account that is too long loses characters on the left, which keeps its digit.
QString TRUVeBancoUnicredRS::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return fitLeft(onlyDigits(c->Agencia()), fpTamanhoAgencia).left(4) +
           fitLeft(cortarDireita(c->Conta() + c->ContaDigito, 10), 10) + RUVeTitulo->NossoNumero() +
           CalcularDigitoVerificador(RUVeTitulo);
}

// With wallet "021" and number "0000000123" the slip shows "21/0000000123-" followed by the check
// digit.
QString TRUVeBancoUnicredRS::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return carteiraDoisDigitos(RUVeTitulo) + QLatin1Char('/') + RUVeTitulo->NossoNumero() + QLatin1Char('-') +
           CalcularDigitoVerificador(RUVeTitulo);
}

// A kind of interest other than these three, including none, goes out as "5".
QString TRUVeBancoUnicredRS::DefineCodigoMoraJuros(TRUVeTitulo* ATitulo) {
    using J = TRUVeCodigoJuros;
    return codigoDoValor({{J::cjValorDia, "1"}, {J::cjTaxaMensal, "2"}, {J::cjTaxaDiaria, "4"}},
                         ATitulo->CodigoMoraJuros, "5");
}

// Any discount kind other than cdSemDesconto is sent as "1", so kinds are not told apart in the
// file.
QString TRUVeBancoUnicredRS::DefineCodigoDesconto(TRUVeTitulo* ATitulo) {
    return ATitulo->CodigoDesconto == TRUVeCodigoDesconto::cdSemDesconto ? QStringLiteral("0")
                                                                         : QStringLiteral("1");
}

// The fallback "3" stands for no fine: valorMulta gives 0 for it.
QString TRUVeBancoUnicredRS::DefineCodigoMulta(TRUVeTitulo* ATitulo) {
    using M = TRUVeCodigoMulta;
    return codigoDoValor({{M::cmValorFixo, "1"}, {M::cmPercentual, "2"}}, ATitulo->CodigoMulta, "3");
}

// CompletarDetalhe400 also takes its account width from here, so a change for the return moves the
// remittance too.
int TRUVeBancoUnicredRS::DefineTamanhoContaRetorno() {
    return 12;
}

// Sent as the cedente holds it, with no trimming or padding at this point.
QString TRUVeBancoUnicredRS::DefineCodigoCedenteHeader240() {
    return boleto()->Cedente()->CodigoCedente;
}

// Gives the fine as a whole number in hundredths, which is why the caller writes it with setCount
// and not as an amount. A fine code that is not a number is treated as 3, no fine.
qint64 TRUVeBancoUnicredRS::valorMulta(TRUVeTitulo* t) {
    bool numerico = false;
    qint64 codigo = textToInteger(DefineCodigoMulta(t), numerico);
    if (!numerico)
        codigo = 3;
    // Code 1 asks for an amount, so a percentage is applied to the title's value first. Value
    // times percentage is already in cents: 1000.00 at 2 gives 2000, that is 20.00.
    if (codigo == 1 && !t->MultaValorFixo)
        return multaSobreValor(double(t->ValorDocumento().toLongDouble()) * t->PercentualMulta);
    // Here PercentualMulta goes out as it is, a fixed amount or a percentage: 2.5 becomes 250.
    // Rounding keeps a product such as 114.9999 from ending up as 114.
    if (codigo == 1 || codigo == 2)
        return std::llround(t->PercentualMulta * 100);
    return 0;
}

TRUVeTipoOcorrencia TRUVeBancoUnicredRS::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return bradescoFamilia::tipoRemessa(CodOcorrencia);
}

// The title number and digit fill exactly 11 positions; leftJustified also cuts a longer text, so
// it can't spill over the field.
void TRUVeBancoUnicredRS::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q,
                                                Registro240* r) {
    // The branch digit blank when there is none; the number and digit zero-filled on the right.
    p.set("agenciaDigito", boleto()->Cedente()->AgenciaDigito.left(1))
        .set("nossoNumero", DefineNossoNumero240(t).leftJustified(11, QLatin1Char('0'), true))
        .set("codigoCarteira", fitLeft(t->Carteira(), 2).left(2));

    // The guarantor's kind is 0 when there is none; the address is cut before it is cleaned.
    const TRUVeSacadoAvalista& avalista = t->Sacado().SacadoAvalista;
    // The guarantor's person type is tested first, and the registration is looked at only when it
    // is not a company.
    q.set("endereco", DefineEnderecoSacado240(t).left(40))
        .set("tipoInscricaoAvalista", avalista.Pessoa == TRUVePessoa::pJuridica ? "2"
                                      : avalista.CNPJCPF.isEmpty()              ? "0"
                                                                                : "1");
    // A title without segment R arrives with a null pointer.
    if (r)
        r->setCount("multa", valorMulta(t));
}

// Fills the detail of one title. The number and its digit are obtained once and used both joined
// and apart, so the three fields always agree.
void TRUVeBancoUnicredRS::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& d) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    QString nosso, digito;
    DefineNossoNumeroRemessa(nosso, digito, t);
    // Passing through an integer drops leading zeros before the fitting: "0001234" becomes "1234"
    // and only then takes its 5 positions, so surplus zeros can't push real digits out.
    const QString agencia = fitLeft(QString::number(integerOrZero(onlyDigits(cedente->Agencia()))), 5);
    const QString conta = fitLeft(QString::number(integerOrZero(onlyDigits(cedente->Conta()))), 7);

    // The account appears in two widths: 7 digits inside agenciaConta, where branch, account and
    // digit make up to 13 characters, and refitted to 12 in its own field.
    d.set("agencia", agencia)
        .set("agenciaDigito", cedente->AgenciaDigito.left(1))
        .set("conta", fitLeft(conta, DefineTamanhoContaRetorno()))
        .set("contaDigito", cedente->ContaDigito.left(1))
        .setCount("carteira", integerOrZero(t->Carteira()))
        .set("agenciaConta", agencia + conta + cedente->ContaDigito.left(1))
        .set("nossoNumeroCompleto", nosso + digito)
        .setAmount("descontoAntecipado", t->ValorDescontoAntDia)
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .set("endereco", sacado.Logradouro + QLatin1Char(' ') + sacado.Numero);
}

// The records that follow the detail use Unicred's message layout and are appended to ARegistros;
// the sequence number is passed on unchanged.
void TRUVeBancoUnicredRS::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                std::vector<CnabRecordWriter>& ARegistros) {
    RegistroInstrucoes400(t, ASequencial, unicred::mensagem400(), ARegistros);
}
