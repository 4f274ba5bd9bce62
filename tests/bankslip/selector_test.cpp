/*
 * Checks how a slip's bank object picks and swaps the layout class behind each collection type,
 * and what that class then reports and builds. One table of expected identities drives two
 * parameterized tests: the first compares class, numbers and name, the second builds a barcode and
 * takes it apart again. The remaining tests cover what the table can't express: class lineage, the
 * change event with its resets, the place of payment, the lookup from bank number and wallet to
 * type, and the conversion from barcode to line digits. Each test builds its own TRUVeBoleto, so
 * no bank state passes from one to the next.
 */
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_pense_bank.h"
#include "bankslip/banks/ruve_bancos_identidade.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"
#include "platform/base/convert_error.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace selector_test {

namespace {

using T = TRUVeTipoCobranca;

// One expected identity per collection type. The strings point at literals that are read as UTF-8,
// since names such as "Banco da Amazônia" hold accented letters.
struct BancoRow {
    // Must equal the row's index in the table; TableCoversEveryCollectionType enforces this.
    T tipo;
    const char* classe;
    // Number expected at the front of the barcode. Where a slip runs through another bank it is
    // that bank's number: cobSafraBradesco has 237 here and 422 in the next field.
    int numero;
    // Zero when the class reports no correspondent. That doesn't mean the number is unshared:
    // cobBicBanco has 237 and zero here.
    int correspondente;
    // Compared exactly, case included, so the spelling follows each class: cobBradesco expects
    // "BRADESCO", cobBicBanco "Bradesco".
    const char* nome;
};

// The collection types as the bank register stores them: class, number, correspondent, name.
const BancoRow kBancoRows[] = {
    {T::cobNenhum, "TRUVeBancoClass", 0, 0, "Não definido"},
    {T::cobBancoDoBrasil, "TRUVeBancoBrasil", 1, 0, "Banco do Brasil"},
    {T::cobSantander, "TRUVeBancoSantander", 33, 0, "BANCO SANTANDER"},
    {T::cobCaixaEconomica, "TRUVeCaixaEconomica", 104, 0, "Caixa Economica Federal"},
    {T::cobCaixaSicob, "TRUVeCaixaEconomicaSICOB", 104, 0, "Caixa Economica Federal"},
    {T::cobBradesco, "TRUVeBancoBradesco", 237, 0, "BRADESCO"},
    {T::cobItau, "TRUVeBancoItau", 341, 0, "BANCO ITAU SA"},
    {T::cobBancoMercantil, "TRUVeBancoMercantil", 389, 0, "Banco Mercantil"},
    {T::cobSicred, "TRUVeBancoSicredi", 748, 0, "Sicredi"},
    {T::cobBancoob, "TRUVeBancoSicoob", 756, 0, "SICOOB"},
    {T::cobBanrisul, "TRUVeBanrisul", 41, 0, "Banrisul"},
    {T::cobBanestes, "TRUVeBancoBanestes", 21, 0, "Banestes"},
    {T::cobHSBC, "TRUVeBancoHSBC", 399, 0, "HSBC"},
    {T::cobBancoDoNordeste, "TRUVeBancoNordeste", 4, 0, "Banco do Nordeste"},
    {T::cobBRB, "TRUVeBancoBRB", 70, 0, "BRB"},
    {T::cobBicBanco, "TRUVeBancoBic", 237, 0, "Bradesco"},
    {T::cobBradescoSICOOB, "TRUVeBancoBradescoSICOOB", 237, 756, "Bradesco"},
    {T::cobBancoSafra, "TRUVeBancoSafra", 422, 0, "Banco Safra"},
    {T::cobSafraBradesco, "TRUVeBancoSafraBradesco", 237, 422, "Banco Safra"},
    {T::cobBancoCECRED, "TRUVeBancoAilos", 85, 0, "AILOS"},
    {T::cobBancoDaAmazonia, "TRUVeBancoAmazonia", 3, 0, "Banco da Amazônia"},
    {T::cobBancoDoBrasilSICOOB, "TRUVeBancoBrasilSICOOB", 1, 756, "Banco do Brasil"},
    {T::cobUniprime, "TRUVeBancoUniprime", 99, 0, "Uniprime"},
    {T::cobUnicredRS, "TRUVeBancoUnicredRS", 91, 0, "UNICRED"},
    {T::cobBanese, "TRUVeBancoBanese", 47, 0, "Banese"},
    {T::cobCrediSIS, "TRUVeBancoCredisis", 97, 0, "CrediSIS"},
    {T::cobUnicredES, "TRUVeBancoUnicredES", 136, 0, "UNICRED DO BRASIL"},
    {T::cobBancoCresolSCRS, "TRUVeBancoCresolSCRS", 237, 133, "Bradesco"},
    {T::cobCitiBank, "TRUVeBancoCitiBank", 745, 0, "CITIBANK"},
    {T::cobBancoABCBrasil, "TRUVeBancoABCBrasil", 246, 0, "ABC Brasil"},
    {T::cobDaycoval, "TRUVeBancoDaycoval", 707, 0, "Banco Daycoval"},
    {T::cobUniprimeNortePR, "TRUVeBancoSisprime", 84, 0, "SISPRIME"},
    {T::cobBancoPine, "TRUVeBancoPine", 643, 0, "Pine"},
    {T::cobBancoPineBradesco, "TRUVeBancoPineBradesco", 237, 643, "Bradesco"},
    {T::cobUnicredSC, "TRUVeBancoUnicredSC", 237, 0, "BRADESCO"},
    {T::cobBancoAlfa, "TRUVeBancoAlfa", 25, 0, "BANCO ALFA S.A."},
    {T::cobBancoDoBrasilAPI, "TRUVeBancoBrasil", 1, 0, "Banco do Brasil"},
    {T::cobBancoDoBrasilWS, "TRUVeBancoBrasil", 1, 0, "Banco do Brasil"},
    {T::cobBancoCresol, "TRUVeBancoCresol", 133, 0, "Cresol"},
    {T::cobMoneyPlus, "TRUVeBancoBradescoMoneyPlus", 274, 0, "MONEYPLUS"},
    {T::cobBancoC6, "TRUVeBancoC6", 336, 0, "C6BANK"},
    {T::cobBancoRendimento, "TRUVeBancoRendimento", 633, 0, "RENDIMENTO"},
    {T::cobBancoInter, "TRUVeBancoInter", 77, 0, "INTER"},
    {T::cobBancoSofisaSantander, "TRUVeBancoSofisaSantander", 33, 637, "Banco Sofisa"},
    {T::cobBS2, "TRUVeBancoBS2", 218, 0, "Banco Bs2"},
    {T::cobPenseBankAPI, "TRUVeBancoPenseBank", 1, 0, "Pense Bank"},
    {T::cobBTGPactual, "TRUVeBancoBTGPactual", 208, 0, "BTG Pactual"},
    {T::cobBancoOriginal, "TRUVeBancoOriginal", 212, 0, "ORIGINAL"},
    {T::cobBancoVotorantim, "TRUVeBancoVotorantim", 655, 0, "Banco Votorantim"},
    {T::cobBancoPefisa, "TRUVeBancoPefisa", 174, 0, "PEFISA"},
    {T::cobBancoFibra, "TRUVeBancoFibra", 224, 0, "FIBRA"},
    {T::cobBancoSofisaItau, "TRUVeBancoSofisaItau", 341, 637, "BANCO SOFISA SA"},
    {T::cobBancoIndustrialBrasil, "TRUVeBancoIndustrialBrasil", 604, 0, "BCO INDUSTRIAL"},
    {T::cobBancoAthenaBradesco, "TRUVeBancoAthenaBradesco", 237, 0, "BRADESCO"},
    {T::cobBancoQITechSCD, "TRUVeBancoQITechSCD", 329, 0, "QI SCD"},
    {T::cobBancoUY3, "TRUVeBancoUY3", 457, 0, "UY3"},
    {T::cobBancoBocomBBM, "TRUVeBancoBocomBBM", 237, 107, "BRADESCO"},
    {T::cobBancoSicoob, "TRUVeBancoSicoob", 756, 0, "SICOOB"},
    {T::cobBancoSisprime, "TRUVeBancoSisprime", 84, 0, "SISPRIME"},
    {T::cobBancoAilos, "TRUVeBancoAilos", 85, 0, "AILOS"},
    {T::cobBancoCora, "TRUVeBancoCora", 403, 0, "CORA"},
    {T::cobBancoSulcredi, "TRUVeBancoSulcredi", 322, 0, "SULCREDI"},
    {T::cobBancoCredisan, "TRUVeBancoCredisan", 89, 0, "CREDISANCED"},
    {T::cobBancoSofisa, "TRUVeBancoSofisa", 637, 0, "Banco Sofisa"},
    {T::cobBancoVortx, "TRUVeBancoVortx", 310, 0, "VORTX"},
    {T::cobBancoAsaas, "TRUVeBancoAsaas", 461, 0, "ASAAS"},
};

// Adds no fixture state; it only ties the table rows to the two TEST_P bodies below, so both run
// once for each row.
class EveryBankTest : public ::testing::TestWithParam<BancoRow> {};

TEST_P(EveryBankTest, CreatesItsClassWithItsIdentity) {
    const BancoRow& row = GetParam();
    TRUVeBoleto boleto;
    // Start from another type so that cobNenhum is a change too.
    boleto.Banco()->SetTipoCobranca(row.tipo == T::cobItau ? T::cobBradesco : T::cobItau);
    boleto.Banco()->SetTipoCobranca(row.tipo);
    const TRUVeBanco& banco = *boleto.Banco();
    EXPECT_EQ(banco.BancoClass()->ClassName(), QString::fromUtf8(row.classe));
    EXPECT_EQ(banco.Numero(), row.numero);
    // Checked apart from the number because types can share one: 237 comes with 756 for
    // cobBradescoSICOOB, 422 for cobSafraBradesco and 0 for cobBradesco.
    EXPECT_EQ(banco.NumeroCorrespondente(), row.correspondente);
    EXPECT_EQ(banco.Nome(), QString::fromUtf8(row.nome));
    // The layout object must point back at the bank object that holds it, not at another one or at
    // null, after the second change as well as the first.
    EXPECT_EQ(banco.BancoClass()->RUVeBanco(), &banco);
}

// What every bank's barcode keeps whatever its free field: bank number, currency, a general digit over the
// rest, the factor, the value and a line that reads back; a bank without its 25 positions builds none.
TEST_P(EveryBankTest, BarcodeKeepsTheFebrabanFrame) {
    using namespace talvex::bankslip::testing;
    const BancoRow& row = GetParam();
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(row.tipo);
    // Banks whose number follows the assignor's agreement refuse a slip without one.
    boleto.Cedente()->Convenio = QStringLiteral("1234567");
    // Cora's number carries the beneficiary's tax id.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    // BRB's key carries the account's modality.
    if (row.tipo == T::cobBRB)
        boleto.Cedente()->Modalidade = QStringLiteral("1");
    TRUVeTitulo* titulo = boleto.CriarTituloNaLista();
    titulo->SetVencimento(QDate(2026, 3, 16));
    titulo->SetValorDocumento(Currency(1234.56));
    // Banks whose free field is built from wallet and number refuse a title without them.
    // Caixa knows only its two named wallets, its SICOB service its four.
    titulo->SetCarteira(row.tipo == TRUVeTipoCobranca::cobCaixaEconomica ? QStringLiteral("RG")
                        : row.tipo == TRUVeTipoCobranca::cobCaixaSicob   ? QStringLiteral("SR")
                                                                         : QStringLiteral("1"));
    titulo->SetNossoNumero(QStringLiteral("1"));
    // A layout without a free field of its own, or one short for these data, builds no code and says so.
    const QString recusa = refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(titulo); });
    // An empty message means the build went through. Otherwise the refusal must name the free
    // field, so one for another reason, such as a missing agreement or wallet, fails the test. An
    // accepted refusal ends the case here as a pass.
    if (!recusa.isEmpty()) {
        EXPECT_TRUE(recusa.contains(QStringLiteral("campo livre"))) << recusa.toStdString();
        return;
    }
    const QString barras = boleto.Banco()->MontarCodigoBarras(titulo);
    // Fatal on purpose, because the checks below index fixed positions. The 44 digits are 3 for
    // the bank, 1 currency, 1 general digit, 4 factor, 10 value and 25 free field.
    ASSERT_EQ(barras.size(), 44);
    // Compared as a number, so the leading zeros go: "033" matches the row's 33.
    EXPECT_EQ(barras.left(3).toInt(), row.numero);
    EXPECT_EQ(barras.at(3), QLatin1Char('9'));
    // The general digit sits at index 4 and can't take part in its own sum, so it is cut out and
    // the other 43 digits are joined before the calculation.
    EXPECT_EQ(barras.mid(4, 1).toInt(), febrabanMod11(barras.left(4) + barras.mid(5)));
    EXPECT_EQ(dateOfFactor(barras.mid(5, 4).toInt()), QDate(2026, 3, 16));
    // The value is written in cents without a separator, zero-filled to ten digits: 1234.56 gives
    // 123456, then 0000123456.
    EXPECT_EQ(barras.mid(9, 10), QStringLiteral("0000123456"));
    QString error;
    // The round trip rebuilds the barcode from the typed line and must give the same 44 digits.
    // The comparison runs before the message is streamed, so the error text is already filled in
    // when a failure prints it.
    EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(barras, titulo), &error), barras)
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Selector, EveryBankTest, ::testing::ValuesIn(kBancoRows),
                         [](const ::testing::TestParamInfo<BancoRow>& info) {
                             // Test names must be unique and hold only letters, digits or
                             // underscores. Class, number and name can't serve: cobBancoDoBrasil,
                             // cobBancoDoBrasilAPI and cobBancoDoBrasilWS agree in all three. The
                             // enum value is distinct, so cobItau runs with the suffix 6.
                             return std::to_string(static_cast<int>(info.param.tipo));
                         });

