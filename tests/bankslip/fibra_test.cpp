// Banco Fibra: the nosso-número digit, the barcode, the CNAB 400 records held against records built by hand
// from the bank's positions, and the return (the bank's own file and hand-made ones).
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_fibra.h"
#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace fibra = talvex::bankslip::fibra;
using TOcorrencia = TRUVeTipoOcorrencia;

// Shared set-up for the Fibra tests: an account on a fresh boleto, titles added to its list, then
// either a remittance generated from that list or a return read back into it. GoogleTest builds a
// new fixture for each TEST_F, so changes to the account, layout or dates don't leak between
// tests. Loops inside one test do share the boleto, which is why they clear the title list
// themselves.
struct FibraTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        // These values come back in the expected records: the agency and operation in the
        // barcode's free field, the CNPJ and assignor code in each detail, and the assignor code
        // at 27 of the header, where a return is matched against it.
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoFibra,
                                 .cnpj = "11222333000181",
                                 .agencia = "0001",
                                 .conta = "123456789",
                                 .codigoCedente = "FIBRA0001",
                                 .operacao = "7654321"});
    }
    // Adds the title to the boleto's list as well as returning it, so a call whose result is
    // dropped still adds a record to the remittance. The number may be short: "1" is written as
    // 0000000001.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = 150,
                                   .seuNumero = QStringLiteral("P1"),
                                   .especie = "dm",
                                   .pagador = {.nome = "Cliente"}});
    }
    // Sets the 400 layout on every call, so a test that wants another layout has to call
    // remessaRecords itself. The error text is optional.
    QStringList remessa(QString* erro = nullptr) {
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        return remessaRecords(boleto, erro);
    }
    // The cast gives null if the account's bank class is not Fibra's. SetUp selects cobBancoFibra,
    // which is what lets callers use the pointer without a check.
    TRUVeBancoFibra* fibraClass() { return dynamic_cast<TRUVeBancoFibra*>(boleto.Banco()->BancoClass()); }
};

// The digit is a modulus 10 over agency, wallet code and ten-digit number, with weights 2, 1, 2...
// from the right. For 0001 110 0000000001 the products are 2, 1, 2 and 1, sum 6, digit 10 - 6 = 4.
// With number 123 the sum is 14, so the digit is 6.
TEST_F(FibraTest, NossoNumeroDigitOverAgencyWalletAndNumber) {
    // The same digit from the class and from the bank every caller uses.
    const struct {
        // Wallet as the title holds it, letter or code. "D" and "110" must give the same digit and
        // the same printed field, because the letter is turned into 110 before the sum.
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* campo;
    } casos[] = {
        {"D", "1", "4", "110/0000000001-4"},   // 00011100000000001: sum 6
        {"D", "123", "6", "110/0000000123-6"}, // 00011100000000123: sum 14
        {"110", "123", "6", "110/0000000123-6"},
        {"121", "1", "1", "121/0000000001-1"}, // 00011210000000001: sum 9
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carteira);
        // Leaves one title in the list per case, so nothing from the previous wallet remains.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo(c.carteira, c.nosso);
        EXPECT_EQ(fibraClass()->CalcularDigitoVerificador(t), QLatin1String(c.digito));
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QLatin1String(c.digito));
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QLatin1String(c.campo));
    }
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo("D", "1")), QStringLiteral("0001/123456789"));
}

TEST_F(FibraTest, BarcodeAndLineAcrossTheFactorRestart) {
    TRUVeTitulo* t = titulo("D", "1");
    // The free field is 4 + 3 + 7 + 10 + 1 = 25 digits, exactly what is left of the 44 after the
    // first 19. Wallet D must appear here as its numeric code 110, since the barcode holds digits
    // only.
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 224, [](const QString& campoLivre) {
        // Agency, wallet code, operation, number and its digit.
        EXPECT_EQ(campoLivre, QStringLiteral("0001") + "110" + "7654321" + "0000000001" + "4");
    });
    EXPECT_EQ(boleto.Banco()->BancoClass()->LocalPagamento(),
              QStringLiteral("Pagavel em toda rede bancaria"));
}

