#pragma once

// The standard names the XML messages declare: schema instance, signature and its algorithms, SOAP envelopes
// and encoding, WS-Security. They are names the standards fix, not addresses the program reaches (nothing is
// fetched from them), and must be written exactly so, "http" included: an "https" form is a different name
// and every peer refuses it. Macros, so that they join the literals around them
// (QStringLiteral("xmlns:xsi=\"" TALVEX_XMLNS_XSI "\"")).
#define TALVEX_XMLNS_XSI "http://www.w3.org/2001/XMLSchema-instance"
#define TALVEX_XMLNS_XSD "http://www.w3.org/2001/XMLSchema"

// XML signature (its algorithms are this name with a fragment), the later signature and digest algorithms,
// and the two canonicalisations.
#define TALVEX_XMLNS_DSIG "http://www.w3.org/2000/09/xmldsig#"
#define TALVEX_XMLNS_DSIG_MORE "http://www.w3.org/2001/04/xmldsig-more#"
#define TALVEX_XMLNS_XMLENC "http://www.w3.org/2001/04/xmlenc#"
#define TALVEX_XML_C14N "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"
#define TALVEX_XML_EXC_C14N "http://www.w3.org/2001/10/xml-exc-c14n#"

// SOAP 1.1 and 1.2 envelopes and the SOAP 1.1 encoding.
#define TALVEX_XMLNS_SOAP11 "http://schemas.xmlsoap.org/soap/envelope/"
#define TALVEX_XMLNS_SOAP12 "http://www.w3.org/2003/05/soap-envelope"
#define TALVEX_XMLNS_SOAP_ENCODING "http://schemas.xmlsoap.org/soap/encoding/"

// WS-Security 1.0: its two namespaces and the two type names a username token uses.
#define TALVEX_WSS_BASE "http://docs.oasis-open.org/wss/2004/01/"
#define TALVEX_XMLNS_WSSE TALVEX_WSS_BASE "oasis-200401-wss-wssecurity-secext-1.0.xsd"
#define TALVEX_XMLNS_WSU TALVEX_WSS_BASE "oasis-200401-wss-wssecurity-utility-1.0.xsd"
#define TALVEX_WSS_PASSWORD_TEXT TALVEX_WSS_BASE "oasis-200401-wss-username-token-profile-1.0#PasswordText"
#define TALVEX_WSS_BASE64 TALVEX_WSS_BASE "oasis-200401-wss-soap-message-security-1.0#Base64Binary"

// XHTML, which a city's printable page may declare.
#define TALVEX_XMLNS_XHTML "http://www.w3.org/1999/xhtml"
