#pragma once

// The MF-e driver: every device command becomes a command of the integrator's component "MF-e", sent
// through the SAT component's integrator client; the answer is the same "|" line the maker's library gives.
// It also carries the payment-validator messages inside the SAT component's command frame.

#include "fiscal/dfe/integrador.h"
#include "fiscal/sat/sat_class.h"

#include <memory>

class TRUVeSATMFe_integrador_XML : public TRUVeSATClass {
public:
    // Takes the owner's integrator (required) and its session and log events, given back at destruction.
    explicit TRUVeSATMFe_integrador_XML(TRUVeSAT& AOwner);
    ~TRUVeSATMFe_integrador_XML() override;

    // No library: nothing to load.
    void LoadDLLFunctions() override {}
    void UnLoadDLLFunctions() override {}

    QByteArray AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) override;
    QByteArray AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) override;
    QByteArray AtualizarSoftwareSAT() override;
    QByteArray BloquearSAT() override;
    QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) override;
    QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado) override;
    QByteArray ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) override;
    QByteArray ConsultarNumeroSessao(int cNumeroDeSessao) override;
    QByteArray ConsultarSAT() override;
    QByteArray ConsultarStatusOperacional() override;
    QByteArray DesbloquearSAT() override;
    QByteArray EnviarDadosVenda(const QByteArray& dadosVenda) override;
    QByteArray ExtrairLogs() override;
    QByteArray TesteFimAFim(const QByteArray& dadosVenda) override;
    QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                      const QByteArray& novoCodigo) override;

    // The validator's messages, each in the SAT component's command frame; the caller owns the answer.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& Pagamento);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& Status);
    std::unique_ptr<TRespostaVerificarStatusValidador>
    VerificarStatusValidador(TVerificarStatusValidador& Verificar);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& Resposta);

private:
    QByteArray comando(const QString& metodo, const talvex::dfe::ParametrosIntegrador& parametros);
    QString codigo() const;

    TRUVeIntegrador& FIntegrador;
    TRUVeIntegradorGetNumeroSessao FSessaoAnterior;
    TRUVeIntegradorGravarLog FLogAnterior;
};
