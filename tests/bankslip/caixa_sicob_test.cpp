// Caixa SICOB: the nosso número by wallet and its digit, both free fields, the CNAB 240 and CNAB 400
// remittances against records built by hand from the bank's positions, and both returns, built here line by
// line as the bank lays them out.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_caixa_sicob_registros.h"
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
namespace sicob = talvex::bankslip::caixa_sicob;
using talvex::bankslip::CnabRecordLayout;

// Callers pass constData() of the returned temporary. That pointer stays valid because the
// temporary lives until the end of the full expression, which includes the whole cnabLine and
// comparison call.
QByteArray sicobZeros(int n) {
    return QByteArray(n, '0');
}

// Compares a written record with the expected one in two passes. Going field by field first makes
// a failure name the field that differs; the final comparison of the whole text also covers
// columns that no field of the layout describes. Parse errors are checked on the written record
// only.
void expectSicobFields(const CnabRecordLayout& layout, const QString& escrito, const QString& esperado) {
    const ParsedRecord e = parseCnabRecord(layout, esperado), w = parseCnabRecord(layout, escrito);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join(QLatin1Char('\n')).toStdString();
    for (const auto& f : layout.fields)
        EXPECT_EQ(w[f.id].toStdString(), e[f.id].toStdString()) << layout.name << " " << f.id;
    EXPECT_EQ(escrito.toStdString(), esperado.toStdString()) << layout.name;
}

