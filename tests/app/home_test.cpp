#include "app/atualizacao_sistema.h"
#include "app/frm_home.h"
#include "app/home_painel.h"

#include "loopback_smtp.h"
#include "mime_reader.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "test_db.h"
#include "test_pki.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using talvex::app::TConfigHome;
using talvex::app::TContaDia;
using talvex::app::TContextoHome;
using talvex::app::TFinancasDia;
using talvex::test::TestDatabase;
namespace painel = talvex::app::painel;

namespace {

// The JSON string a script assigns after "<id>").<prop> = ", decoded.
QString atribuido(const QString& script, const QString& id) {
    const int i = script.indexOf(QStringLiteral("\"%1\")").arg(id));
    if (i < 0)
        return QStringLiteral("<ausente>");
    const int igual = script.indexOf(QStringLiteral(" = "), i);
    int fim = igual + 3;
    // The string ends at the first unescaped quote after the opening one.
    for (fim = igual + 4; fim < script.size(); ++fim) {
        if (script[fim] == QLatin1Char('\\')) {
            ++fim;
            continue;
        }
        if (script[fim] == QLatin1Char('"'))
            break;
    }
    const QString literal = script.mid(igual + 3, fim - igual - 2);
    const QJsonDocument d =
        QJsonDocument::fromJson((QStringLiteral("[") + literal + QStringLiteral("]")).toUtf8());
    return d.isArray() ? d.array().at(0).toString() : QStringLiteral("<inválido: %1>").arg(literal);
}

struct Servidor {
    httplib::Server s;
    int porta = 0;
    std::thread t;
    Servidor() {
        porta = s.bind_to_any_port("127.0.0.1");
        t = std::thread([this] { s.listen_after_bind(); });
        while (!s.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~Servidor() {
        s.stop();
        t.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta); }
};

TEST(HomeScripts, FinanceRowsAndTotalsWithHostileNames) {
    TFinancasDia vazio;
    const QString s0 = painel::ScriptFinancas(vazio);
    EXPECT_EQ(atribuido(s0, QStringLiteral("contasPagarTable")),
              QStringLiteral("<tr><td colspan=\"3\">Nenhuma conta a pagar hoje.</td></tr>"));
    EXPECT_EQ(atribuido(s0, QStringLiteral("contasReceberTable")),
              QStringLiteral("<tr><td colspan=\"3\">Nenhuma conta a receber hoje.</td></tr>"));
    for (const char* id : {"totalPagar", "totalReceber", "saldoDia"})
        EXPECT_EQ(atribuido(s0, QString::fromLatin1(id)), QStringLiteral("R$ 0,00")) << id;

    TFinancasDia dia;
    const QDate hoje(2026, 12, 16);
    const QString nomes[] = {QStringLiteral("Bar do \"Zé\""), QStringLiteral("C:\\pasta"),
                             QStringLiteral("</script><script>alert(1)</script>"),
                             QStringLiteral("<img src=x onerror=alert(1)>")};
    for (const QString& n : nomes)
        dia.Receber << TContaDia{hoje, n, 1234567}; // 123,4567 each
    dia.Pagar << TContaDia{hoje, QStringLiteral("Fornecedor & Cia"), 20000000};
    dia.TotalReceber = 4 * 1234567;
    dia.TotalPagar = 20000000;
    const QString s = painel::ScriptFinancas(dia);
    EXPECT_FALSE(s.contains(QStringLiteral("</script>")));
    EXPECT_FALSE(s.contains(QStringLiteral("<img")));
    const QString receber = atribuido(s, QStringLiteral("contasReceberTable"));
    EXPECT_TRUE(receber.contains(QStringLiteral("<td>Bar do &quot;Zé&quot;</td>"))) << receber.toStdString();
    EXPECT_TRUE(receber.contains(QStringLiteral("<td>C:\\pasta</td>")));
    EXPECT_TRUE(receber.contains(QStringLiteral("&lt;img src=x onerror=alert(1)&gt;")));
    EXPECT_TRUE(receber.contains(QStringLiteral("<td>16/12</td>")));
    EXPECT_TRUE(receber.contains(QStringLiteral("<td>R$ 123,46</td>")));
    EXPECT_EQ(atribuido(s, QStringLiteral("totalReceber")), QStringLiteral("R$ 493,83"));
    EXPECT_EQ(atribuido(s, QStringLiteral("totalPagar")), QStringLiteral("R$ 2.000,00"));
    EXPECT_EQ(atribuido(s, QStringLiteral("saldoDia")), QStringLiteral("R$ -1.506,17"));
    EXPECT_TRUE(
        atribuido(s, QStringLiteral("contasPagarTable")).contains(QStringLiteral("Fornecedor &amp; Cia")));
}

TEST(HomeScripts, QuotesWeatherAndStatus) {
    QString script, erro;
    ASSERT_TRUE(
        painel::ScriptCotacoes(R"({"USDBRL":{"bid":"5.4321"},"EURBRL":{"bid":"6.01"}})", &script, &erro));
    EXPECT_EQ(atribuido(script, QStringLiteral("dolarCotacao")), QStringLiteral("R$ 5,4321"));
    EXPECT_EQ(atribuido(script, QStringLiteral("euroCotacao")), QStringLiteral("R$ 6,01"));
    // A quote that tries to leave its string stays text.
    ASSERT_TRUE(
        painel::ScriptCotacoes(R"({"USDBRL":{"bid":"\"; x=\""},"EURBRL":{"bid":"1"}})", &script, &erro));
    EXPECT_EQ(atribuido(script, QStringLiteral("dolarCotacao")), QStringLiteral("R$ \"; x=\""));
    EXPECT_FALSE(painel::ScriptCotacoes("não é json", &script, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(painel::ScriptCotacoes(R"({"USDBRL":{}})", &script, &erro));

    struct Caso {
        const char* resposta;
        const char* texto;
    } clima[] = {
        {R"({"current_weather":{"temperature":23.4,"weathercode":2}})", "23°C e Parcialmente nublado"},
        {R"({"current_weather":{"temperature":-0.6,"weathercode":71}})", "-1°C e Nevasca"},
        {R"({"current_weather":{"temperature":30,"weathercode":1234}})", "30°C e Condição desconhecida"},
        {R"({"current_weather":{"weathercode":2}})", ""},
        {"<html>", ""},
    };
    for (const Caso& c : clima)
        EXPECT_EQ(painel::TextoClima(c.resposta), QString::fromUtf8(c.texto)) << c.resposta;
    EXPECT_EQ(atribuido(painel::ScriptClima(QStringLiteral("23°C e Parcialmente nublado")),
                        QStringLiteral("climaLocal")),
              QStringLiteral("<strong> 23°C e Parcialmente nublado</strong>"));
    EXPECT_EQ(atribuido(painel::ScriptClima(QString()), QStringLiteral("climaLocal")),
              QStringLiteral("Erro ao buscar clima."));
    EXPECT_EQ(painel::ScriptStatus(QStringLiteral("statusWhatsapp"), true),
              QStringLiteral("atualizarStatus(\"statusWhatsapp\", \"Ativo\", \"#008000\");"));
    EXPECT_EQ(painel::ScriptStatus(QStringLiteral("statusTEF"), false),
              QStringLiteral("atualizarStatus(\"statusTEF\", \"Não Ativo\", \"#8B0000\");"));
    EXPECT_EQ(
        painel::UrlClima(QStringLiteral("https://clima.exemplo/"), -23.55, -46.6333),
        QStringLiteral(
            "https://clima.exemplo/v1/forecast?latitude=-23.550000&longitude=-46.633300&current_weather=true"
            "&temperature_unit=celsius&timezone=America%2FSao_Paulo"));
    const QString pagina = painel::CarregarPagina();
    EXPECT_TRUE(pagina.contains(QStringLiteral("<title>Painel Talvex</title>")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("data:image/png;base64,iVBOR")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("[[LOGO_BASE64]]")));
}

class HomeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("home"));
        const QDate hoje = QDate::currentDate();
        auto d = [](const QDate& x) { return QStringLiteral("'%1'").arg(x.toString(Qt::ISODate)); };
        s_db->exec(QStringLiteral(
            "insert into \"CADCLI\" (\"CODCLI\", \"NOME\") values (701, 'Ana \"A\" Lima'), (702, 'Bruno')"));
        s_db->exec(QStringLiteral(
            "insert into \"CADFORN\" (\"CODFORN\", \"NOMEFANT\") values (801, 'Atacado Sul')"));
        s_db->exec(QStringLiteral(
                       "insert into \"VCTOVENDA\" (\"CODCLI\", \"VCTO\", \"VALOR\", \"NP\") values "
                       "(701, %1::timestamp + time '10:30', 100.5, 0), (702, %1, 50, 1), (702, %2, 70, 0), "
                       "(null, %1, 9.5, 0)")
                       .arg(d(hoje), d(hoje.addDays(1))));
        s_db->exec(
            QStringLiteral("insert into \"VCTOCOMPRA\" (\"CODFORN\", \"VCTO\", \"VALOR\", \"NP\") values "
                           "(801, %1, 30, 0), (801, %2, 40, 0)")
                .arg(d(hoje), d(hoje.addDays(-1))));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    TContextoHome contexto() const {
        TContextoHome c;
        c.Usuario = QStringLiteral("maria");
        c.RazaoSocial = QStringLiteral("Padaria Modelo Ltda");
        c.Cnpj = QStringLiteral("11.222.333/0001-81");
        c.Host = s_db->server().host;
        c.Porta = s_db->server().port;
        c.Banco = s_db->name();
        c.Login = s_db->server().user;
        c.Senha = s_db->server().password;
        return c;
    }
    // Scripts that set an element, in order.
    static QStringList scriptsDe(const TFrmHome& h, const QString& id) {
        QStringList r;
        for (const QString& s : h.ScriptsExecutados)
            if (s.contains(QStringLiteral("\"%1\"").arg(id)))
                r << s;
        return r;
    }
    static inline std::unique_ptr<TestDatabase> s_db;
};

TEST_F(HomeTest, TodaysFinanceOnItsOwnConnectionByPermission) {
    TDBConnection c(QUuid::createUuid().toString());
    const TContextoHome ctx = contexto();
    c.HostName = ctx.Host;
    c.Port = ctx.Porta;
    c.Database = ctx.Banco;
    c.User = ctx.Login;
    c.Password = ctx.Senha;
    c.Connect();
    const TFinancasDia dia = talvex::app::LerFinancasDia(c, QDate::currentDate());
    ASSERT_EQ(dia.Receber.size(), 2); // the paid one and tomorrow's are out; the one without customer is in
    EXPECT_EQ(dia.TotalReceber, 1100000);
    ASSERT_EQ(dia.Pagar.size(), 1);
    EXPECT_EQ(dia.TotalPagar, 300000);

    struct Caso {
        std::optional<QString> permissao;
        bool mostra;
    } casos[] = {
        {std::nullopt, true}, {QStringLiteral("S"), true}, {QStringLiteral("N"), false}, {QString(), false}};
    for (const Caso& caso : casos) {
        TContextoHome cx = contexto();
        cx.PermissaoFinancas = caso.permissao;
        TFrmHome home(nullptr, cx, TConfigHome{}, false);
        home.CarregarPagina();
        home.ReceberMensagem(QStringLiteral("DOM_READY_UPDATE_DATA"));
        ASSERT_TRUE(home.AguardarTarefas(20000));
        const QStringList fin = scriptsDe(home, QStringLiteral("saldoDia"));
        ASSERT_EQ(fin.size(), caso.mostra ? 1 : 0)
            << caso.permissao.value_or(QStringLiteral("<sem linha>")).toStdString();
        if (caso.mostra) {
            EXPECT_EQ(atribuido(fin[0], QStringLiteral("totalReceber")), QStringLiteral("R$ 110,00"));
            EXPECT_EQ(atribuido(fin[0], QStringLiteral("saldoDia")), QStringLiteral("R$ 80,00"));
            EXPECT_TRUE(atribuido(fin[0], QStringLiteral("contasReceberTable"))
                            .contains(QStringLiteral("Ana &quot;A&quot; Lima")));
        }
    }
}

TEST_F(HomeTest, StatusesAndServicesOnlineRefusedAndSilent) {
    Servidor servicos;
    servicos.s.Get("/json/last/USD-BRL,EUR-BRL", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"USDBRL":{"bid":"5.10"},"EURBRL":{"bid":"5.90"}})", "application/json");
    });
    std::string latitude;
    servicos.s.Get("/v1/forecast", [&](const httplib::Request& q, httplib::Response& r) {
        latitude = q.get_param_value("latitude");
        r.set_content(R"({"current_weather":{"temperature":23.4,"weathercode":2}})", "application/json");
    });
    // A server that takes the connection and never answers.
    Servidor mudo;
    mudo.s.Get(".*", [](const httplib::Request&, httplib::Response&) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
    });
    // A port nobody listens on.
    int fechada = 0;
    {
        Servidor s;
        fechada = s.porta;
    }
    struct Caso {
        const char* nome;
        QString base;
        const char* dolar;
        const char* clima;
    } casos[] = {
        {"no ar", servicos.url(), "R$ 5,10", "<strong> 23°C e Parcialmente nublado</strong>"},
        {"recusado", QStringLiteral("http://127.0.0.1:%1").arg(fechada), "Cotação indisponível",
         "Erro ao buscar clima."},
        {"mudo", mudo.url(), "Cotação indisponível", "Erro ao buscar clima."},
        {"sem endereço", QString(), "Cotação indisponível", "Erro ao buscar clima."},
    };
    for (const Caso& c : casos) {
        ScopedScriptedDialogs dialogos; // none may appear
        TConfigHome config;
        config.UrlCotacao = c.base;
        config.UrlClima = c.base;
        config.Latitude = -23.5;
        config.Longitude = -46.6;
        config.TempoLimiteMs = 800;
        TContextoHome cx = contexto();
        cx.WhatsappAtivo = true;
        cx.PermissaoFinancas = QStringLiteral("N");
        TFrmHome home(nullptr, cx, config, false);
        home.CarregarPagina();
        home.ReceberMensagem(QStringLiteral("DOM_READY_UPDATE_DATA"));
        ASSERT_TRUE(home.AguardarTarefas(10000)) << c.nome;
        ASSERT_EQ(scriptsDe(home, QStringLiteral("dolarCotacao")).size(), 1) << c.nome;
        EXPECT_EQ(
            atribuido(scriptsDe(home, QStringLiteral("dolarCotacao"))[0], QStringLiteral("dolarCotacao")),
            QString::fromUtf8(c.dolar))
            << c.nome;
        ASSERT_EQ(scriptsDe(home, QStringLiteral("climaLocal")).size(), 1) << c.nome;
        EXPECT_EQ(atribuido(scriptsDe(home, QStringLiteral("climaLocal"))[0], QStringLiteral("climaLocal")),
                  QString::fromUtf8(c.clima))
            << c.nome;
        EXPECT_TRUE(home.ScriptsExecutados.contains(
            QStringLiteral("atualizarStatus(\"statusWhatsapp\", \"Ativo\", \"#008000\");")));
        EXPECT_TRUE(home.ScriptsExecutados.contains(
            QStringLiteral("atualizarStatus(\"statusTEF\", \"Não Ativo\", \"#8B0000\");")));
        EXPECT_TRUE(dialogos->Shown().empty()) << c.nome;
    }
    EXPECT_EQ(latitude, "-23.500000"); // the default location of the settings
}