// Keeps the table in step with the enum. The sizes must match first, then each row must sit at its
// own enum value, which rules out gaps, duplicates and swapped rows together. A new collection
// type therefore needs a row at its matching position, not just at the end.
TEST(SelectorTest, TableCoversEveryCollectionType) {
    ASSERT_EQ(std::size(kBancoRows), std::size_t(talvex::bankslip::TipoCobrancaCount));
    for (std::size_t i = 0; i < std::size(kBancoRows); ++i)
        EXPECT_EQ(static_cast<std::size_t>(kBancoRows[i].tipo), i);
}

// Lineage can't be read from the bank number, so it is pinned here. cobUnicredSC reports 237 yet
// descends from the TRUVeBancoUnicredRS class, and cobBancoPineBradesco, also 237, from
// TRUVeBancoPine.
TEST(SelectorTest, DerivedBanksKeepTheirLineage) {
    TRUVeBoleto boleto;
    const struct {
        T tipo;
        // The target of a dynamic_cast is fixed at compile time, so each row carries its own
        // check. The lambdas capture nothing and so convert to a plain function pointer.
        bool (*isBase)(TRUVeBancoClass*);
    } cases[] = {
        {T::cobPenseBankAPI,
         [](TRUVeBancoClass* b) { return dynamic_cast<TRUVeBancoBrasil*>(b) != nullptr; }},
        {T::cobBancoSofisaItau,
         [](TRUVeBancoClass* b) { return dynamic_cast<TRUVeBancoItau*>(b) != nullptr; }},
        {T::cobBancoBocomBBM,
         [](TRUVeBancoClass* b) { return dynamic_cast<TRUVeBancoBradesco*>(b) != nullptr; }},
        {T::cobUnicredSC,
         [](TRUVeBancoClass* b) { return dynamic_cast<TRUVeBancoUnicredRS*>(b) != nullptr; }},
        {T::cobBancoPineBradesco,
         [](TRUVeBancoClass* b) { return dynamic_cast<TRUVeBancoPine*>(b) != nullptr; }},
        {T::cobBancoCresol,
         [](TRUVeBancoClass* b) { return dynamic_cast<TRUVeBancoCresolSCRS*>(b) != nullptr; }},
    };
    for (const auto& c : cases) {
        boleto.Banco()->SetTipoCobranca(c.tipo);
        EXPECT_TRUE(c.isBase(boleto.Banco()->BancoClass()))
            << boleto.Banco()->BancoClass()->ClassName().toStdString();
    }
    boleto.Banco()->SetTipoCobranca(T::cobBancoob);
    // The counterpart to the casts above: an unrelated bank must not pass as a TRUVeBancoBrasil.
    EXPECT_EQ(dynamic_cast<TRUVeBancoBrasil*>(boleto.Banco()->BancoClass()), nullptr);
}

