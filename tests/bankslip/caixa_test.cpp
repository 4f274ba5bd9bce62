/*
 * Checks the TRUVeCaixaEconomica bank class through the boleto objects: printed slip fields, the
 * barcode and its typed line, fixed texts, and the 240 and 400 column remittance layouts. The
 * CaixaTest fixture selects the bank, fills in one beneficiary and creates titles in the list from
 * which the remittance is written. Check digits are recomputed by a helper local to these tests,
 * so the expected value does not come from the class under test. Refusals are compared by message
 * text, and remittance records by column position and length.
 */
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_caixa.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;

// Weights 9 down to 2 from the right, the remainder itself as the digit and 10 as "0".
QString caixaTestDigit(const QString& digits) {
    // Gives the same digit as weights 2 to 9 with 11 minus the remainder, since 9 down to 2 are
    // the complements of those weights to 11. For "14" the sum is 4 * 9 + 1 * 8 = 44, remainder 0,
    // digit 0; for "6" it is 54, remainder 10, also digit 0.
    int sum = 0;
    // k counts places from the right and the weight wraps after eight of them, so the ninth digit
    // takes 9 again. The text must hold digits only, because values come from subtracting '0'.
    for (qsizetype i = digits.size() - 1, k = 0; i >= 0; --i, ++k)
        sum += (digits.at(i).unicode() - '0') * (9 - int(k % 8));
    const int r = sum % 11;
    return QString::number(r == 10 ? 0 : r);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own boleto. Within a
// test, changes to the beneficiary, the bank and the titles stay in force.
struct CaixaTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // caixa() depends on this choice: its cast is valid only while the bank object is of this
        // type.
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobCaixaEconomica);
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("PADARIA");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetAgencia(QStringLiteral("1234"));
        c->SetConta(QStringLiteral("5678"));
        c->CodigoCedente = QStringLiteral("123456");
    }

    // Each call adds another title to the boleto's list, so the order of calls is the order of the
    // details in a remittance. The default due date is the last day of factor 9999.
    TRUVeTitulo* titulo(const char* carteira, TRUVeCarteiraEnvio envio, const char* nosso = "123") {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(carteira));
        t->CarteiraEnvio = envio;
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SetVencimento(QDate(2025, 2, 21));
        t->SetValorDocumento(Currency(123.45));
        return t;
    }
    // The cast is not checked at run time, which is why the first test asserts the class name
    // before using it.
    TRUVeCaixaEconomica* caixa() { return static_cast<TRUVeCaixaEconomica*>(boleto.Banco()->BancoClass()); }
};

// An empty result means that nothing was thrown, so comparing with a non-empty text also proves
// that the refusal took place. Exceptions of unrelated types pass through and fail the test.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

TEST_F(CaixaTest, ModalityNossoNumeroAndItsDigit) {
    ASSERT_EQ(boleto.Banco()->BancoClass()->ClassName(), QStringLiteral("TRUVeCaixaEconomica"));
    // The first modality digit follows the wallet, 1 for RG and 2 for SR; the second is 4 for
    // tceCedente and 1 for both bank values. The number is then padded to 15 places. In the first
    // row the sum is 27 + 16 + 7 + 8 + 9 = 67, remainder 1. The SR rows stop at the hyphen and
    // leave the digit to the recomputation below.
    const struct {
        const char* carteira;
        TRUVeCarteiraEnvio envio;
        const char* impresso;
    } casos[] = {
        {"RG", TRUVeCarteiraEnvio::tceCedente, "14000000000000123-1"},
        {"RG", TRUVeCarteiraEnvio::tceBanco, "11000000000000123-6"},
        {"SR", TRUVeCarteiraEnvio::tceCedente, "24000000000000123-"},
        {"SR", TRUVeCarteiraEnvio::tceBancoEmail, "21000000000000123-"},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.carteira, c.envio);
        const QString impresso = caixa()->MontarCampoNossoNumero(t);
        EXPECT_TRUE(impresso.startsWith(QString::fromLatin1(c.impresso))) << impresso.toStdString();
        // The first 17 characters are modality and number; the hyphen must stay out of the sum.
        EXPECT_EQ(impresso.right(1), caixaTestDigit(impresso.left(17)));
        EXPECT_EQ(caixa()->ModalidadeToCarteira(impresso.left(2).toInt()), QString::fromLatin1(c.carteira));
    }
}

