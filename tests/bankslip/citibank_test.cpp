// Citibank: the nosso número digit, barcodes and lines, and the CNAB 240 remittance against records built by
// hand from the bank's positions, with its lot total per file.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_citibank_registros.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace citibank = talvex::bankslip::citibank;
namespace generic = talvex::bankslip::generic;
using talvex::bankslip::CnabRecordLayout;

struct CitiBankTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobCitiBank,
                                 .cnpj = "11222333000181",
                                 .agencia = "1",
                                 .contaDigito = "6",
                                 .codigoCedente = "CITI0001",
                                 .modalidade = "2",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    }
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        TRUVeTitulo* t = novoTitulo(boleto, {.carteira = QStringLiteral("1"),
                                             .nosso = QString::fromLatin1(nosso),
                                             .valor = valor,
                                             .especie = "DM",
                                             .pagador = {.cep = "1310-100"}});
        t->Aceite = TRUVeAceiteTitulo::atNao;
        return t;
    }
};

void expectFields(const CnabRecordLayout& layout, const QString& escrito, const QString& esperado) {
    const ParsedRecord e = parseCnabRecord(layout, esperado), w = parseCnabRecord(layout, escrito);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join(QLatin1Char('\n')).toStdString();
    for (const auto& f : layout.fields)
        EXPECT_EQ(w[f.id], e[f.id]) << layout.name << " " << f.id;
}

TEST_F(CitiBankTest, NossoNumeroDigitAndSlipFields) {
    // Modulus 11, weights 2 to 9 from the right: 3x2 + 2x3 + 1x4 = 16, remainder 5, digit 6; remainders 1
    // (6x2 = 12) and 0 (4x2 + 1x3 = 11) give 0.
    const struct {
        const char* nosso;
        const char* campo;
    } casos[] = {{"123", "00000000123-6"}, {"6", "00000000006-0"}, {"14", "00000000014-0"}};
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo(c.nosso)), QString::fromLatin1(c.campo));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("00001/000000012345-6"));
    boleto.Cedente()->SetAgencia(QStringLiteral("12345"));
    boleto.Cedente()->AgenciaDigito = QStringLiteral("7");
    boleto.Cedente()->ContaDigito.clear();
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("12345-7/000000012345"));
}

// "745", "9", digit, factor, amount, then "3", wallet 001, characters 2-10 of the bank's ten-digit account
// (its check digit last), and the number with its digit. The account 0305080446 is read by the bank as
// 305080446, typed whole or with its digit apart.
TEST_F(CitiBankTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("123");
    const struct {
        const char* conta;
        const char* digito;
    } contas[] = {{"0305080446", ""}, {"030508044", "6"}, {"305080446", ""}, {"30508044", "6"}};
    for (const auto& c : contas) {
        SCOPED_TRACE(c.conta);
        boleto.Cedente()->SetConta(QString::fromLatin1(c.conta));
        boleto.Cedente()->ContaDigito = QString::fromLatin1(c.digito);
        EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(t).mid(19), QStringLiteral("3001305080446000000001236"));
    }
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "74597999900000000013001305080446000000001236"},
                       {QDate(2025, 2, 21), 123.45, "74591999900000123453001305080446000000001236"},
                       {QDate(2025, 2, 22), 0.01, "74592100000000000013001305080446000000001236"},
                       {QDate(2025, 2, 22), 123.45, "74596100000000123453001305080446000000001236"},
                   });
}

