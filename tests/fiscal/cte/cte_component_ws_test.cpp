// The component's roads to the authority: the sending with its list limits and the printing of the
// confirmed documents, the query of keys, and the voiding of the configured model.

#include "cte_simulador_fixture.h"
#include "fiscal/cte/cte_ws_consulta.h"

using namespace cte_simulador;
using RUVeCTeConversao::TVersaoCTe;

TEST_F(CTeNoSimulador, SendingLimitsOfTheList) {
    struct Caso {
        int documentos;
        bool sincrono;
        QString erro;
    };
    const std::vector<Caso> casos = {
        {0, false, QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote")},
        {2, true,
         QStringLiteral(
             "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2")},
        {51, false,
         QStringLiteral(
             "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documentos);
        cte.Conhecimentos().Clear();
        for (int i = 0; i < c.documentos; ++i)
            cte.Conhecimentos().Add();
        EXPECT_EQ(erroDe([&] { cte.Enviar(QStringLiteral("1"), false, c.sincrono); }), c.erro);
        // Handled, the road still ends: nothing signed, nothing sent.
        tratarErros = true;
        EXPECT_FALSE(cte.Enviar(QStringLiteral("1"), false, c.sincrono));
        tratarErros = false;
        for (int i = 0; i < c.documentos; ++i)
            EXPECT_TRUE(cte.Conhecimentos().Items(i)->XMLOriginal().isEmpty());
    }
    EXPECT_TRUE(sefaz->requisicoes().empty());
}

TEST_F(CTeNoSimulador, SendingOneSignsChecksAndPrintsTheConfirmed) {
    DacteGravador dacte;
    cte.SetDACTE(&dacte);
    documento(321);
    EXPECT_TRUE(cte.Enviar(qint64(5), true, true));
    EXPECT_EQ(dacte.impressos, QList<int>{321});
    // Printing off: nothing printed.
    cte.Conhecimentos().Clear();
    documento(322);
    EXPECT_TRUE(cte.Enviar(qint64(6), false, true));
    EXPECT_EQ(dacte.impressos, QList<int>{321});
    cte.SetDACTE(nullptr);
}

// Fifty documents go in one 3.00 batch; the confirmed ones are printed, the refused one is not.
TEST_F(CTeNoSimulador, FiftyInOneBatch) {
    versao(TVersaoCTe::ve300);
    DacteGravador dacte;
    cte.SetDACTE(&dacte);
    autoridade->setConferirAssinatura(false);
    for (int i = 1; i <= 50; ++i)
        documento(i);
    autoridade->recusar(cte.Conhecimentos().Items(9)->NumID(), 539, QStringLiteral("Rejeição: Duplicidade"));
    // One confirmed is enough for the sending; the polling's message lists the other.
    EXPECT_EQ(erroDe([&] { cte.Enviar(QStringLiteral("9"), true, false); }), QStringLiteral("<sem erro>"));
    EXPECT_TRUE(cte.WebServices().Retorno().Msg.startsWith(
        QStringLiteral("Conhecimento(s) não confirmados:\r\n10->539")))
        << cte.WebServices().Retorno().Msg.toStdString();
    EXPECT_EQ(dacte.impressos.size(), 49);
    EXPECT_FALSE(dacte.impressos.contains(10));
    EXPECT_EQ(arquivos(QStringLiteral("-cte.xml")).size(), 49)
        << arquivos().join(QLatin1Char(' ')).toStdString();
    cte.SetDACTE(nullptr);
}

TEST_F(CTeNoSimulador, QueryingTheListIsTrueOnlyWhenEveryQuerySucceeds) {
    EXPECT_EQ(erroDe([&] { cte.Consultar(); }), QStringLiteral("ERRO: Nenhum CT-e ou Chave Informada!"));
    documento(1);
    ASSERT_TRUE(cte.Enviar(QStringLiteral("1"), false, true));
    documento(2); // never sent: unknown to the authority
    EXPECT_FALSE(cte.Consultar());
    EXPECT_EQ(cte.Conhecimentos().Count(), 2);
    // A key clears the list first.
    EXPECT_TRUE(cte.Consultar(cte.Conhecimentos().Items(0)->NumID()));
    EXPECT_EQ(cte.Conhecimentos().Count(), 0);
}

TEST_F(CTeNoSimulador, VoidingThroughTheComponentTakesItsModel) {
    versao(TVersaoCTe::ve300);
    cte.Configuracoes().Geral().SetModeloDF(RUVeCTeConversao::TModeloCTe::moCTeOS);
    EXPECT_TRUE(cte.Inutilizar(CNPJEmitente, QStringLiteral("Falha no sistema emissor"), 26, 2, 5, 9));
    EXPECT_TRUE(ultimoPedido().dados.contains(QStringLiteral("<mod>67</mod>")));
    EXPECT_EQ(arquivos(QStringLiteral("-procInutCTe.xml")).size(), 1);
}

// A shipped sample that is no document of this company: a clear refusal, nothing sent, nothing stored.
TEST_F(CTeNoSimulador, AForeignSampleIsRefusedBeforeSending) {
    const QString erro = erroDe([&] {
        cte.Conhecimentos().LoadFromFile(talvex::test::fixturePath(QStringLiteral("cte/cte_v4.00.xml")));
        cte.Enviar(QStringLiteral("1"), false, true);
    });
    EXPECT_NE(erro, QStringLiteral("<sem erro>"));
    EXPECT_FALSE(erro.trimmed().isEmpty());
    EXPECT_TRUE(sefaz->requisicoes().empty());
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(cte.Status(), RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle);
}
