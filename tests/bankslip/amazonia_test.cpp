// Banco da Amazônia: nosso número size and digit, both barcode free fields, the CNAB 240 remittance against
// records built by hand from the bank's positions, and its CNAB 240 and CNAB 400 returns, built here line
// by line as the bank lays them out.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_amazonia_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace amazonia = talvex::bankslip::amazonia;
namespace cnab240 = talvex::bankslip::cnab240;
using talvex::bankslip::CnabRecordLayout;

// Returns an owning array because the line tables take plain character pointers. A pointer taken
// from the temporary with constData lives until the end of the full expression, so use it inside
// the call that builds the line, or keep the array in a variable.
QByteArray amzZeros(int n) {
    return QByteArray(n, '0');
}

// Each test starts from a component for one account with a four-character agreement and the CNAB
// 240 layout. The tests write remittances through remessaRecords and read returns through ler.
// Many change the agreement, the issuer or the layout on the way, and the order matters, since the
// size of a title's number follows the wallet and the agreement in force.
struct AmazoniaTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // The fixed time makes the file header predictable: 10:30:15 appears there as 103015.
        // Agency 123 with digit 4 and agreement 1234 produce the same four digits, so in expected
        // texts they are told apart by position alone.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoDaAmazonia,
                                 .cnpj = "11222333000181",
                                 .agencia = "123",
                                 .agenciaDigito = "4",
                                 .contaDigito = "6",
                                 .codigoCedente = "77",
                                 .convenio = "1234",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    }
    // The document and own numbers come from the length of the list before the title is added:
    // NF-1 and S1, then NF-2 and S2. After the list is cleared they start again at 1, which lets a
    // test rebuild the very same remittance.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso, double valor = 123.45) {
        TRUVeTitulo* t = novoTitulo(
            boleto, {.carteira = QString::fromLatin1(carteira),
                     .nosso = QString::fromLatin1(nosso),
                     .valor = valor,
                     .numeroDocumento = QStringLiteral("NF-%1").arg(boleto.ListadeBoletos().Count() + 1),
                     .seuNumero = QStringLiteral("S%1").arg(boleto.ListadeBoletos().Count() + 1),
                     .especie = "DM",
                     .pagador = {.cep = "01310100"}});
        t->Aceite = TRUVeAceiteTitulo::atNao;
        return t;
    }
    // Two titles: a plain one, and one with interest, discount, protest, write-off and fine.
    void doisTitulos() {
        titulo("18", "123");
        // This number gives the check digit "X", so the golden file covers a digit that is not
        // numeric.
        TRUVeTitulo* t2 = titulo("18", "30000000000", 10);
        t2->EspecieDoc = QStringLiteral("NP");
        t2->ValorMoraJuros = 0.5;
        // One day after the due date of 10 March. Discount, protest and write-off fall 9 days
        // before, 3 days after and 22 days after it; the record holds the last two as day counts.
        t2->DataMoraJuros = QDate(2025, 3, 11);
        t2->ValorDesconto = Currency(1);
        t2->DataDesconto = QDate(2025, 3, 1);
        t2->SetDataProtesto(QDate(2025, 3, 13));
        t2->DataBaixa = QDate(2025, 4, 1);
        t2->PercentualMulta = 2;
        t2->Sacado().NomeSacado = QStringLiteral("Maria Dias");
        // A company, where the first title's payer is a person, so that both document types pass
        // through segment Q.
        t2->Sacado().Pessoa = TRUVePessoa::pJuridica;
        t2->Sacado().CNPJCPF = QStringLiteral("11222333000181");
    }
    // Ends the last line with a break too and returns the reader's message, which is empty when
    // the file was accepted.
    QString ler(const QStringList& linhas) {
        return readReturnBytes(boleto,
                               (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
};

void expectAmzFields(const CnabRecordLayout& layout, const QString& escrito, const QString& esperado) {
    // Both lines go through the same layout, but just the written one must parse without errors.
    const ParsedRecord e = parseCnabRecord(layout, esperado), w = parseCnabRecord(layout, escrito);
    EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join(QLatin1Char('\n')).toStdString();
    // Comparing field by field names the field that differs. The comparison of the whole line
    // afterwards also catches positions that no field of the layout covers.
    for (const auto& f : layout.fields)
        EXPECT_EQ(w[f.id].toStdString(), e[f.id].toStdString()) << layout.name << " " << f.id;
    EXPECT_EQ(escrito.toStdString(), esperado.toStdString()) << layout.name;
}

// Size by wallet and agreement; digit over the first 11 characters at 16 positions, weights 7, 8, 9, 2..9.
TEST_F(AmazoniaTest, NossoNumeroSizeDigitAndSlipField) {
    // The weighted sum is taken by 11 and the digit is 11 minus the remainder, with 10 shown as
    // "X" and remainder 0 as "0". Padded to 16 positions, 30000000000 has its 3 in the sixth
    // place, under weight 4. A null digit marks the row where the check digit is not compared.
    const struct {
        const char* carteira;
        const char* convenio;
        const char* nosso;
        int tamanho;
        const char* digito;
        const char* campo;
    } casos[] = {
        // Wallet 001: 20 positions and no digit on the slip.
        {"1", "1234567", "123", 20, "0", "00000000000000000123"},
        // 3 x 4 = 12, remainder 1: "X".
        {"18", "1234", "30000000000", 16, "X", "0000030000000000.X"},
        // 1 x 7 + 2 x 2 = 11, remainder 0.
        {"18", "1234", "1002000000000000", 16, "0", "1002000000000000.0"},
        // 252 mod 11 = 10: 11 - 10.
        {"18", "1234", "1234567890123456", 16, "1", "1234567890123456.1"},
        // Six characters of agreement: ten positions and no digit on the slip.
        {"18", "123456", "123", 10, nullptr, "0000000123"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nosso);
        // The agreement is set before the title is made because the number is padded to the size
        // that the agreement and the wallet call for at that moment.
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        // The size is asked of the bank and then measured on the title, so the rule and the
        // padding cannot drift apart.
        EXPECT_EQ(boleto.Banco()->CalcularTamMaximoNossoNumero(t->Carteira()), c.tamanho);
        EXPECT_EQ(t->NossoNumero().size(), c.tamanho);
        if (c.digito)
            EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    }
    // The title serves just as an argument: agency and account come with their digits, without
    // leading zeros.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(boleto.ListadeBoletos()[0]),
              QStringLiteral("123-4 / 12345-6"));

    const QString semConvenio =
        QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado.");
    // This title got its number while there was an agreement, so the refusal to print it below
    // comes from the printing itself and not from the setter.
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    boleto.Cedente()->Convenio.clear();
    EXPECT_EQ(refusalMessage([&] { t->SetNossoNumero(QStringLiteral("1")); }), semConvenio);
    EXPECT_EQ(refusalMessage([&] { boleto.Banco()->MontarCampoNossoNumero(t); }), semConvenio);
    // Without the agreement the remittance produces no records at all, rather than a file with a
    // blank field.
    EXPECT_EQ(remessaRecords(boleto).size(), 0);
}

// The two due dates stand on both sides of the restart of the due date factor: 9999 on 21 February
// 2025 and 1000 on the 22nd. A row reads bank 003, currency 9, check digit, factor, ten digits of
// cents and 25 positions of free field: 1234, 1234, sixteen digits and 8 for wallet 18. For wallet
// 001 the free field holds the date itself, 210225 or 220225, so it changes with the due date as
// well.
TEST_F(AmazoniaTest, BarcodesAndLines) {
    // Agency, digit, agreement, 16 digits of number, "8".
    expectBarcodes(*boleto.Banco(), [&] { return titulo("18", "123"); },
                   {
                       {QDate(2025, 2, 21), 0.01, "00391999900000000011234123400000000000001238"},
                       {QDate(2025, 2, 21), 123.45, "00393999900000123451234123400000000000001238"},
                       {QDate(2025, 2, 22), 0.01, "00395100000000000011234123400000000000001238"},
                       {QDate(2025, 2, 22), 123.45, "00399100000000123451234123400000000000001238"},
                   });
    // Wallet 001: agency, digit, last 7 digits of number, due date DDMMYY, eight zeros.
    expectBarcodes(*boleto.Banco(), [&] { return titulo("1", "123"); },
                   {
                       {QDate(2025, 2, 21), 0.01, "00391999900000000011234000012321022500000000"},
                       {QDate(2025, 2, 21), 123.45, "00394999900000123451234000012321022500000000"},
                       {QDate(2025, 2, 22), 0.01, "00391100000000000011234000012322022500000000"},
                       {QDate(2025, 2, 22), 123.45, "00394100000000123451234000012322022500000000"},
                   });
}

TEST_F(AmazoniaTest, GoldenRemittance) {
    doisTitulos();
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // File header, lot header, segments P, Q and R for each of the two titles, lot trailer and
    // file trailer: 2 + 6 + 2 = 10. The fixed indices below rely on this order.
    ASSERT_EQ(r.size(), 10) << erro.toStdString();

    // At 53 come agency 00123, its digit 4 and the account in 12 positions, with the account digit
    // at 71. At 143 come code 1, the date 20022025, the time 103015 and file number 000001.
    expectAmzFields(amazonia::headerArquivo(), r[0],
                    cnabLine(240, {{1, "00300000"},
                                   {18, "211222333000181"},
                                   {33, "1234"},
                                   {53, "001234000000012345"},
                                   {71, "6"},
                                   {73, "Padaria Pao Quente"},
                                   {103, "BANCO DA AMAZONIA"},
                                   {143, "120022025103015000001"},
                                   {164, "09000000"},
                                   {192, "REMESSA-PRODUCAO"}}));
    // The CNPJ takes 15 positions here and 14 in the file header, so the fields after it sit one
    // position further: agreement at 34, agency at 54, account digit at 72, name at 74.
    expectAmzFields(amazonia::headerLote(), r[1],
                    cnabLine(240, {{1, "00300011R01"},
                                   {14, "047"},
                                   {18, "2011222333000181"},
                                   {34, "1234"},
                                   {54, "001234000000012345"},
                                   {72, "6"},
                                   {74, "Padaria Pao Quente"},
                                   {184, "000000012002202500000000"}}));
    // Takes as arguments what differs between the two titles; the other fields are the same for
    // both. The number is expected without its padding but with at least six digits, followed by
    // its check digit: 000123 and 0, or 30000000000 and X.
    const auto p = [](const char* seq, const char* nosso, const char* doc, const char* valor,
                      const char* especie, const char* mora, const char* desconto, const char* protesto) {
        // The fourth character of the document number, the 1 of NF-1, chooses which own number is
        // expected at 196.
        return cnabLine(240, {{1, "0030001300"},
                              {9, seq},
                              {14, "P 01"},
                              {18, "001234000000012345"},
                              {36, "6"},
                              {38, nosso},
                              {58, "11122"},
                              {63, doc},
                              {78, "10032025"},
                              {86, valor},
                              {101, "001234"},
                              {107, especie},
                              {109, "N20022025"},
                              {118, mora},
                              {142, desconto},
                              {166, amzZeros(30).constData()},
                              {196, doc[3] == '1' ? "S1" : "S2"},
                              {221, protesto},
                              {228, "090000000000"}});
    };
    // With no interest, discount or protest date, the codes still have to be there: 3 for interest
    // and 3 for protest, with zeros in the dates and amounts.
    expectAmzFields(amazonia::segmentoP(), r[2],
                    p("00001", "0001230", "NF-1", "000000000012345", "02", "300000000000000000000000",
                      "000000000"
                      "000000000000000",
                      "3001000"));
    // Interest is code 1, the date 11032025 and 0.50 as 15 digits of cents; the discount has the
    // same shape with 1.00. In "2031022" the 2 and 03 are protest after three days, and the 1 and
    // 022 are write-off 22 days after the due date.
    expectAmzFields(amazonia::segmentoP(), r[5],
                    p("00004", "30000000000X", "NF-2", "000000000001000", "12", "111032025000000000000050",
                      "101032025000000000000100", "2031022"));
    // The titles keep their own species: the codes are the record's.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(boleto.ListadeBoletos()[1]->EspecieDoc, QStringLiteral("NP"));

    // Right-aligned texts: a name of 13 characters after 27 blanks, one of 10 after 30.
    const auto q = [](const char* seq, const char* inscricao, int posNome, const char* nome) {
        // The name field ends at 73, so the start passed in is 74 less the length: 74 - 13 = 61
        // and 74 - 10 = 64. Street, district and city are right-aligned in the same way, ending at
        // 113, 128 and 151, and the postal code and state follow directly.
        return cnabLine(240, {{1, "0030001300"},
                              {9, seq},
                              {14, "Q 01"},
                              {18, inscricao},
                              {posNome, nome},
                              {106, "Rua A 10"},
                              {123, "Centro01310100"},
                              {143, "Sao PauloSP"},
                              {154, amzZeros(16).constData()},
                              {210, "000"}});
    };
    expectAmzFields(amazonia::segmentoQ(), r[3], q("00002", "1000012345678909", 61, "Jose da Silva"));
    expectAmzFields(amazonia::segmentoQ(), r[6], q("00005", "2011222333000181", 64, "Maria Dias"));

    const QByteArray debito = amzZeros(32);
    // Segment R is written for the plain title too, with zeros from 18 to 89 where the second
    // title has its fine.
    expectAmzFields(
        amazonia::segmentoR(), r[4],
        cnabLine(240, {{1, "0030001300003R 01"}, {18, amzZeros(72).constData()}, {200, debito.constData()}}));
    // The fine starts at 66, after 48 zeros: code 2 for a percentage, the date 11032025 and 2.00
    // as 15 digits with two decimals.
    expectAmzFields(amazonia::segmentoR(), r[7],
                    cnabLine(240, {{1, "0030001300006R 01"},
                                   {18, amzZeros(48).constData()},
                                   {66, "211032025000000000000200"},
                                   {200, debito.constData()}}));
    // The lot counts its own header and trailer: 1 + 6 + 1 = 8.
    expectAmzFields(cnab240::trailerLote(), r[8],
                    cnabLine(240, {{1, "00300015"}, {18, "000008"}, {24, amzZeros(92).constData()}}));
    // One lot, and 10 records with the file's own header and trailer counted.
    expectAmzFields(amazonia::trailerArquivo(), r[9], cnabLine(240, {{1, "00399999"}, {18, "000001000010"}}));

    // A second file of the same component is the same file.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(AmazoniaTest, RemittanceEdgeCases) {
    // One title: lot of 5 records, file of 7.
    TRUVeTitulo* t = titulo("18", "123");
    // The lot trailer is at index 5 and the file trailer at index 6. With three segments per title
    // both counts move by three for each title.
    QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(at(r[5], 18, 6), QStringLiteral("000005"));
    EXPECT_EQ(at(r[6], 24, 6), QStringLiteral("000007"));

    // A bank-issued title of wallet 11 without a number yet: zeros, then blanks for the number and digit.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    t->SetCarteira(QStringLiteral("11"));
    // Zero stands for a number that the bank has still to give. The record then has six zeros and
    // 14 blanks, and no check digit computed over zeros.
    t->SetNossoNumero(QStringLiteral("0"));
    r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(at(r[2], 38, 20), QStringLiteral("000000              "));
    EXPECT_EQ(at(r[2], 58, 5), QStringLiteral("11111"));

    // Every issuer keeps the record at its width, each with a code of its own or the beneficiary's.
    const struct {
        // Two characters at 61 and 62. Pre-issuing by the bank has no code of its own here and
        // goes out as 22, like issuing by the beneficiary.
        TRUVeResponEmissao r;
        const char* codigo;
    } emissores[] = {{TRUVeResponEmissao::tbCliEmite, "22"},
                     {TRUVeResponEmissao::tbBancoEmite, "11"},
                     {TRUVeResponEmissao::tbBancoReemite, "41"},
                     {TRUVeResponEmissao::tbBancoNaoReemite, "52"},
                     {TRUVeResponEmissao::tbBancoPreEmite, "22"}};
    // A real number again, since the record with number zero has been checked above; the wallet
    // stays 11 for the whole loop.
    t->SetNossoNumero(QStringLiteral("123"));
    // A species of three letters that becomes no numeric code. The record takes its first two,
    // "FA", because a third would push the later fields out of place, while the title keeps "FAT".
    t->EspecieDoc = QStringLiteral("FAT");
    for (const auto& e : emissores) {
        boleto.Cedente()->ResponEmissao = e.r;
        // Every issuer is written with each kind of payer, pOutras included, and each record of
        // the file must measure 240 characters.
        for (const TRUVePessoa pessoa :
             {TRUVePessoa::pFisica, TRUVePessoa::pJuridica, TRUVePessoa::pOutras}) {
            t->Sacado().Pessoa = pessoa;
            r = remessaRecords(boleto);
            ASSERT_EQ(r.size(), 7);
            for (const QString& l : r)
                EXPECT_EQ(l.size(), 240);
            EXPECT_EQ(at(r[2], 61, 2), QString::fromLatin1(e.codigo));
            EXPECT_EQ(at(r[2], 107, 2), QStringLiteral("FA"));
        }
    }
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("FAT"));

    // Test mode names itself in the header.
    boleto.Homologacao = true;
    EXPECT_EQ(at(remessaRecords(boleto)[0], 192, 20), QStringLiteral("REMESSA-TESTE       "));
}

