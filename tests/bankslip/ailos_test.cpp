// Ailos: the nosso número and its digit, barcodes and lines, both remittances against records built by hand
// from the bank's positions, and both return readers on hand-made files.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_ailos.h"
#include "bankslip/banks/ruve_banco_ailos_registros.h"
#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/cnab_layouts.h"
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
namespace ailos = talvex::bankslip::ailos;
namespace cnab240 = talvex::bankslip::cnab240;

// Returned by value, so the callers that pass `.c_str()` to `cnabLine` rely on the temporary
// living until the end of that full expression. Keeping the pointer in a variable for later use
// would leave it dangling.
std::string ailosZeros(int n) {
    return std::string(std::size_t(n), '0');
}

// Gives a test a fresh `boleto` set up as Ailos, with an empty title list that the `titulo`
// helpers fill. The expected records below spell out the values chosen here, so a change of
// agency, agreement or time has to be carried into the golden strings as well.
struct AilosTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override { configurar(boleto, TRUVeTipoCobranca::cobBancoAilos); }

    // Static and with the issuer as a parameter, so that a second issuer can get the same data
    // under another bank type. The records join the agency, account and their digits: 3010, 2,
    // 12345 and 6 become "0301020000000123456" in CNAB 240, that is 5 + 1 + 12 + 1 positions.
    static void configurar(TRUVeBoleto& b, TRUVeTipoCobranca tipo) {
        configurarConta(b, {.tipo = tipo,
                            .cnpj = "11222333000181",
                            .agencia = "3010",
                            .agenciaDigito = "2",
                            .contaDigito = "6",
                            .convenio = "101002",
                            .modalidade = "1",
                            .hora = QTime(10, 30, 15)});
    }
    static TRUVeTitulo* titulo(TRUVeBoleto& b, const char* nosso, double valor = 123.45) {
        return novoTitulo(b, tituloNumerado("1", nosso, valor));
    }
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) { return titulo(boleto, nosso, valor); }
    // A second title with a fine and a two-line message, of a company.
    TRUVeTitulo* tituloComMultaEMensagem() {
        // The title leaves the fine without a date and pads the first message line with blanks on
        // purpose: the golden tests show the default fine date, and how each layout treats the
        // blanks and letter case.
        TRUVeTitulo* t = titulo("2", 10);
        t->EspecieDoc = QStringLiteral("NP");
        t->PercentualMulta = 2;
        t->Mensagem = QStringList{QStringLiteral(" Linha um "), QStringLiteral("linha dois")};
        t->Sacado().NomeSacado = QStringLiteral("Empresa XYZ");
        t->Sacado().Pessoa = TRUVePessoa::pJuridica;
        t->Sacado().CNPJCPF = QStringLiteral("11222333000181");
        return t;
    }
    TRUVeBancoAilos& banco() { return static_cast<TRUVeBancoAilos&>(*boleto.Banco()->BancoClass()); }
};

TEST_F(AilosTest, NossoNumeroDigitAndSlipFields) {
    // Weights 9 to 2 from the right over account 00123456 and the sequence: remainder 10 gives "1".
    const struct {
        const char* nosso;
        const char* digito;
    } casos[] = {{"1", "1"}, {"6", "0"}, {"2", "8"}, {"13", "3"}};
    // The remainder by 11 is itself the digit, except for 10. The account 00123456 contributes 133
    // to the sum. Sequence 1 adds 9: 142 leaves 10, hence "1". Sequence 6 adds 54: 187 leaves 0.
    // Sequence 2 adds 18: 151 leaves 8. Sequence 13 adds 27 + 8: 168 leaves 3.
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.nosso);
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
    }
    // The first title of the loop, with sequence 1. The 17 digits are the account and its digit in
    // eight positions, 00123456, then the sequence in nine, 000000001.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("00123456000000001"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("3010-2/12345-6"));
    EXPECT_EQ(boleto.Banco()->LocalPagamento(),
              QStringLiteral("Pagar preferencialmente nas cooperativas do Sistema Ailos."));

    // The account is part of the nosso número, so without it even reading the number back throws.
    // The message names Cecred although the configured type is Ailos.
    boleto.Cedente()->SetConta(QString());
    EXPECT_EQ(refusalMessage([&] { t->NossoNumero(); }),
              QStringLiteral("Banco Cecred requer que a Conta seja informada."));
}

