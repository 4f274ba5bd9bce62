// Events sent to the loopback authority: the cancellation of the listed documents (queried first, then
// one event each), the answer written back into the request, and the processed event kept and verifying.

#include "cte_evento_teste.h"
#include "cte_simulador_fixture.h"
#include "fiscal/cte/cte_ws_consulta.h"
#include "fiscal/cte/cte_ws_evento.h"
#include "fiscal/cte/evento_cte.h"

#include <QRegularExpression>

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
    // Dated now on the clock of the key's state, whatever zone the machine runs in.
    const QString dh =
        QRegularExpression(QStringLiteral("<dhEvento>([^<]*)</dhEvento>")).match(recebidos[0]).captured(1);
    EXPECT_TRUE(dh.endsWith(QLatin1String("-03:00"))) << dh.toStdString();
    EXPECT_LT(qAbs(QDateTime::fromString(dh, Qt::ISODate).secsTo(QDateTime::currentDateTimeUtc())), 300)
        << dh.toStdString();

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

// A registration with a warning (134) is a registration: kept as its processed event, the road going on to
// the next event, and a cancellation answered so succeeds.
TEST_F(CTeNoSimulador, AnEventRegisteredWithAWarningIsKeptAsRegistered) {
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    RUVeEventoCTe::TEventoCTe& lote = cte.EventoCTe();
    cte_evento::cartaCorrecao(lote);
    cte_evento::multimodal(lote);
    for (int i = 0; i < lote.Evento.Count(); ++i)
        lote.Evento[i]->InfEvento.CNPJ = CNPJEmitente;
    // Markup characters of a value stay escaped in the processed event.
    lote.Evento[0]->InfEvento.detEvento.infCorrecao[0]->valorAlterado = QStringLiteral("Galpao <B> & fundos");
    const QString alerta =
        QStringLiteral("Evento registrado e vinculado ao CT-e com alerta para situação do documento");
    autoridade->alertarEvento(cte_evento::chave(), QStringLiteral("110110"), alerta);
    ASSERT_TRUE(cte.EnviarEvento(4)) << log.join('\n').toStdString();
    ASSERT_EQ(autoridade->eventosRecebidos().size(), 2);
    const auto& a = lote.Evento[0]->RetInfEvento;
    EXPECT_EQ(a.cStat, 134);
    EXPECT_EQ(a.xMotivo, alerta);
    EXPECT_FALSE(a.nProt.isEmpty());
    EXPECT_EQ(lote.Evento[1]->RetInfEvento.cStat, 136);
    // The answer's log line, its registration time on the authority's clock.
    const QRegularExpression linha(
        QStringLiteral("^Versão Layout: 4\\.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: "
                       "SIM_CTE \r\nStatus Código: 134 \r\nStatus Descrição: ") +
        QRegularExpression::escape(alerta) +
        QStringLiteral(" \r\nRecebimento: [0-9]{2}/[0-9]{2}/[0-9]{4} "
                       "[0-9]{2}:[0-9]{2}:[0-9]{2} \r\n$"));
    EXPECT_EQ(log.filter(linha).size(), 1) << log.join(QStringLiteral("\n----\n")).toStdString();
    ASSERT_FALSE(a.NomeArquivo.isEmpty());
    EXPECT_TRUE(a.XML.contains(QStringLiteral("<cStat>134</cStat>")));
    EXPECT_TRUE(a.XML.contains(QStringLiteral("Galpao &lt;B&gt; &amp; fundos"))) << a.XML.toStdString();
    QString saida;
    EXPECT_TRUE(cte_teste::validoContra(QStringLiteral("cte/PL_CTe_400/procEventoCTe_v4.00.xsd"),
                                        a.NomeArquivo, &saida))
        << saida.toStdString();
    EXPECT_TRUE(cte_teste::executarPrograma(QStringLiteral("xmlsec1"),
                                            {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                             pkiDoSimulador().caFile, QStringLiteral("--id-attr:Id"),
                                             QStringLiteral("infEvento"), a.NomeArquivo},
                                            &saida))
        << saida.toStdString();

    Conhecimento* d = documento(15);
    ASSERT_TRUE(cte.Enviar(QStringLiteral("1"), false, true));
    autoridade->alertarEvento(d->NumID(), QStringLiteral("110111"), alerta);
    ASSERT_TRUE(cte.Cancelamento(QStringLiteral("Frete cobrado em duplicidade"), 9))
        << log.join('\n').toStdString();
    EXPECT_EQ(lote.Evento[0]->RetInfEvento.cStat, 134);
    ASSERT_TRUE(cte.WebServices().Consulta().Executar());
    EXPECT_EQ(cte.WebServices().Consulta().cStat(), 101);
}

