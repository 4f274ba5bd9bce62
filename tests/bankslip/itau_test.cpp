#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_itau.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using T = TRUVeTipoOcorrencia;

struct ItauTest : ::testing::Test {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = TRUVeTipoCobranca::cobItau,
                                 .nome = "PADARIA",
                                 .cnpj = "11222333000181",
                                 .agencia = "0810",
                                 .conta = "45312",
                                 .contaDigito = "3"});
    }

    TRUVeTitulo* titulo(const char* carteira = "109", const char* nosso = "721") {
        return novoTitulo(boleto, {.carteira = QString::fromLatin1(carteira),
                                   .nosso = QString::fromLatin1(nosso),
                                   .valor = 100,
                                   .pagador = pagadorSemEndereco("Cliente")});
    }
    TRUVeBancoItau* itau() { return static_cast<TRUVeBancoItau*>(boleto.Banco()->BancoClass()); }
};

struct Campo {
    int record, pos, len;
    const char* value;
};

void expectFields(const QStringList& r, std::initializer_list<Campo> campos) {
    for (const Campo& f : campos) {
        ASSERT_LT(f.record, r.size());
        EXPECT_EQ(at(r[f.record], f.pos, f.len).trimmed(), QString::fromUtf8(f.value))
            << "record " << f.record << " at " << f.pos;
    }
}

TEST_F(ItauTest, DacPrintedNumberBarcodeAndLine) {
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("109", "721")), QStringLiteral("109/00000721-0"));
    // A wallet of the list leaves branch and account out of the DAC ("12600000721").
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("126", "721")), QStringLiteral("126/00000721-4"));
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo("168", "721")), QStringLiteral("168/00000721-6"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("0810/45312-3"));

    const struct {
        const char* carteira;
        QDate vencimento;
        double valor;
        int fator;
        qint64 centavos;
        const char* dac;
    } casos[] = {
        {"109", QDate(2025, 2, 21), 0.01, 9999, 1, "0"},
        {"109", QDate(2025, 2, 22), 123.45, 1000, 12345, "0"},
        {"126", QDate(2025, 2, 21), 123.45, 9999, 12345, "4"},
        {"126", QDate(2025, 2, 22), 0.01, 1000, 1, "4"},
        // Wallet 168 is one of the bank's wallets whose DAC covers wallet and number only: "16800000721".
        {"168", QDate(2025, 2, 22), 0.01, 1000, 1, "6"},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo(c.carteira, "721");
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString cb = boleto.Banco()->MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(cb);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.banco, 341);
        EXPECT_EQ(d.fator, c.fator);
        EXPECT_EQ(d.valorCentavos, c.centavos);
        EXPECT_EQ(d.campoLivre.mid(0, 3), QString::fromLatin1(c.carteira));
        EXPECT_EQ(d.campoLivre.mid(3, 8), QStringLiteral("00000721"));
        EXPECT_EQ(d.campoLivre.mid(11, 1), QString::fromLatin1(c.dac));
        // Branch, account and account digit even for the wallets whose DAC leaves them out.
        EXPECT_EQ(d.campoLivre.mid(12, 10), QStringLiteral("0810453123"));
        EXPECT_EQ(d.campoLivre.right(3), QStringLiteral("000"));
        QString error;
        EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &error), cb)
            << error.toStdString();
    }
}

