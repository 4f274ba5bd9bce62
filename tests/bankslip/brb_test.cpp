// BRB: the ASBACE key and its digits, barcodes and lines, the DCB001 remittance against records built by
// hand from the bank's positions, its instructions, and the return reader with its account check.
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_brb.h"
#include "bankslip/banks/ruve_banco_brb_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace brb = talvex::bankslip::brb;
using O = TRUVeTipoOcorrencia;

// Holds a component configured as branch 208, account 012345-6 and modality 1. The hand-worked
// keys depend on these values, so a change here invalidates the expected digits throughout the
// tests below.
struct BrbTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBRB,
                                 .cnpj = "11222333000181",
                                 .agencia = "208",
                                 .contaDigito = "6",
                                 .modalidade = "1",
                                 .hora = QTime(10, 30, 15)});
    }
    // Gives access to the key builder of the bank's own class. The static cast is unchecked: it
    // holds because SetUp selects cobBRB, and a test that switched to another bank could not use
    // it.
    TRUVeBancoBRB& banco() { return static_cast<TRUVeBancoBRB&>(*boleto.Banco()->BancoClass()); }
    // Adds a title to the boleto's list with the values the golden detail expects. Name and CPF
    // are given with accents and punctuation on purpose: the file shows JOSE DA SILVA and
    // 00012345678909.
    TRUVeTitulo* titulo(const char* nosso) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetNossoNumero(QString::fromLatin1(nosso));
        t->SetVencimento(QDate(2025, 3, 10));
        t->SetValorDocumento(Currency(123.45));
        t->DataDocumento = QDate(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("NF-1");
        t->SeuNumero = QStringLiteral("P1");
        t->EspecieDoc = QStringLiteral("DM");
        t->Sacado().NomeSacado = QStringLiteral("José da Silva");
        t->Sacado().Pessoa = TRUVePessoa::pFisica;
        t->Sacado().CNPJCPF = QStringLiteral("123.456.789-09");
        t->Sacado().Logradouro = QStringLiteral("Rua A");
        t->Sacado().Numero = QStringLiteral("10");
        t->Sacado().Complemento = QStringLiteral("casa");
        t->Sacado().Cidade = QStringLiteral("Brasília");
        t->Sacado().UF = QStringLiteral("DF");
        // A CEP of seven digits, as one that starts with zero is often typed: the eight digits left-padded.
        t->Sacado().CEP = QStringLiteral("1310-100");
        return t;
    }
};

// Keys worked by hand: branch 208, account 012345-6, modality 1, bank 070.
TEST_F(BrbTest, AsbaceKeyDigitsAndPrintedFields) {
    // The key is 000, the branch, seven digits of account, the modality, six of sequence, 070 and
    // two digits. For title 1 the first digit uses weights 2 and 1: the sum is 43, so 7. The
    // second, weights 2 to 7 from the right over 24 digits, sums 170, remainder 5, so 6. For title
    // 12 the first digit is 4 and the second sum, 177, leaves 1; with 5 in its place the sum is
    // 179, remainder 3, so 8.
    const struct {
        const char* nosso;
        const char* chave;
        const char* caso;
    } casos[] = {
        {"1", "0002080123456100000107076", "plain"},
        {"8", "0002080123456100000807000", "first digit 0 (sum a multiple of 10), remainder 0 gives 0"},
        {"12", "0002080123456100001207058", "remainder 1: the first digit 4 becomes 5"},
        {"181", "0002080123456100018107006", "remainder 1 with first digit 9: it wraps to 0"},
        {"999999", "0002080123456199999907046", "the largest sequence"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRUVeTitulo* t = titulo(c.nosso);
        const QString chave = QString::fromLatin1(c.chave);
        // The key is checked three ways: built whole from the title, its two digits recomputed
        // from the first 23, and its tail as printed.
        EXPECT_EQ(banco().MontarChaveASBACE(t), chave);
        EXPECT_EQ(TRUVeBancoBRB::CalculaDigitosChaveASBACE(chave.left(23)), chave.right(2));
        // From index 13 on, the key holds modality, sequence, bank and digits, such as
        // 100000107076. Those twelve digits are the printed number.
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), chave.mid(13));
    }
    // The printed account is the first 13 digits of the key with punctuation.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(boleto.ListadeBoletos()[0]),
              QStringLiteral("000-208.012.345-6"));
}

