// Banco do Brasil through SICOOB: the 17-digit number and its digit, barcodes and lines, the one-header CNAB
// 240 file against records built by hand from the bank's positions, and its return reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_brasil_sicoob_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace bs = talvex::bankslip::brasil_sicoob;
using talvex::bankslip::CnabRecordLayout;
using O = TRUVeTipoOcorrencia;

// GoogleTest builds a new fixture for each test, so a test that changes the agreement, the clock
// or the layout leaves nothing behind for the next one. Within one test the boleto is shared, and
// titles pile up in its list until it is cleared.
struct BrasilSicoobTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The agreement has ten digits because it forms the first part of the 17-digit number; the
        // title's own seven digits follow it.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoDoBrasilSICOOB,
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .contaDigito = "6",
                                 .convenio = "1234567890",
                                 .codigoTransmissao = "4321",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    }
    // Adds a title to the boleto's list and returns it for further changes. Two calls therefore
    // put two titles in the same file.
    TRUVeTitulo* titulo(const char* nosso) {
        TRUVeTitulo* t = novoTitulo(boleto, {.carteira = QStringLiteral("17"),
                                             .nosso = QString::fromLatin1(nosso),
                                             .seuNumero = QStringLiteral("P1"),
                                             .especie = "DM"});
        // The processing date is set here so that the issue date test can give the title a
        // different DataDocumento and see which of the two is written.
        t->DataProcessamento = QDateTime(QDate(2025, 2, 20), QTime(9, 0));
        t->Aceite = TRUVeAceiteTitulo::atNao;
        // The guarantor is a company, so segment Q carries 02 and the 14-digit CNPJ from position
        // 154, then the name in capitals.
        t->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
        t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11222333000181");
        t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
        return t;
    }
};

// Cuts both records with the same layout and compares them field by field, so a mismatch names the
// field and not a whole 240-character line. The written record must also parse without errors.
void expectCamposBs(const CnabRecordLayout& layout, const QString& escrito, const QString& esperado) {
    const ParsedRecord e = parseCnabRecord(layout, esperado), w = parseCnabRecord(layout, escrito);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join(QLatin1Char('\n')).toStdString();
    for (const auto& f : layout.fields)
        EXPECT_EQ(w[f.id], e[f.id]) << layout.name << " " << f.id;
}

TEST_F(BrasilSicoobTest, NumberDigitAndBarcodes) {
    // Weights 9 down to 2 from the right over agreement and number: the remainder is the digit, 10 gives 0.
    const struct {
        // Worked sums: the agreement 1234567890 contributes 293 to the weighted sum and the last
        // digit of the number counts nine times. Number 1 gives 302, remainder 5; number 4 gives
        // 329, remainder 10, printed as 0; number 9 gives 374, a multiple of 11, so 0 again. The
        // two ways to reach 0 are both covered.
        const char* nosso;
        const char* digito;
    } digitos[] = {{"1", "5"}, {"4", "0"}, {"9", "0"}};
    for (const auto& d : digitos) {
        TRUVeTitulo* t = titulo(d.nosso);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("1234567890") + t->NossoNumero());
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(d.digito)) << d.nosso;
    }
    // The loop left three titles in the list; the first, number 1, serves for the rest of the
    // test.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234-5/00012345-6"));
    // The last 25 digits are six zeros, the agreement, the seven-digit number and portfolio 17.
    // The due dates straddle the turn of the due date factor, which is 9999 on 21 February 2025
    // and 1000 the day after. In the last row the weighted sum is 429, remainder 0, and the
    // general digit becomes 1.
    expectBarcodes(*boleto.Banco(), [t] { return t; },
                   {
                       {QDate(2025, 2, 21), 0.01, "00191999900000000010000001234567890000000117"},
                       {QDate(2025, 2, 21), 123.45, "00195999900000123450000001234567890000000117"},
                       {QDate(2025, 2, 22), 0.01, "00197100000000000010000001234567890000000117"},
                       {QDate(2025, 2, 22), 123.45, "00191100000000123450000001234567890000000117"},
                   });
    // Seven digits of agreement plus seven of number would fill 14 places of the 17, so the
    // barcode is refused and not padded.
    boleto.Cedente()->Convenio = QStringLiteral("1234567");
    EXPECT_TRUE(
        refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).contains(QLatin1String("10 d")));
}

