// Banco Sofisa under its own code and through Santander: digits, barcodes, the CNAB 400 records held against
// records built by hand from the positions, and returns read field by field.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_sofisa.h"
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"
#include "bankslip/banks/ruve_banco_sofisa_records.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace sofisa = talvex::bankslip::sofisa;
using TCobranca = TRUVeTipoCobranca;
using TOcorrencia = TRUVeTipoOcorrencia;

// Each test gets a fresh slip, and the helpers work on it in a fixed order: usar sets the account,
// titulo adds a title to it, remessa or a return read then exercises the bank. The expected
// columns in the tests below depend on the account and title values set here.
struct SofisaTest : ::testing::Test {
    TRUVeBoleto boleto;

    // Can be called repeatedly in one test. The list is emptied first, so titles built for the
    // previous bank are not carried into the next remittance, and the account is set again in
    // full, which also restores fields a test has cleared, such as the agency digit.
    void usar(TCobranca tipo) {
        boleto.ListadeBoletos().Clear();
        configurarConta(boleto, {.tipo = tipo,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .conta = "1234567",
                                 .contaDigito = "8",
                                 .codigoCedente = "7654321",
                                 .operacao = "55",
                                 .codigoTransmissao = "TRANS01",
                                 .modalidade = "101",
                                 .tipoInscricao = TRUVePessoaCedente::pJuridica});
    }
    // The returned pointer refers to a title of the slip's list, so it must not be used after usar
    // or a return read has emptied that list. The amount of 150 appears in the records as
    // 0000000015000, in cents, and the accented payer name shows whether the text is reduced to
    // JOSE.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = 150,
                                   .seuNumero = QStringLiteral("P1"),
                                   .especie = "DM",
                                   .pagador = {.nome = "José", .documento = "12345678909"}});
    }
    // The layout is set on each call, so a test need not choose it. When the remittance is refused
    // the list comes back empty and the reason goes to erro, if one was passed.
    QStringList remessa(QString* erro = nullptr) {
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        return remessaRecords(boleto, erro);
    }
};

// The free field shows where each number ends up. Through Santander it is 9, the assignor code
// 7654321, the number in 12 digits, its check digit, a 0 and the wallet. Under the own code it is
// agency 1234, wallet, operation 0000055, the number in 10 digits and its check digit. Both add up
// to 25.
TEST_F(SofisaTest, DigitsPrintedFieldsAndFreeFields) {
    const struct {
        TCobranca tipo;
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* impresso;
        const char* campoLivre;
    } casos[] = {
        // Modulus 11: remainder 0 (4x2 + 1x3 = 11) and remainder 1 (6x2 = 12) both give 0; 1x2 gives 9.
        {TCobranca::cobBancoSofisaSantander, "101", "14", "0", "000000000014 0", "9765432100000000001400101"},
        {TCobranca::cobBancoSofisaSantander, "101", "6", "0", "000000000006 0", "9765432100000000000600101"},
        {TCobranca::cobBancoSofisaSantander, "101", "1", "9", "000000000001 9", "9765432100000000000190101"},
        // Modulus 10 over agency, wallet and number: 30 is a multiple of ten; 22 gives 8; the short code 1 is
        // wallet 121, 4 is wallet 101 (sum 20).
        {TCobranca::cobBancoSofisa, "121", "19", "0", "12345/121/0000000019-0", "1234121000005500000000190"},
        {TCobranca::cobBancoSofisa, "121", "1", "8", "12345/121/0000000001-8", "1234121000005500000000018"},
        {TCobranca::cobBancoSofisa, "1", "1", "8", "12345/121/0000000001-8", "1234121000005500000000018"},
        {TCobranca::cobBancoSofisa, "4", "1", "0", "12345/101/0000000001-0", "1234101000005500000000010"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nosso);
        usar(c.tipo);
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        // Taken before the printing calls, because the short codes 1 and 4 are resolved to 121 and
        // 101 while printing. Comparing afterwards proves the resolved wallet was not written back
        // to the title.
        const QString carteira = t->Carteira();
        TRUVeBanco* banco = boleto.Banco();
        EXPECT_EQ(banco->CalcularDigitoVerificador(t), QLatin1String(c.digito));
        EXPECT_EQ(banco->MontarCampoNossoNumero(t), QLatin1String(c.impresso));
        // A barcode has 44 digits. The first 19 hold bank, currency, check digit, due-date factor
        // and amount, so mid(19) leaves the 25 digits of the free field.
        EXPECT_EQ(banco->MontarCodigoBarras(t).mid(19), QLatin1String(c.campoLivre));
        EXPECT_EQ(t->Carteira(), carteira) << "printing leaves the title's wallet as it was";
    }
    usar(TCobranca::cobBancoSofisaSantander);
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("101", "1")), QStringLiteral("1234-5/7654321"));
    // Without an agency digit the Santander form drops the whole agency part and the slash, not
    // just the dash and digit. The usar call that follows puts the digit back for the own code,
    // which prints agency and digit together as 12345.
    boleto.Cedente()->AgenciaDigito.clear();
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("101", "1")), QStringLiteral("7654321"));
    usar(TCobranca::cobBancoSofisa);
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("121", "1")), QStringLiteral("12345/7654321"));
}