TEST_F(ItauTest, Cnab240SegmentsAndTrailers) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    TRUVeTitulo* simples = titulo();
    simples->EspecieDoc = QStringLiteral("dm");
    simples->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("123.456.789-09");
    simples->Sacado().SacadoAvalista.Pessoa = TRUVePessoa::pFisica;
    simples->DataBaixa = simples->Vencimento().addDays(30);
    TRUVeTitulo* multa = titulo("109", "722");
    multa->PercentualMulta = 2;
    TRUVeTitulo* baixa = titulo("109", "723");
    baixa->OcorrenciaOriginal.Tipo = T::toRemessaBaixar;
    baixa->PercentualMulta = 2;
    const QStringList r = remessaRecords(boleto);
    // headers, P Q, P Q R, P Q, trailers
    ASSERT_EQ(r.size(), 11) << r.join(QLatin1Char('\n')).toStdString();
    for (const QString& l : r)
        EXPECT_EQ(l.size(), 240);
    expectFields(r, {
                        {0, 33, 20, ""},
                        {0, 53, 5, "00810"},
                        {0, 59, 12, "000000045312"},
                        {0, 72, 1, "3"},
                        {0, 164, 3, "040"},
                        {0, 167, 5, "00000"},
                        {0, 226, 3, "000"},
                        {1, 14, 3, "030"},
                        {1, 60, 12, "000000045312"},
                        {1, 73, 1, "3"},
                        {2, 9, 6, "00001P"},
                        {2, 16, 2, "01"},
                        {2, 19, 4, "0810"},
                        {2, 31, 5, "45312"},
                        {2, 37, 1, "3"},
                        {2, 38, 3, "109"},
                        {2, 41, 8, "00000721"},
                        {2, 49, 1, "0"},
                        {2, 107, 2, "01"},
                        {2, 224, 3, "130"},
                        {3, 9, 6, "00002Q"},
                        {3, 18, 1, "1"},
                        {3, 19, 15, "000012345678909"},
                        {3, 155, 15, "000012345678909"},
                        {5, 9, 6, "00004Q"},
                        {6, 9, 6, "00005R"},
                        {6, 66, 1, "2"},
                        {6, 75, 15, "000000000000200"},
                        {7, 9, 6, "00006P"},
                        {7, 16, 2, "02"},
                        {8, 14, 1, "Q"},
                        {9, 18, 6, "000009"},
                        {9, 24, 6, "000003"},
                        {9, 30, 17, "00000000000030000"},
                        {10, 24, 6, "000011"},
                    });

    // Three titles with P and Q only: 8 records in the batch, 10 in the file.
    boleto.ListadeBoletos().Clear();
    for (const char* n : {"1", "2", "3"})
        titulo("109", n);
    const QStringList tres = remessaRecords(boleto);
    ASSERT_EQ(tres.size(), 10);
    expectFields(tres, {{8, 18, 6, "000008"}, {8, 24, 6, "000003"}, {9, 24, 6, "000010"}});
}

TEST_F(ItauTest, Cnab400RecordsAndTheTitleStaysAsTyped) {
    boleto.DataArquivo = QDate(2020, 1, 1);
    boleto.Cedente()->PIX().Chave = QStringLiteral("pix@padaria.com.br");
    TRUVeTitulo* protesto = titulo();
    protesto->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
    protesto->SetDataProtesto(protesto->Vencimento().addDays(5));
    protesto->PercentualMulta = 2;
    protesto->Sacado().Email = QStringLiteral("cliente@example.com");
    protesto->ValorDesconto2 = Currency(3);
    protesto->DataDesconto2 = QDate(2025, 3, 1);
    TRUVeTitulo* mensagem = titulo("109", "724");
    mensagem->Instrucao1 = QStringLiteral("94");
    mensagem->Mensagem =
        QStringList{QStringLiteral("Primeira linha aqui "), QStringLiteral("Segunda linha aqui")};
    mensagem->EspecieDoc = QStringLiteral("dm");
    TRUVeTitulo* avalista = titulo("109", "725");
    avalista->Instrucao1 = QStringLiteral("09");
    avalista->SetDataProtesto(avalista->Vencimento().addDays(5));
    avalista->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("123.456.789-09");
    avalista->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
    for (const char* n : {"726", "727"}) {
        TRUVeTitulo* t = titulo("102", n);
        t->Mensagem = QStringList{QStringLiteral("Pagável em qualquer banco")};
        t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    }
    titulo("126", "728");
    const QStringList r = remessaRecords(boleto);
    // header, 1 2 3 5, 1 3, 1 3 5, 61 62, 61 62, 1 3, trailer
    ASSERT_EQ(r.size(), 17) << r.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].size(), 400);
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1);
    }
    expectFields(r, {
                        {0, 1, 19, "01REMESSA01COBRANCA"},
                        {0, 27, 12, "081000453123"},
                        {0, 95, 6, "200225"},
                        {1, 1, 3, "102"},
                        {1, 4, 14, "11222333000181"},
                        {1, 63, 8, "00000721"},
                        {1, 84, 3, "109"},
                        {1, 108, 3, "I01"},
                        {1, 148, 2, "01"},
                        {1, 157, 4, "8100"},
                        {1, 392, 2, "05"},
                        {2, 1, 2, "22"},
                        {2, 11, 13, "0000000000200"},
                        {3, 1, 1, "3"},
                        {3, 2, 77, "PIX@PADARIA.COM.BR"},
                        {4, 1, 1, "5"},
                        {4, 2, 120, "CLIENTE@EXAMPLE.COM"},
                        {4, 354, 19, "0103250000000000300"},
                        {5, 148, 2, "99"},
                        {5, 157, 4, "9400"},
                        {5, 352, 40, "PRIMEIRA LINHA AQUI SEGUNDA LI"},
                        {6, 1, 1, "3"},
                        {7, 1, 17, "10300012345678909"},
                        {7, 157, 2, "09"},
                        {7, 352, 30, "AVALISTA"},
                        {8, 1, 1, "3"},
                        {9, 1, 1, "5"},
                        {9, 122, 16, "0100012345678909"},
                        {10, 1, 2, "61"},
                        {10, 15, 11, "10200000726"},
                        {10, 349, 15, "011222333000181"},
                        {11, 1, 2, "62"},
                        {11, 3, 69, "PAGÁVEL EM QUALQUER BANCO"},
                        {12, 1, 2, "61"},
                        {13, 1, 2, "62"},
                        {14, 63, 8, "00000728"},
                        {14, 84, 3, "126"},
                    });
    EXPECT_EQ(at(r[5], 382, 10), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(at(r[10], 26, 1), boleto.Banco()->MontarCampoNossoNumero(boleto.ListadeBoletos()[3]).right(1));
    // Writing leaves the titles as typed, so the same titles written twice give the same file.
    EXPECT_TRUE(protesto->Instrucao1.isEmpty());
    EXPECT_EQ(remessaRecords(boleto), r);
}

