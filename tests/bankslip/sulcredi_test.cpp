// Sulcredi: the title number and its digit, barcodes and lines, the CNAB 240 remittance against records built
// by hand from the bank's positions, its counts per file, the refused CNAB 400 and the return reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_sulcredi_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

namespace {

using namespace talvex::bankslip::testing;
namespace sulcredi = talvex::bankslip::sulcredi;

// n must not be negative: the cast to size_t would turn it into a huge length.
std::string sulcrediZeros(int n) {
    return std::string(std::size_t(n), '0');
}

// Every test starts from a fresh boleto with the same assignor, account and clock. The expected
// records repeat these values digit by digit, so a change in SetUp has to be carried into the
// golden lines as well.
struct SulcrediTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoSulcredi,
                                 .nome = "Cooperativa Teste",
                                 .cnpj = "11222333000181",
                                 .agencia = "101",
                                 .agenciaDigito = "7",
                                 .contaDigito = "6",
                                 .convenio = "1234567",
                                 .hora = QTime(10, 30, 15)});
        // The tests rely on CNAB 240 being set here; the one about CNAB 400 switches the layout
        // itself.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    }
    // The title joins the boleto's list, so callers may drop the returned pointer and the title
    // still goes into the remittance.
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return novoTitulo(boleto, tituloNumerado("1", nosso, valor));
    }
};

// The digit is taken over 19 digits with weights 2 and 1 alternating from the right, adding the
// digits of each product. For 1234567, 9 and 00000000001 the sum is 37, so the digit is 3; with
// sequence 7 the last product is 14, which counts as 5, the sum becomes 40 and the digit is 0.
TEST_F(SulcrediTest, TitleNumberAndDigit) {
    // Modulus 10 over agreement (first 7, zero-filled), "9" and the sequence; a multiple of 10 gives 0.
    const struct {
        const char* convenio;
        const char* nosso;
        const char* campo;
    } casos[] = {
        {"1234567", "1", "1234567900000000001-3"}, {"123456789", "1", "1234567900000000001-3"},
        {"12", "1", "0000012900000000001-4"},      {"1234567", "7", "1234567900000000007-0"},
        {" 12 ", "3", "0000012900000000003-0"},
    };
    for (const auto& c : casos) {
        // The agreement is read when the field is built: nine digits are cut to 1234567, and " 12
        // " loses its blanks before it is filled to 0000012.
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo(c.nosso)), QString::fromLatin1(c.campo))
            << c.convenio << " " << c.nosso;
    }
    // This field needs no title, hence the null pointer: it joins the four-digit branch and the
    // account without its digit.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("0101/12345"));
}

// Codes and types are checked in both directions, so a pair added to only one of the two tables
// makes the test fail.
TEST_F(SulcrediTest, RemittanceMovementCodesBothWays) {
    using O = TRUVeTipoOcorrencia;
    TRUVeBancoClass* b = boleto.Banco()->BancoClass();
    const struct {
        O tipo;
        int codigo;
    } casos[] = {{O::toRemessaBaixar, 2},
                 {O::toRemessaProtestoFinsFalimentares, 3},
                 {O::toRemessaAlterarVencimento, 6},
                 {O::toRemessaProtestar, 9},
                 {O::toRemessaSustarProtestoBaixarTitulo, 10},
                 {O::toRemessaAlterarValorTitulo, 47},
                 {O::toRemessaHibrido, 61}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(c.tipo), talvex::bankslip::twoDigitCode(c.codigo));
        EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(c.codigo), c.tipo);
    }
    // A movement the bank does not list is an entry.
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaAlterarUsoEmpresa), QStringLiteral("01"));
    // Code 01 is the fallback above but reads back only as the entry, so an unlisted movement does
    // not survive the round trip.
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(1), O::toRemessaRegistrar);
}