// Each expected record is written out by position rather than through the writer's own layout, so
// a field moved in the writer can't move the expectation with it.
TEST_F(FibraTest, GoldenRemittanceBuiltFromThePositions) {
    TRUVeTitulo* t = titulo("D", "1");
    t->PercentualMulta = 2;
    // Five days after the due date of 10 March 2025; the record carries this difference, not the
    // date.
    t->DataMulta = QDate(2025, 3, 15);
    t->ValorMoraJuros = 1.5;
    // An explicit zero, which must come out as 00 at 392.
    t->SetDiasDeProtesto(0);
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 3);

    const QString header = cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                          {27, "FIBRA0001"},
                                          {47, "PADARIA PAO QUENTE"},
                                          {77, "224FIBRA"},
                                          {95, "200225"},
                                          {395, "000001"}});
    expectSameFields(fibra::header400(), r[0], header);

    // At 90 the group reads 1 for a percentage fine, 0000000000200 for 2.00, and 05 for the days
    // from due date to fine. At 121 it reads the due date 100325, then 0000000015000 for 150.00.
    // The interest at 161 is 0000000000150 for 1.50, followed by six zeros for the absent discount
    // date.
    const QString detalhe = cnabLine(400, {{1, "10211222333000181FIBRA0001"},
                                           {38, "NF-1"},
                                           {63, "00000000014"},
                                           {74, "0000000000000"},
                                           {90, "1000000000020005"},
                                           {108, "D01P1"},
                                           {121, "10032500000000150002240000001"},
                                           {150, "N2002250000"},
                                           {161, "0000000000150000000"},
                                           {180, "000000000000000000000000000000000000000"},
                                           {219, "0100012345678909CLIENTE"},
                                           {275, "RUA A 10"},
                                           {315, "CENTRO"},
                                           {327, "01310100SAO PAULO"},
                                           {350, "SP"},
                                           {392, "000000002"}});
    expectSameFields(fibra::detalhe400(), r[1], detalhe);
    EXPECT_EQ(r[2], cnabLine(400, {{1, "9"}, {395, "000003"}}));
    // The same file again, and the title as it was given.
    EXPECT_EQ(remessa(), r);
    // Species "dm" went out as 01 and the wallet has a numeric code too, but these conversions
    // must stay in the record: writing them back to the title would change what the caller gave.
    EXPECT_EQ(t->EspecieDoc, QStringLiteral("dm"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("D"));
}

// Each case changes one thing in a plain title and looks at the one slice it should affect. The
// fine type shows the pattern: position 90 is 0 without a fine, 1 for a percentage and 2 for a
// fixed amount, while the same 2 is written as 0000000000200 in both of the last two.
TEST_F(FibraTest, DetailFieldsByCase) {
    const struct {
        const char* nome;
        std::function<void(TRUVeTitulo*)> ajuste;
        // Position counted from 1, as in the bank's layout; the length of the slice is taken from
        // the expected text, so leading zeros there matter.
        int pos;
        const char* esperado;
    } casos[] = {
        {"wallet 110 as letter", [](TRUVeTitulo* t) { t->SetCarteira(QStringLiteral("110")); }, 108, "D"},
        {"wallet 121 as 6", [](TRUVeTitulo* t) { t->SetCarteira(QStringLiteral("121")); }, 108, "6"},
        {"no fine", [](TRUVeTitulo*) {}, 90, "00000000000000"},
        {"fixed fine", [](TRUVeTitulo* t) { t->PercentualMulta = 2, t->MultaValorFixo = true; }, 90,
         "20000000000200"},
        {"fine date before due", [](TRUVeTitulo* t) { t->DataMulta = QDate(2025, 3, 9); }, 104, "00"},
        {"REC", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("REC"); }, 148, "05"},
        {"two-character code", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("17"); }, 148, "17"},
        {"accepted", [](TRUVeTitulo* t) { t->Aceite = TRUVeAceiteTitulo::atSim; }, 150, "A"},
        {"discount date before 2000",
         [](TRUVeTitulo* t) {
             // The date becomes six zeros but the amount survives: 1.00 is still written as
             // 0000000000100 right after it.
             t->DataDesconto = QDate(1999, 12, 31);
             t->ValorDesconto = Currency(1);
         },
         174, "0000000000000000100"},
        {"company payer", [](TRUVeTitulo* t) { t->Sacado().Pessoa = TRUVePessoa::pJuridica; }, 219, "02"},
        {"other payer", [](TRUVeTitulo* t) { t->Sacado().Pessoa = TRUVePessoa::pOutras; }, 219, "99"},
        {"baixa", [](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TOcorrencia::toRemessaBaixar; }, 109,
         "02"},
        {"protesto", [](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TOcorrencia::toRemessaProtestar; },
         109, "09"},
        {"protest days", [](TRUVeTitulo* t) { t->SetDiasDeProtesto(5); }, 392, "05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos().Clear();
        c.ajuste(titulo("D", "1"));
        const QStringList r = remessa();
        // Header, one detail and trailer. Without the clear above, earlier titles would add
        // records and r[1] would be the first case's title each time.
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(at(r[1], c.pos, int(qstrlen(c.esperado))), QLatin1String(c.esperado));
    }
}

