// SICOOB through Bradesco: the 11-digit nosso número and its digit, its own due factor, the CNAB 400
// remittance with the message record, and its return reader.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_bradesco_sicoob.h"
#include "bankslip/banks/ruve_banco_bradesco_sicoob_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;

// Each test gets its own slip and account, so changes to the agreement, the layout or the assignor
// end with the test that makes them.
struct BradescoSicoobTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The assignor code 7654321 and the account 1234567 differ, so a mix-up of the two would
        // show in the header and in the barcode. The four-digit agreement "1234" is longer than
        // the three digits the nosso número takes. The name is in mixed case, while the return
        // files carry "PADARIA", which lets a test see whether the name was taken from the file.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBradescoSICOOB,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .conta = "1234567",
                                 .contaDigito = "6",
                                 .codigoCedente = "7654321",
                                 .convenio = "1234",
                                 .hora = QTime(10, 30, 15)});
        // The bank refuses a CNAB 240 remittance, so the tests that build a file need this layout.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // Adds a title to the slip at each call. Its payer has no address, and species "OU" is written
    // as "99" in the detail record; tests that need more fill it in afterwards.
    TRUVeTitulo* titulo(const char* nosso = "1", double valor = 123.45) {
        return novoTitulo(boleto, {.carteira = QStringLiteral("09"),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = valor,
                                   .especie = "OU",
                                   .pagador = pagadorSemEndereco("Cliente", "12345678909", nullptr)});
    }
};

TEST_F(BradescoSicoobTest, NossoNumeroDigitAndBarcodes) {
    // Year, agreement cut or zero-filled to three, sequence; weights 2 to 7 over "9" and the number.
    const struct {
        const char* convenio;
        const char* nosso;
        const char* campo;
    } casos[] = {{"1234", "1", "251230000013"},
                 {"7", "1", "250070000015"},
                 {"1234", "3", "25123000003P"},
                 {"1234", "8", "251230000080"}};
    // For "7" the agreement becomes 007, and "9" with 25007000001 weighs 116, remainder 6, digit
    // 5. Sequence 3 under 123 weighs 122, remainder 1, which gives "P"; sequence 8 weighs 132,
    // remainder 0, which gives "0".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        // The agreement belongs to the assignor and not to the title, so it has to be set before
        // the field is built.
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo(c.nosso)), QString::fromLatin1(c.campo));
    }
    // The barcodes below contain agreement 123; setting it again keeps them independent of the
    // table's last row.
    boleto.Cedente()->Convenio = QStringLiteral("1234");
    // The first row is bank 237, currency 9, check digit 7, factor 9999, value 0000000001 and the
    // free field 1234 09 25123000001 1234567 0. The nosso número goes in without its own digit.
    // The 43 digits around the check digit weigh 675 with weights 2 to 9, remainder 4, and 11 - 4
    // = 7.
    expectBarcodes(*boleto.Banco(), [&] { return titulo("1"); },
                   {
                       {QDate(2025, 2, 21), 0.01, "23797999900000000011234092512300000112345670"},
                       {QDate(2025, 2, 21), 123.45, "23791999900000123451234092512300000112345670"},
                       {QDate(2025, 2, 22), 0.01, "23792100000000000011234092512300000112345670"},
                       {QDate(2025, 2, 22), 123.45, "23796100000000123451234092512300000112345670"},
                   });
}

