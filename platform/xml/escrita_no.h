#pragma once

// An element of a parsed tree as a document of its own, written straight from the tree.

#include <QByteArray>

struct _xmlNode;

namespace talvex::dfe {

// The element's text as libxml2's xmlNodeDump writes it unformatted, its start tag declaring, after its own
// declarations, every namespace in scope there that it does not declare itself (those made on its
// ancestors), so that the text reads back as the same elements. Elements, texts and CDATA sections are
// written here in one pass; a subtree holding anything else (a comment, an entity reference, an attribute
// with characters libxml2 escapes by the document's encoding) is written by libxml2, the declarations lent
// to the element for the writing only. A node that is no element with an element above it is written as
// xmlNodeDump writes it.
QByteArray textoComEscopo(const _xmlNode* no);

} // namespace talvex::dfe
