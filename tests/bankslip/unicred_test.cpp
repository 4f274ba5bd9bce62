// Unicred RS (091): the nosso número digit, free field and printed number, the per-title records of both
// layouts against records built by hand from the bank's positions, and the code tables.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_unicred.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using O = TRUVeTipoOcorrencia;

// Googletest builds a new fixture for each test, so titles and account settings don't carry over
// from one test to the next. Inside a test they do: titles pile up in boleto's list until
// something clears it.
struct UnicredRSTest : ::testing::Test {
    TRUVeBoleto boleto;

    // Runs before the test body. The account set here supplies the 1234, 12345 and digit 6 found
    // in the expected records, so changing it invalidates the strings built by hand below.
    void SetUp() override { configurarConta(boleto, contaPadaria(TRUVeTipoCobranca::cobUnicredRS)); }

    // Appends a title to the slip's list, so a later remittance gets one more set of records for
    // every call. The dates are fixed because the records repeat them, 10 March 2025 as 10032025
    // in CNAB 240 and as 100325 in CNAB 400. The amount is left to the tests that write or decode
    // one.
    TRUVeTitulo* titulo(const char* carteira, const char* numero) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(carteira));
        t->SetNossoNumero(QString::fromLatin1(numero));
        t->SetVencimento(QDate(2025, 3, 10));
        t->DataDocumento = QDate(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("DOC-1");
        t->Sacado().NomeSacado = QStringLiteral("Cliente");
        t->Sacado().CNPJCPF = QStringLiteral("12345678909");
        t->Sacado().CEP = QStringLiteral("01310100");
        return t;
    }
    // Asks the slip for its bank class at the time of the call. A test that changes the billing
    // type must therefore call this again afterwards rather than keep an earlier pointer.
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
};

// Weights 2 to 7 from the right over the wallet's last two digits and the ten-digit number.
TEST_F(UnicredRSTest, CheckDigitFreeFieldAndPrintedNumber) {
    // The weights start again at 2 after 7, so the ten digits of the number take 2 to 7 and then 2
    // to 5, which leaves 6 for the wallet's last digit and 7 for the one before it. The digit is
    // 11 minus the remainder of the sum by 11, except that remainders 0 and 1 both give 0.
    const struct {
        const char* carteira;
        const char* numero;
        const char* digito;
        const char* impresso;
    } casos[] = {
        {"1", "1", "3", "01/0000000001-3"},   // 0*7 + 1*6 + 1*2 = 8: 11 - 8
        {"1", "3", "0", "01/0000000003-0"},   // 12: remainder 1
        {"1", "8", "0", "01/0000000008-0"},   // 22: remainder 0
        {"1", "9", "9", "01/0000000009-9"},   // 24: remainder 2
        {"123", "1", "0", "23/0000000001-0"}, // 2*7 + 3*6 + 2 = 34: remainder 1; "123" is fed as "23"
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.carteira, c.numero);
        EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QLatin1String(c.digito)) << c.carteira << c.numero;
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), QLatin1String(c.impresso));
        // Agency (4), account and digit (10), number (10) and its digit.
        const QString livre = QStringLiteral("1234") + QStringLiteral("0000123456") +
                              QString::fromLatin1(c.numero).rightJustified(10, QLatin1Char('0')) +
                              QLatin1String(c.digito);
        // The free field is 4 + 10 + 10 + 1 = 25 digits and holds neither due date nor amount, so
        // one expected string serves for all the barcodes the helper produces from this title.
        expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 91,
                                        [&](const QString& campoLivre) { EXPECT_EQ(campoLivre, livre); });
    }
}

