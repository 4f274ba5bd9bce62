// Barcodes and typeable lines as a payer's bank reads them: the Itaú wallet families against codes worked out
// by hand from the bank's rules, the generic layout's refusals, and the check digits named when wrong.
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_itau.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;

struct ItauCodigosTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
        TRUVeCedente* c = boleto.Cedente();
        c->SetAgencia(QStringLiteral("0810"));
        c->SetConta(QStringLiteral("45312"));
        c->ContaDigito = QStringLiteral("3");
    }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso, const char* seu = "") {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(carteira));
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SeuNumero = QString::fromLatin1(seu);
        t->SetVencimento(QDate(2025, 2, 21));
        t->SetValorDocumento(Currency(100));
        return t;
    }
};

TEST_F(ItauCodigosTest, EveryWalletFamilyGivesTheBanksBarcodeAndLine) {
    const struct {
        const char* familia;
        const char* carteira;
        const char* nosso;
        const char* seu;
        const char* cliente;
        QDate vencimento;
        double valor;
        const char* barras;
        const char* linha;
    } casos[] = {
        // DAC over branch, account, wallet and number ("08104531210900000721": 0).
        {"standard", "109", "721", "", "", QDate(2025, 2, 21), 100,
         "34191999900000100001090000072100810453123000",
         "34191.09008 00072.100811 04531.230003 1 99990000010000"},
        {"standard", "109", "721", "", "", QDate(2025, 2, 22), 123.45,
         "34192100000000123451090000072100810453123000",
         "34191.09008 00072.100811 04531.230003 2 10000000012345"},
        // DAC over wallet and number only ("12600000721": 4).
        {"number only", "126", "721", "", "", QDate(2025, 2, 21), 100,
         "34191999900000100001260000072140810453123000",
         "34191.26002 00072.140817 04531.230003 1 99990000010000"},
        {"number only", "126", "721", "", "", QDate(2025, 2, 22), 123.45,
         "34192100000000123451260000072140810453123000",
         "34191.26002 00072.140817 04531.230003 2 10000000012345"},
        // Own number and client code; DAC over the 23 positions before it, then "0".
        {"client code", "198", "721", "4567", "12345", QDate(2025, 2, 21), 100,
         "34191999900000100001980000072100045671234550",
         "34191.98001 00072.100043 56712.345505 1 99990000010000"},
        {"client code", "198", "721", "4567", "12345", QDate(2025, 2, 22), 123.45,
         "34194100000000123451980000072100045671234550",
         "34191.98001 00072.100043 56712.345505 4 10000000012345"},
        {"client code", "106", "12345678", "1234567", "1", QDate(2025, 2, 22), 123.45,
         "34194100000000123451061234567812345670000140",
         "34191.06129 34567.812341 56700.001409 4 10000000012345"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.familia) + " " + c.carteira);
        boleto.Cedente()->bankClientCode = QString::fromLatin1(c.cliente);
        TRUVeTitulo* t = titulo(c.carteira, c.nosso, c.seu);
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString barras = boleto.Banco()->MontarCodigoBarras(t);
        EXPECT_EQ(barras, QLatin1String(c.barras));
        EXPECT_EQ(boleto.Banco()->MontarLinhaDigitavel(barras, t), QLatin1String(c.linha));
        EXPECT_EQ(boleto.Banco()->BancoClass()->MontarCodigoBarrasDaLinhaDigitavel(QLatin1String(c.linha)),
                  QLatin1String(c.barras));
    }
}

