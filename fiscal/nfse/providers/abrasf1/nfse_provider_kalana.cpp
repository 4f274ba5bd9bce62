/*
 * Turns the ABRASF request of four operations into bare content plus an access key, and lets the
 * SOAP 1.1 base handle the rest. Operar looks the method up in kReenraizamentos, Reenraizar parses
 * the message and joins the key to the element's content, and ExecutarOperacao sends the result.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_kalana.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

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

// Searches depth first, the node itself before its children, so the outermost match on the first
// matching branch wins. The pointer belongs to the parsed document and is valid only while that
// lives.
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

QString TRUVeNFSeXWebserviceKalana::Chave() const {
    // With settings of another type the key is empty, and the request still carries an empty Chave
    // element.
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
    // The service reads the key at a different end per operation: last for tmConsultarSituacao,
    // first for the other three.
    return AChaveNoFim ? conteudo + chave : chave + conteudo;
}

QString TRUVeNFSeXWebserviceKalana::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                           const QString& AMSG) {
    // Linha(M) is dereferenced at once, so each method in kReenraizamentos needs its row in the
    // client table.
    for (const TReenraizamento& r : kReenraizamentos)
        if (r.metodo == M)
            return ExecutarOperacao(
                *clienteKalana().Linha(M), QString(),
                Reenraizar(AMSG, QString::fromLatin1(r.elementoAbrasf), Chave(), r.chaveNoFim));
    return TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, AMSG);
}

} // namespace talvex::nfse
