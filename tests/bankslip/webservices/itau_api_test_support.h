/*
 * Fixture and sample data for tests that send one title at a time to a simulated Itaú service.
 * SetUp configures beneficiary and hosts; tests then go through enviar, which hands back the
 * request the service received, or recusa, which hands back the message of a title turned down
 * locally. Both start over, set the operation, let the caller's callback adjust a fresh title in
 * wallet 109, and then send. The callback therefore has the last word on the title's data.
 */
#pragma once

// Itaú's collection API over the bank simulation: the component set up for an Itaú V2 beneficiary (agency
// 12, account 3456, check digit 7) with every service's host pointed at the simulation.

#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_itau_api.h"
#include "rotas_itau_santander.h"

#include <functional>

namespace talvex::test {

inline const QString kRegistroItau = QStringLiteral("/cash_management/v2/boletos");
inline const QString kRegistroPixItau = QStringLiteral("/pix_recebimentos_conciliacoes/v2/boletos_pix");
inline const QString kConsultaItau = QStringLiteral("/boletoscash/v2/boletos");
// Agency 12, account 3456 and check digit 7.
inline const QString kIdItau = QStringLiteral("0012") + QStringLiteral("0003456") + QStringLiteral("7");
// The id is 0012, 0003456 and 7 joined, 001200034567. With wallet 109 and number 00000001 the path
// ends in 00120003456710900000001.
inline const QString kSlipItau = QStringLiteral("/cash_management/v2/boletos/") + kIdItau +
                                 QStringLiteral("109") + QStringLiteral("00000001");

// The argument changes just numero_nosso_numero; barcode and typed line stay the same whatever
// number is given. The amount appears twice, as zero-padded cents (15050) and as 150.50.
inline std::string registradoItau(const std::string& numero = "00000001") {
    return R"({"data":{"dado_boleto":{"codigo_carteira":"109","valor_total_titulo":"00000000000015050",)"
           R"("codigo_especie":"01","data_emissao":"2026-12-01","descricao_instrumento_cobranca":"boleto",)"
           R"("pagador":{"pessoa":{"nome_pessoa":"MARIA SILVA","tipo_pessoa":{"codigo_tipo_pessoa":"F",)"
           R"("numero_cadastro_pessoa_fisica":"12345678909"}},"endereco":{"nome_cidade":"PORTO ALEGRE"}},)"
           R"("dados_individuais_boleto":[{"id_boleto_individual":"b1","numero_nosso_numero":")" +
           numero +
           R"(","codigo_barras":"34191000000000000001090000000100123034567000","numero_linha_digitavel":)"
           R"("34191090080000000100123034567000100000000015050","data_vencimento":"2026-12-31",)"
           R"("valor_titulo":"150.50","local_pagamento":"PAGUE NO ITAU"}]}}})";
}

class ItauApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobItau, QStringLiteral("TBoletoW_Itau_API"));
        // Three services times three environments give nine keys, such as PixProducao, filled in
        // before definirServico is called.
        for (const char* s : {"Pix", "Consulta", "Movimento"})
            for (const char* a : {"Producao", "Homologacao", "SandBox"})
                servico.valores.insert(QLatin1String(s) + QLatin1String(a), sim->url(QString()));
        definirServico();
        boleto.Configuracoes().WebService.VersaoDF = QStringLiteral("V2");
        TRUVeCedente* c = boleto.Cedente();
        c->SetAgencia(QStringLiteral("12"));
        c->SetConta(QStringLiteral("3456"));
        c->ContaDigito = QStringLiteral("7");
        // The blanks around the key are deliberate input, so a body that carries them is
        // distinguishable from one with a trimmed key.
        c->PIX().Chave = QStringLiteral(" chave@empresa.com.br ");
        simularItau(*sim, "cliente-1", "segredo&cliente=XYZ");
    }
    TRUVeTitulo* tituloItau() {
        TRUVeTitulo* t = titulo();
        t->SetCarteira(QStringLiteral("109"));
        return t;
    }
    // One title sent with the operation; the one request it made to the service.
    BancoRequisicao enviar(TOperacao op, const std::function<void(TRUVeTitulo*)>& preparar,
                           const QString& caminho = QString(),
                           const BancoResposta& resposta = {200, "", "{}"}) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        preparar(tituloItau());
        // Without a path the given answer is not used.
        if (!caminho.isEmpty())
            sim->responder(caminho, resposta);
        const QString falha = falhaEnvio();
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        std::vector<BancoRequisicao> r;
        // Requests under /api/ are left out of the count.
        for (const BancoRequisicao& x : sim->requisicoes())
            if (x.path.rfind("/api/", 0) != 0)
                r.push_back(x);
        EXPECT_EQ(r.size(), 1u);
        // EXPECT_EQ does not stop the function, so an empty list must not reach front().
        return r.empty() ? BancoRequisicao() : r.front();
    }
    // The message of the refusal of one title with the operation, and that nothing reached the bank.
    QString recusa(TOperacao op, const std::function<void(TRUVeTitulo*)>& preparar) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        preparar(tituloItau());
        const QString m = falhaEnvio();
        // Nothing is filtered here, so a request under /api/ fails this check too.
        EXPECT_TRUE(sim->requisicoes().empty()) << m.toStdString();
        return m;
    }
};

} // namespace talvex::test
