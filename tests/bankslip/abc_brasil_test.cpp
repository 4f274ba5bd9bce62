// Banco ABC Brasil: the title number digit, barcodes and lines, both
// remittances against records built by hand from the bank's positions, and both
// return readers on hand-made files.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_abc_brasil_records.h"
#include "bankslip/bankslip_text.h"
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
namespace abc = talvex::bankslip::abcBrasil;

// The result is passed on as abcZeros(n).c_str() inside a larger call, which works because the
// temporary string lives until the end of that full expression; don't keep the pointer in a
// variable. The count must not be negative, since it is cast to an unsigned size.
std::string abcZeros(int n) {
    return std::string(std::size_t(n), '0');
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty boleto,
// and the titles or the layout one test sets don't reach the next.
struct AbcBrasilTest : ::testing::Test {
    TRUVeBoleto boleto;

    // These values come back inside the expected records, so changing one means changing the
    // literals: the agency 123 is written as 0123, 10:30:15 as 103015 in the CNAB 240 header, TX01
    // opens the CNAB 400 header's field at column 27, and the operation 1234567 sits in the middle
    // of the barcode. The return files repeat the CNPJ and, under CNAB 400, the code 987654, and
    // are refused when these differ.
    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoABCBrasil,
                                 .cnpj = "11222333000181",
                                 .agencia = "123",
                                 .agenciaDigito = "4",
                                 .contaDigito = "6",
                                 .codigoCedente = "987654",
                                 .convenio = "ABC0001",
                                 .operacao = "1234567",
                                 .codigoTransmissao = "TX01",
                                 .modalidade = "12",
                                 .hora = QTime(10, 30, 15)});
    }
    // Adds a title of wallet 110 to boleto on every call, so a test that calls it twice has two
    // titles, in the order of the calls. The default value shows up in records as 12345, in cents.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return novoTitulo(boleto, tituloNumerado("110", nosso, valor));
    }
    // Adds one invoice to the title; calls made in order are written in order. The date and the
    // key are the same for all invoices. The key is 44 characters long because that is the full
    // width of its field: in Y-52 it fills columns 58 to 101, and the second invoice starts at
    // 102.
    static void nota(TRUVeTitulo* t, const char* numero, double valor) {
        TRUVeDadosNFe* n = t->CriarNFeNaLista();
        n->NumNFe = QString::fromLatin1(numero);
        n->ValorNFe = Currency(valor);
        n->EmissaoNFe = QDate(2025, 2, 19);
        n->ChaveNFe = QString(44, QLatin1Char('3'));
    }
};

// For number 1 the digits are 0123 110 0000000001. From the right, the products that aren't zero
// are 1x2, 1x1, 1x2, 3x1, 2x2 and 1x1, which add up to 13, and 10 - 3 gives the digit 7.
TEST_F(AbcBrasilTest, TitleNumberDigitAndSlipFields) {
    // Modulus 10, weights 2, 1 from the right over agency 0123, wallet 110 and
    // the number in ten digits.
    const struct {
        // The numbers are given short and already padded, because both must end up as ten digits.
        // With 9 the product 18 counts as 1 + 8, so the sum is 11 + 9 = 20 and the digit is 0, not
        // 10. With 10 the 1 moves to a weight of 1, giving 12 and the digit 8.
        const char* nosso;
        const char* digito;
    } casos[] = {{"1", "7"}, {"9", "0"}, {"0000000004", "1"}, {"10", "8"}};
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(titulo(c.nosso)), QString::fromLatin1(c.digito))
            << c.nosso;
    // The loop left four titles in the list; the first is the one numbered 1, whose digit 7 closes
    // the printed number. The 01234 before it is the agency 0123 followed by its own digit 4.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("01234/110/0000000001-7"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("01234/987654"));
    EXPECT_EQ(boleto.Banco()->LocalPagamento(), QStringLiteral("Pagavel em toda rede bancaria"));
}

