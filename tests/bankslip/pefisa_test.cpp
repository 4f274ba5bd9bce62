// Pefisa: check digit with "P", barcodes and lines, the 710-character detail (against a record built from
// the bank's positions), the message record, the refusals, and the return reader with its motive texts.
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_pefisa_registros.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace prec = talvex::bankslip::pefisa;

void pefConfigurar(TRUVeBoleto& boleto) {
    TRUVeCedente* c = configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobBancoPefisa,
                                               .contaDigito = "6",
                                               .codigoCedente = "1234567",
                                               .codigoTransmissao = "123456"});
    c->Logradouro = QStringLiteral("Av B");
    c->NumeroRes = QStringLiteral("5");
    c->Cidade = QStringLiteral("Campinas");
    c->UF = QStringLiteral("SP");
    c->CEP = QStringLiteral("13000-000");
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
}

struct PefisaTest : ::testing::Test {
    TRUVeBoleto boleto;
    void SetUp() override { pefConfigurar(boleto); }
    TRUVeTitulo* titulo(const char* nosso, double valor = 123.45) {
        return novoTitulo(boleto, {.carteira = QStringLiteral("9"),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = valor,
                                   .numeroDocumento = QStringLiteral("NF%1").arg(QString::fromLatin1(nosso)),
                                   .especie = "dm",
                                   .pagador = {.email = "jose@example.com"}});
    }
};

TEST_F(PefisaTest, CheckDigitAndBarcodes) {
    // Modulus 11 over wallet and number, weights 2 to 7: remainder 1 prints "P".
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("1")), QStringLiteral("0090000000001 P"));
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("2")), QStringLiteral("0090000000002 8"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("1234/1234567"));
    TRUVeTitulo* t = titulo("2");
    expectBarcodesAcrossFactorCycle(*boleto.Banco(), t, 174, [](const QString& livre) {
        EXPECT_EQ(livre, QStringLiteral("0000012345670000000002094"));
    });
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    EXPECT_EQ(boleto.Banco()->MontarCodigoBarras(t).right(1), QStringLiteral("3"));
}

TEST_F(PefisaTest, Golden710Remittance) {
    TRUVeTitulo* t1 = titulo("1", 100.00);
    // 3 % a month on 100.00 is 0.10 a day.
    t1->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    t1->ValorMoraJuros = 3;
    t1->DataMoraJuros = QDate(2025, 3, 11);
    TRUVeTitulo* t2 = titulo("2", 200.00);
    t2->SeuNumero = QStringLiteral("S2");
    t2->NumeroDocumento.clear();
    // A fixed fine of 10.00 on 200.00 is 5 %.
    t2->MultaValorFixo = true;
    t2->PercentualMulta = 10;
    t2->Sacado().Pessoa = TRUVePessoa::pOutras;
    t2->DataDesconto2 = QDate(2025, 3, 5);
    t2->ValorDesconto2 = Currency(3);
    t2->PercentualMinPagamento = Currency(5);
    t2->QtdePagamentoParcial = 2;
    t2->Mensagem = {QStringLiteral("No boleto"), QStringLiteral("Segunda linha"), QStringLiteral("Terceira")};

    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    ASSERT_EQ(r.size(), 5) << erro.toStdString();
    const QList<int> larguras{400, 710, 710, 400, 400};
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i].size(), larguras[i]) << i;
    expectSameFields(prec::header(), r[0],
                     cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                    {27, "000001234567"},
                                    {47, "PADARIA PAO QUENTE"},
                                    {77, "174"},
                                    {95, "200225"},
                                    {387, "00000001000001"}}));
    // Past the standard 400 positions: the assignor's address, the payer's e-mail and the payment terms.
    expectSameFields(prec::detalhe(), r[1],
                     cnabLine(710, {{1, "10211222333000181123456"},
                                    {38, "NF1"},
                                    {63, "00000000001P"},
                                    {107, "0901NF1       1003250000000010000"},
                                    {148, "01N200225000000000000000100000000000000000000000000"},
                                    {206, "00000000000000100012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO      01310100SAO PAULO      SP"},
                                    {382, "000 11032500"},
                                    {395, "000002"},
                                    {401, "0211222333000181PADARIA PAO QUENTE"},
                                    {457, "AV B 5"},
                                    {497, "CAMPINAS       SP13000000JOSE@EXAMPLE.COM"},
                                    {680, "3"}}));
    // The document's number is none: the company's own stands at 111-120.
    expectSameFields(prec::detalhe(), r[2],
                     cnabLine(710, {{1, "10211222333000181123456"},
                                    {38, "S2"},
                                    {63, "000000000028"},
                                    {107, "0901S2        1003250000000020000"},
                                    {148, "01N200225000000000000000000000000000000000000000000"},
                                    {206, "00000000000009900012345678909JOSE DA SILVA"},
                                    {275, "RUA A 10"},
                                    {315, "CENTRO      01310100SAO PAULO      SP"},
                                    {382, "205 00000000"},
                                    {395, "000003"},
                                    {401, "0211222333000181PADARIA PAO QUENTE"},
                                    {457, "AV B 5"},
                                    {497, "CAMPINAS       SP13000000JOSE@EXAMPLE.COM"},
                                    {642, "0503250000000000300"},
                                    {680, "3"},
                                    {709, "02"}}));
    expectSameFields(
        prec::mensagem(), r[3],
        cnabLine(400,
                 {{1, "2SEGUNDA LINHA"}, {82, "TERCEIRA"}, {366, "S2        1003250000000020000000004"}}));
    EXPECT_EQ(r[4], cnabLine(400, {{1, "9"}, {395, "000005"}}));
}

