/*
 * Checks the bank classes behind Banco do Brasil and Pense Bank, from the agreement with the bank
 * to what the slip prints. The tests set up an account and a title through one shared fixture, ask
 * the bank for a size, a field, a barcode or a typeable line, and compare the answer with tables
 * of fixed results. Barcodes are also read back by the decoder of the test support, and lines are
 * turned back into barcodes, so the layout is checked from both ends. The collection type is
 * selected first, because it decides which bank class answers.
 */
#include "bankslip/banks/ruve_banco_pense_bank.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using talvex::bankslip::testing::barcodeFromLine;
using talvex::bankslip::testing::decodeBarcode;

// The bank's own reading of its digit: weights 9 down to 2 from the right, the remainder itself, 10 as "X".
QString brasilDigitoEsperado(const QString& numero) {
    // For 43210000056 the products from the right are 6*9, 5*8, five zeros, 1*2, 2*9, 3*8 and 4*7.
    // They add up to 166, which leaves 1 over 11, so the slip shows 43210000056-1.
    int sum = 0;
    int weight = 9;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        sum += (numero.at(i).unicode() - '0') * weight;
        // After weight 2 the cycle starts again at 9, so the ninth digit from the right weighs the
        // same as the last one.
        weight = weight == 2 ? 9 : weight - 1;
    }
    const int resto = sum % 11;
    return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// GoogleTest builds a new fixture for each test, so the accounts and titles of one test never
// reach another. The title pointer stays null until prepare has run.
struct BrasilFixture : ::testing::Test {
    TRUVeBoleto boleto;
    TRUVeTitulo* titulo = nullptr;

    // Fills the account and adds one title. The order matters: the type picks the bank class, and
    // the agreement and the wallet decide how many places the title's number has, so they are in
    // place before the number is set. Account 000567 is given short on purpose: the barcode widens
    // it to 00000567 and the slip prints 567.
    void prepare(TRUVeTipoCobranca tipo, const char* convenio, const char* carteira, const char* numero) {
        boleto.Banco()->SetTipoCobranca(tipo);
        TRUVeCedente* cedente = boleto.Cedente();
        cedente->Convenio = QString::fromUtf8(convenio);
        cedente->SetAgencia(QStringLiteral("1234"));
        cedente->AgenciaDigito = QStringLiteral("5");
        cedente->SetConta(QStringLiteral("000567"));
        cedente->ContaDigito = QStringLiteral("8");
        // Every call adds a further title to the same slip list and leaves the earlier ones there;
        // the pointer follows the newest.
        titulo = boleto.CriarTituloNaLista();
        titulo->SetCarteira(QString::fromUtf8(carteira));
        titulo->SetNossoNumero(QString::fromUtf8(numero));
        titulo->SetVencimento(QDate(2025, 2, 22));
        titulo->SetValorDocumento(Currency(123.45));
    }
    // Gives null when the selected class is not a Banco do Brasil one. The Pense class derives
    // from it, so the cast also succeeds for that type.
    TRUVeBancoBrasil* brasil() { return dynamic_cast<TRUVeBancoBrasil*>(boleto.Banco()->BancoClass()); }
};

// Three collection types share one class, while Pense Bank has its own class and name under the
// same bank number 1 and digit 9. Pense also accepts interest code 0, the only difference in the
// accepted codes.
TEST_F(BrasilFixture, SelectorCreatesTheOwnClassesWithTheirIdentity) {
    const struct {
        TRUVeTipoCobranca tipo;
        const char* classe;
        const char* nome;
        const char* mora;
    } cases[] = {
        {TRUVeTipoCobranca::cobBancoDoBrasil, "TRUVeBancoBrasil", "Banco do Brasil", "123"},
        {TRUVeTipoCobranca::cobBancoDoBrasilAPI, "TRUVeBancoBrasil", "Banco do Brasil", "123"},
        {TRUVeTipoCobranca::cobBancoDoBrasilWS, "TRUVeBancoBrasil", "Banco do Brasil", "123"},
        {TRUVeTipoCobranca::cobPenseBankAPI, "TRUVeBancoPenseBank", "Pense Bank", "0123"},
    };
    for (const auto& c : cases) {
        // Selecting a type changes the class object behind the bank, so the class is asked for
        // again in each round and no pointer to it is kept from the last one.
        boleto.Banco()->SetTipoCobranca(c.tipo);
        TRUVeBanco* banco = boleto.Banco();
        EXPECT_EQ(banco->BancoClass()->ClassName(), QLatin1String(c.classe));
        EXPECT_EQ(banco->Nome(), QString::fromUtf8(c.nome));
        EXPECT_EQ(banco->Numero(), 1);
        EXPECT_EQ(banco->Digito(), 9);
        EXPECT_EQ(banco->CodigosMoraAceitos(), QLatin1String(c.mora));
        EXPECT_EQ(banco->TamanhoConta(), 12);
        EXPECT_EQ(banco->TamanhoCarteira(), 2);
    }
}

