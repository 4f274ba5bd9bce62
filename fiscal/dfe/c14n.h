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

} // namespace talvex::dfe
