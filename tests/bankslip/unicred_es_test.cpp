// Unicred do Brasil (136): the check digit over the number alone, its CNAB 240 headers and segment P
// changes, the CNAB 400 header name rule and detail, and its code tables.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_unicred.h"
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

// The branch, account and assignor come from contaPadaria, and the expected records contain them
// as digits. The layout is not set here, so a test that wants CNAB 240 has to choose it.
struct UnicredESTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, contaPadaria(TRUVeTipoCobranca::cobUnicredES, "123456"));
    }

    // The document number and the company's own number differ on purpose, so a record that takes
    // one for the other shows up in the comparison.
    TRUVeTitulo* titulo(const char* numero) {
        return novoTitulo(boleto, {.carteira = QStringLiteral("1"),
                                   .nosso = QString::fromLatin1(numero),
                                   .valor = 200,
                                   .numeroDocumento = QStringLiteral("DOC-1"),
                                   .seuNumero = QStringLiteral("SEU-1"),
                                   .pagador = pagadorSemEndereco("Cliente", "12345678909", "01310100")});
    }
    // Asks the boleto each time instead of keeping a pointer, so it gives the class of the bank
    // selected at that moment.
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
};

// Weights 2 to 9 over the ten-digit number: remainders 1 and 0 give "0".
TEST_F(UnicredESTest, CheckDigitAndBarcode) {
    const struct {
        const char* numero;
        const char* digito;
    } casos[] = {{"6", "0"}, {"14", "0"}, {"1", "9"}};
    // Modulus 11 with weight 2 on the last digit: 6 gives 12, remainder 1; 14 gives 4 times 2 plus
    // 1 times 3, which is 11, remainder 0; 1 gives 2, and 11 minus 2 is 9.
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.numero);
        const QString numero = QString::fromLatin1(c.numero).rightJustified(10, QLatin1Char('0'));
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), numero + QLatin1Char('-') + QLatin1String(c.digito));
        expectBarcodesAtFactorRestart(*boleto.Banco(), t, 136, [&](const QString& campoLivre) {
            // The free field has 25 digits: 4 of branch, 10 of account, 10 of number and the check
            // digit.
            EXPECT_EQ(campoLivre, QStringLiteral("12340000123456") + numero + QLatin1String(c.digito));
        });
    }
}

TEST_F(UnicredESTest, Cnab240HeadersAndSegmentP) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* t = titulo("6");
    t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    QStringList l = remessaRecords(boleto);
    // Two headers and two trailers leave two records for the single title; the first of them,
    // l[2], is segment P.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(at(l[0], 1, 72),
              QStringLiteral("13600000         211222333000181                    01234500000000123456"));
    EXPECT_EQ(at(l[0], 73, 60).trimmed(), QStringLiteral("PADARIA                       UNICRED DO BRASIL"));
    // Code 1, the date 20/02/2025, the time 10:00:00, file number 000001 and version 085.
    EXPECT_EQ(at(l[0], 143, 24), QStringLiteral("120022025100000000001085"));
    EXPECT_EQ(at(l[0], 172, 20), QStringLiteral("000REMESSA-PRODUCAO "));
    EXPECT_EQ(l[1], cnabLine(240, {{1, "13600011R01  044 2011222333000181"},
                                   {54, "01234500000000123456PADARIA"},
                                   {184, "000000012002202500000000"},
                                   {208, "00"}}));
    EXPECT_EQ(at(l[2], 1, 3), QStringLiteral("136"));
    EXPECT_EQ(at(l[2], 108, 1), QStringLiteral("N"));
    // The monthly rate gives interest code 2; no rate was set on the title, so the 15 digits of
    // value from position 127 are zeros.
    EXPECT_EQ(at(l[2], 118, 1), QStringLiteral("2"));
    EXPECT_EQ(at(l[2], 127, 15), QString(15, QLatin1Char('0')));
    EXPECT_EQ(at(l[2], 221, 3), QStringLiteral("300"));

    // Lot version 944: the short name and version 044.
    banco()->SetLayoutVersaoLote(944);
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(at(l[0], 103, 30).trimmed(), QStringLiteral("UNICRED"));
    EXPECT_EQ(at(l[1], 14, 3), QStringLiteral("044"));
    EXPECT_EQ(banco()->Nome(), QStringLiteral("UNICRED DO BRASIL"));

    // Negativation needs its days; protest its own; Santa Catarina takes ten characters right-aligned.
    t->CodigoNegativacao = TRUVeCodigoNegativacao::cnNegativar;
    QString erro;
    // The missing days refuse the whole remittance, so no records come back and erro holds the
    // reason.
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
    t->SetDiasDeNegativacao(7);
    t->NumeroDocumento = QStringLiteral("ABCDEFGHIJKL");
    boleto.Cedente()->UF = QStringLiteral("SC");
    // Generated twice because the cut and padded document number must not be stored in the title.
    // If it were, the second pass would cut five blanks and ABCDEFGHIJ down to five blanks and
    // ABCDE.
    for (int vez = 0; vez < 2; ++vez) {
        l = remessaRecords(boleto);
        ASSERT_EQ(l.size(), 6);
        // Code 4 for negativation followed by its 7 days as 07.
        EXPECT_EQ(at(l[2], 221, 3), QStringLiteral("407"));
        EXPECT_EQ(at(l[2], 63, 15), QStringLiteral("     ABCDEFGHIJ"));
    }
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("ABCDEFGHIJKL"));
    // The 7 negativation days are still set, yet protest does not borrow them and asks for its
    // own.
    t->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Informar a propriedade DiasDeProtesto !"));
}

