/*
 * Feeds Sicredi return files, as bytes, through readReturnBytes and checks the titles, dates and
 * codes that end up in the boleto. An empty string from that helper means the file was accepted;
 * anything else is the refusal message. The files are built from {column, text} pairs with columns
 * counted from 1, except for one stored fixture. The assignor in the header has to agree with the
 * boleto unless the test asks for it to be replaced. After a read, accepted or refused, the bank's
 * own number size must be 5.
 */
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_sicredi.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using T = TRUVeTipoOcorrencia;

// Ends the last record with CRLF as well, and encodes as Latin-1 so that an accented letter stays
// one byte and the columns counted in characters match the bytes of the file.
QByteArray sicrediFile(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Each test gets a fresh boleto, set to Sicredi with assignor code 12345. header400 writes the
// same code by default, which is what lets a generated file pass the assignor check without
// further setup.
struct SicrediRetornoTest : ::testing::Test {
    TRUVeBoleto boleto;
    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobSicred);
        boleto.Cedente()->CodigoCedente = QStringLiteral("12345");
        boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    }
    // The date at 95 is written yyyymmdd and the file number at 111 has seven digits, so 0000042
    // is read back as 42.
    QString header400(const char* banco = "748", const char* codigo = "12345") {
        return cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                              {27, codigo},
                              {32, "11222333000181"},
                              {77, banco},
                              {95, "20250221"},
                              {111, "0000042"},
                              {395, "000001"}});
    }
    QString trailer400() { return cnabLine(400, {{1, "9"}}); }
    // The cast is unchecked and holds only because SetUp chose cobSicred first; selecting another
    // bank before calling this would make the pointer invalid.
    TRUVeBancoSicredi* sicredi() { return static_cast<TRUVeBancoSicredi*>(boleto.Banco()->BancoClass()); }
};

TEST_F(SicrediRetornoTest, RealCnab400FileFieldByField) {
    QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/sicredi.ret"));
    const QStringList lines = fixtureLines(bytes);
    ASSERT_EQ(lines.size(), 3);
    // The file's assignor is checked, not taken over.
    boleto.Cedente()->CodigoCedente = lines[0].mid(26, 5);
    // Its header's date of writing (95-102, yyyymmdd) reads "11111600", which is no date: the file is refused
    // naming line and field, and nothing of it is read.
    const QString recusa = readReturnBytes(boleto, bytes);
    EXPECT_TRUE(recusa.contains(QStringLiteral("linha 1, campo dataGravacao (posições 95 a 102)")))
        << recusa.toStdString();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // With a date there, the rest of the file reads field by field.
    bytes.replace(94, 8, "20161111");
    // Byte 94 counted from zero is column 95, and eight bytes replace eight, so no later column
    // moves.
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    EXPECT_EQ(boleto.DataArquivo, QDate(2016, 11, 11));
    EXPECT_EQ(boleto.NumeroArquivo, lines[0].mid(110, 7).toInt());
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("11222333000181"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    const QString& d = lines[1];
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->Carteira(), d.mid(13, 1));
    EXPECT_EQ(t->NossoNumero(), talvex::bankslip::onlyDigits(d.mid(47, 9)).rightJustified(9, '0'));
    EXPECT_EQ(t->SeuNumero, d.mid(116, 10));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), d.mid(108, 2));
    // Qt reads a two-digit year as 19yy, so 16 becomes 1916 and the hundred years bring it to
    // 2016.
    EXPECT_EQ(t->DataOcorrencia, QDate::fromString(d.mid(110, 6), "ddMMyy").addYears(100));
    EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), d.mid(152, 13).toLongLong());
    EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido), d.mid(253, 13).toLongLong());
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList{d.mid(318, 2)});
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("00-Ocorrência aceita, entrada confirmada")});
    // The number read above has nine digits although the bank's own limit is five; that limit must
    // be in force once reading ends.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 5);
}

