// HSBC: CSB and CNR title numbers, check characters and Julian dates, sizes by each title's wallet, barcodes
// and lines of both products, the CSB remittance against records built from the bank's positions, and the
// CNAB 400 and 240 return readers.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_hsbc.h"
#include "bankslip/banks/ruve_banco_hsbc_records.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace hrec = talvex::bankslip::hsbc;

// Shared set-up: the fixture uses it, tests that build a second component call it, and
// expectReturnsRefused receives it as a function. The layout is set here too, so a test that wants
// a CNAB 240 remittance has to overwrite it after this call.
void hsbcConfigurar(TRUVeBoleto& boleto) {
    configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobHSBC,
                             .agenciaDigito = "0",
                             .contaDigito = "6",
                             .codigoCedente = "1234567",
                             .convenio = "12345"});
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
}

// Adds one title through novoTitulo and names it by position, which is why the golden records
// carry NF1 with S1 and NF2 with S2, and the refusal messages start with NF1. The count must be
// read before novoTitulo adds the title. A wallet or number that the bank refuses makes the call
// throw, which some tests rely on.
TRUVeTitulo* hsbcTitulo(TRUVeBoleto& boleto, const char* carteira, const char* nosso, double valor = 123.45) {
    // Numbered by its place in the list, counting itself.
    const int n = boleto.ListadeBoletos().Count() + 1;
    return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                               .nosso = QString::fromLatin1(nosso),
                               .valor = valor,
                               .numeroDocumento = QStringLiteral("NF%1").arg(n),
                               .seuNumero = QStringLiteral("S%1").arg(n),
                               .especie = "DP"});
}

// The component is rebuilt for each test, so numbering starts again at 1 and a changed setting
// doesn't reach the next test. titulo() works on this component only; tests with a component of
// their own call hsbcTitulo directly.
struct HsbcTest : ::testing::Test {
    TRUVeBoleto boleto;
    void SetUp() override { hsbcConfigurar(boleto); }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso, double valor = 123.45) {
        return hsbcTitulo(boleto, carteira, nosso, valor);
    }
};

// CSB example: 12345 and 00678 give 1234500678. Weights 2 to 7 from the right sum to 126,
// remainder 5, and 11 - 5 is the final 6. CNR example: 42 has D1 = 6, so 4264 + 1234567 + 100325
// (due 10 March 2025) = 1339156, whose digit is the final 9.
TEST_F(HsbcTest, TitleNumbersAndJulianDates) {
    const struct {
        const char* carteira;
        const char* nosso;
        const char* campo;
    } casos[] = {
        // CSB: agreement and five digits, modulus 11 with weights 2 to 7.
        {"CSB", "678", "12345006786"},
        {"1", "9", "12345000095"},
        // CNR: D1, "4", and the digit of number + D1 + "4", code and due date added.
        {"CNR", "1234567890123", "1234567890123-043"},
        {"2", "42", "0000000000042-649"},
    };
    // The rows pair each product's name with its number, "CSB" with "1" and "CNR" with "2", so
    // both spellings have to reach the same formula. The loop runs before the assignor's code is
    // changed below, because the CNR digits depend on that code.
    for (const auto& c : casos)
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo(c.carteira, c.nosso)),
                  QString::fromLatin1(c.campo))
            << c.carteira << " " << c.nosso;
    // A code that makes the CNR sum longer than fifteen digits has no digit of the bank: refused.
    boleto.Cedente()->CodigoCedente = QStringLiteral("9999999999999999");
    // The code alone has sixteen digits, so the sum passes fifteen whatever the title number and
    // date are. Building the title stays inside the lambda, so a refusal at either step is caught.
    EXPECT_TRUE(refusalMessage([&] {
                    boleto.Banco()->MontarCampoNossoNumero(titulo("CNR", "1"));
                }).contains(QStringLiteral("15 dígitos")));
    const struct {
        QDate data;
        const char* juliana;
    } datas[] = {{QDate(2024, 1, 1), "0014"}, {QDate(2024, 12, 31), "3664"}, {QDate(), "0000"}};
    // Three digits for the day of the year, then the last digit of the year: 1 January 2024 is 001
    // and 4, while 31 December of that leap year is day 366, giving 3664. A null date gives four
    // zeros instead of a refusal.
    for (const auto& d : datas)
        EXPECT_EQ(TRUVeBancoHSBC::CalcularDataJuliana(d.data), QString::fromLatin1(d.juliana));
}

