#pragma once

// The names of the XML namespaces the documents declare: the standard ones (platform/base/xml_namespaces.h)
// and the one every ABRASF document shares. Names the schemas fix, not addresses the program reaches.
#include "platform/base/xml_namespaces.h"

#define TALVEX_XMLNS_ABRASF "http://www.abrasf.org.br/nfse.xsd"

// The national fiscal families' namespaces: NF-e and NFC-e, CT-e and MDF-e as their shipped schema packages
// fix them (TALVEX_XMLNS_NFE, _CTE, _MDFE, written at build time from each main schema's targetNamespace);
// BP-e and NFCom, whose packages the program does not ship, only recognised in answers that are not the
// city's.
#include "fiscal/dfe/xml_namespaces_familias.h"
#define TALVEX_XMLNS_BPE "http://www.portalfiscal.inf.br/bpe"
#define TALVEX_XMLNS_NFCOM "http://www.portalfiscal.inf.br/nfcom"
