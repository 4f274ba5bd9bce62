#pragma once

// A small object model over libxml2 that every fiscal writer and reader builds and walks XML with. The
// wrappers of a node's children, attributes and namespaces are built when they are first asked for, so a
// parsed document costs only what its readers visit; destroying a wrapper removes its node from the document.

#include "platform/xml/xml_exceptions.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QIODevice;

struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;
struct _xmlNs;

class TRUVeXmlDocument;
class TRUVeXmlNode;
class TRUVeXmlAttribute;
class TRUVeXmlNamespace;

enum class TRUVeXmlNodeType {
    ntUnknown,
    ntElement,
    ntAttribute,
    ntText,
    ntCData,
    ntEntityRef,
    ntEntity,
    ntProcessingInstr,
    ntComment,
    ntDocument,
    ntDocType,
    ntDocFragment,
    ntNotation,
    ntHtmlDocument,
    ntDtd,
    ntElementDeclaration,
    ntAttributeDeclaration,
    ntEntityDeclaration,
    ntNamespaceDeclaration,
    ntXIncludeStart,
    ntXIncludeEnd,
    ntDocbDocument
};

// libxml2's save flags.
enum class TSaveOption {
    XML_SAVE_FORMAT = 1,
    XML_SAVE_NO_DECL = 2,
    XML_SAVE_NO_EMPTY = 4,
    XML_SAVE_NO_XHTML = 8,
    XML_SAVE_XHTML = 16,
    XML_SAVE_AS_XML = 32,
    XML_SAVE_AS_HTML = 64,
    XML_SAVE_WSNONSIG = 128
};
using TSaveOptions = std::set<TSaveOption>;

using TRUVeXmlNodeArray = std::vector<TRUVeXmlNode*>;

template <class T> class TRUVeXMLListEnumerator {
public:
    explicit TRUVeXMLListEnumerator(const std::vector<std::unique_ptr<T>>* list) : FList(list) {}
    bool MoveNext() {
        if (FIndex + 1 < int(FList->size())) {
            ++FIndex;
            return true;
        }
        FIndex = -1;
        return false;
    }
    T* GetCurrent() const {
        return FIndex >= 0 && FIndex < int(FList->size()) ? (*FList)[FIndex].get() : nullptr;
    }

private:
    int FIndex = -1;
    const std::vector<std::unique_ptr<T>>* FList;
};

