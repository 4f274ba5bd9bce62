/*
 * Sets up Banco do Brasil's codes and tables and builds the nosso número, its check digit, the
 * printed fields and the barcode's free field. ComporNossoNumero is the centre: the digit, the
 * printed number and the free field start from its result. The length of the assignor's agreement,
 * the wallet and the length of the title's number choose the form, while the API collection type
 * has a fixed form of 20 places. The agreement and wallet must therefore be set on the slip set
 * and title before any of these are asked for. Values that do not fit are refused with an
 * exception, not cut.
 */
#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobBancoDoBrasil, TRUVeBancoBrasil, 1);
TALVEX_BANCO(cobBancoDoBrasilAPI, TRUVeBancoBrasil);
TALVEX_BANCO(cobBancoDoBrasilWS, TRUVeBancoBrasil);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasil, 400, "02 03 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 28 31 32 33 34 35 36 37 38 39 41 44 46 72 85 86 96 97 98");
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasil, 240, "02 03 04 05 06 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 44 50 85 86");
// The API and web-service types repeat the plain type's lists code for code, one list for each
// CNAB size. A code added for one type has to be added to the other two to keep them alike.
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasilAPI, 400, "02 03 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 28 31 32 33 34 35 36 37 38 39 41 44 46 72 85 86 96 97 98");
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasilAPI, 240, "02 03 04 05 06 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 44 50 85 86");
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasilWS, 400, "02 03 05 06 07 08 09 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 28 31 32 33 34 35 36 37 38 39 41 44 46 72 85 86 96 97 98");
TALVEX_BANCO_OCORRENCIAS(cobBancoDoBrasilWS, 240, "02 03 04 05 06 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 44 50 85 86");
// clang-format on

