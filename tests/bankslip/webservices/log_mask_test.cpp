#include "bankslip/webservices/boleto_ws_log.h"

#include <gtest/gtest.h>

namespace {

using talvex::bankslip::ws::MascararSegredos;

TEST(MascaraLogTest, EveryShapeOfSecretIsMaskedAndTheRestKept) {
    struct Caso {
        QString entrada, esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("Header:\r\nAccept: application/json\r\nAuthorization: Bearer abc.def\r\nX: 1"),
         QStringLiteral("Header:\r\nAccept: application/json\r\nAuthorization: ********\r\nX: 1")},
        {QStringLiteral("Header Envio:Authorization: Basic Y2xp"),
         QStringLiteral("Header Envio:Authorization: ********")},
        {QStringLiteral("grant_type=password&username=op&password=p%40ss&scope=a"),
         QStringLiteral("grant_type=password&username=op&password=********&scope=a")},
        {QStringLiteral("URL: [POST] https://h/t?grant_type=x&assertion=eyJ.eyJ.sig"),
         QStringLiteral("URL: [POST] https://h/t?grant_type=x&assertion=********")},
        {QStringLiteral("https://h/v1?gw-dev-app-key=k123&x=1"),
         QStringLiteral("https://h/v1?gw-dev-app-key=********&x=1")},
        {QStringLiteral(R"({"access_token":"a\"b","expires_in":60,"refresh_token": "r"})"),
         QStringLiteral(R"({"access_token":"********","expires_in":60,"refresh_token": "********"})")},
        {QStringLiteral("<soap:Body><ns:token>t0k</ns:token><senha>s3</senha></soap:Body>"),
         QStringLiteral("<soap:Body><ns:token>********</ns:token><senha>********</senha></soap:Body>")},
        {QStringLiteral("Set-Cookie: sessao=abc; Path=/"), QStringLiteral("Set-Cookie: ********")},
        {QStringLiteral("x-api-key: k\r\nToken: t"),
         QStringLiteral("x-api-key: ********\r\nToken: ********")},
        {QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----"),
         QStringLiteral("-----BEGIN PRIVATE KEY-----********-----END PRIVATE KEY-----")},
        // Not secrets: left as they are.
        {QStringLiteral("Autenticando Token... "), QStringLiteral("Autenticando Token... ")},
        {QStringLiteral(R"({"seuNumero":"12","tokenizado":false})"),
         QStringLiteral(R"({"seuNumero":"12","tokenizado":false})")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MascararSegredos(c.entrada), c.esperado) << c.entrada.toStdString();
    // Known values wherever they appear; too short ones would mask ordinary text.
    EXPECT_EQ(MascararSegredos(QStringLiteral("erro com segredo123 e abc"),
                               {QStringLiteral("segredo123"), QStringLiteral("abc")}),
              QStringLiteral("erro com ******** e abc"));
}

} // namespace
