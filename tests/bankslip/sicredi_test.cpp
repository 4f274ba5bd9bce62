/*
 * Builds titles for a Sicredi account and checks what the bank class prints and writes from them:
 * check digit, number field, barcode, typed line, remittance file names, and the records of the
 * 400 and 240 layouts. Titles come from titulo(), which also places them in the boleto, so a test
 * that writes several sets of titles clears the list in between. Barcodes are taken apart by
 * decoder helpers rather than by the bank class that made them. Record checks use at(record,
 * column, length) with columns counted from 1.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_sicredi.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;

struct SicrediTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobSicred,
                                 .nome = "PADARIA",
                                 .cnpj = "11222333000181",
                                 .agencia = "0100",
                                 .agenciaDigito = "05",
                                 .contaDigito = "6",
                                 .codigoCedente = "12345"});
    }

    // The returned pointer refers to a title in the boleto's own list, so tests do not delete it,
    // and clearing the list ends its use. The amount set by novoTitulo is 123.45, which appears as
    // 12345 in barcodes and records.
    TRUVeTitulo* titulo(const char* nosso = "125") {
        return novoTitulo(boleto, {.carteira = QStringLiteral("1"),
                                   .nosso = QString::fromLatin1(nosso),
                                   .vencimento = QDate(2025, 2, 21),
                                   .numeroDocumento = {},
                                   .pagador = kPagadorVazio});
    }
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
};

TEST_F(SicrediTest, NossoNumeroDigitStationAndFreeField) {
    // The covered string is agency, station, assignor code, two-digit year, generation byte and
    // five-digit sequence, here 0100 05 12345 25 2 00125. With weights 2 to 9 repeating from the
    // right it sums to 180; 180 mod 11 is 4 and 11 - 4 gives the digit 7. For 123 the sum is 176,
    // the remainder 0 and the digit 0.
    const struct {
        const char* posto;
        const char* nosso;
        const char* geracao;
        bool bancoEmite;
        const char* coberto;
        const char* impresso;
        const char* campoCedente;
    } casos[] = {
        {"05", "125", "2", false, "0100051234525200125", "25/200125-7", "0100.05.12345"},
        {"05", "123", "2", false, "0100051234525200123", "25/200123-0", "0100.05.12345"},
        // A station code with a letter counts as "00" in the digit; the printed field keeps its digits.
        {"AB", "125", "2", false, "0100001234525200125", nullptr, "0100.00.12345"},
        {"1A", "125", "2", false, "0100001234525200125", nullptr, "0100.01.12345"},
        // Bank-made: year and byte come from the three-character generation code, not from the date.
        {"05", "125", "243", true, "0100051234524300125", nullptr, "0100.05.12345"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coberto);
        boleto.Cedente()->AgenciaDigito = QString::fromLatin1(c.posto);
        boleto.Cedente()->ResponEmissao =
            c.bancoEmite ? TRUVeResponEmissao::tbBancoEmite : TRUVeResponEmissao::tbCliEmite;
        TRUVeTitulo* t = titulo(c.nosso);
        // With the client issuing, code 2 supplies only the byte and the year comes from the
        // document date. With the bank issuing, 243 supplies both: year 24 and byte 3.
        t->SetCodigoGeracao(QString::fromLatin1(c.geracao));
        const QString digito = banco()->CalcularDigitoVerificador(t);
        EXPECT_EQ(banco()->Modulo().Documento, QString::fromLatin1(c.coberto));
        const QString impresso = banco()->MontarCampoNossoNumero(t);
        if (c.impresso)
            EXPECT_EQ(impresso, QString::fromLatin1(c.impresso));
        // Rows without a printed text are still checked here: offset 11 of the covered string is
        // the year and offset 13 the byte and sequence, so 25 and 200125 join to 25/200125 plus
        // the digit.
        EXPECT_EQ(impresso, QString::fromLatin1(c.coberto).mid(11, 2) + "/" +
                                QString::fromLatin1(c.coberto).mid(13) + "-" + digito);
        EXPECT_EQ(banco()->MontarCampoCodigoCedente(t), QString::fromLatin1(c.campoCedente));

        const DecodedBarcode d = decodeBarcode(banco()->MontarCodigoBarras(t));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.campoLivre.mid(2, 9), QString(impresso).remove('/').remove('-'));
        EXPECT_EQ(d.campoLivre.mid(11, 6), QString::fromLatin1(c.coberto).left(6)); // agency and station
        EXPECT_EQ(d.campoLivre.mid(17, 5), QStringLiteral("12345"));
    }
}

// Without a document date the client's number has no year: the printed slash stays where the year ends
// instead of falling inside the sequence, and the short number makes no barcode.
TEST_F(SicrediTest, TitleWithoutDocumentDatePrintsNoYear) {
    TRUVeTitulo* t = titulo("125");
    t->SetCodigoGeracao(QStringLiteral("2"));
    t->DataDocumento = QDate();
    // The sequence part still follows the slash. The number is then two digits short, and the
    // barcode builder has to throw rather than emit a code of the wrong length.
    EXPECT_EQ(banco()->MontarCampoNossoNumero(t), "/200125-" + banco()->CalcularDigitoVerificador(t));
    EXPECT_THROW(banco()->MontarCodigoBarras(t), ERUVeBoleto);
}

TEST_F(SicrediTest, WorkedBarcodeAndLineForBothFactorCycles) {
    // The due-date factor has four digits. It reaches 9999 on 21 February 2025 and starts again at
    // 1000 the next day, so the two rows are the last day of one cycle and the first of the next.
    // Only the factor and the general check digit at the fifth position differ: 3 with 9999, 9
    // with 1000.
    const struct {
        QDate vencimento;
        const char* barras;
        const char* linha;
    } casos[] = {
        {QDate(2025, 2, 21), "74893999900000123451125200125701000512345106",
         "74891.12529 00125.701003 05123.451063 3 99990000012345"},
        {QDate(2025, 2, 22), "74899100000000123451125200125701000512345106",
         "74891.12529 00125.701003 05123.451063 9 10000000012345"},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo("125");
        t->SetVencimento(c.vencimento);
        const QString cb = banco()->MontarCodigoBarras(t);
        EXPECT_EQ(cb, QString::fromLatin1(c.barras));
        const DecodedBarcode d = decodeBarcode(cb);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        // The last digit checks the 24 before it: weights 2 to 9 from the right sum to 313, 313
        // mod 11 is 5, and 11 - 5 gives 6.
        EXPECT_EQ(d.campoLivre, QStringLiteral("1125200125701000512345106"));
        const QString linha = banco()->MontarLinhaDigitavel(cb, t);
        EXPECT_EQ(linha, QString::fromLatin1(c.linha));
        QString error;
        EXPECT_EQ(barcodeFromLine(linha, &error), cb) << error.toStdString();
    }
    // The collection type comes from the modality's first character.
    boleto.Cedente()->Modalidade = QStringLiteral(" 3 ");
    // Blanks around the modality are ignored, so the 3 becomes the first digit; the second is the
    // title's wallet 1.
    EXPECT_EQ(decodeBarcode(banco()->MontarCodigoBarras(titulo("125"))).campoLivre.left(2),
              QStringLiteral("31"));
}

// With the bank as issuer, an empty number and one made only of zeros both mean that no number
// exists yet. The printed field is then empty and the barcode throws.
TEST_F(SicrediTest, BankIssuedTitleWithoutNumberHasNoBarcode) {
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    for (const char* nosso : {"", "0", "00000"}) {
        TRUVeTitulo* t = titulo(nosso);
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), QString());
        EXPECT_THROW(banco()->MontarCodigoBarras(t), ERUVeBoleto) << nosso;
    }
    // Once the bank has numbered it, the slip prints.
    EXPECT_EQ(banco()->MontarCodigoBarras(titulo("125")).size(), 44);
}

TEST_F(SicrediTest, PlaceOfPayment) {
    EXPECT_EQ(boleto.Banco()->LocalPagamento(),
              QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
}

// The name is the assignor code padded to five digits, one character for the month and two digits
// for the day. January is 1 and September 9, while October to December use the letters O, N and D.
// Assignor 1234 on 5 January therefore gives 01234, 1 and 05.
TEST_F(SicrediTest, RemittanceFileNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    boleto.DirArqRemessa = dir.path();
    const auto nome = [&] { return QFileInfo(banco()->CalcularNomeArquivoRemessa()).fileName(); };
    const struct {
        QDate dia;
        const char* codigo;
        const char* esperado;
    } casos[] = {
        {QDate(2025, 10, 3), "12345", "12345O03.crm"}, {QDate(2025, 9, 30), "12345", "12345930.crm"},
        {QDate(2025, 11, 1), "12345", "12345N01.crm"}, {QDate(2025, 12, 25), "12345", "12345D25.crm"},
        {QDate(2025, 1, 5), "1234", "012341 05.crm"},
    };
    for (const auto& c : casos) {
        // The date is copied into the lambda because boleto.Now keeps it after this iteration.
        boleto.Now = [d = c.dia] { return QDateTime(d, QTime(8, 0)); };
        boleto.Cedente()->CodigoCedente = QString::fromLatin1(c.codigo);
        EXPECT_EQ(nome(), QString::fromLatin1(c.esperado).remove(' '));
    }

    boleto.Now = [] { return QDateTime(QDate(2025, 10, 3), QTime(8, 0)); };
    boleto.Cedente()->CodigoCedente = QStringLiteral("12345");
    // An empty file is enough, since only its existence matters for the next name. A failed
    // assertion leaves just this lambda, not the test.
    const auto cria = [&](const QString& n) {
        QFile f(QDir(dir.path()).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    cria(QStringLiteral("12345O03.crm"));
    // Each name already taken moves the extension on and keeps it at three characters: crm, rm1 to
    // rm9, m10 to m99, then 100. The names must be created in order for each step to be reached.
    EXPECT_EQ(nome(), QStringLiteral("12345O03.rm1"));
    for (int n = 1; n <= 9; ++n)
        cria(QStringLiteral("12345O03.rm%1").arg(n));
    EXPECT_EQ(nome(), QStringLiteral("12345O03.m10"));
    for (int n = 10; n <= 99; ++n)
        cria(QStringLiteral("12345O03.m%1").arg(n));
    EXPECT_EQ(nome(), QStringLiteral("12345O03.100"));

    boleto.NomeArqRemessa = QStringLiteral("outro/meu.crm");
    EXPECT_EQ(nome(), QStringLiteral("meu.crm"));
}

// An empty modality stands for registered collection and 3 for unregistered. Both write the same
// nine record types in the same order, but the detail fields and the key of the type 5 records
// differ.
TEST_F(SicrediTest, Cnab400RecordsForRegisteredAndUnregisteredKinds) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    boleto.Cedente()->PIX().Chave = QStringLiteral("pix@padaria.test");
    for (const char* modalidade : {"", "3"}) {
        SCOPED_TRACE(modalidade);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente()->Modalidade = QString::fromLatin1(modalidade);
        const bool registrada = *modalidade == 0;
        TRUVeTitulo* t = titulo("125");
        t->SeuNumero = QStringLiteral("SEU-1");
        t->SetVencimento(QDate(2025, 3, 10));
        t->SetCodigoMora(QStringLiteral("1"));
        t->SetDataProtesto(QDate(2025, 3, 20));
        t->Mensagem = QStringList{QStringLiteral("pagar ate o vencimento"), QStringLiteral("obrigado")};
        // Four lines fit into one type 5 record, so the fifth forces a second one.
        t->Informativo = QStringList{"i1", "i2", "i3", "i4", "i5"};
        t->PercentualMulta = 2;
        t->Sacado().NomeSacado = QStringLiteral("José da Silva");
        t->Sacado().CNPJCPF = QStringLiteral("123.456.789-09");
        t->Sacado().Logradouro = QStringLiteral("Rua A");
        t->Sacado().Numero = QStringLiteral("10");
        t->Sacado().Bairro = QStringLiteral("Centro");
        t->Sacado().Cidade = QStringLiteral("Porto Alegre");
        t->Sacado().UF = QStringLiteral("RS");
        t->Sacado().CEP = QStringLiteral("90010-000");
        TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
        a.NomeAvalista = QStringLiteral("Avalista Ltda");
        a.CNPJCPF = QStringLiteral("11.222.333/0001-81");
        a.Logradouro = QStringLiteral("Rua B");
        a.CEP = QStringLiteral("90020000");
        a.UF = QStringLiteral("RS");
        a.Cidade = QStringLiteral("Canoas");
        t->ValorDesconto2 = Currency(5);
        t->DataDesconto2 = QDate(2025, 3, 1);
        t->QrCode()->emv = QStringLiteral("000201");
        t->QrCode()->txId = QStringLiteral("TX123");

        // The title carries messages, information lines, a guarantor, a second discount and Pix
        // data, which together add six records to the three a plain title yields.
        const QStringList r = remessaRecords(boleto);
        ASSERT_EQ(r.size(), 9); // header, 1, 2, 5E, 5E, 6, 7, 8, trailer
        QString tipos;
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].size(), 400) << i;
            EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1) << i;
            tipos += at(r[i], 1, 1);
        }
        EXPECT_EQ(tipos, QStringLiteral("012556789"));
        EXPECT_EQ(at(r[0], 1, 31), QStringLiteral("01REMESSA01COBRANCA       12345"));
        EXPECT_EQ(at(r[0], 32, 14), QStringLiteral("11222333000181"));
        EXPECT_EQ(at(r[0], 77, 18), QStringLiteral("748SICREDI        "));
        EXPECT_EQ(at(r[0], 95, 8), QStringLiteral("20250220"));
        EXPECT_EQ(at(r[0], 111, 7), QStringLiteral("0000001"));
        EXPECT_EQ(at(r[0], 391, 4), QStringLiteral("2.00"));

        const QString d = r[1];
        EXPECT_EQ(at(d, 2, 5), registrada ? QStringLiteral("AAA H") : QStringLiteral("C A H"));
        EXPECT_EQ(at(d, 17, 3), QStringLiteral("AAA"));  // currency, discount type, interest letter
        EXPECT_EQ(t->CodigoMora(), QStringLiteral("1")); // the title keeps its code
        EXPECT_EQ(at(d, 48, 9), QStringLiteral("252001257"));
        if (registrada) {
            EXPECT_EQ(at(d, 57, 22), QStringLiteral("      20250220 N B    "));
            // Read as N, 200225, 06 and 10: the date is 20 February 2025, and the protest date
            // lies ten days after the due date of 10 March.
            EXPECT_EQ(at(d, 150, 11), QStringLiteral("N2002250610"));
            EXPECT_EQ(at(d, 193, 26), QStringLiteral("00000000000000000000000000"));
            EXPECT_EQ(at(d, 220, 1), QStringLiteral("0"));
            EXPECT_EQ(at(d, 275, 40).trimmed(), QStringLiteral("RUA A 10 CENTRO PORTO ALEGRE RS"));
            EXPECT_EQ(at(d, 315, 25), QStringLiteral("00000000000 9001000000000"));
            EXPECT_EQ(at(d, 340, 14), QStringLiteral("11222333000181"));
            EXPECT_EQ(at(d, 354, 41).trimmed(), QStringLiteral("AVALISTA LTDA"));
        } else {
            EXPECT_EQ(at(d, 57, 22), QStringLiteral(" B") + QString(13, ' ') + "N" + QString(6, ' '));
            EXPECT_EQ(at(d, 150, 11), QStringLiteral(" 200225    "));
            EXPECT_EQ(at(d, 220, 1), QStringLiteral(" "));
            EXPECT_EQ(at(d, 275, 40).trimmed(), QStringLiteral("RUA A 10 CENTRO"));
            EXPECT_EQ(at(d, 335, 32), QStringLiteral("PORTO ALEGRE").leftJustified(25) + "RS00000");
        }
        EXPECT_EQ(at(d, 93, 4), QStringLiteral("0200"));
        EXPECT_EQ(at(d, 109, 18), QStringLiteral("01SEU-1     100325"));
        EXPECT_EQ(at(d, 127, 13), QStringLiteral("0000000012345"));
        EXPECT_EQ(at(d, 149, 1), QStringLiteral("A"));
        EXPECT_EQ(at(d, 219, 1), QStringLiteral("1"));
        EXPECT_EQ(at(d, 221, 14), QStringLiteral("00012345678909"));
        EXPECT_EQ(at(d, 235, 40).trimmed(), QStringLiteral("JOSE DA SILVA"));

        EXPECT_EQ(at(r[2], 13, 9), QStringLiteral("252001257"));
        EXPECT_EQ(at(r[2], 22, 80).trimmed(), QStringLiteral("PAGAR ATE O VENCIMENTO"));
        EXPECT_EQ(at(r[2], 102, 80).trimmed(), QStringLiteral("OBRIGADO"));
        EXPECT_EQ(at(r[2], 342, 10), QStringLiteral("SEU-1     "));

        // Registered titles are keyed by SeuNumero with an A at column 19, unregistered ones by
        // the bank number with a C.
        EXPECT_EQ(at(r[3], 1, 19),
                  (registrada ? QStringLiteral("5E12345") + QStringLiteral("SEU-1").leftJustified(11) + "A"
                              : QStringLiteral("5E123450252001257 C")));
        EXPECT_EQ(at(r[3], 20, 4), QStringLiteral("01I1"));
        // Each line takes 82 columns, a two-digit number and 80 characters, so the fourth starts
        // at 20 + 3 * 82 = 266.
        EXPECT_EQ(at(r[3], 266, 4), QStringLiteral("04I4"));
        EXPECT_EQ(at(r[4], 19, 5), QStringLiteral("A05I5"));
        EXPECT_EQ(at(r[4], 102, 82), QStringLiteral("06") + QString(80, ' '));

        EXPECT_EQ(at(r[5], 2, 25), QStringLiteral("      252001257SEU-1     "));
        EXPECT_EQ(at(r[5], 32, 14), QStringLiteral("11222333000181"));
        EXPECT_EQ(at(r[5], 87, 45).trimmed(), QStringLiteral("RUA B"));
        EXPECT_EQ(at(r[5], 132, 30), QStringLiteral("CANOAS").leftJustified(20) + "90020000RS");

        EXPECT_EQ(at(r[6], 27, 47),
                  QStringLiteral("0001234567890911222333000181010325") + QStringLiteral("0000000000500"));
        EXPECT_EQ(at(r[7], 2, 15), QStringLiteral("252001257      "));
        EXPECT_EQ(at(r[7], 31, 45),
                  QStringLiteral("SEU-1     ") + QString(30, ' ') + QStringLiteral("TX123"));
        EXPECT_EQ(at(r[8], 1, 10), QStringLiteral("9174812345"));
    }
}

// Two columns hold the days to protest, so 120 cannot be written and the file is refused with a
// message that names the value; 99 is the largest that fits.
TEST_F(SicrediTest, Cnab400RefusesWhatDoesNotFitAndRepeatsItself) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    TRUVeTitulo* t = titulo("125");
    t->SetVencimento(QDate(2025, 3, 10));
    t->SetDataProtesto(QDate(2025, 3, 10).addDays(120));
    QString error;
    EXPECT_TRUE(remessaRecords(boleto, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("120"))) << error.toStdString();

    t->SetDataProtesto(QDate(2025, 3, 10).addDays(99));
    const QStringList first = remessaRecords(boleto);
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(at(first[1], 157, 4), QStringLiteral("0699"));
    // Writing must not alter title data that the records depend on, or the second run would
    // differ.
    EXPECT_EQ(remessaRecords(boleto), first);
}

TEST_F(SicrediTest, CodeTables) {
    auto* s = static_cast<TRUVeBancoSicredi*>(banco());
    using T = TRUVeTipoOcorrencia;
    // The flag passed below is true for the 400 layout. A movement without its own code there
    // falls back to 01, the registration code: granting a discount is 07 in the 240 layout but 01
    // in the 400 one.
    const struct {
        T tipo;
        const char* c400;
        const char* c240;
    } movimentos[] = {
        {T::toRemessaRegistrar, "01", "01"},
        {T::toRemessaBaixar, "02", "02"},
        {T::toRemessaConcederDesconto, "01", "07"},
        {T::toRemessaCancelarInstrucaoProtestoBaixa, "18", "10"},
        {T::toRemessaCancelarInstrucaoProtesto, "19", "11"},
        {T::toRemessaAlterarJurosMora, "01", "12"},
        {T::toRemessaExcluirNegativacaoSerasaBaixar, "76", "76"},
    };
    for (const auto& m : movimentos) {
        EXPECT_EQ(s->sicrediCodigoMovimento(m.tipo, true), QString::fromLatin1(m.c400));
        EXPECT_EQ(s->sicrediCodigoMovimento(m.tipo, false), QString::fromLatin1(m.c240));
    }
    for (int c : {2, 4, 5, 6, 9, 18, 19, 31})
        EXPECT_EQ(s->sicrediCodigoMovimento(s->CodOcorrenciaToTipoRemessa(c), true),
                  QString::number(c).rightJustified(2, '0'));
    EXPECT_EQ(s->CodOcorrenciaToTipoRemessa(45), T::toRemessaRegistrar);

    // A kind can be distinct in one layout and not in the other: NR and OS have the letters D and
    // K but share 99, while DMI, NPR and BP share the letter A and have 03, 13 and 32.
    const struct {
        const char* especie;
        const char* letra;
        const char* codigo;
    } especies[] = {{"DMI", "A", "03"}, {"NR", "D", "99"}, {"OS", "K", "99"}, {"NPR", "A", "13"},
                    {"BP", "A", "32"},  {"DM", "A", "99"}, {"ND", "I", "19"}};
    for (const auto& e : especies) {
        EXPECT_EQ(s->sicrediEspecie(e.especie, true), QString::fromLatin1(e.letra)) << e.especie;
        EXPECT_EQ(s->sicrediEspecie(e.especie, false), QString::fromLatin1(e.codigo)) << e.especie;
    }
    EXPECT_EQ(
        s->CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados::TCompCarteiraCobranca),
        QStringLiteral("F"));
    EXPECT_EQ(s->CompOcorrenciaOutrosDadosToDescricao(
                  TRUVeComplementoOcorrenciaOutrosDados::TCompCancelaProtestoAutomatico),
              QStringLiteral("Cancelamento de protesto automático "));

    TRUVeTitulo* t = titulo("125");
    // Neither input decides alone: with cjValorDia, code 2 gives B and code 0 gives A.
    const struct {
        const char* mora;
        TRUVeCodigoJuros juros;
        const char* letra;
    } moras[] = {{"1", TRUVeCodigoJuros::cjTaxaMensal, "A"},
                 {"2", TRUVeCodigoJuros::cjValorDia, "B"},
                 {"A", TRUVeCodigoJuros::cjTaxaMensal, "A"},
                 {"3", TRUVeCodigoJuros::cjTaxaDiaria, "B"},
                 {"0", TRUVeCodigoJuros::cjValorDia, "A"}};
    for (const auto& m : moras) {
        t->SetCodigoMora(QString::fromLatin1(m.mora));
        t->CodigoMoraJuros = m.juros;
        EXPECT_EQ(s->DefineCodigoMora(t), QString::fromLatin1(m.letra)) << m.mora;
        EXPECT_EQ(t->CodigoMora(), QString::fromLatin1(m.mora));
    }
    t->ValorMoraJuros = 3;
    t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    // A monthly rate is divided by 30, and the amount of the title plays no part: 3 / 30 = 0.1.
    EXPECT_DOUBLE_EQ(s->CalcularJurosDia(t), 0.1);
    t->CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
    EXPECT_DOUBLE_EQ(s->CalcularJurosDia(t), 0);
    t->PercentualMulta = 12.345;
    t->MultaValorFixo = true;
    // A fixed fine is converted to a share of the title: 12.345 of 123.45 is 10 percent. The
    // tolerance absorbs floating-point error.
    EXPECT_NEAR(s->CalcularPercentualMulta(t), 10, 1e-9);
}

// Each title becomes segments P, Q and R, and a Y as well when the account has a Pix key.
TEST_F(SicrediTest, Cnab240SegmentsWithAndWithoutPix) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    for (bool pix : {false, true}) {
        SCOPED_TRACE(pix);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente()->PIX().Chave = pix ? QStringLiteral("Pix@Padaria.test") : QString();
        for (int i = 0; i < 2; ++i) {
            TRUVeTitulo* t = titulo(i == 0 ? "125" : "123");
            t->NumeroDocumento = QStringLiteral("doc-%1").arg(i);
            t->SeuNumero = QStringLiteral("seu");
            t->SetDataProtesto(t->Vencimento().addDays(2));
            t->EspecieDoc = QStringLiteral("NPR");
            t->Sacado().NomeSacado = QStringLiteral("José");
            t->Sacado().Pessoa = TRUVePessoa::pJuridica;
            t->Sacado().CNPJCPF = QStringLiteral("11.222.333/0001-81");
            t->Sacado().Logradouro = QStringLiteral("Rua A");
            t->Sacado().Numero = QStringLiteral("10");
            t->Sacado().CEP = QStringLiteral("90010-000");
            t->Sacado().UF = QStringLiteral("RS");
            t->PercentualMulta = 2;
            t->ValorDesconto2 = Currency(i == 1 ? 3 : 0);
            t->DataDesconto2 = QDate(2025, 2, 20);
            t->QrCode()->emv = QStringLiteral("000201");
            t->QrCode()->txId = QStringLiteral("tx%1").arg(i);
        }
        const QStringList r = remessaRecords(boleto);
        // Segments per title; the other four records are the headers and trailers of file and
        // batch, so the total is 10 or 12.
        const int s = pix ? 4 : 3;
        ASSERT_EQ(r.size(), 2 * s + 4);
        EXPECT_EQ(at(r[0], 1, 8), QStringLiteral("74800000"));
        EXPECT_EQ(at(r[0], 143, 29), QStringLiteral("12002202510000000000108101600"));
        EXPECT_EQ(at(r[1], 1, 17), QStringLiteral("74800011R01  040 "));
        // Segment numbers run on across titles and do not restart. Without Pix, k = 3 is the
        // second title's P and must read 00004P.
        for (int k = 0; k < 2 * s; ++k)
            EXPECT_EQ(at(r[2 + k], 9, 6), QString::number(k + 1).rightJustified(5, '0') + "PQRY"[k % s]) << k;
        const QString p = r[2];
        EXPECT_EQ(at(p, 16, 2), QStringLiteral("01"));
        EXPECT_EQ(at(p, 38, 25), QStringLiteral("25200125700000000000") + "11" + "1" + "22");
        // Without a Pix key text is converted to capitals; with one it keeps the case it was
        // given, as the key and txid checked below require.
        EXPECT_EQ(at(p, 63, 15).trimmed(), pix ? QStringLiteral("doc-0") : QStringLiteral("DOC-0"));
        EXPECT_EQ(at(p, 107, 2), QStringLiteral("13"));
        EXPECT_EQ(at(p, 221, 3), QStringLiteral("102")); // two days is enough for 240
        const QString q = r[3];
        EXPECT_EQ(at(q, 18, 16), QStringLiteral("2011222333000181"));
        EXPECT_EQ(at(q, 74, 40).trimmed(), pix ? QStringLiteral("Rua A  10") : QStringLiteral("RUA A  10"));
        EXPECT_EQ(at(q, 129, 8), QStringLiteral("90010000"));
        EXPECT_EQ(at(r[4], 66, 24), QStringLiteral("200000000000000000000200"));
        // Index 2 + s skips the two headers and the first title, and the last 2 reaches the third
        // segment, R, of the second title.
        EXPECT_EQ(at(r[2 + s + 2], 19, 23), QStringLiteral("20022025000000000000300"));
        if (pix) {
            EXPECT_EQ(at(r[5], 16, 4), QStringLiteral("0104"));
            EXPECT_EQ(at(r[5], 82, 77).trimmed(), QStringLiteral("Pix@Padaria.test"));
            EXPECT_EQ(at(r[5], 159, 35).trimmed(), QStringLiteral("tx0"));
        }
        const QString lote = r[r.size() - 2];
        // The batch counts its own header and trailer with the segments: 8 or 10.
        EXPECT_EQ(at(lote, 18, 6).toInt(), 2 * s + 2);
        EXPECT_EQ(at(r.last(), 18, 12),
                  QStringLiteral("000001") + QString::number(2 * s + 4).rightJustified(6, '0'));
    }
}

} // namespace
