/*
 * Supplies the behaviour banks share: check digits, the 44-digit barcode, its typeable line in
 * both directions, and default texts and amounts. A barcode is built from the value in cents, the
 * due-date factor and the bank's free field, then gets its check digit and is verified before it
 * is returned. The calculations share one modulus engine, fpModulo, and leave their settings in
 * it, so each must configure it before use. The base free field is empty, which makes barcode
 * building throw until a bank provides one.
 */
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// The largest face value the ten-digit value field of the barcode holds, in cents.
constexpr qint64 kMaxValorCodigoBarrasCentavos = 9999999999LL;

} // namespace

TRUVeBancoClass::TRUVeBancoClass(TRUVeBanco* AOwner)
    : fpNome(QStringLiteral("Não definido")), fpAOwner(AOwner), fpCodigosMoraAceitos(QStringLiteral("12")),
      fpCodigosGeracaoAceitos(QStringLiteral("0123456789")) {}

// typeid on the object gives its dynamic type, so a derived bank reports its own name. The
// demangled text is allocated with malloc, hence free as the deleter; if demangling fails, the raw
// name is returned.
QString TRUVeBancoClass::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> nome(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && nome ? nome.get() : mangled);
}

// Null for a bank created without a selector. The EhObrigatorio checks and the filter check use
// the result directly, so they need a bank that has an owner.
TRUVeBoleto* TRUVeBancoClass::boleto() const {
    return fpAOwner ? fpAOwner->RUVeBoleto() : nullptr;
}

QString TRUVeBancoClass::GetLocalPagamento() {
    if (!fpLocalPagamento.isEmpty())
        return fpLocalPagamento;
    return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(Nome());
}

// Expects the 43 digits without the check digit. Building and verifying both go through here, so
// they apply the same rule. The reset to the standard calculation is needed because
// febrabanMod10Digit leaves other multipliers and another formula in the engine.
QString TRUVeBancoClass::CalcularDigitoCodigoBarras(const QString& CodigoBarras) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = CodigoBarras;
    fpModulo.Calcular();
    // Remainders 0 and 1 give "1": the barcode check digit is never 0.
    const int digito = fpModulo.DigitoFinal();
    return QString::number(digito == 0 ? 1 : digito);
}

// The factor counts days from 3 July 2000, which is 1000, and starts again at 1000 after 9999. 21
// February 2025 is day 8999 and gives 9999; the next day is 9000, whose remainder 0 gives 1000. An
// invalid date gives "0000", meaning no due date.
QString TRUVeBancoClass::CalcularFatorVencimento(const QDate& DataVencimento) {
    if (!DataVencimento.isValid())
        return QStringLiteral("0000");
    const qint64 d = QDate(2000, 7, 3).daysTo(DataVencimento);
    const qint64 r = d % 9000; // truncated: negative before the base date
    // Dates shortly before the base still count down, so 2 July 2000 gives 999; the lower bound
    // stops the factor from going negative further back.
    return talvex::bankslip::fitLeft(QString::number(std::max<qint64>(0, r + 1000)), 4);
}

// Writes the amount without a decimal separator by shifting it: with two decimals the factor is
// 100 and 1.25 becomes 125. A negative setting counts as zero decimals, factor 1. The factor is
// parsed from text so that one too large for 64 bits is detected and replaced by 100.
QString TRUVeBancoClass::FormatarValorMoraJuros(int Width, TRUVeTitulo* ATitulo) {
    bool ok = false;
    qint64 factor = (QStringLiteral("1") + QString(std::max(0, fpCasasDecimaisMoraJuros), QLatin1Char('0')))
                        .toLongLong(&ok);
    if (!ok)
        factor = 100;
    const long double scaled = std::nearbyint((long double)factor * (long double)ATitulo->ValorMoraJuros);
    return talvex::bankslip::fitLeft(QString::number(qint64(scaled)), Width);
}

QString TRUVeBancoClass::MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira() + RUVeTitulo->NossoNumero();
}

// Must run after Calcular, because it reads the remainder of the last calculation. Where the bank
// defines a text for remainder 1, that text replaces the numeric digit.
QString TRUVeBancoClass::FormatarDigitoFinal() {
    if (fpDigitoRestoUm && fpModulo.ModuloFinal() == 1)
        return QString::fromLatin1(fpDigitoRestoUm);
    return QString::number(fpModulo.DigitoFinal());
}

