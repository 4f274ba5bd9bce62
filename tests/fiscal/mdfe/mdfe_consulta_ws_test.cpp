// The situation query, the query of manifests not closed, cancellation and closing against the loopback
// authority.

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/mdfe/ret_cons_mdfe.h"
#include "mdfe_simulador_fixture.h"

#include <QRegularExpression>

using namespace mdfe_simulador;
using namespace RUVeEventoMDFe;

namespace {

// Runs f and gives back the text of what it raised. The component's exception is caught first to
// take its own Message(); the others give what(), read as UTF-8. A query that merely returned
// false counts as nothing raised, since its result is dropped.
QString erroDaConsulta(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(nada levantado)");
}

} // namespace

class MDFeConsulta : public MDFeNoSimulador {
protected:
    // Closes the loaded manifest with an event sent through the component.
    void encerrar(const TManifesto& m) {
        TEventoMDFe& e = mdfe.EventoMDFe();
        e.Evento.Clear();
        TInfEvento& i = e.Evento.New()->InfEvento;
        i.chMDFe = m.NumID();
        i.dhEvento = QDateTime::currentDateTime();
        i.tpEvento = TRUVeTipoEvento::teEncerramento;
        i.detEvento.nProt = m.MDFe().procMDFe().nProt;
        // An invalid QTime beside a valid date gives midnight in Qt, so dtEnc holds the day of the
        // closing alone.
        i.detEvento.dtEnc = QDateTime(QDate::currentDate(), QTime());
        i.detEvento.cUF = 41;
        i.detEvento.cMun = 4106902;
        // ASSERT_TRUE needs a void function and returns from this one alone: after a failed send
        // the calling test still runs on to its own checks.
        ASSERT_TRUE(mdfe.EnviarEvento(5));
    }
};

// One query object is read after three answers: authorised (100), cancelled (101) and closed
// (132). In the last two its protocol is the event's, while the one in the manifest must remain
// the authorisation's.
TEST_F(MDFeConsulta, AuthorisedCancelledAndClosedKeepTheAuthorisationInTheDocument) {
    TManifesto& m = autorizado(102);
    // Number and time are copied before the queries, since a query rewrites parts of procMDFe, as
    // its cStat shows below.
    const QString autorizacao = m.MDFe().procMDFe().nProt;
    const QDateTime recebido = m.MDFe().procMDFe().dhRecbto;
    RUVeMDFeWebServices::TMDFeConsulta& q = mdfe.WebServices().Consulta();

    ASSERT_TRUE(mdfe.Consultar());
    EXPECT_EQ(q.cStat(), 100);
    EXPECT_EQ(q.Protocolo(), autorizacao);

    ASSERT_TRUE(mdfe.Cancelamento(QStringLiteral("Manifesto emitido com o veiculo errado"), 3));
    const std::vector<talvex::test::SefazMDFe::EventoRecebido> ev = autoridade->eventosRecebidos();
    ASSERT_EQ(ev.size(), 1u);
    // The cancellation queried first and carried the authorisation's protocol.
    EXPECT_EQ(ev[0].tpEvento, QStringLiteral("110111"));
    EXPECT_NE(ev[0].evento.indexOf(QStringLiteral("<nProt>") + autorizacao + QStringLiteral("</nProt>")), -1);

    ASSERT_TRUE(mdfe.Consultar());
    EXPECT_EQ(q.cStat(), 101);
    const QString doCancelamento = q.Protocolo();
    EXPECT_NE(doCancelamento, autorizacao);
    EXPECT_EQ(q.procEventoMDFe().Count(), 1);
    EXPECT_EQ(m.MDFe().procMDFe().cStat, 101);
    // A cancelled manifest keeps its authorisation's number and time, never the event's.
    EXPECT_EQ(m.MDFe().procMDFe().nProt, autorizacao);
    EXPECT_EQ(m.MDFe().procMDFe().dhRecbto, recebido);

    // The list is emptied so that the next query asks about the closed manifest alone. m refers
    // into that list and is not used from here on.
    mdfe.Manifestos().Clear();
    TManifesto& fechado = autorizado(104);
    const QString autorizacaoFechado = fechado.MDFe().procMDFe().nProt;
    encerrar(fechado);
    ASSERT_TRUE(mdfe.Consultar());
    EXPECT_EQ(q.cStat(), 132);
    EXPECT_NE(q.Protocolo(), autorizacaoFechado);
    EXPECT_EQ(fechado.MDFe().procMDFe().nProt, autorizacaoFechado);
    EXPECT_NE(fechado.XMLOriginal().indexOf(QStringLiteral("<nProt>") + autorizacaoFechado), -1);
}