TEST_F(BrbTest, KeysThatCannotBeBuiltAreRefused) {
    // Seven digits, one above the largest sequence of 999999.
    TRUVeTitulo* t = titulo("1234567");
    EXPECT_TRUE(
        refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); }).contains(QLatin1String("999999")))
        << "a seventh digit would be dropped from the key";
    // Back to a valid number, so the refusals below can come from nothing but the modality.
    t->SetNossoNumero(QStringLiteral("1"));
    // Two blanks, to show that spaces do not count as a modality.
    boleto.Cedente()->Modalidade = QStringLiteral("  ");
    // The barcode and the printed number both need the modality, and must refuse with the same
    // words.
    for (const auto& acao :
         std::initializer_list<std::function<void()>>{[&] { boleto.Banco()->MontarCodigoBarras(t); },
                                                      [&] { boleto.Banco()->MontarCampoNossoNumero(t); }})
        EXPECT_EQ(refusalMessage(acao),
                  QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
}

// Barcodes worked by hand: "0709", the digit, the factor, the amount and the key of title 1.
TEST_F(BrbTest, BarcodesAndLines) {
    TRUVeTitulo* t = titulo("1");
    // The due dates straddle the turn of the factor: 9999 on 21 February 2025, 1000 on the 22nd,
    // and so 1016 on 10 March. For that last date the amount 0.04 makes the weighted sum 429,
    // remainder 0, and 0.08 makes it 441, remainder 1. Subtracted from 11 these would give 11 and
    // 10, which do not fit in one digit.
    const struct {
        QDate vencimento;
        double valor;
        const char* barras;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, "07096999900000000010002080123456100000107076"},
        {QDate(2025, 2, 21), 123.45, "07091999900000123450002080123456100000107076"},
        {QDate(2025, 2, 22), 0.01, "07091100000000000010002080123456100000107076"},
        {QDate(2025, 2, 22), 123.45, "07095100000000123450002080123456100000107076"},
        // Remainders 0 and 1 of the general digit both give 1.
        {QDate(2025, 3, 10), 0.04, "07091101600000000040002080123456100000107076"},
        {QDate(2025, 3, 10), 0.08, "07091101600000000080002080123456100000107076"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barras);
        // One title serves for the whole table: due date and amount are set anew each time, while
        // the key stays that of title 1.
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString barras = boleto.Banco()->MontarCodigoBarras(t);
        EXPECT_EQ(barras, QString::fromLatin1(c.barras));
        // The test's own decoder checks the barcode apart from the expected text. The free field
        // starts after 19 digits: bank, currency, general digit, factor and amount.
        const DecodedBarcode d = decodeBarcode(barras);
        EXPECT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.campoLivre, barras.mid(19));
        QString erro;
        // Turning the typed line back into a barcode must give the same 44 digits, which covers
        // the line's layout and its own check digits.
        EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(barras, t), &erro), barras)
            << erro.toStdString();
    }
}

