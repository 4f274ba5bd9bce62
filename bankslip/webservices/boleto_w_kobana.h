#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_chamada.h"

class TBankBillet;
class TRUVeJSONObject;

// The payment integrator: slips of any bank registered through it. Every request carries the beneficiary's
// integrator token (CedenteWS.ClientSecret) as a bearer token. Before each title the integrator account of
// the beneficiary's bank data is found or created; its wallet id and account uid serve that title's
// requests only (the beneficiary's settings are left as they are).
class TBoletoW_Kobana : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Kobana(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Kobana"); }

    void GerarRemessa(QString& ADados) override;
    bool Enviar() override;

    // A request of the integrator's steps, with the token line.
    RespostaChamada Chamar(const QString& metodo, const QString& url, const QString& corpo = QString());

    // The parts of a list query ("a=1&b=2"), for the current title or, without one, the billets changed
    // since yesterday.
    QString MontarFiltroConsulta() const;
    std::unique_ptr<TBankBillet> MontarBankBillet(TRUVeTitulo* titulo) const;

protected:
    void Authorization() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;

private:
    QString token() const;
    QString base();
    void PrepararContaIntegradora();
    bool LocalizarBoletoExistente(QString& falha);
    qint64 BuscarIdBoleto();
    void MontarDadosAlteracao(TRUVeJSONObject& json);
    QString corpoInclusao();
    QString corpoAlteracao();

    qint64 FCarteira = 0; // the account's wallet (bank_billet_account_id), for the current title
    QString FContaUID;    // the account's uid (X_ACCOUNT_UID), for the current title
    QString FRetencao;    // why the current title is kept back

    struct Operacao;
    static const Operacao kOperacoes[];
    const Operacao& operacao() const;
};

class TRetornoEnvio_Kobana : public TRetornoEnvioRetido {
public:
    using TRetornoEnvioRetido::TRetornoEnvioRetido;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Kobana"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParKobana(TBoletoWS* ws);
// The integrator's two-digit code of a species of document ("DM" is "02"); "99" for any other.
QString CodigoEspecieKobana(const QString& especie);
} // namespace talvex::bankslip::ws