// A registration that names another key is no answer to the event sent: the event keeps no answer, the
// road stops saying so and names the events left unsent.
TEST_F(CTeNoSimulador, AnAnswerForAnotherEventRegistersNothing) {
    RUVeEventoCTe::TEventoCTe& lote = cte.EventoCTe();
    cte_evento::cancelamento(lote);
    cte_evento::multimodal(lote);
    for (int i = 0; i < lote.Evento.Count(); ++i)
        lote.Evento[i]->InfEvento.CNPJ = CNPJEmitente;
    const QString outra = cte_evento::chave(777);
    talvex::test::SefazResposta r;
    r.body = talvex::test::SefazSimulador::envelope(
        QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4"),
        QStringLiteral(
            "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento>"
            "<tpAmb>2</tpAmb><verAplic>X</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
            "<xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>") +
            outra +
            QStringLiteral("</chCTe><tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento>"
                           "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-04-12T09:31:00-03:00</dhRegEvento>"
                           "<nProt>135260000000777</nProt></infEvento></retEventoCTe>"),
        QStringLiteral("cteRecepcaoEventoResult"));
    sefaz->responder(talvex::test::sefaz_cte::Evento, r);
    const QString erro = erroDe([&] { cte.EnviarEvento(3); });
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("A resposta da SEFAZ não traz o evento enviado (110111 sequência 1 "
                                       "do CT-e ") +
                        cte_evento::chave()))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Eventos não enviados: 110160 sequência 1")))
        << erro.toStdString();
    const auto& a = lote.Evento[0]->RetInfEvento;
    EXPECT_EQ(a.cStat, 0);
    EXPECT_TRUE(a.nProt.isEmpty());
    EXPECT_TRUE(a.XML.isEmpty());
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

namespace {

struct TipoDeEvento {
    const char* nome;
    void (*preencher)(RUVeEventoCTe::TEventoCTe&);
    // The event-type folder; the frame's type table names none for the proof of delivery and its
    // cancellation, which stay in the events' folder itself.
    const char* pasta;
    bool em300; // the 3.00 package has its detail schema
};

const TipoDeEvento tiposDeEvento[] = {
    {"cancelamento", cte_evento::cancelamento, "Cancelamento", true},
    {"carta de correção", cte_evento::cartaCorrecao, "CCe", true},
    {"EPEC", cte_evento::epec, "EPEC", true},
    {"multimodal", cte_evento::multimodal, "MultiModal", true},
    {"desacordo", cte_evento::desacordo, "PrestDesacordo", true},
    {"cancelamento do desacordo", cte_evento::cancelamentoDesacordo, "CancPrestDesacordo", false},
    {"GTV", cte_evento::gtv, "GTV", true},
    {"comprovante de entrega", cte_evento::comprovante, "Evento", true},
    {"cancelamento do comprovante", cte_evento::cancelamentoComprovante, "Evento", true},
    {"insucesso da entrega", cte_evento::insucesso, "InsucessoEntregaCTe", false},
    {"cancelamento do insucesso", cte_evento::cancelamentoInsucesso, "CancInsucessoEntregaCTe", false},
};

} // namespace