TEST_F(ItauTest, FailedRemittanceThenGoodOneGiveTheSameFile) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    titulo();
    titulo("109", "722")->PercentualMulta = 2;
    const QStringList good = remessaRecords(boleto);
    ASSERT_FALSE(good.isEmpty());
    // 120 protest days do not fit the two positions: refused, never sent as "12".
    TRUVeTitulo* bad = titulo("109", "723");
    bad->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
    bad->SetDataProtesto(bad->Vencimento().addDays(120));
    QString error;
    EXPECT_TRUE(remessaRecords(boleto, &error).isEmpty());
    EXPECT_EQ(error,
              QStringLiteral("Registro Itau segmento P, campo diasProtesto (posição 222, 2 posições): valor "
                             "120 não cabe no campo"));
    boleto.ListadeBoletos().Delete(2);
    EXPECT_EQ(remessaRecords(boleto), good);
}

// A CNAB 400 return of the bank with the given details between header and trailer.
QByteArray itauRetorno(const QStringList& detalhes, const char* header341 = "341") {
    QString h(400, QLatin1Char(' '));
    h.replace(0, 19, QStringLiteral("02RETORNO01COBRANCA"));
    h.replace(26, 12, QStringLiteral("081000453123"));
    h.replace(46, 7, QStringLiteral("PADARIA"));
    h.replace(76, 3, QString::fromLatin1(header341));
    h.replace(94, 6, QStringLiteral("140225"));
    h.replace(108, 5, QStringLiteral("00057"));
    h.replace(113, 6, QStringLiteral("150225"));
    h.replace(394, 6, QStringLiteral("000001"));
    QString t(400, QLatin1Char(' '));
    t.replace(0, 1, QStringLiteral("9"));
    return EncodeWin1252((QStringList{h} + detalhes + QStringList{t}).join(QStringLiteral("\r\n")));
}

QString itauDetalhe(const char* ocorrencia, std::initializer_list<std::pair<int, const char*>> extra = {}) {
    QString d(400, QLatin1Char(' '));
    const auto put = [&](int pos, const char* text) {
        const QString s = QString::fromUtf8(text);
        d.replace(pos - 1, s.size(), s);
    };
    put(1, "102");
    put(4, "11222333000181");
    put(83, "109000007210");
    put(109, ocorrencia);
    put(111, "100225");
    put(147, "100325");
    put(153, "0000000010000");
    put(174, "01");
    put(254, "0000000010150");
    for (const auto& [pos, text] : extra)
        put(pos, text);
    return d;
}

