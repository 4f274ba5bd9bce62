/*
 * Checks the usage hits in two ways: as parameter lists compared with exact text, and as requests
 * sent by TControllerGoogleAnalytics to a simulated collector or to a closed port. The first tests
 * fix the parameters' order, which empty values are left out, and the encoding of the body. The
 * others measure elapsed time, because sending must not hold up the caller and destroying the
 * controller may wait only briefly.
 */
#include "analytics_simulado.h"
#include "comm/comm_exceptions.h"
#include "comm/google_analytics.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

using talvex::test::AnalyticsSimulado;

namespace {

// The user id is the one common value that varies, since an empty one must drop the uid parameter
// altogether.
TValoresGoogle Valores(const QString& uid) {
    TValoresGoogle v;
    v.GooglePropertyID = QStringLiteral("UA-1-1");
    v.ClienteID = QStringLiteral("{c}");
    v.UserID = uid;
    v.ScreenResolution = QStringLiteral("1366x768");
    v.AppInfo.AppName = QStringLiteral("Talvex");
    v.AppInfo.AppVersion = QStringLiteral("1.0.2");
    v.AppInfo.AppEdition = QStringLiteral("ERP Desktop");
    return v;
}

// Joined without encoding, so that a mismatch in names, values or order can be read directly in
// the failure message.
QString Nomes(const TParametrosHit& p) {
    QStringList r;
    for (const auto& [n, v] : p)
        r << n + QLatin1Char('=') + v;
    return r.join(QLatin1Char('&'));
}

} // namespace

TEST(Analytics, ParametrosDeCadaHitNaOrdemESemVazios) {
    // Common start of the hits without a user. The hit for user 42 cannot reuse it, because uid
    // sits between cid and ul.
    const QString cabeca =
        QStringLiteral("v=1&tid=UA-1-1&cid={c}&ul=pt-br&sr=1366x768&cs=Talvex 1.0.2&cm=ERP Desktop");
    // With no label set, el disappears, yet the untouched value is still sent as ev=0: a zero
    // number does not count as empty.
    TModelGoogleAnalyticsEvent semLabel(Valores(QString()));
    semLabel.Category = QStringLiteral("Relatório");
    semLabel.Action = QStringLiteral("Imprimir");
    TModelGoogleAnalyticsEvent comUid(Valores(QStringLiteral("42")));
    comUid.Category = QStringLiteral("Recebimentos");
    comUid.Action = QStringLiteral("Imprimir");
    comUid.EventLabel = QStringLiteral("Relatório");
    comUid.EventValue = 3;
    // Only the operation is set; the category, action, label and the closing sc=end all follow
    // from it, and no ev is sent.
    TModelGoogleAnalyticsSession fim(Valores(QString()));
    fim.Operation = TOperationSession::osEnd;
    TModelGoogleAnalyticsPageView pagina(Valores(QString()));
    pagina.DocumentHostName = QStringLiteral("u-1");
    pagina.Page = QStringLiteral("CadastroClientes");
    pagina.Title = QStringLiteral("Clientes");
    TModelGoogleAnalyticsScreenView tela(Valores(QString()));
    tela.ScreenName = QStringLiteral("Agenda");
    TModelGoogleAnalyticsException erro(Valores(QString()));
    erro.Description = QStringLiteral("falhou");
    erro.isFatal = true;
    const struct {
        const TModelGoogleHit* hit;
        QString esperado;
    } casos[] = {
        {&semLabel, cabeca + QStringLiteral("&t=event&ec=Relatório&ea=Imprimir&ev=0")},
        {&comUid, QStringLiteral("v=1&tid=UA-1-1&cid={c}&uid=42&ul=pt-br&sr=1366x768&cs=Talvex 1.0.2&cm=ERP "
                                 "Desktop&t=event&ec=Recebimentos&ea=Imprimir&el=Relatório&ev=3")},
        {&fim, cabeca + QStringLiteral("&t=event&ec=Session&ea=End&el=End Session&sc=end")},
        {&pagina,
         cabeca + QStringLiteral("&an=Talvex&av=1.0.2&t=pageview&dh=u-1&dp=CadastroClientes&dt=Clientes")},
        {&tela, cabeca + QStringLiteral("&t=screenview&an=Talvex&av=1.0.2&cd=Agenda")},
        {&erro, cabeca + QStringLiteral("&t=exception&exd=falhou&exf=1")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nomes(c.hit->Parametros()), c.esperado);
    // Form-encoded in the Windows code page.
    EXPECT_TRUE(semLabel.Corpo().contains("ec=Relat%F3rio"));
}

TEST(Analytics, FimDaSessaoChegaAntesDoFimEUmServicoParadoNaoPrende) {
    AnalyticsSimulado coletor;
    {
        // The inner scope matters: leaving it destroys the controller, and the hits are read only
        // after that.
        TControllerGoogleAnalytics controle(QStringLiteral("UA-1-1"), QString());
        controle.URL = coletor.url();
        controle.StartSession().EndSession();
    }
    // The controller's end waited for both hits.
    const auto hits = coletor.hits();
    ASSERT_EQ(hits.size(), 2u);
    QStringList acoes;
    for (const auto& h : hits)
        for (const auto& [n, v] : h)
            if (n == QStringLiteral("ea"))
                acoes << v;
    // Sorted because nothing here fixes which of the two hits arrives first.
    acoes.sort();
    EXPECT_EQ(acoes, (QStringList{QStringLiteral("End"), QStringLiteral("Start")}));

    // A service that never answers holds neither the operation nor the end beyond its pause.
    coletor.atrasoMs = 3000;
    QElapsedTimer relogio;
    relogio.start();
    {
        TControllerGoogleAnalytics controle(QStringLiteral("UA-1-1"), QString());
        controle.URL = coletor.url();
        controle.EndSession();
        EXPECT_LT(relogio.elapsed(), 100);
    }
    EXPECT_LT(relogio.elapsed(), 1200);
}

TEST(Analytics, SemRedeVoltaNaHoraESemPropriedadeRecusa) {
    // Listening and closing again yields a port number on which nothing should be answering any
    // more.
    QTcpServer porta;
    ASSERT_TRUE(porta.listen(QHostAddress::LocalHost));
    const quint16 fechada = porta.serverPort();
    porta.close();
    TControllerGoogleAnalytics controle(QStringLiteral("UA-1-1"), QString());
    controle.URL = QStringLiteral("http://127.0.0.1:%1/collect").arg(fechada);
    QElapsedTimer relogio;
    relogio.start();
    controle.PageView(QStringLiteral("u-1"), QStringLiteral("Principal"), QStringLiteral("Principal"));
    EXPECT_LT(relogio.elapsed(), 100);
    // A hit that could not be delivered still counts as finished, so the wait ends with true
    // instead of running out.
    EXPECT_TRUE(controle.AguardarHits(2000));

    // Blanks count as no property id. The constructor accepts them; the refusal comes from the
    // first hit, as an exception in the caller.
    TControllerGoogleAnalytics semId(QStringLiteral("  "), QString());
    try {
        semId.StartSession();
        ADD_FAILURE() << "sent without a property id";
    } catch (const talvex::comm::EComunicacao& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Google Property ID \"TID\" não informado!"));
    }
}