TEST_F(CaixaTest, BeneficiaryDigitAndPrintedField) {
    const struct {
        const char* codigo;
        const char* campo;
    } casos[] = {
        {"6", "1234/6-0"},   // remainder 10
        {"14", "1234/14-0"}, // remainder 0
        {"5", "1234/5-1"},   // remainder 1
        {"123456", "1234/123456-"},
    };
    // One title serves all rows because the beneficiary code is read again at each call.
    TRUVeTitulo* t = titulo("RG", TRUVeCarteiraEnvio::tceCedente);
    for (const auto& c : casos) {
        boleto.Cedente()->CodigoCedente = QString::fromLatin1(c.codigo);
        const QString campo = caixa()->MontarCampoCodigoCedente(t);
        EXPECT_TRUE(campo.startsWith(QString::fromLatin1(c.campo))) << campo.toStdString();
        // The printed code is not padded, but its digit is that of the six-place form. Leading
        // zeros add nothing to a sum weighted from the right, so both forms give the same digit.
        EXPECT_EQ(campo.right(1), caixaTestDigit(QString::fromLatin1(c.codigo).rightJustified(6, '0')));
    }
    // A five-character agency prints its last four.
    boleto.Cedente()->SetAgencia(QStringLiteral("01234"));
    EXPECT_TRUE(caixa()->MontarCampoCodigoCedente(t).startsWith(QStringLiteral("1234/")));
}

TEST_F(CaixaTest, EveryFormDecodesForBothFactorCycles) {
    const TRUVeCarteiraEnvio envios[] = {TRUVeCarteiraEnvio::tceCedente, TRUVeCarteiraEnvio::tceBanco};
    // The two dates are consecutive days on either side of the wrap, where the factor falls from
    // 9999 back to 1000.
    const struct {
        QDate vencimento;
        int fator;
    } ciclos[] = {{QDate(2025, 2, 21), 9999}, {QDate(2025, 2, 22), 1000}};
    // The layout version is kept by the bank object and changes how the beneficiary code fills the
    // first seven places of the free field, so it is set before the barcodes are built.
    for (int layout : {50, 7}) {
        caixa()->SetLayoutVersaoArquivo(layout);
        for (const char* carteira : {"RG", "SR"})
            for (TRUVeCarteiraEnvio envio : envios)
                for (const auto& ciclo : ciclos) {
                    // Names the failing combination, for example "50RG9999", since the assertions
                    // below are shared by all sixteen.
                    SCOPED_TRACE(std::to_string(layout) + carteira + std::to_string(ciclo.fator));
                    TRUVeTitulo* t = titulo(carteira, envio, "987654321");
                    t->SetVencimento(ciclo.vencimento);
                    const QString cb = caixa()->MontarCodigoBarras(t);
                    const DecodedBarcode d = decodeBarcode(cb);
                    // A barcode that does not decode ends the whole test here, as the fields read
                    // below would mean nothing.
                    ASSERT_TRUE(d.ok) << d.error.toStdString();
                    EXPECT_EQ(d.banco, 104);
                    EXPECT_EQ(d.fator, ciclo.fator);
                    EXPECT_EQ(d.valorCentavos, 12345);
                    const QString f = d.campoLivre;
                    if (layout == 7) {
                        // Version 7 pads the code to seven places and leaves no room for its own
                        // check digit.
                        EXPECT_EQ(f.left(7), QStringLiteral("0123456"));
                    } else {
                        EXPECT_EQ(f.left(6), QStringLiteral("123456"));
                        // For 123456 the sum is 54 + 40 + 28 + 18 + 10 + 4 = 154, a multiple of
                        // 11, so the digit is 0.
                        EXPECT_EQ(f.mid(6, 1), caixaTestDigit(QStringLiteral("123456")));
                    }
                    // The 17 digits come back from their interleaved places.
                    const QString n = f.mid(10, 1) + f.mid(14, 1) + f.mid(7, 3) + f.mid(11, 3) + f.mid(15, 9);
                    EXPECT_EQ(n + "-" + caixaTestDigit(n), caixa()->MontarCampoNossoNumero(t));
                    // The last of the 25 places covers the 24 before it, including the digit of
                    // the code when there is one.
                    EXPECT_EQ(f.right(1), caixaTestDigit(f.left(24)));
                    QString error;
                    // Turning the typed line back into a barcode must return the same text, so no
                    // field is lost or moved on the way.
                    EXPECT_EQ(barcodeFromLine(caixa()->MontarLinhaDigitavel(cb, t), &error), cb)
                        << error.toStdString();
                }
    }
}