// The due-date factor has four digits and starts again at 1000 after 9999, so the same title is
// checked on both sides of that point.
TEST_F(SofisaTest, BarcodesAndLinesAcrossTheFactorRestart) {
    for (const TCobranca tipo : {TCobranca::cobBancoSofisaSantander, TCobranca::cobBancoSofisa}) {
        usar(tipo);
        TRUVeTitulo* t = titulo("121", "1");
        // The expected bank number follows the route: a Sofisa title collected through Santander
        // is checked against 33, and only the own code is checked against 637.
        expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, tipo == TCobranca::cobBancoSofisa ? 637 : 33);
    }
}

// Due date 10 March 2025 is the base for the day counts. The fine date of 12 March gives the 02
// that ends the fine field at 90, and the protest date of 15 March gives the 05 at 392.
TEST_F(SofisaTest, SantanderGoldenRemittanceWithKeyAndMessage) {
    usar(TCobranca::cobBancoSofisaSantander);
    TRUVeTitulo* t = titulo("102", "14");
    t->PercentualMulta = 2;
    t->DataMulta = QDate(2025, 3, 12);
    t->ValorMoraJuros = 1.5;
    t->SetDataProtesto(QDate(2025, 3, 15));
    t->CriarNFeNaLista()->ChaveNFe = QStringLiteral("35250211222333000181550010000000011000000010");
    t->Mensagem = QStringList{QStringLiteral("Pague até o vencimento"), QStringLiteral("Linha dois")};
    const QStringList r = remessa();
    // Header, one detail, the message record and the trailer. The sizes are asserted, not just
    // expected, because the lines below index into the list and would read past its end.
    ASSERT_EQ(r.size(), 4);
    // The header names bank 637 even on the Santander route, while the detail carries 033 at
    // column 140. The two must not be unified.
    expectSameFields(sofisa::header400(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "TRANS01"},
                                    {47, "PADARIA"},
                                    {77, "637BANCO SOFISA SA200225"},
                                    {395, "000001"}}));
    // The 44-digit invoice key is appended after column 400, so this one record is longer than the
    // others. The field comparison therefore works on the first 400 characters and the key is
    // checked separately.
    ASSERT_EQ(r[1].size(), 444);
    // Some fields need splitting to be read. At 90 the fine is 2, then 0000000020000 for 2 percent
    // with four decimals, then two days. At 148 come species 01, N, the issue date 200225, and the
    // instructions 06 and 00, the 06 coming from the protest date alone.
    expectSameFields(sofisa::detalheSantander(), r[1].left(400),
                     cnabLine(400, {{1, "10211222333000181TRANS01"},
                                    {38, "P1"},
                                    {63, "000000000000000000000140"},
                                    {90, "2000000002000002"},
                                    {108, "501NF1"},
                                    {121, "100325000000001500003312345"},
                                    {148, "01N2002250600"},
                                    {161, "0000000000150000000"},
                                    {180, "000000000000000000000000000000000000000"},
                                    {219, "0100012345678909JOSE"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO"},
                                    {327, "01310100SAO PAULO"},
                                    {350, "SPPADARIA"},
                                    {392, "050000002"}}));
    EXPECT_EQ(r[1].mid(400), QStringLiteral("35250211222333000181550010000000011000000010"));
    // Message lines sit in slots of 69 characters starting at column 3, so the second begins at 3
    // + 69 = 72. Accents are removed and letters raised to capitals.
    expectSameFields(sofisa::mensagem400(), r[2],
                     cnabLine(400, {{1, "20PAGUE ATE O VENCIMENTO"}, {72, "LINHA DOIS"}, {395, "000003"}}));
    EXPECT_EQ(r[3], cnabLine(400, {{1, "9"}, {395, "000004"}}));
    // Nothing of the title changed: the record carries the instruction, the title keeps its own.
    EXPECT_TRUE(t->Instrucao1.isEmpty());
    EXPECT_TRUE(t->Instrucao2.isEmpty());
    // The wallet given as 102 is held as 0102, so code that compares wallets has to expect the
    // four-digit form here.
    EXPECT_EQ(t->Carteira(), QStringLiteral("0102"));
    // Building the remittance a second time must give identical records. This would fail if the
    // first run had left a derived instruction or a sequence number behind.
    EXPECT_EQ(remessa(), r);
}