namespace talvex::bankslip {
namespace {

// A null bank counts as not being the API type.
bool brasilEhApi(TRUVeBanco* banco) {
    return banco && banco->TipoCobranca() == TRUVeTipoCobranca::cobBancoDoBrasilAPI;
}

bool brasilCarteiraLonga(const QString& carteira) {
    return carteira == QLatin1String("16") || carteira == QLatin1String("18");
}

// The title's part of a nosso número that joins the agreement: its significant digits right-aligned in the
// places the agreement leaves. A number as long as the whole nosso número (read back from the bank) starts
// with the agreement and gives its own end. Any other number too long for the places is refused: cutting it
// would give two titles the same number, barcode and remittance record.
QString brasilNumeroNaVaga(const QString& numero, const QString& prefixo, int vaga, const QString& banco,
                           const QString& convenio, const QString& carteira) {
    // Example with agreement 1234567 and 10 places: "000123" becomes 0000000123; the full
    // 12345670000000123 gives back the same 0000000123; 12345678901 has 11 digits, does not start
    // with the agreement once padded to 17, and is refused.
    QString significativo = numero;
    while (significativo.startsWith(QLatin1Char('0')))
        significativo.remove(0, 1);
    // A number that is empty or all zeros has no significant digits left and comes out as zeros in
    // all its places.
    if (significativo.size() <= vaga)
        return fitLeft(significativo, vaga);
    // Padding to the full length restores zeros that belong to the agreement. With prefix 0012 and
    // 7 places, 00120000005 was stripped to 120000005; padded back to 11 it starts with 0012 again
    // and yields 0000005.
    const QString completo = fitLeft(significativo, int(prefixo.size()) + vaga);
    // The length is tested as well as the prefix, so a number longer than the whole nosso número
    // is refused even if it begins with the agreement.
    if (significativo.size() <= prefixo.size() + vaga && completo.startsWith(prefixo))
        return completo.right(vaga);
    throw ERUVeBoleto(
        QStringLiteral("%1: o nosso número %2 não cabe no convênio \"%3\" da carteira %4: com um "
                       "convênio de %5 dígitos o título tem %6 posições (de 1 a %7).")
            .arg(banco, numero, convenio, carteira)
            .arg(convenio.size())
            .arg(vaga)
            .arg(QString(vaga, QLatin1Char('9'))));
}

} // namespace

// Passing the account through an integer drops its leading zeros: agency 1234-5 with account
// 00012345-6 prints as 1234-5/12345-6.
QString brasil::campoCodigoCedente(const TRUVeCedente& cedente) {
    return cedente.Agencia() + QLatin1Char('-') + cedente.AgenciaDigito + QLatin1Char('/') +
           QString::number(integerOrZero(cedente.Conta())) + QLatin1Char('-') + cedente.ContaDigito;
}

QString brasil::campoCarteira(const TRUVeTitulo& titulo, const QString& modalidade) {
    return modalidade.isEmpty() ? titulo.Carteira() : titulo.Carteira() + QLatin1Char('/') + modalidade;
}

} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables built here are statics, because the base class keeps only their addresses. The rest
// of the setup gives the bank's identity and field sizes.
TRUVeBancoBrasil::TRUVeBancoBrasil(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaEspecies especies{.comuns = especies::brasil400(), .fora = "00"};
    fpEspecies400 = &especies;
    using O = TRUVeTipoOcorrencia;
    // Both ways of cancelling a protest instruction, with and without write-off, send movement 10,
    // so the code alone does not tell them apart.
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtesto, 10},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaDispensarJuros, 11},
                   {O::toRemessaAlterarNomeEnderecoSacado, 12},
                   {O::toRemessaConcederDesconto, 31},
                   {O::toRemessaCancelarDesconto, 32},
                   {O::toRemessaDispensarMulta, 36},
                   {O::toRemessaDispensarPrazoLimiteRecebimento, 38},
                   {O::toRemessaAlterarPrazoLimiteRecebimento, 39},
                   {O::toRemessaAlterarModalidade, 40}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos400 = &movimentos400;
    fpMovimentos240 = &movimentos::cnab240();
    fpTiposRegistroRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &RetornoDetalhe400(false);
    Identificar({.numero = 1, .digito = 9, .nome = "Banco do Brasil"});
    // The nosso número has no fixed size here; CalcularTamMaximoNossoNumero works it out from the
    // agreement and wallet.
    Identificar({.tamanhoNossoNumero = 0, .tamanhoConta = 12, .tamanhoCarteira = 2});
    fpCodigosMoraAceitos = QStringLiteral("123");
    fpRetornoSegmentoT240 = &cnab240::segmentoT();
    static const TabelaOcorrenciasRemessa remessas = [] {
        TabelaOcorrenciasRemessa r{
            .linhas = movimentos::brasil400(), .escreveCodigos = false, .comuns = remessaPadrao()};
        // The change of modality is 40 here and in movimentos400 above; the two entries have to
        // agree.
        r.linhas.push_back({TRUVeTipoOcorrencia::toRemessaAlterarModalidade, 40});
        return r;
    }();
    fpOcorrenciasRemessa = &remessas;
}

// Throws when the agreement or the wallet is empty, since both decide the size. Callers in this
// class rely on that as their check for missing data.
int TRUVeBancoBrasil::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                                   const QString&) {
    const QString convenio = boleto()->Cedente()->Convenio.trimmed();
    if (convenio.isEmpty())
        throw ERUVeException(Nome() + QStringLiteral(" requer que o Convênio do Cedente ") +
                             QStringLiteral("seja informado."));
    if (Carteira.isEmpty())
        throw ERUVeException(Nome() + QStringLiteral(" requer que a carteira seja ") +
                             QStringLiteral("informada antes do Nosso Número."));

    const QString w = Carteira.trimmed();
    const qsizetype l = convenio.size();
    const qsizetype n = NossoNumero.trimmed().size();
    // The long form depends on the number as given, counting leading zeros. With a 6-character
    // agreement and wallet 18, a number of 11 or more characters gives 17, while a shorter one
    // falls through to 5. This test must come before the ones on agreement length alone, which
    // would otherwise answer first.
    if (n > 10 && ((l == 6 && brasilCarteiraLonga(w)) ||
                   (l == 7 && (w == QLatin1String("17") || w == QLatin1String("18")))))
        return 17;
    if (l <= 4)
        return 7;
    if (l == 5)
        return 5;
    // Wallet 16 is not in this list: with a short number it gives 11, where wallet 18 gives 5.
    if (l == 6)
        return (w == QLatin1String("12") || w == QLatin1String("15") || w == QLatin1String("17") ||
                w == QLatin1String("18"))
                   ? 5
                   : 11;
    return 10;
}