// The records as the bank's positions give them, written out by hand.
TEST_F(BrbTest, GoldenRemittance) {
    TRUVeTitulo* t = titulo("1");
    t->ValorMoraJuros = 0.5;
    t->PercentualMulta = 2;
    t->ValorDesconto = Currency(1.5);
    t->DataDesconto = QDate(2025, 3, 5);
    t->ValorAbatimento = Currency(2);
    // A short agreement, to show the padding: the detail carries 0077 at position 154.
    boleto.Cedente()->Convenio = QStringLiteral("77");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    // Header, one detail and trailer. A refusal would give an empty list, so the size is asserted
    // before indexing.
    ASSERT_EQ(r.size(), 3) << erro.toStdString();

    // The header has 39 characters and is not padded to 400, so it is compared as it stands. It
    // carries branch 208, account 0123456 and the clock's date and time with the year first,
    // 20250220103015, whereas dates in the detail start with the day.
    EXPECT_EQ(r[0], QStringLiteral("DCB001075208012345620250220103015000002"));
    // The values show the rules for each field: text in capitals without accents, amounts in cents
    // with leading zeros (1.50 is 00000000000150) and the seven-digit CEP as 01310100. At 276
    // stand the two instructions, 01 for interest and 03 for the fine, each followed by two digits
    // of days.
    const QString detalhe = cnabLine(400, {{1, "01"},
                                           {3, "2080123456"},
                                           {13, "00012345678909"},
                                           {27, "JOSE DA SILVA"},
                                           {62, "RUA A  10 CASA"},
                                           {97, "BRASILIA"},
                                           {112, "DF"},
                                           {114, "01310100"},
                                           {122, "1"},
                                           {123, "P1"},
                                           {136, "1"},
                                           {137, "20022025"},
                                           {145, "21"},
                                           {147, "0002070"},
                                           {154, "0077"},
                                           {188, "10032025"},
                                           {196, "00000000012345"},
                                           {210, "100000107076"},
                                           {222, "50"},
                                           {224, "00000000000050"},
                                           {238, "00000000000200"},
                                           {252, "53"},
                                           {254, "05032025"},
                                           {262, "00000000000150"},
                                           {276, "01000300"},
                                           {284, "00200"},
                                           {289, "PADARIA PAO QUENTE"}});
    // Both records go through the same layout, so a difference is reported by field name.
    const ParsedRecord esperado = parseCnabRecord(brb::detalhe(), detalhe);
    const ParsedRecord escrito = parseCnabRecord(brb::detalhe(), r[1]);
    EXPECT_TRUE(escrito.errors.isEmpty()) << escrito.errors.join(QLatin1Char('\n')).toStdString();
    for (const auto& f : brb::detalhe().fields)
        EXPECT_EQ(escrito[f.id], esperado[f.id]) << f.id;
    // The trailer's 000003 counts header, detail and the trailer itself.
    EXPECT_EQ(r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
    // The instruction codes are worked out for the record and are not stored back in the title,
    // where they would look like the user's own choice on the next run.
    EXPECT_EQ(t->Instrucao1, QString()) << "the title keeps its instructions";

    // The same file again, for a component that wrote one before.
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(BrbTest, DetailCodesAndInstructions) {
    const QDate venc(2025, 3, 10);
    // Each case gives the detail's species code, agreement, printed number and instructions as one
    // text joined by spaces. An agreement of five digits keeps the first four, 12345 as 1234, and
    // a shorter one is padded, 9 as 0009. Instructions are pairs of code and days: a limit five
    // days after the due date is 94 05, and one on the due date itself is 13 00. A protest takes
    // the first pair and pushes interest or fine to the second.
    const struct {
        const char* caso;
        const char* especie;
        const char* modalidade;
        double juros, multa;
        QDate limite, protesto;
        TRUVeTipoDiasIntrucao dias;
        const char* convenio;
        // 145-146, 154-157, 210-221 and 276-283 of the detail.
        const char* campos;
    } casos[] = {
        {"DM",
         "DM",
         "1",
         0,
         0,
         {},
         {},
         TRUVeTipoDiasIntrucao::diCorridos,
         "50",
         "21 0050 100000107076 00000000"},
        {"NP, a modality 2 prints the number",
         "np",
         "2",
         0,
         0,
         {},
         {},
         TRUVeTipoDiasIntrucao::diCorridos,
         "12345",
         "22 1234 200000107062 00000000"},
        {"RC, modality 3 carries zeros",
         "RC",
         "3",
         0,
         0,
         {},
         {},
         TRUVeTipoDiasIntrucao::diCorridos,
         "9",
         "25 0009 000000000000 00000000"},
        {"DP, limit on the due date",
         "DP",
         "3",
         0,
         0,
         venc,
         {},
         TRUVeTipoDiasIntrucao::diCorridos,
         "9",
         "31 0009 000000000000 13000000"},
        {"another species, limit after interest",
         "XX",
         "3",
         1,
         0,
         venc.addDays(5),
         {},
         TRUVeTipoDiasIntrucao::diCorridos,
         "9",
         "39 0009 000000000000 01009405"},
        {"protest by calendar days moves the interest",
         "DM",
         "3",
         1,
         0,
         {},
         venc.addDays(7),
         TRUVeTipoDiasIntrucao::diCorridos,
         "9",
         "21 0009 000000000000 09070100"},
        {"protest by working days (seven from 10 to 19 March)",
         "DM",
         "3",
         0,
         2,
         {},
         venc.addDays(9),
         TRUVeTipoDiasIntrucao::diUteis,
         "9",
         "21 0009 000000000000 09070300"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clearing the list keeps the file to one detail, which the size check and the index 1
        // below rely on.
        boleto.ListadeBoletos().Clear();
        boleto.Cedente()->Modalidade = QString::fromLatin1(c.modalidade);
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        TRUVeTitulo* t = titulo("1");
        t->EspecieDoc = QString::fromLatin1(c.especie);
        t->ValorMoraJuros = c.juros;
        t->PercentualMulta = c.multa;
        t->DataLimitePagto = c.limite;
        // The date goes last because it has the final word over the five days set just before. An
        // empty date leaves no protest instruction, and a date seven days after the due date gives
        // 07, not 05. Counted in working days, 10 to 19 March is also 7: nine calendar days less
        // one weekend.
        t->SetTipoDiasProtesto(c.dias);
        t->SetDiasDeProtesto(5);
        t->SetDataProtesto(c.protesto);
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        ASSERT_EQ(r.size(), 3) << erro.toStdString();
        // The helper takes positions counted from 1 and a length, as in the bank's tables.
        EXPECT_EQ(at(r[1], 145, 2) + ' ' + at(r[1], 154, 4) + ' ' + at(r[1], 210, 12) + ' ' +
                      at(r[1], 276, 8),
                  QString::fromLatin1(c.campos));
    }
}

// A title without the agreement is refused before the file is written: no agreement is assumed for it.
TEST_F(BrbTest, AnEmptyAgreementIsRefused) {
    titulo("1");
    // Two blanks count as no agreement, just like an empty text.
    boleto.Cedente()->Convenio = QStringLiteral("  ");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    // The refusal yields no records at all, not a file lacking the title.
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("Informe o convênio"))) << erro.toStdString();
}

// Interest, fine and a limit or a protest ask for three instructions; the record holds two.
TEST_F(BrbTest, InstructionsBeyondTheRecordAreRefused) {
    const QDate venc(2025, 3, 10);
    // The protest and the payment limit are tried in turn, as either of them would be the third
    // instruction beside interest and fine.
    for (const bool protesto : {false, true}) {
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo("1");
        t->ValorMoraJuros = 1;
        t->PercentualMulta = 2;
        if (protesto)
            t->SetDataProtesto(venc.addDays(5));
        else
            t->DataLimitePagto = venc;
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        // The message has to name the document, NF-1, so that the user can find the title among
        // many.
        EXPECT_TRUE(erro.contains(QLatin1String("NF-1")) &&
                    erro.contains(QString::fromUtf8("duas instruções")))
            << erro.toStdString();
    }
    // The last title still asks for three instructions, yet the message is the one about the
    // layout: the layout is refused before the titles are looked at.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não permitido para o layout deste banco."));
}

// A hand-made return: header, details of title 1 (settled), 12 (confirmed), 8 (settled without registration)
// and 9 (settled under code 09), trailer.
QStringList retorno(const char* numero12 = "100001207058") {
    // The numbers at position 71 are the last twelve digits of each title's key, with check digits
    // that hold for the fixture's branch and account. The parameter replaces the one of title 12,
    // so a test can break that match and nothing else.
    QStringList l;
    l << cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {77, "070BRB"}, {95, "21022025"}, {395, "000001"}});
    // Takes the five values that differ between the details; the remaining fields are the same in
    // each, among them charges of 1.50 at 180 and interest of 0.10 at 206.
    const auto detalhe = [](const char* numero, const char* codigo, const char* vencimento, const char* pago,
                            const char* seq) {
        return cnabLine(400, {{1, "1"},
                              {71, numero},
                              {93, "P1"},
                              {109, codigo},
                              {111, "20022025"},
                              {129, "NF-1"},
                              {149, vencimento},
                              {157, "0000000012345"},
                              {180, "0000000000150"},
                              {206, "0000000000010"},
                              {219, "0000000000000"},
                              {232, "0000000000000"},
                              {245, "0000000000000"},
                              {258, pago},
                              {284, "0000000000000"},
                              {300, "21022025"},
                              {395, seq}});
    };
    // Title 12 is a confirmation and has zeros for its due date and its amount paid; the settled
    // title 1 was paid 123.55, ten cents above its face value. The last field numbers the lines
    // from 2 on, the header being 1.
    l << detalhe("100000107076", "06", "10032025", "0000000012355", "000002")
      << detalhe(numero12, "02", "00000000", "0000000000000", "000003")
      << detalhe("100000807000", "05", "10032025", "0000000000000", "000004")
      << detalhe("100000907099", "09", "10032025", "0000000000000", "000005")
      << cnabLine(400, {{1, "9"}, {395, "000006"}});
    return l;
}

