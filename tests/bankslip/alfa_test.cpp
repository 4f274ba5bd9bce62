// Banco Alfa (025): the check digit over wallet and number, the free field and printed fields, the CNAB 400
// detail and message record against records built from the bank's positions, and a hand-made return.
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

// Each test runs on its own component, set up for the bank's account before the body starts. A
// test adds titles through titulo, then compares what the bank class prints, encodes or writes
// with text worked out by hand, or feeds it a return.
struct AlfaTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, contaPadaria(TRUVeTipoCobranca::cobBancoAlfa, "123456"));
    }

    // The title joins the component's list, so a later remittance or listing includes it. The
    // wallet is passed as typed: "9" comes back as the two digits "09" that the free field needs.
    TRUVeTitulo* titulo(const char* carteira, const char* numero) {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(numero),
                                   .numeroDocumento = QStringLiteral("DOC-1"),
                                   .pagador = kClienteSoRua});
    }
    // Asked for again at each use, so the tests reach the class of the bank that the component
    // holds at that moment.
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
};

// Weights 2 to 7 from the right over the wallet (or "00" for 11, 21, 31 and 41) and the 11-digit number.
TEST_F(AlfaTest, CheckDigitFreeFieldAndPrintedFields) {
    // The digit is 11 minus the remainder of the sum by 11. For wallet 11 and number 123: 3x2 +
    // 2x3 + 1x4 = 16, remainder 5, digit 6. Wallet "09" adds 9x7 = 63, so 123 gives 79, remainder
    // 2, digit 9. Remainders 0 and 1 would give 11 and 10, and both become "0". The last row puts
    // a digit in the tenth place, where the weights have started over: 3x5 + 63 = 78, remainder 1.
    const struct {
        const char* carteira;
        const char* numero;
        const char* digito;
    } casos[] = {
        {"11", "123", "6"}, // over "00" and the number
        {"9", "123", "9"},  // "09": remainder 2
        {"9", "2", "0"},    // remainder 1
        {"9", "7", "0"},    // remainder 0
        {"11", "1", "9"},   // "0000000000001"
        {"1", "1", "2"},    // "0100000000001"
        {"9", "3000000000", "0"},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.carteira, c.numero);
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.numero);
        EXPECT_EQ(banco()->CalcularDigitoVerificador(t), QLatin1String(c.digito));
        // The digit is taken over 11 positions, but the slip and the free field show the number in
        // 10. None of the cases is longer than that, so padding alone gives the expected text.
        const QString numero10 = QString::fromLatin1(c.numero).rightJustified(10, QLatin1Char('0'));
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), numero10 + QLatin1Char('-') + QLatin1String(c.digito));
        // Agency (4), wallet (2), number (10) and digit, account and digit (7), "0".
        const QString livre = QStringLiteral("1234") + t->Carteira() + numero10 + QLatin1String(c.digito) +
                              QStringLiteral("0123456") + QStringLiteral("0");
        // The parts add up to the 25 positions of a free field: 4 + 2 + 10 + 1 + 7 + 1. The check
        // inside the callback holds the field to the same text whatever due date the helper uses.
        expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 25,
                                        [&](const QString& campoLivre) { EXPECT_EQ(campoLivre, livre); });
    }
    // No title is passed because this field comes from the account alone.
    EXPECT_EQ(banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("1234/00123456"));

    // Issued by the bank: zeros and "0" for number and digit in the free field.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    // Made after the issuer was changed. The same wallet and number gave digit 9 in the table
    // above, so the zeros expected below can come only from the issuer.
    TRUVeTitulo* t = titulo("9", "123");
    const DecodedBarcode d = decodeBarcode(boleto.Banco()->MontarCodigoBarras(t));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // Index 6 skips the agency (4) and the wallet (2); the 11 characters from there are the ten of
    // the number and its digit.
    EXPECT_EQ(d.campoLivre.mid(6, 11), QStringLiteral("00000000000"));
}