// Each type, at 4.00 and at 3.00 where that package has its detail: signed, held by the authority to the
// message and detail schemas and verified, registered, and kept as the processed event of its folder.
TEST_F(CTeNoSimulador, EveryEventTypeIsRegisteredAndKeptAsItsProcessedEvent) {
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    cte.Configuracoes().Arquivos().AdicionarLiteral = true;
    int enviados = 0;
    for (const auto v : {RUVeCTeConversao::TVersaoCTe::ve400, RUVeCTeConversao::TVersaoCTe::ve300}) {
        versao(v);
        const bool v4 = v == RUVeCTeConversao::TVersaoCTe::ve400;
        for (const TipoDeEvento& t : tiposDeEvento) {
            if (!v4 && !t.em300)
                continue;
            SCOPED_TRACE(std::string(t.nome) + (v4 ? " 4.00" : " 3.00"));
            cte.EventoCTe().Evento.Clear();
            t.preencher(cte.EventoCTe());
            RUVeEventoCTe::TInfEvento& ev = cte.EventoCTe().Evento[0]->InfEvento;
            ev.CNPJ = CNPJEmitente;
            ASSERT_TRUE(cte.EnviarEvento(++enviados)) << log.join('\n').toStdString();
            ASSERT_EQ(autoridade->eventosRecebidos().size(), enviados);
            const RUVeEventoCTe::TRetInfEvento& ret = cte.EventoCTe().Evento[0]->RetInfEvento;
            EXPECT_EQ(ret.cStat, 136);
            const QString nome = talvex::dfe::onlyDigits(ev.Id) + QStringLiteral("-procEventoCTe.xml");
            EXPECT_EQ(QFileInfo(ret.NomeArquivo).fileName(), nome);
            EXPECT_TRUE(
                ret.NomeArquivo.contains(QLatin1Char('/') + QLatin1String(t.pasta) + QLatin1Char('/')))
                << ret.NomeArquivo.toStdString();
            QString saida;
            EXPECT_TRUE(cte_teste::validoContra(
                v4 ? QStringLiteral("cte/PL_CTe_400/procEventoCTe_v4.00.xsd")
                   : QStringLiteral("cte/PL_CTe_300a_NT2022.001/procEventoCTe_v3.00.xsd"),
                ret.NomeArquivo, &saida))
                << saida.toStdString();
            EXPECT_TRUE(cte_teste::executarPrograma(
                QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), pkiDoSimulador().caFile,
                 QStringLiteral("--id-attr:Id"), QStringLiteral("infEvento"), ret.NomeArquivo},
                &saida))
                << saida.toStdString();
        }
    }
    // Off, nothing is written and the processed event is still kept.
    versao(RUVeCTeConversao::TVersaoCTe::ve400);
    cte.Configuracoes().Arquivos().SalvarEvento = false;
    const QStringList antes = arquivos();
    cte.EventoCTe().Evento.Clear();
    cte_evento::cancelamento(cte.EventoCTe());
    cte.EventoCTe().Evento[0]->InfEvento.CNPJ = CNPJEmitente;
    ASSERT_TRUE(cte.EnviarEvento(99));
    EXPECT_EQ(arquivos(), antes);
    EXPECT_TRUE(cte.EventoCTe().Evento[0]->RetInfEvento.XML.contains(QStringLiteral("<procEventoCTe")));
    EXPECT_TRUE(cte.EventoCTe().Evento[0]->RetInfEvento.NomeArquivo.isEmpty());
}

