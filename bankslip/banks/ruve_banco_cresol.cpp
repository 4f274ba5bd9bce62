// Cresol SC/RS: identity, occurrence tables, nosso número, barcode, printed fields and the CNAB 400
// remittance.
#include "bankslip/banks/ruve_banco_cresol.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_cresol_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

// Two bank identifiers are tied to their classes here. The 133 given to the second is the number
// the constructor below also sets as correspondent, while the bank it identifies itself as is 237.
TALVEX_BANCO(cobBancoCresolSCRS, TRUVeBancoCresolSCRS);
TALVEX_BANCO(cobBancoCresol, TRUVeBancoCresol, 133);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoCresolSCRS, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 68 69 73 74");
// These codes match the rows of kCresolOcorrencias240 one for one, and the 400 lists match
// kCresolOcorrencias400. A row added to a table or taken from it has to be repeated in these
// strings.
TALVEX_BANCO_OCORRENCIAS(cobBancoCresolSCRS, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 73");
// Both identifiers carry the same codes in each layout, so a change to the list of one is due in
// the other as well.
TALVEX_BANCO_OCORRENCIAS(cobBancoCresol, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 68 69 73 74");
TALVEX_BANCO_OCORRENCIAS(cobBancoCresol, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 73");
// clang-format on

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// clang-format off
const OcorrenciaRetorno kCresolOcorrencias400[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, T::toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, T::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, T::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, T::toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, T::toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, T::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, T::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {40, T::toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, T::toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {73, T::toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
    {74, T::toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};
// CNAB 240 has a table of its own because its codes part from those of CNAB 400: 15 is a
// settlement at the notary there and "Franco de Pagamento" here, and a refused instruction is 32
// there and 26 here. Reading a file with the wrong table would give plausible but false
// occurrences.
const OcorrenciaRetorno kCresolOcorrencias240[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, T::toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, T::toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {33, T::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, T::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {36, T::toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, T::toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, T::toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, T::toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, T::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, T::toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, T::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, T::toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, T::toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, T::toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, T::toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, T::toRemessaTransferenciaCarteira, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, T::toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, T::toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, T::toRetornoBaixaTituloNegativadoSemProtesto, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
    {73, T::toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};
// clang-format on

// A code reads its first row, a type gives back the last that carries it (46 rather than 20 for the protest
// stop of CNAB 240); a type of no row has no code and no text of this bank, so it is never shown as an
// entry confirmed. 20 and 46 of CNAB 240 share a type: a code read shows its own row's text.
template <std::size_t N> TabelaOcorrenciasRetorno cresolOcorrencias(const OcorrenciaRetorno (&linhas)[N]) {
    // No fallback is set for a code or a type without a row, and descricaoDoCodigo asks for the
    // text by the code that was read.
    TabelaOcorrenciasRetorno t{.codigoFora = nullptr, .descricaoFora = nullptr, .descricaoDoCodigo = true};
    t.lidos.assign(std::begin(linhas), std::end(linhas));
    // The same rows in reverse, so that a search from the front meets 46 before 20. Within a
    // table, the order of two rows that share a type decides which code is given back.
    t.devolvidos.assign(std::rbegin(linhas), std::rend(linhas));
    return t;
}

// The wallet, agency and account with its digit as the detail and the message record carry them.
CnabRecordWriter& cresolConta(CnabRecordWriter& w, const TRUVeTitulo* t, const TRUVeCedente* cedente) {
    // Wallet, agency and account pass through a number, which drops punctuation and leading zeros:
    // an agency "0123" is handed over as "123" and the record's field sets the width. The account
    // digit goes as it stands. The writer is returned so that callers can chain their own fields,
    // and each layout passed in must have these four.
    return w.set("carteira", QString::number(integerOrZero(t->Carteira())))
        .set("agencia", QString::number(integerOrZero(onlyDigits(cedente->Agencia()))))
        .set("conta", QString::number(integerOrZero(onlyDigits(cedente->Conta()))))
        .set("contaDigito", cedente->ContaDigito);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Sets the base class up with this bank's tables, sizes and layouts; the methods below supply what
// the tables can't express. The tables are static locals: they are built once, shared by all
// instances, and still exist when the pointers kept here are used after the constructor has
// returned.
TRUVeBancoCresolSCRS::TRUVeBancoCresolSCRS(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const std::vector<EspecieDocumento> siglas = {
        {"CH", "01"}, {"DM", "02"}, {"DS", "04"}, {"DR", "06"},  {"LC", "07"}, {"NP", "12"}, {"RC", "17"},
        {"ND", "19"}, {"WR", "26"}, {"DE", "27"}, {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"}};
    // siglas is static like the table that takes it, so its rows last as long as especies does.
    static const TabelaEspecies especies{.linhas = siglas, .apara = true, .foraComoChave = true, .corte = 2};
    fpEspecies400 = &especies;
    using O = TRUVeTipoOcorrencia;
    // The bank's own movement codes, joined by the common ones of remessaPadrao(). This list is
    // separate from the one set in fpOcorrenciasRemessa further down: 20 stands in this one alone,
    // 22, 68 and 69 in the other alone, and the rest in both. A change to a shared code has to be
    // made twice.
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaProtestoFinsFalimentares, 3},
                   {O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaCancelarInstrucaoProtesto, 11},
                   {O::toRemessaAlterarValorTitulo, 20},
                   {O::toRemessaTransferenciaCarteira, 23},
                   {O::toRemessaDevTransferenciaCarteira, 24},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos400 = &movimentos400;
    // The remittance is written in CNAB 400 and this is the text kept for a request in 240. It
    // concerns the remittance: a CNAB 240 table of return occurrences is set all the same.
    fpRecusaRemessa240 = QStringLiteral("CNAB 240 não implementado para esse Banco!");
    fpRetornoDetalhe400 = &cresol::retornoDetalhe400();
    fpTiposRegistroRetorno400 = QStringLiteral("12");
    Identificar({.numero = 237, .digito = 2, .nome = "Bradesco"});
    // The eleven places of the number are relied on further down: they are the width of the zeros
    // in NossoNumeroRemessa and part of the 25 digits of the barcode's free field.
    Identificar({.tamanhoNossoNumero = 11, .tamanhoAgencia = 5, .tamanhoConta = 7});
    Identificar({.tamanhoCarteira = 2});
    fpPadraoCodigoCedente = "%#4A-%a/%C-%c";
    fpNumeroCorrespondente = 133;
    // Layouts of the CNAB 400 header and detail, with a function that passes text through
    // cresol::maiusculas. The values are given by position, so their order has to follow the
    // members of Tabelas400.
    static const Tabelas400 tabelas400{&cresol::header400(), &cresol::detalhe400(), nullptr, false,
                                       [](const QString& l) { return cresol::maiusculas(l); }};
    fpTabelas400 = &tabelas400;
    fpCampoNossoNumero = CampoNossoNumero::CarteiraNumeroDigito;
    // Modulus 11 over wallet and number, weights 2 to 7, "P" where the remainder is 1.
    fpModuloMultiplicadorFinal = 7;
    // With remainder 1 the subtraction from 11 gives 10, which doesn't fit in one position, so a
    // letter stands in. For wallet 09 and number 00000000002 the sum is 9 x 7 + 2 x 2 = 67, which
    // leaves 1 and gives "P"; number 00000000001 sums 65, leaves 10 and gives 1.
    fpDigitoRestoUm = "P";
    // Occurrence types with this bank's remittance codes, again completed by remessaPadrao().
    // Unlike the movement list above, it has the rows for credit assignment and for the sharing of
    // credit.
    static const TabelaOcorrenciasRemessa remessa = {
        .linhas = {{O::toRemessaProtestoFinsFalimentares, 3},
                   {O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaCancelarInstrucaoProtesto, 11},
                   {O::toRemessaTransfCessaoCreditoIDProd10, 22},
                   {O::toRemessaTransferenciaCarteira, 23},
                   {O::toRemessaDevTransferenciaCarteira, 24},
                   {O::toRemessaOutrasOcorrencias, 31},
                   {O::toRemessaAcertarRateioCredito, 68},
                   {O::toRemessaCancelarRateioCredito, 69}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessa;
    // The tables follow the layout the component is set to, not the file being read.
    static const TabelaOcorrenciasRetorno retorno240 = cresolOcorrencias(kCresolOcorrencias240);
    static const TabelaOcorrenciasRetorno retorno400 = cresolOcorrencias(kCresolOcorrencias400);
    // Two tables are kept side by side, one for each layout, since a code can't be read without
    // knowing which of them applies.
    fpOcorrenciasRetorno240 = &retorno240;
    fpOcorrenciasRetorno = &retorno400;
}

// Builds the free field as agency (4), wallet (2), number (11), account (7) and a closing zero, 25
// digits in all. Agency 1234, wallet 09, number 12345678901 and account 0012345 give
// 1234091234567890100123450. It raises ERUVeBoleto instead of returning a field of another length
// or one with characters that aren't digits.
QString TRUVeBancoCresolSCRS::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Going through a number removes leading zeros, so an agency registered in five places as
    // "01234" still fits the four of the barcode.
    const QString agencia = QString::number(integerOrZero(onlyDigits(cedente->Agencia())));
    const QString conta = cedente->Conta().trimmed();
    // An agency that still has more than four digits is put in whole on purpose: the field then
    // has 26 characters and the length test catches it, where cutting it to four would yield a
    // barcode for another agency.
    const QString livre = (agencia.size() > 4 ? agencia : fitLeft(agencia, 4)) + RUVeTitulo->Carteira() +
                          RUVeTitulo->NossoNumero() + fitLeft(conta.right(7), 7) + QLatin1Char('0');
    // The free field is the bank's 25 digits: an agency of five digits, a wallet or an account out of form
    // would move every digit after it.
    if (livre.size() != 25 || onlyDigits(livre) != livre)
        throw ERUVeBoleto(
            QStringLiteral("Agência \"%1\", carteira \"%2\" ou conta \"%3\" não cabem no código de "
                           "barras (agência de 4 dígitos, carteira de 2 e conta de até 7)")
                .arg(cedente->Agencia(), RUVeTitulo->Carteira(), cedente->Conta()));
    return livre;
}

// Gives the number and check digit to be written in the remittance. The detail and the message
// record both call it, which keeps the pair identical in the two records of a title; a rule added
// to just one caller would set them apart.
void TRUVeBancoCresolSCRS::NossoNumeroRemessa(TRUVeTitulo* t, QString& nosso, QString& digito) {
    nosso = t->NossoNumero();
    const QString zeros(11, QLatin1Char('0'));
    // Both conditions count. When the bank issues the slip and the number is zero, the digit is
    // "0" and not a calculated one: wallet 09 with eleven zeros would sum 63, leave 8 and give 3.
    // A zero number on a slip the bank doesn't issue keeps its calculated digit.
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite &&
        fitLeft(onlyDigits(nosso), 11) == zeros) {
        nosso = zeros;
        digito = QStringLiteral("0");
        return;
    }
    // A title never numbered keeps the field's width: zeros, digit "0".
    digito = nosso.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(t);
}

// Supplies the header fields that come from the cedente. The name is cut at 30 characters without
// an error.
void TRUVeBancoCresolSCRS::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    w.set("convenio", cedente->Convenio.trimmed()).set("nome", cedente->Nome.left(30));
}

// Fills the bank's own fields of the detail record: the penalty as a percentage, number and digit,
// who distributes the slip, the discount date and the address on one line.
void TRUVeBancoCresolSCRS::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString nosso;
    QString digito;
    NossoNumeroRemessa(t, nosso, digito);
    double percentualMulta = t->PercentualMulta;
    // With MultaValorFixo set, PercentualMulta holds an amount of money and is turned into a share
    // of the title: 5.00 on a title of 200.00 is 2.5 percent. A title without a value gives 0,
    // which avoids a division by zero. The result stays in a local variable, so the title keeps
    // the amount it was given and a second remittance computes the same.
    if (t->MultaValorFixo) {
        const double valor = t->ValorDocumento().toDouble();
        percentualMulta = valor > 0 ? t->PercentualMulta / valor * 100.0 : 0.0;
    }
    // Blank parts are skipped so that they leave no double spaces: "Rua A", "10", an empty
    // district, "Cidade" and "SC" become "Rua A 10 Cidade SC".
    QStringList endereco;
    for (const QString& parte :
         {t->Sacado().Logradouro, t->Sacado().Numero, t->Sacado().Bairro, t->Sacado().Cidade, t->Sacado().UF})
        if (!parte.trimmed().isEmpty())
            endereco << parte.trimmed();
    // The percentage is written in hundredths and rounded to the nearest, because the product may
    // fall just short of a whole number: 2.3 times 100 is 229.99999999999997 in a double, which a
    // plain conversion would cut to 229 instead of 230. So 2.5 percent is written as 250.
    cresolConta(w, t, cedente)
        .set("codigoMulta", t->PercentualMulta > 0 ? "2" : "0")
        .setCount("percentualMulta", qint64(std::nearbyint(percentualMulta * 100.0)))
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .set("distribuicao", t->CarteiraEnvio == TRUVeCarteiraEnvio::tceCedente ? "2" : "1")
        .setDate("dataDesconto", dataDesde2000(t->DataDesconto))
        .set("endereco", endereco.join(QLatin1Char(' ')));
}

// Adds the message record that follows a title's detail, if the title has a message. A message
// that is too long raises an error before anything is added to ARegistros.
void TRUVeBancoCresolSCRS::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                 std::vector<CnabRecordWriter>& ARegistros) {
    // The message record takes four lines of 80 characters; more would be lost at the bank.
    QStringList mensagem;
    // The lines are copied, so removing the blank ones below leaves the title's own message as it
    // was.
    for (const QString& linha : t->Mensagem)
        mensagem << linha;
    // Blank lines are dropped from the end alone; one between two texts stays and keeps its place.
    // This has to come before the count: four lines of text followed by two blank ones are
    // accepted as four.
    while (!mensagem.isEmpty() && mensagem.last().trimmed().isEmpty())
        mensagem.removeLast();
    if (mensagem.size() > 4)
        throw ERUVeBoleto(QStringLiteral("A mensagem do título \"%1\" tem %2 linhas: o registro de mensagens "
                                         "comporta 4 linhas de 80 caracteres. Reduza a mensagem.")
                              .arg(t->NumeroDocumento)
                              .arg(mensagem.size()));
    // A message that is empty or made of blank lines produces no record, so the caller can't count
    // on one per title.
    if (mensagem.isEmpty())
        return;
    QString nosso;
    QString digito;
    NossoNumeroRemessa(t, nosso, digito);
    CnabRecordWriter m(cresol::mensagem400());
    cnabLinhas(m, {"mensagem1", "mensagem2", "mensagem3", "mensagem4"}, mensagem);
    // The record repeats wallet, agency, account and number of the detail, written by the same two
    // helpers, and takes its sequence number from the caller.
    cresolConta(m, t, boleto()->Cedente())
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .setCount("sequencial", ASequencial);
    // Added last, once all fields are set, because the vector receives a copy: anything written to
    // m afterwards would not reach the file.
    ARegistros.push_back(m);
}