TEST_F(BrasilSicoobTest, GoldenRemittance) {
    TRUVeTitulo* t = titulo("1");
    t->PercentualMulta = 2;
    t->ValorMoraJuros = 1;
    // Five days after the due date of 10 March: segment P carries 05 at positions 222-223.
    t->SetDataProtesto(QDate(2025, 3, 15));
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // A refused file comes back as an empty list, so the size is asserted before any record is
    // indexed. The four records are header, segment P, segment Q and trailer, with no batch header
    // between them.
    ASSERT_EQ(r.size(), 4) << erro.toStdString();
    // The file opens with bank 756, while the barcodes of the same account start with 001. The run
    // from 19 joins branch 1234, transmission code 4321 and account 12345 with its digit 6, padded
    // with zeros.
    expectCamposBs(bs::header(), r[0],
                   cnabLine(240, {{1, "75600001R0000000"},
                                  {19, "1234000432100000123456"},
                                  {71, "PADARIA PAO QUENTE"},
                                  {181, "0000000120022025"},
                                  {197, "00000000000"}}));
    // The number at 41 is agreement and sequence joined, 12345678900000001. The title's own
    // reference is aligned to the right in 63-77, and is followed by the due date and the amount
    // in cents.
    expectCamposBs(bs::segmentoP(), r[1],
                   cnabLine(240, {{1, "0000000300001P 01"},
                                  {41, "123456789000000019022"},
                                  {63, "             P110032025000000000012345000000N"},
                                  {110, "200220253000000000000200000000000"},
                                  {143, "00000000000000000000000"},
                                  {181, "000000000000000"},
                                  {196, "                     NF-1105000009"},
                                  {230, "00000000000"}}));
    // Text fields are aligned to the right, which is why the expected values start with spaces: 27
    // of them and the 13 letters of the debtor's name fill 34-73. The CPF is padded to 14 digits.
    expectCamposBs(
        bs::segmentoQ(), r[2],
        cnabLine(240, {{1, "0000000300002Q 010100012345678909"},
                       {34, "                           JOSE DA SILVA"},
                       {74, "                               RUA A  10"},
                       {114, "         CENTRO01310100      SAO PAULOSP0211222333000181AVALISTA SA"}}));
    // The count 000004 at position 18 includes the header and the trailer themselves; the total of
    // the titles, 123.45, follows it in cents.
    expectCamposBs(bs::trailer(), r[3],
                   cnabLine(240, {{1, "00000005"}, {18, "00000400000000000012345000000"}}));
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("DM")) << "the title keeps its species";
    // Writing changes neither the titles nor the component in a way that shows in the file: a
    // second run under the same clock gives identical records.
    EXPECT_EQ(remessaRecords(boleto), r);
}

// Segment P 110-117 is the title's issue date, not when it was processed; a title without one takes the day
// the component's clock gave it when it was made, never the machine's.
TEST_F(BrasilSicoobTest, IssueDateFromTheTitleOrTheComponentsClock) {
    // The clock has to be replaced before the titles are made, since a title takes its processing
    // date from it at creation.
    boleto.Now = [] { return QDateTime(QDate(2024, 11, 5), QTime(7, 0)); };
    TRUVeTitulo* emitido = titulo("1");
    emitido->DataDocumento = QDate(2025, 2, 18);
    // Made without the fixture's helper, which would overwrite the date given by the clock.
    TRUVeTitulo* semData =
        novoTitulo(boleto, {.carteira = QStringLiteral("17"), .nosso = QStringLiteral("2")});
    semData->DataDocumento = QDate();
    EXPECT_EQ(semData->DataProcessamento, QDateTime(QDate(2024, 11, 5), QTime(7, 0)));
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Each title takes a P and a Q between header and trailer, so the two segments P are records 1
    // and 3.
    ASSERT_EQ(r.size(), 6) << erro.toStdString();
    EXPECT_EQ(at(r[1], 110, 8), QStringLiteral("18022025"));
    EXPECT_EQ(at(r[3], 110, 8), QStringLiteral("05112024"));
}

