// Credisan: the number digit, barcodes and lines, the CNAB 400 remittance against a record built by hand
// from the bank's positions, its refusals, its file name and the return reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_credisan_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace talvex::bankslip::testing;
namespace credisan = talvex::bankslip::credisan;

// GoogleTest builds a new fixture for each test, so a change to the account or the titles ends
// with the test that made it.
struct CredisanTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The account number is left to the helper; the expectations below show it as 12345.
        // Agency "101" and agreement "123" come out padded in the records, as 0101 and 000123.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoCredisan,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agencia = "101",
                                 .agenciaDigito = "2",
                                 .contaDigito = "6",
                                 .convenio = "123",
                                 .modalidade = "01",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // Adds a numbered title to the boleto's list and returns it. The percentage fine is set here
    // because a fixed-value fine makes the bank refuse the remittance, as RemittanceCases shows.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        TRUVeTitulo* t = novoTitulo(boleto, tituloNumerado("1", nosso, valor));
        t->CodigoMulta = TRUVeCodigoMulta::cmPercentual;
        return t;
    }
};

TEST_F(CredisanTest, DigitSlipFieldsBarcodesAndLines) {
    // Weights 9 to 2 from the right; the remainder itself is the digit, 10 reading "X".
    const struct {
        // Traced: 2 x 9 = 18 leaves 7; 6 x 9 = 54 leaves 10, hence "X"; 14 gives 4 x 9 + 1 x 8 =
        // 44, which leaves 0.
        const char* nosso;
        const char* digito;
    } casos[] = {{"1", "9"}, {"2", "7"}, {"6", "X"}, {"14", "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo(c.nosso)), QString::fromLatin1(c.digito))
            << c.nosso;
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("01 / 0000001-9"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("0101-2/12345-6"));
    // The due-date factor reaches 9999 on 21 February 2025 and starts again at 1000 the next day.
    // The last 25 digits are the same in the four rows, so just the check digit, the factor and
    // the amount change.
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "08992999900000000011010101001234500000001001"},
                       {QDate(2025, 2, 21), 123.45, "08996999900000123451010101001234500000001001"},
                       {QDate(2025, 2, 22), 0.01, "08998100000000000011010101001234500000001001"},
                       {QDate(2025, 2, 22), 123.45, "08991100000000123451010101001234500000001001"},
                   });
}

TEST_F(CredisanTest, GoldenRemittance) {
    TRUVeTitulo* t = titulo("1");
    t->ValorMoraJuros = 1.5;
    t->PercentualMulta = 2;
    t->Mensagem = QStringList{QStringLiteral("Pagar ate o vencimento")};
    // A guarantor is given together with a message so that the record has to choose between them;
    // with one of the two, the precedence at position 352 would go untested.
    t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("99888777000166");
    t->SetDiasDeProtesto(5);
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 3) << erro.toStdString();
    // The header literal is cut after \xC7, the one-byte "Ç", because the "A" that follows is also
    // a hexadecimal digit and would be taken into the escape.
    expectSameFields(credisan::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRAN\xC7"
                                        "A"},
                                    {27, "01012000123456000123CREDISANCED"},
                                    {77, "089CREDISANCED"},
                                    {95, "2002250000001"},
                                    {395, "000001"}}));
    // The message line wins over the guarantor; the rate times 10000 at 161-166.
    expectSameFields(credisan::detalhe(), r[1],
                     cnabLine(400, {{1, "1021122233300018101012000123456000123S1"},
                                    {63, "0000000000190100"},
                                    {82, "A1090000000000000000"},
                                    {107, "0101NF-1      1003250000000012345089010100"},
                                    {148, "01N2002250000015000020000"},
                                    {174, "000000"},
                                    {180, std::string(39, '0').c_str()},
                                    {219, "0100012345678909Jose da Silva"},
                                    {275, "Rua A  10"},
                                    {312, "Centro         01310100Sao Paulo      SP"},
                                    {352, "Pagar ate o vencimento"},
                                    {392, "05 000002"}}));
    EXPECT_EQ(r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
}

// One title goes through the cases in turn, so a value that causes a refusal has to be put right
// before the next case.
TEST_F(CredisanTest, RemittanceCases) {
    TRUVeTitulo* t = titulo("1");
    // The bank issues: no number, wallet 112.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    QString d = remessaRecords(boleto).value(1);
    // Positions 63 to 73 hold zeros and 74, the digit's place, a blank. The golden detail, issued
    // by the client, has 109 where 112 stands here.
    EXPECT_EQ(at(d, 63, 12) + at(d, 83, 3), QStringLiteral("00000000000 112"));
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbCliEmite;
    // Days of negativation before those of protest.
    t->SetDiasDeProtesto(7);
    t->SetDiasDeNegativacao(3);
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 392, 2), QStringLiteral("03"));
    // A rate with more than four decimals is rounded; one that needs seven digits is refused.
    t->ValorMoraJuros = 0.12345;
    // 0.12345 x 10000 = 1234.5, which rounds up to 1235 and is padded to six digits.
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 161, 6), QStringLiteral("001235"));
    // 150 x 10000 = 1500000 has seven digits; cut to six it would state another rate, so no record
    // is written.
    t->ValorMoraJuros = 150;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("6 posições"))) << erro.toStdString();
    // Back to a rate that fits, so the refusals below come from the interest and fine settings.
    t->ValorMoraJuros = 1;
    // Each row breaks one rule and keeps the other two columns at accepted values, so the message
    // tells which check refused.
    const struct {
        TRUVeCodigoJuros juros;
        TRUVeCodigoMulta multa;
        bool fixa;
        const char* mensagem;
    } recusas[] = {
        {TRUVeCodigoJuros::cjValorDia, TRUVeCodigoMulta::cmPercentual, false,
         "Permitido somente Taxa Juros Mensal"},
        {TRUVeCodigoJuros::cjTaxaMensal, TRUVeCodigoMulta::cmValorFixo, false,
         "Permitido somente Taxa (Percentual) Multa Mensal"},
        {TRUVeCodigoJuros::cjTaxaMensal, TRUVeCodigoMulta::cmPercentual, true,
         "Permitido somente Taxa Multa Mensal"},
    };
    t->PercentualMulta = 2;
    for (const auto& c : recusas) {
        t->CodigoMoraJuros = c.juros;
        t->CodigoMulta = c.multa;
        t->MultaValorFixo = c.fixa;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
    }
    // The title still has the fixed-fine flag of the last row, yet the message is the layout's: an
    // unsupported layout is reported ahead of the title's own faults.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

