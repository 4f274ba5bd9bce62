// Banco Bic: the slip's and the file's digits, barcodes under Bradesco's number, the CNAB 400 remittance of
// two detail records per title against records built by hand, and returns under either bank number.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_bic.h"
#include "bankslip/banks/ruve_banco_bic_records.h"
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
namespace bic = talvex::bankslip::bic;
using talvex::bankslip::CnabRecordLayout;

// Compares a written record with a hand-built one in two ways. Both are cut by the same layout, so
// a difference is first reported under the name of its field; the whole lines are then compared,
// which would also catch text in columns that no field covers. Parse errors are checked just for
// the written record: a mistake in the hand-built one shows up as a field mismatch.
void expectBicFields(const CnabRecordLayout& layout, const QString& escrito, const QString& esperado) {
    const ParsedRecord e = parseCnabRecord(layout, esperado), w = parseCnabRecord(layout, escrito);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join(QLatin1Char('\n')).toStdString();
    for (const auto& f : layout.fields)
        EXPECT_EQ(w[f.id].toStdString(), e[f.id].toStdString()) << layout.name << " " << f.id;
    EXPECT_EQ(escrito.toStdString(), esperado.toStdString()) << layout.name;
}

// GoogleTest builds a new fixture object for each test, so titles added or settings changed in one
// test cannot reach the next.
struct BicTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // Modality, assignor code and title number make up the nosso número: "009", "123" and "1"
        // give 09123000001, the modality keeping its last two digits. The branch is not set here,
        // yet the expected texts read 1234 for it, so they also depend on configurarConta.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBicBanco,
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .conta = "1234567",
                                 .contaDigito = "6",
                                 .codigoCedente = "123",
                                 .codigoTransmissao = "1234567890",
                                 .modalidade = "009",
                                 .hora = QTime(10, 30, 15)});
        // The remittance tests need this layout: with c240 the bank refuses to build a file.
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    // The downcast is unchecked and holds only while SetUp selects cobBicBanco. It gives the tests
    // the Bic class itself, which they ask for both check digits.
    TRUVeBancoBic* banco() { return static_cast<TRUVeBancoBic*>(boleto.Banco()->BancoClass()); }
    // Adds one more title to the slip's list at each call, so the calls made before a remittance
    // decide how many records it has. The document number is left blank, and the detail record
    // then shows SeuNumero, "S1", from column 111.
    TRUVeTitulo* titulo(const char* nosso = "1", double valor = 123.45) {
        TRUVeTitulo* t = novoTitulo(boleto, {.carteira = QStringLiteral("09"),
                                             .nosso = QString::fromLatin1(nosso),
                                             .valor = valor,
                                             .numeroDocumento = {},
                                             .seuNumero = QStringLiteral("S1"),
                                             .especie = "DM",
                                             .pagador = {.cep = "01310100"}});
        // Both are written with two implied decimals: 0.5 becomes 0000000000050 from column 161 of
        // the first detail record, and 2.5 becomes 0000000000250 from column 360.
        t->ValorMoraJuros = 0.5;
        t->PercentualMulta = 2.5;
        return t;
    }
};

// Slip: weights 2 to 7 over wallet, modality, code and number, remainder 1 giving "P". File: weights 2 to 9
// over modality and number, remainders 0 and 10 giving "1" and 1 giving "0".
TEST_F(BicTest, SlipAndFileDigits) {
    // For number 1 the slip weighs 0909123000001 to 126, remainder 5, and 11 - 5 = 6; the file
    // weighs 009000001 to 74, remainder 8, digit 3. The other rows reach the special remainders.
    // On the slip, 13 weighs 133, remainder 1, "P", and 4 weighs 132, remainder 0, "0". In the
    // file, 8 weighs 88, remainder 0, "1"; 2 weighs 76, remainder 10, "1"; 3 weighs 78, remainder
    // 1, "0".
    const struct {
        const char* nosso;
        const char* slip;
        const char* arquivo;
    } casos[] = {
        {"1", "6", "3"}, {"13", "P", "7"}, {"4", "0", "8"}, {"8", "3", "1"}, {"2", "4", "1"}, {"3", "2", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nosso);
        TRUVeTitulo* t = titulo(c.nosso);
        EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.slip));
        EXPECT_EQ(banco()->CalcularDigitoVerificadorArquivo(t), QString::fromLatin1(c.arquivo));
    }
    // The loop has added six titles; index 0 is the one numbered 1, so the printed number below
    // ends in its slip digit 6 and not in its file digit 3.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("09/09123000001-6"));
    // Branch and account appear here with their digits; the assignor code "123" is not part of
    // this text.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234-5/1234567-6"));
}