// The counterpart of the Santander record, built to show the differences: the document number
// keeps its hyphen, the agency at 143 is zeros, the bank at 140 is 637, and the name at 352 is the
// payer's, not the assignor's.
TEST_F(SofisaTest, OwnCodeGoldenRemittance) {
    usar(TCobranca::cobBancoSofisa);
    TRUVeTitulo* t = titulo("121", "1");
    t->EspecieDoc = QStringLiteral("CC");
    t->PercentualMulta = 1.5;
    // With a fixed amount the 1.5 is written in cents, so 13 digits at column 91 read
    // 0000000000150, where the Santander percentage uses four decimals.
    t->MultaValorFixo = true;
    // A discount date before 2000 is still written, as 311299 at column 174, although no discount
    // amount is set.
    t->DataDesconto = QDate(1999, 12, 31);
    // A one-digit instruction is padded with a zero, giving 02 at column 157.
    t->Instrucao1 = QStringLiteral("2");
    // Seven lines are two more than the record can hold: five slots of 69 characters from column 3
    // end at column 347.
    for (int i = 1; i <= 7; ++i)
        t->Mensagem << QStringLiteral("Linha %1").arg(i);
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 4);
    expectSameFields(sofisa::detalhePropria(), r[1],
                     cnabLine(400, {{1, "10211222333000181TRANS01"},
                                    {38, "P1"},
                                    {63, "00000000018"},
                                    {90, "2000000000015000"},
                                    {108, "601NF-1"},
                                    {121, "100325000000001500063700000"},
                                    {148, "31N2002250200"},
                                    {161, "0000000000000311299"},
                                    {180, "000000000000000000000000000000000000000"},
                                    {219, "0100012345678909JOSE"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO"},
                                    {327, "01310100SAO PAULO"},
                                    {350, "SPJOSE"},
                                    {392, "000000002"}}));
    const QString m = r[2];
    EXPECT_EQ(at(m, 3, 69), QStringLiteral("LINHA 1").leftJustified(69));
    EXPECT_EQ(at(m, 279, 69), QStringLiteral("LINHA 5").leftJustified(69));
    EXPECT_EQ(at(m, 348, 47), QString(47, QLatin1Char(' ')));
    EXPECT_FALSE(m.contains(QLatin1String("LINHA 6")));
}

