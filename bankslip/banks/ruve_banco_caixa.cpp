// Caixa Econômica Federal: identity, occurrence tables, nosso número with modality, check digits and barcode.
#include "bankslip/banks/ruve_banco_caixa.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

// The number 104 appears again in the constructor's call to Identificar, and the two have to stay
// equal.
TALVEX_BANCO(cobCaixaEconomica, TRUVeCaixaEconomica, 104);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobCaixaEconomica, 400, "01 02 03 04 05 06 07 08 09 10 11 12 20 21 22 23 25 26 27 28 29 30 31 32 33 34 51 52 53 99");
// These are the codes of caixaOcorrencias240, and the 400 list above has those of
// caixaOcorrencias400. A row added to or removed from either table has to be matched in its list.
TALVEX_BANCO_OCORRENCIAS(cobCaixaEconomica, 240, "01 02 03 04 05 06 07 08 09 12 13 14 17 19 20 23 24 25 26 27 28 30 35 36 37 38 39 40 41 44 45 46 47 51 52 53 61 62");
// clang-format on

using talvex::bankslip::CnabKind;
using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordReader;
using talvex::bankslip::fitLeft;
using talvex::bankslip::onlyDigits;

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Return codes of the CNAB 240 layout, which do not mean the same as in CNAB 400: 6 is a
// settlement here and a change of the company's own data there, where settlement is 21. Code 17
// has no text, so it follows the one-way rule noted in the constructor.
const std::vector<OcorrenciaRetorno>& caixaOcorrencias240() {
    static const std::vector<OcorrenciaRetorno> t{
        {1, T::toRetornoSolicitacaoImpressaoTituloConfirmada,
         "01-Solicitação de Impressão de Títulos Confirmada"},
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
        {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
        {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório"},
        {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
        {26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
        {35, T::toRetornoConfirmacaoInclusaoBancoSacado, "35-Confirmação de Inclusão Banco de Sacado"},
        {36, T::toRetornoConfirmacaoAlteracaoBancoSacado, "36-Confirmação de Alteração Banco de Sacado"},
        {37, T::toRetornoConfirmacaoExclusaoBancoSacado, "37-Confirmação de Exclusão Banco de Sacado"},
        {38, T::toRetornoEmissaoBloquetoBancoSacado, "38-Emissão de Bloquetos de Banco de Sacado"},
        {39, T::toRetornoManutencaoSacadoRejeitada, "39-Manutenção de Sacado Rejeitada"},
        {40, T::toRetornoEntradaTituloBancoSacadoRejeitada,
         "40-Entrada de Título via Banco de Sacado Rejeitada"},
        {41, T::toRetornoManutencaoBancoSacadoRejeitada, "41-Manutenção de Banco de Sacado Rejeitada"},
        {44, T::toRetornoBaixaOuLiquidacaoEstornada, "44-Estorno de Baixa / Liquidação"},
        {45, T::toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
        {46, T::toRetornoLiquidadoOnLine, "46-Liquidação On-line"},
        {47, T::toRetornoEstornoLiquidacaoOnLine, "47-Estorno de Liquidação On-line"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
        {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {61, T::toRetornoConfirmacaoAlteracaoValorNominal,
         "61-Confirmação de Alteração do Valor Nominal do Título"},
        {62, T::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
    };
    return t;
}

// Return codes of the CNAB 400 layout. A refused entry is 99 here, while the 240 table has it
// under 3, and 3 here is a granted rebate, so the two tables can't stand in for each other. The
// DDA codes 51 to 53 have texts in the 240 table but none here.
const std::vector<OcorrenciaRetorno>& caixaOcorrencias400() {
    static const std::vector<OcorrenciaRetorno> t{
        {1, T::toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
        {2, T::toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
        {3, T::toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
        {4, T::toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
        {5, T::toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
        {6, T::toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
        {7, T::toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
        {8, T::toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
        {9, T::toRetornoDadosAlterados, "09-Alteração Confirmada"},
        {10, T::toRetornoAlteracaoReemissaoBloquetoConfirmada,
         "10-Alteração com Reemissão de Bloqueto Confirmada"},
        {11, T::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
         "11-Alteração da Opção de Protesto para Devolução Confirmada"},
        {12, T::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
         "12-Alteração da Opção de Devolução para Protesto Confirmada"},
        {20, T::toRetornoTituloEmSer, "20-Em Ser"},
        {21, T::toRetornoLiquidado, "21-Liquidação"},
        {22, T::toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
        {23, T::toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
        {25, T::toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
        {26, T::toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
        {27, T::toRetornoProtestoSustado, "27-Sustação de Protesto"},
        {28, T::toRetornoEstornoProtesto, "28-Estorno de Protesto"},
        {29, T::toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
        {30, T::toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
        {31, T::toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
        {32, T::toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
        {33, T::toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
        {34, T::toRetornoDebitoTarifas, "34-Tarifas Diversas"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, nullptr},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, nullptr},
        {53, T::toRetornoTituloDDARecusadoCIP, nullptr},
        {99, T::toRetornoRegistroRecusado, "99-Rejeição do Título"},
    };
    return t;
}

// Marked noreturn because CodigoModalidade relies on it: control never comes back to the sum there
// with a first digit of 0, which would yield 1 or 4, neither of them a modality.
[[noreturn]] void caixaCarteiraInvalida() {
    throw ERUVeException(QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Sets the bank up by filling fields that are not declared in this class: pointers to tables,
// sizes, layout versions and texts. The tables are static, so their addresses stay valid after the
// constructor returns, and every instance points to the same ones.
TRUVeCaixaEconomica::TRUVeCaixaEconomica(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // A row without a text reads its code but gives no code back for its type.
    static const TabelaOcorrenciasRetorno ocorrencias240{caixaOcorrencias240(), T::toTipoOcorrenciaNenhum, "",
                                                         "", true};
    static const TabelaOcorrenciasRetorno ocorrencias400{caixaOcorrencias400(), T::toTipoOcorrenciaNenhum, "",
                                                         "", true};
    fpOcorrenciasRetorno240 = &ocorrencias240;
    fpOcorrenciasRetorno = &ocorrencias400;
    using O = TRUVeTipoOcorrencia;
    // Change of name and address and change of the return period both go out as 31, so the number
    // alone does not tell which of the two was ordered. These rows are the bank's own; the ones
    // shared with other banks come from remessaPadrao.
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaConcederDesconto, 7},
                   {O::toRemessaCancelarDesconto, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaCancelarInstrucaoProtesto, 11},
                   {O::toRemessaAlterarJurosMora, 12},
                   {O::toRemessaDispensarJuros, 13},
                   {O::toRemessaAlterarMulta, 14},
                   {O::toRemessaDispensarMulta, 15},
                   {O::toRemessaAlterarDesconto, 16},
                   {O::toRemessaNaoConcederDesconto, 17},
                   {O::toRemessaAlterarValorAbatimento, 18},
                   {O::toRemessaAlterarNomeEnderecoSacado, 31},
                   {O::toRemessaAlterarPrazoDevolucao, 31},
                   {O::toRemessaAlterarDadosRateioCredito, 33},
                   {O::toRemessaPedidoCancelamentoDadosRateioCredito, 34},
                   {O::toRemessaAlterarDadosPagador, 37},
                   {O::toRemessaAlterarValorTitulo, 47}},
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    // The CNAB 400 movements are numbered separately and have no common rows added. The same order
    // can carry another code than in the table above: changing the return period is 8 here and 31
    // there, changing the title's value 13 here and 47 there.
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaBaixar, 2},
                   {O::toRemessaConcederAbatimento, 3},
                   {O::toRemessaCancelarAbatimento, 4},
                   {O::toRemessaAlterarVencimento, 5},
                   {O::toRemessaAlterarUsoEmpresa, 6},
                   {O::toRemessaAlterarPrazoProtesto, 7},
                   {O::toRemessaAlterarPrazoDevolucao, 8},
                   {O::toRemessaAlterarOutrosDados, 9},
                   {O::toRemessaAlterarDadosEmissaoBloqueto, 10},
                   {O::toRemessaAlterarProtestoDevolucao, 11},
                   {O::toRemessaAlterarDevolucaoProtesto, 12},
                   {O::toRemessaAlterarValorTitulo, 13}},
    };
    fpMovimentos400 = &movimentos400;
    // Only six kinds have a code of their own in CNAB 400, while the 240 table below takes the
    // standard list. The value for kinds outside the list differs too, "00" here and "99" there.
    static const TabelaEspecies especies400{
        .linhas = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"}},
        .fora = "00"};
    fpEspecies400 = &especies400;
    static const TabelaEspecies especies240{
        .comuns = especiesPadrao240(), .fora = "99", .apara = true, .maiusculas = true};
    fpEspecies240 = &especies240;
    // Two one-character types, 1 and 7, not the number 17. The same set is assigned to both the
    // record types and the title types.
    fpTiposRegistroRetorno400 = fpTiposTituloRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &RetornoDetalhe400();
    fpSegmentoSemTipoRegistro240 = true;
    Identificar({.numero = 104, .digito = 0, .nome = "Caixa Economica Federal"});
    // The 15 digits leave out the modality, whose two digits NossoNumeroComModalidade puts in
    // front to reach 17. The wallet size of 2 fits "RG" and "SR".
    Identificar({.tamanhoNossoNumero = 15, .tamanhoAgencia = 5, .tamanhoCarteira = 2});
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Valores;
    // With file version 50 and batch version 30, caixaCodigoSeteDigitos is false, so a new
    // instance works with the six-digit beneficiary code. Changing these versions later also
    // changes the beneficiary's check digit and the barcode's free field.
    fpLayoutVersaoArquivo = 50;
    fpLayoutVersaoLote = 30;
    fpCodigosMoraAceitos = QStringLiteral("123");
    setWebAddress(QStringLiteral("www.caixa.gov.br"));
    fpTabelas400 = &tabelasRemessa400();
    fpAgenciaDVObrigatorio = false;
    fpLocalPagamento = QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// Clears the text before adding it, so a call after the constructor's own replaces the address
// instead of adding a second notice. The address is joined directly after the closing dash of the
// ombudsman line, and an empty one leaves the line ending there.
void TRUVeCaixaEconomica::setWebAddress(const QString& address) {
    fpOrientacoesBanco.clear();
    fpOrientacoesBanco.append(
        QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                       "Ouvidoria: 0800 725 7474 - ") +
        address);
}

QString TRUVeCaixaEconomica::DefineAceiteImpressao(TRUVeTitulo* ATitulo) {
    return ATitulo->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N");
}

QString TRUVeCaixaEconomica::ModalidadeCarteira(TRUVeTitulo* ATitulo) {
    return QString::number(CodigoModalidade(ATitulo->Carteira(), ATitulo));
}

// Builds the modality from two decisions: the tens digit comes from the wallet, 1 for "RG" and 2
// for "SR", and the units digit from who sends the slip. "RG" sent by the assignor gives 1 * 10 +
// 4 = 14; "SR" with any other sender gives 21. The wallet must match exactly, as lower case or a
// trailing space raises the exception.
int TRUVeCaixaEconomica::CodigoModalidade(const QString& ACarteira, TRUVeTitulo* ATitulo) {
    int primeiro = 0;
    if (ACarteira == QLatin1String("RG"))
        primeiro = 1;
    else if (ACarteira == QLatin1String("SR"))
        primeiro = 2;
    else
        talvex::bankslip::caixaCarteiraInvalida();
    return primeiro * 10 + (ATitulo->CarteiraEnvio == TRUVeCarteiraEnvio::tceCedente ? 4 : 1);
}

// The 17-digit form used for the check digit, the printed number and the barcode. With modality 14
// and number 123456789012345 it is 14123456789012345. An invalid wallet raises the exception here,
// before anything is printed.
QString TRUVeCaixaEconomica::NossoNumeroComModalidade(TRUVeTitulo* ATitulo) {
    return ModalidadeCarteira(ATitulo) + NossoNumeroSemModalidade(ATitulo);
}

// Other characters are removed before the length is set, so a dot or dash in the stored number
// does not take the place of a digit.
QString TRUVeCaixaEconomica::NossoNumeroSemModalidade(TRUVeTitulo* ATitulo) {
    return fitLeft(onlyDigits(ATitulo->NossoNumero()), 15);
}

// Goes back from modality to wallet and covers exactly the four values CodigoModalidade can
// produce. The units digit is dropped, so who issues the slip can't be learned from the result.
QString TRUVeCaixaEconomica::ModalidadeToCarteira(int AModalidade) const {
    switch (AModalidade) {
    case 11:
    case 14:
        return QStringLiteral("RG");
    case 21:
    case 24:
        return QStringLiteral("SR");
    default:
        throw ERUVeException(QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""));
    }
}

// File version 107 counts only together with batch version 67, while file version 7 is enough by
// itself. Version 107 with another batch version stays with six digits.
bool TRUVeCaixaEconomica::caixaCodigoSeteDigitos() const {
    return (fpLayoutVersaoArquivo == 107 && fpLayoutVersaoLote == 67) || fpLayoutVersaoArquivo == 7;
}

QString TRUVeCaixaEconomica::CodigoCedenteFormatado(const TRUVeCedente* ACedente) const {
    return fitLeft(ACedente->CodigoCedente, caixaCodigoSeteDigitos() ? 7 : 6);
}

// Works on the calculator the object keeps in fpModulo, which still holds the settings of the
// previous calculation. CalculoPadrao therefore comes first and the weights after it, as the
// reverse order could lose them. The document must be set before Calcular, and the remainder read
// after it.
QString TRUVeCaixaEconomica::caixaDigitoResto(const QString& ADocumento) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.Documento = ADocumento;
    fpModulo.Calcular();
    // Takes the remainder itself and not its complement. Remainders 0 and 10 both come out as "0",
    // which keeps the digit to one character and the fields built from it at a fixed length.
    const int resto = fpModulo.ModuloFinal();
    return resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

// The modality takes part in the calculation, so the same 15 digits can get another check digit
// once the wallet or the issuer of the slip changes.
QString TRUVeCaixaEconomica::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return caixaDigitoResto(NossoNumeroComModalidade(RUVeTitulo));
}

// The title is not used: the digit depends on the assignor's code alone and is computed over six
// or seven digits, according to the layout version.
QString TRUVeCaixaEconomica::CalcularDVCedente(TRUVeTitulo*) {
    return caixaDigitoResto(CodigoCedenteFormatado(boleto()->Cedente()));
}

QString TRUVeCaixaEconomica::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return NossoNumeroComModalidade(RUVeTitulo) + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

// Shows the last four characters of the branch, so a five-character "01234" appears as "1234",
// followed by a slash, the beneficiary code, a dash and its digit.
QString TRUVeCaixaEconomica::MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia().right(4) + QLatin1Char('/') + cedente->CodigoCedente + QLatin1Char('-') +
           CalcularDVCedente(RUVeTitulo);
}

// Builds the 25 positions a bank fills freely in the barcode. The beneficiary takes 7, the nosso
// número with its modality 17, and a final check digit 1.
QString TRUVeCaixaEconomica::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // The nosso número with its modality as the free field takes it apart: the kind of collection (1
    // registered, 2 not), who issues the slip (1 the bank, 4 the assignor) and the title's 15 digits in
    // three groups, each modality digit after the group before it.
    static const CnabRecordLayout partes("Caixa nosso número no campo livre", 17,
                                         {{"cobranca", 1, 1, CnabKind::Alpha},
                                          {"emissao", 2, 1, CnabKind::Alpha},
                                          {"numero1", 3, 3, CnabKind::Alpha},
                                          {"numero2", 6, 3, CnabKind::Alpha},
                                          {"numero3", 9, 9, CnabKind::Alpha}});
    const CnabRecordReader n(partes, NossoNumeroComModalidade(RUVeTitulo));
    // Both forms fill seven positions: a seven-digit code stands alone, and a six-digit one is
    // completed by its check digit. Adding the digit to a seven-digit code would shift everything
    // after it and make the field too long.
    const QString beneficiario = caixaCodigoSeteDigitos()
                                     ? CodigoCedenteFormatado(cedente)
                                     : CodigoCedenteFormatado(cedente) + CalcularDVCedente(RUVeTitulo);
    // With nosso número 14123456789012345 the parts are "1", "4", "123", "456" and "789012345".
    // After the beneficiary they are joined as "123", "1", "456", "4", "789012345", that is
    // 12314564789012345.
    const QString campo = beneficiario + n.text("numero1") + n.text("cobranca") + n.text("numero2") +
                          n.text("emissao") + n.text("numero3");
    // The last digit covers all 24 characters before it, including the beneficiary's own check
    // digit, so it has to be computed once the field is complete.
    return campo + caixaDigitoResto(campo);
}
