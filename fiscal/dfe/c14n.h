#pragma once

#include <QByteArray>

struct _xmlNode;

namespace talvex::dfe {

// The canonical form (inclusive or exclusive C14N 1.0, without comments) of the subtree of `apex` taken as
// the document subset, written in one walk of the parsed tree: nothing is copied and no node-set filter is
// asked about every node. It gives what libxml2's canonicaliser gives for the same subset; a subtree holding
// something this writer does not take on (entity references, namespace names that are relative or need
// escaping, nodes other than elements, text, CDATA, comments and instructions) gives false, and the caller
// then canonicalises through libxml2, which also reports what is wrong with it.
bool canonicalSubtree(const _xmlNode* apex, bool exclusive, QByteArray& out);

// What signing asks of a document it reads without building a tree. Elements are named by local name, the
// first of the name in document order.
struct PedidoLeitura {
    QByteArray apex;       // the signed element
    QByteArray alvo;       // the element taking the signature; empty: the root
    QByteArray assinatura; // an element of this name (in nsAssinatura, when given) is an old signature
    QByteArray nsAssinatura;
    bool exclusive = false;
};

struct LeituraAssinatura {
    QByteArray canonico;     // the apex's canonical form, as canonicalSubtree gives it
    int ordemAlvo = -1;      // the element taking the signature: its position in document order (the root 0)
    int ordemAntiga = -1;    // the old signature the tree path would replace, by its position; -1: none
    QByteArray contextoAlvo; // what that element has in scope, as attributes of an element standing for it
                             // and its ancestors (declarations and, in the inclusive form, xml: attributes)
    QByteArray versao;       // the declaration's version
    int standalone = -1;     // the declaration's standalone: -1 none, 0 no, 1 yes
};

// One parse through libxml2's SAX2 interface, with the same safe options as every other parse. False, with
// `out` untouched, when the document has what the tree path must decide or report: a parse error, a
// document type declaration, the apex or the element taking the signature missing or inside a signature,
// an old signature inside the apex, or anything canonicalSubtree would leave to libxml2.
bool lerParaAssinar(const QByteArray& xml, const PedidoLeitura& pedido, LeituraAssinatura& out);

} // namespace talvex::dfe