class TRUVeXMLNodeList {
public:
    explicit TRUVeXMLNodeList(TRUVeXmlNode* parent) : FParent(parent) {}
    TRUVeXmlNode* Parent() const { return FParent; }
    int Count() const { return int(FItems.size()); }
    TRUVeXmlNode* Items(int index) const { return FItems.at(std::size_t(index)).get(); }
    TRUVeXmlNode* operator[](int index) const { return Items(index); }
    TRUVeXmlNode* Find(const QString& name) const;
    TRUVeXmlNodeArray FindAll(const QString& name) const;
    TRUVeXmlNode* FindAnyNs(const QString& name) const;
    TRUVeXmlNodeArray FindAllAnyNs(const QString& name) const;
    void Remove(TRUVeXmlNode* item);
    TRUVeXMLListEnumerator<TRUVeXmlNode> GetEnumerator() const { return TRUVeXMLListEnumerator(&FItems); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    friend class TRUVeXmlNode;
    void clear();
    TRUVeXmlNode* FParent;
    std::vector<std::unique_ptr<TRUVeXmlNode>> FItems;
};

class TRUVeXMLAttributeList {
public:
    explicit TRUVeXMLAttributeList(TRUVeXmlNode* parent) : FParent(parent) {}
    TRUVeXmlNode* Parent() const { return FParent; }
    int Count() const { return int(FItems.size()); }
    TRUVeXmlAttribute* Items(int index) const { return FItems.at(std::size_t(index)).get(); }
    // First attribute with exactly this name; null when none.
    TRUVeXmlAttribute* Items(const QString& name) const;
    TRUVeXmlAttribute* operator[](const QString& name) const { return Items(name); }
    void Remove(TRUVeXmlAttribute* item);
    TRUVeXMLListEnumerator<TRUVeXmlAttribute> GetEnumerator() const {
        return TRUVeXMLListEnumerator(&FItems);
    }

private:
    friend class TRUVeXmlNode;
    void clear();
    TRUVeXmlNode* FParent;
    std::vector<std::unique_ptr<TRUVeXmlAttribute>> FItems;
};

class TRUVeXMLNamespaceList {
public:
    explicit TRUVeXMLNamespaceList(TRUVeXmlNode* parent) : FParent(parent) {}
    TRUVeXmlNode* Parent() const { return FParent; }
    int Count() const { return int(FItems.size()); }
    TRUVeXmlNamespace* Items(int index) const { return FItems.at(std::size_t(index)).get(); }
    TRUVeXmlNamespace* operator[](int index) const { return Items(index); }
    // Declares the namespace on the element and makes it the element's namespace.
    TRUVeXmlNamespace* Add(const QString& ANamespace, const QString& APrefix = QString());
    void Remove(TRUVeXmlNamespace* item);
    TRUVeXMLListEnumerator<TRUVeXmlNamespace> GetEnumerator() const {
        return TRUVeXMLListEnumerator(&FItems);
    }

private:
    friend class TRUVeXmlNode;
    void clear();
    TRUVeXmlNode* FParent;
    std::vector<std::unique_ptr<TRUVeXmlNamespace>> FItems;
};

class TRUVeXmlAttribute {
public:
    TRUVeXmlAttribute(TRUVeXmlNode* parent, _xmlAttr* att);
    ~TRUVeXmlAttribute();
    TRUVeXmlAttribute(const TRUVeXmlAttribute&) = delete;
    TRUVeXmlAttribute& operator=(const TRUVeXmlAttribute&) = delete;

    TRUVeXmlNode* Node() const { return FParentNode; }
    QString Name() const;
    void SetName(const QString& name);
    QString Content() const;
    void SetContent(const QString& content);
    _xmlAttr* xmlAttInternal() const { return FAtt; }

private:
    friend class TRUVeXmlNode;
    TRUVeXmlNode* FParentNode;
    _xmlAttr* FAtt;
};

class TRUVeXmlNamespace {
public:
    TRUVeXmlNamespace(TRUVeXmlNode* parent, _xmlNs* ns);
    ~TRUVeXmlNamespace();
    TRUVeXmlNamespace(const TRUVeXmlNamespace&) = delete;
    TRUVeXmlNamespace& operator=(const TRUVeXmlNamespace&) = delete;

    TRUVeXmlNode* Node() const { return FParentNode; }
    QString Prefixo() const;
    void SetPrefixo(const QString& prefix);
    QString Content() const;
    void SetContent(const QString& href);
    _xmlNs* xmlNsInternal() const { return FNs; }

private:
    friend class TRUVeXmlNode;
    void replace(const QString& href, const QString& prefix);
    TRUVeXmlNode* FParentNode;
    _xmlNs* FNs;
};

class TRUVeXmlNode {
public:
    TRUVeXmlNode(TRUVeXmlDocument* xmlDoc, _xmlNode* xmlNode);
    ~TRUVeXmlNode();
    TRUVeXmlNode(const TRUVeXmlNode&) = delete;
    TRUVeXmlNode& operator=(const TRUVeXmlNode&) = delete;

    TRUVeXmlDocument* Document() const { return FXmlDoc; }
    _xmlNode* xmlNode() const { return FXmlNode; }