TEST(SelectorTest, ChangeReplacesTheLayoutFiresTheEventAndRestoresDefaults) {
    TRUVeBoleto boleto;
    QList<TRUVeBanco*> senders;
    boleto.OnQuandoAlterarBanco = [&](TRUVeBanco* sender) { senders << sender; };
    TRUVeBanco* banco = boleto.Banco();

    banco->SetTipoCobranca(T::cobBancoDoBrasil);
    // A value other than the default, so that the reset after the next real change can be seen.
    banco->SetTamanhoMaximoNossoNum(9);
    EXPECT_EQ(banco->TamanhoMaximoNossoNum(), 9);
    const TRUVeBancoClass* antes = banco->BancoClass();
    banco->SetTipoCobranca(T::cobBancoDoBrasil); // no change
    // Still one: the first assignment fired the event, and setting the same type again did not.
    EXPECT_EQ(senders.size(), 1);

    banco->SetTipoCobranca(T::cobBancoDoBrasilAPI); // same class, new object
    // The change is judged by type, not by class. Both types use TRUVeBancoBrasil, yet the event
    // fires a second time and the 9 set above is dropped.
    EXPECT_EQ(senders.size(), 2);
    EXPECT_EQ(senders.last(), banco);
    EXPECT_EQ(banco->BancoClass()->ClassName(), QStringLiteral("TRUVeBancoBrasil"));
    EXPECT_EQ(banco->TamanhoMaximoNossoNum(), 0); // the agreement decides the real maximum
    EXPECT_EQ(banco->TipoCobranca(), T::cobBancoDoBrasilAPI);
    (void)antes;
}