TEST_F(UnicredESTest, Cnab400DetailAndHeaderName) {
    TRUVeTitulo* t = titulo("6");
    // MultaValorFixo decides how the fine is read, whatever CodigoMulta says: 5.5 is an amount
    // here and is written as code 1 with 0000000550.
    t->MultaValorFixo = true;
    t->CodigoMulta = TRUVeCodigoMulta::cmPercentual;
    t->PercentualMulta = 5.5;
    t->ValorAbatimento = Currency(3);
    // This date leaves no trace in the record: after the issue date 200225 and the 03 come only
    // zeros up to position 192.
    t->DataDesconto = QDate(1999, 12, 31);
    QStringList l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
    // The discharge of 3.00 does not appear either, as this movement is an entry; positions 206 to
    // 218 stay zero. The payer's name is written in capitals.
    const QString esperado = cnabLine(400, {{1, "1012345000000012345600010000000000000SEU-1"},
                                            {63, "13600"},
                                            {93, "010000000550"},
                                            {105, "5NN 01SEU-1"},
                                            {121, "1003250000000020000"},
                                            {140, "00000000000200225030000000000000000000000000000000000"},
                                            {193, "000000000600000000000000000100012345678909"},
                                            {235, "CLIENTE"},
                                            {327, "01310100"},
                                            {395, "000002"}});
    // Compared as std::string so that a failure prints the whole line as readable text.
    EXPECT_EQ(l[1].toStdString(), esperado.toStdString());
    // The fixed amount is code 1 in the record; the title keeps its code.
    EXPECT_EQ(t->CodigoMulta, TRUVeCodigoMulta::cmPercentual);
    // The name field has 15 characters, which cuts UNICRED DO BRASIL after BRAS.
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("136UNICRED DO BRAS"));

    // A rate of the value is cut to the cent: 2,5% of 200,33 is 5,00825.
    t->MultaValorFixo = false;
    t->CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
    t->PercentualMulta = 2.5;
    t->SetValorDocumento(Currency(200.33));
    t->OcorrenciaOriginal.Tipo = O::toRemessaConcederAbatimento;
    banco()->SetLayoutVersaoLote(944);
    l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
    // Even the rate is sent as code 1 with the amount worked out, 5.00.
    EXPECT_EQ(at(l[1], 94, 11), QStringLiteral("10000000500"));
    EXPECT_EQ(at(l[1], 109, 2), QStringLiteral("04"));
    // With the movement that grants a discharge, code 04, the 3.00 is now written.
    EXPECT_EQ(at(l[1], 206, 13), QStringLiteral("0000000000300"));
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("136UNICRED        "));
    EXPECT_EQ(banco()->Nome(), QStringLiteral("UNICRED DO BRASIL"));
}

TEST_F(UnicredESTest, CodeTables) {
    TRUVeBancoClass* b = banco();
    EXPECT_EQ(b->CodOcorrenciaToTipo(13), O::toRetornoTituloDescontado);
    // Code 5 falls to the general type instead of being refused.
    EXPECT_EQ(b->CodOcorrenciaToTipo(5), O::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoProtestadoEmCartorio), QStringLiteral("11"));
    // The reverse lookup has the same kind of fallback: this type gives 99, the code whose
    // description is the general one.
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoBaixaRejeitada), QStringLiteral("99"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRemessaBaixar), QStringLiteral("02-Pedido de Baixa"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoOutrasOcorrencias),
              QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoLiquidado, 2),
              QStringLiteral("02 - Pedido de Baixa"));
    // An unmapped motive still gets a text, with its number in front. That text has a long dash
    // where the known ones have a hyphen, so a comparison must use the exact character.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoLiquidado, 77),
              QStringLiteral("77 – Evento Não Mapeado"));
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(26), O::toRemessaProtestoAutomatico);
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaSustarProtestoBaixarTitulo), QStringLiteral("25"));
    // The lookups above ran with the default layout; the next one runs with CNAB 240.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaCancelarInstrucaoProtestoBaixa),
              QStringLiteral("25"));
    EXPECT_EQ(TRUVeBancoUnicredES::CodigoLiquidacaoDescricao(333), QStringLiteral("333 Pix"));
    // An unknown settlement code gives an empty text, not an error.
    EXPECT_EQ(TRUVeBancoUnicredES::CodigoLiquidacaoDescricao(999), QString());
}

