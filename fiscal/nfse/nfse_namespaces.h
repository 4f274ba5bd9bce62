#pragma once

// The NFS-e systems' XML namespaces and SOAP-action bases, each written once. They are names the systems'
// schemas and WSDL files fix (nothing is fetched from them), taken from the shipped source tables of
// resources/servicos/fontes/nfse/; the list at the end says in which table and system each is found, and a
// test holds them to it. Macros, so that they join the literals around them (TALVEX_XMLNS_TINUS "/WSNFSE.").
#include "fiscal/dfe/xml_namespaces.h"

// ABRASF: the 1.00 messages, the 2.0x messages without ".xsd", the 2.0x web service.
#define TALVEX_XMLNS_ABRASF_V1 "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"
#define TALVEX_XMLNS_ABRASF_SEM_XSD "http://www.abrasf.org.br/nfse"
#define TALVEX_XMLNS_ABRASF_RAIZ "http://www.abrasf.org.br/"
#define TALVEX_XMLNS_ABRASF_SERVICO "http://nfse.abrasf.org.br"
#define TALVEX_XMLNS_ABRASF_SERVICO_BARRA TALVEX_XMLNS_ABRASF_SERVICO "/"
// The ABRASF 2.0x action: the web service's namespace, "/" and the operation.
#define TALVEX_SOAPACTION_ABRASF_SERVICO TALVEX_XMLNS_ABRASF_SERVICO_BARRA
// The national layout (DPS and NFS-e).
#define TALVEX_XMLNS_NACIONAL "http://www.sped.fazenda.gov.br/nfse"

#define TALVEX_XMLNS_BETHA "http://www.betha.com.br/e-nota-contribuinte-ws"
#define TALVEX_XMLNS_CARIOCA "http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd"
#define TALVEX_XMLNS_CENTI "http://www.centi.com.br/files/nfse.xsd"
#define TALVEX_XMLNS_DEFAULTNAMESPACE "http://DefaultNamespace"
#define TALVEX_XMLNS_DSF_LOTE "http://localhost:8080/WsNFe2/lote"
#define TALVEX_XMLNS_DSF_TIPOS "http://localhost:8080/WsNFe2/tp"
#define TALVEX_SCHEMALOCATION_DSF "http://localhost:8080/WsNFe2/xsd/"
#define TALVEX_XMLNS_ELOTECH "http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd"
#define TALVEX_XMLNS_EQUIPLANO "urn:equiplano:enfs:servicos"
#define TALVEX_XMLNS_GENFE "urn:NFSE"
#define TALVEX_SOAPACTION_GENFE TALVEX_XMLNS_GENFE "#"
// The version-3 messages: the base each message's file name is appended to.
#define TALVEX_XMLNS_GINFES "http://www.ginfes.com.br"
#define TALVEX_XMLNS_GINFES_SJP "http://nfe.sjp.pr.gov.br"
#define TALVEX_XMLNS_GOIANIA_SERVICO "http://nfse.goiania.go.gov.br/ws/"
#define TALVEX_XMLNS_GOIANIA "http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd"
#define TALVEX_XMLNS_ISSNET_SERVICO "http://www.issnetonline.com.br/webservice/nfd"
#define TALVEX_SOAPACTION_ISSNET TALVEX_XMLNS_ISSNET_SERVICO "/"
#define TALVEX_XMLNS_ISSNET_MENSAGENS "http://www.issnetonline.com.br/webserviceabrasf/vsd"
#define TALVEX_XMLNS_MEGASOFT_SERVICO "http://ws.megasoftarrecadanet.com.br"
#define TALVEX_XMLNS_MEGASOFT "http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd"
#define TALVEX_XMLNS_LOTERPS "urn:loterpswsdl"
#define TALVEX_SOAPACTION_LOTERPS TALVEX_XMLNS_LOTERPS "#tm_lote_rps_service."
#define TALVEX_XMLNS_PAULISTANA "http://www.prefeitura.sp.gov.br/nfe"
#define TALVEX_XMLNS_PORTALINTEG "urn:uWSPortalInteg-IWSPortalInteg"
#define TALVEX_SOAPACTION_PORTALINTEG TALVEX_XMLNS_PORTALINTEG "#"
#define TALVEX_XMLNS_RLZ "urn:server.issqn"
#define TALVEX_SOAPACTION_RLZ TALVEX_XMLNS_RLZ "#"
#define TALVEX_XMLNS_SIGISS "urn:sigiss_ws"
#define TALVEX_XMLNS_SIMPLISS_SERVICO "http://www.sistema.com.br/Sistema.Ws.Nfse"
#define TALVEX_XMLNS_SIMPLISS_SERVICO_CN TALVEX_XMLNS_SIMPLISS_SERVICO ".Cn"
#define TALVEX_XMLNS_SIMPLISS "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd"
#define TALVEX_XMLNS_TECNOS "http://www.nfse-tecnos.com.br"
#define TALVEX_XMLNS_TINUS "http://www.tinus.com.br"
#define TALVEX_SOAPACTION_TINUS TALVEX_XMLNS_TINUS "/WSNFSE."
#define TALVEX_XMLNS_TIPLAN "http://www.nfe.com.br/"
// "urn:" and the operation, with no namespace of the service's before it.
#define TALVEX_SOAPACTION_URN "urn:"