bool TRUVeBancoClass::ComSegmentoR240(TRUVeTitulo* ATitulo) {
    switch (fpTitulosComSegmentoR240) {
    case TitulosComSegmentoR240::ComMulta:
        return ATitulo->PercentualMulta > 0;
    case TitulosComSegmentoR240::ComDescontosOuMulta:
        return ComDescontosOuMulta240(ATitulo);
    case TitulosComSegmentoR240::Todos:
        break;
    }
    return true;
}

// An empty result means that no free field is defined; MontarCodigoBarras turns it into an
// exception.
QString TRUVeBancoClass::DefineCampoLivreCodigoBarras(TRUVeTitulo*) {
    return QString();
}

// Only atNao prints "N"; every other acceptance value prints "S".
QString TRUVeBancoClass::DefineAceiteImpressao(TRUVeTitulo* ATitulo) {
    return ATitulo->Aceite == TRUVeAceiteTitulo::atNao ? QStringLiteral("N") : QStringLiteral("S");
}

void TRUVeBancoClass::EhObrigatorioAgencia() {
    if (boleto()->Cedente()->Agencia().isEmpty())
        throw ERUVeBoleto(QStringLiteral("Agência não informada"));
}

// An empty digit is an error only when the bank has set its flag; EhObrigatorioContaDV works the
// same way.
void TRUVeBancoClass::EhObrigatorioAgenciaDV() {
    if (fpAgenciaDVObrigatorio && boleto()->Cedente()->AgenciaDigito.isEmpty())
        throw ERUVeBoleto(QStringLiteral("Dígito da agência não informado"));
}

void TRUVeBancoClass::EhObrigatorioConta() {
    if (boleto()->Cedente()->Conta().isEmpty())
        throw ERUVeBoleto(QStringLiteral("Conta não informada"));
}

void TRUVeBancoClass::EhObrigatorioContaDV() {
    if (fpContaDVObrigatorio && boleto()->Cedente()->ContaDigito.isEmpty())
        throw ERUVeBoleto(QStringLiteral("Dígito da conta não informado"));
}

void TRUVeBancoClass::EhObrigatorioNomeBeneficiario() {
    if (boleto()->Cedente()->Nome.isEmpty())
        throw ERUVeBoleto(QStringLiteral("Nome do cedente não informado"));
}

void TRUVeBancoClass::NaoPermiteFiltroWSNenhum() {
    if (boleto()->Configuracoes().WebService.Filtro.indicadorSituacao ==
        TRUVeIndicadorSituacaoBoleto::isbNenhum)
        throw ERUVeBoleto(QStringLiteral("IndicadorSituacao não informado"));
}

void TRUVeBancoClass::PrepararModuloNossoNumero() {
    // Reset first: the typeable line leaves the engine in its modulo-10 setting.
    fpModulo.CalculoPadrao();
    // Zero or a negative number means the bank has no setting of its own, and the standard one
    // just restored stays in force.
    if (fpModuloMultiplicadorInicial > 0)
        fpModulo.MultiplicadorInicial = fpModuloMultiplicadorInicial;
    if (fpModuloMultiplicadorFinal > 0)
        fpModulo.MultiplicadorFinal = fpModuloMultiplicadorFinal;
    if (fpModuloMultiplicadorAtual > 0)
        fpModulo.MultiplicadorAtual = fpModuloMultiplicadorAtual;
}

// The order matters: settings first, then the document text, then the calculation, and only then
// the formatting, which reads the engine's result.
QString TRUVeBancoClass::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    PrepararModuloNossoNumero();
    fpModulo.Documento = MontarCampoCalculoDigito(RUVeTitulo);
    fpModulo.Calcular();
    return FormatarDigitoFinal();
}

// With an owner, the length comes through the selector and so from the bank it holds at that
// moment; the own field serves only a bank without one.
int TRUVeBancoClass::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) {
    return fpAOwner ? fpAOwner->TamanhoMaximoNossoNum() : fpTamanhoMaximoNossoNum;
}

QString TRUVeBancoClass::TipoDescontoToString(TRUVeTipoDesconto AValue) {
    // The numeric value of the enumerator is the output, so reordering the enum would change the
    // text returned.
    return QString::number(static_cast<int>(AValue));
}

QString TRUVeBancoClass::CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados) {
    return QString();
}

QString TRUVeBancoClass::CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados) {
    return QString();
}