// Agreement length and wallet decide the size of the title's number, the full number, what the slip prints
// and the free field of the barcode.
TEST_F(BrasilFixture, WorkedCasesFromAgreementToBarcodeAndLine) {
    // In every row the free field has 25 digits. A four-digit agreement gives 4 + 7 digits of
    // number, 4 of agency, 8 of account and 2 of wallet. A seven-digit one gives six zeros, 7 + 10
    // digits of number and the wallet, with no room for the account. Agreement 765432 in wallet 18
    // with a 12-digit title takes 6 + 17 digits and ends in 21 in place of the wallet.
    const struct {
        TRUVeTipoCobranca tipo;
        const char* convenio;
        const char* carteira;
        const char* numero;
        int maximo;
        const char* completo;
        const char* campo; // "{dv}" stands for the bank's digit of the full number
        const char* campoLivre;
    } cases[] = {
        {TRUVeTipoCobranca::cobBancoDoBrasil, "4321", "17", "56", 7, "43210000056", "43210000056-1",
         "43210000056123400000567"
         "17"},
        {TRUVeTipoCobranca::cobBancoDoBrasil, "765432", "17", "56", 5, "76543200056", "76543200056-8",
         "76543200056123400000567"
         "17"},
        {TRUVeTipoCobranca::cobBancoDoBrasil, "765432", "18", "123456789012", 17, "00000123456789012",
         "00000123456789012",
         "765432"
         "00000123456789012"
         "21"},
        {TRUVeTipoCobranca::cobBancoDoBrasil, "7654321", "17", "56", 10, "76543210000000056",
         "76543210000000056",
         "000000"
         "76543210000000056"
         "17"},
        {TRUVeTipoCobranca::cobBancoDoBrasilWS, "7654321", "18", "56", 10, "76543210000000056",
         "76543210000000056",
         "000000"
         "76543210000000056"
         "18"},
        {TRUVeTipoCobranca::cobBancoDoBrasilAPI, "7654321", "17", "56", 10, "00076543210000000056",
         "00076543210000000056",
         "000000"
         "76543210000000056"
         "17"},
        {TRUVeTipoCobranca::cobPenseBankAPI, "4321", "17", "56", 7, "00043210000056", "00043210000056-1",
         "43210000056123400000567"
         "17"},
        {TRUVeTipoCobranca::cobPenseBankAPI, "7654321", "17", "56", 10, "00076543210000000056",
         "00076543210000000056",
         "000000"
         "76543210000000056"
         "17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.convenio) + " / " + c.carteira + " / " + c.numero + " type " +
                     std::to_string(static_cast<int>(c.tipo)));
        prepare(c.tipo, c.convenio, c.carteira, c.numero);
        TRUVeBanco* banco = boleto.Banco();
        EXPECT_EQ(banco->CalcularTamMaximoNossoNumero(titulo->Carteira(), titulo->NossoNumero()), c.maximo);
        // The title widens its number as it is set: 56 under agreement 4321 is held as 0000056,
        // seven digits.
        EXPECT_EQ(titulo->NossoNumero().size(), c.maximo);
        // The Pense number is asked for through the Pense type and carries three more zeros in
        // front, 00043210000056 for 43210000056. The barcode expected for it has no such prefix.
        if (c.tipo == TRUVeTipoCobranca::cobPenseBankAPI)
            EXPECT_EQ(static_cast<TRUVeBancoPenseBank*>(brasil())->ComporNossoNumero(titulo),
                      QLatin1String(c.completo));
        else
            EXPECT_EQ(brasil()->ComporNossoNumero(titulo), QLatin1String(c.completo));
        EXPECT_EQ(banco->MontarCampoNossoNumero(titulo), QLatin1String(c.campo));

        // The check digit is always taken over Banco do Brasil's full number, never Pense's prefix.
        const QString completoBrasil = brasil()->TRUVeBancoBrasil::ComporNossoNumero(titulo);
        EXPECT_EQ(banco->CalcularDigitoVerificador(titulo), brasilDigitoEsperado(completoBrasil));

        // The two dates lie on either side of the day the due factor goes from 9999 back to 1000,
        // and the two values are one cent and 12345 cents. Only the factor and the value may
        // change; the free field has to stay the same for all four.
        const struct {
            QDate vencimento;
            double valor;
            int fator;
            qint64 centavos;
        } faces[] = {{QDate(2025, 2, 21), 0.01, 9999, 1},
                     {QDate(2025, 2, 22), 0.01, 1000, 1},
                     {QDate(2025, 2, 21), 123.45, 9999, 12345},
                     {QDate(2025, 2, 22), 123.45, 1000, 12345}};
        for (const auto& f : faces) {
            titulo->SetVencimento(f.vencimento);
            titulo->SetValorDocumento(Currency(f.valor));
            const QString cb = banco->MontarCodigoBarras(titulo);
            const auto d = decodeBarcode(cb);
            // A barcode the decoder rejects ends the test here, because the fields read below
            // would mean nothing.
            ASSERT_TRUE(d.ok) << d.error.toStdString();
            EXPECT_EQ(d.banco, 1);
            EXPECT_EQ(d.moeda, QLatin1Char('9'));
            EXPECT_EQ(d.fator, f.fator);
            EXPECT_EQ(d.valorCentavos, f.centavos);
            EXPECT_EQ(d.campoLivre, QLatin1String(c.campoLivre));
            QString erro;
            // The line is turned back into a barcode and must give the same 44 digits; the
            // decoder's message is printed when it does not.
            EXPECT_EQ(barcodeFromLine(banco->MontarLinhaDigitavel(cb, titulo), &erro), cb)
                << erro.toStdString();
        }
    }
}