// Each case changes one thing on an otherwise plain title and looks at one field, so a failure
// points to a single rule. The wallet letter at 108 depends on the bank: 121 gives 6 under the own
// code, while 102 gives 5 and 101 gives 4 through Santander.
TEST_F(SofisaTest, WalletInstructionAndSpeciesByCase) {
    const struct {
        const char* nome;
        TCobranca tipo;
        const char* carteira;
        // Applied to the title after it joins the list and before the remittance is built. Cases
        // that need no change pass an empty lambda.
        std::function<void(TRUVeTitulo*)> ajuste;
        // Columns count from 1, as in the bank's layout, and the length of the expected text
        // decides how many characters are compared.
        int pos;
        const char* esperado;
    } casos[] = {
        {"Santander 102 with agency", TCobranca::cobBancoSofisaSantander, "102", [](TRUVeTitulo*) {}, 108,
         "5"},
        {"Santander agency at 143", TCobranca::cobBancoSofisaSantander, "102", [](TRUVeTitulo*) {}, 140,
         "03312345"},
        {"Santander 101 zeros", TCobranca::cobBancoSofisaSantander, "101", [](TRUVeTitulo*) {}, 108, "4"},
        {"Santander 101 no agency", TCobranca::cobBancoSofisaSantander, "101", [](TRUVeTitulo*) {}, 143,
         "00000"},
        {"Santander short 6", TCobranca::cobBancoSofisaSantander, "6", [](TRUVeTitulo*) {}, 108, "6"},
        {"Santander other wallet", TCobranca::cobBancoSofisaSantander, "3", [](TRUVeTitulo*) {}, 108, "3"},
        {"Sofisa 121", TCobranca::cobBancoSofisa, "121", [](TRUVeTitulo*) {}, 108, "6"},
        {"Sofisa 109", TCobranca::cobBancoSofisa, "109", [](TRUVeTitulo*) {}, 108, "1"},
        {"Sofisa short 5", TCobranca::cobBancoSofisa, "5", [](TRUVeTitulo*) {}, 108, "5"},
        {"Sofisa short 4", TCobranca::cobBancoSofisa, "4", [](TRUVeTitulo*) {}, 108, "4"},
        {"protest fills the first instruction", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 3, 20)); }, 157, "0600"},
        {"protest takes the second one over 00", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) {
             // With the first instruction taken, the protest goes to the second place: 02 and 06.
             // An empty first instruction would have received the 06 itself.
             t->Instrucao1 = QStringLiteral("02");
             t->SetDataProtesto(QDate(2025, 3, 20));
         },
         157, "0206"},
        {"a second instruction 06 moves to the first", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) {
             // The first instruction is empty here, so 06 is expected there and 00 in second
             // place. Writing it in both places, 0606, would be wrong.
             t->Instrucao2 = QStringLiteral("06");
             t->SetDataProtesto(QDate(2025, 3, 20));
         },
         157, "0600"},
        {"no protest: second instruction 00", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) { t->Instrucao2 = QStringLiteral("07"); }, 157, "0000"},
        {"own code keeps both instructions", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) {
             // Under the own code the protest date adds no instruction, so the field stays 00 and
             // 07. The date shows only as the day count at column 392, which the next case checks:
             // 20 March less 10 March is 10.
             t->Instrucao2 = QStringLiteral("07");
             t->SetDataProtesto(QDate(2025, 3, 20));
         },
         157, "0007"},
        {"protest days", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 3, 20)); }, 392, "10"},
        {"Santander LC", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("LC"); }, 148, "07"},
        {"Sofisa LC", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("LC"); }, 148, "04"},
        {"one-character code padded", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("7"); }, 148, " 7"},
        {"Santander document letters and digits", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) { t->NumeroDocumento = QStringLiteral("A/1-2.3"); }, 111, "A123      "},
        {"Santander guarantor", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) { t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fornecedor"); }, 352,
         "FORNECEDOR"},
        {"cancel protest", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TOcorrencia::toRemessaCancelarInstrucaoProtesto; },
         109, "18"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        c.ajuste(titulo(c.carteira, "1"));
        const QStringList r = remessa();
        // Only header, detail and trailer: no message record is written for a title without
        // messages, and without an invoice key the detail stays at 400 characters.
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[1].size(), 400);
        EXPECT_EQ(at(r[1], c.pos, int(qstrlen(c.esperado))), QLatin1String(c.esperado));
    }
}