// The first row splits into bank 237, currency 9, check digit 3, factor 9999, value 0000000001 and
// the free field 1234 09 09123000001 1234567 0: branch, wallet, number without its digit, account
// and a closing zero. Its other 43 digits, weighted 2 to 9 from the right, add up to 679,
// remainder 8, so the check digit is 11 - 8 = 3. Date and value change the check digit but leave
// the free field alone.
TEST_F(BicTest, BarcodesAndLines) {
    expectBarcodes(*boleto.Banco(), [&] { return titulo("1"); },
                   {
                       {QDate(2025, 2, 21), 0.01, "23793999900000000011234090912300000112345670"},
                       {QDate(2025, 2, 21), 123.45, "23797999900000123451234090912300000112345670"},
                       {QDate(2025, 2, 22), 0.01, "23799100000000000011234090912300000112345670"},
                       {QDate(2025, 2, 22), 123.45, "23792100000000123451234090912300000112345670"},
                   });
}

// Two titles give six records: header, two details for each title, trailer. The sequence in the
// last six columns runs through all of them, so the second title starts at 000004. The first title
// has no protest and no guarantor, the second has both, which covers the two forms of each field.
TEST_F(BicTest, GoldenRemittance) {
    titulo();
    TRUVeTitulo* t2 = titulo("2");
    t2->SetDataProtesto(QDate(2025, 3, 20));
    // The document is set with its punctuation; the record must hold the digits alone, filled with
    // zeros to fifteen.
    t2->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // This must stop the test on failure, because r is indexed up to 5 below.
    ASSERT_EQ(r.size(), 6) << erro.toStdString();
    expectBicFields(bic::header(), r[0],
                    cnabLine(400, {{1, "01REMESSA02COBRANCA"},
                                   {27, "1234567890"},
                                   {44, "009PADARIA PAO QUENTE"},
                                   {77, "320BICBANCO"},
                                   {95, "20022501600BPI0000001"},
                                   {395, "000001"}}));
    // Holds what the two titles share, so the arguments show all that may differ between their
    // first records. The number ends in the file digit: title 1 is 0000001 and 3, title 2 is
    // 0000002 and 1.
    const auto d1 = [](const char* numero, const char* instrucoes, const char* dias, const char* seq) {
        return cnabLine(400, {{1, "102011222333000181"},
                              {19, "1234567890"},
                              {63, numero},
                              {108, "401S1"},
                              {121, "1003250000000012345320009000"},
                              {149, "1N200225"},
                              {157, instrucoes},
                              {161, "0000000000050000000"},
                              {180, QByteArray(39, '0').constData()},
                              {219, "01000012345678909JOSE DA SILVA"},
                              {276, "RUA A10"},
                              {316, "CENTRO"},
                              {328, "01310100SAO PAULO"},
                              {351, "SP21103250000000000250"},
                              {392, dias},
                              {394, "9"},
                              {395, seq}});
    };
    // No protest: the title's instructions and blank days; ten days after the due date: "0700" and "10".
    expectBicFields(bic::detalhe1(), r[1], d1("00000013", "0000", "  ", "000002"));
    expectBicFields(bic::detalhe1(), r[3], d1("00000021", "0700", "10", "000004"));
    // The second record repeats the assignor and the number of the first, then carries the payer's
    // name and the guarantor. Without a guarantor the kind is blank but the document is still
    // fifteen zeros.
    const auto d2 = [](const char* numero, const char* avalista, const char* seq) {
        return cnabLine(400, {{1, "202011222333000181"},
                              {19, "1234567890"},
                              {63, numero},
                              {108, "JOSE DA SILVA"},
                              {148, avalista},
                              {395, seq}});
    };
    expectBicFields(bic::detalhe2(), r[2], d2("00000013", "  000000000000000", "000003"));
    // The guarantor's kind from its own document: 14 digits a company.
    expectBicFields(bic::detalhe2(), r[4], d2("00000021", "02011222333000181", "000005"));
    // The trailer is checked against the shared CNAB 400 layout, not one of Bic's own.
    expectBicFields(talvex::bankslip::cnab400::trailer(), r[5], cnabLine(400, {{1, "9"}, {395, "000006"}}));
    // Building the file a second time must give the same records, so a build may not leave a
    // counter or a changed title behind that alters the next one.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(BicTest, RemittanceEdgeCasesAndRefusals) {
    TRUVeTitulo* t = titulo();
    // This occurrence is written as "31" and sets the instruction columns to "9999" in place of
    // the title's own instructions.
    t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaOutrasOcorrencias;
    // Eleven digits make the guarantor a person, "01", the counterpart of the company in the
    // golden file.
    t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("12345678909");
    QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(at(r[1], 109, 2), QStringLiteral("31"));
    EXPECT_EQ(at(r[1], 157, 4), QStringLiteral("9999"));
    EXPECT_EQ(at(r[2], 148, 2), QStringLiteral("01"));

    // A bank-numbered title without a number: the digit alone.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    // The kinds of payer must not change the width of a record. pOutras comes last on purpose of
    // the check after the loop, which reads the records of the final pass and expects "99".
    for (const TRUVePessoa p : {TRUVePessoa::pFisica, TRUVePessoa::pJuridica, TRUVePessoa::pOutras}) {
        t->Sacado().Pessoa = p;
        r = remessaRecords(boleto);
        ASSERT_EQ(r.size(), 4);
        for (const QString& l : r)
            EXPECT_EQ(l.size(), 400);
    }
    EXPECT_EQ(at(r[1], 219, 2), QStringLiteral("99"));

    // Widths the record cannot keep are refused before any file, naming the title.
    t->NumeroDocumento = QStringLiteral("NF-9");
    // Each row breaks one setting through a closure over t and boleto, then names a piece of the
    // message that the refusal must contain.
    const struct {
        const char* caso;
        std::function<void()> mudar;
        const char* mensagem;
    } casos[] = {
        {"wallet", [&] { t->SetCarteira(QStringLiteral("10")); }, "carteira \"10\""},
        {"transmission code", [&] { boleto.Cedente()->CodigoTransmissao = QStringLiteral("123"); },
         "transmissão"},
        {"species", [&] { t->EspecieDoc = QStringLiteral("FAT"); }, "espécie \"FAT\""},
    };
    // The closure runs before the build, and the three settings are put back at the end of the
    // pass. Without that, a later row could be refused for the fault of an earlier one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.mudar();
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem)) && erro.contains(QStringLiteral("NF-9")))
            << erro.toStdString();
        t->SetCarteira(QStringLiteral("09"));
        boleto.Cedente()->CodigoTransmissao = QStringLiteral("1234567890");
        t->EspecieDoc = QStringLiteral("DM");
    }

    // By now the title is valid again, so the layout is what causes this refusal, and the message
    // is compared whole.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout CNAB240 deste banco."));
}