// Under a six-digit agreement the size depends on both wallet and length: wallet 16 gives 17
// places to a 12-digit number but 11 to a short one, while wallets 12 and 15 give 5. Under a
// seven-digit one, wallet 17 gives 17 places to an 11-digit number, where wallet 11 stays at 10.
// Blanks around the agreement do not count, so " 4321 " is sized as four digits. Eight digits
// still get a size of 10, although no barcode can be built from them.
TEST_F(BrasilFixture, WalletsOfAgreementSixAndSevenChooseTheSize) {
    const struct {
        const char* convenio;
        const char* carteira;
        const char* numero;
        int maximo;
    } cases[] = {
        {"765432", "11", "56", 11},
        {"765432", "12", "56", 5},
        {"765432", "15", "56", 5},
        {"765432", "16", "123456789012", 17},
        {"765432", "16", "56", 11},
        {"7654321", "17", "12345678901", 17},
        {"7654321", "11", "12345678901", 10},
        {"12345", "17", "56", 5},
        {" 4321 ", "17", "56", 7},
        {"12345678", "17", "56", 10},
    };
    for (const auto& c : cases) {
        // The title itself only holds a 1. The number being sized is passed to the call, while the
        // agreement is read from the account.
        prepare(TRUVeTipoCobranca::cobBancoDoBrasil, c.convenio, c.carteira, "1");
        EXPECT_EQ(boleto.Banco()->CalcularTamMaximoNossoNumero(
                      QString::fromUtf8(c.carteira), QString::fromUtf8(c.numero), QStringLiteral("1")),
                  c.maximo)
            << c.convenio << " " << c.carteira << " " << c.numero;
    }
}

