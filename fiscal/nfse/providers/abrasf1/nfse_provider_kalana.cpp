#include "fiscal/nfse/providers/abrasf1/nfse_provider_kalana.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Every operation passes no SOAP action and declares the service's namespace (the city table's NameSpace)
// as "wsn". The four re-rooted operations carry the prepared content as it stands; the NFS-e query and the
// cancellation their escaped header and data messages. The service may return its result as escaped text:
// decoded one level after the body is taken.
using L = TLimpeza;
const TTabelaCliente& clienteKalana() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:wsn", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .mensagem = {nullptr, TEmbutir::emCru},
                                  .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "wsn:EnviarLoteRpsEnvio",
                                       .resposta = {"EnviarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "wsn:ConsultarLoteRpsEnvio",
                                       .resposta = {"ConsultarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarSituacao,
                                       .elemento = "wsn:ConsultarSituacaoLoteRpsEnvio",
                                       .resposta = {"ConsultarSituacaoLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "wsn:ConsultarNfsePorRpsEnvio",
                                       .resposta = {"ConsultarNfsePorRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "wsn:ConsultarNfseRequest",
                                       .resposta = {"outputXML", "ConsultarNfseResposta"},
                                       .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
                                       .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "wsn:CancelarNfseRequest",
                                       .resposta = {"outputXML", "CancelarNfseResposta"},
                                       .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
                                       .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado}},
                                  }};
    return t;
}

// The ABRASF element whose content each re-rooted operation moves, and where the key goes.
struct TReenraizamento {
    TMetodo metodo;
    const char* elementoAbrasf;
    bool chaveNoFim;
};
const TReenraizamento kReenraizamentos[] = {
    {TMetodo::tmRecepcionar, "EnviarLoteRpsEnvio", false},
    {TMetodo::tmConsultarLote, "ConsultarLoteRpsEnvio", false},
    {TMetodo::tmConsultarSituacao, "ConsultarSituacaoLoteRpsEnvio", true},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRpsEnvio", false},
};

const TRUVeXmlNode* primeiroElemento(const TRUVeXmlNode& ANo, const QString& ANome) {
    if (ANo.NodeType() != TRUVeXmlNodeType::ntElement)
        return nullptr;
    if (ANo.LocalName().compare(ANome, Qt::CaseInsensitive) == 0)
        return &ANo;
    for (const auto& c : ANo.Childrens())
        if (const TRUVeXmlNode* r = primeiroElemento(*c, ANome))
            return r;
    return nullptr;
}

} // namespace

TNFSeW_Kalana::TNFSeW_Kalana(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_Kalana::DefinirConfiguracao();
}

void TNFSeW_Kalana::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    // Exactly as stored: "without formatting" here keeps the digits only, which drops a stored dot.
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
}

const TTabelaCliente* TRUVeNFSeXWebserviceKalana::Tabela() const {
    return &clienteKalana();
}

QString TRUVeNFSeXWebserviceKalana::Chave() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    return c ? c->Geral().Emitente.WSChaveAcesso : QString();
}

QString TRUVeNFSeXWebserviceKalana::Reenraizar(const QString& AMSG, const QString& AElemento,
                                               const QString& AChave, bool AChaveNoFim) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(AMSG);
    const TRUVeXmlNode* no = doc.Root() ? primeiroElemento(*doc.Root(), AElemento) : nullptr;
    if (!no)
        throw ERUVeDFeException(
            QStringLiteral("A mensagem a enviar não contém o elemento %1.").arg(AElemento));
    // The root's default namespace stays behind with it: the service takes the content unqualified.
    const QString conteudo = QString::fromUtf8(no->InnerXml());
    const QString chave = QStringLiteral("<Chave>") + EscaparTextoXml(AChave) + QStringLiteral("</Chave>");
    return AChaveNoFim ? conteudo + chave : chave + conteudo;
}

QString TRUVeNFSeXWebserviceKalana::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                           const QString& AMSG) {
    for (const TReenraizamento& r : kReenraizamentos)
        if (r.metodo == M)
            return ExecutarOperacao(
                *clienteKalana().Linha(M), QString(),
                Reenraizar(AMSG, QString::fromLatin1(r.elementoAbrasf), Chave(), r.chaveNoFim));
    return TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, AMSG);
}

namespace providers {

void TRUVeNFSeProviderKalana::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.UseCertificateHTTP = false;
    // The ABRASF 1.00 package the city holds the messages to names the RPS's identifier "id".
    ConfigGeral.Identificador = QStringLiteral("id");
    ConfigGeral.Autenticacao().RequerCertificado = false;
    ConfigGeral.Autenticacao().RequerChaveAcesso = true;
}

void registrarProvedorKalana(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderKalana>(ARegistro, QStringLiteral("TRUVeNFSeProviderKalana"));
}

} // namespace providers

} // namespace talvex::nfse
