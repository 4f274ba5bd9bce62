#pragma once

// The names of the XML namespaces the documents declare. They are names the schemas fix, not addresses the
// program reaches (nothing is fetched from them), and must be written exactly so, "http" included. Macros, so
// that they join the literals around them (QStringLiteral("xmlns:xsi=\"" TALVEX_XMLNS_XSI "\"")).
#define TALVEX_XMLNS_XSI "http://www.w3.org/2001/XMLSchema-instance"
#define TALVEX_XMLNS_XSD "http://www.w3.org/2001/XMLSchema"
#define TALVEX_XMLNS_ABRASF "http://www.abrasf.org.br/nfse.xsd"

// A .NET (WCF) service names each data contract under the serializer's fixed root followed by the contract's
// own namespace; eGoverneISS's messages use three of them.
#define TALVEX_XMLNS_CONTRATO_DOTNET "http://schemas.datacontract.org/2004/07/"
#define TALVEX_XMLNS_EISSNFE_MENSAGEM TALVEX_XMLNS_CONTRATO_DOTNET "Eissnfe.Negocio.WebServices.Mensagem"
#define TALVEX_XMLNS_EISSNFE_PRESTADOR                                                                       \
    TALVEX_XMLNS_CONTRATO_DOTNET "Eissnfe.Dominio.DataTransferObject.Prestador"
#define TALVEX_XMLNS_EISSNFE_CONTRIBUINTE                                                                    \
    TALVEX_XMLNS_CONTRATO_DOTNET "Eissnfe.Dominio.DataTransferObject.Contribuinte"