// CSB numbers are padded to five digits and CNR ones to thirteen. The size has to come from the
// title's own wallet, since one component can hold titles of both products at the same time.
TEST_F(HsbcTest, SizeFollowsEachTitlesWallet) {
    // A CSB title first, then a CNR one: each keeps its own size, whatever came before.
    TRUVeTitulo* csb = titulo("CSB", "1");
    // Both titles exist before either number is read. A size remembered from the wallet used last
    // would show up as a wrong width in one of the two expectations below.
    TRUVeTitulo* cnr = titulo("CNR", "1234567890123");
    EXPECT_EQ(csb->NossoNumero(), QStringLiteral("00001"));
    EXPECT_EQ(cnr->NossoNumero(), QStringLiteral("1234567890123"));
    // Six digits don't fit the five of CSB, though they would fit a CNR title. The number is
    // refused, not cut.
    EXPECT_FALSE(refusalMessage([&] { titulo("CSB", "123456"); }).isEmpty());
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 13) << "no bank setting changes";
    // Wallets stored as "001" and "002" are the two products.
    EXPECT_EQ(titulo("001", "5")->NossoNumero(), QStringLiteral("00005"));
    EXPECT_EQ(titulo("002", "5")->NossoNumero(), QStringLiteral("0000000000005"));
    // Without a wallet there is no size to pad or check the number against, so the order is fixed:
    // wallet first, then number.
    EXPECT_EQ(refusalMessage([&] { titulo("", "1"); }),
              QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    // Printed after a CSB title, a CNR one reads as it does alone.
    TRUVeBoleto sozinho;
    // This component never sees a CSB title and serves as the reference. Code, number and due date
    // are the same in both, so a difference could only come from state left behind by the CSB
    // titles above.
    hsbcConfigurar(sozinho);
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(cnr),
              sozinho.Banco()->MontarCampoNossoNumero(hsbcTitulo(sozinho, "CNR", "1234567890123")));
    // The printed assignor code follows the title's wallet as well: agency and code for CSB, the
    // code alone for CNR.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(csb), QStringLiteral("1234-1234567"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(cnr), QStringLiteral("1234567"));
}

// The helper builds barcodes for several due dates and hands the 25-character free field to the
// callback. For CSB that field has no date in it and stays constant: 12345006786 is the number
// with its digit, 1234 the agency, 1234506 the account 12345 with its digit 6 written as 06, then
// 001.
TEST_F(HsbcTest, BarcodesAndLinesOfBothProducts) {
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), titulo("CSB", "678"), 399, [](const QString& livre) {
        EXPECT_EQ(livre, QStringLiteral("1234500678612341234506001"));
    });
    // The Julian due date moves with the case: 21 and 22 February are days 052 and 053 of 2025.
    TRUVeTitulo* cnr = titulo("CNR", "1234567890123");
    // The CNR field is the code 1234567, the thirteen digits of the number, the Julian due date
    // and a closing 2: 7 + 13 + 4 + 1 = 25. The callback asks the title for its due date on each
    // call, because the helper changes it; 21 February 2025 gives 0525.
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), cnr, 399, [&](const QString& livre) {
        EXPECT_EQ(livre.left(20), QStringLiteral("12345671234567890123"));
        EXPECT_EQ(livre.mid(20), TRUVeBancoHSBC::CalcularDataJuliana(cnr->Vencimento()) + QLatin1Char('2'));
    });
    TRUVeTitulo* outra = titulo("CSB", "1");
    // The title is numbered under a valid wallet and changed afterwards. SetCarteira itself takes
    // "3"; the refusal is expected only when the barcode is built, so that step has to check the
    // wallet again.
    outra->SetCarteira(QStringLiteral("3"));
    EXPECT_EQ(refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(outra); }),
              QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
}