// Turns the lines into the bytes of a file with CR LF after each, the last included. Being apart
// from the builder, it lets a test damage single lines first.
QByteArray bytes(const QStringList& l) {
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

TEST_F(BrbTest, ReturnReadsEveryDetail) {
    // An empty text means the file was read; a refusal would come back as the message.
    ASSERT_EQ(readReturnBytes(boleto, bytes(retorno())), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    // Codes 06 and 09 share one type, so the type alone would not tell them apart: the text keeps
    // the bank's code in front.
    const struct {
        O tipo;
        const char* texto;
    } esperado[] = {{O::toRetornoLiquidado, "06-Outras Ocorrências"},
                    {O::toRetornoRegistroConfirmado, "02-Outras Ocorrências"},
                    {O::toRetornoLiquidadoSemRegistro, "05-Outras Ocorrências"},
                    {O::toRetornoLiquidado, "09-Outras Ocorrências"}};
    // The same lines are built again, so that most expected values come from the test's own parser
    // and not from constants.
    const QStringList linhas = retorno();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        const ParsedRecord p = parseCnabRecord(brb::retornoDetalhe(), linhas[i + 1]);
        EXPECT_TRUE(p.errors.isEmpty());
        EXPECT_EQ(t->NossoNumero(), p["nossoNumero"]);
        EXPECT_EQ(t->SeuNumero.trimmed(), p["seuNumero"].trimmed());
        EXPECT_EQ(t->NumeroDocumento.trimmed(), p["numeroDocumento"].trimmed());
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, esperado[i].tipo);
        EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(), QString::fromUtf8(esperado[i].texto));
        EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 20));
        // 300-307 is the write-off date; the bank's detail has no credit date.
        EXPECT_EQ(t->DataBaixa, QDate(2025, 2, 21));
        EXPECT_FALSE(t->DataCredito.isValid());
        // Both amounts are whole cents in the record: 12345 divided by 100 is 123.45.
        EXPECT_EQ(t->ValorDocumento(), Currency(p["valor"].toLongLong() / 100.0));
        EXPECT_EQ(t->ValorRecebido, Currency(p["valorPago"].toLongLong() / 100.0));
        EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
        EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.1);
    }
    EXPECT_EQ(boleto.ListadeBoletos()[0]->Vencimento(), QDate(2025, 3, 10));
    EXPECT_FALSE(boleto.ListadeBoletos()[1]->Vencimento().isValid()) << "zeros leave the due date unset";

    // Header and trailer only: no titles.
    ASSERT_EQ(readReturnBytes(boleto, bytes({retorno().first(), retorno().last()})), QString());
    // The four titles of the first reading are gone: a new return replaces the list and does not
    // add to it.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// Each file is the good one with a single defect. The indexes count from zero, while the positions