TEST_F(AilosTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("1");
    // The free field is the agreement 101002, the account 00123456, the sequence 000000001 and the
    // wallet 01, 25 digits in all. The dates straddle the day the due factor starts again: 9999 on
    // 21 February 2025, 1000 on the 22nd. The fifth digit is the check digit, so it changes with
    // both date and value.
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "08597999900000000011010020012345600000000101"},
                       {QDate(2025, 2, 21), 123.45, "08591999900000123451010020012345600000000101"},
                       {QDate(2025, 2, 22), 0.01, "08592100000000000011010020012345600000000101"},
                       {QDate(2025, 2, 22), 123.45, "08596100000000123451010020012345600000000101"},
                   });
}

// A number the barcode's nine digits cannot hold, an agreement beyond six digits and a wallet beyond two
// characters are refused, never cut or turned into zeros.
TEST_F(AilosTest, BarcodeRefusesWhatItsFieldsCannotHold) {
    // The title itself accepts ten digits; the refusal comes when the barcode is built.
    TRUVeTitulo* t = titulo("1234567890");
    EXPECT_TRUE(
        refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).contains(QStringLiteral("9 dígitos")));
    // The previous fault is undone before the next one is made, here and for the agreement below,
    // so that each message can come from one cause.
    t->SetNossoNumero(QStringLiteral("1"));
    boleto.Cedente()->Convenio = QStringLiteral("1234567");
    EXPECT_TRUE(
        refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).contains(QStringLiteral("convênio")));
    boleto.Cedente()->Convenio = QStringLiteral("101002");
    t->SetCarteira(QStringLiteral("ABC"));
    EXPECT_TRUE(
        refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).contains(QStringLiteral("carteira")));
    // The wallet "ABC" is still in place, so the remittance has to refuse it too: no records come
    // back, and the error quotes the offending value.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("\"ABC\""))) << erro.toStdString();
}

