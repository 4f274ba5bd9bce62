// Banese: the ASBACE key with its digits, barcodes and lines, the CNAB 400 remittance against the bank's
// positions, and the CNAB 400 return reader with its checks.
#include "asbace_test_support.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_banese.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using O = TRUVeTipoOcorrencia;

// Exercises the Banese bank class through a boleto with branch 12 and account 1234567, digit 8.
// The key tests build barcodes from titles and look at the key the bank object keeps; the
// remittance test compares generated records by position; the return tests assemble small files
// from a header, at most one detail and a trailer, and read them into the same boleto. Each test
// gets a fresh fixture, but within a test the boleto is shared state: successive reads replace its
// titles, while settings such as ResponEmissao and LeCedenteRetorno hold until they are changed.
struct BaneseTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBanese,
                                 .cnpj = "11222333000181",
                                 .agencia = "12",
                                 .conta = "1234567",
                                 .contaDigito = "8",
                                 .hora = QTime(10, 30, 15)});
    }
    // The cast is unchecked and holds because SetUp picks cobBanese; with another bank type in the
    // boleto it would be undefined behaviour. The tests need the concrete class for ASBACE and
    // CalcularCampoASBACE.
    TRUVeBancoBanese& banco() { return static_cast<TRUVeBancoBanese&>(*boleto.Banco()->BancoClass()); }
    TRUVeTitulo* titulo(const char* nosso) {
        return novoTitulo(
            boleto,
            {.carteira = QStringLiteral("11"),
             .nosso = QString::fromLatin1(nosso),
             .seuNumero = QStringLiteral("P1"),
             .especie = "DM",
             .pagador = {.logradouro = "Rua A ", .cep = "49010000", .cidade = "Aracaju", .uf = "SE"}});
    }
};

// Keys worked by hand: branch 12, account 01234567 with digit 8, the number's digit over branch "012".
TEST_F(BaneseTest, AsbaceKeyBarcodeAndLine) {
    // The 25 digits are 12, 012345678, the nine-digit number, 047 and two check digits. For
    // 12345678, weighing 01212345678 from the right by 2 to 9 and again from 2 gives 163,
    // remainder 9, so the number's digit is 2. For 18 the first check digit is 4 and the second
    // sum, weights 2 to 7, is 320, remainder 1, which yields no single digit; with 5 it is 322,
    // remainder 3, giving 8 and the ending 58. For 378 the 9 wraps to 0, the sum falls from 309 to
    // 291 and the ending is 06.
    const struct {
        const char* nosso;
        const char* campo;
        const char* chave;
        const char* caso;
    } casos[] = {
        {"12345678", "123456782", "1201234567812345678204793", "eight significant digits"},
        {"20", "000000209", "1201234567800000020904780", "second digit: remainder 0 gives 0"},
        {"18", "000000187", "1201234567800000018704758", "remainder 1: the first digit 4 becomes 5"},
        {"378", "000003780", "1201234567800000378004706", "remainder 1 with first digit 9: it wraps to 0"},
    };
    // A bank object without a key answers with blanks, not with an empty string.
    EXPECT_EQ(banco().ASBACE(), QStringLiteral("      ")) << "no barcode built yet";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRUVeTitulo* t = titulo(c.nosso);
        const QString chave = QString::fromLatin1(c.chave);
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
        EXPECT_EQ(banco().CalcularCampoASBACE(t), chave);
        expectKeyBarcodes(*boleto.Banco(), t, 47, chave);
        // Compared on every pass, after the barcodes are built, so the stored key has to follow
        // the latest title.
        EXPECT_EQ(banco().ASBACE(), keyInGroups(chave));
    }
    // The account is padded to eight digits before its own digit is added: 01234567 and 8.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(boleto.ListadeBoletos()[0]),
              QStringLiteral("12/012345678"));
}