// The records as the bank's positions give them, written out by hand.
TEST_F(CitiBankTest, GoldenRemittance) {
    titulo("123");
    TRUVeTitulo* t2 = titulo("124", 10);
    t2->EspecieDoc = QStringLiteral("NP");
    t2->ValorDesconto = Currency(1);
    t2->DataDesconto = QDate(2025, 3, 1);
    t2->SetDataProtesto(QDate(2025, 3, 13));
    t2->DataBaixa = QDate(2025, 4, 1);
    t2->ValorMoraJuros = 0.5;
    t2->Sacado().Pessoa = TRUVePessoa::pJuridica;
    t2->Sacado().CNPJCPF = QStringLiteral("11222333000181");
    t2->Sacado().Numero.clear();
    t2->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("12345678909");
    t2->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pFisica;
    t2->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Ana");
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 8) << erro.toStdString();

    expectFields(citibank::headerArquivo(), r[0],
                 cnabLine(240, {{1, "74500000"},
                                {18, "211222333000181CITI0001"},
                                {53, "00000"},
                                {59, "000000012345"},
                                {73, "Padaria Pao Quente"},
                                {103, "CITIBANK"},
                                {143, "120022025103015000001"},
                                {164, "04001600"}}));
    expectFields(citibank::headerLote(), r[1],
                 cnabLine(240, {{1, "74500011R01"},
                                {14, "030"},
                                {18, "2011222333000181CITI0001"},
                                {54, "00000"},
                                {60, "000000012345"},
                                {74, "Padaria Pao Quente"},
                                {184, "000000002002202500000000"}}));
    const auto p = [](const char* seq, const char* nosso, const char* valor, const char* especie,
                      const char* mora, const char* desconto, const char* valorDesconto,
                      const char* protesto) {
        return cnabLine(240, {{1, "7450001300"},    {9, seq},
                              {14, "P 01"},         {18, "00000"},
                              {24, "000000012345"}, {38, nosso},
                              {58, "21 22NF-1"},    {78, "10032025"},
                              {86, valor},          {101, "00000"},
                              {107, especie},       {109, "N200220251"},
                              {119, "00000000"},    {127, mora},
                              {142, "1"},           {143, desconto},
                              {151, valorDesconto}, {166, "000000000000000000000000000000"},
                              {196, "NF-1"},        {221, protesto},
                              {228, "090000000000"}});
    };
    expectFields(citibank::segmentoP(), r[2],
                 p("00001", "000000001236", "000000000012345", "03", "000000000000000", "00000000",
                   "000000000000000", "3002"));
    expectFields(citibank::segmentoP(), r[4],
                 p("00003", "000000001244", "000000000001000", "99", "000000000000050", "10032025",
                   "000000000000100", "1031"));
    const auto q = [](const char* seq, const char* sacado, const char* endereco, const char* avalista) {
        return cnabLine(240, {{1, "7450001300"},
                              {9, seq},
                              {14, "Q 01"},
                              {18, sacado},
                              {34, "Jose da Silva"},
                              {74, endereco},
                              {114, "Centro"},
                              {129, "01310100"},
                              {137, "Sao Paulo"},
                              {152, "SP"},
                              {154, avalista},
                              {210, "000000000"}});
    };
    expectFields(citibank::segmentoQ(), r[3],
                 q("00002", "1000012345678909", "Rua A  10", "0000000000000000"));
    expectFields(citibank::segmentoQ(), r[5], q("00004", "2011222333000181", "Rua A", "1000012345678909Ana"));
    expectFields(generic::batchTrailer240(), r[6],
                 cnabLine(240, {{1, "74500015"},
                                {18, "00000600000200000000000013345"},
                                {47, QByteArray(69, '0').constData()}}));
    expectFields(generic::fileTrailer240(), r[7],
                 cnabLine(240, {{1, "74599999"}, {18, "000001000008000000"}}));

    // A second file of the same component sums only its own titles.
    EXPECT_EQ(remessaRecords(boleto), r);
}

// A lot numbers its records in five digits: 49,999 titles of two segments fit, one more is refused before
// the file is written, saying how many fit.
TEST_F(CitiBankTest, Cnab240BeyondTheLotsNumberingIsRefusedSayingHowManyFit) {
    for (int i = 0; i < 49999; ++i)
        titulo("1");
    QString erro;
    EXPECT_EQ(remessaRecords(boleto, &erro).size(), 49999 * 2 + 4) << erro.toStdString();
    titulo("1");
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("cabem 49999 títulos de 2 segmentos"))) << erro.toStdString();
}

// A CNAB 400 remittance has no detail record for the titles here: it is refused, saying which layout the
// bank takes, rather than written as a header and a trailer that the bank would read as an empty file.
TEST_F(CitiBankTest, Cnab400IsRefusedNamingTheLayoutItTakes) {
    titulo("1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("O Citibank recebe remessas somente no layout CNAB 240."));
}

} // namespace
