// Banestes: the two-digit check and the ASBACE key, barcodes and lines, both remittances against the bank's
// positions, and both return readers with their checks.
#include "asbace_test_support.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_banestes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using O = TRUVeTipoOcorrencia;

// Checks one bank's slip code from both ends: the digits and key it computes, the records it
// writes and the records it reads back. Google Test builds a new fixture for each test, so every
// test starts from a fresh component holding the account and clock set in SetUp. Titles added
// through titulo() gather in that component's list, and remessa() turns the list into records of
// the chosen layout. The derived return fixture goes the other way, feeding hand-built lines to
// the reader and looking at the titles or the refusal message that results.
struct BanestesTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBanestes,
                                 .cnpj = "11222333000181",
                                 .agencia = "123",
                                 .conta = "12345678",
                                 .hora = QTime(10, 30, 15)});
    }
    // static_cast checks nothing at run time: the reference is valid only while the component
    // keeps the bank type chosen in SetUp. A test that switches banks must not use it.
    TRUVeBancoBanestes& banco() { return static_cast<TRUVeBancoBanestes&>(*boleto.Banco()->BancoClass()); }
    // Adds a title to the component on each call, so the number and order of calls decide how many
    // records a remittance has and where they fall.
    TRUVeTitulo* titulo(const char* nosso, const char* carteira = "11") {
        return novoTitulo(
            boleto, {.carteira = QString::fromLatin1(carteira),
                     .nosso = QString::fromLatin1(nosso),
                     .seuNumero = QStringLiteral("P1"),
                     .especie = "DM",
                     .pagador = {.bairro = nullptr, .cep = "29010-000", .cidade = "Vitoria", .uf = "ES"}});
    }
    QString remessaErro;
    // Sets the layout on every call, so one component can write both formats in turn. The error
    // goes to a member rather than the return value, letting a failed size assertion print why
    // nothing was written.
    QStringList remessa(TRUVeLayoutRemessa layout) {
        boleto.LayoutRemessa = layout;
        remessaErro.clear();
        return remessaRecords(boleto, &remessaErro);
    }
};

// Keys worked by hand over account 00012345678.
TEST_F(BanestesTest, CheckDigitsAsbaceKeyBarcodeAndLine) {
    // The key is 8 digits of number, 11 of account, 1 of modality, bank 021 and two check digits,
    // 25 in all. For number 12 the own digits use weights rising from 2 at the right: 2x2 + 1x3 =
    // 7 and 11 - 7 = 4, then 4x2 + 2x3 + 1x4 = 18, remainder 7, giving 4 again. For number 4, the
    // key's first digit starts as 0 and the second sum, 221, leaves remainder 1; the first digit
    // becomes 1, the sum 223 leaves 3, and the second digit is 8.
    const struct {
        const char* nosso;
        const char* modalidade;
        const char* digitos;
        const char* chave;
        const char* caso;
    } casos[] = {
        {"12", "", "44", "0000001200012345678402104", "empty modality is 4 at barcode 39"},
        {"12", "2", "44", "0000001200012345678202121", "modality 2 stays 2"},
        {"12345678", "", "90", "1234567800012345678402103", "eight digits; D2 over the number and D1"},
        {"1", "", "91", "0000000100012345678402130", "second digit: remainder 0 gives 0"},
        {"4", "", "34", "0000000400012345678402118", "remainder 1: the first digit moves on"},
        {"161", "", "95", "0000016100012345678402106", "remainder 1 with first digit 9: it wraps to 0"},
    };
    // Must stay ahead of the loop: once a barcode has been built, ASBACE() returns that title's
    // key in groups, as the end of each pass checks.
    EXPECT_EQ(banco().ASBACE(), QStringLiteral("      ")) << "no barcode built yet";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.Cedente()->Modalidade = QString::fromLatin1(c.modalidade);
        TRUVeTitulo* t = titulo(c.nosso);
        EXPECT_EQ(banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digitos));
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), t->NossoNumero() + "-" + c.digitos);
        const QString chave = QString::fromLatin1(c.chave);
        EXPECT_EQ(banco().CalcularCampoASBACE(t), chave);
        // The bank number is passed as 21 because 021 in C++ is an octal literal equal to 17.
        expectKeyBarcodes(*boleto.Banco(), t, 21, chave);
        EXPECT_EQ(banco().ASBACE(), keyInGroups(chave));
    }
    // The account typed with its digit apart is the same account; one longer than the key's eleven digits
    // with its digit is refused.
    boleto.Cedente()->Modalidade.clear();
    // 1234567 with digit 8 joins to 12345678, so the key must equal the one expected for number 12
    // in the first case.
    boleto.Cedente()->SetConta(QStringLiteral("1234567"));
    boleto.Cedente()->ContaDigito = QStringLiteral("8");
    EXPECT_EQ(banco().CalcularCampoASBACE(titulo("12")), QStringLiteral("0000001200012345678402104"));
    // Eleven digits fit alone, but the separate digit 8 is still set and makes twelve.
    boleto.Cedente()->SetConta(QStringLiteral("12345678901"));
    EXPECT_TRUE(refusalMessage([&] { banco().CalcularCampoASBACE(titulo("12")); }).contains(u"11 dígitos"));
    // The normal account is restored before the modality case; otherwise the refusal below could
    // come from the account and prove nothing about the modality.
    boleto.Cedente()->ContaDigito.clear();
    boleto.Cedente()->SetConta(QStringLiteral("12345678"));
    // A number that does not fill the key would shift every digit after it.
    boleto.Cedente()->Modalidade = QStringLiteral("12");
    // A two-digit modality would make the key 26 digits long instead of 25.
    EXPECT_FALSE(refusalMessage([&] { banco().CalcularCampoASBACE(titulo("1")); }).isEmpty());
}