// The title itself is valid; the layout alone causes the refusal, so no record is returned and the
// message gives the reason.
TEST_F(AmazoniaTest, Cnab400IsRefusedBeforeAnyFile) {
    titulo("18", "1");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("CNAB 400 não implementado."));
}

TEST_F(AmazoniaTest, RemittanceFileNamesCountToNineHundredNinetyNine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    boleto.DirArqRemessa = dir.path();
    // The name carries the date 20250220, the beneficiary code 77 padded to ten digits and, as its
    // extension, a counter of three digits.
    const QString base = dir.filePath(QStringLiteral("VAN_AMZ202502200000000077_CNAB240REM."));
    EXPECT_EQ(boleto.Banco()->BancoClass()->CalcularNomeArquivoRemessa(), base + QStringLiteral("001"));
    // The counter is found by looking at the files on disk, so the loop creates every name from
    // 001 to 999. After the first, the next free name is 002; after the last, three digits are
    // used up and the call must refuse rather than reuse a name.
    for (int i = 1; i <= 999; ++i) {
        // The file is created empty and closed when the object goes out of scope; its existence is
        // what counts here, not its content.
        QFile f(base + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (i == 1)
            EXPECT_EQ(boleto.Banco()->BancoClass()->CalcularNomeArquivoRemessa(),
                      base + QStringLiteral("002"));
    }
    EXPECT_TRUE(refusalMessage([&] {
                    boleto.Banco()->BancoClass()->CalcularNomeArquivoRemessa();
                }).startsWith(QStringLiteral("Todos os nomes de arquivo de remessa de hoje já existem")));
}

// A CNAB 240 return of two titles, a U before any T that belongs to none.
QStringList amzRetorno240() {
    // Counted from 0: file header, lot header, the stray U, two pairs of T and U, and the two
    // trailers, which is why the lot trailer says 7 and the file trailer 9. Amounts are 15 digits
    // of cents. In the first T the fee of 2.50 at 199 is followed by three motive slots of two
    // characters: "01", blank and "15". Tests that patch a line by index depend on this order.
    return {cnabLine(240, {{1, "00300000"},
                           {18, "211222333000181"},
                           {33, "1234"},
                           {53, "001234000000012345"},
                           {71, "6"},
                           {73, "PADARIA PAO QUENTE"},
                           {143, "221022025080000000042"}}),
            cnabLine(240, {{1, "00300011T01"}}),
            cnabSegment("003", 'U', {{9, "00001"}, {16, "06"}}),
            cnabSegment("003", 'T',
                        {{9, "00002"},
                         {16, "06"},
                         {38, "00000000000000001230"},
                         {58, "1NF-1"},
                         {74, "10032025000000000012345"},
                         {106, "S1"},
                         {199, "00000000000025001  15"}}),
            cnabSegment("003", 'U',
                        {{9, "00003"},
                         {16, "06"},
                         {18, "000000000000100000000000000200000000000000300000000000000400"},
                         {78, "000000000012345000000000012345000000000000500000000000000600"},
                         {138, "1103202512032025"}}),
            cnabSegment("003", 'T', {{9, "00004"}, {16, "02"}, {38, "1241"}, {74, "10032025"}}),
            cnabSegment("003", 'U', {{9, "00005"}, {16, "02"}}),
            cnabLine(240, {{1, "00300015"}, {18, "000007"}}),
            cnabLine(240, {{1, "00399999"}, {18, "000001000009"}})};
}

TEST_F(AmazoniaTest, Cnab240ReturnIsRead) {
    doisTitulos();
    // Kept to compare with the file written after the return, which must be identical.
    const QStringList antes = remessaRecords(boleto);
    ASSERT_EQ(antes.size(), 10);
    ASSERT_EQ(ler(amzRetorno240()), QString());
    // The stray U adds no title, and the titles made above do not remain in the list beside those
    // of the file.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // The twenty positions of the number, digit included, as the file has them.
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("00000000000000001230"));
    EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(t->NumeroDocumento.trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("06-06 – Liquidação"));
    // The blank slot between 01 and 15 is skipped. Motive 15 has no text for this occurrence, yet
    // its empty description is kept, so both lists have the same length and match by index.
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList({QStringLiteral("01"), QStringLiteral("15")}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              QStringList({QStringLiteral("01-Liquidação normal"), QString()}));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 1.0);
    EXPECT_EQ(t->ValorDesconto, Currency(2));
    EXPECT_EQ(t->ValorAbatimento, Currency(3));
    EXPECT_EQ(t->ValorIOF, Currency(4));
    // The eight amounts of segment U have different values except this one, which equals the face
    // value; a swap of the others would show up in the checks around it.
    EXPECT_EQ(t->ValorRecebido, Currency(123.45));
    EXPECT_EQ(t->ValorOutrasDespesas, Currency(5));
    EXPECT_EQ(t->ValorOutrosCreditos, Currency(6));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 11));
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 12));
    // Blank motives add nothing; a code outside the bank's table refuses the file.
    TRUVeTitulo* u = boleto.ListadeBoletos()[1];
    EXPECT_EQ(u->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("02"));
    EXPECT_TRUE(u->MotivoRejeicaoComando.isEmpty());
    expectOccurrenceRefused(boleto, amzRetorno240(), 6, 16, "77");

    // The layout's size is back: new titles have 16 positions and write the same file as before the return.
    EXPECT_EQ(boleto.Banco()->BancoClass()->TamanhoMaximoNossoNum(), 16);
    // Emptying the list restarts the document and own numbers at 1; without that the rebuilt
    // titles would be NF-3 and NF-4 and the files would differ.
    boleto.ListadeBoletos().Clear();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    doisTitulos();
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero().size(), 16);
    EXPECT_EQ(remessaRecords(boleto), antes);
}

