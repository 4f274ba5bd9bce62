#pragma once

// Cresol's token route on the simulation: the password grant with the beneficiary's user and password in the
// form and no Basic header. The collection answers are scripted by the tests.

#include "banco_simulador.h"

namespace talvex::test {

inline void simularCresol(BancoSimulador& s, const std::string& usuario, const std::string& senha,
                          const std::string& escopo) {
    BancoToken t;
    t.grant = "password";
    t.usuario = usuario;
    t.senha = senha;
    t.escopo = escopo;
    t.semBasic = true;
    t.token = "tok-cresol";
    s.token(QStringLiteral("/auth/realms/cresol/protocol/openid-connect/token"), t);
}

} // namespace talvex::test
