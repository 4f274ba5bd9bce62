/*
 * Checks Sicoob slips end to end: check digit and printed number, barcode, CNAB 400 and CNAB 240
 * remittances, and the return files of both layouts. The base fixture selects the bank and fills
 * the beneficiary; the derived one adds account data and a fixed clock. Helpers append titles to
 * the slip's list, and the tests then call the bank directly or write or read a whole file and
 * compare columns. The list and the bank object live as long as one test, so loops that rewrite
 * files clear the list first, and several tests repeat an operation to prove that nothing carries
 * over. Column positions count from 1, record indexes from 0.
 */
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_sicoob_records.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"
#include "test_paths.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace sicoob_test {

namespace {

using namespace talvex::bankslip::testing;

// googletest builds a new fixture object for each test, so titles, layout and bank settings never
// pass from one test to the next. Inside a test they do accumulate on this one boleto.
struct SicoobTest : ::testing::Test {
    TRUVeBoleto boleto;

    // Agency and client code enter the check digit together with the title number. The expected
    // digits in the tests that keep these values (7 for number 2, 0 for number 1, 4 for number 3)
    // hold only for agency 0001 and client 12345, so changing either means working them out again.
    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSicoob);
        TRUVeCedente* c = boleto.Cedente();
        c->SetAgencia(QStringLiteral("0001"));
        c->CodigoCedente = QStringLiteral("0000012345");
        c->Modalidade = QStringLiteral("01");
    }

    // Appends a title to the boleto's list with defaults that a test may override afterwards. The
    // due date is the last day whose barcode factor is 9999, and the value reads as 12345 centavos
    // in barcodes and records.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(carteira));
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SetVencimento(QDate(2025, 2, 21));
        t->SetValorDocumento(Currency(123.45));
        return t;
    }
};

TEST_F(SicoobTest, CheckDigitPrintedNumberAndLayoutVersions) {
    // A row gives the layout version, wallet and stored number, then the digit and the printed
    // form. Digit example: sum 70 leaves 4 when divided by 11, and 11 - 4 = 7. Sum 67 leaves 1,
    // where 11 - 1 would be 10, so the digit is 0. In the -81 row the final 0 is left out, and the
    // digit is the same 7 as for 0000002. Wallet 9 prints nine digits before the hyphen, wallet 1
    // seven.
    const struct {
        int versao;
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* impresso;
    } casos[] = {
        {81, "1", "0000002", "7", "0000002-7"},  // sum 70, remainder 4
        {81, "1", "0000001", "0", "0000001-0"},  // sum 67, remainder 1
        {810, "1", "00000027", "", "00000027"},  // the stored digit is kept
        {-81, "1", "0000020", "7", "0000020-7"}, // over the first 6 digits: "000002"
        {81, "9", "2", "7", "000000002-7"},
    };
    for (const auto& c : casos) {
        // The version belongs to the bank object, not to the title, so it has to be set before the
        // digit is asked for, and it stays in force until the next row replaces it.
        boleto.Banco()->SetLayoutVersaoArquivo(c.versao);
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso)) << c.nosso;
    }
}

// One bank object serves both wallets although their numbers differ in width, nine digits against
// seven. Reading a wallet 9 number must leave no width behind, or the wallet 1 title would print
// differently the second time.
TEST_F(SicoobTest, WalletNineReadFirstDoesNotChangeWalletOne) {
    TRUVeTitulo* um = titulo("1", "2");
    const QString sozinho = boleto.Banco()->MontarCampoNossoNumero(um);
    titulo("9", "2")->NossoNumero();
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(um), sozinho);
    EXPECT_EQ(sozinho, QStringLiteral("0000002-7"));
}

// The free field reads in groups as 1, 0001, 01, 0012345, 00000027, 001, which makes the 25 digits
// of a barcode's free field. For wallet 2 a number can still be formatted to seven digits; the
// refusal comes as an exception only when the barcode is built.
TEST_F(SicoobTest, BarcodeDecodesAndWalletTwoRefused) {
    TRUVeTitulo* t = titulo("1", "0000002");
    const QString cb = boleto.Banco()->MontarCodigoBarras(t);
    const DecodedBarcode d = decodeBarcode(cb);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.banco, 756);
    EXPECT_EQ(d.fator, 9999);
    EXPECT_EQ(d.valorCentavos, 12345);
    EXPECT_EQ(d.campoLivre, QStringLiteral("1000101001234500000027001"));
    TRUVeTitulo* dois = titulo("2", "1");
    EXPECT_EQ(dois->NossoNumero().size(), 7);
    EXPECT_THROW(boleto.Banco()->MontarCodigoBarras(dois), ERUVeBoleto);
}

// One expected piece of a record: the record's index in the file counted from 0, the first column
// counted from 1, the width, and the text with its padding. In CNAB 400, position 395 with length
// 6 therefore ends exactly at column 400.
struct Campo {
    int record, pos, len;
    const char* value;
};

// Compares a list of fields and names the record and column on a mismatch. The ASSERT guards the
// index into r, but it leaves only this function, so the calling test goes on. Tests therefore
// assert the record count themselves before they call it.
void expectFields(const QStringList& r, std::initializer_list<Campo> campos) {
    for (const Campo& f : campos) {
        ASSERT_LT(f.record, r.size());
        // Both sides are compared as UTF-8 text, while the length counts characters. COBRANÇA is
        // thus a field of length 8 even though its UTF-8 form has nine bytes.
        EXPECT_EQ(at(r[f.record], f.pos, f.len).toStdString(), f.value)
            << "record " << f.record << " at " << f.pos;
    }
}

