#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/webservices/boleto_ws_log.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using talvex::bankslip::ws::MascararSegredos;

TEST(MascaraLogTest, EveryShapeOfSecretIsMaskedAndTheRestKept) {
    struct Caso {
        QString entrada;
        QStringList segredos; // the known values
        QString esperado;
    };
    const Caso casos[] = {
        // By name.
        {QStringLiteral("Header:\r\nAccept: application/json\r\nAuthorization: Bearer abc.def\r\nX: 1"),
         {},
         QStringLiteral("Header:\r\nAccept: application/json\r\nAuthorization: ********\r\nX: 1")},
        {QStringLiteral("Header Envio:Authorization: Basic Y2xp"), {}, QStringLiteral("Header Envio:Authorization: ********")},
        {QStringLiteral("grant_type=password&username=op&password=p%40ss&scope=a"),
         {},
         QStringLiteral("grant_type=password&username=op&password=********&scope=a")},
        {QStringLiteral("URL: [POST] https://h/t?grant_type=x&assertion=eyJ.eyJ.sig"),
         {},
         QStringLiteral("URL: [POST] https://h/t?grant_type=x&assertion=********")},
        {QStringLiteral("https://h/v1?gw-dev-app-key=k123&x=1"), {}, QStringLiteral("https://h/v1?gw-dev-app-key=********&x=1")},
        {QStringLiteral(R"({"access_token":"a\"b","expires_in":60,"refresh_token": "r"})"),
         {},
         QStringLiteral(R"({"access_token":"********","expires_in":60,"refresh_token": "********"})")},
        {QStringLiteral("<soap:Body><ns:token>t0k</ns:token><senha>s3</senha></soap:Body>"),
         {},
         QStringLiteral("<soap:Body><ns:token>********</ns:token><senha>********</senha></soap:Body>")},
        {QStringLiteral("Set-Cookie: sessao=abc; Path=/"), {}, QStringLiteral("Set-Cookie: ********")},
        {QStringLiteral("x-api-key: k\r\nToken: t"), {}, QStringLiteral("x-api-key: ********\r\nToken: ********")},
        {QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----"),
         {},
         QStringLiteral("-----BEGIN PRIVATE KEY-----********-----END PRIVATE KEY-----")},
        // camelCase names, in JSON, a form and a header line.
        {QStringLiteral(R"({"clientId":"c1","clientSecret":"s-9","accessToken":"eyJ"})"),
         {},
         QStringLiteral(R"({"clientId":"c1","clientSecret":"********","accessToken":"********"})")},
        {QStringLiteral("clientSecret=abc&x=1"), {}, QStringLiteral("clientSecret=********&x=1")},
        {QStringLiteral("AccessToken: eyJ"), {}, QStringLiteral("AccessToken: ********")},
        // Attributes, double and single quoted.
        {QStringLiteral(R"(<login usuario="op" senha="s3cr" />)"), {}, QStringLiteral(R"(<login usuario="op" senha="********" />)")},
        {QStringLiteral("<login senha = 's3cr'/>"), {}, QStringLiteral("<login senha = '********'/>")},
        // Unquoted JSON values; null stays.
        {QStringLiteral(R"({"senha": 123456, "token":abc}, "password":null)"),
         {},
         QStringLiteral(R"({"senha": ********, "token":********}, "password":null)")},
        // A scheme's credential quoted inside a message.
        {QStringLiteral("Falha: o banco recusou Bearer eyJhbGci.x-y_z= por expirado"),
         {},
         QStringLiteral("Falha: o banco recusou Bearer ******** por expirado")},
        {QStringLiteral("cabecalho basic Y2xpOnNl enviado"), {}, QStringLiteral("cabecalho basic ******** enviado")},
        // By value: the forms a known secret travels in.
        {QStringLiteral("https://h/t?chave=p%40ss%20w%2Fd&y=2 e form chave=p%40ss+w%2Fd"),
         {QStringLiteral("p@ss w/d")},
         QStringLiteral("https://h/t?chave=********&y=2 e form chave=********")},
        {QStringLiteral(R"({"k":"a\"b\\c"} <k>a&quot;b\c &amp;x</k>)"),
         {QStringLiteral("a\"b\\c"), QStringLiteral("&x")},
         QStringLiteral(R"({"k":"********"} <k>******** ********</k>)")},
        {QStringLiteral("erro com segredo123 e abc"),
         {QStringLiteral("segredo123"), QStringLiteral("abc")},
         QStringLiteral("erro com ******** e ********")},
        // Short secrets where they stand alone, never inside a longer word or number.
        {QStringLiteral("chave=7&pin 7; codigo 1777, valor 7,50"),
         {QStringLiteral("7")},
         QStringLiteral("chave=********&pin ********; codigo 1777, valor ********,50")},
        {QStringLiteral("pw [ab] e abacaxi"), {QStringLiteral("ab")}, QStringLiteral("pw [********] e abacaxi")},
        // Not secrets: left as they are.
        {QStringLiteral("Autenticando Token... "), {}, QStringLiteral("Autenticando Token... ")},
        {QStringLiteral(R"({"seuNumero":"12","tokenizado":false})"), {}, QStringLiteral(R"({"seuNumero":"12","tokenizado":false})")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MascararSegredos(c.entrada, c.segredos), c.esperado) << c.entrada.toStdString();
}

// The log file is Windows-1252: a secret with a character the code page lacks is masked before it narrows.
TEST(MascaraLogTest, SecretOutsideTheCodePageIsMaskedBeforeTheFileNarrowsIt) {
    QTemporaryDir dir;
    TRUVeBoleto boleto;
    boleto.Configuracoes().Arquivos.PathGravarRegistro = dir.path();
    boleto.Cedente()->CedenteWS().SetClientSecret(QStringLiteral("şifre-Ωmega"));
    QStringList linhas;
    boleto.Configuracoes().Arquivos.OnGravarLog = [&linhas](const QString& l, bool&) { linhas << l; };
    boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
    talvex::bankslip::ws::TBoletoWSLog log(&boleto);
    log.DoLog(QStringLiteral("Retorno Envio: 401 chave şifre-Ωmega recusada"), TNivelLog::logSimples);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0], QStringLiteral("Retorno Envio: 401 chave ******** recusada"));
}

} // namespace