// in the bank's tables and in the messages count from 1.
TEST_F(BrbTest, BadReturnsAreRefusedWithNothingApplied) {
    QStringList naoRetorno = retorno();
    // Turns 02RETORNO into 02REMESSA at the same width, so the line length cannot be what is
    // refused.
    naoRetorno[0].replace(2, 7, QStringLiteral("REMESSA"));
    QStringList curta = retorno();
    // Leaves the third line with 399 characters.
    curta[2].chop(1);
    QStringList cortada = retorno();
    cortada.removeLast();
    QStringList dataRuim = retorno();
    // Index 110 is position 111, the occurrence date; day 32 of month 13 does not exist.
    dataRuim[1].replace(110, 8, QStringLiteral("32132025"));
    QStringList outraOcorrencia = retorno();
    // Index 3 is the file's fourth line, the detail of title 8, and index 108 is position 109. The
    // message must cite both that line and those positions.
    outraOcorrencia[3].replace(108, 2, QStringLiteral("77"));
    // The two account cases alter the number of title 12. In the first the final digit is 9 where
    // the key for branch 208 and account 0123456 gives 8. In the second, 333 stands where 070
    // should be.
    const struct {
        const char* caso;
        QStringList linhas;
        const char* trecho;
    } casos[] = {
        {"not a return", naoRetorno, "não é o de um arquivo de retorno (02RETORNO)"},
        {"another account: the key's digits do not match", retorno("100001207059"), "não é da conta"},
        {"another bank inside the number", retorno("100001233358"), "não é da conta"},
        {"a line of another width", curta, "posições"},
        {"cut before its trailer", cortada, "trailer"},
        {"a date that is no date", dataRuim, "linha 2"},
        {"an occurrence outside the bank's table", outraOcorrencia,
         "linha 4, campo ocorrencia (posições 109 a 110): valor \"77\" não é um código de ocorrência que o "
         "banco 070 escreve no retorno CNAB 400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A date unlike the file's own 21 February 2025, so the check below can tell whether a
        // refused file has touched the component.
        boleto.DataArquivo = QDate(2024, 1, 1);
        const QString erro = readReturnBytes(boleto, bytes(c.linhas));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << "no title of the file";
        EXPECT_EQ(boleto.DataArquivo, QDate(2024, 1, 1));
    }
    // Asked to take the account from the file, the number is not held against the configured one.
    boleto.LeCedenteRetorno = true;
    // This is the same file that was refused above for its check digit; the flag alone makes the
    // difference.
    EXPECT_EQ(readReturnBytes(boleto, bytes(retorno("100001207059"))), QString());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 4);
}

} // namespace
