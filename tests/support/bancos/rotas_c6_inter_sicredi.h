#pragma once

// The token routes and the checks of C6's, Inter's and Sicredi's collection APIs on the simulation: what
// each bank refuses before it looks at a request. The answers themselves are scripted by the tests.

#include "banco_simulador.h"

namespace talvex::test {

// C6: client-credentials token; every slip route demands the partner identifier header.
inline void simularC6(BancoSimulador& s, const std::string& clientId, const std::string& secret,
                      const std::string& parceiro = "VavazarAVIz") {
    BancoToken t;
    t.clientId = clientId;
    t.clientSecret = secret;
    t.token = "tok-c6";
    s.token(QStringLiteral("/v1/auth"), t);
    s.exigir(QStringLiteral("/v1/bank_slips"), {{}, {{"partner-software-name", parceiro}}});
}

} // namespace talvex::test

namespace talvex::test {

// Inter: client-credentials token with the beneficiary's scope, in the body beside the Basic header.
inline void simularInter(BancoSimulador& s, const std::string& clientId, const std::string& secret,
                         const std::string& escopo) {
    BancoToken t;
    t.clientId = clientId;
    t.clientSecret = secret;
    t.escopo = escopo;
    t.token = "tok-inter";
    s.token(QStringLiteral("/oauth/v2/token"), t);
}

} // namespace talvex::test

namespace talvex::test {

// Sicredi's e-commerce service: the key route demands the beneficiary's access token, the others the key
// it gives. The key's answer is scripted: call `responderChaveSicredi` after each reset.
inline const std::string kBaseSicrediECOMM = "/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto";
inline void simularSicrediECOMM(BancoSimulador& s, const std::string& acesso, const std::string& chave) {
    s.exigir(QString::fromStdString(kBaseSicrediECOMM + "/autenticacao"), {{}, {{"token", acesso}}});
    for (const char* p : {"/emissao", "/comandoInstrucao", "/consulta"})
        s.exigir(QString::fromStdString(kBaseSicrediECOMM + p), {{}, {{"token", chave}}});
}
inline void responderChaveSicredi(BancoSimulador& s, const std::string& corpo) {
    s.responder(QString::fromStdString(kBaseSicrediECOMM + "/autenticacao"),
                {200, "application/json", corpo});
}

} // namespace talvex::test

namespace talvex::test {

// Sicredi's partner API (homologation paths): password-grant token without Basic, demanding the context
// and the API key; every slip route demands the key, the branch and the cooperative.
inline void simularSicrediV2(BancoSimulador& s, const std::string& usuario, const std::string& senha,
                             const std::string& escopo, const std::string& chave, const std::string& posto,
                             const std::string& cooperativa) {
    BancoToken t;
    t.grant = "password";
    t.usuario = usuario;
    t.senha = senha;
    t.escopo = escopo;
    t.semBasic = true;
    t.cabecalhos = {{"context", "COBRANCA"}, {"x-api-key", chave}};
    t.token = "tok-sicredi";
    s.token(QStringLiteral("/sb/auth/openapi/token"), t);
    s.exigir(QStringLiteral("/sb/cobranca/boleto/v1"),
             {{}, {{"x-api-key", chave}, {"posto", posto}, {"cooperativa", cooperativa}}});
}

} // namespace talvex::test
