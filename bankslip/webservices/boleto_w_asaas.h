#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_chamada.h"
#include "platform/base/eruve_exception.h"

class TRUVeJSONObject;

// Refusals of the Asaas writer and reader.
class ERUVeBoletoWSAsaasException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
class ERUVeBoletoWSRetAsaasException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Asaas: the beneficiary's API key in an "access_token" header (no token is fetched). A payment belongs to
// a customer of the account, looked up by the payer's document before an inclusion and created when there
// is none; the payment id Asaas gives lands in the title's NossoNumeroCorrespondente and names it later.
class TBoletoW_Asaas : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Asaas(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Asaas"); }

    bool Enviar() override;

    // The id of the payer's customer at Asaas, looked up and created when missing; empty, with `falha`
    // saying which step failed, when there is none.
    QString BuscarOuCriarCliente(QString& falha);

protected:
    void Authorization() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;

private:
    QString chave() const;
    QString base();
    QString idPagamento() const;
    QString filtroConsulta() const;
    void corpoInclusao(TRUVeJSONObject& json);
    void corpoAlteracao(TRUVeJSONObject& json);
    void corpoCobranca(TRUVeJSONObject& json) const;

    QString FRetencao; // why the current title is kept back (its customer step failed)

    struct Operacao;
    static const Operacao kOperacoes[];
    static const Operacao* operacao(TOperacao op);
};

class TRetornoEnvio_Asaas : public TRetornoEnvioRetido {
public:
    using TRetornoEnvioRetido::TRetornoEnvioRetido;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Asaas"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
    // "PENDING"/"OVERDUE" 02, "CONFIRMED" 06, "REFUNDED" 09, any other 99 (letter case ignored).
    static QString RetornaCodigoOcorrencia(const QString& status);
};

namespace talvex::bankslip::ws {
ParCriado CriarParAsaas(TBoletoWS* ws);
} // namespace talvex::bankslip::ws
