// Money Plus (274): the "P" check digit and free field, segments P, Q and R numbered by the title's place,
// the CNAB 400 detail by layout version, the family's code tables and hand-made returns of both layouts.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using O = TRUVeTipoOcorrencia;

// Each test gets a new slip set up for this bank, with branch 1234 and account 12345-6. Layout and
// layout version are changed inside the tests and so never carry over to the next one.
struct MoneyPlusTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, contaPadaria(TRUVeTipoCobranca::cobMoneyPlus, "123456"));
    }

    // Titles are added to the slip's list, so each call also adds a detail to later remittances.
    // The value is left to novoTitulo, and the records show it as 123.45.
    TRUVeTitulo* titulo(const char* numero) {
        return novoTitulo(boleto, {.carteira = QStringLiteral("9"),
                                   .nosso = QString::fromLatin1(numero),
                                   .numeroDocumento = QStringLiteral("DOC-1"),
                                   .pagador = kClienteSoRua});
    }
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
};

// Weights 2 to 7 over wallet and number: remainder 1 gives "P", 0 gives "0".
TEST_F(MoneyPlusTest, CheckDigitFreeFieldAndPrintedFields) {
    const struct {
        const char* numero;
        const char* digito;
    } casos[] = {{"2", "P"}, {"7", "0"}, {"123", "9"}, {"1", "1"}};
    // The wallet's 9 falls on weight 7 and adds 63 each time. Number 2 adds 4, and 67 mod 11 is 1,
    // so "P"; number 7 adds 14, and 77 leaves 0; number 123 adds 16, and 79 leaves 2, so 11 - 2 =
    // 9; number 1 adds 2, and 65 leaves 10, so 1.
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.numero);
        // The bank prints and encodes the number with eleven digits, so the short form of the
        // table is filled with zeros before it is compared.
        const QString numero = QString::fromLatin1(c.numero).rightJustified(11, QLatin1Char('0'));
        EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QLatin1String(c.digito)) << c.numero;
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), QStringLiteral("09/") + numero + "-" + c.digito);
        expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 274, [&](const QString& campoLivre) {
            // 25 characters: branch 1234, wallet 09, the eleven-digit number, the account filled
            // to seven digits as 0012345, and a closing 0. The check digit isn't part of it.
            EXPECT_EQ(campoLivre, QStringLiteral("123409") + numero + QStringLiteral("00123450"));
        });
    }
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("1234 / 12345-6"));
}

TEST_F(MoneyPlusTest, Cnab240SegmentsAndTrailerCounts) {
    // Set before any file is built, since the record layout follows this field.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    titulo("2");
    TRUVeTitulo* b = titulo("7");
    b->PercentualMulta = 2;
    b->SeuNumero = QStringLiteral("S-2");
    // Five days after the due date 10/03/2025, the same distance as the five protest days set
    // next.
    b->SetDataProtesto(QDate(2025, 3, 15));
    b->SetDiasDeProtesto(5);
    // Thirty days after the due date: 21 left in March and 9 in April. Segment P carries this as a
    // count of days and not as a date.
    b->DataBaixa = QDate(2025, 4, 9);
    const QStringList l = remessaRecords(boleto);
    // File and lot headers, segments P, Q and R for each of two titles, then lot and file
    // trailers. The indexes below rely on this order: 2 to 4 are the first title, 5 to 7 the
    // second, 8 the lot trailer.
    ASSERT_EQ(l.size(), 2 + 3 + 3 + 2);
    EXPECT_EQ(at(l[0], 164, 8), QStringLiteral("08406250"));
    EXPECT_EQ(at(l[1], 14, 3), QStringLiteral("042"));
    // This title was given no SeuNumero here, and its document number DOC-1 stands at 196 as well
    // as at 63.
    const QString p =
        cnabLine(240, {{1, "2740001300001P 010123450000000123456 0090000000000000002P11122DOC-1"},
                       {78, "10032025000000000012345000000"},
                       {107, "02N200220253"},
                       {119, "00000000000000000000000000000000000000000000000"},
                       {166, "000000000000000000000000000000DOC-1"},
                       {221, "3002000090000000000"}});
    EXPECT_EQ(l[2].toStdString(), p.toStdString());
    // Names and streets keep their case in this layout; the CNAB 400 detail writes the same payer
    // in capitals.
    const QString q = cnabLine(240, {{1, "2740001300002Q 011000012345678909Cliente"},
                                     {74, "Rua A 10"},
                                     {129, "01310100"},
                                     {154, "0000000000000000"},
                                     {210, "000"}});
    EXPECT_EQ(l[3].toStdString(), q.toStdString());
    // Segment R is written for a title without a fine too, with its fine fields at 66-89 all zero.
    const QString r = cnabLine(240, {{1, "2740001300003R 01000000000000000000000000000000000000000000000000"},
                                     {66, "000000000000000000000000"},
                                     {200, "0000000000000000 000000000000  3"}});
    EXPECT_EQ(l[4].toStdString(), r.toStdString());
    // The second title: 4 to 6, its fine, protest and write-off days, its own number.
    EXPECT_EQ(at(l[5], 9, 6), QStringLiteral("00004P"));
    EXPECT_EQ(at(l[5], 196, 3), QStringLiteral("S-2"));
    // Protest code 1 with 05 days, then write-off code 1 with 030 days. The first title has 3 with
    // 00 and 2 with 000 in the same places.
    EXPECT_EQ(at(l[5], 221, 7), QStringLiteral("1051030"));
    EXPECT_EQ(at(l[7], 9, 6), QStringLiteral("00006R"));
    // The fine takes 24 characters: code 2 for a percentage, the day after the due date as
    // 11032025, and 2.00 as fifteen digits with two decimals. The eight records counted in the lot
    // trailer are the six segments plus the lot's own header and trailer.
    EXPECT_EQ(at(l[7], 66, 24), QStringLiteral("211032025000000000000200"));
    // The lot trailer counts what was written and carries the titles' count and sum.
    EXPECT_EQ(at(l[8], 18, 6), QStringLiteral("000008"));
    EXPECT_EQ(at(l[8], 24, 6), QStringLiteral("000002"));
    // Twice 123.45 is 246.90, written in cents over seventeen digits.
    EXPECT_EQ(at(l[8], 30, 17), QStringLiteral("00000000000024690"));
}

