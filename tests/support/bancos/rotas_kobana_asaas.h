#pragma once

// The payment integrator's and Asaas' routes on the simulation: what each refuses before it looks at a
// request (the integrator's bearer token, Asaas' key header). The answers are scripted by the tests.

#include "banco_simulador.h"

namespace talvex::test {

// Asaas: the customers and payments routes demand the account's API key in "access_token".
inline void simularAsaas(BancoSimulador& s, const std::string& chave) {
    for (const char* p : {"/customers", "/payments"})
        s.exigir(QString::fromLatin1(p), {{}, {{"access_token", chave}}});
}

} // namespace talvex::test

namespace talvex::test {

// The payment integrator: the account and billet routes demand the integrator token as a bearer.
inline void simularKobana(BancoSimulador& s, const std::string& token) {
    for (const char* p : {"/v2/ruve/accounts", "/v1/bank_billets"})
        s.exigir(QString::fromLatin1(p), {{}, {{"authorization", "Bearer " + token}}});
}

} // namespace talvex::test
