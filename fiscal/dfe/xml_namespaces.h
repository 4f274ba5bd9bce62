#pragma once

// The names of the XML namespaces the documents declare. They are names the schemas fix, not addresses the
// program reaches (nothing is fetched from them), and must be written exactly so, "http" included. Macros, so
// that they join the literals around them (QStringLiteral("xmlns:xsi=\"" TALVEX_XMLNS_XSI "\"")).
#define TALVEX_XMLNS_XSI "http://www.w3.org/2001/XMLSchema-instance"
#define TALVEX_XMLNS_XSD "http://www.w3.org/2001/XMLSchema"
#define TALVEX_XMLNS_ABRASF "http://www.abrasf.org.br/nfse.xsd"
// The XML signature's and the SOAP 1.1 encoding's.
#define TALVEX_XMLNS_DSIG "http://www.w3.org/2000/09/xmldsig#"
#define TALVEX_XMLNS_SOAP_ENCODING "http://schemas.xmlsoap.org/soap/encoding/"
