#pragma once

// The SOAP envelope of an NFS-e request, written through the XML document: the envelope element with its
// declarations (rows, in their order), the header and the body. The header and the body are the request's
// own texts, already written (and signed) by the provider; they go into the envelope as they are.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TRUVeXmlDocument;
class TRUVeXmlNode;

namespace talvex::nfse {

// One declaration of the envelope element: the whole attribute name ("xmlns:ws") and its value, unescaped.
struct TDeclaracaoXml {
    QString atributo;
    QString valor;
};

enum class TVersaoSoap { Soap11, Soap12 };

// The declarations that clients hand over as attribute texts (`xmlns:ws="..."`, several in one text allowed)
// as rows, their values unescaped. A text that is no attribute list is refused naming it, before anything
// is sent.
std::vector<TDeclaracaoXml> DeclaracoesDeAtributos(const QStringList& AAtributos);

// A request written on the XML document: elements named whole (prefix included, as the request's own
// declarations say), attribute rows in their order, texts escaped by the document, and parts already written
// (signed RPS, a header) put in as they are.
class TPedidoXml {
public:
    TPedidoXml();
    ~TPedidoXml();
    TPedidoXml(const TPedidoXml&) = delete;
    TPedidoXml& operator=(const TPedidoXml&) = delete;

    // The root element (one per request).
    TRUVeXmlNode* Raiz(const QString& ANome, const std::vector<TDeclaracaoXml>& AAtributos = {});
    TRUVeXmlNode* Elemento(TRUVeXmlNode* APai, const QString& ANome,
                           const std::vector<TDeclaracaoXml>& AAtributos = {});
    // An element holding the value as text; an empty value still gives a start and an end tag.
    TRUVeXmlNode* Valor(TRUVeXmlNode* APai, const QString& ANome, const QString& AValor,
                        const std::vector<TDeclaracaoXml>& AAtributos = {});
    // The already written markup as it is.
    void Escrito(TRUVeXmlNode* APai, const QString& AXml);
    // The text in CDATA sections, a "]]>" inside split across two, so that the reader gets the text given.
    void Cdata(TRUVeXmlNode* APai, const QString& ATexto);
    // The root with what is below it.
    QString Xml() const;
    // What is below the root, without it.
    QString Interior() const;

private:
    std::unique_ptr<TRUVeXmlDocument> FDoc;
};

// The envelope (prefix "soapenv") of that SOAP version: its own declaration first, then the rows. An empty
// header is written as an empty Header element.
QString MontarEnvelopeSoap(TVersaoSoap AVersao, const std::vector<TDeclaracaoXml>& ADeclaracoes,
                           const QString& ACabecalho, const QString& ACorpo);

} // namespace talvex::nfse