TEST_F(MoneyPlusTest, Cnab400DetailByLayoutVersion) {
    TRUVeTitulo* t = titulo("2");
    QStringList l = remessaRecords(boleto);
    // Header, one detail and trailer. Later sizes are read against this: a fourth record is one
    // that the title's extra data brought in.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("274MONEYPLUS      "));
    EXPECT_EQ(at(l[0], 108, 3), QStringLiteral(" MX"));
    const QString esperado = cnabLine(400, {{1, "1000000000000000000000090123400123456"},
                                            {63, "0000000000000000002P"},
                                            {83, "00000000002N"},
                                            {106, "2"},
                                            {109, "01DOC-1"},
                                            {121, "1003250000000012345"},
                                            {140, "0000000002N2002250000"},
                                            {161, "0000000000000000000"},
                                            {180, "00000000000000000000000000000000000000001"},
                                            {221, "00012345678909CLIENTE"},
                                            {275, "RUA A 10"},
                                            {327, "01310100000000000000000"},
                                            {395, "000002"}});
    EXPECT_EQ(l[1].toStdString(), esperado.toStdString());

    // A fixed fine of 10,00 on 200,00 is 5%; the kinds by version; the NF-e key makes 444 characters.
    t->SetValorDocumento(Currency(200));
    // From here PercentualMulta holds an amount and not a rate. The file has room for a rate only,
    // so 10 / 200 is sent as 0500, that is 5.00%, after the fine flag 2.
    t->MultaValorFixo = true;
    t->PercentualMulta = 10;
    t->EspecieDoc = QStringLiteral("PF");
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(at(l[1], 66, 5), QStringLiteral("20500"));
    EXPECT_EQ(at(l[1], 148, 2), QStringLiteral("23"));
    t->EspecieDoc = QStringLiteral("nf");
    t->ListaDadosNFe().New()->ChaveNFe = QString(44, QLatin1Char('3'));
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(at(l[1], 148, 2), QStringLiteral("  "));
    // The 44-character key is put after the full 400-character record, so it starts at index 400
    // and moves no earlier field.
    EXPECT_EQ(l[1].size(), 444);
    EXPECT_EQ(l[1].mid(400), QString(44, QLatin1Char('3')));
    // The same title is used for the next versions; without this its detail would still carry the
    // key.
    t->ListaDadosNFe().Clear();

    // Version 2: bank code, no distribution, "01" at 107-108, no instructions, no guarantor block; its
    // species and a guarantor record "7" last.
    banco()->SetLayoutVersaoArquivo(2);
    t->EspecieDoc = QStringLiteral("DS");
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(at(l[1], 63, 3), QStringLiteral("274"));
    EXPECT_EQ(at(l[1], 93, 2), QStringLiteral("  "));
    EXPECT_EQ(at(l[1], 106, 3), QStringLiteral(" 01"));
    EXPECT_EQ(at(l[1], 148, 2), QStringLiteral("12"));
    EXPECT_EQ(at(l[1], 157, 4), QStringLiteral("    "));
    EXPECT_EQ(at(l[1], 335, 60), QString(60, QLatin1Char(' ')));
    t->Mensagem << QStringLiteral("Primeira linha");
    // Naming a guarantor is what brings in the extra record; the title's message text goes into
    // the detail itself in this version.
    t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
    t->Sacado().SacadoAvalista.Logradouro = QStringLiteral("Rua B");
    t->Sacado().SacadoAvalista.CEP = QStringLiteral("01310-200");
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(at(l[1], 335, 14), QStringLiteral("PRIMEIRA LINHA"));
    // The record ends with the title's identity: wallet 009, branch 01234, account 0012345 and
    // digit 6, then the eleven-digit number at 383-393, its digit P at 394 and the sequence
    // 000003. The hyphen of the postcode is dropped.
    EXPECT_EQ(
        l[2],
        cnabLine(400,
                 {{1, "7RUA B"}, {47, "01310200"}, {367, "00901234001234560000000000"}, {393, "2P000003"}}));

    // Version 3: a protest message record after a later protest date.
    banco()->SetLayoutVersaoArquivo(3);
    // Five days after the due date, which lets the message record in.
    t->SetDataProtesto(QDate(2025, 3, 15));
    t->Sacado().Bairro = QStringLiteral("Centro");
    l = remessaRecords(boleto);
    // Still four records although the guarantor remains set: the third now starts with "2", so no
    // "7" record is written beside it in this version.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(at(l[2], 1, 15), QStringLiteral("2PRIMEIRA LINHA"));
    // The house number fills six places at 322-327, and the district follows in capitals at 328.
    EXPECT_EQ(at(l[2], 322, 14), QStringLiteral("10    CENTRO  "));
    EXPECT_EQ(at(l[2], 395, 6), QStringLiteral("000003"));
}

