#pragma once

#include "bankslip/ruve_banco_class.h"

#include <QString>

// A bank that registers its slips through its web services (Asaas, Cora): every CNAB remittance and return
// is refused with "ESSE METODO <class> <operation> NÃO ESTÁ IMPLEMENTADO NESSA CLASSE", thrown as the bank's
// own exception E.
template <class E> class TRUVeBancoSemCnab : public TRUVeBancoClass {
protected:
    // The class's name and the operations' names: remittance 240 and 400, return 240 and 400.
    TRUVeBancoSemCnab(TRUVeBanco* AOwner, const char* AClasse, const char* ARemessa240,
                      const char* ARemessa400, const char* ARetorno240, const char* ARetorno400)
        : TRUVeBancoClass(AOwner) {
        const auto mensagem = [AClasse](const char* operacao) {
            return QStringLiteral("ESSE METODO %1 %2 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE")
                .arg(QLatin1String(AClasse), QLatin1String(operacao));
        };
        fpRecusaRemessa240 = mensagem(ARemessa240);
        fpRecusaRemessa400 = mensagem(ARemessa400);
        fpRecusaRetorno240 = mensagem(ARetorno240);
        fpRecusaRetorno400 = mensagem(ARetorno400);
    }

    [[noreturn]] void RecusarLayoutRetorno(const QString& AMotivo) const override { throw E(AMotivo); }
};