// Day counts have two digits in the record, so 99 is the limit. From 10 March to 18 June is 21 +
// 30 + 31 + 18 = 100 days, the first value that no longer fits, and the title is refused instead
// of the count being cut.
TEST_F(SofisaTest, TitlesThatDoNotFitAreRefusedByName) {
    const struct {
        const char* nome;
        TCobranca tipo;
        const char* carteira;
        std::function<void(TRUVeTitulo*)> ajuste;
        const char* trecho;
    } casos[] = {
        {"protest of 100 days", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 6, 18)); }, "prazo de protesto de 100 dias"},
        {"fine of 100 days", TCobranca::cobBancoSofisaSantander, "101",
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             t->DataMulta = QDate(2025, 6, 18);
         },
         "prazo de multa de 100 dias"},
        {"species without code", TCobranca::cobBancoSofisa, "121",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMI"); }, "a espécie \"DMI\""},
        {"two-digit wallet without code", TCobranca::cobBancoSofisaSantander, "17", [](TRUVeTitulo*) {},
         "a carteira \"0017\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        c.ajuste(titulo(c.carteira, "1"));
        QString erro;
        // One title that does not fit holds back the whole remittance, header included. The
        // message must name both the title and the value at fault, and wallet 17 is quoted in its
        // padded form 0017.
        EXPECT_TRUE(remessa(&erro).isEmpty());
        EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-1"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
    }
}

// Builds a whole return file around the given details. The trailer's sequence is fixed at 000009
// and the details carry none, so these files can be read only while the reader does not insist on
// sequence numbers.
QByteArray sofisaRetorno(const char* banco, const QStringList& detalhes) {
    QStringList l{cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                 {47, "PADARIA DO ARQUIVO"},
                                 {77, banco},
                                 {95, "200225"},
                                 {109, "00042"},
                                 {395, "000001"}})};
    l << detalhes << cnabLine(400, {{1, "9"}, {395, "000009"}});
    // Latin-1 keeps one byte per character, so columns and bytes agree. With CR LF each
    // 400-character record takes 402 bytes, which the truncation case further down relies on.
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The default registration, type 02 and the number set by usar, lets the assignor check pass; a
// test passes another one to provoke a mismatch. The reasons have room for four two-character
// codes, columns 378 to 385, before the credit date at 386.
QString sofisaDetalhe(const char* ocorrencia, const char* motivos, const char* nosso = "00000000077",
                      const char* inscricao = "02"
                                              "11222333000181") {
    return cnabLine(400, {{1, "1"},
                          {2, inscricao},
                          {38, "DOC-7"},
                          {63, nosso},
                          {95, "1234567890123"},
                          {108, "6"},
                          {109, ocorrencia},
                          {111, "200225"},
                          {117, "SEU-7"},
                          {147, "100325"},
                          {153, "0000000012345"},
                          {169, "98765"},
                          {174, "31"},
                          {176, "0000000000250"},
                          {215, "0000000000010"},
                          {228, "0000000000020"},
                          {241, "0000000000030"},
                          {254, "0000000012000"},
                          {267, "0000000000040"},
                          {378, motivos},
                          {386, "210225"}});
}