// Every agreement size and wallet: the title's number joins the agreement in the places it leaves, so
// titles 1, 2 and 12345 of one account get three numbers, three barcodes and three remittance records; a
// number the places cannot hold is refused, never cut to another title's.
TEST_F(BrasilFixture, FreeFieldForEveryAgreementSizeAndWallet) {
    const QString conta = QStringLiteral("123400000567"); // agency and account as the free field holds them
    // Short agreements are filled with zeros on the left: 7 becomes 0007 before seven digits of
    // title, and 12345 becomes 012345 before five. With the 12 digits of agency and account and
    // the two of the wallet this makes 25. Wallet 16 is the row with 17 digits of number and no
    // account, and it has no refused number.
    const struct {
        const char* convenio;
        const char* carteira;
        const char* campoLivre12345; // the free field of title 12345, "{c}" for the account
        const char* recusado;        // a number the agreement cannot hold
    } cases[] = {
        {"7", "11", "00070012345{c}11", "12345678"},
        {"123", "17", "01230012345{c}17", "12345678"},
        {"4321", "11", "43210012345{c}11", "12345678"},
        {"4321", "18", "43210012345{c}18", "12345678"},
        {"12345", "11", "01234512345{c}11", "123456"},
        {"12345", "17", "01234512345{c}17", "123456"},
        {"123123", "11", "12312312345{c}11", "123456"},
        {"123123", "12", "12312312345{c}12", "123456"},
        {"123123", "15", "12312312345{c}15", "123456"},
        {"123123", "16",
         "123123"
         "00000000000012345"
         "21",
         nullptr},
        {"123123", "17", "12312312345{c}17", "123456"},
        {"123123", "18", "12312312345{c}18", "123456"},
        {"123123", "31", "12312312345{c}31", "123456"},
        {"123123", "51", "12312312345{c}51", "123456"},
        {"1234567", "11",
         "00000012345670000012345"
         "11",
         "12345678901"},
        {"1234567", "17",
         "00000012345670000012345"
         "17",
         "99999999999"},
        {"1234567", "18",
         "00000012345670000012345"
         "18",
         "99999999999"},
        {"1234567", "31",
         "00000012345670000012345"
         "31",
         "12345678901"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.convenio) + " / " + c.carteira);
        // Starts empty for each agreement. Date, value and account are the same for the three
        // titles, so a repeated barcode can only mean that two title numbers were merged into one.
        QStringList barras;
        for (const char* numero : {"1", "2", "12345"}) {
            prepare(TRUVeTipoCobranca::cobBancoDoBrasil, c.convenio, c.carteira, numero);
            const QString cb = boleto.Banco()->MontarCodigoBarras(titulo);
            EXPECT_FALSE(barras.contains(cb)) << numero << " repeats " << cb.toStdString();
            barras << cb;
        }
        // The last barcode is that of title 12345. Its free field is compared whole, once the
        // account has replaced the mark.
        EXPECT_EQ(decodeBarcode(barras.last()).campoLivre,
                  QString::fromLatin1(c.campoLivre12345).replace(QLatin1String("{c}"), conta));
        if (!c.recusado)
            continue;
        QString msg;
        // Both steps stand inside the try, since a number may be refused when the title takes it
        // or later when the barcode is built. Either counts, as long as the exception carries a
        // message.
        try {
            prepare(TRUVeTipoCobranca::cobBancoDoBrasil, c.convenio, c.carteira, c.recusado);
            boleto.Banco()->MontarCodigoBarras(titulo);
        } catch (const ERUVeException& e) {
            msg = e.Message();
        }
        EXPECT_FALSE(msg.isEmpty()) << c.recusado << " accepted";
    }

    // The full number the bank gives back (agreement and title) is the title's own.
    prepare(TRUVeTipoCobranca::cobBancoDoBrasil, "123123", "11", "12312300002");
    EXPECT_EQ(brasil()->ComporNossoNumero(titulo), QStringLiteral("12312300002"));
    prepare(TRUVeTipoCobranca::cobBancoDoBrasil, "1234567", "17", "12345670000000002");
    EXPECT_EQ(brasil()->ComporNossoNumero(titulo), QStringLiteral("12345670000000002"));
    // A number too long for a six-digit agreement names the places it has.
    prepare(TRUVeTipoCobranca::cobBancoDoBrasil, "123123", "11", "123456");
    // The title is prepared outside the try, so it has to accept 123456, which fits the 11 places
    // of wallet 11. The refusal must come from composing the full number, and the message shows
    // the number at that width, 00000123456.
    try {
        brasil()->ComporNossoNumero(titulo);
        ADD_FAILURE() << "123456 accepted";
    } catch (const ERUVeBoleto& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Banco do Brasil: o nosso número 00000123456 não cabe no convênio "
                                 "\"123123\" da carteira 11: com um convênio de 6 dígitos o "
                                 "título tem 5 posições (de 1 a 99999)."));
    }
}

// For agreement 4321 the fixed digits add 72 to the sum. Title 9 adds 81, and 153 leaves 10 over
// 11, printed as X. Title 3 adds 27, and 99 leaves 0, printed as 0 and not as X or 1.
TEST_F(BrasilFixture, RemaindersTenAndZeroPrintXAndZero) {
    const struct {
        const char* numero;
        const char* campo;
    } cases[] = {
        {"9", "43210000009-X"}, {"12", "43210000012-X"}, {"3", "43210000003-0"}, {"17", "43210000017-0"}};
    for (const auto& c : cases) {
        prepare(TRUVeTipoCobranca::cobBancoDoBrasil, "4321", "17", c.numero);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo), QLatin1String(c.campo));
    }
}