TEST_F(AmazoniaTest, Cnab240ReturnOfASixCharacterAgreementReadsTheNumberAfterIt) {
    // The number of a six-character agreement comes after its six positions, padded back to the size.
    QStringList linhas = amzRetorno240();
    // Index 37 is position 38, where the 20 positions of the number start. Under agreement 123456
    // the first six are dropped and the 14 left are padded back to 20 with zeros. With four or
    // seven characters the same digits belong to the number and stay.
    linhas[3].replace(37, 20, QStringLiteral("12345600000000001230"));
    const struct {
        const char* convenio;
        const char* nossoNumero;
    } casos[] = {{"123456", "00000000000000001230"},
                 {"1234", "12345600000000001230"},
                 {"1234567", "12345600000000001230"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.convenio);
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        ASSERT_EQ(ler(linhas), QString());
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
        EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QLatin1String(c.nossoNumero));
    }
}

TEST_F(AmazoniaTest, Cnab240ReturnOfAnotherAssignorIsRefused) {
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("12345678909"));
    EXPECT_TRUE(ler(amzRetorno240()).contains(QStringLiteral("campo CNPJ/CPF do beneficiário")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // The right CNPJ is put back first, so that the next refusal can come only from the account.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetConta(QStringLiteral("99999"));
    EXPECT_FALSE(ler(amzRetorno240()).isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // With the assignor read from the file, the file's data is taken.
    boleto.LeCedenteRetorno = true;
    // The account is still the wrong 99999 set above. The same file is now accepted, and the
    // account and the name take the values of its header.
    EXPECT_EQ(ler(amzRetorno240()), QString());
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("0012345"));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA PAO QUENTE"));
}

// A CNAB 400 detail of layout A (agreements up to six characters) or B.
QString amzDetalhe400(bool layoutA, const char* ocorrencia, const char* motivo, const char* nosso,
                      const char* seq) {
    // Both layouts share these fields. Dates have six digits, and a date may run straight into the
    // next field: at 176 the credit date 120325 is followed by a fee of seven digits, 0000250, or
    // 2.50. The amounts from 189 on have 13 digits, with different values so that a mix-up shows.
    QString l = cnabLine(400, {{1, layoutA ? "1" : "7"},
                               {107, "18"},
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
                               {395, seq}});
    // The three fields that move with the layout, as zero-based indices. The own number starts at
    // position 38 in A and 39 in B, the bank's number at 63 or 71, and the motive at 81 or 87.
    l.replace(layoutA ? 37 : 38, 2, QStringLiteral("S1"));
    l.replace(layoutA ? 62 : 70, int(qstrlen(nosso)), QString::fromLatin1(nosso));
    l.replace(layoutA ? 80 : 86, 2, QString::fromLatin1(motivo));
    return l;
}

QStringList amzRetorno400(bool layoutA) {
    // At 27 the header has agency 0123, digit 4, account 00012345, digit 6 and agreement 001234 in
    // six positions; a seven-character agreement stands at 150. Both are filled in, so one header
    // serves the two layouts. The four details differ in occurrence and motive.
    return {cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "01234000123456001234"},
                           {47, "PADARIA"},
                           {77, "003BANCO AMAZONIA"},
                           {95, "2102250000042"},
                           {150, "1234567"},
                           {395, "000001"}}),
            amzDetalhe400(layoutA, "06", "01", "123", "000002"),
            amzDetalhe400(layoutA, "09", "  ", "124", "000003"),
            amzDetalhe400(layoutA, "07", "00", "125", "000004"),
            amzDetalhe400(layoutA, "98", "  ", "126", "000005"),
            cnabLine(400, {{1, "9"}, {395, "000006"}})};
}