struct SicoobRemessaTest : SicoobTest {
    // The base SetUp must run first: it selects the bank, and it stores a ten-digit client code
    // that is replaced below by 12345. In the other order the longer code would win.
    void SetUp() override {
        SicoobTest::SetUp();
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Padaria");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetConta(QStringLiteral("65432"));
        c->ContaDigito = QStringLiteral("1");
        c->AgenciaDigito = QStringLiteral("9");
        c->CodigoCedente = QStringLiteral("12345");
        // Writers take the file date from this clock, so the header shows 200225 on any day the
        // tests run. Without it, comparisons with fixed dates and golden files would fail from one
        // day to the next.
        boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
    }
    // Completes a title with the document and payer data that go into a remittance record. The
    // payer is a person with an 11-digit CPF; tests that need a company overwrite the document
    // number.
    TRUVeTitulo* cobranca(const char* carteira, const char* nosso) {
        TRUVeTitulo* t = titulo(carteira, nosso);
        t->DataDocumento = QDate(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("NF-1");
        t->EspecieDoc = QStringLiteral("DM");
        t->Sacado().NomeSacado = QStringLiteral("Cliente");
        t->Sacado().Pessoa = TRUVePessoa::pFisica;
        t->Sacado().CNPJCPF = QStringLiteral("12345678909");
        t->Sacado().CEP = QStringLiteral("01310100");
        return t;
    }
};

TEST_F(SicoobRemessaTest, Cnab400RecordsByPosition) {
    TRUVeTitulo* juros = cobranca("1", "2");
    // The CNAB 400 interest and fine fields have four implied decimals: 0.033 is written as 000330
    // and a fine of 2 as 020000.
    juros->ValorMoraJuros = 0.033;
    juros->PercentualMulta = 2;
    // Both lines end up in one 40-column field, upper-cased and joined without a separator. The
    // trailing space of the first line is not kept, hence RECEBERAPOS in the expected text.
    juros->Mensagem = QStringList{QStringLiteral("Nao receber "), QStringLiteral("apos vencimento")};
    TRUVeTitulo* parcela = cobranca("1", "1");
    // The second title covers the fields the first leaves at their defaults. Instalment 3 is
    // written as 03, where a title without one gets 01, and the discount of 1.5 becomes 150
    // centavos with its own date.
    parcela->SetParcela(3);
    parcela->ValorDesconto = Currency(1.5);
    parcela->DataDesconto = QDate(2025, 2, 15);
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 4) << erro.toStdString() << r.join(QLatin1Char('\n')).toStdString();
    // The last six columns number the records from 1, header and trailer included, so record index
    // 0 carries 000001.
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].size(), 400);
        EXPECT_EQ(at(r[i], 395, 6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    // Record 0 is the header, 1 and 2 are the titles in list order, and 3 is the trailer. The
    // number field holds number and check digit together: 0000002 with digit 7 is written as
    // 000000000027, and 0000001 with digit 0 as 000000000010.
    expectFields(r, {
                        {0, 1, 11, "01REMESSA01"},
                        {0, 12, 8, "COBRANÇA"},
                        {0, 27, 4, "0001"},
                        {0, 32, 9, "000012345"},
                        {0, 47, 30, "                       PADARIA"},
                        {0, 77, 12, "756BANCOOBCE"},
                        {0, 95, 6, "200225"},
                        {0, 101, 7, "0000001"},
                        {1, 1, 1, "1"},
                        {1, 2, 2, "02"},
                        {1, 4, 14, "11222333000181"},
                        {1, 18, 4, "0001"},
                        {1, 23, 8, "00065432"},
                        {1, 31, 1, "1"},
                        {1, 32, 6, "000000"},
                        {1, 63, 12, "000000000027"},
                        {1, 75, 2, "01"},
                        {1, 77, 2, "00"},
                        {1, 107, 2, "01"},
                        {1, 109, 2, "01"},
                        {1, 111, 10, "NF-1      "},
                        {1, 121, 6, "210225"},
                        {1, 127, 13, "0000000012345"},
                        {1, 140, 3, "756"},
                        {1, 148, 2, "01"},
                        {1, 151, 6, "200225"},
                        {1, 161, 6, "000330"},
                        {1, 167, 6, "020000"},
                        {1, 193, 1, "9"},
                        {1, 219, 2, "01"},
                        {1, 221, 14, "00012345678909"},
                        {1, 235, 7, "CLIENTE"},
                        {1, 327, 8, "01310100"},
                        {1, 352, 40, "NAO RECEBERAPOS VENCIMENTO              "},
                        {2, 63, 12, "000000000010"},
                        {2, 75, 2, "03"},
                        {2, 161, 6, "000000"},
                        {2, 174, 6, "150225"},
                        {2, 180, 13, "0000000000150"},
                        {3, 1, 1, "9"},
                    });
    // Columns 2 to 394 of the trailer stay blank, between the record type and the sequence number.
    EXPECT_EQ(at(r[3], 2, 393).trimmed(), QString());
    // The same titles written twice give the same file.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(SicoobTest, BarcodesByWalletDateAndValue) {
    boleto.Cedente()->CodigoCedente = QStringLiteral("0000012345");
    // The two due dates sit on either side of the factor's restart: 21 February 2025 is 9999 and
    // the next day is 1000 again. An instalment of 0 is written as 001, just like 1, while 2 gives
    // 002. Wallet 9 has no instalment group; its wider client and number fields take up that room.
    const struct {
        const char* carteira;
        QDate vencimento;
        double valor;
        int parcela;
        int fator;
        qint64 centavos;
        const char* campoLivre;
    } casos[] = {
        // wallet, agency 0001, modality, client (7), nosso número with digit (8), instalment (3)
        {"1", QDate(2025, 2, 21), 0.01, 0, 9999, 1, "1000101001234500000027001"},
        {"1", QDate(2025, 2, 22), 123.45, 2, 1000, 12345, "1000101001234500000027002"},
        {"3", QDate(2025, 2, 22), 0.01, 1, 1000, 1, "3000101001234500000027001"},
        // wallet 9: client (9), nosso número with digit (9), modality
        {"9", QDate(2025, 2, 21), 123.45, 0, 9999, 12345, "9000100001234500000002701"},
        {"9", QDate(2025, 2, 22), 0.01, 0, 1000, 1, "9000100001234500000002701"},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.carteira, "2");
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        t->SetParcela(c.parcela);
        const QString cb = boleto.Banco()->MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(cb);
        ASSERT_TRUE(d.ok) << d.error.toStdString() << " " << cb.toStdString();
        EXPECT_EQ(d.banco, 756);
        EXPECT_EQ(d.fator, c.fator) << c.carteira;
        EXPECT_EQ(d.valorCentavos, c.centavos) << c.carteira;
        EXPECT_EQ(d.campoLivre, QString::fromLatin1(c.campoLivre)) << c.carteira << " " << c.fator;
    }
}