TEST_F(HomeTest, TheRequestMailGoesOutBeforeTheThanksAndNotWithoutAMailbox) {
    QTemporaryDir dir;
    const auto pki = talvex::test::makeTestPki(dir.path());
    talvex::test::LoopbackSmtpServer smtp(talvex::test::LoopbackSmtpServer::Mode::ImplicitTls,
                                          pki.serverCertFile, pki.serverKeyFile);
    smtp.setAccepted(QStringLiteral("suporte@talvex.test"), QStringLiteral("s3nh@"));
    TConfigHome config;
    config.SmtpHost = QStringLiteral("127.0.0.1");
    config.SmtpPorta = QString::number(smtp.port());
    config.SmtpRemetente = QStringLiteral("suporte@talvex.test");
    config.SmtpDestinatario = QStringLiteral("comercial@talvex.test");
    config.SmtpSenha = QStringLiteral("s3nh@");
    config.SmtpCaFile = pki.caFile;
    {
        TFrmHome home(nullptr, contexto(), config, false);
        ScopedScriptedDialogs dlg;
        int mensagensNaHora = -1;
        dlg->OnUnscripted = nullptr;
        dlg->Answer(IDOK);
        // The thanks box is shown only after the server holds the mail.
        auto anterior = TFrmHome::OnEnviarEmail;
        TFrmHome::OnEnviarEmail = [&](const TConfigHome& c, const talvex::app::TEmailSolicitacao& e) {
            anterior(c, e);
            mensagensNaHora = int(smtp.messages().size());
        };
        home.ReceberMensagem(QStringLiteral("SOLICITAR_DEMO_TEF"));
        TFrmHome::OnEnviarEmail = anterior;
        ASSERT_EQ(smtp.messages().size(), 1);
        EXPECT_EQ(mensagensNaHora, 1);
        const auto mensagem = talvex::test::parseMime(smtp.messages()[0].data);
        QString dados;
        for (const auto* parte : mensagem.leaves())
            dados += QString::fromUtf8(parte->body);
        EXPECT_EQ(talvex::test::decodeHeader(mensagem.header("subject")),
                  QStringLiteral("Solicitação integração TEF"));
        EXPECT_TRUE(smtp.messages()[0].overTls);
        EXPECT_TRUE(smtp.messages()[0].rcptTo.join(' ').contains(QStringLiteral("comercial@talvex.test")));
        EXPECT_TRUE(dados.contains(
            QStringLiteral("Empresa: Padaria Modelo Ltda  CNPJ: 11.222.333/0001-81  Usuário: maria")))
            << dados.toStdString();
        ASSERT_EQ(dlg->Shown().size(), 1u);
        EXPECT_EQ(dlg->Shown()[0].title, QStringLiteral("Integração TEF"));
        EXPECT_TRUE(dlg->Shown()[0].text.endsWith(QStringLiteral("integração TEF.")));
    }
    {
        TConfigHome semCaixa = config;
        semCaixa.SmtpHost.clear();
        TFrmHome home(nullptr, contexto(), semCaixa, false);
        ScopedScriptedDialogs dlg;
        dlg->Answer(mrOk);
        home.ReceberMensagem(QStringLiteral("SOLICITAR_DEMO_WHATSAPP"));
        EXPECT_EQ(smtp.messages().size(), 1);
        ASSERT_EQ(dlg->Messages().size(), 1);
        EXPECT_TRUE(dlg->Messages()[0].contains(QStringLiteral("não foi enviada")));
    }
    {
        TConfigHome senhaErrada = config;
        senhaErrada.SmtpSenha = QStringLiteral("outra");
        TFrmHome home(nullptr, contexto(), senhaErrada, false);
        ScopedScriptedDialogs dlg;
        dlg->Answer(mrOk);
        home.ReceberMensagem(QStringLiteral("SOLICITAR_DEMO_WHATSAPP"));
        ASSERT_EQ(dlg->Messages().size(), 1);
        EXPECT_TRUE(dlg->Messages()[0].startsWith(QStringLiteral("Não foi possível enviar a solicitação: ")));
    }
}

