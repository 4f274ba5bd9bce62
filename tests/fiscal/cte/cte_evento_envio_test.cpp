// Events sent to the loopback authority: the cancellation of the listed documents (queried first, then
// one event each), the answer written back into the request, and the processed event kept and verifying.

#include "cte_evento_teste.h"
#include "cte_simulador_fixture.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/cte/cte_ws_evento.h"
#include "fiscal/cte/evento_cte.h"

using namespace cte_simulador;

TEST_F(CTeNoSimulador, CancellingTheListSendsOneEventEachAndKeepsTheProcessedEvent) {
    Conhecimento* d = documento(12);
    ASSERT_TRUE(cte.Enviar(QStringLiteral("1"), false, true));
    const QString autorizacao = d->CTe().procCTe->nProt;
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    ASSERT_TRUE(cte.Cancelamento(QStringLiteral("Frete cobrado em duplicidade"), 3))
        << log.join('\n').toStdString();

    const auto p = ultimoPedido();
    EXPECT_EQ(QString::fromStdString(p.soapAction).remove(QLatin1Char('"')).toStdString(),
              "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4/cteRecepcaoEvento");
    EXPECT_TRUE(p.cabecalho.isEmpty());
    EXPECT_NE(p.body.find("<soap12:Body>"), std::string::npos);
    const QStringList recebidos = autoridade->eventosRecebidos();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_TRUE(recebidos[0].contains(QStringLiteral("<nProt>") + autorizacao + QStringLiteral("</nProt>")));

    const RUVeEventoCTe::TInfEventoCollectionItem& ev = *cte.EventoCTe().Evento[0];
    EXPECT_EQ(ev.RetInfEvento.cStat, 135);
    EXPECT_FALSE(ev.RetInfEvento.nProt.isEmpty());
    EXPECT_EQ(cte.EventoCTe().idLote, 3);
    const QStringList salvos = arquivos(QStringLiteral("-procEventoCTe.xml"));
    ASSERT_EQ(salvos.size(), 1);
    EXPECT_EQ(QFileInfo(salvos[0]).fileName(),
              talvex::dfe::onlyDigits(ev.InfEvento.Id) + QStringLiteral("-procEventoCTe.xml"));
    EXPECT_EQ(ev.RetInfEvento.NomeArquivo, pasta.filePath(salvos[0]));
    QString saida;
    EXPECT_TRUE(cte_teste::validoContra(QStringLiteral("cte/PL_CTe_400/procEventoCTe_v4.00.xsd"),
                                        pasta.filePath(salvos[0]), &saida))
        << saida.toStdString();
    EXPECT_TRUE(cte_teste::executarPrograma(QStringLiteral("xmlsec1"),
                                            {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                             pkiDoSimulador().caFile, QStringLiteral("--id-attr:Id"),
                                             QStringLiteral("infEvento"), pasta.filePath(salvos[0])},
                                            &saida))
        << saida.toStdString();

    // The authority now answers the key as cancelled; the document keeps its authorisation.
    ASSERT_TRUE(cte.WebServices().Consulta().Executar());
    EXPECT_EQ(cte.WebServices().Consulta().cStat(), 101);
    EXPECT_EQ(d->CTe().procCTe->nProt, autorizacao);
    EXPECT_EQ(cte.Status(), RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle);
}

TEST_F(CTeNoSimulador, CancellingAnUnknownDocumentStopsAtItsQuery) {
    documento(13);
    EXPECT_EQ(erroDe([&] { cte.Cancelamento(QStringLiteral("Frete cobrado em duplicidade")); }),
              QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ"));
    EXPECT_TRUE(autoridade->eventosRecebidos().isEmpty());
    cte.Conhecimentos().Clear();
    EXPECT_EQ(erroDe([&] { cte.Cancelamento(QStringLiteral("Frete cobrado em duplicidade")); }),
              QStringLiteral("ERRO: Nenhum CT-e Informado!"));
}

// An event for a key the authority never authorised is registered without a link (136), still true.
TEST_F(CTeNoSimulador, AnEventOfAKeyNotAuthorisedHereIsRegisteredUnlinked) {
    cte_evento::cancelamento(cte.EventoCTe());
    RUVeEventoCTe::TInfEvento& ev = cte.EventoCTe().Evento[0]->InfEvento;
    ev.CNPJ = CNPJEmitente;
    ev.chCTe = documento(14)->NumID();
    ev.detEvento.nProt = QStringLiteral("135260000000001");
    cte.Conhecimentos().Clear();
    ASSERT_TRUE(cte.EnviarEvento(8)) << log.join('\n').toStdString();
    EXPECT_EQ(cte.EventoCTe().Evento[0]->RetInfEvento.cStat, 136);
    EXPECT_EQ(cte.WebServices().EnvEvento().cStat(), 136);
}