// Three titles give five records: header, three details and trailer, each ending in its sequence
// number at 395-400. The first title is the plain case, the second fills the optional fields, and
// the third swaps the fine for an abatement. In cnabLine, positions count from 1 as in the bank's
// layout.
TEST_F(HsbcTest, GoldenCsbCnab400) {
    titulo("CSB", "678", 100.00);
    // Each setting here shows up in the third record. The due date is 10 March 2025, so 15 March
    // means five days both for the fine and for the protest. "XY" isn't translated the way "DP"
    // becomes 01: it goes out as it stands.
    TRUVeTitulo* t2 = titulo("CSB", "9", 50.25);
    t2->Instrucao1 = QStringLiteral("73");
    t2->PercentualMulta = 2;
    t2->DataMoraJuros = QDate(2025, 3, 15);
    t2->SetDataProtesto(QDate(2025, 3, 15));
    t2->DataDesconto = QDate(2025, 3, 1);
    t2->ValorDesconto = Currency(1.5);
    t2->EspecieDoc = QStringLiteral("XY");
    t2->Sacado().Pessoa = TRUVePessoa::pJuridica;
    t2->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");
    // An abatement order writes the abatement, whatever the instruction.
    TRUVeTitulo* t3 = titulo("CSB", "10", 10);
    // Same instruction and fine as the second title, so the order type is what decides the content
    // of 206-218.
    t3->Instrucao1 = QStringLiteral("73");
    t3->PercentualMulta = 2;
    t3->ValorAbatimento = Currency(2);
    t3->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaConcederAbatimento;
    t3->Sacado().Pessoa = TRUVePessoa::pOutras;

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // ASSERT, not EXPECT: the lines below index r[0] to r[4], and a refused remittance leaves the
    // list empty. The error text is printed to show why.
    ASSERT_EQ(r.size(), 5) << erro.toStdString();
    expectSameFields(hrec::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "012345512340123456"},
                                    {47, "PADARIA PAO QUENTE"},
                                    {77, "399HSBC"},
                                    {95, "20022501600BPI  LANCV08"},
                                    {395, "000001"}}));
    // The CEP's digits around its hyphen: 01310 and 100.
    expectSameFields(hrec::detalhe(), r[1],
                     cnabLine(400, {{1, "10211222333000181012345512340123456"},
                                    {38, "S1"},
                                    {63, "1234500678600000000000000000000000000000000001"},
                                    {109, "01NF1"},
                                    {121, "100325000000001000039900000"},
                                    {148, "01N2002250000"},
                                    {161, "0000000000000000000000000000000000000000000000000000000000"},
                                    {219, "0100012345678909JOSE DA SILVA"},
                                    {275, "RUA A10"},
                                    {315, "CENTRO      01310100SAO PAULO      SP"},
                                    {394, "9000002"}}));
    // The discount is written twice in 74-107, each time as 010325 and 00000000150, and once more
    // at 174-192. The fine fills 206-218 as six blanks, 0200 for 2 % and 005 for the days from 10
    // to 15 March. The 05 at 392 is the days to protest, and 02 at 219 marks a company.
    expectSameFields(hrec::detalhe(), r[2],
                     cnabLine(400, {{1, "10211222333000181012345512340123456"},
                                    {38, "S2"},
                                    {63, "1234500009501032500000000150010325000000001501"},
                                    {109, "01NF2"},
                                    {121, "100325000000000502539900000"},
                                    {148, "XYN2002257300"},
                                    {161, "000000000000001032500000000001500000000000000      0200005"},
                                    {219, "0200012345678909JOSE DA SILVA"},
                                    {275, "RUA A10"},
                                    {315, "CENTRO      01310100SAO PAULO      SPFIADOR"},
                                    {392, "059000003"}}));
    EXPECT_EQ(at(r[3], 109, 2), QStringLiteral("04"));
    // 206-218 hold the abatement of 2.00 as 0000000000200, where the second title has its fine.
    // The closing 99 is already the next field, the payer type for pOutras.
    EXPECT_EQ(at(r[3], 206, 15), QStringLiteral("000000000020099"));
    // The trailer is compared whole, not field by field, so the blanks between its first digit and
    // its sequence number count too.
    EXPECT_EQ(r[4], cnabLine(400, {{1, "9"}, {395, "000005"}}));
}

