/*
 * Edits an outgoing XML message in place as a libxml2 tree: the constructor parses the text, the
 * methods find, create, move, rename or remove nodes, and Texto writes the result back. The object
 * owns the document and the nodes linked into it, while nodes returned by Novo or Soltar belong to
 * the caller until they are inserted. Elements are matched by local name, whatever their namespace
 * prefix.
 */
#include "fiscal/nfse/providers/abrasf/abrasf2_edicao.h"

#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

namespace talvex::nfse::providers::abrasf2 {

namespace {

// Only a view of the bytes: the QByteArray must outlive the call that uses the pointer.
const xmlChar* X(const QByteArray& b) {
    return reinterpret_cast<const xmlChar*>(b.constData());
}

QString local(const xmlNode* n) {
    return n && n->name ? QString::fromUtf8(reinterpret_cast<const char*>(n->name)) : QString();
}

// Depth-first search in document order over n, its following siblings and their descendants. In a
// tree where b holds a c and another c follows b, the inner c is found first.
xmlNode* procurar(xmlNode* n, const QString& nome) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (local(n) == nome)
            return n;
        if (xmlNode* r = procurar(n->children, nome))
            return r;
    }
    return nullptr;
}

} // namespace

TMensagemEditavel::TMensagemEditavel(const QString& AXml) {
    const QByteArray bytes = AXml.trimmed().toUtf8();
    FDeclaracao = bytes.startsWith("<?xml");
    QString erro;
    FDoc = talvex::dfe::parseXmlDocument(bytes, erro);
    if (!FDoc || !xmlDocGetRootElement(FDoc))
        throw ERUVeDFeException(QStringLiteral("A mensagem a enviar não é um XML bem formado: ") +
                                (erro.isEmpty() ? QStringLiteral("sem elemento raiz") : erro));
}

TMensagemEditavel::~TMensagemEditavel() {
    if (FDoc)
        xmlFreeDoc(FDoc);
}

_xmlNode* TMensagemEditavel::Raiz() const {
    return xmlDocGetRootElement(FDoc);
}

_xmlNode* TMensagemEditavel::Elemento(const QString& ANome, _xmlNode* ADe) const {
    if (!ADe)
        return procurar(Raiz(), ANome);
    if (local(ADe) == ANome)
        return ADe;
    // Starts from the children because procurar also visits siblings; passing ADe itself would let
    // the search leave its subtree.
    return procurar(ADe->children, ANome);
}

_xmlNode* TMensagemEditavel::Filho(_xmlNode* APai, const QString& ANome) {
    for (xmlNode* c = APai ? APai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && local(c) == ANome)
            return c;
    return nullptr;
}

_xmlNode* TMensagemEditavel::Novo(_xmlNode* ADoMesmoNamespace, const QString& ANome,
                                  const QString& ATexto) const {
    const QByteArray nome = ANome.toUtf8();
    // The namespace is shared by pointer and not declared again, so the node belongs under an
    // element where that declaration is in scope. Content is left null because this call would
    // interpret entity references in it.
    xmlNode* n = xmlNewDocNode(FDoc, ADoMesmoNamespace ? ADoMesmoNamespace->ns : nullptr, X(nome), nullptr);
    if (!n)
        throw ERUVeDFeException(QStringLiteral("Sem memória para editar a mensagem a enviar."));
    if (!ATexto.isEmpty()) {
        // Added as text: the serialiser escapes it, whatever it holds.
        const QByteArray t = ATexto.toUtf8();
        xmlNodeAddContentLen(n, X(t), int(t.size()));
    }
    return n;
}

void TMensagemEditavel::PrimeiroFilho(_xmlNode* APai, _xmlNode* ANovo) {
    if (APai->children)
        xmlAddPrevSibling(APai->children, ANovo);
    else
        xmlAddChild(APai, ANovo);
}

void TMensagemEditavel::UltimoFilho(_xmlNode* APai, _xmlNode* ANovo) {
    xmlAddChild(APai, ANovo);
}

void TMensagemEditavel::Remover(_xmlNode* ANo) {
    // xmlFreeNode does not detach the node, so without the unlink its parent and siblings would
    // keep pointers to freed memory.
    xmlUnlinkNode(ANo);
    xmlFreeNode(ANo);
}

_xmlNode* TMensagemEditavel::Soltar(_xmlNode* ANo) {
    xmlUnlinkNode(ANo);
    return ANo;
}

void TMensagemEditavel::Depois(_xmlNode* AReferencia, _xmlNode* ANovo) {
    // A node already in the tree is unlinked first by libxml2, so this also moves nodes.
    xmlAddNextSibling(AReferencia, ANovo);
}

void TMensagemEditavel::Antes(_xmlNode* AReferencia, _xmlNode* ANovo) {
    xmlAddPrevSibling(AReferencia, ANovo);
}

void TMensagemEditavel::RemoverSeguintes(_xmlNode* ANo) {
    // Each removal brings up a new next sibling, until none is left; text between elements goes
    // too.
    while (ANo->next)
        Remover(ANo->next);
}

void TMensagemEditavel::Renomear(_xmlNode* ANo, const QString& ANome) {
    const QByteArray nome = ANome.toUtf8();
    xmlNodeSetName(ANo, X(nome));
}

QString TMensagemEditavel::NomeLocal(const _xmlNode* ANo) {
    return local(ANo);
}

QString TMensagemEditavel::Texto() const {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(buf, "UTF-8", FDeclaracao ? 0 : XML_SAVE_NO_DECL);
    const long rc = ctxt ? xmlSaveDoc(ctxt, FDoc) : -1;
    // Closing flushes the output, so it must come before the buffer is read.
    if (ctxt)
        xmlSaveClose(ctxt);
    const QString r = rc == -1 ? QString()
                               : QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                                                   xmlBufferLength(buf));
    xmlBufferFree(buf);
    if (rc == -1)
        throw ERUVeDFeException(QStringLiteral("A mensagem editada não pôde ser escrita."));
    return r.trimmed();
}

} // namespace talvex::nfse::providers::abrasf2