TEST_F(BrasilSicoobTest, RefusalsBeforeAnyFile) {
    // Each case spoils one thing in an otherwise good file. The protest date of 18 June is exactly
    // 100 days after 10 March, one more than the two-digit field can hold. The CNAB 400 case
    // changes the boleto and not the title.
    const struct {
        const char* caso;
        std::function<void(TRUVeTitulo*)> mudar;
        const char* trecho;
    } casos[] = {
        {"CEP of seven digits", [](TRUVeTitulo* t) { t->Sacado().CEP = QStringLiteral("1310100"); }, "CEP"},
        {"protest after 100 days", [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 6, 18)); },
         "protesto"},
        {"CNAB 400", [this](TRUVeTitulo*) { boleto.LayoutRemessa = TRUVeLayoutRemessa::c400; }, "CNAB400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        // Restored on each round because a case may change the layout, which belongs to the boleto
        // and would outlive the cleared list.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
        c.mudar(titulo("1"));
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QLatin1String(c.trecho))) << erro.toStdString();
    }
}

// Builds a whole return file of six lines: header, a stray U, T and U of title 1, a lone T of
// title 2, trailer. The parameters let a test spoil the bank, the tax id in both segments T or the
// occurrence of the second one, and keep the rest valid.
QByteArray retornoBs(const char* banco = "756", const char* inscricao = "11222333000181",
                     const char* ocorrencia = "32") {
    const auto t = [&](const char* seq, const char* codigo, const char* nosso, const char* motivos) {
        QString l = cnabLine(240, {{1, "75600013"},
                                   {14, "T "},
                                   {16, codigo},
                                   {38, nosso},
                                   {58, "17NF-1"},
                                   {75, "10032025000000000012345"},
                                   {106, "P1"},
                                   {133, "002"},
                                   {136, inscricao},
                                   {200, "000000000000150"},
                                   {215, motivos}});
        // The index counts from zero, so this fills positions 9 to 13 with the record's sequence.
        l.replace(8, 5, QString::fromLatin1(seq));
        return l;
    };
    // The four amounts from position 18 differ (0.10, 0.20, 0.30 and 0.40), so a value read from a
    // neighbouring field shows up in the test.
    const QString u = cnabLine(240, {{1, "7560001300002U 06"},
                                     {18, "000000000000010000000000000020000000000000030000000000000040"},
                                     {78, "000000000012355"},
                                     {123, "0000000000000522102202524022025"}});
    const QStringList linhas{
        cnabLine(240, {{1, banco}, {71, "PADARIA"}, {143, "2"}, {158, "000042"}, {189, "21022025"}}),
        u, // a U before any T belongs to no title
        t("00001", "06", "00000000000000000001", "0109      "),
        u,
        t("00003", ocorrencia, "00000000000000000002", "          "),
        cnabLine(240, {{1, "75699999"}, {18, "000001000006"}})};
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

TEST_F(BrasilSicoobTest, ReturnReadsTitlesThroughTheTables) {
    // The reader answers with an empty text on success and with the refusal otherwise.
    ASSERT_EQ(readReturnBytes(boleto, retornoBs()), QString());
    // Two titles for the two segments T; the stray U created none.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    // The header says PADARIA, but without LeCedenteRetorno the configured name is kept.
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente")) << "the assignor stays";
    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(pago->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação Normal"));
    // The twenty digits of the return are kept whole, although the bank's own limit for the number
    // is seven.
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("00000000000000000001"));
    // The reasons field is read in pairs: "0109" followed by blanks gives 01 and 09, and the blank
    // pairs are dropped.
    EXPECT_EQ(pago->MotivoRejeicaoComando, QStringList({QStringLiteral("01"), QStringLiteral("09")}));
    EXPECT_EQ(
        pago->DescricaoMotivoRejeicaoComando,
        QStringList({QStringLiteral("01-Liquidação normal"), QStringLiteral("09-Liquidação em cartório")}));
    // Amounts come in cents: 12345 at 83-97 of segment T is 123.45. The amount received, 123.55,
    // comes from segment U.
    EXPECT_EQ(pago->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    EXPECT_DOUBLE_EQ(pago->ValorMoraJuros, 0.1);
    EXPECT_EQ(pago->ValorIOF, Currency(0.4)) << "IOF from 63-77";
    EXPECT_EQ(pago->ValorRecebido, Currency(123.55));
    EXPECT_EQ(pago->ValorOutrosCreditos, Currency(0.52));
    EXPECT_EQ(pago->DataOcorrencia, QDate(2025, 2, 21));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 24));
    TRUVeTitulo* outro = boleto.ListadeBoletos()[1];
    // 32 is a code of the bank's table that reads as another occurrence.
    EXPECT_EQ(outro->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("32"));
    EXPECT_EQ(outro->OcorrenciaOriginal.Tipo, O::toRetornoOutrasOcorrencias);
    EXPECT_TRUE(outro->MotivoRejeicaoComando.isEmpty());
    // The second T has no U after it, so its received amount stays zero and nothing carries over
    // from the U of the first title.
    EXPECT_EQ(outro->ValorRecebido, Currency(0));
    // Reading numbers of twenty digits must not alter the limit used for titles typed in later.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 7);
}