// The two days stand on either side of the rollover of the due date factor: 9999 on 21 February
// 2025, then 1000 on the 22nd. In the first barcode 246 is the bank, 9 the currency, the next 9
// the check digit, 9999 the factor and 0000000001 the value in cents. The last 25 digits are
// agency 0123, wallet 110, operation 1234567, number 0000000001 and its digit 7, so they stay the
// same in all four rows.
TEST_F(AbcBrasilTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("1");
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "24699999900000000010123110123456700000000017"},
                       {QDate(2025, 2, 21), 123.45, "24692999900000123450123110123456700000000017"},
                       {QDate(2025, 2, 22), 0.01, "24694100000000000010123110123456700000000017"},
                       {QDate(2025, 2, 22), 123.45, "24698100000000123450123110123456700000000017"},
                   });
}

// The two titles are chosen to differ: the first has no fine, messages or invoices and shows what
// is written for absent data, while the second has all three and is of another characteristic, so
// that the lot trailer has to total them apart.
TEST_F(AbcBrasilTest, GoldenCnab240) {
    TRUVeTitulo* t1 = titulo("1");
    t1->Instrucao1 = QStringLiteral(" 2 ");
    t1->SetDataProtesto(QDate(2025, 3, 15));
    TRUVeTitulo* t2 = titulo("2", 10);
    t2->CaracTitulo = TRUVeCaracTitulo::tcDescontada;
    t2->PercentualMulta = 2;
    t2->Mensagem = QStringList{QStringLiteral("linha um"), QStringLiteral("linha dois")};
    // Three invoices worth 6, 4 and 1 are given so that the third has no place in Y-52; it is left
    // out without failing the remittance.
    nota(t2, "1001", 6);
    nota(t2, "1002", 4);
    nota(t2, "1003", 1);
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Thirteen records: file header, lot header, P, Q, R and S for the first title, P, Q, R, S and
    // Y-52 for the second, and the two trailers. It is an ASSERT because the lines below index the
    // list, and a refused remittance comes back empty with its reason in erro.
    ASSERT_EQ(r.size(), 13) << erro.toStdString();
    // The assignor's name, Padaria Pão Quente, is expected in capitals and without the accent.
    // Column 143 holds 1, the date 20022025, the time 103015, the file number 000001 and 040.
    expectSameFields(abc::headerArquivo(), r[0],
                     cnabLine(240, {{1, "24600000"},
                                    {18, "211222333000181ABC0001"},
                                    {53, "ABC0001"},
                                    {73, "PADARIA PAO QUENTE"},
                                    {103, "BANCO ABC BRASIL"},
                                    {143, "120022025103015000001040"},
                                    {167, "00000"}}));
    expectSameFields(abc::headerLote(), r[1],
                     cnabLine(240, {{1, "24600011R01"},
                                    {14, "030"},
                                    {18, "2011222333000181ABC0001"},
                                    {54, "ABC0001"},
                                    {74, "PADARIA PAO QUENTE"},
                                    {184, "0000000120022025"},
                                    {200, "00000000"}}));
    // The instruction is read trimmed; protest in 5 days, write-off code 2 by
    // default.
    expectSameFields(abc::segmentoP(), r[2],
                     cnabLine(240, {{1, "2460001300001P 01ABC0001"},
                                    {38, "500000012000000000171122"},
                                    {62, "2S1"},
                                    {78, "10032025000000000012345000000"},
                                    {107, "02N200220253"},
                                    {119, abcZeros(77).c_str()},
                                    {196, "00000000017"},
                                    {221, "2052000"},
                                    {228, "090000000000"}}));
    // Unlike the assignor's name in the headers, the payer's name and address keep their small
    // letters in this layout; the CNAB 400 test expects the same texts in capitals.
    expectSameFields(abc::segmentoQ(), r[3],
                     cnabLine(240, {{1, "2460001300002Q 011000012345678909Jose da Silva"},
                                    {74, "Rua A 10"},
                                    {114, "Centro"},
                                    {129, "01310100Sao Paulo"},
                                    {152, "SP0000000000000000"},
                                    {210, "000"}}));
    // A title without a fine still gets its segment R, with code 0 and zeros for the date and the
    // amount, so the numbering of the segments goes on without a gap.
    EXPECT_EQ(at(r[4], 9, 6) + at(r[4], 66, 24), QString::fromLatin1(("00003R0" + abcZeros(23)).c_str()));
    expectSameFields(abc::segmentoS(), r[5], cnabLine(240, {{1, "2460001300004S 01101"}, {161, "01"}}));
    // The fine in four decimals, dated the day after the due date when none is
    // given.
    EXPECT_EQ(at(r[8], 9, 6) + at(r[8], 66, 24), QStringLiteral("00007R211032025000000000020000"));
    // Each message line takes a slot of 70 columns from column 21: the 8 letters of the first are
    // followed by 62 blanks before the second begins.
    EXPECT_EQ(at(r[9], 21, 140).trimmed(),
              QStringLiteral("linha um") + QString(62, QLatin1Char(' ')) + QStringLiteral("linha dois"));
    // Y-52 carries the first two invoices.
    expectSameFields(abc::segmentoY52(), r[10],
                     cnabLine(240, {{1, "2460001300009Y 0152"},
                                    {20, "1001           00000000000060019022025"},
                                    {58, std::string(44, '3').c_str()},
                                    {102, "1002           00000000000040019022025"},
                                    {140, std::string(44, '3').c_str()}}));
    // One simple and one discounted title; the segments plus the lot's header and
    // trailer.
    expectSameFields(abc::trailerLote(), r[11],
                     cnabLine(240, {{1, "24600015"},
                                    {18, "0000110000010000000000001234500000000000000000000000000000000000000"
                                         "0000000000000100000000000001000"}}));
    // The file trailer counts one lot and all 13 records, with both headers and both trailers
    // among them, whereas the lot trailer above counts 11: the nine segments and its own two
    // records.
    expectSameFields(abc::trailerArquivo(), r[12],
                     cnabLine(240, {{1, "24699999"}, {18, "000001000013000000"}}));
    // Writing changes neither the titles nor the assignor.
    EXPECT_EQ(t1->Instrucao1, QStringLiteral(" 2 "));
    // The write-off code 2 in segment P was a default used for writing only, so Instrucao2 must
    // still be empty. In the same way the discounted second title must not leave its kind behind
    // in TipoCarteira.
    EXPECT_TRUE(t1->Instrucao2.isEmpty());
    EXPECT_EQ(boleto.Cedente()->ResponEmissao, TRUVeResponEmissao::tbBancoEmite);
    EXPECT_EQ(boleto.Cedente()->TipoCarteira, TRUVeTipoCarteira::tctSimples);
}

