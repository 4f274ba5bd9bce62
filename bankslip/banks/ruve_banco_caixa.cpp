// Caixa Econômica Federal: identity, nosso número with modality, check digits and barcode.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

using talvex::bankslip::CnabKind;
using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordReader;
using talvex::bankslip::fitLeft;
using talvex::bankslip::onlyDigits;

namespace talvex::bankslip {
namespace {

[[noreturn]] void caixaCarteiraInvalida() {
    throw ERUVeException(QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
}

} // namespace
} // namespace talvex::bankslip

TRUVeCaixaEconomica::TRUVeCaixaEconomica(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    using O = TRUVeTipoOcorrencia;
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
    static const TabelaEspecies especies400{
        .linhas = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"}},
        .fora = "00"};
    fpEspecies400 = &especies400;
    static const TabelaEspecies especies240{
        .comuns = especiesPadrao240(), .fora = "99", .apara = true, .maiusculas = true};
    fpEspecies240 = &especies240;
    fpTiposRegistroRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &RetornoDetalhe400();
    fpSegmentoSemTipoRegistro240 = true;
    fpTiposTituloRetorno400 = QStringLiteral("17");
    DefinirFicha("Caixa Economica Federal", 104, 0, {.nosso = 15, .agencia = 5, .carteira = 2});
    fpLayoutVersaoArquivo = 50;
    fpLayoutVersaoLote = 30;
    fpCodigosMoraAceitos = QStringLiteral("123");
    setWebAddress(QStringLiteral("www.caixa.gov.br"));
    fpTabelas400 = &tabelasRemessa400();
    fpAgenciaDVObrigatorio = false;
    fpLocalPagamento = QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
}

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

QString TRUVeCaixaEconomica::NossoNumeroComModalidade(TRUVeTitulo* ATitulo) {
    return ModalidadeCarteira(ATitulo) + NossoNumeroSemModalidade(ATitulo);
}

QString TRUVeCaixaEconomica::NossoNumeroSemModalidade(TRUVeTitulo* ATitulo) {
    return fitLeft(onlyDigits(ATitulo->NossoNumero()), 15);
}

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

bool TRUVeCaixaEconomica::caixaCodigoSeteDigitos() const {
    return (fpLayoutVersaoArquivo == 107 && fpLayoutVersaoLote == 67) || fpLayoutVersaoArquivo == 7;
}

QString TRUVeCaixaEconomica::CodigoCedenteFormatado(const TRUVeCedente* ACedente) const {
    return fitLeft(ACedente->CodigoCedente, caixaCodigoSeteDigitos() ? 7 : 6);
}

QString TRUVeCaixaEconomica::caixaDigitoResto(const QString& ADocumento) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.Documento = ADocumento;
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    return resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

QString TRUVeCaixaEconomica::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return caixaDigitoResto(NossoNumeroComModalidade(RUVeTitulo));
}

QString TRUVeCaixaEconomica::CalcularDVCedente(TRUVeTitulo*) {
    return caixaDigitoResto(CodigoCedenteFormatado(boleto()->Cedente()));
}

QString TRUVeCaixaEconomica::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return NossoNumeroComModalidade(RUVeTitulo) + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeCaixaEconomica::MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia().right(4) + QLatin1Char('/') + cedente->CodigoCedente + QLatin1Char('-') +
           CalcularDVCedente(RUVeTitulo);
}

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
    const QString beneficiario = caixaCodigoSeteDigitos()
                                     ? CodigoCedenteFormatado(cedente)
                                     : CodigoCedenteFormatado(cedente) + CalcularDVCedente(RUVeTitulo);
    const QString campo = beneficiario + n.text("numero1") + n.text("cobranca") + n.text("numero2") +
                          n.text("emissao") + n.text("numero3");
    return campo + caixaDigitoResto(campo);
}