// Events of one call go one per request, in list order, each matched to its own answer; the first refusal
// stops the road with its reason and names the events left unsent.
TEST_F(CTeNoSimulador, EventsGoOneEachAndARefusalNamesTheEventsLeftUnsent) {
    RUVeEventoCTe::TEventoCTe& lote = cte.EventoCTe();
    cte_evento::cartaCorrecao(lote);
    cte_evento::cartaCorrecao(lote);
    lote.Evento[1]->InfEvento.nSeqEvento = 2;
    for (int i = 0; i < lote.Evento.Count(); ++i)
        lote.Evento[i]->InfEvento.CNPJ = CNPJEmitente;
    ASSERT_TRUE(cte.EnviarEvento(5)) << log.join('\n').toStdString();
    ASSERT_EQ(autoridade->eventosRecebidos().size(), 2);
    EXPECT_TRUE(autoridade->eventosRecebidos()[1].contains(QStringLiteral("<nSeqEvento>2</nSeqEvento>")));
    const auto& a = lote.Evento[0]->RetInfEvento;
    const auto& b = lote.Evento[1]->RetInfEvento;
    EXPECT_EQ(a.cStat, 136);
    EXPECT_EQ(b.cStat, 136);
    EXPECT_NE(a.nProt, b.nProt);
    EXPECT_NE(a.XML, b.XML);
    EXPECT_TRUE(b.XML.contains(QStringLiteral("<nSeqEvento>2</nSeqEvento>")));

    // Three events: the second refused, the first stays registered and the third is named.
    lote.Evento.Clear();
    cte_evento::cancelamento(lote);
    cte_evento::desacordo(lote);
    cte_evento::multimodal(lote);
    for (int i = 0; i < lote.Evento.Count(); ++i)
        lote.Evento[i]->InfEvento.CNPJ = CNPJEmitente;
    autoridade->recusarEvento(cte_evento::chave(), QStringLiteral("610110"), 631,
                              QStringLiteral("Rejeição: Duplicidade de evento"));
    const QString erro = erroDe([&] { cte.EnviarEvento(6); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Rejeição: Duplicidade de evento"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Eventos não enviados: 110160 sequência 1 do CT-e ") +
                              cte_evento::chave()))
        << erro.toStdString();
    EXPECT_EQ(autoridade->eventosRecebidos().size(), 4);
    EXPECT_EQ(lote.Evento[0]->RetInfEvento.cStat, 136);
    EXPECT_EQ(lote.Evento[1]->RetInfEvento.cStat, 0) << "a refusal is not a registration";
    EXPECT_EQ(lote.Evento[2]->RetInfEvento.cStat, 0);
}