// Two titles give five records here, because the message record depends on the title: the first
// has three lines and gets one, the second has a single line and gets none.
TEST_F(BradescoSicoobTest, Remittance) {
    TRUVeTitulo* t = titulo();
    t->Mensagem = QStringList{QStringLiteral("primeira linha longa"), QStringLiteral("segunda"),
                              QStringLiteral("terceira")};
    // Five days after the due date of 10 March, which the detail turns into "0605": instruction 06
    // and the number of days.
    t->SetDataProtesto(QDate(2025, 3, 15));
    TRUVeTitulo* u = titulo("2");
    // For this occurrence the code is "31" and the instruction columns hold "9999".
    u->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaOutrasOcorrencias;
    u->Mensagem = QStringList{QStringLiteral("uma")};
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 5);
    for (const QString& l : r)
        EXPECT_EQ(l.size(), 400);
    // Zeros, then branch 1234 with its digit 5, then the assignor code 7654321, filling twenty
    // columns.
    EXPECT_EQ(at(r[0], 27, 20), QStringLiteral("00000000123457654321"));
    // The file goes out under 756, although the barcodes of the same titles start with 237.
    EXPECT_EQ(at(r[0], 77, 18), QStringLiteral("756BANCOOB        "));
    EXPECT_EQ(at(r[0], 109, 9), QStringLiteral("SX0000001"));
    // Here the number is followed by its check digit, 3, unlike in the barcode.
    EXPECT_EQ(at(r[1], 71, 12), QStringLiteral("251230000013"));
    EXPECT_EQ(at(r[1], 148, 2), QStringLiteral("99"));
    EXPECT_EQ(at(r[1], 157, 4), QStringLiteral("0605"));
    // The first message line goes into the detail itself, in capitals and cut to twelve
    // characters.
    EXPECT_EQ(at(r[1], 315, 12), QStringLiteral("PRIMEIRA LIN"));
    // Lines 2 and 3 in the message record, numbered after the detail; blanks for lines 4 and 5.
    EXPECT_EQ(at(r[2], 1, 1), QStringLiteral("2"));
    EXPECT_EQ(at(r[2], 2, 80).trimmed(), QStringLiteral("SEGUNDA"));
    EXPECT_EQ(at(r[2], 82, 80).trimmed(), QStringLiteral("TERCEIRA"));
    EXPECT_TRUE(at(r[2], 162, 160).trimmed().isEmpty());
    EXPECT_EQ(at(r[2], 367, 3), QStringLiteral("009"));
    EXPECT_EQ(at(r[2], 395, 6), QStringLiteral("000003"));
    // One line only: no message record.
    EXPECT_EQ(at(r[3], 1, 1), QStringLiteral("1"));
    EXPECT_EQ(at(r[3], 109, 2), QStringLiteral("31"));
    EXPECT_EQ(at(r[3], 157, 4), QStringLiteral("9999"));
    EXPECT_EQ(at(r[3], 395, 6), QStringLiteral("000004"));
    EXPECT_EQ(at(r[4], 395, 6), QStringLiteral("000005"));
    // A second build must repeat the first, so building may not use up a number or change a title.
    EXPECT_EQ(remessaRecords(boleto), r);

    // The titles were accepted a moment ago, so the layout alone causes this refusal.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout CNAB240 deste banco."));
}