// The assignor read back takes its kind from the two digits after position 133 of the first segment T.
TEST_F(BrasilSicoobTest, ReturnReadsTheAssignorsKindFromTheFirstSegmentT) {
    // The third case, 101, shows that the first of the three digits has no say: 01 still reads as
    // a natural person.
    const struct {
        const char* tipo;
        TRUVePessoaCedente pessoa;
    } casos[] = {{"001", TRUVePessoaCedente::pFisica},
                 {"002", TRUVePessoaCedente::pJuridica},
                 {"101", TRUVePessoaCedente::pFisica}};
    for (const auto& c : casos) {
        boleto.LeCedenteRetorno = true;
        // The tax id read is a company's: it is set before the kind.
        boleto.Cedente()->TipoInscricao = TRUVePessoaCedente::pJuridica;
        QByteArray bytes = retornoBs();
        // Two lines of 240 characters plus CR LF come first, hence 2 * 242, and index 132 is
        // position 133. The second segment T still says 002, so the first one is seen to decide.
        bytes.replace(2 * 242 + 132, 3, c.tipo); // the first segment T is the file's third line
        ASSERT_EQ(readReturnBytes(boleto, bytes), QString()) << c.tipo;
        EXPECT_EQ(boleto.Cedente()->TipoInscricao, c.pessoa) << c.tipo;
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA")) << c.tipo;
    }
}

TEST_F(BrasilSicoobTest, BadReturnsAreRefused) {
    EXPECT_TRUE(readReturnBytes(boleto, retornoBs("999")).contains(QLatin1String("banco 999")));
    EXPECT_TRUE(readReturnBytes(boleto, retornoBs("756", "99888777000166"))
                    .contains(QLatin1String("99888777000166")));
    // Neither refusal left a title in the list.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_TRUE(
        readReturnBytes(boleto, retornoBs("756", "11222333000181", "77"))
            .contains(QStringLiteral("linha 5, campo ocorrencia (posições 16 a 17): valor \"77\" não é um "
                                     "código de ocorrência")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // The limit must hold after a refusal as well as after a good read.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 7);
}

} // namespace