// The event schema leaves the detail open: a detail its type's schema refuses is stopped before sending.
TEST_F(CTeNoSimulador, ADetailItsSchemaRefusesIsNotSent) {
    cte_evento::cancelamento(cte.EventoCTe());
    RUVeEventoCTe::TInfEvento& ev = cte.EventoCTe().Evento[0]->InfEvento;
    ev.CNPJ = CNPJEmitente;
    ev.detEvento.xJust = QStringLiteral("curta");
    const QString erro = erroDe([&] { cte.EnviarEvento(1); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")))
        << erro.toStdString();
    EXPECT_TRUE(autoridade->eventosRecebidos().isEmpty());
}

// Where an event goes and in which envelope: the key's state with "soap12" ("soap" for Mato Grosso's
// settings), the contingency places of SVC-RS and SVC-SP (which the table leaves without an address), and
// the national service for a type outside the authorising state's list, whose empty detail the event
// schema then refuses before anything is sent.
TEST_F(CTeNoSimulador, AnEventGoesToItsPlaceInItsEnvelope) {
    struct Caso {
        const char* nome;
        const char* uf;
        TRUVeTipoEmissao forma;
        TRUVeTipoEvento tipo;
        const char* rota;  // the route of the address taken; empty when there is none
        const char* texto; // in the envelope sent, or in the error when nothing is sent
    } casos[] = {
        {"São Paulo", "SP", TRUVeTipoEmissao::teNormal, TRUVeTipoEvento::teCancelamento, "CTeRecepcaoEvento",
         "<soap12:Body>"},
        {"Mato Grosso", "MT", TRUVeTipoEmissao::teNormal, TRUVeTipoEvento::teCancelamento,
         "CTeRecepcaoEvento", "<soap:Body>"},
        {"SVC-RS", "SP", TRUVeTipoEmissao::teSVCRS, TRUVeTipoEvento::teCancelamento, "", "CTe_SVC-RS_H"},
        {"SVC-SP", "SP", TRUVeTipoEmissao::teSVCSP, TRUVeTipoEvento::teCancelamento, "", "CTe_SVC-SP_H"},
        {"nacional", "SP", TRUVeTipoEmissao::teNormal, TRUVeTipoEvento::teMDFeAutorizado2,
         "CTeRecepcaoEventoAN", "detEvento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cte.Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
        cte.Configuracoes().Geral().FormaEmissao = c.forma;
        cte.EventoCTe().Evento.Clear();
        cte_evento::cancelamento(cte.EventoCTe());
        RUVeEventoCTe::TInfEvento& ev = cte.EventoCTe().Evento[0]->InfEvento;
        ev.CNPJ = CNPJEmitente;
        ev.tpEvento = c.tipo;
        const int antes = autoridade->eventosRecebidos().size();
        const QString erro = erroDe([&] { cte.EnviarEvento(1); });
        const bool enviado = autoridade->eventosRecebidos().size() > antes;
        const QString url = cte.WebServices().EnvEvento().URL;
        EXPECT_EQ(url.contains(QLatin1Char('/') + QLatin1String(c.rota) + QLatin1Char('?')) ||
                      url.endsWith(QLatin1Char('/') + QLatin1String(c.rota)),
                  *c.rota != 0)
            << url.toStdString();
        if (enviado)
            EXPECT_NE(ultimoPedido().body.find(c.texto), std::string::npos) << ultimoPedido().body;
        else
            EXPECT_TRUE(erro.contains(QLatin1String(c.texto))) << erro.toStdString();
        EXPECT_EQ(enviado, erro == QLatin1String("<sem erro>")) << erro.toStdString();
    }
}

// A cancellation of a document that lost its protocol asks the authority for it; a refused cancellation
// stops Cancelamento with the answer's reason; a usage error the log handler takes ends the road with
// false and sends nothing.
TEST_F(CTeNoSimulador, ACancellationFindsItsProtocolAndARefusalStopsWithItsReason) {
    Conhecimento* d = documento(21);
    ASSERT_TRUE(cte.Enviar(QStringLiteral("1"), false, true)) << log.join('\n').toStdString();
    const QString autorizacao = d->CTe().procCTe->nProt;
    ASSERT_FALSE(autorizacao.isEmpty());
    d->CTe().procCTe->nProt.clear();
    RUVeEventoCTe::TEventoCTe& lote = cte.EventoCTe();
    cte_evento::cancelamento(lote);
    lote.Evento[0]->InfEvento.chCTe = d->NumID();
    lote.Evento[0]->InfEvento.CNPJ = CNPJEmitente;
    lote.Evento[0]->InfEvento.detEvento.nProt.clear();
    ASSERT_TRUE(cte.EnviarEvento(2)) << log.join('\n').toStdString();
    EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.nProt, autorizacao);
    EXPECT_EQ(lote.Evento[0]->RetInfEvento.cStat, 135);

    cte.Conhecimentos().Clear();
    Conhecimento* e = documento(22);
    ASSERT_TRUE(cte.Enviar(QStringLiteral("3"), false, true)) << log.join('\n').toStdString();
    autoridade->recusarEvento(
        e->NumID(), QStringLiteral("110111"), 220,
        QStringLiteral("Rejeição: Prazo de Cancelamento Superior ao Previsto na Legislação"));
    EXPECT_EQ(erroDe([&] { cte.Cancelamento(QStringLiteral("Frete cobrado em duplicidade"), 4); }),
              QStringLiteral("Rejeição: Prazo de Cancelamento Superior ao Previsto na Legislação"));

    const int enviados = int(sefaz->requisicoes().size());
    lote.Evento.Clear();
    for (int k = 0; k < 21; ++k)
        cte_evento::cancelamento(lote);
    tratarErros = true;
    EXPECT_FALSE(cte.EnviarEvento(5));
    EXPECT_EQ(int(sefaz->requisicoes().size()), enviados);
}