// Banco do Brasil prints both check digits and joins the modality to the wallet, without a
// trailing slash when the modality is empty. Pense prints neither the digits nor the modality,
// even when one is set.
TEST_F(BrasilFixture, AgencyAndWalletFieldsOfTheSlip) {
    const struct {
        TRUVeTipoCobranca tipo;
        const char* modalidade;
        const char* codigoCedente;
        const char* carteira;
    } cases[] = {
        {TRUVeTipoCobranca::cobBancoDoBrasil, "019", "1234-5/567-8", "17/019"},
        {TRUVeTipoCobranca::cobBancoDoBrasil, "", "1234-5/567-8", "17"},
        {TRUVeTipoCobranca::cobPenseBankAPI, "019", "1234/567", "17"},
    };
    for (const auto& c : cases) {
        prepare(c.tipo, "4321", "17", "56");
        boleto.Cedente()->Modalidade = QString::fromUtf8(c.modalidade);
        EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo), QLatin1String(c.codigoCedente));
        EXPECT_EQ(boleto.Banco()->MontarCampoCarteira(titulo), QLatin1String(c.carteira));
    }
    // A non-numeric account reads as 0 rather than printing what is no account number.
    prepare(TRUVeTipoCobranca::cobPenseBankAPI, "4321", "17", "56");
    boleto.Cedente()->SetConta(QStringLiteral("12-X"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo), QLatin1String("1234/0"));
}

// The size of the number needs the agreement and the wallet, and asking without one of them raises
// an exception that names the bank and the missing datum.
TEST_F(BrasilFixture, MissingAgreementOrWalletKeepTheirMessages) {
    prepare(TRUVeTipoCobranca::cobBancoDoBrasil, "4321", "17", "56");
    // Cleared only after prepare, because the title there takes its number while the agreement is
    // still known.
    boleto.Cedente()->Convenio.clear();
    try {
        boleto.Banco()->CalcularTamMaximoNossoNumero(QStringLiteral("17"));
        FAIL() << "no exception";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    }
    // The same slip now changes its bank class and keeps its account. The agreement is given back
    // so that the missing wallet is what gets reported.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobPenseBankAPI);
    boleto.Cedente()->Convenio = QStringLiteral("4321");
    try {
        boleto.Banco()->CalcularTamMaximoNossoNumero(QString());
        FAIL() << "no exception";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Pense Bank requer que a carteira seja informada antes do Nosso Número."));
    }
}

// Layouts that cannot give 44 digits are refused with the account named, not printed shifted.
TEST_F(BrasilFixture, BarcodesThatCannotBeFortyFourDigitsAreRefused) {
    // Each row has one datum that breaks the layout and the words the message must use for it. An
    // eight-digit agreement is refused by both banks, and a wallet must be a number other than 0.
    // The API type with a four-digit agreement is refused over the free field as a whole.
    const struct {
        TRUVeTipoCobranca tipo;
        const char* convenio;
        const char* carteira;
        const char* texto;
    } cases[] = {
        {TRUVeTipoCobranca::cobBancoDoBrasil, "12345678", "17", "convênio \"12345678\""},
        {TRUVeTipoCobranca::cobPenseBankAPI, "12345678", "17", "convênio \"12345678\""},
        {TRUVeTipoCobranca::cobBancoDoBrasil, "4321", "ABC", "carteira \"ABC\""},
        {TRUVeTipoCobranca::cobBancoDoBrasil, "4321", "0", "carteira \"0\""},
        {TRUVeTipoCobranca::cobBancoDoBrasilAPI, "4321", "17", "campo livre"},
    };
    for (const auto& c : cases) {
        prepare(c.tipo, c.convenio, c.carteira, "56");
        // All data are set before the try, so the title accepts them and the refusal is expected
        // from the barcode step alone.
        try {
            boleto.Banco()->MontarCodigoBarras(titulo);
            ADD_FAILURE() << "accepted " << c.convenio << " " << c.carteira;
        } catch (const ERUVeBoleto& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.texto))) << e.Message().toStdString();
            // The account is named by its agency and its 12-digit form, the length the bank gives
            // for accounts, not by the short 567 of the slip.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("1234/000000000567")))
                << e.Message().toStdString();
        }
    }
}

} // namespace