TEST_F(MoneyPlusTest, CodeTables) {
    TRUVeBancoClass* b = banco();
    // One code can mean different things by layout, as 15 does, and one type can have different
    // codes, as 46 and 20 do. The way back isn't always the way in: 66 is read as other
    // occurrences, whose own code is 99.
    const struct {
        TRUVeLayoutRemessa layout;
        int codigo;
        O tipo;
        const char* volta; // the type's code back
    } casos[] = {
        {TRUVeLayoutRemessa::c240, 15, O::toRetornoBaixadoFrancoPagamento, "15"},
        {TRUVeLayoutRemessa::c400, 15, O::toRetornoLiquidadoEmCartorio, "15"},
        {TRUVeLayoutRemessa::c240, 46, O::toRetornoRecebimentoInstrucaoSustarProtesto, "46"},
        {TRUVeLayoutRemessa::c400, 20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20"},
        {TRUVeLayoutRemessa::c400, 21, O::toRetornoAcertoControleParticipante, "21"},
        {TRUVeLayoutRemessa::c240, 41, O::toRetornoAcertoControleParticipante, "41"},
        {TRUVeLayoutRemessa::c400, 66, O::toRetornoOutrasOcorrencias, "99"},
    };
    for (const auto& c : casos) {
        // The bank object follows the slip's layout, so it must be set before the lookups. The
        // last row leaves c400, which the descriptions after the loop are read under.
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b->CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(b->TipoOcorrenciaToCod(c.tipo), QLatin1String(c.volta)) << c.codigo;
    }
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoOutrasOcorrencias),
              QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoDebitoTarifas),
              QStringLiteral("28-Débito de tarifas/custas"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoBaixaRejeitada, 7),
              QStringLiteral("07-Agencia\\Conta\\Digito invalidos"));
    // Reason 7 has a text of its own only under some occurrences; for a settled title it falls to
    // the general text, written with spaces around the hyphen.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoLiquidado, 7),
              QStringLiteral("07 - Outros Motivos"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaCancelarInstrucaoProtestoBaixa),
              QStringLiteral("10"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaCancelarInstrucaoProtestoBaixa),
              QStringLiteral("18"));
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(22), O::toRemessaTransfCessaoCreditoIDProd10);
}