TEST_F(AmazoniaTest, Cnab400ReturnsInBothLayouts) {
    for (const bool layoutA : {true, false}) {
        SCOPED_TRACE(layoutA ? "A" : "B");
        // The agreement must match the layout of the lines, because its length decides which
        // positions are read: 1234 goes with A and 1234567 with B.
        boleto.Cedente()->Convenio = layoutA ? QStringLiteral("1234") : QStringLiteral("1234567");
        ASSERT_EQ(ler(amzRetorno400(layoutA)), QString());
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        // The number fills its whole field, 11 positions in A and 20 in B, and no check digit is
        // split off.
        EXPECT_EQ(t->NossoNumero(), talvex::bankslip::fitLeft(QStringLiteral("123"), layoutA ? 11 : 20));
        EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("S1"));
        EXPECT_EQ(t->Carteira(), QStringLiteral("018"));
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
        // The two layouts keep the settlement code in different forms, "6" and "06", while the
        // description is the same for both.
        EXPECT_EQ(t->CodigoLiquidacao, layoutA ? QStringLiteral("6") : QStringLiteral("06"));
        EXPECT_EQ(t->CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("01-Liquidação normal")});
        EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 11));
        EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
        EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
        EXPECT_EQ(t->DataCredito, QDate(2025, 3, 12));
        EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
        EXPECT_EQ(t->ValorOutrasDespesas, Currency(1));
        EXPECT_EQ(t->ValorIOF, Currency(2));
        EXPECT_EQ(t->ValorAbatimento, Currency(3));
        EXPECT_EQ(t->ValorDesconto, Currency(4));
        EXPECT_EQ(t->ValorRecebido, Currency(123.45));
        EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 5.0);
        EXPECT_EQ(t->ValorOutrosCreditos, Currency(6));
        // 09 is a write-off; its blank motive is kept as it stands and read as motive 0.
        TRUVeTitulo* b = boleto.ListadeBoletos()[1];
        EXPECT_EQ(b->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoBaixado);
        EXPECT_EQ(b->OcorrenciaOriginal.TextoOcorrencia(), QStringLiteral("09-09-Baixa de Título"));
        EXPECT_EQ(b->MotivoRejeicaoComando, QStringList{QStringLiteral("  ")});
        EXPECT_EQ(b->DescricaoMotivoRejeicaoComando,
                  QStringList{QStringLiteral("00-Solicitada pelo cliente")});
        // 07 keeps its own code and text.
        TRUVeTitulo* c = boleto.ListadeBoletos()[2];
        EXPECT_EQ(c->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidadoPorConta);
        EXPECT_EQ(c->CodigoLiquidacaoDescricao, QStringLiteral("07-Liquidação por Conta"));
        TRUVeTitulo* d = boleto.ListadeBoletos()[3];
        EXPECT_EQ(d->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("98"));
        // Blank motives are dropped for this occurrence, unlike the write-off above, which keeps
        // the two blanks.
        EXPECT_TRUE(d->MotivoRejeicaoComando.isEmpty());
        // Each layout reads with a number size of its own; afterwards the 16 positions of the
        // agreement in the remittance must be back, or titles made later would be padded wrongly.
        EXPECT_EQ(boleto.Banco()->BancoClass()->TamanhoMaximoNossoNum(), 16);
        expectOccurrenceRefused(boleto, amzRetorno400(layoutA), 5, 109, "55");
    }
}