TEST_F(AlfaTest, Cnab400DetailAsTheBankLaysItOut) {
    TRUVeTitulo* t = titulo("9", "123");
    QString erro;
    QStringList l = remessaRecords(boleto, &erro);
    // Header, one detail and trailer. The assertion stops the test here, with the refusal text,
    // before the list is indexed.
    ASSERT_EQ(l.size(), 3) << erro.toStdString();
    // The generic header keeps bank names to letters, digits and blanks.
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("025BANCO ALFA S A "));
    EXPECT_EQ(at(l[0], 108, 10), QStringLiteral(" 320000001"));
    // Positions count from 1 and those not named stay blank. At 21 come "0", wallet 009, agency
    // 01234, account 0012345 and digit 6. At 63 come bank 025, five zeros, the number in 11
    // positions (71 to 81) and its digit 9 at 82. At 121 the due date 100325 is followed by 123.45
    // as 13 digits of cents.
    const QString esperado = cnabLine(400, {{1, "1"},
                                            {21, "00090123400123456"},
                                            {63, "02500000000000001239"},
                                            {83, "00000000002"},
                                            {109, "01DOC-1"},
                                            {121, "1003250000000012345"},
                                            {140, "0000000001N2002250000"},
                                            {161, "0000000000000000000"},
                                            {180, "00000000000000000000000000000000000000001"},
                                            {221, "00012345678909CLIENTE"},
                                            {275, "RUA A 10"},
                                            {327, "01310100000000000000000"},
                                            {395, "000002"}});
    EXPECT_EQ(l[1].toStdString(), esperado.toStdString());

    // Fields that hang on the title: bank issuing, kinds, the instructions at 157-160.
    const struct {
        // The blank in " NP" must not keep the kind from being recognised. With protest five days
        // after the due date, 157 to 160 hold code 06 and then the days 05. Bank issuing clears 12
        // positions from 71, the number and its digit.
        const char* especie;
        O ocorrencia;
        int diasProtesto; // 0: no protest date
        bool bancoEmite;
        int posicao;
        const char* esperado;
    } casos[] = {
        {"DS", O::toRemessaRegistrar, 0, false, 148, "99"},
        {" NP", O::toRemessaRegistrar, 0, false, 148, "02"},
        {"DM", O::toRemessaAlterarOutrosDados, 0, false, 109, "31"},
        {"DM", O::toRemessaAlterarOutrosDados, 0, false, 157, "9999"},
        {"DM", O::toRemessaRegistrar, 5, false, 157, "0605"},
        {"DM", O::toRemessaSustarProtestoManterCarteira, 0, false, 109, "19"},
        {"DM", O::toRemessaRegistrar, 0, true, 71, "000000000000"},
    };
    // One title goes through all the rows, so each row sets the kind, the occurrence, the protest
    // date and the issuer again. A value left from the row before would change the record.
    for (const auto& c : casos) {
        t->EspecieDoc = QString::fromLatin1(c.especie);
        t->OcorrenciaOriginal.Tipo = c.ocorrencia;
        // The days count from the due date; a null date takes away the protest of an earlier row.
        t->SetDataProtesto(c.diasProtesto ? t->Vencimento().addDays(c.diasProtesto) : QDate());
        boleto.Cedente()->ResponEmissao =
            c.bancoEmite ? TRUVeResponEmissao::tbBancoEmite : TRUVeResponEmissao::tbCliEmite;
        l = remessaRecords(boleto);
        ASSERT_EQ(l.size(), 3);
        // The width compared is that of the expected text, so a row checks just its own positions.
        EXPECT_EQ(at(l[1], c.posicao, int(qstrlen(c.esperado))), QLatin1String(c.esperado))
            << c.especie << " " << c.posicao;
    }
}

// The message record carries lines 1 to 4: a one-line message reaches the bank.
TEST_F(AlfaTest, MessageRecordCarriesTheFirstLines) {
    TRUVeTitulo* t = titulo("9", "123");
    t->Mensagem << QStringLiteral("Não receber após o vencimento");
    QString erro;
    QStringList l = remessaRecords(boleto, &erro);
    // The message adds one record between the detail and the trailer, so it is the third, l[2],
    // and carries sequence 000003.
    ASSERT_EQ(l.size(), 4) << erro.toStdString();
    // The record has the text in capitals and without accents, filled with blanks to the 80
    // positions of a line.
    const QString linha1 = QStringLiteral("NAO RECEBER APOS O VENCIMENTO").leftJustified(80);
    // The replacement starts at index 1, position 2, right after the record type. At 367 stand
    // wallet 009, agency 01234, account 0012345, digit 6 and the 11-digit number, ending at 393;
    // the 9 at 394 is the number's digit, ahead of the sequence.
    EXPECT_EQ(l[2], cnabLine(400, {{1, "2"}, {367, "009012340012345600000000123"}, {394, "9000003"}})
                        .replace(1, 80, linha1));
    t->Mensagem << QStringLiteral("Linha 2") << QStringLiteral("Linha 3") << QStringLiteral("Linha 4")
                << QStringLiteral("Linha 5");
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(at(l[2], 82, 7), QStringLiteral("LINHA 2"));
    EXPECT_EQ(at(l[2], 242, 80).trimmed(), QStringLiteral("LINHA 4"));
    EXPECT_EQ(at(l[2], 322, 45), QString(45, QLatin1Char(' ')));
    EXPECT_FALSE(l[2].contains(QStringLiteral("LINHA 5")));
}