TEST_F(SulcrediTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("1");
    // The due date factor reaches 9999 on 21/02/2025 and restarts at 1000 the next day, which is
    // why the dates stand on both sides of that change. After bank, currency, check digit, factor
    // and ten digits of value, the free field closes with the 19-digit title number and its digit:
    // 1234567, 9, 00000000001 and 3.
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "32291999900000000010100012345679000000000013"},
                       {QDate(2025, 2, 21), 123.45, "32293999900000123450100012345679000000000013"},
                       {QDate(2025, 2, 22), 0.01, "32295100000000000010100012345679000000000013"},
                       {QDate(2025, 2, 22), 123.45, "32299100000000123450100012345679000000000013"},
                   });
}

// Ten records are expected: file header, lot header, segments P, Q and R for each of the two
// titles, lot trailer and file trailer. The first title shows the plain values; the second carries
// fine, interest and write-off, and only the positions these change are compared.
TEST_F(SulcrediTest, GoldenCnab240) {
    titulo("1");
    TRUVeTitulo* t2 = titulo("2", 10);
    t2->PercentualMulta = 2;
    t2->ValorMoraJuros = 0.004;
    t2->DataMoraJuros = QDate(2025, 3, 11);
    t2->DataBaixa = QDate(2025, 3, 20);
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 10) << erro.toStdString();
    // The branch digit 7 from SetUp does not appear: position 58 stays blank between 00101 and the
    // account. From 143 on come code 1, the date 20/02/2025, the time 10:30:15, file number 000001
    // and version 103.
    expectSameFields(sulcredi::headerArquivo(), r[0],
                     cnabLine(240, {{1, "32200000"},
                                    {18, "211222333000181             1234567"},
                                    {53, "00101 0000000123456"},
                                    {73, "Cooperativa Teste"},
                                    {103, "SULCREDI"},
                                    {143, "120022025103015000001103"},
                                    {167, "00000"}}));
    expectSameFields(sulcredi::headerLote(), r[1],
                     cnabLine(240, {{1, "32200011R01"},
                                    {14, "060"},
                                    {18, "2011222333000181             1234567"},
                                    {54, "00101 0000000123456"},
                                    {74, "Cooperativa Teste"},
                                    {184, "0000000120022025"},
                                    {200, "00000000"}}));
    // The string returned by sulcrediZeros lives until the end of the whole statement, so its
    // c_str() is still valid while the line is built. Storing only that pointer in a variable
    // would leave it dangling.
    expectSameFields(sulcredi::segmentoP(), r[2],
                     cnabLine(240, {{1, "3220001300001P 0100101 0000000123456 12345679000000000013"},
                                    {58, "12122NF-1"},
                                    {78, "10032025000000000012345000000"},
                                    {107, "02N200220253"},
                                    {119, sulcrediZeros(77).c_str()},
                                    {196, "S1"},
                                    {221, "300"},
                                    {228, "0900000000001"}}));
    expectSameFields(sulcredi::segmentoQ(), r[3],
                     cnabLine(240, {{1, "3220001300002Q 011000012345678909Jose da Silva"},
                                    {74, "Rua A 10"},
                                    {114, "Centro"},
                                    {129, "01310100Sao Paulo"},
                                    {152, "SP0000000000000000"}, // no guarantor: kind 0
                                    {210, "000"}}));
    // A title without a fine or discounts still gets its segment R, with the amounts and dates
    // zero-filled.
    expectSameFields(sulcredi::segmentoR(), r[4],
                     cnabLine(240, {{1, "3220001300003R 01"},
                                    {18, sulcrediZeros(72).c_str()},
                                    {200, "0000000000000000"},
                                    {217, "000000000000"},
                                    {231, "0"}}));
    // Interest below a cent is none; a write-off date after the due date gives code and days.
    EXPECT_EQ(at(r[5], 9, 6), QStringLiteral("00004P"));
    // The 0.004 of interest would be written as 0.00, so the record carries code 3 with a zero
    // date and value, even though DataMoraJuros is set.
    EXPECT_EQ(at(r[5], 118, 24), QString::fromLatin1(("3" + sulcrediZeros(23)).c_str()));
    // Protest code 3 with days 00, then write-off code 1 with days 010: from the due date 10/03 to
    // 20/03.
    EXPECT_EQ(at(r[5], 221, 7), QStringLiteral("3001010"));
    // The segment number keeps running through the titles, so the second title's R is 00006. The
    // fine of 2 percent is written with two decimals, as 200.
    EXPECT_EQ(at(r[7], 9, 6) + at(r[7], 66, 24), QStringLiteral("00006R211032025000000000000200"));
    // The lot counts 8 records, its own header and trailer included, then 2 titles and the total
    // 133.45, which is 123.45 plus 10.
    expectSameFields(
        sulcredi::trailerLote(), r[8],
        cnabLine(240,
                 {{1, "32200015"}, {18, "00000800000200000000000013345"}, {47, sulcrediZeros(69).c_str()}}));
    // One lot and ten records, this time with the file header and trailer counted.
    expectSameFields(sulcredi::trailerArquivo(), r[9],
                     cnabLine(240, {{1, "32299999"}, {18, "000001000010000000"}}));
}