// Builds a five-record return: header, three details and trailer. The bank number goes into the
// header alone, so the same details can be read under 320 and 237.
QStringList bicRetorno(const char* banco) {
    // Columns 26 to 37 hold branch 1234, account 1234567 and its digit 6, which the reader
    // compares with the slip's account. Motives start at column 319, two characters each.
    const auto detalhe = [](const char* nosso, const char* ocorrencia, const char* motivo, const char* seq) {
        return cnabLine(400, {{1, "102"},
                              {4, "11222333000181"},
                              {26, "12341234567"},
                              {37, "6S1"},
                              {71, nosso},
                              {109, ocorrencia},
                              {111, "110325"},
                              {147, "1003250000000012345"},
                              {319, motivo},
                              {395, seq}});
    };
    return {cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "00000000000000000123"},
                           {47, "PADARIA"},
                           {77, banco},
                           {95, "210225"},
                           {109, "00042"},
                           {395, "000001"}}),
            detalhe("000001", "06", "00", "000002"), detalhe("000002", "01", "  ", "000003"),
            detalhe("000003", "11", "05", "000004"), cnabLine(400, {{1, "9"}, {395, "000005"}})};
}

// The second pass reads into the same slip without clearing it and still expects three titles, so
// a read must replace the list and not add to it.
TEST_F(BicTest, ReturnsUnderEitherNumber) {
    for (const char* numero : {"320", "237"}) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(readReturnBytes(
                      boleto,
                      (bicRetorno(numero).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()),
                  QString());
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        EXPECT_EQ(t->NossoNumero(), QStringLiteral("000001"));
        // The code stands twice because the bank's text already starts with it and TextoOcorrencia
        // puts the code in front.
        EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("06-06-Liquidação normal"));
        EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
        // Code 01 has no text of its own: the code read is kept.
        EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.TextoOcorrencia(),
                  QStringLiteral("01-Outras Ocorrências"));
        EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando,
                  QStringList{QStringLiteral("05 - Outros Motivos")});
    }
    // An occurrence code outside the bank's list is taken as a refused registration.
    EXPECT_EQ(boleto.Banco()->CodOcorrenciaToTipo(99), TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    // A refusal's motive in letters is kept as the bank wrote it, beside the texts of its numeric ones.
    QStringList letras = bicRetorno("320");
    // QString offsets start at 0 and CNAB columns at 1: offset 108 is column 109, the occurrence,
    // and offset 318 is column 319, the motives. "AB13" is read as the pairs "AB" and "13".
    letras[1].replace(108, 2, QStringLiteral("03")).replace(318, 4, QStringLiteral("AB13"));
    ASSERT_EQ(
        readReturnBytes(boleto, (letras.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()),
        QString());
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[0];
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{QStringLiteral("AB"), QStringLiteral("13")}));
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("AB - Outros Motivos"),
                           QStringLiteral("Idetificacao da emissao do boleto invalida")}));
    QStringList outra = bicRetorno("320");
    // Offset 29 is column 30, where the account number starts after the branch, so the file now
    // names account 7654321.
    outra[1].replace(29, 7, QStringLiteral("7654321"));
    // The earlier read left titles in the list; clearing it lets the count of 0 speak for the
    // refused file.
    boleto.ListadeBoletos().Clear();
    EXPECT_FALSE(
        readReturnBytes(boleto, (outra.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1())
            .isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

} // namespace