// A type 8 record belongs to the type 1 record before it, so the order of the lines is part of the
// test. The four titles cover wallet 1, wallet 3 and wallet A with two values at column 295, since
// the reader picks different columns and code tables by wallet or occurrence.
TEST_F(SicrediRetornoTest, Cnab400DetailsByWalletOccurrenceAndMotives) {
    const QStringList lines{
        header400(),
        cnabLine(400, {{1, "8"}, {21, "TX-ANTES"}}), // before any title: ignored
        cnabLine(400, {{1, "1"},
                       {14, "1"},
                       {48, "252001257"},
                       {109, "06"},
                       {111, "210225"},
                       {117, "SEU-1"},
                       {147, "100325"},
                       {153, "0000000012345"},
                       {175, "C"},
                       {176, "0000000000150"},
                       {254, "0000000012000"},
                       {267, "0000000000045"},
                       {319, "0003  0010"},
                       {329, "20250224"}}),
        cnabLine(400, {{1, "8"}, {21, "TX1"}, {57, "https://pix.test/1"}, {135, "000201EMV"}}),
        cnabLine(400, {{1, "1"},
                       {14, "3"},
                       {48, "252001230"},
                       {109, "03"},
                       {147, "100325"},
                       {175, "C"},
                       {319, "0304"}}),
        cnabLine(400, {{1, "1"}, {14, "A"}, {48, "252001249"}, {109, "19"}, {295, "A"}, {319, "03"}}),
        cnabLine(400, {{1, "1"}, {14, "A"}, {48, "252001249"}, {109, "19"}, {295, "X"}}),
        trailer400(),
    };
    // Both passes read into the same boleto. The count of four must hold on the second pass too,
    // which shows that a read replaces the earlier titles instead of adding to them.
    for (bool completo : {false, true}) {
        SCOPED_TRACE(completo);
        boleto.LerNossoNumeroCompleto = completo;
        ASSERT_EQ(readReturnBytes(boleto, sicrediFile(lines)), QString());
        EXPECT_EQ(boleto.NumeroArquivo, 42);
        EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
        TRUVeTitulo* a = boleto.ListadeBoletos()[0];
        // Without the full-number option the last digit, the check digit, is dropped and the rest
        // padded to nine: 252001257 becomes 25200125, then 025200125.
        EXPECT_EQ(a->NossoNumero(), completo ? QStringLiteral("252001257") : QStringLiteral("025200125"));
        EXPECT_EQ(a->Vencimento(), QDate(2025, 3, 10));
        EXPECT_EQ(a->EspecieDoc, QStringLiteral("NP"));
        EXPECT_EQ(a->SeuNumero, QStringLiteral("SEU-1     "));
        EXPECT_EQ(talvex::bankslip::currencyToCents(a->ValorDespesaCobranca), 150);
        EXPECT_EQ(talvex::bankslip::currencyToCents(a->ValorRecebido), 12000);
        EXPECT_DOUBLE_EQ(a->ValorMoraJuros, 0.45);
        EXPECT_EQ(a->DataCredito, QDate(2025, 2, 24));
        EXPECT_EQ(a->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
        // Columns 319 to 328 are cut into pairs: 00, 03, blank, 00, 10. The blank pair and the
        // second 00 leave no entry, so three motives remain of five.
        EXPECT_EQ(a->MotivoRejeicaoComando, (QStringList{"00", "03", "10"}));
        EXPECT_EQ(a->DescricaoMotivoRejeicaoComando[0],
                  QStringLiteral("00-Ocorrência aceita, liquidação normal"));
        // These come from the type 8 record after the title; TX-ANTES, which stood before any
        // title, must not show up here.
        EXPECT_EQ(a->QrCode()->txId, QStringLiteral("TX1"));
        EXPECT_EQ(a->QrCode()->url, QStringLiteral("https://pix.test/1"));
        EXPECT_EQ(a->QrCode()->emv, QStringLiteral("000201EMV"));

        TRUVeTitulo* b = boleto.ListadeBoletos()[1];
        // The full nine digits are expected in both passes, so the option that shortens the first
        // title has no effect on wallet 3.
        EXPECT_EQ(b->NossoNumero(), QStringLiteral("252001230"));
        EXPECT_FALSE(b->Vencimento() == QDate(2025, 3, 10)); // not read for this wallet
        EXPECT_EQ(b->EspecieDoc, QStringLiteral("DM"));
        EXPECT_EQ(b->MotivoRejeicaoComando, QStringList{"03"});
        EXPECT_EQ(b->DescricaoMotivoRejeicaoComando, QStringList{"03 - Outros Motivos"});

        // For these wallet A titles with occurrence 19 the motive is the letter at column 295.
        // This one also has 03 at column 319, which must not appear in the list.
        EXPECT_EQ(boleto.ListadeBoletos()[2]->MotivoRejeicaoComando, QStringList{"A"});
        EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando, QStringList{"A - Aceito"});
        EXPECT_EQ(boleto.ListadeBoletos()[3]->DescricaoMotivoRejeicaoComando, QStringList{"D - Desprezado"});
        EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 5);
    }
}