// The eight records are header, first title, its message, two invoice records, its guarantor,
// second title and trailer. Extra records follow the title they belong to, before the next title
// starts.
TEST_F(FibraTest, MessageNfeAndGuarantorRecordsInOrder) {
    TRUVeTitulo* t = titulo("D", "1");
    for (int i = 1; i <= 7; ++i)
        t->Mensagem << QStringLiteral("linha %1").arg(i);
    // One more than the three invoices a record holds, which forces a second record with two
    // unused slots.
    for (int i = 1; i <= 4; ++i) {
        TRUVeDadosNFe* n = t->CriarNFeNaLista();
        n->NumNFe = QString::number(100 + i);
        n->ValorNFe = Currency(10.0 * i);
        n->EmissaoNFe = QDate(2025, 2, i);
        // The fixed 31 digits plus the counter padded to 13 make a 44-digit key.
        n->ChaveNFe = QStringLiteral("3525021122233300018155001000000%1").arg(i, 13, 10, QLatin1Char('0'));
    }
    TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
    a.NomeAvalista = QStringLiteral("Fornecedor");
    a.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    a.Pessoa = TRUVePessoa::pJuridica;
    a.Logradouro = QStringLiteral("Av B");
    a.Numero = QStringLiteral("20");
    a.Bairro = QStringLiteral("Lapa");
    a.CEP = QStringLiteral("20040-002");
    a.Cidade = QStringLiteral("Rio de Janeiro");
    a.UF = QStringLiteral("RJ");
    titulo("D", "2"); // no extra records

    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 8);
    // One sequence runs through every record type, so an extra record that failed to advance it
    // would shift all the numbers after it.
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1) << i;
    EXPECT_EQ(at(r[1], 352, 30), QStringLiteral("FORNECEDOR").leftJustified(30));

    QString mensagem = cnabLine(400, {{1, "20LINHA 1"},
                                      {72, "LINHA 2"},
                                      {141, "LINHA 3"},
                                      {210, "LINHA 4"},
                                      {279, "LINHA 5"},
                                      {395, "000003"}});
    expectSameFields(fibra::mensagem400(), r[2], mensagem);

    // An unused invoice slot is still 80 columns: 15 blanks for the number, then 65 zeros covering
    // amount (13), date (8) and key (44). Leaving it all blank would not match.
    const QString vazio = QString(15, QLatin1Char(' ')) + QString(65, QLatin1Char('0'));
    const QString nfe1 = cnabLine(400, {{1, "4101"},
                                        {17, "000000000100001022025"},
                                        {38, "35250211222333000181550010000000000000000001"},
                                        {82, "102"},
                                        {97, "000000000200002022025"},
                                        {118, "35250211222333000181550010000000000000000002"},
                                        {162, "103"},
                                        {177, "000000000300003022025"},
                                        {198, "35250211222333000181550010000000000000000003"},
                                        {395, "000004"}});
    expectSameFields(fibra::notasFiscais400(), r[3], nfe1);
    QString nfe2 = cnabLine(400, {{1, "4104"},
                                  {17, "000000000400004022025"},
                                  {38, "35250211222333000181550010000000000000000004"},
                                  {395, "000005"}});
    // QString counts from 0, so 81 and 161 are positions 82 and 162, the second and third slots.
    nfe2.replace(81, 80, vazio).replace(161, 80, vazio);
    expectSameFields(fibra::notasFiscais400(), r[4], nfe2);

    const QString avalista = cnabLine(400, {{1, "5"},
                                            {122, "0211444777000161AV B 20"},
                                            {178, "LAPA"},
                                            {190, "20040002RIO DE JANEIRO"},
                                            {213, "RJ"},
                                            {395, "000006"}});
    expectSameFields(fibra::avalista400(), r[5], avalista);
    // The second title has no message, invoices or guarantor, so its detail comes straight after
    // the first title's guarantor with number 7.
    EXPECT_TRUE(r[6].startsWith(QLatin1Char('1')));
    EXPECT_EQ(at(r[6], 395, 6), QStringLiteral("000007"));
}

