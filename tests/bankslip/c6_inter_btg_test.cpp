/*
 * Checks the slips, remittance files and return files of a group of banks that share one fixture
 * and differ in their number rules and record tables. A test first calls usar() to choose the
 * bank, then adds titles, and then asks the bank class for barcodes and texts or goes through
 * remessa() and readReturnBytes() for whole files. Written records are read back field by field
 * with lerDe(), while return files are compared with the text of their own lines where possible.
 * Refusals are checked by their message and by the title list staying empty.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_btg_pactual_records.h"
#include "bankslip/banks/ruve_banco_c6_records.h"
#include "bankslip/banks/ruve_banco_inter_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace c6 = talvex::bankslip::c6;
namespace inter = talvex::bankslip::inter;
namespace btg = talvex::bankslip::btg;
using TCob = TRUVeTipoCobranca;
using Oc = TRUVeTipoOcorrencia;

// Runs f and returns the message of the ERUVeException it throws, or an empty text when it throws
// nothing, so comparing with the expected message also fails if no refusal came. Exceptions of
// other kinds pass through and fail the test.
template <class F> QString erroDe(F&& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

// One boleto serves several banks in turn. usar() does not promise an empty title list, so tests
// that change bank or case clear it themselves, and banco() is asked again after a change because
// it looks up the current class on each call.
struct DigitalBankTest : ::testing::Test {
    TRUVeBoleto boleto;

    void usar(TCob tipo) {
        // The same account for each bank makes the padding rules visible: account 123456-7 and
        // assignor code 123456 come out with different widths and zeros in the expected texts.
        configurarConta(boleto, {.tipo = tipo,
                                 .cnpj = "11222333000181",
                                 .agencia = "0001",
                                 .agenciaDigito = "9",
                                 .conta = "123456",
                                 .contaDigito = "7",
                                 .codigoCedente = "123456",
                                 .convenio = "7654321",
                                 .hora = QTime(10, 30, 15)});
    }
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        return novoTitulo(boleto, tituloDia21(carteira, nosso, kClienteSemBairro));
    }
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
    // The layout stays set on the boleto after the call, so a later direct GerarRemessa writes the
    // same layout. On a refusal the list comes back empty and the reason is in erro.
    QStringList remessa(TRUVeLayoutRemessa layout, QString* erro = nullptr) {
        boleto.LayoutRemessa = layout;
        return remessaRecords(boleto, erro);
    }
};

// Every class of this family: barcodes of two due dates on either side of the factor's turn and two values,
// read back by the decoder, and the typeable line giving the barcode again.
TEST_F(DigitalBankTest, BarcodesAndLinesOfEveryClass) {
    const struct {
        TCob tipo;
        const char* prefixo;
        const char* carteira;
        const char* nosso;
        // The free field in 25 digits. For example 0001 + 112 + 0123456 + 12345678901 for wallet
        // 112, where the number fills all eleven places, but 0000000123 + 6 at the end for wallet
        // 110. A null pointer leaves this comparison out and keeps the other checks for that bank.
        const char* livre;
    } bancos[] = {
        // C6: assignor code (12), number (10), wallet, "4" as the client issues.
        {TCob::cobBancoC6, "3369", "10", "123", "0000001234560000000123104"},
        // Inter wallet 112: agency, wallet, assignor code (7), the 11-digit number.
        {TCob::cobBancoInter, "0779", "112", "12345678901", "0001112012345612345678901"},
        // Another wallet: the 10-digit number and its check digit, as printed.
        {TCob::cobBancoInter, "0779", "110", "123", "0001110012345600000001236"},
        // BTG: agency, wallet, number (11), account (7), "0".
        {TCob::cobBTGPactual, "2089", "1", "123", "0001010000000012301234560"},
        {TCob::cobBancoAthenaBradesco, "2379", "09", "123", "0001090000000012301234560"},
        {TCob::cobBancoQITechSCD, "3299", "09", "123", "0001090000000012301234560"},
        {TCob::cobBancoUY3, "4579", "09", "123", "0001090000000012301234560"},
        {TCob::cobBancoBocomBBM, "2379", "09", "123", "0001090000000012301234560"},
        // Itaú's free field under Sofisa: wallet, number, DAC, agency, account, DAC, "000".
        {TCob::cobBancoSofisaItau, "3419", "109", "123", nullptr},
    };
    const struct {
        QDate vencimento;
        double valor;
        // The factor is counted in days and has four digits: 21/02/2025 is the last day of the old
        // count, 9999, and 22/02/2025 starts again at 1000.
        int fator;
        qint64 centavos;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, 9999, 1},
        {QDate(2025, 2, 22), 123.45, 1000, 12345},
    };
    for (const auto& b : bancos) {
        usar(b.tipo);
        SCOPED_TRACE(banco()->ClassName().toStdString() + " " + b.carteira);
        for (const auto& c : casos) {
            // Each case gets a title of its own, so no due date or value is left over from the
            // case before.
            boleto.ListadeBoletos().Clear();
            TRUVeTitulo* t = titulo(b.carteira, b.nosso);
            t->SetVencimento(c.vencimento);
            t->SetValorDocumento(Currency(c.valor));
            const QString cb = boleto.Banco()->MontarCodigoBarras(t);
            const DecodedBarcode d = decodeBarcode(cb);
            ASSERT_TRUE(d.ok) << d.error.toStdString() << " " << cb.toStdString();
            EXPECT_TRUE(cb.startsWith(QLatin1String(b.prefixo))) << cb.toStdString();
            EXPECT_EQ(d.fator, c.fator);
            EXPECT_EQ(d.valorCentavos, c.centavos);
            if (b.livre)
                EXPECT_EQ(d.campoLivre.toStdString(), b.livre);
            QString erro;
            // The typeable line rearranges the barcode and adds check digits of its own.
            // Rebuilding the barcode from it proves that nothing was lost or put in the wrong
            // block.
            EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
                << erro.toStdString();
        }
    }
}

// Check digits and printed numbers: "P" for remainder 1 on the modulus-11 banks, the modulus-10 digit of
// Inter, its 11th digit in wallet 112.
TEST_F(DigitalBankTest, CheckDigitsAndPrintedFields) {
    const struct {
        TCob tipo;
        const char* carteira;
        const char* nosso;
        // The digit as calculated and the one printed are kept apart because they can differ: for
        // wallet 112 the calculation gives 8, while the printed text ends in 1, the eleventh digit
        // of the number itself. With number 1 and wallet 10 the sum is 1x2 + 1x7 = 9, so the digit
        // is 11 - 9 = 2. A number of zeros still has a digit: the wallet alone gives 7, and 11 - 7
        // = 4.
        const char* digito;
        const char* impresso;
    } casos[] = {
        // Wallet and number with weights 2 to 7 from the right: 8*2 + 1*7 = 23, remainder 1.
        {TCob::cobBancoC6, "10", "0000000008", "P", "0000000008"},
        {TCob::cobBancoC6, "10", "0000000001", "2", "0000000001"},
        {TCob::cobBTGPactual, "1", "00000000008", "P", "001/00000000008-P"},
        {TCob::cobBTGPactual, "1", "00000000000", "4", "001/00000000000-4"},
        {TCob::cobBancoInter, "110", "123", "6", "00019/110/0000000123-6"},
        {TCob::cobBancoInter, "112", "12345678901", "8", "00019/112/1234567890-1"},
    };
    for (const auto& c : casos) {
        usar(c.tipo);
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        SCOPED_TRACE(banco()->ClassName().toStdString() + " " + c.nosso);
        EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso));
    }
    usar(TCob::cobBancoC6);
    // The agency and assignor text needs no title, so null is accepted here. The separator, the
    // agency digit and the zeros on the left differ from bank to bank.
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("0001 / 123456"));
    usar(TCob::cobBTGPactual);
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("0001/123456"));
    usar(TCob::cobBancoInter);
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("00019/000123456"));
    // A number made of zeros counts as not informed: the barcode is refused with an exception
    // instead of being built.
    TRUVeTitulo* semNumero = titulo("110", "0");
    EXPECT_EQ(erroDe([&] { boleto.Banco()->MontarCodigoBarras(semNumero); }),
              QStringLiteral("Banco INTER Nosso Número não Informado"));
}

// Reads each line back through its table; the first failure names the record and field.
ParsedRecord lerDe(const talvex::bankslip::CnabRecordLayout& layout, const QString& linha) {
    // A field that does not parse is reported without stopping the test, and the record is still
    // returned, so the comparisons that follow also run and show what was read.
    ParsedRecord r = parseCnabRecord(layout, linha);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    return r;
}

TEST_F(DigitalBankTest, C6RemittanceReadBackAndTitlesLeftAsTheyWere) {
    usar(TCob::cobBancoC6);
    boleto.Cedente()->Modalidade = QStringLiteral("2");
    TRUVeTitulo* t = titulo("20", "0000000123");
    // The messages are trimmed and joined with one blank. The detail takes the first 30
    // characters, which end in the middle of "Multa", and the rest goes to a message record after
    // it.
    t->Mensagem = QStringList{QStringLiteral("  Não aceitar após o dia 10  "), QStringLiteral("Multa de 2%")};
    t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    t->ValorMoraJuros = 3;
    t->SetValorDocumento(Currency(100));
    t->PercentualMulta = 2;
    t->DataMulta = QDate(2025, 2, 22);
    t->ValorMinPagamento = Currency(50);
    t->ValorMaxPagamento = Currency(100);
    t->TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
    t->QtdePagamentoParcial = 3;
    t->Sacado().Email = QStringLiteral("cliente@exemplo.com.br");
    // This message fits in the detail, so no message record follows it. That accounts for five
    // records and not six.
    TRUVeTitulo* curto = titulo("10", "0000000124");
    curto->Mensagem = QStringList{QStringLiteral("Obrigado")};
    // A copy taken before writing. Joining and cutting the text must work on copies too, or a
    // second remittance would start from messages already changed.
    const QStringList antes = t->Mensagem;

    const QStringList r = remessa(TRUVeLayoutRemessa::c400);
    ASSERT_EQ(r.size(), 5); // header, detail + message, detail, trailer
    const ParsedRecord h = lerDe(c6::header400(), r[0]);
    EXPECT_EQ(h["codigoCedente"], QStringLiteral("000000123456"));
    // With modality 2 the header's account goes out as zeros, while the detail still carries
    // account and digit, 1234567.
    EXPECT_EQ(h["conta"], QStringLiteral("000000000000")); // modality 2
    EXPECT_EQ(h["dataGravacao"], QStringLiteral("200225"));
    EXPECT_EQ(h["numeroRemessa"], QStringLiteral("00000001"));

    const ParsedRecord d = lerDe(c6::detalhe400(), r[1]);
    EXPECT_EQ(d["conta"], QStringLiteral("000001234567"));
    EXPECT_EQ(d["nossoNumero"], QStringLiteral("0000000123"));
    EXPECT_EQ(d["bancoEmissor"], QStringLiteral("336")); // wallet 20
    EXPECT_EQ(d["carteira"], QStringLiteral("20"));
    EXPECT_EQ(d["valor"], QStringLiteral("0000000010000"));
    // The monthly rate is turned into money per day: 3 % of 100.00 is 3.00 a month, and over 30
    // days 0.10, written as 10 cents.
    EXPECT_EQ(d["juros"], QStringLiteral("0000000000010")); // 100 x 3 % / 30
    const QString junta = QStringLiteral("Não aceitar após o dia 10 Multa de 2%");
    // Accented letters keep their case, a to z go to upper case.
    EXPECT_EQ(d["mensagem"], junta.left(30)
                                 .replace(QStringLiteral("a"), QStringLiteral("A"))
                                 .toUpper()
                                 .replace(QStringLiteral("Ã"), QStringLiteral("ã"))
                                 .replace(QStringLiteral("Ó"), QStringLiteral("ó")));
    EXPECT_EQ(d["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(d["multa"], QStringLiteral("02"));
    EXPECT_EQ(d["dataMulta"], QStringLiteral("220225"));
    EXPECT_EQ(d["emailSacado"].trimmed(), QStringLiteral("CLIENTE@EXEMPLO.COM.BR"));
    EXPECT_EQ(d["tipoPagamento"], QStringLiteral("1"));
    EXPECT_EQ(d["tipoMinimoMaximo"], QStringLiteral("V"));
    // The minimum and maximum are in cents and padded with blanks on the left, unlike the title's
    // value, which is padded with zeros.
    EXPECT_EQ(d["minimo"], QStringLiteral("         5000"));
    EXPECT_EQ(d["maximo"], QStringLiteral("        10000"));
    EXPECT_EQ(d["pagamentosParciais"], QStringLiteral("03"));
    EXPECT_EQ(d["sequencial"], QStringLiteral("000002"));

    const ParsedRecord m = lerDe(c6::mensagem400(), r[2]);
    // The 26 characters of "Não aceitar após o dia 10 " leave room for "Mult", so this record
    // starts at the "a" that was cut off.
    EXPECT_EQ(m["mensagem1"].trimmed(), QStringLiteral("A DE 2%")); // what the 30 characters leave
    EXPECT_EQ(m["numeroDocumento"].trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(m["sequencial"], QStringLiteral("000003"));
    // Writing the file leaves the title's messages as the user typed them.
    EXPECT_EQ(t->Mensagem, antes);

    const ParsedRecord d2 = lerDe(c6::detalhe400(), r[3]);
    EXPECT_EQ(d2["bancoEmissor"], QStringLiteral("000"));
    EXPECT_EQ(d2["mensagem"].trimmed(), QStringLiteral("OBRIGADO"));
    EXPECT_EQ(d2["tipoMinimoMaximo"], QStringLiteral(" "));
    EXPECT_EQ(d2["pagamentosParciais"], QStringLiteral("  ")); // does not accept divergent payments
    EXPECT_EQ(at(r[4], 395, 6), QStringLiteral("000005"));
    // The same titles give the same file.
    EXPECT_EQ(remessa(TRUVeLayoutRemessa::c400), r);
}

TEST_F(DigitalBankTest, C6RefusesWhatItsFieldsCannotHold) {
    usar(TCob::cobBancoC6);
    TRUVeTitulo* t = titulo("10", "0000000123");
    // MultaValorFixo turns the 15 into money, and the two-digit field cannot hold an amount with
    // cents. The whole file is refused, with the title's document and the value in the message,
    // instead of writing a cut number the bank would read as something else.
    t->MultaValorFixo = true;
    t->PercentualMulta = 15;
    QString erro;
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c400, &erro).isEmpty());
    EXPECT_EQ(erro,
              QStringLiteral("Título NF-1: a multa 15,00 não cabe no arquivo do C6 Bank (campo de 2 dígitos, "
                             "até 99). Informe a multa em percentual."));
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c240, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

TEST_F(DigitalBankTest, InterRemittanceRecordsAndFileName) {
    usar(TCob::cobBancoInter);
    boleto.DirArqRemessa = QStringLiteral("/tmp");
    // The two titles take opposite branches on purpose: percentage against fixed fine, daily
    // amount against monthly rate, a 30-day limit against 45 days, e-mail against guarantor. Both
    // of the last two call for a type-3 record after the detail, which makes six records with
    // header and trailer.
    TRUVeTitulo* banco112 = titulo("112", "12345678901");
    banco112->PercentualMulta = 2.5;
    banco112->DataMulta = QDate(2025, 2, 22);
    banco112->ValorMoraJuros = 0.33;
    banco112->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
    banco112->DataMoraJuros = QDate(2025, 2, 22);
    banco112->DataLimitePagto = QDate(2025, 3, 23); // 30 days
    banco112->Sacado().Email = QStringLiteral("cliente@exemplo.com.br");
    banco112->Sacado().Complemento = QStringLiteral("  apto   3 ");
    TRUVeTitulo* outra = titulo("110", "123");
    outra->MultaValorFixo = true;
    outra->PercentualMulta = 10;
    outra->ValorMoraJuros = 0.33;
    outra->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    outra->DataLimitePagto = QDate(2025, 4, 7); // 45 days
    outra->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    outra->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
    outra->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Fornecedor São João");

    const QStringList r = remessa(TRUVeLayoutRemessa::c400);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(lerDe(inter::header400(), r[0])["numeroRemessa"], QStringLiteral("0000001"));
    const ParsedRecord d = lerDe(inter::detalhe400(), r[1]);
    EXPECT_EQ(d["carteira"], QStringLiteral("112"));
    EXPECT_EQ(d["conta"], QStringLiteral("0001234567"));
    // The eleven zeros are made for the file alone. The check on NossoNumero() further down guards
    // against the writer clearing the number in the title, which the barcode still needs.
    EXPECT_EQ(d["nossoNumero"], QStringLiteral("00000000000")); // the bank numbers wallet 112
    EXPECT_EQ(d["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(d["valorMulta"], QStringLiteral("0000000000000"));
    EXPECT_EQ(d["percentualMulta"], QStringLiteral("0250"));
    EXPECT_EQ(d["codigoJuros"], QStringLiteral("1"));
    // Amount and rate exclude each other: 0.33 a day fills valorJuros with 33 cents and leaves
    // taxaJuros at zero. The second title has the same 0.33 as a monthly rate and fills them the
    // other way round.
    EXPECT_EQ(d["valorJuros"], QStringLiteral("0000000000033"));
    EXPECT_EQ(d["taxaJuros"], QStringLiteral("0000"));
    EXPECT_EQ(d["dataJuros"], QStringLiteral("220225"));
    EXPECT_EQ(d["diasAposVencimento"], QStringLiteral("30"));
    EXPECT_EQ(d["especie"], QStringLiteral("01"));
    // Street, number, complement, city and state share one field. Spare blanks in the complement
    // are squeezed out, so "  apto   3 " becomes "APTO 3".
    EXPECT_EQ(d["endereco"].trimmed(), QStringLiteral("RUA A 10 APTO 3 SAO PAULO SP"));
    EXPECT_EQ(d["cep"], QStringLiteral("01310100"));
    // The title keeps the number it was given.
    EXPECT_EQ(banco112->NossoNumero(), QStringLiteral("12345678901"));
    const ParsedRecord e = lerDe(inter::registro3(), r[2]);
    EXPECT_EQ(e["email"].trimmed(), QStringLiteral("CLIENTE@EXEMPLO.COM.BR"));
    // Without a guarantor everything from 52 to 394 stays blank, not zero; the sequence number
    // starts right after, at 395.
    EXPECT_EQ(at(r[2], 52, 343), QString(343, QLatin1Char(' ')));
    EXPECT_EQ(e["sequencial"], QStringLiteral("000003"));

    const ParsedRecord d2 = lerDe(inter::detalhe400(), r[3]);
    // Outside wallet 112 the number is sent as ten digits and its check digit: 0000000123 and 6.
    EXPECT_EQ(d2["nossoNumero"], QStringLiteral("00000001236"));
    EXPECT_EQ(d2["codigoMulta"], QStringLiteral("1"));
    EXPECT_EQ(d2["valorMulta"], QStringLiteral("0000000001000"));
    EXPECT_EQ(d2["percentualMulta"], QStringLiteral("0000"));
    EXPECT_EQ(d2["codigoJuros"], QStringLiteral("2"));
    EXPECT_EQ(d2["valorJuros"], QStringLiteral("0000000000000"));
    EXPECT_EQ(d2["taxaJuros"], QStringLiteral("0033"));
    // A limit of 45 days is written as 00, not as 45.
    EXPECT_EQ(d2["diasAposVencimento"], QStringLiteral("00"));
    const ParsedRecord a = lerDe(inter::registro3(), r[4]);
    EXPECT_EQ(a["tipoInscricaoAvalista"], QStringLiteral("02"));
    EXPECT_EQ(a["inscricaoAvalista"], QStringLiteral("11444777000161"));
    // The name is pushed to the right end of its 60 positions, with the blanks before it, so
    // trimming here would hide a change of side.
    EXPECT_EQ(a["nomeAvalista"], QStringLiteral("FORNECEDOR SAO JOAO").rightJustified(60, QLatin1Char(' ')));
    const ParsedRecord tr = lerDe(inter::trailer400(), r[5]);
    // Two details and two type-3 records: the count is of records between header and trailer, not
    // of titles, which are two.
    EXPECT_EQ(tr["registrosTitulos"], QStringLiteral("000004")); // the records after the header
    EXPECT_EQ(tr["sequencial"], QStringLiteral("000006"));

    // The name carries the remittance number in seven digits. The layout is still the c400 set by
    // remessa() above.
    EXPECT_EQ(boleto.GerarRemessa(15), QStringLiteral("/tmp/CI400_001_0000015.rem"));
    QFile::remove(QStringLiteral("/tmp/CI400_001_0000015.rem"));
    // Writing file 15 to disk in between has no effect on the titles or counters: the records are
    // the same as the first time.
    EXPECT_EQ(remessa(TRUVeLayoutRemessa::c400), r);
}

TEST_F(DigitalBankTest, BtgSegmentsCountersAndRefusals) {
    usar(TCob::cobBTGPactual);
    // The first title needs just segments P and Q. The second has a fine and three messages and so
    // adds R and S. With the headers and trailers of file and batch that makes 2 + 2 + 4 + 2 = 10
    // records.
    TRUVeTitulo* simples = titulo("1", "00000000268");
    simples->SetValorDocumento(Currency(100));
    simples->EspecieDoc = QStringLiteral("dm");
    simples->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
    simples->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pJuridica;
    TRUVeTitulo* completo = titulo("1", "00000000269");
    completo->SetValorDocumento(Currency(50.5));
    completo->EspecieDoc = QStringLiteral("XYZ");
    completo->PercentualMulta = 2;
    completo->DataMulta = QDate(2025, 2, 22);
    completo->Mensagem = QStringList{QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Três")};
    completo->SetDataProtesto(QDate(2025, 2, 26));

    // Two passes over the same titles: counters and totals that were not reset for the second file
    // would show in the sequence numbers or in the batch total.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const QStringList r = remessa(TRUVeLayoutRemessa::c240);
        ASSERT_EQ(r.size(), 10);
        lerDe(btg::headerArquivo240(), r[0]);
        lerDe(btg::headerLote240(), r[1]);
        const ParsedRecord p = lerDe(btg::segmentoP240(), r[2]);
        EXPECT_EQ(p["sequencial"], QStringLiteral("00001"));
        EXPECT_EQ(p["nossoNumero"].trimmed(), QStringLiteral("00000000268"));
        // The species is matched without regard to case, so "dm" gives 02, and one that is not
        // known, such as XYZ, gives 99.
        EXPECT_EQ(p["especie"], QStringLiteral("02"));
        EXPECT_EQ(p["codigoProtesto"], QStringLiteral("3"));
        const ParsedRecord q = lerDe(btg::segmentoQ240(), r[3]);
        EXPECT_EQ(q["tipoInscricaoAvalista"], QStringLiteral("2"));
        EXPECT_EQ(q["inscricaoAvalista"], QStringLiteral("011444777000161"));
        const ParsedRecord p2 = lerDe(btg::segmentoP240(), r[4]);
        EXPECT_EQ(p2["sequencial"], QStringLiteral("00003"));
        EXPECT_EQ(p2["especie"], QStringLiteral("99"));
        // The protest term is the distance from the due date: 21 to 26 February is 5 days, sent
        // with code 1. The title without a protest date has code 3.
        EXPECT_EQ(p2["codigoProtesto"], QStringLiteral("1"));
        EXPECT_EQ(p2["diasProtesto"], QStringLiteral("05"));
        const ParsedRecord q2 = lerDe(btg::segmentoQ240(), r[5]);
        EXPECT_EQ(q2["tipoInscricaoAvalista"], QStringLiteral("0"));
        EXPECT_EQ(q2["inscricaoAvalista"], QString(15, QLatin1Char('0')));
        const ParsedRecord rr = lerDe(btg::segmentoR240(), r[6]);
        EXPECT_EQ(rr["codigoMulta"], QStringLiteral("2"));
        EXPECT_EQ(rr["multa"], QStringLiteral("000000000000200"));
        // Segment R has room for two messages of 40 characters; the third goes to segment S.
        EXPECT_EQ(rr["mensagens"],
                  QStringLiteral("Um").leftJustified(40) + QStringLiteral("Dois").leftJustified(40));
        const ParsedRecord ss = lerDe(btg::segmentoS240(), r[7]);
        EXPECT_EQ(ss["mensagens"], QStringLiteral("Três").leftJustified(200));
        EXPECT_EQ(ss["sequencial"], QStringLiteral("00006"));
        const ParsedRecord lote = lerDe(btg::trailerLote240(), r[8]);
        // The batch counts its own header and trailer with the six segments, hence 8, and the file
        // trailer adds the two file records, hence 10. The total is 100.00 + 50.50 in cents.
        EXPECT_EQ(lote["quantidade"], QStringLiteral("000008"));
        EXPECT_EQ(lote["valorTotal"], QStringLiteral("00000000000015050"));
        EXPECT_EQ(lerDe(btg::trailerArquivo240(), r[9])["quantidadeRegistros"], QStringLiteral("000010"));
    }
    // A file whose writing stopped leaves nothing behind for the next one: the header starts from zero.
    TRUVeBancoClass* b = banco();
    // A title is written without a file around it, which leaves the counters raised. The header
    // must clear them, so the trailer that follows counts just itself and the batch header,
    // 000002, and zeros after that.
    b->GerarRegistroTransacao240(simples);
    const QString cabecalho = b->GerarRegistroHeader240(2);
    EXPECT_TRUE(b->GerarRegistroTrailler240({}).contains(QStringLiteral("000002000000")));
    EXPECT_FALSE(cabecalho.isEmpty());

    // The term field has two digits, so 105 days is refused for the whole file instead of being
    // sent as 05 or 99.
    completo->SetDataProtesto(QDate(2025, 6, 6)); // 105 days
    QString erro;
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c240, &erro).isEmpty());
    EXPECT_EQ(erro,
              QStringLiteral("Título NF-1: prazo de protesto de 105 dias não cabe no arquivo do BTG Pactual "
                             "(até 99 dias)."));
    EXPECT_TRUE(remessa(TRUVeLayoutRemessa::c400, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout CNAB400 deste banco."));
}

// Reads a date with a two-digit year. Qt takes "yy" as 19yy, so a hundred years are added:
// "210225" is first 21/02/1925 and then 21/02/2025.
QDate dataCurta(const QString& ddmmaa) {
    return QDate::fromString(ddmmaa, QStringLiteral("ddMMyy")).addYears(100);
}

TEST_F(DigitalBankTest, InterReturnAsItsLinesSay) {
    usar(TCob::cobBancoInter);
    // The return is accepted for its own account only: 010000000 and the digit 0 make the
    // 0100000000 found at positions 28 to 37.
    boleto.Cedente()->SetConta(QStringLiteral("010000000"));
    boleto.Cedente()->ContaDigito = QStringLiteral("0");
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/inter.ret"));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    const QStringList linhas = fixtureLines(bytes);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    const QString& l = linhas[1];
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->Carteira(), at(l, 87, 3));
    EXPECT_EQ(t->NossoNumero(), at(l, 71, 11)); // wallet 112: 11 digits
    EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(l, 90, 2));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, Oc::toRetornoRegistroConfirmado);
    EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(t->DataOcorrencia, dataCurta(at(l, 92, 6)));
    EXPECT_EQ(t->Vencimento(), dataCurta(at(l, 119, 6)));
    EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(l, 125, 13).toLongLong());
    EXPECT_EQ(boleto.DataArquivo, dataCurta(at(linhas[0], 95, 6)));

    // Another account's file is refused before any title exists.
    boleto.Cedente()->SetConta(QStringLiteral("010000001"));
    EXPECT_TRUE(readReturnBytes(boleto, bytes)
                    .contains(QStringLiteral("linha 2, campo conta do beneficiário (posições 28 a 37): valor "
                                             "\"0100000000\"")));
    // The title of the successful reading above is gone too: a refused file does not leave the
    // former list in view.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    // When asked to read the beneficiary, the account in the file is taken over instead of being
    // compared with the configured one.
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("100000000"));
}

TEST_F(DigitalBankTest, InterCodesKeepTheirOwnCodeAndText) {
    usar(TCob::cobBancoInter);
    TRUVeBancoClass* b = banco();
    // The text belongs to the bank's code 07, not to the name of the type: here the type for
    // partial payment is described as a plain write-off.
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(Oc::toRetornoLiquidadoParcialmente),
              QStringLiteral("07-Baixa Simples"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(Oc::toRetornoTituloEmSer), QString());
    EXPECT_EQ(b->CodOcorrenciaToTipo(11), Oc::toRetornoOutrasOcorrencias);
    // A motive means something only together with its occurrence: 5 has a text under a refused
    // write-off and falls back to "Outros Motivos" under a confirmed entry. The fallback shows two
    // digits, so 1313 becomes 13.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoBaixaRejeitada, 5),
              QStringLiteral("SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoRegistroConfirmado, 5),
              QStringLiteral("05 - Outros Motivos"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoLiquidado, 1313),
              QStringLiteral("13 - Outros Motivos"));
    // A code the reader has no type for keeps its own code in the titles.
    boleto.Cedente()->SetConta(QStringLiteral("010000000"));
    boleto.Cedente()->ContaDigito = QStringLiteral("0");
    QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/inter.ret"));
    // A line of this file takes 401 bytes, 400 and a one-byte line end, so offset 89 into the
    // second line is position 90, the occurrence code. The replacement has the same length and
    // moves nothing else.
    bytes.replace(401 + 89, 2, "11");
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    EXPECT_EQ(boleto.ListadeBoletos()[0]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("11"));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->OcorrenciaOriginal.Descricao(),
              QStringLiteral("Outras Ocorrências"));
}

// Both BTG files: one with a byte-order mark, a header with blanks past 240 and lines that lost only the
// blanks they end with, which reads as sent; one with a line of a blank after the trailer, refused as sent
// and read without it.
TEST_F(DigitalBankTest, BtgReturnsAsTheirLinesSay) {
    for (const char* nome : {"set2/cnab240/btg.ret", "set2/exemplos/btg.ret"}) {
        SCOPED_TRACE(nome);
        boleto.ListadeBoletos().Clear();
        usar(TCob::cobBTGPactual);
        // The beneficiary must be the one in the files before reading, because a return for
        // another document number is refused.
        boleto.Cedente()->SetCNPJCPF(QStringLiteral("30306294000145"));
        const QByteArray enviado = cnabFixture(QString::fromLatin1(nome));
        ASSERT_FALSE(enviado.isEmpty());
        QByteArray bytes = enviado;
        if (QByteArray(nome) != "set2/cnab240/btg.ret") {
            // The file as sent must fail and leave no titles before the corrected one is tried, so
            // the success below cannot come from this first attempt.
            EXPECT_NE(readReturnBytes(boleto, enviado), QString());
            EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
            QStringList ajustadas = fixtureLines(enviado);
            // Lines are padded or cut to exactly 240, then encoded again as Windows-1252 with CRLF
            // after each one.
            for (QString& l : ajustadas)
                l = l.leftJustified(240, QLatin1Char(' '), true);
            bytes = EncodeWin1252(ajustadas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        }
        ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
        QStringList t;
        for (const QString& l : fixtureLines(bytes))
            if (at(l, 14, 1) == QLatin1String("T"))
                t << l;
        // Each title in the list comes from one segment T, marked by the letter at position 14.
        // Both are for number 268, first registered and then paid, and they stay two entries
        // instead of being merged.
        ASSERT_EQ(t.size(), 2);
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
        const Oc tipos[] = {Oc::toRetornoRegistroConfirmado, Oc::toRetornoLiquidado};
        for (int i = 0; i < 2; ++i) {
            TRUVeTitulo* titulo = boleto.ListadeBoletos()[i];
            // The number is the last 11 of the 20 positions from 38; what comes before it in that
            // field is not part of it.
            EXPECT_EQ(titulo->NossoNumero(), at(t[i], 38, 20).right(11));
            EXPECT_EQ(titulo->NossoNumero().toInt(), 268);
            EXPECT_EQ(titulo->NumeroDocumento.trimmed(), QStringLiteral("196/1-1"));
            // Compared without trimming: the reader keeps the blanks that fill the field's 15
            // positions.
            EXPECT_EQ(titulo->NumeroDocumento, at(t[i], 59, 15));
            EXPECT_EQ(titulo->OcorrenciaOriginal.CodigoBanco(), at(t[i], 16, 2));
            EXPECT_EQ(titulo->OcorrenciaOriginal.Tipo, tipos[i]);
            EXPECT_EQ(titulo->Vencimento(), QDate::fromString(at(t[i], 74, 8), QStringLiteral("ddMMyyyy")));
            EXPECT_EQ(talvex::bankslip::currencyToCents(titulo->ValorDocumento()),
                      at(t[i], 82, 15).toLongLong());
            EXPECT_EQ(titulo->DataOcorrencia, QDate(2021, 6, 15));
        }
        EXPECT_EQ(boleto.ListadeBoletos()[0]->OcorrenciaOriginal.Descricao(),
                  QStringLiteral("02 – Entrada confirmada"));
        EXPECT_EQ(talvex::bankslip::currencyToCents(boleto.ListadeBoletos()[1]->ValorRecebido), 80000);
    }
}

TEST_F(DigitalBankTest, BtgCodeTables) {
    usar(TCob::cobBTGPactual);
    TRUVeBancoClass* b = banco();
    EXPECT_EQ(b->CodOcorrenciaToTipo(0), Oc::toTipoOcorrenciaNenhum);
    EXPECT_EQ(b->CodOcorrenciaToTipo(99), Oc::toRetornoOutrasOcorrencias);
    // Codes and types are not one to one. Code 62 reads as this type, but the type goes back as
    // 63, so the code of a title that was read must be kept from the file.
    EXPECT_EQ(b->CodOcorrenciaToTipo(62), Oc::toRetornoTituloSustadoJudicialmente);
    EXPECT_EQ(b->TipoOcorrenciaToCod(Oc::toRetornoTituloSustadoJudicialmente), QStringLiteral("63"));
    const struct {
        Oc tipo;
        int motivo;
        const char* texto;
    } motivos[] = {
        {Oc::toRetornoDebitoTarifas, 12, "12-Tarifa Sobre Devolução de Título Vencido"},
        {Oc::toRetornoRegistroRecusado, 90, "90-Outros motivos"},
        {Oc::toRetornoRegistroRecusado, 48, "48-CEP Inválido"},
        {Oc::toRetornoLiquidado, 38, ""},
        {Oc::toRetornoLiquidado, 33, "33-Liquidação na Internet (Home banking)"},
    };
    for (const auto& m : motivos)
        EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), QString::fromUtf8(m.texto));
}

TEST_F(DigitalBankTest, C6ReturnMotivesAndRefusals) {
    usar(TCob::cobBancoC6);
    const QByteArray bytes = fixtureFile("c6_sofisa/c6_retorno400.ret");
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[0];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, Oc::toRetornoRegistroRecusado);
    // Motives are four-digit texts here, and one title may carry several. Codes and descriptions
    // are two lists in step: the first description belongs to the first code.
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{QStringLiteral("9003"), QStringLiteral("9999")}));
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("9003-Cep sem praça de cobrança"),
                           QStringLiteral("9999-Cep do sacado inválido")}));
    EXPECT_EQ(recusado->NossoNumero(), QStringLiteral("0000000123"));
    EXPECT_EQ(recusado->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(recusado->Vencimento(), QDate(2025, 2, 21));
    TRUVeTitulo* pago = boleto.ListadeBoletos()[1];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, Oc::toRetornoLiquidado);
    EXPECT_TRUE(pago->MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(pago->EspecieDoc, QStringLiteral("DM")); // species 07 leaves it as it was
    EXPECT_EQ(pago->CaracTitulo, TRUVeCaracTitulo::tcSimples);
    EXPECT_EQ(talvex::bankslip::currencyToCents(pago->ValorRecebido), 9950);
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 24));
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 20));

    TRUVeBancoClass* b = banco();
    // This form takes the motive as text. An unknown number keeps its digits in the fallback, and
    // letters, which give no number, are shown as 0000.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoLiquidado, QStringLiteral("9036")),
              QStringLiteral("9036-Agência inválida"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoLiquidado, QStringLiteral("1234")),
              QStringLiteral("1234 - Outros Motivos"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoLiquidado, QStringLiteral("ABCD")),
              QStringLiteral("0000 - Outros Motivos"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(Oc::toRetornoBaixadoViaArquivo, QStringLiteral("0000")),
              QStringLiteral("0000-Baixa comandada cliente arquivo"));

    // Another assignor's file, and a characteristic that is not a digit in any detail, give no titles.
    boleto.Cedente()->CodigoCedente = QStringLiteral("999");
    EXPECT_TRUE(readReturnBytes(boleto, bytes)
                    .contains(QStringLiteral("campo código do beneficiário (posições 39 a 50): valor "
                                             "\"000000123456\"")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // The right code is put back so that the next refusal comes from the spoilt wallet and not
    // again from the assignor.
    boleto.Cedente()->CodigoCedente = QStringLiteral("123456");
    QByteArray torto = bytes;
    torto[2 * 402 + 107] = 'X';
    EXPECT_EQ(
        readReturnBytes(boleto, torto).toStdString(),
        "Arquivo de retorno Stream de Retorno, linha 3, campo carteira (posições 107 a 108): valor \"2X\" "
        "não "
        "é um número.\r\nNada do arquivo foi lido nem lançado; peça ao banco um novo arquivo de retorno.");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(erroDe([&] { b->LerRetorno240({}); }),
              QStringLiteral("Não permitido para o layout deste banco."));
}

} // namespace