TEST_F(AilosTest, GoldenCnab240) {
    titulo("1");
    TRUVeTitulo* t2 = tituloComMultaEMensagem();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Two headers, P and Q for the first title, P, Q, R and S for the second, and two trailers.
    // The assertion stops the test here because the checks below index up to r[9].
    ASSERT_EQ(r.size(), 10) << erro.toStdString();

    // Position 143 packs the remittance code 1, the date 20022025, the time 103015 from the
    // fixture, the file sequence 000001 and the layout version 087. The issuer's name loses its
    // accents and goes to upper case.
    expectSameFields(ailos::headerArquivo(), r[0],
                     cnabLine(240, {{1, "08500000"},
                                    {18, "211222333000181101002"},
                                    {53, "0301020000000123456"},
                                    {73, "PADARIA PAO QUENTE"},
                                    {103, "AILOS"},
                                    {143, "120022025103015000001087"},
                                    {167, "00000"}}));
    // The CNPJ takes 15 positions here against 14 in the file header, which moves the agency and
    // account from position 53 to 54. The name also keeps its letter case in this record.
    expectSameFields(ailos::headerLote(), r[1],
                     cnabLine(240, {{1, "08500011R01"},
                                    {14, "045"},
                                    {18, "2011222333000181101002"},
                                    {54, "0301020000000123456"},
                                    {74, "Padaria Pao Quente"},
                                    {184, "0000000120022025"},
                                    {200, "00000000"}}));
    // Only P and Q for a title without fine or message, numbered on without gaps.
    EXPECT_EQ(at(r[2], 9, 6), QStringLiteral("00001P"));
    EXPECT_EQ(at(r[3], 9, 6), QStringLiteral("00002Q"));
    // The value is in cents over 15 digits, so 10.00 after the due date 10032025 reads
    // 000000000001000. The 3 that ends the group at 107 is the interest code for no interest, and
    // the zeros from 119 run up to position 195, just before the title's own text at 196.
    expectSameFields(ailos::segmentoP(), r[4],
                     cnabLine(240, {{1, "0850001300003P 010301020000000123456"},
                                    {38, "00123456000000002"},
                                    {58, "11122NF-2"},
                                    {78, "10032025000000000001000"},
                                    {101, "00000"},
                                    {107, "04N200220253"},
                                    {119, ailosZeros(77).c_str()},
                                    {196, "S2"},
                                    {221, "3002"},
                                    {228, "090000000000"}}));
    // The payer's type 2 marks a company and its CNPJ again takes 15 positions. Unlike the message
    // in segment S, the name is written in upper case.
    expectSameFields(ailos::segmentoQ(), r[5],
                     cnabLine(240, {{1, "0850001300004Q 012011222333000181EMPRESA XYZ"},
                                    {74, "RUA A 10"},
                                    {114, "CENTRO"},
                                    {129, "01310100SAO PAULO"},
                                    {152, "SP0000000000000000"},
                                    {210, "000"}}));
    // The fine date is the day after the due date when none is given.
    expectSameFields(ailos::segmentoR(), r[6],
                     cnabLine(240, {{1, "0850001300005R 01"},
                                    {18, ailosZeros(48).c_str()},
                                    {66, "211032025000000000000200"},
                                    {200, "0000000000000000"},
                                    {217, "000000000000"},
                                    {231, "0"}}));
    // The message lines are trimmed and joined by one blank, which is why the padding around
    // "Linha um" is gone. Letter case is kept.
    expectSameFields(ailos::segmentoS(), r[7], cnabLine(240, {{1, "0850001300006S 013Linha um linha dois"}}));
    // The batch counts its own header and trailer: 1 + 6 segments + 1 gives 000008. Then come 2
    // titles and their total in cents, 123.45 + 10.00 = 13345.
    expectSameFields(
        ailos::trailerLote(), r[8],
        cnabLine(240,
                 {{1, "08500015"}, {18, "00000800000200000000000013345"}, {47, ailosZeros(69).c_str()}}));
    // One batch and ten records, the file's header and trailer included.
    expectSameFields(ailos::trailerArquivo(), r[9],
                     cnabLine(240, {{1, "08599999"}, {18, "000001000010000000"}}));
    // The records carry the bank's kind; the titles keep theirs.
    EXPECT_EQ(t2->EspecieDoc, QStringLiteral("NP"));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->EspecieDoc, QStringLiteral("DM"));
}

