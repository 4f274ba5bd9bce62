#pragma once

// A JSON text as a document tree, so that the own-layout readers (answer rows, layouts) read a city's JSON
// as they read its XML: the root element "json" holds the top object's members, each member an element of its
// name holding its text (a string as it is, a number as written, true/false, nothing for null) or the members
// of its object; an array is one element of the member's name per item ("item" at the top). Names that are no
// XML names are left out (no path can name them).

#include <QString>
#include <memory>

class TRUVeJSONObject;
class TRUVeXmlDocument;

namespace talvex::nfse::jsonProprio {

// The tree of AJson; raises EJSONParseError for a text that is no JSON.
std::unique_ptr<TRUVeXmlDocument> documento(const QString& AJson);

// The tree of an object already read, as documento() makes it of its text.
std::unique_ptr<TRUVeXmlDocument> documento(const TRUVeJSONObject& AObjeto);

} // namespace talvex::nfse::jsonProprio