// An instruction code that the layout can't carry stops the whole remittance: no record is
// returned and the message quotes the code.
TEST_F(AbcBrasilTest, Cnab240Refusals) {
    TRUVeTitulo* t = titulo("1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    t->SetDataProtesto(QDate(2025, 3, 15));
    t->Instrucao1 = QStringLiteral("7");
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("protesto \"7\""))) << erro.toStdString();
    // Instrucao1 is emptied first, so that the second refusal can only come from the write-off
    // code in Instrucao2.
    t->Instrucao1.clear();
    t->Instrucao2 = QStringLiteral("5");
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("baixa/devolução \"5\""))) << erro.toStdString();
}

// One title is enough to bring out each kind of optional record: the guarantor's, the messages'
// and the invoices'. Seven messages and four invoices are one or more beyond what a single record
// holds, which shows that extra messages are dropped while extra invoices get another record.
TEST_F(AbcBrasilTest, GoldenCnab400) {
    TRUVeTitulo* t = titulo("1");
    // The CNPJ is given with its punctuation on purpose; the records must carry the 14 digits
    // 99888777000166 alone.
    t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("99.888.777/0001-66");
    t->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
    t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
    t->Sacado().SacadoAvalista.Logradouro = QStringLiteral("Rua B");
    t->Sacado().SacadoAvalista.Numero = QStringLiteral("2");
    t->Sacado().SacadoAvalista.CEP = QStringLiteral("20000000");
    t->PercentualMulta = 2;
    for (int i = 1; i <= 7; ++i)
        t->Mensagem << QStringLiteral("mensagem %1").arg(i);
    for (const char* n : {"1", "2", "3", "4"})
        nota(t, n, 1);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Seven records: header, detail, guarantor, messages, two of invoices and the trailer. Each
    // ends with its own number in the file from column 395, so a record added or moved shifts all
    // the numbers after it.
    ASSERT_EQ(r.size(), 7) << erro.toStdString();
    expectSameFields(abc::header400(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "TX01"},
                                    {47, "PADARIA PAO QUENTE"},
                                    {77, "246ABC BRASIL"},
                                    {95, "200225"},
                                    {395, "000001"}}));
    // A guarantor's CNPJ goes as inscription "04"; its record "5" follows.
    expectSameFields(abc::detalhe400(), r[1],
                     cnabLine(400, {{1, "10499888777000166TX01"},
                                    {38, "S1"},
                                    {63, "00000000017"},
                                    {90, "2000000002000001"},
                                    {108, "401NF-1      100325000000001234524600000"},
                                    {148, "01N20022510000000000000000000000"},
                                    {180, abcZeros(39).c_str()},
                                    {219, "0100012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO      01310100SAO PAULO      SP"},
                                    {371, "AVALISTA SA"},
                                    {392, "000000002"}}));
    // Only the guarantor's address goes here, the street and the number joined into one text, with
    // the postcode in its own field. The name was already written in the detail at column 371.
    expectSameFields(
        abc::avalista400(), r[2],
        cnabLine(400, {{1, "5"}, {122, "0499888777000166RUA B 2"}, {190, "20000000"}, {395, "000003"}}));
    // Five of the seven message lines.
    EXPECT_EQ(at(r[3], 1, 2) + at(r[3], 279, 10) + at(r[3], 395, 6), QStringLiteral("20MENSAGEM 5000004"));
    // The fifth message starts at column 279. Columns 348 to 394 must be blank, so messages 6 and
    // 7 are neither squeezed in nor reported as an error.
    EXPECT_TRUE(at(r[3], 348, 47).trimmed().isEmpty());
    // Four invoices: three in one record, one and two empty slots in the next.
    EXPECT_EQ(at(r[4], 1, 16) + at(r[4], 162, 15), QStringLiteral("41              3              "));
    // Invoice slots are 80 columns wide and start at columns 2, 82 and 162. An empty one isn't all
    // blank: its 15 columns for the number are spaces and the other 65 are zeros.
    EXPECT_EQ(at(r[5], 2, 15).trimmed() + at(r[5], 82, 80),
              QStringLiteral("4") + QString(15, QLatin1Char(' ')) + QString(65, QLatin1Char('0')));
    EXPECT_EQ(r[6], cnabLine(400, {{1, "9"}, {395, "000007"}}));
}