// Accepts 0.00 up to 99,999,999.99. One cent more would need eleven digits, and the barcode has
// ten positions for the value.
qint64 TRUVeBancoClass::CentavosCodigoBarras(TRUVeTitulo* ATitulo) {
    const qint64 cents = talvex::bankslip::currencyToCents(ATitulo->ValorDocumento());
    if (cents < 0 || cents > kMaxValorCodigoBarrasCentavos)
        throw ERUVeBoleto(QStringLiteral("Valor do documento fora do limite do código de barras "
                                         "(de 0,00 a 99.999.999,99)!"));
    return cents;
}

// Joins 3 bank digits, the currency digit 9, 4 of factor, 10 of value and 25 of free field: 43 in
// all. The check digit is computed over these and then inserted as the fifth. For bank 1, due 22
// February 2025, value 150.00, the code starts 0019, check digit, 1000, 0000015000.
QString TRUVeBancoClass::CodigoBarrasComCampoLivre(TRUVeTitulo* ATitulo, qint64 ACentavos,
                                                   const QString& ACampoLivre) {
    using talvex::bankslip::fitLeft;
    const QString semDigito = fitLeft(QString::number(Numero()), 3) + QLatin1Char('9') +
                              CalcularFatorVencimento(ATitulo->Vencimento()) +
                              fitLeft(QString::number(ACentavos), 10) + ACampoLivre;
    return semDigito.left(4) + CalcularDigitoCodigoBarras(semDigito) + semDigito.mid(4);
}

QString TRUVeBancoClass::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    using talvex::bankslip::fitLeft;
    const qint64 cents = CentavosCodigoBarras(RUVeTitulo);
    const QString campoLivre = DefineCampoLivreCodigoBarras(RUVeTitulo);
    // Without the bank's 25 positions the code is no barcode at all: no slip may carry it.
    if (campoLivre.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("Código de barras não gerado: falta o campo livre (posições 20 a 44), "
                           "que o banco %1 (%2) não define. Escolha no cadastro da conta o "
                           "banco de cobrança da carteira.")
                .arg(fitLeft(QString::number(Numero()), 3), Nome()));
    // Both counts are needed: 25 characters could include a letter, and 26 characters could still
    // contain 25 digits.
    if (campoLivre.size() != 25 || talvex::bankslip::onlyDigits(campoLivre).size() != 25)
        throw ERUVeBoleto(QStringLiteral("Código de barras não gerado: o campo livre do banco %1 tem %2 "
                                         "caracteres (\"%3\"); são necessários 25 dígitos.")
                              .arg(fitLeft(QString::number(Numero()), 3))
                              .arg(campoLivre.size())
                              .arg(campoLivre));
    return ConferirCodigoBarras(CodigoBarrasComCampoLivre(RUVeTitulo, cents, campoLivre));
}

// Throws on a bad code and otherwise returns its argument unchanged, so callers can wrap it around
// an expression. The length test comes first because the slices below rely on fixed positions.
QString TRUVeBancoClass::ConferirCodigoBarras(const QString& CodigoBarras) {
    if (CodigoBarras.size() != 44 || talvex::bankslip::onlyDigits(CodigoBarras).size() != 44)
        throw ERUVeBoleto(
            QStringLiteral("Código de barras inválido: deve ter 44 dígitos (\"%1\")").arg(CodigoBarras));
    const QString digito = CalcularDigitoCodigoBarras(CodigoBarras.left(4) + CodigoBarras.mid(5));
    if (CodigoBarras.mid(4, 1) != digito)
        throw ERUVeBoleto(QStringLiteral("Código de barras inválido: o dígito verificador (posição 5) é %1, "
                                         "o calculado é %2 (\"%3\"). Confira os dígitos.")
                              .arg(CodigoBarras.mid(4, 1), digito, CodigoBarras));
    return CodigoBarras;
}

// Leaves the engine on modulo 10 with multipliers 1 to 2, so any later calculation of another kind
// has to reset it.
QString TRUVeBancoClass::febrabanMod10Digit(const QString& campo) {
    fpModulo.FormulaDigito = TRUVeCalcDigFormula::frModulo10;
    fpModulo.MultiplicadorInicial = 1;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.MultiplicadorAtual = 2;
    fpModulo.Documento = campo;
    fpModulo.Calcular();
    return QString::number(fpModulo.DigitoFinal());
}