// Wallet 9 normally puts the client code in its nine-digit client group, but a transmission code
// takes its place when there is one.
TEST_F(SicoobTest, WalletNineUsesTransmissionCodeWhenSetAndAccountField) {
    TRUVeCedente* c = boleto.Cedente();
    c->SetAgencia(QStringLiteral("3069"));
    c->CodigoCedente = QStringLiteral("654321");
    // The account field shows the agency and then the client code with its last digit split off:
    // 654321 becomes 65432-1. It depends on the beneficiary only, so no title is passed.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("3069/65432-1"));
    c->CodigoTransmissao = QStringLiteral("777");
    TRUVeTitulo* t = titulo("9", "2");
    const DecodedBarcode d = decodeBarcode(boleto.Banco()->MontarCodigoBarras(t));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // Offset 5 skips the wallet digit and the four agency digits, which leaves the client group of
    // wallet 9. The code 777 fills it with zeros on the left.
    EXPECT_EQ(d.campoLivre.mid(5, 9), QStringLiteral("000000777"));
}

// Record indexes follow from the titles: 0 and 1 are headers, 2 to 5 the first title with segments
// P, Q, R and S, 6 to 8 the second, 9 to 11 the third, and 12 and 13 the trailers.
TEST_F(SicoobRemessaTest, Cnab240SegmentsPQRSForEveryTitleAndCounts) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* juros = cobranca("1", "2");
    juros->ValorMoraJuros = 0.5;
    juros->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    juros->DataMoraJuros = QDate(2025, 2, 22);
    // The first line is 80 characters long and must be split over two 40-column message fields.
    // The second line starts in the third field and is padded with blanks.
    juros->Mensagem = QStringList{QString(40, QLatin1Char('A')) + QString(40, QLatin1Char('B')),
                                  QString(20, QLatin1Char('C'))};
    TRUVeTitulo* empresa = cobranca("3", "1");
    empresa->Sacado().CNPJCPF = QStringLiteral("11222333000181"); // the title still says pFisica
    empresa->PercentualMulta = 2;
    empresa->DataMulta = QDate(2025, 2, 22);
    cobranca("9", "2");
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // file and batch headers, P Q R S for the title with a message, P Q R for the two without, batch and
    // file trailers
    ASSERT_EQ(r.size(), 14) << erro.toStdString() << r.join(QLatin1Char('\n')).toStdString();
    for (const QString& l : r)
        EXPECT_EQ(l.size(), 240);
    // The batch numbers its segments from 1 without restarting for each title, so the third
    // title's P is 00008. The batch trailer counts 12 records, its own header and itself included,
    // 3 titles and a total of 3 x 12345 = 37035 centavos; the file trailer counts all 14. Rates
    // have two implied decimals here: 0.5 is 50 and 2 is 200. Wallet 9 is written with code 1, and
    // the 14-digit payer document gets type 2 whatever the title says.
    expectFields(r, {
                        {0, 1, 8, "75600000"},
                        {0, 54, 4, "0001"},
                        {0, 59, 12, "000000065432"},
                        {0, 71, 1, "1"},
                        {0, 164, 3, "081"},
                        {1, 1, 9, "75600011R"},
                        {1, 55, 4, "0001"},
                        {1, 60, 12, "000000065432"},
                        {2, 9, 6, "00001P"},
                        {2, 38, 10, "0000000027"},
                        {2, 48, 2, "01"},
                        {2, 50, 2, "01"},
                        {2, 58, 1, "1"},
                        {2, 78, 8, "21022025"},
                        {2, 86, 15, "000000000012345"},
                        {2, 118, 1, "2"},
                        {2, 119, 8, "22022025"},
                        {2, 127, 15, "000000000000050"},
                        {3, 9, 6, "00002Q"},
                        {3, 18, 16, "1000012345678909"},
                        {4, 9, 6, "00003R"},
                        {4, 66, 1, "0"},
                        {5, 9, 6, "00004S"},
                        {5, 19, 40, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
                        {5, 59, 40, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"},
                        {5, 99, 40, "CCCCCCCCCCCCCCCCCCCC                    "},
                        {6, 9, 6, "00005P"},
                        {6, 38, 10, "0000000010"},
                        {6, 58, 1, "3"},
                        {6, 118, 1, "0"},
                        {7, 18, 16, "2011222333000181"},
                        {8, 66, 1, "2"},
                        {8, 67, 8, "22022025"},
                        {8, 75, 15, "000000000000200"},
                        {9, 9, 6, "00008P"},
                        {9, 38, 10, "0000000027"},
                        {9, 58, 1, "1"},
                        {11, 9, 6, "00010R"},
                        {12, 1, 8, "75600015"},
                        {12, 18, 6, "000012"},
                        {12, 24, 6, "000003"},
                        {12, 30, 17, "00000000000037035"},
                        {13, 1, 8, "75699999"},
                        {13, 18, 6, "000001"},
                        {13, 24, 6, "000014"},
                    });
    // The payer type and the mora code go into the record only.
    EXPECT_EQ(empresa->Sacado().Pessoa, TRUVePessoa::pFisica);
    // Written again, the file counts and sums from zero.
    EXPECT_EQ(remessaRecords(boleto), r);
}

// Builds the bytes of a return file with CRLF between lines and none after the last. Windows-1252
// uses one byte per character, so a column number is also the byte position in its line.
QByteArray arquivo(const QStringList& linhas) {
    return EncodeWin1252(linhas.join(QStringLiteral("\r\n")));
}

// One CNAB 400 return detail for a chosen agency, account and occurrence, with the beneficiary's
// CNPJ as configured. It carries sequence number 2 because the callers place it straight after the
// header. The title's number is left out; a test that needs it writes it into the line.
QString detalheRetorno400(const char* agencia, const char* conta, const char* ocorrencia) {
    return cnabLine(400, {{1, "1"},
                          {2, "02"},
                          {4, "11222333000181"},
                          {18, agencia},
                          {23, conta},
                          {31, "1"},
                          {107, "01"},
                          {109, ocorrencia},
                          {111, "240225"},
                          {147, "210225"},
                          {153, "0000000012345"},
                          {254, "0000000012345"},
                          {395, "000002"}});
}

TEST_F(SicoobRemessaTest, Cnab400ReturnOfAnotherAccountIsRefusedBeforeAnyTitle) {
    const QString header = cnabLine(
        400, {{1, "02RETORNO01COBRANCA"}, {77, "756"}, {95, "240225"}, {101, "0000007"}, {395, "000001"}});
    const QString trailer = cnabLine(400, {{1, "9"}});
    // Each row is wrong in one respect only, the agency or the last digit of the account, so the
    // error text shows which check refused the file. The configured account appears in the message
    // with its check digit appended and zeros in front.
    const struct {
        const char* agencia;
        const char* conta;
        const char* erro;
    } casos[] = {
        {"0002", "00065432", "Agencia do arquivo 0002 inválida, config 0001"},
        {"0001", "00065433", "Conta do arquivo 00065433 inválida, config 0000000654321"},
    };
    // readReturnBytes gives back the error text, and an empty text means the file was read. A
    // refused file must leave the list empty, not half filled.
    for (const auto& c : casos) {
        EXPECT_EQ(
            readReturnBytes(boleto, arquivo({header, detalheRetorno400(c.agencia, c.conta, "06"), trailer}))
                .toStdString(),
            std::string(c.erro));
        // No title of the file exists.
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    }
    QString outroCnpj = detalheRetorno400("0001", "00065432", "06");
    // QString indexes count from 0, so index 3 is column 4, the first of the columns 4 to 17 named
    // in the error. The replacement has the same 14 characters, which keeps the later columns in
    // place.
    outroCnpj.replace(3, 14, QStringLiteral("11444777000161"));
    EXPECT_TRUE(readReturnBytes(boleto, arquivo({header, outroCnpj, trailer}))
                    .contains(QStringLiteral("linha 2, campo CNPJ/CPF do beneficiário (posições 4 a 17)")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // The configured account: read, and the two-character wallet "01" is wallet 1.
    ASSERT_EQ(readReturnBytes(boleto, arquivo({header, detalheRetorno400("0001", "00065432", "06"), trailer}))
                  .toStdString(),
              "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->Carteira(), QStringLiteral("1"));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->Vencimento(), QDate(2025, 2, 21));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 24));
    EXPECT_EQ(t->ValorRecebido, Currency(123.45));
    // The file number comes from column 101 of the header, written there as 0000007.
    EXPECT_EQ(boleto.NumeroArquivo, 7);
}

// A T segment starts a title, and the U or W that follows it completes the same title. The six
// lines between the file header and the file trailer therefore give two titles, one settled with T
// and U and one registered with T and W.
TEST_F(SicoobRemessaTest, Cnab240ReturnSegmentsTUW) {
    boleto.Cedente()->SetAgencia(QStringLiteral("3069"));
    const QStringList linhas = {
        cnabLine(240, {{1, "75600000"},
                       {53, "03069"},
                       {59, "000000065432"},
                       {71, "1"},
                       {143, "2"},
                       {144, "24022025"},
                       {158, "000009"}}),
        cnabLine(240, {{1, "75600011"}, {18, "2"}, {19, "011222333000181"}}),
        cnabSegment("756", 'T',
                    {{16, "06"}, {58, "1"}, {74, "21022025"}, {82, "000000000012345"}, {214, "05"}}),
        cnabSegment("756", 'U', {{78, "000000000012000"}, {93, "000000000012345"}, {138, "24022025"}}),
        cnabSegment("756", 'T',
                    {{16, "02"}, {58, "1"}, {74, "21022025"}, {82, "000000000010000"}, {214, "00"}}),
        cnabSegment("756", 'W', {{16, "02"}, {29, "AB"}}),
        cnabLine(240, {{1, "75600015"}}),
        cnabLine(240, {{1, "75699999"}}),
    };
    // Agency "03069" of the file is the configured "3069".
    ASSERT_EQ(readReturnBytes(boleto, arquivo(linhas)).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* liquidado = boleto.ListadeBoletos()[0];
    EXPECT_EQ(liquidado->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    // On a settlement the motive 05 of segment T is also the settlement code, and it still appears
    // in the list of motives.
    EXPECT_EQ(liquidado->CodigoLiquidacao, QStringLiteral("05"));
    EXPECT_EQ(liquidado->MotivoRejeicaoComando, QStringList{QStringLiteral("05")});
    EXPECT_EQ(liquidado->ValorDocumento(), Currency(123.45));
    // Paid and received values come from separate columns of segment U. The fixture makes them
    // differ, 120.00 at column 78 and 123.45 at column 93, so swapping them would be noticed.
    EXPECT_EQ(liquidado->ValorPago, Currency(120));
    EXPECT_EQ(liquidado->ValorRecebido, Currency(123.45));
    EXPECT_EQ(liquidado->DataOcorrencia, QDate(2025, 2, 24));
    EXPECT_EQ(boleto.NumeroArquivo, 9);
    TRUVeTitulo* entrada = boleto.ListadeBoletos()[1];
    // Motive "00" in T is no motive; the W motive that is not a number stays text.
    EXPECT_EQ(entrada->MotivoRejeicaoComando, QStringList{QStringLiteral("AB")});
    EXPECT_TRUE(entrada->CodigoLiquidacao.isEmpty());
}

// A remittance that fails midway must leave nothing behind in counters, sums or titles. The same
// two titles have to give an identical file before and after the failure, in both layouts.
TEST_F(SicoobRemessaTest, FailedRemittanceThenGoodOneGiveTheSameFile) {
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        boleto.LayoutRemessa = layout;
        // Both layouts run on the same boleto, so the titles of the first pass must go before the
        // second begins.
        boleto.ListadeBoletos().Clear();
        cobranca("1", "2")->PercentualMulta = 2;
        cobranca("9", "3");
        const QStringList good = remessaRecords(boleto);
        ASSERT_FALSE(good.isEmpty());
        // A value wider than its field refuses the file.
        cobranca("1", "4")->SetValorDocumento(Currency(100000000000000.0));
        QString error;
        EXPECT_TRUE(remessaRecords(boleto, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        // Index 2 is the oversized third title. Removing it restores the list that produced the
        // good file.
        boleto.ListadeBoletos().Delete(2);
        EXPECT_EQ(remessaRecords(boleto), good);
    }
}

TEST_F(SicoobTest, CodeTablesKeepTheCodeReadAndUnknownMotives) {
    using T = TRUVeTipoOcorrencia;
    // Several codes can lead to one occurrence type, as 19 and 21 do, so the type alone is not
    // enough to get back the code that was read. An unknown motive keeps its number in front of
    // the general text, and a type with no code gives an empty description.
    TRUVeBanco* b = boleto.Banco();
    // 19 and 21 fall on one type.
    EXPECT_EQ(b->CodOcorrenciaToTipo(19), T::toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(b->CodOcorrenciaToTipo(21), T::toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 7),
              QStringLiteral("Tarifa de Envio de Duplicata ao Pagador"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 99),
              QStringLiteral("99 - Outros Motivos"));
    // A type without a code of its own has no description of another code.
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoRecebimentoInstrucaoConcederDesconto), QString());
}

// The file counterpart of the barcode-side check on wallet order: a wallet 9 title read and
// written first must not alter the number field of the wallet 1 title after it.
TEST_F(SicoobRemessaTest, WalletNineBeforeWalletOneWritesAsEachAlone) {
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        boleto.LayoutRemessa = layout;
        boleto.ListadeBoletos().Clear();
        cobranca("1", "2");
        const QStringList sozinho = remessaRecords(boleto);
        ASSERT_FALSE(sozinho.isEmpty());
        boleto.ListadeBoletos().Clear();
        cobranca("9", "2")->NossoNumero();
        cobranca("1", "2");
        const QStringList juntos = remessaRecords(boleto);
        if (layout == TRUVeLayoutRemessa::c400) {
            ASSERT_EQ(juntos.size(), 4);
            // Only the number field is compared, since the sequence number differs with the
            // record's place. The wallet 1 title is record 1 when alone and record 2 after the
            // wallet 9 title.
            EXPECT_EQ(at(juntos[2], 63, 12), at(sozinho[1], 63, 12));
            EXPECT_EQ(at(juntos[2], 63, 12), QStringLiteral("000000000027"));
        } else {
            ASSERT_EQ(juntos.size(), 10); // no message: segments P, Q and R for each title
            // The first title fills records 2 to 4, so the wallet 1 title's P segment is at index
            // 5, against index 2 when it is alone.
            EXPECT_EQ(at(juntos[5], 38, 10), at(sozinho[2], 38, 10));
            EXPECT_EQ(at(juntos[5], 38, 10), QStringLiteral("0000000027"));
        }
    }
}

TEST_F(SicoobRemessaTest, LerNossoNumeroCompletoInBothLayouts) {
    const QString header400 =
        cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {77, "756"}, {95, "240225"}, {395, "000001"}});
    QString detalhe400 = detalheRetorno400("0001", "00065432", "02");
    // Index 66 is column 67, so the eight digits end at column 74, the last one of the number
    // field that the CNAB 400 remittance also uses.
    detalhe400.replace(66, 8, QStringLiteral("00000027"));
    const QByteArray c400 = arquivo({header400, detalhe400, cnabLine(400, {{1, "9"}})});
    const QByteArray c240 = arquivo({
        cnabLine(240, {{1, "75600000"}, {53, "00001"}, {59, "000000065432"}, {71, "1"}, {143, "2"}}),
        cnabLine(240, {{1, "75600011"}, {18, "2"}, {19, "011222333000181"}}),
        cnabSegment("756", 'T', {{16, "02"}, {40, "00000027"}, {58, "1"}, {74, "21022025"}}),
        cnabLine(240, {{1, "75600015"}}),
        cnabLine(240, {{1, "75699999"}}),
    });
    // With the option on, the number keeps its check digit, 00000027; with it off, the digit is
    // dropped and 0000002 remains. The list is not cleared between reads, so a count of 1 each
    // time also shows that a new file replaces the titles of the one before.
    for (const QByteArray& bytes : {c400, c240}) {
        for (const bool completo : {false, true}) {
            boleto.LerNossoNumeroCompleto = completo;
            ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
            ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
            EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(),
                      completo ? QStringLiteral("00000027") : QStringLiteral("0000002"));
            // The layout version decides whether a stored digit is kept, as 810 does, so reading a
            // complete number must not leave a different version on the bank.
            EXPECT_EQ(boleto.Banco()->LayoutVersaoArquivo(), 81);
        }
    }
}

// Bank issue appears as 1 in column 61 of segment P. The guarantor goes into segment Q as type 2
// with a 15-digit document, and the second discount into segment R, where 3 becomes 300 centavos.
TEST_F(SicoobRemessaTest, Cnab240GuarantorSecondDiscountAndBankIssued) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    TRUVeTitulo* t = cobranca("1", "2");
    t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11222333000181");
    t->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
    t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
    t->ValorDesconto2 = Currency(3);
    t->DataDesconto2 = QDate(2025, 2, 18);
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 7); // headers, P Q R (no message, no segment S), trailers
    expectFields(r, {
                        {2, 61, 1, "1"},
                        {3, 154, 1, "2"},
                        {3, 155, 15, "011222333000181"},
                        {3, 170, 8, "AVALISTA"},
                        {4, 19, 8, "18022025"},
                        {4, 27, 15, "000000000000300"},
                    });
}