// Three titles give four segments each, P, Q, R and S. With the file and lot headers in front and
// two trailers behind, that makes 16 records: the titles start at r[2], r[6] and r[10], and the
// trailers are r[14] and r[15]. Adding a title or segment moves these indexes.
TEST_F(BanestesTest, Remittance240) {
    TRUVeTitulo* a = titulo("1", "11");
    TRUVeTitulo* b = titulo("2", "13");
    b->EspecieDoc = QStringLiteral("DD");
    // Ten days after the default due date of 10 March, which the record writes as 1 followed by
    // 010.
    b->DataBaixa = QDate(2025, 3, 20);
    b->Mensagem = {QStringLiteral("LINHA UM"), QStringLiteral("LINHA DOIS")};
    TRUVeTitulo* c = titulo("3", "01");
    c->EspecieDoc = QStringLiteral("XX");
    // A different amount makes this title recognisable in the totals: 10.00 is written as 1000
    // cents, against 12345 for the others.
    c->SetValorDocumento(Currency(10));
    a->SetCodigoMora(QStringLiteral("3"));
    // A date is given on purpose: with mora code 3 the record must still carry zeros in its place.
    a->DataMoraJuros = QDate(2025, 3, 11);
    const QStringList r = remessa(TRUVeLayoutRemessa::c240);
    ASSERT_EQ(r.size(), 16) << remessaErro.toStdString();
    EXPECT_EQ(at(r[0], 1, 8), "02100000");
    EXPECT_EQ(at(r[0], 19, 14), "11222333000181");
    EXPECT_EQ(at(r[0], 59, 12), "000012345678");
    EXPECT_EQ(at(r[0], 103, 8), "BANESTES");
    EXPECT_EQ(at(r[0], 164, 3), "040");
    EXPECT_EQ(at(r[0], 172, 7), "REMESSA");
    EXPECT_EQ(at(r[1], 1, 18), "02100011R01  040 2");
    // linha is a zero-based index into the records, while pos is a column counted from 1. Wallets
    // 11 and 01 are both written as 1 in segment P, so the lot trailer is what tells them apart:
    // its totals, six digits of count and seventeen of cents, put them in separate groups.
    const struct {
        int linha, pos, len;
        const char* esperado;
        const char* caso;
    } campos[] = {
        {2, 9, 6, "00001P", "first segment numbered 1"},
        {2, 38, 10, "0000000191", "number with its two digits"},
        {2, 58, 1, "1", "wallet 11 is written 1"},
        {2, 107, 2, "02", "DM"},
        {2, 118, 9, "300000000", "mora code 3: no interest date"},
        {2, 224, 4, "2000", "no write-off date"},
        {6, 58, 1, "3", "wallet 13 is written 3"},
        {6, 107, 2, "24", "DD"},
        {6, 224, 4, "1010", "write-off ten days after due"},
        {8, 100, 40, "LINHA UM                                ", "R carries message 1"},
        {9, 18, 9, "3LINHA UM", "S carries message 1"},
        {9, 59, 10, "LINHA DOIS", "S carries message 2"},
        {10, 9, 6, "00009P", "third title's P is the ninth segment"},
        {10, 58, 1, "1", "wallet 01 is written 1"},
        {10, 107, 2, "99", "unknown species"},
        {11, 129, 8, "29010000", "postal code as digits"},
        {14, 18, 6, "000014", "lot records: twelve segments and two"},
        {14, 24, 23, "00000100000000000012345", "one simple title"},
        {14, 76, 23, "00000100000000000012345", "one pledged title"},
        {14, 102, 23, "00000100000000000001000", "one discounted title"},
        {15, 18, 18, "000001000016000000", "file trailer: one lot, sixteen records"},
    };
    for (const auto& f : campos) {
        SCOPED_TRACE(f.caso);
        EXPECT_EQ(at(r[f.linha], f.pos, f.len), QString::fromLatin1(f.esperado));
    }
    for (const QString& linha : r)
        EXPECT_EQ(linha.size(), 240);
    // Holds because the fixture's clock is fixed, and it also shows that writing a file does not
    // change the titles in a way that alters the next one.
    EXPECT_EQ(remessa(TRUVeLayoutRemessa::c240), r) << "a second file is the same file";
}