// Three titles with different fines show which segments a title gets: no fine gives P and Q, a
// fine or an exemption gives P, Q and R. The numbering and totals are then checked over that
// uneven mix, where a fixed count of segments per title would give wrong numbers.
TEST_F(UnicredRSTest, Cnab240SegmentsAsTheBankLaysThemOut) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* a = titulo("1", "1");
    a->SetValorDocumento(Currency(100.25));
    TRUVeTitulo* b = titulo("1", "3");
    b->SetValorDocumento(Currency(200.25));
    b->PercentualMulta = 2; // the fine of cmValorFixo without MultaValorFixo: 2% of 200,25 in cents
    TRUVeTitulo* c = titulo("1", "8");
    c->SetValorDocumento(Currency(10));
    c->PercentualMulta = 1;
    c->CodigoMulta = TRUVeCodigoMulta::cmIsento; // still an R, with a zero fine

    const QStringList l = remessaRecords(boleto);
    // File and lot headers, then P and Q, then P, Q and R twice, then the lot and file trailers:
    // 12 records. This has to stop the test on a mismatch, since the fixed indexes below would
    // otherwise read the wrong record or run past the list.
    ASSERT_EQ(l.size(), 2 + 2 + 3 + 3 + 2);
    for (const QString& r : l)
        EXPECT_EQ(r.size(), 240);
    // The pairs give a position counted from 1 and the text that starts there; columns not named
    // are blank. The string at 78 is the due date 10032025 followed by 100,25 as 10025 cents in
    // fifteen digits.
    const QString p1 = cnabLine(240, {{1, "0910001300001P"},
                                      {16, "01012345000000012345606"},
                                      {38, "00000000013"},
                                      {57, "00"},
                                      {63, "DOC-1"},
                                      {78, "10032025000000000010025"},
                                      {107, "N"},
                                      {109, "N20022025"},
                                      {118, "5"},
                                      {127, "0000000000000000"},
                                      {143, "00000000000000000000000"},
                                      {181, "000000000000000"},
                                      {221, "300"},
                                      {228, "090000000000"}});
    // Compared as std::string so that a failure prints both lines as readable text and the
    // differing column can be found.
    EXPECT_EQ(l[2].toStdString(), p1.toStdString());
    // After the movement 01 comes person type 1 and the 11-digit CPF filled with zeros to 15. The
    // payer's name keeps its lower case here, unlike in the CNAB 400 detail, where the same name
    // goes out in capitals.
    const QString q1 = cnabLine(240, {{1, "0910001300002Q"},
                                      {16, "011000012345678909Cliente"},
                                      {129, "01310100"},
                                      {154, "0000000000000000"}});
    EXPECT_EQ(l[3].toStdString(), q1.toStdString());
    // Title 1: P, Q and R at 4, 5 and 6; title 2 starts at 7 whatever title 1 wrote.
    EXPECT_EQ(at(l[4], 9, 6), QStringLiteral("00004P"));
    EXPECT_EQ(at(l[6], 9, 6), QStringLiteral("00006R"));
    // 2% of 200,25 is 4,005, and the record carries 401 cents, so the half cent is rounded up.
    // Cutting it off would give 400 and fail here.
    EXPECT_EQ(l[6], cnabLine(240, {{1, "0910001300006R"}, {16, "01"}, {66, "1"}, {75, "000000000000401"}}));
    EXPECT_EQ(at(l[7], 9, 6), QStringLiteral("00007P"));
    EXPECT_EQ(at(l[9], 9, 6), QStringLiteral("00009R"));
    // The exempt title has a percentage of 1, which must not reach the amount: code 3 goes with
    // fifteen zeros.
    EXPECT_EQ(at(l[9], 66, 1), QStringLiteral("3"));
    EXPECT_EQ(at(l[9], 75, 15), QStringLiteral("000000000000000"));
    // The lot trailer counts what was written and carries the titles' count and sum.
    const QString lote = l[l.size() - 2];
    // Eight segments plus the lot's own header and trailer make 10. The sum is 100,25 + 200,25 +
    // 10,00 = 310,50, written as 31050 cents. The file trailer below adds the file header and
    // itself to reach 12.
    EXPECT_EQ(at(lote, 18, 6), QStringLiteral("000010"));
    EXPECT_EQ(at(lote, 24, 6), QStringLiteral("000003"));
    EXPECT_EQ(at(lote, 30, 17), QStringLiteral("00000000000031050"));
    EXPECT_EQ(at(l.last(), 24, 6), QStringLiteral("000012"));
}