// Googletest builds a new fixture for each TEST_F, so titles and settings never carry over from
// one test to another. Within a test they do: titles gather in the boleto and each changed setting
// stays until it is changed again.
struct CaixaSicobTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // These values come back in the expected records: the person is a CPF, so its kind is 1,
        // the time appears as 103015 in the file header, and the code 87000000123 is the agreement
        // 870 followed by the account 00000123.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobCaixaSicob,
                                 .cnpj = "12345678909",
                                 .conta = "123",
                                 .contaDigito = "6",
                                 .codigoCedente = "87000000123",
                                 .convenio = "870",
                                 .tipoInscricao = TRUVePessoaCedente::pFisica,
                                 .hora = QTime(10, 30, 15)});
        // The starting layout for every test here; those that need CNAB 400 switch it themselves
        // before building records.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    }
    // Adds a title to the boleto and returns it, without handing over ownership. The defaults feed
    // the golden records: interest of 0.50 is written as 50 cents, and the fine of 2 is a
    // percentage, written as 200 in CNAB 240 but turned into an amount in CNAB 400.
    TRUVeTitulo* titulo(const char* carteira = "SR", const char* nosso = "123", double valor = 123.45) {
        TRUVeTitulo* t = novoTitulo(
            boleto, {.carteira = QString::fromLatin1(carteira),
                     .nosso = QString::fromLatin1(nosso),
                     .valor = valor,
                     .especie = "DM",
                     .pagador = {.pessoa = TRUVePessoa::pJuridica, .documento = "11222333000181"}});
        t->ValorMoraJuros = 0.5;
        t->PercentualMulta = 2;
        return t;
    }
    // Ends every line with CRLF, the last one included, and encodes in Latin-1 so that an accented
    // letter takes one byte and one column. Returns the refusal message, which is empty when the
    // file was accepted.
    QString ler(const QStringList& linhas) {
        return readReturnBytes(boleto,
                               (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
};

// Digit: weights 9 down to 2 from the right, the remainder itself, 10 giving 0.
TEST_F(CaixaSicobTest, NossoNumeroByWalletAndItsDigit) {
    // Worked case for 8200000123: from the right, 3x9 + 2x8 + 1x7 = 50, then 2x9 + 8x8 = 82 for
    // the prefix, since the weights start again at 9 after eight digits. The sum 132 leaves 0
    // modulo 11, hence "-0". In the first row the 8 stands fifteenth from the right with weight 3,
    // so 50 + 24 = 74 leaves 8.
    const struct {
        const char* carteira;
        const char* convenio;
        TRUVeTipoCarteira tipo;
        const char* nosso;
        int tamanho;
        const char* campo;
    } casos[] = {
        {"SR", "870", TRUVeTipoCarteira::tctEletronica, "123", 15, "800000000000123-8"},
        // Agreement 870 on another kind of wallet: "82" and eight digits, in a size of 15.
        {"SR", "870", TRUVeTipoCarteira::tctSimples, "123", 15, "8200000123-0"},
        {"SR", "123", TRUVeTipoCarteira::tctSimples, "3", 10, "8200000003-0"}, // remainder 10
        {"SR", "123", TRUVeTipoCarteira::tctSimples, "2", 10, "8200000002-1"}, // remainder 1
        {"SR", "123", TRUVeTipoCarteira::tctSimples, "8", 10, "8200000008-0"}, // remainder 0
        {"CS", "870", TRUVeTipoCarteira::tctSimples, "123", 10, "0000000123-6"},
        {"CR", "870", TRUVeTipoCarteira::tctSimples, "123", 10, "9000000123-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        // Agreement and wallet kind are set before the title is created, so that it gets its
        // number under the settings of its own row.
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        boleto.Cedente()->TipoCarteira = c.tipo;
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        // The size held by the title and the digits shown in the field are separate things: under
        // agreement 870 with a simple wallet the title holds 15 characters while the field prints
        // ten digits.
        EXPECT_EQ(t->NossoNumero().size(), c.tamanho);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    }
    // Agency, operation, account in eight digits and a check digit. The weighting used for the
    // number, run over 123487000000123, sums to 212 and leaves 3.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(boleto.ListadeBoletos()[0]),
              QStringLiteral("1234.870.00000123-3"));
    // An unknown wallet is accepted when the title is created and refused only when its number
    // field is built.
    TRUVeTitulo* t = titulo("XX");
    EXPECT_EQ(refusalMessage([&] { boleto.Banco()->MontarCampoNossoNumero(t); }),
              QStringLiteral("Carteira \"XX\" inválida para a Caixa SICOB: use SR, CS, CR ou DE."));
}

TEST_F(CaixaSicobTest, BarcodesAndLines) {
    // The 15-digit number: five of the code, agency, "87", fourteen of the number.
    boleto.Cedente()->TipoCarteira = TRUVeTipoCarteira::tctEletronica;
    // The due dates straddle the restart of the barcode's due date factor: 21 February 2025 is
    // 9999 and the next day is 1000. In the first row 104 and 9 are bank and currency, 6 is the
    // check digit, 9999 the factor and 0000000001 one cent. The free field is then 00123, 1234, 87
    // and 00000000000123, so the leading 8 of the 15-digit number is left out.
    expectBarcodes(*boleto.Banco(), [&] { return titulo("SR", "123"); },
                   {
                       {QDate(2025, 2, 21), 0.01, "10496999900000000010012312348700000000000123"},
                       {QDate(2025, 2, 21), 123.45, "10491999900000123450012312348700000000000123"},
                       {QDate(2025, 2, 22), 0.01, "10491100000000000010012312348700000000000123"},
                       {QDate(2025, 2, 22), 123.45, "10495100000000123450012312348700000000000123"},
                   });
    // Ten digits of number, agency, eleven of the code.
    boleto.Cedente()->TipoCarteira = TRUVeTipoCarteira::tctSimples;
    // Here the free field reads 8200000123, 1234 and 87000000123, which is 25 digits again. The
    // bank, factor and value in front of it are the same as in the rows above; only the free field
    // and the check digit that depends on it change.
    expectBarcodes(*boleto.Banco(), [&] { return titulo("SR", "123"); },
                   {
                       {QDate(2025, 2, 21), 0.01, "10491999900000000018200000123123487000000123"},
                       {QDate(2025, 2, 21), 123.45, "10495999900000123458200000123123487000000123"},
                       {QDate(2025, 2, 22), 0.01, "10497100000000000018200000123123487000000123"},
                       {QDate(2025, 2, 22), 123.45, "10491100000000123458200000123123487000000123"},
                   });
}

// One title gives seven records: file header, batch header, segments P, Q and R, batch trailer and
// file trailer. The size is asserted before any record is indexed, and the writer's message is
// printed if it fails.
TEST_F(CaixaSicobTest, GoldenCnab240Remittance) {
    titulo();
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 7) << erro.toStdString();
    // A CPF right-aligned and zero-filled in both headers.
    expectSicobFields(sicob::headerArquivo(), r[0],
                      cnabLine(240, {{1, "10400000"},
                                     {18, "100012345678909"},
                                     {33, "1234870000001233"},
                                     {53, "012340000000000123"},
                                     {71, "69Padaria Pao Quente"},
                                     {103, "CAIXA ECONOMICA FEDERAL"},
                                     {143, "120022025103015000001"},
                                     {164, "03000000"},
                                     {192, "REMESSA-PRODUCAO"}}));
    // The document takes 15 digits here against 14 in the file header, so the columns that follow
    // are one further along: the agreement block starts at 34 instead of 33 and the agency at 54
    // instead of 53. The accent of the assignor's name is gone in both headers, while upper and
    // lower case are kept.
    expectSicobFields(sicob::headerLote(), r[1],
                      cnabLine(240, {{1, "10400011R0100020"},
                                     {18, "1000012345678909"},
                                     {34, "1234870000001233"},
                                     {54, "012340000000000123"},
                                     {72, "69Padaria Pao Quente"},
                                     {184, "000000012002202500000000"}}));
    // Column 47 holds the ten-digit number 8200000123 with its digit 0 right behind it. Column 78
    // holds the due date, 10 March 2025, followed by 12345 cents in 15 digits.
    expectSicobFields(sicob::segmentoP(), r[2],
                      cnabLine(240, {{1, "1040001300001P 01"},
                                     {18, "012340000000000123"},
                                     {36, "62"},
                                     {47, "82000001230"},
                                     {58, "11222NF-1"},
                                     {78, "10032025000000000012345"},
                                     {101, "00000002N20022025"},
                                     // Interest without a date runs from the day after the due date.
                                     {118, "111032025000000000000050"},
                                     {142, "0"},
                                     {143, sicobZeros(53).constData()},
                                     {196, "NF-1"},
                                     {221, "3002000"},
                                     {228, "09"}}));
    // No guarantor: no kind of person for one.
    expectSicobFields(sicob::segmentoQ(), r[3],
                      cnabLine(240, {{1, "1040001300002Q 01"},
                                     {18, "2011222333000181"},
                                     {34, "Jose da Silva"},
                                     {74, "Rua A 10"},
                                     {114, "Centro"},
                                     {129, "01310100"},
                                     {137, "Sao Paulo"},
                                     {152, "SP"},
                                     {155, sicobZeros(15).constData()}}));
    // The fine from its own date, the day after the due date when none is set.
    expectSicobFields(sicob::segmentoR(), r[4],
                      cnabLine(240, {{1, "1040001300003R 01"}, {66, "211032025000000000000200"}}));
    // The batch counts five records: its header, the three segments and this trailer.
    expectSicobFields(sicob::trailerLote(), r[5],
                      cnabLine(240, {{1, "10400015"},
                                     {18, "000005000000"},
                                     {30, sicobZeros(17).constData()},
                                     {70, "000000"},
                                     {76, sicobZeros(17).constData()}}));
    // One batch and seven records, the two file records included.
    expectSicobFields(sicob::trailerArquivo(), r[6], cnabLine(240, {{1, "10499999"}, {18, "000001000007"}}));
    // Building the remittance a second time must give the same records, so a build may neither
    // advance the file number nor leave changes in the title that alter the next one.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(CaixaSicobTest, GoldenCnab400Remittance) {
    TRUVeTitulo* t = titulo();
    // The title was created while CNAB 240 was set. Switching afterwards is enough because the
    // layout is consulted when the records are built.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 3) << erro.toStdString();
    // Names are written in capitals in this layout, unlike in CNAB 240. Columns 395 to 400 number
    // the records from 000001 on, through to the trailer's 000003.
    expectSicobFields(sicob::header400(), r[0],
                      cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                     {27, "1234870000001233"},
                                     {47, "PADARIA PAO QUENTE"},
                                     {77, "104C ECON FEDERAL"},
                                     {95, "200225"},
                                     {390, "00001000001"}}));
    // Wallet SR goes as 14 at column 107, followed by instruction 01. The exact fine is 2.469, so
    // 247 also shows that cents are rounded and not cut off. Street and number are two blanks
    // apart here, against one in segment Q, and the payer's name appears a second time at column
    // 368.
    expectSicobFields(sicob::detalhe400(), r[1],
                      cnabLine(400, {{1, "10100012345678909"},
                                     {18, "1234870000001233"},
                                     {36, "00"},
                                     {63, "82000001230"},
                                     {107, "1401NF-1"},
                                     {121, "1003250000000012345"},
                                     {140, "1040000001N200225"},
                                     // Without a protest the record instructs 07.
                                     {157, "07000000000000050000000"},
                                     {180, sicobZeros(39).constData()},
                                     {219, "0211222333000181JOSE DA SILVA"},
                                     {275, "RUA A  10"},
                                     {315, "CENTRO"},
                                     {327, "01310100SAO PAULO"},
                                     {350, "SP"},
                                     // The fine in cents: 2 % of 123.45.
                                     {352, "0000000000000247JOSE DA SILVA"},
                                     {390, "00001000002"}}));
    expectSicobFields(talvex::bankslip::generic::trailer400(), r[2],
                      cnabLine(400, {{1, "9"}, {395, "000003"}}));
    // The 07 written at column 157 belongs to the record alone and must not be stored in the
    // title.
    EXPECT_TRUE(t->Instrucao1.isEmpty()) << "the title keeps its own instruction";
}