TEST_F(BanestesTest, Remittance400) {
    TRUVeTitulo* a = titulo("12");
    // Five days after the due date, which becomes the 05 in P605 below.
    a->SetDataProtesto(QDate(2025, 3, 15));
    TRUVeTitulo* b = titulo("1");
    b->Instrucao1 = QStringLiteral("1");
    // The expected columns are the same for tbCliEmite and tbBancoPreEmite; tbBancoEmite is the
    // one that differs. The same two titles are written again under each choice.
    const struct {
        TRUVeResponEmissao emissao;
        const char* campo;
    } casos[] = {{TRUVeResponEmissao::tbCliEmite, "0050101"},
                 {TRUVeResponEmissao::tbBancoEmite, "0000021"},
                 {TRUVeResponEmissao::tbBancoPreEmite, "0050101"}};
    for (const auto& c : casos) {
        boleto.Cedente()->ResponEmissao = c.emissao;
        const QStringList r = remessa(TRUVeLayoutRemessa::c400);
        // An assertion that stops the test, because the lines below index up to r[3]: header, two
        // details and trailer.
        ASSERT_EQ(r.size(), 4) << remessaErro.toStdString();
        for (const QString& linha : r)
            EXPECT_EQ(linha.size(), 400);
        EXPECT_EQ(at(r[0], 1, 26), "01REMESSA01COBRANCA       ");
        EXPECT_EQ(at(r[0], 27, 11), "00012345678");
        EXPECT_EQ(at(r[0], 77, 11), "021BANESTES");
        // Number 12 padded to eight digits, followed by its check digits 44.
        EXPECT_EQ(at(r[1], 63, 10), "0000001244");
        EXPECT_EQ(at(r[1], 140, 10), QStringLiteral("021") + c.campo);
        EXPECT_EQ(at(r[1], 157, 4), "P605");
        EXPECT_EQ(at(r[1], 174, 6), "000000");
        EXPECT_EQ(at(r[1], 395, 6), "000002");
        // A one-digit instruction is padded to 01, and the second instruction, not set, is written
        // as 00.
        EXPECT_EQ(at(r[2], 157, 4), "0100");
        EXPECT_EQ(at(r[3], 395, 6), "000004");
    }
}

struct BanestesRetornoTest : BanestesTest {
    // A valid file that the refusal cases damage by index, so the order matters: 0 is the file
    // header, 1 the lot header, 2 and 3 the T and U of the first title, 4 the lone T of the
    // second, 5 and 6 the trailers. The header's document and account match the fixture's, which
    // the reader compares.
    QStringList linhas240() {
        return {cnabLine(240, {{1, "02100000"},
                               {18, "211222333000181"},
                               {59, "000012345678"},
                               {73, "PADARIA"},
                               {143, "2"},
                               {144, "20022025"}}),
                cnabLine(240, {{1, "02100011T"}}),
                cnabSegment("021", 'T',
                            {{16, "06"},
                             {38, "0000001244"},
                             {58, "1"},
                             {59, "NF-1"},
                             {74, "10032025"},
                             {82, "000000000012345"},
                             {106, "P1"},
                             {133, "1"},
                             {134, "000012345678909"},
                             {149, "JOSE"},
                             {199, "000000000000150"},
                             {214, "0102"},
                             {222, "32"}}),
                cnabSegment("021", 'U', {{16, "06"}, {78, "000000000012345"}, {138, "21022025"}}),
                cnabSegment("021", 'T', {{16, "02"}, {38, "00000002"}, {222, "25"}}),
                cnabLine(240, {{1, "02100015"}}),
                cnabLine(240, {{1, "02199999"}})};
    }
    // Returns the reader's message, empty on success. Latin-1 gives one byte per character, so
    // columns and bytes stay aligned.
    QString ler(const QStringList& linhas) {
        return readReturnBytes(boleto, (linhas.join("\r\n") + "\r\n").toLatin1());
    }
};