TEST_F(BaneseTest, KeysThatCannotBeBuiltAreRefused) {
    TRUVeCedente* c = boleto.Cedente();
    // Each row spoils one part of the key: an account of nine digits where eight fit, a missing
    // account digit, and a number of nine digits where eight fit. palavra is a piece of the
    // expected message.
    const struct {
        const char* agencia;
        const char* conta;
        const char* digito;
        const char* nosso;
        const char* palavra;
    } casos[] = {
        {"12", "123456789", "8", "1", "Conta"},
        {"12", "1234567", "", "1", "Conta"},
        {"12", "1234567", "8", "123456789", "8 dígitos"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.palavra);
        c->SetAgencia(QString::fromLatin1(k.agencia));
        c->SetConta(QString::fromLatin1(k.conta));
        c->ContaDigito = QString::fromLatin1(k.digito);
        // Created outside refusalMessage, because the nine-digit number is accepted when it is set
        // and refused when the barcode is built.
        TRUVeTitulo* t = titulo(k.nosso);
        const QString antes = banco().ASBACE();
        const QString msg = refusalMessage([&] { boleto.Banco()->MontarCodigoBarras(t); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(k.palavra))) << msg.toStdString();
        EXPECT_EQ(banco().ASBACE(), antes) << "no key kept from a refused barcode";
    }
}

// A title takes one detail record here, so two titles with header and trailer make four, numbered
// in the last six positions.
TEST_F(BaneseTest, Cnab400Remittance) {
    TRUVeTitulo* a = titulo("12345678");
    a->PercentualMulta = 2;
    a->ValorMoraJuros = 1.5;
    TRUVeTitulo* b = titulo("20");
    // Both 11 and 1 come out as the single digit 1 at position 108. The two digits after it are
    // the instruction: 01 for the first title, 09 for the protest asked for here.
    b->SetCarteira(QStringLiteral("1"));
    b->SetDataProtesto(QDate(2025, 3, 15));
    b->Instrucao1 = QStringLiteral("7");
    b->OcorrenciaOriginal.Tipo = O::toRemessaProtestar;
    b->Sacado().Pessoa = TRUVePessoa::pOutras;
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoPreEmite;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 4) << erro.toStdString();
    for (const QString& l : r)
        EXPECT_EQ(l.size(), 400);
    // linha counts from 0 and pos from 1. Text goes out in capitals without accents, and the
    // street that ends in a space still gives RUA A 10 with a single one. At 63 the number is
    // followed by its digit: 12345678 and 2, 00000020 and 9. Amounts have two implied decimals, so
    // interest of 1.5 is 0000000000150; the second title sets none and has a 9 followed by zeros
    // there. The payer's CPF is padded to fourteen digits after the 01.
    const struct {
        int linha, pos, len;
        const char* esperado;
    } campos[] = {
        {0, 1, 26, "01REMESSA01COBRANCA       "},
        {0, 27, 11, "00001234567"},
        {0, 47, 30, "PADARIA PAO QUENTE            "},
        {0, 77, 11, "047BANESE  "},
        {0, 95, 6, "200225"},
        {0, 395, 6, "000001"},
        {1, 1, 17, "10211222333000181"},
        {1, 18, 11, "00001234567"},
        {1, 38, 4, "P1  "},
        {1, 63, 10, "1234567820"},
        {1, 73, 10, "1000000200"},
        {1, 93, 15, "000000000000000"},
        {1, 108, 3, "101"},
        {1, 111, 10, "NF-1      "},
        {1, 121, 19, "1003250000000012345"},
        {1, 140, 10, "0470050101"},
        {1, 150, 7, "N200225"},
        {1, 157, 4, "0000"},
        {1, 161, 13, "0000000000150"},
        {1, 174, 6, "000000"},
        {1, 219, 16, "0100012345678909"},
        {1, 275, 40, "RUA A 10                                "},
        {1, 327, 25, "49010000ARACAJU        SE"},
        {1, 392, 9, "000000002"},
        {2, 63, 10, "0000002090"},
        {2, 108, 3, "109"},
        {2, 157, 4, "P605"},
        {2, 161, 13, "9000000000000"},
        {2, 219, 2, "99"},
        {2, 395, 6, "000003"},
        {3, 1, 2, "9 "},
        {3, 395, 6, "000004"},
    };
    for (const auto& f : campos)
        EXPECT_EQ(at(r.at(f.linha), f.pos, f.len), QString::fromUtf8(f.esperado))
            << "line " << f.linha + 1 << " at " << f.pos;

    // The bank prints: no beneficiary-issue code.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    // The same titles give a new file in which 0050101 becomes 0000021. The last two digits change
    // as well, from 01 to 21, the code that the return test below reads back as DM.
    EXPECT_EQ(at(remessaRecords(boleto).at(1), 143, 7), QStringLiteral("0000021"));
}

