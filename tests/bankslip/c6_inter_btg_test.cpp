#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_btg_pactual_records.h"
#include "bankslip/banks/ruve_banco_c6_records.h"
#include "bankslip/banks/ruve_banco_inter_records.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace c6 = talvex::bankslip::c6;
namespace inter = talvex::bankslip::inter;
namespace btg = talvex::bankslip::btg;
using TCob = TRUVeTipoCobranca;
using Oc = TRUVeTipoOcorrencia;

template <class F> QString erroDe(F&& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

struct DigitalBankTest : ::testing::Test {
    TRUVeBoleto boleto;

    void usar(TCob tipo) {
        boleto.Banco()->SetTipoCobranca(tipo);
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Padaria Pão Quente");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetAgencia(QStringLiteral("0001"));
        c->AgenciaDigito = QStringLiteral("9");
        c->SetConta(QStringLiteral("123456"));
        c->ContaDigito = QStringLiteral("7");
        c->CodigoCedente = QStringLiteral("123456");
        c->Convenio = QStringLiteral("7654321");
        boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 30, 15)); };
    }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(carteira));
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SetVencimento(QDate(2025, 2, 21));
        t->SetValorDocumento(Currency(123.45));
        t->DataDocumento = QDate(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("NF-1");
        t->SeuNumero = QStringLiteral("P1");
        t->EspecieDoc = QStringLiteral("DM");
        t->Sacado.NomeSacado = QStringLiteral("Cliente");
        t->Sacado.Pessoa = TRUVePessoa::pFisica;
        t->Sacado.CNPJCPF = QStringLiteral("12345678909");
        t->Sacado.Logradouro = QStringLiteral("Rua A");
        t->Sacado.Numero = QStringLiteral("10");
        t->Sacado.CEP = QStringLiteral("01310-100");
        t->Sacado.Cidade = QStringLiteral("São Paulo");
        t->Sacado.UF = QStringLiteral("SP");
        return t;
    }
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
    QStringList remessa(TRUVeLayoutRemessa layout, QString* erro = nullptr) {
        boleto.LayoutRemessa = layout;
        return remessaRecords(boleto, erro);
    }
};

// Every class of this family: barcodes of two due dates on either side of the factor's turn and two values,
// read back by the decoder, and the typeable line giving the barcode again.
TEST_F(DigitalBankTest, BarcodesAndLinesOfEveryClass) {
    const struct {
        TCob tipo;
        const char* prefixo;
        const char* carteira;
        const char* nosso;
        const char* livre;
    } bancos[] = {
        // C6: assignor code (12), number (10), wallet, "4" as the client issues.
        {TCob::cobBancoC6, "3369", "10", "123", "0000001234560000000123104"},
        // Inter wallet 112: agency, wallet, assignor code (7), the 11-digit number.
        {TCob::cobBancoInter, "0779", "112", "12345678901", "0001112012345612345678901"},
        // Another wallet: the 10-digit number and its check digit, as printed.
        {TCob::cobBancoInter, "0779", "110", "123", "0001110012345600000001236"},
        // BTG: agency, wallet, number (11), account (7), "0".
        {TCob::cobBTGPactual, "2089", "1", "123", "0001010000000012301234560"},
        {TCob::cobBancoAthenaBradesco, "2379", "09", "123", "0001090000000012301234560"},
        {TCob::cobBancoQITechSCD, "3299", "09", "123", "0001090000000012301234560"},
        {TCob::cobBancoUY3, "4579", "09", "123", "0001090000000012301234560"},
        {TCob::cobBancoBocomBBM, "2379", "09", "123", "0001090000000012301234560"},
        // Itaú's free field under Sofisa: wallet, number, DAC, agency, account, DAC, "000".
        {TCob::cobBancoSofisaItau, "3419", "109", "123", nullptr},
    };
    const struct {
        QDate vencimento;
        double valor;
        int fator;
        qint64 centavos;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, 9999, 1},
        {QDate(2025, 2, 22), 123.45, 1000, 12345},
    };
    for (const auto& b : bancos) {
        usar(b.tipo);
        SCOPED_TRACE(banco()->ClassName().toStdString() + " " + b.carteira);
        for (const auto& c : casos) {
            boleto.ListadeBoletos().Clear();
            TRUVeTitulo* t = titulo(b.carteira, b.nosso);
            t->SetVencimento(c.vencimento);
            t->SetValorDocumento(Currency(c.valor));
            const QString cb = boleto.Banco()->MontarCodigoBarras(t);
            const DecodedBarcode d = decodeBarcode(cb);
            ASSERT_TRUE(d.ok) << d.error.toStdString() << " " << cb.toStdString();
            EXPECT_TRUE(cb.startsWith(QLatin1String(b.prefixo))) << cb.toStdString();
            EXPECT_EQ(d.fator, c.fator);
            EXPECT_EQ(d.valorCentavos, c.centavos);
            if (b.livre)
                EXPECT_EQ(d.campoLivre.toStdString(), b.livre);
            QString erro;
            EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
                << erro.toStdString();
        }
    }
}

// Check digits and printed numbers: "P" for remainder 1 on the modulus-11 banks, the modulus-10 digit of
// Inter, its 11th digit in wallet 112.
TEST_F(DigitalBankTest, CheckDigitsAndPrintedFields) {
    const struct {
        TCob tipo;
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* impresso;
    } casos[] = {
        // Wallet and number with weights 2 to 7 from the right: 8*2 + 1*7 = 23, remainder 1.
        {TCob::cobBancoC6, "10", "0000000008", "P", "0000000008"},
        {TCob::cobBancoC6, "10", "0000000001", "2", "0000000001"},
        {TCob::cobBTGPactual, "1", "00000000008", "P", "001/00000000008-P"},
        {TCob::cobBTGPactual, "1", "00000000000", "4", "001/00000000000-4"},
        {TCob::cobBancoInter, "110", "123", "6", "00019/110/0000000123-6"},
        {TCob::cobBancoInter, "112", "12345678901", "8", "00019/112/1234567890-1"},
    };
    for (const auto& c : casos) {
        usar(c.tipo);
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        SCOPED_TRACE(banco()->ClassName().toStdString() + " " + c.nosso);
        EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso));
    }
    usar(TCob::cobBancoC6);
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("0001 / 123456"));
    usar(TCob::cobBTGPactual);
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("0001/123456"));
    usar(TCob::cobBancoInter);
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("00019/000123456"));
    TRUVeTitulo* semNumero = titulo("110", "0");
    EXPECT_EQ(erroDe([&] { boleto.Banco()->MontarCodigoBarras(semNumero); }),
              QStringLiteral("Banco INTER Nosso Número não Informado"));
}

} // namespace
