#pragma once

// The token routes and the checks of three banks' collection APIs on the simulation: what each bank refuses
// before it looks at a request. The answers themselves are scripted by the tests.

#include "banco_simulador.h"

namespace talvex::test {

// Banco do Brasil: client-credentials token (Basic, parameters in the body); every collection route demands
// the developer key in the address.
inline void simularBancoBrasil(BancoSimulador& s, const std::string& clientId, const std::string& secret,
                               const std::string& chaveApp) {
    BancoToken t;
    t.clientId = clientId;
    t.clientSecret = secret;
    t.escopo = "cobrancas.boletos-requisicao";
    t.token = "tok-bb";
    s.token(QStringLiteral("/oauth/token"), t);
    s.exigir(QStringLiteral("/cobrancas/v2/boletos"), {{{"gw-dev-app-key", chaveApp}}, {}});
}

// Banrisul: client-credentials token with the fixed scope, the credentials in the Basic header only; every
// collection route demands the beneficiary header.
inline void simularBanrisul(BancoSimulador& s, const std::string& clientId, const std::string& secret,
                            const std::string& beneficiario) {
    BancoToken t;
    t.clientId = clientId;
    t.clientSecret = secret;
    t.escopo = "boletos";
    t.somenteBasic = true;
    t.token = "tok-banrisul";
    s.token(QStringLiteral("/auth/oauth/v2/token"), t);
    s.exigir(QStringLiteral("/cobranca/v1/boletos"), {{}, {{"bergs-beneficiario", beneficiario}}});
}

// Safra: password-grant token; every collection route demands the correlation header.
inline void simularSafra(BancoSimulador& s, const std::string& clientId, const std::string& secret,
                         const std::string& usuario, const std::string& senha,
                         const std::string& correlacao) {
    BancoToken t;
    t.grant = "password";
    t.clientId = clientId;
    t.clientSecret = secret;
    t.usuario = usuario;
    t.senha = senha;
    t.token = "tok-safra";
    s.token(QStringLiteral("/gateway/v1/oauth2/token"), t);
    s.exigir(QStringLiteral("/gateway/cobrancas/v1/boletos"), {{}, {{"Safra-Correlation-ID", correlacao}}});
}

} // namespace talvex::test