// One detail record in which the occurrence, the motives and the species vary and the rest is
// fixed, so that one set of expected values serves all the cases. Amounts are in cents: 12345 at
// 156 is the title's value, 250 at 176 the expenses, 12595 at 254 the sum received and 150 at 267
// the interest.
QString detalheRetorno(const char* ocorrencia, const char* motivos, const char* especie) {
    return cnabLine(400, {{1, "1"},
                          {2, "02"},
                          {4, "11222333000181"},
                          {38, "P1"},
                          {63, "00000020"},
                          {83, "04"},
                          {108, "1"},
                          {109, ocorrencia},
                          {111, "120325"},
                          {117, "NF-1"},
                          {147, "100325"},
                          {156, "0000012345"},
                          {174, especie},
                          {176, "0000000000250"},
                          {254, "0000000012595"},
                          {267, "0000000000150"},
                          {378, motivos}});
}

TEST_F(BaneseTest, Cnab400Return) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    const QString header = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                          {27, "00001234567"},
                                          {47, "OUTRO NOME NO ARQUIVO"},
                                          {77, "047BANESE"},
                                          {95, "120325"}});
    const QString trailer = cnabLine(400, {{1, "9"}});
    // The eight positions from 378 are cut into four pairs and a blank pair reads as 00, so lidos
    // has four entries in every row, while descricoes skips the zeros: 0103 with four blanks gives
    // 01, 03, 00, 00 and two descriptions. The species code becomes an abbreviation, 04 to CS and
    // 21 to DM; 77 gives DV and blanks give 99.
    const struct {
        const char* ocorrencia;
        const char* motivos;
        const char* especie;
        O tipo;
        const char* descricao;
        QStringList lidos;
        QStringList descricoes;
        const char* especieLida;
    } casos[] = {
        {"06",
         "0103    ",
         "04",
         O::toRetornoLiquidado,
         "06-Liquidação",
         {"01", "03", "00", "00"},
         {"POR SALDO", "NO PROPRIO BANCO"},
         "CS"},
        {"03",
         "0799    ",
         "77",
         O::toRetornoRegistroRecusado,
         "03-Entrada Rejeitada",
         {"07", "99", "00", "00"},
         {"AGENCIA/CONTA/DV INVALIDO", "99 - Outros Motivos"},
         "DV"},
        {"02",
         "        ",
         "  ",
         O::toRetornoRegistroConfirmado,
         "02-Entrada Confirmada",
         {"00", "00", "00", "00"},
         {},
         "99"},
        {"09", "        ", "21", O::toRetornoBaixado, "09-Baixa", {"00", "00", "00", "00"}, {}, "DM"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ocorrencia);
        // No line break follows the trailer here, while the file without movement further down
        // ends with one; the reader has to take both.
        const QString bytes =
            QStringList{header, detalheRetorno(c.ocorrencia, c.motivos, c.especie), trailer}.join(
                QStringLiteral("\r\n"));
        ASSERT_EQ(readReturnBytes(boleto, bytes.toLatin1()), QString());
        // One on every pass, because a read clears the titles of the file before it. The assertion
        // also protects the index on the next line.
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, c.tipo);
        EXPECT_EQ(boleto.Banco()->TipoOcorrenciaToDescricao(t->OcorrenciaOriginal.Tipo),
                  QString::fromUtf8(c.descricao));
        EXPECT_EQ(t->MotivoRejeicaoComando, c.lidos);
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, c.descricoes);
        EXPECT_EQ(t->EspecieDoc, QString::fromLatin1(c.especieLida));
        // The eight digits written at 63 come back nine wide, with one more zero in front.
        EXPECT_EQ(t->NossoNumero(), QStringLiteral("000000020"));
        EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
        EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 12));
        // The detail sets no separate credit date; the expected day equals that of the occurrence
        // at 111.
        EXPECT_EQ(t->DataCredito, QDate(2025, 3, 12));
        EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
        EXPECT_EQ(t->ValorRecebido, Currency(125.95));
        EXPECT_EQ(t->ValorDespesaCobranca, Currency(2.5));
        EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 1.5);
        EXPECT_EQ(t->CodigoLiquidacao, QStringLiteral("04"));
    }
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 12));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"))
        << "the assignor is taken from the file only when asked";
    // Codes outside the bank's CNAB 400 table (29 is one of its CNAB 240 codes only).
    for (const char* codigo : {"77", "29"})
        expectOccurrenceRefused(boleto, {header, detalheRetorno("06", "", ""), trailer}, 2, 109, codigo);
    // The flag stays set for later reads, and the next one overwrites the account's name with
    // positions 47 onwards of the header. The check that the name is unchanged therefore has to
    // come before this line.
    boleto.LeCedenteRetorno = true;
    const QString ok =
        QStringList{header, detalheRetorno("02", "", ""), trailer}.join(QStringLiteral("\r\n"));
    ASSERT_EQ(readReturnBytes(boleto, ok.toLatin1()), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("OUTRO NOME NO ARQUIVO"));

    // A day without movement, header and trailer only: no detail to give or check the tax id, which stays,
    // for the component taking the assignor from the file and for the account's own.
    const QByteArray vazio = (header + QStringLiteral("\r\n") + trailer + QStringLiteral("\r\n")).toLatin1();
    // Read back after a file that had a detail, so it is a filled CNPJ that the empty file could
    // wrongly blank.
    const QString cnpj = boleto.Cedente()->CNPJCPF();
    for (const bool doArquivo : {true, false}) {
        SCOPED_TRACE(doArquivo);
        boleto.LeCedenteRetorno = doArquivo;
        EXPECT_EQ(readReturnBytes(boleto, vazio), QString());
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.Cedente()->CNPJCPF(), cnpj);
    }
}