TEST_F(AilosTest, Cnab240SegmentCases) {
    TRUVeTitulo* t = titulo("1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // Writes the whole remittance anew on each call and cuts off the two headers and two trailers.
    // A list taken earlier does not follow later changes to the title, so `s` has to be assigned
    // again after each of them.
    const auto segmentos = [&] {
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        EXPECT_FALSE(r.isEmpty()) << erro.toStdString();
        return r.mid(2, r.size() - 4);
    };
    // Daily interest of zero: code 3 and no date.
    t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
    t->DataMoraJuros = QDate(2025, 3, 11);
    // These 24 positions hold the code, 8 digits of date and 15 of value. A zero value wins over
    // both the daily-interest code and the date set above; with 0.5 the same title gives code 1,
    // that date and 50 cents.
    EXPECT_EQ(at(segmentos()[0], 118, 24), QString::fromLatin1(("3" + ailosZeros(23)).c_str()));
    t->ValorMoraJuros = 0.5;
    EXPECT_EQ(at(segmentos()[0], 118, 24), QStringLiteral("111032025000000000000050"));

    // A message of one empty line still gives a segment S, of blanks; a long one is cut at 200.
    t->Mensagem = QStringList{QString()};
    QStringList s = segmentos();
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(at(s[2], 14, 5), QStringLiteral("S 013"));
    EXPECT_TRUE(at(s[2], 19, 222).trimmed().isEmpty());
    t->Mensagem = QStringList{QString(150, QLatin1Char('a')), QString(150, QLatin1Char('b'))};
    s = segmentos();
    // The joining blank counts towards the limit: 150 + 1 + 49 = 200, so 101 of the second line's
    // 150 letters are dropped.
    EXPECT_EQ(at(s[2], 19, 200),
              QString(150, QLatin1Char('a')) + QLatin1Char(' ') + QString(49, QLatin1Char('b')));

    // A fine in value: the percentage of the face value, in cents.
    t->Mensagem.clear();
    // With the message cleared, segment S goes away and the R of the fine takes its place as s[2].
    t->PercentualMulta = 2;
    t->MultaValorFixo = true;
    t->DataMulta = QDate(2025, 3, 15);
    s = segmentos();
    ASSERT_EQ(s.size(), 3);
    // 2% of 123.45 is 2.469, rounded to 2.47 and written as 247 cents. Code 1 marks a value, where
    // the percentage case in the golden file has code 2, and the given date is used instead of the
    // day after the due date.
    EXPECT_EQ(at(s[2], 66, 24), QStringLiteral("115032025000000000000247"));

    // Protest days only for a protest after the due date.
    t->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
    t->SetDataProtesto(QDate(2025, 3, 15));
    // Code 1 and the days between due date and protest: 10 to 15 March gives 05.
    EXPECT_EQ(at(segmentos()[0], 221, 3), QStringLiteral("105"));
}

// Every record keeps its width whatever the issuer, payer kind, characteristic and kind of document.
TEST_F(AilosTest, RecordWidthsForEveryChoice) {
    TRUVeTitulo* t = titulo("1");
    // A kind of four letters is longer than its two-position field. The fine and the message are
    // there so that the optional records are written and measured too.
    t->EspecieDoc = QStringLiteral("XYZW");
    t->PercentualMulta = 1;
    t->Mensagem = QStringList{QStringLiteral("m")};
    expectEveryChoiceWritten(boleto, t);
}

TEST_F(AilosTest, GoldenCnab400) {
    titulo("1");
    tituloComMultaEMensagem();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Header, two details, one fine record and the trailer. The first title has no fine and so
    // adds one record.
    ASSERT_EQ(r.size(), 5) << erro.toStdString();
    // The group at 27 is the agency 3010 and its digit 2, the account 00012345 and its digit 6,
    // then six zeros. The agreement at 130 is widened to seven digits.
    expectSameFields(ailos::header400(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "30102000123456000000PADARIA PAO QUENTE"},
                                    {77, "085AILOS"},
                                    {95, "2002250000001"},
                                    {130, "0101002"},
                                    {395, "000001"}}));
    // Holds the parts that both details share, so the calls show what differs between the titles.
    // The argument placed at 148 carries the kind of document, the acceptance flag and the issue
    // date; the payer's type, 01 for a person or 02 for a company, opens the text at 219.
    const auto detalhe = [](const char* seu, const char* nosso, const char* especieEtc, const char* valor,
                            const char* sacado, const char* pessoa, const char* mensagem, const char* seq) {
        return cnabLine(400, {{1, "70211222333000181301020001234560101002"},
                              {39, seu},
                              {64, nosso},
                              {81, "0000"},
                              {92, "0010000000"},
                              {107, especieEtc},
                              {127, valor},
                              {140, "0850000"},
                              {148, pessoa},
                              {157, ailosZeros(62).c_str()},
                              {219, sacado},
                              {275, "RUA A  10"},
                              {315, "CENTRO      01310100SAO PAULO      SP"},
                              {352, mensagem},
                              {395, seq}});
    };
    expectSameFields(ailos::detalhe400(), r[1],
                     detalhe("S1", "00123456000000001", "0101NF-1      100325", "0000000012345",
                             "0100012345678909JOSE DA SILVA", "01N200225", "", "000002"));
    // Here the message loses neither its leading blank nor goes unchanged in case: it is written
    // in upper case, and the second line is not expected in the detail. Segment S treats the same
    // message differently.
    expectSameFields(ailos::detalhe400(), r[2],
                     detalhe("S2", "00123456000000002", "0101NF-2      100325", "0000000001000",
                             "0211222333000181EMPRESA XYZ", "02N200225", " LINHA UM", "000003"));
    // The fine record follows its detail, numbered n + 1, dated the day after the due date.
    expectSameFields(talvex::bankslip::brasil::multa400(), r[3],
                     cnabLine(400, {{1, "5992110325000000000200"}, {395, "000004"}}));
    // Compared as a whole line, so the positions between the type and the sequence must be blank.
    // The fine record has used number 4, which makes the trailer number 5.
    EXPECT_EQ(r[4], cnabLine(400, {{1, "9"}, {395, "000005"}}));
}

