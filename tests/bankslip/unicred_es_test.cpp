// Unicred do Brasil (136): the check digit over the number alone, its CNAB 240 headers and segment P
// changes, the CNAB 400 header name rule and detail, and its code tables.
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_unicred.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using O = TRUVeTipoOcorrencia;

struct UnicredESTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobUnicredES);
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("PADARIA");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetAgencia(QStringLiteral("1234"));
        c->AgenciaDigito = QStringLiteral("5");
        c->SetConta(QStringLiteral("12345"));
        c->ContaDigito = QStringLiteral("6");
        c->CodigoCedente = QStringLiteral("123456");
        boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
    }

    TRUVeTitulo* titulo(const char* numero) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QStringLiteral("1"));
        t->SetNossoNumero(QString::fromLatin1(numero));
        t->SetVencimento(QDate(2025, 3, 10));
        t->DataDocumento = QDate(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("DOC-1");
        t->SeuNumero = QStringLiteral("SEU-1");
        t->SetValorDocumento(Currency(200));
        t->Sacado().NomeSacado = QStringLiteral("Cliente");
        t->Sacado().CNPJCPF = QStringLiteral("12345678909");
        t->Sacado().CEP = QStringLiteral("01310100");
        return t;
    }
    TRUVeBancoClass* banco() { return boleto.Banco()->BancoClass(); }
};

// Weights 2 to 9 over the ten-digit number: remainders 1 and 0 give "0".
TEST_F(UnicredESTest, CheckDigitAndBarcode) {
    const struct {
        const char* numero;
        const char* digito;
    } casos[] = {{"6", "0"}, {"14", "0"}, {"1", "9"}};
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.numero);
        const QString numero = QString::fromLatin1(c.numero).rightJustified(10, QLatin1Char('0'));
        EXPECT_EQ(banco()->MontarCampoNossoNumero(t), numero + QLatin1Char('-') + QLatin1String(c.digito));
        const struct {
            QDate vencimento;
            double valor;
            int fator;
        } faces[] = {{QDate(2025, 2, 21), 0.01, 9999}, {QDate(2025, 2, 22), 123.45, 1000}};
        for (const auto& f : faces) {
            t->SetVencimento(f.vencimento);
            t->SetValorDocumento(Currency(f.valor));
            const QString cb = boleto.Banco()->MontarCodigoBarras(t);
            const DecodedBarcode d = decodeBarcode(cb);
            ASSERT_TRUE(d.ok) << d.error.toStdString();
            EXPECT_EQ(d.banco, 136);
            EXPECT_EQ(d.fator, f.fator);
            EXPECT_EQ(d.campoLivre, QStringLiteral("12340000123456") + numero + QLatin1String(c.digito));
            QString erro;
            EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
                << erro.toStdString();
        }
    }
}

TEST_F(UnicredESTest, Cnab240HeadersAndSegmentP) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* t = titulo("6");
    t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    QStringList l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(at(l[0], 1, 72),
              QStringLiteral("13600000         211222333000181                    01234500000000123456"));
    EXPECT_EQ(at(l[0], 73, 60).trimmed(), QStringLiteral("PADARIA                       UNICRED DO BRASIL"));
    EXPECT_EQ(at(l[0], 143, 24), QStringLiteral("120022025100000000001085"));
    EXPECT_EQ(at(l[0], 172, 20), QStringLiteral("000REMESSA-PRODUCAO "));
    EXPECT_EQ(l[1], cnabLine(240, {{1, "13600011R01  044 2011222333000181"},
                                   {54, "01234500000000123456PADARIA"},
                                   {184, "000000012002202500000000"},
                                   {208, "00"}}));
    EXPECT_EQ(at(l[2], 1, 3), QStringLiteral("136"));
    EXPECT_EQ(at(l[2], 108, 1), QStringLiteral("N"));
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
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
    t->SetDiasDeNegativacao(7);
    t->NumeroDocumento = QStringLiteral("ABCDEFGHIJKL");
    boleto.Cedente()->UF = QStringLiteral("SC");
    for (int vez = 0; vez < 2; ++vez) {
        l = remessaRecords(boleto);
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(at(l[2], 221, 3), QStringLiteral("407"));
        EXPECT_EQ(at(l[2], 63, 15), QStringLiteral("     ABCDEFGHIJ"));
    }
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("ABCDEFGHIJKL"));
    t->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Informar a propriedade DiasDeProtesto !"));
}

TEST_F(UnicredESTest, Cnab400DetailAndHeaderName) {
    TRUVeTitulo* t = titulo("6");
    t->MultaValorFixo = true;
    t->CodigoMulta = TRUVeCodigoMulta::cmPercentual;
    t->PercentualMulta = 5.5;
    t->ValorAbatimento = Currency(3);
    t->DataDesconto = QDate(1999, 12, 31);
    QStringList l = remessaRecords(boleto);
    ASSERT_EQ(l.size(), 3);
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
    EXPECT_EQ(l[1].toStdString(), esperado.toStdString());
    // The fixed amount is code 1 in the record; the title keeps its code.
    EXPECT_EQ(t->CodigoMulta, TRUVeCodigoMulta::cmPercentual);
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
    EXPECT_EQ(at(l[1], 94, 11), QStringLiteral("10000000500"));
    EXPECT_EQ(at(l[1], 109, 2), QStringLiteral("04"));
    EXPECT_EQ(at(l[1], 206, 13), QStringLiteral("0000000000300"));
    EXPECT_EQ(at(l[0], 77, 18), QStringLiteral("136UNICRED        "));
    EXPECT_EQ(banco()->Nome(), QStringLiteral("UNICRED DO BRASIL"));
}

TEST_F(UnicredESTest, CodeTables) {
    TRUVeBancoClass* b = banco();
    EXPECT_EQ(b->CodOcorrenciaToTipo(13), O::toRetornoTituloDescontado);
    EXPECT_EQ(b->CodOcorrenciaToTipo(5), O::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoProtestadoEmCartorio), QStringLiteral("11"));
    EXPECT_EQ(b->TipoOcorrenciaToCod(O::toRetornoBaixaRejeitada), QStringLiteral("99"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRemessaBaixar), QStringLiteral("02-Pedido de Baixa"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(O::toRetornoOutrasOcorrencias),
              QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoLiquidado, 2),
              QStringLiteral("02 - Pedido de Baixa"));
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(O::toRetornoLiquidado, 77),
              QStringLiteral("77 – Evento Não Mapeado"));
    EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(26), O::toRemessaProtestoAutomatico);
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaSustarProtestoBaixarTitulo), QStringLiteral("25"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(b->TipoOcorrenciaToCodRemessa(O::toRemessaCancelarInstrucaoProtestoBaixa),
              QStringLiteral("25"));
    EXPECT_EQ(TRUVeBancoUnicredES::CodigoLiquidacaoDescricao(333), QStringLiteral("333 Pix"));
    EXPECT_EQ(TRUVeBancoUnicredES::CodigoLiquidacaoDescricao(999), QString());
}

} // namespace
