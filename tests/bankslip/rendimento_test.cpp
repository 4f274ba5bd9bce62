// Banco Rendimento: the number digit, barcodes and lines, the CNAB 400 remittance against a record built by
// hand from the bank's positions, and the return reader on hand-made files.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_rendimento_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace talvex::bankslip::testing;
namespace rendimento = talvex::bankslip::rendimento;

// Shared set-up of the tests below: one boleto configured for this bank, plus a builder of titles.
// GoogleTest makes a new fixture for each TEST_F, so titles and settings never pass from one test
// to another, though they do pile up within one.
struct RendimentoTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The account number and the dates are not given here, so the values expected for them,
        // such as account 0012345, come from the helpers' own defaults. Changing those defaults
        // breaks the literal records and barcodes below.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoRendimento,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agencia = "101",
                                 .agenciaDigito = "2",
                                 .contaDigito = "6",
                                 .codigoCedente = "123456",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // The title joins the boleto's list, so calls add up and the index follows the order of the
    // calls. The document number derives from the number: "1" gives "NF-1", which the remittance
    // is expected to carry.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return novoTitulo(boleto, {.carteira = QStringLiteral("9"),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = valor,
                                   .numeroDocumento = QStringLiteral("NF-%1").arg(QString::fromLatin1(nosso)),
                                   .pagador = {.nome = "Empresa XYZ",
                                               .pessoa = TRUVePessoa::pJuridica,
                                               .documento = "99888777000166",
                                               .cep = "01310100",
                                               .cidade = "Sao Paulo"}});
    }
};

TEST_F(RendimentoTest, DigitSlipFieldsBarcodesAndLines) {
    // Weights 2 to 7 from the right over wallet 09 and the number; remainder 1 reads "P", 0 reads "0".
    const struct {
        // Traced for "1": the 9 of the wallet falls on weight 7 and the 1 on weight 2, so 63 + 2 =
        // 65, remainder 10, digit 11 - 10 = 1. "2" sums 67, remainder 1; "7" sums 77, remainder 0;
        // "3" sums 69, remainder 3, digit 8.
        const char* nosso;
        const char* digito;
    } casos[] = {{"1", "1"}, {"2", "P"}, {"7", "0"}, {"3", "8"}};
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo(c.nosso)), QString::fromLatin1(c.digito))
            << c.nosso;
    // The loop added four titles; the first is the one numbered "1", which the expected texts
    // below are written for.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("09/00000000001-1"));
    // The branch 101 is padded to four digits and the account to seven before their digits are
    // joined on.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("0101-2/0012345-6"));
    // The dates straddle the turn of the due-date factor: 21/02/2025 is 9999 and the next day
    // starts again at 1000. The last 25 digits stay the same in all four: branch 0101, wallet 09,
    // number 00000000001, account 0012345 and a closing 0.
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "63391999900000000010101090000000000100123450"},
                       {QDate(2025, 2, 21), 123.45, "63393999900000123450101090000000000100123450"},
                       {QDate(2025, 2, 22), 0.01, "63395100000000000010101090000000000100123450"},
                       {QDate(2025, 2, 22), 123.45, "63399100000000123450101090000000000100123450"},
                   });
}

TEST_F(RendimentoTest, GoldenRemittance) {
    TRUVeTitulo* t = titulo("1");
    t->PercentualMulta = 2;
    // Five days after the due date of 10/03/25 written at 121, which is the 05 expected at 392 of
    // the detail.
    t->SetDataProtesto(QDate(2025, 3, 15));
    // Two texts, because the type 2 record expected below carries the second one, not the first.
    t->Mensagem = QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")};
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Header, detail, message and trailer. It has to be an ASSERT: the lines below index r[0] to
    // r[3].
    ASSERT_EQ(r.size(), 4) << erro.toStdString();
    expectSameFields(rendimento::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "00000000123456"},
                                    {47, "PADARIA"},
                                    {77, "633RENDIMENTO"},
                                    {95, "200225"},
                                    {395, "000001"}}));
    // The beneficiary's inscription type before its number; the number and digit the beneficiary issued.
    expectSameFields(rendimento::detalhe(), r[1],
                     cnabLine(400, {{1, "10211222333000181"},
                                    {18, "00000000123456"},
                                    {63, "000000000011"},
                                    {90, "2000000002000001"},
                                    {108, "101NF-1"},
                                    {121, "1003250000000012345633000000"},
                                    {148, "01N200225"},
                                    {157, std::string(62, '0').c_str()},
                                    {219, "0299888777000166EMPRESA XYZ"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO      01310100SAO PAULO      SP"},
                                    {392, "050000002"}}));
    expectSameFields(rendimento::mensagem(), r[2], cnabLine(400, {{1, "20SEGUNDA"}, {395, "000003"}}));
    // Compared as whole text, so the blanks between the type and the sequence number count too.
    EXPECT_EQ(r[3], cnabLine(400, {{1, "9"}, {395, "000004"}}));

    // The bank issues: its number is zeros.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    // value(1) gives an empty string when no remittance comes out, so the test fails here instead
    // of indexing past the list.
    EXPECT_EQ(at(remessaRecords(boleto).value(1), 63, 12), QStringLiteral("000000000000"));
}

