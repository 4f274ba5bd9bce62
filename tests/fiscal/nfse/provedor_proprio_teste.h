#pragma once

// A provider of the own-layout family that offers one operation, the batch situation, as a municipal
// provider's file would: its message, its signing switches, its client and the reading of its answer.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <QRegularExpression>

namespace talvex::nfse::teste {

inline const QString kNsProprio = QStringLiteral("http://cidade.teste/nfse");

class ProvedorProprioTeste : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;

    void DefinirConfiguracao(TConfiguracoesNFSe& c) override {
        TRUVeNFSeProviderProprio::DefinirConfiguracao(c);
        ConfigGeral.Identificador = QStringLiteral("Id");
        ConfigGeral.UseCertificateHTTP = true;
        ConfigGeral.ServicosDisponibilizados().ConsultarSituacao = true;
        ConfigAssinar.IncluirURI = true;
        // The city checks the message against its own layout; no package ships for it.
        ConfigSchemas.Validar = false;
        ConfigAssinar.ConsultarSituacao = true;
        ConfigMsgDados.ConsultarSituacao = {kNsProprio, QStringLiteral("Pedido"),
                                            QStringLiteral("ConsultarSituacaoEnvio")};
    }

protected:
    class Cliente : public TRUVeNFSeXWebserviceSoap11 {
    public:
        using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
        QString ConsultarSituacao(const QString&, const QString& AMSG) override {
            // The operation's element wraps the data message in the body.
            const QString corpo = QStringLiteral("<ConsultarSituacao xmlns=\"") + kNsProprio +
                                  QStringLiteral("\">") + AMSG + QStringLiteral("</ConsultarSituacao>");
            return ProcessarMensagem(QStringLiteral("http://cidade.teste/ConsultarSituacao"), corpo, {},
                                     {QStringLiteral("ConsultarSituacaoResposta")});
        }
    };
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo m) override {
        return std::make_unique<Cliente>(&Owner(), m, ObterURLPorMetodo(m), QStringLiteral("POST"));
    }
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& R) override {
        R.ArquivoEnvio = QStringLiteral("<ConsultarSituacaoEnvio xmlns=\"") + kNsProprio +
                         QStringLiteral("\"><Pedido Id=\"cs1\"><Protocolo>") + EscaparTextoXml(R.Protocolo) +
                         QStringLiteral("</Protocolo></Pedido></ConsultarSituacaoEnvio>");
    }
    // The city's situation of the batch, as its answer's Situacao says.
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& R) override {
        static const QRegularExpression situacao(QStringLiteral("<(?:\\w+:)?Situacao>([^<]*)<"));
        R.Situacao = situacao.match(R.ArquivoRetorno).captured(1).trimmed();
    }
};

// The same service for a city that takes no client certificate.
class ProvedorProprioSemCertificado : public ProvedorProprioTeste {
public:
    using ProvedorProprioTeste::ProvedorProprioTeste;
    void DefinirConfiguracao(TConfiguracoesNFSe& c) override {
        ProvedorProprioTeste::DefinirConfiguracao(c);
        ConfigGeral.UseCertificateHTTP = false;
    }
};

inline void registrarProvedorProprioTeste(providers::RegistroProvedores& r) {
    r.Registrar(QStringLiteral("TProvedorProprioTeste"),
                [](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<ProvedorProprioTeste>(c); });
    r.Registrar(QStringLiteral("TProvedorProprioSemCertificado"),
                [](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<ProvedorProprioSemCertificado>(c); });
}

} // namespace talvex::nfse::teste