TEST_F(BanestesRetornoTest, Return240) {
    ASSERT_EQ(ler(linhas240()), QString());
    // The second title has no U segment: a T alone is enough to create one.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    // The file holds 0000001244, number and check digits together; the title keeps the first
    // eight.
    EXPECT_EQ(t->NossoNumero(), "00000012");
    EXPECT_EQ(t->Carteira(), "01");
    EXPECT_EQ(t->EspecieDoc, "BDP");
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(t->ValorPago, Currency(123.45));
    EXPECT_EQ(t->Sacado().CNPJCPF, "12345678909");
    // The 32 in columns 222 and 223 does not join the list, and the blank pairs before it add no
    // entries.
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList({"01", "02"}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, QStringList({"POR SALDO", "POR CONTA"}));
    // Comes from segment U, so the U has to be matched to the title its preceding T opened.
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    TRUVeTitulo* u = boleto.ListadeBoletos()[1];
    EXPECT_EQ(u->OcorrenciaOriginal.Tipo, O::toRetornoRegistroConfirmado);
    EXPECT_EQ(boleto.Banco()->TipoOcorrenciaToDescricao(u->OcorrenciaOriginal.Tipo), "02-Entrada Confirmada");
    EXPECT_FALSE(u->Vencimento().isValid()) << "a blank due date stays unset";
    EXPECT_EQ(u->EspecieDoc, QString());
    EXPECT_EQ(boleto.Cedente()->Nome, "Padaria Pão Quente");
}

TEST_F(BanestesRetornoTest, Return240Refusals) {
    const struct {
        int linha, pos;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {0, 59, "000099999999", "Conta do arquivo inválida."},
        {0, 19, "99999999000191", "campo CNPJ/CPF do beneficiário"},
        {1, 9, "R", "não é um arquivo de retorno."},
        {3, 78, "00000000001234X", "valorPago"},
        {4, 16, "77",
         "linha 5, campo ocorrencia (posições 16 a 17): valor \"77\" não é um código de ocorrência que o "
         "banco "
         "021 escreve no retorno CNAB 240"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        QStringList l = linhas240();
        // Overwrites exactly as many characters as the text has, so the line stays 240 wide and
        // the refusal comes from the value, not the length. Columns count from 1 and replace()
        // from 0, hence the subtraction.
        l[c.linha].replace(c.pos - 1, int(qstrlen(c.texto)), QString::fromLatin1(c.texto));
        const QString msg = ler(l);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.Cedente()->Conta(), "00012345678");
    }
}

TEST_F(BanestesRetornoTest, Return400) {
    const QStringList l = {cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                          {27, "00012345678"},
                                          {47, "PADARIA"},
                                          {77, "021"},
                                          {95, "200225"},
                                          {395, "000001"}}),
                           cnabLine(400, {{1, "102"},
                                          {4, "11222333000181"},
                                          {38, "P1"},
                                          {63, "00000012"},
                                          {83, "04"},
                                          {108, "1"},
                                          {109, "06"},
                                          {111, "210225"},
                                          {117, "NF-1"},
                                          {147, "100325"},
                                          {156, "0000012345"},
                                          {174, "04"},
                                          {176, "0000000000150"},
                                          {254, "0000000012345"},
                                          {319, "0102"},
                                          {395, "000002"}}),
                           cnabLine(400, {{1, "9"}, {395, "000003"}})};
    ASSERT_EQ(ler(l), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    // Unlike the 240 reader, this one keeps five pairs including the 00 ones, while the
    // descriptions skip 00. The two lists therefore cannot be paired by size.
    EXPECT_EQ(t->MotivoRejeicaoComando, QStringList({"01", "02", "00", "00", "00"}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, QStringList({"POR SALDO", "POR CONTA"}));
    EXPECT_EQ(t->ValorPago, Currency(123.45));
    // The amount paid less the charge: 123.45 - 1.50 = 121.95.
    EXPECT_EQ(t->ValorRecebido, Currency(121.95));
    EXPECT_EQ(t->EspecieDoc, "CS");
    EXPECT_EQ(t->CodigoLiquidacao, "04");
    EXPECT_EQ(boleto.Cedente()->Nome, "Padaria Pão Quente") << "the assignor stays without LeCedenteRetorno";

    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(ler(l), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, "PADARIA");

    // Turned off again so that the wrong account is judged under the same setting as the first
    // read.
    boleto.LeCedenteRetorno = false;
    QStringList outra = l;
    // Offset 26 is column 27, where the header's eleven-digit account begins.
    outra[0].replace(26, 11, QStringLiteral("00099999999"));
    EXPECT_TRUE(ler(outra).contains("Agencia\\Conta do arquivo inválido"));
    // The title loaded by the earlier reads is gone too: a refused file leaves the list empty
    // rather than as it was.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

} // namespace