// One title is sent four times with a different fine, which also shows that generating a
// remittance doesn't consume the title or keep the previous fine.
TEST_F(UnicredRSTest, FineOfSegmentRByCode) {
    const struct {
        TRUVeCodigoMulta codigo;
        bool valorFixo;
        // Read as money when valorFixo is true, so 5.5 is 5,50 or 550 cents. Otherwise it is a
        // percentage, which cmValorFixo turns into an amount and cmPercentual sends as it stands
        // with two decimals, 2.5 becoming 250.
        double multa;
        // The code at position 66 joined to the fifteen digits at 75; the columns between them are
        // left out of the comparison.
        const char* campo;
    } casos[] = {
        {TRUVeCodigoMulta::cmValorFixo, true, 5.5, "1000000000000550"},
        {TRUVeCodigoMulta::cmValorFixo, false, 2.5, "1000000000000500"}, // 2,5% of 200,00
        {TRUVeCodigoMulta::cmPercentual, false, 2.5, "2000000000000250"},
        {TRUVeCodigoMulta::cmIsento, false, 2.5, "3000000000000000"},
    };
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* t = titulo("1", "1");
    t->SetValorDocumento(Currency(200));
    for (const auto& c : casos) {
        t->CodigoMulta = c.codigo;
        t->MultaValorFixo = c.valorFixo;
        t->PercentualMulta = c.multa;
        const QStringList l = remessaRecords(boleto);
        // Two headers, P, Q, R and two trailers, which puts the R at index 4. The exempt case must
        // reach 7 as well, because it still writes its R.
        ASSERT_EQ(l.size(), 7);
        EXPECT_EQ(at(l[4], 66, 1) + at(l[4], 75, 15), QLatin1String(c.campo));
    }
}

TEST_F(UnicredRSTest, Cnab400DetailAsTheBankLaysItOut) {
    TRUVeTitulo* t = titulo("1", "1");
    t->SetValorDocumento(Currency(100.25));
    // Typed in lower case to show that the record is written in capitals: it comes back as SEU 1,
    // just as the name and address do.
    t->SeuNumero = QStringLiteral("seu 1");
    t->Sacado().Logradouro = QStringLiteral("Rua A");
    t->Sacado().Numero = QStringLiteral("10");
    t->Sacado().Cidade = QStringLiteral("Porto Alegre");
    t->Sacado().UF = QStringLiteral("RS");
    const QStringList l = remessaRecords(boleto);
    // Header, detail and trailer. With no message on the title there is no instructions record, so
    // the detail is record 000002 of the file.
    ASSERT_EQ(l.size(), 3);
    // Positions 21 to 37 run together 0, wallet 001, agency 01234, account 0012345 and its digit
    // 6. The number with its check digit, 00000000013, ends two separate fields, at 82 and at 203,
    // so a change to the digit rule shows up twice. The CPF takes 14 digits here against 15 in
    // CNAB 240.
    const QString esperado = cnabLine(400, {{1, "101234500000001234560001012340012345"},
                                            {37, "6SEU 1"},
                                            {63, "09100000000000000013"},
                                            {83, "00000000000"},
                                            {106, "0"},
                                            {109, "01DOC-1"},
                                            {121, "1003250000000010025"},
                                            {140, "00000000000200225"},
                                            {157, "0000"},
                                            {161, "0000000000000000000"},
                                            {180, "000000000000000000000013"},
                                            {204, "00000000000000001"},
                                            {221, "00012345678909"},
                                            {235, "CLIENTE"},
                                            {275, "RUA A 10"},
                                            {327, "01310100PORTO ALEGRE"},
                                            {355, "RS"},
                                            {395, "000002"}});
    EXPECT_EQ(l[1], esperado);
    // The bank's name is filled with blanks up to position 94, so the comparison covers the width
    // of the field as well as the text.
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("091UNICRED        "));
    EXPECT_EQ(at(l[0], 108, 3), QStringLiteral("113"));
}