TEST_F(AilosTest, Cnab400WalletVariationAndInstructions) {
    TRUVeTitulo* t = titulo("1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    const struct {
        const char* carteira;
        TRUVeCaracTitulo carac;
        const char* variacao;
    } casos[] = {{"11", TRUVeCaracTitulo::tcVinculada, "02VIN11"},
                 {"17", TRUVeCaracTitulo::tcDescontada, "04DSC17"},
                 {"17", TRUVeCaracTitulo::tcVendor, "08VDR17"},
                 {"11", TRUVeCaracTitulo::tcSimples, "     11"},
                 {"18", TRUVeCaracTitulo::tcVinculada, "     18"}};
    for (const auto& c : casos) {
        t->SetCarteira(QString::fromLatin1(c.carteira));
        t->CaracTitulo = c.carac;
        EXPECT_EQ(at(remessaRecords(boleto)[1], 102, 7), QString::fromLatin1(c.variacao));
    }
    t->SetDataProtesto(QDate(2025, 3, 15));
    QString d = remessaRecords(boleto)[1];
    // Instruction 06 at 157 asks for the protest and 392 holds its days, 05 from 10 to 15 March.
    EXPECT_EQ(at(d, 157, 2) + at(d, 392, 2), QStringLiteral("0605"));
    t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaBaixar;
    d = remessaRecords(boleto)[1];
    // The protest date is still set, but a write-off request (occurrence 02) replaces the
    // instruction with 44 and leaves the days blank.
    EXPECT_EQ(at(d, 109, 2) + at(d, 157, 2) + at(d, 392, 2), QStringLiteral("0244  "));
}

// CECRED and Ailos are one layout; a remittance is the same alone, after another, after a failed one and
// after a return.
TEST_F(AilosTest, RemittancesDoNotDependOnWhatCameBefore) {
    for (const auto layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
        SCOPED_TRACE(int(layout));
        TRUVeBoleto outro;
        configurar(outro, TRUVeTipoCobranca::cobBancoCECRED);
        for (TRUVeBoleto* b : {&boleto, &outro}) {
            // The fixture's issuer lives through both layouts, so the titles of the first pass
            // must go before the second. `outro` is new on each pass.
            b->ListadeBoletos().Clear();
            titulo(*b, "1");
            b->ListadeBoletos()[0]->PercentualMulta = 2;
            b->ListadeBoletos()[0]->Mensagem = QStringList{QStringLiteral("oi")};
            titulo(*b, "2");
            b->LayoutRemessa = layout;
        }
        // The reference comes from an issuer that has written nothing before. The two equal checks
        // that follow are not a repetition: the second proves that the first run left no counter
        // or changed field behind.
        const QStringList sozinha = remessaRecords(outro);
        ASSERT_FALSE(sozinha.isEmpty());
        EXPECT_EQ(remessaRecords(boleto), sozinha);
        EXPECT_EQ(remessaRecords(boleto), sozinha);
        // The ten-digit number sits in the third title, so writing fails with two good titles
        // ahead of it. Index 2 below removes exactly that one, and the next file must match the
        // reference again.
        titulo(boleto, "1234567890");
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_FALSE(erro.isEmpty());
        boleto.ListadeBoletos().Delete(2);
        EXPECT_EQ(remessaRecords(boleto), sozinha);
    }
}

