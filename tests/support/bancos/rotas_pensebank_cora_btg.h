#pragma once

// PenseBank, Cora and BTG Pactual on the simulation. PenseBank: every request under "/Boleto" carries the
// fixed bearer. Cora: the token and the invoices answer only over the port that demands the test authority's
// client certificate (the tests point both hosts there), the token carries no Basic header, and an invoice is
// created only with an "Idempotency-Key" in the UUID text form. BTG: a token of the authorization-code grant
// without Basic header, and every request names the account in "accountId".

#include "banco_simulador.h"

#include <QUuid>

namespace talvex::test {

inline const QString kTokenCora = QStringLiteral("/token");
inline const QString kInvoicesCora = QStringLiteral("/invoices");
inline const QString kTokenBTG = QStringLiteral("/oauth2/token");
inline const QString kSlipsBTG = QStringLiteral("/v1/bank-slips/");

inline void simularPenseBank(BancoSimulador& s, const std::string& bearer) {
    s.exigir(QStringLiteral("/Boleto"), {{}, {{"Authorization", "Bearer " + bearer}}});
}

inline void simularCora(BancoSimulador& s) {
    BancoToken t;
    t.semBasic = true;
    t.token = "tok-cora";
    s.token(kTokenCora, t);
    s.verificar(kInvoicesCora, [](const BancoRequisicao& r) {
        if (r.header("Authorization") != "Bearer tok-cora")
            return std::string("Authorization");
        if (r.method != "POST")
            return std::string();
        const QString chave = QString::fromStdString(r.header("Idempotency-Key"));
        return QUuid::fromString(chave).isNull() || chave.startsWith(QLatin1Char('{'))
                   ? std::string("Idempotency-Key")
                   : std::string();
    });
}

inline void simularBTG(BancoSimulador& s, const std::string& conta) {
    BancoToken t;
    t.grant = "authorization_code";
    t.semBasic = true;
    t.token = "tok-btg";
    s.token(kTokenBTG, t);
    s.exigir(kSlipsBTG, {{{"accountId", conta}}, {{"Authorization", "Bearer tok-btg"}}});
}

} // namespace talvex::test
