#include "bank_test_support.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;

struct SicoobTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSicoob);
        TRUVeCedente* c = boleto.Cedente();
        c->SetAgencia(QStringLiteral("0001"));
        c->CodigoCedente = QStringLiteral("0000012345");
        c->Modalidade = QStringLiteral("01");
    }

    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(carteira));
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SetVencimento(QDate(2025, 2, 21));
        t->SetValorDocumento(Currency(123.45));
        return t;
    }
};

TEST_F(SicoobTest, CheckDigitPrintedNumberAndLayoutVersions) {
    const struct {
        int versao;
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* impresso;
    } casos[] = {
        {81, "1", "0000002", "7", "0000002-7"},  // sum 70, remainder 4
        {81, "1", "0000001", "0", "0000001-0"},  // sum 67, remainder 1
        {810, "1", "00000027", "", "00000027"},  // the stored digit is kept
        {-81, "1", "0000020", "7", "0000020-7"}, // over the first 6 digits: "000002"
        {81, "9", "2", "7", "000000002-7"},
    };
    for (const auto& c : casos) {
        boleto.Banco()->SetLayoutVersaoArquivo(c.versao);
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso)) << c.nosso;
    }
}

TEST_F(SicoobTest, WalletNineReadFirstDoesNotChangeWalletOne) {
    TRUVeTitulo* um = titulo("1", "2");
    const QString sozinho = boleto.Banco()->MontarCampoNossoNumero(um);
    titulo("9", "2")->NossoNumero();
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(um), sozinho);
    EXPECT_EQ(sozinho, QStringLiteral("0000002-7"));
}

TEST_F(SicoobTest, BarcodeDecodesAndWalletTwoRefused) {
    TRUVeTitulo* t = titulo("1", "0000002");
    const QString cb = boleto.Banco()->MontarCodigoBarras(t);
    const DecodedBarcode d = decodeBarcode(cb);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.banco, 756);
    EXPECT_EQ(d.fator, 9999);
    EXPECT_EQ(d.valorCentavos, 12345);
    EXPECT_EQ(d.campoLivre, QStringLiteral("1000101001234500000027001"));
    TRUVeTitulo* dois = titulo("2", "1");
    EXPECT_EQ(dois->NossoNumero().size(), 7);
    EXPECT_THROW(boleto.Banco()->MontarCodigoBarras(dois), ERUVeBoleto);
}

} // namespace