// One title is changed step by step through this test, so each block also runs with what the
// earlier ones set: the discount stays on, and the wallet remains CS until it is replaced near the
// end.
TEST_F(CaixaSicobTest, RemittanceEdgeCases) {
    TRUVeTitulo* t = titulo("SR", "123", 100);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // 2 % on 100.00; a discount without a date after 2000 goes as 777777.
    t->ValorDesconto = Currency(1);
    QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(at(r[1], 358, 10), QStringLiteral("0000000200"));
    EXPECT_EQ(at(r[1], 174, 6), QStringLiteral("777777"));
    // Wallet CS is numbered by the bank: zeros and a blank digit.
    t->SetCarteira(QStringLiteral("CS"));
    r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 3);
    // The title still holds number 123, but for this wallet it must not reach the record.
    EXPECT_EQ(at(r[1], 63, 11), QStringLiteral("0000000000 "));
    EXPECT_EQ(at(r[1], 107, 2), QStringLiteral("11"));

    // A guarantor brings its own kind of person.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("12345678909");
    t->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pFisica;
    r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 7);
    // Kind 1 for a CPF, then the document in 15 digits. Without a guarantor, as in the golden
    // segment Q, the kind at column 154 is left out.
    EXPECT_EQ(at(r[3], 154, 16), QStringLiteral("1000012345678909"));

    // Every issuer and payer keeps the records at their width.
    for (const TRUVeResponEmissao e :
         {TRUVeResponEmissao::tbCliEmite, TRUVeResponEmissao::tbBancoEmite,
          TRUVeResponEmissao::tbBancoReemite, TRUVeResponEmissao::tbBancoNaoReemite,
          TRUVeResponEmissao::tbBancoPreEmite}) {
        boleto.Cedente()->ResponEmissao = e;
        for (const TRUVePessoa p : {TRUVePessoa::pFisica, TRUVePessoa::pJuridica, TRUVePessoa::pOutras}) {
            t->Sacado().Pessoa = p;
            // A document kind that is no known abbreviation must not break the build or shift any
            // column either.
            t->EspecieDoc = QStringLiteral("XYZ");
            for (const TRUVeLayoutRemessa l : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
                boleto.LayoutRemessa = l;
                r = remessaRecords(boleto);
                // An empty list would let the width loop below pass without checking anything.
                ASSERT_FALSE(r.isEmpty());
                for (const QString& linha : r)
                    EXPECT_EQ(linha.size(), l == TRUVeLayoutRemessa::c240 ? 240 : 400);
            }
        }
    }

    // Refused before any file: a wallet the service does not know, a protest past two digits of days.
    t->SetCarteira(QStringLiteral("RG"));
    // The loops leave CNAB 400 set, so both refusals below are provoked in that layout.
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("\"RG\""))) << erro.toStdString();
    // A valid wallet is restored so that the protest date is the only reason left for a refusal.
    t->SetCarteira(QStringLiteral("SR"));
    // The title falls due on 10 March 2025, and 18 June is exactly 100 days later, the first count
    // that no longer fits in two digits.
    t->SetDataProtesto(QDate(2025, 6, 18));
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("100 dias"))) << erro.toStdString();
}

