#pragma once

// The token routes and the checks of Itaú's and Santander's collection APIs on the simulation: what each bank
// refuses before it looks at a request. The answers themselves are scripted by the tests.

#include "banco_simulador.h"

namespace talvex::test {

// Itaú: client-credentials token (Basic, parameters in the body) on the token service; the four services on
// their own paths, each demanding the token, the application key and the correlation id (the client id).
inline void simularItau(BancoSimulador& s, const std::string& clientId, const std::string& secret) {
    BancoToken t;
    t.clientId = clientId;
    t.clientSecret = secret;
    t.token = "tok-itau";
    s.token(QStringLiteral("/api/oauth/token"), t);
    for (const char* servico : {"/cash_management/v2", "/pix_recebimentos_conciliacoes/v2", "/boletoscash/v2",
                                "/boletos/v3/francesas"})
        s.exigir(QString::fromLatin1(servico), {{},
                                                {{"Authorization", "Bearer " + t.token},
                                                 {"x-itau-apikey", clientId},
                                                 {"x-itau-correlationID", clientId}}});
}

// Santander: client-credentials token; every collection route demands the token and the application key (the
// client id).
inline void simularSantander(BancoSimulador& s, const std::string& clientId, const std::string& secret) {
    BancoToken t;
    t.clientId = clientId;
    t.clientSecret = secret;
    t.token = "tok-santander";
    s.token(QStringLiteral("/auth/oauth/v2/token"), t);
    s.exigir(QStringLiteral("/collection_bill_management/v2"),
             {{}, {{"Authorization", "Bearer " + t.token}, {"X-Application-Key", clientId}}});
}

} // namespace talvex::test