// Every record of a two-title file against lines written here from the bank's positions, field by field and
// whole.
TEST_F(BradescoSicoobTest, GoldenRemittanceFromThePositions) {
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    TRUVeTitulo* t = titulo();
    t->EspecieDoc = QStringLiteral("DM");
    // Money is written in cents without a separator: 0.5 is 0000000050 from column 83, the
    // interest of 1.5 is 0000000000150 from column 161, and the rebate of 3 is 0000000000300 from
    // column 206.
    t->ValorDescontoAntDia = Currency(0.5);
    // One instruction without a second: it is filled to "02" and the empty place becomes "00", so
    // the record reads "0200".
    t->Instrucao1 = QStringLiteral("2");
    t->ValorMoraJuros = 1.5;
    t->DataDesconto = QDate(2025, 3, 1);
    t->ValorDesconto = Currency(2);
    t->ValorAbatimento = Currency(3);
    TRUVeSacado& s = t->Sacado();
    // Tax ids and the postal code are set with punctuation and must be written as digits:
    // 00012345678909 fills fourteen columns and 01310100 eight. The address parts are joined with
    // spaces into one field from column 275.
    s.CNPJCPF = QStringLiteral("123.456.789-09");
    s.NomeSacado = QStringLiteral("Cliente Um");
    s.Logradouro = QStringLiteral("Rua A");
    s.Numero = QStringLiteral("10");
    s.Bairro = QStringLiteral("Centro");
    s.Cidade = QStringLiteral("Sao Paulo");
    s.UF = QStringLiteral("SP");
    s.CEP = QStringLiteral("01310-100");
    s.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    s.SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
    s.SacadoAvalista.NomeAvalista = QStringLiteral("Fornecedor Ltda");
    // Cut to twelve characters this is "PAGAR ATE O ", with the space that ends it.
    t->Mensagem = QStringList{QStringLiteral("Pagar ate o vencimento"), QStringLiteral("segunda"),
                              QStringLiteral("terceira")};
    TRUVeTitulo* u = titulo("2");
    // With no document number, SeuNumero takes its place in both columns 38 and 111.
    u->NumeroDocumento.clear();
    u->SeuNumero = QStringLiteral("S2");
    // "DMI" appears in the record as "DM", whereas the first title's "DM" becomes the code "01".
    u->EspecieDoc = QStringLiteral("DMI");
    u->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaBaixar;
    u->SetDataProtesto(QDate(2025, 3, 15));
    // A payer of kind pOutras gives "00" here, where Bic's record gives "99". The guarantor below
    // has no kind and gives "00" as well.
    u->Sacado().Pessoa = TRUVePessoa::pOutras;
    u->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pNenhum;

    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 5);
    const QString header = cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                          {27, "00000000123457654321PADARIA"},
                                          {77, "756BANCOOB"},
                                          {95, "200225"},
                                          {109, "SX0000001"},
                                          {395, "000001"}});
    // An empty amount of thirteen digits. The array is named because several fields take a pointer
    // into it, so it must outlive the calls that build the lines; the unnamed arrays used inside a
    // call last until that call ends.
    const QByteArray z13(13, '0');
    // Year 25, agreement 123 and sequence 000001: "9" and those digits weigh 118, remainder 8, digit 3.
    const QString detalhe1 = cnabLine(400, {{1, "1"},
                                            {2, QByteArray(19, '0').constData()},
                                            {21, "0000012345"},
                                            {31, "7654321"},
                                            {38, "NF-1"},
                                            {63, "00000000"},
                                            {71, "25123000001"},
                                            {82, "3"},
                                            {83, "0000000050"},
                                            {93, "1"},
                                            {94, "N"},
                                            {109, "01"},
                                            {111, "NF-1"},
                                            {121, "100325"},
                                            {127, "0000000012345"},
                                            {140, "00000000"},
                                            {148, "01"},
                                            {150, "N"},
                                            {151, "200225"},
                                            {157, "0200"},
                                            {161, "0000000000150"},
                                            {174, "010325"},
                                            {180, "0000000000200"},
                                            {193, z13.constData()},
                                            {206, "0000000000300"},
                                            {219, "01"},
                                            {221, "00012345678909"},
                                            {235, "CLIENTE UM"},
                                            {275, "RUA A 10 CENTRO SAO PAULO SP"},
                                            {315, "PAGAR ATE O "},
                                            {327, "01310100"},
                                            {336, "11444777000161"},
                                            {350, "02"},
                                            {352, "FORNECEDOR LTDA"},
                                            {395, "000002"}});
    const QString mensagem = cnabLine(400, {{1, "2"},
                                            {2, "SEGUNDA"},
                                            {82, "TERCEIRA"},
                                            {367, "009"},
                                            {370, QByteArray(25, '0').constData()},
                                            {395, "000003"}});
    // Sequence 000002 weighs 120, remainder 10, digit 1; a protest five days after the due date is "06" "05";
    // no kind of person is "00".
    const QString detalhe2 = cnabLine(400, {{1, "1"},
                                            {2, QByteArray(19, '0').constData()},
                                            {21, "0000012345"},
                                            {31, "7654321"},
                                            {38, "S2"},
                                            {63, "00000000"},
                                            {71, "25123000002"},
                                            {82, "1"},
                                            {83, "0000000000"},
                                            {93, "1"},
                                            {94, "N"},
                                            {109, "02"},
                                            {111, "S2"},
                                            {121, "100325"},
                                            {127, "0000000012345"},
                                            {140, "00000000"},
                                            {148, "DM"},
                                            {150, "N"},
                                            {151, "200225"},
                                            {157, "0605"},
                                            {161, z13.constData()},
                                            {174, "000000"},
                                            {180, z13.constData()},
                                            {193, z13.constData()},
                                            {206, z13.constData()},
                                            {219, "00"},
                                            {221, "00012345678909"},
                                            {235, "CLIENTE"},
                                            {327, "00000000"},
                                            {336, "00000000000000"},
                                            {350, "00"},
                                            {395, "000004"}});
    namespace bsc = talvex::bankslip::bradesco_sicoob;
    // Comparing record by record names the field that differs; comparing the whole list afterwards
    // also covers the order of the records and columns that no field describes.
    expectSameFields(bsc::header(), r[0], header);
    expectSameFields(bsc::detalhe(), r[1], detalhe1);
    expectSameFields(bsc::mensagem(), r[2], mensagem);
    expectSameFields(bsc::detalhe(), r[3], detalhe2);
    expectSameFields(talvex::bankslip::cnab400::trailer(), r[4], cnabLine(400, {{1, "9"}, {395, "000005"}}));
    EXPECT_EQ(
        r, (QStringList{header, detalhe1, mensagem, detalhe2, cnabLine(400, {{1, "9"}, {395, "000005"}})}));
}