// The same five records are read by both banks, so the differences come from the reader alone.
// Amounts are in cents: 0000000012345 becomes 123.45 and 0000000000250 becomes 2.50.
TEST_F(SofisaTest, ReturnsReadFieldByField) {
    for (const TCobranca tipo : {TCobranca::cobBancoSofisa, TCobranca::cobBancoSofisaSantander}) {
        SCOPED_TRACE(int(tipo));
        usar(tipo);
        // The slip is shared by both passes, so the file number is reset. Otherwise the 42 read
        // under the own code would still be there when Santander is expected to leave 0.
        boleto.NumeroArquivo = 0;
        const bool propria = tipo == TCobranca::cobBancoSofisa;
        const QStringList linhas{sofisaDetalhe("03", "03040005"), sofisaDetalhe("15", "00050000"),
                                 sofisaDetalhe("09", "    "), sofisaDetalhe("16", "ZZAA0000"),
                                 sofisaDetalhe("06", "  ")};
        ASSERT_EQ(readReturnBytes(boleto, sofisaRetorno("637", linhas)), QString());
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        const QString& l = linhas[0];
        // The own code trims the title's number to DOC-7, while Santander keeps all 25 characters
        // with their trailing blanks.
        EXPECT_EQ(t->SeuNumero, propria ? at(l, 38, 25).trimmed() : at(l, 38, 25));
        // From 00000000077 the own code takes ten digits, 0000000007, leaving out the last one as
        // check digit. Santander takes all eleven and pads to twelve: 000000000077.
        EXPECT_EQ(t->NossoNumero(), propria ? at(l, 63, 10) : QStringLiteral("0") + at(l, 63, 11));
        EXPECT_EQ(t->NossoNumeroCorrespondente, at(l, 95, propria ? 13 : 12));
        EXPECT_EQ(t->NumeroDocumento, at(l, 117, 10));
        EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 20));
        EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
        EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
        EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
        EXPECT_EQ(t->ValorIOF, Currency(0.1));
        EXPECT_EQ(t->ValorAbatimento, Currency(0.2));
        EXPECT_EQ(t->ValorDesconto, Currency(0.3));
        EXPECT_EQ(t->ValorRecebido, Currency(120));
        EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.4);
        EXPECT_EQ(t->DataCredito, QDate(2025, 2, 21));
        EXPECT_EQ(t->EspecieDoc, QStringLiteral("CC"));
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TOcorrencia::toRetornoRemessaRejeitada);
        // The field reads 03, 04, 00, 05. The 05 standing after the 00 must not appear among the
        // reasons.
        EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{QStringLiteral("03"), QStringLiteral("04")}));
        // The two banks use different dashes in the text for reason 03, a hyphen and an en dash,
        // so the texts cannot be merged into one table without changing output.
        EXPECT_EQ(
            t->DescricaoMotivoRejeicaoComando,
            (QStringList{
                propria ? QStringLiteral("03 CEP inválido - Não temos cobrador - Cobrador não Localizado")
                        : QStringLiteral("03 CEP inválido – Não temos cobrador – Cobrador não Localizado"),
                QStringLiteral("04 Sigla do Estado inválida")}));
        EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), propria
                                                         ? QStringLiteral("Entrada Rejeitada")
                                                         : QStringLiteral("Entrada Rejeitada - ver motivo"));
        // A first code 00 gives no motive; a code outside the bank's table refuses the file.
        EXPECT_TRUE(boleto.ListadeBoletos()[1]->MotivoRejeicaoComando.isEmpty());
        EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("09"));
        expectOccurrenceRefused(boleto, sofisaRetorno("637", {sofisaDetalhe("77", "    ")}), 2, 109, "77");
        // Read again because the refused file above has emptied the list. From here on titles are
        // fetched anew, and the earlier pointer t must not be used.
        ASSERT_EQ(readReturnBytes(boleto, sofisaRetorno("637", linhas)), QString());
        EXPECT_EQ(boleto.ListadeBoletos()[3]->DescricaoMotivoRejeicaoComando,
                  (QStringList{propria ? QStringLiteral("Código de motivo não reconhecido!")
                                       : QStringLiteral("?? Código de motivo não reconhecido!"),
                               QStringLiteral("AA Serviço de cobrança inválido")}));
        EXPECT_EQ(boleto.ListadeBoletos()[4]->OcorrenciaOriginal.Descricao(),
                  QStringLiteral("Liquidação Normal"));
        EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 20));
        // Comes from the file date in the header, 20 February, not from the title's own credit
        // date of 21 February.
        EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 20));
        // The assignor is checked, not taken, unless asked.
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
        EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("0001234567"));
        EXPECT_EQ(boleto.NumeroArquivo, propria ? 42 : 0) << "only the own code takes the file number";
    }
}

