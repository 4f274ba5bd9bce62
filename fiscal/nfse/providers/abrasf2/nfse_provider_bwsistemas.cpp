#include "fiscal/nfse/providers/abrasf2/nfse_provider_bwsistemas.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answer clean-up only: the operations are the client's own. The answer comes escaped inside the
// answer element; its declaration stays.
const TTabelaCliente& clienteBWSistemas() {
    static const TTabelaCliente t{
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
    };
    return t;
}

QString envolto(const char* elemento, const QString& conteudo) {
    const QString e = QLatin1String(elemento);
    return QLatin1Char('<') + e + QLatin1Char('>') + conteudo + QStringLiteral("</") + e + QLatin1Char('>');
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceBWSistemas200::Tabela() const {
    return &clienteBWSistemas();
}

QString TRUVeNFSeXWebserviceBWSistemas200::MontarCredenciais() const {
    const auto* c = dynamic_cast<const TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString usuario = c ? c->Geral().Emitente.WSUser : QString();
    const QString senha = c ? c->Geral().Emitente.WSSenha : QString();
    return envolto("Credenciais", envolto("UserName", EscaparTextoXml(usuario)) +
                                      envolto("Password", EscaparTextoXml(senha)));
}

QString TRUVeNFSeXWebserviceBWSistemas200::Enviar(const char* acao, const QString& corpo,
                                                  const char* resposta, const QString& AMSG) {
    FPMsgOrig = AMSG;
    return ProcessarMensagem(QString::fromLatin1(acao), corpo,
                             {QStringLiteral("xmlns:nfse=\"http://nfse.abrasf.org.br\"")},
                             {QString::fromLatin1(resposta)});
}

QString TRUVeNFSeXWebserviceBWSistemas200::GerarNFSe(const QString&, const QString& AMSG) {
    return Enviar("/GerarNfse", envolto("GerarNfseEnvio", MontarCredenciais() + AMSG), "GerarNfseResposta",
                  AMSG);
}

QString TRUVeNFSeXWebserviceBWSistemas200::ConsultarNFSePorFaixa(const QString&, const QString& AMSG) {
    return Enviar("/ConsultarNfseFaixa", MontarCredenciais() + AMSG, "ConsultarNfseFaixaResposta", AMSG);
}

QString TRUVeNFSeXWebserviceBWSistemas200::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return Enviar("/ConsultarNfsePorRps", MontarCredenciais() + envolto("ConsultarNfseRpsEnvio", AMSG),
                  "ConsultarNfseRpsResposta", AMSG);
}

QString TRUVeNFSeXWebserviceBWSistemas200::Cancelar(const QString&, const QString& AMSG) {
    return Enviar("/CancelarNfse", envolto("CancelarNfseEnvio", MontarCredenciais() + AMSG),
                  "CancelarNfseResposta", AMSG);
}

QString TRUVeNFSeXWebserviceBWSistemas200::SubstituirNFSe(const QString&, const QString& AMSG) {
    return Enviar("/SubstituirNfse", envolto("SubstituirNfseEnvio", MontarCredenciais() + AMSG),
                  "SubstituirNfseResposta", AMSG);
}

namespace providers {

void TRUVeNFSeProviderBWSistemas200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaLote = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = false;
    s.ConsultarServicoPrestado = s.ConsultarServicoTomado = false;
    ConfigWebServices.VersaoDados = QStringLiteral("2.00");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.00");
    ConfigWebServices.AtribVerLote = QStringLiteral("versao");
    // The city publishes no package: the messages go unchecked.
    ConfigSchemas.Validar = false;
}

void registrarProvedorBWSistemas(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderBWSistemas200>(ARegistro,
                                                      QStringLiteral("TRUVeNFSeProviderBWSistemas200"));
}

} // namespace providers

} // namespace talvex::nfse