TEST_F(FibraTest, RefusedRemittancesWriteNoFile) {
    TRUVeTitulo* t = titulo("D", "1");
    t->EspecieDoc = QStringLiteral("X");
    QString erro;
    // A refused title yields an empty list rather than a file without that title, and the message
    // names the title by its document number.
    EXPECT_TRUE(remessa(&erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("Título NF-1"))) << erro.toStdString();
    t->EspecieDoc = QStringLiteral("DM");
    t->PercentualMulta = 2;
    t->DataMulta = QDate(2025, 7, 1); // 113 days do not fit two digits
    EXPECT_TRUE(remessa(&erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
    // Removes the previous cause of refusal, so the layout is what gets reported next.
    t->DataMulta = QDate();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não implementado CNAB240"));
}

// The bank's own file: every title against the positions read apart from the reader.
TEST_F(FibraTest, BankReturnFileReadByThePositions) {
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/fibra.ret"));
    ASSERT_FALSE(bytes.isEmpty());
    // A return is refused when its header names another assignor code, so the account takes the
    // code this file must carry before it is read.
    boleto.Cedente()->CodigoCedente = QStringLiteral("000000000000");
    // An empty text means the file was read; a refusal returns its reason.
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    const QStringList linhas = fixtureLines(bytes);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 11);
    EXPECT_EQ(boleto.DataArquivo, QDate(2023, 1, 16));
    int liquidados = 0;
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const QString& l = linhas.at(i + 1);
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        EXPECT_EQ(t->NossoNumero(), at(l, 63, 10));
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(l, 109, 2));
        EXPECT_EQ(t->NumeroDocumento, at(l, 117, 10));
        // Qt reads a two-digit year as 19yy, so 160123 gives 1923 and a century has to be added to
        // reach 2023.
        EXPECT_EQ(t->DataOcorrencia,
                  QDate::fromString(at(l, 111, 6), QStringLiteral("ddMMyy")).addYears(100));
        // Compared in whole cents, the unit of the 13-digit field, so no rounding of a decimal
        // value can hide or cause a difference.
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorDocumento()), at(l, 153, 13).toLongLong());
        EXPECT_EQ(talvex::bankslip::currencyToCents(t->ValorRecebido), at(l, 254, 13).toLongLong());
        if (t->OcorrenciaOriginal.Tipo == TOcorrencia::toRetornoLiquidado) {
            ++liquidados;
            EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação Normal"));
        }
    }
    // Also proves that the description check inside the loop ran, since a reader that never
    // recognised a settlement would skip it silently.
    EXPECT_EQ(liquidados, 5);
    // The configured assignor stays: the file names it only by code.
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
}

// Wraps details in a header and trailer. The trailer says 000009 whatever the number of details,
// and the details carry no number at all, so the returns accepted below also show that the reader
// doesn't insist on the sequence.
QStringList retornoFibraLinhas(const QStringList& detalhes, const char* banco = "224",
                               const char* codigo = "FIBRA0001") {
    QStringList l{cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                 {27, codigo},
                                 {47, "PADARIA"},
                                 {77, banco},
                                 {80, "FIBRA"},
                                 {95, "200225"},
                                 {395, "000001"}})};
    l << detalhes << cnabLine(400, {{1, "9"}, {395, "000009"}});
    return l;
}