TEST_F(ItauTest, ReturnMotivesChannelsAndState) {
    const QStringList detalhes = {
        QString(400, QLatin1Char(' ')).replace(0, 1, QStringLiteral("3")), // before any detail: ignored
        itauDetalhe("25", {{302, "1388"}}),
        itauDetalhe("25", {{302, "0000"}, {378, "0000"}}),
        itauDetalhe("25", {{302, "1999"}}),
        itauDetalhe("03", {{378, "00080015"}}),
        itauDetalhe("03", {{378, "77"}}),
        itauDetalhe("06", {{393, "bl"}, {296, "110225"}}),
        QString(400, QLatin1Char(' ')).replace(0, 9, QStringLiteral("300020101")),
        itauDetalhe("74"),
    };
    boleto.Cedente()->Nome = QStringLiteral("PADARIA CONFIGURADA");
    boleto.LerNossoNumeroCompleto = true;
    ASSERT_EQ(readReturnBytes(boleto, itauRetorno(detalhes)).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 7);
    const auto t = [&](int i) { return boleto.ListadeBoletos()[i]; };
    EXPECT_EQ(t(0)->MotivoRejeicaoComando, QStringList{QStringLiteral("1388")});
    EXPECT_EQ(t(0)->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A MERCADORIA ESTÁ À DISPOSIÇÃO")});
    EXPECT_TRUE(t(1)->MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t(2)->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("19 - Outros Motivos")});
    EXPECT_EQ(t(3)->MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("15")}));
    EXPECT_EQ(t(3)->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"),
                           QStringLiteral("NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO")}));
    EXPECT_EQ(t(4)->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("77 - Outros Motivos")});
    EXPECT_EQ(t(5)->CodigoLiquidacaoDescricao, QStringLiteral("ITAÚ BANKLINE"));
    EXPECT_EQ(t(5)->QrCode()->emv, QStringLiteral("00020101"));
    EXPECT_EQ(t(5)->DataCredito, QDate(2025, 2, 11));
    EXPECT_EQ(t(5)->ValorRecebido, Currency(101.5));
    EXPECT_EQ(t(5)->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(t(5)->NossoNumero(), QStringLiteral("000007210"));
    EXPECT_EQ(t(6)->OcorrenciaOriginal.Tipo, T::toRetornoConfRecPedidoNegativacao);
    EXPECT_EQ(t(6)->OcorrenciaOriginal.Descricao(),
              QStringLiteral("74-Confirmação de Recebimento do Pedido de Negativação"));
    EXPECT_TRUE(t(0)->QrCode()->emv.isEmpty());
    // The nine-digit reading lasts for the reading; the assignor configured stays.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(titulo()), QStringLiteral("109/00000721-0"));
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA CONFIGURADA"));
    EXPECT_EQ(boleto.NumeroArquivo, 57);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 14));

    EXPECT_EQ(readReturnBytes(boleto, itauRetorno({itauDetalhe("06")}, "237")),
              QStringLiteral("Arquivo de retorno do banco 237 não pertence à conta do banco 341"));
    // A code outside the bank's CNAB 400 table (94 is one of its CNAB 240 codes only).
    for (const char* codigo : {"99", "94"}) {
        expectOccurrenceRefused(boleto, itauRetorno({itauDetalhe(codigo)}), 2, 109, codigo);
    }
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, itauRetorno({itauDetalhe("06")})), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA"));
}

TEST_F(ItauTest, Cnab240ReturnUsesTheBankPositions) {
    const auto line = [](std::initializer_list<std::pair<int, const char*>> parts) {
        return cnabLine(240, parts);
    };
    const QStringList lines = {
        line({{1, "34100000"}, {18, "211222333000181"}, {73, "PADARIA"}, {143, "2"}, {144, "14022025"}}),
        line({{1, "3410001300001T 02"},
              {38, "109000007210"},
              {59, "NF-0000001"},
              {74, "10032025"},
              {82, "000000000010000"}}),
        line({{1, "3410001300002U 02"}, {78, "000000000010150"}, {138, "11022025"}}),
        line({{1, "3410001300003T 74"}, {38, "126000007224"}}),
        line({{1, "34199999"}}),
    };
    boleto.LerNossoNumeroCompleto = true;
    ASSERT_EQ(readReturnBytes(boleto, EncodeWin1252(lines.join(QStringLiteral("\r\n")))).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->Carteira(), QStringLiteral("109"));
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("000007210"));
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("NF-0000001"));
    EXPECT_EQ(t->ValorDocumento(), Currency(100));
    EXPECT_EQ(t->ValorRecebido, Currency(101.5));
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, T::toRetornoRegistroConfirmado);
    EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.Tipo,
              T::toRetornoInstrucaoNegativacaoExpressaRejeitada);
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 8);
}

