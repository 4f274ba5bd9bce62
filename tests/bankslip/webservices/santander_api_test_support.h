#pragma once

// Santander's collection API over the bank simulation: the component set up for a Santander V1 beneficiary
// (agreement 1234567, workspace "ws-9f2c") with both hosts pointed at the simulation and the clock fixed.

#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_santander_api.h"
#include "rotas_itau_santander.h"

#include <functional>

namespace talvex::test {

inline const QString kBoletosSantander =
    QStringLiteral("/collection_bill_management/v2/workspaces/ws-9f2c/bank_slips");
inline const QString kBillsSantander = QStringLiteral("/collection_bill_management/v2/bills");

class SantanderApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobSantander, QStringLiteral("TBoletoW_Santander_API"));
        boleto.Configuracoes().WebService.VersaoDF = QStringLiteral("V1");
        boleto.Now = [] { return QDateTime(QDate(2026, 12, 10), QTime(9, 30)); };
        TRUVeCedente* c = boleto.Cedente();
        c->Convenio = QStringLiteral("1234567");
        c->CedenteWS().SetKeyUser(QStringLiteral("ws-9f2c"));
        simularSantander(*sim, "cliente-1", "segredo&cliente=XYZ");
    }
    // The requests the send made to the collection service, in order.
    std::vector<BancoRequisicao> servico() const {
        std::vector<BancoRequisicao> r;
        for (const BancoRequisicao& x : sim->requisicoes())
            if (x.path.rfind("/auth/", 0) != 0)
                r.push_back(x);
        return r;
    }
    // One title sent with the operation; the one request it made.
    BancoRequisicao enviar(TOperacao op, const std::function<void(TRUVeTitulo*)>& preparar,
                           const BancoResposta& resposta = {200, "application/json", "{}"},
                           const QString& caminho = kBoletosSantander) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        preparar(titulo());
        sim->responder(caminho, resposta);
        const QString falha = falhaEnvio();
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        const std::vector<BancoRequisicao> r = servico();
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? BancoRequisicao() : r.front();
    }
    QString recusa(TOperacao op, const std::function<void(TRUVeTitulo*)>& preparar) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        preparar(titulo());
        const QString m = falhaEnvio();
        EXPECT_TRUE(sim->requisicoes().empty()) << m.toStdString();
        return m;
    }
};

} // namespace talvex::test