TEST_F(AmazoniaTest, BadCnab400ReturnsAreRefusedWhole) {
    // Builds a fresh valid return and overwrites one field. The line counts from 0 and the
    // position from 1, as in the bank's layouts, so 1 is taken off the position. Layout A suits
    // the four-character agreement of the fixture.
    const auto trocar = [](int linha, int pos, const char* texto) {
        QStringList l = amzRetorno400(true);
        l[linha].replace(pos - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
        return l;
    };
    QStringList curta = amzRetorno400(true);
    curta[2].chop(1);
    QStringList truncada = amzRetorno400(true);
    // Without the trailer the remaining lines are all well formed, so just the missing end tells
    // that the file is incomplete.
    truncada.removeLast();
    const struct {
        const char* caso;
        QStringList linhas;
        // A fragment that the message must contain. Lines are numbered from 1 there, so the change
        // at index 3 is reported as "linha 4".
        const char* mensagem;
    } casos[] = {
        {"another bank", trocar(0, 77, "237"),
         "Arquivo de retorno do banco 237 não pertence à conta do banco 003"},
        {"another account", trocar(0, 27, "0999"),
         "linha 1, campo agência do beneficiário (posições 27 a 30): valor \"0999\""},
        {"wrong length", curta, "linha 3"},
        {"truncated", truncada, "incompleto"},
        {"occurrence not a number", trocar(3, 109, "0A"), "linha 4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString msg = ler(c.linhas);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        // A refusal must leave nothing behind: no titles, not even the good ones read before the
        // bad line, no file number although the header says 42, and the number size back at 16.
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.NumeroArquivo, 0);
        EXPECT_EQ(boleto.Banco()->BancoClass()->TamanhoMaximoNossoNum(), 16);
    }
}

} // namespace