TEST_F(ItauTest, OccurrenceTablesByLayout) {
    TRUVeBanco* b = boleto.Banco();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(b->CodOcorrenciaToTipo(74), T::toRetornoConfRecPedidoNegativacao);
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRetornoConfEntradaNegativacao), QStringLiteral("75"));
    EXPECT_EQ(b->CodOcorrenciaToTipo(7), T::toRetornoLiquidadoParcialmente);
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoBaixaSimples), QStringLiteral("09-Baixa Simples"));
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), QString());
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(b->CodOcorrenciaToTipo(74), T::toRetornoInstrucaoNegativacaoExpressaRejeitada);
    EXPECT_EQ(b->CodOcorrenciaToTipo(7), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoConfirmaRecebimentoInstrucaoNaoNegativar),
              QStringLiteral("94-Confirma Recebimento de Instrução de não Negativar"));
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRetornoLiquidadoParcialmente), QString());
    EXPECT_EQ(itau()->CodEspecieToEspecieDoc(99), QStringLiteral("DV"));
    EXPECT_EQ(itau()->CodigoLiquidacao_Descricao(QStringLiteral("zz")), QString());
}

// Each title of the real returns against the layout's positions of the same line.
TEST(ItauReturnFixturesTest, TitlesEqualThePositions) {
    for (const char* file : {"set1/cnab400/retorno-cnab400-itau.ret", "set2/exemplos/itau.ret"}) {
        QByteArray bytes = cnabFixture(QString::fromLatin1(file));
        // The test data's beneficiary id has wrong check digits: a valid one in its place.
        const qsizetype start = bytes.indexOf('\n') + 1;
        bytes.replace(start + 1, 16, "0211222333000181");
        TRUVeBoleto b;
        b.LeCedenteRetorno = true;
        ASSERT_EQ(readReturnBytes(b, bytes), QString()) << file;
        QStringList detalhes;
        for (const QString& l : fixtureLines(bytes))
            if (l.startsWith(QLatin1Char('1')))
                detalhes << l;
        ASSERT_EQ(b.ListadeBoletos().Count(), detalhes.size()) << file;
        for (int i = 0; i < detalhes.size(); ++i) {
            const QString& l = detalhes[i];
            TRUVeTitulo* t = b.ListadeBoletos()[i];
            const auto data = [](const QString& s) {
                const QDate d = QDate::fromString(s, QStringLiteral("ddMMyy"));
                return d.isValid() ? d.addYears(100) : QDate();
            };
            EXPECT_EQ(t->NossoNumero(), at(l, 86, 8).trimmed().rightJustified(8, QLatin1Char('0')))
                << file << i;
            EXPECT_EQ(t->Carteira(), at(l, 83, 3)) << file << i;
            EXPECT_EQ(t->OcorrenciaOriginal.CodeFromReturn(), at(l, 109, 2)) << file << i;
            EXPECT_EQ(t->OcorrenciaOriginal.Tipo, b.Banco()->CodOcorrenciaToTipo(at(l, 109, 2).toInt()))
                << file;
            EXPECT_FALSE(t->OcorrenciaOriginal.Descricao().isEmpty()) << file << i;
            EXPECT_EQ(t->DataOcorrencia, data(at(l, 111, 6))) << file << i;
            EXPECT_EQ(t->Vencimento(), data(at(l, 147, 6))) << file << i;
            EXPECT_EQ(t->ValorDocumento(), Currency(at(l, 153, 13).toLongLong() / 100.0)) << file << i;
            EXPECT_EQ(t->ValorRecebido, Currency(at(l, 254, 13).toLongLong() / 100.0)) << file << i;
            EXPECT_EQ(t->ValorDespesaCobranca, Currency(at(l, 176, 13).toLongLong() / 100.0)) << file << i;
            EXPECT_EQ(t->CodigoLiquidacao, at(l, 393, 2)) << file << i;
            EXPECT_EQ(t->SeuNumero, at(l, 38, 25)) << file << i;
            QStringList motivos;
            const T tipo = t->OcorrenciaOriginal.Tipo;
            if (tipo == T::toRetornoAlegacaoDoSacado || tipo == T::toRetornoInstrucaoCancelada ||
                tipo == T::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) {
                const QString codigo = at(l, 302, 4).toInt() != 0 ? at(l, 302, 4) : at(l, 378, 4);
                if (codigo.toInt() != 0)
                    motivos << codigo;
            } else {
                for (int p : {378, 380, 382, 384})
                    if (at(l, p, 2).toInt() != 0)
                        motivos << at(l, p, 2);
            }
            EXPECT_EQ(t->MotivoRejeicaoComando, motivos) << file << i;
            EXPECT_EQ(t->DescricaoMotivoRejeicaoComando.size(), motivos.size()) << file << i;
            for (const QString& d : t->DescricaoMotivoRejeicaoComando)
                EXPECT_FALSE(d.isEmpty()) << file << i;
        }
    }
}

} // namespace