TEST_F(MDFeConsulta, EventFilesAndTheJoinedDocumentFollowTheSwitches) {
    TArquivosConfMDFe& a = mdfe.Configuracoes().Arquivos();
    TManifesto& m = autorizado(102);
    encerrar(m);
    const QStringList antes = arquivos();
    // An empty key asks about the loaded manifests; true asks for the events in the answer to be
    // extracted.
    ASSERT_TRUE(mdfe.Consultar(QString(), true));
    EXPECT_EQ(arquivos(), antes) << "Salvar off writes nothing";

    a.Salvar = true;
    a.SalvarEvento = true;
    ASSERT_TRUE(mdfe.Consultar(QString(), true));
    const QStringList f = arquivos();
    // mid(2) drops the leading ID of the event's Id; the file name is built on what follows, so
    // ID110112... is sought as 110112...-procEventoMDFe.xml.
    const QString id = autoridade->eventosRecebidos().back().Id.mid(2);
    EXPECT_EQ(f.filter(QStringLiteral("-MDFeDFe.xml")).size(), 1) << f.join(' ').toStdString();
    EXPECT_EQ(f.filter(id + QStringLiteral("-procEventoMDFe.xml")).size(), 1) << f.join(' ').toStdString();
    EXPECT_FALSE(mdfe.WebServices().Consulta().RetMDFeDFe().isEmpty());

    // By key with nothing loaded and no extraction: no document and no event file.
    const QString chave = m.NumID();
    // Salvar and SalvarEvento are still on, so the folder is emptied first; what is found after
    // the query could then only be its own. The list of names is taken once, before the first
    // removal.
    for (const QString& arq : arquivos())
        QFile::remove(pasta.filePath(arq));
    ASSERT_TRUE(mdfe.Consultar(chave, false));
    EXPECT_EQ(mdfe.Manifestos().Count(), 0);
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(' ').toStdString();
}

// The event's file name derives from an Id that arrives in the answer. With saving on, the event
// must still be stored, but inside evento/ and under another name.
TEST_F(MDFeConsulta, HostileEventIdNamesNoFile) {
    TArquivosConfMDFe& a = mdfe.Configuracoes().Arquivos();
    a.Salvar = a.SalvarEvento = true;
    const QString chave = mdfe_xml::chave(58, 101);
    // An answer whose event Id climbs out of the event folder.
    const QString evento =
        QStringLiteral(
            "<procEventoMDFe versao=\"3.00\"><eventoMDFe versao=\"3.00\"><infEvento "
            "Id=\"ID/../../../../../../tmp/s7-mdfe-fora-da-pasta-de-eventos-xx\"><cOrgao>35</cOrgao>"
            "<tpAmb>2</tpAmb><CNPJ>06157250000116</CNPJ><chMDFe>%1</chMDFe>"
            "<dhEvento>2024-03-16T18:20:05-03:00</dhEvento><tpEvento>110112</tpEvento>"
            "<nSeqEvento>1</nSeqEvento></infEvento></eventoMDFe></procEventoMDFe>")
            .arg(chave);
    talvex::test::SefazResposta r;
    r.body = talvex::test::SefazSimulador::envelope(
        talvex::test::sefaz_mdfe::Wsdl + QStringLiteral("MDFeConsulta"),
        QStringLiteral(
            "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
            "<verAplic>X</verAplic><cStat>132</cStat><xMotivo>Encerrado</xMotivo><cUF>35</cUF>") +
            evento + QStringLiteral("</retConsSitMDFe>"),
        QStringLiteral("mdfeConsultaMDFResult"));
    sefaz->responder(talvex::test::sefaz_mdfe::Consulta, r);
    ASSERT_TRUE(mdfe.Consultar(chave, true));
    EXPECT_FALSE(
        QFile::exists(QStringLiteral("/tmp/s7-mdfe-fora-da-pasta-de-eventos-xx-procEventoMDFe.xml")));
    const QStringList f = arquivos();
    ASSERT_EQ(f.size(), 1) << f.join(' ').toStdString();
    EXPECT_TRUE(f[0].startsWith(QStringLiteral("evento/"))) << f[0].toStdString();
    // Fourteen digits stand where the Id would be, as in 20240316182005-procEventoMDFe.xml. The
    // pattern is anchored at the start alone, leaving the ending open.
    EXPECT_TRUE(
        QFileInfo(f[0]).fileName().contains(QRegularExpression(QStringLiteral("^[0-9]{14}-procEventoMDFe"))))
        << f[0].toStdString();
}