// A refused remittance has to return no records and a message that names the title when the title
// is the cause. From 10 March to 30 June there are 21 + 30 + 31 + 30 = 112 days, three digits for
// the two positions, 392-393, that the protest days have in the record.
TEST_F(HsbcTest, RefusedRemittances) {
    const struct {
        const char* caso;
        std::function<void(TRUVeBoleto&)> ajuste;
        const char* mensagem;
    } casos[] = {
        {"CNR", [](TRUVeBoleto& b) { hsbcTitulo(b, "CNR", "1"); }, "NF1: a remessa CNAB 400 do HSBC leva só"},
        {"protesto", [](TRUVeBoleto& b) { hsbcTitulo(b, "CSB", "1")->SetDataProtesto(QDate(2025, 6, 30)); },
         "NF1: 112 dias de protesto"},
        {"240",
         [](TRUVeBoleto& b) {
             hsbcTitulo(b, "CSB", "1");
             b.LayoutRemessa = TRUVeLayoutRemessa::c240;
         },
         "Não permitido para o layout deste banco."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new component for each row: the title is then the first of its list, as NF1 in the
        // messages requires, and the layout changed by the last row stays out of the others.
        TRUVeBoleto b;
        hsbcConfigurar(b);
        c.ajuste(b);
        QString erro;
        EXPECT_TRUE(remessaRecords(b, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
}

// The expected values are cut out of the file's own detail line by position, so the test checks
// which field each property comes from without repeating the data. The three lines are header, one
// detail and trailer.
TEST_F(HsbcTest, SuppliedCsbReturnReadsAsItsLine) {
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/hsbc.ret"));
    const QStringList linhas = fixtureLines(bytes);
    ASSERT_EQ(linhas.size(), 3);
    // The assignor is then taken from the header, as the agency check at the end shows. Without
    // this switch a header of another account refuses the file, which BadReturnsApplyNothing
    // expects.
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    const QString& l = linhas[1];
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->SeuNumero, at(l, 38, 25));
    EXPECT_EQ(t->NumeroDocumento, at(l, 117, 10));
    EXPECT_EQ(t->NossoNumero().right(5), at(l, 132, 5)) << "the title's five digits of the CSB number";
    EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(l, 109, 2));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroConfirmado);
    // With "yy" QDate::fromString places the year in the 1900s, so 25 reads as 1925; adding a
    // hundred years brings it to 2025.
    EXPECT_EQ(t->DataOcorrencia, QDate::fromString(at(l, 111, 6), QStringLiteral("ddMMyy")).addYears(100));
    EXPECT_EQ(t->Vencimento(), QDate::fromString(at(l, 147, 6), QStringLiteral("ddMMyy")).addYears(100));
    // Both sides are whole cents, since the field has no decimal separator and the last two of its
    // thirteen digits are the cents.
    EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(l, 153, 13).toLongLong());
    EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido), at(l, 254, 13).toLongLong());
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{at(l, 319, 2)});
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Ocorrencia aceita")});
    EXPECT_EQ(boleto.Cedente()->Agencia(), at(linhas[0], 28, 4));
}

// A CNR return: its header names the product at 12-26.
QByteArray hsbcCnr(const QStringList& detalhes, const char* conta = "12345") {
    QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA CNR"},
                               {28, "1234"},
                               {47, "PADARIA"},
                               {77, "399"},
                               {95, "150325"},
                               {109, "00001234567"},
                               {389, "00007"}});
    // QString counts from 0 and cnabLine from 1: index 37 is position 38, the account. The
    // replacement needs exactly five characters, or everything after it shifts.
    h.replace(37, 5, QString::fromLatin1(conta));
    return cnab400ReturnFile(h, detalhes);
}

// One CNR detail with fixed values and three variable fields: occurrence at 109-110, the letter at
// 295 and five two-character motives at 319-328. Arguments need exactly 2, 1 and 10 characters,
// because replace() would otherwise change the length of the line and the reader refuses a wrong
// width.
QString hsbcCnrDetalhe(const char* ocorrencia, const char* motivos, const char* protesto = " ") {
    QString l = cnabLine(400, {{1, "11411222333000181"},
                               {63, "1234567890123"},
                               {83, "170325"},
                               {108, "2"},
                               {111, "140325ABC1234567"},
                               {147, "1003250000000012345"},
                               {176, "0000000000150"},
                               {254, "0000000012500"},
                               {267, "0000000000055"}});
    l.replace(108, 2, QString::fromLatin1(ocorrencia));
    l.replace(294, 1, QString::fromLatin1(protesto));
    l.replace(318, 10, QString::fromLatin1(motivos));
    return l;
}