    QString Name() const;
    void SetName(const QString& name);
    QString LocalName() const;
    TRUVeXMLNamespaceList& Namespaces() { return namespacesProntos(); }
    TRUVeXMLNodeList& Childrens() { return filhosProntos(); }
    // The wrapper of one of the node's libxml2 children: the one the tree keeps for it, made alone when it
    // has none yet (its siblings get theirs when the list is asked for). Null for a node that is no child
    // of this one.
    TRUVeXmlNode* Envoltorio(_xmlNode* filho) const;
    TRUVeXMLAttributeList& Attributes() { return atributosProntos(); }
    const TRUVeXMLNodeList& Childrens() const { return filhosProntos(); }
    const TRUVeXMLAttributeList& Attributes() const { return atributosProntos(); }
    QString Content() const;
    void SetContent(const QString& content);
    QByteArray OuterXml() const;
    // The node cut out as a document of its own: OuterXml with every namespace declaration in scope at the
    // node (those made on its ancestors included) added to its start tag, so that the text reads back as the
    // same elements.
    QByteArray OuterXmlComEscopo() const;
    QByteArray InnerXml() const;
    bool FloatIsIntString() const { return FFloatIsIntString; }
    void SetFloatIsIntString(bool v) { FFloatIsIntString = v; }
    TRUVeXmlNodeType NodeType() const;

    TRUVeXmlNode* AddChild(const QString& AName, const QString& ANamespace = QString(),
                           const QString& APrefix = QString());
    // Takes ownership; a null node is ignored. Returns the appended wrapper (null when nothing was appended).
    TRUVeXmlNode* AppendChild(std::unique_ptr<TRUVeXmlNode> ANode);
    // Appends a libxml2 node of this document and takes it over; it gets a wrapper only when the children
    // are asked for. The writers attach their fields this way. A null node is ignored.
    void AnexarXml(_xmlNode* no);
    // Hands the libxml2 node (with those below it) to the caller and leaves the wrapper empty.
    _xmlNode* soltar();
    void ImportXml(const QByteArray& AXmlString);
    void SetAttribute(const QString& AName, const QString& AContent);
    void SetNamespace(const QString& AHref, const QString& APrefix = QString());

    bool GetNextChild(TRUVeXmlNode*& ANode);
    bool GetNextAttribute(TRUVeXmlAttribute*& AAttribute);
    bool GetNextNamespace(TRUVeXmlNamespace*& ANamespace);

    QString AsString() const { return Content(); }
    int AsInteger() const;
    double AsDouble() const;
    // Format patterns are Qt's (for example "yyyy-MM-ddThh:mm:ss").
    QDateTime AsDateTime(const QString& format) const;
    QDate AsDate(const QString& format) const;
    QTime AsTime(const QString& format) const;

private:
    friend class TRUVeXmlDocument;
    friend class TRUVeXMLNamespaceList;
    friend class TRUVeXmlNamespace;
    friend class TRUVeXmlAttribute;
    void release(); // forgets the libxml2 node and those below it without freeing them
    void setDocument(TRUVeXmlDocument* doc);
    TRUVeXMLNodeList& filhosProntos() const;
    TRUVeXMLAttributeList& atributosProntos() const;
    TRUVeXMLNamespaceList& namespacesProntos() const;

    _xmlNode* FXmlNode;
    TRUVeXmlDocument* FXmlDoc;
    TRUVeXMLNamespaceList FNamespaceList;
    TRUVeXMLNodeList FNodeList;
    TRUVeXMLAttributeList FAttributeList;
    TRUVeXMLListEnumerator<TRUVeXmlNamespace> FNamespaceEnumerator;
    TRUVeXMLListEnumerator<TRUVeXmlNode> FChildEnumerator;
    TRUVeXMLListEnumerator<TRUVeXmlAttribute> FAttributeEnumerator;
    bool FFloatIsIntString = false;
    // Whether the lists above stand for the node's libxml2 children, attributes and namespaces yet. Until
    // then none of them has a wrapper.
    mutable bool FFilhosProntos = false;
    mutable bool FAtributosProntos = false;
    mutable bool FNamespacesProntos = false;
};

class TRUVeXmlDocument {
public:
    explicit TRUVeXmlDocument(const QString& AName = QString(), const QString& ANamespace = QString(),
                              const QString& APrefix = QString());
    ~TRUVeXmlDocument();
    TRUVeXmlDocument(const TRUVeXmlDocument&) = delete;
    TRUVeXmlDocument& operator=(const TRUVeXmlDocument&) = delete;

    _xmlDoc* xmlDocInternal() const { return FDoc; }
    QString Name() const;
    TRUVeXmlNode* Root() const { return FRoot.get(); }
    void SetRoot(std::unique_ptr<TRUVeXmlNode> root);
    const TSaveOptions& SaveOptions() const { return FSaveOptions; }
    void SetSaveOptions(const TSaveOptions& options) { FSaveOptions = options; }

