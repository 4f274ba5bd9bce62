// C6 Bank: identity, occurrence table, nosso número, barcode, printed fields and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_c6.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_c6_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

// Gives the common bank class what is particular to C6 Bank: the constructor hands it tables,
// sizes and check digit settings, and the overrides supply the barcode's free field and the CNAB
// 400 remittance values. Header and detail values are set by field name on a record writer, so the
// names used here must exist in the bank's layouts. The assignor comes from the slip shared by all
// titles, the rest from the title passed in. A long message is split between the detail and a
// following record; both start from the same joined text, so the parts fit together.
TALVEX_BANCO(cobBancoC6, TRUVeBancoC6, 336);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoC6, 0, "02 03 04 05 06 07 08 09 10 12 13 14 15 16 17 19 20 21 23 32 35 36 37 38 65 69 71 75 90 95 96 97 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// The codes are the same as in the TALVEX_BANCO_OCORRENCIAS list above, and a code added to one
// needs adding to the other. Each occurrence type stands in one row only, so the way back from a
// type to its code and text has a single answer.
const std::vector<OcorrenciaRetorno>& c6Ocorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, O::toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
        {5, O::toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
        {8, O::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, O::toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, O::toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
        {12, O::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
        {17, O::toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instruão de sustação de protesto"},
        {21, O::toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
        {32, O::toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
        {35, O::toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
        {36, O::toRetornoCustasEdital, "36-Custas de Edital"},
        {37, O::toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
        {38, O::toRetornoTituloSustadoJudicialmente, "38-Título sustado judicialmente"},
        {65, O::toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando compensação"},
        {69, O::toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
        {71, O::toRetornoDevolvidoPeloCartorio, "71-Protesto cancelado pelo Cartório"},
        {75, O::toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
        {90, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
        {95, O::toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
        {96, O::toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
        {97, O::toRetornoDespesasSustacaoProtesto, "97-Tarifa de sustação de protesto"},
        {98, O::toRetornoDespesasProtesto, "98-Tarifa de protesto"},
        {99, O::toRetornoCustasProtesto, "99-Custas de protesto"},
    };
    return t;
}

// The title's message lines, each trimmed, joined by single blanks.
QString c6Mensagem(const TRUVeTitulo* titulo) {
    // An empty line still counts as a part: "A", "" and "B" come out with two blanks between A and
    // B. The title's list is only read.
    QStringList partes;
    for (const QString& m : titulo->Mensagem)
        partes << m.trimmed();
    return partes.join(QLatin1Char(' '));
}

// Six blanks for a date before 2000, which the bank reads as none.
QString c6Data(const QDate& data, const QString& nenhuma) {
    // The caller chooses what stands for no date: empty text for the discount dates, "000000" for
    // the fine and interest dates. 7 March 2025 gives "070325"; the century is lost, which is why
    // earlier years are kept out.
    return data.isValid() && data >= QDate(2000, 1, 1) ? data.toString(QStringLiteral("ddMMyy")) : nenhuma;
}

// Zero and negative amounts give empty text rather than a "0", so a missing second or third
// discount is not written as a number. An amount of 12.50 gives "1250".
QString c6Centavos(const Currency& valor) {
    return valor > Currency(0) ? QString::number(currencyToCents(valor)) : QString();
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The base class keeps plain pointers to the tables set here.
TRUVeBancoC6::TRUVeBancoC6(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // A type's text is that of its code, a type without one giving 02's.
    static const TabelaOcorrenciasRetorno ocorrencias{
        .linhas = c6Ocorrencias(), .codigoFora = "02", .descricaoFora = nullptr, .textoPeloCodigo = true};
    // The table is static because only its address is stored; a local one would be gone once the
    // constructor returned. The same holds for the CNAB 400 tables below.
    fpOcorrenciasRetorno = &ocorrencias;
    fpOcorrenciasRemessa = &movimentos::mercantil400();
    fpRecusaRemessa240 = fpRecusaRetorno240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpRetornoDetalhe400 = &c6::retornoDetalhe400();
    Identificar({.numero = 336, .digito = 0, .nome = "C6BANK", .tamanhoConta = 11});
    Identificar({.tamanhoCarteira = 2});
    fpPadraoCodigoCedente = "%A / %#K";
    fpLayoutVersaoArquivo = 22;
    fpModuloMultiplicadorInicial = 2;
    fpModuloMultiplicadorFinal = 7;
    fpCodigosMoraAceitos = QStringLiteral("01");
    static const Tabelas400 tabelas400{&c6::header400(), &c6::detalhe400(), nullptr, false,
                                       &upperAsciiLetters};
    fpTabelas400 = &tabelas400;
    // The length must match the end of the detail layout, whose last field starts at 709 with
    // width 2 and so ends at 710.
    fpOutroTamanhoRegistro400 = 710;
    // The check digit can therefore be a letter, and the detail layout holds it in a text field,
    // not a numeric one.
    fpDigitoRestoUm = "P";
}

// The parts add up to 12 + 10 + 2 + 1 = 25 positions, the length of the free field in a Brazilian
// bank slip barcode, so a change to one width has to be made up in another. Punctuation in the
// assignor's code is dropped first so that it takes no position. The final digit is 4 when the
// client issues the slip and 3 in every other case.
QString TRUVeBancoC6::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return fitLeft(onlyDigits(cedente->CodigoCedente), 12) + fitLeft(RUVeTitulo->NossoNumero(), 10) +
           fitLeft(RUVeTitulo->Carteira(), 2) +
           (cedente->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? QLatin1Char('4') : QLatin1Char('3'));
}

void TRUVeBancoC6::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Modality 2 leaves the header's account empty. The detail does not look at the modality and
    // writes account and digit in both cases.
    w.set("conta", cedente->Modalidade.trimmed() == QLatin1String("2")
                       ? QString()
                       : cedente->Conta() + cedente->ContaDigito);
}

// The title is only read. The fine is checked before the first field is set, so a title refused
// here has had nothing written by this method.
void TRUVeBancoC6::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();

    double juros = 0;
    // The field takes an amount of interest per day, so each kind of rate is brought to that.
    // Without a positive rate it stays zero.
    if (RUVeTitulo->ValorMoraJuros > 0) {
        const long double taxa = RUVeTitulo->ValorMoraJuros;
        const long double face = RUVeTitulo->ValorDocumento().toLongDouble();
        // A month counts as 30 days whatever the calendar says.
        switch (RUVeTitulo->CodigoMoraJuros) {
        case TRUVeCodigoJuros::cjTaxaMensal:
            // For a face value of 1000.00 at 3% a month: 1000 * (3 / 30) / 100 = 1.00 a day.
            juros = roundABNT(face * (taxa / 30) / 100, 2);
            break;
        case TRUVeCodigoJuros::cjValorMensal:
            // The face value plays no part here: 30.00 a month gives 1.00 a day.
            juros = roundABNT(taxa / 30, 2);
            break;
        case TRUVeCodigoJuros::cjTaxaDiaria:
            // 0.2% a day on 1000.00 gives 2.00.
            juros = roundABNT(taxa * face / 100, 2);
            break;
        default:
            // The remaining codes are taken as a daily amount already and pass through without
            // rounding here.
            juros = RUVeTitulo->ValorMoraJuros;
        }
    }

    // A fine the two-digit field cannot hold would reach the bank as another fine.
    const qint64 multa = qint64(std::nearbyint(CalcularPadraoMulta(RUVeTitulo)));
    // The test is on the rounded whole number: 99.4 becomes 99 and passes, 99.6 becomes 100 and
    // stops the remittance with an exception naming the title.
    if (multa > 99 || multa < 0)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a multa %2 não cabe no arquivo do C6 Bank (campo de 2 dígitos, "
                           "até 99). Informe a multa em percentual.")
                .arg(RUVeTitulo->NumeroDocumento.isEmpty() ? RUVeTitulo->SeuNumero
                                                           : RUVeTitulo->NumeroDocumento)
                .arg(QString::number(RUVeTitulo->PercentualMulta, 'f', 2)
                         .replace(QLatin1Char('.'), QLatin1Char(','))));

    // The first discount's date is written only when there is both an amount and a valid date.
    const bool semDesconto = RUVeTitulo->ValorDesconto == Currency(0) || !RUVeTitulo->DataDesconto.isValid();
    // True for every payment type except the one that refuses differing amounts; it lets the
    // number of partial payments through when that is above zero.
    const bool divergente = RUVeTitulo->TipoPagamento != TTipo_Pagamento::tpNao_Aceita_Valor_Divergente;
    const bool faixa =
        RUVeTitulo->ValorMinPagamento != Currency(0) && RUVeTitulo->ValorMaxPagamento != Currency(0);
    const auto limite = [](const Currency& valor, const Currency& percentual) {
        if (valor == Currency(0))
            return QString();
        if (valor > Currency(0))
            return QString::number(currencyToCents(valor));
        return QString::number(currencyToCents(percentual));
    };
    // Kept in a variable because the record carries it twice, in one position near the start and
    // in two after position 400.
    const QString tipoCedente = DefineTipoInscricaoCedente();

    // The layout, not the order of these calls, decides where each value lands, and fields not set
    // here, such as the wallet, stay as the writer already has them. The company's own number and
    // the document number stand in for each other, so a title with just one of them fills both
    // fields. Wallet 20 is compared as an integer and gives issuing bank 336; other wallets give
    // 000.
    w.set("tipoInscricaoCedente", tipoCedente)
        .set("conta", cedente->Conta() + cedente->ContaDigito)
        .set("usoEmpresa",
             RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero)
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("digitoNossoNumero", CalcularDigitoVerificador(RUVeTitulo))
        .set("bancoEmissor", integerOrZero(RUVeTitulo->Carteira()) == 20 ? "336" : "000")
        .set("numeroDocumento",
             RUVeTitulo->NumeroDocumento.isEmpty() ? RUVeTitulo->SeuNumero : RUVeTitulo->NumeroDocumento)
        .setAmount("juros", (long double)juros)
        .set("dataDesconto", semDesconto ? QString() : c6Data(RUVeTitulo->DataDesconto, QString()))
        .set("dataMulta", c6Data(RUVeTitulo->DataMulta, QStringLiteral("000000")))
        .set("mensagem", c6Mensagem(RUVeTitulo))
        .set("codigoMulta", RUVeTitulo->PercentualMulta > 0 ? "2" : "0")
        .setCount("multa", multa)
        .set("dataJuros", c6Data(RUVeTitulo->DataMoraJuros, QStringLiteral("000000")))
        .setCount("diasProtesto", RUVeTitulo->DiasDeProtesto())
        .set("tipoInscricaoCedente2", tipoCedente)
        .set("inscricaoCedente2", cedente->CNPJCPF())
        .set("nomeCedente", cedente->Nome)
        .set("enderecoCedente", cedente->Logradouro + QLatin1Char(' ') + cedente->NumeroRes +
                                    QLatin1Char(' ') + cedente->Complemento)
        .set("cidadeCedente", cedente->Cidade)
        .set("ufCedente", cedente->UF)
        .set("cepCedente", onlyDigits(cedente->CEP))
        .set("emailSacado", sacado.Email)
        .set("dataDesconto2", c6Data(RUVeTitulo->DataDesconto2, QString()))
        .set("desconto2", c6Centavos(RUVeTitulo->ValorDesconto2))
        .set("dataDesconto3", c6Data(RUVeTitulo->DataDesconto3, QString()))
        .set("desconto3", c6Centavos(RUVeTitulo->ValorDesconto3))
        .set("tipoPagamento", codigoTipoPagamento(RUVeTitulo->TipoPagamento))
        .set("tipoMinimoMaximo", !faixa                                             ? QString()
                                 : RUVeTitulo->PercentualMinPagamento > Currency(0) ? QStringLiteral("P")
                                                                                    : QStringLiteral("V"))
        .set("minimo", limite(RUVeTitulo->ValorMinPagamento, RUVeTitulo->PercentualMinPagamento))
        .set("maximo", limite(RUVeTitulo->ValorMaxPagamento, RUVeTitulo->PercentualMaxPagamento))
        .set("pagamentosParciais", divergente && RUVeTitulo->QtdePagamentoParcial > 0
                                       ? fitLeft(QString::number(RUVeTitulo->QtdePagamentoParcial), 2)
                                       : QString());
}

void TRUVeBancoC6::RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                                         std::vector<CnabRecordWriter>& ARegistros) {
    // The detail holds what of the joined message its field takes; the rest goes here. The title keeps its
    // messages as they were.
    const QString mensagem = c6Mensagem(ATitulo);
    // The split follows the width of the detail's own field, so 50 characters leave 20 for here.
    // The rest is a view without text of its own: the joined message must stay a named variable
    // until the record is filled.
    const QStringView resto = cnabAlemDoCampo(c6::detalhe400().field("mensagem"), mensagem);
    if (resto.isEmpty())
        return;
    // Built with the same title and sequence helper as a detail, but on the message layout.
    CnabRecordWriter w = Detalhe400(c6::mensagem400(), ATitulo, ASequencial);
    // The same fallback as in the detail, so both records of a title carry the same document
    // number.
    w.set("numeroDocumento",
          ATitulo->NumeroDocumento.isEmpty() ? ATitulo->SeuNumero : ATitulo->NumeroDocumento);
    cnabMensagens(w, c6::mensagem400(), {"mensagem1", "mensagem2", "mensagem3", "mensagem4"}, resto);
    ARegistros.push_back(w);
}