// A table of titles written in both layouts and read back by the record tables, apart from the writers.
TEST_F(SicoobRemessaTest, RemittancesReadBackFieldByField) {
    namespace s = talvex::bankslip::sicoob;
    // The rows differ in fine, message, guarantor and second discount, so each optional part is
    // seen both present and absent. The digit for number 3 follows from the sums given for 1 and
    // 2: 67, 70, then 73, which leaves 7 and gives 11 - 7 = 4.
    const struct {
        const char* carteira;
        const char* nosso;
        double multa;
        const char* mensagem;
        bool avalista;
        bool desconto2;
        const char* nossoGravado400; // number and digit
        const char* nossoGravado240;
    } titulos[] = {
        {"1", "2", 2, "Pagavel em qualquer banco", false, false, "000000000027", "0000000027"},
        {"3", "1", 0, "", true, true, "000000000010", "0000000010"},
        {"9", "3", 1.5, "Nao receber apos 30 dias", false, true, "000000000034", "0000000034"},
    };
    // Two issuers times two layouts give four files from the same table. The list is rebuilt for
    // each, and the trace names the combination in any failure.
    for (const TRUVeResponEmissao emissao :
         {TRUVeResponEmissao::tbCliEmite, TRUVeResponEmissao::tbBancoEmite}) {
        boleto.Cedente()->ResponEmissao = emissao;
        const bool banco = emissao == TRUVeResponEmissao::tbBancoEmite;
        for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
            const bool c400 = layout == TRUVeLayoutRemessa::c400;
            SCOPED_TRACE(std::string(c400 ? "CNAB 400" : "CNAB 240") + (banco ? ", bank issues" : ""));
            boleto.LayoutRemessa = layout;
            boleto.ListadeBoletos().Clear();
            for (const auto& c : titulos) {
                TRUVeTitulo* t = cobranca(c.carteira, c.nosso);
                t->PercentualMulta = c.multa;
                t->DataMulta = QDate(2025, 2, 22);
                // The empty text in the second row leaves the message list unset, which is what
                // suppresses segment S for that title.
                if (*c.mensagem)
                    t->Mensagem = QStringList{QString::fromLatin1(c.mensagem)};
                if (c.avalista) {
                    t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
                    t->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
                    t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Garantidora");
                }
                if (c.desconto2) {
                    t->ValorDesconto2 = Currency(2.5);
                    t->DataDesconto2 = QDate(2025, 2, 19);
                }
            }
            const QStringList r = remessaRecords(boleto);
            // CNAB 240: the second title has no message, so no segment S.
            ASSERT_EQ(r.size(), c400 ? 5 : 15);
            QStringList erros;
            // Parses one record with its layout table and collects the errors instead of stopping,
            // so the check after the last record reports those of the whole file at once.
            const auto ler = [&](const talvex::bankslip::CnabRecordLayout& l, int i) {
                const ParsedRecord p = parseCnabRecord(l, r[i]);
                erros << p.errors;
                return p;
            };
            if (c400) {
                EXPECT_EQ(ler(s::header400(), 0)["codigoCedente"], QStringLiteral("000012345"));
                for (int i = 0; i < 3; ++i) {
                    const auto& c = titulos[i];
                    const ParsedRecord d = ler(s::detalhe400(), i + 1);
                    EXPECT_EQ(d["nossoNumero"], QLatin1String(c.nossoGravado400)) << i;
                    EXPECT_EQ(d["tipoEmissao"], banco ? QStringLiteral("1") : QStringLiteral("2")) << i;
                    // The cast cuts off decimals. The fines 2 and 1.5 are exact in binary, giving
                    // 20000 and 15000, but a new row with a value such as 0.29 could come out one
                    // unit short and would need rounding.
                    EXPECT_EQ(d["multa"].toInt(), int(c.multa * 10000)) << i;
                    EXPECT_EQ(d["observacao"].trimmed(), QString::fromLatin1(c.mensagem).toUpper()) << i;
                    // The header is record 1, so the title at index i has sequence number i + 2.
                    EXPECT_EQ(d["sequencial"].toInt(), i + 2);
                }
                EXPECT_EQ(ler(talvex::bankslip::generic::trailer400(), 4)["sequencial"],
                          QStringLiteral("000005"));
            } else {
                ler(s::headerArquivo240(), 0);
                ler(s::headerLote240(), 1);
                // Titles take three or four records depending on the message, so a running index
                // is needed where CNAB 400 can use i + 1. It starts behind the two headers.
                int linha = 2;
                for (int i = 0; i < 3; ++i) {
                    const auto& c = titulos[i];
                    const int inicio = linha;
                    const ParsedRecord p = ler(s::segmentoP240(), linha++);
                    const ParsedRecord q = ler(s::segmentoQ240(), linha++);
                    const ParsedRecord rr = ler(s::segmentoR240(), linha++);
                    EXPECT_EQ(p["nossoNumero"], QLatin1String(c.nossoGravado240)) << i;
                    EXPECT_EQ(p["carteira"], QString::fromLatin1(*c.carteira == '9' ? "1" : c.carteira)) << i;
                    EXPECT_EQ(p["emissao"], banco ? QStringLiteral("1") : QStringLiteral("2")) << i;
                    // The sequence counts from the first segment of the batch, two records into
                    // the file. The titles begin at indexes 2, 6 and 9 and so carry 1, 5 and 8.
                    EXPECT_EQ(p["sequencial"].toInt(), inicio - 1) << i;
                    EXPECT_EQ(q["inscricaoAvalista"],
                              c.avalista ? QStringLiteral("011444777000161") : QString(15, QLatin1Char('0')))
                        << i;
                    EXPECT_EQ(q["nomeAvalista"].trimmed(),
                              c.avalista ? QStringLiteral("GARANTIDORA") : QString());
                    EXPECT_EQ(rr["desconto2"].toInt(), c.desconto2 ? 250 : 0) << i;
                    EXPECT_EQ(rr["dataDesconto2"],
                              c.desconto2 ? QStringLiteral("19022025") : QStringLiteral("00000000"))
                        << i;
                    EXPECT_EQ(rr["multa"].toInt(), int(c.multa * 100)) << i;
                    if (!*c.mensagem) {
                        // Column 14 is the segment letter. The index already points past R, at the
                        // next title's P, and it is not advanced, so the next round starts on the
                        // right record.
                        EXPECT_NE(at(r[linha], 14, 1), QStringLiteral("S")) << i;
                        continue;
                    }
                    // Segment S keeps the message's letter case, unlike the CNAB 400 field checked
                    // above, which is compared in upper case.
                    EXPECT_EQ(ler(s::segmentoS240(), linha++)["mensagem5"].trimmed(),
                              QString::fromLatin1(c.mensagem))
                        << i;
                }
                // The three titles take 4 + 3 + 4 = 11 records after the two headers, which puts
                // the batch trailer at index 13. It counts 13 records, from the batch header to
                // itself, and the file trailer at index 14 counts 15. The titles of all three
                // wallets are summed in the same field.
                const ParsedRecord lote = ler(s::trailerLote240(), 13);
                EXPECT_EQ(lote["quantidadeRegistros"], QStringLiteral("000013"));
                EXPECT_EQ(lote["valorSimples"].toLongLong(), 3 * 12345);
                EXPECT_EQ(ler(s::trailerArquivo240(), 14)["quantidadeRegistros"], QStringLiteral("000015"));
            }
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(SicoobRemessaTest, Cnab240ProtestAndNegativationCodes) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // The expected text is one digit for the code and two for the days. With no code chosen, the
    // kind of day decides: 5 working days give 205, and zero days give 300. An explicit protest
    // code wins over the kind of day, as in 107. With cnNegativar only the negativation days
    // count, so 10 protest days still give 300.
    const struct {
        TRUVeCodigoNegativacao codigo;
        TRUVeTipoDiasIntrucao tipoDias;
        int diasProtesto, diasNegativacao;
        const char* esperado;
    } casos[] = {
        {TRUVeCodigoNegativacao::cnNegativar, TRUVeTipoDiasIntrucao::diCorridos, 0, 30, "830"},
        {TRUVeCodigoNegativacao::cnNenhum, TRUVeTipoDiasIntrucao::diCorridos, 0, 0, "300"},
        {TRUVeCodigoNegativacao::cnNenhum, TRUVeTipoDiasIntrucao::diUteis, 5, 0, "205"},
        {TRUVeCodigoNegativacao::cnProtestarCorrido, TRUVeTipoDiasIntrucao::diUteis, 7, 0, "107"},
        {TRUVeCodigoNegativacao::cnNegativar, TRUVeTipoDiasIntrucao::diCorridos, 10, 0, "300"},
    };
    for (const auto& c : casos) {
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = cobranca("1", "2");
        t->CodigoNegativacao = c.codigo;
        t->SetTipoDiasProtesto(c.tipoDias);
        t->SetDiasDeProtesto(c.diasProtesto);
        t->SetDiasDeNegativacao(c.diasNegativacao);
        const QStringList r = remessaRecords(boleto);
        ASSERT_EQ(r.size(), 7);
        EXPECT_EQ(at(r[2], 221, 3), QString::fromLatin1(c.esperado)) << c.esperado;
    }
}

// Two titles of wallets 1 and 9 with fine, mora, discount and a message, written with a fixed clock.
TEST_F(SicoobRemessaTest, RemittancesMatchTheirGoldenFiles) {
    // The files are compared with stored ones, so any change to these titles, to the fixture's
    // beneficiary or to its clock also changes the expected files of both layouts.
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        const bool c400 = layout == TRUVeLayoutRemessa::c400;
        boleto.LayoutRemessa = layout;
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* um = cobranca("1", "2");
        um->PercentualMulta = 2;
        um->DataMulta = QDate(2025, 2, 22);
        um->ValorMoraJuros = 0.5;
        um->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
        um->DataMoraJuros = QDate(2025, 2, 22);
        um->Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
        TRUVeTitulo* nove = cobranca("9", "3");
        nove->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
        nove->ValorDesconto = Currency(5);
        nove->DataDesconto = QDate(2025, 2, 18);
        nove->Sacado().CNPJCPF = QStringLiteral("11444777000161");
        expectRemittanceIsGolden(boleto, 1, c400 ? "golden/sicoob400.rem" : "golden/sicoob240.rem");
    }
}