// The messages after the first make the instructions record after the detail, in capitals without accents,
// numbered in the file before the trailer.
TEST_F(UnicredRSTest, Cnab400InstructionsRecordInCapitals) {
    TRUVeTitulo* t = titulo("1", "1");
    t->SetValorDocumento(Currency(10));
    // "primeira" must not open the instructions record: the second message starts at position 2
    // and the third at 82, in columns of 80. The other two carry ã, é, ó and ç to check that
    // accented letters become plain capitals and keep their place instead of being dropped.
    t->Mensagem << QStringLiteral("primeira") << QStringLiteral("Não receber após")
                << QStringLiteral("juros ç");
    const QStringList l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(at(l[2], 1, 1), QStringLiteral("2"));
    EXPECT_EQ(at(l[2], 2, 80).trimmed(), QStringLiteral("NAO RECEBER APOS"));
    EXPECT_EQ(at(l[2], 82, 80).trimmed(), QStringLiteral("JUROS C"));
    EXPECT_EQ(at(l[2], 367, 3), QStringLiteral("001"));
    // Detail 2, instructions 3, trailer 4. The extra record takes its own place in the sequence,
    // so the trailer's number moves on by one.
    EXPECT_EQ(at(l[2], 395, 6), QStringLiteral("000003"));
    EXPECT_EQ(at(l[3], 1, 1), QStringLiteral("9"));
    EXPECT_EQ(at(l[3], 395, 6), QStringLiteral("000004"));
}

TEST_F(UnicredRSTest, CodeTables) {
    // The pointer is kept through the whole test while the layout changes on boleto. The expected
    // answers change with it, so the bank class must read the slip's current layout at each call
    // and not store it.
    TRUVeBancoClass* b = banco();
    // Return codes and remittance codes are separate tables with different fallbacks. An unknown
    // return code becomes "other occurrences", while an unknown remittance code, 77 below, becomes
    // a registration.
    EXPECT_EQ(b->CodOcorrenciaToTipo(32), O::toRetornoInstrucaoRejeitada);
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoAcertoControleParticipante),
              QStringLiteral("21-Confirma Recebimento de Instrução de Não Protestar"));
    // An unknown code keeps its own reading rather than pass for a confirmed entry.
    EXPECT_EQ(b->CodOcorrenciaToTipo(99), O::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoOutrasOcorrencias), QStringLiteral("99"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoOutrasOcorrencias),
              QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(2), O::toRemessaBaixar);
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(77), O::toRemessaRegistrar);
    // The same occurrence can have different codes in the two layouts. Where a layout has none of
    // its own the code falls back to 01, the one for registration: not protesting is 10 in CNAB
    // 400 but 01 in CNAB 240, and changing the participant's control is 22 in CNAB 240 but 01 in
    // CNAB 400.
    const struct {
        O tipo;
        const char* c240;
        const char* c400;
    } remessa[] = {{O::toRemessaCancelarInstrucaoProtestoBaixa, "25", "18"},
                   {O::toRemessaAlterarControleParticipante, "22", "01"},
                   {O::toRemessaNaoProtestar, "01", "10"},
                   {O::toRemessaRegistrar, "01", "01"}};
    // The last assignment in the loop leaves CNAB 400 in force, and the first two motive checks
    // after it depend on that.
    for (const auto& r : remessa) {
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
        EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(r.tipo), QLatin1String(r.c240));
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(r.tipo), QLatin1String(r.c400));
    }
    // Motives by layout, through the family table.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoBaixadoInstAgencia, 5),
              QStringLiteral("05 - Outros Motivos"));
    // A number of three digits is cut to its first two, so 123 reads as 12. Codes missing from the
    // table get spaces around the hyphen, while those found in it, such as 08 below, have none.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoBaixadoInstAgencia, 123),
              QStringLiteral("12 - Outros Motivos"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoRegistroRecusado, 8),
              QStringLiteral("08-Nosso Número Inválido"));
    // Qt treats a null and an empty string as equal, so this accepts either one as "no
    // description".
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoLiquidado, 0), QString());
}