// A CNAB 240 header of an individual: the assignor taken from it has the last 11 digits of the tax id field.
TEST_F(UnicredESTest, Return240HeaderOfAnIndividual) {
    // Makes the reader take the assignor from the header. Position 18 holds kind 1 and the 14
    // digits after it are 00012345678909, so the three leading zeros have to go.
    boleto.LeCedenteRetorno = true;
    const QStringList linhas{
        cnabLine(240,
                 {{1, "13600000"}, {18, "100012345678909"}, {143, "2"}, {144, "14032025"}, {158, "000009"}}),
        cnabLine(
            240,
            {{1, "1360001300001T 06"}, {39, "00000000000000000061DOC-1"}, {74, "10032025000000000020000"}}),
        cnabLine(240, {{1, "13600015"}}), cnabLine(240, {{1, "13699999"}})};
    ASSERT_EQ(
        readReturnBytes(boleto, (linhas.join(QStringLiteral("\r\n")) + "\r\n").toLatin1()).toStdString(), "");
    EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->CNPJCPF()), QStringLiteral("12345678909"));
}

// Hand-made returns: CNAB 240 with the 19-digit number, the complement at 214-221 and the channel of U (a W
// after it changes nothing); CNAB 400 through the bank's own reader, an origin other than a return's giving
// the remittance's type; bad files refused with nothing applied.
TEST_F(UnicredESTest, ReturnsOfBothLayouts) {
    // Joins the records with CRLF and ends the last one too; Latin-1 keeps one byte per position.
    const auto arquivo = [](const QStringList& l) {
        return (l.join(QStringLiteral("\r\n")) + "\r\n").toLatin1();
    };
    const QString h240 = cnabLine(
        240, {{1, "13600000"}, {18, "211222333000181"}, {143, "2"}, {144, "14032025"}, {158, "000009"}});
    // The number fills positions 39 to 57, and the 1 after it is a separate field. It has 19
    // digits while the bank's size is 10, so the reader needs more room for it.
    const QString t = cnabLine(240, {{1, "1360001300001T 06"},
                                     {39, "00000000000000000061DOC-1"},
                                     {74, "10032025000000000020000"},
                                     {214, "C10"}});
    const QString u = cnabLine(
        240, {{1, "1360001300002U 06"}, {78, "000000000019850"}, {108, "333"}, {138, "1103202500000000"}});
    // The nines stand where a segment U carries its amounts, so a reader that took W for U would
    // change the values checked below.
    const QString w = cnabLine(240, {{1, "1360001300003W 06"}, {18, "99999999999999999999999999999999"}});
    const QString lote = cnabLine(240, {{1, "13600015"}});
    const QString fim = cnabLine(240, {{1, "13699999"}});
    ASSERT_EQ(readReturnBytes(boleto, arquivo({h240, t, u, w, lote, fim})).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* a = boleto.ListadeBoletos()[0];
    // All 19 digits are kept, with their leading zeros.
    EXPECT_EQ(a->NossoNumero(), QStringLiteral("0000000000000000006"));
    EXPECT_EQ(a->NumeroDocumento.trimmed(), QStringLiteral("DOC-1"));
    EXPECT_EQ(a->SeuNumero, a->NumeroDocumento);
    EXPECT_EQ(a->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(a->MotivoRejeicaoComando, QStringList{QStringLiteral("C10")});
    EXPECT_EQ(a->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("C10 - Protesto: Título precisa estar em Aberto")});
    EXPECT_EQ(a->ValorRecebido, Currency(198.50));
    EXPECT_EQ(a->CodigoLiquidacao, QStringLiteral("333"));
    EXPECT_EQ(a->CodigoLiquidacaoDescricao, QStringLiteral("333 Pix"));
    // The bank's size must be back at 10 after the read, or titles made later would be filled to
    // the wrong length.
    EXPECT_EQ(banco()->TamanhoMaximoNossoNum(), 10);

    const QString h400 = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                        {47, "PADARIA"},
                                        {77, "136"},
                                        {95, "2002250000007"},
                                        {108, "00000000123456"},
                                        {395, "000001"}});
    // The occurrence goes to positions 109 and 110 and the origin to 327 and 328; replace counts
    // from zero, hence 108 and 326.
    const auto detalhe = [](const char* ocorrencia, const char* origem) {
        QString l = cnabLine(400, {{1, "1021122233300018112345000123456"},
                                   {46, "00000000000000060"},
                                   {111, "110325DOC-1"},
                                   {147, "10032500000000200001360001   120325"},
                                   {182, "0000150"},
                                   {254, "0000000020000"},
                                   {280, "SEU-1"},
                                   {306, "0000000019850ZZ"},
                                   {395, "000002"}});
        l.replace(108, 2, QLatin1String(ocorrencia));
        l.replace(326, 2, QLatin1String(origem));
        return l;
    };
    const QString t400 = cnabLine(400, {{1, "9"}, {395, "000004"}});
    ASSERT_EQ(readReturnBytes(boleto, arquivo({h400, detalhe("06", "01"), detalhe("06", "02"), t400}))
                  .toStdString(),
              "");
    // Two and not three: the titles of the earlier return are gone from the list, so a must not be
    // used from here on.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* b = boleto.ListadeBoletos()[0];
    EXPECT_EQ(b->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(b->SeuNumero.trimmed(), QStringLiteral("SEU-1"));
    EXPECT_EQ(b->ValorDocumento(), Currency(200));
    EXPECT_EQ(b->ValorRecebido, Currency(198.50));
    EXPECT_EQ(b->ValorDespesaCobranca, Currency(1.50));
    EXPECT_EQ(b->DataCredito, QDate(2025, 3, 12));
    EXPECT_EQ(b->Liquidacao.Banco, 136);
    // Five pairs are read from position 319 on. Blank pairs become 00, and the fifth pair is the
    // origin itself, so its 01 appears among the motives.
    EXPECT_EQ(b->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("ZZ"), QStringLiteral("00"), QStringLiteral("00"),
                           QStringLiteral("00"), QStringLiteral("01")}));
    // ZZ has no description, but it keeps an empty place, so both lists can still be walked with
    // the same index.
    EXPECT_EQ(b->DescricaoMotivoRejeicaoComando.value(0), QString());
    EXPECT_EQ(b->DescricaoMotivoRejeicaoComando.value(1), QStringLiteral("00 - Sem Complemento a informar"));
    // The occurrence is 06 in both details; origin 02 alone turns this one into toRemessaBaixar.
    EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.Tipo, O::toRemessaBaixar);
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(banco()->TamanhoMaximoNossoNum(), 10);
    // A day without movement, header and trailer only: the branch and account the first detail would give
    // stay as they are.
    {
        const QString agencia = boleto.Cedente()->Agencia(), conta = boleto.Cedente()->Conta();
        boleto.LeCedenteRetorno = true;
        // The trailer still carries 000004 in a file of two records, and the file is accepted.
        EXPECT_EQ(readReturnBytes(boleto, arquivo({h400, t400})), QString());
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.Cedente()->Agencia(), agencia);
        EXPECT_EQ(boleto.Cedente()->Conta(), conta);
        // Switched off again because the bad files below must be compared with the assignor
        // already set, not supply a new one.
        boleto.LeCedenteRetorno = false;
    }

    QString outroBanco = h400;
    outroBanco.replace(76, 3, QStringLiteral("237"));
    QString outroCedente = h400;
    outroCedente.replace(107, 14, QStringLiteral("00000000654321"));
    QString outroCnpj = h240;
    // Index 18 is position 19: the kind digit at position 18 stays and only the tax id changes.
    outroCnpj.replace(18, 14, QStringLiteral("11444777000161"));
    // In order: another bank, another assignor number, a detail one character short, another CNPJ
    // in CNAB 240, and a header cut at 150 bytes with nothing after it.
    const QByteArray ruins[] = {arquivo({outroBanco, detalhe("06", "01"), t400}),
                                arquivo({outroCedente, detalhe("06", "01"), t400}),
                                arquivo({h400, detalhe("06", "01").left(399), t400}),
                                arquivo({outroCnpj, t, u, lote, fim}), arquivo({h400}).left(150)};
    for (const QByteArray& ruim : ruins) {
        // The list is emptied first, so a count of zero afterwards shows that the refused file
        // added no title.
        boleto.ListadeBoletos().Clear();
        EXPECT_FALSE(readReturnBytes(boleto, ruim).isEmpty()) << ruim.left(120).toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        // The size has to be restored on the refused paths as well, not only after a good read.
        EXPECT_EQ(banco()->TamanhoMaximoNossoNum(), 10);
    }
}

} // namespace