// The hand-made return files of both layouts (see fixtures/sicoob/make_returns.py).
TEST_F(SicoobRemessaTest, ReturnFilesOfBothLayouts) {
    // The reader refuses a file from another agency, so the configuration has to match each
    // fixture: 3069 for the CNAB 240 file, and 0001 before the CNAB 400 file is read.
    boleto.Cedente()->SetAgencia(QStringLiteral("3069"));
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("sicoob/retorno240.ret")).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("0000002"));
    EXPECT_EQ(pago->CodigoLiquidacao, QStringLiteral("05"));
    EXPECT_EQ(pago->Sacado().CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(pago->Sacado().NomeSacado, QStringLiteral("CLIENTE"));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(pago->ValorPago, Currency(120));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    TRUVeTitulo* entrada = boleto.ListadeBoletos()[1];
    EXPECT_EQ(entrada->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada->MotivoRejeicaoComando, QStringList{QStringLiteral("AB")});
    EXPECT_EQ(boleto.NumeroArquivo, 9);

    boleto.Cedente()->SetAgencia(QStringLiteral("0001"));
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("sicoob/retorno400.ret")).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    // The second file has rebuilt the list, so both pointers are fetched again; the ones from the
    // first file must not be used after that read.
    pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("0000002"));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    entrada = boleto.ListadeBoletos()[1];
    EXPECT_EQ(entrada->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada->NossoNumero(), QStringLiteral("0000001"));
    EXPECT_EQ(entrada->Vencimento(), QDate(2025, 3, 21));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
}

} // namespace

} // namespace sicoob_test