// Gives the number without its check digit. Apart from the API form, agreements of up to 4
// characters make 4 + 7 places, those of 5 or 6 make 6 + 5, and those of 7 make 7 + 10.
QString TRUVeBancoBrasil::ComporNossoNumero(TRUVeTitulo* ATitulo) {
    const QString convenio = boleto()->Cedente()->Convenio;
    const qsizetype l = convenio.size();
    const QString numero = ATitulo->NossoNumero();
    // Computed before the API branch, so a missing agreement or wallet throws for that type too,
    // although its form does not use the size.
    const int maximo = CalcularTamMaximoNossoNumero(ATitulo->Carteira(), numero);

    // The form is 3 + 7 + 10 = 20 places. A shorter title number is filled with blanks here, not
    // zeros, and the free field accepts digits only, so a number meant for a barcode must come
    // with its ten digits.
    if (brasilEhApi(RUVeBanco()))
        return QStringLiteral("000") + fitLeft(convenio, 7) + fitLeft(numero, 10, QLatin1Char(' '));
    QString completo;
    // In this form the title's number fills all 17 places and the agreement is not part of it; the
    // free field writes the agreement separately.
    if (brasilCarteiraLonga(ATitulo->Carteira()) && l == 6 && maximo == 17)
        completo = fitLeft(numero, 17);
    else if (l <= 4)
        completo = fitLeft(convenio, 4) +
                   brasilNumeroNaVaga(numero, fitLeft(convenio, 4), 7, Nome(), convenio, ATitulo->Carteira());
    else if (l <= 6)
        completo = fitLeft(convenio, 6) +
                   brasilNumeroNaVaga(numero, fitLeft(convenio, 6), 5, Nome(), convenio, ATitulo->Carteira());
    else if (l == 7)
        completo = convenio + brasilNumeroNaVaga(numero, convenio, 10, Nome(), convenio, ATitulo->Carteira());
    else
        completo = numero;
    return completo;
}

QString TRUVeBancoBrasil::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // The calculator is a member kept between calls. Its defaults are set first and the weights
    // after, so that this bank's 9 down to 2 are the ones in force when Calcular runs.
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorInicial = 9;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.Documento = ComporNossoNumero(RUVeTitulo);
    fpModulo.Calcular();
    // The bank prints the remainder itself; 10 does not fit one digit.
    return fpModulo.ModuloFinal() == 10 ? QStringLiteral("X") : QString::number(fpModulo.ModuloFinal());
}

// Example: agreement 1234567 with number 123 prints 12345670000000123 and no digit; agreement 1234
// with number 5 prints 12340000005, a hyphen and the digit.
QString TRUVeBancoBrasil::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const QString completo = ComporNossoNumero(RUVeTitulo);
    const qsizetype l = boleto()->Cedente()->Convenio.size();
    const bool semDigito =
        l == 7 ||
        (l == 6 &&
         CalcularTamMaximoNossoNumero(RUVeTitulo->Carteira(), onlyDigits(RUVeTitulo->NossoNumero())) == 17) ||
        brasilEhApi(RUVeBanco());
    return semDigito ? completo : completo + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