TEST_F(HomeTest, HeaderUpdatePanelAndRestart) {
    TContextoHome cx = contexto();
    cx.UltimoAcesso = QDateTime(QDate(2026, 12, 15), QTime(18, 5));
    TFrmHome home(nullptr, cx, TConfigHome{}, false);
    EXPECT_EQ(home.LabelAcesso->text(), QStringLiteral("Usuário: maria"));
    EXPECT_EQ(home.LabelEmpresa->text(),
              QStringLiteral("Empresa: Padaria Modelo Ltda\nCNPJ: 11.222.333/0001-81\n"
                             "Último acesso: 15/12/2026 18:05"));
    home.MostrarResultadoAtualizacao(QStringLiteral("O sistema está atualizado! Versão: 100504|Continuar"));
    EXPECT_FALSE(home.btnReiniciar->isVisibleTo(&home));
    home.MostrarResultadoAtualizacao(
        QStringLiteral("Atualização concluída com sucesso! O sistema deve ser reiniciado.|Reiniciar"));
    EXPECT_TRUE(home.btnReiniciar->isVisibleTo(&home));
    EXPECT_EQ(home.lblUpdate->text(),
              QStringLiteral("Atualização concluída com sucesso! O sistema deve ser reiniciado."));
    EXPECT_TRUE(home.lblUpdate->styleSheet().contains(QStringLiteral("color")));

    QTemporaryDir dir;
    const QString marca = QDir(dir.path()).filePath(QStringLiteral("iniciado"));
    const QString stub = QDir(dir.path()).filePath(QStringLiteral("programa"));
    QFile f(stub);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool encerrado = false;
    home.ProgramaReinicio = stub;
    home.OnEncerrar = [&] { encerrado = true; };
    home.btnReiniciar->click();
    EXPECT_TRUE(encerrado);
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(marca) && t.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marca));
}

