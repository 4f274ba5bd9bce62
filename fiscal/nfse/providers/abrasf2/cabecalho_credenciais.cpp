/*
 * Builds credential headers as XML trees in memory and serialises the root element alone, so the
 * result carries no XML declaration and can be placed inside an envelope. TokenWsse keeps its tree
 * between calls: the constructor lays down the security element and the token, Incluir appends to
 * the token, and Xml reads the current state without changing it. The two free functions build a
 * tree, serialise it and drop it in one call. Element text passes through textoDe on every one of
 * these paths.
 */
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"

#include "platform/xml/xml_document.h"

namespace talvex::nfse {

TokenWsse::TokenWsse(const QString& AId, const QString& AUsuario, const QString& ASenha)
    : FDoc(std::make_unique<TRUVeXmlDocument>()) {
    auto raiz = FDoc->CreateElement(QStringLiteral("wsse:Security"));
    raiz->SetAttribute(QStringLiteral("soapenv:mustUnderstand"), QStringLiteral("1"));
    raiz->SetAttribute(QStringLiteral("xmlns:wsse"), QString::fromLatin1(kWsseSecext));
    raiz->SetAttribute(QStringLiteral("xmlns:wsu"), QString::fromLatin1(kWsseUtility));
    FDoc->SetRoot(std::move(raiz));
    // FToken is a borrowed pointer into the tree FDoc owns. It must be set before the Incluir
    // calls below, which append to it.
    FToken = FDoc->Root()->AddChild(QStringLiteral("wsse:UsernameToken"));
    FToken->SetAttribute(QStringLiteral("wsu:Id"), AId);
    Incluir(QStringLiteral("wsse:Username"), AUsuario);
    Incluir(QStringLiteral("wsse:Password"), ASenha, QStringLiteral("Type"),
            QStringLiteral(TALVEX_WSS_PASSWORD_TEXT));
}

// Defined here because the header only forward-declares TRUVeXmlDocument, and unique_ptr needs the
// complete type to delete it.
TokenWsse::~TokenWsse() = default;

namespace {

// Always as text: SetContent would take a CDATA marker for a section, so the text goes in around it.
void textoDe(TRUVeXmlNode& ANo, const QString& ATexto) {
    // "a<![CDATA[b" splits into "a" and "b" and goes in as "a", "<", "![CDATA[b", so no single
    // call sees the whole marker. Empty text gives one empty part and nothing is written.
    const QStringList partes = ATexto.split(QStringLiteral("<![CDATA["));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) {
            ANo.SetContent(QStringLiteral("<"));
            ANo.SetContent(QStringLiteral("![CDATA[") + partes[i]);
        } else if (!partes[i].isEmpty())
            ANo.SetContent(partes[i]);
    }
}

} // namespace

void TokenWsse::Incluir(const QString& ANome, const QString& ATexto, const QString& AAtributo,
                        const QString& AValor) {
    TRUVeXmlNode* n = FToken->AddChild(ANome);
    // The name decides: a named attribute is written even when its value is empty.
    if (!AAtributo.isEmpty())
        n->SetAttribute(AAtributo, AValor);
    textoDe(*n, ATexto);
}

QString TokenWsse::Xml() const {
    return QString::fromUtf8(FDoc->Root()->OuterXml());
}

QString RegistroCabecalho(const QString& AElemento, const QString& ANameSpace,
                          const std::vector<std::pair<QString, QString>>& AAtributos,
                          const std::vector<std::pair<QString, QString>>& AFilhos) {
    TRUVeXmlDocument d;
    auto raiz = d.CreateElement(AElemento);
    for (const auto& [nome, valor] : AAtributos)
        raiz->SetAttribute(nome, valor);
    if (!ANameSpace.isEmpty())
        raiz->SetAttribute(QStringLiteral("xmlns"), ANameSpace);
    d.SetRoot(std::move(raiz));
    for (const auto& [nome, texto] : AFilhos)
        textoDe(*d.Root()->AddChild(nome), texto);
    return QString::fromUtf8(d.Root()->OuterXml());
}

QString ElementoDeTexto(const QString& ANome, const QString& ATexto) {
    TRUVeXmlDocument d;
    d.SetRoot(d.CreateElement(ANome));
    textoDe(*d.Root(), ATexto);
    return QString::fromUtf8(d.Root()->OuterXml());
}

} // namespace talvex::nfse
