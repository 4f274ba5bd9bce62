#pragma once

// The names of the XML namespaces the documents declare: the standard ones (platform/base/xml_namespaces.h)
// and the one every ABRASF document shares. Names the schemas fix, not addresses the program reaches.
#include "platform/base/xml_namespaces.h"

#define TALVEX_XMLNS_ABRASF "http://www.abrasf.org.br/nfse.xsd"

// The national fiscal families' namespaces (NF-e and NFC-e, CT-e, MDF-e, BP-e, NFCom), as their packages fix
// them.
// Each is a name spelled whole, never a base an address is built on: nothing is fetched from them.
#define TALVEX_XMLNS_NFE "http://www.portalfiscal.inf.br/nfe"
#define TALVEX_XMLNS_CTE "http://www.portalfiscal.inf.br/cte"
#define TALVEX_XMLNS_MDFE "http://www.portalfiscal.inf.br/mdfe"
#define TALVEX_XMLNS_BPE "http://www.portalfiscal.inf.br/bpe"
#define TALVEX_XMLNS_NFCOM "http://www.portalfiscal.inf.br/nfcom"