TEST_F(HsbcTest, CnrReturnWithMotives) {
    boleto.NomeArqRetorno = QStringLiteral("cnr.ret");
    // The record carries only the digits, 11222333000181, at 4-17. The file is accepted, so the
    // comparison has to leave the punctuation of the stored number aside.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    const QByteArray arquivo =
        hsbcCnr({hsbcCnrDetalhe("02", "          "), hsbcCnrDetalhe("03", "  XY0309  "),
                 hsbcCnrDetalhe("22", "0000000000"), hsbcCnrDetalhe("99", "0000000000"),
                 hsbcCnrDetalhe("19", "0000000000", "A")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("1234567890123"));
    // Two properties read the same start: 117-122 gives ABC123 as the title's own number, and
    // 117-126 gives the whole ABC1234567 as the document number.
    EXPECT_EQ(t->SeuNumero, QStringLiteral("ABC123")) << "CNR: 117-122";
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("ABC1234567"));
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 17));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 14));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorRecebido, Currency(125));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.55);
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente")) << "the assignor is kept";

    const struct {
        int i;
        QStringList motivos;
        QStringList descricoes;
    } casos[] = {
        {0, {QStringLiteral("00")}, {QStringLiteral("00-Ocorrencia aceita")}},
        {1,
         {QStringLiteral("00"), QStringLiteral("XY"), QStringLiteral("03"), QStringLiteral("09")},
         {QStringLiteral("Sem Motivo"), QStringLiteral("XY - Outros Motivos"),
          QStringLiteral("03-Codigo da Ocorrencia Invalida"), QStringLiteral("Nosso numero duplicado")}},
        {4, {QStringLiteral("A")}, {QStringLiteral("A - Aceito")}},
    };
    // Ten blanks still give one motive, 00. In "  XY0309  " the leading blank pair also becomes
    // 00, the final one adds nothing, and XY, which has no description, gets the general text. For
    // occurrence 19 the motive is the letter at 295 and the pairs at 319 are not used.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(boleto.ListadeBoletos()[c.i]->MotivoRejeicaoComando, c.motivos);
        EXPECT_EQ(boleto.ListadeBoletos()[c.i]->DescricaoMotivoRejeicaoComando, c.descricoes);
    }
    const auto& cancelado = boleto.ListadeBoletos()[2]->OcorrenciaOriginal;
    EXPECT_EQ(cancelado.Tipo, TRUVeTipoOcorrencia::toRetornoTituloPagamentoCancelado);
    EXPECT_EQ(cancelado.TextoOcorrencia(), QStringLiteral("22-22-Titulo com Pagamento Cancelado"));
    EXPECT_EQ(boleto.ListadeBoletos()[3]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    // A code outside the bank's table refuses the file.
    expectOccurrenceRefused(boleto, hsbcCnr({hsbcCnrDetalhe("98", "0000000000")}), 2, 109, "98");
}

