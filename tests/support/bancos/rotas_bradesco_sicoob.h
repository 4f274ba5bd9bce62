#pragma once

// The token routes and the checks of Bradesco's and Sicoob's collection APIs on the simulation. The answers
// themselves are scripted by the tests.

#include "banco_simulador.h"

namespace talvex::test {

struct BradescoSimulado {
    std::string clientId, clientSecret, cpfCnpj;
    QByteArray certificadoPem; // the public half of the key that signs assertions and requests
    long long agora = 0;       // the tests' clock, for the assertion's window
};

// Certificate way: the mTLS client-credentials token (id and secret in the form and the Basic header); no
// request may carry an "X-Brad-" header.
void simularBradescoCertificado(BancoSimulador& s, const BradescoSimulado& b);

// JWT way: the JWT-bearer tokens of versions 1.1 and 1.2 (assertion verified, "aud" the token address, the
// window and "ver"); every request under "/v1/" must present no client certificate and carry the X-Brad
// headers, the signature verified over method, path and query, body, bearer token, nonce and timestamp.
void simularBradescoJwt(BancoSimulador& s, const BradescoSimulado& b, const QString& hostToken);

// The text a Bradesco request signs, as the bank rebuilds it from what arrived.
std::string textoAssinadoBradesco(const BancoRequisicao& r);

// Sicoob: the client-credentials token asked with the client id alone and the scope.
void simularSicoob(BancoSimulador& s, const std::string& clientId, const std::string& escopo);

} // namespace talvex::test