TEST_F(ItauCodigosTest, ClientCodeWalletsCarryItAndTheOthersNeverNeedIt) {
    boleto.Cedente()->bankClientCode = QStringLiteral("54321");
    for (const char* carteira : {"106", "107", "122", "142", "143", "195", "196", "198"}) {
        SCOPED_TRACE(carteira);
        EXPECT_TRUE(TRUVeBancoItau::walletCarriesClientCode(QString::fromLatin1(carteira)));
        const DecodedBarcode d =
            decodeBarcode(boleto.Banco()->MontarCodigoBarras(titulo(carteira, "5", "77")));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.campoLivre.left(3), QLatin1String(carteira));
        EXPECT_EQ(d.campoLivre.mid(3, 8), QStringLiteral("00000005"));
        EXPECT_EQ(d.campoLivre.mid(11, 7), QStringLiteral("0000077"));
        EXPECT_EQ(d.campoLivre.mid(18, 5), QStringLiteral("54321"));
        EXPECT_EQ(d.campoLivre.mid(23, 1).toInt(), febrabanMod10(d.campoLivre.left(23)));
        EXPECT_EQ(d.campoLivre.right(1), QStringLiteral("0"));
    }
    // Without a client code every other wallet keeps branch and account in its field.
    boleto.Cedente()->bankClientCode.clear();
    for (const char* carteira : {"109", "112", "126", "175", "104"}) {
        SCOPED_TRACE(carteira);
        EXPECT_FALSE(TRUVeBancoItau::walletCarriesClientCode(QString::fromLatin1(carteira)));
        const DecodedBarcode d = decodeBarcode(boleto.Banco()->MontarCodigoBarras(titulo(carteira, "5")));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.campoLivre.mid(12, 13), QStringLiteral("0810453123000"));
    }
}

TEST_F(ItauCodigosTest, ClientCodeWalletRefusesWhatTheFieldCannotHold) {
    const struct {
        const char* cliente;
        const char* nosso;
        const char* seu;
        const char* texto;
    } casos[] = {
        {"", "721", "1", "informe no cadastro da conta o código do cliente"},
        {"   ", "721", "1", "informe no cadastro da conta o código do cliente"},
        {"123456", "721", "1", "o código do cliente \"123456\" deve ter até 5 dígitos"},
        {"12A45", "721", "1", "o código do cliente \"12A45\""},
        {"12345", "721", "12345678", "o seu número \"12345678\" deve ter até 7 dígitos"},
        {"12345", "721", "NF-12", "o seu número \"NF-12\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        boleto.Cedente()->bankClientCode = QString::fromLatin1(c.cliente);
        TRUVeTitulo* t = titulo("198", c.nosso, c.seu);
        const QString msg = refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.texto))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("carteira 198"))) << msg.toStdString();
    }
}

TEST(GenericBankCodigos, RefusesABarcodeWithoutAFreeFieldNamingIt) {
    TRUVeBoleto boleto;
    ASSERT_EQ(boleto.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobNenhum);
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    t->SetVencimento(QDate(2025, 3, 10));
    t->SetValorDocumento(Currency(10));
    const QString msg = refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); });
    EXPECT_TRUE(msg.contains(QStringLiteral("falta o campo livre (posições 20 a 44)"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("000 (Não definido)"))) << msg.toStdString();
}

TEST(GenericBankCodigos, CheckDigitsNamedWhenWrong) {
    TRUVeBancoClass banco(nullptr);
    const QString barras = QStringLiteral("34191999900000100001090000072100810453123000");
    EXPECT_EQ(
        refusalMessage([&] {
            banco.MontarLinhaDigitavel(QStringLiteral("34192999900000100001090000072100810453123000"),
                                       nullptr);
        }),
        QStringLiteral("Código de barras inválido: o dígito verificador (posição 5) é 2, o calculado é 1 "
                       "(\"34192999900000100001090000072100810453123000\"). Confira os dígitos."));
    EXPECT_EQ(banco.MontarCodigoBarrasDaLinhaDigitavel(
                  QStringLiteral("34191090080007210081104531230003199990000010000")),
              barras);
    const struct {
        const char* linha;
        const char* texto;
    } casos[] = {
        {"34191.09009 00072.100811 04531.230003 1 99990000010000",
         "o dígito do campo 1 é 9, o calculado é 8"},
        {"34191.09008 00072.100812 04531.230003 1 99990000010000",
         "o dígito do campo 2 é 2, o calculado é 1"},
        {"34191.09008 00072.100811 04531.230004 1 99990000010000",
         "o dígito do campo 3 é 4, o calculado é 3"},
        {"34191.09008 00072.100811 04531.230003 2 99990000010000", "o dígito verificador (posição 5) é 2"},
        {"34191.09008 00072.100811 04531.230003 1 9999000001000", "tem 46 dígitos, são necessários 47"},
        {"34191.09008-00072.100811 04531.230003 1 99990000010000", "contém caractere que não é dígito"},
    };
    for (const auto& c : casos) {
        const QString msg =
            refusalMessage([&] { banco.MontarCodigoBarrasDaLinhaDigitavel(QString::fromUtf8(c.linha)); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.texto))) << c.linha << ": " << msg.toStdString();
    }
}

} // namespace