// A header with a foreign assignor code must be refused without side effects on the boleto's own
// setup, unless LeCedenteRetorno asks for the opposite.
TEST_F(SicrediRetornoTest, Cnab400RefusalsKeepTheAssignorAndTheSize) {
    const struct {
        const char* banco;
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        {"748", "54321", "Agencia\\Conta do arquivo inválido"},
    };
    for (const auto& c : casos) {
        const QStringList lines{header400(c.banco, c.codigo),
                                cnabLine(400, {{1, "1"}, {14, "1"}, {109, "02"}}), trailer400()};
        EXPECT_EQ(readReturnBytes(boleto, sicrediFile(lines)), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 5);
        EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("12345"));
    }
    // Taking the assignor from the file is asked for: then it is replaced.
    boleto.LeCedenteRetorno = true;
    // The same mismatching file is accepted now. The read changes CodigoCedente in the shared
    // boleto, so this step has to come after the refusals, which compare against 12345.
    const QStringList lines{header400("748", "54321"), cnabLine(400, {{1, "1"}, {14, "1"}, {109, "02"}}),
                            trailer400()};
    ASSERT_EQ(readReturnBytes(boleto, sicrediFile(lines)), QString());
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("54321"));
}

// In the 240 layout one title spans several segments: T opens it, U adds amounts and dates, Y adds
// the Pix data. The second title leaves several fields blank and so exercises the fallbacks.
TEST_F(SicrediRetornoTest, Cnab240TitlesWithAndWithoutY) {
    boleto.Cedente()->SetAgencia(QStringLiteral("0100"));
    boleto.Cedente()->Nome = QStringLiteral("PADARIA");
    boleto.Cedente()->Cidade = QStringLiteral("PORTO ALEGRE");
    // Dates in this layout are ddmmyyyy, unlike the yyyymmdd of the 400 header. Column 143 holds
    // the single digit 2 and the date 21022025 starts at 144.
    const QString header = cnabLine(240, {{1, "74800000"},
                                          {18, "2"},
                                          {19, "11222333000181"},
                                          {33, "12345"},
                                          {54, "01005"},
                                          {59, "000000012345"},
                                          {71, "6"},
                                          {73, "PADARIA"},
                                          {143, "221022025"},
                                          {158, "000077"}});
    const QString lote = cnabLine(240, {{1, "74800011"}, {200, "24022025"}});
    const QStringList lines{
        header,
        lote,
        cnabSegment("748", 'T',
                    {{16, "06"},
                     {38, "252001257"},
                     {58, "1"},
                     {59, "DOC-1"},
                     {74, "10032025"},
                     {82, "000000000012345"},
                     {106, "SEU-1"},
                     {133, "2"},
                     {135, "11222333000181"},
                     {149, "CLIENTE LTDA"},
                     {199, "000000000000150"},
                     {214, "01  61"}}),
        cnabSegment("748", 'U',
                    {{18, "000000000000045"},
                     {78, "000000000012390"},
                     {93, "000000000012000"},
                     {138, "21022025"},
                     {146, "24022025"}}),
        cnabSegment("748", 'Y', {{82, "https://pix.test/2"}, {159, "TX2"}}),
        cnabSegment(
            "748", 'T',
            {{16, "91"}, {38, "252001230"}, {58, "1"}, {133, "1"}, {138, "12345678909"}, {214, "7 ZZ"}}),
        cnabSegment("748", 'U', {{138, "22022025"}}),
        cnabSegment("748", 'Y', {{82, "https://pix.test/sem-txid"}}),
        cnabLine(240, {{1, "74800015"}}),
        cnabLine(240, {{1, "74899999"}}),
    };
    // The streamed expression is evaluated only if the assertion fails, so a passing run reads the
    // file once.
    ASSERT_EQ(readReturnBytes(boleto, sicrediFile(lines)), QString())
        << readReturnBytes(boleto, sicrediFile(lines)).toStdString();
    EXPECT_EQ(boleto.LayoutRemessa, TRUVeLayoutRemessa::c240);
    EXPECT_EQ(boleto.NumeroArquivo, 77);
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 24));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* a = boleto.ListadeBoletos()[0];
    EXPECT_EQ(a->NossoNumero(), QStringLiteral("025200125"));
    EXPECT_EQ(a->NumeroDocumento, QStringLiteral("DOC-1"));
    EXPECT_EQ(a->Sacado().Pessoa, TRUVePessoa::pJuridica);
    EXPECT_EQ(a->Sacado().CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(talvex::bankslip::currencyToCents(a->ValorPago), 12390);
    EXPECT_EQ(a->DataCredito, QDate(2025, 2, 24));
    EXPECT_EQ(a->QrCode()->txId, QStringLiteral("TX2"));
    EXPECT_EQ(a->MotivoRejeicaoComando, (QStringList{"01", "61"}));
    EXPECT_EQ(a->DescricaoMotivoRejeicaoComando,
              (QStringList{"01 - Por saldo", QStringLiteral("61 - Liquidação PIX ")}));
    TRUVeTitulo* b = boleto.ListadeBoletos()[1];
    EXPECT_EQ(b->OcorrenciaOriginal.Tipo, T::toRetornoIntensaoPagamento);
    EXPECT_EQ(b->OcorrenciaOriginal.Descricao(), QStringLiteral("91-Intenção de pagamento"));
    EXPECT_EQ(b->Sacado().CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(b->DataCredito, QDate(2025, 2, 22)); // blank credit date: the occurrence date
    EXPECT_TRUE(b->QrCode()->txId.isEmpty());
    // Pairs are cut by position, so the 7 keeps its trailing blank.
    EXPECT_EQ(b->MotivoRejeicaoComando, (QStringList{"7 ", "ZZ"}));
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 5);

    // Cut right after a T: refused, not read as a title without values.
    QStringList cortado = lines.mid(0, 3);
    // Only the first three lines are kept, so the batch closes while the title opened by T still
    // waits for its U.
    cortado << cnabLine(240, {{1, "74800015"}}) << cnabLine(240, {{1, "74899999"}});
    EXPECT_TRUE(readReturnBytes(boleto, sicrediFile(cortado)).contains(QStringLiteral("segmento U")));
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 5);
}

