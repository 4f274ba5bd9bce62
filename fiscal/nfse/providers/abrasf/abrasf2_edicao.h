#pragma once

// The outgoing message of a city that edits it after signing (credentials put in, elements cut out, an
// integrity digest appended, a signature moved), parsed and edited node by node: every value enters as
// text, escaped by the serialiser, never as markup, and what lies outside the edited nodes is written back
// as it was read, so that every signature of the sent text still verifies.

#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace talvex::nfse::providers::abrasf2 {

class TMensagemEditavel {
public:
    // A message that is no well-formed document raises ERUVeDFeException saying so.
    explicit TMensagemEditavel(const QString& AXml);
    ~TMensagemEditavel();
    TMensagemEditavel(const TMensagemEditavel&) = delete;
    TMensagemEditavel& operator=(const TMensagemEditavel&) = delete;

    _xmlNode* Raiz() const;
    // The first element of that local name, in document order, in any namespace, at ADe or below it (the
    // whole document when null); null when there is none.
    _xmlNode* Elemento(const QString& ANome, _xmlNode* ADe = nullptr) const;
    // The element's children of that local name.
    static _xmlNode* Filho(_xmlNode* APai, const QString& ANome);
    // A new element in the namespace (and with the prefix) of ADoMesmoNamespace, holding the text given.
    _xmlNode* Novo(_xmlNode* ADoMesmoNamespace, const QString& ANome,
                   const QString& ATexto = QString()) const;
    static void PrimeiroFilho(_xmlNode* APai, _xmlNode* ANovo);
    static void UltimoFilho(_xmlNode* APai, _xmlNode* ANovo);
    static void Remover(_xmlNode* ANo);
    // Taken out of its place, kept for the caller to put elsewhere (or free with Remover).
    static _xmlNode* Soltar(_xmlNode* ANo);
    static void Depois(_xmlNode* AReferencia, _xmlNode* ANovo);
    static void Antes(_xmlNode* AReferencia, _xmlNode* ANovo);
    // Every node after this one among its parent's children.
    static void RemoverSeguintes(_xmlNode* ANo);
    static void Renomear(_xmlNode* ANo, const QString& ANome);
    static QString NomeLocal(const _xmlNode* ANo);

    // The document as text, with an XML declaration only when the message had one.
    QString Texto() const;

private:
    _xmlDoc* FDoc = nullptr;
    bool FDeclaracao = false;
};

} // namespace talvex::nfse::providers::abrasf2