// The real page in its view: the page posts its ready message once loaded, the scripts it gets are what it
// shows, its tabs open by their links and its request links reach the program.
TEST_F(HomeTest, TheRealPageShowsTheTexts) {
    Servidor servicos;
    servicos.s.Get("/v1/forecast", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"current_weather":{"temperature":23.4,"weathercode":2}})", "application/json");
    });
    servicos.s.Get("/json/last/USD-BRL,EUR-BRL", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"USDBRL":{"bid":"5.4321"},"EURBRL":{"bid":"6.0123"}})", "application/json");
    });
    TConfigHome config;
    config.UrlClima = servicos.url();
    config.UrlCotacao = servicos.url();
    config.SuporteTelefone = QStringLiteral("(11) 4000-1234");
    config.SuporteEmail = QStringLiteral("suporte@talvex.test");
    config.SuporteWhatsapp = QStringLiteral("(11) 94000-1234");
    TContextoHome cx = contexto();
    cx.TefAtivo = true;
    TFrmHome home(nullptr, cx, config, true);
    home.resize(1000, 700);
    home.CarregarPagina();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && (scriptsDe(home, QStringLiteral("climaLocal")).isEmpty() ||
                                   scriptsDe(home, QStringLiteral("saldoDia")).isEmpty() ||
                                   scriptsDe(home, QStringLiteral("dolarCotacao")).isEmpty())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        home.AguardarTarefas(50);
    }
    ASSERT_FALSE(scriptsDe(home, QStringLiteral("climaLocal")).isEmpty())
        << "a página não avisou que carregou";
    home.AguardarTarefas(10000);
    const talvex::app::TPaginaInicio& p = home.Pagina;
    EXPECT_EQ(p.Texto(QStringLiteral("climaLocal")), QStringLiteral("23°C e Parcialmente nublado"));
    EXPECT_EQ(p.Texto(QStringLiteral("statusTEF")), QStringLiteral("Ativo"));
    EXPECT_TRUE(p.Estilo(QStringLiteral("statusTEF")).contains(QStringLiteral("#008000")));
    EXPECT_TRUE(p.Estilo(QStringLiteral("statusTEF")).contains(QStringLiteral("bold")));
    EXPECT_EQ(p.Texto(QStringLiteral("statusWhatsapp")), QStringLiteral("Não Ativo"));
    EXPECT_EQ(p.Texto(QStringLiteral("saldoDia")), QStringLiteral("R$ 80,00"));
    EXPECT_TRUE(p.Texto(QStringLiteral("contasReceberTable")).contains(QStringLiteral("Ana \"A\" Lima")));
    EXPECT_FALSE(p.Texto(QStringLiteral("dataAtual")).isEmpty());
    EXPECT_EQ(p.Texto(QStringLiteral("dolarCotacao")), QStringLiteral("R$ 5,4321"));
    EXPECT_EQ(p.Endereco(QStringLiteral("suporteWhatsapp")), QStringLiteral("https://wa.me/11940001234"));

    // What the view draws: the open tab only, "Novidades / Integrações" at start.
    ASSERT_NE(home.edgbrwsr, nullptr);
    const auto visto = [&] { return home.edgbrwsr->toPlainText(); };
    EXPECT_TRUE(visto().contains(QStringLiteral("TEF (cartões):")));
    EXPECT_FALSE(visto().contains(QStringLiteral("R$ 80,00")));
    emit home.edgbrwsr->anchorClicked(QUrl(QStringLiteral("aba:financas")));
    EXPECT_TRUE(visto().contains(QStringLiteral("R$ 80,00")));
    EXPECT_TRUE(visto().contains(QStringLiteral("Ana \"A\" Lima")));
    EXPECT_FALSE(visto().contains(QStringLiteral("TEF (cartões):")));
    emit home.edgbrwsr->anchorClicked(QUrl(QStringLiteral("aba:suporte")));
    EXPECT_TRUE(visto().contains(QStringLiteral("23°C e Parcialmente nublado")));
    EXPECT_TRUE(visto().contains(QStringLiteral("(11) 4000-1234")));
    EXPECT_TRUE(visto().contains(QStringLiteral("R$ 6,0123")));
    // The logo is drawn from the page's own data address.
    const QString logo = QRegularExpression(QStringLiteral("src=\"(data:image/png;base64,[^\"]+)\""))
                             .match(painel::CarregarPagina())
                             .captured(1);
    ASSERT_FALSE(logo.isEmpty());
    EXPECT_FALSE(home.edgbrwsr->document()->resource(QTextDocument::ImageResource, QUrl(logo)).isNull());

    // A request link is the page's message: without a mailbox it says so.
    {
        ScopedScriptedDialogs dlg;
        dlg->Answer(mrOk);
        emit home.edgbrwsr->anchorClicked(QUrl(QStringLiteral("talvex:SOLICITAR_DEMO_TEF")));
        ASSERT_EQ(dlg->Messages().size(), 1);
        EXPECT_TRUE(dlg->Messages()[0].contains(QStringLiteral("não foi enviada")));
    }
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        emit home.edgbrwsr->anchorClicked(QUrl(QStringLiteral("aba:financas")));
        home.show();
        QCoreApplication::processEvents();
        home.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("inicio.png")));
    }
}