// A return with two titles. The U segment at index 2 comes before any T and must not create a
// title; the T at index 5 has no U after it and still counts as one. The tests that damage this
// file address its lines by index, so adding or moving a line here means adjusting those indexes
// too.
QStringList sicobRetorno240() {
    return {
        cnabLine(
            240,
            {{1, "10400000"}, {53, "012340000000000123"}, {71, "69PADARIA"}, {143, "221022025080000000042"}}),
        cnabLine(240, {{1, "10400011R01"}, {18, "1000012345678909"}, {200, "12032025"}}),
        cnabSegment("104", 'U', {{9, "00001"}, {16, "06"}}),
        cnabSegment("104", 'T',
                    {{9, "00002"},
                     {16, "06"},
                     {47, "8200000123"},
                     {59, "NF-1"},
                     {74, "10032025000000000012345"},
                     {106, "SEU-1"},
                     {199, "00000000000025002"}}),
        cnabSegment("104", 'U',
                    {{9, "00003"},
                     {16, "06"},
                     {18, "000000000000100000000000000200000000000000300000000000000400"},
                     {78, "000000000012345"},
                     {108, "000000000000500000000000000600"},
                     {138, "1103202512032025"}}),
        cnabSegment("104", 'T', {{9, "00004"}, {16, "02"}, {47, "8200000124"}, {214, "00"}}),
        cnabLine(240, {{1, "10400015"}}),
        cnabLine(240, {{1, "10499999"}})};
}