// Builds a whole file: file header, batch header, the given segments and the two trailers. Index
// 52 is the agency at 53-57 and index 157 the file number at 158-163. The file date sits at
// 144-151 of the first line, the credit date at 200-207 of the second.
QByteArray hsbc240(const QStringList& detalhes, const char* agencia = "01234") {
    QString h = cnabLine(240, {{1, "39900000"}, {59, "0000000123456"}, {73, "PADARIA"}, {143, "215032025"}});
    h.replace(52, 5, QString::fromLatin1(agencia));
    h.replace(157, 6, QStringLiteral("000007"));
    QStringList linhas;
    linhas << h << cnabLine(240, {{1, "39900011"}, {18, "2011222333000181"}, {200, "17032025"}}) << detalhes
           << cnabLine(240, {{1, "39900015"}}) << cnabLine(240, {{1, "39999999"}});
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

TEST_F(HsbcTest, Cnab240Return) {
    boleto.Cedente()->CodigoCedente = QStringLiteral("123456");
    boleto.NomeArqRetorno = QStringLiteral("hsbc240.ret");
    // Segments T and U together describe one title: T brings number, due date, face value and
    // motives, U the amounts and dates of payment. After the amount 000000000012345 come three
    // zeros, the paying bank.
    const QStringList t1{cnabSegment("399", 'T',
                                     {{16, "06"},
                                      {38, "1234567890123"},
                                      {58, "2"},
                                      {59, "NF1"},
                                      {74, "10032025"},
                                      {82, "000000000012345000"},
                                      {100, "01234"},
                                      {199, "000000000000150"},
                                      {214, "0015XY    "}}),
                         cnabSegment("399", 'U',
                                     {{16, "06"},
                                      {18, "000000000000055"},
                                      {78, "000000000012500"},
                                      {93, "000000000012350"},
                                      {138, "1403202517032025"}})};
    // Only a T segment: it still has to become a title, so t1 + t2 makes two titles out of three
    // segments.
    const QStringList t2{
        cnabSegment("399", 'T', {{16, "99"}, {38, "0000000000042"}, {58, "2"}, {97, "341"}})};
    // Index 15 is position 16, the occurrence. The title in t1 is valid, so code 77 of the second
    // one is enough to refuse the whole file.
    QStringList fora = t2;
    fora[0].replace(15, 2, QStringLiteral("77"));
    EXPECT_TRUE(
        readReturnBytes(boleto, hsbc240(t1 + fora))
            .contains(QStringLiteral("campo ocorrencia (posições 16 a 17): valor \"77\" não é um código de "
                                     "ocorrência que o banco 399 escreve no retorno CNAB 240")));
    ASSERT_EQ(readReturnBytes(boleto, hsbc240(t1 + t2)), QString());
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 15));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 3, 17));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("1234567890123"));
    EXPECT_EQ(t->SeuNumero, QStringLiteral("NF1"));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10)) << "day, month and four-digit year";
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->Liquidacao.Banco, 399) << "paying bank 000 is HSBC";
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.55);
    EXPECT_EQ(t->ValorPago, Currency(125));
    EXPECT_EQ(t->ValorRecebido, Currency(123.5));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 14));
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 17));
    // "0015XY    " splits into 00, 15 and XY, and the blank pairs at the end are dropped. The
    // texts depend on the occurrence: 00 is a cash payment here, under 06, but plain acceptance in
    // the CNR return above.
    EXPECT_EQ(t->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("XY")}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, (QStringList{QStringLiteral("00-Titulo pago com dinheiro"),
                                                              QStringLiteral("15-Titulo pago com cheque"),
                                                              QStringLiteral("XY - Outros Motivos")}));
    TRUVeTitulo* outro = boleto.ListadeBoletos()[1];
    EXPECT_EQ(outro->Liquidacao.Banco, 341);
    EXPECT_EQ(outro->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
}

// Each row spoils one thing in an otherwise readable file: account, CNPJ, a line of 399
// characters, a non-numeric occurrence, another agency in CNAB 240, and an end cut off. 804 is two
// lines of 400 with their two-character line ends, which leaves header and detail but no trailer.
TEST_F(HsbcTest, BadReturnsApplyNothing) {
    const QString bom = hsbcCnrDetalhe("06", "0000000000");
    const QStringList t{cnabSegment("399", 'T', {{16, "06"}, {38, "0000000000042"}, {58, "2"}})};
    expectReturnsRefused(
        hsbcConfigurar,
        {
            {"outra conta", hsbcCnr({bom}, "99999"), "Conta do arquivo inválido"},
            {"outro CNPJ", hsbcCnr({QString(bom).replace(3, 14, QStringLiteral("99999999000191"))}),
             "campo CNPJ/CPF do beneficiário"},
            {"largura", hsbcCnr({bom.left(399)}), "linha 2"},
            {"ocorrência", hsbcCnr({QString(bom).replace(108, 2, QStringLiteral("0X"))}), "linha 2"},
            {"240 de outra agência", hsbc240(t, "09999"), "não confere com o cadastro da conta escolhida"},
            {"truncado", hsbcCnr({bom}).left(804), "incompleto"},
        });
}

} // namespace