TEST_F(MDFeConsulta, KeysAndPartialFailures) {
    EXPECT_EQ(erroDaConsulta([this] { mdfe.Consultar(QStringLiteral("3524<b>0615")); }),
              QStringLiteral("Chave \"3524<b>0615\" inválida."));
    // One digit changed breaks the check digit.
    QString chave = mdfe_xml::chave(58, 101);
    // Index 43 is the last of the key's 44 digits. A 1 becomes 2 and any other digit becomes 1, so
    // the key changes whatever digit the helper computed.
    chave[43] = chave[43] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    EXPECT_EQ(erroDaConsulta([&] { mdfe.Consultar(chave); }),
              QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
    EXPECT_EQ(erroDaConsulta([this] { mdfe.Consultar(); }),
              QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"));
    EXPECT_TRUE(pedidos("MDFeConsulta").empty());

    // Two loaded, the authority knows one: the road is not a success.
    autorizado(102);
    carregar(103);
    EXPECT_FALSE(mdfe.Consultar());
    // Both manifests are asked about in one call. The query object then shows the last answer,
    // hence 217 for 103, which was loaded second.
    EXPECT_EQ(pedidos("MDFeConsulta").size(), 2u);
    EXPECT_EQ(mdfe.WebServices().Consulta().cStat(), 217);
}

TEST_F(MDFeConsulta, NotClosedByDocumentAndAFailureShowsNothingOfThePrevious) {
    autorizado(102);
    RUVeMDFeWebServices::TMDFeConsultaMDFeNaoEnc& q = mdfe.WebServices().ConsMDFeNaoEnc();
    struct Caso {
        QString entrada, elemento;
        int cStat;
    };
    // Punctuation is stripped before sending: 06.929.383/0001-63 leaves 14 digits and goes as
    // CNPJ, 904.839.260-86 leaves 11 and goes as CPF. The open manifest authorised above belongs
    // to the CNPJ, so the CPF gets 112 and no entry.
    for (const Caso& c :
         {Caso{kEmitente, QStringLiteral("<CNPJ>06929383000163</CNPJ>"), 111},
          Caso{QStringLiteral("06.929.383/0001-63"), QStringLiteral("<CNPJ>06929383000163</CNPJ>"), 111},
          Caso{QStringLiteral("904.839.260-86"), QStringLiteral("<CPF>90483926086</CPF>"), 112}}) {
        SCOPED_TRACE(c.entrada.toStdString());
        ASSERT_TRUE(mdfe.ConsultarMDFeNaoEnc(c.entrada));
        EXPECT_EQ(q.cStat, c.cStat);
        EXPECT_NE(pedidos("MDFeConsNaoEnc").back().dados.indexOf(c.elemento), -1);
        EXPECT_EQ(q.InfMDFe().Count(), c.cStat == 111 ? 1 : 0);
    }

    talvex::test::SefazResposta erro;
    erro.status = 500;
    erro.body = "<html><body>Internal Server Error</body></html>";
    erro.contentType = "text/html";
    sefaz->responder(talvex::test::sefaz_mdfe::NaoEnc, erro);
    EXPECT_NE(erroDaConsulta([this] { mdfe.ConsultarMDFeNaoEnc(kEmitente); }),
              QStringLiteral("(nada levantado)"));
    // Without a reset q would still show the 112 and the version of the CPF query before it.
    EXPECT_EQ(q.cStat, 0);
    EXPECT_TRUE(q.xMotivo.isEmpty());
    EXPECT_TRUE(q.versao.isEmpty());
    EXPECT_EQ(q.InfMDFe().Count(), 0);
}
