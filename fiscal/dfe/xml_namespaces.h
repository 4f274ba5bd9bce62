#pragma once

// The names of the XML namespaces the documents declare: the standard ones (platform/base/xml_namespaces.h)
// and the one every ABRASF document shares. Names the schemas fix, not addresses the program reaches.
#include "platform/base/xml_namespaces.h"

#define TALVEX_XMLNS_ABRASF "http://www.abrasf.org.br/nfse.xsd"