// Each record ends in CRLF, the last one too. Latin-1 gives one byte per character, so the CNAB
// positions stay true for accented text.
QByteArray sulcrediArquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Seven records: header, lot header, a title with segments T and U, a title with T alone, and the
// two trailers. The tests address them by index, so a record added in between moves the lines they
// alter and the line numbers they expect.
QStringList sulcrediRetorno(const char* cnpj = "11222333000181") {
    const std::string inscricao = std::string("2") + cnpj;
    return {
        cnabLine(240, {{1, "32200000"},
                       {18, inscricao.c_str()},
                       {33, "1234567"},
                       {73, "COOP"},
                       {143, "221022025"},
                       {158, "000045"}}),
        cnabLine(240, {{1, "32200011"}}),
        cnabSegment("322", 'T',
                    {{16, "06"},
                     {42, "00000000001"},
                     {58, "1NF-1"},
                     {74, "10032025000000000012345"},
                     {106, "S1"},
                     {199, "000000000000150"},
                     {214, "00  15"}}),
        cnabSegment("322", 'U',
                    {{18, "000000000000050"},
                     {78, "000000000012395"},
                     {108, "000000000000003"},
                     {123, "000000000000007"},
                     {138, "2102202524022025"}}),
        cnabSegment("322", 'T', {{16, "99"}, {42, "00000000002"}, {214, "48X1"}}),
        cnabLine(240, {{1, "32200015"}}),
        cnabLine(240, {{1, "32299999"}}),
    };
}

// Each file counts from zero: after another, after one interrupted by a refused title, after a return.
TEST_F(SulcrediTest, CountsStartAfreshWithEveryFile) {
    titulo("1");
    titulo("2");
    const QStringList sozinha = remessaRecords(boleto);
    ASSERT_EQ(sozinha.size(), 10);
    // The whole records are compared, header included, which works only because date, time and
    // file number are the same on each run.
    EXPECT_EQ(remessaRecords(boleto), sozinha);
    // This third title is refused for its protest days, so generation stops with the first two
    // already in the list ahead of it.
    TRUVeTitulo* ruim = titulo("3");
    ruim->SetDataProtesto(QDate(2025, 12, 1));
    ruim->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diUteis);
    ruim->SetDiasDeProtesto(150);
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
    // Index 2 is the refused title, counted from zero; without it the list is again the one that
    // produced sozinha.
    boleto.ListadeBoletos().Delete(2);
    EXPECT_EQ(remessaRecords(boleto), sozinha);
    ASSERT_EQ(readReturnBytes(boleto, sulcrediArquivo(sulcrediRetorno())), QString());
    // The return left its own titles in the list, so they are cleared and the original two made
    // again before comparing.
    boleto.ListadeBoletos().Clear();
    titulo("1");
    titulo("2");
    EXPECT_EQ(remessaRecords(boleto), sozinha);
}