// The species has to be turned into a code of the bank, and XYZW has none. The message must name
// both the title and the species, so that the user can find what to correct.
TEST_F(AbcBrasilTest, Cnab400RefusesASpeciesWithoutCode) {
    TRUVeTitulo* t = titulo("1");
    t->EspecieDoc = QStringLiteral("XYZW");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-1"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("\"XYZW\""))) << erro.toStdString();
}

// Every record at its width whatever the issuer, payer kind and characteristic.
TEST_F(AbcBrasilTest, RecordWidthsForEveryChoice) {
    TRUVeTitulo* t = titulo("1");
    // The fine is set so that its fields are filled in for each combination too.
    t->PercentualMulta = 1;
    // In CNAB 240 the first two records are headers, so r[2] is the first segment P, whose column
    // 58 holds the code of the title's characteristic: one of 1, 5, 3 or 4.
    expectEveryChoiceWritten(boleto, t, [](TRUVeLayoutRemessa layout, const QStringList& r, int carac) {
        if (layout == TRUVeLayoutRemessa::c240)
            EXPECT_TRUE(QStringLiteral("1534").contains(at(r[2], 58, 1))) << carac;
    });
}

// Latin-1 gives one byte for each character, so columns counted in the strings are the same in the
// bytes, even after an accented letter. The last line ends in CRLF as well.
QByteArray abcArquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Two titles: the first has its T and U segments, the second a T alone, which the reader must
// accept. Another CNPJ turns the same file into one of a different assignor. Tests refer to the
// lines by position, so inserting a record means changing their indexes.
QStringList abcRetorno240(const char* cnpj = "11222333000181") {
    const std::string inscricao = std::string("2") + cnpj;
    return {
        cnabLine(240, {{1, "24600000"},
                       {18, inscricao.c_str()},
                       {33, "ABC0001"},
                       {73, "PADARIA"},
                       {143, "221022025"},
                       {158, "000077"}}),
        cnabLine(240, {{1, "24600011"}}),
        cnabSegment("246", 'T',
                    {{16, "03"},
                     {47, "0000000001"},
                     {58, "1NF-1"},
                     {74, "10032025000000000012345"},
                     {133, "1000012345678909"},
                     {149, "JOSE"},
                     {199, "000000000000150"},
                     {214, "0948AZ00  "}}),
        cnabSegment("246", 'U', {{78, "000000000012395000000000012200"}, {138, "2102202524022025"}}),
        cnabSegment("246", 'T', {{16, "10"}, {47, "0000000002"}, {214, "15"}}),
        cnabLine(240, {{1, "24600015"}}),
        cnabLine(240, {{1, "24699999"}}),
    };
}