TEST_F(CaixaTest, OtherWalletsAndModalitiesAreRefused) {
    const QString carteira = QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
    // The lower-case "rg" shows that the wallet is matched with its case. The three entry points
    // must refuse alike, whichever is called first.
    for (const char* c : {"rg", "CR", "1"}) {
        TRUVeTitulo* t = titulo(c, TRUVeCarteiraEnvio::tceCedente);
        EXPECT_EQ(messageOf([&] { caixa()->CalcularDigitoVerificador(t); }), carteira) << c;
        EXPECT_EQ(messageOf([&] { caixa()->MontarCodigoBarras(t); }), carteira) << c;
        EXPECT_EQ(messageOf([&] { caixa()->MontarCampoNossoNumero(t); }), carteira) << c;
    }
    // The modalities in use above are 11, 14, 21 and 24. 12 and 22 have a known first digit with
    // another second one, and 41 is 14 reversed.
    for (int m : {0, 12, 22, 41})
        EXPECT_EQ(messageOf([&] { caixa()->ModalidadeToCarteira(m); }),
                  QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""))
            << m;
}

TEST_F(CaixaTest, SlipTexts) {
    EXPECT_EQ(boleto.Banco()->LocalPagamento(),
              QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite"));
    const QStringList& o = caixa()->OrientacoesBanco();
    // Stops the test before o[0] and, below, linhas[2] are read from a list that is too short.
    ASSERT_EQ(o.size(), 1);
    const QStringList linhas = o[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0],
              QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) "));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Ouvidoria: 0800 725 7474 - ")));
    caixa()->setWebAddress(QStringLiteral("https://exemplo.test"));
    // The text is asked for again after the address is set, and the address must close it.
    EXPECT_TRUE(caixa()->OrientacoesBanco()[0].endsWith(QStringLiteral("- https://exemplo.test")));
}