TEST_F(SulcrediTest, Cnab400IsRefusedBeforeAnyFile) {
    titulo("1");
    QTemporaryDir dir;
    boleto.DirArqRemessa = dir.path();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(refusalMessage([&] { boleto.GerarRemessa(1); }),
              QStringLiteral("Não permitido para o layout CNAB400 deste banco."));
    // Not even an empty file may stay behind, so the refusal has to come before the output file is
    // created.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SulcrediTest, ReadsReturn) {
    ASSERT_EQ(readReturnBytes(boleto, sulcrediArquivo(sulcrediRetorno())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    EXPECT_EQ(boleto.NumeroArquivo, 45);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    const QStringList linhas = sulcrediRetorno();
    // The expected texts are cut from the same line with the bank's own field table, so this
    // checks that the reader passes the fields on unchanged.
    EXPECT_EQ(t->NossoNumero(), parseCnabRecord(sulcredi::retornoSegmentoT(), linhas[2])["nossoNumero"]);
    EXPECT_EQ(t->SeuNumero, parseCnabRecord(sulcredi::retornoSegmentoT(), linhas[2])["seuNumero"]);
    // The field keeps its full 15 characters: the reader does not trim the closing blanks.
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("NF-1           "));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    // Blank motives give none; "00" is a motive.
    EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{"00", "15"}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, (QStringList{QStringLiteral("00-Titulo pago com dinheiro"),
                                                              QStringLiteral("15-Titulo pago com cheque")}));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorMoraJuros, 0.5);
    EXPECT_EQ(t->ValorRecebido, Currency(123.95));
    EXPECT_EQ(t->ValorOutrasDespesas, Currency(0.03));
    EXPECT_EQ(t->ValorOutrosCreditos, Currency(0.07));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    EXPECT_EQ(t->DataCredito, QDate(2025, 2, 24));
    // 99 is a refused entry; an empty document number is the title number; a motive of letters is kept.
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    // The second segment T leaves the document number blank, so the title number 00000000002 takes
    // its place.
    EXPECT_EQ(recusado->NumeroDocumento, QStringLiteral("00000000002"));
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{"48", "X1"}));
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando.value(1), QStringLiteral("X1 - Outros Motivos"));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Cooperativa Teste"));
    // A code outside the bank's table refuses the file.
    expectOccurrenceRefused(boleto, sulcrediRetorno(), 5, 16, "77");
}

TEST_F(SulcrediTest, BadReturnsAreRefusedWholly) {
    QStringList ocorrenciaTexto = sulcrediRetorno();
    // QString counts from zero, so index 15 is position 16, and element 2 is the line the message
    // calls "linha 3".
    ocorrenciaTexto[2].replace(15, 2, QStringLiteral("X6"));
    QStringList truncado = sulcrediRetorno();
    truncado.removeLast();
    QStringList curta = sulcrediRetorno();
    curta[3].chop(30); // into the record's data: only its closing blanks may be missing
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"outro CNPJ", sulcrediRetorno("99888777000166"), "campo CNPJ/CPF do beneficiário"},
        {"ocorrência não numérica", ocorrenciaTexto, "linha 3"},
        {"sem trailer", truncado, "trailer"},
        {"linha curta", curta, "linha 4"},
    };
    // A title is added in every round, so each refusal meets a boleto that already holds data. The
    // tax id is compared by its digits because the assignor stores it with punctuation.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        titulo("1");
        expectReturnRefusedKeepingDate(boleto, sulcrediArquivo(c.linhas), c.mensagem);
        EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()),
                  QStringLiteral("11222333000181"));
    }
}

} // namespace