// Column 214 of the first T holds motives in pairs: 0948AZ00 and two blanks give 09, 48 and AZ.
// Segment U brings the amounts in cents, 12395 paid and 12200 received, and 24022025 as the credit
// date.
TEST_F(AbcBrasilTest, ReadsCnab240Return) {
    ASSERT_EQ(readReturnBytes(boleto, abcArquivo(abcRetorno240())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    EXPECT_EQ(boleto.NumeroArquivo, 77);
    const QStringList linhas = abcRetorno240();
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), parseCnabRecord(abc::retornoSegmentoT(), linhas[2])["nossoNumero"]);
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    // "00" and blanks are no motive; a lettered motive is looked up as read.
    EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{"09", "48", "AZ"}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("NOSSO NÚMERO DUPLICADO"), QStringLiteral("CEP INVÁLIDO"),
                           QStringLiteral("SEU NÚMERO DUPLICADO")}));
    EXPECT_EQ(t->Sacado().NomeSacado, QStringLiteral("JOSE"));
    EXPECT_EQ(t->ValorPago, Currency(123.95));
    EXPECT_EQ(t->ValorRecebido, Currency(122));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    // Code 10 has no code of the bank's own: its motive is "Outros Motivos", no
    // refusal.
    TRUVeTitulo* baixado = boleto.ListadeBoletos()[1];
    // The expected description, 15 - Outros Motivos, keeps the motive's number in front, since the
    // general text alone wouldn't tell which one came.
    EXPECT_EQ(baixado->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("10"));
    EXPECT_EQ(baixado->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("15 - Outros Motivos")});
    // The configured assignor stays.
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("987654"));
    // A code outside the bank's table refuses the file.
    expectOccurrenceRefused(boleto, abcRetorno240(), 5, 16, "99");
}