    // An unattached element or CDATA node of this document; it belongs to the caller until appended.
    std::unique_ptr<TRUVeXmlNode> CreateElement(const QString& AName, const QString& ANamespace = QString(),
                                                const QString& APrefix = QString());
    // An element without a namespace named by its UTF-8 bytes, as the field tables hold them.
    std::unique_ptr<TRUVeXmlNode> CreateElement(const char* nomeUtf8);
    std::unique_ptr<TRUVeXmlNode> CreateCDATA(const QString& AContent);
    void Clear();
    // Work on libxml2's own tree: the wrappers go before `trabalho` runs and are built again after it, so the
    // work may add, move and free nodes as it needs.
    void AlterarArvore(const std::function<void(_xmlDoc*)>& trabalho);

    // Whole-document text is the UTF-8 serialisation as bytes.
    QByteArray Xml() const;
    void SaveToFile(const QString& AFilename) const;
    void SaveToStream(QIODevice& AStream) const;
    // Outside XML is parsed without entity substitution, DTD loading or network access; a document with a
    // DOCTYPE, or larger than TamanhoMaximoXml(), is refused before it is parsed. With
    // SetRecusarPrefixoSolto, one that uses a namespace prefix it never declares is refused naming it
    // (ERUVeXmlNamespaceException); otherwise such an element keeps its whole name and no namespace, as the
    // text cut out of a SOAP envelope needs.
    void SetRecusarPrefixoSolto(bool AValue) { FRecusarPrefixoSolto = AValue; }
    void LoadFromXml(const QByteArray& AXmlDocument);
    void LoadFromXml(const QString& AXmlDocument) { LoadFromXml(AXmlDocument.toUtf8()); }
    void LoadFromFile(const QString& AFilename);
    void LoadFromStream(QIODevice& AStream);

private:
    void adopt(_xmlDoc* doc);
    int saveMask() const;

    _xmlDoc* FDoc = nullptr;
    std::unique_ptr<TRUVeXmlNode> FRoot;
    TSaveOptions FSaveOptions;
    bool FRecusarPrefixoSolto = false;
};

// The largest document the model parses, in bytes. The default takes the largest real NF-e (990 items with
// their protocol) with room to spare; a caller that must read larger files raises it.
namespace talvex::dfe {
inline constexpr qint64 TamanhoMaximoXmlPadrao = 16 * 1024 * 1024;
qint64 TamanhoMaximoXml();
// Zero or less restores the default.
void SetTamanhoMaximoXml(qint64 bytes);
// The document model's parse of outside XML, handed over as libxml2's own document for code that works on it
// directly (the signature check). The caller frees it with xmlFreeDoc; null, with the reason in `error`, when
// the text is refused or cannot be read. `compacto` keeps short texts inside their nodes (fewer allocations),
// for callers that only read the tree, add whole nodes to it and remove whole nodes from it.
_xmlDoc* parseXmlDocument(const QByteArray& bytes, QString& error, bool compacto = false);
// The text of a node as Content() gives it, for readers that walk libxml2's tree.
QString conteudoDoNo(const _xmlNode* no);
} // namespace talvex::dfe

// XML text helpers.
QString RemoverEspacosEntreTags(const QString& XML);
QString EscaparMenorMaior(const QString& Texto);
QString DesescaparMenorMaiorAspas(const QString& Texto);
QString IncluirCDATA(const QString& Texto);
QString RemoverCDATA(const QString& Texto);
QString RemoverPrefixos(const QString& XML, const QStringList& Prefixos);
QString RemoverPrefixosNamespace(const QString& XML);
QString RemoverQuebrasLinhaXml(const QString& XML);
QString TratarConteudoTexto(bool RetirarEspacos, const QString& Texto, bool RetirarAcentos,
                            bool SubstituirQuebrasLinha, const QString& QuebraLinha);
// Accented Latin letters to their base letters, as the content filters do.
QString RetirarAcentosTexto(const QString& Texto);