TEST(SelectorTest, PlaceOfPaymentFollowsTheBankUntilTheUserSetsOne) {
    TRUVeBoleto boleto;
    TRUVeBanco* banco = boleto.Banco();
    banco->SetTipoCobranca(T::cobItau);
    EXPECT_EQ(banco->LocalPagamento(),
              QStringLiteral("Pagar preferencialmente nas agencias do BANCO ITAU SA"));
    banco->SetTipoCobranca(T::cobBancoob);
    EXPECT_EQ(banco->LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do SICOOB"));
    // A new title starts with the bank's current text, here the SICOOB one rather than that of the
    // bank chosen before.
    EXPECT_EQ(boleto.CriarTituloNaLista()->LocalPagamento, banco->LocalPagamento());

    // Trailing blanks are trimmed on setting. From then on the text is the user's, so the move to
    // Bradesco below must not replace it with the generated sentence.
    banco->SetLocalPagamento(QStringLiteral("Pagável em qualquer banco   "));
    banco->SetTipoCobranca(T::cobBradesco);
    EXPECT_EQ(banco->LocalPagamento(), QStringLiteral("Pagável em qualquer banco"));
}

// The lookup isn't the reverse of the table. Several types share a number and one of them wins:
// 756 gives cobBancoob, not cobBancoSicoob, and 85 gives cobBancoCECRED, not cobBancoAilos.
// Numbers outside the table also resolve, as 8 and 353 do to cobSantander. For 637 and 643 the
// wallet decides, compared as a number, so "9" and "09" agree.
TEST(SelectorTest, BankNumberToCollectionType) {
    TRUVeBoleto boleto;
    const struct {
        int numero;
        const char* carteira;
        T tipo;
    } cases[] = {
        {756, "", T::cobBancoob},
        {637, "121", T::cobBancoSofisa},
        {637, "109", T::cobBancoSofisaItau},
        {637, "0", T::cobBancoSofisaSantander},
        {643, "9", T::cobBancoPineBradesco},
        {643, "09", T::cobBancoPineBradesco},
        {643, "1", T::cobBancoPine},
        {8, "", T::cobSantander},
        {353, "", T::cobSantander},
        {1, "", T::cobBancoDoBrasil},
        {237, "", T::cobBradesco},
        {341, "", T::cobItau},
        {84, "", T::cobUniprimeNortePR},
        {85, "", T::cobBancoCECRED},
        {107, "", T::cobBancoBocomBBM},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boleto.GetTipoCobranca(c.numero, QString::fromLatin1(c.carteira)), c.tipo) << c.numero;

    // Caught by hand because the whole message is compared, line break included. FAIL reports the
    // case where nothing is thrown. Zero is refused even though cobNenhum carries that number.
    try {
        boleto.GetTipoCobranca(0, QString());
        FAIL();
    } catch (const ERUVeBoleto& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 0"));
    }
    // For these two banks the wallet has to convert to a number, so letters or an empty text raise
    // a conversion error instead of falling back to a default type. Banks such as 756 accept an
    // empty wallet.
    EXPECT_THROW(boleto.GetTipoCobranca(637, QStringLiteral("12A")), EConvertError);
    EXPECT_THROW(boleto.GetTipoCobranca(643, QString()), EConvertError);
}

// No bank is chosen first, so the conversion works from the digits alone. The free field is split
// 5, 10 and 10: 0019 with 05009 gets check digit 5, 4014481606 gets 9 and 0680935031 gets 4. Then
// come the general digit 3, the factor 3737 and the value 0000000100, which makes 47 digits.
TEST(SelectorTest, BarcodeToLineDigits) {
    TRUVeBoleto boleto;
    EXPECT_EQ(boleto.Banco()->ConverterCodigoBarrasITF25ParaLinhaDigitavel(
                  QStringLiteral("00193373700000001000500940144816060680935031")),
              QStringLiteral("00190500954014481606906809350314337370000000100"));
}

} // namespace

} // namespace selector_test