// The page applies exactly the statements the program writes, whatever the texts hold, and refuses the rest
// whole.
TEST(HomePagina, ScriptsAppliedAndOthersRefused) {
    talvex::app::TPaginaInicio p;
    p.Carregar(painel::CarregarPagina(), QDate(2026, 12, 16));
    EXPECT_EQ(p.Texto(QStringLiteral("dataAtual")), QStringLiteral("Quarta-feira, 16 de dezembro de 2026"));
    EXPECT_EQ(p.Abas(), (QStringList{QStringLiteral("financas"), QStringLiteral("suporte"),
                                     QStringLiteral("novidades")}));
    EXPECT_EQ(p.AbaAberta(), QStringLiteral("novidades"));
    EXPECT_EQ(p.Texto(QStringLiteral("totalPagar")), QStringLiteral("R$ 0,00"));

    TFinancasDia dia;
    dia.Receber << TContaDia{QDate(2026, 12, 16), QStringLiteral("</span><b>x</b> \\ \"y\""), 10000};
    dia.TotalReceber = 10000;
    ASSERT_TRUE(p.Executar(painel::ScriptFinancas(dia)));
    EXPECT_TRUE(
        p.Texto(QStringLiteral("contasReceberTable")).contains(QStringLiteral("</span><b>x</b> \\ \"y\"")));
    EXPECT_EQ(p.Texto(QStringLiteral("saldoDia")), QStringLiteral("R$ 1,00"));
    // A name that looks like markup stays text in the page.
    EXPECT_FALSE(p.Html().contains(QStringLiteral("<b>x</b>")));
    ASSERT_TRUE(p.Executar(painel::ScriptStatus(QStringLiteral("statusWhatsapp"), false)));
    EXPECT_EQ(p.Estilo(QStringLiteral("statusWhatsapp")),
              QStringLiteral("color:#8B0000; font-weight:normal"));
    ASSERT_TRUE(p.Executar(painel::ScriptClima(QString())));
    EXPECT_EQ(p.Texto(QStringLiteral("climaLocal")), QStringLiteral("Erro ao buscar clima."));

    struct Caso {
        const char* script;
    } recusados[] = {
        {"alert(1);"},
        {"document.getElementById(\"naoExiste\").textContent = \"x\";"},
        {"document.getElementById(\"saldoDia\").outerHTML = \"x\";"},
        {"document.getElementById(\"saldoDia\").textContent = \"sem fim;"},
        {"document.getElementById(\"saldoDia\").textContent = 'aspas simples';"},
        // The first statement is good, the second not: nothing is applied.
        {"document.getElementById(\"saldoDia\").textContent = \"R$ 9,99\"; eval(\"x\");"},
    };
    for (const Caso& c : recusados) {
        QString erro;
        EXPECT_FALSE(p.Executar(QString::fromUtf8(c.script), &erro)) << c.script;
        EXPECT_FALSE(erro.isEmpty()) << c.script;
        EXPECT_EQ(p.Texto(QStringLiteral("saldoDia")), QStringLiteral("R$ 1,00")) << c.script;
    }
    // An element left open in a page is named.
    EXPECT_THROW(p.Carregar(QStringLiteral("<p id=\"a\">sem fim")), ERUVeException);
}

} // namespace