TEST_F(PefisaTest, RefusedRemittances) {
    const struct {
        const char* caso;
        std::function<void(TRUVeBoleto&, TRUVeTitulo*)> ajuste;
        const char* mensagem;
    } casos[] = {
        {"protesto", [](TRUVeBoleto&, TRUVeTitulo* t) { t->SetDiasDeProtesto(120); },
         "NF1: 120 dias de protesto"},
        {"espécie", [](TRUVeBoleto&, TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMX"); },
         "espécie \"DMX\""},
        {"240", [](TRUVeBoleto& b, TRUVeTitulo*) { b.LayoutRemessa = TRUVeLayoutRemessa::c240; },
         "Não implementado CNAB240"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRUVeBoleto b;
        pefConfigurar(b);
        TRUVeTitulo* t = b.CriarTituloNaLista();
        t->SetCarteira(QStringLiteral("9"));
        t->SetNossoNumero(QStringLiteral("1"));
        t->SetVencimento(QDate(2025, 3, 10));
        t->SetValorDocumento(Currency(10));
        t->NumeroDocumento = QStringLiteral("NF1");
        c.ajuste(b, t);
        QString erro;
        EXPECT_TRUE(remessaRecords(b, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
}

QByteArray pefRetorno(const QStringList& detalhes, const char* conta = "000000123456") {
    QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                               {39, "1234567"},
                               {77, "174"},
                               {95, "150325"},
                               {109, "00007"},
                               {380, "170325"}});
    h.replace(26, 12, QString::fromLatin1(conta));
    return cnab400ReturnFile(h, detalhes);
}

QString pefDetalhe(const char* ocorrencia, const char* motivos, const char* protesto = " ") {
    QString l = cnabLine(400, {{1, "10211222333000181"},
                               {22, "009"},
                               {38, "S1"},
                               {71, "0000000001"},
                               {111, "140325NF1"},
                               {147, "1003250000000012345341123"},
                               {176, "0000000000150"},
                               {254, "0000000012500"},
                               {267, "0000000000055"},
                               {296, "170325"}});
    l.replace(108, 2, QString::fromLatin1(ocorrencia));
    l.replace(294, 1, QString::fromLatin1(protesto));
    l.replace(318, 10, QString::fromLatin1(motivos));
    return l;
}

TEST_F(PefisaTest, ReturnReadIntoTitles) {
    boleto.NomeArqRetorno = QStringLiteral("pefisa.ret");
    const QByteArray arquivo = pefRetorno(
        {pefDetalhe("10", "00        "), pefDetalhe("04", "          "), pefDetalhe("03", "0012AB    "),
         pefDetalhe("19", "          ", "D"), pefDetalhe("99", "          ")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 3, 15));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 3, 17));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("0000000001"));
    EXPECT_EQ(t->Carteira(), QStringLiteral("09"));
    EXPECT_EQ(t->SeuNumero.trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(t->NumeroDocumento.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(t->OcorrenciaOriginal.TextoOcorrencia(),
              QStringLiteral("10-10-Baixa comandada do cliente arquivo"));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 3, 14));
    EXPECT_EQ(t->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(t->Liquidacao.Banco, 341);
    EXPECT_EQ(t->Liquidacao.Agencia, QStringLiteral("123 "));
    EXPECT_EQ(t->ValorRecebido, Currency(125));
    EXPECT_EQ(t->ValorPago, Currency(125));
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 0.55);
    EXPECT_EQ(t->DataCredito, QDate(2025, 3, 17));

    const struct {
        int i;
        QStringList motivos;
        QStringList descricoes;
    } casos[] = {
        {0, {QStringLiteral("00")}, {QStringLiteral("0000-Baixa comandada cliente arquivo")}},
        {1, {QStringLiteral("00")}, {QStringLiteral("Sem Motivo")}},
        // Two-digit codes the four-digit table lacks read by their code; letters stay as read.
        {2,
         {QStringLiteral("00"), QStringLiteral("12"), QStringLiteral("AB")},
         {QStringLiteral("Sem Motivo"), QStringLiteral("12 - Outros Motivos"),
          QStringLiteral("AB - Outros Motivos")}},
        {3, {QStringLiteral("D")}, {QStringLiteral("D - Desprezado")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(boleto.ListadeBoletos()[c.i]->MotivoRejeicaoComando, c.motivos);
        EXPECT_EQ(boleto.ListadeBoletos()[c.i]->DescricaoMotivoRejeicaoComando, c.descricoes);
    }
    EXPECT_EQ(boleto.ListadeBoletos()[4]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("99"));
    // No code, or one outside the bank's table, refuses the file.
    for (const char* codigo : {"  ", "88"}) {
        expectOccurrenceRefused(boleto, pefRetorno({pefDetalhe(codigo, "          ")}), 2, 109, codigo);
    }
    ASSERT_EQ(readReturnBytes(boleto, arquivo), QString());
    // The bank's four-digit texts, for callers that have them; 9052 by its occurrence.
    TRUVeBanco* banco = boleto.Banco();
    EXPECT_EQ(banco->BancoClass()->CodMotivoRejeicaoToDescricao(
                  TRUVeTipoOcorrencia::toRetornoRegistroRecusado, 9052),
              QStringLiteral("9052-Data de desconto 2 inválida"));
    EXPECT_EQ(
        banco->BancoClass()->CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia::toRetornoLiquidado, 9052),
        QStringLiteral("9052-Data de desconto inválida"));
    // The divergent-payment limits' motives belong to a refused entry and a refused change of data only.
    for (const TRUVeTipoOcorrencia tipo : {TRUVeTipoOcorrencia::toRetornoRegistroRecusado,
                                           TRUVeTipoOcorrencia::toRetornoAlteracaoDadosRejeitados})
        EXPECT_EQ(banco->BancoClass()->CodMotivoRejeicaoToDescricao(tipo, 9266),
                  QStringLiteral("9266-Valor não permitido para tipo de título fatura de cartão de crédito"));
    EXPECT_EQ(
        banco->BancoClass()->CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia::toRetornoLiquidado, 9266),
        QString());
}

TEST_F(PefisaTest, BadReturnsApplyNothing) {
    const QString bom = pefDetalhe("06", "          ");
    expectReturnsRefused(
        pefConfigurar, {
                           {"outra conta", pefRetorno({bom}, "000000999996"), "campo código da empresa"},
                           {"largura", pefRetorno({bom.left(399)}), "linha 2"},
                           {"valor", pefRetorno({QString(bom).replace(152, 1, QLatin1Char('X'))}), "linha 2"},
                           {"truncado", pefRetorno({bom}).left(804), "incompleto"},
                       });
}

} // namespace