// A hand-made CNAB 400 return: a settlement with its motive and an unknown code with blank motives.
TEST_F(UnicredRSTest, Cnab400ReturnReadsOccurrencesAndMotives) {
    // The reader compares this code with the header's company field. It has to match 123456 below,
    // or the good file would be refused before a title is read.
    boleto.Cedente()->CodigoCedente = QStringLiteral("123456");
    const QString header = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                          {27, "00000000000000123456PADARIA"},
                                          {77, "091UNICRED"},
                                          {109, "00007"},
                                          {395, "000001"}});
    const QString liquidado = cnabLine(400, {{1, "1"},
                                             {26, "1234       123456"},
                                             {71, "0000000001"},
                                             {109, "06"},
                                             {153, "0000000010025"},
                                             {319, "00"},
                                             {395, "000002"}});
    // Nothing is placed at 319, so the motive columns stay blank. That is the case that must end
    // as "Sem Motivo" rather than as code 00.
    const QString outro = cnabLine(400, {{1, "1"},
                                         {26, "1234       123456"},
                                         {71, "0000000003"},
                                         {109, "99"},
                                         {153, "0000000000500"},
                                         {395, "000003"}});
    const QString trailer = cnabLine(400, {{1, "9"}, {395, "000004"}});
    // Each line, the last included, ends in CR LF. Latin-1 gives one byte per character, so
    // columns in the text are also columns in the bytes.
    const auto arquivo = [](const QStringList& l) {
        return (l.join(QStringLiteral("\r\n")) + "\r\n").toLatin1();
    };

    // The helper returns the error message, empty when the file was accepted. The count and the
    // two titles read below make sense only after that.
    ASSERT_EQ(readReturnBytes(boleto, arquivo({header, liquidado, outro, trailer})), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    const TRUVeTitulo* a = boleto.ListadeBoletos()[0];
    EXPECT_EQ(a->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(a->ValorDocumento(), Currency(100.25));
    EXPECT_EQ(a->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Titulo pago com dinheiro")});
    const TRUVeTitulo* b = boleto.ListadeBoletos()[1];
    EXPECT_EQ(b->OcorrenciaOriginal.Tipo, O::toRetornoOutrasOcorrencias);
    EXPECT_EQ(boleto.Banco()->BancoClass()->TipoOcorrenciaToDescricao(b->OcorrenciaOriginal.Tipo),
              QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Sem Motivo")});

    // Another bank, another assignor, a line of another width, a file cut short: refused, nothing applied.
    QString deOutroBanco = header;
    // replace() counts from 0 while the layouts count from 1: index 76 is position 77, the bank's
    // code, and index 40 below is position 41, the last six digits of the company field.
    deOutroBanco.replace(76, 3, QStringLiteral("237"));
    QString outroCedente = header;
    outroCedente.replace(40, 6, QStringLiteral("654321"));
    // The third file drops the last character of the detail, leaving 399. The fourth is half a
    // header with neither detail nor trailer.
    const QByteArray ruins[] = {arquivo({deOutroBanco, liquidado, trailer}),
                                arquivo({outroCedente, liquidado, trailer}),
                                arquivo({header, liquidado.left(399), trailer}), arquivo({header}).left(200)};
    for (const QByteArray& ruim : ruins) {
        // The good file left two titles behind. Clearing them first makes the count of 0 below
        // speak for this read alone.
        boleto.ListadeBoletos().Clear();
        EXPECT_FALSE(readReturnBytes(boleto, ruim).isEmpty()) << ruim.left(120).toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    }
}

// Unicred SC through Bradesco: wallet "9" held "009", "09" in the free field and fed to the digit with the
// 11-digit number; CNAB 240 refused before any file exists.
TEST_F(UnicredRSTest, UnicredScSlipAndNoCnab240) {
    // Must come before the title is created: the wallet is filled out by the rules of the bank in
    // force when it is set, which is why "9" is held as "009" here.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobUnicredSC);
    TRUVeTitulo* t = titulo("9", "1");
    EXPECT_EQ(t->Carteira(), QStringLiteral("009"));
    // 0*2 + 9*7 + 1*2 = 65: remainder 10, digit 1.
    EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QStringLiteral("1"));
    t->SetValorDocumento(Currency(123.45));
    // The barcode is taken apart by a separate decoder rather than compared with the bank's own
    // pieces. The free field is 4 + 2 + 11 + 7 + 1 = 25 digits: agency, two-digit wallet, number
    // without its check digit, account without its digit, and a closing 0.
    const QString cb = boleto.Banco()->MontarCodigoBarras(t);
    const DecodedBarcode d = decodeBarcode(cb);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.banco, 237);
    EXPECT_EQ(d.campoLivre, QStringLiteral("1234") + QStringLiteral("09") + QStringLiteral("00000000001") +
                                QStringLiteral("0012345") + QStringLiteral("0"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    // Passing erro makes the helper hand back the refusal as text together with an empty list, so
    // the message can be checked for naming the layout.
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("CNAB 240"))) << erro.toStdString();
}

// Unicred SC's own CNAB 400 detail: the Bradesco wallet 009, the fine at 066-070, the kind of document at
// 148-149 and the first message line at 315-326.
TEST_F(UnicredRSTest, UnicredScCnab400DetailAndKinds) {
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobUnicredSC);
    TRUVeTitulo* t = titulo("9", "1");
    t->SetValorDocumento(Currency(123.45));
    t->SeuNumero = QStringLiteral("seu 1");
    t->PercentualMulta = 2.5;
    t->Sacado().Logradouro = QStringLiteral("Rua A");
    t->Sacado().Numero = QStringLiteral("10");
    t->Sacado().Bairro = QStringLiteral("Centro");
    t->Sacado().Cidade = QStringLiteral("Florianopolis");
    t->Sacado().UF = QStringLiteral("SC");
    // The first message line goes into the detail; a second one makes the message record.
    t->Mensagem << QStringLiteral("Pagar ate o vencimento") << QStringLiteral("Linha 2");
    QStringList l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("237BRADESCO       "));
    // The fine of 2,5% is 20250 at 66: a 2 and then 0250, the percentage with two decimals. The
    // number and its digit follow, 00000000001 and 1. "Pagar ate o vencimento" is cut to the 12
    // columns before the postcode, so what remains is "PAGAR ATE O" and a blank.
    const QString esperado = cnabLine(400, {{1, "1"},
                                            {21, "0009012340012345"},
                                            {37, "6SEU 1"},
                                            {63, "000202500000000000110000000000"},
                                            {93, "2"},
                                            {106, "2"},
                                            {109, "01DOC-1"},
                                            {121, "1003250000000012345"},
                                            {140, "0000000001N2002250000"},
                                            {161, "0000000000000000000"},
                                            {180, "0000000000000000000000000000000000000000100012345678909"},
                                            {235, "CLIENTE"},
                                            {275, "RUA A 10"},
                                            {315, "PAGAR ATE O 01310100CENTRO"},
                                            {355, "FLORIANOPOLIS"},
                                            {393, "SC000002"}});
    EXPECT_EQ(l[1].toStdString(), esperado.toStdString());
    EXPECT_EQ(l[2].size(), 400);
    EXPECT_EQ(at(l[2], 395, 6), QStringLiteral("000003"));

    // No fine, no message: "0" and zeros at 066-070, blanks at 315-326 and no message record.
    t->PercentualMulta = 0;
    // The same title is sent again, so the old messages have to go or the file would still have
    // four records.
    t->Mensagem.clear();
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(at(l[1], 66, 5), QStringLiteral("00000"));
    EXPECT_EQ(at(l[1], 315, 12), QString(12, QLatin1Char(' ')));

    // The text is trimmed before the lookup, so " DM " gives 01. A two-character text the table
    // doesn't know, "XX", passes unchanged, while "DMI" and "X" have no two-character code and
    // stop the whole remittance.
    const struct {
        const char* especie;
        const char* codigo; // empty: refused
    } especies[] = {{" DM ", "01"}, {"REC", "05"}, {"OU", "99"}, {"XX", "XX"}, {"DMI", ""}, {"X", ""}};
    for (const auto& e : especies) {
        t->EspecieDoc = QString::fromLatin1(e.especie);
        // Declared inside the loop so that a message from an earlier refusal can't satisfy the
        // checks of a later one.
        QString erro;
        l = remessaRecords(boleto, &erro);
        // Tests the first character, so an empty expected code selects the refusal branch. There
        // the message must name the title by its 11-digit number and quote the kind as it was
        // typed.
        if (*e.codigo) {
            ASSERT_EQ(l.size(), 3) << erro.toStdString();
            EXPECT_EQ(at(l[1], 148, 2), QLatin1String(e.codigo)) << e.especie;
        } else {
            EXPECT_TRUE(l.isEmpty()) << e.especie;
            EXPECT_TRUE(erro.contains(QStringLiteral("Título 00000000001"))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("\"%1\"").arg(QLatin1String(e.especie))))
                << erro.toStdString();
        }
    }
}

} // namespace