TEST_F(CaixaSicobTest, Cnab240ReturnIsRead) {
    ASSERT_EQ(ler(sicobRetorno240()), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 3, 12));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // In this layout the ten digits are kept as they stand in the file, without padding to the
    // wallet's size.
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("8200000123"));
    // Column 59 feeds SeuNumero and column 106 feeds NumeroDocumento, which is why the two sample
    // texts look swapped against the field names.
    EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(t->NumeroDocumento.trimmed(), QStringLiteral("SEU-1"));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    // Columns 199 to 213 hold 250 cents, and the "02" right behind them is the settlement reason
    // checked below.
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
    // The occurrence code is expected twice in this text, once in front of a description that
    // itself begins with it.
    EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("06-06-Liquidação"));
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{QStringLiteral("02")});
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("02-Casas Lotéricas.")});
    // The amounts of segment U run from 1.00 to 6.00, each different, so a value taken from a
    // neighbouring column would show.
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 1.0);
    EXPECT_EQ(t->ValorDesconto, Currency(2));
    EXPECT_EQ(t->ValorAbatimento, Currency(3));
    EXPECT_EQ(t->ValorIOF, Currency(4));
    EXPECT_EQ(t->ValorRecebido, Currency(123.45));
    EXPECT_EQ(t->ValorOutrasDespesas, Currency(5));
    EXPECT_EQ(t->ValorOutrosCreditos, Currency(6));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 11));
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 12));
    TRUVeTitulo* u = boleto.ListadeBoletos()[1];
    EXPECT_EQ(u->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("02"));
    // A reason of "00" means that none was given and must not end up in the list.
    EXPECT_TRUE(u->MotivoRejeicaoComando.isEmpty());
    // The configured assignor stays.
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
}

// Builds one detail record that varies only in occurrence, reason, number with its digit, and
// sequence. The amounts differ from each other so that a mix-up of columns is noticed.
QString sicobDetalhe400(const char* ocorrencia, const char* motivo, const char* nosso, const char* seq) {
    return cnabLine(400, {{1, "1"},
                          {39, "SEU-1"},
                          {63, nosso},
                          {87, motivo},
                          {107, "SR"},
                          {109, ocorrencia},
                          {111, "110325NF-1"},
                          {147, "1003250000000012345"},
                          {176, "1203250000250"},
                          {189, "0000000000100"},
                          {215, "0000000000200"},
                          {228, "0000000000300"},
                          {241, "0000000000400"},
                          {254, "0000000012345"},
                          {267, "0000000000500"},
                          {280, "0000000000600"},
                          {294, "130325"},
                          {395, seq}});
}

// Header, three details and trailer, with occurrences 02, 21 and 99. In the header the agency is
// at column 27, the account 00000123 at 32 to 39 with its digit 6 behind it, and the file number
// 42 in seven digits from column 101.
QStringList sicobRetorno400() {
    return {cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "12340000001236"},
                           {47, "PADARIA"},
                           {77, "104"},
                           {95, "2102250000042"},
                           {150, "0000123"},
                           {395, "000001"}}),
            sicobDetalhe400("02", "AB", "82000001230", "000002"),
            sicobDetalhe400("21", "  ", "82000001241", "000003"),
            sicobDetalhe400("99", "  ", "82000001252", "000004"), cnabLine(400, {{1, "9"}, {395, "000005"}})};
}