// Hand-made returns: the bank writes its details in the standard positions.
QByteArray ailosArquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The tests address these lines by index: 0 and 1 are headers, 2 and 3 the T and U of the first
// title, 4 and 5 lone T segments, 6 and 7 trailers. Inserting a line shifts them. The CNPJ is a
// parameter so that a file of another company can be made.
QStringList ailosRetorno240(const char* cnpj = "11222333000181") {
    const std::string inscricao = std::string("2") + cnpj;
    return {
        cnabLine(
            240,
            {{1, "08500000"}, {18, inscricao.c_str()}, {73, "PADARIA"}, {143, "221022025"}, {158, "000123"}}),
        cnabLine(240, {{1, "08500011"}}),
        cnabSegment("085", 'T',
                    {{16, "02"},
                     {38, "00123456000000001"},
                     {58, "1NF-1"},
                     {74, "10032025000000000012345"},
                     {106, "S1"},
                     {199, "000000000000150"},
                     {214, "0148      "}}),
        cnabSegment("085", 'U',
                    {{18, "000000000000050"},
                     {78, "000000000012395"},
                     {123, "000000000000007"},
                     {138, "2102202524022025"}}),
        cnabSegment("085", 'T', {{16, "09"}, {38, "00123456000000002"}, {58, "1"}}),
        cnabSegment("085", 'T', {{16, "03"}, {38, "00123456000000003"}, {58, "1"}, {214, "A1"}}),
        cnabLine(240, {{1, "08500015"}}),
        cnabLine(240, {{1, "08599999"}}),
    };
}

TEST_F(AilosTest, ReadsCnab240Return) {
    const QStringList linhas = ailosRetorno240();
    expectOccurrenceRefused(boleto, linhas, 5, 16, "99");
    ASSERT_EQ(readReturnBytes(boleto, ailosArquivo(linhas)), QString());
    // One title for each T segment. The U adds its amounts and dates to the title of the T before
    // it, and a T without a U still gives a title.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    EXPECT_EQ(boleto.NumeroArquivo, 123);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // The line is parsed separately through the layout table, and the title is compared with that.
    // The number is trimmed because its field is wider than the 17 digits.
    const ParsedRecord seg = parseCnabRecord(cnab240::segmentoT(), linhas[2]);
    EXPECT_EQ(t->NossoNumero(), seg["nossoNumero"].trimmed());
    EXPECT_EQ(t->SeuNumero, seg["seuNumero"]);
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorMoraJuros, 0.5);
    // What was received is the face value of 123.45 plus 0.50 of interest, both from the same pair
    // of segments.
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->ValorOutrosCreditos, Currency(0.07));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroConfirmado);
    // The motives are read two characters at a time, so "0148" followed by blanks gives two
    // entries, and the descriptions keep the same order.
    EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{"01", "48"}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, (QStringList{QStringLiteral("01-Código do Banco Inválido"),
                                                              QStringLiteral("48-CEP Inválido")}));
    // Blank motives give none; a motive that is not a number stays text; a code outside the bank's table
    // refuses the file.
    TRUVeTitulo* baixado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(baixado->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("09"));
    EXPECT_TRUE(baixado->MotivoRejeicaoComando.isEmpty());
    TRUVeTitulo* texto = boleto.ListadeBoletos()[2];
    EXPECT_EQ(texto->MotivoRejeicaoComando, QStringList{"A1"});
    EXPECT_EQ(texto->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Ocorrencia(02,03,26)- retorno não mapeado")});
    // The reading's own sizes are put back.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 17);
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
}

// `conta` must be nine characters, eight of account and one of digit. With the six of the
// assignor's code it fills 32 to 46, right up to the name at 47.
QStringList ailosRetorno400(const char* conta = "000123456") {
    const std::string contaCodigo = std::string(conta) + "123456";
    return {
        cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                       {27, "30102"},
                       {32, contaCodigo.c_str()},
                       {47, "PADARIA"},
                       {77, "085AILOS"},
                       {95, "210225"},
                       {395, "000001"}}),
        cnabLine(400, {{1, "7"},
                       {39, "S1"},
                       {64, "00123456000000001"},
                       {87, "08"},
                       {107, "0103210225NF-1"},
                       {147, "100325000000001234"},
                       {153, "0000000012345"},
                       {176, "2402250000150"},
                       {306, "0000000012395"},
                       {395, "000002"}}),
        cnabLine(400, {{1, "7"}, {64, "00123456000000002"}, {87, "  "}, {107, "0109"}, {395, "000003"}}),
        cnabLine(400, {{1, "7"}, {64, "00123456000000003"}, {87, "X9"}, {107, "0103"}, {395, "000004"}}),
        cnabLine(400, {{1, "7"}, {64, "00123456000000004"}, {107, "0106"}, {395, "000005"}}),
        cnabLine(400, {{1, "9"}, {395, "000006"}}),
    };
}

