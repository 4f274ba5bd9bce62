/*
 * Sends bank slips through the REST web service client to a simulated HTTPS bank and checks both
 * ends of the exchange. The usual path is to adjust the options, add a title, program an answer
 * for a path, call Enviar, then compare the recorded requests with the title's RetornoWeb, its
 * rejections and the log. The fixture supplies the shared state: boleto, opcoes, the simulator and
 * the certificates. Options, hooks and log level are set before the send they are meant to affect.
 * Where one title serves several sends, its old results are cleared so that a check cannot pass on
 * them.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "test_paths.h"
#include "ws_test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <string>

namespace talvex::test {
namespace {

TEST_F(WebServiceTest, RequestCarriesItsHeaderLinesBodyAndMethod) {
    opcoes.configurar = [](TBoletoWSREST& w, TOAuth&) {
        // The cast is unchecked: it holds only while the service under test creates a
        // BancoTesteWriter. KeyUser, Identificador and HeadersLivres take whole "Name: value"
        // lines, while AddHeaderParam takes name and value apart.
        auto& t = static_cast<BancoTesteWriter&>(w);
        t.KeyUser() = QStringLiteral("X-Developer-Key: chave-app-123");
        t.Identificador() = QStringLiteral("X-Id-Requisicao: 42");
        t.HeadersLivres() << QStringLiteral("X-Livre-1: um") << QStringLiteral("X-Livre-2: dois");
        t.AddHeaderParam(QStringLiteral("X-Param"), QStringLiteral("p"));
    };
    // The order check further down reads the header lines back from the log, so the level is
    // raised before sending.
    boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
    titulo(QStringLiteral("João da Conceição"));
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("João da Conceição")));
    EXPECT_TRUE(boleto.Enviar());
    const BancoRequisicao r = sim->requisicoes("/boletos").at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_NE(r.body.find("Concei\xC3\xA7\xC3\xA3o"), std::string::npos); // UTF-8 on the wire
    // The order of the rows matters: the loop over the log uses the same index for the row and for
    // the line sent.
    const std::pair<const char*, const char*> linhas[] = {{"Accept", "application/json"},
                                                          {"Authorization", "Bearer tok-simulado"},
                                                          {"X-Developer-Key", "chave-app-123"},
                                                          {"X-Id-Requisicao", "42"},
                                                          {"X-Livre-1", "um"},
                                                          {"X-Livre-2", "dois"},
                                                          {"X-Param", "p"}};
    for (const auto& [nome, valor] : linhas)
        EXPECT_EQ(r.header(nome), valor) << nome;
    // The server keeps no order; the log shows the lines as they were sent, and only those.
    const QString log = lerLog();
    // The split gives "Header:" as element 0, so mid(1, 8) skips it and keeps the seven header
    // lines plus the one that follows. A new row in linhas needs the 8, the 7 in the loop and
    // value(7) raised by one.
    const qsizetype ini = log.indexOf(QStringLiteral("Header:\r\nAccept: "));
    // A miss gives -1, and the slice below would then not start at the header block.
    ASSERT_GE(ini, 0);
    const QStringList enviadas = log.mid(ini).split(QStringLiteral("\r\n")).mid(1, 8);
    // value(i) yields an empty string past the end, so a log that is too short fails the check
    // instead of reading out of range. Only names are compared, the values having been checked on
    // the received request.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(enviadas.value(i).startsWith(QLatin1String(linhas[i].first) + QLatin1Char(':')))
            << enviadas.value(i).toStdString();
    // The next line is the next log entry, with its stamp.
    EXPECT_TRUE(enviadas.value(7).contains(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d "))))
        << enviadas.value(7).toStdString();
}

// The result of Enviar and the parsing of the answer are separate outcomes. A 208 shows it: the
// send counts as not accepted, yet the bar code in the body still reaches the title. The three
// compressed cases carry the same JSON and must end like a plain 200.
TEST_F(WebServiceTest, StatusCodesAndCompressedAnswers) {
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        bool aceito;
        bool barras;
    };
    const std::string json = R"({"seuNumero":"1","boleto":{"codigoBarras":"0019"}})";
    const Caso casos[] = {
        // Nothing stored: the send did not go through.
        {"204 vazio", {204, "application/json", ""}, false, false},
        {"208", {208, "application/json", json}, false, true},
        {"gzip", {200, "application/json", json, {}, BancoCompressao::Gzip}, true, true},
        {"zlib", {200, "application/json", json, {}, BancoCompressao::Zlib}, true, true},
        {"zip", {200, "application/json", json, {}, BancoCompressao::Zip}, true, true},
    };
    titulo(QStringLiteral("1"));
    for (const Caso& c : casos) {
        // One title serves all the cases. Without this, the code stored by the 208 case would let
        // the gzip case pass even if nothing had been decompressed.
        boleto.ListadeBoletos()[0]->RetornoWeb().DadosRet.IDBoleto.CodBarras.clear();
        sim->responder(QStringLiteral("/boletos"), c.resposta);
        EXPECT_EQ(boleto.Enviar(), c.aceito) << c.nome;
        EXPECT_EQ(!boleto.ListadeBoletos()[0]->RetornoWeb().DadosRet.IDBoleto.CodBarras.isEmpty(), c.barras)
            << c.nome;
        // The title keeps the bank's own status, also for the answers that were not accepted.
        EXPECT_EQ(boleto.ListadeBoletos()[0]->RetornoWeb().HTTPResultCode, c.resposta.status) << c.nome;
        sim->reiniciar();
    }
}

TEST_F(WebServiceTest, ClientKeyAsPemTextOrFileAndAnUnreachableHost) {
    opcoes.urlServico = sim->url(QString(), true); // demands the client certificate
    titulo(QStringLiteral("1"));
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.UseCertificateHTTP = true;
    ws.SetCertificado(pki.clientCertPem);
    ws.SetChavePrivada(pki.clientKeyPem);
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("1")));
    EXPECT_TRUE(boleto.Enviar());
    EXPECT_FALSE(sim->requisicoes("/boletos").back().clientSubject.empty());

    const QString crt = dir.filePath(QStringLiteral("c.crt")), key = dir.filePath(QStringLiteral("c.key"));
    for (const auto& [nome, dados] : {std::pair{crt, pki.clientCertPem}, std::pair{key, pki.clientKeyPem}}) {
        // The file object ends with each turn of the loop, which flushes and closes it before the
        // client reads the path.
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // With the PEM held in memory emptied, the second send can find the certificate and key only
    // through the two paths set below.
    ws.SetCertificado({});
    ws.SetChavePrivada({});
    ws.ArquivoCRT = crt;
    ws.ArquivoKEY = key;
    EXPECT_TRUE(boleto.Enviar());
    // The second send must have reached the server too; its return value alone would not show
    // that.
    EXPECT_EQ(sim->requisicoes("/boletos").size(), 2u);

    // Nobody listens there.
    opcoes.urlServico = QStringLiteral("https://127.0.0.1:1");
    // The connection fails, so there is no HTTP status from a server. The client reports this as
    // 500, both in HTTPResultCode and at the start of MsgRetorno, and Enviar returns false without
    // throwing.
    EXPECT_FALSE(boleto.Enviar());
    const TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
    EXPECT_EQ(r.HTTPResultCode, 500);
    EXPECT_TRUE(r.MsgRetorno.startsWith(QStringLiteral("HTTP_Code=500"))) << r.MsgRetorno.toStdString();
}

TEST_F(WebServiceTest, LegacyPkcs12AsDataOrFileIsPresented) {
    opcoes.urlServico = sim->urlQualquerCertificado(QString());
    titulo(QStringLiteral("1"));
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("1")));
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    const QString pfx = fixturePath(QStringLiteral("certs/cert_cnpj_06157250000116_senha_minhasenha.pfx"));
    QFile f(pfx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The password is set once and stays in place for both sends, first with the container as
    // bytes and then as a path.
    ws.SetSenha(QByteArrayLiteral("minhasenha"));
    ws.SetDadosPFX(f.readAll());
    EXPECT_TRUE(boleto.Enviar());
    // Emptying the bytes leaves the path as the only source of the certificate, so the second send
    // really tests the file.
    ws.SetDadosPFX({});
    ws.SetArquivoPFX(pfx);
    EXPECT_TRUE(boleto.Enviar());
    const auto r = sim->requisicoes("/boletos");
    ASSERT_EQ(r.size(), 2u);
    // The simulator records the subject of the certificate presented. Both requests must show the
    // first eight digits from the fixture's file name, 06157250, written as 06.157.250.
    for (const BancoRequisicao& x : r)
        EXPECT_NE(x.clientSubject.find("06.157.250"), std::string::npos) << x.clientSubject;
}

// Whatever the answer, the title must end with no bar code and exactly one rejection, whose text
// names the cause. The return value of Enviar is not looked at here.
TEST_F(WebServiceTest, HostileAnswersNeverRegisterATitle) {
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        QString motivo; // part of the title's rejection
    };
    // The JSON is complete and names the right title, so the size is the only ground for refusing
    // it. The gzip case below needs its own message: its body is small on arrival and passes the
    // limit only while being expanded.
    const std::string grande = "{\"seuNumero\":\"1\",\"x\":\"" + std::string(10 * 1024 * 1024, 'a') + "\"}";
    // Compressed beforehand: 16 MB of text in a few kilobytes.
    const BancoResposta bomba{
        200, "application/json",
        BancoSimulador::gzip("{\"seuNumero\":\"1\",\"x\":\"" + std::string(16 * 1024 * 1024, 'a') + "\"}",
                             BancoCompressao::Gzip)};
    const Caso casos[] = {
        {"HTML com 200",
         {200, "text/html", "<html><body>Manutenção</body></html>"},
         QStringLiteral("não é JSON")},
        {"JSON truncado",
         {200, "application/json", R"({"seuNumero":"1","boleto":{"codigoBar)"},
         QStringLiteral("incompleta")},
        {"outro título", registrado(QStringLiteral("999")), QStringLiteral("outro título")},
        {"10 MB", {200, "application/json", grande}, QStringLiteral("limite")},
        {"bomba gzip", bomba, QStringLiteral("descompactada passou do limite")},
        {"302 para outro host",
         {302, "text/plain", "", {{"Location", "https://127.0.0.2:9/roubo"}}},
         QStringLiteral("HTTP_Code=302")},
        {"302 para http",
         {302, "text/plain", "", {{"Location", "http://127.0.0.1:9/"}}},
         QStringLiteral("redirecionou")},
        {"lento",
         {200, "application/json", "{}", {}, BancoCompressao::Nenhuma, 3000},
         QStringLiteral("Tempo limite")},
    };
    // This must stay below the 3000 delay of the last case, or its "{}" would arrive in time and
    // be refused for another reason.
    boleto.Configuracoes().WebService.TimeOut = 1500;
    titulo(QStringLiteral("1"));
    for (const Caso& c : casos) {
        // Bound before the send and read after it, so the checks rely on Enviar filling this same
        // return object.
        TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
        // The title is reused, so the list is emptied to make the count of one below belong to
        // this send alone.
        r.ListaRejeicao().Clear();
        sim->responder(QStringLiteral("/boletos"), c.resposta);
        // Taken just before sending, so that the difference counts this send's requests only.
        const size_t antes = sim->requisicoes().size();
        boleto.Enviar();
        EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        ASSERT_EQ(r.ListaRejeicao().Count(), 1) << c.nome;
        EXPECT_TRUE(r.ListaRejeicao()[0]->Mensagem.contains(c.motivo))
            << c.nome << ": " << r.ListaRejeicao()[0]->Mensagem.left(200).toStdString();
        // One token at most and the one request: a redirect is not followed anywhere.
        EXPECT_LE(sim->requisicoes().size() - antes, 2u) << c.nome;
        sim->reiniciar();
    }
}

TEST_F(WebServiceTest, HttpAddressIsRefusedBeforeAnythingIsSent) {
    // Only the token address is plain http. The refusal comes as an exception rather than as a
    // rejection on the title, and it stops the request to the https service as well.
    opcoes.urlToken = QStringLiteral("http://127.0.0.1:9/oauth/token");
    titulo(QStringLiteral("1"));
    try {
        boleto.Enviar();
        // Reached only if Enviar returns normally; without it the test would pass when nothing is
        // thrown.
        ADD_FAILURE();
    } catch (const ERUVeBoleto& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("somente https"))) << e.Message().toStdString();
    }
    // The http address is not the simulator's, so an empty list shows that the service was not
    // called after the token address was refused.
    EXPECT_TRUE(sim->requisicoes().empty());
}

// Secrets are planted in headers, query string, body, cookie and the bank's answer, then searched
// for in the log, the exception messages and MsgRetorno. Successful sends, a refused token and two
// direct uses of the token client all write to the same log before it is read once at the end.
TEST_F(WebServiceTest, NoSecretReachesTheLogTheMessagesOrTheReturns) {
    // The last entry is the base64 of "client:secret", the form used by Basic authorization. A
    // search for the plain secret would not find it.
    const QStringList segredos = {
        QStringLiteral("segredo-cliente-XYZ"),
        QStringLiteral("tok-simulado"),
        QStringLiteral("chave-app-123"),
        QStringLiteral("senha-do-certificado"),
        QStringLiteral("senha-do-operador"),
        QStringLiteral("proxy-senha-777"),
        QString::fromLatin1(QByteArray("cliente-1:segredo-cliente-XYZ").toBase64())};
    boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.SetSenha(QByteArrayLiteral("senha-do-certificado"));
    ws.ProxyPass = QStringLiteral("proxy-senha-777");
    boleto.Cedente()->CedenteWS().SetKeyUser(QStringLiteral("chave-app-123"));
    opcoes.configurar = [](TBoletoWSREST& w, TOAuth& o) {
        static_cast<BancoTesteWriter&>(w).KeyUser() = QStringLiteral("gw-dev-app-key: chave-app-123");
        w.AddHeaderParam(QStringLiteral("x-api-key"), QStringLiteral("chave-app-123"));
        o.AddHeaderParam(QStringLiteral("Cookie"), QStringLiteral("sessao=tok-simulado"));
    };
    opcoes.caminho = QStringLiteral("/boletos?gw-dev-app-key=chave-app-123");
    opcoes.dados = [](TRUVeTitulo*, QString& corpo, TMetodoHTTP&) {
        corpo = QStringLiteral(R"({"seuNumero":"1","password":"senha-do-operador","token":"tok-simulado"})");
    };
    titulo(QStringLiteral("1"));
    // The bank echoes secrets back and sets a cookie.
    BancoResposta eco = registrado(QStringLiteral("1"));
    eco.body = R"({"seuNumero":"1","access_token":"tok-simulado","boleto":{"codigoBarras":"1"}})";
    eco.headers = {{"Set-Cookie", "sessao=tok-simulado; Path=/"}};
    sim->responder(QStringLiteral("/boletos"), eco);
    EXPECT_TRUE(boleto.Enviar());

    // The failure paths, at the token and at the service.
    BancoToken recusa;
    // From here on the token request is refused, which makes both calls below take their failure
    // path.
    recusa.status = 401;
    sim->token(QStringLiteral("/oauth/token"), recusa);
    QString mensagens;
    // Neither block fails by itself if nothing is thrown. The check that mensagens is not empty
    // covers that, since a search in an empty text would prove nothing.
    try {
        boleto.Enviar();
    } catch (const ERUVeException& e) {
        mensagens += e.Message();
    }
    try {
        QString t;
        QDateTime v;
        boleto.GerarTokenAutenticacao(t, v);
    } catch (const ERUVeException& e) {
        mensagens += e.Message();
    }
    EXPECT_FALSE(mensagens.isEmpty());

    // The password grant in the query string and the JWT assertion, logged by the token client itself.
    const BancoToken senha = tokenPorSenha();
    sim->token(QStringLiteral("/oauth/senha"), senha);
    // Both token clients below hold a pointer to this object, so it is declared first and
    // destroyed last.
    talvex::bankslip::ws::THTTPSend http;
    http.CAFile = pki.caFile;
    TOAuth porSenha(&http, &boleto);
    porSenha.URL().URLHomologacao = sim->url(QStringLiteral("/oauth/senha"));
    porSenha.ParamsOAuth = QStringLiteral("grant_type=password&username=operador&password=senha-do-operador");
    EXPECT_TRUE(porSenha.GerarToken());
    BancoToken jwt;
    jwt.grant = "urn:ietf:params:oauth:grant-type:jwt-bearer";
    jwt.certificadoJwtPem = pki.clientCertPem;
    jwt.token = "tok-do-jwt";
    sim->token(QStringLiteral("/oauth/jwt"), jwt);
    // This key signs the assertion and has to match the certificate given to the simulator above,
    // so it is set before GerarToken.
    ws.SetChavePrivada(pki.clientKeyPem);
    TOAuth porJwt(&http, &boleto);
    porJwt.URL().URLHomologacao = sim->url(QStringLiteral("/oauth/jwt"));
    porJwt.AuthorizationType = TpAuthorizationType::atJWT;
    porJwt.SetGrantType(QString::fromStdString(jwt.grant));
    // With atJWT this field holds the claims as JSON, not form parameters as in the password grant
    // above.
    porJwt.ParamsOAuth = QStringLiteral(R"({"iss":"cliente-1","exp":1900000000})");
    EXPECT_TRUE(porJwt.GerarToken());
    EXPECT_EQ(sim->requisicoes("/oauth/jwt").back().erro, "");
    const QString assertion =
        QString::fromStdString(sim->requisicoes("/oauth/jwt").back().form.at("assertion"));

    const TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
    const QString log = lerLog();
    // Proves that the header was logged and masked; otherwise the missing token could just mean
    // that nothing was written.
    EXPECT_TRUE(log.contains(QStringLiteral("Authorization: ********")));
    // A JWT is header.payload.signature, so section 2 is the signature, the part that makes the
    // assertion usable.
    EXPECT_FALSE(log.contains(assertion.section(QLatin1Char('.'), 2)));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-do-jwt")));
    // The slice starts beyond the BEGIN line and ends within the first 64-character line of
    // base64, so no line break can hide a match.
    EXPECT_FALSE(log.contains(QString::fromLatin1(pki.clientKeyPem.mid(40, 40))));
    for (const QString& s : segredos) {
        EXPECT_FALSE(log.contains(s)) << s.toStdString();
        EXPECT_FALSE(mensagens.contains(s)) << s.toStdString();
        EXPECT_FALSE(r.MsgRetorno.contains(s)) << s.toStdString();
    }
}

} // namespace
} // namespace talvex::test