// The 25 free-field digits are split 5, 10 and 10 over the first three fields, each closed by its
// own modulo-10 digit. The barcode's general digit follows alone, then the 14 digits of factor and
// value. Verifying first matters, since mid would silently return shorter pieces from a short
// code.
QString TRUVeBancoClass::MontarLinhaDigitavel(const QString& CodigoBarras, TRUVeTitulo*) {
    ConferirCodigoBarras(CodigoBarras);
    // Positions are 1-based in the layout: CB[20-24] is mid(19, 5).
    const QString campo1 = CodigoBarras.left(3) + QLatin1Char('9') + CodigoBarras.mid(19, 5);
    const QString campo2 = CodigoBarras.mid(24, 10);
    const QString campo3 = CodigoBarras.mid(34, 10);
    const QString linha1 = campo1.left(5) + QLatin1Char('.') + campo1.mid(5) + febrabanMod10Digit(campo1);
    const QString linha2 = campo2.left(5) + QLatin1Char('.') + campo2.mid(5) + febrabanMod10Digit(campo2);
    const QString linha3 = campo3.left(5) + QLatin1Char('.') + campo3.mid(5) + febrabanMod10Digit(campo3);
    return linha1 + QLatin1Char(' ') + linha2 + QLatin1Char(' ') + linha3 + QLatin1Char(' ') +
           CodigoBarras.mid(4, 1) + QLatin1Char(' ') + CodigoBarras.mid(5, 14);
}

QString TRUVeBancoClass::MontarCodigoBarrasDaLinhaDigitavel(const QString& LinhaDigitavel) {
    // Typed or copied lines come with or without the dots and blanks of the printed form; anything else is a
    // typing error.
    QString digitos;
    for (const QChar ch : LinhaDigitavel) {
        if (ch == QLatin1Char('.') || ch == QLatin1Char(' '))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw ERUVeBoleto(
                QStringLiteral("Linha digitável inválida: \"%1\" contém caractere que não é dígito.")
                    .arg(LinhaDigitavel));
        digitos += ch;
    }
    // 47 is 10 + 11 + 11 for the three fields with their digits, 1 for the general digit and 14
    // for factor and value.
    if (digitos.size() != 47)
        throw ERUVeBoleto(QStringLiteral("Linha digitável inválida: tem %1 dígitos, são necessários 47 "
                                         "(\"%2\").")
                              .arg(digitos.size())
                              .arg(LinhaDigitavel));
    // The gaps between the ranges are the check digits at indexes 9, 20 and 31. Testing field by
    // field lets the message name the one that was mistyped, which the general digit alone could
    // not do.
    const struct { int inicio, tamanho; } campos[] = {{0, 9}, {10, 10}, {21, 10}};
    for (int i = 0; i < 3; ++i) {
        const QString campo = digitos.mid(campos[i].inicio, campos[i].tamanho);
        const QString lido = digitos.mid(campos[i].inicio + campos[i].tamanho, 1);
        const QString calculado = febrabanMod10Digit(campo);
        if (lido != calculado)
            throw ERUVeBoleto(
                QStringLiteral("Linha digitável inválida: o dígito do campo %1 é %2, o calculado "
                               "é %3 (\"%4\"). Confira os dígitos digitados.")
                    .arg(i + 1)
                    .arg(lido, calculado, LinhaDigitavel));
    }
    // Bank and currency, general digit, factor and value, then the free field spread over the three fields.
    return ConferirCodigoBarras(digitos.left(4) + digitos.mid(32, 1) + digitos.mid(33, 14) +
                                digitos.mid(4, 5) + digitos.mid(10, 10) + digitos.mid(21, 10));
}

QString TRUVeBancoClass::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return RUVeTitulo->Carteira();
}

// For the monthly codes, or mora code 2 or B, the stored figure is returned as it stands.
// Otherwise it is taken as a percentage of the face value: 2 on 1,500.00 gives 30.00, rounded to
// cents.
double TRUVeBancoClass::CalcularPadraoJuros(TRUVeTitulo* ATitulo) {
    const QString mora = ATitulo->CodigoMora();
    if (ATitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ||
        ATitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjValorMensal || mora == QLatin1String("2") ||
        mora == QLatin1String("B"))
        return ATitulo->ValorMoraJuros;
    return talvex::bankslip::roundABNT(
        ATitulo->ValorDocumento().toLongDouble() * (long double)ATitulo->ValorMoraJuros / 100.0L, 2);
}

// A fixed fine is returned multiplied by 100, so 5.25 becomes 525; a percentage is returned
// unchanged.
double TRUVeBancoClass::CalcularPadraoMulta(TRUVeTitulo* ATitulo) {
    return ATitulo->MultaValorFixo ? ATitulo->PercentualMulta * 100 : ATitulo->PercentualMulta;
}