TEST_F(AilosTest, ReadsCnab400Return) {
    expectOccurrenceRefused(boleto, ailosRetorno400(), 3, 109, "99");
    // A number other than zero is set beforehand so that the zero expected below proves the reader
    // resets it, rather than leaving it as it was.
    boleto.NumeroArquivo = 7;
    ASSERT_EQ(readReturnBytes(boleto, ailosArquivo(ailosRetorno400())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    // The header's 41-46 is the assignor's code, not a file number.
    EXPECT_EQ(boleto.NumeroArquivo, 0);
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
    EXPECT_TRUE(boleto.Cedente()->CodigoCedente.isEmpty());
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoComandoRecusado);
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{"08"});
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("08-Valor do título/apólice inválido")});
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("00123456000000001"));
    TRUVeTitulo* baixado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(baixado->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("09"));
    EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Recusado, Motivo não mapeado")});
    // This detail has occurrence 06 and no motive. The occurrence supplies the settlement code and
    // its text, while the motive's description falls back to the general wording for settlements.
    TRUVeTitulo* liquidado = boleto.ListadeBoletos()[3];
    EXPECT_EQ(liquidado->CodigoLiquidacao, QStringLiteral("06"));
    EXPECT_EQ(liquidado->CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(liquidado->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Liquidado, retorno não mapeado")});

    // The file's assignor is taken only when asked for.
    boleto.LeCedenteRetorno = true;
    // The header now carries account 00099999 with digit 6, which differs from the configured one.
    // With `LeCedenteRetorno` on, the reader adopts it; with the flag off, the same file is
    // refused in the test below.
    ASSERT_EQ(readReturnBytes(boleto, ailosArquivo(ailosRetorno400("000999996"))), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA"));
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("00099999"));
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("123456"));
}

// A bad file is refused with one message and leaves the titles and the assignor as they were.
TEST_F(AilosTest, BadReturnsAreRefusedWholly) {
    QStringList outraConta240 = ailosRetorno240("99888777000166");
    QStringList ocorrenciaTexto = ailosRetorno240();
    // `replace` counts from zero, so 15 is position 16, the occurrence. Likewise list index 2 is
    // the file's third line, the one the message must name.
    ocorrenciaTexto[2].replace(15, 2, QStringLiteral("X2"));
    QStringList curta = ailosRetorno240();
    curta[3].chop(30); // into the segment's data: only its closing blanks may be missing
    QStringList truncado = ailosRetorno240();
    truncado.removeLast();
    QStringList nossoTexto400 = ailosRetorno400();
    // Positions 64 to 66 of the second detail. A good detail comes before it, so the refusal also
    // has to discard what was already read.
    nossoTexto400[2].replace(63, 3, QStringLiteral("ABC"));
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outro CNPJ", outraConta240, "99888777000166"},
        {"outra conta", ailosRetorno400("000999996"), "campo conta do beneficiário"},
        {"ocorrência não numérica", ocorrenciaTexto, "linha 3"},
        {"linha curta", curta, "linha 4"},
        {"sem trailer", truncado, "trailer"},
        {"nosso número com letras", nossoTexto400, "posições 64 a 80"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Gives the issuer a title of its own that the refused file must not disturb. The list is
        // not cleared between cases, so it grows by one on each pass.
        titulo("1");
        expectReturnRefusedKeepingDate(boleto, ailosArquivo(c.linhas), c.mensagem);
        // The configured account and the size of 17 must survive each refusal, including the file
        // that brings another account.
        EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("00012345"));
        EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 17);
    }
}

} // namespace