TEST_F(CaixaSicobTest, Cnab400ReturnIsRead) {
    ASSERT_EQ(ler(sicobRetorno400()), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->Carteira(), QStringLiteral("SR"));
    // The number without its digit, at the wallet's size.
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("000008200000123"));
    EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("SEU-1"));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoBaixado);
    // A motive that is not a number stays as the bank wrote it.
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{QStringLiteral("AB")});
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 11));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
    EXPECT_EQ(t->ValorOutrasDespesas, Currency(1));
    EXPECT_EQ(t->ValorIOF, Currency(2));
    EXPECT_EQ(t->ValorRecebido, Currency(123.45));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 5.0);
    // The credit date comes from column 294; the record also carries 12 March at column 176, which
    // must not be taken for it.
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 13));
    EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.TextoOcorrencia(),
              QStringLiteral("21-21-Liquidação"));
    // A reason field of two blanks gives an empty list, not one blank entry.
    EXPECT_TRUE(boleto.ListadeBoletos()[1]->MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("87000000123"));
}

TEST_F(CaixaSicobTest, FileNumberReadsWithBlanksAroundItsDigits) {
    // Works on a copy of the lines and overwrites part of the header from a 1-based column. The
    // new text replaces as many characters as it has, so the record keeps its width.
    const auto trocar = [](QStringList l, int pos, const char* texto) {
        l[0].replace(pos - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
        return l;
    };
    // The number takes six columns in CNAB 240 and seven in CNAB 400, and each text fills its
    // field exactly. Blanks around the digits are ignored, but "4 2" is not joined into 42: it
    // reads as 0, and the file is still accepted.
    const struct {
        const char* caso;
        QStringList linhas;
        int numero;
    } casos[] = {
        {"240, blanks around", trocar(sicobRetorno240(), 158, " 42   "), 42},
        {"240, blank between", trocar(sicobRetorno240(), 158, "4 2   "), 0},
        {"400, blanks around", trocar(sicobRetorno400(), 101, "  42   "), 42},
        {"400, all blank", trocar(sicobRetorno400(), 101, "       "), 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Starting from -1 proves that an expected 0 was really set by the read and is not a
        // leftover.
        boleto.NumeroArquivo = -1;
        ASSERT_EQ(ler(c.linhas), QString());
        EXPECT_EQ(boleto.NumeroArquivo, c.numero);
        boleto.ListadeBoletos().Clear();
    }
}

TEST_F(CaixaSicobTest, BadReturnsAreRefusedWhole) {
    // The line index counts from 0 while the messages count lines from 1, so a change at index 3
    // is reported as "linha 4".
    const auto trocar = [](QStringList l, int linha, int pos, const char* texto) {
        l[linha].replace(pos - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
        return l;
    };
    // One character short on the third line, which must be refused for its length before its
    // content matters.
    QStringList curta = sicobRetorno400();
    curta[2].chop(1);
    QStringList truncada = sicobRetorno400();
    // Without its trailer the file has no proper end and is reported as incomplete.
    truncada.removeLast();
    const struct {
        const char* caso;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"another bank", trocar(sicobRetorno400(), 0, 77, "237"), "não pertence à conta do banco 104"},
        {"another account", trocar(sicobRetorno400(), 0, 32, "00000999"), "campo conta do beneficiário"},
        {"another assignor", trocar(sicobRetorno240(), 1, 19, "000011122233344"),
         "linha 2, campo CNPJ/CPF do beneficiário"},
        {"not a return", trocar(sicobRetorno240(), 0, 143, "1"), "Retorno"},
        {"wrong length", curta, "linha 3"},
        {"truncated", truncada, "incompleto"},
        {"occurrence not a number", trocar(sicobRetorno400(), 3, 109, "2X"), "linha 4"},
        {"occurrence outside the bank's table", trocar(sicobRetorno400(), 3, 109, "77"),
         "linha 4, campo ocorrencia (posições 109 a 110): valor \"77\" não é um código de ocorrência"},
        {"occurrence outside the bank's CNAB 240 table", trocar(sicobRetorno240(), 5, 16, "77"),
         "linha 6, campo ocorrencia (posições 16 a 17): valor \"77\" não é um código de ocorrência"},
        // Letters where the number is: dropping them would read another title's number, or none.
        {"letters in the number", trocar(sicobRetorno240(), 3, 47, "AAAAAAAAAA"),
         "linha 4, campo nossoNumero (posições 47 a 56): valor \"AAAAAAAAAA\" não é um número"},
    };
    // Each expected text is only a part of the message. The changes at index 3 of the CNAB 400
    // file come after two good details, so the empty list shows that titles already read are not
    // kept. The number must stay 0 although headers in these files carry 42.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString msg = ler(c.linhas);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.NumeroArquivo, 0);
    }
}

} // namespace