// Latin-1 writes one byte per character, so a column in the text is the same column in the file.
// The last line gets its CRLF too.
QByteArray rendimentoArquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A header, three titles with occurrences 15, 09 and 40, and a trailer. The default code is the
// fixture's 123456 padded to 14 digits; another value makes the file another company's.
QStringList rendimentoRetorno(const char* codigo = "00000000123456") {
    return {
        cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                       {27, codigo},
                       {47, "PADARIA"},
                       {77, "633"},
                       {95, "210225"},
                       {109, "00042"}}),
        cnabLine(400, {{1, "102"},
                       {4, "11222333000181"},
                       {63, "000000001"},
                       {108, "915210225NF-1"},
                       {147, "100325"},
                       {153, "0000000012345"},
                       {254, "0000000012395"},
                       {296, "000001"},
                       {378, "00000005"},
                       {386, "240225"}}),
        cnabLine(400, {{1, "102"}, {63, "000000002"}, {108, "909"}, {378, "00000000"}}),
        cnabLine(400, {{1, "102"}, {63, "000000003"}, {108, "940"}}),
        cnabLine(400, {{1, "9"}}),
    };
}

TEST_F(RendimentoTest, ReadsReturn) {
    ASSERT_EQ(readReturnBytes(boleto, rendimentoArquivo(rendimentoRetorno())), QString());
    // Stops the test before the list is indexed.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // 15 is a refused write-off, never a settlement.
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoBaixaRejeitada);
    // The motive keeps all eight characters of the file, while its description is found and
    // labelled by the two-digit 05.
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{"00000005"});
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("05-Solicitação de baixa para título já baixado ou liquidado")});
    // Taken from 254, 0000000012395 in cents. The face value at 153 is 123.45, so reading the
    // wrong column would show.
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    // No motive for zeros; a code outside the bank's table refuses the file.
    TRUVeTitulo* outro = boleto.ListadeBoletos()[1];
    EXPECT_EQ(outro->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("09"));
    EXPECT_TRUE(outro->MotivoRejeicaoComando.isEmpty());
    expectOccurrenceRefused(boleto, rendimentoRetorno(), 3, 109, "99");
    // The call above reads altered files into this same boleto, so the good file is read again
    // before its third title is checked.
    ASSERT_EQ(readReturnBytes(boleto, rendimentoArquivo(rendimentoRetorno())), QString());
    EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Tipo,
              TRUVeTipoOcorrencia::toRetornoDebitoTarifas);
}

// A component without an account of its own takes the branch and the account from the header's company code.
TEST_F(RendimentoTest, ReturnGivesTheAssignorItsBranchAndAccount) {
    // With this set, the file's company code is taken instead of having to match the configured
    // one; the "outra empresa" case below leaves it alone and is refused.
    boleto.LeCedenteRetorno = true;
    // The eleven digits split into branch 0101 and account 0054321.
    ASSERT_EQ(readReturnBytes(boleto, rendimentoArquivo(rendimentoRetorno("01010054321"))), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.Cedente()->Agencia(), QStringLiteral("0101"));
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("0054321"));
}

TEST_F(RendimentoTest, BadReturnsAreRefusedWholly) {
    QStringList truncado = rendimentoRetorno();
    truncado.removeLast();
    QStringList nosso = rendimentoRetorno();
    // Index 62 is column 63, the start of the number, and nosso[2] is the file's third line, the
    // one the message has to name.
    nosso[2].replace(62, 3, QStringLiteral("ABC"));
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outra empresa", rendimentoRetorno("00000000999999"), "campo código da empresa"},
        {"sem trailer", truncado, "trailer"},
        {"nosso número com letras", nosso, "linha 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A title already in the list, so the count of 0 below shows that a refusal also empties
        // what was there before.
        titulo("1");
        // Differs from the header's 42, so a number taken from a refused file would be seen.
        boleto.NumeroArquivo = 5;
        const QString erro = readReturnBytes(boleto, rendimentoArquivo(c.linhas));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.NumeroArquivo, 5);
    }
}

} // namespace