// A hand-made CNAB 240 return: segments W and Y after the U leave the U's amounts; the bank's code of other
// occurrences keeps its own reading; bad files, a code outside the bank's table among them, are refused with
// nothing applied.
TEST_F(MoneyPlusTest, Cnab240ReturnWithOtherSegments) {
    // The kind of registration 2 stands at 18 and the fourteen-digit company number at 19-32. The
    // refused files below change exactly these fields and the bank code.
    const QString header = cnabLine(240, {{1, "27400000"},
                                          {18, "211222333000181"},
                                          {73, "PADARIA"},
                                          {143, "2"},
                                          {144, "14032025"},
                                          {158, "000009"}});
    // Makes a segment T. The occurrence is put in at index 15, positions 16-17, and must have two
    // characters; the title number starts at 46.
    const auto t = [](const char* ocorrencia, const char* nosso) {
        QString l = cnabLine(
            240,
            {{1, "2740001300001T   "}, {46, nosso}, {58, "1"}, {74, "10032025"}, {82, "000000000012345"}});
        l.replace(15, 2, QLatin1String(ocorrencia));
        return l;
    };
    // One segment U serves both titles. It has the amount received at 78, the occurrence date at
    // 138 and the credit date at 146.
    const QString u = cnabLine(
        240, {{1, "2740001300002U 06"}, {78, "000000000012345"}, {138, "11032025"}, {146, "12032025"}});
    // Makes a segment with misleading content: nines from 18 and the date 01/01/2030 where a U has
    // its occurrence date. If the reader took it for a U, the DataOcorrencia checked below would
    // change.
    const auto outro = [](const char* segmento) {
        QString l = cnabLine(
            240, {{1, "2740001300003"},
                  {15, " 06"},
                  {18, "999999999999999999999999999999999999999999999999999999999999999999999999999999"},
                  {138, "01012030"}});
        // Index 13 is position 14, the segment letter; only the first character of the argument is
        // used.
        l[13] = QLatin1Char(*segmento);
        return l;
    };
    const QString lote = cnabLine(240, {{1, "27400015"}});
    const QString trailer = cnabLine(240, {{1, "27499999"}});
    const auto arquivo = [](const QStringList& l) {
        return (l.join(QStringLiteral("\r\n")) + "\r\n").toLatin1();
    };

    // The W and Y come after the first title's U and before the next T, where they could still
    // alter a title already read. The file goes straight from its header to the first T.
    ASSERT_EQ(readReturnBytes(boleto, arquivo({header, t("06", "00000000002"), u, outro("W"), outro("Y"),
                                               t("99", "00000000007"), u, lote, trailer})),
              QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* a = boleto.ListadeBoletos()[0];
    EXPECT_EQ(a->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(a->NossoNumero(), QStringLiteral("00000000002"));
    // The U's amount and not the nines of the segments that follow it.
    EXPECT_EQ(a->ValorRecebido, Currency(123.45));
    EXPECT_EQ(a->DataOcorrencia, QDate(2025, 3, 11));
    EXPECT_EQ(a->DataCredito, QDate(2025, 3, 12));
    TRUVeTitulo* b = boleto.ListadeBoletos()[1];
    // The shared U says 06 for this title too, so the 99 can only have come from its T.
    EXPECT_EQ(b->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    expectOccurrenceRefused(boleto, {header, t("06", "00000000002"), u, lote, trailer}, 2, 16, "77");

    QString deOutroBanco = header;
    // Works on a copy, so the good header stays usable in the other cases.
    deOutroBanco.replace(0, 3, QStringLiteral("237"));
    QString outroCedente = header;
    outroCedente.replace(18, 14, QStringLiteral("11444777000161"));
    // In order: another bank's code, another company's number, a T cut to 222 of its 240
    // characters, and a header broken off after 100 bytes.
    const QByteArray ruins[] = {arquivo({deOutroBanco, t("06", "00000000002"), u, lote, trailer}),
                                arquivo({outroCedente, t("06", "00000000002"), u, lote, trailer}),
                                arquivo({header, t("06", "00000000002").left(222), u, lote, trailer}),
                                arquivo({header}).left(100)};
    for (const QByteArray& ruim : ruins) {
        // Emptied before each read, so that a count of zero afterwards shows that the refused file
        // added nothing, not even titles from records ahead of the fault.
        boleto.ListadeBoletos().Clear();
        EXPECT_FALSE(readReturnBytes(boleto, ruim).isEmpty()) << ruim.left(120).toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    }
}

} // namespace