// The name is the account, its digit and the day, inside the remittance folder; taken names get a counter.
TEST_F(CredisanTest, FileNameInsideTheRemittanceFolder) {
    titulo("1");
    QTemporaryDir dir;
    boleto.DirArqRemessa = dir.path();
    const QString primeiro = boleto.GerarRemessa(1);
    // Account 12345 padded to nine digits, its digit 6 and the date 20022025 make up the name.
    EXPECT_EQ(primeiro, QDir(dir.path()).filePath(QStringLiteral("000012345620022025.REM")));
    EXPECT_TRUE(QFile::exists(primeiro));
    // The first file still exists, so the second of the day gets 01 before the extension and does
    // not overwrite it.
    EXPECT_EQ(boleto.GerarRemessa(2), QDir(dir.path()).filePath(QStringLiteral("00001234562002202501.REM")));
    // A relative path resolves against the working directory, so this catches a file written
    // there.
    EXPECT_FALSE(QFile::exists(QStringLiteral("000012345620022025.REM")));
}

// Every line, the last included, ends in CR LF. Latin-1 gives one byte per character, which keeps
// record positions equal to byte offsets.
QByteArray credisanArquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A well-formed return: header, three details and trailer. conta must have eight digits, since
// another length would shift the account digit and the agreement after it.
QStringList credisanRetorno(const char* conta = "00012345") {
    const std::string agenciaConta = std::string("01012") + conta + "6000123PADARIA";
    return {
        cnabLine(
            400,
            {{1, "02RETORNO01COBRANCA"}, {27, agenciaConta.c_str()}, {77, "089"}, {95, "2102250000042"}}),
        cnabLine(400, {{1, "1"},
                       {38, "S1"},
                       {63, "00000000001"},
                       {81, "00"},
                       {107, "0106210225NF-1"},
                       {147, "1003250000000012345"},
                       {176, "2402250000150"},
                       {254, "0000000012395"}}),
        cnabLine(400, {{1, "7"}, {63, "00000000002"}, {81, "A3"}, {107, "0103"}}),
        cnabLine(400, {{1, "1"}, {63, "00000000003"}, {107, "0115"}}),
        cnabLine(400, {{1, "9"}}),
    };
}

TEST_F(CredisanTest, ReadsReturn) {
    ASSERT_EQ(readReturnBytes(boleto, credisanArquivo(credisanRetorno())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("00000000001"));
    EXPECT_EQ(t->CodigoLiquidacao, QStringLiteral("06"));
    EXPECT_EQ(t->CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{"00"});
    // Amounts have two implied decimals: 12395 at position 254 is 123.95, and the 150 after the
    // credit date 240225 is 1.50.
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    // A detail beginning with "7" reads like one with "1".
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoComandoRecusado);
    EXPECT_EQ(recusado->MotivoRejeicaoComando, QStringList{"A3"});
    // Code 15 is accepted though it has no description, unlike 99, which the next test sees
    // refused.
    TRUVeTitulo* cartorio = boleto.ListadeBoletos()[2];
    EXPECT_EQ(cartorio->CodigoLiquidacao, QStringLiteral("15"));
    EXPECT_TRUE(cartorio->CodigoLiquidacaoDescricao.isEmpty());
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 7);
}

TEST_F(CredisanTest, BadReturnsAreRefusedWholly) {
    QStringList ocorrencia = credisanRetorno();
    ocorrencia[1].replace(108, 2, QStringLiteral("X6"));
    QStringList truncado = credisanRetorno();
    truncado.removeLast();
    QStringList desconhecida = credisanRetorno();
    desconhecida[3].replace(108, 2, QStringLiteral("99"));
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outra conta", credisanRetorno("00099999"), "campo conta do beneficiário"},
        {"ocorrência não numérica", ocorrencia, "linha 2"},
        {"sem trailer", truncado, "trailer"},
        {"ocorrência fora da tabela do banco", desconhecida,
         "linha 4, campo ocorrencia (posições 109 a 110): valor \"99\" não é um código de ocorrência"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A title and known header values are put in place first: after a refusal the list has to
        // be empty, while the file number and date keep their earlier values.
        titulo("1");
        boleto.NumeroArquivo = 5;
        boleto.DataArquivo = QDate(2020, 1, 1);
        const QString erro = readReturnBytes(boleto, credisanArquivo(c.linhas));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.NumeroArquivo, 5);
        EXPECT_EQ(boleto.DataArquivo, QDate(2020, 1, 1));
        EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 7);
    }
}

} // namespace