// Builds a seven-record return: header, two details, a message record, two more details and the
// trailer. The bank number appears in the header alone. Tests change single columns of the result,
// so the place of each record in this list matters to them.
QStringList bscRetorno(const char* banco) {
    // The nosso número is its six-digit sequence from column 76. The motives fill ten columns from
    // 319, five pairs of two characters, and column 295 holds a separate answer about a protest.
    const auto detalhe = [](const char* ocorrencia, const char* nosso, const char* protesto,
                            const char* motivos, const char* seq) {
        return cnabLine(400, {{1, "102"},
                              {4, "11222333000181"},
                              {38, "S1"},
                              {76, nosso},
                              {108, "9"},
                              {109, ocorrencia},
                              {111, "110325NF-1"},
                              {147, "1003250000000012345"},
                              {176, "0000000000250"},
                              {254, "0000000012345"},
                              {295, protesto},
                              {296, "120325"},
                              {319, motivos},
                              {395, seq}});
    };
    // From column 101 the header holds branch 1234 with digit 5, account 1234567 with digit 6, and
    // then 00042.
    return {cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                           {47, "PADARIA"},
                           {77, banco},
                           {95, "210225"},
                           {101, "123451234567600042"},
                           {395, "000001"}}),
            detalhe("06", "000001", " ", "          ", "000002"),
            detalhe("03", "000002", " ", "0000AB    ", "000003"),
            cnabLine(400, {{1, "2MENSAGEM"}, {395, "000004"}}),
            detalhe("19", "000003", "A", "          ", "000005"),
            detalhe("99", "000004", " ", "          ", "000006"),
            cnabLine(400, {{1, "9"}, {395, "000007"}})};
}

