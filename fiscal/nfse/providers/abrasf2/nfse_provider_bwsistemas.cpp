/*
 * Composes the SOAP bodies of the five operations, each with the user-name and password block in
 * the place that operation wants. Every operation ignores the header it is given, builds its body
 * with envolto and MontarCredenciais, and hands it to Enviar, which makes the call.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_bwsistemas.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The content goes in as it is, because it is often XML already: plain values have to be escaped
// by the caller.
QString envolto(const char* elemento, const QString& conteudo) {
    const QString e = QLatin1String(elemento);
    return QLatin1Char('<') + e + QLatin1Char('>') + conteudo + QStringLiteral("</") + e + QLatin1Char('>');
}

} // namespace

QString TRUVeNFSeXWebserviceBWSistemas200::MontarCredenciais() const {
    // If the configuration is not an NFS-e one the cast gives null, and both values go out empty.
    const auto* c = dynamic_cast<const TConfiguracoesNFSe*>(FPConfiguracoes);
    const QString usuario = c ? c->Geral().Emitente.WSUser : QString();
    const QString senha = c ? c->Geral().Emitente.WSSenha : QString();
    return envolto("Credenciais", envolto("UserName", EscaparTextoXml(usuario)) +
                                      envolto("Password", EscaparTextoXml(senha)));
}

QString TRUVeNFSeXWebserviceBWSistemas200::Enviar(const char* acao, const QString& corpo,
                                                  const char* resposta, const QString& AMSG) {
    // Keeps the message as received, without the credentials that only the body carries.
    FPMsgOrig = AMSG;
    return ProcessarMensagem(QString::fromLatin1(acao), corpo,
                             {QStringLiteral("xmlns:nfse=\"" TALVEX_XMLNS_ABRASF_SERVICO "\"")},
                             {QString::fromLatin1(resposta)});
}

QString TRUVeNFSeXWebserviceBWSistemas200::GerarNFSe(const QString&, const QString& AMSG) {
    return Enviar("/GerarNfse", envolto("GerarNfseEnvio", MontarCredenciais() + AMSG), "GerarNfseResposta",
                  AMSG);
}

QString TRUVeNFSeXWebserviceBWSistemas200::ConsultarNFSePorFaixa(const QString&, const QString& AMSG) {
    // Here the credentials and the message stand side by side with no element added around them,
    // unlike in the note, cancellation and substitution requests.
    return Enviar("/ConsultarNfseFaixa", MontarCredenciais() + AMSG, "ConsultarNfseFaixaResposta", AMSG);
}

QString TRUVeNFSeXWebserviceBWSistemas200::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    // The credentials stay outside the wrapping element here, and the answer's element is named
    // after "ConsultarNfseRps", not after the action.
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

} // namespace talvex::nfse