TEST_F(SofisaTest, FullNumberAndAssignorFromTheFile) {
    usar(TCobranca::cobBancoSofisa);
    // With this set, all eleven digits at column 63 are taken as the number, where the own code
    // otherwise stops at ten.
    boleto.LerNossoNumeroCompleto = true;
    ASSERT_EQ(readReturnBytes(boleto, sofisaRetorno("637", {sofisaDetalhe("02", "00", "12345678901")})),
              QString());
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("12345678901"));
    // The longer number is for the reading only: the next title is sized as before.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 10);
    boleto.LerNossoNumeroCompleto = false;

    // Lets the file's assignor replace the configured one, so a registration that differs from the
    // account is accepted. The detail carries type 01 and an 11-digit number with three leading
    // zeros, which must be removed.
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, sofisaRetorno("637", {sofisaDetalhe("02", "00", "00000000077",
                                                                          "01"
                                                                          "00012345678909")})),
              QString());
    TRUVeCedente* c = boleto.Cedente();
    EXPECT_EQ(c->Nome, QStringLiteral("PADARIA DO ARQUIVO"));
    EXPECT_EQ(c->TipoInscricao, TRUVePessoaCedente::pFisica);
    EXPECT_EQ(talvex::bankslip::onlyDigits(c->CNPJCPF()), QStringLiteral("12345678909"));
    // Column 169 holds 98765: the first four digits are the agency and the fifth is its check
    // digit. The detail has no account number, so the configured one must stay.
    EXPECT_EQ(c->Agencia(), QStringLiteral("9876"));
    EXPECT_EQ(c->AgenciaDigito, QStringLiteral("5"));
    EXPECT_EQ(c->Conta(), QStringLiteral("0001234567")) << "the account is never emptied";
}

TEST_F(SofisaTest, BadReturnsApplyNothing) {
    const struct {
        const char* nome;
        TCobranca tipo;
        QByteArray bytes;
        const char* trecho;
    } casos[] = {
        {"another assignor", TCobranca::cobBancoSofisa,
         sofisaRetorno("637", {sofisaDetalhe("02", "00", "00000000077",
                                             "02"
                                             "99888777000166")}),
         "99888777000166"},
        {"another bank", TCobranca::cobBancoSofisa, sofisaRetorno("033", {sofisaDetalhe("02", "00")}),
         "banco 033 não pertence à conta do banco 637"},
        {"letters in an amount", TCobranca::cobBancoSofisaSantander,
         sofisaRetorno("637", {sofisaDetalhe("02", "00"),
                               sofisaDetalhe("02", "00").replace(152, 3, QStringLiteral("ABC"))}),
         "linha 3"},
        {"wrong width", TCobranca::cobBancoSofisa,
         sofisaRetorno("637", {sofisaDetalhe("02", "00").left(399)}), "linha 2"},
        {"truncated", TCobranca::cobBancoSofisa, sofisaRetorno("637", {sofisaDetalhe("02", "00")}).left(802),
         "incompleto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        usar(c.tipo);
        // Put in the list beforehand so that a count of 0 means something: even a refused read
        // clears the earlier titles and does not leave them mixed with a failed file.
        titulo("121", "1");
        const QString erro = readReturnBytes(boleto, c.bytes);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        // The header is well formed in these files, but its date and assignor name must not reach
        // the slip when a later record fails.
        EXPECT_FALSE(boleto.DataArquivo.isValid());
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
    }
    // A CNAB 240 return is refused before any title exists.
    usar(TCobranca::cobBancoSofisa);
    // A plausible file, so that the refusal is about the layout and not the content: file header,
    // segments T and U of one title, and file trailer, under the account's own bank number.
    QStringList r240{cnabLine(240, {{1, "63700000"}, {143, "2"}}), cnabSegment("637", 'T', {{16, "06"}}),
                     cnabSegment("637", 'U', {}), cnabLine(240, {{1, "63799999"}})};
    const QString erro =
        readReturnBytes(boleto, (r240.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(erro,
              QStringLiteral("Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!"));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

} // namespace