// Column 108 holds the characteristic, followed by the occurrence code: 425 is characteristic 4
// with code 25, and 103 is characteristic 1 with code 03. The first detail also has motives,
// although its code isn't a refusal, and the second has a motive that is in no table.
QStringList abcRetorno400(const char* codigo = "987654") {
    return {
        cnabLine(400,
                 {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA"}, {77, "246"}, {95, "210225"}, {395, "000001"}}),
        cnabLine(400, {{1, "10211222333000181987654"},
                       {38, "S1"},
                       {63, "0000000001"},
                       {83, "110"},
                       {108, "425210225NF-1"},
                       {147, "100325000000001234500000000"},
                       {174, "02"},
                       {254, "0000000012395"},
                       {378, "4800  "},
                       {386, "240225"},
                       {395, "000002"}}),
        cnabLine(
            400,
            {{1, "10211222333000181987654"}, {63, "0000000002"}, {108, "103"}, {378, "XX"}, {395, "000003"}}),
        cnabLine(400, {{1, "9"}, {395, "000004"}}),
    };
    (void)codigo;
}

TEST_F(AbcBrasilTest, ReadsCnab400Return) {
    QStringList linhas = abcRetorno400();
    ASSERT_EQ(readReturnBytes(boleto, abcArquivo(linhas)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // Code 25 under CNAB 400 is the confirmed protest instruction.
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(boleto.Banco()->TipoOcorrenciaToCod(t->OcorrenciaOriginal.Tipo), QStringLiteral("25"));
    // The 4 at column 108 is read as a discounted title, and the species code 02 at column 174 is
    // turned back into NP.
    EXPECT_EQ(t->CaracTitulo, TRUVeCaracTitulo::tcDescontada);
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("NP"));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    // The record has 4800 in the motive columns, but code 25 confirms an instruction and refuses
    // nothing, so these must not be taken for reasons of refusal.
    EXPECT_TRUE(t->MotivoRejeicaoComando.isEmpty());
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado->MotivoRejeicaoComando, QStringList{"XX"});
    // An unknown motive doesn't refuse the file, unlike an unknown occurrence in CNAB 240. It is
    // kept with an empty description, so the list of codes and the list of descriptions stay the
    // same length and can be read side by side.
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando, QStringList{QString()});
    // The same occurrence has a different code in each layout, and the conversion follows
    // LayoutRemessa: 25 above, 19 once the layout is CNAB 240.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(
        boleto.Banco()->TipoOcorrenciaToCod(TRUVeTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar),
        QStringLiteral("19"));
}

// Each case spoils one thing in a file that is otherwise read without error, so the expected text
// shows which check refused it.
TEST_F(AbcBrasilTest, BadReturnsAreRefusedWholly) {
    QStringList outroCodigo = abcRetorno400();
    // Positions in replace count from 0, so 17 is column 18, the assignor's code. Only the first
    // detail is changed; one foreign record is enough to refuse the file.
    outroCodigo[1].replace(17, 6, QStringLiteral("111111"));
    QStringList caracteristica = abcRetorno400();
    caracteristica[2].replace(107, 1, QStringLiteral("X"));
    QStringList truncado = abcRetorno240();
    truncado.removeLast();
    QStringList curta = abcRetorno400();
    // The line is left with 397 of its 400 characters, and the refusal must point to it by number.
    curta[1].chop(3);
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outro CNPJ", abcRetorno240("99888777000166"), "campo CNPJ/CPF do beneficiário"},
        {"outro cedente", outroCodigo, "111111"},
        {"característica", caracteristica, "linha 3, campo caracteristica (posições 108 a 108)"},
        {"sem trailer", truncado, "trailer"},
        {"linha curta", curta, "linha 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All cases share one boleto, which gains a title before each file. A refused file must
        // leave the assignor as configured, even the one that carries the code 111111.
        titulo("1");
        expectReturnRefusedKeepingDate(boleto, abcArquivo(c.linhas), c.mensagem);
        EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("987654"));
    }
}

} // namespace