TEST_F(CaixaTest, Cnab240SegmentsCountsAndTotals) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // A fixed clock keeps dates and times in the records stable, which the comparison of two runs
    // at the end needs.
    boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
    boleto.Cedente()->Nome = QStringLiteral("PADARIA");
    boleto.Cedente()->AgenciaDigito = QStringLiteral("5");
    boleto.Cedente()->ContaDigito = QStringLiteral("0");
    TRUVeTitulo* a = titulo("RG", TRUVeCarteiraEnvio::tceCedente);
    a->SetValorDocumento(Currency(100));
    a->Mensagem = QStringList{QStringLiteral("uma linha")};
    a->SetCodigoMora(QStringLiteral("2"));
    a->ValorMoraJuros = 0.5;
    a->PercentualMulta = 20;
    a->MultaValorFixo = true;
    TRUVeTitulo* b = titulo("SR", TRUVeCarteiraEnvio::tceBanco, "");
    b->SetValorDocumento(Currency(50.5));
    b->ValorMoraJuros = 0.25;
    b->PercentualMulta = 2;
    b->Mensagem = QStringList{"m1", "m2", "m3", "m4"};

    // A refused wallet first: nothing is written and the next file still counts from zero.
    TRUVeTitulo* errado = titulo("XX", TRUVeCarteiraEnvio::tceCedente);
    QString error;
    EXPECT_TRUE(remessaRecords(boleto, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"")) << error.toStdString();
    // The refused title has to leave the list, or the next run would fail on it again.
    boleto.ListadeBoletos().Remove(errado);

    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 12); // 2 headers, P Q R S twice, 2 trailers
    EXPECT_EQ(at(r[0], 1, 8), QStringLiteral("10400000"));
    EXPECT_EQ(at(r[0], 53, 13), QStringLiteral("012345") + "1234560");
    EXPECT_EQ(at(r[0], 192, 20).trimmed(), QStringLiteral("REMESSA-PRODUCAO"));
    EXPECT_EQ(at(r[1], 34, 7), QStringLiteral("1234560"));
    EXPECT_EQ(at(r[1], 60, 6), QStringLiteral("123456"));
    QString segmentos;
    for (int i = 2; i < 10; ++i) {
        // Segments are numbered from 1 within the lot: r[2] is the first, after the file and lot
        // headers.
        EXPECT_EQ(at(r[i], 9, 5).toInt(), i - 1);
        segmentos += at(r[i], 14, 1);
    }
    EXPECT_EQ(segmentos, QStringLiteral("PQRSPQRS"));
    const QString pa = r[2], pb = r[6];
    EXPECT_EQ(at(pa, 41, 17), QStringLiteral("14000000000000123"));
    EXPECT_EQ(at(pb, 41, 17), QStringLiteral("21000000000000000")); // blank number: 15 zeros
    EXPECT_EQ(at(pa, 61, 2), QStringLiteral("20"));
    EXPECT_EQ(at(pa, 107, 2), QStringLiteral("02"));
    EXPECT_EQ(at(pa, 118, 1), QStringLiteral("2"));
    EXPECT_EQ(at(pb, 118, 1), QStringLiteral("1"));
    // Interest of 0.5 is written in cents, as 50.
    EXPECT_EQ(at(pa, 127, 15).toLongLong(), 50);
    // Reads as code 1 for a fixed fine, the date 22022025, which is the day after the due date,
    // and 20.00 as 2000 cents in 15 places. The percentage fine of the other title has code 2.
    EXPECT_EQ(at(r[4], 66, 24), QStringLiteral("122022025000000000002000"));
    EXPECT_EQ(at(r[8], 66, 1), QStringLiteral("2"));
    // A single message line takes the full 80 columns. With four lines, as in the second title,
    // each takes 40: two in segment R and two in segment S.
    EXPECT_EQ(at(r[4], 100, 80), QStringLiteral("uma linha").leftJustified(80));
    EXPECT_EQ(at(r[5], 18, 201), QStringLiteral("3") + QString(200, ' '));
    EXPECT_EQ(at(r[8], 100, 80),
              QStringLiteral("m1").leftJustified(40) + QStringLiteral("m2").leftJustified(40));
    EXPECT_EQ(at(r[9], 19, 80),
              QStringLiteral("m3").leftJustified(40) + QStringLiteral("m4").leftJustified(40));
    EXPECT_EQ(a->CodigoMora(), QStringLiteral("2"));

    // Ten records in the lot (its header, eight segments and its trailer), two titles, and 100.00
    // + 50.50 as 15050 cents.
    EXPECT_EQ(at(r[10], 18, 29), QStringLiteral("000010000002") + "00000000000015050");
    // One lot and twelve records, here with the file header and trailer counted.
    EXPECT_EQ(at(r[11], 18, 12), QStringLiteral("000001000012"));
    // A second run must give identical records, so writing may not leave counters or changed
    // titles behind.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(CaixaTest, Cnab400DetailsFinesAndRefusals) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
    boleto.Cedente()->Nome = QStringLiteral("Padaria");
    boleto.Cedente()->SetAgencia(QStringLiteral("01234"));
    boleto.Cedente()->AgenciaDigito = QStringLiteral("5");
    boleto.Cedente()->ContaDigito = QStringLiteral("0");
    TRUVeTitulo* a = titulo("RG", TRUVeCarteiraEnvio::tceCedente);
    a->SetValorDocumento(Currency(100));
    a->PercentualMulta = 20;
    a->MultaValorFixo = true;
    a->ValorDesconto = Currency(1);
    a->DataDesconto = QDate(1999, 12, 31);
    a->EspecieDoc = QStringLiteral("dm");
    a->SetDataProtesto(QDate(2025, 3, 3));
    a->Mensagem = QStringList{QStringLiteral("linha 1")};
    TRUVeTitulo* b = titulo("RG", TRUVeCarteiraEnvio::tceBanco);
    b->SetValorDocumento(Currency(100));
    b->PercentualMulta = 2;
    b->ValorMoraJuros = 0.1;
    b->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    b->DataMoraJuros = QDate(2025, 2, 22);

    const QStringList r = remessaRecords(boleto);
    // The record of type 2 carries messages, so only the first title has one.
    ASSERT_EQ(r.size(), 5); // header, 1, 2, 1, trailer
    EXPECT_EQ(at(r[0], 27, 11), QStringLiteral("1234123456 "));
    EXPECT_EQ(at(r[0], 77, 24), QStringLiteral("104C ECON FEDERAL 200225"));
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1);
    EXPECT_EQ(at(r[1], 18, 10), QStringLiteral("1234123456"));
    EXPECT_EQ(at(r[1], 57, 17), QStringLiteral("14000000000000123"));
    // The title was given number 123, yet with tceBanco the file sends zeros after modality 11.
    EXPECT_EQ(at(r[3], 57, 17), QStringLiteral("11000000000000000")); // bank numbers it
    EXPECT_EQ(at(r[1], 77, 8), QStringLiteral("50000001"));
    // The middle six places are the interest date as 220225. The first title sets no such date and
    // has zeros there.
    EXPECT_EQ(at(r[3], 77, 8), QStringLiteral("32202250"));
    EXPECT_EQ(at(r[1], 148, 2), QStringLiteral("00"));
    EXPECT_EQ(at(r[1], 157, 4), QStringLiteral("0100"));
    EXPECT_EQ(at(r[3], 157, 4), QStringLiteral("0200"));
    EXPECT_EQ(at(r[1], 174, 6), QStringLiteral("777777"));
    EXPECT_EQ(at(r[1], 358, 10), QStringLiteral("0000002000"));       // fixed 20,00
    // The date 220225 comes first, then 2.00 as 200 cents: this layout carries the amount even
    // when the fine is given as a percentage.
    EXPECT_EQ(at(r[3], 352, 16), QStringLiteral("2202250000000200")); // 2 % of 100,00
    // From 21 February to 3 March 2025 there are 10 days. The second title has no protest date and
    // gets 99.
    EXPECT_EQ(at(r[1], 392, 2), QStringLiteral("10"));
    EXPECT_EQ(at(r[3], 392, 2), QStringLiteral("99"));
    EXPECT_EQ(at(r[2], 143, 40).trimmed(), QStringLiteral("LINHA 1"));
    EXPECT_EQ(at(r[2], 57, 17), QStringLiteral("14000000000000123"));
    EXPECT_TRUE(a->Instrucao1.isEmpty()); // writing leaves the title as it was
    EXPECT_EQ(remessaRecords(boleto), r);

    // 120 days would reach the bank as "12": refused.
    a->SetDataProtesto(a->Vencimento().addDays(120));
    QString error;
    // The refusal covers the whole file: the valid second title is not written either.
    EXPECT_TRUE(remessaRecords(boleto, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