// An empty agreement passes this test; CalcularTamMaximoNossoNumero refuses it later, when the
// number is composed.
void TRUVeBancoBrasil::checarConvenioECarteira(TRUVeTitulo* ATitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString conta = cedente->Agencia() + QLatin1Char('/') + cedente->Conta();
    if (cedente->Convenio.size() >= 8)
        throw ERUVeBoleto(QStringLiteral("%1: o convênio \"%2\" da conta %3 tem mais de 7 caracteres; "
                                         "o boleto não pode ser montado.")
                              .arg(Nome(), cedente->Convenio, conta));
    if (ATitulo->Carteira().size() != 2)
        throw ERUVeBoleto(QStringLiteral("%1: a carteira \"%2\" da conta %3 deve ter 2 caracteres.")
                              .arg(Nome(), ATitulo->Carteira(), conta));
}

// Runs the checks before the base class assembles anything, so the error names the agreement or
// wallet at fault and not the malformed free field that would follow from it.
QString TRUVeBancoBrasil::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    checarConvenioECarteira(RUVeTitulo);
    return TRUVeBancoClass::MontarCodigoBarras(RUVeTitulo);
}

QString TRUVeBancoBrasil::nossoNumeroCodigoBarras(TRUVeTitulo* ATitulo) {
    // Registered through the API: "000", the agreement's 7 positions and the title's 10, the barcode taking
    // it without the zeros.
    static const CnabRecordLayout api(
        "Banco do Brasil nosso número da API", 20,
        {{"zeros", 1, 3, CnabKind::Alpha}, {"codigoBarras", 4, 17, CnabKind::Alpha}});
    const QString completo = ComporNossoNumero(ATitulo);
    // Only the API form is shortened, from 20 places to 17; the other types pass on the composed
    // number unchanged.
    return brasilEhApi(RUVeBanco()) ? CnabRecordReader(api, completo).text("codigoBarras") : completo;
}

QString TRUVeBancoBrasil::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString& convenio = cedente->Convenio;
    const qsizetype l = convenio.size();
    const QString& carteira = RUVeTitulo->Carteira();
    const QString completo = nossoNumeroCodigoBarras(RUVeTitulo);
    const int maximo = CalcularTamMaximoNossoNumero(carteira, RUVeTitulo->NossoNumero());

    QString campoLivre;
    // Each form adds up to 25 digits: agreement 6, number 17 and "21"; six zeros, number 17 and
    // wallet 2; or number 11, agency 4, account 8 and wallet 2. The condition is the same one that
    // makes ComporNossoNumero leave the agreement out, so both must change together.
    if (brasilCarteiraLonga(carteira) && l == 6 && maximo == 17)
        campoLivre = convenio + completo + QStringLiteral("21");
    else if (l == 7)
        campoLivre = QStringLiteral("000000") + completo + carteira;
    else
        campoLivre = completo + fitLeft(onlyDigits(cedente->Agencia()), 4) +
                     fitLeft(QString::number(integerOrZero(onlyDigits(cedente->Conta()))), 8) + carteira;
    // A free field of another length (a short agreement under the API form) would shift every digit the bank
    // reads.
    if (campoLivre.size() != 25 || onlyDigits(campoLivre).size() != 25)
        throw ERUVeBoleto(
            QStringLiteral(
                "%1: o campo livre do código de barras (\"%2\") da conta %3/%4 não tem 25 dígitos.")
                .arg(Nome(), campoLivre, cedente->Agencia(), cedente->Conta()));
    return campoLivre;
}

QString TRUVeBancoBrasil::MontarCampoCodigoCedente(TRUVeTitulo*) {
    return brasil::campoCodigoCedente(*boleto()->Cedente());
}

// The modality is added only when there is one: wallet 17 prints as "17", and with modality 019 as
// "17/019".
QString TRUVeBancoBrasil::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return brasil::campoCarteira(*RUVeTitulo, boleto()->Cedente()->Modalidade);
}