// Where each name is found: X(NAME, the columns that hold it, the system of the rows, as the tables name
// it). Columns: Ns a namespace (provedores-namespaces.csv target_namespace; cidades-wsdl.csv target, body
// and element namespaces; cidades-pares.csv namespace columns), NsBase the start of namespaces ("/" and a
// file's name after it), AcaoBase the start of SOAP actions (cidades-wsdl.csv soap_action, cidades-pares.csv
// soap_action, the provider lists' soapaction), SemFonte found in none (the system is then empty).
#define TALVEX_NFSE_NAMESPACES(X)                                                                            \
    X(TALVEX_XMLNS_ABRASF, Ns, "ABRASF")                                                                     \
    X(TALVEX_XMLNS_ABRASF_V1, Ns, "ABRASF")                                                                  \
    X(TALVEX_XMLNS_ABRASF_SEM_XSD, Ns, "WEBISS")                                                             \
    X(TALVEX_XMLNS_ABRASF_RAIZ, SemFonte, "")                                                                \
    X(TALVEX_XMLNS_ABRASF_SERVICO, Ns | AcaoBase, "SH3")                                                     \
    X(TALVEX_XMLNS_ABRASF_SERVICO_BARRA, Ns, "TIPLAN_203")                                                   \
    X(TALVEX_SOAPACTION_ABRASF_SERVICO, AcaoBase, "SH3")                                                     \
    X(TALVEX_XMLNS_NACIONAL, Ns, "NACIONAL")                                                                 \
    X(TALVEX_XMLNS_BETHA, Ns, "BETHA")                                                                       \
    X(TALVEX_XMLNS_CARIOCA, Ns, "CARIOCA")                                                                   \
    X(TALVEX_XMLNS_CENTI, Ns, "CENTI")                                                                       \
    X(TALVEX_XMLNS_DEFAULTNAMESPACE, Ns, "MODERNIZACAO_PUBLICA")                                             \
    X(TALVEX_XMLNS_DSF_LOTE, Ns, "DSF")                                                                      \
    X(TALVEX_XMLNS_DSF_TIPOS, Ns, "DSF")                                                                     \
    X(TALVEX_SCHEMALOCATION_DSF, SemFonte, "")                                                               \
    X(TALVEX_XMLNS_ELOTECH, Ns, "ELOTECH")                                                                   \
    X(TALVEX_XMLNS_EQUIPLANO, SemFonte, "")                                                                  \
    X(TALVEX_XMLNS_GENFE, SemFonte, "")                                                                      \
    X(TALVEX_SOAPACTION_GENFE, SemFonte, "")                                                                 \
    X(TALVEX_XMLNS_GINFES, NsBase, "GINFES")                                                                 \
    X(TALVEX_XMLNS_GINFES_SJP, NsBase, "GINFES_SJP")                                                         \
    X(TALVEX_XMLNS_GOIANIA_SERVICO, Ns, "PROPRIOGOIANIA")                                                    \
    X(TALVEX_XMLNS_GOIANIA, Ns, "PROPRIOGOIANIA")                                                            \
    X(TALVEX_XMLNS_ISSNET_SERVICO, Ns, "ISSNET")                                                             \
    X(TALVEX_SOAPACTION_ISSNET, AcaoBase, "ISSNET")                                                          \
    X(TALVEX_XMLNS_ISSNET_MENSAGENS, Ns | NsBase, "ISSNET")                                                  \
    X(TALVEX_XMLNS_MEGASOFT_SERVICO, Ns | AcaoBase, "MEGASOFT")                                              \
    X(TALVEX_XMLNS_MEGASOFT, Ns, "MEGASOFT")                                                                 \
    X(TALVEX_XMLNS_LOTERPS, SemFonte, "")                                                                    \
    X(TALVEX_SOAPACTION_LOTERPS, SemFonte, "")                                                               \
    X(TALVEX_XMLNS_PAULISTANA, Ns | AcaoBase, "PAULISTANA")                                                  \
    X(TALVEX_XMLNS_PORTALINTEG, SemFonte, "")                                                                \
    X(TALVEX_SOAPACTION_PORTALINTEG, SemFonte, "")                                                           \
    X(TALVEX_XMLNS_RLZ, Ns, "RLZ_INFORMATICA")                                                               \
    X(TALVEX_SOAPACTION_RLZ, SemFonte, "")                                                                   \
    X(TALVEX_XMLNS_SIGISS, Ns | AcaoBase, "SIGCORP_SIGISS")                                                  \
    X(TALVEX_XMLNS_SIMPLISS_SERVICO, Ns | AcaoBase, "SIMPLISS")                                              \
    X(TALVEX_XMLNS_SIMPLISS_SERVICO_CN, SemFonte, "")                                                        \
    X(TALVEX_XMLNS_SIMPLISS, Ns, "SIMPLISS")                                                                 \
    X(TALVEX_XMLNS_TECNOS, SemFonte, "")                                                                     \
    X(TALVEX_XMLNS_TINUS, Ns, "TINUS")                                                                       \
    X(TALVEX_SOAPACTION_TINUS, AcaoBase, "TINUS")                                                            \
    X(TALVEX_XMLNS_TIPLAN, Ns | AcaoBase, "TIPLAN")                                                          \
    X(TALVEX_SOAPACTION_URN, AcaoBase, "THEMA")