TEST_F(BradescoSicoobTest, ReturnIsRead) {
    ASSERT_EQ(
        readReturnBytes(boleto,
                        (bscRetorno("756").join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()),
        QString());
    // Seven records give four titles: header, trailer and the message record between the details
    // add none.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    // The account's columns carry no file number.
    EXPECT_EQ(boleto.NumeroArquivo, 0);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("000001"));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
    // The credit date comes from column 296, "120325".
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 12));
    // A liquidation lists its first motive even when zero; a refusal without motives says so; letters stay.
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
    // The motive columns of this title are blank in the file; the "00" is filled in by the reader.
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00 - Outros Motivos")});
    TRUVeTitulo* u = boleto.ListadeBoletos()[1];
    // The pairs are 00, 00, AB and two blanks: the first 00 stays, the second and the blanks are
    // dropped. value(0) gives an empty string when the list is empty, so a missing description
    // fails the check without an index out of range.
    EXPECT_EQ(u->MotivoRejeicaoComando, (QStringList{QStringLiteral("00"), QStringLiteral("AB")}));
    EXPECT_EQ(u->DescricaoMotivoRejeicaoComando.value(0), QStringLiteral("Sem Motivo"));
    // For occurrence 19 the motive comes from column 295, "A", and not from the pairs at 319,
    // which are blank.
    TRUVeTitulo* p = boleto.ListadeBoletos()[2];
    EXPECT_EQ(p->MotivoRejeicaoComando, QStringList{QStringLiteral("A")});
    EXPECT_EQ(p->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("A - Aceito")});
    EXPECT_EQ(boleto.ListadeBoletos()[3]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));

    boleto.ListadeBoletos().Clear();
    // Bank 237 is refused in a return here, although this account's barcodes carry that number and
    // Bic accepts it.
    EXPECT_FALSE(
        readReturnBytes(boleto,
                        (bscRetorno("237").join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1())
            .isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    QStringList naoNumerico = bscRetorno("756");
    naoNumerico[1].replace(108, 2, QStringLiteral("0X"));
    EXPECT_TRUE(readReturnBytes(
                    boleto, (naoNumerico.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1())
                    .contains(QStringLiteral("linha 2")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);

    // Taking the assignor from the file: a tax id the validator refuses is left as it was, the rest is read.
    boleto.LeCedenteRetorno = true;
    boleto.Cedente()->Nome = QStringLiteral("Padaria");
    QStringList proprio = bscRetorno("756");
    // Offset 3 is column 4. The last two digits change from 81 to 00, which makes the check digits
    // wrong.
    proprio[1].replace(3, 14, QStringLiteral("11222333000100"));
    ASSERT_EQ(
        readReturnBytes(boleto, (proprio.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()),
        QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 4);
    // The capitals show that the name came from the file.
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA"));
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));
    // The file holds the same account as the slip, so this shows that 12345676 was split into
    // number and digit in the right place.
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(boleto.Cedente()->ContaDigito, QStringLiteral("6"));
}

// A file that is not this account's, or not whole, is refused with one message and leaves everything as it
// was.
TEST_F(BradescoSicoobTest, BadReturnsApplyNothing) {
    // Each record becomes 402 bytes: 400 columns and the line ending, the last record included.
    const auto bytes = [](const QStringList& linhas) {
        return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    };
    QStringList conta = bscRetorno("756");
    // Column 106, where the header's account number starts after the branch and its digit.
    conta[0].replace(105, 7, QStringLiteral("7654321"));
    QStringList inscricao = bscRetorno("756");
    inscricao[1].replace(3, 14, QStringLiteral("99888777000166"));
    QStringList curta = bscRetorno("756");
    // Leaves record 3 with 399 columns.
    curta[2].chop(1);
    QStringList letra = bscRetorno("756");
    // Columns 153 to 155 belong to the amount that follows the due date, so the letter stands
    // inside a number.
    letra[4].replace(152, 3, QStringLiteral("1A2"));
    QStringList outraOcorrencia = bscRetorno("756");
    // An occurrence of 77 is refused, while the 99 already in this record is accepted and kept.
    outraOcorrencia[5].replace(108, 2, QStringLiteral("77"));
    // Each row spoils one thing in a good file and gives a part of the expected message. For the
    // truncated file, 404 bytes are the trailer's 402 and the line ending before it, so it ends on
    // a complete detail and just the trailer is lacking.
    const struct {
        const char* caso;
        QByteArray arquivo;
        const char* trecho;
    } casos[] = {
        {"another bank", bytes(bscRetorno("237")), "banco 237 não pertence à conta do banco 756"},
        {"another account", bytes(conta), "7654321"},
        {"another assignor", bytes(inscricao), "99888777000166"},
        {"wrong width", bytes(curta), "linha 3"},
        {"letters in an amount", bytes(letra), "linha 5"},
        {"truncated", bytes(bscRetorno("756")).chopped(404), "incompleto"},
        {"an occurrence outside the bank's table", bytes(outraOcorrencia),
         "linha 6, campo ocorrencia (posições 109 a 110): valor \"77\" não é um código de ocorrência"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A title is put in the list before the read, and the list must be empty after it: a
        // refused file leaves neither that title nor any of its own.
        titulo();
        const QString erro = readReturnBytes(boleto, c.arquivo);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_FALSE(boleto.DataArquivo.isValid());
        // Still in mixed case, so the header's "PADARIA" was not taken over.
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria"));
        EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("1234567"));
    }
}

} // namespace