TEST_F(AlfaTest, CodeTables) {
    TRUVeBancoClass* b = banco();
    EXPECT_EQ(b->CodOcorrenciaToTipo(17), O::toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoCancelamentoDadosRateio), QStringLiteral("69"));
    // A type outside the table keeps its own reading rather than pass for a confirmed entry.
    EXPECT_EQ(b->CodOcorrenciaToTipo(77), O::toRetornoOutrasOcorrencias);
    // A type for which this bank has no code is written as 99, and its description follows that
    // code.
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoProtestado), QStringLiteral("99"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoProtestado), QStringLiteral("99-Outras Ocorrências"));
    // Remittance codes are read through a lookup apart from the return codes. 31 is the code that
    // the detail test finds at 109 for the same type.
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(31), O::toRemessaAlterarOutrosDados);
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(3), O::toRemessaRegistrar);
    // The text of a motive depends on the occurrence it comes with, so both are passed. The texts
    // are compared to the letter, spacing around the hyphen included.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoBaixadoInstAgencia, 14),
              QStringLiteral("14- Titulo protestado"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoBaixadoInstAgencia, 99),
              QStringLiteral("99 - Outros Motivos"));
}

// A hand-made return read by the generic reader with a four-digit branch; five digits again afterwards.
TEST_F(AlfaTest, ReturnKeepsTheBranchSizeAndRefusesBadFiles) {
    const QString header = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                          {27, "00000000000000123456PADARIA"},
                                          {77, "025BANCO ALFA S.A."},
                                          {95, "2002250000007"},
                                          {395, "000001"}});
    // The branch takes four positions here, 26 to 29, before account 0012345 and digit 6. Read
    // with the usual five, the branch would swallow the first digit of the account.
    const QString liquidado = cnabLine(400, {{1, "1"},
                                             {26, "123400123456"},
                                             {71, "00000000123"},
                                             {109, "06"},
                                             {147, "1003250000000012345"},
                                             {319, "00"},
                                             {395, "000002"}});
    // 99 is the bank's code of every other occurrence; 77 is none of its codes.
    const QString outras =
        cnabLine(400, {{1, "1"}, {26, "123400123456"}, {71, "00000000124"}, {109, "99"}, {395, "000003"}});
    QString desconhecido = outras;
    // Index 108 is position 109, the occurrence code; the rest of the record stays as in the
    // accepted one.
    desconhecido.replace(108, 2, QStringLiteral("77"));
    const QString trailer = cnabLine(400, {{1, "9"}, {395, "000004"}});
    // The last record also ends in a line break, and the text goes out as Latin-1, one byte per
    // character, so that 400 characters are 400 bytes.
    const auto arquivo = [](const QStringList& l) {
        return (l.join(QStringLiteral("\r\n")) + "\r\n").toLatin1();
    };
    // The reader hands back the refusal text, so an empty string means that the file was accepted.
    ASSERT_EQ(readReturnBytes(boleto, arquivo({header, liquidado, outras, trailer})), QString());
    EXPECT_EQ(banco()->TamanhoAgencia(), 5);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* a = boleto.ListadeBoletos()[0];
    EXPECT_EQ(a->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(a->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(a->NossoNumero(), QStringLiteral("00000000123"));
    EXPECT_EQ(a->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00- Titulo pago com dinheiro")});
    const TRUVeTitulo* b = boleto.ListadeBoletos()[1];
    EXPECT_EQ(b->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    EXPECT_EQ(b->OcorrenciaOriginal.Descricao(), QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Sem Motivo")});

    QString deOutroBanco = header;
    deOutroBanco.replace(76, 3, QStringLiteral("237"));
    QString outroCedente = header;
    outroCedente.replace(40, 6, QStringLiteral("654321"));
    // Another bank at 77, another assignor at 41, a detail one character short, a file cut inside
    // its header, and an unknown occurrence after a good detail. That last one shows that titles
    // already read are not kept when a later record fails.
    const QByteArray ruins[] = {arquivo({deOutroBanco, liquidado, trailer}),
                                arquivo({outroCedente, liquidado, trailer}),
                                arquivo({header, liquidado.left(399), trailer}), arquivo({header}).left(200),
                                arquivo({header, liquidado, desconhecido, trailer})};
    for (const QByteArray& ruim : ruins) {
        // The accepted file left two titles, so the list is emptied first; otherwise the count of
        // zero below would say nothing about the refused file.
        boleto.ListadeBoletos().Clear();
        EXPECT_FALSE(readReturnBytes(boleto, ruim).isEmpty()) << ruim.left(120).toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(banco()->TamanhoAgencia(), 5);
    }
    // The setter pads to the current branch size: five digits here prove that the refused reads
    // did not leave it at four.
    boleto.Cedente()->SetAgencia(QStringLiteral("77"));
    EXPECT_EQ(boleto.Cedente()->Agencia(), QStringLiteral("00077"));
}

} // namespace