TEST_F(BaneseTest, BadCnab400ReturnsChangeNothing) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // A valid header, with the account in eleven digits and without its check digit. The variants
    // below are copies with one field overwritten at equal length; replace counts from 0, so 26 is
    // position 27, 76 is position 77 and 155 is position 156.
    const QString header =
        cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {27, "00001234567"}, {77, "047BANESE"}});
    const QString trailer = cnabLine(400, {{1, "9"}});
    QString outroCnpj = detalheRetorno("06", "", "");
    // Another company's CNPJ over positions 4 to 17: its payments must not be posted to this
    // account.
    outroCnpj.replace(3, 14, QStringLiteral("99888777000161"));
    QString outraConta = header;
    outraConta.replace(26, 11, QStringLiteral("00007654321"));
    QString outroBanco = header;
    outroBanco.replace(76, 3, QStringLiteral("070"));
    QString valorIlegivel = detalheRetorno("06", "", "");
    // A letter among the digits of the title's value. A conversion that stopped at the A would
    // yield 12, so a partly readable amount has to be refused as a whole.
    valorIlegivel.replace(155, 10, QStringLiteral("12A4500000"));
    // Each row pairs a file with a piece of the message it must cause. The 156 is the position of
    // the unreadable value. In the last row left(390) cuts ten characters off the detail, and the
    // short record is refused instead of being filled up with blanks.
    const struct {
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {{outroBanco, detalheRetorno("06", "", ""), trailer}, "banco 070"},
        {{header, outroCnpj, trailer}, "campo CNPJ/CPF do beneficiário"},
        {{outraConta, detalheRetorno("06", "", ""), trailer}, "Agencia\\Conta do arquivo inválido"},
        {{header, valorIlegivel, trailer}, "156"},
        {{header, detalheRetorno("06", "", "").left(390), trailer}, "390 posições"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // An accepted file would give an empty text here, which contains none of the expected
        // pieces, so a missed check fails on the next line.
        const QString msg = readReturnBytes(boleto, c.linhas.join(QStringLiteral("\r\n")).toLatin1());
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << msg.toStdString();
        // The rows share one boleto, so a title left behind by a refused file would be caught
        // here.
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("Padaria Pão Quente"));
        EXPECT_FALSE(boleto.DataArquivo.isValid());
    }
}

} // namespace