// LayoutRemessa selects the code table, so it must be set before each lookup. A type without a
// code in the current layout gives an empty code and an empty description, not an error.
TEST_F(SicrediRetornoTest, OccurrenceAndMotiveTables) {
    TRUVeBancoSicredi* s = sicredi();
    const struct {
        TRUVeLayoutRemessa layout;
        T tipo;
        const char* codigo;
        const char* descricao;
    } ocorrencias[] = {
        {TRUVeLayoutRemessa::c240, T::toRetornoIntensaoPagamento, "91", "91-Intenção de pagamento"},
        {TRUVeLayoutRemessa::c400, T::toRetornoIntensaoPagamento, "07", "07-Intenção de pagamento"},
        {TRUVeLayoutRemessa::c400, T::toRetornoBaixadoInstAgencia, "10",
         "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        {TRUVeLayoutRemessa::c240, T::toRetornoBaixadoInstAgencia, "", ""},
        {TRUVeLayoutRemessa::c240, T::toRetornoBaixado, "09", "09-Baixa"},
        {TRUVeLayoutRemessa::c400, T::toRetornoLiquidadoParcialmente, "", ""},
    };
    for (const auto& o : ocorrencias) {
        boleto.LayoutRemessa = o.layout;
        EXPECT_EQ(s->TipoOcorrenciaToCod(o.tipo), QString::fromLatin1(o.codigo)) << o.codigo;
        EXPECT_EQ(s->TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.descricao)) << o.codigo;
    }
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // Reading is wider than writing: code 10 maps to this type in the 240 layout, although the
    // same type gave an empty code there above.
    EXPECT_EQ(s->CodOcorrenciaToTipo(10), T::toRetornoBaixadoInstAgencia);
    EXPECT_EQ(s->CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);

    // The text depends on layout, occurrence and motive together: in the 240 layout 15 is "Título
    // excluído" for a write-off but "Outros motivos" for a settlement. A single digit is padded,
    // so 7 is shown as 07. An unknown motive gives an empty text or a generic one, according to
    // the occurrence, as the ZZ rows show.
    const struct {
        TRUVeLayoutRemessa layout;
        T tipo;
        const char* motivo;
        const char* texto;
    } motivos[] = {
        {TRUVeLayoutRemessa::c240, T::toRetornoRegistroRecusado, "7", "07 - Agência/Conta/DV inválido"},
        {TRUVeLayoutRemessa::c240, T::toRetornoRegistroRecusado, "00", "00 - Outros motivos"},
        {TRUVeLayoutRemessa::c240, T::toRetornoRegistroRecusado, "70", "70 - Outros motivos"},
        {TRUVeLayoutRemessa::c240, T::toRetornoRegistroRecusado, "ZZ", ""},
        {TRUVeLayoutRemessa::c240, T::toRetornoRegistroConfirmado, "P1", "P1 -  Confirmado COM QrCode"},
        {TRUVeLayoutRemessa::c240, T::toRetornoDebitoTarifas, "ZZ", "ZZ - Outros motivos"},
        {TRUVeLayoutRemessa::c240, T::toRetornoBaixado, "15", "15 - Título excluído"},
        {TRUVeLayoutRemessa::c240, T::toRetornoLiquidado, "15", "15 - Outros motivos"},
        {TRUVeLayoutRemessa::c240, T::toRetornoBaixadoViaArquivo, "1", "01 - Por saldo"},
        {TRUVeLayoutRemessa::c400, T::toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
        {TRUVeLayoutRemessa::c400, T::toRetornoBaixaRejeitada, "C6", "C6-Título já liquidado"},
        {TRUVeLayoutRemessa::c400, T::toRetornoLiquidado, "XB", "XB-Pago com cheque - bloqueado 144 horas"},
        {TRUVeLayoutRemessa::c400, T::toRetornoRegistroRecusado, "ZZ", "ZZ - Outros Motivos"},
        {TRUVeLayoutRemessa::c400, T::toRetornoEntradaNegativacaoRejeitada, "S2",
         "S2 - Motivos não identificados"},
        {TRUVeLayoutRemessa::c400, T::toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
        {TRUVeLayoutRemessa::c400, T::toRetornoEntradaNegativacaoRejeitada, "S1",
         "S1 – Rejeitado pela empresa de negativação parceira."},
        {TRUVeLayoutRemessa::c400, T::toRetornoProtestado, "00", "00 - Motivos não identificados"},
    };
    for (const auto& m : motivos) {
        boleto.LayoutRemessa = m.layout;
        EXPECT_EQ(s->CodMotivoRejeicaoToDescricao(m.tipo, QString::fromLatin1(m.motivo)),
                  QString::fromUtf8(m.texto))
            << m.motivo;
    }
}

} // namespace