QByteArray retornoFibra(const QStringList& detalhes, const char* banco = "224",
                        const char* codigo = "FIBRA0001") {
    // Latin-1 gives one byte per character, which keeps columns and bytes equal. Each line takes
    // 402 bytes with its line break, and the last line has one too.
    return retornoFibraLinhas(detalhes, banco, codigo).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

TEST_F(FibraTest, HandMadeReturnsAndBadFiles) {
    // A refusal carrying its occurrence at 90-91, with 109-110 left blank. The amount
    // 0000000012345 must be read as 123.45 and the due date at 147 as 10 March 2025.
    const QString recusa = cnabLine(400, {{1, "102"},
                                          {63, "0000000007"},
                                          {90, "03"},
                                          {117, "DOC7      "},
                                          {147, "100325"},
                                          {153, "0000000012345"},
                                          {241, "CEP INVALIDO"}});
    // No date at 147 here. The date sits at 119, reached by the two blanks that open the text at
    // 117.
    const QString desconhecida =
        cnabLine(400, {{1, "102"}, {63, "0000000008"}, {90, "99"}, {117, "  100325"}});
    // A code outside the bank's table, or none at 90-91 nor at 109-110, refuses the file.
    expectOccurrenceRefused(boleto, retornoFibraLinhas({recusa, desconhecida}), 3, 90, "77");
    expectOccurrenceRefused(boleto, retornoFibraLinhas({recusa, desconhecida}), 3, 90, "  ");
    ASSERT_EQ(readReturnBytes(boleto, retornoFibra({recusa, desconhecida})), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* r = boleto.ListadeBoletos()[0];
    EXPECT_EQ(r->OcorrenciaOriginal.Tipo, TOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(r->OcorrenciaOriginal.Descricao(), QStringLiteral("03-Entrada Rejeitada"));
    // The bank's reason is kept as one entry taken from the 140 columns at 241, not split into
    // codes.
    EXPECT_EQ(r->DescricaoMotivoRejeicaoComando, QStringList{at(recusa, 241, 140)});
    EXPECT_EQ(r->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(r->Vencimento(), QDate(2025, 3, 10));
    TRUVeTitulo* u = boleto.ListadeBoletos()[1];
    EXPECT_EQ(u->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    // Zeros at 147 leave the due date read at 119.
    EXPECT_EQ(u->Vencimento(), QDate(2025, 3, 10));
    // Descriptions and codes by type are one table read both ways.
    TRUVeBanco* banco = boleto.Banco();
    EXPECT_EQ(banco->TipoOcorrenciaToCod(TOcorrencia::toRetornoBaixaRejeitada), QStringLiteral("15"));
    EXPECT_EQ(banco->TipoOcorrenciaToDescricao(TOcorrencia::toRetornoBaixaRejeitada),
              QStringLiteral("15-Baixa Rejeitada"));

    // Each file breaks one rule. The truncated one is cut at 802 bytes: 402 for the header and its
    // line break, then the 400 of the detail, so the detail is whole but its line break and the
    // trailer are gone. The amount case puts the bad value on a second detail, after a good one.
    const struct {
        const char* nome;
        QByteArray bytes;
        const char* trecho;
    } ruins[] = {
        {"another bank", retornoFibra({recusa}, "237"), "banco 237 não pertence à conta do banco 224"},
        {"another assignor", retornoFibra({recusa}, "224", "OUTRO"),
         "linha 1, campo código da empresa (posições 27 a 31): valor \"OUTRO\""},
        {"wrong width", retornoFibra({recusa.left(399)}), "linha 2"},
        {"truncated", retornoFibra({recusa}).left(802), "incompleto"},
        {"letters in an amount", retornoFibra({recusa, cnabLine(400, {{1, "1"}, {109, "06"}, {153, "12A"}})}),
         "linha 3, campo valor"},
    };
    // The date left by the last accepted return, which a refused file must not replace.
    const QDate antes = boleto.DataArquivo;
    for (const auto& c : ruins) {
        SCOPED_TRACE(c.nome);
        // Puts a title in the list first, so the count of 0 below shows that a refused file leaves
        // the list emptied, including titles that were there before the read.
        titulo("D", "1");
        const QString erro = readReturnBytes(boleto, c.bytes);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.DataArquivo, antes);
        EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("FIBRA0001"));
    }
    // A person's inscription in the file changes the assignor only when the assignor is taken from it.
    const QString pessoa = QString(recusa).replace(1, 2, QStringLiteral("11"));
    ASSERT_EQ(readReturnBytes(boleto, retornoFibra({pessoa})), QString());
    EXPECT_EQ(boleto.Cedente()->TipoInscricao, TRUVePessoaCedente::pJuridica);
    // With the assignor taken from the file, its code is no reason to refuse.
    boleto.LeCedenteRetorno = true;
    EXPECT_EQ(readReturnBytes(boleto, retornoFibra({recusa}, "224", "OUTRO")), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA"));
    ASSERT_EQ(readReturnBytes(boleto, retornoFibra({pessoa}, "224", "OUTRO")), QString());
    EXPECT_EQ(boleto.Cedente()->TipoInscricao, TRUVePessoaCedente::pFisica);
}

} // namespace
