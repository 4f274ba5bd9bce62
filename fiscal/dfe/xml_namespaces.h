#pragma once

// The names of the XML namespaces the documents declare: the standard ones (platform/base/xml_namespaces.h)
// and the one every ABRASF document shares. Names the schemas fix, not addresses the program reaches.
#include "platform/base/xml_namespaces.h"

#define TALVEX_XMLNS_ABRASF "http://www.abrasf.org.br/nfse.xsd"

// The national fiscal families' namespaces (NF-e and NFC-e, CT-e, MDF-e, BP-e, NFCom), as their packages fix
// them.
#define TALVEX_XMLNS_PORTALFISCAL "http://www.portalfiscal.inf.br/"
#define TALVEX_XMLNS_NFE TALVEX_XMLNS_PORTALFISCAL "nfe"
#define TALVEX_XMLNS_CTE TALVEX_XMLNS_PORTALFISCAL "cte"
#define TALVEX_XMLNS_MDFE TALVEX_XMLNS_PORTALFISCAL "mdfe"
#define TALVEX_XMLNS_BPE TALVEX_XMLNS_PORTALFISCAL "bpe"
#define TALVEX_XMLNS_NFCOM TALVEX_XMLNS_PORTALFISCAL "nfcom"
